// Stands in for the suite's design element model: subjects and their observers. A subject owns
// the observers attached to it; when it goes (or clears them) it calls OrphanedObserver on each
// exactly once, and the observer's default answer is to delete itself.
#pragma once

#include "outside/design_element_model/Values.h"

#include <functional>
#include <vector>

namespace RuraraZuvoda::Framework {

class ISubject;

class RZF_API IObserver {
public:
    IObserver() = default;
    IObserver(const IObserver&) = delete;
    IObserver& operator=(const IObserver&) = delete;
    virtual ~IObserver();
    virtual int32_t GetType() const { return 0; }
    // The subject has gone; the observer is now its own (the default deletes it).
    virtual void OrphanedObserver();
    virtual void OnOperationStarted(eCurrentOperation operation) { (void)operation; }
    virtual void OnOperationEnded() {}

    ISubject* GetSubject() const { return m_pSubject; }

private:
    friend class ISubject;
    ISubject* m_pSubject = nullptr;
};

class RZF_API IToothObserver : public IObserver {
public:
    virtual void OnChangeUndoStack() {}
    virtual void OnChangeRedoStack() {}
    virtual void OnPartitionSetLocked(int toothNum) { (void)toothNum; }
    virtual void OnPartitionSetUnLocked(int toothNum) { (void)toothNum; }
};

class RZF_API IFrameworkObserver : public IObserver {
public:
    virtual void OnSetJawCurve() {}
    virtual void OnChangeUndoStack() {}
    virtual void OnChangeRedoStack() {}
};

class IElement;

// Observers of anything that holds meta data hear of each attach and detach.
class RZF_API IAttachableObserver : public IObserver {
public:
    virtual void OnAttachMetaData(eMetaDataType type) { (void)type; }
    virtual void OnDetachMetaData(eMetaDataType type) { (void)type; }
};

// Slots 5 and 6 come from IAttachableObserver; 7 to 22 follow in this order.
class RZF_API IElementObserver : public IAttachableObserver {
public:
    virtual void OnSelectUnit() {}
    virtual void OnDeselectUnit() {}
    virtual void OnActivePartSpan(bool active) { (void)active; }
    virtual void OnAcceptPartialNudgePoint() {}
    virtual void OnActiveCollarSpan(bool active) { (void)active; }
    virtual void OnDefineCollar() {}
    virtual void OnDeleteCollar() {}
    virtual void OnCloseCollar() {}
    virtual void OnOpenCollar() {}
    virtual void OnChangeUndoStack() {}
    virtual void OnChangeRedoStack() {}
    virtual void OnChangeUnit() {}
    virtual void OnChangeVisibility(bool visible) { (void)visible; }
    virtual void OnVerticalOffsetChanged(int toothNum) { (void)toothNum; }
    virtual void OnToolCompensationStateChanged(int toothNum, bool on) { (void)toothNum, (void)on; }
    virtual void OnEmergenceProfRadStateStateChanged(int toothNum, bool active) { (void)toothNum, (void)active; }

    IElement* GetObservedElement() const;
};

class RZF_API ISubject {
public:
    ISubject() = default;
    // Observers stay with their subject: a copy starts without any.
    ISubject(const ISubject&) {}
    ISubject& operator=(const ISubject&) { return *this; }
    virtual ~ISubject();
    // Hands every observer its orphan call, once, and forgets them.
    virtual void ClearAllObservers();
    // Calls f on every observer in attach order.
    virtual void Notify(const std::function<void(IObserver&)>& f);

    int32_t GetNumOfObservers() const { return static_cast<int32_t>(m_observers.size()); }
    // Null outside 0 .. count-1.
    IObserver* GetObserverAt(int32_t i) const;
    // The subject takes the observer over. Null: eInvalidPtrExp; an observer already held elsewhere
    // or here: invalid operation.
    void AttachObserver(IObserver* observer);

private:
    std::vector<IObserver*> m_observers;
};

} // namespace RuraraZuvoda::Framework
