// Index record of the VUV model container: three little-endian 32-bit words per block.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <cstdint>

namespace VUZ {

struct VUZ_API sVUV_IndexBlock {
    uint32_t code;   // object or block code; 0 for an entity's common blocks
    uint32_t kind;   // block kind
    uint32_t offset; // stream position of the block
};

static_assert(sizeof(sVUV_IndexBlock) == 12, "the index record is three 32-bit words");

// Kinds of the blocks every geometric entity writes.
inline constexpr uint32_t VUV_BLOCK_NAME = 0x10000001;
inline constexpr uint32_t VUV_BLOCK_METADATA = 0x10000002;
inline constexpr uint32_t VUV_BLOCK_RENDER = 0x10000003;

// The codes that open and close one object's run of index records, one pair per object kind,
// all in one table so that no two kinds can share a code unnoticed.
struct sVUV_ObjectCodes {
    uint32_t start;
    uint32_t end;
};

inline constexpr sVUV_ObjectCodes VUV_CODES_POINTSET{1, 2};
inline constexpr sVUV_ObjectCodes VUV_CODES_TRIANGULATION{3, 4};
inline constexpr sVUV_ObjectCodes VUV_CODES_VECTOR{7, 8};
inline constexpr sVUV_ObjectCodes VUV_CODES_LINESET{11, 12};
inline constexpr sVUV_ObjectCodes VUV_CODES_SURFACE{13, 14};
inline constexpr sVUV_ObjectCodes VUV_CODES_CURVE{15, 16};
inline constexpr sVUV_ObjectCodes VUV_CODES_TRANSFORM{0x20000010, 0x20000011};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sVUV_IndexBlock, "struct VUZ::sVUV_IndexBlock")
