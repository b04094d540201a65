// Patches over a parameter rectangle and plane sections. Both work on working entities in no list,
// deleted at the end of the call, also when it fails.
#include "VUZ/Algorithms/VUZ_SortedSearch.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Extract/NURBS_Surface_Targets.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_ErrorStats.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <cmath>

namespace VUZ {

namespace {

constexpr int kMaxSectionPasses = 30;

void CheckInRange(double value, double low, double high, const char* where, const char* name)
{
    // Negated so that a NaN, for which both comparisons are false, is rejected as well.
    if (!(value >= low && value <= high))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, name, "Parameter out of range");
}

// One direction of the patch: the copies of the two boundary values still to insert (-1 where the
// value already has full multiplicity, as at a clamped end).
struct Bounds {
    double start, end;
    int rStart, rEnd;
};

// Brings both boundary values up to degree copies in one direction of W and reports how many were
// missing. At order 4 a simple inner knot gives 4 - 1 - 1 = 2, a value that is no knot gives 3,
// and a clamped end with four copies gives -1.
Bounds InsertBounds(CNURBS_Surface& W, bool inU, double start, double end)
{
    const int k = inU ? W.GetOrderU() : W.GetOrderV();
    Bounds b{start, end, 0, 0};
    if (inU) {
        b.rStart = k - W.Analyse.ComputeKnotMultiplicityU(start) - 1;
        b.rEnd = k - W.Analyse.ComputeKnotMultiplicityU(end) - 1;
        W.Modify.InsertKnotAtU(start, b.rStart);
        W.Modify.InsertKnotAtU(end, b.rEnd);
    } else {
        b.rStart = k - W.Analyse.ComputeKnotMultiplicityV(start) - 1;
        b.rEnd = k - W.Analyse.ComputeKnotMultiplicityV(end) - 1;
        W.Modify.InsertKnotAtV(start, b.rStart);
        W.Modify.InsertKnotAtV(end, b.rEnd);
    }
    return b;
}

// The patch's share of one refined direction: first control index and control count.
struct Cut {
    int first, count, knotStart;
};

Cut CutOf(const CNURBS_KnotVector& K, const Bounds& b)
{
    // Both searches run on the refined vector, so the cut is valid only after all insertions in
    // this direction.
    const int a = LowerBoundIndex(b.start, K.GetArray(), K.Count());
    const int e = LowerBoundIndex(b.end, K.GetArray(), K.Count());
    Cut c;
    // Take order 4 and refined knots 0 0 0 0 1 1 1 2 2 2 2. The patch [1, 2] has a = 4 and e = 7,
    // so count is 4 and first is 3. For [0, 1], a = 0 and e = 4 would give 5, but the clamped
    // start holds one knot more than the degree, hence the 1 taken off.
    c.count = e - a + 1 - (b.rStart == -1 ? 1 : 0);
    c.first = a - 1 < 0 ? 0 : a - 1;
    // Index 0 is skipped at a clamped start, because CopyPatchKnots adds the outermost knot
    // itself. Both patches of the example then get six inner knots, 1 1 1 2 2 2 and 0 0 0 1 1 1.
    c.knotStart = a == 0 ? 1 : a;
    return c;
}

// Inner knots from the refined vector, each end knot a copy of its neighbour.
void CopyPatchKnots(const CNURBS_KnotVector& from, const Cut& c, CNURBS_KnotVector& to)
{
    const int last = to.Count() - 1;
    for (int i = 1; i <= last - 1; ++i)
        to[i] = from[c.knotStart + i - 1];
    // This raises the end knots from degree to order copies, which makes the patch clamped. It has
    // to follow the loop, which fills the neighbours.
    to[0] = to[1];
    to[last] = to[last - 1];
    to.SetModified();
}

} // namespace

void CNURBS_Surface_Extract::Patch(double u_start, double u_end, double v_start, double v_end,
                                   CNURBS_Surface* pExtractedSurf) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::Patch")
    m_surface.Validate();
    surface_detail::CheckExactTarget(pExtractedSurf, vuz_frame_name_, "pExtractedSurf");
    const double su = m_surface.GetStartU(), eu = m_surface.GetEndU();
    const double sv = m_surface.GetStartV(), ev = m_surface.GetEndV();
    CheckInRange(u_start, su, eu, vuz_frame_name_, "u_start");
    CheckInRange(u_end, su, eu, vuz_frame_name_, "u_end");
    if (!(u_start < u_end))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "u_start should be less than u_end");
    CheckInRange(v_start, sv, ev, vuz_frame_name_, "v_start");
    CheckInRange(v_end, sv, ev, vuz_frame_name_, "v_end");
    if (!(v_start < v_end))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "v_start should be less than v_end");

    Working<CNURBS_Surface> W;
    // From here on only the copy is read. The target is reset after both cuts are known, so a
    // failing insertion leaves it unchanged.
    W->Copy(m_surface);
    const Bounds bu = InsertBounds(*W, true, u_start, u_end);
    const Bounds bv = InsertBounds(*W, false, v_start, v_end);
    const Cut cu = CutOf(W->GetKnotVectorU(), bu);
    const Cut cv = CutOf(W->GetKnotVectorV(), bv);
    const int kU = W->GetOrderU(), kV = W->GetOrderV();

    CNURBS_Surface& out = *pExtractedSurf;
    out.Reset();
    // A patch is stored as an open piece with clamped ends, even when the surface is closed or
    // periodic.
    out.SetClosedU(false);
    out.SetClosedV(false);
    out.SetPeriodicInU(false);
    out.SetPeriodicInV(false);
    out.SetNonRational(W->IsNonRational());
    out.CheckSpace(static_cast<unsigned>(cu.count), static_cast<unsigned>(cv.count), static_cast<unsigned>(kU),
                   static_cast<unsigned>(kV));
    CopyPatchKnots(W->GetKnotVectorU(), cu, out.GetKnotVectorU());
    CopyPatchKnots(W->GetKnotVectorV(), cv, out.GetKnotVectorV());
    for (int j = 0; j < cv.count; ++j)
        for (int i = 0; i < cu.count; ++i)
            out.set_CtrlPts(i, j, W->get_CtrlPts(cu.first + i, cv.first + j));
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::CrossSection(const CPlane3f& plane, float point_spacing, float tolerance,
                                          CPointSet* pSectionPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::CrossSection")
    m_surface.Validate();
    surface_detail::CheckExactTarget(pSectionPts, vuz_frame_name_, "pSectionPts");
    // The negated comparisons also turn away NaN.
    if (!(point_spacing > 0.0f) || !(tolerance > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "",
                    "The point_spacing and tolerance must be greater than zero.");

    CPointSet& out = *pSectionPts;
    out.Reset();
    Working<CPointSet> P;
    // The starting polylines come from a coarse triangulation, with 5 by 5 points in each knot
    // span, cut by the plane. They lie on the triangles and only near the surface, which is why
    // the passes below are needed.
    PointMesh_KnotBased(5, 5, P.Get(), true);
    Working<CTriangulation> T;
    T->Create.FromRegularPointsSet(*P);
    T->Extract.OrderedCrossSection(plane, &out, false, nullptr);
    out.Modify.InFillMaxDistance(point_spacing);
    out.Modify.SpacePointsUniformly();

    // Each pass measures first and corrects afterwards, so polylines that are already close enough
    // are returned without being moved.
    for (int pass = 0; pass < kMaxSectionPasses; ++pass) {
        out.Analyse.ErrorFromSurface(m_surface);
        const CErrorStats* stats = out.GetErrorStats();
        // Both extremes are compared by magnitude, so a large negative error counts as much as a
        // positive one. Without statistics the pass goes on to the correction.
        if (stats && std::fabs(stats->GetMaxError()) <= tolerance && std::fabs(stats->GetMinError()) <= tolerance)
            return;
        for (int s = 0; s < out.GetNumSec(); ++s) {
            CPointSet_Section& section = out.GetSection(s);
            // A section that has no closest points keeps its points in this pass.
            const CPoint3f* closest = section.get_CPt();
            if (!closest)
                continue;
            for (int i = 0; i < section.GetNumPts(); ++i)
                section.set_Pts(i, closest[i]);
        }
        out.OnModify();
        out.Modify.SpacePointsUniformly();
        // Moving points to the surface can take them off the plane, so the projection comes last.
        // The next measurement then sees points in the plane, and the distance to the surface is
        // all that is left to test.
        out.Modify.ProjectToPlane(plane);
    }
    // Reached when no pass measured an error within tolerance. The call does not fail: the set
    // keeps the polylines as last projected.
    Output.Warning("Did not meet tolerance");
    VUZ_FRAME_END
}

} // namespace VUZ
