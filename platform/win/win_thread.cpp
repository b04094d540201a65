#include "platform/win/win_thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"

namespace platform::win {

namespace {

std::atomic<bool> g_testClock{false};
std::atomic<uint64_t> g_testNow{0};
std::atomic<bool> g_fixedLocal{false};
SYSTEMTIME g_fixedLocalTime; // read only while g_fixedLocal is set

uint64_t SteadyMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

namespace detail {

uint64_t NowMs() { return g_testClock.load() ? g_testNow.load() : SteadyMs(); }

bool TestClockActive() { return g_testClock.load(); }

} // namespace detail

uint32_t GetCurrentThreadId()
{
    static std::atomic<uint32_t> next{1};
    thread_local uint32_t id = 0;
    if (id == 0) {
        id = next.fetch_add(1, std::memory_order_relaxed);
        if (id == 0) // wrapped after four billion threads: skip the reserved value
            id = next.fetch_add(1, std::memory_order_relaxed);
    }
    return id;
}

uint32_t GetTickCount() { return static_cast<uint32_t>(detail::NowMs()); }

void Sleep(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void GetLocalTime(SYSTEMTIME* time)
{
    if (time == nullptr)
        return;
    if (g_fixedLocal.load()) {
        *time = g_fixedLocalTime;
        return;
    }
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    time->wYear = static_cast<uint16_t>(local.tm_year + 1900);
    time->wMonth = static_cast<uint16_t>(local.tm_mon + 1);
    time->wDayOfWeek = static_cast<uint16_t>(local.tm_wday);
    time->wDay = static_cast<uint16_t>(local.tm_mday);
    time->wHour = static_cast<uint16_t>(local.tm_hour);
    time->wMinute = static_cast<uint16_t>(local.tm_min);
    time->wSecond = static_cast<uint16_t>(local.tm_sec);
    time->wMilliseconds = static_cast<uint16_t>(ts.tv_nsec / 1000000);
}

bool SetThreadPriority(int priority)
{
    if (priority >= THREAD_PRIORITY_NORMAL)
        return true;
    const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (errno != 0)
        return false;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(tid), current - priority) == 0;
}

} // namespace platform::win

namespace platform::test {

void FixLocalTime(const platform::win::SYSTEMTIME* time)
{
    platform::win::g_fixedLocal.store(false);
    if (time != nullptr) {
        platform::win::g_fixedLocalTime = *time;
        platform::win::g_fixedLocal.store(true);
    }
}

Clock::Clock(uint32_t startMs)
{
    platform::win::g_testNow.store(startMs);
    platform::win::g_testClock.store(true);
    platform::win::detail::WakeAllThreads();
}

Clock::~Clock()
{
    platform::win::g_testClock.store(false);
    platform::win::detail::WakeAllThreads();
}

void Clock::Advance(uint32_t ms)
{
    platform::win::g_testNow.fetch_add(ms);
    platform::win::detail::WakeAllThreads();
}

uint32_t Clock::Now() { return static_cast<uint32_t>(platform::win::g_testNow.load()); }

uint32_t Clock::Tick() { return platform::win::GetTickCount(); }

} // namespace platform::test
