/*
 * Implements a curve entity's life cycle: construction, reset, copying, transforming, VUV import
 * and export, text dumps and the search for the closest parameter to a point. Helper members such
 * as Cache and Analyse are built around a reference to the curve and work on its data. Knots and
 * control points live in arrays that can be written directly, so code doing that must tell Cache
 * afterwards. Reset underlies Copy, and CalcClosestU drives DistToCurvStatic as a callback.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"

#include "VUZ/Entities/NURBS_Curve/Parser/NURBS_Curve_Parser.h"
#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_ParameterSearch.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

VUZ_INSTANTIATE_NURBS_ENTITY(CNURBS_Curve, CNURBS_Curve_Base);

// The helpers are handed *this before Init has run, so at that stage they can bind to the curve
// but should not expect initialised contents.
CNURBS_Curve::CNURBS_Curve()
    : CNURBS_Entity(), Cache(*this), Analyse(*this), Create(*this), Debug(*this), Extract(*this), Merge(*this),
      Modify(*this), Segment(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::CNURBS_Curve")
    Init();
    // The name is a printf-style pattern with at least three digits: number 7 would read
    // Curve-007.
    JoinList("Curve-%.3d");
    VUZ_FRAME_END
}

CNURBS_Curve::CNURBS_Curve(CParallelLinkListHeader<CNURBS_Curve>* list)
    : CNURBS_Entity(list), Cache(*this), Analyse(*this), Create(*this), Debug(*this), Extract(*this), Merge(*this),
      Modify(*this), Segment(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::CNURBS_Curve")
    Init();
    // The list was already given to the base constructor, and no name pattern is passed here.
    JoinList(nullptr);
    VUZ_FRAME_END
}

VUZ_ENTITY_COPY_CONSTRUCTOR(CNURBS_Curve)

CNURBS_Curve& CNURBS_Curve::operator=(const CNURBS_Curve& other)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::operator =")
    return detail::AssignByCopy(*this, other);
    VUZ_FRAME_END
}

CNURBS_Curve::~CNURBS_Curve()
{
    // Leave the list before Free, so the curve is no longer on it while its contents are being
    // released.
    LeaveDrawnList();
    // Nothing of the curve's own is freed; a destructor must not throw either way.
    detail::WithoutThrow([this] { Free(); });
}

void CNURBS_Curve::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Reset")
    Free();
    CNURBS_Curve_Base::Reset();
    Cache.Reset();
    // The emptied arrays sent no notices.
    Cache.SetModified();
    // Init comes last, as in the constructors' bodies, so the resets above cannot undo what it
    // sets.
    Init();
    VUZ_FRAME_END
}

void CNURBS_Curve::Copy(const CNURBS_Curve& other)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Copy")
    if (&other == this)
        return;
    // The self-copy test must stay ahead of this call, because Reset would empty the source as
    // well.
    Reset();
    // The three flags are copied outside the size check below, so even an empty source passes them
    // on.
    SetClosed(other.IsClosed());
    SetNonRational(other.IsNonRational());
    SetPeriodic(other.IsPeriodic());
    // An empty source leaves this curve empty (sizing to no points of no order is refused).
    if (other.GetOrder() >= 1 && other.GetNumCtrl() >= 1) {
        // Sizing comes before both loops, which write by index up to the source's counts.
        CheckSpace(static_cast<unsigned>(other.GetNumCtrl()), static_cast<unsigned>(other.GetOrder()));
        CNURBS_KnotVector& knots = GetKnotVector();
        for (int i = 0; i < other.GetNumKnots(); ++i)
            knots[i] = other.get_Knots(i);
        for (int i = 0; i < other.GetNumCtrl(); ++i)
            set_CtrlPts(i, other.get_CtrlPts(i));
        // The knots were written without notices.
        Cache.OnModify();
    }
    VUZ_FRAME_END
}

VUZ_ENTITY_COPY_INTO_NEW(CNURBS_Curve)

void CNURBS_Curve::Transform(const CMatrix4& m)
{
    // Only control points are changed; knots stay as they are, and with them the parameter range.
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Transform")
    TransformControlPoints(GetCtrlPtArray(), GetCtrlPtArray().Count(), m);
    // The points were altered in place through the array, so cached data has to be told once they
    // are all done.
    Cache.OnModify();
    VUZ_FRAME_END
}

void CNURBS_Curve::ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::ImportVUV")
    CNURBS_Curve_Parser parser(*this);
    parser.ReadVUV(in, block, version);
    VUZ_FRAME_END
}

VUZ_ENTITY_EXPORT_VUV(CNURBS_Curve, CNURBS_Curve_Parser)

bool CNURBS_Curve::SetRenderType(ERenderType type)
{
    // Any type but RENDER_SOLID is refused with false, leaving the current setting untouched.
    if (type != RENDER_SOLID)
        return false;
    return CRealEntity::SetRenderType(type);
}

void CNURBS_Curve::Details() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Details")
    Output.ShowText("Curve details:-");
    Output.ShowText("  NumCtrlPts = %d", GetNumCtrl());
    Output.ShowText("  iOrder = %d", GetOrder());
    Output.ShowText("  bClosed = %d", IsClosed() ? 1 : 0);
    Output.ShowText("  bNonRational = %d", IsNonRational() ? 1 : 0);
    Output.ShowText("  bPeriodic = %d", IsPeriodic() ? 1 : 0);
    Output.ShowText("  fStart = %f", GetStartU());
    Output.ShowText("  fEnd = %f", GetEndU());
    VUZ_FRAME_END
}

void CNURBS_Curve::Properties(bool full) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve::Properties")
    Output.ShowText("Curve properties:-");
    // The base part is printed in short form even when full is true; full only adds the knot and
    // control point listings below, one line per item.
    CRealEntity::Properties(false);
    Output.ShowText("  Number of control points : %d ", GetNumCtrl());
    Output.ShowText("  UpperIndex = %d", GetUpperIndex());
    Output.ShowText("  Order = %d", GetOrder());
    Output.ShowText("  Closed = %d", IsClosed() ? 1 : 0);
    Output.ShowText("  NonRational = %d", IsNonRational() ? 1 : 0);
    Output.ShowText("  Periodic = %d", IsPeriodic() ? 1 : 0);
    Output.ShowText("  Start = %f", GetStartU());
    Output.ShowText("  End = %f", GetEndU());
    if (full) {
        for (int i = 0; i < GetNumKnots(); ++i)
            Output.ShowText("  Knots[%d] = %f", i, get_Knots(i));
        for (int i = 0; i < GetNumCtrl(); ++i) {
            const CCtrlPoint& p = get_CtrlPts(i);
            Output.ShowText("  CtrlPts[%d] = %f %f %f %f", i, p.x, p.y, p.z, p.w);
        }
    }
    VUZ_FRAME_END
}

// Returns the squared distance, not the distance: p at (3, 4, 0) and a curve point at the origin
// give 25. The smallest value falls at the same u either way, so a search needs no square root.
// The curve arrives as void* and is cast unchecked, so it must really point to a CNURBS_Curve.
float CNURBS_Curve::DistToCurvStatic(void* curve, double u, CPoint3f* p)
{
    if (!curve)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve::DistToCurvStatic", "curve", "Null Pointer");
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve::DistToCurvStatic", "p", "Null Pointer");
    const CPoint3f c = static_cast<const CNURBS_Curve*>(curve)->Analyse.ComputePoint(u);
    const double dx = p->x - c.x;
    const double dy = p->y - c.y;
    const double dz = p->z - c.z;
    return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

void CNURBS_Curve::CalcClosestU(CPoint3f* p, float* startU, float* resultU) const
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve::CalcClosestU", "p", "Null Pointer");
    if (!startU)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve::CalcClosestU", "startU", "Null Pointer");
    if (!resultU)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Curve::CalcClosestU", "resultU", "Null Pointer");
    sParameterSearch search;
    // The search structure takes a non-const pointer, hence the cast; DistToCurvStatic turns it
    // back into a const curve before evaluating.
    search.pCurve = const_cast<CNURBS_Curve*>(this);
    search.uCount = GetUpperIndex();
    // The search works in float, so the curve's range limits are narrowed here.
    search.uMin = static_cast<float>(GetStartU());
    search.uMax = static_cast<float>(GetEndU());
    search.CurveCost = &CNURBS_Curve::DistToCurvStatic;
    // The minimiser's status carries nothing: its result is always clamped into the range.
    MinimiseOnInterval(search, p, startU, resultU);
}

} // namespace VUZ
