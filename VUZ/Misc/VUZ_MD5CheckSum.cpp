#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_CheckSumOutput.h"

#include <algorithm>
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
constexpr int kFreeReserve = 9;    // room the buffer always keeps behind the message
constexpr int kDirectBytes = 1024; // pieces this large skip the copy into the buffer
constexpr int64_t kMaxCapacity = (INT_MAX / kGrowthStep) * int64_t(kGrowthStep); // largest multiple of 512

inline uint32_t LoadLE32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// One step of each round: a += f(b, c, d) + m + k, rotated, plus b. The terms that do not need b,
// the value of the step just before, are added first, so that only the last one or two operations
// of f wait for it. G's two halves have no bit in common, so their sum is their OR.
inline uint32_t StepF(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, uint32_t k, int s)
{
    return b + Rotl(a + m + k + (((c ^ d) & b) ^ d), s);
}
inline uint32_t StepG(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, uint32_t k, int s)
{
    return b + Rotl(a + m + k + (c & ~d) + (b & d), s);
}
inline uint32_t StepH(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, uint32_t k, int s)
{
    return b + Rotl(a + m + k + ((c ^ d) ^ b), s);
}
inline uint32_t StepI(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, uint32_t k, int s)
{
    return b + Rotl(a + m + k + ((b | ~d) ^ c), s);
}

// The 64 steps over one 64-byte block, written out: no per-step branch or table of shifts.
void Compress(uint32_t state[4], const unsigned char* block)
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = LoadLE32(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    a = StepF(a, b, c, d, m[0], 0xd76aa478, 7);
    d = StepF(d, a, b, c, m[1], 0xe8c7b756, 12);
    c = StepF(c, d, a, b, m[2], 0x242070db, 17);
    b = StepF(b, c, d, a, m[3], 0xc1bdceee, 22);
    a = StepF(a, b, c, d, m[4], 0xf57c0faf, 7);
    d = StepF(d, a, b, c, m[5], 0x4787c62a, 12);
    c = StepF(c, d, a, b, m[6], 0xa8304613, 17);
    b = StepF(b, c, d, a, m[7], 0xfd469501, 22);
    a = StepF(a, b, c, d, m[8], 0x698098d8, 7);
    d = StepF(d, a, b, c, m[9], 0x8b44f7af, 12);
    c = StepF(c, d, a, b, m[10], 0xffff5bb1, 17);
    b = StepF(b, c, d, a, m[11], 0x895cd7be, 22);
    a = StepF(a, b, c, d, m[12], 0x6b901122, 7);
    d = StepF(d, a, b, c, m[13], 0xfd987193, 12);
    c = StepF(c, d, a, b, m[14], 0xa679438e, 17);
    b = StepF(b, c, d, a, m[15], 0x49b40821, 22);

    a = StepG(a, b, c, d, m[1], 0xf61e2562, 5);
    d = StepG(d, a, b, c, m[6], 0xc040b340, 9);
    c = StepG(c, d, a, b, m[11], 0x265e5a51, 14);
    b = StepG(b, c, d, a, m[0], 0xe9b6c7aa, 20);
    a = StepG(a, b, c, d, m[5], 0xd62f105d, 5);
    d = StepG(d, a, b, c, m[10], 0x02441453, 9);
    c = StepG(c, d, a, b, m[15], 0xd8a1e681, 14);
    b = StepG(b, c, d, a, m[4], 0xe7d3fbc8, 20);
    a = StepG(a, b, c, d, m[9], 0x21e1cde6, 5);
    d = StepG(d, a, b, c, m[14], 0xc33707d6, 9);
    c = StepG(c, d, a, b, m[3], 0xf4d50d87, 14);
    b = StepG(b, c, d, a, m[8], 0x455a14ed, 20);
    a = StepG(a, b, c, d, m[13], 0xa9e3e905, 5);
    d = StepG(d, a, b, c, m[2], 0xfcefa3f8, 9);
    c = StepG(c, d, a, b, m[7], 0x676f02d9, 14);
    b = StepG(b, c, d, a, m[12], 0x8d2a4c8a, 20);

    a = StepH(a, b, c, d, m[5], 0xfffa3942, 4);
    d = StepH(d, a, b, c, m[8], 0x8771f681, 11);
    c = StepH(c, d, a, b, m[11], 0x6d9d6122, 16);
    b = StepH(b, c, d, a, m[14], 0xfde5380c, 23);
    a = StepH(a, b, c, d, m[1], 0xa4beea44, 4);
    d = StepH(d, a, b, c, m[4], 0x4bdecfa9, 11);
    c = StepH(c, d, a, b, m[7], 0xf6bb4b60, 16);
    b = StepH(b, c, d, a, m[10], 0xbebfbc70, 23);
    a = StepH(a, b, c, d, m[13], 0x289b7ec6, 4);
    d = StepH(d, a, b, c, m[0], 0xeaa127fa, 11);
    c = StepH(c, d, a, b, m[3], 0xd4ef3085, 16);
    b = StepH(b, c, d, a, m[6], 0x04881d05, 23);
    a = StepH(a, b, c, d, m[9], 0xd9d4d039, 4);
    d = StepH(d, a, b, c, m[12], 0xe6db99e5, 11);
    c = StepH(c, d, a, b, m[15], 0x1fa27cf8, 16);
    b = StepH(b, c, d, a, m[2], 0xc4ac5665, 23);

    a = StepI(a, b, c, d, m[0], 0xf4292244, 6);
    d = StepI(d, a, b, c, m[7], 0x432aff97, 10);
    c = StepI(c, d, a, b, m[14], 0xab9423a7, 15);
    b = StepI(b, c, d, a, m[5], 0xfc93a039, 21);
    a = StepI(a, b, c, d, m[12], 0x655b59c3, 6);
    d = StepI(d, a, b, c, m[3], 0x8f0ccc92, 10);
    c = StepI(c, d, a, b, m[10], 0xffeff47d, 15);
    b = StepI(b, c, d, a, m[1], 0x85845dd1, 21);
    a = StepI(a, b, c, d, m[8], 0x6fa87e4f, 6);
    d = StepI(d, a, b, c, m[15], 0xfe2ce6e0, 10);
    c = StepI(c, d, a, b, m[6], 0xa3014314, 15);
    b = StepI(b, c, d, a, m[13], 0x4e0811a1, 21);
    a = StepI(a, b, c, d, m[4], 0xf7537e82, 6);
    d = StepI(d, a, b, c, m[11], 0xbd3af235, 10);
    c = StepI(c, d, a, b, m[2], 0x2ad7d2bb, 15);
    b = StepI(b, c, d, a, m[9], 0xeb86d391, 21);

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

CMD5CheckSum::CMD5CheckSum() { Init(); }

CMD5CheckSum::~CMD5CheckSum()
{
    if (m_pBuffer)
        Free1D(m_pBuffer);
}

constexpr uint32_t kInitialState[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

void CMD5CheckSum::Init()
{
    Alloc1D(m_pBuffer, kInitialCapacity);
    m_iCapacity = kInitialCapacity;
    m_iRoom = kInitialCapacity;
    m_iUsed = 0;
    m_iHeld = 0;
    m_iStep = kGrowthStep;
    std::memcpy(m_state, kInitialState, sizeof(m_state));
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
    m_iRoom = 0;
    m_iUsed = 0;
    m_iHeld = 0;
}

void CMD5CheckSum::CompressHeld() noexcept
{
    const int whole = m_iHeld - m_iHeld % 64;
    for (int offset = 0; offset < whole; offset += 64)
        Compress(m_state, m_pBuffer + offset);
    if (whole > 0 && m_iHeld > whole)
        std::memmove(m_pBuffer, m_pBuffer + whole, static_cast<size_t>(m_iHeld - whole));
    m_iHeld -= whole;
}

void CMD5CheckSum::Append(const void* data, int bytes)
{
    static_assert(kWindow % 64 == 0 && kWindow % kGrowthStep == 0 && kWindow >= kInitialCapacity);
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
        const int room = static_cast<int>(std::min<int64_t>(capacity, kWindow));
        if (room > m_iRoom) {
            Realloc1D(m_pBuffer, m_iRoom, room);
            m_iRoom = room;
        }
        m_iCapacity = static_cast<int32_t>(capacity);
    }
    m_iUsed += bytes;
    const unsigned char* from = static_cast<const unsigned char*>(data);
    // A large piece is compressed where it lies; only its last partial block is copied.
    if (m_iHeld + bytes > m_iRoom || bytes >= kDirectBytes) {
        CompressHeld();
        if (m_iHeld > 0) { // complete the partial block first
            const int fill = std::min(64 - m_iHeld, bytes);
            std::memcpy(m_pBuffer + m_iHeld, from, static_cast<size_t>(fill));
            m_iHeld += fill;
            from += fill;
            bytes -= fill;
            if (m_iHeld == 64) {
                Compress(m_state, m_pBuffer);
                m_iHeld = 0;
            }
        }
        if (m_iHeld == 0) {
            for (; bytes >= 64; bytes -= 64, from += 64)
                Compress(m_state, from);
        }
    }
    std::memcpy(m_pBuffer + m_iHeld, from, static_cast<size_t>(bytes));
    m_iHeld += bytes;
}

// The state of the compressed blocks, then the whole blocks held; the last, partial block is
// padded in a copy. For a remainder of 56 to 63 bytes the bit length overwrites the marker and the
// last message bytes of that block, and no further block follows.
sMD5CheckSumValue CMD5CheckSum::CalculateCheckSum() const
{
    uint32_t state[4];
    std::memcpy(state, m_pBuffer ? m_state : kInitialState, sizeof(state));
    const int length = m_pBuffer ? m_iUsed : 0;
    const int held = m_pBuffer ? m_iHeld : 0;
    const int rest = held % 64;
    const int whole = held - rest;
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

void DebugOutCheckSum(const sMD5CheckSumValue& value)
{
    char text[sMD5CheckSumValue::kTextSize];
    Output.DebugOut("%s", value.ToText(text));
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
