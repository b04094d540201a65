/*
 * Gives a surface its life as an entity: construction and list membership, reset, copying,
 * transforming, stream import, text listings and two static callbacks. Copy resets the target,
 * sets the normals flag, lets AssignGeometry bring over the shape and finishes with the colours.
 * Code that writes knots or points in bulk must tell Cache afterwards, or the derived data kept
 * there would describe the old shape. Reset, Copy, AssignGeometry and Transform hold an
 * entity-access guard while they change the surface.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"

#include "VUZ/Entities/NURBS_Surface/Parser/NURBS_Surface_Parser.h"
#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

VUZ_INSTANTIATE_NURBS_ENTITY(CNURBS_Surface, CNURBS_Surface_Base);

namespace {

// The lines the details and the property listing share, in their order.
void ShowIndicesAndOrders(const CNURBS_Surface& s)
{
    // An upper index is one less than the count: four control points in U print UpperIndexU = 3
    // here and 4 in the callers' own control point line.
    Output.ShowText("  UpperIndexU = %d", s.GetUpperIndexU());
    Output.ShowText("  UpperIndexV = %d", s.GetUpperIndexV());
    Output.ShowText("  OrderU = %d", s.GetOrderU());
    Output.ShowText("  OrderV = %d", s.GetOrderV());
}

void ShowFlagsAndRange(const CNURBS_Surface& s)
{
    Output.ShowText("  ClosedU = %d", s.IsClosedU() ? 1 : 0);
    Output.ShowText("  ClosedV = %d", s.IsClosedV() ? 1 : 0);
    Output.ShowText("  NonRational = %d", s.IsNonRational() ? 1 : 0);
    Output.ShowText("  PeriodicU = %d", s.IsPeriodicInU() ? 1 : 0);
    Output.ShowText("  PeriodicV = %d", s.IsPeriodicInV() ? 1 : 0);
    Output.ShowText("  StartU = %f", s.GetStartU());
    Output.ShowText("  EndU = %f", s.GetEndU());
    Output.ShowText("  StartV = %f", s.GetStartV());
    Output.ShowText("  EndV = %f", s.GetEndV());
}
} // namespace

// Cache and the operation families receive *this while the surface is still being built, so their
// constructors may keep the reference but must not rely on the surface's state.
CNURBS_Surface::CNURBS_Surface()
    : CNURBS_Entity(), Cache(*this), Analyse(*this), Create(*this), Debug(*this), Extract(*this), Merge(*this),
      Modify(*this), Segment(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::CNURBS_Surface")
    Init();
    // The precision pads the number to three digits: 7 gives Surface-007, while 1234 keeps its
    // four.
    JoinList("Surface-%.3d");
    VUZ_FRAME_END
}

CNURBS_Surface::CNURBS_Surface(CParallelLinkListHeader<CNURBS_Surface>* list)
    : CNURBS_Entity(list), Cache(*this), Analyse(*this), Create(*this), Debug(*this), Extract(*this), Merge(*this),
      Modify(*this), Segment(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::CNURBS_Surface")
    Init();
    JoinList(nullptr);
    VUZ_FRAME_END
}

VUZ_ENTITY_COPY_CONSTRUCTOR(CNURBS_Surface)

CNURBS_Surface& CNURBS_Surface::operator=(const CNURBS_Surface& other)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::operator =")
    return detail::AssignByCopy(*this, other);
    VUZ_FRAME_END
}

CNURBS_Surface::~CNURBS_Surface()
{
    LeaveDrawnList();
    // Nothing of the surface's own is freed; a destructor must not throw either way.
    detail::WithoutThrow([this] { Free(); });
}

void CNURBS_Surface::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::Reset")
    detail::EntityAccessGuard access;
    Free();
    CNURBS_Surface_Base::Reset();
    CRealEntity::Reset();
    Cache.Reset();
    // No JoinList follows, unlike in the constructors, so a reset surface stays in the lists it
    // was in.
    Init();
    VUZ_FRAME_END
}

void CNURBS_Surface::AssignGeometry(const CNURBS_Surface_Base& other)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::AssignGeometry")
    if (&other == this)
        return;
    detail::EntityAccessGuard access;
    SetClosedU(other.IsClosedU());
    SetClosedV(other.IsClosedV());
    SetNonRational(other.IsNonRational());
    SetPeriodicInU(other.IsPeriodicInU());
    SetPeriodicInV(other.IsPeriodicInV());
    // An empty source leaves this surface empty (sizing to no points of no order is refused).
    if (other.GetOrderU() >= 1 && other.GetOrderV() >= 1 && other.GetNumCtrlU() >= 1 && other.GetNumCtrlV() >= 1) {
        // One cache notice for the whole copy instead of one per point.
        CHaltUpdate halt;
        // Sizing must precede the loops, which write by index: 4 points of order 3 need 7 knots.
        // The tests above also keep an empty source's order of -1 from becoming a huge unsigned
        // number.
        CheckSpace(static_cast<unsigned>(other.GetNumCtrlU()), static_cast<unsigned>(other.GetNumCtrlV()),
                   static_cast<unsigned>(other.GetOrderU()), static_cast<unsigned>(other.GetOrderV()));
        CNURBS_KnotVector& ku = GetKnotVectorU();
        CNURBS_KnotVector& kv = GetKnotVectorV();
        for (int i = 0; i < other.GetNumKnotsU(); ++i)
            ku[i] = other.GetKnotVectorU()[i];
        for (int i = 0; i < other.GetNumKnotsV(); ++i)
            kv[i] = other.GetKnotVectorV()[i];
        for (int v = 0; v < other.GetNumCtrlV(); ++v)
            for (int u = 0; u < other.GetNumCtrlU(); ++u)
                set_CtrlPts(u, v, other.get_CtrlPts(u, v));
    }
    // Knots and points changed without notices: everything derived goes, the Greville
    // abscissae included.
    Cache.OnModify_Knots();
    VUZ_FRAME_END
}

void CNURBS_Surface::Copy(const CNURBS_Surface& other)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::Copy")
    if (&other == this)
        return;
    detail::EntityAccessGuard access;
    // Has to come first, since it would wipe anything copied before it. It takes the access guard
    // again, as AssignGeometry does, so the section must allow nested entry.
    Reset();
    // Copied here because AssignGeometry leaves this flag alone.
    SetNormalsReversed(other.IsNormalsReversed());
    AssignGeometry(other);
    float colour[4];
    other.GetDisplayMatFront(colour);
    SetDisplayMatFront(colour);
    other.GetSelectMatFront(colour);
    SetSelectMatFront(colour);
    other.GetMatBack(colour);
    SetMatBack(colour);
    VUZ_FRAME_END
}

VUZ_ENTITY_COPY_INTO_NEW(CNURBS_Surface)

void CNURBS_Surface::Transform(const CMatrix4& m)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::Transform")
    detail::EntityAccessGuard access;
    // The whole net, U fastest as it is stored.
    TransformControlPoints(GetCtrlPtGrid(), GetNumCtrlU() * GetNumCtrlV(), m);
    // The points were written straight through the grid pointer, so nothing has been announced
    // yet. Knots do not change under a transform, hence the control point notice and not the knot
    // one.
    Cache.OnModify_CtrlPts();
    VUZ_FRAME_END
}

void CNURBS_Surface::ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::ImportVUV")
    CNURBS_Surface_Parser parser(*this);
    parser.ReadVUV(in, block, version);
    VUZ_FRAME_END
}

VUZ_ENTITY_EXPORT_VUV(CNURBS_Surface, CNURBS_Surface_Parser)

bool CNURBS_Surface::SetRenderType(ERenderType type)
{
    // A refused type returns false before the base class is reached, so the current type stays and
    // nothing is thrown.
    if (type != RENDER_WIREFRAME && type != RENDER_SOLID)
        return false;
    return CRealEntity::SetRenderType(type);
}

void CNURBS_Surface::Details() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::Details")
    Output.ShowText("Surface details:-");
    ShowIndicesAndOrders(*this);
    Output.ShowText("  NumCtrlPtsU = %d", GetNumCtrlU());
    Output.ShowText("  NumCtrlPtsV = %d", GetNumCtrlV());
    ShowFlagsAndRange(*this);
    VUZ_FRAME_END
}

void CNURBS_Surface::Properties(bool full) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface::Properties")
    Output.ShowText("Surface properties:-");
    // The base listing gets false even when full is true; here full only adds the knots and points
    // below.
    CRealEntity::Properties(false);
    Output.ShowText("  Number of control points U: %d ", GetNumCtrlU());
    Output.ShowText("  Number of control points V: %d ", GetNumCtrlV());
    ShowIndicesAndOrders(*this);
    ShowFlagsAndRange(*this);
    if (full) {
        for (int i = 0; i < GetNumKnotsU(); ++i)
            Output.ShowText("  KnotsU[%d] = %f", i, GetKnotVectorU()[i]);
        for (int i = 0; i < GetNumKnotsV(); ++i)
            Output.ShowText("  KnotsV[%d] = %f", i, GetKnotVectorV()[i]);
        // Counts with u fastest: with 3 points in U, point (1, 2) prints as 2 * 3 + 1 = 7. The
        // coordinates appear as stored, homogeneous, without division by w.
        int index = 0;
        for (int v = 0; v < GetNumCtrlV(); ++v)
            for (int u = 0; u < GetNumCtrlU(); ++u) {
                const CCtrlPoint& p = get_CtrlPts(u, v);
                Output.ShowText("  pCtrlPts[%d] = %f %f %f %f", index++, p.x, p.y, p.z, p.w);
            }
    }
    VUZ_FRAME_END
}

// The void pointer must have been made from a CNURBS_Surface*, because a static_cast from void*
// cannot adjust a pointer to one of its base classes.
float CNURBS_Surface::DistToSurfaceStatic(void* surface, double u, double v, CPoint3f* p)
{
    if (!surface)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Surface::DistToSurfaceStatic", "surface", "Null Pointer");
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Surface::DistToSurfaceStatic", "p", "Null Pointer");
    const CPoint3f s = static_cast<const CNURBS_Surface*>(surface)->Analyse.ComputePointAtUV(u, v, nullptr);
    // Differences and sum are taken in double and narrowed once at the end. No root is drawn: an
    // offset of (1, 2, 2) returns 9, not 3, so callers must compare against squared limits.
    const double dx = p->x - s.x;
    const double dy = p->y - s.y;
    const double dz = p->z - s.z;
    return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

// The surface is checked before the cast; coef and index go on as given, under the terms of
// ComputeCoefficiantUnweighted.
void CNURBS_Surface::CalcCoefUnweightedStatic(void* surface, double u, double v, double* coef, int* index)
{
    if (!surface)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CNURBS_Surface::CalcCoefUnweightedStatic", "surface", "Null Pointer");
    static_cast<const CNURBS_Surface*>(surface)->Analyse.ComputeCoefficiantUnweighted(u, v, coef, index);
}

} // namespace VUZ
