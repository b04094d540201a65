// Closing the holes of a triangulation in place: one hole by a fitted smooth patch, or every
// small hole (at most five edges) by ear clipping.
#pragma once

#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CPointSet;
class CTriangulation;
class CTriangulation_Merge_Parts;

class VUZ_API CTriangulationFillHole {
public:
    CTriangulationFillHole();
    virtual ~CTriangulationFillHole();
    CTriangulationFillHole(const CTriangulationFillHole&) = delete;
    CTriangulationFillHole& operator=(const CTriangulationFillHole&) = delete;

    // Closes the hole bounded by the loop with a patch fitted to the points within ring_depth
    // rings of it. With smooth_surroundings the two layers of the mesh along the hole are smoothed
    // with the patch. The mesh changes only once the patch is complete; a patch that cannot be cut
    // out warns and leaves it as it was. Null triangulation: reason 0.
    void FillHole(const CTriangulation_Extract::sOrderedEdge& loop, int ring_depth, int iterations,
                  CTriangulation* triangulation, bool smooth_surroundings);
    // Fills every hole of at most five edges; the points of the others (closing point left out)
    // are appended to pSkippedHolePts when given. Null triangulation: reason 0.
    void FillSmallHoles(CTriangulation* triangulation, CPointSet* pSkippedHolePts);
    // Ear clipping of one loop into the collector; false when the hole was skipped.
    bool FillSmallHole(CTriangulation& triangulation, const CTriangulation_Extract::sOrderedEdge& loop,
                       CTriangulation_Merge_Parts& collector);
    // Whether b turns against the reference normal on the way a -> b -> c.
    static bool IsConcavePoint(const CTriangulation& triangulation, int a, int b, int c, const CPoint3f& normal);
    // The next (previous) free position after (before) index, cyclically; -1 when none is free.
    static int NextIndex(int index, const CZPK_Array<bool>& used);
    static int PrevIndex(int index, const CZPK_Array<bool>& used);

protected:
    // Cuts the patch along the closed line; false when the cut fails.
    virtual bool SplitPatch(CTriangulation& patch, CPointSet& line);
};

} // namespace VUZ
