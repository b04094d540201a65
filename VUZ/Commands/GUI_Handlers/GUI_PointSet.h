// The point-set commands: registration of a point set onto a master entity, and the point sets
// extracted from selected point sets. A command object lives for one handler call.
#pragma once

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class VUZ_API GUI_PointSet : public CAbstractEntity {
public:
    GUI_PointSet() = default;
    ~GUI_PointSet() override;

    // ---- registration: the moved point set's motion kept as a new transform ----
    void RegisterToCPoints();
    void RegisterToPoints();
    void RegisterToCurve();
    void RegisterToSurface();
    void RegisterToTriangulation();

    // ---- extraction: one new point set per source ----
    void ExtractCrossSection();
    void ExtractRandom();
    void ExtractEveryNthPoint();
    void ExtractEveryNthScan();
    void ExtractSubset();
    void ExtractScanStartAndEnd();
    void ExtractCMass();
    void ExtractBoundingBoxPts();
    void ExtractOrientedBoundingBoxPts();

    // ---- extreme points: one-point sets ----
    void ExtractHighestPtX();
    void ExtractLowestPtX();
    void ExtractHighestPtY();
    void ExtractLowestPtY();
    void ExtractHighestPtZ();
    void ExtractLowestPtZ();

    // Analysis, edits, projection, smoothing and reduction
    void ComputeOrientedBoundingBox();
    void ErrorFromPoints();
    void ParameteriseFromVecPla();
    void ParameteriseFromVecCyl();
    void ParameteriseFromVecSph();
    void ErrorFromCurve();
    void ErrorFromSurface();
    void ErrorFromTriangulation();
    void MakeBasic();
    void MergeSections();
    void CloseProfile();
    void RemoveIndenticalConsecutive();
    void AddNoiseXYZ();
    void AddNoiseNormal();
    void SetStartPoint();
    void RemoveSelfIntersections();
    void InFillSections();
    void InFillSectionsSpiral();
    void InFillSpiral();
    void ProjectToPlaneXY();
    void ProjectToPlaneYZ();
    void ProjectToPlaneZX();
    void ProjectToVector();
    void ForceMinX();
    void ForceMaxX();
    void ForceMinY();
    void ForceMaxY();
    void ForceMinZ();
    void ForceMaxZ();
    void TrimByVectors();
    void SmoothScansAve();
    void SmoothMinAngle();
    void SmoothNormals();
    void SpacePointsUniformly();
    void UniformSpacingN();
    void PerformDataReductionDist();
    void PerformDataReductionChord();
    void ReverseDataReduction();
};

} // namespace VUZ
