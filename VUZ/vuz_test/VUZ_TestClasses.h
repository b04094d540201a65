// The eight test classes: each test is a public member without arguments, run on a bare object of
// its class made for that one run. The abstract-entity base stays non-public, so only the test
// menu's row function and the launcher convert between a member and a command handler.
#pragma once

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {
// An incomplete type is enough here because TestMemberRow is only declared with it as return type.
// Code that defines or calls that template needs the full definition of sMenuRow first.
struct sMenuRow;
// Creates the object, runs the member and deletes the object; shows "Working..." before and
// "Ready" and one forced redraw after. It catches nothing: after a throw the object is left as it
// is and the translator reports the exception.
template <class T>
void LaunchTestMember(CCommandHandler handler);
// A test row of the menu: the member's name as caption, LaunchTestMember<T> as launcher.
template <class T, void (T::*member)()>
sMenuRow TestMemberRow(const char* caption, const char* toolTip);
} // namespace VUZ

// Gives every specialisation of both templates access to the class that expands it, which lets
// them convert through its non-public base. Apart from the class's own members, other code that
// tries the conversion does not compile. The test classes sit in the global namespace, so the
// names are qualified, and a qualified friend must already be declared: the two templates above
// have to stay ahead of the first use, with matching parameter lists. The last line ends in a
// semicolon, so a use needs none.
#define VUZ_TEST_CLASS_FRIENDS                               \
    template <class T>                                       \
    friend void VUZ::LaunchTestMember(VUZ::CCommandHandler); \
    template <class T, void (T::*member)()>                  \
    friend VUZ::sMenuRow VUZ::TestMemberRow(const char*, const char*);

// The base is private, as it is for a class without an access word. The members return nothing, so
// a row's outcome reaches the runner only through the counters that TestVerdictCounts reads. No
// data members are declared and each run gets a new object, so no value passes from one row to the
// next through the object: a row builds what it needs itself.
class CPointSet_tests : VUZ::CAbstractEntity {
    // Access labels do not apply to friend declarations, so the line has the same effect in the
    // private part as it would below the label.
    VUZ_TEST_CLASS_FRIENDS

public:
    // Six of the classes declare a member of this name. They do not collide, since a member
    // pointer carries its class, and VUZ_TEST_ROW_NAMES puts the class in front of the reported
    // name, as in CPointSet_tests::TransformationTests_000.
    void TransformationTests_000();

    // Creation, extraction, merge and scans, editing, smoothing and spacing.
    void AddNoise_000();
    // As for its neighbours, the signature has to stay void, without arguments and without const:
    // TestMemberRow takes a void (T::*)() as template argument, and a static, const or
    // parameterised member does not convert to that. A declaration alone adds no row to the menu,
    // and a member without a body still links as long as nothing uses it.
    void AddPoint_000();
    void BiToUniDirection_000();
    void CloseProfile_000();
    void Copy_000();
    void CreateArcFromThreePoints_000();
    void CreateFromMatrix_000();
    void CreatePrismatics_000();
    void CreateProfilePoints_000();
    void CreateProfileIntersections_000();
    void ExtractBoundingBoxPts_000();
    void ExtractCircle_000();
    void ExtractClosestPts_000();
    void ExtractCrossSection_000();
    void ExtractEveryNth_000();
    // Independent of _000: the launcher gives each its own object, and each row gets its own
    // verdict, so neither may count on the other having run.
    void ExtractEveryNth_001();
    void ExtractEveryNthScan_000();
    void ExtractLowerHigherPoints_000();
    void ExtractOrientedBoundingBoxPts_000();
    void ExtractPointsOnPlane_000();
    void ExtractPrincipal_000();
    void ExtractPrincipalAxes_000();
    void ExtractRandom_000();
    void ExtractScanStartAndEnd_000();
    void ExtractSphere_000();
    void ExtractSubset_000();
    void Force_000();
    void InterpolateScan_000();
    void Merge_000();
    void Merge_001();
    void MergeSections_000();
    void Offset2D_000();
    void PerformDataReductionChord_000();
    void PerformDataReductionDist_000();
    // The member numbered _000 stands further down, with the per-point data. Check a new number
    // against the whole class and not only against its group, because declaring the same member
    // twice in one class is an error.
    void PitchCircleDiameter_001();
    void RemovePoint_000();
    void RemoveSection_000();
    void RemoveSelfIntersections_000();
    void ZovTypeOffset_000();
    void ReverseDataReduction_000();
    void ReverseSectionOrder_000();
    void ReverseScanDirection_000();
    void ScansInXYZ_000();
    void SetAllColour_000();
    void SetStartPoint_000();
    void SmoothMinAngle_000();
    void SmoothNormals_000();
    void SmoothParameters_000();
    void SmoothScansAve_000();
    void SmoothScansAve_001();
    void SortSections_000();
    void TriangulateOrderedScans_000();
    void TriangulationProfile_000();
    void UniformSpacing_000();
    void UniformSpacingN_000();
    void UnifyNumberOfPoints_000();
    void UnifyScanDirection_000();

    // Per-point data, sections and coordinates.
    void AddUserData_000();
    void ComputeClosestPointBetweenSections_000();
    void ComputePolygonArea_000();
    void CreateFromArray_000();
    void ExtractArrays_000();
    // Four members differ only in the parts Index and AtSection, two here and two further down.
    // All have the same type, so a row bound to the wrong one still compiles. The caption is a
    // separate argument of TestMemberRow, and the compiler does not compare it with the member's
    // name.
    void GetMinMaxPointXYZIndex_000();
    void GetMinMaxPointXYZIndexAtSection_000();
    void ParameteriseFromSpineCurve_000();
    void PitchCircleDiameter_000();
    void RemoveDataExtended_000();
    void RemoveIdenticalConsecutive_000();
    void SegmentAtPointNumber_000();
    // Projection, offset, in-fill and trim, registration, analysis, errors and parameterisation,
    // segmentation.
    void ProjectToPlane_000();
    void ProjectToPlaneYZ_000();
    void ProjectToPlaneZX_000();
    void Project_Out_Back_000();
    void Offset_000();
    void InFillProfile_000();
    void InFillSectionsSpiral_000();
    void InFillSpiral_000();
    void InFillSections_000();
    void SplitSectionsAboutPlane_000();
    void Trim_000();
    void RegisterToPoints_000();
    void RegisterToCPoints_000();
    void RegisterToCurve_000();
    void RegisterToSurface_000();
    void RegisterToTriangulation_000();
    void CalcClusterCentreOfMass_000();
    void CalcClusterMedian_000();
    void CalcOffsetPoint_000();
    void ClosestPointToPoint_000();
    void ClosestPointToVector_000();
    void ClosestPointToVector_001();
    void ExtractFarthestPointFromVector_000();
    void ContainsData_000();
    void GetMinMaxPointXYZ_000();
    void GetMinMaxPointXYZAtSection_000();
    void CalcPrincipalAxes_000();
    void ComputeAnchors_000();
    void ErrorFromCurve_000();
    void ErrorFromLines_000();
    void ErrorFromPoints_000();
    void ErrorFromSurface_000();
    void ErrorFromTriangulation_000();
    void ParameteriseFromCurve_000();
    void ParameteriseFromSurface_000();
    void ParameteriseFromVecCyl_000();
    void ParameteriseFromVecPla_000();
    void ParameteriseFromVecSph_000();
    void ParameteriseLinearDistance_000();
    void ByPlaneInZ_000();
    void SegmentClipping_000();
    void SegmentErrorValue_000();
    void SegmentByVectors_000();
    // Spelled with a small l, unlike its neighbours. The body and the menu row must repeat the
    // name exactly.
    void Segmentlayers_000();
    void SegmentMultipleScansOnAverageDist_000();
    void SegmentOctants_000();
    void SegmentPatchFinder_000();
    void SegmentScans_000();
};

// sTestRanges keeps separate ranges for point sets, triangulations, curves and surfaces, but has
// no field for line sets or vectors.
class CLineSet_tests : VUZ::CAbstractEntity {
    VUZ_TEST_CLASS_FRIENDS

public:
    void AddLine_000();
    void AddLinesFromBoundingBox_000();
    void Copy_000();
    void CreatePointSet_000();
    void CreatePointSet_MidPoint_000();
    void SetColour_000();
    void TransformationTests_000();
    void ProjectToPlaneXY_000();
    void ProjectToPlaneYZ_000();
    void ProjectToPlaneZX_000();
    void ProjectToPlane_000();
    void ForceMinMax_000();
};

// A result check reports and returns, so a row goes on after a mismatch and its later steps work
// on whatever the earlier ones left. Several mismatches in one row still give one entry in the
// failure list, since the runner only asks whether a counter rose.
class CVector_tests : VUZ::CAbstractEntity {
    VUZ_TEST_CLASS_FRIENDS

public:
    void VectorMiscTests_000();
    void GeneratePlaneSurface_000();
    void MergeVectors_000();
    void MergeVectors_001();
    void ProjectToPlane_000();
    void SegmentVectors_000();
    void SegmentVectorsIntoN_000();
    void CreateFromInterpolationBetweenVectors_000();
    void CreateRadialVectors_000();
    void TransformationTests_000();
};

// With DumpTestReferences on, a passing check stores its entity under the reference text and not
// under the member's name. Renaming a member therefore leaves the stored files usable, while a new
// reference text leads to another file. Two checks with the same reference share one file, which
// the first passing one writes.
class CTriangulation_tests : VUZ::CAbstractEntity {
    VUZ_TEST_CLASS_FRIENDS

public:
    // transformations
    void TransformationTests_000();

    // creation, integrity and healing, error statistics, extraction, merges, flags
    void CreateFromCurveAndRadii_000();
    void CreateFromOrigAndOffset_000();
    void MakeBasic_000();
    void ComputePointsPerUnitArea_000();
    void CreateFromPointsAndIndices_000();
    void CreateUsingAnchorPoints_000();
    void CheckIntegrity_000();
    void CheckForDuplicateTris_000();
    void Heal_000();
    void Heal_001();
    void ErrorStats_000();
    void ExtractNeighborPointIndices_000();
    void ExtractOrderedCrossSection_000();
    void ExtractOrderedCrossSection_001();
    void MergeBasic_000();
    void MergeOrdered_000();
    void MergeParts_000();
    void MergeParts_001();
    void MergeParts_002();
    void ExtractFlaggedTris_000();
    void FlagEdgeTriangles_000();
    void FlagLargeAspectRatioTriangles_000();
    void FlagTrianglesInProximityOfCurve_000();
    void FlagTrianglesInRegion_000();
    void FlagTrianglesOppositeVector_000();
    void FlipFlags_000();

    // open edges
    void IsEdge_000();
    void IsTriangleOnEdge_000();
    void MarkEdgeTriangles_000();

    // types and segmentation
    void FloodFillColour_000();
    void MoveVerticesOfTypeToStart_000();
    void SegmentByCurvature_000();
    // A row that picks a resulting entity by list position through TestListEntity has to test for
    // null before using it. With two entities in the list, index 2 gives null and a text on
    // TestOut, and that text already makes the row fail.
    void SegmentConnectedRegions_000();
    void SegmentTypeRegions_000();
    void SegmentTypeRegions_001();
    void SetTypeForRange_000();

    // layer removal
    void RemoveLayers_000();

    // measures and construction
    void ComputeAreaAndVolume_000();
    void ComputeNumEdges_000();
    void ComputeReentrant_000();
    void ComputeWhetherTrisIntersect_000();
    void CreateFromExtrudedProfile_000();
    void CreateFromRevolvedProfile_000();
    void CreateRegularSolid_000();
    void CreateUsingOffsetFromTris_000();
    void SplitSurface_000();

    // error values and extraction
    void ErrorFromCylinder_000();
    void ErrorFromPoint_000();
    void ErrorFromSurface_000();
    void ErrorFromTriangulation_000();
    void ErrorFromLine_000();
    void ErrorFromVecPla_000();
    void ErrorFromVecSph_000();
    void ExtractCMass_000();
    void ExtractCylindricalCrossSection_000();
    void ExtractEdgePoints_000();
    void ExtractEdges_000();
    void ExtractOrderedSingleEdge_000();
    void ExtractPointMesh_000();
    void ExtractPointSet_000();

    // normals and proximity
    void CalcSmoothNormals_000();
    void FindClosestTriToVector_000();
    void GetNormalInProximity_000();
    void Smoothing_000();
    void UnifyNormals_000();

    // hole filling
    void FillSmallHoles_000();
    void FillHole_000();

    // vertex subsets, offsets, projections, registration, removal of large triangles and undercuts
    void ExtractPointSubSet_000();
    void Offset_000();
    void ProjectAndOffset_000();
    void ProjectBack_000();
    void ProjectEdgePointsToPlane_000();
    void ProjectOut_000();
    void ProjectToTriangulation_000();
    void RegisterToTriangulation_000();
    void RemoveLargeTris_000();
    void RemoveReentrant_000();

    // segmentation, smoothing, stitching, point exchange and construction from point sets
    void SegmentByClippingPlane_000();
    void SegmentByCylinder_000();
    void SegmentByPlane_000();
    void SegmentByPlane_001();
    void SegmentErrorValue_000();
    void ShowPointsToTris_000();
    void SmoothUsingRecursionDepth_000();
    void Stitching_000();
    void SwapPoints_000();
    void TriangulateRegularMesh_000();
    void TrisAndOffset_000();
    void TrisLevelSet_000();
};

// The class lies outside VUZ, so the bodies have to qualify the library's types, as AddLine_000
// does with VUZ::CLineSet and VUZ::CPoint3f. CheckTestResult is chosen by the static type of the
// pointer: a curve has to be passed as VUZ::CNURBS_Curve*, since there is no overload for a
// pointer to a common base.
class CNURBS_Curve_tests : VUZ::CAbstractEntity {
    VUZ_TEST_CLASS_FRIENDS

public:
    void ComputeClosestUToPointUsingLineSeg_000();
    void ComputeCurvature_000();
    void ComputeDistanceAlongCurve_000();
    void ComputeNormal_000();
    void ComputeParameterAtLength_000();
    void ComputePoint_000();
    void ComputeSweepRotation_000();
    void ComputeSweepTransformation_000();
    void ComputeTangent_000();
    void Copy_000();
    void CreateConics_000();
    void CreateCurvControlNet_000();
    void CreateCurvatureMesh_000();
    void CreateKnotBasedMesh_000();
    void CreateRegularMesh_000();
    void CurveSegment_000();
    void EndTangent_000();
    void ExtractControlNet_000();
    void ExtractControlPoints_000();
    void ExtractGrevilleNet_000();
    void ExtractGrevillePoints_000();
    void ExtractInflexionPointsPlanar_000();
    void ExtractMesh_000();
    void ExtractRenderMesh_000();
    void ExtractVectorNormals_000();
    void FindClosestPoint_000();
    void FindClosestU_000();
    void GetEndPoint_000();
    void GetStartPoint_000();
    void StartTangent_000();
    void ProjectToPlane_000();
    void ProjectToPlane_001();
    void Reparameterise_000();
    void Reverse_000();

    // knots, basis functions, inflexions, sweep chains, scan fits, curves from points, transformations
    void LowerKnotMultiplicityAtU_000();
    void ComputeKnotSpan_000();
    void FindMultiplicity_000();
    void CalcBasisFunctions_000();
    void ExtractInflexionPoints_000();
    void ComputeMultipleSweepRotations_000();
    void ComputeMultipleSweepRotations_001();
    void ComputeMultipleSweepTransformations_000();
    void ComputeMultipleSweepTransformations_001();
    void CreateCurvApproximateScan_000();
    void CreateCurvApproximateScans_000();
    // The member numbered _000 belongs to CPointSet_tests. Names need to be unique within one
    // class only, as the class is part of both the member pointer and the reported name.
    void InterpolateScan_001();
    void CreateCurveTwoPoints_000();
    void CreateCurvFourPoints_000();
    void TransformationTests_000();
    void Clamp_000();
    void ClampClosed_000();
    void Close_000();
    void DegreeElevation_000();
    void DegreeElevation_001();
    // The numbers start at 1 here. A gap does no harm, because the number is merely part of the
    // identifier.
    void DegreeReduction_001();
    void DegreeReduction_002();
    void Extrapolate_000();
    void ForceBounds_000();
    void InsertKnot_000();
    void Merge_000();
    void Rebuild_000();
    void RemoveAllKnots_000();
    void RemoveKnot_000();
    void RemoveKnotAtIndex_000();
    void RemoveKnotMultiplicities_000();
    void Smooth_000();
    void SplitAtU_000();
    void Unclamp_000();
    void UnclampClosed_000();
    void FindMaxLengthKnotSpan_000();
    void FindMinLengthKnotSpan_000();
};

// VUZ_TEST_ROW_NAMES makes the reported texts from the identifiers it is given. For
// CLineSet_tests, lineset, LineSet_ and AddLine_000 it yields CLineSet_tests::AddLine_000 and
// vuz_test\lineset\LineSet_AddLine_000. After a member is renamed, the macro's row argument has to
// follow, and so does the caption in the menu.
class CNURBS_Surface_tests : VUZ::CAbstractEntity {
    VUZ_TEST_CLASS_FRIENDS

public:
    // transformations
    void TransformationTests_000();
    // Construction, clamping, evaluation, extraction, fitting, registration, reshaping, knots,
    // degree and parameterisation.
    void AddNoiseXYZ_000();
    void CalcClosestUV_000();
    void CalcDerivs_000();
    void CalcPointAndDeriv_000();
    void ClampClosedU_000();
    void ClampClosedV_000();
    void ClampU_000();
    void ClampV_000();
    void ComputeArea_000();
    void Cone_000();
    void Copy_000();
    void CreateCurvatureMesh_000();
    void CreateKnotBasedMesh_000();
    void CreateKnotLineMesh_000();
    void CreateRandomMesh_000();
    void CreateRegularMesh_000();
    void CreateRevolved_000();
    void CreateSurfControlNet_000();
    void CreateSurfExtrude_000();
    void CreateSurfExtrude_001();
    void CreateSurfPlanarPoints_000();
    void CreateSurfRevolve_000();
    void Cylinder_000();
    void ElevateReduceDegreeU_000();
    void ElevateReduceDegreeV_000();
    void ExtractControlNet_000();
    void ExtractControlPoints_000();
    void ExtractCrossSection_000();
    void ExtractCurveAtU_000();
    void ExtractCurveAtV_000();
    void ExtractGrevilleNet_000();
    void ExtractGrevillePoints_000();
    void ExtractKnotLinesU_000();
    void ExtractKnotLinesV_000();
    void ExtractMesh_000();
    void ExtractPatch_000();
    void ExtractRegistrationMesh_000();
    void ExtractRenderMesh_000();
    void ExtractTriangulation_000();
    void Extrapolate_U_V_000();
    void FindClosestPoint_000();
    void FindClosestUV_000();
    void FindMaxLengthKnotSpan_000();
    void FindMinLengthKnotSpan_000();
    void FitIterClosed_000();
    void FitIterOpen_000();
    void InsertKnotU_000();
    void InsertKnotV_000();
    void InterpolateScans_000();
    void IsClosedInU_000();
    void IsEdgePoint_000();
    void OffsetApproximate_000();
    void ProjectToPointSet_000();
    void RebuildSurfaceU_000();
    void RebuildSurfaceU_001();
    void RebuildSurfaceV_000();
    void RebuildSurfaceV_001();
    void RegisterToPointSet_000();
    void RegisterToSurface_000();
    void RegisterToTriangulation_000();
    void RemoveAllKnotsU_000();
    void RemoveAllKnotsV_000();
    void RemoveKnotAtUIndex_000();
    void RemoveKnotAtVIndex_000();
    void RemoveKnotU_000();
    void RemoveKnotV_000();
    void ReparameteriseU_000();
    void ReparameteriseV_000();
    void ReverseU_000();
    void ReverseV_000();
    void SmoothMoveAveW_000();
    void SmoothMoveAve_000();
    void Sphere_000();
    void SplitAtU_000();
    void SplitAtU_001();
    void SplitAtV_000();
    void SplitAtV_001();
    void SwapUandV_000();
    void SwitchNormal_000();
    void Torus_000();
    void UnclampClosedU_000();
    void UnclampClosedV_000();
    void UnclampU_000();
    void UnclampV_000();
    // Surfaces from curves, scans and points; knot vectors and multiplicities; evaluation;
    // wireframes; extension; merging.
    void CreateSurfFourCurves_000();
    void CreateSurfTwoCurves_000();
    void CreateSurfLoft_000();
    void CreateSurfLoft_001();
    void CreateSurfLoftApprox_000();
    void CreateSurfSweep1Curve_000();
    void CreateSurfApproximateScans_000();
    void CreateSurfFourPoints_000();
    void CheckSpace_000();
    void ExtractKnotVectorU_000();
    void ExtractKnotVectorV_000();
    void FindKnotIndex_000();
    void FindKnotIndexU_000();
    void FindKnotSpanU_000();
    void FindMultiplicityU_000();
    void LowerMultiplicityAtU_000();
    void RemoveMultiplicitiesU_000();
    void ExtractWireframeU_000();
    void FindKnotIndexV_000();
    void FindKnotSpanV_000();
    void FindMultiplicityV_000();
    void LowerMultiplicityAtV_000();
    void RemoveMultiplicitiesV_000();
    void ExtractWireframeV_000();
    // The numbers run on across three names: Extrapolate_U_V_000 further up, then this one and
    // Extrapolate_V_002.
    void Extrapolate_U_001();
    void Extrapolate_V_002();
    void Merge_000();
    void Merge_001();
    void CalcBasisFunctions_000();
    void CalcBasisDerivs_000();
    void CalcPoint_000();
};

// CheckTestResult has overloads for the six entity kinds only. A plain value such as a number or a
// flag goes through TestAssert instead, whose failure text on TestOut raises testTexts and so
// fails the row.
class CMisc_tests : VUZ::CAbstractEntity {
    VUZ_TEST_CLASS_FRIENDS

public:
    // Splitting checks over several members gives a finer failure list, because the runner records
    // the command string of a row and not the single check that failed.
    void VUZ_ArrayTest_000();
    void VUZ_ArrayTest_001();
    void VUZ_ArrayTest_002();
    void VUZ_ArrayTest_003();
    // A row that reports a failure as ordinary text has to use ShowTestFailure. RunTestRange
    // switches ShowText output off, and a plain ShowText call raises none of the verdict counters.
    void VUZ_InBuilt_000();
    void VUZ_MatrixTest_000();
    void VUZ_MatrixTest_001();
    void VUZ_MemTest_000();
    void VUZ_QueueTest_000();
    void VUZ_RangeTest_000();
    void VUZ_RangeTest_001();
    void VUZ_StackTest_000();
    void VUZ_StringTest_000();
    void VUZ_TimeTest_000();
    void InterpolateTest_000();
    void LinearSystemTest_000();
    void SingleObjectsTest_000();
    // An exception that leaves a member is caught and counted by the translator, and that count
    // fails the row. A row that raises one on purpose must therefore catch it itself.
    void ExceptionTest();
    void VUZ_GetApproxSize_000();
    void Matrix4Test_000();
    void VectorArraySearch_000();
    void AngleFromTwoVecsInPlane_000();
    void DistLineSegToLineSeg_000();
    void EigenUsingJacobi_000();
    void PlaneTest_000();
    void RootFinding_000();
    // Works without a number: the row macro turns any identifier into text as it stands, here
    // CMisc_tests::TriPlaneIntersect.
    void TriPlaneIntersect();
    void DistPointToTri_000();
    void TriTriIntersect_000();
};

// Each member builds one standard test object in a new model entity of its kind (default name) and
// leaves it unlocked in the model; the entity stays, unlocked, also when the fixture throws.
class CTestingSupport_tests : VUZ::CAbstractEntity {
    VUZ_TEST_CLASS_FRIENDS

public:
    // What stays in the model depends on how the row is started. The launcher removes only the
    // test object, whereas RunTestRange also calls DeleteAll on a new CEntityList<CRealEntity>
    // after each row, so later rows in a range should not look for an entity made here.
    void Pts_CreateGrid_test();
    void Pts_CreateCone_test();
    void Pts_CreateHemisphere_test();
    void Pts_CreateSphere_test();
    void Curv_CreateTestObject_000();
    void Curv_CreateTestObject_001();
    void Surf_CreateTestObject_000();
    void Surf_CreateTestObject_001();
    void Surf_CreateCylinder();
    void Surf_CreateHalfCylinder();
    void Tris_CreateTestObject_000();
    void Tris_CreateHemisphere();
};
