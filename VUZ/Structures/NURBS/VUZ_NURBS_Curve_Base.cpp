/*
 * Manages the storage of a NURBS curve: control points, a knot vector that carries the order, and
 * three flags. CheckSpace sizes points and knots together, fills a resized knot vector with
 * clamped uniform values and signals a change once at the end. Order -1 without knots is the empty
 * state, which Reset restores and Validate rejects.
 */
#include "VUZ/Structures/NURBS/VUZ_NURBS_Curve_Base.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_LinearSystem.h"
#include "platform/win/win_thread.h"

#include <climits>
#include <cmath>

namespace VUZ {

template class CNURBS_Record<CNURBS_Curve_Base>;

// Needs numCtrl >= order >= 1, which CheckSpace ensures. For 5 points of order 3 there are 3
// spans, so the 8 knots are two zeros, the 4 span boundaries from 0 to 1, and two ones; each end
// value thus occurs order times.
void FillClampedUniformKnots(CNURBS_KnotVector& knots, int numCtrl, int order)
{
    const int spans = numCtrl - order + 1;
    const CZPK_Array<float> values = CInterpolate::SubDivide(0.0f, 1.0f, spans);
    knots.CheckSpace(numCtrl + order);
    int k = 0;
    for (int i = 0; i < order - 1; ++i)
        knots[k++] = 0.0;
    for (int i = 0; i < values.Count(); ++i)
        knots[k++] = static_cast<double>(values[i]);
    for (int i = 0; i < order - 1; ++i)
        knots[k++] = 1.0;
}

CNURBS_Curve_Base::CNURBS_Curve_Base() : CNURBS_Record()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Base::CNURBS_Curve_Base")
    Init();
    VUZ_FRAME_END
}

CNURBS_Curve_Base::CNURBS_Curve_Base(void*) : CNURBS_Record(nullptr) { Init(); }

// Member by member: the arrays copy their elements, not the callbacks of their owner.
CNURBS_Curve_Base::CNURBS_Curve_Base(const CNURBS_Curve_Base& other) = default;
CNURBS_Curve_Base& CNURBS_Curve_Base::operator=(const CNURBS_Curve_Base& other) = default;

CNURBS_Curve_Base::~CNURBS_Curve_Base() { Free(); }

void CNURBS_Curve_Base::Init()
{
    m_Knots.SetOrder(-1);
    m_bClosed = false;
    m_bNonRational = false;
    m_bPeriodic = false;
}

void CNURBS_Curve_Base::Free()
{
    m_CtrlPts.Reset();
    m_Knots.Reset();
}

void CNURBS_Curve_Base::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Base::Reset")
    Free();
    // Follows Free so that order -1 never meets leftover knots, the combination CheckSpace refuses
    // with a warning.
    Init();
    VUZ_FRAME_END
}

void CNURBS_Curve_Base::Validate() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Base::Validate")
    if (m_Knots.Count() == 0)
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "", "This is an invalid curve");
    VUZ_FRAME_END
}

void CNURBS_Curve_Base::CheckSpace(unsigned numCtrl, unsigned order)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Base::CheckSpace")
    if (m_Knots.GetOrder() == -1 && m_Knots.Count() != 0) {
        Output.Warning("Member functions modified illegally");
        return;
    }
    // Checked before anything changes: fewer points than the order would overrun the knot fill.
    if (order < 1 || numCtrl < order ||
        static_cast<unsigned long long>(numCtrl) + order > static_cast<unsigned long long>(INT_MAX))
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, vuz_frame_name_);
    // The range check above bounds the sum, so neither these casts nor n + k can overflow.
    const int n = static_cast<int>(numCtrl);
    const int k = static_cast<int>(order);
    // Compared before the resizing below, after which the old counts are gone.
    const bool changed = m_Knots.GetOrder() != k || m_Knots.Count() != n + k || m_CtrlPts.Count() != n;
    m_Knots.SetOrder(k);
    if (m_Knots.Count() != n + k)
        FillClampedUniformKnots(m_Knots, n, k);
    m_CtrlPts.CheckSpace(n);
    // A resize stores no element, so the owner hears of it here.
    if (changed && !CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()))
        m_Knots.SetModified();
    VUZ_FRAME_END
}

namespace detail {

// Turns a deviation allowed in space into a tolerance for the weighted points, using the smallest
// weight and the largest distance from the origin. With deviation 0.01, smallest weight 0.5 and
// the farthest point at 4, the result is 0.01 * 0.5 / 5 = 0.001. The added 1 keeps the divisor
// above zero when all points sit at the origin. The array must not be empty, as element 0 is read
// unconditionally.
float ControlPointTolerance(const CZPK_Array<CCtrlPoint>& pts, float maxDeviation)
{
    const CCtrlPoint& first = pts[0];
    double farthest = first.GetCartesianPt().Mag();
    double wmin = first.get_w();
    for (int i = 1; i < pts.Count(); ++i) {
        const CCtrlPoint& p = pts[i];
        const double d = p.GetCartesianPt().Mag();
        if (d > farthest)
            farthest = d;
        if (p.get_w() < wmin)
            wmin = p.get_w();
    }
    const float tolerance = static_cast<float>(static_cast<double>(maxDeviation) * wmin / (farthest + 1.0));
    Output.DebugOut("new tolerance :%f", static_cast<double>(tolerance));
    return tolerance;
}

} // namespace detail

float CNURBS_Curve_Base::CalculateTolerance() const
{
    return detail::ControlPointTolerance(m_CtrlPts, GetMaxDeviation());
}

int CNURBS_Curve_Base::GetApproxSize() const { return ApproxSizeWith(m_CtrlPts); }

} // namespace VUZ
