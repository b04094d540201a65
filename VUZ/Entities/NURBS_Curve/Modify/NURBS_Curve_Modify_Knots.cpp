// Curve modification: knot insertion and removal, multiplicities and merged knot vectors.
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

namespace {

// The range is read from the curve on each call, so a method that changes the knots must check
// against the state it is about to edit. The caller passes its own frame name, and the exception
// then names that method instead of this helper.
void CheckU(const CNURBS_Curve& c, const char* function, double u)
{
    const double s = c.GetStartU(), e = c.GetEndU();
    // The test is written as a negated "inside", so a NaN, for which both comparisons are false,
    // is refused as well. There is no tolerance: 1.0 + 1e-12 is outside a curve that ends at 1.0.
    if (!(u >= s && u <= e))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "u_value", "Parameter out of range");
}

} // namespace
// Inserts u up to r times by repeated corner cutting, which leaves the shape as it was. The new
// knots and points are built in q and reach the curve only through Write, so an exception on the
// way leaves the curve as it was.
void CNURBS_Curve_Modify::InsertKnot(double u, int r)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("InsertKnot"))
    m_curve.Validate();
    CheckU(m_curve, vuz_frame_name_, u);
    const int p = m_curve.GetDegree();
    // Counts outside 1..p are declined without an exception or a message; callers see an unchanged
    // curve.
    if (r < 1 || r > p)
        return;
    int k = m_curve.Analyse.ComputeKnotSpan(u);
    const int s = m_curve.Analyse.ComputeKnotMultiplicity(u);
    // The loops below need U[k] to be the last knot equal to u: they copy up to k and place the
    // new knots right behind it. The end parameter therefore gets its own correction.
    if (u == m_curve.GetEndU())
        k += s;
    // An interior knot may reach multiplicity p but not pass it. With p = 3 and u already held
    // twice, r = 1 is accepted and r = 2 changes nothing.
    if (s + r > p)
        return;
    const sCurveData d = Read(m_curve);
    const int n = d.n(), m = d.m();
    const std::vector<double>& U = d.U;
    sCurveData q;
    q.order = d.order;
    q.U.resize(static_cast<std::size_t>(m + r));
    for (int i = 0; i <= k; ++i)
        q.U[i] = U[i];
    for (int i = 1; i <= r; ++i)
        q.U[k + i] = u;
    for (int i = k + 1; i < m; ++i)
        q.U[i + r] = U[i];
    std::vector<FPt> Qw(static_cast<std::size_t>(n + r)), Rw(static_cast<std::size_t>(p + 1));
    // Points up to k - p do not depend on the span that holds u and keep their index. Those from k
    // - s on are also unaffected but move up by r, which leaves a gap for the blended ones.
    for (int i = 0; i <= k - p; ++i)
        Qw.at(i) = FPt(d.P.at(i));
    for (int i = k - s; i < n; ++i)
        Qw.at(i + r) = FPt(d.P.at(i));
    // These p - s + 1 points are the ones the insertion replaces; each pass below turns them into
    // a row that is one point shorter.
    for (int i = 0; i <= p - s; ++i)
        Rw[i] = FPt(d.P.at(k - p + i));
    int L = 0;
    for (int j = 1; j <= r; ++j) {
        L = k - p + j;
        // U[L + i] lies before u and U[i + k + 1] behind it, so the divisor is positive. With p =
        // 4, knots 0 (five times), 0.5, 1 (five times) and u = 0.3, k is 4 and the first ratio is
        // 0.3 / 0.5 = 0.6, which makes the new point 1 equal to 0.6 * P1 + 0.4 * P0.
        for (int i = 0; i <= p - j - s; ++i) {
            // The ratio stays double; only the working points are single precision.
            const double alpha = (u - U[L + i]) / (U[i + k + 1] - U[L + i]);
            Rw[i] = FPt(DPt(Rw[i + 1]) * alpha + DPt(Rw[i]) * (1.0 - alpha));
        }
        // The two ends of each row are final and are stored before the next pass overwrites Rw.
        Qw.at(L) = Rw[0];
        Qw.at(k + r - j - s) = Rw[p - j - s];
    }
    // What the last row still holds between its two ends fills the rest of the gap. With p = 3, s
    // = 0 and r = 1 that is the single point k - 1.
    for (int i = L + 1; i < k - s; ++i)
        Qw.at(i) = Rw.at(i - L);
    // All points went through Qw, so even those that were only copied come back rounded to float.
    q.P.resize(Qw.size());
    for (std::size_t i = 0; i < Qw.size(); ++i)
        q.P[i] = DPt(Qw[i]);
    Write(m_curve, q);
    VUZ_FRAME_END
}

// Takes out one occurrence of u and makes no tolerance test of its own; RemoveRedundantKnots is
// the method that measures the change first. A knot held three times needs three calls to
// disappear.
void CNURBS_Curve_Modify::RemoveKnot(double u)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveKnot"))
    m_curve.Validate();
    CheckU(m_curve, vuz_frame_name_, u);
    const int s = m_curve.Analyse.ComputeKnotMultiplicity(u);
    if (s == 0)
        VUZ_THROW_P(ZPK_INVALID_CURVE_PARAMETER, vuz_frame_name_, "u_value", "Given knot was not found");
    // The end knot closes the last span, so no removal applies there: nothing goes, as in the
    // count form when no knot is removable.
    if (u == m_curve.GetEndU()) {
        Output.ShowText("%d Knots removed from the curve", 0);
        return;
    }
    sCurveData d = Read(m_curve);
    const int p = d.p(), n = d.n();
    std::vector<double>& U = d.U;
    std::vector<DPt>& P = d.P;
    const int r = m_curve.GetKnotVector().FindKnotSpan(u);
    // The removal formula needs the span that starts at u.
    if (U[r] != u)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "u_value", "Parameter out of range");
    // The start knot of a clamped curve needs a control point before index 0: ZPK_INDEX_OUT_OF_RANGE.
    (void)m_curve.get_CtrlPts(r - p - 1);
    std::vector<DPt> temp(static_cast<std::size_t>(2 * p + 1));
    knot_removal::RemoveFromRow(U, p, r, s, u, P.data(), n, temp);
    // RemoveFromRow gets the points as a pointer and a count and cannot shorten the vector, so the
    // surplus last element is dropped here. The knot itself goes afterwards, because the point
    // calculation is given the knot vector that still contains it.
    P.pop_back();
    Output.DebugOut("%d knot has been removed at u=%f ", 1, u);
    knot_removal::RemoveKnotValue(U, r);
    Write(m_curve, d);
    Output.ShowText("%d Knots removed from the curve", 1);
    VUZ_FRAME_END
}

// The index only selects a value. With knots 0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1 the indices 6 to 9
// all mean RemoveKnot(1.0), with the same checks and messages.
void CNURBS_Curve_Modify::RemoveKnotAtIndex(int index)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveKnotAtIndex"))
    m_curve.Validate();
    if (index < 0 || index >= m_curve.GetNumKnots())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "index", "Parameter out of range");
    RemoveKnot(m_curve.get_Knots(index));
    VUZ_FRAME_END
}

// Tries to remove each interior knot as often as the tolerance allows. A removal is computed in
// temp, measured, and copied into Pw only if the deviation is at most TOL, so a failed trial
// leaves the points as the last accepted one did.
void CNURBS_Curve_Modify::RemoveRedundantKnots()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveRedundantKnots"))
    m_curve.Validate();
    const float TOL = m_curve.CalculateTolerance();
    sCurveData d = Read(m_curve);
    const int p = d.p(), ord = d.order;
    // No interior knots means nothing to do, and the method leaves without a message. A cubic with
    // 8 knots gives 7 - 4 = 3 < 4 and returns; with 9 knots it goes on.
    if (d.m() - 1 - (p + 1) < p + 1)
        return;
    std::vector<double>& U = d.U;
    std::vector<FPt> Pw(d.P.size());
    for (std::size_t i = 0; i < Pw.size(); ++i)
        Pw[i] = FPt(d.P[i]);
    int removedTotal = 0;
    int idx = p + 1;
    // Interior values from left to right, each on the curve as the earlier removals left it.
    while (idx <= static_cast<int>(Pw.size()) - 1) {
        const double u = U[idx];
        int r = idx;
        // r ends on the last copy of u. The bound by the number of points keeps the closing knots
        // out of the run.
        while (r + 1 < static_cast<int>(Pw.size()) && U[r + 1] == u)
            ++r;
        const int s = r - idx + 1;
        const int nLast = static_cast<int>(Pw.size()) - 1;
        const int mLast = static_cast<int>(U.size()) - 1;
        // Index of the point around which the surplus ones are cut out later. For p = 3, r = 5 and
        // s = 1 it is (10 - 1 - 3) / 2 = 3, the middle of the affected points 2 to 4.
        const int fout = (2 * r - s - p) / 2;
        int first = r - p, last = r - s;
        std::vector<FPt> temp(static_cast<std::size_t>(2 * p + 1));
        int t = 0;
        for (; t < s; ++t) {
            const int off = first - 1;
            temp.at(0) = Pw.at(off);
            temp.at(last + 1 - off) = Pw.at(last + 1);
            int i = first, j = last, ii = 1, jj = last - off;
            // New points are solved from both ends towards the middle, each from its already
            // solved neighbour, so the order of the two index pairs matters.
            while (j - i > t) {
                const float ai = static_cast<float>((u - U[i]) / (U[i + ord + t] - U[i]));
                const float aj = static_cast<float>((u - U[j - t]) / (U[j + ord] - U[j - t]));
                temp.at(ii) = (Pw[i] - temp[ii - 1] * (1.0f - ai)) / ai;
                temp.at(jj) = (Pw[j] - temp[jj + 1] * aj) / (1.0f - aj);
                ++i, ++ii, --j, --jj;
            }
            double dev;
            // If the two sides crossed, they produced the same point twice and the distance
            // between the two results is the error. Otherwise one old point is left in the middle,
            // and the error is its distance from the blend of its new neighbours.
            if (j - i < t) {
                dev = temp[ii - 1].Dist(temp[jj + 1]);
            } else {
                const float ai = static_cast<float>((u - U[i]) / (U[i + ord + t] - U[i]));
                dev = Pw[i].Dist(temp[ii + t + 1] * ai + temp[ii - 1] * (1.0f - ai));
            }
            if (dev > TOL)
                break;
            i = first;
            j = last;
            while (j - i > t) {
                Pw[i] = temp[i - off];
                Pw[j] = temp[j - off];
                ++i, --j;
            }
            // A further removal of the same knot affects one more point on either side.
            --first;
            ++last;
        }
        if (t > 0) {
            if (t == 1)
                Output.DebugOut("%d knot has been removed at u=%f ", t, u);
            else
                Output.DebugOut("%d Knots have been removed at u=%f", t, u);
            for (int k = r + 1; k <= mLast; ++k)
                U[k - t] = U[k];
            U.resize(U.size() - static_cast<std::size_t>(t));
            // Finds the t points to cut, spreading alternately to the right and left of fout. For
            // t = 3, i becomes fout + 1 and j becomes fout - 1, and the points behind i then close
            // the gap from j on.
            int j = fout, i = j;
            for (int k = 1; k < t; ++k) {
                if (k % 2 == 1)
                    ++i;
                else
                    --j;
            }
            for (int k = i + 1; k <= nLast; ++k)
                Pw[j++] = Pw[k];
            Pw.resize(Pw.size() - static_cast<std::size_t>(t));
            removedTotal += t;
        }
        // The vector is now t shorter, so the next distinct value sits t places before its old
        // index r + 1.
        idx = r + 1 - t;
    }
    d.P.resize(Pw.size());
    for (std::size_t i = 0; i < Pw.size(); ++i)
        d.P[i] = DPt(Pw[i]);
    Write(m_curve, d);
    Output.ShowText("%d Knots removed from the curve", removedTotal);
    VUZ_FRAME_END
}

// Erases the first knot equal to u together with one control point and recalculates no other
// point, so the shape may change. The comparison is exact; a value that differs by rounding is
// refused.
void CNURBS_Curve_Modify::LowerKnotMultiplicityAtU(double u)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("LowerKnotMultiplicityAtU"))
    m_curve.Validate();
    CheckU(m_curve, vuz_frame_name_, u);
    sCurveData d = Read(m_curve);
    int i = 0;
    while (i < d.m() && d.U[i] != u)
        ++i;
    if (i == d.m())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "u_value", "Value does not exist in knot vector");
    // The dropped point lies half an order before the knot: for a cubic (order 4), knot 4 takes
    // point 2 with it.
    const int drop = i - (d.order) / 2;
    // Index 0 of a higher order has no control point to drop: ZPK_INDEX_OUT_OF_RANGE, nothing written.
    m_curve.get_CtrlPts(drop);
    d.U.erase(d.U.begin() + i);
    d.P.erase(d.P.begin() + drop);
    Write(m_curve, d);
    Output.DebugOut("knot has been removed at u=%f", u);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::RemoveKnotMultiplicities()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveKnotMultiplicities"))
    m_curve.Validate();
    const int p = m_curve.GetDegree(), m = m_curve.GetNumKnots();
    // The surplus values are collected first because each lowering shifts the indices. Interior
    // knots 0.1, 0.1, 0.6, 0.6, 0.6 give the list 0.1, 0.6, 0.6, and one copy of each remains.
    std::vector<double> repeats;
    int i = p + 1;
    while (i < m - (p + 1)) {
        int j = i + 1;
        while (j < m - (p + 1) && m_curve.get_Knots(j) == m_curve.get_Knots(i)) {
            repeats.push_back(m_curve.get_Knots(i));
            ++j;
        }
        i = j;
    }
    for (double u : repeats)
        LowerKnotMultiplicityAtU(u);
    VUZ_FRAME_END
}

// Merges a into merged, both in ascending order. A value ends up as often as in the input that
// holds it more often: 0.4, 0.4 and 0.4, 0.8 give 0.4, 0.4, 0.8. An empty merged simply becomes a
// copy of a.
void CNURBS_Curve_Modify::MergeTwoKnotVectors(const CZPK_Array<double>& a, CZPK_Array<double>* merged)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("MergeTwoKnotVectors"))
    std::vector<double> c(static_cast<std::size_t>(merged->Count()));
    for (int k = 0; k < merged->Count(); ++k)
        c[k] = (*merged)[k];
    merged->CheckSpace(0);
    std::size_t i = 0, j = 0;
    const std::size_t na = static_cast<std::size_t>(a.Count());
    while (i < na || j < c.size()) {
        double v;
        // The end-of-input tests come before the element accesses they guard; when one side is
        // used up, the rest of the other is copied.
        if (j == c.size() || (i < na && c[j] > a[static_cast<int>(i)])) {
            v = a[static_cast<int>(i++)];
        } else if (i == na || c[j] < a[static_cast<int>(i)]) {
            v = c[j++];
        } else {
            // Equal values advance both sides but are stored once, which is what keeps
            // multiplicities from adding up.
            v = c[j];
            ++i, ++j;
        }
        merged->PushBack(v, 1);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
