#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_ScratchBlock.h"
#include "VUZ/Support/General/Parsers/ParserFiles.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale.h>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VUZ {

namespace {

using parser_files::CFile;

constexpr int kStlHeader = 80;
constexpr int kStlFacet = 50;
constexpr int kDetectBytes = 1000;

template <class V>
V LoadLE(const unsigned char* p)
{
    V v;
    std::memcpy(&v, p, sizeof(V));
    return v;
}

template <class V>
void StoreLE(std::string& out, V v)
{
    char b[sizeof(V)];
    std::memcpy(b, &v, sizeof(V));
    out.append(b, sizeof(V));
}

// The whole file in memory: mapped where it is a large regular file, read otherwise (for a small
// one, reading costs less than mapping and unmapping). The read buffer of a small file is kept for
// the thread's next file: freeing it shrank the heap, and growing it again cost more than the read.
class CFileBytes {
    static constexpr std::size_t kMapFrom = std::size_t(1) << 20;

    struct SSpare {
        std::unique_ptr<unsigned char[]> block;
        std::size_t room = 0;
    };
    static SSpare& Spare()
    {
        static thread_local SSpare spare;
        return spare;
    }

public:
    explicit CFileBytes(const char* path)
    {
        m_fd = path ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
        if (m_fd < 0)
            return;
        struct stat st {};
        std::size_t expect = 0;
        if (::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) {
            expect = static_cast<std::size_t>(st.st_size);
            if (expect == 0)
                return;
            if (expect >= kMapFrom) {
                void* map = ::mmap(nullptr, expect, PROT_READ, MAP_PRIVATE | MAP_POPULATE, m_fd, 0);
                if (map != MAP_FAILED) {
                    m_map = static_cast<const unsigned char*>(map);
                    m_size = expect;
                    ::madvise(map, m_size, MADV_SEQUENTIAL);
                    return;
                }
            }
        }
        // Read into a buffer of the expected size (one byte more, to see the end in one call), not
        // cleared first: only the bytes read are used. The thread's spare serves where it is large
        // enough; a read nested in this one would find it taken and make its own.
        m_room = std::max<std::size_t>(expect + 1, 4096);
        SSpare& spare = Spare();
        if (spare.block && spare.room >= m_room) {
            m_copy = std::move(spare.block);
            m_room = spare.room;
            spare.room = 0;
        } else {
            m_copy.reset(new unsigned char[m_room]);
        }
        for (;;) {
            if (m_size == m_room) {
                std::unique_ptr<unsigned char[]> more(new unsigned char[2 * m_room]);
                std::memcpy(more.get(), m_copy.get(), m_size);
                m_copy.swap(more);
                m_room *= 2;
            }
            const ssize_t got = ::read(m_fd, m_copy.get() + m_size, m_room - m_size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            m_size += static_cast<std::size_t>(got);
        }
    }
    ~CFileBytes()
    {
        SSpare& spare = Spare();
        if (m_copy && m_room <= kMapFrom + 1 && m_room > spare.room) {
            spare.block = std::move(m_copy);
            spare.room = m_room;
        }
        if (m_map)
            ::munmap(const_cast<unsigned char*>(m_map), m_size);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    bool Opened() const { return m_fd >= 0; }
    const unsigned char* Data() const { return m_map ? m_map : m_copy.get(); }
    std::size_t Size() const { return m_size; }

private:
    int m_fd = -1;
    const unsigned char* m_map = nullptr;
    std::size_t m_size = 0;
    std::unique_ptr<unsigned char[]> m_copy;
    std::size_t m_room = 0;
};

// A file of exactly the binary layout (header, count, 50 bytes a facet) is binary, as every file the
// writer makes is; otherwise a byte with its top bit set within the first 1000 makes it binary.
bool LooksBinary(const unsigned char* data, std::size_t size)
{
    if (size >= kStlHeader + 4) {
        const uint32_t count = LoadLE<uint32_t>(data + kStlHeader);
        if (static_cast<int64_t>(size) == kStlHeader + 4 + int64_t(kStlFacet) * count)
            return true;
    }
    const std::size_t n = std::min<std::size_t>(size, kDetectBytes);
    for (std::size_t i = 0; i < n; ++i)
        if (data[i] & 0x80)
            return true;
    return false;
}

// What the reader makes of a file named as an STL file that is none: nothing is read, and the
// failure says why in the user's terms. Files without any facet keep the reason of an empty read.
[[noreturn]] void NotAnStlFile(EZPKExceptionReason reason, const char* path, const char* func, const std::string& why)
{
    VUZ_THROW_P(reason, func, path, ("not an STL file: " + why).c_str());
}

// The bits of a coordinate beyond the library's range (1e9) or not finite, sign left out.
constexpr uint32_t kCoordinateLimitBits = 0x4E6E6B28u; // 1e9f

// The facets a binary reading takes: the count when the file holds them all; the ones it holds
// when it is cut short (an error: the rest is missing). Refused as no STL file when the count is
// not positive or claims more than twice the facets the file could hold; the reason of a refused
// count is the caller's (a text file without a facet keeps the reason of an empty read).
int32_t BinaryFacets(const unsigned char* data, std::size_t size, const char* path, const char* func,
                     EZPKExceptionReason refusal)
{
    if (size < kStlHeader + 4)
        NotAnStlFile(ZPK_NULL_PARAMETER, path, func,
                     size == 0 ? std::string("the file is empty")
                               : "it holds no text facet and is too short for a binary one (" + std::to_string(size) +
                                     " bytes)");
    const int32_t count = LoadLE<int32_t>(data + kStlHeader);
    if (count < 0)
        NotAnStlFile(refusal, path, func, "its facet count is negative");
    if (count == 0)
        NotAnStlFile(ZPK_NULL_PARAMETER, path, func, "it holds no facet");
    const int64_t whole = static_cast<int64_t>(size - kStlHeader - 4) / kStlFacet;
    if (count > 2 * whole)
        NotAnStlFile(refusal, path, func,
                     "it claims " + std::to_string(count) + " facets, and its size holds " + std::to_string(whole));
    return whole < count ? static_cast<int32_t>(whole) : count;
}

// Shows the header as text when it is plain 7-bit text up to its first zero.
void ShowBinaryHeader(const unsigned char* data)
{
    int len = 0;
    bool plain = true;
    for (; len < kStlHeader && data[len] != 0; ++len)
        plain = plain && (data[len] & 0x80) == 0;
    if (plain)
        Output.ShowText("STL file header text: %s", std::string(reinterpret_cast<const char*>(data), len).c_str());
}

// The first facet of a binary file with a coordinate beyond the range, and that coordinate.
std::string FirstFacetOutOfRange(const unsigned char* data, int32_t facets)
{
    for (int32_t f = 0; f < facets; ++f)
        for (int k = 0; k < 9; ++k) {
            const float v = LoadLE<float>(data + kStlHeader + 4 + 12 + std::size_t(f) * kStlFacet + 4 * k);
            if (!(std::fabs(v) <= 1e9f)) {
                char text[96];
                std::snprintf(text, sizeof text, "facet %d has the coordinate %g, beyond the range of +-1e9", f + 1,
                              static_cast<double>(v));
                return text;
            }
        }
    return std::string();
}

// The text reader takes words and numbers as a C++ stream in the classic locale does: words are
// runs of non-blanks read in pieces of at most 128 characters, and a number is the longest run of
// sign, digits, one point and one exponent that such a stream would take, whether it converts or not.
class CTextScanner {
public:
    CTextScanner(const char* p, const char* end) : m_p(p), m_end(end) {}

    // The next word, or false at the end of the text.
    bool Word(const char*& word, std::size_t& len)
    {
        SkipBlanks();
        if (m_p == m_end)
            return false;
        word = m_p;
        SkipWord(m_end - m_p > kWordPiece ? m_p + kWordPiece : m_end);
        len = static_cast<std::size_t>(m_p - word);
        return true;
    }

    // The next number; false (what it took stays taken) where the stream would fail.
    bool Number(float& v)
    {
        SkipBlanks();
        const char* begin = m_p;
        // Most numbers convert in one go: where the conversion ends at a blank or the end, the
        // stream's run ends there too. One sign, then a digit or a point (no "+-5", no "-inf").
        // The rest take the stream's way below.
        {
            const char* first = begin != m_end && *begin == '+' ? begin + 1 : begin;
            const char* digit = first != m_end && *first == '-' && first == begin ? first + 1 : first;
            if (digit != m_end && ((*digit >= '0' && *digit <= '9') || *digit == '.')) {
                const char* stop = QuickFloat(first, m_end, v);
                if (stop && (stop == m_end || Blank(*stop))) {
                    m_p = stop;
                    return true;
                }
            }
        }
        if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
            ++m_p;
        bool mantissa = false, point = false, exponent = false, expDigits = false;
        while (m_p != m_end) {
            const char c = *m_p;
            if (c >= '0' && c <= '9') {
                mantissa = true;
                expDigits = exponent;
            } else if (c == '.' && !point && !exponent) {
                point = true;
            } else if ((c == 'e' || c == 'E') && !exponent && mantissa) {
                exponent = true;
                if (++m_p == m_end)
                    break;
                if (*m_p != '+' && *m_p != '-')
                    continue;
            } else {
                break;
            }
            ++m_p;
        }
        if (!mantissa || (exponent && !expDigits))
            return false;
        const char* first = *begin == '+' ? begin + 1 : begin;
        const std::from_chars_result r = std::from_chars(first, m_p, v);
        if (r.ec == std::errc() && r.ptr == m_p)
            return std::isfinite(v);
        return Convert(std::string(begin, m_p), v);
    }

private:
    static constexpr std::ptrdiff_t kWordPiece = 128;

    static constexpr uint64_t kSpaces = 0x2020202020202020ull;

    static bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    // Runs of spaces (the indentation) eight at a time.
    void SkipBlanks()
    {
        while (m_p != m_end) {
            if (*m_p == ' ' && m_end - m_p >= 8) {
                uint64_t w;
                std::memcpy(&w, m_p, 8);
                const uint64_t other = w ^ kSpaces;
                m_p += other == 0 ? 8 : std::countr_zero(other) >> 3;
                continue;
            }
            if (!Blank(*m_p))
                return;
            ++m_p;
        }
    }
    // To the first blank before stop, eight bytes at a time: a byte below 0x21 is flagged (the
    // lowest flag is exact), and only such a byte can be a blank.
    void SkipWord(const char* stop)
    {
        while (stop - m_p >= 8) {
            uint64_t w;
            std::memcpy(&w, m_p, 8);
            const uint64_t low = (w - 0x2121212121212121ull) & ~w & 0x8080808080808080ull;
            if (low == 0) {
                m_p += 8;
                continue;
            }
            m_p += std::countr_zero(low) >> 3;
            if (Blank(*m_p))
                return;
            ++m_p;
        }
        while (m_p != stop && !Blank(*m_p))
            ++m_p;
    }
    // A plain decimal of at most 19 digits and a small power of ten, converted in double (both
    // exact, one rounding) and then to float where that second rounding cannot differ from a
    // direct one: the double is not within two of its units of a float halfway point. Gives the
    // end of the number, or null where the full conversion has to decide (other forms, values
    // outside float's normal range, too many digits, near halfway).
    static const char* QuickFloat(const char* p, const char* end, float& v)
    {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const bool negative = p != end && *p == '-';
        if (negative)
            ++p;
        // The digits run into m unchecked (wrapping is defined); more than 19 decline below.
        auto digit = [&p, end] { return p != end && static_cast<unsigned char>(*p - '0') < 10; };
        uint64_t m = 0;
        const char* start = p;
        for (; digit(); ++p)
            m = 10 * m + static_cast<uint64_t>(*p - '0');
        std::ptrdiff_t digits = p - start;
        int scale = 0;
        if (p != end && *p == '.') {
            const char* fraction = ++p;
            for (; digit(); ++p)
                m = 10 * m + static_cast<uint64_t>(*p - '0');
            scale = -static_cast<int>(std::min<std::ptrdiff_t>(p - fraction, 1000));
            digits += p - fraction;
        }
        if (digits == 0 || digits > 19)
            return nullptr;
        if (p != end && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            const bool down = q != end && *q == '-';
            if (q != end && (*q == '+' || *q == '-'))
                ++q;
            if (q == end || *q < '0' || *q > '9')
                return nullptr;
            int e = 0;
            for (; q != end && *q >= '0' && *q <= '9'; ++q)
                e = std::min(10 * e + (*q - '0'), 100000);
            scale += down ? -e : e;
            p = q;
        }
        if (m == 0) {
            v = negative ? -0.0f : 0.0f;
            return p;
        }
        if (m > (uint64_t(1) << 53) || scale < -22 || scale > 22)
            return nullptr;
        const double d = scale < 0 ? static_cast<double>(m) / kPow10[-scale] : static_cast<double>(m) * kPow10[scale];
        if (!(d >= 1.2e-38 && d <= 3.4e38))
            return nullptr;
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        const int64_t below = static_cast<int64_t>(bits & ((uint64_t(1) << 29) - 1));
        if (std::abs(below - (int64_t(1) << 28)) <= 2)
            return nullptr;
        v = static_cast<float>(negative ? -d : d);
        return p;
    }
    // The stream's own conversion where the quick one declines (values beyond float's range):
    // strtof in the classic locale; an infinite result fails, one that underflows is kept.
    static bool Convert(const std::string& text, float& v)
    {
        static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        char* stop = nullptr;
        v = ::strtof_l(text.c_str(), &stop, classic);
        return stop != text.c_str() && *stop == '\0' && std::isfinite(v);
    }

    const char* m_p;
    const char* m_end;
};

// The keyword in any case; or-ing in 0x20 lowers exactly the letters' two cases here.
bool IsVertex(const char* w, std::size_t len)
{
    static constexpr char kWord[] = "vertex";
    if (len != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if ((w[i] | 0x20) != kWord[i])
            return false;
    return true;
}

// Every facet of a text file: "vertex" (any case) starts one, its nine numbers with one word
// between the corners; one short of them is no facet, and reading goes on where the numbers failed.
std::vector<CPoint3f> TextCorners(const char* text, std::size_t size)
{
    std::vector<CPoint3f> corners;
    corners.reserve(size / 200);
    CTextScanner in(text, text + size);
    const char* w;
    std::size_t len;
    while (in.Word(w, len)) {
        if (!IsVertex(w, len))
            continue;
        CPoint3f r[3];
        int k = 0;
        for (; k < 3; ++k) {
            if (!in.Number(r[k].x) || !in.Number(r[k].y) || !in.Number(r[k].z))
                break;
            if (k < 2 && !in.Word(w, len))
                break;
        }
        if (k < 3)
            continue;
        corners.insert(corners.end(), r, r + 3);
        in.Word(w, len);
    }
    return corners;
}
// Sends the point and triangle notices once after stores that send none.
void NotifyBulk(CTriangulation& t)
{
    if (t.GetNumPts() > 0)
        t.set_Pts(0, CPoint3f(t.get_Pts(0)));
    if (t.GetNumTris() > 0)
        t.get_Tris(0).set_pt1(t.get_Tris(0).get_pt1());
}

void SetCorner(CTriangle& tri, int k, CPoint3f* p)
{
    if (k == 0)
        tri.RawSetPt1(p);
    else if (k == 1)
        tri.RawSetPt2(p);
    else
        tri.RawSetPt3(p);
}

// A position by the bit patterns of its coordinates. For sorting each word has its sign bit
// flipped: unsigned order of the words is then the order of the patterns read as signed integers,
// x, then y, then z, which is the order the points are stored in.
struct SKey {
    uint32_t v[3];
    int32_t id;
};

constexpr uint32_t kFlip = 0x80000000u;

uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

bool SamePlace(const SKey& a, const SKey& b)
{
    uint64_t xa, xb;
    std::memcpy(&xa, a.v, 8);
    std::memcpy(&xb, b.v, 8);
    return xa == xb && a.v[2] == b.v[2];
}

bool KeyBefore(const SKey& a, const SKey& b)
{
    if (a.v[0] != b.v[0])
        return a.v[0] < b.v[0];
    if (a.v[1] != b.v[1])
        return a.v[1] < b.v[1];
    return a.v[2] < b.v[2];
}

// Multiplicative: the high bits of each product depend on every bit of its word, and the table
// takes its slot from the high bits, so patterns of round values (long runs of low zeros) spread.
uint64_t KeyHash(const SKey& k)
{
    return (k.v[0] * 0x9E3779B97F4A7C15ull) ^ (k.v[1] * 0xC2B2AE3D27D4EB4Full) ^ (k.v[2] * 0x165667B19E3779F9ull);
}

// The keys, their sign bits flipped, in KeyBefore order, in keys or in spare (the one returned).
// Many keys go by their digits, least significant first, at most 11 bits a digit, over only the
// bits that differ between keys: the others order nothing.
const SKey* SortKeys(SKey* keys, SKey* spare, std::size_t n)
{
    constexpr std::size_t kByDigits = 1024;
    uint32_t all[3] = {~0u, ~0u, ~0u}, any[3] = {0, 0, 0};
    for (std::size_t i = 0; i < n; ++i)
        for (int w = 0; w < 3; ++w) {
            const uint32_t v = keys[i].v[w] ^ kFlip;
            keys[i].v[w] = v;
            all[w] &= v;
            any[w] |= v;
        }
    if (n < kByDigits) {
        std::sort(keys, keys + n, KeyBefore);
        return keys;
    }
    // A few thousand keys: spread by the leading differing bits (at most 11), each bucket then
    // sorted whole. Every key of a bucket lies before every key of the next.
    constexpr std::size_t kByBuckets = 16384;
    if (n < kByBuckets) {
        int w = 0;
        while (w < 2 && all[w] == any[w])
            ++w;
        const uint32_t differ = all[w] ^ any[w];
        const int high = 32 - std::countl_zero(differ);
        const int bits = std::min(11, high - std::countr_zero(differ));
        const int shift = high - bits;
        const uint32_t mask = (1u << bits) - 1u;
        uint32_t start[2049] = {};
        for (std::size_t i = 0; i < n; ++i)
            ++start[((keys[i].v[w] >> shift) & mask) + 1];
        for (uint32_t b = 1; b <= mask + 1; ++b)
            start[b] += start[b - 1];
        uint32_t at[2048];
        std::copy(start, start + mask + 1, at);
        for (std::size_t i = 0; i < n; ++i)
            spare[at[(keys[i].v[w] >> shift) & mask]++] = keys[i];
        for (uint32_t b = 0; b <= mask; ++b)
            if (start[b + 1] - start[b] > 1)
                std::sort(spare + start[b], spare + start[b + 1], KeyBefore);
        return spare;
    }
    struct SDigit {
        int word, shift;
        uint32_t mask;
    };
    SDigit digits[9];
    int numDigits = 0;
    for (int w = 2; w >= 0; --w) {
        const uint32_t differ = all[w] ^ any[w];
        if (differ == 0)
            continue;
        const int low = std::countr_zero(differ), high = 32 - std::countl_zero(differ);
        const int count = (high - low + 10) / 11;
        const int width = (high - low + count - 1) / count;
        for (int d = 0; d < count; ++d) {
            const int shift = low + d * width;
            const int bits = std::min(width, high - shift);
            digits[numDigits++] = SDigit{w, shift, (1u << bits) - 1u};
        }
    }
    // Each pass counts the next digit while it moves the keys by this one; two count blocks of
    // the widest digit's size take turns.
    uint32_t widest = 0;
    for (int d = 0; d < numDigits; ++d)
        widest = std::max(widest, digits[d].mask + 1);
    std::unique_ptr<uint32_t[]> counts(new uint32_t[2 * static_cast<std::size_t>(widest)]);
    uint32_t* c = counts.get();
    uint32_t* next = c + widest;
    auto digitOf = [](const SKey& k, const SDigit& g) { return (k.v[g.word] >> g.shift) & g.mask; };
    if (numDigits > 0) {
        std::fill(c, c + widest, 0u);
        for (std::size_t i = 0; i < n; ++i)
            ++c[digitOf(keys[i], digits[0])];
    }
    SKey* from = keys;
    SKey* to = spare;
    for (int d = 0; d < numDigits; ++d) {
        const SDigit g = digits[d];
        uint32_t at = 0;
        for (uint32_t b = 0; b <= g.mask; ++b) {
            const uint32_t k = c[b];
            c[b] = at;
            at += k;
        }
        if (d + 1 < numDigits) {
            const SDigit h = digits[d + 1];
            std::fill(next, next + h.mask + 1, 0u);
            for (std::size_t i = 0; i < n; ++i) {
                const SKey k = from[i];
                to[c[digitOf(k, g)]++] = k;
                ++next[digitOf(k, h)];
            }
        } else {
            for (std::size_t i = 0; i < n; ++i)
                to[c[digitOf(from[i], g)]++] = from[i];
        }
        std::swap(c, next);
        std::swap(from, to);
    }
    return from;
}

// The distinct positions of the corners, numbered in the order they first appear, and each
// corner's number. The open-addressed table holds the keys themselves, so a look-up touches one slot.
class CCornerWeld {
public:
    explicit CCornerWeld(std::size_t corners)
        : m_ofCorner(corners), m_slots(TableSize(corners)), m_distinct(Room(TableSize(corners)))
    {
        SetSize(TableSize(corners));
        Empty(m_slots, m_mask + 1);
    }

    // Corners 0 .. corners - 1 in runs of kRun; keys(f, n, key) fills in the words of the corners
    // of facets f .. f + n - 1. Where the table is larger than a core's cache, the
    // slots of the next run are asked for while this one is looked up, so that the look-ups overlap
    // the memory's answers; a table in cache is looked up a facet at a time.
    static constexpr std::size_t kRun = 24;
    template <class Keys>
    void AddAll(std::size_t corners, Keys keys)
    {
        constexpr std::size_t kCachedSlots = 16384;
        if (m_mask < kCachedSlots) {
            for (std::size_t q = 0; q < corners; q += 3) {
                SKey key[3];
                keys(q / 3, 1, key);
                for (std::size_t j = 0; j < 3; ++j)
                    m_ofCorner[q + j] = Find(key[j], static_cast<std::size_t>(KeyHash(key[j]) >> m_shift));
            }
            return;
        }
        SKey key[2][kRun] = {};
        std::size_t slot[2][kRun];
        // A growth moves every key: the slots taken for both runs are taken again.
        m_asked = &key[0][0];
        m_askedSlots = &slot[0][0];
        auto ask = [&](std::size_t q0, int b) {
            const std::size_t n = std::min(kRun, corners - q0);
            keys(q0 / 3, n / 3, key[b]);
            for (std::size_t j = 0; j < n; ++j) {
                slot[b][j] = static_cast<std::size_t>(KeyHash(key[b][j]) >> m_shift);
                __builtin_prefetch(&m_slots[slot[b][j]]);
            }
        };
        if (corners > 0)
            ask(0, 0);
        int b = 0;
        for (std::size_t q0 = 0; q0 < corners; q0 += kRun, b ^= 1) {
            if (q0 + kRun < corners)
                ask(q0 + kRun, b ^ 1);
            const std::size_t n = std::min(kRun, corners - q0);
            for (std::size_t j = 0; j < n; ++j)
                m_ofCorner[q0 + j] = Find(key[b][j], slot[b][j]);
        }
        m_asked = nullptr;
    }

    // Points in position order, each corner of facet c / 3 set to its point, neighbours linked as
    // the neighbour rebuild links them.
    void Store(std::size_t corners, CTriangulation* target)
    {
        const std::size_t n = m_count;
        // The table is done with: at most three quarters full, it holds the sort's second buffer and
        // the ranks after it.
        SKey* spare = m_slots.get();
        const SKey* order = SortKeys(m_distinct.get(), spare, n);
        int32_t* rank = reinterpret_cast<int32_t*>(spare + n);
        for (std::size_t i = 0; i < n; ++i)
            rank[static_cast<std::size_t>(order[i].id)] = static_cast<int32_t>(i);
        const int facets = static_cast<int>(corners / 3);
        // Links depend on which corners are the same point, not on how points are numbered.
        const CScratchBlock<int32_t> across(corners);
        detail::SideNeighbours(m_ofCorner.get(), facets, static_cast<int>(n), across.get());
        target->Reset();
        target->CheckSpace(static_cast<int>(n), facets);
        CPoint3f* pts = target->get_Pts();
        for (std::size_t i = 0; i < n; ++i) {
            const uint32_t b[3] = {order[i].v[0] ^ kFlip, order[i].v[1] ^ kFlip, order[i].v[2] ^ kFlip};
            std::memcpy(&pts[i].x, &b[0], 4);
            std::memcpy(&pts[i].y, &b[1], 4);
            std::memcpy(&pts[i].z, &b[2], 4);
        }
        CTriangle* tris = target->get_Tris();
        auto link = [tris](int32_t t) { return t < 0 ? nullptr : tris + t; };
        for (int f = 0; f < facets; ++f) {
            const std::size_t q = 3 * static_cast<std::size_t>(f);
            const int32_t* c = &m_ofCorner[q];
            CTriangle& t = tris[f];
            t.RawSetPt1(pts + rank[static_cast<std::size_t>(c[0])]);
            t.RawSetPt2(pts + rank[static_cast<std::size_t>(c[1])]);
            t.RawSetPt3(pts + rank[static_cast<std::size_t>(c[2])]);
            t.set_t1(link(across[q]));
            t.set_t2(link(across[q + 1]));
            t.set_t3(link(across[q + 2]));
        }
        NotifyBulk(*target);
        // What the neighbour rebuild leaves: the point rows are made again when asked for.
        target->PtsToPts.Clear();
        target->PtsToTris.Clear();
    }

private:
    // A closed mesh has about one point to six corners: its table ends up a quarter to a half full.
    static std::size_t TableSize(std::size_t corners)
    {
        std::size_t slots = 1024;
        while (slots < corners / 3)
            slots *= 2;
        return slots;
    }

    // The distinct points a table of that many slots holds before it grows, and the one that makes it.
    static std::size_t Room(std::size_t slots) { return 3 * slots / 4 + 1; }

    static void Empty(const CScratchBlock<SKey>& slots, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            slots[i].id = -1;
    }

    void SetSize(std::size_t slots)
    {
        m_mask = slots - 1;
        m_shift = 64 - std::countr_zero(slots);
    }

    // Inlined into the look-up loop; the rare growth is not.
    [[gnu::always_inline]] int32_t Find(const SKey& key, std::size_t slot)
    {
        for (std::size_t i = slot;; i = (i + 1) & m_mask) {
            SKey& k = m_slots[i];
            if (k.id < 0) {
                const int32_t id = static_cast<int32_t>(m_count);
                k = key;
                k.id = id;
                m_distinct[m_count++] = k;
                if (4 * m_count > 3 * (m_mask + 1))
                    Grow();
                return id;
            }
            if (SamePlace(k, key))
                return k.id;
        }
    }

    [[gnu::noinline]] void Grow()
    {
        CScratchBlock<SKey> grown(2 * (m_mask + 1));
        SetSize(2 * (m_mask + 1));
        Empty(grown, m_mask + 1);
        for (std::size_t j = 0; j < m_count; ++j) {
            const SKey& k = m_distinct[j];
            std::size_t i = static_cast<std::size_t>(KeyHash(k) >> m_shift);
            while (grown[i].id >= 0)
                i = (i + 1) & m_mask;
            grown[i] = k;
        }
        m_slots.swap(grown);
        if (m_asked)
            for (std::size_t j = 0; j < 2 * kRun; ++j)
                m_askedSlots[j] = static_cast<std::size_t>(KeyHash(m_asked[j]) >> m_shift);
        CScratchBlock<SKey> more(Room(m_mask + 1));
        std::copy(m_distinct.get(), m_distinct.get() + m_count, more.get());
        m_distinct.swap(more);
    }

    CScratchBlock<int32_t> m_ofCorner;
    CScratchBlock<SKey> m_slots;
    std::size_t m_mask;
    int m_shift; // the slot of a key: its hash's top bits
    CScratchBlock<SKey> m_distinct;
    std::size_t m_count = 0;
    // While runs are looked up ahead: their keys and slots, both runs one after the other.
    const SKey* m_asked = nullptr;
    std::size_t* m_askedSlots = nullptr;
};

void ReportCounts(const CTriangulation& t)
{
    Output.ShowText("  Number of points = %d", t.GetNumPts());
    Output.ShowText("  Number of triangles = %d", t.GetNumTris());
}

CPoint3f CornerOrOrigin(const CPoint3f* p) { return p ? *p : CPoint3f(0.0f, 0.0f, 0.0f); }

} // namespace

bool CTriangulationParser::ReadSTLFile(const char* path, CTriangulation* target)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::ReadSTLFile")
    CDiagnostics clock;
    const CFileBytes file(path);
    if (!file.Opened())
        return false;
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTriangulation", "Null Pointer");
    const unsigned char* data = file.Data();
    const std::size_t size = file.Size();
    std::size_t corners = 0;
    std::unique_ptr<CCornerWeld> weld;
    // A file that is no text STL is read as binary: by its layout, its top bits, or because the
    // text holds no facet. One whose binary reading makes no sense either is refused.
    std::vector<CPoint3f> text;
    const bool binaryByBytes = LooksBinary(data, size);
    if (!binaryByBytes)
        text = TextCorners(reinterpret_cast<const char*>(data), size);
    if (text.empty()) {
        const EZPKExceptionReason refusal = binaryByBytes ? ZPK_GENERAL : ZPK_NULL_PARAMETER;
        try {
            const int32_t facets = BinaryFacets(data, size, path, vuz_frame_name_, refusal);
            corners = 3 * static_cast<std::size_t>(facets);
            weld = std::make_unique<CCornerWeld>(corners);
            uint32_t widest = 0;
            const unsigned char* first = data + kStlHeader + 4 + 12;
            weld->AddAll(corners, [first, &widest](std::size_t f, std::size_t n, SKey* key) {
                static_assert(CCornerWeld::kRun % 3 == 0, "runs start at a facet's first corner");
                const unsigned char* p = first + f * kStlFacet;
                for (std::size_t j = 0; j < 3 * n; j += 3, p += kStlFacet)
                    for (int k = 0; k < 3; ++k) {
                        std::memcpy(key[j + k].v, p + 12 * k, 12);
                        for (int i = 0; i < 3; ++i)
                            widest = std::max(widest, key[j + k].v[i] & ~kFlip);
                    }
            });
            if (widest > kCoordinateLimitBits)
                NotAnStlFile(refusal, path, vuz_frame_name_, FirstFacetOutOfRange(data, facets));
            ShowBinaryHeader(data);
            const int32_t count = LoadLE<int32_t>(data + kStlHeader);
            if (facets < count)
                Output.Error("STL file cut short: it holds %d of %d facets", facets, count);
        } catch (const CZPK_Exception&) {
            // A text file whose name or header has bytes with the top bit set reads as text.
            if (!binaryByBytes)
                throw;
            text = TextCorners(reinterpret_cast<const char*>(data), size);
            if (text.empty())
                throw;
            weld.reset();
        }
    }
    if (!weld) {
        corners = text.size();
        weld = std::make_unique<CCornerWeld>(corners);
        weld->AddAll(corners, [&text](std::size_t f, std::size_t n, SKey* key) {
            for (std::size_t j = 0; j < 3 * n; ++j)
                for (int i = 0; i < 3; ++i)
                    key[j].v[i] = Bits(text[3 * f + j].v(i));
        });
    }
    weld->Store(corners, target);
    target->SetRenderType(RENDER_SOLID);
    target->Unlock();
    ReportCounts(*target);
    clock.ShowClock("STL import took = ");
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::WriteSTLFile(const char* path, const CTriangulation& source, const char* header)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::WriteSTLFile")
    CFile f(path, "wb");
    if (!f)
        return false;
    char head[kStlHeader] = {};
    const char* text = header ? header : "STL created by VUZ";
    for (int i = 0; i < kStlHeader && text[i]; ++i)
        head[i] = text[i];
    std::string out(head, kStlHeader);
    const int nt = source.GetNumTris();
    StoreLE<int32_t>(out, nt);
    constexpr int kChunk = 4096;
    out.reserve(out.size() + static_cast<std::size_t>(std::min(nt, kChunk)) * kStlFacet);
    bool written = true;
    for (int i = 0; i < nt; ++i) {
        const CTriangle& tri = source.get_Tris(i);
        const CPoint3f nm = tri.get_pt1() && tri.get_pt2() && tri.get_pt3() ? tri.ComputeNormal() : CPoint3f(0.0f);
        for (const CPoint3f& p : {nm, CornerOrOrigin(tri.get_pt1()), CornerOrOrigin(tri.get_pt2()),
                                  CornerOrOrigin(tri.get_pt3())}) {
            StoreLE<float>(out, p.x);
            StoreLE<float>(out, p.y);
            StoreLE<float>(out, p.z);
        }
        StoreLE<uint16_t>(out, 0);
        if (out.size() >= static_cast<std::size_t>(kChunk) * kStlFacet) {
            written = written && std::fwrite(out.data(), 1, out.size(), f.Get()) == out.size();
            out.clear();
        }
    }
    written = written && std::fwrite(out.data(), 1, out.size(), f.Get()) == out.size();
    written = std::fflush(f.Get()) == 0 && written;
    f.Close();
    // A file cut short (a full disc) is not left under the name as if it were the mesh.
    if (!written)
        std::remove(path);
    return written;
    VUZ_FRAME_END
}

bool CTriangulationParser::ReadRAWFile(const char* path, CTriangulation* target)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::ReadRAWFile")
    std::ifstream in(path ? path : "");
    if (!in)
        return false;
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTriangulation", "Null Pointer");
    std::vector<CPoint3f> pts;
    pts.reserve(1000);
    while (in.good()) {
        float x, y, z;
        if (!(in >> x >> y >> z))
            break;
        pts.emplace_back(x, y, z);
    }
    const int nt = static_cast<int>(pts.size() / 3);
    if (pts.size() % 3 != 0)
        Output.Warning("Inconsistent point set");
    const int n = 3 * nt;
    // With no whole triangle the search structure refuses the count ("num").
    const CPoint3f none;
    CClosestPointLinked search(n > 0 ? pts.data() : &none, n, 0);
    std::vector<int32_t> number(static_cast<std::size_t>(n), -1);
    const CLinkedElement* sorted = search.GetElements();
    int u = 0;
    std::vector<int32_t> first; // file index of the first corner of each new point
    for (int pos = 0; pos < n; ++pos) {
        CLinkedElement* e = const_cast<CLinkedElement*>(&sorted[pos]);
        if (number[e->index] >= 0)
            continue;
        const CPoint3f p = pts[e->index];
        search.Remove(e);
        number[e->index] = u;
        first.push_back(e->index);
        while (CLinkedElement* same = search.FindIdenticalQuick(p.x, p.y, p.z, nullptr)) {
            search.Remove(same);
            number[same->index] = u;
        }
        ++u;
    }
    target->CheckSpace(u, nt);
    CPoint3f* out = target->get_Pts();
    for (int i = 0; i < u; ++i) {
        out[i].x = pts[first[i]].x;
        out[i].y = pts[first[i]].y;
        out[i].z = pts[first[i]].z;
    }
    CTriangle* tris = target->get_Tris();
    for (int i = 0; i < n; ++i)
        SetCorner(tris[i / 3], i % 3, &out[number[i]]);
    NotifyBulk(*target);
    target->Modify.ReComputeAdjacency();
    target->SetRenderType(RENDER_SOLID);
    ReportCounts(*target);
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::WriteRAWFile(const char* path, const CTriangulation& source)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::WriteRAWFile")
    std::ofstream out(path ? path : "", std::ios::trunc);
    if (!out)
        return false;
    for (int i = 0; i < source.GetNumTris(); ++i) {
        const CTriangle& tri = source.get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            const CPoint3f p = CornerOrOrigin(tri.get_pt(k));
            out << p.x << ' ' << p.y << ' ' << p.z << (k < 2 ? ' ' : '\n');
        }
    }
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::ReadBINFile(const char* path, CTriangulation* target)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::ReadBINFile")
    CFile f(path, "rb");
    if (!f)
        return false;
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTriangulation", "Null Pointer");
    // Every block is read and checked before the target or the model changes: a refused file
    // leaves both as they were.
    const int64_t size = parser_files::BytesLeft(f.Get());
    std::vector<unsigned char> file(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(file.data(), 1, file.size(), f.Get()) != file.size())
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "Block runs past the end of the file");
    struct SBlock {
        int32_t np, nt;
        const unsigned char* data;
    };
    std::vector<SBlock> blocks;
    for (int64_t at = 0; at < size;) {
        const int64_t left = size - at;
        if (left < 8)
            VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "Block counts run past the end of the file");
        const unsigned char* counts = file.data() + at;
        const int32_t np = LoadLE<int32_t>(counts), nt = LoadLE<int32_t>(counts + 4);
        const int64_t bytes = 8 + 12 * static_cast<int64_t>(np) + 24 * static_cast<int64_t>(nt);
        if (np < 0 || nt < 0 || bytes > left)
            VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "Block runs past the end of the file");
        const unsigned char* p = counts + 8 + 12 * static_cast<int64_t>(np);
        for (int32_t i = 0; i < nt; ++i, p += 24)
            for (int k = 0; k < 6; ++k) {
                const int32_t v = LoadLE<int32_t>(p + 4 * k);
                if (k < 3 ? v < 0 || v >= np : v < -1 || v >= nt)
                    VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, vuz_frame_name_, path, "Block index outside its block");
            }
        blocks.push_back({np, nt, counts + 8});
        at += bytes;
    }
    // Nothing is refused from here on: the first block goes into the target, the others into
    // new model entities.
    int64_t sumPts = 0, sumTris = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const SBlock& blk = blocks[b];
        CTriangulation* t = b == 0 ? target : new CTriangulation();
        try {
            t->CheckSpace(blk.np, blk.nt);
        } catch (...) {
            if (b > 0)
                delete t;
            throw;
        }
        const unsigned char* p = blk.data;
        for (int i = 0; i < blk.np; ++i, p += 12) {
            CPoint3f& q = t->get_Pts()[i];
            q.x = LoadLE<float>(p);
            q.y = LoadLE<float>(p + 4);
            q.z = LoadLE<float>(p + 8);
        }
        for (int i = 0; i < blk.nt; ++i, p += 24) {
            CTriangle& tri = t->get_Tris(i);
            for (int k = 0; k < 3; ++k)
                SetCorner(tri, k, &t->get_Pts(LoadLE<int32_t>(p + 4 * k)));
            for (int k = 0; k < 3; ++k) {
                const int32_t v = LoadLE<int32_t>(p + 12 + 4 * k);
                tri.set_t(k, v == -1 ? nullptr : &t->get_Tris(v));
            }
        }
        NotifyBulk(*t);
        ReportCounts(*t);
        t->SetRenderType(RENDER_SOLID);
        if (b > 0)
            t->Unlock();
        sumPts += blk.np;
        sumTris += blk.nt;
    }
    Output.ShowText("  Number of points contained within the triangulation %d", static_cast<int>(sumPts));
    Output.ShowText("  Number of triangles imported %d", static_cast<int>(sumTris));
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::WriteBINFile(const char* path, const CTriangulation& source)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::WriteBINFile")
    CFile f(path, "wb");
    if (!f)
        return false;
    const int np = source.GetNumPts(), nt = source.GetNumTris();
    std::string out;
    out.reserve(8 + 12 * static_cast<std::size_t>(np) + 24 * static_cast<std::size_t>(nt));
    StoreLE<int32_t>(out, np);
    StoreLE<int32_t>(out, nt);
    for (int i = 0; i < np; ++i) {
        const CPoint3f& p = source.get_Pts(i);
        StoreLE<float>(out, p.x);
        StoreLE<float>(out, p.y);
        StoreLE<float>(out, p.z);
    }
    for (int i = 0; i < nt; ++i) {
        const CTriangle& tri = source.get_Tris(i);
        for (int k = 0; k < 3; ++k)
            StoreLE<int32_t>(out, source.Analyse.GetPointIndex(tri.get_pt(k)));
        for (int k = 0; k < 3; ++k) {
            const CTriangle* n = tri.get_t(k);
            StoreLE<int32_t>(out, n ? source.Analyse.GetTriangleIndex(n) : -1);
        }
    }
    std::fwrite(out.data(), 1, out.size(), f.Get());
    return true;
    VUZ_FRAME_END
}

} // namespace VUZ
