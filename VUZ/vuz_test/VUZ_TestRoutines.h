// Small routines of the built-in test module; the searches, sorts and text formatting the rows use
// come with it from VUZ/Algorithms.
#pragma once

#include <cstdio>

#include "VUZ/Algorithms/VUZ_FormatString.h"
#include "VUZ/Algorithms/VUZ_SortedSearch.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;

// Appends a + (b - a) t for t = 0, step, 2 step, ... (t summed in single precision) while t < 1,
// each as a point of the current section.
VUZ_API void AddPointsAlongSegment(CPoint3f a, CPoint3f b, CPointSet* pointSet, float step);

} // namespace VUZ
