// The prompts of the application: message boxes (the typed prompts come with the command
// handlers). No state.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CZPK_Input {
public:
    static void MsgBoxOk(const char* text, const char* caption);
    // True only when Yes was chosen.
    static bool MsgBoxYesNo(const char* text, const char* caption);
};

extern VUZ_API CZPK_Input Input;

} // namespace VUZ
