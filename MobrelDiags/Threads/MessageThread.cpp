/*
 * Runs a message loop on a std::thread that other threads can post to, hold back and stop. Run
 * first makes its queue and publishes its id, then waits for Resume; the loop hands on messages
 * and tasks in the order they were posted until WM_QUIT. Two locks guard the ends of that path:
 * m_lock the start handshake, m_postLock the moment after which no post is accepted, so that the
 * final drain finds every payload left.
 */
#include "MobrelDiags/Threads/MessageThread.h"

#include <cstdio>
#include <memory>

#include "MobrelDiags/DiagsApp.h"
#include "platform/win/Constants.h"
#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"

namespace pw = platform::win;

namespace {
constexpr uint32_t kJoinReportMs = 4000;
constexpr uint32_t kQuitPauseMs = 100;
constexpr uint32_t kPollMs = 10;
} // namespace

MessageThread::MessageThread(std::string name) : m_name(std::move(name)) {}

MessageThread::~MessageThread()
{
    if (m_thread.joinable())
        Stop();
}

bool MessageThread::CreateSuspended()
{
    if (m_thread.joinable())
        return false;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    // std::thread starts at once, so the suspension is Run's own wait. Waiting here for
    // m_queueReady means the id is set when this returns, and a Post before Resume is kept.
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [this] { return m_queueReady; });
    return true;
}

void MessageThread::Resume()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_resumed = true;
    m_wake.notify_all();
}

bool MessageThread::Post(uintptr_t code, intptr_t payload) const
{
    std::lock_guard<std::mutex> lock(m_postLock);
    const uint32_t id = m_threadId.load();
    return id != 0 && !m_ended.load() && pw::PostThreadMessage(id, pw::WM_APP, code, payload);
}

bool MessageThread::PostTask(std::function<void()> task) const
{
    auto* heap = new std::function<void()>(std::move(task));
    std::lock_guard<std::mutex> lock(m_postLock);
    const uint32_t id = m_threadId.load();
    // On success the queue owns the task, and Run frees it after the call or in the drain; on
    // failure it is deleted here.
    if (id != 0 && !m_ended.load() && pw::PostThreadMessage(id, pw::WM_APP + 1, 0, reinterpret_cast<intptr_t>(heap)))
        return true;
    delete heap;
    return false;
}

void MessageThread::Quit()
{
    if (!m_thread.joinable())
        return;
    const uint32_t id = m_threadId.load();
    if (id != 0 && !m_ended.load())
        pw::PostThreadMessage(id, pw::WM_QUIT, 0, 0);
    pw::Sleep(kQuitPauseMs);
}

void MessageThread::Join()
{
    {
        std::lock_guard<std::mutex> lock(m_joinLock);
        if (!m_thread.joinable())
            return;
        if (m_thread.get_id() == std::this_thread::get_id())
            return; // a thread never waits for itself; its owner joins it later
    }
    {
        // A thread that was never resumed would wait for ever.
        std::lock_guard<std::mutex> lock(m_lock);
        // Quit does not resume: WM_QUIT sits in the queue until the thread is let go here, and
        // InitInstance still runs before the loop sees it.
        if (!m_resumed) {
            m_resumed = true;
            m_wake.notify_all();
        }
    }
    const uint32_t start = pw::GetTickCount();
    bool reported = false;
    // Polled without m_joinLock, so two callers can wait side by side.
    while (!m_ended.load()) {
        if (!reported && pw::GetTickCount() - start >= kJoinReportMs) {
            reported = true;
            ReportSlowJoin();
        }
        pw::Sleep(kPollMs);
    }
    std::lock_guard<std::mutex> lock(m_joinLock);
    // m_ended is set before the drain, so the thread may still be running. The second of two
    // callers finds it already joined; joining again would throw.
    if (m_thread.joinable())
        m_thread.join();
}

void MessageThread::Stop()
{
    Quit();
    Join();
}

void MessageThread::ReportSlowJoin()
{
    std::fprintf(stderr, "[diags] %s has not ended within 4 s; waiting on\n", m_name.c_str());
    DiagLog("Thread", m_name + " has not ended within 4 s");
}

void MessageThread::Run()
{
    pw::MSG msg;
    pw::PeekMessage(&msg, pw::PM_NOREMOVE); // makes the queue
    m_threadId = pw::GetCurrentThreadId();
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_queueReady = true;
        m_wake.notify_all();
        m_wake.wait(lock, [this] { return m_resumed; });
    }
    if (InitInstance()) {
        while (pw::GetMessage(&msg) != 0) {
            if (msg.hwnd != nullptr)
                continue;
            if (msg.message == pw::WM_APP) {
                OnMessage(msg.wParam, msg.lParam);
            } else if (msg.message == pw::WM_APP + 1) {
                std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(msg.lParam));
                (*task)();
            }
        }
    }
    // Also runs when InitInstance returned false and the loop was skipped.
    ExitInstance();
    {
        std::lock_guard<std::mutex> lock(m_postLock);
        m_ended = true;
    }
    while (pw::PeekMessage(&msg, pw::PM_REMOVE)) {
        if (msg.hwnd != nullptr)
            continue;
        if (msg.message == pw::WM_APP)
            OnDiscard(msg.wParam, msg.lParam);
        else if (msg.message == pw::WM_APP + 1)
            delete reinterpret_cast<std::function<void()>*>(msg.lParam);
    }
}
