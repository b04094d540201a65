// Closing the holes of a triangulation in place: one hole by a fitted smooth patch, or every
// small hole (at most five edges) by ear clipping.
#pragma once

#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <memory>

namespace VUZ {

class CPointSet;
class CTriangulation;
class CTriangulation_Merge_Parts;
namespace patch_crossings {
class CMeshIndex;
}

class VUZ_API CTriangulationFillHole {
public:
    CTriangulationFillHole();
    virtual ~CTriangulationFillHole();
    CTriangulationFillHole(const CTriangulationFillHole&) = delete;
    CTriangulationFillHole& operator=(const CTriangulationFillHole&) = delete;

    // Closes the hole bounded by the loop with a patch fitted to the points within ring_depth
    // rings of it; where the fit cannot make a patch that closes the hole edge-manifold, rings of
    // triangles from the rim to its centre close it. New points and triangles are appended and
    // linked in place; the mesh's own triangles stay. With smooth_surroundings the two layers of
    // the mesh along the hole are smoothed with the patch. A loop that is not the rim of a hole
    // (not closed, fewer than 3 edges, a side that is not an open side of the mesh, triangles
    // facing both ways along it) warns "Hole filling failed: ..." and changes nothing. Null
    // triangulation: ZPK_NULL_PARAMETER; empty loop or a point index outside the mesh: ZPK_INDEX_OUT_OF_RANGE.
    // True when the hole was closed, false when it was refused with the warning. The filler keeps
    // what its checks read of the mesh for its next fill of the same mesh, with the points and
    // triangles its fills appended: between its fills the mesh may change only by them, or by
    // changes of its counts or arrays, after which it is read again.
    bool FillHole(const CTriangulation_Extract::sOrderedEdge& loop, int ring_depth, int iterations,
                  CTriangulation* triangulation, bool smooth_surroundings);
    // Fills every hole of at most five edges where it is, and leaves the mesh as the rebuild of
    // the whole mesh from its triangles and the patches did: points on no open side first, then
    // the others by position; the patches' triangles first; every triangle with fresh marks; the
    // entity's settings reset, its render type kept (only the patches' own points are joined, so
    // distinct points at one position stay apart). The points of the loops left open (closing
    // point left out) are appended to pSkippedHolePts when given; one line of text ends it:
    // "Holes found: N, filled: F, skipped for size: S" (", left open otherwise: O" when some
    // were no rim or a lone triangle). Null triangulation: ZPK_NULL_PARAMETER; a corner or link outside the
    // mesh: ZPK_PARAMETER_OUT_OF_RANGE with nothing changed.
    void FillSmallHoles(CTriangulation* triangulation, CPointSet* pSkippedHolePts);
    // Ear clipping of one loop into the collector; false when the hole was skipped: more than five
    // edges, fewer than three, a lone triangle, or no rim (a walk that did not come back to its
    // start, or an edge that is no open side of its triangle in its direction).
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

private:
    std::unique_ptr<patch_crossings::CMeshIndex> m_meshIndex;
};

} // namespace VUZ
