#include "VUZ/Misc/VUZ_SharedWork.h"

#include "platform/win/win_thread.h"

#include <algorithm>
#include <cstdint>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

namespace VUZ {

int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

int WorkParts(long long count, long long minimum)
{
    constexpr long long kMostParts = 8;
    if (count < minimum)
        return 1;
    const long long byLength = std::max(2LL, count / std::max(minimum, 1LL));
    return static_cast<int>(std::min({static_cast<long long>(UsableProcessors()), kMostParts, byLength}));
}

CCallerThreadState::CCallerThreadState()
    : m_faultsTranslated(IsFaultTranslationEnabled()),
      m_noticesHalted(CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()))
{}

CPrefaultBeside::CPrefaultBeside(std::initializer_list<sBlock> blocks, std::size_t minimumBytes) noexcept
{
#ifdef MADV_POPULATE_WRITE
    std::size_t total = 0;
    for (const sBlock& b : blocks)
        total += b.start ? b.bytes : 0;
    if (total < minimumBytes)
        return; // the common case, without asking the system
    const int processors = UsableProcessors();
    if (processors < 2)
        return;
    try {
        // Steps of one huge page, cut at the huge-page boundaries so that each fault takes one.
        static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
        m_steps.reserve(total / kHuge + 2 * blocks.size());
        for (const sBlock& b : blocks) {
            if (!b.start || b.bytes == 0)
                continue;
            const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(b.start) & ~(page - 1);
            const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(b.start) + b.bytes;
            for (std::uintptr_t from = first; from < end;) {
                const std::uintptr_t to = std::min(end, (from & ~(kHuge - 1)) + kHuge);
                m_steps.push_back({from, to});
                from = to;
            }
        }
        const int helpers = std::min(3, processors - 1);
        for (int k = 0; k < helpers; ++k)
            m_helpers.emplace_back([this] { Work(); });
    } catch (...) {
        // Fewer helpers or none: the caller's own writes fault in the rest, as without this.
    }
#else
    (void)blocks;
    (void)minimumBytes;
#endif
}

CPrefaultBeside::~CPrefaultBeside()
{
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& helper : m_helpers)
        helper.join();
}

void CPrefaultBeside::Work() noexcept
{
#ifdef MADV_POPULATE_WRITE
    const long long count = static_cast<long long>(m_steps.size());
    while (!m_stop.load(std::memory_order_relaxed)) {
        const long long k = m_nextFromBack.fetch_add(1, std::memory_order_relaxed);
        if (k >= count)
            return;
        const sStep& step = m_steps[static_cast<std::size_t>(count - 1 - k)];
        if (madvise(reinterpret_cast<void*>(step.from), step.to - step.from, MADV_POPULATE_WRITE) != 0) {
            m_stop.store(true, std::memory_order_relaxed);
            return;
        }
    }
#endif
}

} // namespace VUZ
