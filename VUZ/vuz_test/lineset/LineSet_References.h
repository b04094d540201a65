// The reference digests of the line-set tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::lineset {

inline constexpr char kAddLine_000[] = "0x78c2a2700767f037c7c129f45e7b6ba3";
inline constexpr char kAddLinesFromBoundingBox_000[] = "0x9ab55406a005e95e46e418bb2c656af4";
inline constexpr char kAddLines11[] = "0x60e84cb3781ea5b5791206552e77cccf";
inline constexpr char kCreatePointSet_000[] = "0x138639f3f64e574e0e3649ac660b357f";
inline constexpr char kCreatePointSet_MidPoint_000[] = "0x4d7998904a5b239d6303c4100f4fc279";
inline constexpr char kAddLines20[] = "0x29995f076359deda5ea711e89765ffce";
inline constexpr char kProjectToPlaneXY_000[] = "0xa94c86f0cf29dccd13bf215e1555ae73";
inline constexpr char kProjectToPlaneYZ_000[] = "0x93c2d73a84129b291cd58f3ece3b4cea";
inline constexpr char kProjectToPlaneZX_000[] = "0x00c7b905577a674345cb541a911ca1af";
inline constexpr char kProjectToPlane_000[] = "0x8b9876852be8bcb1ea181ccb47bf319c";
inline constexpr char kForceMinMax_000[] = "0x40000eabcd2a0e3bc0ac3f88add27f09";
// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCES(transformation::kLineSet);

} // namespace vuz_refs::lineset
