/*
 * Moves VUV blocks and their index records between memory and a standard stream, checking every
 * length and position on the way. On writing, bytes gather in a buffer that spills to the stream
 * when full, and index records take their offset from the stream's write position. On reading, a
 * block reader remembers the caller's position, jumps to a block's offset and tracks its own
 * position against the stream's end, so a bad length is refused before any bytes are read. Apart
 * from a null index, which is reported as a parameter error, failures are thrown through one
 * helper.
 */
#include "VUZ/Entities/VUZ_VUVBlockIO.h"

#include "VUZ/Misc/VUZ_Exception.h"

#include <istream>
#include <ostream>

namespace VUZ::vuv {

namespace {

[[noreturn]] void Fail(const char* function, long line)
{
    detail::ThrowPlain(ZPK_GENERAL, function, VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
}

} // namespace

CWriteBuffer::CWriteBuffer(std::ostream& out, const char* function)
    : m_out(out), m_function(function), m_bytes(std::size_t(1) << 16)
{}

// Empties the buffer so that n bytes fit from its start. With 65530 bytes held, a request for 8
// writes those 65530 and the 8 then begin at offset 0. A request larger than the buffer grows it,
// so pointers obtained earlier must not be used afterwards.
void CWriteBuffer::Spill(std::size_t n)
{
    if (m_used)
        m_out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_used));
    m_used = 0;
    CheckWritten(m_out, m_function);
    if (n > m_bytes.size())
        m_bytes.resize(n);
}

// Must be called after the last field: no destructor writes the bytes still held.
void CWriteBuffer::Finish() { Spill(0); }

void CheckWritten(std::ostream& out, const char* function)
{
    if (!out)
        Fail(function, __LINE__);
}

void AppendIndex(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, uint32_t code, uint32_t kind,
                 const char* function)
{
    if (!index)
        detail::ThrowParam(ZPK_NULL_PARAMETER, function, "index", "Null Pointer", VUZ_SOURCE_FILE, __LINE__,
                           VUZ_SOURCE_STAMP);
    // Bytes still held in a CWriteBuffer are not counted here, so the previous block has to be
    // finished first.
    const std::streampos pos = out.tellp();
    if (pos == std::streampos(-1) || static_cast<std::streamoff>(pos) > static_cast<std::streamoff>(UINT32_MAX))
        Fail(function, __LINE__);
    index->PushBack(sVUV_IndexBlock{code, kind, static_cast<uint32_t>(static_cast<std::streamoff>(pos))});
}

void AppendEnd(CZPK_Array<sVUV_IndexBlock>* index, uint32_t code, const char* function)
{
    if (!index)
        detail::ThrowParam(ZPK_NULL_PARAMETER, function, "index", "Null Pointer", VUZ_SOURCE_FILE, __LINE__,
                           VUZ_SOURCE_STAMP);
    index->PushBack(sVUV_IndexBlock{code, 0, 0});
}

bool TryReadIndexBlock(std::istream& in, sVUV_IndexBlock& block)
{
    unsigned char b[12];
    in.read(reinterpret_cast<char*>(b), 12);
    if (in.gcount() != 12) {
        // A short read sets failbit as well as eofbit; dropping failbit lets the caller treat the
        // end as a normal result. The record is left unchanged, even after a partial read.
        in.clear(in.rdstate() & ~std::ios::failbit);
        return false;
    }
    block.code = Load<uint32_t>(b);
    block.kind = Load<uint32_t>(b + 4);
    block.offset = Load<uint32_t>(b + 8);
    return true;
}

void ReadIndexBlock(std::istream& in, sVUV_IndexBlock& block, const char* function)
{
    if (!in || !TryReadIndexBlock(in, block))
        Fail(function, __LINE__);
}

int64_t BytesLeft(std::istream& in)
{
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1))
        return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    // Seeking does nothing on a failed stream, so the state is cleared before going back.
    in.clear();
    in.seekg(here);
    if (end == std::streampos(-1) || !in)
        return -1;
    return static_cast<int64_t>(end - here);
}

CBlockReader::CBlockReader(std::istream& in, uint32_t offset, const char* function) : m_in(in), m_function(function)
{
    const std::streampos saved = in.tellg();
    if (!in || saved == std::streampos(-1))
        Fail(function, __LINE__);
    m_saved = static_cast<int64_t>(static_cast<std::streamoff>(saved));
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    if (!in || end == std::streampos(-1)) {
        // The destructor does not run when a constructor throws, so the position is put back by
        // hand.
        in.clear();
        in.seekg(saved);
        Fail(function, __LINE__);
    }
    m_end = static_cast<int64_t>(static_cast<std::streamoff>(end));
    if (static_cast<int64_t>(offset) > m_end) {
        in.seekg(saved);
        Fail(function, __LINE__);
    }
    in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    m_pos = offset;
}

CBlockReader::CBlockReader(std::istream& in, const char* function)
    : CBlockReader(
          in,
          [&] {
              const std::streampos here = in.tellg();
              if (!in || here == std::streampos(-1) ||
                  static_cast<std::streamoff>(here) > static_cast<std::streamoff>(UINT32_MAX))
                  Fail(function, __LINE__);
              return static_cast<uint32_t>(static_cast<std::streamoff>(here));
          }(),
          function)
{}

CBlockReader::~CBlockReader()
{
    // A failed read inside the block would otherwise make the seek back a no-op.
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(m_saved), std::ios::beg);
}

void CBlockReader::Read(void* buffer, int64_t n)
{
    if (n < 0 || n > Left())
        Fail(m_function, __LINE__);
    if (n == 0)
        return;
    m_in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(n));
    if (m_in.gcount() != n)
        Fail(m_function, __LINE__);
    m_pos += n;
}

uint32_t CBlockReader::U32()
{
    unsigned char b[4];
    Read(b, 4);
    return Load<uint32_t>(b);
}

int32_t CBlockReader::Count(int64_t elementBytes)
{
    const uint32_t raw = U32();
    // The product is taken in 64 bits. With 100 bytes left after the count and 12-byte elements, 8
    // passes (96) and 9 is refused (108).
    if (raw > static_cast<uint32_t>(INT32_MAX) || static_cast<int64_t>(raw) * elementBytes > Left())
        Fail(m_function, __LINE__);
    return static_cast<int32_t>(raw);
}

void CBlockReader::Refuse() const { Fail(m_function, __LINE__); }

void CBlockReader::Resync()
{
    const std::streampos here = m_in.tellg();
    if (!m_in || here == std::streampos(-1))
        Fail(m_function, __LINE__);
    // Without this, Left() would still include bytes consumed directly from the stream.
    m_pos = static_cast<int64_t>(static_cast<std::streamoff>(here));
}

} // namespace VUZ::vuv
