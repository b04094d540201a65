// The interactive operation base: the one current operation, the drivers the window procedure
// calls, its completion worker, the recording of its mouse events and their replay.
//
// Ending an operation: the operation lock guards the current pointer and every operation's pin
// count. It is held only to read, swap or pin the pointer, never across a call into an
// operation, an entry into the entity-access section or a send to the window thread. A caller
// outside the operation pins it (COperationPin), calls it unlocked and unpins. Every end takes the
// pointer out first, so that nothing can pin it again, waits until no other thread pins it and
// then destroys it; an operation is ended once. Pins the ending thread holds itself do not hold
// the end up: the operation may end itself inside a call it was pinned for.
#pragma once

#include <cstdint>

#include "VUZ/Entities/VUZ_Entity.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Thread.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class COperation;

// Holds the current operation of its construction pinned until it goes (null when there was none).
class VUZ_API COperationPin {
public:
    COperationPin();
    ~COperationPin();
    COperationPin(const COperationPin&) = delete;
    COperationPin& operator=(const COperationPin&) = delete;
    COperationPin(COperationPin&& other) noexcept;
    COperationPin& operator=(COperationPin&&) = delete;

    COperation* Get() const { return m_pOperation; }
    COperation* operator->() const { return m_pOperation; }
    explicit operator bool() const { return m_pOperation != nullptr; }

private:
    COperation* m_pOperation;
};

class VUZ_API COperation : public CEntity {
public:
    // Ends the current operation (replacement: no OnCancel, no message). It becomes current only
    // with Activate, once the derived constructors have run: the render thread calls the current
    // operation's virtual Render at any time.
    COperation();
    // A copy of the members; it does not become the current operation.
    COperation(const COperation& other);
    COperation& operator=(const COperation& other);
    // Clears the current operation while it points to this one.
    ~COperation() override;

    // Makes this whole operation the current one, ending any other current one as a replacement.
    void Activate();
    // A new T, built in full, then made current: how launchers and tools start an operation.
    template <class T, class... Args>
    static T* Launch(Args&&... args)
    {
        T* operation = new T(static_cast<Args&&>(args)...);
        operation->Activate();
        return operation;
    }

    // The current operation, unpinned: only for looking, never for calling.
    static COperation* GetCurrent();
    // Pins the current operation and returns it; null when none. Every non-null result is
    // given back once with Unpin, on the same thread.
    static COperation* PinCurrent();
    static void Unpin(COperation* operation);
    // The pinned current operation or null (unpinned when the holder goes).
    static COperationPin PinnedCurrent() { return COperationPin(); }
    // Ends the current operation without OnComplete or OnCancel and without a message (shutdown).
    static void DestroyCurrent();
    // Completion workers whose call has not returned.
    static int GetLiveCompletionCount();
    // The release of the right press that started a completion finds no current operation:
    // true when this is that release, which then beeps and is recorded as the operation's.
    static bool ReleaseAfterCompletion(int x, int y);

    // Replays a recorded mouse keyword ("SimLButtonD", "SimLButtonU", "SimRButtonD",
    // "SimRButtonU", any case) at the recorded point: its pixel and that pixel's pick line in the
    // current view go to the current operation on the window thread; returns once it is done.
    // False, and nothing done, without a current operation, without the view or for another word.
    static bool Replay(const char* keyword, const CPoint3f& point);

    // Drivers; the mouse drivers return true when the event is to reach the viewport too.
    bool imp_LButtonDown(int x, int y);
    bool imp_LButtonUp(int x, int y);
    bool imp_MouseMove(int x, int y);
    bool imp_RButtonDown(int x, int y);
    bool imp_RButtonUp(int x, int y);
    void imp_Render();
    void imp_OnComplete();
    void imp_OnCancel();

    virtual bool LButtonDown(int x, int y, CPoint3f point, CPoint3f direction);
    virtual bool LButtonUp(int x, int y, CPoint3f point, CPoint3f direction);
    virtual bool MouseMove(int x, int y, CPoint3f point, CPoint3f direction);
    virtual bool KeyUp();
    virtual bool KeyDown();
    virtual bool KeyLeft();
    virtual bool KeyRight();
    // False stops the Delete key's own deletion.
    virtual bool KeyDelete();
    virtual void Timer(unsigned int id);
    virtual void Render();
    virtual void OnComplete();
    virtual void OnCancel();

    bool IsLButtonDown() const { return m_lButtonDown; }
    void SetMinDragDist(int pixels) { m_minDragDist = pixels; }
    void DrawMoveLeader(bool on);
    void DrawDragLeader(bool on);
    // Moves the leader's start where the render thread reads it (inside the entity-access section).
    void SetLeaderStart(const CPoint3f& p);

    void RecordLButtonDown(int x, int y);
    void RecordLButtonUp(int x, int y);
    void RecordRButtonDown(int x, int y);
    void RecordRButtonUp(int x, int y);
    void RecordMouseMove(int x, int y);

    const CPoint3f& GetLeaderStart() const { return m_leaderStart; }
    const CPoint3f& GetLeaderEnd() const { return m_leaderEnd; }
    static bool IsLeaderSet(const CPoint3f& p);

protected:
    // Ends this operation from inside itself (a refused Start, a tool that is done): destroyed
    // through its deleting destructor, inside the entity-access section when asked for.
    void DeleteSelf(bool entityAccess);

    int32_t m_pressX;
    int32_t m_pressY;
    int32_t m_minDragDist;
    bool m_lButtonDown;
    bool m_drawMoveLeader;
    bool m_drawDragLeader;
    CPoint3f m_leaderStart;
    CPoint3f m_leaderEnd;

private:
    friend class COperationPin;
    friend class CCompletionWorker;

    // Run by the completion worker once imp_RButtonDown has taken the operation out.
    void CompleteTaken();
    // OnComplete or OnCancel, destruction in the entity-access section, the message, a redraw.
    void EndTaken(bool complete);
    // Takes the operation out of currency for one end; false when another end has it.
    bool Take();
    // Waits until no other thread pins it, then destroys it.
    void DestroyTaken(bool entityAccess);

    // Guarded by the operation lock.
    int32_t m_iPins = 0;
    bool m_bTaken = false;

    static COperation* m_pCurrentOperation;
};

// The completion worker of one right press.
using COperationWorker = CSpawnThread<COperation, void, void*, void*, void*, void*>;

} // namespace VUZ
