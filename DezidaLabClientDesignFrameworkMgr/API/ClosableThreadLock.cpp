/*
 * Guards a job's stop flag and its generation counter with one mutex, and uses a condition
 * variable to wake waiting threads after a stop or a signalled change.
 */
#include "DezidaLabClientDesignFrameworkMgr/API/ClosableThreadLock.h"

namespace Dezida::LabClient::API {

bool ClosableThreadLock::GetContinueThread() const
{
    std::lock_guard lock(m_LockObject);
    return m_ContinueThread;
}

void ClosableThreadLock::SetContinueThread(bool go)
{
    {
        std::lock_guard lock(m_LockObject);
        m_ContinueThread = go;
    }
    // Notifying after the inner scope has released the mutex lets a woken thread take it at once.
    m_changed.notify_all();
}

void ClosableThreadLock::UpdateMeshProgress() { MeshProgressed(this, EventArgs{}); }

uint64_t ClosableThreadLock::Begin()
{
    std::lock_guard lock(m_LockObject);
    m_ContinueThread = true;
    return ++m_generation;
}

uint64_t ClosableThreadLock::Generation() const
{
    std::lock_guard lock(m_LockObject);
    return m_generation;
}

bool ClosableThreadLock::WaitUntil(const std::function<bool()>& done)
{
    std::unique_lock lock(m_LockObject);
    m_changed.wait(lock, [&] { return done() || !m_ContinueThread; });
    // Still under the lock, so done must not call back into this object: the mutex is not
    // recursive.
    return done();
}

void ClosableThreadLock::Signal(const std::function<void()>& fn)
{
    {
        std::lock_guard lock(m_LockObject);
        fn();
    }
    m_changed.notify_all();
}

} // namespace Dezida::LabClient::API
