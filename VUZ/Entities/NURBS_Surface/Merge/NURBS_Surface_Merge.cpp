/*
 * Finds the pair of boundary edges, one on each surface, whose midpoints lie closest, and stacks
 * the two control nets in v across that pair. The inputs are read for the midpoints and then
 * copied; turning, degree raising and rebuilding act on the copies C1 and C2. The order matters:
 * orientation comes first because it decides which direction is u, then common orders and a common
 * u count, because the nets are stacked column by column. The result grows in R and reaches the
 * family's surface in the last step.
 */
#include "VUZ/Entities/NURBS_Surface/Merge/NURBS_Surface_Merge.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

namespace {

// The bound below which a squared midpoint distance is taken.
constexpr float kFarApart = 1.0e9f;

// Edge midpoints: 0 u = start, 1 v = end, 2 u = end, 3 v = start; the middle values as floats.
void EdgeMidpoints(const CNURBS_Surface& s, CPoint3f m[4])
{
    const double su = s.GetStartU(), eu = s.GetEndU(), sv = s.GetStartV(), ev = s.GetEndV();
    const float mu = static_cast<float>((su + eu) / 2.0), mv = static_cast<float>((sv + ev) / 2.0);
    m[0] = s.Analyse.ComputePointAtUV(su, mv, nullptr);
    m[1] = s.Analyse.ComputePointAtUV(mu, ev, nullptr);
    m[2] = s.Analyse.ComputePointAtUV(eu, mv, nullptr);
    m[3] = s.Analyse.ComputePointAtUV(mu, sv, nullptr);
}

// Corner k = 2s + t: t 0 start u, 1 end u; s 0 start v, 1 end v.
void Corners(const CNURBS_Surface& s, CPoint3f q[4])
{
    for (int k = 0; k < 4; ++k)
        q[k] = s.Analyse.ComputePointAtUV(k & 1 ? s.GetEndU() : s.GetStartU(), k & 2 ? s.GetEndV() : s.GetStartV(),
                                          nullptr);
}

float Squared(const CPoint3f& a, const CPoint3f& b) { return static_cast<float>(DistanceSquared(a, b)); }

} // namespace

void CNURBS_Surface_Merge::Basic(const CNURBS_Surface& firstSurf, const CNURBS_Surface& secondSurf)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Merge::Basic")
    if (&firstSurf == &secondSurf)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "The two input parameters are same. ");
    // The join treats the first and last rows of each net as the boundary edges themselves, which
    // holds for clamped ends but not for periodic ones.
    if (firstSurf.IsPeriodicInU() || firstSurf.IsPeriodicInV())
        VUZ_THROW_P(ZPK_INVALID_SURFACE, vuz_frame_name_, "firstSurf", "The first input surface is unclamped. ");
    if (secondSurf.IsPeriodicInU() || secondSurf.IsPeriodicInV())
        VUZ_THROW_P(ZPK_INVALID_SURFACE, vuz_frame_name_, "secondSurf", "The second input surface is unclamped. ");

    CPoint3f M1[4], M2[4];
    EdgeMidpoints(firstSurf, M1);
    EdgeMidpoints(secondSurf, M2);
    int e1 = -1, e2 = -1;
    float bound = kFarApart;
    for (int b = 0; b < 4; ++b)
        for (int a = 0; a < 4; ++a) {
            const float d = Squared(M1[a], M2[b]);
            // Strictly smaller, so on a tie the pair found first stays. The bound starts at the
            // limit, so e1 stays -1 when no pair lies below it.
            if (d < bound) {
                bound = d;
                e1 = a;
                e2 = b;
            }
        }
    if (e1 < 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Surfaces too far apart to merge");

    Working<CNURBS_Surface> C1, C2, R;
    C1->Copy(firstSurf);
    C2->Copy(secondSurf);
    // C1's chosen edge becomes its v end, C2's its v start.
    if (e1 == 0 || e1 == 2)
        C1->Modify.SwapUV();
    // SwapUV turns the u start edge into the v start and the u end edge into the v end. Edge 0
    // therefore needs swap and reverse, edge 2 the swap alone, edge 3 the reverse alone, edge 1
    // nothing.
    if (e1 == 0 || e1 == 3)
        C1->Modify.ReverseV();
    if (e2 == 0 || e2 == 2)
        C2->Modify.SwapUV();
    // The mirror case: C2 must begin at its edge, so the edges that are now at the v end (1, and 2
    // after the swap) are reversed.
    if (e2 == 1 || e2 == 2)
        C2->Modify.ReverseV();

    CPoint3f Q1[4], Q2[4];
    Corners(*C1, Q1);
    Corners(*C2, Q2);
    // Corners 2 and 3 are C1's v end, 0 and 1 C2's v start. Whichever pairing has the smaller sum
    // of squared distances tells whether both run the same way in u; otherwise the joined surface
    // would be twisted.
    const float straight = Squared(Q1[2], Q2[0]) + Squared(Q1[3], Q2[1]);
    const float crossed = Squared(Q1[2], Q2[1]) + Squared(Q1[3], Q2[0]);
    if (straight > crossed)
        C2->Modify.ReverseU();

    // Common orders, then a common u control count: both rebuilt to the span count of the one with
    // more control points.
    {
        CZPK_ObjectList<CNURBS_Surface> pair;
        pair.Add(C1.Get(), OBJLIST_KEEP);
        pair.Add(C2.Get(), OBJLIST_KEEP);
        CNURBS_Surface_Modify::MakeDegreeUniformU(&pair);
        CNURBS_Surface_Modify::MakeDegreeUniformV(&pair);
    }
    if (C1->GetNumCtrlU() != C2->GetNumCtrlU()) {
        const CNURBS_Surface& more = C1->GetNumCtrlU() > C2->GetNumCtrlU() ? *C1 : *C2;
        // Read before the rebuilds, since more refers to one of the two surfaces they change. With
        // 7 control points of order 4 this gives 7 - 4 + 1 = 4 spans, and 4 uniform spans give
        // both surfaces 7 points again.
        const int spans = more.GetNumCtrlU() - more.GetOrderU() + 1;
        C1->Modify.RebuildSurfaceInU(spans);
        C2->Modify.RebuildSurfaceInU(spans);
    }

    const int n1u = C1->GetNumCtrlU(), n1v = C1->GetNumCtrlV(), n2u = C2->GetNumCtrlU(), n2v = C2->GetNumCtrlV();
    const int ku = C1->GetOrderU(), kv = C1->GetOrderV();
    const CNURBS_KnotVector& V1 = C1->GetKnotVectorV();
    const CNURBS_KnotVector& V2 = C2->GetKnotVectorV();
    const double last1 = static_cast<float>(V1[V1.Count() - 1]);
    const double first2 = static_cast<float>(V2[0]);

    R->SetClosedU(false);
    R->SetClosedV(false);
    R->SetNonRational(C1->IsNonRational() && C2->IsNonRational());
    R->SetPeriodicInU(C1->IsPeriodicInU());
    R->SetPeriodicInV(C1->IsPeriodicInV());
    R->CheckSpace(static_cast<unsigned>(n1u), static_cast<unsigned>(n1v + n2v - 1), static_cast<unsigned>(ku),
                  static_cast<unsigned>(kv));
    CNURBS_KnotVector& RU = R->GetKnotVectorU();
    CNURBS_KnotVector& RV = R->GetKnotVectorV();
    for (int i = 0; i < RU.Count(); ++i)
        RU[i] = C1->GetKnotVectorU()[i];
    for (int i = 0; i < n1v; ++i)
        RV[i] = V1[i];
    // C2's knots follow without their first one, shifted to begin where C1's range ends. With
    // order 4, 0 0 0 0 1 2 2 2 2 and 0 0 0 0 1 1 1 1 become 0 0 0 0 1 2 2 2 3 3 3 3: 12 knots for
    // 5 + 4 - 1 = 8 rows, with the joint knot three times.
    for (int i = n1v; i < RV.Count(); ++i)
        RV[i] = last1 + V2[i - n1v + 1] - first2;
    RU.SetModified();
    RV.SetModified();
    for (int j = 0; j < n1v; ++j)
        for (int i = 0; i < n1u; ++i)
            R->set_CtrlPts(i, j, C1->get_CtrlPts(i, j));
    // Row 0 of C2 lands on C1's last row; the loop after this one replaces that row by the mean,
    // read from C1 and C2 and not from R.
    for (int j = 0; j < n2v; ++j)
        for (int i = 0; i < n2u; ++i)
            R->set_CtrlPts(i, j + n1v - 1, C2->get_CtrlPts(i, j));
    for (int i = 0; i < n2u; ++i) {
        const CCtrlPoint& a = C1->get_CtrlPts(i, n1v - 1);
        const CCtrlPoint& b = C2->get_CtrlPts(i, 0);
        R->set_CtrlPts(i, n1v - 1,
                       CCtrlPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5, (a.w + b.w) * 0.5));
    }
    m_surface.Copy(*R);
    VUZ_FRAME_END
}

} // namespace VUZ
