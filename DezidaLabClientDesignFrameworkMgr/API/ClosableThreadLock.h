// The stop flag of a background job of the scanning stage, and the observer through which the
// surfacing code asks it whether to go on and reports its progress. The interface thread sets
// the flag; the job reads it. A job waiting for the interface thread waits on the lock too, so
// that being told to stop ends the wait (the interface thread may be the one stopping it).
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/API/EventRecords.h"
#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Surface.h"
#include "platform/dotnet/Event.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace Dezida::LabClient::API {

class DEZIDA_API ISurfacingObserver {
public:
    virtual ~ISurfacingObserver() = default;
    virtual bool ShouldContinue() = 0;
    virtual void UpdateMeshProgress() = 0;
};

class DEZIDA_API ClosableThreadLock : public ISurfacingObserver {
public:
    explicit ClosableThreadLock(int scanUnitId) : m_ScanUnitID(scanUnitId) {}

    int ScanUnitID() const { return m_ScanUnitID; }
    bool GetContinueThread() const;
    // Setting it also wakes a job waiting on the lock.
    void SetContinueThread(bool go);
    bool ShouldContinue() override { return GetContinueThread(); }
    // Raises MeshProgressed on the calling thread.
    void UpdateMeshProgress() override;

    // A new job starts under the lock: the flag says continue and what earlier jobs queued is stale.
    uint64_t Begin();
    uint64_t Generation() const;
    // Waits until done holds (tested under the lock) or the flag says stop; done's value.
    bool WaitUntil(const std::function<bool()>& done);
    // Runs fn under the lock and wakes the waiters.
    void Signal(const std::function<void()>& fn);

    platform::dotnet::Event<ClosableThreadLock*, const EventArgs&> MeshProgressed;

private:
    mutable std::mutex m_LockObject;
    std::condition_variable m_changed;
    bool m_ContinueThread = true;
    uint64_t m_generation = 0;
    const int m_ScanUnitID;
};

// The surfacing code's observer, passing both calls on to the job's lock.
class DEZIDA_API CSurfacingObserverConv : public Tavimore::Dezida::Graphics::CSurfaceObserver {
public:
    explicit CSurfacingObserverConv(ISurfacingObserver& observer) : m_observer(observer) {}
    bool ShouldContinue() override { return m_observer.ShouldContinue(); }
    void UpdateMeshProgress() override { m_observer.UpdateMeshProgress(); }

private:
    ISurfacingObserver& m_observer;
};

} // namespace Dezida::LabClient::API
