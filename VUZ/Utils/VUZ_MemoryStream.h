// An in-memory byte stream for reading and writing whole files in one piece: bytes are appended
// or overwritten at the put position, read from the get position, and both positions seek inside
// the bytes held. Unlike a string stream it never copies what it holds on growth beyond the
// string's own doubling, and hands its bytes over without a copy.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <istream>
#include <streambuf>
#include <string>

namespace VUZ {

class VUZ_API CMemoryStreamBuf : public std::streambuf {
public:
    explicit CMemoryStreamBuf(std::string bytes = std::string());
    // Reads the caller's bytes in place, which must outlive the buffer; writes fail.
    CMemoryStreamBuf(const char* view, std::size_t size);
    // The bytes held, the buffer left empty.
    std::string Take();
    // Room for n bytes before the storage moves (address space only until written).
    void Reserve(std::size_t n);

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int_type overflow(int_type c) override;
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    void SetGet(std::size_t position);
    std::size_t Size() const { return m_view ? m_viewSize : m_bytes.size(); }

    std::string m_bytes;
    const char* m_view = nullptr;
    std::size_t m_viewSize = 0;
    std::size_t m_put = 0;
};

class VUZ_API CMemoryStream : private CMemoryStreamBuf, public std::iostream {
public:
    explicit CMemoryStream(std::string bytes = std::string())
        : CMemoryStreamBuf(std::move(bytes)), std::iostream(static_cast<CMemoryStreamBuf*>(this))
    {}
    CMemoryStream(const char* view, std::size_t size)
        : CMemoryStreamBuf(view, size), std::iostream(static_cast<CMemoryStreamBuf*>(this))
    {}
    using CMemoryStreamBuf::Reserve;
    using CMemoryStreamBuf::Take;
};

} // namespace VUZ
