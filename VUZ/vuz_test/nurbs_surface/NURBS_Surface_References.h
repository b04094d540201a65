// The reference digests of the nurbs surface tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
// Each was recorded after the facts of its row had passed.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::nurbs_surface {

// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCES(transformation::kNURBSSurface);
// Being inline, each of these constants may be defined in every source file that includes the
// header and is still one object. The array holds 35 characters: "0x", 32 hex digits and the
// closing null.
inline constexpr char kAddNoiseXYZ_000[] = "0xbde801014dcec2a00cb2cee73d2cf867";
inline constexpr char kCalcClosestUV_000[] = "0xb039d74a752473cf2eaaf70d5a145d33";
// The derivatives of this row have their own references, kMidDerivativeU and kMidDerivativeV,
// which it shares with CalcDerivs_000.
inline constexpr char kCalcPointAndDeriv_000[] = "0x66a29bfa77465b6dbbd303848044a8e7";
inline constexpr char kClampClosedU_000[] = "0xf9d9cecee8ac5387defe2464c57cff05";
inline constexpr char kClampClosedV_000[] = "0xea50d306103fc7c0f799c92f9f0b6aed";
inline constexpr char kClampU_000[] = "0xf1de624b1963c189940a970af58e5b78";
inline constexpr char kClampV_000[] = "0x225988d8b2ba07e9cc8db9e9cf7ac1df";
inline constexpr char kCone_000[] = "0xfd7909a8a6efec7a5f41a51b896e011b";
inline constexpr char kCopy_000[] = "0x59137682d0519e43943719144c35c0a3"; // both surfaces
inline constexpr char kCreateCurvatureMesh_000[] = "0xbdeba9dadd89f0427047956376ccf8d6";
inline constexpr char kCreateKnotBasedMesh_000[] = "0x445c4e64861ed307981cba220224b6bb";
inline constexpr char kCreateKnotLineMesh_000[] = "0x37369c764959808cf6d745e2e11ffcc7";
inline constexpr char kCreateRandomMesh_000[] = "0x8d2ba039373f1f3b0ba0b1770e4a8432";
inline constexpr char kCreateRegularMesh_000[] = "0xdd8f36fdfb94a0706c467c5e09e48206";
inline constexpr char kCreateRevolved_000[] = "0xd0d328c4b206ed43aa292b0aed0a2b1c";
inline constexpr char kCreateSurfControlNet_000_Net[] = "0x7ba9436df7121af79bab9644cb52b2e0";
inline constexpr char kCreateSurfControlNet_000_Surface[] = "0x372a34e4e5b2b3935906d40d068183d2";
inline constexpr char kCreateSurfExtrude_000[] = "0x9b060a7fd903080b120752a805959aba";
inline constexpr char kCreateSurfExtrude_001[] = "0x0a82d4a0237923e4c8510358d961eff7";
inline constexpr char kCreateSurfPlanarPoints_000[] = "0x7bab80b463d0c035685797e940313b1e";
inline constexpr char kCreateSurfRevolve_000[] = "0x037abd9b38c1f554fc0ab9229d3c8134";
inline constexpr char kCylinder_000[] = "0x89b8de4c69cd276e5571f6479a578fcd";
inline constexpr char kElevateReduceDegreeU_000_Elevated[] = "0x9525c430b0dc5c13817612fbf81dff16";
inline constexpr char kElevateReduceDegreeU_000_Reduced[] = "0x5aab4bc1c72fb15c573c614b5428f44e";
// ElevateReduceDegreeV_000 hands this and the next constant to ElevateAndReduce in one call.
// Separate references for the raised and the lowered surface let a mismatch show which of the two
// differs.
inline constexpr char kElevateReduceDegreeV_000_Elevated[] = "0x3f452bacf3e4401f25a7b8e6aa2ab997";
inline constexpr char kElevateReduceDegreeV_000_Reduced[] = "0x74912cd092a9a673f314ca5291574c92";
// Recorded for a CLineSet from fixture surface 000 at 1, 1, 1.
inline constexpr char kExtractControlNet_000[] = "0x0fa93e9273ff8075aaafa673a417ffeb";
// Control points of fixture surface 000 at 2, 1.5, 0.5. The fixture arguments in the test and this
// digest must change together.
inline constexpr char kExtractControlPoints_000[] = "0xa2614118722076fd5be0c1f3bca7154a";
// Covers the section points only, not the cylinder they were cut from.
inline constexpr char kExtractCrossSection_000[] = "0x90737858b92081c0e2a2ae87ba480763";
// Goes with the arguments 2, 1.5, 0.5, while kExtractGrevillePoints_000 goes with 1, 1, 1, so the
// two digests describe differently built surfaces.
inline constexpr char kExtractGrevilleNet_000[] = "0x6fd022dbba0d9a253170055fa06d6262";
inline constexpr char kExtractGrevillePoints_000[] = "0x28b250ab37068715947b3a61eb771a69";
// The U and V knot lines come from the same fixture at 1, 1, 1 but from two extraction methods, so
// each direction has its own digest.
inline constexpr char kExtractKnotLinesU_000[] = "0xa12f91c36fe2dc6204f553077d99e376";
inline constexpr char kExtractKnotLinesV_000[] = "0xcb364f1e63f1b4a9656b6713cbe8e3cc";
// Taken from fixture surface 002, with a count of 1 passed for each direction; a denser mesh would
// need a new digest.
inline constexpr char kExtractMesh_000[] = "0xf2c6582c6b47b1ecee93dee7f7551e2f";
// The patch starts at 0.1f widened to double, about 0.10000000149, not at the double 0.1. Writing
// the literal as 0.1 in the test would move the start of the patch slightly.
inline constexpr char kExtractPatch_000[] = "0xdf5b76637928df8d4391b83fa91f0f2d";
inline constexpr char kExtractRenderMesh_000[] = "0x84a5bca90f18654f6c552bc3a1ee0ecf";
// Belongs to fixture surface 000 at 0.5, 2.6, 0.8, arguments that no other extraction test here
// uses.
inline constexpr char kExtractTriangulation_000[] = "0x82bbe6093c2e419964ec651a3da81efe";
// The surface after four extensions by 0.5, in the order start U, end U, start V, end V. Its
// source is checked apart, against kSurface001.
inline constexpr char kExtrapolate_U_V_000[] = "0xaa9dca4139210cb4bce90b3cc7375352";
// Covers four points in one set: the first parameters, the point evaluated there, the directly
// found point and the parameters found from that point.
inline constexpr char kFindClosestUV_000[] = "0x98cbf4d4007c9b2f8e2d903f1a379ee5";
// The closed and the open fit start from the same turned cylinder and differ in the flag passed to
// FitTurnedCylinder, true here and false for the next constant.
inline constexpr char kFitIterClosed_000[] = "0x68b9c2f56fd4df5a5f5f498532299164";
inline constexpr char kFitIterOpen_000[] = "0x73c5114dedd115d839d178018c56da98";
// And RemoveKnotAtUIndex_000's "OriginalSurface".
inline constexpr char kInsertKnotU_000[] = "0xb82e2c2cb636df6dc2cbcf9327691ba0";
// And RemoveKnotAtVIndex_000's "OriginalSurface".
inline constexpr char kInsertKnotV_000[] = "0x99a98fc4dd5aadbf918fba8e4308d71d";
// CalcDerivs_000 and CalcPointAndDeriv_000.
inline constexpr char kMidDerivativeU[] = "0xbd5c0b63617fbe960136915e4db34997";
// CalcDerivs_000 and CalcPointAndDeriv_000.
inline constexpr char kMidDerivativeV[] = "0x430907f6f0a5c995480c26781979af16";
// Describes the surface that was offset by 2, not the copy named "OriginalSurface", which the test
// leaves unchecked.
inline constexpr char kOffsetApproximate_000[] = "0xd78054b1291c74204b6d1635ef918093";
// Depends on the 10 by 10 mesh and on its shift of 10 in Z as well as on the fixture, since
// together they form the projection target.
inline constexpr char kProjectToPointSet_000[] = "0x03db45fa7c9c6944eec27b1828b3b65f";
// In the four rebuild rows the suffix 000 means the fixture as built and 001 the fixture with its
// degree raised first. The test passes this as the second flag of Rebuild60.
inline constexpr char kRebuildSurfaceU_000[] = "0x22b5f71c5afab4c0cb62b1895b61c784";
inline constexpr char kRebuildSurfaceU_001[] = "0x47454962bb958192e4eee4ad777ee84d";
inline constexpr char kRebuildSurfaceV_000[] = "0x35e4dad0a134da764287108d25059ab0";
inline constexpr char kRebuildSurfaceV_001[] = "0x5477cda7c66540a8cdcd73995fcad9b5";
// Only the result and the target are recorded for a registration; its starting surface is fixture
// surface 001 and is covered by kSurface001.
inline constexpr char kRegisterToPointSet_000_After[] = "0xdfeeb74eea942e0b2ab90f00a8632274";
inline constexpr char kRegisterToPointSet_000_Target[] = "0xc9b48624562164567b50fc977b265e0f";
inline constexpr char kRegisterToSurface_000_After[] = "0xd9dc87aee0dc58e64f6f02d320715a39";
inline constexpr char kRegisterToSurface_000_Target[] = "0x18e0859d61e6cebc9bfcd60e33daa79d";
inline constexpr char kRegisterToTriangulation_000_After[] = "0xbcaad549a88dc107065331ee13b40bda";
inline constexpr char kRegisterToTriangulation_000_Target[] = "0x7cb0056ba384ebd7a669322fa00df3da";
inline constexpr char kRemoveAllKnotsU_000[] = "0xf880db155a018be0e0eae7271b6f0baa";
inline constexpr char kRemoveAllKnotsV_000[] = "0xf8b2c1dcd4bda2ba395a0f2347b1ca1a";
// Covers the surface after the removal. The one before it is compared with kInsertKnotU_000, so
// recording that digest anew affects this row too.
inline constexpr char kRemoveKnotAtUIndex_000[] = "0xf51b3d1a9bae41f8aa2b828d65d6a349";
// The V row works the same way and takes its starting surface from kInsertKnotV_000.
inline constexpr char kRemoveKnotAtVIndex_000[] = "0x65a1cab38beb05c02d57a6edc4bcb41b";
inline constexpr char kRemoveKnotU_000[] = "0x45f63f81485192457ffd0d82ecbc987c";
inline constexpr char kRemoveKnotV_000[] = "0xe942c99aa95684d46ca448c0680a6c9d";
inline constexpr char kReparameteriseU_000[] = "0x8c2dd82d56f19591566a2b0b8f4308a5";
inline constexpr char kReparameteriseV_000[] = "0x8d417ded0f7910d6aa75ba6bdbfa0cb6";
inline constexpr char kReverseU_000[] = "0x25508e445f92f38e6a4404bd5de38c98";
inline constexpr char kReverseV_000[] = "0xc0363235402b9e1c417167b109783101";
inline constexpr char kSmoothMoveAveW_000[] = "0xfeb3e4350d3b2af17a67383eb56bd70f";
inline constexpr char kSmoothMoveAve_000[] = "0xd8c8aac4246dff88c7086ff61f424081";
inline constexpr char kSphere_000[] = "0xf5b9af35cedfdca3ce0267d36ae5bec5";
inline constexpr char kSplitAtU_000_Part1[] = "0xfd6e4a32cafd573169e295a9d9302c33";
inline constexpr char kSplitAtU_000_Part2[] = "0x8da82e6471d7bc5d4ba59eda265593b3";
inline constexpr char kSplitAtU_001_Part1[] = "0x3a2a9af35d662f1965adf453c6be9036";
inline constexpr char kSplitAtU_001_Part2[] = "0x0d673c6beab20eb34a710a1056494f9f";
inline constexpr char kSplitAtV_000_Part1[] = "0x049dca438898b7e1db02f5716d1cbd75";
inline constexpr char kSplitAtV_000_Part2[] = "0x3f78afa4dbe25ab9b547cc10597d0a69";
inline constexpr char kSplitAtV_001_Part1[] = "0xa4fc5d2cfa50432023150ff053eabcda";
inline constexpr char kSplitAtV_001_Part2[] = "0x5855cafc2cae71b26290e6770d06084a";
// Fixture surface 000 (1, 1, 1) unchanged: ExtractRegistrationMesh_000.
inline constexpr char kSurface000Unit[] = "0x59eec50623484e71eea970bcf04b9399";
// Fixture surface 001 unchanged: the registrations' "BeforeRegistration", Extrapolate_U_V_000's source.
inline constexpr char kSurface001[] = "0x438cf9223883312a4865d64909d50cc7";
// Fixture surface 002, left unchanged by ExtractCurveAtU_000 and ExtractCurveAtV_000.
inline constexpr char kSurface002[] = "0xebcee3544bdcba1d7facd1f43be82b7b";
inline constexpr char kSwapUandV_000[] = "0x1a105cf8538d34f377294571b6ab3b94";
inline constexpr char kSwitchNormal_000[] = "0x2605dac4f593e6cdb517b5babf3ae8ab";
inline constexpr char kTorus_000[] = "0xdd7d8262e18833d28ff94b9154d4eac9";
inline constexpr char kUnclampClosedU_000[] = "0xe03be12db54fcbebb25af11c8214c3bf";
inline constexpr char kUnclampClosedV_000[] = "0xeb6b6174c89ef7d21fe4e359350f89be";
inline constexpr char kUnclampU_000[] = "0x2a8cbc8690fed331fab0c5e48c7ed94c";
inline constexpr char kUnclampV_000[] = "0xf5cb62f876aa2f2279da055ea9dac8ad";

// Surfaces from curves, scans and points; knots; evaluation; wireframes; extension; merging.
inline constexpr char kCreateSurfFourCurves_000_Curve1[] = "0x2167c828fb7da0e565e49bf9f7318f20";
inline constexpr char kCreateSurfFourCurves_000_Curve2[] = "0x219e186c4ee91265725437205999e4b4";
inline constexpr char kCreateSurfFourCurves_000_Curve3[] = "0xd152b3272ea99d55c4632e23e9bbc0fc";
inline constexpr char kCreateSurfFourCurves_000_Curve4[] = "0x6d5051f5c5e748a8aedb7f879256e4c3";
inline constexpr char kCreateSurfFourCurves_000[] = "0x3299772a2e76b92d02f04c0f9cb8e3cb";
inline constexpr char kCreateSurfTwoCurves_000[] = "0x3d9ee80a91631160958f7df6dd46fc57";
inline constexpr char kCreateSurfLoft_000[] = "0xcd8cfb70b77d5541bfe90e37c9908ea6";
inline constexpr char kCreateSurfLoft_001[] = "0x795ca0df9e590885a5bac92a19b28952";
inline constexpr char kCreateSurfLoftApprox_000[] = "0x0c4814eb68a18660ba5e4bb20e237e9f";
inline constexpr char kCreateSurfSweep1Curve_000[] = "0xa21155b5279823a83d31ad84546f6c82";
inline constexpr char kCreateSurfApproximateScans_000_Surface[] = "0x13975151bc7f43fcd3d5d38382856d60";
inline constexpr char kCreateSurfApproximateScans_000_Points[] = "0x1465ac6d6d9a6b3e177e5af8d72fe157";
inline constexpr char kCreateSurfFourPoints_000[] = "0x67647beed95b3e2bd56116dbe6fe320e";
inline constexpr char kCheckSpace_000[] = "0x3ec66c1fd0adc97e3095ceb52678e2ba";
// Both knot-vector extractions.
inline constexpr char kExtractKnotVector_000[] = "0x9e9342d47df47b0fd7941ea3f6855a42";
// The middle knot lowered twice after two insertions, and removed after one: one text a direction.
inline constexpr char kMiddleKnotRoundTripU[] = "0x032b87c619950627051dd69e1feb62c5";
// LowerMultiplicityAtV_000 expects this digest after two insertions and two lowerings. Since the
// other route shares it, a new value must hold for both.
inline constexpr char kMiddleKnotRoundTripV[] = "0x3dd0adeabba976aeee1402691c444e46";
inline constexpr char kCalcBasisDerivs_000_Funs[] = "0xc9d4cabfb549ba72329ad561bcd0f3da";
inline constexpr char kCalcBasisDerivs_000_First[] = "0x7239482556af57466350b3616549389d";
inline constexpr char kCalcBasisDerivs_000_Second[] = "0x2dfb7ecf6f65651d301ad9e28e946049";
inline constexpr char kCalcBasisDerivs_000_Third[] = "0x22ec6acf4c92136362cedebd812218e0";
inline constexpr char kExtractWireframeU_000_Curve1[] = "0xaddf0fd3cead0bfc91de8387bfde34cf";
inline constexpr char kExtractWireframeU_000_Curve2[] = "0xa2dbd094498506c9edcffd05fe10b414";
// Both V curves go into a single ExtractWireframe call, this one first; swapping the two would
// compare each curve with the other's digest.
inline constexpr char kExtractWireframeV_000_Curve1[] = "0xe8e6527cadc2ff2c2fb8f45d00534468";
inline constexpr char kExtractWireframeV_000_Curve2[] = "0x1852764e3e56deb09722d79b6336440a";
// The four-point patch both extension tests check before extending its copy.
inline constexpr char kExtrapolateUntouched[] = "0x7ecaf597b82dd7e2b6eba0112a44e122";
// Covers the extended copy alone. The patch before extension has kExtrapolateUntouched, so a
// mismatch there points to how the patch is built and not to the extension.
inline constexpr char kExtrapolate_U_001[] = "0x6e6b102f702f25fd3974b8be382466f3";
inline constexpr char kExtrapolate_V_002[] = "0x751c4f3af88dc25e32ab82447018fc2e";
// The patches meet exactly: (0.5, -0.5, 0.1) and (0.5, 0.5, -0.1) are corners of both. The test
// passes true as the last member of sMergePatches.
inline constexpr char kMerge_000[] = "0xce019c6e0974cc1f15f7fee59fd15952";
// Here the patches overlap instead of meeting: the first ends at x = 0.5 and the second starts at
// x = 0.4, a strip 0.1 wide. The last member is false.
inline constexpr char kMerge_001[] = "0xd47a0930630e76c670519711519af1db";

} // namespace vuz_refs::nurbs_surface
