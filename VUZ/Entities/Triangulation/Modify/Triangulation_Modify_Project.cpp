// Points moved onto other geometry: the open border onto a plane, the reversible spread below
// z = 0, and the pull onto a limiting mesh.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace VUZ {

namespace {

// Points below z = 0 moved radially by radial(depth) with the new z; a point on the z axis has no
// radial direction and keeps x and y.
template <class Move>
void SpreadBelowZero(CTriangulation& tri, Move move)
{
    CPoint3f* pts = tri.get_Pts();
    for (int i = 0; i < tri.GetNumPts(); ++i) {
        const CPoint3f p = pts[i];
        if (!(p.z < 0.0f))
            continue;
        const float depth = -p.z;
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        float radial = 0.0f, z = 0.0f;
        move(depth, &radial, &z);
        const float x = r > 0.0f ? p.x + (p.x / r) * radial : p.x;
        const float y = r > 0.0f ? p.y + (p.y / r) * radial : p.y;
        pts[i].RawSet(CPoint3f(x, y, z));
    }
    tri.Cache.SetModified();
}

// A triangle whose centre lies farther from the limit than this share of its longest edge spans
// the limit's inside instead of lying on it.
constexpr double kOffLimit = 0.25;

// For each triangle of tri with a moved corner: 1 when it faces against the limit's triangle
// nearest its centre (found by walking the limit from that corner's closest triangle), 2 when it
// has no area against the square of the mesh's size, 3 when its centre lies off the limit by more
// than kOffLimit of its longest edge; 0 otherwise and for the other triangles.
std::vector<char> FoldsAgainstLimit(CTriangulation& tri, const std::vector<int>& moved,
                                    const std::vector<const CTriangle*>& closest, double minArea2)
{
    std::vector<int> slot(static_cast<std::size_t>(tri.GetNumPts()), -1);
    for (std::size_t k = 0; k < moved.size(); ++k)
        slot[static_cast<std::size_t>(moved[k])] = static_cast<int>(k);
    const CPoint3f* pts = tri.get_Pts();
    std::vector<char> state(static_cast<std::size_t>(tri.GetNumTris()), 0);
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        const CTriangle& t = tri.get_Tris(i);
        int from = -1;
        for (int c = 0; c < 3 && from < 0; ++c)
            from = slot[static_cast<std::size_t>(t.get_pt(c) - pts)];
        if (from < 0)
            continue;
        const CPoint3f n = t.ComputeNormalQuietly();
        if (!(std::sqrt(CVectorOps::Dot(n, n)) > minArea2)) {
            state[static_cast<std::size_t>(i)] = 2;
            continue;
        }
        const CPoint3f centre = t.ComputeCentreOfMass();
        double signedDist = 0.0, absDist = 1e9;
        const CTriangle* nearest = closest[static_cast<std::size_t>(from)];
        nearest->RecurseToClosestTriangle(centre, &signedDist, &absDist, &nearest, false);
        if (CVectorOps::Dot(n, nearest->ComputeNormalQuietly()) < 0.0) {
            state[static_cast<std::size_t>(i)] = 1;
            continue;
        }
        double longest = 0;
        for (int c = 0; c < 3; ++c) {
            const CPoint3f e = *t.get_pt((c + 1) % 3) - *t.get_pt(c);
            longest = std::max(longest, std::sqrt(CVectorOps::Dot(e, e)));
        }
        if (absDist > kOffLimit * longest)
            state[static_cast<std::size_t>(i)] = 3;
    }
    return state;
}

// How many triangles of tri with a moved corner now cross one of its triangles they did not cross
// where the moved points stood (`was`), or have a corner on the exact place of another point that
// stood apart: the surface pushed through itself or pinched, though no triangle turned over.
int CrossedOrPinched(CTriangulation& tri, const CFoldGuard& folds, const std::vector<int>& moved,
                     const std::vector<CPoint3f>& was)
{
    const int np = tri.GetNumPts();
    const CPoint3f* now = tri.get_Pts();
    std::vector<CPoint3f> before(now, now + np);
    std::vector<char> isMoved(static_cast<std::size_t>(np), 0);
    for (std::size_t k = 0; k < moved.size(); ++k) {
        before[static_cast<std::size_t>(moved[k])] = was[k];
        isMoved[static_cast<std::size_t>(moved[k])] = 1;
    }
    const std::vector<std::array<int, 3>>& corners = folds.Corners();
    const auto moves = [&](int t) { return HasMarkedCorner(corners[static_cast<std::size_t>(t)], isMoved); };
    const std::set<std::pair<int, int>> crossedBefore = CrossingPairs(
        corners, [&](int i) -> const CPoint3f& { return before[static_cast<std::size_t>(i)]; }, moves);
    std::vector<char> bad(corners.size(), 0);
    ForEachCrossing(
        corners, [&](int i) -> const CPoint3f& { return now[i]; }, moves,
        [&](int t, int u) {
            if (crossedBefore.count({std::min(t, u), std::max(t, u)}) == 0)
                bad[static_cast<std::size_t>(t)] = bad[static_cast<std::size_t>(u)] = 1;
        });

    std::vector<std::pair<std::array<float, 3>, int>> places;
    places.reserve(static_cast<std::size_t>(np));
    for (int i = 0; i < np; ++i)
        places.push_back({{now[i].x, now[i].y, now[i].z}, i});
    std::sort(places.begin(), places.end());
    const CTriangle* tris = tri.get_Tris();
    for (std::size_t a = 0; a < places.size();) {
        std::size_t b = a + 1;
        bool apart = false, anyMoved = isMoved[static_cast<std::size_t>(places[a].second)] != 0;
        for (; b < places.size() && places[b].first == places[a].first; ++b) {
            anyMoved = anyMoved || isMoved[static_cast<std::size_t>(places[b].second)];
            apart = apart || before[static_cast<std::size_t>(places[b].second)] !=
                                 before[static_cast<std::size_t>(places[a].second)];
        }
        for (std::size_t k = a; anyMoved && apart && k < b; ++k) {
            const CPtsToTris_Element& row = tri.PtsToTris[places[k].second];
            for (int j = 0; j < row.Count(); ++j)
                bad[static_cast<std::size_t>(row[j] - tris)] = 1;
        }
        a = b;
    }
    return static_cast<int>(std::count(bad.begin(), bad.end(), 1));
}

} // namespace

void CTriangulation_Modify::ProjectEdgePointsToPlane(const CPlane3f& plane) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::ProjectEdgePointsToPlane")
    CTriangulation& tri = m_triangulation;
    CZPK_Array<int> edge;
    tri.Extract.EdgePointIndices(&edge);
    for (int k = 0; k < edge.Count(); ++k) {
        CPoint3f onPlane;
        if (CIntersect::LineToPlane(tri.get_Pts(edge[k]), plane.GetNormal(), plane.GetOrigin(), plane.GetNormal(),
                                    &onPlane))
            tri.set_Pts(edge[k], onPlane);
    }
    VUZ_FRAME_END
}

void CTriangulation_Modify::ProjectOut() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::ProjectOut")
    SpreadBelowZero(m_triangulation, [](float d, float* radial, float* z) {
        *radial = d;
        *z = -0.1f * d;
    });
    VUZ_FRAME_END
}

void CTriangulation_Modify::ProjectBack() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::ProjectBack")
    SpreadBelowZero(m_triangulation, [](float d, float* radial, float* z) {
        const float D = 10.0f * d;
        *radial = -D;
        *z = -D;
    });
    VUZ_FRAME_END
}

int CTriangulation_Modify::ProjectToLimitingTriangles(const CTriangulation& limit) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::ProjectToLimitingTriangles")
    CTriangulation& tri = m_triangulation;
    CPointSet work(kFreeEntity);
    tri.Extract.Vertices(&work);
    work.Analyse.ErrorFromTriangulation(limit);

    // The surface as it came: no move of either step may fold it.
    const CFoldGuard folds(tri, sAreaFloor::OfMeshSize(1.0e-12));
    CTriangulation asItCame(kFreeEntity);
    asItCame.Copy(tri);
    std::vector<int> moved;
    std::vector<CPoint3f> was;
    std::vector<const CTriangle*> closest;
    const CTriangle* limitTris = limit.get_Tris();
    for (int g = 0; g < work.GetNumPts(); ++g) {
        if (!(work.get_Err(g) < 0.0))
            continue;
        was.push_back(tri.get_Pts(g));
        moved.push_back(g);
        closest.push_back(limitTris + work.get_Ind(g));
    }
    if (moved.empty())
        return 0;
    const double minArea2 = 1.0e-12 * BoxDiagonal2(tri);
    const std::vector<char> before = FoldsAgainstLimit(tri, moved, closest, minArea2);
    for (int g : moved)
        tri.set_Pts(g, work.get_CPt(g));

    std::vector<CPoint3f> average(moved.size());
    std::vector<char> hasAverage(moved.size());
    for (int pass = 0; pass < 10; ++pass) {
        for (std::size_t k = 0; k < moved.size(); ++k) {
            const CPtsToPts_Element& row = tri.PtsToPts[moved[k]];
            hasAverage[k] = row.Count() > 0;
            if (!hasAverage[k])
                continue;
            double x = 0, y = 0, z = 0;
            for (int j = 0; j < row.Count(); ++j) {
                const CPoint3f& q = *row[j];
                x += q.x;
                y += q.y;
                z += q.z;
            }
            const double n = row.Count();
            average[k] = CPoint3f(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
        }
        for (std::size_t k = 0; k < moved.size(); ++k) {
            // A point no triangle uses keeps its projected position.
            if (!hasAverage[k])
                continue;
            double signedDist = 0.0, absDist = 1e9;
            const CTriangle* best = closest[k];
            closest[k]->RecurseToClosestTriangle(average[k], &signedDist, &absDist, &best, false);
            CPoint3f foot;
            bool inside = false;
            CDistance::PointToTriangle(average[k], *best, &foot, &inside);
            // A relaxing move that would fold the surface is not made: the point stays on the limit
            // where the pass found it.
            if (!folds.Keeps(tri, moved[k], foot))
                continue;
            closest[k] = best;
            tri.set_Pts(moved[k], foot);
        }
    }

    // Where the limit's faces are far longer than this mesh's triangles (a CAD part), relaxing runs
    // the points across them, and where the limit has creases several points land on one place:
    // triangles that come to face against the limit, lose their area or span its inside are no
    // projection, nor is a surface pushed through or onto itself; such a result is not kept, nor
    // one where the pull itself turned a triangle over.
    const std::vector<char> after = FoldsAgainstLimit(tri, moved, closest, minArea2);
    int turned = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        turned += (after[i] != 0 && before[i] == 0) || folds.TurnedOver(tri.get_Pts(), static_cast<int>(i));
    if (turned == 0)
        turned = CrossedOrPinched(tri, folds, moved, was);
    if (turned == 0)
        turned = FacesAgainstNearest(tri, asItCame); // pulled across to the other side of a thin wall
    if (turned > 0)
        for (std::size_t k = 0; k < moved.size(); ++k)
            tri.set_Pts(moved[k], was[k]);
    return turned;
    VUZ_FRAME_END
}

} // namespace VUZ
