#include "VUZ/Misc/VUZ_MD5CheckSum.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "platform/win/win_debug.h"

namespace VUZ {

constinit std::atomic<int32_t> TestFailureCount{0};

namespace {

constexpr int kInitialCapacity = 512;
constexpr int kGrowthStep = 512;
constexpr int kFreeReserve = 9; // room the buffer always keeps behind the message
constexpr int64_t kMaxCapacity = (INT_MAX / kGrowthStep) * int64_t(kGrowthStep); // largest multiple of 512

inline uint32_t LoadLE32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline uint32_t Rotl(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr int kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

// The 64 steps over one 64-byte block.
void Compress(uint32_t state[4], const unsigned char* block)
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = LoadLE32(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t next = b + Rotl(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

char* sMD5CheckSumValue::ToText(char* buffer) const noexcept
{
    std::snprintf(buffer, kTextSize, "0x%08x%08x%08x%08x", A, B, C, D);
    return buffer;
}

CZPK_String sMD5CheckSumValue::ToString() const
{
    char text[kTextSize];
    return CZPK_String(ToText(text));
}

CMD5CheckSum::CMD5CheckSum()
{
    Init();
}

CMD5CheckSum::~CMD5CheckSum()
{
    if (m_pBuffer)
        Free1D(m_pBuffer);
}

void CMD5CheckSum::Init()
{
    Alloc1D(m_pBuffer, kInitialCapacity);
    m_iCapacity = kInitialCapacity;
    m_iUsed = 0;
    m_iStep = kGrowthStep;
}

void CMD5CheckSum::Reset()
{
    Free();
    Init();
}

void CMD5CheckSum::Free()
{
    if (m_pBuffer)
        Free1D(m_pBuffer);
    m_pBuffer = nullptr;
    m_iCapacity = 0;
    m_iUsed = 0;
}

void CMD5CheckSum::Append(const void* data, int bytes)
{
    if (bytes < 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CMD5CheckSum::Append");
    if (bytes == 0)
        return;
    if (!data)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CMD5CheckSum::Append", "data", "Trying to append from a NULL pointer");
    if (!m_pBuffer)
        Init();
    if (static_cast<int64_t>(m_iUsed) + bytes > static_cast<int64_t>(m_iCapacity) - kFreeReserve) {
        int64_t capacity = m_iCapacity + static_cast<int64_t>(m_iStep) * (bytes / m_iStep + 1);
        // The step rule alone makes large messages quadratic; doubling keeps a multiple of 512
        // with 9 bytes free, so no digest changes (the first growth stays 512 -> 1024).
        const int64_t doubled = 2 * static_cast<int64_t>(m_iCapacity);
        if (doubled > capacity && doubled <= kMaxCapacity)
            capacity = doubled;
        if (capacity > INT_MAX)
            VUZ_THROW(ZPK_ALLOCATION_FAILURE, "VUZ::CMD5CheckSum::Append");
        Realloc1D(m_pBuffer, m_iCapacity, static_cast<int>(capacity));
        m_iCapacity = static_cast<int32_t>(capacity);
    }
    std::memcpy(m_pBuffer + m_iUsed, data, static_cast<size_t>(bytes));
    m_iUsed += bytes;
}

// Whole blocks straight from the buffer; the last, partial block is padded in a copy. For a
// remainder of 56 to 63 bytes the bit length overwrites the marker and the last message bytes of that
// block, and no further block follows.
sMD5CheckSumValue CMD5CheckSum::CalculateCheckSum() const
{
    uint32_t state[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    const int length = m_pBuffer ? m_iUsed : 0;
    const int rest = length % 64;
    const int whole = length - rest;
    for (int offset = 0; offset < whole; offset += 64)
        Compress(state, m_pBuffer + offset);

    unsigned char last[64] = {};
    if (rest > 0)
        std::memcpy(last, m_pBuffer + whole, static_cast<size_t>(rest));
    last[rest] = 0x80;
    const uint64_t bits = static_cast<uint64_t>(length) * 8u;
    for (int i = 0; i < 8; ++i)
        last[56 + i] = static_cast<unsigned char>(bits >> (8 * i));
    Compress(state, last);

    sMD5CheckSumValue value;
    value.A = state[0];
    value.B = state[1];
    value.C = state[2];
    value.D = state[3];
    return value;
}

bool CheckMD5CRC(const char* expected, sMD5CheckSumValue value, const char* file, int line, const char* name)
{
    if (!expected)
        expected = "";
    if (!file)
        file = "";
    if (!name)
        name = "";
    char text[sMD5CheckSumValue::kTextSize];
    value.ToText(text);
    if (std::strcmp(text, expected) == 0) {
        Output.DebugOut("Test passed: %s", name);
        return true;
    }
    Output.TestOut("Test failed (%s): CRC mis-match (%s != %s)", name, expected, text);
    TestFailureCount.fetch_add(1);
    char report[1024];
    std::snprintf(report, sizeof(report), "%s(%d) : Test failed: CRC mis-match (%s)\n\tnew value = %s\n", file, line,
                  name, text);
    platform::win::OutputDebugString(report);
    return false;
}

} // namespace VUZ
