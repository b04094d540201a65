// The reference digests of the triangulation tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::triangulation {

inline constexpr char kTransformTransform[] = "0x1bbaad3025f0915597f164a593b762a4";
inline constexpr char kTransformRotateAngles[] = "0x13c63e6a63daff71cc9f056d25ff16d2";
inline constexpr char kTransformRotate[] = "0xe7dff92741463dad8149ae34834ee4de";
inline constexpr char kTransformRotateX[] = "0xf08b7ce8b3fe0fb0a0ea939cb11ed030";
inline constexpr char kTransformRotateY[] = "0xc4d0ca2795a41b54f5d4212c16a0f616";
inline constexpr char kTransformRotateZ[] = "0x68d890ef1ab1b5a8b9ec03eb439b47a8";
inline constexpr char kTransformRotateAboutFromTo[] = "0x48de3ad4b34df8e918bfd3f9eada8646";
inline constexpr char kTransformScale[] = "0xa28411b273241cfcfe766e48a1a5dd6c";
inline constexpr char kTransformScaleFactors[] = "0x565559234d681178b9b856266c5023bb";
inline constexpr char kTransformScaleX[] = "0x1e543fc7a18d04d6b797f1b10c75d518";
inline constexpr char kTransformScaleY[] = "0x5cc2ff56e5b864c9b3572512ff5e5bf0";
inline constexpr char kTransformScaleZ[] = "0x021d4a5a37b87c4c3621995616271c2b";
inline constexpr char kTransformTranslate[] = "0x2f83b4bfda4df974ac01c56c929bd675";
inline constexpr char kTransformTranslatePoint[] = "0x55135ff97bbe7249028f8f4d38bf7e84";
inline constexpr char kTransformTranslateX[] = "0x452939d2ac8f8ca89d1a94c15519ee57";
inline constexpr char kTransformTranslateY[] = "0x245166d55d2e0467f9d7ac8d9d32517d";
inline constexpr char kTransformTranslateZ[] = "0x98a34953e4aaab748ac821e4daa72f38";
inline constexpr char kTransformMirrorX[] = "0xfc736e46f816c0aa3a1356a07a278170";
inline constexpr char kTransformMirrorY[] = "0x88927c4cfc7d2105092a7218f537c9fd";
inline constexpr char kTransformMirrorZ[] = "0x3ecc8e79d0006a70d747154b5382ae56";
// Creation, integrity and healing, error statistics, extraction, merges and flags.
inline constexpr char kCreateFromCurveAndRadii[] = "0x91657be0ea9509e71c34397940d9a6e2";
inline constexpr char kCreateFromOrigAndOffset[] = "0x04b0ce3594fd3d8f06ec1f2401eee127";
inline constexpr char kMakeBasicCone[] = "0x27812707f850f85a50885a19e8c5d7a7";
inline constexpr char kMakeBasicCopy[] = "0x4a2f04d76e30b4e1ced9c2e3aa49f67d";
inline constexpr char kComputePointsPerUnitArea[] = "0xe79052e0ba49440fc39dd3e11dc7e30b";
inline constexpr char kCreateFromPointsAndIndices[] = "0xac032a8cc9121a0202225394124e0197";
inline constexpr char kCreateUsingAnchorPoints[] = "0x251bbd4592a5a026e6e28b06420f433f";
inline constexpr char kHeal_000[] = "0xa7026934f98fd65a397bed6544aba833";
inline constexpr char kHeal_001[] = "0xf66e50e823ae35435bf173011bb5670c";
inline constexpr char kErrorStats[] = "0xbe57227a323460793676bf60d49b475b";
// The untouched sphere of radius 5 about the origin, five splits.
inline constexpr char kSphere5[] = "0xf5f3b1b0bb6fc5ac4dcff567e6bee048";
inline constexpr char kExtractNeighborPoints[] = "0x6b10885fb0cbd50219ff19d2cab275c6";
inline constexpr char kOrderedCrossSection_000[] = "0xaf032344ae2c7d3d12b6002ffac06175";
inline constexpr char kOrderedCrossSection_001[] = "0x2eaf665f482dc0e5e0198d7d654c7870";
inline constexpr char kMergeBasic[] = "0x00000000000000000000000000000000";
inline constexpr char kMergeOrdered[] = "0x00000000000000000000000000000000";
inline constexpr char kMergeParts_000[] = "0x00000000000000000000000000000000";
// Triangles or their corner points fed to the part merger give one mesh.
inline constexpr char kMergeParts_001_002[] = "0x00000000000000000000000000000000";
inline constexpr char kExtractFlaggedTris[] = "0x00000000000000000000000000000000";
inline constexpr char kFlagEdgeTriangles[] = "0x00000000000000000000000000000000";
inline constexpr char kFlagLargeAspectRatioTriangles[] = "0x00000000000000000000000000000000";
inline constexpr char kFlagTrianglesInProximityOfCurve[] = "0x00000000000000000000000000000000";
inline constexpr char kFlagInXYRegion[] = "0x00000000000000000000000000000000";
inline constexpr char kFlagInYZRegion[] = "0x00000000000000000000000000000000";
inline constexpr char kFlagInXZRegion[] = "0x00000000000000000000000000000000";
inline constexpr char kFlagTrianglesOppositeVector[] = "0x00000000000000000000000000000000";
inline constexpr char kFlipFlagsUpper[] = "0x00000000000000000000000000000000";
inline constexpr char kFlipFlagsLower[] = "0x00000000000000000000000000000000";
// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCE_TABLE;

} // namespace vuz_refs::triangulation
