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

// VUZ_TEST_ROWS(T, tip, member...): the rows of T's popup, one per member in the order given; a
// row's caption is the member's name, its tool tip the tip and the name. The list is walked by
// rescanning (up to 256 members).
#define VUZ_TEST_ROW(T, tip, member) TestMemberRow<T, &T::member>(#member, tip #member)
#define VUZ_TEST_ROWS(T, tip, ...)                                  \
    {                                                               \
        VUZ_TEST_ROWS_SCAN(VUZ_TEST_ROWS_NEXT(T, tip, __VA_ARGS__)) \
    }
#define VUZ_TEST_ROWS_NEXT(T, tip, member, ...) \
    VUZ_TEST_ROW(T, tip, member) __VA_OPT__(, VUZ_TEST_ROWS_AGAIN VUZ_TEST_ROWS_PARENS(T, tip, __VA_ARGS__))
#define VUZ_TEST_ROWS_PARENS ()
#define VUZ_TEST_ROWS_AGAIN() VUZ_TEST_ROWS_NEXT
#define VUZ_TEST_ROWS_SCAN(...) \
    VUZ_TEST_ROWS_SCAN4(VUZ_TEST_ROWS_SCAN4(VUZ_TEST_ROWS_SCAN4(VUZ_TEST_ROWS_SCAN4(__VA_ARGS__))))
#define VUZ_TEST_ROWS_SCAN4(...) \
    VUZ_TEST_ROWS_SCAN3(VUZ_TEST_ROWS_SCAN3(VUZ_TEST_ROWS_SCAN3(VUZ_TEST_ROWS_SCAN3(__VA_ARGS__))))
#define VUZ_TEST_ROWS_SCAN3(...) \
    VUZ_TEST_ROWS_SCAN2(VUZ_TEST_ROWS_SCAN2(VUZ_TEST_ROWS_SCAN2(VUZ_TEST_ROWS_SCAN2(__VA_ARGS__))))
#define VUZ_TEST_ROWS_SCAN2(...) \
    VUZ_TEST_ROWS_SCAN1(VUZ_TEST_ROWS_SCAN1(VUZ_TEST_ROWS_SCAN1(VUZ_TEST_ROWS_SCAN1(__VA_ARGS__))))
#define VUZ_TEST_ROWS_SCAN1(...) __VA_ARGS__

// The rows of each popup, in menu order.
const sMenuRow kMiscRows[] = VUZ_TEST_ROWS(
    CMisc_tests, "Test_CMisc_", AngleFromTwoVecsInPlane_000, DistPointToTri_000, DistLineSegToLineSeg_000,
    EigenUsingJacobi_000, ExceptionTest, VUZ_ArrayTest_000, VUZ_ArrayTest_001, VUZ_ArrayTest_002, VUZ_ArrayTest_003,
    VUZ_GetApproxSize_000, VUZ_InBuilt_000, VUZ_MatrixTest_000, VUZ_MatrixTest_001, VUZ_MemTest_000, VUZ_QueueTest_000,
    VUZ_RangeTest_000, VUZ_RangeTest_001, VUZ_StackTest_000, VUZ_StringTest_000, VUZ_TimeTest_000, InterpolateTest_000,
    LinearSystemTest_000, PlaneTest_000, RootFinding_000, SingleObjectsTest_000, TriTriIntersect_000,
    VectorArraySearch_000, TriPlaneIntersect, Matrix4Test_000);

// In menu order; the rows of further point-set tests go between these.
const sMenuRow kPointSetRows[] = VUZ_TEST_ROWS(
    CPointSet_tests, "Test_PointSet_", AddNoise_000, AddPoint_000, AddUserData_000, BiToUniDirection_000,
    ByPlaneInZ_000, CalcClusterCentreOfMass_000, CalcClusterMedian_000, CalcOffsetPoint_000, CalcPrincipalAxes_000,
    ClosestPointToPoint_000, ClosestPointToVector_000, ClosestPointToVector_001, CloseProfile_000, ComputeAnchors_000,
    ComputeClosestPointBetweenSections_000, ComputePolygonArea_000, ContainsData_000, Copy_000,
    CreateArcFromThreePoints_000, CreateFromArray_000, CreateFromMatrix_000, CreatePrismatics_000,
    CreateProfilePoints_000, CreateProfileIntersections_000, ErrorFromCurve_000, ErrorFromLines_000,
    ErrorFromPoints_000, ErrorFromSurface_000, ErrorFromTriangulation_000, ExtractArrays_000, ExtractBoundingBoxPts_000,
    ExtractCircle_000, ExtractClosestPts_000, ExtractCrossSection_000, ExtractEveryNth_000, ExtractEveryNth_001,
    ExtractEveryNthScan_000, ExtractFarthestPointFromVector_000, ExtractLowerHigherPoints_000,
    ExtractOrientedBoundingBoxPts_000, ExtractPointsOnPlane_000, ExtractPrincipal_000, ExtractPrincipalAxes_000,
    ExtractRandom_000, ExtractScanStartAndEnd_000, ExtractSphere_000, ExtractSubset_000, Force_000,
    GetMinMaxPointXYZ_000, GetMinMaxPointXYZAtSection_000, GetMinMaxPointXYZIndex_000,
    GetMinMaxPointXYZIndexAtSection_000, InFillProfile_000, InFillSections_000, InFillSectionsSpiral_000,
    InFillSpiral_000, InterpolateScan_000, Merge_000, Merge_001, MergeSections_000, Offset2D_000, Offset_000,
    ParameteriseFromCurve_000, ParameteriseFromSpineCurve_000, ParameteriseFromSurface_000, ParameteriseFromVecCyl_000,
    ParameteriseFromVecPla_000, ParameteriseFromVecSph_000, ParameteriseLinearDistance_000,
    PerformDataReductionChord_000, PerformDataReductionDist_000, PitchCircleDiameter_000, PitchCircleDiameter_001,
    Project_Out_Back_000, ProjectToPlane_000, ProjectToPlaneYZ_000, ProjectToPlaneZX_000, RegisterToPoints_000,
    RegisterToCPoints_000, RegisterToCurve_000, RegisterToSurface_000, RegisterToTriangulation_000,
    RemoveDataExtended_000, RemovePoint_000, RemoveIdenticalConsecutive_000, RemoveSection_000,
    RemoveSelfIntersections_000, ZovTypeOffset_000, ReverseDataReduction_000, ReverseSectionOrder_000,
    ReverseScanDirection_000, ScansInXYZ_000, SegmentAtPointNumber_000, SegmentByVectors_000, SegmentClipping_000,
    SegmentErrorValue_000, Segmentlayers_000, SegmentMultipleScansOnAverageDist_000, SegmentOctants_000,
    SegmentPatchFinder_000, SegmentScans_000, SetAllColour_000, SetStartPoint_000, SmoothMinAngle_000,
    SmoothNormals_000, SmoothParameters_000, SmoothScansAve_000, SmoothScansAve_001, SortSections_000,
    SplitSectionsAboutPlane_000, TransformationTests_000, TriangulateOrderedScans_000, TriangulationProfile_000,
    Trim_000, UniformSpacing_000, UniformSpacingN_000, UnifyNumberOfPoints_000, UnifyScanDirection_000);

const sMenuRow kLineSetRows[] = VUZ_TEST_ROWS(CLineSet_tests, "Test_LineSet_", AddLine_000, AddLinesFromBoundingBox_000,
                                              Copy_000, CreatePointSet_000, CreatePointSet_MidPoint_000, SetColour_000,
                                              TransformationTests_000, ProjectToPlaneXY_000, ProjectToPlaneYZ_000,
                                              ProjectToPlaneZX_000, ProjectToPlane_000, ForceMinMax_000);

const sMenuRow kVectorRows[] = VUZ_TEST_ROWS(
    CVector_tests, "Test_Vector_", VectorMiscTests_000, GeneratePlaneSurface_000, MergeVectors_000, MergeVectors_001,
    ProjectToPlane_000, SegmentVectors_000, SegmentVectorsIntoN_000, CreateFromInterpolationBetweenVectors_000,
    CreateRadialVectors_000, TransformationTests_000);

const sMenuRow kCurveRows[] = VUZ_TEST_ROWS(
    CNURBS_Curve_tests, "Test_NURBS_Curve_", CalcBasisFunctions_000, Clamp_000, ClampClosed_000, Close_000,
    ComputeClosestUToPointUsingLineSeg_000, ComputeCurvature_000, ComputeDistanceAlongCurve_000,
    ComputeMultipleSweepRotations_000, ComputeMultipleSweepRotations_001, ComputeMultipleSweepTransformations_000,
    ComputeMultipleSweepTransformations_001, ComputeNormal_000, ComputeKnotSpan_000, ComputeParameterAtLength_000,
    ComputePoint_000, ComputeSweepRotation_000, ComputeSweepTransformation_000, ComputeTangent_000, Copy_000,
    CreateConics_000, CreateCurvApproximateScan_000, CreateCurvApproximateScans_000, CreateCurvatureMesh_000,
    CreateCurvControlNet_000, CreateCurveTwoPoints_000, CreateCurvFourPoints_000, CreateKnotBasedMesh_000,
    CreateRegularMesh_000, CurveSegment_000, DegreeElevation_000, DegreeElevation_001, DegreeReduction_001,
    DegreeReduction_002, EndTangent_000, ExtractControlNet_000, ExtractControlPoints_000, ExtractGrevilleNet_000,
    ExtractGrevillePoints_000, ExtractInflexionPoints_000, ExtractInflexionPointsPlanar_000, ExtractMesh_000,
    ExtractRenderMesh_000, ExtractVectorNormals_000, Extrapolate_000, FindClosestPoint_000, FindClosestU_000,
    FindMaxLengthKnotSpan_000, FindMinLengthKnotSpan_000, FindMultiplicity_000, ForceBounds_000, GetEndPoint_000,
    GetStartPoint_000, InsertKnot_000, InterpolateScan_001, LowerKnotMultiplicityAtU_000, Merge_000, ProjectToPlane_000,
    ProjectToPlane_001, Rebuild_000, RemoveAllKnots_000, RemoveKnot_000, RemoveKnotAtIndex_000,
    RemoveKnotMultiplicities_000, Reparameterise_000, Reverse_000, Smooth_000, SplitAtU_000, StartTangent_000,
    TransformationTests_000, Unclamp_000, UnclampClosed_000);

// In menu order; the rows of further triangulation tests go between these.
const sMenuRow kTriangulationRows[] = VUZ_TEST_ROWS(
    CTriangulation_tests, "Test_Triangulation_", CalcSmoothNormals_000, CheckIntegrity_000, CheckForDuplicateTris_000,
    ComputeAreaAndVolume_000, ComputeNumEdges_000, ComputePointsPerUnitArea_000, ComputeReentrant_000,
    ComputeWhetherTrisIntersect_000, CreateFromCurveAndRadii_000, CreateFromExtrudedProfile_000,
    CreateFromOrigAndOffset_000, CreateFromPointsAndIndices_000, CreateFromRevolvedProfile_000, CreateRegularSolid_000,
    CreateUsingAnchorPoints_000, CreateUsingOffsetFromTris_000, ErrorFromCylinder_000, ErrorFromPoint_000,
    ErrorFromSurface_000, ErrorFromTriangulation_000, ErrorFromLine_000, ErrorFromVecPla_000, ErrorFromVecSph_000,
    ErrorStats_000, ExtractCMass_000, ExtractCylindricalCrossSection_000, ExtractEdgePoints_000, ExtractEdges_000,
    ExtractFlaggedTris_000, ExtractNeighborPointIndices_000, ExtractOrderedCrossSection_000,
    ExtractOrderedCrossSection_001, ExtractOrderedSingleEdge_000, ExtractPointMesh_000, ExtractPointSet_000,
    ExtractPointSubSet_000, FillHole_000, FillSmallHoles_000, FindClosestTriToVector_000, FlagEdgeTriangles_000,
    FlagLargeAspectRatioTriangles_000, FlagTrianglesInProximityOfCurve_000, FlagTrianglesInRegion_000,
    FlagTrianglesOppositeVector_000, FlipFlags_000, FloodFillColour_000, GetNormalInProximity_000, Heal_000, Heal_001,
    IsEdge_000, IsTriangleOnEdge_000, MakeBasic_000, MarkEdgeTriangles_000, MergeBasic_000, MergeOrdered_000,
    MergeParts_000, MergeParts_001, MergeParts_002, MoveVerticesOfTypeToStart_000, Offset_000, ProjectAndOffset_000,
    ProjectBack_000, ProjectEdgePointsToPlane_000, ProjectOut_000, ProjectToTriangulation_000,
    RegisterToTriangulation_000, RemoveLargeTris_000, RemoveLayers_000, RemoveReentrant_000, SegmentByClippingPlane_000,
    SegmentByCurvature_000, SegmentByCylinder_000, SegmentByPlane_000, SegmentByPlane_001, SegmentConnectedRegions_000,
    SegmentErrorValue_000, SegmentTypeRegions_000, SegmentTypeRegions_001, SetTypeForRange_000, ShowPointsToTris_000,
    Smoothing_000, SmoothUsingRecursionDepth_000, SplitSurface_000, Stitching_000, SwapPoints_000,
    TransformationTests_000, TriangulateRegularMesh_000, TrisAndOffset_000, TrisLevelSet_000, UnifyNormals_000);

const sMenuRow kSurfaceRows[] = VUZ_TEST_ROWS(
    CNURBS_Surface_tests, "Test_NURBS_Surface_", AddNoiseXYZ_000, CalcBasisFunctions_000, CalcBasisDerivs_000,
    CalcClosestUV_000, CalcDerivs_000, CalcPoint_000, CalcPointAndDeriv_000, CheckSpace_000, ClampClosedU_000,
    ClampClosedV_000, ClampU_000, ClampV_000, ComputeArea_000, Cone_000, Copy_000, CreateCurvatureMesh_000,
    CreateKnotBasedMesh_000, CreateKnotLineMesh_000, CreateRandomMesh_000, CreateRegularMesh_000,
    CreateSurfControlNet_000, CreateSurfExtrude_000, CreateSurfExtrude_001, CreateSurfFourCurves_000,
    CreateSurfFourPoints_000, CreateSurfLoft_000, CreateSurfLoft_001, CreateSurfLoftApprox_000,
    CreateSurfPlanarPoints_000, CreateSurfRevolve_000, CreateRevolved_000, CreateSurfApproximateScans_000,
    CreateSurfSweep1Curve_000, CreateSurfTwoCurves_000, Cylinder_000, ExtractControlNet_000, ExtractControlPoints_000,
    ExtractCrossSection_000, ExtractCurveAtU_000, ExtractCurveAtV_000, ExtractGrevilleNet_000,
    ExtractGrevillePoints_000, ExtractKnotLinesU_000, ExtractKnotLinesV_000, ExtractKnotVectorU_000,
    ExtractKnotVectorV_000, ExtractMesh_000, ExtractPatch_000, ExtractRegistrationMesh_000, ExtractRenderMesh_000,
    ExtractTriangulation_000, ExtractWireframeU_000, ExtractWireframeV_000, Extrapolate_U_V_000, Extrapolate_U_001,
    Extrapolate_V_002, FindClosestPoint_000, FindClosestUV_000, FindKnotIndex_000, FindKnotIndexU_000,
    FindKnotIndexV_000, FindKnotSpanU_000, FindKnotSpanV_000, FindMaxLengthKnotSpan_000, FindMinLengthKnotSpan_000,
    FindMultiplicityU_000, FindMultiplicityV_000, FitIterClosed_000, FitIterOpen_000, InsertKnotU_000, InsertKnotV_000,
    InterpolateScans_000, IsClosedInU_000, IsEdgePoint_000, LowerMultiplicityAtU_000, LowerMultiplicityAtV_000,
    Merge_000, Merge_001, OffsetApproximate_000, ProjectToPointSet_000, RebuildSurfaceU_000, RebuildSurfaceU_001,
    RebuildSurfaceV_000, RebuildSurfaceV_001, RegisterToPointSet_000, RegisterToSurface_000,
    RegisterToTriangulation_000, RemoveAllKnotsU_000, RemoveAllKnotsV_000, RemoveKnotU_000, RemoveKnotAtUIndex_000,
    RemoveKnotV_000, RemoveKnotAtVIndex_000, RemoveMultiplicitiesU_000, RemoveMultiplicitiesV_000, ReparameteriseU_000,
    ReparameteriseV_000, ElevateReduceDegreeU_000, ElevateReduceDegreeV_000, ReverseU_000, ReverseV_000,
    SmoothMoveAve_000, SmoothMoveAveW_000, Sphere_000, SplitAtU_000, SplitAtU_001, SplitAtV_000, SplitAtV_001,
    SwapUandV_000, SwitchNormal_000, Torus_000, TransformationTests_000, UnclampClosedU_000, UnclampClosedV_000,
    UnclampU_000, UnclampV_000);

// The fixture commands: in no range of the runner.
const sMenuRow kTestingSupportRows[] = VUZ_TEST_ROWS(
    CTestingSupport_tests, "Testing_Support", Pts_CreateGrid_test, Pts_CreateCone_test, Pts_CreateHemisphere_test,
    Pts_CreateSphere_test, Curv_CreateTestObject_000, Curv_CreateTestObject_001, Surf_CreateTestObject_000,
    Surf_CreateTestObject_001, Surf_CreateCylinder, Surf_CreateHalfCylinder, Tris_CreateTestObject_000,
    Tris_CreateHemisphere);

#undef VUZ_TEST_ROW
#undef VUZ_TEST_ROWS
#undef VUZ_TEST_ROWS_NEXT
#undef VUZ_TEST_ROWS_PARENS
#undef VUZ_TEST_ROWS_AGAIN
#undef VUZ_TEST_ROWS_SCAN
#undef VUZ_TEST_ROWS_SCAN4
#undef VUZ_TEST_ROWS_SCAN3
#undef VUZ_TEST_ROWS_SCAN2
#undef VUZ_TEST_ROWS_SCAN1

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
