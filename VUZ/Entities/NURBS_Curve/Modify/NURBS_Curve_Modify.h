// The curve's modification family: transforms, projections and bounds, end conditions, knot
// insertion and removal, degree elevation and reduction, reparameterisation, reversal, smoothing,
// rebuilding and the compatibility of curve lists. Each acts on the family's curve in place.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_CtrlPoint.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CMatrix4;
class CPlane3f;
template <class T>
class CZPK_ObjectList;

class VUZ_API CNURBS_Curve_Modify : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // ---- transforms (radians); exceptions of the matrix pass unchanged, the curve untouched ----
    void Transform(const CMatrix4& m);
    void Rotate(double ax, double ay, double az);
    void Rotate(CPoint3f angles);
    void RotateX(double a);
    void RotateY(double a);
    void RotateZ(double a);
    // The rotation taking direction from onto direction to, about centre.
    void RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre);
    // By angle about the axis through centre, in the argument order of CMatrix4::RotateAbout and
    // of the other families.
    void RotateAbout(CPoint3f axis, double angle, CPoint3f centre);
    void Scale(CPoint3f s);
    void Scale(double sx, double sy, double sz);
    void ScaleX(double s);
    void ScaleY(double s);
    void ScaleZ(double s);
    void Translate(double tx, double ty, double tz);
    void Translate(CPoint3f t);
    void TranslateX(double t);
    void TranslateY(double t);
    void TranslateZ(double t);
    void MirrorX();
    void MirrorY();
    void MirrorZ();

    // ---- projections and bounds on the stored control points ----
    // ProjectToPlane goes along the plane's normal (any length); weights neither read nor changed.
    // ForceMin and ForceMax move Cartesian coordinates beyond the value onto it, weights kept. A
    // weight of 0: ZPK_GEOMETRY_UNHANDLED with nothing changed.
    VUZ_DECLARE_MODIFY_PROJECTIONS_AND_BOUNDS

    // ---- ends ----
    // A periodic curve becomes its clamped form on the same domain; others are left alone.
    void Clamp();
    // A clamped curve becomes unclamped on the same domain and is marked periodic.
    void Unclamp();
    // Both end control points become their average (all four components).
    void Close();
    // Closes an open curve with C(p-1) continuity across the seam: a clamped curve comes back
    // clamped, a periodic one stays periodic. Fewer than 2p control points: a warning, and a
    // clamped curve is only closed as Close does. Built on a working curve.
    void CloseSmooth();
    // Only clears the closed flag.
    void Open();

    // ---- knots ----
    // Declines silently for times < 1, times > degree or a multiplicity that would pass the degree.
    void InsertKnot(double u_value, int times);
    // One occurrence removed without a shape check. The end parameter: nothing changes and
    // "0 Knots removed from the curve" is shown; the start of a clamped curve: ZPK_INDEX_OUT_OF_RANGE.
    void RemoveKnot(double u_value);
    void RemoveKnotAtIndex(int index);
    // Every interior knot whose removal keeps the curve within its tolerance, left to right.
    void RemoveRedundantKnots();
    // Drops one occurrence and one control point; the others are not recomputed.
    void LowerKnotMultiplicityAtU(double u_value);
    void RemoveKnotMultiplicities();

    // ---- degree ----
    void ElevateDegree();
    // Beyond the curve's tolerance: a warning and no change.
    void ReduceDegree();
    // One Bézier segment of degree p (p + 1 points) to degree p - 1 (p points) and its error bound.
    static void DegreeReductionBezierSection(CCtrlPoint* bpts, CCtrlPoint* rbpts, float* maxError, int p);

    // ---- whole curve ----
    void Reparameterise(double start, double end);
    void Reverse();
    void Smooth(int iterations);
    // A clamped curve on a uniform knot vector of the given number of spans (forced removals).
    void Rebuild(int spans);
    // Extends the curve by a straight cubic piece of the given length along the end (start)
    // tangent, joined with one junction knot removed. Distance outside [1e-6, 1e9]: ZPK_PARAMETER_OUT_OF_RANGE.
    void ExtrapolateEnd(double distance);
    void ExtrapolateStart(double distance);

    // ---- lists of curves ----
    static void MakeDegreeUniform(CZPK_ObjectList<CNURBS_Curve>* pCurves);
    static void MakeCurvesCompatible(CZPK_ObjectList<CNURBS_Curve>* pCurves);
    // Thinned common knots: distinct interior values closer than (1 / largest knot count) × factor
    // to the last kept one are removed from every curve; kept values reach every curve with their
    // merged multiplicity.
    static void MakeCurvesCompatibleApprox(CZPK_ObjectList<CNURBS_Curve>* pCurves, double knot_reduction_factor);

private:
    // merged := sorted union of knots and merged, each value with the larger multiplicity.
    static void MergeTwoKnotVectors(const CZPK_Array<double>& knots, CZPK_Array<double>* merged);
};

// How many entries of the ascending array equal *value exactly.
VUZ_API int ComputeMultiplicity(const double* value, const double* sorted, int n);

} // namespace VUZ
