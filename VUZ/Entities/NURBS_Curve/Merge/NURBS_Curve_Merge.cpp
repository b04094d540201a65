// Joins and the split of clamped curves. Inputs are copied first and the results are built apart
// and committed whole, so an input may also be the result and a failure changes nothing.
#include "VUZ/Entities/NURBS_Curve/Merge/NURBS_Curve_Merge.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

namespace {

// Both curves are validated before their flags are read. The first is tested first, so when both
// are unclamped the error names firstCurv. func is the caller's frame name, which makes the error
// point to the public method.
void CheckClampedPair(const CNURBS_Curve& f, const CNURBS_Curve& s, const char* func)
{
    f.Validate();
    s.Validate();
    if (f.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "firstCurv", "Curve is unclamped");
    if (s.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "secondCurv", "Curve is unclamped");
}

// F and S copies of the inputs, raised to a common degree and, with the flag, turned so that F's
// end meets S's start at their nearest ends.
void Prepare(CNURBS_Curve& F, CNURBS_Curve& S, const CNURBS_Curve& first, const CNURBS_Curve& second, bool nearestEnds)
{
    F.Copy(first);
    S.Copy(second);
    {
        // The list holds the addresses of the two copies, so the curve of lower degree is raised
        // in place: a quadratic joined to a cubic becomes a cubic, with more control points than
        // its input had.
        CZPK_ObjectList<CNURBS_Curve> list;
        list.Add(&F, 2);
        list.Add(&S, 2);
        CNURBS_Curve_Modify::MakeDegreeUniform(&list);
    }
    if (!nearestEnds)
        return;
    const CPoint3f fs = F.Analyse.ComputePoint(F.GetStartU()), fe = F.Analyse.ComputePoint(F.GetEndU());
    const CPoint3f ss = S.Analyse.ComputePoint(S.GetStartU()), se = S.Analyse.ComputePoint(S.GetEndU());
    // Order of the distances: start-start, start-end, end-start, end-end. Index 2 is the
    // arrangement the join wants, so it needs no reversal; 0 turns F, 3 turns S and 1 turns both.
    // The comparison is strict, so the lowest index wins a tie: a closed F whose two ends are
    // equally near to S's start is turned.
    const float d[4] = {(fs - ss).Mag(), (fs - se).Mag(), (fe - ss).Mag(), (fe - se).Mag()};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[best])
            best = i;
    if (best == 0 || best == 1)
        F.Modify.Reverse();
    if (best == 1 || best == 3)
        S.Modify.Reverse();
}

// S's knot i moved so that its first knot lands on F's last, in single precision.
double ShiftedKnot(const CNURBS_Curve& F, const CNURBS_Curve& S, int i)
{
    // For F ending at 1 and S running from 0 to 1, S's end knot becomes 1 + 1 - 0 = 2. Equal knots
    // of S stay equal after the rounding, which preserves their multiplicity.
    const float last = static_cast<float>(F.get_Knots(F.GetNumKnots() - 1));
    const float first = static_cast<float>(S.get_Knots(0));
    return static_cast<float>(last + S.get_Knots(i) - first);
}

// Averages the stored coordinates, weight included, so the heavier point pulls more. Stored x and
// w of (0, 1) and (6, 3) give (3, 2), which is x = 1.5, while the points themselves lie at 0 and
// 2.
CCtrlPoint Average(const CCtrlPoint& a, const CCtrlPoint& b)
{
    return CCtrlPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5, (a.w + b.w) * 0.5);
}

// The join's knots: F's first keptF, then S's from firstS on, shifted onto F's end; then the
// flags (closed when the ends meet, non-rational only when both inputs are) and the result
// committed to the owner whole.
void FinishJoin(CNURBS_Curve& owner, CNURBS_Curve& R, const CNURBS_Curve& F, const CNURBS_Curve& S, int keptF,
                int firstS)
{
    // The caller must have sized R and set its control points already, as the closed flag below is
    // read from the first and last of them. S's knot firstS lands at index keptF, directly after
    // F's part.
    for (int i = 0; i < keptF; ++i)
        R.set_Knots(i, F.get_Knots(i));
    for (int i = firstS; i < S.GetNumKnots(); ++i)
        R.set_Knots(keptF - firstS + i, ShiftedKnot(F, S, i));
    R.SetClosed(R.get_CtrlPts(0) == R.get_CtrlPts(R.GetNumCtrl() - 1));
    R.SetNonRational(F.IsNonRational() && S.IsNonRational());
    R.SetPeriodic(false);
    owner.Copy(R);
}

} // namespace

void CNURBS_Curve_Merge::Basic(const CNURBS_Curve& firstCurv, const CNURBS_Curve& secondCurv, bool nearestEnds)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Merge::Basic")
    CheckClampedPair(firstCurv, secondCurv, vuz_frame_name_);
    CNURBS_Curve F(nullptr), S(nullptr);
    Prepare(F, S, firstCurv, secondCurv, nearestEnds);
    // Counted after Prepare, because raising the degree adds control points.
    const int nF = F.GetNumCtrl(), nS = S.GetNumCtrl();
    const int p = F.GetDegree();
    const int N = nF + nS - 1;
    CNURBS_Curve R(nullptr);
    R.CheckSpace(static_cast<unsigned>(N), static_cast<unsigned>(p + 1));
    for (int i = 0; i <= nF - 2; ++i)
        R.set_CtrlPts(i, F.get_CtrlPts(i));
    // One point stands for both meeting ends, hence the - 1 in N. If the ends are apart, the curve
    // passes between them and both pieces bend near the join.
    R.set_CtrlPts(nF - 1, Average(F.get_CtrlPts(nF - 1), S.get_CtrlPts(0)));
    for (int i = 1; i < nS; ++i)
        R.set_CtrlPts(nF - 1 + i, S.get_CtrlPts(i));
    // Keeps F's knots except the last p + 1, and drops S's first. Two cubics on 0 to 1 with 4
    // points each give 0 four times, 1 three times and 2 four times: 11 knots for 7 points.
    FinishJoin(m_curve, R, F, S, nF, 1);
    VUZ_FRAME_END
}

void CNURBS_Curve_Merge::WithoutMultiplicity(const CNURBS_Curve& firstCurv, const CNURBS_Curve& secondCurv,
                                             bool nearestEnds)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Merge::WithoutMultiplicity")
    CheckClampedPair(firstCurv, secondCurv, vuz_frame_name_);
    // Tested on the inputs, before Prepare could raise a quadratic to degree 3 and hide it.
    if (firstCurv.GetOrder() != 4)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "firstCurv", "Curve not degree 3");
    if (secondCurv.GetOrder() != 4)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "secondCurv", "Curve not degree 3");
    CNURBS_Curve F(nullptr), S(nullptr);
    Prepare(F, S, firstCurv, secondCurv, nearestEnds);
    const int nF = F.GetNumCtrl(), nS = S.GetNumCtrl(), kF = F.GetNumKnots();
    const int N = nF + nS - 3;
    // Unclamped copies supply the points around the join, while F and S stay clamped for the outer
    // ends.
    CNURBS_Curve UF(nullptr), US(nullptr);
    UF.Copy(F);
    US.Copy(S);
    UF.Modify.Unclamp();
    US.Modify.Unclamp();
    CNURBS_Curve R(nullptr);
    R.CheckSpace(static_cast<unsigned>(N), 4u);
    for (int i = 0; i <= nF - 4; ++i)
        R.set_CtrlPts(i, F.get_CtrlPts(i));
    // The last three points of UF and the first three of US overlap, hence the - 3 in N. With 4
    // points each the result is F0, UF1, the mean of UF2 and US1, US2, S3. A simple knot forces a
    // C2 join, so inputs that do not meet that smoothly are changed near it.
    R.set_CtrlPts(nF - 3, UF.get_CtrlPts(nF - 3));
    R.set_CtrlPts(nF - 2, Average(UF.get_CtrlPts(nF - 2), US.get_CtrlPts(1)));
    R.set_CtrlPts(nF - 1, US.get_CtrlPts(2));
    for (int i = 3; i < nS; ++i)
        R.set_CtrlPts(nF - 3 + i, S.get_CtrlPts(i));
    // Keeps one of F's four end knots and drops all four start knots of S, which leaves the join
    // knot single.
    FinishJoin(m_curve, R, F, S, kF - 3, 4);
    VUZ_FRAME_END
}

void CNURBS_Curve_Segment::AtUValue(double u, CNURBS_Curve* pFirstCurve, CNURBS_Curve* pSecondCurve) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Segment::AtUValue")
    if (!pFirstCurve)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pFirstCurve", "Null Pointer");
    if (!pSecondCurve)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pSecondCurve", "Null Pointer");
    m_curve.Validate();
    // Both ends are excluded, as a split there would leave a piece of no length. Written as a
    // negation, the test also refuses NaN.
    if (!(u > m_curve.GetStartU() && u < m_curve.GetEndU()))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "", "Parameter out of range");
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, " ", "Curve is unclamped");
    CNURBS_Curve W(nullptr);
    W.Copy(m_curve);
    const int p = W.GetDegree();
    // Raises the multiplicity of u to p, at which the curve passes through a control point and can
    // be cut there. A cubic with no knot at u gets three insertions.
    for (int s = W.Analyse.ComputeKnotMultiplicity(u); s < p; ++s)
        W.Modify.InsertKnot(u, 1);
    // k is the first index whose knot equals u exactly. Take a cubic with 5 points and knots 0
    // (four times), 0.5 and 1 (four times), split at 0.3: W then has 8 points, k = 4 and m = 8 + 1
    // - 4 = 5.
    int k = 0;
    while (W.get_Knots(k) != u)
        ++k;
    const int m = W.GetNumCtrl() + 1 - k;
    CNURBS_Curve A(nullptr), B(nullptr);
    for (CNURBS_Curve* c : {&A, &B}) {
        c->SetClosed(false);
        c->SetPeriodic(false);
        c->SetNonRational(W.IsNonRational());
    }
    A.CheckSpace(static_cast<unsigned>(k), static_cast<unsigned>(p + 1));
    B.CheckSpace(static_cast<unsigned>(m), static_cast<unsigned>(p + 1));
    for (int i = 0; i <= k + p - 1; ++i)
        A.set_Knots(i, W.get_Knots(i));
    // W has only p knots at u, but a clamped end needs p + 1, so the last one is repeated here,
    // and the first one of B below. Knot values are not shifted: B starts at u.
    A.set_Knots(k + p, A.get_Knots(k + p - 1));
    for (int i = 0; i < k; ++i)
        A.set_CtrlPts(i, W.get_CtrlPts(i));
    for (int i = 1; i <= m + p; ++i)
        B.set_Knots(i, W.get_Knots(k + i - 1));
    B.set_Knots(0, B.get_Knots(1));
    // Starts at k - 1, so the control point at the cut belongs to both pieces.
    for (int i = 0; i < m; ++i)
        B.set_CtrlPts(i, W.get_CtrlPts(k - 1 + i));
    // Passing one pointer for both outputs would leave just the second piece in it.
    pFirstCurve->Copy(A);
    pSecondCurve->Copy(B);
    VUZ_FRAME_END
}

} // namespace VUZ
