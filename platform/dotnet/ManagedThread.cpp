/*
 * Runs a function on a named thread and lets others wait for its end with a time limit, which
 * std::thread itself does not offer. The thread sets a flag and signals a condition when the body
 * is over; Join waits on that before the real join. The flag's state is shared with the thread, so
 * one let go can still signal after this object is destroyed.
 */
#include "platform/dotnet/ManagedThread.h"

#include "platform/win/Constants.h"
#include "platform/win/win_thread.h"

#include <pthread.h>

namespace platform::dotnet {

ManagedThread::ManagedThread(std::string name, std::function<void()> body, bool belowNormal)
    : m_name(std::move(name)), m_body(std::move(body)), m_belowNormal(belowNormal)
{}

ManagedThread::~ManagedThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ManagedThread::Start()
{
    // Call once: the body is moved out, and assigning over a joinable std::thread terminates the
    // process.
    m_thread = std::thread(
        [state = m_state, body = std::move(m_body), name = m_name.substr(0, 15), below = m_belowNormal] {
            pthread_setname_np(pthread_self(), name.c_str());
            if (below)
                platform::win::SetThreadPriority(platform::win::THREAD_PRIORITY_BELOW_NORMAL);
            try {
                body();
            } catch (...) {
                // A job reports its own failures; nothing may escape the thread.
            }
            std::lock_guard lock(state->mutex);
            state->done = true;
            state->ended.notify_all();
        });
}

bool ManagedThread::Join(uint32_t timeoutMs)
{
    if (!m_thread.joinable())
        return true;
    {
        std::unique_lock lock(m_state->mutex);
        if (!m_state->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_state->done; }))
            return false;
    }
    // The flag is set as the thread's last step, so this join is short.
    m_thread.join();
    return true;
}

void ManagedThread::Detach()
{
    if (m_thread.joinable())
        m_thread.detach();
}

bool ManagedThread::HasEnded() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->done;
}

} // namespace platform::dotnet
