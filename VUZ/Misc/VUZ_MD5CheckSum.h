// The library's checksum: a growable message buffer and its 128-bit digest, behind every GetCRC.
// The digest runs the MD5 compression steps, but for message lengths of 56 to 63 (mod 64) it writes
// the bit length over the last message bytes instead of adding a block; stored reference checksums
// depend on that, so this is the library's checksum and never a real MD5.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CZPK_String;

// The final state words A, B, C, D of the digest.
struct VUZ_API sMD5CheckSumValue {
    uint32_t A = 0;
    uint32_t B = 0;
    uint32_t C = 0;
    uint32_t D = 0;

    bool operator==(const sMD5CheckSumValue&) const = default;

    // "0x%08x%08x%08x%08x" of A, B, C, D (lower case, 34 characters).
    CZPK_String ToString() const;
    // The same text into a caller's buffer of at least kTextSize bytes; returns buffer.
    static constexpr int kTextSize = 35;
    char* ToText(char* buffer) const noexcept;
};

class VUZ_API CMD5CheckSum {
public:
    // A 512-byte buffer, recorded by the memory tracker; used 0, growth step 512.
    CMD5CheckSum();
    ~CMD5CheckSum();
    CMD5CheckSum(const CMD5CheckSum&) = delete;
    CMD5CheckSum& operator=(const CMD5CheckSum&) = delete;

    // Releases the buffer and starts over as a new object.
    void Reset();
    // Releases the buffer; a later Append starts a new one. Releasing twice does nothing.
    void Free();

    // Appends `bytes` raw bytes. When used + bytes > capacity - 9 the capacity first grows by
    // step * (bytes / step + 1), and at least to twice its capacity (growth stays linear overall). A negative count throws ZPK_INDEX_OUT_OF_RANGE, a null source with a positive count
    // ZPK_NULL_PARAMETER, a message beyond 2 GB ZPK_ALLOCATION_FAILURE; the message is then unchanged.
    // The buffer itself holds at most kWindow bytes of a longer message: whole 64-byte blocks
    // beyond it, and those of any piece of 1 KiB or more, are compressed as they arrive and only
    // the tail is kept, so no copy of the message is made.
    void Append(const void* data, int bytes);

    // Appends the raw bytes of one value: 16-bit integers, 32-bit values, doubles, three-float
    // points, fixed records, one-byte flags (a bool is 1 byte). long, unsigned long and pointers are
    // refused: a 32-bit field must be written as int32_t on purpose, and addresses change per run.
    template <class T>
    requires(std::is_trivially_copy_constructible_v<T>&& std::is_trivially_destructible_v<T> &&
             !std::is_polymorphic_v<T> && !std::is_pointer_v<T> && !std::is_member_pointer_v<T> &&
             !std::is_same_v<std::remove_cv_t<T>, long> &&
             !std::is_same_v<std::remove_cv_t<T>, unsigned long>) void Append(const T& value)
    {
        constexpr int n = static_cast<int>(sizeof(T));
        if (m_pBuffer != nullptr && m_iUsed <= m_iCapacity - 9 - n && m_iHeld <= m_iRoom - n) {
            std::memcpy(m_pBuffer + m_iHeld, &value, sizeof(T));
            m_iHeld += n;
            m_iUsed += n;
        } else {
            Append(static_cast<const void*>(&value), n);
        }
    }

    // Digest of the bytes appended so far; appending nothing more gives the same digest again.
    sMD5CheckSumValue CalculateCheckSum() const;

    int GetLength() const noexcept { return m_iUsed; }
    // The capacity the growth rule gives the message (the buffer's own size is at most kWindow).
    int GetCapacity() const noexcept { return m_iCapacity; }

    // Largest buffer a message keeps, a whole number of blocks and of growth steps.
    static constexpr int kWindow = 1 << 16;

private:
    void Init();
    // Compresses the whole blocks of the buffer and moves the rest to its start.
    void CompressHeld() noexcept;
    static uint32_t LeftRotate(uint32_t x, int n) noexcept { return (x << n) | (x >> (32 - n)); }

    unsigned char* m_pBuffer = nullptr;
    int32_t m_iCapacity = 0;
    int32_t m_iUsed = 0;
    int32_t m_iStep = 512;
    int32_t m_iRoom = 0;      // size of m_pBuffer
    int32_t m_iHeld = 0;      // message bytes in m_pBuffer, the last m_iHeld of the m_iUsed
    uint32_t m_state[4] = {}; // digest state after the bytes already compressed
};

// Compares value's text with expected (case-sensitive). A match writes "Test passed: <name>" through
// Output.DebugOut and returns true; a mismatch writes "Test failed (<name>): CRC mis-match
// (<expected> != <value>)" through Output.TestOut, adds one to TestFailureCount, sends the file and
// line with the new value to the debugger output and returns false.
VUZ_API bool CheckMD5CRC(const char* expected, sMD5CheckSumValue value, const char* file, int line, const char* name);

// The built-in tests' count of failed checks, process-wide; 0 at load.
extern VUZ_API std::atomic<int32_t> TestFailureCount;

} // namespace VUZ
