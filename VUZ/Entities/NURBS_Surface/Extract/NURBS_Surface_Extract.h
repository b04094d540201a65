// The surface's extraction family: point meshes of the surface. Every mesh replaces the content of
// the given point set by sections whose points carry their normals and their (u, v).
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CNURBS_Curve;
class CPointSet;
class CLineSet;
class CTriangulation;
class CPlane3f;
template <class T>
class CZPK_ObjectList;

class VUZ_API CNURBS_Surface_Extract : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // num_u points inside every knot span in u and num_v in v (span ends never sampled); one
    // section per row of constant v. num_u < 1: the point set is left alone. The flag has no
    // effect.
    void PointMesh_KnotBased(int num_u, int num_v, CPointSet* pExtractedPtMesh, bool normals) const;
    // num_points samples at uniformly random (u, v) in one section; the flag seeds the library's
    // generator from the clock, else with 1 (the same samples every call). Below 1: untouched.
    void PointMesh_Random(int num_points, CPointSet* pExtractedPtMesh, bool seed_from_clock) const;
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
    void ParamValuesBasedOnCurvature(float chordal_tolerance, float spacing_u, float spacing_v,
                                     CZPK_Array<float>& u_values, CZPK_Array<float>& v_values, float su, float sv,
                                     float eu, float ev) const;

    // Copies of the cache's render mesh, registration mesh and knot lines (built first when not
    // cached), with their normals and (u, v); the target keeps its name, layer and lists.
    void RenderingPointMesh(CPointSet* pExtractedPtMesh) const;
    void RegistrationPointMesh(CPointSet* pExtractedPtMesh) const;
    void KnotLinesInU(CPointSet* pKnotLinesU) const;
    void KnotLinesInV(CPointSet* pKnotLinesV) const;
    // The render mesh triangulated row by row (each cell split along (s, k + 1)-(s + 1, k)).
    void Triangulation(CTriangulation* pExtractedTris) const;
    // The cache's render mesh, still owned by the cache; the surface is not validated.
    CPointSet* GetRenderMesh() const;
    // The surface over [u_start, u_end] x [v_start, v_end] exactly, as a clamped surface of the same
    // orders (boundaries brought to full multiplicity on a working copy).
    void Patch(double u_start, double u_end, double v_start, double v_end, CNURBS_Surface* pExtractedSurf) const;
    // The section polylines with the plane, one section each, at the spacing and pulled onto the
    // surface until within tolerance (at most 30 passes, then the warning "Did not meet tolerance").
    void CrossSection(const CPlane3f& plane, float point_spacing, float tolerance, CPointSet* pSectionPts) const;

    // The Cartesian control points, one section per v index running along u.
    void CtrlPoints(CPointSet* pCtrlPts) const;
    // The control net as lines: every line along u (rows of v index in turn), then along v.
    void CtrlNetLines(CLineSet* pCtrlNet) const;
    // The same over the surface points at the Greville abscissae; lines with an end outside the
    // parameter range are left out.
    void GrevilleNetLines(CLineSet* pGrevNet) const;
    // A regular grid over the given percentages of the ranges: points_per_section points in each
    // of num_sections sections; flag true: sections of constant v, false: of constant u. A count of
    // 1 samples the lower bound of the area in that direction. A percentage outside [0, 100]:
    // ZPK_PARAMETER_OUT_OF_RANGE; fewer than 0 points per section: ZPK_INDEX_OUT_OF_RANGE; both before the set is touched.
    void PointMesh_Regular(int points_per_section, int num_sections, CPointSet* pExtractedPtMesh, int area_to_use_min_u,
                           int area_to_use_max_u, int area_to_use_min_v, int area_to_use_max_v,
                           bool rows_along_u) const;
    // The surface at the Greville abscissae: section j, point i for control point (i, j); entries
    // whose abscissa lies outside the range stay zero.
    void GrevillePoints(CPointSet* pGrevPts) const;
    // The exact iso-curve of constant u (a curve in v) or of constant v, from a refined working
    // copy; the surface is not changed. Outside the range: ZPK_PARAMETER_OUT_OF_RANGE, curve untouched.
    void CurveAtU(double u_value, CNURBS_Curve* pCurvAtU) const;
    void CurveAtV(double v_value, CNURBS_Curve* pCurvAtV) const;
    // Appends the iso-curves at the start, every distinct inner knot and the end of that
    // direction; collapsed ones are left out. Degree 0: ZPK_INVALID_PARAMETER before anything is made.
    void WireframeCurvesInU(CZPK_ObjectList<CNURBS_Curve>* pWireframeU) const;
    void WireframeCurvesInV(CZPK_ObjectList<CNURBS_Curve>* pWireframeV) const;
    // The knots of that direction, end knots included, replacing what the array held.
    void KnotVectorU(CZPK_Array<double>* pKnotsU) const;
    void KnotVectorV(CZPK_Array<double>* pKnotsV) const;
};

} // namespace VUZ
