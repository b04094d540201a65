// The curve's extraction family: sampling the curve into point sets and the cached meshes.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;
class CPointSet;

class VUZ_API CNURBS_Curve_Extract {
public:
    explicit CNURBS_Curve_Extract(CNURBS_Curve& curve) : m_curve(curve) {}

    // Fills the first section of the point set with points spaced by curvature, each with
    // (parameter, 0) as its closest (u, v). Reason 0/1 for a null or non-point-set output, 14
    // for a tolerance or chord length not above 0; the set is untouched then.
    void CurvaturePointMesh(float chordal_tol, float max_chord_length, CPointSet* pCurvaturePts) const;
    // The cache's meshes (owned by the cache; valid until the curve changes).
    CPointSet* GetMesh() const;
    CPointSet* GetRenderMesh() const;

private:
    CNURBS_Curve& m_curve;
};

} // namespace VUZ
