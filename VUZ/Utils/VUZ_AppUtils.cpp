/*
 * Counts New calls in one atomic shared by all CAppUtils objects.
 */
#include "VUZ/Utils/VUZ_AppUtils.h"

namespace VUZ {

std::atomic<int> CAppUtils::s_iNewCalls{0};

void CAppUtils::New()
{
    ++s_iNewCalls;
}

} // namespace VUZ
