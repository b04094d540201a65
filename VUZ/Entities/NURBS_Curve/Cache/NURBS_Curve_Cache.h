// Derived data of a NURBS curve: centre and extent of the control polygon, the point mesh sampled
// by curvature (closest-parameter searches start from it), the finer render mesh, a closest-point
// search structure over the point mesh and the Greville abscissae. A change of any control point
// or knot drops them all.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;
class CPointSet;
class CClosestPointVector;

// The reference of a curve helper to its curve.
class VUZ_API CNURBS_Curve_Support {
public:
    explicit CNURBS_Curve_Support(CNURBS_Curve& curve) : m_curve(curve) {}

protected:
    CNURBS_Curve& m_curve;
};

class VUZ_API CNURBS_Curve_Cache : public CNURBS_Curve_Support, public CCache_Base {
public:
    // Installs OnModify on the control points and on the knots.
    explicit CNURBS_Curve_Cache(CNURBS_Curve& curve);
    // Takes its callbacks off the arrays, which outlive it, and frees its items.
    ~CNURBS_Curve_Cache();

    // Every item computed again on demand; centre and extent untouched.
    void Reset();
    // Reset, then centre and extent back to the marker.
    void OnModify();

    // Chordal tolerance 0.001, chords up to 10000. Kept by the cache; an empty mesh left by a
    // failed fill is returned as it is.
    CPointSet* GetMesh();
    // Chordal tolerance 1e-5 times the extent's diagonal; failures pass unchanged.
    CPointSet* GetRenderMesh();
    // Over the point mesh's first section, sorted on x; null without a point mesh.
    CClosestPointVector* GetSearchVector();
    // One float per control point.
    float* GetGrevPts();

    // The control polygon's box, which contains the curve. No control points: ZPK_INDEX_OUT_OF_RANGE.
    void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) override;
    // The mean of the Cartesian control points.
    void ComputeCentreOfMass(CPoint3f* centre) override;

private:
    void Init();
    void Free();

    CPointSet* m_pMesh;
    CPointSet* m_pRenderMesh;
    float* m_pGrevPts;
    CClosestPointVector* m_pSearchVector;
};

} // namespace VUZ
