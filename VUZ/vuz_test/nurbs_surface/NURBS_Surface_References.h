// The reference digests of the nurbs surface tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::nurbs_surface {

inline constexpr char kTransformTransform[] = "0x3e0bb6364b1ad6919efc28c84d767d82";
inline constexpr char kTransformRotateAngles[] = "0x772d3e18e3e750b9d31c2196275ab133";
inline constexpr char kTransformRotate[] = "0x055055d56ddfe491527d2e8088e12e32";
inline constexpr char kTransformRotateX[] = "0x80f0bb21b2a9fd427dfaf689097326f7";
inline constexpr char kTransformRotateY[] = "0x06c4216f1436fd16841c0db40d7187d4";
inline constexpr char kTransformRotateZ[] = "0x9bc54ddc60954831145447f339efaabc";
inline constexpr char kTransformRotateAboutFromTo[] = "0x55ac67d461b596db6a0dd12182670f94";
inline constexpr char kTransformScale[] = "0x48e14a9c80214a318fe9c900a345f7dc";
inline constexpr char kTransformScaleFactors[] = "0xac5cd466fe37977764d3a89e16067c70";
inline constexpr char kTransformScaleX[] = "0x83096e255d8fa65586f16d6f7c60d675";
inline constexpr char kTransformScaleY[] = "0x76582c477fd3e4e22fb990b5ef5e7e6d";
inline constexpr char kTransformScaleZ[] = "0xfa67fac2696d6629dda4e62a1c1e12a2";
inline constexpr char kTransformTranslate[] = "0x34af1d18bf1f835be84d38629a8d04dd";
inline constexpr char kTransformTranslatePoint[] = "0x6676823567cad09c3a0cb578c75c0ace";
inline constexpr char kTransformTranslateX[] = "0x7a6a00478f0c5a13f551f68eae20cd6c";
inline constexpr char kTransformTranslateY[] = "0x32b3d61cd61c367d5da0f66637e7edc6";
inline constexpr char kTransformTranslateZ[] = "0xac0e5e1008747545eeb5ef67047284cc";
inline constexpr char kTransformMirrorX[] = "0xb53426bace04c5362e29aed22afaf465";
inline constexpr char kTransformMirrorY[] = "0xe7ab479bb36f26e7cef1ab76ebe44907";
inline constexpr char kTransformMirrorZ[] = "0x42a40eaaaa7fb294064bec409638e66a";
// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCE_TABLE;

} // namespace vuz_refs::nurbs_surface
