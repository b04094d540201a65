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

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sVUV_IndexBlock, "struct VUZ::sVUV_IndexBlock")
