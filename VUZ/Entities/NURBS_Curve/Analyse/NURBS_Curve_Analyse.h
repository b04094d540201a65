// The curve's analysis family: evaluation, basis coefficients and the chordal subdivision of
// parameter ranges.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CNURBS_Curve;
class CEntity;

class VUZ_API CNURBS_Curve_Analyse {
public:
    explicit CNURBS_Curve_Analyse(CNURBS_Curve& curve) : m_curve(curve) {}

    // C(u); outside the domain: reason 14 from the span search. Not validated.
    CPoint3f ComputePoint(double u) const;
    // The knot span holding u, after validating the curve.
    int ComputeKnotSpan(double u) const;
    // The order basis values at u divided by their weighted sum, so that C(u) is their sum times
    // the stored (weighted) control points *first ... *first + order - 1. Null coef: reason 0.
    void CalcCoef(double u, double* coef, int* first) const;
    // Moves *end towards start until the curve between them keeps within tol of its chord, the
    // mid-point is not nearer the chord than both third-points, and the chord is not longer than
    // max_chord_length.
    void ComputeClosestPointWithinTol(double tol, double start, double* end, double max_chord_length) const;
    // A rising list of parameters from u_start to u_end whose chords follow the curve within
    // chordal_tol, appended to *out (emptied first).
    void ComputeCurvatureVector(float chordal_tol, float max_chord_length, double u_start, double u_end,
                                CZPK_Array<float>* out) const;

private:
    CNURBS_Curve& m_curve;
};

// Whether the object's dynamic type is exactly CPointSet (false for null and derived classes).
VUZ_API bool IsPointSetObject(const CEntity* object);

} // namespace VUZ
