// Timers of the main window; their messages go to the current interactive operation.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CZPK_Timers {
public:
    // Identifiers below 1000 are refused (ZPK_PARAMETER_OUT_OF_RANGE). Set and kill are posted to the window thread.
    static void SetTimer(int elapse, int id);
    static void KillTimer(int id);
};

} // namespace VUZ
