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

    // Inserts the value num_insertions times (row by row, the net keeps its shape up to the float
    // blending factors); the other direction's knots come back through float. A count below 1 or
    // a knot raised above the degree: nothing changes. Outside the domain: reason 5 "u_value"
    // ("v_value"); the V twin tests the range before the count.
    void InsertKnotAtU(double u_value, int num_insertions);
    void InsertKnotAtV(double v_value, int num_insertions);
    // Removes one occurrence of the knot without a removability test; both knot vectors come back
    // through float. Outside [start, end) : reason 5 "u_value" ("v_value"); no knot: reason 14.
    void RemoveKnotAtU(double u_value);
    void RemoveKnotAtV(double v_value);
    // The same for the knot at that index; outside the knots: reason 5 "u_index" ("v_index").
    void RemoveKnotAtUIndex(int u_index);
    void RemoveKnotAtVIndex(int v_index);
    // One pass over the interior knots removing what stays within the surface's tolerance in
    // every row.
    void RemoveRedundantKnotsInU();
    void RemoveRedundantKnotsInV();
    // U, then V; exceptions pass as those threw them.
    void RemoveRedundantKnotsInUV();

    // Exchanges the directions: net transposed; orders, knots (through float), closed and periodic
    // flags trade places.
    void SwapUV();
    // Runs the direction backwards: knots mirrored within their range (through float), net reversed.
    void ReverseU();
    void ReverseV();
    // Maps the direction's range onto [start, end]; only its knots change (through float).
    // end <= start: reason 14; periodic in that direction: reason 9.
    void ReparameteriseU(double start_value, double end_value);
    void ReparameteriseV(double start_value, double end_value);

    // ---- knot multiplicity lowering ----
    // Drops the first occurrence of the knot and the control row before it; nothing is blended, so
    // the shape changes. The other direction's knots come back through float. Outside the domain:
    // reason 5 "u_value" ("v_value"); no such knot: reason 14; the first knot: reason 4.
    void LowerKnotMultiplicityAtU(double u_value);
    void LowerKnotMultiplicityAtV(double v_value);
    // Lowers every run of equal interior knots (found in float) to a single knot.
    void RemoveKnotMultiplicitiesInU();
    void RemoveKnotMultiplicitiesInV();
    void RemoveKnotMultiplicitiesInUV();

private:
    CNURBS_Surface& m_surface;
};

} // namespace VUZ
