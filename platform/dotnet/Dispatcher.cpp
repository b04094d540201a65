/*
 * Ties work to one thread by way of that thread's message queue. The constructor records the
 * calling thread and creates a child window whose procedure turns WM_TIMER into timer ticks.
 * Invoke and BeginInvoke hand functions to the recorded thread, where they run once that thread
 * serves its messages, as RunFor and RunUntil do. Both refuse other threads, because a message
 * loop reads the queue of the thread it runs on.
 */
#include "platform/dotnet/Dispatcher.h"

#include "platform/dotnet/UiTimer.h"
#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"

#include <chrono>
#include <mutex>
#include <stdexcept>

namespace platform::dotnet {

namespace pw = platform::win;

namespace {

constexpr const char* kClassName = "DotNetDispatcherWindow";

pw::LRESULT WindowProcedure(pw::HWND window, uint32_t message, pw::WPARAM wParam, pw::LPARAM lParam)
{
    // wParam of a WM_TIMER is the timer's id, the key under which UiTimer finds the object to
    // tick.
    if (message == pw::WM_TIMER) {
        UiTimer::Dispatch(wParam);
        return 0;
    }
    return pw::DefWindowProcA(window, message, wParam, lParam);
}

// Registered once; a failed registration is tried again by the next dispatcher.
bool RegisterWindowClass()
{
    // Dispatchers may be constructed on several threads at once, so the process-wide flag is
    // tested and set under one lock.
    static std::mutex mutex;
    static bool registered = false;
    std::lock_guard lock(mutex);
    if (!registered) {
        pw::WNDCLASSEXA c;
        c.lpfnWndProc = WindowProcedure;
        c.lpszClassName = kClassName;
        registered = pw::RegisterClassExA(&c) != 0;
    }
    return registered;
}

} // namespace

Dispatcher::Dispatcher() : m_thread(pw::GetCurrentThreadId())
{
    if (!RegisterWindowClass())
        throw std::runtime_error("The dispatcher's window class could not be registered.");
    m_parent = pw::CreateWindowHandle();
    m_window = pw::CreateWindowExA(0, kClassName, "", pw::WS_CHILD, 0, 0, 0, 0, m_parent, 0, nullptr, nullptr);
    if (!m_window) {
        // A constructor that throws gets no destructor call, so the parent has to be released
        // here.
        pw::DestroyWindow(m_parent);
        throw std::runtime_error("The dispatcher's window could not be created.");
    }
}

Dispatcher::~Dispatcher()
{
    // The child first: a windowless parent takes nothing with it.
    pw::DestroyWindow(m_window);
    pw::DestroyWindow(m_parent);
}

bool Dispatcher::CheckAccess() const { return pw::GetCurrentThreadId() == m_thread; }

bool Dispatcher::Invoke(const std::function<void()>& fn) const
{
    // Capturing fn by reference relies on RunOnThread returning only after the lambda has
    // finished.
    return pw::RunOnThread(m_thread, [&fn]() -> intptr_t {
        fn();
        return 0;
    });
}

bool Dispatcher::BeginInvoke(std::function<void()> fn) const { return pw::PostTaskToThread(m_thread, std::move(fn)); }

void Dispatcher::RequireOwner(const char* what) const
{
    if (!CheckAccess())
        throw std::logic_error(std::string(what) + " serves the dispatcher's own thread only.");
}

bool Dispatcher::ServePending()
{
    pw::MSG m;
    while (pw::PeekMessageA(&m, nullptr, 0, 0, pw::PM_REMOVE)) {
        if (m.message == pw::WM_QUIT && m.hwnd == nullptr) {
            // The peek has already removed the WM_QUIT, so it is posted again with its exit code
            // for an outer loop to find.
            pw::PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        pw::TranslateMessage(&m);
        pw::DispatchMessageA(&m);
    }
    return true;
}

void Dispatcher::RunFor(uint32_t milliseconds)
{
    RequireOwner("RunFor");
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The queue is served before the clock is read, so RunFor(0) still runs what is waiting.
    while (ServePending()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pw::WaitMessage(static_cast<uint32_t>(left.count()));
    }
}

bool Dispatcher::RunUntil(const std::function<bool()>& pred, uint32_t timeoutMs)
{
    RequireOwner("RunUntil");
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (pred())
            return true;
        pw::MSG m;
        // One message at a time, unlike ServePending, so that pred is tested between messages.
        if (pw::PeekMessageA(&m, nullptr, 0, 0, pw::PM_REMOVE)) {
            if (m.message == pw::WM_QUIT && m.hwnd == nullptr) {
                pw::PostQuitMessage(static_cast<int>(m.wParam));
                return pred();
            }
            pw::TranslateMessage(&m);
            pw::DispatchMessageA(&m);
            continue;
        }
        // A task run by the peek may have settled it.
        if (pred())
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // The cast drops fractions: 0.6 ms left counts as 0 and ends the wait.
        if (left.count() <= 0)
            return false;
        pw::WaitMessage(static_cast<uint32_t>(left.count()));
    }
}

} // namespace platform::dotnet
