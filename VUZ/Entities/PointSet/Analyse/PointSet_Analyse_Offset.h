// Pairing of two point arrays by mutual closeness (anchors), shared by the section zippers and the
// offset tools.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>

namespace VUZ {

// A point of the first array and its mutually closest point of the second.
struct VUZ_API sAnchor {
    int32_t a;
    int32_t b;
};

class VUZ_API CAnchorPoints {
public:
    // For every point of each array the index of the closest point of the other. An array of more
    // than one point whose last point equals its first leaves that point out on both sides; its
    // entry is not written.
    static void ComputeClosestIndices(const CPoint3f* a, int na, const CPoint3f* b, int nb, int* toB, int* toA);
    // Appends (i, toB[i]) for every i below count with toA[toB[i]] == i, in increasing i. A
    // negative toB[i] (an entry never written) is skipped. With a flag, tells whether the second
    // indices of consecutive anchors (the whole array) rise more often than not.
    static void ComputeAnchors(const int* toB, int count, const int* toA, CZPK_Array<sAnchor>* anchors, bool* increasing);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sAnchor, "struct VUZ::sAnchor")
VUZ_EXTERN_ARRAY(VUZ::sAnchor)
