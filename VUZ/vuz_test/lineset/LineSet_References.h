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
VUZ_TRANSFORMATION_REFERENCES("0x44df1d6e34c74e4c68cc24700ff9e2ae", "0xbf18f3f91821d4a52f21874b9822864b", "0x8916b1b3636d1c44a70def368947b285", "0xeb67b83ae6b865e5aa0315533f83895a",
                              "0x4fdac8865081202ebd56bf5018e2029a", "0x782cb1290f48e5f8c796493334583b4a", "0x319578f58ff2212a0905fd633a81b4ec", "0x8ee23883853537072407af08b3c32a2f",
                              "0x5e6fab90cd6863e755986ab97138311d", "0xa414de5bf128bf9bcb04f546dbb5f7f4", "0x63265487f255aefd71d514037380d049", "0xc65848867c7538582d8a17c099e525f4",
                              "0xcb778ac3fa93fc4a4e636bdc723e6101", "0x96aa4ab3922396f0a35e3c0d2e1148de", "0x151265c6100558b68e5dbe7b6b3ef8df", "0x772ebb99c8f8e70e4761db9c4b3b6b44",
                              "0x233e1bc3e84d5b5f9c69fa3aafc857aa", "0xfa2ce76d3515bfbef0d7974e04d655d2", "0x434d9be4325dabca85d2d7e6ecfbdcc2", "0xfba28b7bf99fc19195e9c98ff8d90113");

} // namespace vuz_refs::lineset
