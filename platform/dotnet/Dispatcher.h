// Stands in for the dispatching side of the managed runtime's window-owning control. The thread
// that creates a Dispatcher owns it. Invoke runs a function on that thread and waits for it (at
// once when called there); BeginInvoke queues it and returns. Both ride the thread queues of
// platform/win, so whatever serves that thread's messages runs them: a message loop, or RunFor
// and RunUntil in tests. The dispatcher owns a hidden window on its thread, the control's handle,
// to which its timers' WM_TIMER messages go; the window is a child of a windowless handle, so it
// is neither the process's main window nor a hand-over listener. Destroy a dispatcher on its own
// thread (from another, its window's destruction waits for that thread to serve its messages).
#pragma once

#include "platform/win/win_window.h"

#include <cstdint>
#include <functional>

#define PLATFORM_DOTNET_API __attribute__((visibility("default")))

namespace platform::dotnet {

class PLATFORM_DOTNET_API Dispatcher {
public:
    // Creates the hidden window on the calling thread; throws std::runtime_error when it cannot.
    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    uint32_t ThreadId() const { return m_thread; }
    platform::win::HWND Handle() const { return m_window; }
    // Whether the calling thread owns the dispatcher (the control's InvokeRequired is the opposite).
    bool CheckAccess() const;

    // Runs fn on the owner thread and waits; fn's exception passes on. False, fn not run, when
    // the owner thread has gone.
    bool Invoke(const std::function<void()>& fn) const;
    // Queues fn for the owner thread; false, fn dropped, when the owner thread has gone.
    bool BeginInvoke(std::function<void()> fn) const;

    // Serve the owner thread's messages; they throw std::logic_error on another thread. RunFor
    // serves for that many milliseconds of real time (0: what is there now). RunUntil serves
    // until pred holds, tested before waiting and after each message; state that pred reads is
    // best changed through Invoke or BeginInvoke, which wake the wait. False when timeoutMs of
    // real time pass first. A WM_QUIT met on the way is put back and ends either early.
    void RunFor(uint32_t milliseconds);
    bool RunUntil(const std::function<bool()>& pred, uint32_t timeoutMs = 10000);

private:
    void RequireOwner(const char* what) const;
    // Serves what is queued now; false when it met a WM_QUIT.
    bool ServePending();

    uint32_t m_thread = 0;
    platform::win::HWND m_parent = nullptr;
    platform::win::HWND m_window = nullptr;
};

} // namespace platform::dotnet
