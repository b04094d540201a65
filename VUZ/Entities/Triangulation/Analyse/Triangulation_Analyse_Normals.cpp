// Smoothed normals and the reentrancy (undercut) analysis along the machining direction.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"

#include <cstdint>
#include <vector>

namespace VUZ {

namespace {

// The sums and Normalise of working values that no tracked array holds, with the same rounding
// and without a notice per step.
void AddTo(CPoint3f& sum, const CPoint3f& p)
{
    sum.x = sum.x + p.x;
    sum.y = sum.y + p.y;
    sum.z = sum.z + p.z;
}

// A vector of zero length is copied as it is instead of divided, so normals that cancel out give a
// zero vector and not NaN. Otherwise (0, 3, 4) has length 5 and is stored as (0, 0.6, 0.8).
void StoreUnit(CPoint3f& out, const CPoint3f& p)
{
    const float m = p.Mag();
    if (m == 0.0f) {
        out.RawSet(p);
        return;
    }
    out.x = p.x / m;
    out.y = p.y / m;
    out.z = p.z / m;
}

} // namespace

// With init, each point starts from the unit sum of the normals of the triangles around it; each
// pass then replaces it by the unit sum of its neighbours' normals, and last the triangles take
// the unit sum of their three corners. With init false and num_iters 0 only the triangles' vectors
// are refreshed, from the p1 values already there.
void CTriangulation_Analyse::ComputeSmoothNormals(int num_iters, bool init, bool ignore_edges_if_status_is_set) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeSmoothNormals")
    CTriangulation& tri = m_triangulation;
    if (num_iters < 0 || num_iters > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "num_iters", "Parameter out of range");
    // This has to come before AllocPtx: once the array exists, its presence no longer tells
    // whether a status was there to read.
    if (ignore_edges_if_status_is_set && !tri.get_Ptx())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "ignore_edges_if_status_is_set",
                    "No status value available in Triangulation");
    CHaltUpdate halt;
    tri.AllocPtx();
    const CPointExClaim normals(tri, {PTX_P1}, "VUZ::CTriangulation_Analyse::ComputeSmoothNormals");
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    if (np == 0)
        return;
    CPointEx* ptx = tri.get_Ptx();
    const CPoint3f* pts = tri.get_Pts();
    // Points flagged here (i1 of 2) are neither initialised nor smoothed, but their p1 still
    // enters the sums of their neighbours and triangles. Without the option all flags stay 0 and
    // no point is skipped.
    std::vector<char> keep(static_cast<std::size_t>(np), 0);
    if (ignore_edges_if_status_is_set)
        for (int i = 0; i < np; ++i)
            keep[static_cast<std::size_t>(i)] = ptx[i].i1 == 2 ? 1 : 0;

    if (init) {
        for (int i = 0; i < np; ++i) {
            if (keep[static_cast<std::size_t>(i)])
                continue;
            const CPtsToTris_Element& row = tri.PtsToTris[i];
            CPoint3f sum;
            for (int r = 0; r < row.Count(); ++r)
                AddTo(sum, tri.TrisNms[row[r]]);
            StoreUnit(ptx[i].p1, sum);
        }
    }

    if (num_iters > 0) {
        // The neighbour rows as indices, read once for all passes.
        std::vector<int32_t> start(static_cast<std::size_t>(np) + 1, 0);
        std::vector<int32_t> nbrs;
        for (int i = 0; i < np; ++i) {
            const CPtsToPts_Element& row = tri.PtsToPts[i];
            for (int r = 0; r < row.Count(); ++r)
                nbrs.push_back(static_cast<int32_t>(row[r] - pts));
            // Running total of the row lengths: rows of 3 and 2 neighbours give start 0, 3, 5, so
            // point 1 reads nbrs[3] and nbrs[4].
            start[static_cast<std::size_t>(i) + 1] = static_cast<int32_t>(nbrs.size());
        }
        // A pass writes here and copies back at its end, so every point reads the normals of the
        // previous pass. Written straight into p1, the result would depend on the order of the
        // points.
        CZPK_Array<CPoint3f> working(np);
        CPoint3f* w = working.GetArray();
        for (int pass = 0; pass < num_iters; ++pass) {
            for (int i = 0; i < np; ++i) {
                if (keep[static_cast<std::size_t>(i)])
                    continue;
                // The point's own normal is not added, so a pass replaces it by its neighbours'
                // direction rather than blending the two.
                CPoint3f sum;
                for (int32_t r = start[static_cast<std::size_t>(i)]; r < start[static_cast<std::size_t>(i) + 1]; ++r)
                    AddTo(sum, ptx[nbrs[static_cast<std::size_t>(r)]].p1);
                StoreUnit(w[i], sum);
            }
            for (int i = 0; i < np; ++i)
                if (!keep[static_cast<std::size_t>(i)])
                    ptx[i].p1.RawSet(w[i]);
        }
    }

    // Runs even when no pass was asked for, so the triangles' vectors match the points' p1 on
    // every return past this point.
    CTriangle* tris = tri.get_Tris();
    for (int i = 0; i < nt; ++i) {
        CTriangle& t = tris[i];
        CPoint3f sum;
        sum.RawSet(ptx[GetPointIndex(t.get_pt1())].p1);
        AddTo(sum, ptx[GetPointIndex(t.get_pt2())].p1);
        AddTo(sum, ptx[GetPointIndex(t.get_pt3())].p1);
        StoreUnit(t.GetTriEx().m_vec, sum);
    }
    VUZ_FRAME_END
}

// The result is written only when true is returned; on false the caller's vector is left as it
// was.
bool CTriangulation_Analyse::ComputeAverageNormalInSphericalRegion(CPoint3f centre, float regionRadius,
                                                                   CPoint3f* pAverageNormal) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeAverageNormalInSphericalRegion")
    if (!pAverageNormal)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pAverageNormal", "Null Pointer");
    // Both limits can be squared in a float: 1e-6 gives 1e-12 and 1e9 gives 1e18, so r2 below
    // neither vanishes nor overflows.
    const float low = 1.0e-6f, high = 1.0e9f;
    if (!IsBetween(&regionRadius, &low, &high))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "regionRadius", "Parameter out of range");
    CTriangulation& tri = m_triangulation;
    const float r2 = regionRadius * regionRadius;
    CPoint3f sum;
    int count = 0;
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        // Squared lengths are compared, which saves a root per triangle. Only the TrisCoM point
        // counts, and strictly: a large triangle reaching into the sphere from a centre outside
        // it, or one exactly at the radius, is left out.
        if ((tri.TrisCoM[i] - centre).SqMag() < r2) {
            sum.RawSet(sum + tri.TrisNms[i]);
            ++count;
        }
    }
    // Leaves before the division by count below.
    if (count == 0) {
        Output.Warning("No triangles within specified range for normal calculation");
        return false;
    }
    CPoint3f mean = sum / static_cast<float>(count);
    mean.Normalise();
    *pAverageNormal = mean;
    return true;
    VUZ_FRAME_END
}

// Casts a ray from just off each triangle along the machining direction and takes the triangle as
// reentrant when something is hit. The outcome is kept twice: as i2 of 1 on the triangle's corner
// points and as the triangle's colour.
void CTriangulation_Analyse::ComputeReentrancy(EMachiningDirection direction, float movement_tolerance) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeReentrancy")
    if (movement_tolerance < 0.0f || movement_tolerance > 1.0e9f)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "movement_tolerance", "Parameter out of range");
    // Zero passes the range test above, so it is refused apart: the ray would start on the
    // triangle itself and could hit it.
    if (movement_tolerance == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "movement_tolerance", "Tolerance cannot be zero.");
    CTriangulation& tri = m_triangulation;
    CDiagnostics clock;
    CTriangulationIntersection rays(&tri);
    tri.AllocPtx();
    const CPointExClaim marks(tri, {PTX_I2}, "VUZ::CTriangulation_Analyse::ComputeReentrancy");
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    CPointEx* ptx = tri.get_Ptx();
    // The loop over the triangles only ever sets marks to 1, so those of an earlier run have to be
    // cleared first.
    for (int i = 0; i < np; ++i)
        ptx[i].i2 = 0;
    const CZPK_Colour hidden(0.8f, 0.2f, 0.2f);
    const CZPK_Colour seen(0.7f, 0.7f, 0.7f);
    CTriangle* tris = tri.get_Tris();
    for (int i = 0; i < nt; ++i) {
        const CPoint3f n = tri.TrisNms[i];
        // Lifted off the face along its normal: a face at z 5 with normal (0, 0, 1) and tolerance
        // 0.01 starts its ray at z 5.01, clear of itself going up. A ray going against the normal
        // passes back through the face it came from.
        const CPoint3f s = tri.TrisCoM[i] + n * movement_tolerance;
        bool reentrant = false;
        switch (static_cast<int>(direction)) {
        case MachinePosZ: reentrant = rays.IsIntersectionXY(s, CPoint3f::PosZ()); break;
        case MachineNegZ: reentrant = rays.IsIntersectionXY(s, CPoint3f::NegZ()); break;
        // Reentrant only when blocked both ways. The way the normal leans is tried first (upwards
        // for n.z of 0.4 or 0), and a clear first ray spares the second.
        case MachineBoth: {
            const CPoint3f& first = n.z >= 0.0f ? CPoint3f::PosZ() : CPoint3f::NegZ();
            const CPoint3f& second = n.z >= 0.0f ? CPoint3f::NegZ() : CPoint3f::PosZ();
            reentrant = rays.IsIntersectionXY(s, first) && rays.IsIntersectionXY(s, second);
            break;
        }
        // Any other direction leaves reentrant false, so the triangle gets the seen colour and no
        // marks.
        default: break;
        }
        CTriangle& t = tris[i];
        if (reentrant) {
            // Clear triangles never reset a mark, so a point shared by a reentrant and a clear
            // triangle ends at 1 in whichever order they come.
            ptx[GetPointIndex(t.get_pt1())].i2 = 1;
            ptx[GetPointIndex(t.get_pt2())].i2 = 1;
            ptx[GetPointIndex(t.get_pt3())].i2 = 1;
        }
        t.SetColour(reentrant ? hidden : seen);
    }
    tri.SetTriangleColours(true);
    clock.ShowClock("Time for re-entrancy computation = ");
    VUZ_FRAME_END
}

} // namespace VUZ
