// Arrays and tracked arrays of triangle records and per-point extra records, as the library
// exports them (instantiated in VUZ_Triangle.cpp).
#pragma once

#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/VUZ_Base/ArrayInternal/VUZ_RangeRecord.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

VUZ_EXTERN_ARRAY(VUZ::CTriangle)
VUZ_EXTERN_ARRAY(VUZ::CPointEx)
VUZ_EXTERN_TRACKED_ARRAY(VUZ::CTriangle)
VUZ_EXTERN_TRACKED_ARRAY(VUZ::CPointEx)
