/*
 * Sets up, sizes and checks the record of a NURBS surface: a grid of control points, a knot vector
 * for each direction, flags and five fitting coefficients. Init, run by the two plain constructors
 * and by Reset, leaves both orders at -1; CheckSpace then gives the surface its size. Validate
 * refuses a surface that lacks knots in either direction.
 */
#include "VUZ/Structures/NURBS/VUZ_NURBS_Surface_Base.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Curve_Base.h"
#include "platform/win/win_thread.h"

#include <climits>

namespace VUZ {

// Emits the shared record code for surfaces, with a maximum deviation separate from that of
// curves.
template class CNURBS_Record<CNURBS_Surface_Base>;

namespace {

struct FitPreset {
    double alpha, beta, gamma, delta, omega;
};

constexpr FitPreset kFitPresets[6] = {
    {0.0, 0.0, 0.0, 0.0, 0.0},    {0.1, 1e-6, 0.1, 0.0, 0.1}, {0.1, 0.001, 0.5, 0.0, 3.0},
    {0.0, 0.0001, 0.0, 0.0, 0.0}, {0.1, 1e-6, 0.0, 0.0, 0.1}, {0.1, 0.01, 0.0, 0.0, 3.0},
};

} // namespace

CNURBS_Surface_Base::CNURBS_Surface_Base() : CNURBS_Record()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Base::CNURBS_Surface_Base")
    Init();
    VUZ_FRAME_END
}

// The argument only selects this overload; its value is ignored.
CNURBS_Surface_Base::CNURBS_Surface_Base(void*) : CNURBS_Record(nullptr)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Base::CNURBS_Surface_Base")
    Init();
    VUZ_FRAME_END
}

// Member by member: the net and the knot vectors copy their elements, not the callbacks of their
// owner.
CNURBS_Surface_Base::CNURBS_Surface_Base(const CNURBS_Surface_Base& other) = default;
CNURBS_Surface_Base& CNURBS_Surface_Base::operator=(const CNURBS_Surface_Base& other) = default;

CNURBS_Surface_Base::~CNURBS_Surface_Base() { Free(); }

// Sets scalars only and leaves the arrays alone, so a sized surface has to go through Free first.
void CNURBS_Surface_Base::Init()
{
    m_KnotsU.SetOrder(-1);
    m_KnotsV.SetOrder(-1);
    m_bClosedU = m_bClosedV = m_bNonRational = m_bPeriodicU = m_bPeriodicV = false;
    m_bNormalsReversed = false;
    m_bFitEdgeClamp = false;
    SetFitType(1);
}

// Resetting the knot arrays does not touch their orders; Reset relies on Init for that.
void CNURBS_Surface_Base::Free()
{
    m_CtrlPts.Reset();
    m_KnotsU.Reset();
    m_KnotsV.Reset();
}

void CNURBS_Surface_Base::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Base::Reset")
    Free();
    Init();
    VUZ_FRAME_END
}

// Copies the coefficients and does not store the type. A type outside 0 ... 5 leaves the current
// ones in place; type 3 sets beta to 0.0001 and the rest to 0.
void CNURBS_Surface_Base::SetFitType(int type)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Base::SetFitType")
    if (type < 0 || type > 5)
        return;
    const FitPreset& p = kFitPresets[type];
    m_dAlpha = p.alpha;
    m_dBeta = p.beta;
    m_dGamma = p.gamma;
    m_dDelta = p.delta;
    m_dOmega = p.omega;
    VUZ_FRAME_END
}

void CNURBS_Surface_Base::Validate() const
{
    if (m_KnotsU.Count() == 0 || m_KnotsV.Count() == 0)
        VUZ_THROW_P(ZPK_INVALID_SURFACE, "VUZ::CNURBS_Surface_Base::Validate", "", "This is an invalid surface");
}

void CNURBS_Surface_Base::CheckSpace(unsigned u, unsigned v, unsigned orderU, unsigned orderV)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Base::CheckSpace")
    if (static_cast<int>(orderU) == -1 && static_cast<int>(orderV) != -1) {
        Output.Warning("Member functions modified illegally");
        VUZ_THROW_P(ZPK_INVALID_SURFACE, vuz_frame_name_, "", "Invalid surface");
    }
    // Checked before anything changes: fewer points than the order would overrun the knot fill.
    const unsigned long long limit = INT_MAX;
    // The sums and the product are taken in 64 bits, so they cannot wrap before the comparison
    // with INT_MAX.
    if (orderU < 1 || orderV < 1 || u < orderU || v < orderV || static_cast<unsigned long long>(u) + orderU > limit ||
        static_cast<unsigned long long>(v) + orderV > limit || static_cast<unsigned long long>(u) * v > limit)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, vuz_frame_name_);
    const int nu = static_cast<int>(u), nv = static_cast<int>(v);
    const int ku = static_cast<int>(orderU), kv = static_cast<int>(orderV);
    // Has to be worked out before the orders and arrays are updated, when the old sizes can still
    // be compared.
    const bool changed = GetOrderU() != ku || GetOrderV() != kv || m_KnotsU.Count() != nu + ku ||
                         m_KnotsV.Count() != nv + kv || m_CtrlPts.GetNumPtsU() != nu || m_CtrlPts.GetNumPtsV() != nv;
    m_KnotsU.SetOrder(ku);
    m_KnotsV.SetOrder(kv);
    // Only a changed count refills the knots: going from 5 points of order 3 to 4 points of order
    // 4 keeps the same 8 values.
    if (m_KnotsU.Count() != nu + ku)
        FillClampedUniformKnots(m_KnotsU, nu, ku);
    if (m_KnotsV.Count() != nv + kv)
        FillClampedUniformKnots(m_KnotsV, nv, kv);
    m_CtrlPts.CheckSpace(nu, nv);
    // A resize stores no element, so the owner hears of it here.
    if (changed && !CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId())) {
        // Both directions are notified, even if only one of them changed.
        m_KnotsU.SetModified();
        m_KnotsV.SetModified();
    }
    VUZ_FRAME_END
}

float CNURBS_Surface_Base::CalculateTolerance() const
{
    (void)m_CtrlPts(0, 0); // an empty grid is refused by the grid's own check
    // With deviation 0.05, smallest weight 1 and the farthest point at distance 4, the result is
    // 0.05 / 5 = 0.01.
    return detail::ControlPointTolerance(m_CtrlPts, GetMaxDeviation());
}

// Counts the control point block but not the knots.
int CNURBS_Surface_Base::GetApproxSize() const { return ApproxSizeWith(m_CtrlPts); }

} // namespace VUZ
