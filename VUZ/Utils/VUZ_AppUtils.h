// Application-level commands. This form counts its calls; the commands come with the utility
// commands.
#pragma once

#include <atomic>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CAppUtils {
public:
    // Deletes all real entities (the New command).
    void New();
    static int GetNewCount() { return s_iNewCalls.load(); }

private:
    static std::atomic<int> s_iNewCalls;
};

} // namespace VUZ
