/*
 * Computes the angle constants from atan(1), a quarter of pi; the two ratios read Pi, so it stays
 * above them.
 */
#include "VUZ/Types/VUZ_Constants.h"

#include <cmath>

namespace VUZ {

const double Pi = 4.0 * std::atan(1.0);
const double TwoPi = 8.0 * std::atan(1.0);
const double DegToRad = Pi / 180.0;
const double RadToDeg = 180.0 / Pi;

} // namespace VUZ
