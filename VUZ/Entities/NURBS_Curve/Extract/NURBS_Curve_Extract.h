// The curve's extraction family: sampling the curve into point sets and the cached meshes.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CPointSet;

class VUZ_API CNURBS_Curve_Extract : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // C and C' at the ends of the domain, after validating the curve; tangents not normalised.
    CPoint3f StartPoint() const;
    CPoint3f EndPoint() const;
    CPoint3f StartTangent() const;
    CPoint3f EndTangent() const;

    // The set emptied, then one section of the Cartesian control points. Every weight is checked
    // first: a zero weight throws with the set untouched.
    void CtrlPoints(CPointSet* pCtrlPts) const;
    // The set emptied, then one section of the curve points at the Greville abscissae.
    void GrevillePoints(CPointSet* pGrevillePts) const;
    // num_pts points evenly spaced in the parameter (rounded to float) into the first section,
    // the tangent in each normal; later sections stay. num_pts < 1: ZPK_INVALID_PARAMETER.
    void RegularPointMesh(int num_pts, CPointSet* pRegularPts) const;
    // pts_per_knot_span points strictly inside every non-empty knot span into the first section.
    // Fewer than 1, or a span outside the domain (periodic curve): ZPK_INVALID_PARAMETER, the set untouched.
    void KnotBasedPointMesh(int pts_per_knot_span, CPointSet* pKnotBasedPts) const;
    // Every knot, end knots repeated as stored; the array's content is replaced.
    void KnotVector(CZPK_Array<double>* pKnots) const;

    // Fills the first section of the point set with points spaced by curvature, each with
    // (parameter, 0) as its closest (u, v). ZPK_NULL_PARAMETER/ZPK_INVALID_POINTER for a null or non-point-set output, 14
    // for a tolerance or chord length not above 0; the set is untouched then.
    void CurvaturePointMesh(float chordal_tol, float max_chord_length, CPointSet* pCurvaturePts) const;
    // The cache's meshes (owned by the cache; valid until the curve changes).
    CPointSet* GetMesh() const;
    CPointSet* GetRenderMesh() const;

    // The piece [u_start, u_end] as a clamped curve of the same degree keeping its knot values;
    // the output may be the owning curve. Built apart, so a failure leaves the output as it was.
    void CurveSegment(double u_start, double u_end, CNURBS_Curve* pExtractedCurve);
    // Curve points near the changes of bending sense, found over 1000 steps and refined by
    // bisection, in increasing parameter order in one section.
    void InflexionPoints(CPointSet* pInflexionPts) const;
    // Chord midpoints of a 100-point sampling where the turning sense about the normal flips.
    void InflexionPoints_planar(CPoint3f normal, CPointSet* pInflexionPts) const;

private:
    // Whether [a, b] may hold an inflexion: the tangent turns by more than 10 degrees or the
    // binormal flips.
    bool CurvatureChangeForSegment(double a, double b) const;
    // An inflexion parameter in [a, b] by bisection to 0.0001, or -1.
    float ApproximateInflexionPoint(double a, double b) const;
};

} // namespace VUZ
