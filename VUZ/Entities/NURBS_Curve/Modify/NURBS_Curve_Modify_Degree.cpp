// Curve modification: degree elevation and reduction.
#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify_Internal.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotRemoval.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

// Raises the degree by one, span by span. Knot insertion isolates a Bézier segment, the segment is
// elevated, and the surplus occurrences of the knot at its left end are removed again before its
// points are appended. Continuity at the interior knots is kept because each distinct knot gains
// exactly one occurrence. All work is done on the copy d and on local arrays until Write.
void CNURBS_Curve_Modify::ElevateDegree()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ElevateDegree"))
    m_curve.Validate();
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "",
                    "The curve is periodic, cannot perform degree elevation.");
    const sCurveData d = Read(m_curve);
    const std::vector<double>& U = d.U;
    const std::vector<DPt>& Pw = d.P;
    const int p = d.p(), ph = p + 1;
    const int m = d.m() - 1; // index of the last knot
    // Blending ratios of the elevation: new point e is (1 - alphas[e]) * old e + alphas[e] * old
    // e-1. For p = 2 they are 0, 1/3, 2/3 and 1.
    std::vector<float> alphas(static_cast<std::size_t>(ph + 1));
    for (int i = 0; i <= ph; ++i)
        alphas[i] = static_cast<float>(i) / static_cast<float>(p + 1);
    // Every distinct knot gains one occurrence, so twice the old number of knots is enough for the
    // new vector; the remainder is slack for the end runs.
    std::vector<float> Uh(static_cast<std::size_t>(d.m() * 2 + ph + 2));
    std::vector<DPt> Qw(static_cast<std::size_t>(2 * d.n() + 2 * d.m() + 2));
    std::vector<DPt> bpts(static_cast<std::size_t>(p + 1)), ebpts(static_cast<std::size_t>(ph + 1)),
        Nextbpts(static_cast<std::size_t>(p + 1));
    std::vector<float> alfs(static_cast<std::size_t>(p + 1));
    // mh is the index of the last new knot, kind and cind are the next free places in Uh and Qw,
    // and a and b are the knot indices bounding the current span. r = -1 means there is no earlier
    // junction to tidy up. For p = 2 and knots 0,0,0,1,2,2,2, mh runs 3, 5, 9: ten knots and, from
    // nh = 9 - 3 - 1 = 5, six control points.
    int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
    float ua = static_cast<float>(U[0]);
    Qw[0] = Pw[0];
    for (int i = 0; i <= ph; ++i)
        Uh[i] = ua;
    for (int i = 0; i <= p; ++i)
        bpts[i] = Pw[i];
    while (b < m) {
        int i = b;
        // Repeated knots are recognised by exact equality, and b stops on the last one of the run.
        // At the end of the curve the b < m test keeps U[b + 1] inside the array.
        while (b < m && U[b] == U[b + 1])
            ++b;
        const int mul = b - i + 1;
        mh += mul + 1;
        const float ub = static_cast<float>(U[b]);
        const int oldr = r;
        // Number of insertions that bring this knot to multiplicity p, where the segment
        // separates. The last knot of a clamped curve has multiplicity p + 1, giving r = -1 and no
        // insertion.
        r = p - mul;
        // lbz and rbz bound the elevated points this segment contributes, leaving out those that
        // knot removal makes redundant. For p = 2 with one simple interior knot, the first segment
        // stores points 1 and 2 and the second 1 to 3; with Qw[0] that makes the six expected
        // points.
        const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
        const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
        if (r > 0) {
            const double numer = U[b] - U[a];
            for (int k = p; k > mul; --k)
                alfs[k - mul - 1] = static_cast<float>(numer / (U[a + k] - U[a]));
            for (int j = 1; j <= r; ++j) {
                const int save = r - j, s = mul + j;
                // k runs downwards so that bpts[k - 1] still holds the value of the previous round
                // when it is read.
                for (int k = p; k >= s; --k)
                    bpts[k] = bpts[k] * alfs[k - s] + bpts[k - 1] * (1.0f - alfs[k - s]);
                // The rightmost point of each round belongs to the next segment. Filling from
                // index r - 1 down to 0 puts the junction point, produced last, at the front.
                Nextbpts[save] = bpts[p];
            }
        }
        // Starts at lbz because lower points would not be stored. The two guards keep the reads
        // inside bpts: at e = ph only the second term remains, with ratio 1, so the end point is
        // carried over unchanged.
        for (int e = lbz; e <= ph; ++e) {
            DPt sum(0, 0, 0, 0);
            if (e <= p)
                sum = sum + bpts[e] * (1.0 - alphas[e]);
            if (e >= 1)
                sum = sum + bpts[e - 1] * static_cast<double>(alphas[e]);
            ebpts[e] = sum;
        }
        // With oldr = 1, leaving out the junction point through lbz and rbz is the whole removal.
        // Larger values need oldr - 1 further rounds that recompute points on both sides of the
        // knot, in Qw on the left and ebpts on the right.
        if (oldr > 1) {
            int first = kind - 2, last = kind;
            const float den = ub - ua;
            // The copies of ua enter Uh only after this block, so Uh[kind - 1] is still the
            // preceding distinct knot. Moving that step up would change these ratios.
            const float bet = (ub - Uh[kind - 1]) / den;
            for (int tr = 1; tr < oldr; ++tr) {
                int ii = first, j = last, kj = j - kind + 1;
                while (j - ii > tr) {
                    // Points at or beyond cind have not been stored yet, so the left side is
                    // adjusted only below it.
                    if (ii < cind) {
                        const float alf = (ub - Uh[ii]) / (ua - Uh[ii]);
                        Qw[ii] = Qw[ii] * alf + Qw[ii - 1] * (1.0f - alf);
                    }
                    if (j >= lbz) {
                        if (j - tr <= kind - ph + oldr) {
                            const float gam = (ub - Uh[j - tr]) / den;
                            ebpts[kj] = ebpts[kj] * gam + ebpts[kj + 1] * (1.0f - gam);
                        } else {
                            ebpts[kj] = ebpts[kj] * bet + ebpts[kj + 1] * (1.0f - bet);
                        }
                    }
                    ++ii, --j, --kj;
                }
                --first;
                ++last;
            }
        }
        // The start knot was written ph + 1 times before the loop and is skipped here. An interior
        // knot gets ph - oldr copies, one more than it had: for p = 2 and a simple knot, 3 - 1 =
        // 2.
        if (a != p)
            for (int k = 0; k < ph - oldr; ++k)
                Uh[kind++] = ua;
        for (int j = lbz; j <= rbz; ++j)
            Qw[cind++] = ebpts[j];
        // Sets up the next segment: its first r points were collected during insertion, the others
        // are original control points ending at index b. After the last span the end knot is
        // written ph + 1 times instead.
        if (b < m) {
            for (int j = 0; j < r; ++j)
                bpts[j] = Nextbpts[j];
            for (int j = r; j <= p; ++j)
                bpts[j] = Pw[b - p + j];
            a = b;
            ++b;
            ua = ub;
        } else {
            for (int k = 0; k <= ph; ++k)
                Uh[kind + k] = ub;
        }
    }
    const int nh = mh - ph - 1; // index of the last new control point
    sCurveData e;
    e.order = ph + 1;
    e.U.assign(Uh.begin(), Uh.begin() + (mh + 1));
    e.P.assign(Qw.begin(), Qw.begin() + (nh + 1));
    Write(m_curve, e);
    m_curve.Cache.Reset();
    VUZ_FRAME_END
}

// Undoes the elevation formula from both ends towards the middle, where the two results must agree
// if the segment really has the lower degree. Their disagreement is the error reported. For p = 2
// with x values 0, 3, 2 the result is 0 and 2, and the error is |3 - (0 + 2) / 2| = 2.
void CNURBS_Curve_Modify::DegreeReductionBezierSection(CCtrlPoint* bpts, CCtrlPoint* rbpts, float* maxError, int p)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("DegreeReductionBezierSection"))
    if (p < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "p", "Degree must be at least 2 for degree reduction");
    if (!bpts || !rbpts || !maxError)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_,
                    !bpts    ? "bpts"
                    : !rbpts ? "rbpts"
                             : "maxError",
                    "Null Pointer");
    const int r = (p - 1) / 2;
    std::vector<float> al(static_cast<std::size_t>(p));
    for (int i = 0; i < p; ++i)
        al[i] = static_cast<float>(i) / static_cast<float>(p);
    auto B = [&](int i) { return DPt(bpts[i].x, bpts[i].y, bpts[i].z, bpts[i].w); };
    // Results are gathered here and copied out after the last read of bpts, so an output
    // overlapping the input does not disturb the calculation.
    std::vector<DPt> R(static_cast<std::size_t>(p));
    R[0] = B(0);
    R[p - 1] = B(p);
    // With p even the forward and backward sweeps together fill every point. With p odd they stop
    // short of the middle one, which is then computed from each side and averaged.
    const int forwardEnd = p % 2 == 0 ? r : r - 1;
    for (int i = 1; i <= forwardEnd; ++i)
        R[i] = (B(i) - R[i - 1] * static_cast<double>(al[i])) / (1.0 - al[i]);
    for (int i = p - 2; i >= r + 1; --i)
        R[i] = (B(i + 1) - R[i + 1] * (1.0 - al[i + 1])) / static_cast<double>(al[i + 1]);
    if (p % 2 == 0) {
        *maxError = static_cast<float>(B(r + 1).Dist((R[r] + R[r + 1]) * 0.5));
    } else {
        const DPt PL = (B(r) - R[r - 1] * static_cast<double>(al[r])) / (1.0 - al[r]);
        const DPt PR = (B(r + 1) - R[r + 1] * (1.0 - al[r + 1])) / static_cast<double>(al[r + 1]);
        R[r] = (PL + PR) * 0.5;
        *maxError = static_cast<float>(PL.Dist(PR));
    }
    for (int i = 0; i < p; ++i)
        rbpts[i] = CCtrlPoint(R[i].x, R[i].y, R[i].z, R[i].w);
    VUZ_FRAME_END
}

// Follows the course of ElevateDegree with the segment step reversed, while adding up in e the
// error charged to each span. As soon as one total exceeds the tolerance it warns and returns,
// before Write, so the curve still has its old degree.
void CNURBS_Curve_Modify::ReduceDegree()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ReduceDegree"))
    m_curve.Validate();
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "",
                    "The curve is periodic, cannot perform degree reduction.");
    const int p = m_curve.GetDegree();
    if (p < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "degree", "Degree must be at least 2 for degree reduction");
    const float TOL = m_curve.CalculateTolerance();
    const sCurveData d = Read(m_curve);
    const std::vector<double>& U = d.U;
    const std::vector<DPt>& Qw = d.P;
    const int m = d.m() - 1;
    const int ph = p - 1;
    // Accumulated error, indexed by the knot that starts the span. A span can be charged more than
    // once: for its own reduction and for knot removals at nearby junctions.
    std::vector<float> e(static_cast<std::size_t>(d.m()), 0.0f);
    std::vector<float> Uh(static_cast<std::size_t>(d.m()));
    std::vector<DPt> Pw(static_cast<std::size_t>(d.n() + 1));
    std::vector<CCtrlPoint> bpts(static_cast<std::size_t>(p + 1)), rbpts(static_cast<std::size_t>(p));
    std::vector<CCtrlPoint> Nextbpts(static_cast<std::size_t>(p + 1));
    std::vector<float> alphas(static_cast<std::size_t>(p + 1));
    auto C = [](const DPt& q) { return CCtrlPoint(q.x, q.y, q.z, q.w); };
    auto D = [](const CCtrlPoint& q) { return DPt(q.x, q.y, q.z, q.w); };
    int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
    Pw[0] = Qw[0];
    for (int i = 0; i <= ph; ++i)
        Uh[i] = static_cast<float>(U[0]);
    for (int i = 0; i <= p; ++i)
        bpts[i] = C(Qw[i]);
    auto refuse = [] { Output.Warning("Cannot reduce degree, the curve will change its shape beyond tolerance."); };
    while (b < m) {
        int i = b;
        while (b < m && U[b] == U[b + 1])
            ++b;
        const int mult = b - i + 1;
        // Each distinct knot loses one occurrence, so a simple interior knot disappears. For p = 3
        // and knots 0 (four times), 1 (twice), 2 (four times), mh runs 2, 3, 6: seven knots and
        // four control points.
        mh += mult - 1;
        const int oldr = r;
        r = p - mult;
        const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
        if (r > 0) {
            const double numer = U[b] - U[a];
            for (int k = p; k > mult; --k)
                alphas[k - mult - 1] = static_cast<float>(numer / (U[a + k] - U[a]));
            for (int j = 1; j <= r; ++j) {
                const int save = r - j, s = mult + j;
                for (int k = p; k >= s; --k)
                    bpts[k] = C(D(bpts[k]) * static_cast<double>(alphas[k - s]) +
                                D(bpts[k - 1]) * (1.0 - alphas[k - s]));
                Nextbpts[save] = bpts[p];
            }
        }
        float maxErr = 0.0f;
        DegreeReductionBezierSection(bpts.data(), rbpts.data(), &maxErr, p);
        e[a] += maxErr;
        if (e[a] > TOL)
            return refuse();
        // Removes the knot between the previous segment and this one oldr times, working inwards
        // from both sides of the junction in Pw and rbpts.
        if (oldr > 0) {
            int first = kind, last = kind;
            int ii = first;
            for (int k = 0; k < oldr; ++k) {
                ii = first;
                int j = last, kj = j - kind;
                while (j - ii > k) {
                    const float alfa = static_cast<float>((U[a] - Uh[ii - 1]) / (U[b] - Uh[ii - 1]));
                    const float beta = static_cast<float>((U[a] - Uh[j - k - 1]) / (U[b] - Uh[j - k - 1]));
                    Pw.at(ii - 1) = (Pw.at(ii - 1) - Pw.at(ii - 2) * (1.0 - alfa)) / static_cast<double>(alfa);
                    rbpts.at(kj) = C((D(rbpts.at(kj)) - D(rbpts.at(kj + 1)) * static_cast<double>(beta)) /
                                     (1.0 - beta));
                    ++ii, --j, --kj;
                }
                float Br;
                // When the two sides have crossed, the error is the gap between their last values.
                // When they meet on one point, it is that point's distance from the position its
                // neighbours imply.
                if (j - ii < k) {
                    Br = static_cast<float>(Pw.at(ii - 2).Dist(D(rbpts.at(kj + 1))));
                } else {
                    const float delta = static_cast<float>((U[a] - Uh[ii - 1]) / (U[b] - Uh[ii - 1]));
                    const DPt A = D(rbpts.at(kj + 1)) * static_cast<double>(delta) + Pw.at(ii - 2) * (1.0 - delta);
                    Br = static_cast<float>(Pw.at(ii - 1).Dist(A));
                }
                // Removing a knot also affects earlier spans, so its error is charged to a range
                // ending at a. For p = 3, a = 5, oldr = 1 and k = 0, K = 6 and q = 3, so entries 3
                // to 5 grow by Br.
                const int K = a + oldr - k, q = (2 * p - k + 1) / 2;
                for (int L = std::max(0, K - q); L <= a; ++L) {
                    e[L] += Br;
                    if (e[L] > TOL)
                        return refuse();
                }
                --first;
                ++last;
            }
            // Steps back so that the points stored next overwrite those the removal has made
            // redundant.
            cind = ii - 1;
        }
        if (a != p)
            for (int k = 0; k < ph - oldr; ++k)
                Uh.at(kind++) = static_cast<float>(U[a]);
        for (int k = lbz; k <= ph; ++k)
            Pw.at(cind++) = D(rbpts[k]);
        if (b < m) {
            for (int k = 0; k < r; ++k)
                bpts[k] = Nextbpts[k];
            for (int k = r; k <= p; ++k)
                bpts[k] = C(Qw[b - p + k]);
            a = b;
            ++b;
        } else {
            for (int k = 0; k <= ph; ++k)
                Uh.at(kind + k) = static_cast<float>(U[b]);
        }
    }
    const int nh = mh - ph - 1;
    sCurveData out;
    // The order is the degree plus one, so the reduced degree p - 1 has order p.
    out.order = p;
    out.U.assign(Uh.begin(), Uh.begin() + (mh + 1));
    out.P.assign(Pw.begin(), Pw.begin() + (nh + 1));
    Write(m_curve, out);
    VUZ_FRAME_END
}

} // namespace VUZ
