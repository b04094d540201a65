// The NURBS curve entity: the curve data as a live entity with a cache of derived data, the seven
// operation families, the closest-parameter search, the least-squares fits of the control points
// to a parameterised point set and the degree elevation of a single Bézier section.
//
// Reset and Copy touch only the curve data: name, layer, render type and materials stay.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/NURBS_Curve/Create/NURBS_Curve_Create.h"
#include "VUZ/Entities/NURBS_Curve/Debug/NURBS_Curve_Debug.h"
#include "VUZ/Entities/NURBS_Curve/Extract/NURBS_Curve_Extract.h"
#include "VUZ/Entities/NURBS_Curve/Merge/NURBS_Curve_Merge.h"
#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify.h"
#include "VUZ/Entities/NURBS_Curve/Segment/NURBS_Curve_Segment.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Curve_Base.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_Entity.h"

namespace VUZ {

class CNURBS_Curve;
class CPointSet;
VUZ_EXTERN_NURBS_ENTITY(CNURBS_Curve, CNURBS_Curve_Base);

class VUZ_API CNURBS_Curve : public CNURBS_Entity<CNURBS_Curve, CNURBS_Curve_Base> {
public:
    // Every entity list, the current layer, the curve list; "Curve-%.3d"; locked by its creator.
    CNURBS_Curve();
    // Only the given curve list (none for null), out of the entity lists, on no layer, unnamed;
    // takes no name number.
    explicit CNURBS_Curve(CParallelLinkListHeader<CNURBS_Curve>* list);
    // As the default form, then a copy of the other's curve data.
    CNURBS_Curve(const CNURBS_Curve& other);
    CNURBS_Curve& operator=(const CNURBS_Curve& other);
    ~CNURBS_Curve() override;

    // No control points or knots, order -1, flags false, render type 3; the entity part stays.
    void Reset();
    // Flags, knots and control points of the other (homogeneous, as stored).
    void Copy(const CNURBS_Curve& other);

    // Every control point by the matrix (homogeneous), weights and knots kept; one cache notice.
    void Transform(const CMatrix4& m) override;
    // Handed to the curve block parser.
    void ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version) override;
    // Handed to the curve block parser; the version is not used.
    void ExportVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, int version) override;
    // Accepts only 3.
    bool SetRenderType(ERenderType type) override;
    // A curve keeps no error statistics.
    CErrorStats* GetErrorStats() const override { return nullptr; }
    void Properties(bool full) const override;
    using CRealEntity::Properties;

    // Eight lines: counts, flags and the parameter range.
    void Details() const;

    // Squared distance between *p and the curve point at u; the first argument is the curve.
    // A null curve or point: ZPK_NULL_PARAMETER "Null Pointer".
    static float DistToCurvStatic(void* curve, double u, CPoint3f* p);
    // The parameter of the curve point closest to *p, searched from *startU within the curve's
    // range and written to *resultU (both may be the same float). Null arguments: ZPK_NULL_PARAMETER.
    void CalcClosestU(CPoint3f* p, float* startU, float* resultU) const;

    // Least-squares fit of the stored x, y, z to the points at their closest parameters, solved
    // directly (normal equations, Cholesky). Weights, knots and order stay. Input problems and
    // a singular system are warnings with the curve unchanged.
    void FitToPoints1(const CPointSet* points);
    // The same with a smoothing term (each control point held near its current neighbourhood),
    // solved by Gauss-Seidel; solvable where control points have no points near them.
    void FitToPoints2(const CPointSet* points);
    // One degree more for a curve that is one Bézier section (as many control points as its
    // order); any other curve: ZPK_INVALID_PARAMETER with the curve unchanged.
    void DegreeElevationBezierSection();

    CNURBS_Curve_Cache Cache;
    CNURBS_Curve_Analyse Analyse;
    CNURBS_Curve_Create Create;
    CNURBS_Curve_Debug Debug;
    CNURBS_Curve_Extract Extract;
    CNURBS_Curve_Merge Merge;
    CNURBS_Curve_Modify Modify;
    CNURBS_Curve_Segment Segment;

protected:
    // A new listed curve holding a copy of this one.
    CRealEntity* Copy() override;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CNURBS_Curve, "class VUZ::CNURBS_Curve")
