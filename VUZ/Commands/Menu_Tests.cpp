// The Tests menu (development machines only): "RUN ALL TESTS", the group runs, one popup per test
// class, and the row ranges the runner reads.
#include "VUZ/Commands/MenuTable.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/vuz_test/TestRunner.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestLaunch.inl"

namespace VUZ {

namespace {

#define VUZ_MISC_TEST_ROW(member) TestMemberRow<CMisc_tests, &CMisc_tests::member>(#member, "Test_CMisc_" #member)

// The rows of each popup, in menu order.
const sMenuRow kMiscRows[] = {
    VUZ_MISC_TEST_ROW(AngleFromTwoVecsInPlane_000),
    VUZ_MISC_TEST_ROW(DistPointToTri_000),
    VUZ_MISC_TEST_ROW(DistLineSegToLineSeg_000),
    VUZ_MISC_TEST_ROW(EigenUsingJacobi_000),
    VUZ_MISC_TEST_ROW(ExceptionTest),
    VUZ_MISC_TEST_ROW(VUZ_ArrayTest_000),
    VUZ_MISC_TEST_ROW(VUZ_ArrayTest_001),
    VUZ_MISC_TEST_ROW(VUZ_ArrayTest_002),
    VUZ_MISC_TEST_ROW(VUZ_ArrayTest_003),
    VUZ_MISC_TEST_ROW(VUZ_GetApproxSize_000),
    VUZ_MISC_TEST_ROW(VUZ_InBuilt_000),
    VUZ_MISC_TEST_ROW(VUZ_MatrixTest_000),
    VUZ_MISC_TEST_ROW(VUZ_MatrixTest_001),
    VUZ_MISC_TEST_ROW(VUZ_MemTest_000),
    VUZ_MISC_TEST_ROW(VUZ_QueueTest_000),
    VUZ_MISC_TEST_ROW(VUZ_RangeTest_000),
    VUZ_MISC_TEST_ROW(VUZ_RangeTest_001),
    VUZ_MISC_TEST_ROW(VUZ_StackTest_000),
    VUZ_MISC_TEST_ROW(VUZ_StringTest_000),
    VUZ_MISC_TEST_ROW(VUZ_TimeTest_000),
    VUZ_MISC_TEST_ROW(InterpolateTest_000),
    VUZ_MISC_TEST_ROW(LinearSystemTest_000),
    VUZ_MISC_TEST_ROW(PlaneTest_000),
    VUZ_MISC_TEST_ROW(RootFinding_000),
    VUZ_MISC_TEST_ROW(SingleObjectsTest_000),
    VUZ_MISC_TEST_ROW(TriTriIntersect_000),
    VUZ_MISC_TEST_ROW(VectorArraySearch_000),
    VUZ_MISC_TEST_ROW(TriPlaneIntersect),
    VUZ_MISC_TEST_ROW(Matrix4Test_000),
};

#undef VUZ_MISC_TEST_ROW

#define VUZ_POINTSET_TEST_ROW(member)                                                              \
    TestMemberRow<CPointSet_tests, &CPointSet_tests::member>(#member, "Test_PointSet_" #member)

// In menu order; the rows of further point-set tests go between these.
const sMenuRow kPointSetRows[] = {
    VUZ_POINTSET_TEST_ROW(AddNoise_000),
    VUZ_POINTSET_TEST_ROW(AddPoint_000),
    VUZ_POINTSET_TEST_ROW(AddUserData_000),
    VUZ_POINTSET_TEST_ROW(BiToUniDirection_000),
    VUZ_POINTSET_TEST_ROW(ByPlaneInZ_000),
    VUZ_POINTSET_TEST_ROW(CalcClusterCentreOfMass_000),
    VUZ_POINTSET_TEST_ROW(CalcClusterMedian_000),
    VUZ_POINTSET_TEST_ROW(CalcOffsetPoint_000),
    VUZ_POINTSET_TEST_ROW(CalcPrincipalAxes_000),
    VUZ_POINTSET_TEST_ROW(ClosestPointToPoint_000),
    VUZ_POINTSET_TEST_ROW(ClosestPointToVector_000),
    VUZ_POINTSET_TEST_ROW(ClosestPointToVector_001),
    VUZ_POINTSET_TEST_ROW(CloseProfile_000),
    VUZ_POINTSET_TEST_ROW(ComputeAnchors_000),
    VUZ_POINTSET_TEST_ROW(ComputeClosestPointBetweenSections_000),
    VUZ_POINTSET_TEST_ROW(ComputePolygonArea_000),
    VUZ_POINTSET_TEST_ROW(ContainsData_000),
    VUZ_POINTSET_TEST_ROW(Copy_000),
    VUZ_POINTSET_TEST_ROW(CreateArcFromThreePoints_000),
    VUZ_POINTSET_TEST_ROW(CreateFromArray_000),
    VUZ_POINTSET_TEST_ROW(CreateFromMatrix_000),
    VUZ_POINTSET_TEST_ROW(CreatePrismatics_000),
    VUZ_POINTSET_TEST_ROW(CreateProfilePoints_000),
    VUZ_POINTSET_TEST_ROW(CreateProfileIntersections_000),
    VUZ_POINTSET_TEST_ROW(ErrorFromCurve_000),
    VUZ_POINTSET_TEST_ROW(ErrorFromLines_000),
    VUZ_POINTSET_TEST_ROW(ErrorFromPoints_000),
    VUZ_POINTSET_TEST_ROW(ErrorFromSurface_000),
    VUZ_POINTSET_TEST_ROW(ErrorFromTriangulation_000),
    VUZ_POINTSET_TEST_ROW(ExtractArrays_000),
    VUZ_POINTSET_TEST_ROW(ExtractBoundingBoxPts_000),
    VUZ_POINTSET_TEST_ROW(ExtractCircle_000),
    VUZ_POINTSET_TEST_ROW(ExtractClosestPts_000),
    VUZ_POINTSET_TEST_ROW(ExtractCrossSection_000),
    VUZ_POINTSET_TEST_ROW(ExtractEveryNth_000),
    VUZ_POINTSET_TEST_ROW(ExtractEveryNth_001),
    VUZ_POINTSET_TEST_ROW(ExtractEveryNthScan_000),
    VUZ_POINTSET_TEST_ROW(ExtractFarthestPointFromVector_000),
    VUZ_POINTSET_TEST_ROW(ExtractLowerHigherPoints_000),
    VUZ_POINTSET_TEST_ROW(ExtractOrientedBoundingBoxPts_000),
    VUZ_POINTSET_TEST_ROW(ExtractPointsOnPlane_000),
    VUZ_POINTSET_TEST_ROW(ExtractPrincipal_000),
    VUZ_POINTSET_TEST_ROW(ExtractPrincipalAxes_000),
    VUZ_POINTSET_TEST_ROW(ExtractRandom_000),
    VUZ_POINTSET_TEST_ROW(ExtractScanStartAndEnd_000),
    VUZ_POINTSET_TEST_ROW(ExtractSphere_000),
    VUZ_POINTSET_TEST_ROW(ExtractSubset_000),
    VUZ_POINTSET_TEST_ROW(Force_000),
    VUZ_POINTSET_TEST_ROW(GetMinMaxPointXYZ_000),
    VUZ_POINTSET_TEST_ROW(GetMinMaxPointXYZAtSection_000),
    VUZ_POINTSET_TEST_ROW(GetMinMaxPointXYZIndex_000),
    VUZ_POINTSET_TEST_ROW(GetMinMaxPointXYZIndexAtSection_000),
    VUZ_POINTSET_TEST_ROW(InFillProfile_000),
    VUZ_POINTSET_TEST_ROW(InFillSections_000),
    VUZ_POINTSET_TEST_ROW(InFillSectionsSpiral_000),
    VUZ_POINTSET_TEST_ROW(InFillSpiral_000),
    VUZ_POINTSET_TEST_ROW(InterpolateScan_000),
    VUZ_POINTSET_TEST_ROW(Merge_000),
    VUZ_POINTSET_TEST_ROW(Merge_001),
    VUZ_POINTSET_TEST_ROW(MergeSections_000),
    VUZ_POINTSET_TEST_ROW(Offset2D_000),
    VUZ_POINTSET_TEST_ROW(Offset_000),
    VUZ_POINTSET_TEST_ROW(ParameteriseFromCurve_000),
    VUZ_POINTSET_TEST_ROW(ParameteriseFromSpineCurve_000),
    VUZ_POINTSET_TEST_ROW(ParameteriseFromSurface_000),
    VUZ_POINTSET_TEST_ROW(ParameteriseFromVecCyl_000),
    VUZ_POINTSET_TEST_ROW(ParameteriseFromVecPla_000),
    VUZ_POINTSET_TEST_ROW(ParameteriseFromVecSph_000),
    VUZ_POINTSET_TEST_ROW(ParameteriseLinearDistance_000),
    VUZ_POINTSET_TEST_ROW(PerformDataReductionChord_000),
    VUZ_POINTSET_TEST_ROW(PerformDataReductionDist_000),
    VUZ_POINTSET_TEST_ROW(PitchCircleDiameter_000),
    VUZ_POINTSET_TEST_ROW(PitchCircleDiameter_001),
    VUZ_POINTSET_TEST_ROW(Project_Out_Back_000),
    VUZ_POINTSET_TEST_ROW(ProjectToPlane_000),
    VUZ_POINTSET_TEST_ROW(ProjectToPlaneYZ_000),
    VUZ_POINTSET_TEST_ROW(ProjectToPlaneZX_000),
    VUZ_POINTSET_TEST_ROW(RegisterToPoints_000),
    VUZ_POINTSET_TEST_ROW(RegisterToCPoints_000),
    VUZ_POINTSET_TEST_ROW(RegisterToCurve_000),
    VUZ_POINTSET_TEST_ROW(RegisterToSurface_000),
    VUZ_POINTSET_TEST_ROW(RegisterToTriangulation_000),
    VUZ_POINTSET_TEST_ROW(RemoveDataExtended_000),
    VUZ_POINTSET_TEST_ROW(RemovePoint_000),
    VUZ_POINTSET_TEST_ROW(RemoveIdenticalConsecutive_000),
    VUZ_POINTSET_TEST_ROW(RemoveSection_000),
    VUZ_POINTSET_TEST_ROW(RemoveSelfIntersections_000),
    VUZ_POINTSET_TEST_ROW(ZovTypeOffset_000),
    VUZ_POINTSET_TEST_ROW(ReverseDataReduction_000),
    VUZ_POINTSET_TEST_ROW(ReverseSectionOrder_000),
    VUZ_POINTSET_TEST_ROW(ReverseScanDirection_000),
    VUZ_POINTSET_TEST_ROW(ScansInXYZ_000),
    VUZ_POINTSET_TEST_ROW(SegmentAtPointNumber_000),
    VUZ_POINTSET_TEST_ROW(SegmentByVectors_000),
    VUZ_POINTSET_TEST_ROW(SegmentClipping_000),
    VUZ_POINTSET_TEST_ROW(SegmentErrorValue_000),
    VUZ_POINTSET_TEST_ROW(Segmentlayers_000),
    VUZ_POINTSET_TEST_ROW(SegmentMultipleScansOnAverageDist_000),
    VUZ_POINTSET_TEST_ROW(SegmentOctants_000),
    VUZ_POINTSET_TEST_ROW(SegmentPatchFinder_000),
    VUZ_POINTSET_TEST_ROW(SegmentScans_000),
    VUZ_POINTSET_TEST_ROW(SetAllColour_000),
    VUZ_POINTSET_TEST_ROW(SetStartPoint_000),
    VUZ_POINTSET_TEST_ROW(SmoothMinAngle_000),
    VUZ_POINTSET_TEST_ROW(SmoothNormals_000),
    VUZ_POINTSET_TEST_ROW(SmoothParameters_000),
    VUZ_POINTSET_TEST_ROW(SmoothScansAve_000),
    VUZ_POINTSET_TEST_ROW(SmoothScansAve_001),
    VUZ_POINTSET_TEST_ROW(SortSections_000),
    VUZ_POINTSET_TEST_ROW(SplitSectionsAboutPlane_000),
    VUZ_POINTSET_TEST_ROW(TransformationTests_000),
    VUZ_POINTSET_TEST_ROW(TriangulateOrderedScans_000),
    VUZ_POINTSET_TEST_ROW(TriangulationProfile_000),
    VUZ_POINTSET_TEST_ROW(Trim_000),
    VUZ_POINTSET_TEST_ROW(UniformSpacing_000),
    VUZ_POINTSET_TEST_ROW(UniformSpacingN_000),
    VUZ_POINTSET_TEST_ROW(UnifyNumberOfPoints_000),
    VUZ_POINTSET_TEST_ROW(UnifyScanDirection_000),
};

#undef VUZ_POINTSET_TEST_ROW

#define VUZ_LINESET_TEST_ROW(member)                                                               \
    TestMemberRow<CLineSet_tests, &CLineSet_tests::member>(#member, "Test_LineSet_" #member)

const sMenuRow kLineSetRows[] = {
    VUZ_LINESET_TEST_ROW(AddLine_000),
    VUZ_LINESET_TEST_ROW(AddLinesFromBoundingBox_000),
    VUZ_LINESET_TEST_ROW(Copy_000),
    VUZ_LINESET_TEST_ROW(CreatePointSet_000),
    VUZ_LINESET_TEST_ROW(CreatePointSet_MidPoint_000),
    VUZ_LINESET_TEST_ROW(SetColour_000),
    VUZ_LINESET_TEST_ROW(TransformationTests_000),
    VUZ_LINESET_TEST_ROW(ProjectToPlaneXY_000),
    VUZ_LINESET_TEST_ROW(ProjectToPlaneYZ_000),
    VUZ_LINESET_TEST_ROW(ProjectToPlaneZX_000),
    VUZ_LINESET_TEST_ROW(ProjectToPlane_000),
    VUZ_LINESET_TEST_ROW(ForceMinMax_000),
};

#undef VUZ_LINESET_TEST_ROW

#define VUZ_VECTOR_TEST_ROW(member)                                                                \
    TestMemberRow<CVector_tests, &CVector_tests::member>(#member, "Test_Vector_" #member)

const sMenuRow kVectorRows[] = {
    VUZ_VECTOR_TEST_ROW(VectorMiscTests_000),
    VUZ_VECTOR_TEST_ROW(GeneratePlaneSurface_000),
    VUZ_VECTOR_TEST_ROW(MergeVectors_000),
    VUZ_VECTOR_TEST_ROW(MergeVectors_001),
    VUZ_VECTOR_TEST_ROW(ProjectToPlane_000),
    VUZ_VECTOR_TEST_ROW(SegmentVectors_000),
    VUZ_VECTOR_TEST_ROW(SegmentVectorsIntoN_000),
    VUZ_VECTOR_TEST_ROW(CreateFromInterpolationBetweenVectors_000),
    VUZ_VECTOR_TEST_ROW(CreateRadialVectors_000),
    VUZ_VECTOR_TEST_ROW(TransformationTests_000),
};

#undef VUZ_VECTOR_TEST_ROW
#define VUZ_CURVE_TEST_ROW(member)                                                                 \
    TestMemberRow<CNURBS_Curve_tests, &CNURBS_Curve_tests::member>(#member, "Test_NURBS_Curve_" #member)

const sMenuRow kCurveRows[] = {
    VUZ_CURVE_TEST_ROW(CalcBasisFunctions_000),
    VUZ_CURVE_TEST_ROW(Clamp_000),
    VUZ_CURVE_TEST_ROW(ClampClosed_000),
    VUZ_CURVE_TEST_ROW(Close_000),
    VUZ_CURVE_TEST_ROW(ComputeClosestUToPointUsingLineSeg_000),
    VUZ_CURVE_TEST_ROW(ComputeCurvature_000),
    VUZ_CURVE_TEST_ROW(ComputeDistanceAlongCurve_000),
    VUZ_CURVE_TEST_ROW(ComputeMultipleSweepRotations_000),
    VUZ_CURVE_TEST_ROW(ComputeMultipleSweepRotations_001),
    VUZ_CURVE_TEST_ROW(ComputeMultipleSweepTransformations_000),
    VUZ_CURVE_TEST_ROW(ComputeMultipleSweepTransformations_001),
    VUZ_CURVE_TEST_ROW(ComputeNormal_000),
    VUZ_CURVE_TEST_ROW(ComputeKnotSpan_000),
    VUZ_CURVE_TEST_ROW(ComputeParameterAtLength_000),
    VUZ_CURVE_TEST_ROW(ComputePoint_000),
    VUZ_CURVE_TEST_ROW(ComputeSweepRotation_000),
    VUZ_CURVE_TEST_ROW(ComputeSweepTransformation_000),
    VUZ_CURVE_TEST_ROW(ComputeTangent_000),
    VUZ_CURVE_TEST_ROW(Copy_000),
    VUZ_CURVE_TEST_ROW(CreateConics_000),
    VUZ_CURVE_TEST_ROW(CreateCurvApproximateScan_000),
    VUZ_CURVE_TEST_ROW(CreateCurvApproximateScans_000),
    VUZ_CURVE_TEST_ROW(CreateCurvatureMesh_000),
    VUZ_CURVE_TEST_ROW(CreateCurvControlNet_000),
    VUZ_CURVE_TEST_ROW(CreateCurveTwoPoints_000),
    VUZ_CURVE_TEST_ROW(CreateCurvFourPoints_000),
    VUZ_CURVE_TEST_ROW(CreateKnotBasedMesh_000),
    VUZ_CURVE_TEST_ROW(CreateRegularMesh_000),
    VUZ_CURVE_TEST_ROW(CurveSegment_000),
    VUZ_CURVE_TEST_ROW(DegreeElevation_000),
    VUZ_CURVE_TEST_ROW(DegreeElevation_001),
    VUZ_CURVE_TEST_ROW(DegreeReduction_001),
    VUZ_CURVE_TEST_ROW(DegreeReduction_002),
    VUZ_CURVE_TEST_ROW(EndTangent_000),
    VUZ_CURVE_TEST_ROW(ExtractControlNet_000),
    VUZ_CURVE_TEST_ROW(ExtractControlPoints_000),
    VUZ_CURVE_TEST_ROW(ExtractGrevilleNet_000),
    VUZ_CURVE_TEST_ROW(ExtractGrevillePoints_000),
    VUZ_CURVE_TEST_ROW(ExtractInflexionPoints_000),
    VUZ_CURVE_TEST_ROW(ExtractInflexionPointsPlanar_000),
    VUZ_CURVE_TEST_ROW(ExtractMesh_000),
    VUZ_CURVE_TEST_ROW(ExtractRenderMesh_000),
    VUZ_CURVE_TEST_ROW(ExtractVectorNormals_000),
    VUZ_CURVE_TEST_ROW(Extrapolate_000),
    VUZ_CURVE_TEST_ROW(FindClosestPoint_000),
    VUZ_CURVE_TEST_ROW(FindClosestU_000),
    VUZ_CURVE_TEST_ROW(FindMaxLengthKnotSpan_000),
    VUZ_CURVE_TEST_ROW(FindMinLengthKnotSpan_000),
    VUZ_CURVE_TEST_ROW(FindMultiplicity_000),
    VUZ_CURVE_TEST_ROW(ForceBounds_000),
    VUZ_CURVE_TEST_ROW(GetEndPoint_000),
    VUZ_CURVE_TEST_ROW(GetStartPoint_000),
    VUZ_CURVE_TEST_ROW(InsertKnot_000),
    VUZ_CURVE_TEST_ROW(InterpolateScan_001),
    VUZ_CURVE_TEST_ROW(LowerKnotMultiplicityAtU_000),
    VUZ_CURVE_TEST_ROW(Merge_000),
    VUZ_CURVE_TEST_ROW(ProjectToPlane_000),
    VUZ_CURVE_TEST_ROW(ProjectToPlane_001),
    VUZ_CURVE_TEST_ROW(Rebuild_000),
    VUZ_CURVE_TEST_ROW(RemoveAllKnots_000),
    VUZ_CURVE_TEST_ROW(RemoveKnot_000),
    VUZ_CURVE_TEST_ROW(RemoveKnotAtIndex_000),
    VUZ_CURVE_TEST_ROW(RemoveKnotMultiplicities_000),
    VUZ_CURVE_TEST_ROW(Reparameterise_000),
    VUZ_CURVE_TEST_ROW(Reverse_000),
    VUZ_CURVE_TEST_ROW(Smooth_000),
    VUZ_CURVE_TEST_ROW(SplitAtU_000),
    VUZ_CURVE_TEST_ROW(StartTangent_000),
    VUZ_CURVE_TEST_ROW(TransformationTests_000),
    VUZ_CURVE_TEST_ROW(Unclamp_000),
    VUZ_CURVE_TEST_ROW(UnclampClosed_000),
};

#undef VUZ_CURVE_TEST_ROW

#define VUZ_TRIANGULATION_TEST_ROW(member)                                                         \
    TestMemberRow<CTriangulation_tests, &CTriangulation_tests::member>(#member, "Test_Triangulation_" #member)

// In menu order; the rows of further triangulation tests go between these.
const sMenuRow kTriangulationRows[] = {
    VUZ_TRIANGULATION_TEST_ROW(CalcSmoothNormals_000),
    VUZ_TRIANGULATION_TEST_ROW(CheckIntegrity_000),
    VUZ_TRIANGULATION_TEST_ROW(CheckForDuplicateTris_000),
    VUZ_TRIANGULATION_TEST_ROW(ComputeAreaAndVolume_000),
    VUZ_TRIANGULATION_TEST_ROW(ComputeNumEdges_000),
    VUZ_TRIANGULATION_TEST_ROW(ComputePointsPerUnitArea_000),
    VUZ_TRIANGULATION_TEST_ROW(ComputeReentrant_000),
    VUZ_TRIANGULATION_TEST_ROW(ComputeWhetherTrisIntersect_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateFromCurveAndRadii_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateFromExtrudedProfile_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateFromOrigAndOffset_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateFromPointsAndIndices_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateFromRevolvedProfile_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateRegularSolid_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateUsingAnchorPoints_000),
    VUZ_TRIANGULATION_TEST_ROW(CreateUsingOffsetFromTris_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorFromCylinder_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorFromPoint_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorFromSurface_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorFromTriangulation_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorFromLine_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorFromVecPla_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorFromVecSph_000),
    VUZ_TRIANGULATION_TEST_ROW(ErrorStats_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractCMass_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractCylindricalCrossSection_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractEdgePoints_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractEdges_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractFlaggedTris_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractNeighborPointIndices_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractOrderedCrossSection_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractOrderedCrossSection_001),
    VUZ_TRIANGULATION_TEST_ROW(ExtractOrderedSingleEdge_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractPointMesh_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractPointSet_000),
    VUZ_TRIANGULATION_TEST_ROW(ExtractPointSubSet_000),
    VUZ_TRIANGULATION_TEST_ROW(FillHole_000),
    VUZ_TRIANGULATION_TEST_ROW(FillSmallHoles_000),
    VUZ_TRIANGULATION_TEST_ROW(FindClosestTriToVector_000),
    VUZ_TRIANGULATION_TEST_ROW(FlagEdgeTriangles_000),
    VUZ_TRIANGULATION_TEST_ROW(FlagLargeAspectRatioTriangles_000),
    VUZ_TRIANGULATION_TEST_ROW(FlagTrianglesInProximityOfCurve_000),
    VUZ_TRIANGULATION_TEST_ROW(FlagTrianglesInRegion_000),
    VUZ_TRIANGULATION_TEST_ROW(FlagTrianglesOppositeVector_000),
    VUZ_TRIANGULATION_TEST_ROW(FlipFlags_000),
    VUZ_TRIANGULATION_TEST_ROW(FloodFillColour_000),
    VUZ_TRIANGULATION_TEST_ROW(GetNormalInProximity_000),
    VUZ_TRIANGULATION_TEST_ROW(Heal_000),
    VUZ_TRIANGULATION_TEST_ROW(Heal_001),
    VUZ_TRIANGULATION_TEST_ROW(IsEdge_000),
    VUZ_TRIANGULATION_TEST_ROW(IsTriangleOnEdge_000),
    VUZ_TRIANGULATION_TEST_ROW(MakeBasic_000),
    VUZ_TRIANGULATION_TEST_ROW(MarkEdgeTriangles_000),
    VUZ_TRIANGULATION_TEST_ROW(MergeBasic_000),
    VUZ_TRIANGULATION_TEST_ROW(MergeOrdered_000),
    VUZ_TRIANGULATION_TEST_ROW(MergeParts_000),
    VUZ_TRIANGULATION_TEST_ROW(MergeParts_001),
    VUZ_TRIANGULATION_TEST_ROW(MergeParts_002),
    VUZ_TRIANGULATION_TEST_ROW(MoveVerticesOfTypeToStart_000),
    VUZ_TRIANGULATION_TEST_ROW(Offset_000),
    VUZ_TRIANGULATION_TEST_ROW(ProjectAndOffset_000),
    VUZ_TRIANGULATION_TEST_ROW(ProjectBack_000),
    VUZ_TRIANGULATION_TEST_ROW(ProjectEdgePointsToPlane_000),
    VUZ_TRIANGULATION_TEST_ROW(ProjectOut_000),
    VUZ_TRIANGULATION_TEST_ROW(ProjectToTriangulation_000),
    VUZ_TRIANGULATION_TEST_ROW(RegisterToTriangulation_000),
    VUZ_TRIANGULATION_TEST_ROW(RemoveLargeTris_000),
    VUZ_TRIANGULATION_TEST_ROW(RemoveLayers_000),
    VUZ_TRIANGULATION_TEST_ROW(RemoveReentrant_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentByClippingPlane_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentByCurvature_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentByCylinder_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentByPlane_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentByPlane_001),
    VUZ_TRIANGULATION_TEST_ROW(SegmentConnectedRegions_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentErrorValue_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentTypeRegions_000),
    VUZ_TRIANGULATION_TEST_ROW(SegmentTypeRegions_001),
    VUZ_TRIANGULATION_TEST_ROW(SetTypeForRange_000),
    VUZ_TRIANGULATION_TEST_ROW(ShowPointsToTris_000),
    VUZ_TRIANGULATION_TEST_ROW(Smoothing_000),
    VUZ_TRIANGULATION_TEST_ROW(SmoothUsingRecursionDepth_000),
    VUZ_TRIANGULATION_TEST_ROW(SplitSurface_000),
    VUZ_TRIANGULATION_TEST_ROW(Stitching_000),
    VUZ_TRIANGULATION_TEST_ROW(SwapPoints_000),
    VUZ_TRIANGULATION_TEST_ROW(TransformationTests_000),
    VUZ_TRIANGULATION_TEST_ROW(TriangulateRegularMesh_000),
    VUZ_TRIANGULATION_TEST_ROW(TrisAndOffset_000),
    VUZ_TRIANGULATION_TEST_ROW(TrisLevelSet_000),
    VUZ_TRIANGULATION_TEST_ROW(UnifyNormals_000),
};

#undef VUZ_TRIANGULATION_TEST_ROW

#define VUZ_SURFACE_TEST_ROW(member)                                                               \
    TestMemberRow<CNURBS_Surface_tests, &CNURBS_Surface_tests::member>(#member, "Test_NURBS_Surface_" #member)

const sMenuRow kSurfaceRows[] = {
    VUZ_SURFACE_TEST_ROW(AddNoiseXYZ_000),
    VUZ_SURFACE_TEST_ROW(CalcBasisFunctions_000),
    VUZ_SURFACE_TEST_ROW(CalcBasisDerivs_000),
    VUZ_SURFACE_TEST_ROW(CalcClosestUV_000),
    VUZ_SURFACE_TEST_ROW(CalcDerivs_000),
    VUZ_SURFACE_TEST_ROW(CalcPoint_000),
    VUZ_SURFACE_TEST_ROW(CalcPointAndDeriv_000),
    VUZ_SURFACE_TEST_ROW(CheckSpace_000),
    VUZ_SURFACE_TEST_ROW(ClampClosedU_000),
    VUZ_SURFACE_TEST_ROW(ClampClosedV_000),
    VUZ_SURFACE_TEST_ROW(ClampU_000),
    VUZ_SURFACE_TEST_ROW(ClampV_000),
    VUZ_SURFACE_TEST_ROW(ComputeArea_000),
    VUZ_SURFACE_TEST_ROW(Cone_000),
    VUZ_SURFACE_TEST_ROW(Copy_000),
    VUZ_SURFACE_TEST_ROW(CreateCurvatureMesh_000),
    VUZ_SURFACE_TEST_ROW(CreateKnotBasedMesh_000),
    VUZ_SURFACE_TEST_ROW(CreateKnotLineMesh_000),
    VUZ_SURFACE_TEST_ROW(CreateRandomMesh_000),
    VUZ_SURFACE_TEST_ROW(CreateRegularMesh_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfControlNet_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfExtrude_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfExtrude_001),
    VUZ_SURFACE_TEST_ROW(CreateSurfFourCurves_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfFourPoints_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfLoft_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfLoft_001),
    VUZ_SURFACE_TEST_ROW(CreateSurfLoftApprox_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfPlanarPoints_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfRevolve_000),
    VUZ_SURFACE_TEST_ROW(CreateRevolved_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfApproximateScans_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfSweep1Curve_000),
    VUZ_SURFACE_TEST_ROW(CreateSurfTwoCurves_000),
    VUZ_SURFACE_TEST_ROW(Cylinder_000),
    VUZ_SURFACE_TEST_ROW(ExtractControlNet_000),
    VUZ_SURFACE_TEST_ROW(ExtractControlPoints_000),
    VUZ_SURFACE_TEST_ROW(ExtractCrossSection_000),
    VUZ_SURFACE_TEST_ROW(ExtractCurveAtU_000),
    VUZ_SURFACE_TEST_ROW(ExtractCurveAtV_000),
    VUZ_SURFACE_TEST_ROW(ExtractGrevilleNet_000),
    VUZ_SURFACE_TEST_ROW(ExtractGrevillePoints_000),
    VUZ_SURFACE_TEST_ROW(ExtractKnotLinesU_000),
    VUZ_SURFACE_TEST_ROW(ExtractKnotLinesV_000),
    VUZ_SURFACE_TEST_ROW(ExtractKnotVectorU_000),
    VUZ_SURFACE_TEST_ROW(ExtractKnotVectorV_000),
    VUZ_SURFACE_TEST_ROW(ExtractMesh_000),
    VUZ_SURFACE_TEST_ROW(ExtractPatch_000),
    VUZ_SURFACE_TEST_ROW(ExtractRegistrationMesh_000),
    VUZ_SURFACE_TEST_ROW(ExtractRenderMesh_000),
    VUZ_SURFACE_TEST_ROW(ExtractTriangulation_000),
    VUZ_SURFACE_TEST_ROW(ExtractWireframeU_000),
    VUZ_SURFACE_TEST_ROW(ExtractWireframeV_000),
    VUZ_SURFACE_TEST_ROW(Extrapolate_U_V_000),
    VUZ_SURFACE_TEST_ROW(Extrapolate_U_001),
    VUZ_SURFACE_TEST_ROW(Extrapolate_V_002),
    VUZ_SURFACE_TEST_ROW(FindClosestPoint_000),
    VUZ_SURFACE_TEST_ROW(FindClosestUV_000),
    VUZ_SURFACE_TEST_ROW(FindKnotIndex_000),
    VUZ_SURFACE_TEST_ROW(FindKnotIndexU_000),
    VUZ_SURFACE_TEST_ROW(FindKnotIndexV_000),
    VUZ_SURFACE_TEST_ROW(FindKnotSpanU_000),
    VUZ_SURFACE_TEST_ROW(FindKnotSpanV_000),
    VUZ_SURFACE_TEST_ROW(FindMaxLengthKnotSpan_000),
    VUZ_SURFACE_TEST_ROW(FindMinLengthKnotSpan_000),
    VUZ_SURFACE_TEST_ROW(FindMultiplicityU_000),
    VUZ_SURFACE_TEST_ROW(FindMultiplicityV_000),
    VUZ_SURFACE_TEST_ROW(FitIterClosed_000),
    VUZ_SURFACE_TEST_ROW(FitIterOpen_000),
    VUZ_SURFACE_TEST_ROW(InsertKnotU_000),
    VUZ_SURFACE_TEST_ROW(InsertKnotV_000),
    VUZ_SURFACE_TEST_ROW(InterpolateScans_000),
    VUZ_SURFACE_TEST_ROW(IsClosedInU_000),
    VUZ_SURFACE_TEST_ROW(IsEdgePoint_000),
    VUZ_SURFACE_TEST_ROW(LowerMultiplicityAtU_000),
    VUZ_SURFACE_TEST_ROW(LowerMultiplicityAtV_000),
    VUZ_SURFACE_TEST_ROW(Merge_000),
    VUZ_SURFACE_TEST_ROW(Merge_001),
    VUZ_SURFACE_TEST_ROW(OffsetApproximate_000),
    VUZ_SURFACE_TEST_ROW(ProjectToPointSet_000),
    VUZ_SURFACE_TEST_ROW(RebuildSurfaceU_000),
    VUZ_SURFACE_TEST_ROW(RebuildSurfaceU_001),
    VUZ_SURFACE_TEST_ROW(RebuildSurfaceV_000),
    VUZ_SURFACE_TEST_ROW(RebuildSurfaceV_001),
    VUZ_SURFACE_TEST_ROW(RegisterToPointSet_000),
    VUZ_SURFACE_TEST_ROW(RegisterToSurface_000),
    VUZ_SURFACE_TEST_ROW(RegisterToTriangulation_000),
    VUZ_SURFACE_TEST_ROW(RemoveAllKnotsU_000),
    VUZ_SURFACE_TEST_ROW(RemoveAllKnotsV_000),
    VUZ_SURFACE_TEST_ROW(RemoveKnotU_000),
    VUZ_SURFACE_TEST_ROW(RemoveKnotAtUIndex_000),
    VUZ_SURFACE_TEST_ROW(RemoveKnotV_000),
    VUZ_SURFACE_TEST_ROW(RemoveKnotAtVIndex_000),
    VUZ_SURFACE_TEST_ROW(RemoveMultiplicitiesU_000),
    VUZ_SURFACE_TEST_ROW(RemoveMultiplicitiesV_000),
    VUZ_SURFACE_TEST_ROW(ReparameteriseU_000),
    VUZ_SURFACE_TEST_ROW(ReparameteriseV_000),
    VUZ_SURFACE_TEST_ROW(ElevateReduceDegreeU_000),
    VUZ_SURFACE_TEST_ROW(ElevateReduceDegreeV_000),
    VUZ_SURFACE_TEST_ROW(ReverseU_000),
    VUZ_SURFACE_TEST_ROW(ReverseV_000),
    VUZ_SURFACE_TEST_ROW(SmoothMoveAve_000),
    VUZ_SURFACE_TEST_ROW(SmoothMoveAveW_000),
    VUZ_SURFACE_TEST_ROW(Sphere_000),
    VUZ_SURFACE_TEST_ROW(SplitAtU_000),
    VUZ_SURFACE_TEST_ROW(SplitAtU_001),
    VUZ_SURFACE_TEST_ROW(SplitAtV_000),
    VUZ_SURFACE_TEST_ROW(SplitAtV_001),
    VUZ_SURFACE_TEST_ROW(SwapUandV_000),
    VUZ_SURFACE_TEST_ROW(SwitchNormal_000),
    VUZ_SURFACE_TEST_ROW(Torus_000),
    VUZ_SURFACE_TEST_ROW(TransformationTests_000),
    VUZ_SURFACE_TEST_ROW(UnclampClosedU_000),
    VUZ_SURFACE_TEST_ROW(UnclampClosedV_000),
    VUZ_SURFACE_TEST_ROW(UnclampU_000),
    VUZ_SURFACE_TEST_ROW(UnclampV_000),
};

#undef VUZ_SURFACE_TEST_ROW

#define VUZ_SUPPORT_TEST_ROW(member)                                                               \
    TestMemberRow<CTestingSupport_tests, &CTestingSupport_tests::member>(#member, "Testing_Support" #member)

// The fixture commands: in no range of the runner.
const sMenuRow kTestingSupportRows[] = {
    VUZ_SUPPORT_TEST_ROW(Pts_CreateGrid_test),       VUZ_SUPPORT_TEST_ROW(Pts_CreateCone_test),
    VUZ_SUPPORT_TEST_ROW(Pts_CreateHemisphere_test), VUZ_SUPPORT_TEST_ROW(Pts_CreateSphere_test),
    VUZ_SUPPORT_TEST_ROW(Curv_CreateTestObject_000), VUZ_SUPPORT_TEST_ROW(Curv_CreateTestObject_001),
    VUZ_SUPPORT_TEST_ROW(Surf_CreateTestObject_000), VUZ_SUPPORT_TEST_ROW(Surf_CreateTestObject_001),
    VUZ_SUPPORT_TEST_ROW(Surf_CreateCylinder),       VUZ_SUPPORT_TEST_ROW(Surf_CreateHalfCylinder),
    VUZ_SUPPORT_TEST_ROW(Tris_CreateTestObject_000), VUZ_SUPPORT_TEST_ROW(Tris_CreateHemisphere),
};

#undef VUZ_SUPPORT_TEST_ROW

// A popup of test rows; the rows may be none yet.
void TestPopup(CCommandTranslator& table, const char* name, const sMenuRow* rows, std::size_t count)
{
    table.StartPopup(name);
    BuildMenu(table, rows, count);
    table.EndPopup();
}

template <std::size_t N>
void TestPopup(CCommandTranslator& table, const char* name, const sMenuRow (&rows)[N])
{
    TestPopup(table, name, rows, N);
}

} // namespace

void CCommandTranslator::TestCreateItems()
{
    sTestRanges ranges;
    StartPopup("&Tests");
    CreateAdditional("RUN ALL TESTS", "RunAllTests", &RunAllTestsHandler);
    Separator(1);
    StartPopup("Run Group");
    CreateAdditional("CPointSet", "RunPtsTests", &RunTestGroup<TestGroup::PointSets>);
    CreateAdditional("CTriangulation", "RunTrisTests", &RunTestGroup<TestGroup::Triangulations>);
    CreateAdditional("CNURBS_Curve", "RunCurvTests", &RunTestGroup<TestGroup::Curves>);
    CreateAdditional("CNURBS_Surface", "RunSurfTests", &RunTestGroup<TestGroup::Surfaces>);
    EndPopup();
    Separator(1);
    ranges.all.first = ranges.pointSets.first = GetNumCommands();
    TestPopup(*this, "CPointSet", kPointSetRows);
    ranges.pointSets.end = GetNumCommands();
    TestPopup(*this, "CLineSet", kLineSetRows);
    TestPopup(*this, "CVector", kVectorRows);
    ranges.triangulations.first = GetNumCommands();
    TestPopup(*this, "CTriangulation", kTriangulationRows);
    ranges.triangulations.end = ranges.curves.first = GetNumCommands();
    TestPopup(*this, "CNURBS_Curve", kCurveRows);
    ranges.curves.end = ranges.surfaces.first = GetNumCommands();
    TestPopup(*this, "CNURBS_Surface", kSurfaceRows);
    ranges.surfaces.end = GetNumCommands();
    TestPopup(*this, "Misc Tests", kMiscRows);
    ranges.all.end = GetNumCommands();
    Separator(1);
    TestPopup(*this, "CTestingSupport_tests", kTestingSupportRows);
    EndPopup();
    TestRanges = ranges;
}

} // namespace VUZ
