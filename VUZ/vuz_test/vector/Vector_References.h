// The reference digests of the vector tests, one per distinct expected result; the test
// and its fact suite include them. "0x" and 32 zero digits: not yet recorded, the check fails.
#pragma once

#include "VUZ/vuz_test/TransformationReferences.h"

namespace vuz_refs::vector {

inline constexpr char kFirstHalfOfTen[] = "0xfa80f309b49043c9b350ea7e2eeab4dc";
inline constexpr char kDoubled[] = "0x16515923d8038d12195b6e0376d2139f";
inline constexpr char kNormalised[] = "0xea5f2da59d3290c041596b91b31e06bb";
inline constexpr char kFlipped[] = "0x1126d5c59581644e36cc2c5e3dcbcebd";
inline constexpr char kReversed[] = "0x20bd1d2b01e3bae1b9698d3af5a2f3a0";
inline constexpr char kGeneratePlaneSurface_000[] = "0xa90f474beaa63249d3ab7b452b53cc21";
inline constexpr char kMergeVectors_000[] = "0xd97a8e2c66c426ad490d1868d8298be2";
inline constexpr char kMergeVectors_001[] = "0xceb0538d5de2cc86f8aa0f6826a65c8a";
inline constexpr char kSecondHalfOfTen[] = "0xc73d5f3a2685c39b7ca61513673fae5a";
// SegmentVectorsIntoN_000: the three thirds of the vector ten long.
inline constexpr const char* kThirdsOfTen[3] = {
    "0x8287f3f536fe0e2af313fb6125bd44f8",
    "0x75cd5989cb6cdb8b902e0d7c42f4cffb",
    "0xe23cf218188d7201e7ed288e8563638b",
};
// CreateFromInterpolationBetweenVectors_000: the five vectors between.
inline constexpr const char* kInterpolated[5] = {
    "0x5fee2af1509440652666bd5824944254", "0x1a03981b60ae7a6e589ffc0445489898", "0xdc577aa00ef844fc5e3152fd0df5f6d9",
    "0xbffd286fb1dbfe200d5a094f49ee2c53", "0xfe5aacf70e7d04617008c916ca9cc24c",
};
// CreateRadialVectors_000: the five radial vectors.
inline constexpr const char* kRadial[5] = {
    "0xee7a1850860923e2479c27770c48a773", "0x76506a3fa46bdfea3c54c0a407638896", "0x0478e3957335df0620dd841417c4d9a3",
    "0x851997e78d410ba56f696519a903700a", "0xbf7c906a2fec5c60e458068b91b22e7d",
};
// The transformation test, by operation.
VUZ_TRANSFORMATION_REFERENCES(transformation::kVector);

} // namespace vuz_refs::vector
