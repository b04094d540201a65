// The segmentation family of the point-set entity: divides the points of its point set into parts,
// delivered in two caller-owned point sets (each emptied first and given one section, or the runs
// of a clip as sections), as new point sets appended through a caller's object list, or, for
// SplitSectionAtIndex, in the point set's own section list.
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPlane3f;
class CPointSet_Section;
template <class T>
class CZPK_Array;
template <class T>
class CZPK_ObjectList;

class VUZ_API CPointSet_Segment : private CEntity_Family<CPointSet_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CPointSet_Segment() {}

    // ---- by value, index and section ----
    // The patch finder's result over the one section.
    bool ByPatches(int number_of_patches, CZPK_ObjectList<CPointSet>* pSegmentedPointSets);
    // The section is replaced at its place by points 0 ... point_index and point_index ... n - 1.
    void SplitSectionAtIndex(int section_index, int point_index) const;
    // One new point set per section (2 sections or more), with all per-point data.
    void ByScans(CZPK_ObjectList<CPointSet>* pSegmentedPointSets) const;
    // error_val <= error above, else below; points and errors only. Every section must hold
    // errors (ZPK_NULL_PARAMETER "pSec->Err"). False, outputs untouched, when one side is empty.
    bool ByErrorValue(float error_val, CPointSet* pAbovePts, CPointSet* pBelowPts) const;
    // z <= point z above; false, outputs untouched, when one side is empty.
    bool ByPlaneInZ(float z, CPointSet* pAbovePts, CPointSet* pBelowPts) const;
    // Global indices 0 ... point_index below, point_index ... total - 1 above.
    void AtPointNumber(int point_index, CPointSet* pAbovePts, CPointSet* pBelowPts) const;

    // ---- clipping: runs of one side become sections of that side's output ----
    // Types 0 and 1: the side of the plane through a with normal c or b (on it: above); 2: on or
    // outside the cylinder of the radius about the line through a along b x c (above); 3: inside
    // the reference outline (odd crossings along c of the plane through the point with normal b).
    // Type 3 without a reference: false, outputs untouched. Another type: ZPK_PARAMETER_OUT_OF_RANGE "type".
    bool ByClipping(int type, CPoint3f a, CPoint3f b, CPoint3f c, float radius, CPointSet* pAbovePts,
                    CPointSet* pBelowPts, const CPointSet* reference) const;
    // Internal: strictly behind every plane. Both outputs are required (ZPK_NULL_PARAMETER).
    bool ByPlanes(const CZPK_Array<CPlane3f>& planes, CPointSet* pExternalPts, CPointSet* pInternalPts) const;

    // ---- layers, octants and scan gaps ----
    // num_layers slabs of equal thickness along x, y, z (0-2) or the plane's normal (3), one new
    // point set each, lowest first; points only.
    void ByLayers(int segmentation_axis, int num_layers, CZPK_ObjectList<CPointSet>* pSegmentedPointSets,
                  const CPlane3f* plane) const;
    // One new point set per non-empty octant of the bounding box, x fastest, z slowest.
    void Octants(CZPK_ObjectList<CPointSet>* pSegmentedPointSets) const;
    // Cuts the scan at gaps above mean + 3 sd; runs of at least 17 points are appended as sections
    // of the output (points, and errors when the scan holds them).
    void MultipleScansOnAverageDist(const CPointSet_Section& scan, CPointSet* pSegmentedScans) const;
};

} // namespace VUZ
