// Helpers shared by the image coders: little-endian fields, the bytes a file still holds, and
// the check that a header's sizes fit them.
#pragma once

#include <cstdint>
#include <cstdio>

namespace image_coding {

inline constexpr const char* kInvalidImage = "Invalid image file";

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void PutU16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline bool WriteU16(std::FILE* f, uint32_t v)
{
    uint8_t b[2];
    PutU16(b, v);
    return std::fwrite(b, 1, 2, f) == 2;
}
inline bool WriteU32(std::FILE* f, uint32_t v)
{
    uint8_t b[4];
    PutU32(b, v);
    return std::fwrite(b, 1, 4, f) == 4;
}

// Bytes between the current position and the end; 0 for a stream that cannot seek.
uint64_t Remaining(std::FILE* file);
// The whole size of the file; 0 for a stream that cannot seek.
uint64_t FileSize(std::FILE* file);

// Row stride of a DIB row, in 64 bits so that no header can overflow it.
inline uint64_t Stride(uint64_t width, uint64_t bits) { return ((bits * width + 31) / 32) * 4; }
// The depth and palette size Create gives for a requested depth.
int CreatedDepth(int bits);
int CreatedPaletteSize(int bits);
// Bytes of the pixel block Create would allocate, or 0 for sizes it refuses.
uint64_t CreatedBlockSize(int64_t width, int64_t height, int bits);

// Compressed formats: a pixel block or working buffer may be at most 1000 times the bytes the
// file holds, plus 1 MB. Real images stay far below; a file that claims more is a decompression
// bomb or a forged header, and is refused before anything is allocated from it.
inline bool Affordable(uint64_t bytes, uint64_t fileBytes) { return bytes <= 1000 * fileBytes + (1u << 20); }

} // namespace image_coding
