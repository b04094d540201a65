// The surface's analysis family: knot queries, evaluation, the tensor-product basis coefficients,
// the closest (u, v) searches and the chordal step search along a parameter segment. The hot
// queries open only their trace object and let exceptions pass unchanged.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class VUZ_API CNURBS_Surface_Analyse : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The knot span of the value (Validate first; within 1e-6 of an end counts as that end, the end
    // belongs to the last non-empty span; outside: ZPK_INVALID_PARAMETER).
    int ComputeKnotSpanU(double u) const;
    int ComputeKnotSpanV(double v) const;
    // How many knots equal the value exactly; outside the domain: ZPK_PARAMETER_OUT_OF_RANGE "parameter_value".
    int ComputeKnotMultiplicityU(double u) const;
    int ComputeKnotMultiplicityV(double v) const;

    // S(u, v); with a normal pointer also the unit normal there ((0, 0, 0) at a degenerate point,
    // reversed while the surface's normals are flipped). A value outside the domain by more than
    // 1e-6: ZPK_INVALID_PARAMETER.
    CPoint3f ComputePointAtUV(double u, double v, CPoint3f* normal) const;
    // The (orderU x orderV) products of the basis values at (u, v) divided by the weighted sum,
    // position j * orderU + i for u index i and v index j; *index the linear control index
    // (v * number in U + u) of position 0. They multiply the stored (weighted) coordinates.
    void ComputeCoefficiantUnweighted(double u, double v, double* coef, int* index) const;
    // The rational basis values R_ij (each product also times its weight), for Cartesian points.
    void ComputeCoefficiantWeighted(double u, double v, double* coef, int* index) const;
    // dS/du and dS/dv; every output is checked before anything is written (ZPK_NULL_PARAMETER).
    void ComputeFirstDerivativesAtUV(double u, double v, CPoint3f* pUFirstDeriv, CPoint3f* pVFirstDeriv) const;
    void ComputePointAndDerivatives(double u, double v, CPoint3f* pPt, CPoint3f* pUDeriv, CPoint3f* pVDeriv) const;
    // The (u, v) of the surface point closest to point, searched from start within the domain.
    CPoint2f ComputeClosestUV(CPoint3f point, CPoint2f start) const;
    // The same from the (u, v) of the nearest sample of the cache's registration mesh; hint as
    // CClosestPointVector::FindClosestQuick. No registration mesh: ZPK_STD_EXCEPTION.
    CPoint2f ComputeClosestUV(CPoint3f point, int* hint = nullptr) const;
    // The surface point (and normal when asked) at the sample-started closest (u, v).
    CPoint3f ComputeClosestPoint(CPoint3f point, CPoint3f* normal) const;
    // Halves (*pEndU, *pEndV) towards (start_u, start_v) until the surface between them keeps
    // within tol of its chord and half the chord is at most min_dist_between_two_pts.
    void ComputeClosestPointWithinTol(double tol, double start_u, double start_v, double* pEndU, double* pEndV,
                                      double min_dist_between_two_pts) const;

    // The area of the surface over [u_start, u_end] x [v_start, v_end]: the patch sampled by the
    // curvature rule and triangulated row by row. Its three working entities are ordinary named
    // entities while they exist (each call advances the default names) and are destroyed before
    // it returns.
    double ComputeArea(double u_start, double u_end, double v_start, double v_end, double chordal_tolerance,
                       double min_pt_spacing_u, double min_pt_spacing_v) const;
    // True when the two u boundary lines come closer at mid-v than the two v boundary lines at
    // mid-u (no tolerance).
    bool IsClosedInU() const;
    // The control point of linear index v * number in U + u lies on the net's boundary. Outside
    // the net: ZPK_PARAMETER_OUT_OF_RANGE "ctrlPtIndex".
    bool IsPointOnEdge(int ctrlPtIndex) const;
    // The entity's approximate size plus the surface object itself, in bytes.
    int GetApproxSize() const;

    // The longest (shortest) knot span over the iso-curves at the distinct knot values, U lines
    // before V lines, each span's arc length within tolerance. Curve index 1 is the start line.
    // Nothing longer than 0: the longest leaves span_index and curve_index as they were.
    double FindMaxLengthKnotSpan(int* span_index, int* curve_index, bool* found_on_u, double tolerance);
    double FindMinLengthKnotSpan(int* span_index, int* curve_index, bool* found_on_u, double tolerance);
};

} // namespace VUZ
