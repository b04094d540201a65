// The modification family of the line-set entity: transforms, colours, adding and replacing
// lines, projections, clamping, duplicate removal and reduction with a length tolerance.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_LinePlane.h"

namespace VUZ {

class CMatrix4;

class VUZ_API CLineSet_Modify : private CEntity_Family<CLineSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Transform, Rotate..., Scale..., Translate..., Mirror...: one matrix each.
    VUZ_DECLARE_MODIFY_TRANSFORMS_CONST

    // index -1: every line; at or above the count only a warning; below -1 ZPK_INDEX_OUT_OF_RANGE.
    void SetColour(int index, float r, float g, float b) const;

    // Each returns the new line's index.
    int AddLine(const CLineSegment3f& s) const;
    int AddLine(CPoint3f a, CPoint3f b) const;
    int AddLine(CPoint3f a, CPoint3f b, CPoint3f normal) const;
    int AddLine(float x1, float y1, float z1, float x2, float y2, float z2) const;
    // The twelve edges of the box with corners p and q, taken as given.
    void AddLinesFromBoundingBox(CPoint3f p, CPoint3f q) const;
    // Checked index (ZPK_INDEX_OUT_OF_RANGE); colour, end values and normal stay.
    void SetLine(int index, CPoint3f a, CPoint3f b) const;

    // ProjectToPlaneXY, YZ, ZX, ProjectToPlane, ForceMin and ForceMax X, Y, Z on both ends of every
    // line. The plane's normal need not be a unit one; a zero normal gives ZPK_INVALID_PARAMETER and moves nothing.
    VUZ_DECLARE_MODIFY_PROJECTIONS_AND_BOUNDS_CONST

    // Appends to out every line once (either direction), first occurrence first.
    void RemoveDuplicateLines(CLineSet* out) const;
    // Appends the chained lines to out with segments shorter than tolerance / 2 absorbed by a
    // neighbour; map (one int per line) gets each line's index in out, -1 when absorbed.
    void ReduceLineSet(double tolerance, CLineSet* out, int* map) const;

private:
    template <class F>
    void ForEachEnd(F&& f) const;
};

} // namespace VUZ
