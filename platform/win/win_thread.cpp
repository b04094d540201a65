#include "platform/win/win_thread.h"

#include <atomic>
#include <chrono>

namespace platform::win {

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

uint32_t GetTickCount()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace platform::win
