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

    // Axes, features, segmentation, clipping, arcs and profiles
    void ExtractPrincipalAxes();
    void ExtractPrincipalPrimary();
    void ExtractPrincipalSecondary();
    void ExtractPrincipalTertiary();
    void ExtractCircle();
    void ExtractSphere();
    void SegmentAtPointNumber();
    void SegmentErrorValue();
    void SegmentPlaneInZ();
    void SegmentClipHorizontal();
    void SegmentClipVertical();
    void SegmentClipCylindrical();
    void SegmentClipCutter();
    void CreateFromThreePointArc();
    void CreateProfileFromPoints();
    void CreateFromProfileScans();
    // ---- offsets, view and properties, section edits and explode ----
    void Offset();
    void ZovTypeOffsetNegX();
    void ZovTypeOffsetNegY();
    void ZovTypeOffsetNegZ();
    void ZovTypeOffsetPosX();
    void ZovTypeOffsetPosY();
    void ZovTypeOffsetPosZ();
    void ViewPoints();
    void ViewScans();
    void ViewConnectedSections();
    void ViewDetails();
    void PropertiesShort();
    void PropertiesLong();
    void PropertiesSize();
    void InFillProfile();
    void InFillMaxDistance();
    void UnifyScanDirection();
    void BiToUniDirection();
    void ReverseScanDirection();
    void ReverseScanOrder();
    void SplitSectionsAboutPlane();
    void UnifyNumberOfPoints();
    void SortSections();
    void Explode();
    // ---- creation, extraction and fitting, segmentation and merge ----
    void CreateFromUserInput();
    void CreateFromCurrentOrigin();
    void FindScans();
    void CreateSphere();
    void CreateCylinder();
    void CreateCuboid();
    void CreateCone();
    void CreateTorus();
    void CreateCircle();
    void ExtractClosestPts();
    void ExtractScansInXYZ();
    void ExtractBoundingBoxSurfs();
    void ExtractOrientedBoundingBoxSurfs();
    void ClosestPointsBetweenSections();
    void DebugClosestPoints();
    void DebugNormals();
    void ApproximateScans();
    void InterpolateScans();
    void SegmentScans();
    void SegmentOctants();
    void FindPatches();
    void SegmentLayersX();
    void SegmentLayersY();
    void SegmentLayersZ();
    void SegmentLayersByVector();
    // axis 0 X, 1 Y, 2 Z, 3 along the selected vector; the sources are replaced by their layers.
    void SegmentLayers(int axis, int layers);
    void SegmentByVectors();
    void Merge();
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
