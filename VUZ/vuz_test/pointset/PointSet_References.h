// The reference digests of the point-set tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::pointset {

// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCES(transformation::kPointSet);
// ScaleZ: the plain editing grid.
inline constexpr const char* kTransformScaleZ = kTransformations[12];

// Creation, extraction, merge, editing, smoothing and spacing tests.
inline constexpr char kBiToUniDirection_000[] = "0x7571e0ad8de7991c3a72c7f514dda7a0";
// Each reference is "0x" and 32 hex digits, 35 characters with the terminator, and inline, so that
// every source including the header shares one array. kRemovePoint_000 carries the full name of
// the test that checks it; a name without a number, such as kMerge or kRemovePointOriginal, serves
// two tests or is one of several results of a single test.
inline constexpr char kCloseProfile_000[] = "0xf8a8a3f47f5a463abed0c4657a357515";
// Two searches along different axes end at the same point, so one digest serves both. If only one
// of the two tests fails, look at its search; if both fail, look first at the cone they share.
inline constexpr char kConeFirstPoint[] =
    "0x6cec33bb5f378600751c0f06f4288887"; // LowestZPoint and HighestXPoint: the cone's first point
inline constexpr char kCreateArcFromThreePoints_000[] = "0xfb8a8067948e9afbafafe7ae10053aa0";
inline constexpr char kCreateFromMatrixArray[] = "0x60f0c0a9c4c782a657e44eb0bb9df093";
inline constexpr char kCreateFromMatrixMatrix[] = "0x760b942ba9599c4901179ef99ba4e227";
inline constexpr char kCreateProfilePoints_000[] = "0x664aaae55c26dd33f48c89a9b821a446";
// Both tests have to digest alike, so recording a new value for one of them also changes what the
// other expects.
inline constexpr char kDiagonalPoints[] = "0x86328d0640f20c1f3af7422a991cc92e"; // AddPoint_000 and Copy_000
inline constexpr char kExtractBoundingBoxPts_000[] = "0x77cd485d99047c0591f53bb90fd66555";
inline constexpr char kExtractClosestPts_000[] = "0x29f1c773de25354a8f3db5c0746e5ce7";
inline constexpr char kExtractCrossSection_000[] = "0x704eba256faf994e553df9b188cd1951";
inline constexpr char kExtractEveryNth[] = "0xc1acb8b3fbb518f4604ea999f8abea45"; // ExtractEveryNth_000 and _001
inline constexpr char kExtractEveryNthScan_000[] = "0xbf7f3d855a6a7b9b18ff8864069562f3";
inline constexpr char kExtractOrientedBoundingBoxPts_000[] = "0x37179f433eb3166f0b54761dc3f991cc";
inline constexpr char kExtractPointsOnPlane_000[] = "0xbf500f02beb6f5e1e70d6f6a52370784";
inline constexpr char kExtractPrincipalAxes_000[] = "0x77cd6dff70ec6113904c038d735b390b";
inline constexpr char kExtractPrincipal_000[] = "0x903a080beb5933bb2922ae39d7f9ee8e";
// An unseeded generator gives the same sequence in each run of the program, but the points drawn
// depend on how many numbers were taken before. If an earlier test draws 100, this one starts at
// the 101st; run alone, it starts at the first. Adding, dropping or moving a test that draws
// earlier can therefore change this digest with no change to the extraction itself.
inline constexpr char kExtractRandom_000[] =
    "0x7bc89d9b578103d159befa88aeb29aae"; // from the full run in menu order: the generator is not seeded
inline constexpr char kExtractScanStartAndEnd_000[] = "0xddc4f50e19d6fb4ed37cb8c6f839ab3e";
inline constexpr char kExtractSubset_000[] = "0x48d6fc3c6d98bea2fe2b7629a942df64";
inline constexpr char kForceMaxX[] = "0xc2cb9388eea02bd58cf50ba38fc60182";
inline constexpr char kForceMaxY[] = "0x6eddbaa41c731c843b5be225d289fcaf";
inline constexpr char kForceMaxZ[] = "0x0ff80e6bba623c61e8df8c6245c2e0c2";
inline constexpr char kForceMinX[] = "0x5f73a8d4bb53f34f7ba9d255154a54e0";
inline constexpr char kForceMinY[] = "0xe705b2a34bda04518e6d62e7161f5de5";
inline constexpr char kForceMinZ[] = "0x88b1cab1ede6e2ed55bcf4ab43260999";
// The highest x and the lowest z have no constant of their own in this group: both results are
// kConeFirstPoint.
inline constexpr char kHighestYPoint[] = "0x889f62479fbe15bf057516d013e2f5b5";
inline constexpr char kHighestZPoint[] = "0xcfd5f09bd2992c0785ebd7686fe80ef9";
inline constexpr char kInFilledSquare[] = "0x1999aaf18c17f8fbc887b2a8d210b641";
inline constexpr char kLowestXPoint[] = "0x4b20d407acdd3688e96bb64eca1545b1";
inline constexpr char kLowestYPoint[] = "0xe9a9e6a888c9a2b885d2c0bf8e0d0017";
inline constexpr char kMerge[] = "0x3db2fae336de65db1de12d99c016cae6"; // Merge_000 and Merge_001
inline constexpr char kMergeSections_000[] = "0xa81c90585b488efa9ecb4d79e01ff061";
inline constexpr char kNoiseGaussian[] = "0x205aae25f974b1452badb746f9f0103e";
inline constexpr char kNoiseNormal[] = "0x04f045605be0ddd2a6c5d445623ac534";
inline constexpr char kNoiseXYZ[] = "0xd4a406a3bb19705411dccbd9e5de1192";
inline constexpr char kPerformDataReductionChord_000[] = "0xee22170fab92f392bb8a413a8e9bfc28";
inline constexpr char kPerformDataReductionDist_000[] = "0x682d27e267214f53b640dd1d389dcfbc";
// The reference of PitchCircleDiameter_000 stands further down, with the per-point data group.
inline constexpr char kPitchCircleDiameter_001[] = "0x39b18badabd405768b4f727ba386b565";
inline constexpr char kPrismaticCircle[] = "0x4d4aafb2c6361f7d3c69c27fa2ce836f";
inline constexpr char kPrismaticCone[] = "0x08909bd4fdd571bd629fafbd4f885c78";
inline constexpr char kPrismaticCuboid[] = "0x072d0d9b12febc54977e9b1ee5e88e66";
inline constexpr char kPrismaticCylinder[] = "0xde45b08789f97fb27fe1b9e6844c8b9e";
inline constexpr char kPrismaticSphere[] = "0x707b85df5a38ee7200140416599f5fa7";
inline constexpr char kPrismaticTorus[] = "0x1a51f1d055bf4e9ca98b0e3da62b9a7e";
inline constexpr char kProfileIntersections[] = "0xdfa4edb3c58c77a23b36374b2620853a";
inline constexpr char kProfileIntersectionsCircle[] = "0x6a6cfe78ec47bf6b87a6d1637f96b787";
// The source of RemovePoint_000: 100 points with x = y from -0.5 to 0.49 in steps of 0.01. It is
// checked after its copy has been thinned and moved, so an edit that reached back into the source
// would show here.
inline constexpr char kRemovePointOriginal[] = "0x9751940ff06e86600fb5f77f5f8838b9";
// The 66 points left of 100, moved by 0.2 in x. Pass r removes index 2r from the shrinking set,
// which was point 3r at first, so points 0, 3, 6 and on to 99 are gone. Changing the loop's step
// or its live bound changes this digest.
inline constexpr char kRemovePoint_000[] = "0xabb903b35f699923054829ff2c79add8";
// The indices 1, 3, 6, 10 and 15 count in the set as it stands at each removal. In the numbering
// of the full grid they are sections 1, 4, 8, 13 and 19, and 45 of the 50 remain. Removing in
// another order would take other sections and give another digest.
inline constexpr char kRemoveSection_000[] = "0x33aac243e1ff228c111d60e92d5896d9";
// Covers the cleaned copy only. The path it starts from is five segments between six corners,
// filled in with a spacing argument of 0.01, so the digest depends on that spacing as well as on
// the corners.
inline constexpr char kRemoveSelfIntersections_000[] = "0x9dcfd1b622482e0b4d813f62dc6df72a";
inline constexpr char kReverseDataReduction_000[] = "0x0b5c2b84ba4e56edd0fff79ff635256c";
inline constexpr char kReverseScanDirection_000[] = "0xef377d301ed6047ab8a0de4d0700ef12";
// Taken after the sections have been coloured by index and the set switched to polylines, not
// straight after the reversal.
inline constexpr char kReverseSectionOrder_000[] = "0xec2ef96508ec18594de84e28843978d3";
inline constexpr char kSetAllColour_000[] = "0x815ef4b9fef9e759d36fbd511fa9a331";
inline constexpr char kSetStartPoint_000[] = "0x0061f96cd382817bccb6de94a9902b80";
inline constexpr char kSmoothMinAngle_000[] = "0xc4480d5e5fab6c466d7edf27cf9b0611";
inline constexpr char kSmoothNormals_000[] = "0x00c22e97856bfc8d915acb670cbd2fc0";
inline constexpr char kSmoothParameters[] =
    "0x187e7a99e764500037741f8f56cd7008"; // SmoothParameters_000 and UnifyScanDirection_000
inline constexpr char kSmoothScansAve_000[] = "0x8eed299b61c06b8d2782e7afb2f2cb50";
inline constexpr char kSmoothScansAve_001[] = "0xd251cee39b1cab439160b2e0f52e574f";
inline constexpr char kSortByCoM[] = "0x993be8d0282ca8096ea0a0d3c39c22e6";
inline constexpr char kSortByEnd[] = "0xb84febfcb46a9ec1e11ae19425b62667";
inline constexpr char kSortByStart[] = "0x999472a00011749885b3fa20b0f1e199";
inline constexpr char kTriangulateOrderedScans_000[] = "0xaf8475fb2cf4c89628c2972b5c463341";
inline constexpr char kTriangulationProfile_000[] = "0x4ef3f375d6d1465510d1538878b10999";
inline constexpr char kUniformSpacingN_000[] = "0xaefe04b4bac6be665193919aba0c05b6";
inline constexpr char kUniformSpacing_000[] = "0xa3eee9edd186efeaa319954aa8380bf8";
inline constexpr char kUnifyNumberOfPoints_000[] = "0x9b230a144e380fffca4095c9a142ab05";
inline constexpr char kUnsortedSecs[] = "0xe7339aac2b21d48c6cadd28c23c6c6c0";
inline constexpr char kZovNegX[] = "0xfc69155e0bd22646899e2b804a102a03";
inline constexpr char kZovNegY[] = "0x298c4320ad13fcfb45d71771f722eb55";
inline constexpr char kZovNegZ[] = "0xb4f18f46e3f52c477497d7447f1bc8f1";
inline constexpr char kZovPosX[] = "0xc6d65b590de8e3526eae02acec101ee4";
inline constexpr char kZovPosY[] = "0x70829c0550d6f0a7faa127cbb6b127b9";
inline constexpr char kZovPosZ[] = "0x5f15a32a430f2d63cd396e77942cd7d9";

// Per-point data, sections and coordinates: user data, closest pairs, areas, arrays, extremes,
// spine parameters, pitch circles, data removal, repeats and splitting. The grid stripped of its
// channels checks as kTransformScaleZ, the plain editing grid.
inline constexpr char kAddUserData_000[] = "0x0e9e7b977005e41932808a748e12f120";
inline constexpr char kComputeClosestPointBetweenSections_000[] = "0x0e2c7b6840e346207a96f3762d5a8b65";
inline constexpr char kComputePolygonArea_000[] = "0x0cee188c0c018df263dec378cef109bb";
// Holds the same digits as kParameteriseLinearDistance_000 below. The two are separate constants,
// so a new value for one does not reach the other.
inline constexpr char kCreateFromArray_000[] = "0x4413b2e4417a5fc1bff14bcdf5153a2c";
inline constexpr char kExtractArraysNormals[] = "0x35c7329731b5ca92b71a6ae5312f154e";
inline constexpr char kExtractArraysClosestNormals[] = "0x4cf7f2265bdb810e354bf136c336061f";
inline constexpr char kExtractArraysColours[] = "0x1d8989bf7f4bc9b60b67c79fc7a1e7f6";
inline constexpr char kExtractArraysClosestUVs[] = "0xbdf0b79f13fae8ca1abf4446480736f0";
inline constexpr char kExtractArraysErrors[] = "0x00c6c66da667038c314de5aaba7c0cc0";
inline constexpr char kExtractArraysVelocities[] = "0x8b8a64884c0257030e7ff8df437db216";
inline constexpr char kExtractArraysStatus[] = "0x1ad371dbd795fb7770fe80f1d6e660e0";
inline constexpr char kExtractArraysIndices[] = "0xfa24cf8ffb2e116ab4a0802c8ac33cbe";
// Section 1 holds the least x and the least y of the whole set, so its checks of these two reuse
// kMinPointX and kMinPointY.
inline constexpr char kMinPointX[] = "0x388a3c3279d8841e2607cb1d638dc3a6"; // also the least x of section 1
inline constexpr char kMaxPointX[] = "0x3902180684fa937492f146254a828c52";
inline constexpr char kMinPointY[] = "0x2c71068b104c8fcb405c19feaff193e3"; // also the least y of section 1
inline constexpr char kMaxPointY[] = "0xfc6faccce297fd6e869bc2a986c753c9";
inline constexpr char kMinPointZ[] = "0xba1e1e5b6d030304034aca390cfed9c2";
inline constexpr char kMaxPointZ[] = "0xdac9004ec65eef9879757fd0778849a8";
// Four constants cover section 1 instead of six, since its least x and least y are those of the
// whole set. The same four digests appear again below as kMaxPointXSection, kMaxPointYSection,
// kMaxPointZSection and kMinPointZSection; if section 1 of the grid changes, both groups need new
// values.
inline constexpr char kSection1MaxPointX[] = "0x40da0e68776b9b1babc4709305bccaf6";
inline constexpr char kSection1MaxPointY[] = "0xed904b6defdaa8ed71c9c929f30fbcd1";
inline constexpr char kSection1MinPointZ[] = "0x7549c0dc70dba7d3967036cff7ec275a";
inline constexpr char kSection1MaxPointZ[] = "0x7da2731a763e93e4f2ca4e6b32ec7c06";
inline constexpr char kSpineNet[] = "0x71d7e00a51b74d633fff7739f40d5133";
inline constexpr char kSpineCurve[] = "0x0a545eb44e768540ad4340404aa81c04";
inline constexpr char kSpineCone[] = "0xd372e853b21c45fff2ab253e5b1b07f3";
inline constexpr char kSpineColouredCone[] = "0x8d0f7de724decefb504db844f6194511";
inline constexpr char kPitchCircleDiameter_000[] = "0x5b8ee93c22cfb68c4ec1cdbc5eb3b760";
// The grid with its channels filled, checked after the copy has been stripped. The stripped copy
// has no constant of its own: it has to match kTransformScaleZ.
inline constexpr char kRemoveDataExtendedFull[] = "0xdb21547a2bb21ebf86c98464fbff15c1";
// Of the nine points, 0 equals 1 and 3 equals 4; one of each pair goes and seven stay. Point 7 has
// the coordinates of point 3 but does not follow an equal point, so it is kept. With no equal
// neighbours left, MarkRepeats with dy = 0 moves nothing, and the digest is that of the plain
// seven points.
inline constexpr char kRemoveIdenticalConsecutive_000[] = "0xd8f167779d45eb028ba346dd42d90d58";
// The two parts of the grid split at point 1255, each checked after its colouring. The split point
// itself goes into a third set, which has no reference.
inline constexpr char kSegmentAtPointNumberFirst[] = "0xa66bcafc844adc63ab28e57f92fdb851";
inline constexpr char kSegmentAtPointNumberSecond[] = "0x449672e6da28ffd6478cf9b11823902a";
// Projection, offset, in-fill and trim, registration, analysis, errors and parameterisation,
// segmentation tests.
inline constexpr char kByPlaneInZ_Above[] = "0x7bbb3382e6e42a9595926077bb94dbe9";
inline constexpr char kByPlaneInZ_Below[] = "0x1f7f1b7518e8c13b2e55cd96b1aeb98c";
inline constexpr char kCalcClusterCentreOfMass_000[] = "0x0824894ca8f985a01b0cfda76ea0921b";
inline constexpr char kCalcClusterMedian_000[] = "0x5ccf0301d6cedc22d3585a251ed9c3ba";
inline constexpr char kCalcOffsetPoint_000[] = "0x0e3ff0a009178b817d3074be217c6eaa";
inline constexpr char kClosestPointToPoint_000[] = "0x10f0105267ad92cd149f98d4b01ec1b6";
inline constexpr char kClosestPointToVector_001[] = "0x62d179e86a0de47ce9de943d7cf77b08";
inline constexpr char kComputeAnchors_000[] = "0x2f8fa9c109ed45b45fe55bc75feb3e6c";
inline constexpr char kContainsData_000[] = "0x2082e6a7141ed47021659103dd079953";
inline constexpr char kErrorFromCurve_Points[] = "0x3c3516e272c68474ce0a50e85837d0c1";
inline constexpr char kErrorFromLines_Points[] = "0x7386e44be7db09c9d339d747e9f8bf74";
inline constexpr char kErrorFromPoints_Points[] = "0xc0cfe56278cc884bff485699c7b252ee";
inline constexpr char kErrorFromPoints_Target[] = "0xf36b5a898c7d10f8657ebf6325922c0e";
inline constexpr char kErrorFromSurface_Points[] = "0xa7e0be6b8ebbf913a5895eff2f6f269b";
inline constexpr char kErrorFromTriangulation_Points[] = "0xf1c0f7cec77bc1d5ec004634e996a134";
inline constexpr char kExtractFarthestPointFromVector_000[] = "0xb1ff7a5f072bf126f31d361b04074fbb";
inline constexpr char kInFillProfile_000[] = "0xdddedb129e9acae6607c9d1ceedc6de7";
inline constexpr char kInFillSectionsSpiral_000[] = "0xd2a0af83ca58d4cedc21518b91f029b7";
inline constexpr char kInFillSections_000[] = "0xbda8dea10fcaf200523cb32249128c0f";
inline constexpr char kInFillSpiral_000[] = "0x5a8ec620acbf1e0c04de945210e7b0f5";
// This and the next three repeat the digits of kSection1MaxPointX, kSection1MaxPointY,
// kSection1MaxPointZ and kSection1MinPointZ. Keep each pair in step.
inline constexpr char kMaxPointXSection[] = "0x40da0e68776b9b1babc4709305bccaf6";
inline constexpr char kMaxPointYSection[] = "0xed904b6defdaa8ed71c9c929f30fbcd1";
inline constexpr char kMaxPointZSection[] = "0x7da2731a763e93e4f2ca4e6b32ec7c06";
inline constexpr char kMinPointZSection[] = "0x7549c0dc70dba7d3967036cff7ec275a";
inline constexpr char kOffset_000[] = "0x719b39f26403c73a33311c92328d8c8d";
inline constexpr char kParameteriseFromCurve_000[] = "0xe20abcf51a334b5fa147ce1411e56d2b";
inline constexpr char kParameteriseFromSurface_000[] = "0x1aa4e06767d35a2be33033f4f7d0a97f";
inline constexpr char kParameteriseFromVecCyl_000[] = "0x2eac302c7080bc43b769a87620d594f1";
inline constexpr char kParameteriseFromVecPla_000[] = "0xca7504252e219ae2486146e1f18242c0";
inline constexpr char kParameteriseFromVecSph_000[] = "0x5a84f6e1a76838407cf1fea8e3d568f2";
inline constexpr char kParameteriseLinearDistance_000[] = "0x4413b2e4417a5fc1bff14bcdf5153a2c";
inline constexpr char kPointsAboveErrorValue[] = "0x529fec05e329042afc1e1501d51d5cad";
inline constexpr char kPointsBelowAllPlanes[] = "0x250dd30d2115dd1be8a2242405ed37be";
inline constexpr char kPointsBelowErrorValue[] = "0x581c8649bb709606a601d4544b0aeded";
inline constexpr char kPointsNotBelow[] = "0xf3d6cfcf2f56331ac8943dd4ed127629";
// Back and Out start from copies of one cone, already mirrored by a z scale of -1, so a change to
// the cone or to that scaling affects both digests. The mirrored cone itself is not checked in
// that test.
inline constexpr char kProjectBack[] = "0xd2786a9abc80113d9702bc0cebe03b7a";
inline constexpr char kProjectOut[] = "0x38aa1679abc90a260987dd405e30135f";
inline constexpr char kProjectToPlaneYZ_000[] = "0x8154b43f47c04b5b02984f1fe68eedee";
inline constexpr char kProjectToPlaneZX_000[] = "0x7b907d0bb3257087a74b558ff21e182b";
inline constexpr char kProjectToPlane_000[] = "0x386e81908ad56a3d5fcccd9f79dee3fb";
// The mesh once registered. Pairing is by index, point i to point i, which works because the
// target is a copy of the same 20 by 20 mesh: 400 points on each side.
inline constexpr char kRegisterToCPoints_After[] = "0x17e510a30afea184496c820c8cf84a7e";
// The target includes added noise, so this fixed digest holds only while the noise comes out the
// same in each run.
inline constexpr char kRegisterToCPoints_Target[] = "0x3c86aa0b4f3d02aec5806b4ffc336ab6";
// Listed here as After, Before, Target, but RegisterToCurve_000 and RegisterToSurface_000 pass
// theirs as After, Target, Before. The three are plain strings in a positional list, so a swapped
// pair still compiles and shows only as failed checks.
inline constexpr char kRegisterToCurve_After[] = "0x44058ca2beba83d94ba2eb3fcffc81e8";
inline constexpr char kRegisterToCurve_Before[] = "0x44659318f2648abe5e519b40cba37b75";
inline constexpr char kRegisterToCurve_Target[] = "0xe7e19ff25aeb75975302638068369aee";
// Pairing here is by closest point, so the sizes may differ: 400 mesh points against a target of
// 40 by 40, or 1600.
inline constexpr char kRegisterToPoints_After[] = "0xd16af975e44727c4e0b5b4fc559b91e3";
inline constexpr char kRegisterToPoints_Target[] = "0x480f8a58bacf3a23648581dbb7faa5f8";
inline constexpr char kRegisterToSurface_After[] = "0x72eb00d8f3557acd8692f9e0779cb53b";
inline constexpr char kRegisterToSurface_Before[] = "0x894bc479d981a7cea836b31978a334bf";
inline constexpr char kRegisterToSurface_Target[] = "0x0690a523b7d827ebac4cc7b9d1536f8d";
inline constexpr char kRegisterToTriangulation_After[] = "0xd35ae4ebda6636fea304ac3ab68738c2";
// Not kRegistrationMesh: this test builds its MeshRegistration with false where the two point
// targets use true, and the starting mesh digests differently. The target triangulation is made
// from this same mesh, then smoothed and moved.
inline constexpr char kRegisterToTriangulation_Before[] = "0xbc34a32ab53df139a872808d3073ee6e";
inline constexpr char kRegisterToTriangulation_Target[] = "0x340231464c0fd2a926c6acde45e3a299";
// Checked last in both tests, after the registration has run on the other mesh, so it also shows
// that the starting mesh was left as it was.
inline constexpr char kRegistrationMesh[] =
    "0xa6f3ee4cd4dbbf99a6ddd1fd2d983b5a"; // BeforeRegistration of RegisterToPoints_000 and RegisterToCPoints_000
inline constexpr char kSegmentClipping_Above[] = "0xc6b3e724aaf83fbc100b317a2a1b1b22";
inline constexpr char kSegmentClipping_Below[] = "0xc4888c083536a472a1212896bf473f71";
inline constexpr char kSegmentMultipleScansOnAverageDist_000[] = "0xbc12ded20639b084f8cae3492f013f33";
inline constexpr char kSplitSectionsAboutPlane_000[] = "0xa66749e050da0f7b17e2ea987901185c";

// The rows that check several results of one kind: their references in the order checked.
// InterpolateScan_000: the curve through each of the three scans.
inline constexpr const char* kInterpolateScans[3] = {
    "0xe7eb2ab5d0e59aa1c8633687f24db51e",
    "0x7095445197ec1f1743d3ebebd1916f21",
    "0x794573d6b959f97e64953f1d8756a9c2",
};
// ScansInXYZ_000: the first four scans.
inline constexpr const char* kScansInXYZ[4] = {
    "0x10619394f022a5ee52c3719b629be439",
    "0x5414a8aa3d49be3a433484d0830c63db",
    "0x34f5033f7f7d91251d807b4aeab0e268",
    "0x437e03f2080aca7caee0d14972416d6c",
};
// CalcPrincipalAxes_000: the three axis lines.
inline constexpr const char* kAxisLines[3] = {
    "0x4efd0fa00ad0bd02c3fac353e3a3ea61",
    "0x898318bd0af10c95a2e51da3f6a4e35e",
    "0xca41f4e3e8a67158cb2950f433516b76",
};
// Segmentlayers_000: the three layers.
inline constexpr const char* kLayers[3] = {
    "0xb473a083ca8219088fdb7181a4c5d6de",
    "0xee447febfcb66f04fbe2bcc7413b4ee0",
    "0xb1cc911e7375e2d394f3a862af030189",
};
// SegmentOctants_000: the eight octants.
inline constexpr const char* kOctants[8] = {
    "0x03d5d5f69a28dd033650c07d823f0803", "0xdfaff4cc4a97523ea41176054ba63712", "0x81c0af579bdf71bb251f6a9ab48fd824",
    "0x3fcefb44d24052c4f3790f7839e292fd", "0x0e6d7909762e22c7da16094da9f5ed0c", "0x7f82298158c4c4bdc983da0bfa97a304",
    "0x0b85fc8a1c43a5d1ccf23474b6a7246d", "0xf2ec14c84d1ff7b43961e3c7d57d3288",
};
// SegmentPatchFinder_000: the four patches.
inline constexpr const char* kPatches[4] = {
    "0x1f9c074654179e95fe5f1f7d3ceb4575",
    "0x546ea45da101ac43a442a682d6c12c2f",
    "0xc83a7c27470cf8ec561b4ec1b0e138b4",
    "0x4fbd942caf06e12f794af6c8f77d1f6c",
};
// SegmentScans_000: the three scans.
inline constexpr const char* kScans[3] = {
    "0xadf044d0f35cde7c17743e41190eb021",
    "0x613f3c403876567e0e6ec095d5144498",
    "0x31256b0c035f76b02b1065ca73287f61",
};

} // namespace vuz_refs::pointset
