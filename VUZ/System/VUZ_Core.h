// The library's core object: the end-of-run memory check of the shutdown.
#pragma once

#include <string>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

namespace detail {
struct CProcessObjects;
}

class VUZ_API CZPK_Core {
public:
    CZPK_Core(const CZPK_Core&) = delete;
    CZPK_Core& operator=(const CZPK_Core&) = delete;

    // Destroys every entity left, each once, and shows "Memory allocation mis-match detected"
    // when the memory tracker is not balanced. The path is remembered, never written.
    void CheckMemoryStatus(const char* path);
    int GetCheckCount() const { return m_iChecks; }
    const std::string& GetLastCheckPath() const { return m_lastPath; }

private:
    friend struct detail::CProcessObjects;
    CZPK_Core() = default;
    int m_iChecks = 0;
    std::string m_lastPath;
};

extern VUZ_API CZPK_Core& vuz_core;

} // namespace VUZ
