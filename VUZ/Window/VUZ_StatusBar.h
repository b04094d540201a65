// The status bar of the main window. This form has no control: the setters do nothing.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CZPK_StatusBar {
public:
    void SetPane1(const char*) {}
    void SetPane2(const char*) {}
    void SetPane3(const char*) {}
    void SetPane4(const char*) {}
    void ShowProgressBar(int32_t, int32_t, int32_t) {}
    void StepProgressBar() {}
    void RemoveProgressBar() {}
};

} // namespace VUZ
