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
// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCE_TABLE;

} // namespace vuz_refs::triangulation
