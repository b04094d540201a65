#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment_Splitter.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

namespace {

using TriHeader = CParallelLinkListHeader<CTriangulation>;
using PtsHeader = CParallelLinkListHeader<CPointSet>;

void CheckTriangulation(const CTriangulation* t, const char* func)
{
    if (!t)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "triangulation", "Null Pointer");
}

CPoint3f SumOfNormals(CTriangulation& tri, const CZPK_Array<int>& triIndices)
{
    CPoint3d sum(0.0, 0.0, 0.0);
    for (int k = 0; k < triIndices.Count(); ++k)
        sum += tri.TrisNms[triIndices[k]];
    return CPoint3f(sum);
}

// Replaces the triangulation's content by the collector's mesh only once that mesh stands; the
// render type is the triangulation's own.
void RebuildFrom(CTriangulation& tri, CTriangulation_Merge_Parts& collector)
{
    CTriangulation rebuilt(static_cast<TriHeader*>(nullptr));
    collector.ConstructTriangulation(&rebuilt);
    const ERenderType render = tri.GetRenderType();
    tri.Copy(rebuilt);
    tri.SetRenderType(render);
}

// Keeps the triangles (all flagged after a merge or a layer removal) with only the points they use.
void DropUnusedPoints(CTriangulation& tri)
{
    if (tri.GetNumTris() > 0)
        tri.Extract.FlaggedTriangles(&tri);
}

} // namespace

CTriangulationFillHole::CTriangulationFillHole()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationFillHole::CTriangulationFillHole")
    VUZ_FRAME_END
}

CTriangulationFillHole::~CTriangulationFillHole() = default;

int CTriangulationFillHole::NextIndex(int index, const CZPK_Array<bool>& used)
{
    const int n = used.Count();
    for (int step = 1; step <= n; ++step) {
        const int k = ((index + step) % n + n) % n;
        if (!used[k])
            return k;
    }
    return -1;
}

int CTriangulationFillHole::PrevIndex(int index, const CZPK_Array<bool>& used)
{
    const int n = used.Count();
    for (int step = 1; step <= n; ++step) {
        const int k = ((index - step) % n + n) % n;
        if (!used[k])
            return k;
    }
    return -1;
}

bool CTriangulationFillHole::IsConcavePoint(const CTriangulation& tri, int a, int b, int c, const CPoint3f& normal)
{
    const CPoint3f u = (tri.get_Pts(b) - tri.get_Pts(a)).GetNormalised();
    const CPoint3f w = (tri.get_Pts(c) - tri.get_Pts(b)).GetNormalised();
    CPoint3f m;
    m.Cross(w, u);
    m.Normalise();
    return CVectorOps::Dot(m, normal) < 0.0;
}

bool CTriangulationFillHole::FillSmallHole(CTriangulation& tri, const CTriangulation_Extract::sOrderedEdge& loop,
                                           CTriangulation_Merge_Parts& collector)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationFillHole::FillSmallHole")
    const int n = loop.ptIndices.Count() - 1;
    if (n > 5) {
        Output.Warning("More than 5 edges, Skipping this hole");
        return false;
    }
    if (n < 3)
        return false; // no area to close

    const CPoint3f N = SumOfNormals(tri, loop.triIndices).GetNormalised();
    const auto vertex = [&](int i) { return loop.ptIndices[((i % n) + n) % n]; };
    const auto concave = [&](int a, int b, int c) {
        return IsConcavePoint(tri, vertex(a), vertex(b), vertex(c), N);
    };

    int current = 0;
    for (int i = 0; i < n; ++i) {
        if (concave(i - 1, i, i + 1))
            current = i;
        if (concave(i, i + 1, i + 2) || concave(i + 1, i + 2, i + 3)) {
            current = (i + 1) % n;
            break;
        }
    }

    CZPK_Array<bool> used;
    used.PushBack(false, n);
    int steps = 0;
    int concaveTests = 0;
    while (steps < n) {
        const int a = PrevIndex(current, used);
        const int b = NextIndex(current, used);
        if (a == b || a == -1 || b == -1)
            break;
        if (concave(a, current, b)) {
            ++concaveTests;
            current = b;
            if (steps + 1 > n)
                break;
        } else {
            collector.Add(tri.get_Pts(vertex(b)), tri.get_Pts(vertex(current)), tri.get_Pts(vertex(a)));
            used[current] = true;
            current = PrevIndex(current, used);
        }
        ++steps;
    }

    if (n == 3 && concaveTests > 0) {
        if (loop.triIndices[0] == loop.triIndices[1] && loop.triIndices[1] == loop.triIndices[2]) {
            Output.Warning("Triangulation has hanging triangles.");
            return false;
        }
        Output.Warning("Triangulation has overlapping problems near holes.");
        collector.Add(tri.get_Pts(vertex(2)), tri.get_Pts(vertex(1)), tri.get_Pts(vertex(0)));
    }
    return true;
    VUZ_FRAME_END
}

void CTriangulationFillHole::FillSmallHoles(CTriangulation* triangulation, CPointSet* pSkippedHolePts)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationFillHole::FillSmallHoles")
    CheckTriangulation(triangulation, vuz_frame_name_);
    CTriangulation& tri = *triangulation;
    if (tri.GetNumTris() == 0)
        return; // nothing to close and nothing to rebuild from

    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    tri.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    CTriangulation_Merge_Parts collector;
    for (int h = 0; h < loops.Count(); ++h) {
        const CTriangulation_Extract::sOrderedEdge& loop = loops[h];
        if (FillSmallHole(tri, loop, collector) || !pSkippedHolePts)
            continue;
        for (int k = 0; k + 1 < loop.ptIndices.Count(); ++k)
            pSkippedHolePts->Modify.AddPoint(tri.get_Pts(loop.ptIndices[k]), false);
    }
    collector.Add(tri);
    RebuildFrom(tri, collector);
    VUZ_FRAME_END
}

bool CTriangulationFillHole::SplitPatch(CTriangulation& patch, CPointSet& line)
{
    return CTriangulationSplitter().SplitSurface(&patch, &line);
}

void CTriangulationFillHole::FillHole(const CTriangulation_Extract::sOrderedEdge& loop, int ring_depth, int iterations,
                                      CTriangulation* triangulation, bool smooth_surroundings)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationFillHole::FillHole")
    CheckTriangulation(triangulation, vuz_frame_name_);
    CTriangulation& tri = *triangulation;

    // Hole points and their mean edge length.
    CPointSet holePts(static_cast<PtsHeader*>(nullptr));
    holePts.SetName(CZPK_String("Hole-Edge-Pts"));
    CZPK_Array<int> indices;
    double spacing = 0.0;
    (void)loop.ptIndices[0]; // an empty loop has no first point: reason 4, nothing changed
    for (int k = 0; k < loop.ptIndices.Count(); ++k) {
        const int i = loop.ptIndices[k];
        const CPoint3f& p = tri.get_Pts(i);
        holePts.Modify.AddPoint(p, false);
        indices.PushBack(i, 1);
        const CPtsToPts_Element& row = tri.PtsToPts[i];
        double sum = 0.0;
        for (int r = 0; r < row.Count(); ++r)
            sum += PointDistance(p, *row[r]);
        if (row.Count() > 0)
            spacing += sum / row.Count();
    }
    spacing /= loop.ptIndices.Count();
    const CPoint3f centre = holePts.GetCenMass();

    // The rings around the hole and the plane they lie about.
    tri.Extract.NeighborPointIndices(ring_depth, indices);
    CPointSet neighbours(static_cast<PtsHeader*>(nullptr));
    neighbours.SetName(CZPK_String("Neighbor-Pts-To-Hole"));
    for (int k = 0; k < indices.Count(); ++k)
        neighbours.Modify.AddPoint(tri.get_Pts(indices[k]), false);
    CMatrix3 axes;
    neighbours.Analyse.ComputePrincipalAxes(&axes);
    const CPoint3f b(axes.GetCol(0)), c(axes.GetCol(1));

    CPointSet insidePts(static_cast<PtsHeader*>(nullptr)), ringPts(static_cast<PtsHeader*>(nullptr));
    insidePts.SetName(CZPK_String("After Clipping- outer pts"));
    ringPts.SetName(CZPK_String("After Clipping- inner pts"));
    neighbours.Segment.ByClipping(3, centre, b, c, 0.0f, &insidePts, &ringPts, &holePts);

    // A smooth surface over the ring, sampled and triangulated.
    CNURBS_Surface surface(static_cast<CParallelLinkListHeader<CNURBS_Surface>*>(nullptr));
    surface.Create.FromPlanarPoints(ringPts);
    surface.Modify.FitOpenSurfaceToPoints(&ringPts, iterations);
    CPointSet meshPts(static_cast<PtsHeader*>(nullptr));
    meshPts.SetName(CZPK_String("Render Mesh points from Surface"));
    const float s = static_cast<float>(spacing);
    surface.Extract.PointMesh_Curvature(s / 5.0f, s, s, &meshPts, 0, 100, 0, 100, true);
    CTriangulation holeTris(static_cast<TriHeader*>(nullptr));
    holeTris.SetName(CZPK_String("Hole-Tris"));
    holeTris.Create.FromRegularPointsSet(meshPts);

    // The part of it inside the hole.
    CPointSet line(static_cast<PtsHeader*>(nullptr));
    line.Copy(holePts);
    line.Modify.CloseProfile();
    holeTris.Analyse.ComputeSmoothNormals(1, true, false);
    bool cut = SplitPatch(holeTris, line);
    CTriangulation_Merge_Parts flagged;
    for (int t = 0; cut && t < holeTris.GetNumTris(); ++t)
        if (holeTris.get_Tris(t).get_flag())
            flagged.Add(holeTris.get_Tris(t));
    if (!cut || flagged.GetNumTris() == 0) {
        Output.Warning("Hole filling failed: the patch could not be cut");
        return;
    }
    CTriangulation extracted(static_cast<TriHeader*>(nullptr));
    extracted.SetName(CZPK_String("Extracted-Tris"));
    flagged.ConstructTriangulation(&extracted);

    // Shrunk by two layers; its rim becomes the inner loop, started next to the first hole point.
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> rims;
    extracted.Extract.EdgePointsOrdered(&rims, true);
    extracted.Modify.RemoveLayers(rims[0], 2, nullptr);
    // The points of the removed layers stay behind; the merges below would carry them along.
    DropUnusedPoints(extracted);
    rims.Reset();
    extracted.Extract.EdgePointsOrdered(&rims, true);
    const CTriangulation_Extract::sOrderedEdge& rim = rims[0];
    CPointSet innerPts(static_cast<PtsHeader*>(nullptr));
    for (int k = 0; k < rim.ptIndices.Count(); ++k)
        innerPts.Modify.AddPoint(extracted.get_Pts(rim.ptIndices[k]), false);
    {
        // The closing point repeats the first, so it is not searched.
        const int open = rim.ptIndices.Count() - 1;
        CClosestPointVector search(innerPts.GetHead()->get_Pts(), open, 0);
        const int nearest = search.FindClosestQuick(holePts.GetHead()->get_Pts(0), nullptr);
        if (nearest > 0)
            innerPts.Modify.SetStartPoint(nearest);
    }

    const CPoint3f nHole = SumOfNormals(tri, loop.triIndices);
    const CPoint3f nPatch = SumOfNormals(extracted, rim.triIndices);
    if (CVectorOps::Dot(nHole, nPatch) > 0.0)
        innerPts.Modify.ReverseScanDirection();
    else
        extracted.Modify.SwitchNormals();

    // The band between the hole and the inner loop.
    CPointSet sections(static_cast<PtsHeader*>(nullptr));
    sections.Modify.AddSection(*holePts.GetHead(), nullptr);
    sections.Modify.AddSection(*innerPts.GetHead(), nullptr);
    CTriangulation patch(static_cast<TriHeader*>(nullptr));
    patch.SetName(CZPK_String("Patch"));
    patch.Create.FromOrderedPointSectionsUsingAnchorPoints(sections);
    // The closing points of both loops are points of the band that no triangle uses.
    DropUnusedPoints(patch);

    // Everything is built in working meshes; the triangulation takes the result only at the end.
    CTriangulation remaining(static_cast<TriHeader*>(nullptr));
    remaining.Copy(tri);
    CTriangulation removed(static_cast<TriHeader*>(nullptr));
    removed.SetName(CZPK_String("Removed Part from Orig Tris"));
    if (smooth_surroundings) {
        remaining.Modify.RemoveLayers(loop, 2, &removed);
        DropUnusedPoints(remaining);
    }
    CTriangulation_Merge_Parts parts;
    if (removed.GetNumTris() > 0)
        parts.Add(removed);
    parts.Add(patch);
    parts.Add(extracted);
    CTriangulation final1(static_cast<TriHeader*>(nullptr));
    final1.SetName(CZPK_String("Final Hole Tris1"));
    parts.ConstructTriangulation(&final1);
    final1.Modify.Smooth(4, true);

    CTriangulation_Merge_Parts all;
    all.Add(final1);
    if (remaining.GetNumTris() > 0)
        all.Add(remaining);
    RebuildFrom(tri, all);
    VUZ_FRAME_END
}

} // namespace VUZ
