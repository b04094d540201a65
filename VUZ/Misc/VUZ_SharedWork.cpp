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

bool ShareWork(long long count, long long minimum) { return count >= minimum && UsableProcessors() >= 2; }

CCallerThreadState::CCallerThreadState()
    : m_faultsTranslated(IsFaultTranslationEnabled()),
      m_noticesHalted(CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()))
{
}

} // namespace VUZ
