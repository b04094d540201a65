// How far two arrays lie apart, element by element, as one number: the largest difference.
// Arrays of different lengths measure 1e9, two empty arrays 0.0.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_ValueArrays.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

// The largest |a[i] - b[i]|.
VUZ_API double MaxArrayDeviation(const CZPK_Array<double>& a, const CZPK_Array<double>& b);
// The largest distance in the (u, v) plane.
VUZ_API double MaxArrayDeviation(const CZPK_Array<CPoint2f>& a, const CZPK_Array<CPoint2f>& b);
// The largest distance in space.
VUZ_API double MaxArrayDeviation(const CZPK_Array<CPoint3f>& a, const CZPK_Array<CPoint3f>& b);
// The largest angle in radians between corresponding vectors.
VUZ_API double MaxArrayAngleDeviation(const CZPK_Array<CPoint3f>& a, const CZPK_Array<CPoint3f>& b);

} // namespace VUZ
