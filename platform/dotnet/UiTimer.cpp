#include "platform/dotnet/UiTimer.h"

#include "platform/win/win_event.h"

#include <map>
#include <mutex>

namespace platform::dotnet {

namespace pw = platform::win;

namespace {

// Live timers by id. The lock is held while a tick runs, so that a timer is not destroyed under
// its own tick; Start and Stop never take it.
std::recursive_mutex& TableLock()
{
    static auto* m = new std::recursive_mutex;
    return *m;
}

std::map<uintptr_t, UiTimer*>& Table()
{
    static auto* t = new std::map<uintptr_t, UiTimer*>;
    return *t;
}

uintptr_t g_lastId = 0;

} // namespace

UiTimer::UiTimer(const Dispatcher& dispatcher, uint32_t intervalMs)
    : m_window(dispatcher.Handle()), m_interval(intervalMs)
{
    std::lock_guard lock(TableLock());
    m_id = ++g_lastId;
    Table()[m_id] = this;
}

UiTimer::~UiTimer()
{
    Stop();
    std::lock_guard lock(TableLock());
    Table().erase(m_id);
}

void UiTimer::SetInterval(uint32_t milliseconds)
{
    m_interval.store(milliseconds);
    if (m_enabled.load())
        pw::SetTimer(m_window, m_id, milliseconds, nullptr);
}

void UiTimer::Start()
{
    if (!m_enabled.exchange(true))
        pw::SetTimer(m_window, m_id, m_interval.load(), nullptr);
}

void UiTimer::Stop()
{
    if (m_enabled.exchange(false))
        pw::KillTimer(m_window, m_id);
}

void UiTimer::Dispatch(uintptr_t id)
{
    std::lock_guard lock(TableLock());
    auto it = Table().find(id);
    // A WM_TIMER taken just before another thread's Stop is not a tick.
    if (it != Table().end() && it->second->Enabled())
        it->second->Tick(it->second);
}

} // namespace platform::dotnet
