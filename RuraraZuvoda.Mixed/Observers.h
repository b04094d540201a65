// The bridge's observers of the element model: one for elements, one for the framework, one for
// teeth. Each turns a notification into an event of the facade that serves the current framework
// (the crown and bridge facade for dental frameworks, the ZUDE facade for ZUDE ones); on the way
// margin lines and the jaw curve get their files, and elements are marked changed once a case has
// finished loading. They run in no call frame of their own: a failure goes back through the
// element model to the bridge operation that caused the notification.
//
// A subject owns the observers attached to it; OrphanedObserver (the base's) deletes them.
#pragma once

#include "RuraraZuvoda.Mixed/RZMX_Export.h"
#include "outside/design_element_model/Subject.h"

namespace RuraraZuvoda::Obscure {

namespace rzf = RuraraZuvoda::Framework;

class RZMX_API CElementObserver final : public rzf::IElementObserver {
public:
    static CElementObserver* NewObserver() { return new CElementObserver(); }

    void OnOperationStarted(rzf::eCurrentOperation operation) override;
    void OnOperationEnded() override;
    void OnAttachMetaData(rzf::eMetaDataType type) override;
    void OnDetachMetaData(rzf::eMetaDataType type) override;
    void OnSelectUnit() override;
    void OnDeselectUnit() override;
    void OnActivePartSpan(bool bActive) override;
    void OnAcceptPartialNudgePoint() override;
    void OnActiveCollarSpan(bool bActive) override;
    void OnDefineCollar() override;
    void OnDeleteCollar() override;
    void OnCloseCollar() override;
    void OnOpenCollar() override;
    void OnChangeUndoStack() override;
    void OnChangeRedoStack() override;
    void OnChangeUnit() override;
    void OnChangeVisibility(bool bIsVisible) override;
    void OnVerticalOffsetChanged(int nToothNum) override;
    void OnToolCompensationStateChanged(int nToothNum, bool bIsToolCompensationOn) override;
    void OnEmergenceProfRadStateStateChanged(int nToothNum, bool bIsActive) override;

private:
    CElementObserver() = default;
};

class RZMX_API CFrameworkObserver final : public rzf::IFrameworkObserver {
public:
    static CFrameworkObserver* NewObserver() { return new CFrameworkObserver(); }

    void OnOperationStarted(rzf::eCurrentOperation operation) override;
    void OnOperationEnded() override;
    // The jaw curve's file becomes the case folder + "JawCurve.vuv"; the design core writes it
    // when the case is saved. Without a jaw curve nothing is assigned.
    void OnSetJawCurve() override;
    void OnChangeUndoStack() override;
    void OnChangeRedoStack() override;

private:
    CFrameworkObserver() = default;
};

class RZMX_API CToothObserver final : public rzf::IToothObserver {
public:
    static CToothObserver* NewObserver() { return new CToothObserver(); }

    void OnOperationStarted(rzf::eCurrentOperation operation) override;
    void OnOperationEnded() override;
    void OnChangeUndoStack() override;
    void OnChangeRedoStack() override;
    void OnPartitionSetLocked(int nToothNum) override;
    void OnPartitionSetUnLocked(int nToothNum) override;

private:
    CToothObserver() = default;
};

} // namespace RuraraZuvoda::Obscure
