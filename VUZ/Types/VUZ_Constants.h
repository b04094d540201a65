// Process-wide angle constants, fixed when the library is loaded.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

VUZ_API extern const double Pi;       // 4 atan(1)
VUZ_API extern const double TwoPi;    // 8 atan(1)
VUZ_API extern const double DegToRad; // Pi / 180
VUZ_API extern const double RadToDeg; // 180 / Pi

} // namespace VUZ
