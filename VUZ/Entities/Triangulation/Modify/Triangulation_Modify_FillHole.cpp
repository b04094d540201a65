#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_PatchCrossings.h"

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHoleRim.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_SmallHolePatches.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment_Splitter.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <algorithm>
#include <string>
#include <vector>

namespace VUZ {

namespace {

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

// Keeps the triangles (all flagged after a merge or a layer removal) with only the points they use.
void DropUnusedPoints(CTriangulation& tri)
{
    if (tri.GetNumTris() > 0)
        tri.Extract.FlaggedTriangles(&tri);
}

} // namespace

CTriangulationFillHole::CTriangulationFillHole(){VUZ_FRAME_BEGIN("VUZ::CTriangulationFillHole::CTriangulationFillHole")
                                                     VUZ_FRAME_END}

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

namespace small_holes {

enum class EOutcome { kFilled, kTooLarge, kLeftOpen };

// The ear clipping of one loop, each triangle handed to add as three of its point indices.
template <class Add>
EOutcome ClipEars(const CTriangulation& tri, const CTriangulation_Extract::sOrderedEdge& loop, Add add)
{
    const int n = loop.ptIndices.Count() - 1;
    // A walk that did not come back to its start is no rim of a hole.
    if (n < 1 || loop.ptIndices[0] != loop.ptIndices[n])
        return EOutcome::kLeftOpen;
    if (n > 5) {
        Output.Warning("More than 5 edges, Skipping this hole");
        return EOutcome::kTooLarge;
    }
    if (n < 3)
        return EOutcome::kLeftOpen; // no area to close
    // Each edge an open side of its triangle, in its direction: where links do not pair up a walk
    // can jump a corner, and such a loop is no rim either.
    for (int k = 0; k < n; ++k) {
        const CTriangle& t = tri.get_Tris(loop.triIndices[k]);
        const CPoint3f* from = &tri.get_Pts(loop.ptIndices[k]);
        const CPoint3f* to = &tri.get_Pts(loop.ptIndices[k + 1]);
        bool side = false;
        for (int s = 0; s < 3 && !side; ++s)
            side = !t.get_t(s) && t.get_pt(s) == from && t.get_pt((s + 1) % 3) == to;
        if (!side)
            return EOutcome::kLeftOpen;
    }

    // The loop's own triangles, not the mesh's whole normal table.
    CPoint3d sum(0.0, 0.0, 0.0);
    for (int k = 0; k < loop.triIndices.Count(); ++k)
        sum += tri.get_Tris(loop.triIndices[k]).ComputeNormal();
    const CPoint3f N = CPoint3f(sum).GetNormalised();
    const auto vertex = [&](int i) { return loop.ptIndices[((i % n) + n) % n]; };
    const auto concave = [&](int a, int b, int c) {
        return CTriangulationFillHole::IsConcavePoint(tri, vertex(a), vertex(b), vertex(c), N);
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
        const int a = CTriangulationFillHole::PrevIndex(current, used);
        const int b = CTriangulationFillHole::NextIndex(current, used);
        if (a == b || a == -1 || b == -1)
            break;
        if (concave(a, current, b)) {
            ++concaveTests;
            current = b;
            if (steps + 1 > n)
                break;
        } else {
            add(vertex(b), vertex(current), vertex(a));
            used[current] = true;
            current = CTriangulationFillHole::PrevIndex(current, used);
        }
        ++steps;
    }

    if (n == 3 && concaveTests > 0) {
        if (loop.triIndices[0] == loop.triIndices[1] && loop.triIndices[1] == loop.triIndices[2]) {
            Output.Warning("Triangulation has hanging triangles.");
            return EOutcome::kLeftOpen;
        }
        Output.Warning("Triangulation has overlapping problems near holes.");
        add(vertex(2), vertex(1), vertex(0));
    }
    return EOutcome::kFilled;
}

} // namespace small_holes

bool CTriangulationFillHole::FillSmallHole(CTriangulation& tri, const CTriangulation_Extract::sOrderedEdge& loop,
                                           CTriangulation_Merge_Parts& collector)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationFillHole::FillSmallHole")
    const auto add = [&](int a, int b, int c) { collector.Add(tri.get_Pts(a), tri.get_Pts(b), tri.get_Pts(c)); };
    return small_holes::ClipEars(tri, loop, add) == small_holes::EOutcome::kFilled;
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
    const std::vector<int> open = tri.Extract.EdgePointsOrderedChecked(&loops, true);
    std::vector<small_holes::Corners> patches;
    const auto add = [&patches](int a, int b, int c) { patches.push_back({a, b, c}); };
    int filled = 0, tooLarge = 0;
    std::vector<int> start(static_cast<std::size_t>(loops.Count()) + 1, 0); // each loop's first patch triangle
    std::vector<small_holes::EOutcome> outcome(static_cast<std::size_t>(loops.Count()));
    for (int h = 0; h < loops.Count(); ++h) {
        start[static_cast<std::size_t>(h)] = static_cast<int>(patches.size());
        outcome[static_cast<std::size_t>(h)] = small_holes::ClipEars(tri, loops[h], add);
    }
    start.back() = static_cast<int>(patches.size());
    // A patch that would pass through the surface, put a third face on an edge or have no area
    // gives way to the first fan from one of the hole's corners that does none of it; else the
    // hole stays open.
    int broken = 0;
    if (!patches.empty()) {
        const std::vector<CPoint3f> none;
        const patch_crossings::CMeshIndex index(tri); // the mesh is the same for every check below
        const auto wrongOf = [&tri, &none, &index](const std::vector<small_holes::Corners>& p,
                                                   const std::vector<int>& hole, const std::vector<int>& candidate) {
            std::vector<char> wrong = patch_crossings::Crossing(index, tri, p, none, hole);
            const std::vector<char> overused = patch_crossings::Overused(index, tri, p, none, candidate);
            for (std::size_t t = 0; t < wrong.size(); ++t)
                wrong[t] = wrong[t] || overused[t];
            return wrong;
        };
        const std::vector<char> wrong = wrongOf(patches, {}, {});
        std::vector<std::vector<small_holes::Corners>> patchOf(static_cast<std::size_t>(loops.Count()));
        std::vector<small_holes::Corners> fans;
        std::vector<int> fanHole, fanId;
        for (int h = 0; h < loops.Count(); ++h) {
            const int a = start[static_cast<std::size_t>(h)], b = start[static_cast<std::size_t>(h) + 1];
            if (std::none_of(wrong.begin() + a, wrong.begin() + b, [](char w) { return w != 0; })) {
                patchOf[static_cast<std::size_t>(h)].assign(patches.begin() + a, patches.begin() + b);
                continue;
            }
            const CZPK_Array<int>& v = loops[h].ptIndices;
            const int n = v.Count() - 1;
            for (int i = 0; n > 3 && i < n; ++i)
                for (int k = 1; k + 1 < n; ++k) {
                    fans.push_back({v[(i + k + 1) % n], v[(i + k) % n], v[i]});
                    fanHole.push_back(h);
                    fanId.push_back(h * 8 + i);
                }
        }
        const std::vector<char> fanWrong = fans.empty() ? std::vector<char>() : wrongOf(fans, fanHole, fanId);
        for (std::size_t f = 0; f < fans.size();) {
            std::size_t g = f;
            bool sound = true;
            for (; g < fans.size() && fanId[g] == fanId[f]; ++g)
                sound = sound && !fanWrong[g];
            std::vector<small_holes::Corners>& own = patchOf[static_cast<std::size_t>(fanHole[f])];
            if (sound && own.empty())
                own.assign(fans.begin() + static_cast<std::ptrdiff_t>(f),
                           fans.begin() + static_cast<std::ptrdiff_t>(g));
            f = g;
        }
        patches.clear();
        for (int h = 0; h < loops.Count(); ++h) {
            if (outcome[static_cast<std::size_t>(h)] != small_holes::EOutcome::kFilled)
                continue;
            const std::vector<small_holes::Corners>& own = patchOf[static_cast<std::size_t>(h)];
            if (own.empty()) {
                outcome[static_cast<std::size_t>(h)] = small_holes::EOutcome::kLeftOpen;
                ++broken;
            }
            patches.insert(patches.end(), own.begin(), own.end());
        }
    }
    for (int h = 0; h < loops.Count(); ++h) {
        const CTriangulation_Extract::sOrderedEdge& loop = loops[h];
        filled += outcome[static_cast<std::size_t>(h)] == small_holes::EOutcome::kFilled;
        tooLarge += outcome[static_cast<std::size_t>(h)] == small_holes::EOutcome::kTooLarge;
        if (outcome[static_cast<std::size_t>(h)] == small_holes::EOutcome::kFilled || !pSkippedHolePts)
            continue;
        for (int k = 0; k + 1 < loop.ptIndices.Count(); ++k)
            pSkippedHolePts->Modify.AddPoint(tri.get_Pts(loop.ptIndices[k]), false);
    }
    small_holes::PutIn(tri, patches, open);
    const int others = loops.Count() - filled - tooLarge;
    if (broken > 0)
        Output.ShowText("Holes found: %d, filled: %d, skipped for size: %d, left open otherwise: %d (of them %d whose "
                        "patch would cross the surface, put a third face on an edge or have no area)",
                        loops.Count(), filled, tooLarge, others, broken);
    else if (others > 0)
        Output.ShowText("Holes found: %d, filled: %d, skipped for size: %d, left open otherwise: %d", loops.Count(),
                        filled, tooLarge, others);
    else
        Output.ShowText("Holes found: %d, filled: %d, skipped for size: %d", loops.Count(), filled, tooLarge);
    VUZ_FRAME_END
}

bool CTriangulationFillHole::SplitPatch(CTriangulation& patch, CPointSet& line)
{
    return CTriangulationSplitter().SplitSurface(&patch, &line);
}

namespace {

// The fitted patch over the hole, built in working meshes from the hole's neighbourhood: the
// band between the rim and the shrunk cut-out of the fitted surface, merged and smoothed. Empty
// with the patch in index form, or the reason it cannot close the hole.
template <class Split>
std::string FittedPatch(CTriangulation& tri, const fill_hole::Rim& rim, const fill_hole::Neighbourhood& around,
                        int ring_depth, int iterations, double spacing, Split split, fill_hole::Patch* out)
{
    // Hole points as the loop gives them, closing repeat included.
    CPointSet holePts(kFreeEntity);
    holePts.SetName(CZPK_String("Hole-Edge-Pts"));
    for (int p : rim.pts)
        holePts.Modify.AddPoint(tri.get_Pts(p), false);
    holePts.Modify.AddPoint(tri.get_Pts(rim.pts[0]), false);
    const CPoint3f centre = holePts.GetCenMass();

    // The rings around the hole and the plane they lie about.
    const std::vector<int> indices = fill_hole::Rings(around, rim, ring_depth);
    CPointSet neighbours(kFreeEntity);
    neighbours.SetName(CZPK_String("Neighbor-Pts-To-Hole"));
    for (int i : indices)
        neighbours.Modify.AddPoint(tri.get_Pts(i), false);
    CMatrix3 axes;
    neighbours.Analyse.ComputePrincipalAxes(&axes);
    const CPoint3f b(axes.GetCol(0)), c(axes.GetCol(1));

    CPointSet insidePts(kFreeEntity), ringPts(kFreeEntity);
    insidePts.SetName(CZPK_String("After Clipping- outer pts"));
    ringPts.SetName(CZPK_String("After Clipping- inner pts"));
    neighbours.Segment.ByClipping(3, centre, b, c, 0.0f, &insidePts, &ringPts, &holePts);
    if (ringPts.GetNumPts() < 4)
        return "too few points around the hole for the surface";

    // A smooth surface over the ring, sampled and triangulated.
    CNURBS_Surface surface(kFreeEntity);
    surface.Create.FromPlanarPoints(ringPts);
    surface.Modify.FitOpenSurfaceShapeToPoints(&ringPts, iterations);
    CPointSet meshPts(kFreeEntity);
    meshPts.SetName(CZPK_String("Render Mesh points from Surface"));
    const float s = static_cast<float>(spacing);
    surface.Extract.PointMesh_Curvature(s / 5.0f, s, s, &meshPts, 0, 100, 0, 100, true);
    CTriangulation holeTris(kFreeEntity);
    holeTris.SetName(CZPK_String("Hole-Tris"));
    holeTris.Create.FromRegularPointsSet(meshPts);

    // The part of it inside the hole.
    CPointSet line(kFreeEntity);
    line.Copy(holePts);
    line.Modify.CloseProfile();
    holeTris.Analyse.ComputeSmoothNormals(1, true, false);
    const bool cut = split(holeTris, line);
    CTriangulation_Merge_Parts flagged;
    for (int t = 0; cut && t < holeTris.GetNumTris(); ++t)
        if (holeTris.get_Tris(t).get_flag())
            flagged.Add(holeTris.get_Tris(t));
    if (!cut || flagged.GetNumTris() == 0)
        return "the patch could not be cut";
    CTriangulation extracted(kFreeEntity);
    extracted.SetName(CZPK_String("Extracted-Tris"));
    flagged.ConstructTriangulation(&extracted);

    // Shrunk by two layers; its rim becomes the inner loop, started next to the first hole point.
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> rims;
    extracted.Extract.EdgePointsOrdered(&rims, true);
    if (rims.Count() == 0)
        return "the cut-out has no rim";
    extracted.Modify.RemoveLayers(rims[0], 2, nullptr);
    // The points of the removed layers stay behind; the merges below would carry them along.
    DropUnusedPoints(extracted);
    rims.Reset();
    if (extracted.GetNumTris() > 0)
        extracted.Extract.EdgePointsOrdered(&rims, true);
    if (rims.Count() == 0 || rims[0].ptIndices.Count() < 4)
        return "the cut-out is too small to shrink";
    const CTriangulation_Extract::sOrderedEdge& inner = rims[0];
    CPointSet innerPts(kFreeEntity);
    for (int k = 0; k < inner.ptIndices.Count(); ++k)
        innerPts.Modify.AddPoint(extracted.get_Pts(inner.ptIndices[k]), false);
    {
        // The closing point repeats the first, so it is not searched.
        const int open = inner.ptIndices.Count() - 1;
        CClosestPointVector search(innerPts.GetHead()->get_Pts(), open, 0);
        const int nearest = search.FindClosestQuick(holePts.GetHead()->get_Pts(0), nullptr);
        if (nearest > 0)
            innerPts.Modify.SetStartPoint(nearest);
    }

    CPoint3d nHole(0.0, 0.0, 0.0);
    for (int t : rim.tris)
        nHole += tri.get_Tris(t).ComputeNormal();
    const CPoint3f nPatch = SumOfNormals(extracted, inner.triIndices);
    if (CVectorOps::Dot(CPoint3f(nHole), nPatch) > 0.0)
        innerPts.Modify.ReverseScanDirection();
    else
        extracted.Modify.SwitchNormals();

    // The band between the hole and the inner loop.
    CPointSet sections(kFreeEntity);
    sections.Modify.AddSection(*holePts.GetHead(), nullptr);
    sections.Modify.AddSection(*innerPts.GetHead(), nullptr);
    CTriangulation band(kFreeEntity);
    band.SetName(CZPK_String("Patch"));
    band.Create.FromOrderedPointSectionsUsingAnchorPoints(sections);
    DropUnusedPoints(band);

    CTriangulation_Merge_Parts parts;
    parts.Add(band);
    parts.Add(extracted);
    CTriangulation final1(kFreeEntity);
    final1.SetName(CZPK_String("Final Hole Tris1"));
    parts.ConstructTriangulation(&final1);
    final1.Modify.Smooth(4, true);
    return fill_hole::FromTriangulation(tri, rim, final1, out);
}

} // namespace

bool CTriangulationFillHole::FillHole(const CTriangulation_Extract::sOrderedEdge& loop, int ring_depth, int iterations,
                                      CTriangulation* triangulation, bool smooth_surroundings)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationFillHole::FillHole")
    CheckTriangulation(triangulation, vuz_frame_name_);
    CTriangulation& tri = *triangulation;
    (void)loop.ptIndices[0]; // an empty loop has no first point: ZPK_INDEX_OUT_OF_RANGE, nothing changed

    fill_hole::Rim rim;
    const std::string refused = fill_hole::ReadRim(tri, loop, &rim);
    if (!refused.empty()) {
        Output.Warning(CZPK_String(("Hole filling failed: " + refused).c_str()));
        return false;
    }
    const int depth = std::max(ring_depth, 0);
    const fill_hole::Neighbourhood around = fill_hole::Gather(tri, rim, 2 * depth + 6);

    // Mean over the loop's entries of each point's mean distance to its neighbours.
    double spacing = 0.0;
    for (std::size_t k = 0; k <= rim.pts.size(); ++k) {
        const int i = rim.pts[k % rim.pts.size()];
        const auto row = around.adjacency.find(i);
        if (row == around.adjacency.end() || row->second.empty())
            continue;
        double sum = 0.0;
        for (int q : row->second)
            sum += PointDistance(tri.get_Pts(i), tri.get_Pts(q));
        spacing += sum / static_cast<double>(row->second.size());
    }
    spacing /= static_cast<double>(rim.pts.size() + 1);

    // The fitted patch where it closes the hole soundly, else rings from the rim to its centre,
    // relaxed into a smooth cover, else the rings as they lie; none that passes through the mesh.
    fill_hole::Patch patch;
    bool fitted = false;
    try {
        const auto split = [this](CTriangulation& mesh, CPointSet& line) { return SplitPatch(mesh, line); };
        fitted = FittedPatch(tri, rim, around, depth, iterations, spacing, split, &patch).empty();
    } catch (const CZPK_Exception& e) {
        // A fit that fails on the hole's shape leaves the rings to close it; a full heap does not.
        if (e.GetReasonCode() == ZPK_ALLOCATION_FAILURE)
            throw;
    }
    // A patch triangle breaks the mesh when it passes through it, or when one of its sides is a
    // side the mesh already runs twice (two rim points that a mesh edge joins across the hole).
    // The mesh is read once for the checks of every hole this filler closes: it changes only by
    // the patches each fill appends, which the index takes in.
    if (!m_meshIndex || !m_meshIndex->Reads(tri))
        m_meshIndex = std::make_unique<patch_crossings::CMeshIndex>(tri);
    const auto crossings = [&tri, this](const fill_hole::Patch& p) {
        const std::vector<char> crossing = patch_crossings::Crossing(*m_meshIndex, tri, p.tris, p.newPts);
        const std::vector<char> overused = patch_crossings::Overused(*m_meshIndex, tri, p.tris, p.newPts);
        int broken = 0;
        for (std::size_t t = 0; t < crossing.size(); ++t)
            broken += crossing[t] || overused[t] ? 1 : 0;
        return broken;
    };
    int crossed = fitted ? crossings(patch) : 1;
    if (crossed > 0) {
        const fill_hole::Patch rings = fill_hole::RingPatch(tri, rim, spacing);
        patch = rings;
        fill_hole::RelaxPatch(tri, &patch, 20);
        crossed = crossings(patch);
        if (crossed > 0 && !rings.newPts.empty()) {
            patch = rings;
            crossed = crossings(patch);
        }
    }
    if (crossed > 0) {
        Output.Warning(
            CZPK_String(("Hole filling failed: every patch of the hole of " + std::to_string(rim.pts.size()) +
                         " points would cross the surface or give one of its edges a third triangle (" +
                         std::to_string(crossed) + " of its triangles); the hole is left open")
                            .c_str()));
        return false;
    }

    const int first = fill_hole::Merge(tri, rim, patch);
    m_meshIndex->Add(tri);
    std::vector<int> patchTris, movable;
    for (std::size_t t = 0; t < patch.tris.size(); ++t)
        patchTris.push_back(tri.GetNumTris() - static_cast<int>(patch.tris.size()) + static_cast<int>(t));
    for (int i = first; i < tri.GetNumPts(); ++i)
        movable.push_back(i);
    if (smooth_surroundings) {
        // The two layers along the hole are smoothed with the patch; the points beyond them stay.
        const std::vector<int> near = fill_hole::Rings(around, rim, 1);
        movable.insert(movable.end(), near.begin(), near.end());
        std::vector<int> tris = around.tris;
        tris.insert(tris.end(), patchTris.begin(), patchTris.end());
        fill_hole::SmoothPoints(tri, tris, movable, 4);
        m_meshIndex.reset(); // points of the mesh moved
    }
    return true;
    VUZ_FRAME_END
}

} // namespace VUZ
