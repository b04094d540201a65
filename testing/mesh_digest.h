// A 64-bit FNV-1a digest of a triangulation's raw dump: points, triangle records (corners,
// neighbours, types, statuses, labels, colours, flags), extra point data and error values, bit for
// bit. Two meshes with one digest are the same mesh for every reader of it. The dump is hashed as
// it is written, never held.
#pragma once

#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"

#include <cstdint>
#include <ostream>
#include <streambuf>

namespace vuz_test {

class DigestBuffer : public std::streambuf {
public:
    uint64_t Value() const { return m_h; }

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        for (std::streamsize i = 0; i < n; ++i)
            Add(s[i]);
        return n;
    }
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            Add(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    void Add(char c) { m_h = (m_h ^ static_cast<unsigned char>(c)) * 1099511628211ull; }
    uint64_t m_h = 14695981039346656037ull;
};

inline uint64_t TriangulationDigest(const VUZ::CTriangulation& mesh)
{
    DigestBuffer buffer;
    std::ostream out(&buffer);
    VUZ::WriteRawDump(mesh, out);
    return buffer.Value();
}

} // namespace vuz_test
