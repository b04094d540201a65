// In-fill of scans recorded along a spiral path: the turn-to-turn in-fill of a scan made in turns
// about an axis, and radial profiles resampled from a one-section spiral about its last point.
// The class holds no data; the modify family makes one for each call.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CPointSet;

class VUZ_API CInFillSpiral {
public:
    // The sections in order form one chain turning clockwise seen from the tip of axis_dir. Every
    // section is densified to the tolerance, each point is linked to the matching points of the
    // turns before and after, and one new section receives the in-fill on those links (and, with
    // fill_base, the drops from the first turn to its lowest level). Tolerance outside 1e-6 .. 1e9:
    // ZPK_PARAMETER_OUT_OF_RANGE "tolerance"; null pPts ZPK_NULL_PARAMETER, not exactly a point set ZPK_INVALID_POINTER; an empty section
    // ZPK_INDEX_OUT_OF_RANGE. A chain that never completes its first turn warns and changes nothing.
    void InFillSpiral(float tolerance, CPoint3f axis_point, CPoint3f axis_dir, CPointSet* pPts, bool fill_base);
    // One radial profile per whole degree about the section's last point, ordered from its lowest
    // point, densified to the tolerance and appended as a section when not empty. Returns how many
    // profiles kept a gap wider than max_tol (never counted when max_tol is exactly 1e9). A point
    // set of other than one section warns and returns 1.
    int32_t CreateSectionsSpiral(float tolerance, float max_tol, CPointSet* pPts, bool fill_base);
};

} // namespace VUZ
