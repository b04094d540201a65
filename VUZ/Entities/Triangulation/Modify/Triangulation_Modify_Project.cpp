// Points moved onto other geometry: the open border onto a plane, the reversible spread below
// z = 0, and the pull onto a limiting mesh.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <cmath>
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

void CTriangulation_Modify::ProjectToLimitingTriangles(const CTriangulation& limit) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::ProjectToLimitingTriangles")
    CTriangulation& tri = m_triangulation;
    CPointSet work(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    tri.Extract.Vertices(&work);
    work.Analyse.ErrorFromTriangulation(limit);

    std::vector<int> moved;
    std::vector<const CTriangle*> closest;
    const CTriangle* limitTris = limit.get_Tris();
    for (int g = 0; g < work.GetNumPts(); ++g) {
        if (!(work.get_Err(g) < 0.0))
            continue;
        tri.set_Pts(g, work.get_CPt(g));
        moved.push_back(g);
        closest.push_back(limitTris + work.get_Ind(g));
    }
    if (moved.empty())
        return;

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
            closest[k] = best;
            CPoint3f foot;
            bool inside = false;
            CDistance::PointToTriangle(average[k], *best, &foot, &inside);
            tri.set_Pts(moved[k], foot);
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
