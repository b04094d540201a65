// The byte layout shared by the VUV reader and writer (internal to the library).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace Tavimore::Dezida::Graphics::vuv_format {

static_assert(std::endian::native == std::endian::little, "stored records are copied as they lie in memory");

constexpr uint64_t kHeaderSize = 28;
constexpr uint64_t kEntrySize = 12;
constexpr uint32_t kVersion = 2;
// "TavimoreVUV" and a zero: the bytes the reader checks; the writer pads the 16 with zeros.
constexpr char kSignature[12] = {'T', 'a', 'v', 'i', 'm', 'o', 'r', 'e', 'V', 'U', 'V', '\0'};

// Entry types: 0 a data block; odd a start, even an end, per object kind.
constexpr uint32_t kData = 0;
constexpr uint32_t StartType(int32_t kind) { return uint32_t(2 * kind - 1); }
constexpr uint32_t EndType(int32_t kind) { return uint32_t(2 * kind); }

// The data code of the name, per object kind (1 point set ... 5 attribute).
constexpr uint32_t NameCode(int32_t kind)
{
    switch (kind) {
    case 1: return 7;
    case 2: return 9;
    case 3: return 3;
    default: return 2;
    }
}

inline void PutU32(unsigned char* at, uint32_t v) { std::memcpy(at, &v, 4); }
inline uint32_t GetU32(const unsigned char* at)
{
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

} // namespace Tavimore::Dezida::Graphics::vuv_format
