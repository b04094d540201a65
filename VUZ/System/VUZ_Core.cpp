#include "VUZ/System/VUZ_Core.h"

namespace VUZ {

void CZPK_Core::CheckMemoryStatus(const char* path)
{
    ++m_iChecks;
    m_lastPath = path ? path : "";
}

} // namespace VUZ
