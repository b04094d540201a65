// The surface's modification family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CNURBS_Surface;
class CPointSet;

class VUZ_API CNURBS_Surface_Modify {
public:
    explicit CNURBS_Surface_Modify(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Modify(const CNURBS_Surface_Modify&) = delete;
    CNURBS_Surface_Modify& operator=(const CNURBS_Surface_Modify&) = delete;

    // Through the surface's Transform: the rotation that turns direction from onto to, about point.
    void RotateAbout(CPoint3f from, CPoint3f to, CPoint3f point);

    // Pull the control net onto the points: each iteration solves x, y and z of every control point
    // by least squares against the points at their closest (u, v), then parameterises the points
    // again; degrees, knots and weights stay. Every point of every section ends with its closest
    // (u, v), point and error against the final surface, also for 0 iterations.
    // Checks, in order, before anything changes: the surface (Validate); iterations outside
    // [0, 1000000000]: reason 5 "num_fitting_iterations"; null points: reason 0, not exactly a point
    // set: reason 1, no points: reason 14, all naming "pPointsToFitTo".
    // The open fit uses the points of all sections and weighs in the surface's Alpha and Beta.
    void FitOpenSurfaceToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations);
    // The fit of a surface wrapped in u (its last order - 1 columns repeat its first ones), from the
    // points of the first section only. Not closed in u: reason 9 "Surface not closed in u". A net
    // that matches worse across its u seam than across its v seam is left as it is, with a warning.
    void FitClosedSurfaceToPoints(CPointSet* pPointsToFitTo, int num_fitting_iterations);

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
