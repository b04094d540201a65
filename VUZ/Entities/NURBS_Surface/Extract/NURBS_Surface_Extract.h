// The surface's extraction family: point meshes of the surface. Every mesh replaces the content of
// the given point set by sections whose points carry their normals and their (u, v).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CNURBS_Surface;
class CPointSet;

class VUZ_API CNURBS_Surface_Extract {
public:
    explicit CNURBS_Surface_Extract(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Extract(const CNURBS_Surface_Extract&) = delete;
    CNURBS_Surface_Extract& operator=(const CNURBS_Surface_Extract&) = delete;

    // num_u points inside every knot span in u and num_v in v (span ends never sampled); one
    // section per row of constant v. num_u < 1: the point set is left alone. The flag has no
    // effect.
    void PointMesh_KnotBased(int num_u, int num_v, CPointSet* pExtractedPtMesh, bool normals) const;
    // A grid whose parameter lines follow the curvature within the chordal tolerance and the
    // spacings, over the given percentages of the parameter ranges; flag true: one section per v
    // value running along u, false: one per u value running along v.
    void PointMesh_Curvature(float chordal_tolerance, float min_pt_spacing_u, float min_pt_spacing_v,
                             CPointSet* pExtractedPtMesh, int area_to_use_min_u, int area_to_use_max_u,
                             int area_to_use_min_v, int area_to_use_max_v, bool normals) const;
    // One section per knot line of u (inU true: lines of constant u) or of v, sampled along the
    // line by the chordal rule.
    void KnotLinePointMesh(float chordal_tolerance, CPointSet* pExtractedPtMesh, bool inU) const;
    // The parameter lists of the curvature rule over [su, eu] x [sv, ev].
    void ParamValuesBasedOnCurvature(float chordal_tolerance, float spacing_u, float spacing_v, CZPK_Array<float>& u_values,
                                     CZPK_Array<float>& v_values, float su, float sv, float eu, float ev) const;

private:
    CNURBS_Surface& m_surface;
};

} // namespace VUZ
