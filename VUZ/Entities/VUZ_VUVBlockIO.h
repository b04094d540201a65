// Byte-level helpers of the VUV object writers and readers: a little-endian write buffer that goes
// to the stream in one write, the index-record reader, and a reader of one data block at its
// offset that checks every length against the bytes the stream holds and always returns the read
// position. Failures are reason 22.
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

// Field-by-field little-endian encoding into a growing byte buffer.
class VUZ_API CWriteBuffer {
public:
    explicit CWriteBuffer(std::size_t reserve = 0) { m_bytes.reserve(reserve); }

    void U8(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
    void U32(uint32_t v) { Put(v); }
    void I32(int32_t v) { Put(v); }
    void F32(float v) { Put(v); }
    void F64(double v) { Put(v); }
    void Zeros(std::size_t n) { m_bytes.resize(m_bytes.size() + n, 0); }
    // Room for n more bytes at the end, to be filled through the pointer.
    unsigned char* Grow(std::size_t n)
    {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + n);
        return reinterpret_cast<unsigned char*>(m_bytes.data() + at);
    }
    std::size_t Size() const { return m_bytes.size(); }
    const char* Data() const { return m_bytes.data(); }
    // One write of the whole buffer; a failed stream is reason 22.
    void WriteTo(std::ostream& out, const char* function) const;

private:
    template <class V>
    void Put(V v)
    {
        char b[sizeof(V)];
        std::memcpy(b, &v, sizeof(V));
        m_bytes.insert(m_bytes.end(), b, b + sizeof(V));
    }
    std::vector<char> m_bytes;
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

// Reason 22 when the stream has failed.
VUZ_API void CheckWritten(std::ostream& out, const char* function);

// Appends {code, kind, position of the stream}; a position beyond 32 bits is reason 22.
VUZ_API void AppendIndex(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, uint32_t code, uint32_t kind,
                         const char* function);
// Appends an end record {code, 0, 0}.
VUZ_API void AppendEnd(CZPK_Array<sVUV_IndexBlock>* index, uint32_t code, const char* function);

// Reads the next 12-byte record at the stream's position; a short read is reason 22.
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
    // n bytes; fewer left than n is reason 22.
    void Read(void* buffer, int64_t n);
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // A count of elements of the given size that must fit what is left; reason 22 otherwise.
    int32_t Count(int64_t elementBytes);
    // Reason 22 for a count or size read from the stream that the stream cannot hold.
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
void VUZ::vuv::ReadObjectBlocks(std::istream& in, sVUV_IndexBlock& block, uint32_t endCode, CRealEntity& entity,
                                F&& onData, const char* function)
{
    while (block.code != endCode) {
        ReadIndexBlock(in, block, function);
        if (!onData(static_cast<const sVUV_IndexBlock&>(block)))
            entity.ImportCommunalBlocks(in, block);
    }
}
