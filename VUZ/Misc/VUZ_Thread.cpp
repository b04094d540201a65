#include "VUZ/Misc/VUZ_Thread.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "platform/win/win_thread.h"

namespace VUZ {

namespace pw = platform::win;

namespace detail {

// Shared by the owner object and the running thread: outlives a worker that deletes itself.
struct CThreadControl {
    std::thread thread;
    pw::HANDLE stopEvent = nullptr;
    pw::HANDLE finishedEvent = nullptr;
    uint32_t threadId = 0;

    // start-up handshake: the thread reports its id, then waits to be resumed
    std::mutex lock;
    std::condition_variable changed;
    bool idKnown = false;
    bool resumed = false;

    void CloseEvents()
    {
        if (stopEvent)
            pw::CloseHandle(stopEvent);
        if (finishedEvent)
            pw::CloseHandle(finishedEvent);
        stopEvent = nullptr;
        finishedEvent = nullptr;
    }

    void ReleaseThread()
    {
        if (!thread.joinable())
            return;
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }

    ~CThreadControl()
    {
        ReleaseThread();
        CloseEvents();
    }
};

void ReportNoSpawnFunction() { Output.Error("No variables set in worker thread"); }

} // namespace detail

CThreadBasedClass::CThreadBasedClass() : m_ThreadId(0), m_bStop(false) {}

CThreadBasedClass::~CThreadBasedClass()
{
    if (!m_pControl)
        return;
    if (m_pControl->thread.joinable() && m_pControl->thread.get_id() != std::this_thread::get_id()) {
        // The owner forgot ExitThread: stop the thread rather than leave it running unjoined.
        ExitThread();
        return;
    }
    // A self-deleting worker: the running thread keeps the control block alive and releases it.
    m_pControl->ReleaseThread();
}

void CThreadBasedClass::BeginThread()
{
    if (m_pControl && m_pControl->thread.joinable())
        return; // already running
    m_bStop = false;
    auto control = std::make_shared<detail::CThreadControl>();
    control->stopEvent = pw::CreateEvent(false, false);
    control->finishedEvent = pw::CreateEvent(false, false);
    m_pControl = control;

    control->thread = std::thread([control, this] {
        // the thread's own reference keeps the control block alive after a self-delete
        std::shared_ptr<detail::CThreadControl> keep = control;
        {
            std::unique_lock<std::mutex> g(keep->lock);
            keep->changed.wait(g, [&] { return keep->resumed; });
        }
        MainEntryPoint(this);
    });

    // The thread was created "suspended": resume it and take its id before returning.
    std::unique_lock<std::mutex> g(control->lock);
    control->resumed = true;
    control->changed.notify_all();
    // The thread stores its id in the object itself: a self-deleting body may already have
    // destroyed the object once the wait returns, so nothing here touches it afterwards.
    control->changed.wait(g, [&] { return control->idKnown; });
}

uint32_t CThreadBasedClass::MainEntryPoint(void* object)
{
    auto* self = static_cast<CThreadBasedClass*>(object);
    // Taken before the body runs: the body may delete self.
    std::shared_ptr<detail::CThreadControl> control = self->m_pControl;

    EnableFaultTranslation();
    // One step below normal, best effort (raising it back needs privileges, lowering not).
    pw::SetThreadPriority(pw::THREAD_PRIORITY_BELOW_NORMAL);
    {
        std::lock_guard<std::mutex> g(control->lock);
        control->threadId = pw::GetCurrentThreadId();
        self->m_ThreadId = control->threadId;
        control->idKnown = true;
        control->changed.notify_all();
    }

    uint32_t result = 1;
    try {
        result = self->ThreadEntryPoint();
    } catch (const std::exception& e) {
        // An exception leaving a thread would end the process.
        Output.Error("%s", e.what());
    } catch (...) {
        Output.Error("%s", "Unhandled exception in worker thread");
    }
    pw::SetEvent(control->finishedEvent);
    return result;
}

void CThreadBasedClass::ExitThread()
{
    std::shared_ptr<detail::CThreadControl> control = m_pControl;
    if (!control || !control->thread.joinable())
        return;
    m_bStop = true;
    pw::SetEvent(control->stopEvent);
    if (!pw::PostThreadMessage(control->threadId, pw::WM_QUIT, 0, 0))
        Output.DebugOut("%s", "ExitThread - Message not sent");
    pw::WaitForSingleObject(control->finishedEvent, pw::INFINITE);
    control->ReleaseThread();
    control->CloseEvents();
    m_pControl.reset();
}

unsigned long CThreadBasedClass::WaitForObject(platform::win::HANDLE handle, long timeoutMs) const
{
    if (!m_pControl)
        return 0;
    pw::HANDLE handles[2] = {m_pControl->stopEvent, handle};
    const uint32_t ms = timeoutMs == 0 ? pw::INFINITE : static_cast<uint32_t>(timeoutMs);
    const uint32_t r = pw::WaitForMultipleObjects(2, handles, ms);
    if (r == pw::WAIT_OBJECT_0 + 1 || r == pw::WAIT_TIMEOUT)
        return 1;
    return 0;
}

platform::win::HANDLE CThreadBasedClass::GetStopEvent() const { return m_pControl ? m_pControl->stopEvent : nullptr; }

} // namespace VUZ
