// The surface's creation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CNURBS_Curve;
class CPointSet;
template <class T>
class CZPK_ObjectList;

class VUZ_API CNURBS_Surface_Create : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The flat bilinear patch on four corners (net order: (0,0), (1,0), (0,1), (1,1) in (u, v)),
    // num_ctrl_uv control points and the degree in both directions, clamped uniform knots. With
    // ptsOrdered false the corners are first reordered so that the first and fourth are opposite.
    // The corners' ordering works in millionths of a unit in 32 bits: corners farther than about
    // 2147 units from their centre along a principal axis are refused (ZPK_INVALID_PARAMETER, "ptsOrdered").
    void FromFourPoints(CPoint3f p0, CPoint3f p1, CPoint3f p2, CPoint3f p3, int num_ctrl_uv, int degree,
                        bool ptsOrdered);
    // The same with the corners as elements 0 to 3 of an array of exactly four points.
    void FromFourPoints(const CZPK_Array<CPoint3f>& pts, int num_ctrl_uv, int degree, bool ptsOrdered);
    // An 8 x 8 cubic rectangle in the plane of the points (all sections), along their first two
    // principal axes, reaching 10 % beyond their extent from the centre of mass. Fewer than 3
    // points, or collinear ones: ZPK_INVALID_PARAMETER.
    void FromPlanarPoints(const CPointSet& planarPts);

    // The surfaces below that reset (InterpolateScans, Revolved and the primitives, FromControlNet)
    // leave the result off its layer with the default settings; the others overwrite only the
    // geometry. Each builds apart and writes the surface once at the end, so a refusal or a failing
    // service leaves it as it was.

    // Coons patch of four boundary curves forming a loop, given in any order and direction; curv1
    // is the v = 0 edge with its direction. The curves are copied, raised to a common degree and
    // their facing ends pulled to their midpoints. A periodic curve: ZPK_INVALID_PARAMETER "curv1" ... "curv4";
    // no end within 1e9 of the reference end: ZPK_INVALID_PARAMETER "Boundary curves do not form a loop".
    void FromFourCurves(const CNURBS_Curve& curv1, const CNURBS_Curve& curv2, const CNURBS_Curve& curv3,
                        const CNURBS_Curve& curv4);
    // The same on the list's four curves (another count: ZPK_INVALID_PARAMETER "curves").
    void FromFourCurves(const CZPK_ObjectList<CNURBS_Curve>& curves);

    // Skinning through the section curves (U along them, V across them at chord-length
    // parameters of their first control points). Coincident successive first control points:
    // ZPK_INVALID_PARAMETER "Sections are coincident". Non-rational only when every section is.
    void Lofted(const CZPK_ObjectList<CNURBS_Curve>& sectionCurves, int orderV, double knot_reduction_factor);
    // Global interpolation of a regular grid of scan points; methods 0 chord length, 1 centripetal,
    // 2 uniform knots. One linear system of all control points.
    void InterpolateScans(const CPointSet& ptScans, int degree, int parametrisation_method);
    // Each section approximated by a curve of num_ctrl_pts control points, then lofted.
    void ApproximateScans(const CPointSet& multiScanPts, int num_ctrl_pts, int orderU, int orderV);

    // Ruled surface from curv1 (v = 0) to curv2, the second turned round when that brings the
    // curves closer; V is one Bezier span of the common degree.
    void FromTwoCurves(const CNURBS_Curve& curv1, const CNURBS_Curve& curv2);
    void FromTwoCurves(const CZPK_ObjectList<CNURBS_Curve>& curves);

    // Rational surface of revolution by revolution_angle degrees (0 ... 360) about the axis through
    // axisPt, one to four arcs. Every check comes before the reset.
    void Revolved(const CNURBS_Curve& profile, CPoint3f axisPt, CPoint3f axisDir, float revolution_angle);
    // A full turn with a non-rational V of the profile's degree on 10 control points. The profile's
    // degree must be below 10 (ZPK_INVALID_PARAMETER "profile").
    void RevolvedNonRational(const CNURBS_Curve& profile, CPoint3f axisPt, CPoint3f axisDir);
    // The profile moved from start to end, order_v (1 ... 50) control points across.
    void Extruded(const CNURBS_Curve& profile, CPoint3f start, CPoint3f end, int order_v);
    void Sphere(CPoint3f centre, float radius);
    // a: axis to the tube's centre circle; b: axis to the inner equator (tube radius a - b).
    void Torus(CPoint3f centre, CPoint3f axisDir, float a, float b);
    void Cylinder(CPoint3f bottom, CPoint3f top, float radius);
    void Cone(CPoint3f base, CPoint3f tip, float radius);

    // The profile swept along the rail refined to a chordal tolerance of 0.01; each cross section
    // is the one before turned by the change of tangent and moved with the rail.
    void SweptOnOneRail(const CNURBS_Curve& profile, const CNURBS_Curve& rail);
    // Not supported: a warning, and the surface stays as it was.
    void SweptOnTwoRails(const CNURBS_Curve& profile, const CNURBS_Curve& rail1, const CNURBS_Curve& rail2);

    // The grid's points as control points (section s = V row s), clamped uniform knots, weights 1.
    void FromControlNet(const CPointSet& ctrlNet, int degree);
};

} // namespace VUZ
