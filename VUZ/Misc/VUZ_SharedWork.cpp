#include "VUZ/Misc/VUZ_SharedWork.h"

#include "platform/win/win_thread.h"

#include <algorithm>
#include <sched.h>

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
{
}

} // namespace VUZ
