// Modification of curves in place.
//
// The algorithms work on copies of the knots and control points and write the curve once at the
// end, so that a refusal or a failure part-way leaves it as it was. Their single-precision steps
// (working points of the insertion, ratios, rebuilt and reparameterised knots) are part of the
// result.
//
// This file holds the transforms, projections and bounds; the other operations are in the
// NURBS_Curve_Modify_*.cpp files beside it.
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

// ---- transforms ----

// The transform family registers its trace name only and lets exceptions pass.
#define VUZ_CURVE_MATRIX(NAME, CALL)                \
    {                                               \
        VUZ_FRAME_TRACE_ONLY(VUZ_MODIFY_NAME(NAME)) \
        CMatrix4 m;                                 \
        m.CALL;                                     \
        m_curve.Transform(m);                       \
    }

// Hands the caller's matrix straight to the curve. The named transforms that follow end in the
// same m_curve.Transform call but first fill a local matrix, so an exception raised while filling
// it leaves the method before the curve has been reached.
void CNURBS_Curve_Modify::Transform(const CMatrix4& m)
{
    VUZ_FRAME_TRACE_ONLY(VUZ_MODIFY_NAME("Transform"))
    m_curve.Transform(m);
}
// Each VUZ_CURVE_MATRIX(...) here expands to the whole body of the signature before it, braces
// included, so the next definition starts right after its closing parenthesis and no semicolon
// belongs between them. Every body constructs its own matrix, so successive calls share no state
// and their effects combine on the curve's control points alone. A new transform needs a
// signature, the trace name and the matrix call.
void CNURBS_Curve_Modify::Rotate(double ax, double ay, double az) VUZ_CURVE_MATRIX(
    "Rotate", Rotate(ax, ay, az)) void CNURBS_Curve_Modify::Rotate(CPoint3f a)
    VUZ_CURVE_MATRIX("Rotate", Rotate(a)) void CNURBS_Curve_Modify::RotateX(double a) VUZ_CURVE_MATRIX(
        "RotateX", RotateX(a)) void CNURBS_Curve_Modify::RotateY(double a)
        VUZ_CURVE_MATRIX("RotateY", RotateY(a)) void CNURBS_Curve_Modify::RotateZ(double a) VUZ_CURVE_MATRIX(
            "RotateZ", RotateZ(a)) void CNURBS_Curve_Modify::RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre)
            VUZ_CURVE_MATRIX("RotateAbout", RotateAbout(from, to, centre)) void CNURBS_Curve_Modify::RotateAbout(
                CPoint3f axis, double angle,
                CPoint3f centre) VUZ_CURVE_MATRIX("RotateAbout",
                                                  RotateAbout(axis, angle,
                                                              centre)) void CNURBS_Curve_Modify::Scale(CPoint3f s)
                VUZ_CURVE_MATRIX("Scale", Scale(s)) void CNURBS_Curve_Modify::Scale(
                    double sx, double sy,
                    double sz) VUZ_CURVE_MATRIX("Scale", Scale(sx, sy, sz)) void CNURBS_Curve_Modify::ScaleX(double s)
                    VUZ_CURVE_MATRIX("ScaleX", ScaleX(s)) void CNURBS_Curve_Modify::ScaleY(double s) VUZ_CURVE_MATRIX(
                        "ScaleY", ScaleY(s)) void CNURBS_Curve_Modify::ScaleZ(double s)
                        VUZ_CURVE_MATRIX("ScaleZ", ScaleZ(s)) void CNURBS_Curve_Modify::Translate(double tx, double ty,
                                                                                                  double tz)
                            VUZ_CURVE_MATRIX("Translate",
                                             Translate(tx, ty, tz)) void CNURBS_Curve_Modify::Translate(CPoint3f t)
                                VUZ_CURVE_MATRIX("Translate",
                                                 Translate(t)) void CNURBS_Curve_Modify::TranslateX(double t)
                                    VUZ_CURVE_MATRIX("TranslateX",
                                                     TranslateX(t)) void CNURBS_Curve_Modify::TranslateY(double t)
                                        VUZ_CURVE_MATRIX("TranslateY",
                                                         TranslateY(t)) void CNURBS_Curve_Modify::TranslateZ(double t)
                                            VUZ_CURVE_MATRIX("TranslateZ",
                                                             TranslateZ(t)) void CNURBS_Curve_Modify::MirrorX()
                                                VUZ_CURVE_MATRIX("MirrorX",
                                                                 MirrorX()) void CNURBS_Curve_Modify::MirrorY()
                                                    VUZ_CURVE_MATRIX("MirrorY",
                                                                     MirrorY()) void CNURBS_Curve_Modify::MirrorZ()
                                                        VUZ_CURVE_MATRIX("MirrorZ", MirrorZ())

#undef VUZ_CURVE_MATRIX

    // ---- projections and bounds ----

    namespace
{

    // Sets one stored coordinate of every control point to 0.
    void ZeroCoordinate(CNURBS_Curve & c, double& (CCtrlPoint::*coord)())
    {
        // Stored coordinates carry the weight as a factor (ForceBound divides by it to get the
        // Cartesian value). Zero is the same with or without that factor, so the weights need no
        // reading here.
        for (int i = 0; i < c.GetNumCtrl(); ++i)
            (c.get_CtrlPts(i).*coord)() = 0.0;
        // The loop writes through references into the control points, so the cache is told about
        // the change once, after the last write.
        c.Cache.OnModify();
    }

    // Moves every control point whose Cartesian coordinate lies beyond v (below for a minimum) onto v.
    void ForceBound(CNURBS_Curve & c, const char* function, double& (CCtrlPoint::*coord)(), float v, bool minimum)
    {
        // A curve without knots counts as having no points: both loops are skipped and its control
        // points are not accessed.
        const int n = c.GetNumKnots() > 0 ? c.GetNumCtrl() : 0;
        // All weights are checked before the first coordinate is moved. Merged with the loop
        // below, a zero weight at point 5 would throw with points 0 to 4 already changed.
        for (int i = 0; i < n; ++i)
            if (c.get_CtrlPts(i).w == 0.0)
                VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, function, "", "This is an invalid curve");
        for (int i = 0; i < n; ++i) {
            CCtrlPoint& q = c.get_CtrlPts(i);
            double& x = (q.*coord)();
            // The comparison needs the Cartesian value and the write needs the stored one. With v
            // = 2 as a minimum, x = 3 and w = 2 give cart = 1.5, which is below 2, so x becomes 2
            // * 2 = 4. Comparing x itself with v would have left this point where it was.
            const double cart = x / q.w;
            // Both comparisons are strict, so a coordinate already equal to v is not rewritten.
            if (minimum ? v > cart : v < cart)
                x = q.w * v;
        }
        c.Cache.OnModify();
    }

} // namespace

// Flattens the curve onto z = 0. The member pointer passed to ZeroCoordinate selects which
// coordinate is cleared; the YZ and ZX versions differ from this one in that argument and in how
// they check the curve first.
void CNURBS_Curve_Modify::ProjectToPlaneXY()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlaneXY"))
    m_curve.Validate();
    ZeroCoordinate(m_curve, &CCtrlPoint::ref_z);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::ProjectToPlaneYZ()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlaneYZ"))
    m_curve.Validate();
    ZeroCoordinate(m_curve, &CCtrlPoint::ref_x);
    VUZ_FRAME_END
}

// Checks for knots instead of calling Validate as the XY and YZ versions do: a curve without knots
// passes through silently, with no cache notification either.
void CNURBS_Curve_Modify::ProjectToPlaneZX()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlaneZX"))
    if (m_curve.GetNumKnots() > 0)
        ZeroCoordinate(m_curve, &CCtrlPoint::ref_y);
    VUZ_FRAME_END
}

// Moves each point back along the normal by its signed distance from the plane. Dividing by the
// squared length of the normal makes that length cancel out. For origin z = 1, normal (0, 0, 2)
// and a point at z = 5, t = (4 * 2) / 4 = 2 and the new z is 5 - 2 * 2 = 1.
void CNURBS_Curve_Modify::ProjectToPlane(const CPlane3f& plane)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlane"))
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f nrm = plane.GetNormal();
    // One factor of each product is widened first, so the squares are formed and summed in double
    // precision.
    const double nn = static_cast<double>(nrm.x) * nrm.x + static_cast<double>(nrm.y) * nrm.y +
                      static_cast<double>(nrm.z) * nrm.z;
    const int n = m_curve.GetNumKnots() > 0 ? m_curve.GetNumCtrl() : 0;
    for (int i = 0; i < n; ++i) {
        CCtrlPoint& q = m_curve.get_CtrlPts(i);
        // t is fixed before any coordinate is written. The three setters below must all use the
        // value taken from the unmoved point.
        const double t = ((q.x - o.x) * nrm.x + (q.y - o.y) * nrm.y + (q.z - o.z) * nrm.z) / nn;
        q.RawSetX(q.x - nrm.x * t);
        q.RawSetY(q.y - nrm.y * t);
        q.RawSetZ(q.z - nrm.z * t);
    }
    m_curve.Cache.OnModify();
    VUZ_FRAME_END
}

// The body relies on two names it does not declare itself: the float parameter must be called v,
// and vuz_frame_name_ comes from VUZ_FRAME_BEGIN. Passing the latter on makes a zero-weight
// exception from ForceBound carry the name of the public method.
#define VUZ_CURVE_BOUND(NAME, COORD, MIN)                                 \
    {                                                                     \
        VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME(NAME))                            \
        ForceBound(m_curve, vuz_frame_name_, &CCtrlPoint::COORD, v, MIN); \
        VUZ_FRAME_END                                                     \
    }
// The flag selects the side: true lifts coordinates below v up to it, false brings those above v
// down to it. As in the transform block, each macro call is the full body of the signature before
// it.
void CNURBS_Curve_Modify::ForceMinX(float v)
    VUZ_CURVE_BOUND("ForceMinX", ref_x, true) void CNURBS_Curve_Modify::ForceMinY(float v)
        VUZ_CURVE_BOUND("ForceMinY", ref_y, true) void CNURBS_Curve_Modify::ForceMinZ(float v)
            VUZ_CURVE_BOUND("ForceMinZ", ref_z, true) void CNURBS_Curve_Modify::ForceMaxX(float v)
                VUZ_CURVE_BOUND("ForceMaxX", ref_x, false) void CNURBS_Curve_Modify::ForceMaxY(float v)
                    VUZ_CURVE_BOUND("ForceMaxY", ref_y, false) void CNURBS_Curve_Modify::ForceMaxZ(float v)
                        VUZ_CURVE_BOUND("ForceMaxZ", ref_z, false)
#undef VUZ_CURVE_BOUND

} // namespace VUZ
