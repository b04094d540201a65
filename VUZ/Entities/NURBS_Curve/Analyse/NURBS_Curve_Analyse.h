// The curve's analysis family: evaluation, knot queries, basis coefficients, the chordal
// subdivision of parameter ranges and the closest-parameter searches.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CEntity;
class CClosestPointVector;

class VUZ_API CNURBS_Curve_Analyse : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // C(u); outside the domain: ZPK_INVALID_PARAMETER from the span search. Not validated.
    CPoint3f ComputePoint(double u) const;
    // The knot span holding u, after validating the curve.
    int ComputeKnotSpan(double u) const;
    // The number of knots exactly equal to u; outside the domain: ZPK_PARAMETER_OUT_OF_RANGE. Not validated.
    int ComputeKnotMultiplicity(double u) const;
    // Second derivative of the B-spline through the Cartesian control points into *out (not
    // checked for null); zero below degree 2. Not validated; outside the domain: ZPK_INVALID_PARAMETER.
    void ComputeCurvature(double u, CPoint3f* out) const;
    // The tangent's projection into the plane across the z (axis 0), x (1) or y (2) axis, turned a
    // quarter turn and normalised; any other axis leaves the tangent itself in *out.
    void ComputeNormal(double u, int axis, CPoint3f* out) const;
    // The cache's Greville abscissae, one per control point (owned by the cache).
    float* GetGrevPts() const;
    // The entity's own approximate size plus that of the families.
    int GetApproxSize() const;
    // The single basis function N(i, degree) at u over the float knots knots[0 .. m], in single
    // precision. m = 0, null knots or degree 0: ZPK_GEOMETRY_UNHANDLED.
    static double CalcBasisFunction(int i, double u, int degree, int m, float* knots);
    // The order basis values at u divided by their weighted sum, so that C(u) is their sum times
    // the stored (weighted) control points *first ... *first + order - 1. Null coef: ZPK_NULL_PARAMETER.
    void CalcCoef(double u, double* coef, int* first) const;
    // Moves *end towards start until the curve between them keeps within tol of its chord, the
    // mid-point is not nearer the chord than both third-points, and the chord is not longer than
    // max_chord_length.
    void ComputeClosestPointWithinTol(double tol, double start, double* end, double max_chord_length) const;
    // A rising list of parameters from u_start to u_end whose chords follow the curve within
    // chordal_tol, appended to *out (emptied first).
    void ComputeCurvatureVector(float chordal_tol, float max_chord_length, double u_start, double u_end,
                                CZPK_Array<float>* out) const;

    // First derivative of the B-spline through the Cartesian control points; not normalised,
    // not validated; outside the domain: ZPK_INVALID_PARAMETER.
    CPoint3f ComputeTangent(double u) const;
    // The cache's search structure over the point mesh (owned by the cache; null without mesh).
    CClosestPointVector* GetSearchVector() const;
    // The parameter of the curve point nearest p: seeded from the nearest mesh sample, refined by
    // CalcClosestU. No point mesh: ZPK_STD_EXCEPTION.
    float ComputeClosestUToPoint(CPoint3f p) const;
    // C(ComputeClosestUToPoint(p)).
    CPoint3f ComputeClosestPointToPoint(CPoint3f p) const;
    // Seeded from the foot on the nearest mesh segment (the first of equally near ones).
    float ComputeClosestUToPointUsingLineSeg(CPoint3f p) const;
    // A stationary point of the distance by Newton-Raphson from the nearest sample; a seed within
    // 0.001 of an end takes CalcClosestU instead. No convergence: ZPK_MATH_UNHANDLED.
    double ComputeClosestUToPointUsingNewtonRaphson(CPoint3f p) const;

    // The rotation carrying the twist-free frame at u_start to the one at u_end (either order).
    void ComputeSweepRotation(double u_start, double u_end, CMatrix4* pRotation) const;
    // p -> (p - C(u_start)) * rotation + C(u_end); u_start must be below u_end.
    void ComputeSweepTransformation(double u_start, double u_end, CMatrix4* pTranformation) const;
    // num_increments sweep rotations over equal parameter steps, appended to *pRotations; with
    // incremental false each carries the frame at u_start to the end of its step. The inner step
    // ends are floats, the outer ones exact.
    void ComputeMultipleSweepRotations(double u_start, double u_end, int num_increments,
                                       CZPK_Array<CMatrix4>* pRotations, bool incremental) const;
    // The same with sweep transformations.
    void ComputeMultipleSweepTransformations(double u_start, double u_end, int num_increments,
                                             CZPK_Array<CMatrix4>* pTranformations, bool incremental) const;
    // Sum of the chords over the chordal-tolerance subdivision between the two parameters, in
    // single precision; 0 when they lie within 1e-6. Outside the domain, in reverse order or a
    // tolerance not above 0: ZPK_INVALID_PARAMETER.
    float ComputeDistanceAlongCurve(float chordal_tolerance, double u_start, double u_end) const;
    // The parameter where the length from the curve's start reaches length, by regula falsi in
    // single precision. A length outside [0, total]: ZPK_INVALID_PARAMETER; no convergence within
    // max_iterations, or a stalled search further than 0.001 from it: ZPK_STD_EXCEPTION.
    float ComputeParameterAtLength(float chordal_tolerance, float length, int max_iterations) const;
    // The longest (shortest) knot span by arc length and its index (that of its first knot) in
    // *span_index; empty spans other than the first are skipped, ties keep the first. One
    // "span: %d, len=%lf" debug line per span measured.
    double FindMaxLengthKnotSpan(int* span_index, double chordal_tolerance) const;
    double FindMinLengthKnotSpan(int* span_index, double chordal_tolerance) const;
};

// Whether the object's dynamic type is exactly CPointSet (false for null and derived classes).
VUZ_API bool IsPointSetObject(const CEntity* object);
// Whether the object's dynamic type is exactly CNURBS_Curve (false for null and derived classes).
VUZ_API bool IsCNURBS_Curve(const CEntity* object);
// Whether the object's dynamic type is exactly CNURBS_Surface (false for null and derived classes).
VUZ_API bool IsCNURBS_Surface(const CEntity* object);
// Always true: CMatrix4 has no virtual functions, so only its static type can be compared.
VUZ_API bool IsMatrix4Object(const CMatrix4* object);
// Whether the array's dynamic type is exactly CZPK_Array<CMatrix4> (false for null).
VUZ_API bool IsMatrix4ArrayObject(const CZPK_Array_Base<CMatrix4>* object);

} // namespace VUZ
