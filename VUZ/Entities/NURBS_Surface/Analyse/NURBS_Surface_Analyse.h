// The surface's analysis family: evaluation, the tensor-product basis coefficients, the closest
// (u, v) searches and the chordal step search along a parameter segment.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Analyse {
public:
    explicit CNURBS_Surface_Analyse(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Analyse(const CNURBS_Surface_Analyse&) = delete;
    CNURBS_Surface_Analyse& operator=(const CNURBS_Surface_Analyse&) = delete;

    // S(u, v); with a normal pointer also the unit normal there ((0, 0, 0) at a degenerate point,
    // reversed while the surface's normals are flipped). A value outside the domain by more than
    // 1e-6: reason 14.
    CPoint3f ComputePointAtUV(double u, double v, CPoint3f* normal) const;
    // The (orderU x orderV) products of the basis values at (u, v) divided by the weighted sum,
    // position j * orderU + i for u index i and v index j; *index the linear control index
    // (v * number in U + u) of position 0. They multiply the stored (weighted) coordinates.
    void ComputeCoefficiantUnweighted(double u, double v, double* coef, int* index) const;
    // The (u, v) of the surface point closest to point, searched from start within the domain.
    CPoint2f ComputeClosestUV(CPoint3f point, CPoint2f start) const;
    // The same from the (u, v) of the nearest sample of the cache's registration mesh; hint as
    // CClosestPointVector::FindClosestQuick. No registration mesh: reason 24.
    CPoint2f ComputeClosestUV(CPoint3f point, int* hint = nullptr) const;
    // Halves (*pEndU, *pEndV) towards (start_u, start_v) until the surface between them keeps
    // within tol of its chord and half the chord is at most min_dist_between_two_pts.
    void ComputeClosestPointWithinTol(double tol, double start_u, double start_v, double* pEndU, double* pEndV,
                                      double min_dist_between_two_pts) const;

private:
    CNURBS_Surface& m_surface;
};

} // namespace VUZ
