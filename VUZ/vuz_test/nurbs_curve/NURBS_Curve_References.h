// The reference digests of the nurbs curve tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::nurbs_curve {

// Holds the expected digests as text for CheckTestResult to compare with a finished entity. The
// form is "0x" and 32 lower-case hex digits; the comparison keeps case, so a digest entered in
// capitals does not match. The arrays are inline so that several translation units can include
// them and share one definition of each.
inline constexpr char kComputeCurvature_000[] = "0x5888606438d2a396e4cb228fcd24f375";
inline constexpr char kComputeNormal_000[] = "0xe93ed4943633006e49ba14f618544223";
inline constexpr char kComputePoint_000[] = "0xf7dad1787c6e06df4cfb2fe45a36198f";
inline constexpr char kComputeSweepRotation_000[] = "0x42b51f056153baed2f11f083d7e8e7ae";
inline constexpr char kComputeSweepTransformation_000[] = "0xaa77c140fcd678c63860ce1d3333b50a";
inline constexpr char kComputeTangent_000[] = "0x473ca0791b2256780a6ad0e4b0797f36";
inline constexpr char kCopy_000[] = "0x6ecf23d81515290d36b10929f619f0ac"; // both curves
// One test with four results, numbered from 1, while the scan fits further down number theirs from
// 0.
inline constexpr char kCreateConics_000_1[] = "0xf72c08f7f1d7a1f32bef899a3911fc8f";
inline constexpr char kCreateConics_000_2[] = "0x37a5adc1f22941a6b5912f93570f7e71";
inline constexpr char kCreateConics_000_3[] = "0xe76280d362c37058b47906faf65f0558";
inline constexpr char kCreateConics_000_4[] = "0xfda501bbae421657177536afff95f34b";
inline constexpr char kCreateCurvatureMesh_000[] = "0x9ac5b4df0f903cdd027ae10ee989cf4b";
inline constexpr char kCreateKnotBasedMesh_000[] = "0xc87368459b4f1a9c59561ce1eb33d6b4";
inline constexpr char kCreateRegularMesh_000[] = "0x53687c686dfbc820d4a0cb186ec7720e";
inline constexpr char kCtrlPointsOfCurve000[] =
    "0xb0c8f8e2f4df42308208ef58093ca8c7"; // and CreateCurvControlNet_000's control points
inline constexpr char kCurveSegment_000[] = "0x104410763bc4c2dae65e15e08e571e1a";
inline constexpr char kEndTangent_000[] = "0x41ca0d97d360b2172e50be66dbdc6f69";
inline constexpr char kExtractControlNet_000[] = "0x6af40c7be56147d794289e9d3f7eb597";
inline constexpr char kExtractGrevilleNet_000[] = "0xe89b72949ebd2a521e5ad7c575bebaf2";
inline constexpr char kExtractGrevillePoints_000[] = "0xcf7db6c302df8921f5552b493c7c2656";
inline constexpr char kExtractMesh_000[] = "0x3fd2c97c6e0e3bbe70775ad0d5daad7c";
inline constexpr char kExtractRenderMesh_000[] = "0x61b5e5295d5aa1ee05d2f014e0480a9d";
inline constexpr char kExtractVectorNormals_000[] = "0x7b4ab56e661590be411db5f475c55340";
inline constexpr char kFindClosestPoint_000[] = "0xbf45718424b78bd52196aee177e6f0b9";
inline constexpr char kFindClosestU_000_Newton[] = "0x4ca1871a310b9e21adb9b4be0fe399ba";
inline constexpr char kFindClosestU_000_Points[] = "0x922b612530926973eaab64496f9bc3db";
inline constexpr char kFirstSweepFrame[] = "0x6bb8e6c7663274317acd8c290d135281"; // the start frame of every sweep test
inline constexpr char kFixtureCurve000[] =
    "0xc61fadec792797790fd1fca9eab00e98"; // CreateCurvControlNet_000's rebuilt curve, the unchanged curve of the chord search
inline constexpr char kGetEndPoint_000[] = "0xdc54db582ce0750eb7fed06bbf3be5cc";
inline constexpr char kGetStartPoint_000[] = "0xe94441dcb7487415c402bf9b81b0c138";
inline constexpr char kStartTangent_000[] = "0xb6dc9e636e3a56f7fad851a33148162e";

inline constexpr char kProjectToPlane_000[] = "0xf90e9a5350a311948c4e1044d443dd88";
// The three copies start from the same unprojected curve, so a change in one projection moves one
// of these digests and leaves the other two as they are.
inline constexpr char kProjectToPlane_001_XY[] = "0xe2ce9419cd68730db75e6f14e49a4d31";
inline constexpr char kProjectToPlane_001_YZ[] = "0xc8bb38227b95c1aa4ba79b97b04119d4";
inline constexpr char kProjectToPlane_001_ZX[] = "0x1a02320c355dd05bedbf2988b34b4223";
inline constexpr char kReparameterise_000[] = "0x554aa5261a6ef4411a66f899e77b21f1";
// Taken from the reversed curve; the unreversed one beside it in Reverse_000 is not checked there.
inline constexpr char kReverse_000[] = "0x8757fc631645e7af78677064795641a8";

// Clamping, closing, degree, extrapolation, bounds, knots, merge, rebuild, smoothing, split and unclamping.
inline constexpr char kClamp_000[] = "0x71e7c74d08fa8e89560f6b3d91b3fe21";
inline constexpr char kClampClosed_000[] = "0xc3a605e4032fcb7f80f50e10312b15e6";
inline constexpr char kClose_000[] = "0xf067f6a757cc76628fa13d2144079a95";
inline constexpr char kDegreeElevation_000[] = "0x17dbf1ffa74a36737ac61e80a3748f49";
inline constexpr char kDegreeElevation_001[] = "0x5c28620d65b2b8082a8c14eb0f3b1e7a";
inline constexpr char kDegreeReduction_001[] = "0x3f2883a55235e1315e07661411320e18";
inline constexpr char kDegreeReduction_002[] = "0xeb208dea5c2d6b1196fde83f94ef76d2";
inline constexpr char kExtrapolate_000_Start[] = "0xb5bc503dd0593dcd07150e62b1d983fe";
inline constexpr char kExtrapolate_000_End[] = "0x0db1c515033b31c66621424016b09492";
inline constexpr char kForceBounds_000_XY[] = "0x97f2eadeee71928790a3956e8d159e9b";
inline constexpr char kForceBounds_000_YZ[] = "0x4cd53d44ea9b2b4aa8526f2a155dab00";
// RemoveKnotAtIndex_000 also compares its curve before the removals with this value, because it
// inserts the knots 10 to 90 once each. A new digest here has to fit both tests.
inline constexpr char kInsertKnot_000[] = "0x904cf0735f4b825208e1ea4d85eb8502";
inline constexpr char kMerge_000_Basic[] = "0x50e9f5384a40951ba7e6bbfcbd2a0716";
inline constexpr char kMerge_000_WithoutMultiplicity[] = "0xe96e8512d3271e9537bac18b29c51079";
inline constexpr char kRebuild_000[] = "0x3684ec56fb289f75ff3be1dcac7d65ab";
inline constexpr char kRemoveAllKnots_000[] = "0x82334ab47a93a0e6cad9251514ed7d7e";
// Nine knots go in and the same nine are removed by value, yet this differs from kFixtureCurve000:
// the round trip is not expected to give the fixture's digest back.
inline constexpr char kRemoveKnot_000[] = "0x240094075715638d803b01cf2a32cefb";
// Not interchangeable with kRemoveKnot_000, although both tests insert the knots 10 to 90 once:
// there the removal goes by value, here by a fixed index.
inline constexpr char kRemoveKnotAtIndex_000[] = "0x34060ca0941e29eb908643fa243d014e";
// This curve is checked after the other one of the pair has been modified, so a match also shows
// that the two do not share their knots and points.
inline constexpr char kRemoveKnotMultiplicities_000_Before[] = "0x2b25a1bd0a9518398ceb142536559a5e";
inline constexpr char kRemoveKnotMultiplicities_000_After[] = "0x1a3b8d59e99a72afd12e95593e0c4046";
inline constexpr char kSmooth_000[] = "0xef0e191d440e0c40ade5a42b99ef775e";
// The source is checked after AtUValue has filled the two pieces, so this is the state in which
// the split leaves it.
inline constexpr char kSplitAtU_000_Source[] = "0x5a7a10c272dd6091ebe7518894571c43";
inline constexpr char kSplitAtU_000_Below[] = "0x9b4a8cd368b5d8bb47e69c3ea90ce5c6";
inline constexpr char kSplitAtU_000_Above[] = "0xb2eb7de26967e90daddfaf580141ef71";
// Both unclamping tests insert the same knots and call Unclamp; kUnclampClosed_000 is taken one
// step later, after CloseSmooth. A change in Unclamp can therefore move both digests.
inline constexpr char kUnclamp_000[] = "0x575b38fe0759698cb65092bfe5317d3b";
inline constexpr char kUnclampClosed_000[] = "0x4f4488fc3d4672b7779f2f9b500e3716";

} // namespace vuz_refs::nurbs_curve

// Knots, basis and inflexions, sweep chains (their first frame is kFirstSweepFrame), scan fits,
// curves from points and transformations.
namespace vuz_refs::nurbs_curve {

inline constexpr char kLowerKnotMultiplicityAtU_000[] = "0xe4156ad2055830cb00fe75255bd2d38a";
inline constexpr char kExtractInflexionPoints_000_Curve[] = "0xbd3e0a4b4fc239701d3ac67c3153a646";
inline constexpr char kExtractInflexionPoints_000_Points[] = "0x53556e00d1e4dd7518a7200d3a7dce99";
// These four belong to the last frame of their chain, LocalAxis51. The fact suite requires them to
// differ from one another and from kFirstSweepFrame, as a sign that the chains have moved on from
// their start.
inline constexpr char kComputeMultipleSweepRotations_000[] = "0x770bbae0f1544cdcf4f62a127ff3c1a5";
inline constexpr char kComputeMultipleSweepRotations_001[] = "0x8fbdb6452de28329d8385920c5c01a07";
inline constexpr char kComputeMultipleSweepTransformations_000[] = "0xddf113cf862e1c0e0bcfebd97a62bbfd";
inline constexpr char kComputeMultipleSweepTransformations_001[] = "0x684e1fd02ade9b5839155a1fb5849cdf";
inline constexpr char kCreateCurvApproximateScan_000[] = "0x8d60cb9e89e36c41983e75e616b1cffb";
// The last digit is the section index k of the curve named "Section<k>Curve". Curve k lies k units
// above curve 0 in z, and the four digests have to be different.
inline constexpr char kCreateCurvApproximateScans_000_0[] = "0x72ca6e7b8f54560a39f23d2925637702";
inline constexpr char kCreateCurvApproximateScans_000_1[] = "0x125610204819371afd60ec531579f6e0";
inline constexpr char kCreateCurvApproximateScans_000_2[] = "0xbd26048972cc0af251551b4f8d14266c";
inline constexpr char kCreateCurvApproximateScans_000_3[] = "0x56f1d30b83ab6cbfa8a190513fc582d0";
// Five fits through the same 16 points. Uniform and Greville are both placed at height 15, so the
// difference between their digests cannot come from the height.
inline constexpr char kInterpolateScan_001_ChordLength[] = "0x36f793c7471e4606dfa726affc86fcda";
inline constexpr char kInterpolateScan_001_Centripetal[] = "0xaefffcf6430e9540ea5a1a2476a04fff";
inline constexpr char kInterpolateScan_001_Universal[] = "0x3a5de09a2f6a0e35a3cf789208a3aba6";
inline constexpr char kInterpolateScan_001_Uniform[] = "0x7acad72f41931fe39f1a74a80398745b";
inline constexpr char kInterpolateScan_001_Greville[] = "0x81bedcb3257460e67c79692302a7ca67";
inline constexpr char kCreateCurveTwoPoints_000_Points[] = "0x91accd04ff841863a6ebe871cd7adfef";
inline constexpr char kCreateCurveTwoPoints_000_PointList[] = "0x33ba9ee1329cc78f8499f77cdc032b64";
inline constexpr char kCreateCurveTwoPoints_000_NonDefault[] = "0x70f12eb442f2b4175663bd005accdddb";
// The fact suite holds this digest a second time as a literal, so a new recording has to be made
// in both places.
inline constexpr char kCreateCurvFourPoints_000[] = "0xabb25d7774103b9a505b1fb7bdd8c49f";
// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCES(transformation::kNURBSCurve);

} // namespace vuz_refs::nurbs_curve
