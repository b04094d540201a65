/*
 * Keeps a stream over one block of memory, either a string it owns or a caller's view that it only
 * reads. The get position lives in the streambuf's get pointers and the put position in m_put, so
 * the two move independently. No put area is ever set, so single characters reach overflow, which
 * hands them to xsputn. Anything that may move or resize the string saves the get offset first and
 * rebuilds the pointers with SetGet afterwards.
 */
#include "VUZ/Utils/VUZ_MemoryStream.h"

#include <cstring>

namespace VUZ {

// The put position starts at 0 even when text is given, so the first write overwrites that text
// rather than appending to it.
CMemoryStreamBuf::CMemoryStreamBuf(std::string bytes) : m_bytes(std::move(bytes)) { SetGet(0); }

CMemoryStreamBuf::CMemoryStreamBuf(const char* view, std::size_t size) : m_view(view), m_viewSize(view ? size : 0)
{
    SetGet(0);
}

std::string CMemoryStreamBuf::Take()
{
    std::string out = m_view ? std::string(m_view, m_viewSize) : std::move(m_bytes);
    m_bytes.clear();
    m_view = nullptr;
    m_viewSize = 0;
    m_put = 0;
    SetGet(0);
    return out;
}

void CMemoryStreamBuf::Reserve(std::size_t n)
{
    if (m_view || n <= m_bytes.capacity())
        return;
    // The offset is taken before the storage can move, since the old get pointers are invalid
    // after that.
    const std::size_t get = static_cast<std::size_t>(gptr() - eback());
    m_bytes.reserve(n);
    SetGet(get);
}

void CMemoryStreamBuf::SetGet(std::size_t position)
{
    // The get area is never written through: a view is only read.
    char* base = m_view ? const_cast<char*>(m_view) : m_bytes.data();
    setg(base, base + position, base + Size());
}

std::streamsize CMemoryStreamBuf::xsputn(const char* s, std::streamsize n)
{
    if (n <= 0 || m_view)
        return 0;
    const std::size_t get = static_cast<std::size_t>(gptr() - eback());
    const std::size_t count = static_cast<std::size_t>(n);
    // Part of the write may replace bytes and the rest extend them: with 5 bytes held and m_put at
    // 3, writing 4 replaces 2, appends 2 and leaves m_put at 7.
    const std::size_t inside = m_put < m_bytes.size() ? std::min(count, m_bytes.size() - m_put) : 0;
    if (inside)
        std::memcpy(m_bytes.data() + m_put, s, inside);
    if (inside < count)
        m_bytes.append(s + inside, count - inside);
    m_put += count;
    SetGet(get);
    return n;
}

CMemoryStreamBuf::int_type CMemoryStreamBuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

CMemoryStreamBuf::int_type CMemoryStreamBuf::underflow()
{
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

CMemoryStreamBuf::pos_type CMemoryStreamBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                                     std::ios_base::openmode which)
{
    const bool in = (which & std::ios_base::in) != 0, out = (which & std::ios_base::out) != 0;
    if (!in && !out)
        return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur) {
        // The two positions may differ, so a relative seek of both at once has no single base and
        // fails.
        if (in && out)
            return pos_type(off_type(-1));
        base = in ? static_cast<off_type>(gptr() - eback()) : static_cast<off_type>(m_put);
    } else if (dir == std::ios_base::end) {
        base = static_cast<off_type>(Size());
    }
    const off_type target = base + off;
    // The end itself is a valid target, but nothing beyond it: m_put never exceeds the size, and
    // xsputn relies on that to write without gaps.
    if (target < 0 || target > static_cast<off_type>(Size()))
        return pos_type(off_type(-1));
    if (in)
        SetGet(static_cast<std::size_t>(target));
    if (out)
        m_put = static_cast<std::size_t>(target);
    return pos_type(target);
}

CMemoryStreamBuf::pos_type CMemoryStreamBuf::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

} // namespace VUZ
