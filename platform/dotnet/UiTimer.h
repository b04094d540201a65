// Stands in for the managed runtime's interface timer. Tick is raised on the thread of the
// dispatcher the timer was made for, once each time the interval has passed while the timer is
// enabled, and never after Stop has returned. It runs on SetTimer and KillTimer of the
// dispatcher's hidden window: WM_TIMER reaches that window's procedure (no timer procedure is
// ever called), so the timers' clock drives it, in tests platform::test::Clock. Start, Stop and
// SetInterval may be called from any thread. A timer does not outlive its dispatcher.
#pragma once

#include "platform/dotnet/Dispatcher.h"
#include "platform/dotnet/Event.h"

#include <atomic>
#include <cstdint>

namespace platform::dotnet {

class PLATFORM_DOTNET_API UiTimer {
public:
    explicit UiTimer(const Dispatcher& dispatcher, uint32_t intervalMs = 100);
    ~UiTimer();
    UiTimer(const UiTimer&) = delete;
    UiTimer& operator=(const UiTimer&) = delete;

    uint32_t Interval() const { return m_interval.load(); }
    // A running timer starts its interval afresh.
    void SetInterval(uint32_t milliseconds);
    // Starting a running timer changes nothing.
    void Start();
    void Stop();
    bool Enabled() const { return m_enabled.load(); }

    // Handlers are added on the owner thread, not while the timer may tick.
    Event<UiTimer*> Tick;

    // The window procedure's entry: raises Tick of the timer with that id, when it is enabled.
    static void Dispatch(uintptr_t id);

private:
    platform::win::HWND m_window;
    uintptr_t m_id;
    std::atomic<uint32_t> m_interval;
    std::atomic<bool> m_enabled{false};
};

} // namespace platform::dotnet
