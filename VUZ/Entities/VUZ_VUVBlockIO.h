// Byte-level helpers of the VUV object writers and readers: a little-endian write buffer that goes
// to the stream in one write, the index-record reader, and a reader of one data block at its
// offset that checks every length against the bytes the stream holds and always returns the read
// position. Failures are ZPK_GENERAL.
#pragma once

#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <vector>

namespace VUZ {

class CRealEntity;

namespace vuv {

static_assert(std::endian::native == std::endian::little, "the stored forms are the host's byte order");

// Field-by-field little-endian encoding, handed to the stream in pieces of at most 64 KiB (one
// write a piece, no buffer the size of the block).
class VUZ_API CWriteBuffer {
public:
    CWriteBuffer(std::ostream& out, const char* function);
    CWriteBuffer(const CWriteBuffer&) = delete;
    CWriteBuffer& operator=(const CWriteBuffer&) = delete;

    void U8(uint8_t v) { *Room(1) = v; }
    void U32(uint32_t v) { Put(v); }
    void I32(int32_t v) { Put(v); }
    void F32(float v) { Put(v); }
    void F64(double v) { Put(v); }
    void Zeros(std::size_t n) { std::memset(Room(n), 0, n); }
    // n more bytes, to be filled through the pointer before the next call.
    unsigned char* Room(std::size_t n)
    {
        if (m_used + n > m_bytes.size())
            Spill(n);
        unsigned char* p = m_bytes.data() + m_used;
        m_used += n;
        return p;
    }
    // Writes what is held; a failed stream is ZPK_GENERAL.
    void Finish();

private:
    template <class V>
    void Put(V v)
    {
        std::memcpy(Room(sizeof(V)), &v, sizeof(V));
    }
    void Spill(std::size_t n);

    std::ostream& m_out;
    const char* m_function;
    std::vector<unsigned char> m_bytes;
    std::size_t m_used = 0;
};

template <class V>
inline unsigned char* Store(unsigned char* p, V v)
{
    std::memcpy(p, &v, sizeof(V));
    return p + sizeof(V);
}

template <class V>
inline V Load(const unsigned char* p)
{
    V v;
    std::memcpy(&v, p, sizeof(V));
    return v;
}

// ZPK_GENERAL when the stream has failed.
VUZ_API void CheckWritten(std::ostream& out, const char* function);

// Appends {code, kind, position of the stream}; a position beyond 32 bits is ZPK_GENERAL.
VUZ_API void AppendIndex(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, uint32_t code, uint32_t kind,
                         const char* function);
// Appends an end record {code, 0, 0}.
VUZ_API void AppendEnd(CZPK_Array<sVUV_IndexBlock>* index, uint32_t code, const char* function);

// Reads the next 12-byte record at the stream's position; a short read is ZPK_GENERAL.
VUZ_API void ReadIndexBlock(std::istream& in, sVUV_IndexBlock& block, const char* function);
// The same without throwing: false at the end of the stream.
VUZ_API bool TryReadIndexBlock(std::istream& in, sVUV_IndexBlock& block);

// Bytes from the current read position to the end; -1 when the stream cannot tell.
VUZ_API int64_t BytesLeft(std::istream& in);

// Positions the stream at a block's offset for the life of the object and puts it back where it
// was when the object ends, also during unwinding.
class VUZ_API CBlockReader {
public:
    CBlockReader(std::istream& in, uint32_t offset, const char* function);
    // At the stream's current position.
    CBlockReader(std::istream& in, const char* function);
    ~CBlockReader();
    CBlockReader(const CBlockReader&) = delete;
    CBlockReader& operator=(const CBlockReader&) = delete;

    int64_t Left() const { return m_end - m_pos; }
    // n bytes; fewer left than n is ZPK_GENERAL.
    void Read(void* buffer, int64_t n);
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // A count of elements of the given size that must fit what is left; ZPK_GENERAL otherwise.
    int32_t Count(int64_t elementBytes);
    // n records of recordBytes each, handed to each(record, i) a piece at a time; ZPK_GENERAL when
    // fewer bytes are left.
    template <class F>
    void ReadRecords(int64_t n, int recordBytes, F&& each);
    // ZPK_GENERAL for a count or size read from the stream that the stream cannot hold.
    [[noreturn]] void Refuse() const;
    // The stream itself, at the current read position (for readers with their own binary forms).
    std::istream& Stream() { return m_in; }
    // After a reader of its own read through Stream(): the position and the bytes left again.
    void Resync();

private:
    std::istream& m_in;
    const char* m_function;
    int64_t m_saved = -1;
    int64_t m_end = 0;
    int64_t m_pos = 0;
};

// The index loop of an object: reads records from the one after `block` (the first read gives the
// start record again) up to and including the record with the end code. A record whose kind the
// object claims goes to onData, which reads its data and returns true; any other goes to the
// entity's communal-block reader.
template <class F>
void ReadObjectBlocks(std::istream& in, sVUV_IndexBlock& block, uint32_t endCode, CRealEntity& entity, F&& onData,
                      const char* function);

} // namespace vuv
} // namespace VUZ

#include "VUZ/Entities/VUZ_RealEntity.h"

template <class F>
void VUZ::vuv::CBlockReader::ReadRecords(int64_t n, int recordBytes, F&& each)
{
    if (n < 0 || n * recordBytes > Left())
        Refuse();
    const int64_t perPiece = ((int64_t(1) << 16) + recordBytes - 1) / recordBytes;
    std::vector<unsigned char> piece(static_cast<std::size_t>((n < perPiece ? n : perPiece) * recordBytes));
    for (int64_t done = 0; done < n;) {
        const int64_t k = n - done < perPiece ? n - done : perPiece;
        Read(piece.data(), k * recordBytes);
        for (int64_t j = 0; j < k; ++j)
            each(piece.data() + j * recordBytes, static_cast<int>(done + j));
        done += k;
    }
}

template <class F>
void VUZ::vuv::ReadObjectBlocks(std::istream& in, sVUV_IndexBlock& block, uint32_t endCode, CRealEntity& entity,
                                F&& onData, const char* function)
{
    while (block.code != endCode) {
        ReadIndexBlock(in, block, function);
        if (!onData(static_cast<const sVUV_IndexBlock&>(block)))
            entity.ImportCommunalBlocks(in, block);
    }
}
