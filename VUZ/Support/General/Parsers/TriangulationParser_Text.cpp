// The text STL scanner: the corners of every facet of a text file.
#include "VUZ/Support/General/Parsers/TriangulationParser_IMP.h"

#include "VUZ/Misc/VUZ_Exception.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <system_error>
#include <vector>

namespace VUZ::triangulation_parser {

namespace {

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

    // Where the next word starts (blanks passed over), and where the scanner stands.
    const char* At()
    {
        SkipBlanks();
        return m_p;
    }
    const char* Pos() const { return m_p; }

    // Whether the next word starts as a number does (a digit, a sign or a point).
    bool NumberNext()
    {
        SkipBlanks();
        return m_p != m_end && ((*m_p >= '0' && *m_p <= '9') || *m_p == '+' || *m_p == '-' || *m_p == '.');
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

// "endloop" or "endfacet", in any case: the words that close a facet's corners.
bool IsFacetEnd(const char* w, std::size_t len)
{
    if (len != 7 && len != 8)
        return false;
    const char* word = len == 7 ? "endloop" : "endfacet";
    for (std::size_t i = 0; i < len; ++i)
        if ((w[i] | 0x20) != word[i])
            return false;
    return true;
}

// Counts the vertices of each facet (every "vertex" word read that a number follows, whether the
// scanner reads its corner or passes over it) and refuses the file at the close of a facet that
// has other than three: its first three corners would make a wrong triangle (a quad's collinear
// corners, its area lost) or none at all.
class CFacetCount {
public:
    CFacetCount(const char* path, const char* func) : m_path(path), m_func(func) {}

    void See(const char* w, std::size_t len, CTextScanner& in)
    {
        if (IsVertex(w, len)) {
            m_vertices += in.NumberNext() ? 1 : 0;
            return;
        }
        if (m_vertices == 0 || !IsFacetEnd(w, len))
            return;
        ++m_facets;
        if (m_vertices != 3)
            VUZ_THROW_P(ZPK_GENERAL, m_func, m_path,
                        ("not an STL file: facet " + std::to_string(m_facets) + " has " + std::to_string(m_vertices) +
                         " vertices")
                            .c_str());
        m_vertices = 0;
    }

private:
    const char* m_path;
    const char* m_func;
    long long m_facets = 0;
    long long m_vertices = 0;
};

// The coordinates a facet's corner may have, as in a binary file.
constexpr float kCoordinateLimit = 1e9f;

// The word at p, at most 32 characters of it.
std::string WordAt(const char* p, const char* end)
{
    const char* q = p;
    while (q != end && q - p < 32 && !(*q == ' ' || (*q >= '\t' && *q <= '\r')))
        ++q;
    return std::string(p, q);
}

// A coordinate of a corner, or false where the text holds none (reading goes on). A number
// written with a decimal comma, and one that is not finite or beyond the range, refuse the file.
class CCoordinates {
public:
    CCoordinates(const char* text, const char* end, const char* path, const char* func)
        : m_text(text), m_end(end), m_path(path), m_func(func)
    {}

    bool Read(CTextScanner& in, float& v, std::size_t facet)
    {
        const char* at = in.At();
        const bool ok = in.Number(v);
        const char* stop = in.Pos();
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (stop != m_end && *stop == ',' && stop + 1 != m_end && digit(stop[1]) && stop != at && digit(stop[-1]))
            VUZ_THROW_P(ZPK_GENERAL, m_func, m_path,
                        ("line " + std::to_string(LineOf(at)) + ": '" + WordAt(at, m_end) +
                         "' is not a number: the decimal mark is a point")
                            .c_str());
        if (ok && std::fabs(v) <= kCoordinateLimit)
            return true;
        const std::string word = WordAt(at, m_end);
        if (!ok) {
            // nan, inf and numbers beyond a float are numbers all the same: out of range.
            static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
            char* wordEnd = nullptr;
            const float w = ::strtof_l(word.c_str(), &wordEnd, classic);
            if (word.empty() || *wordEnd != '\0' || std::isfinite(w))
                return false;
        }
        VUZ_THROW_P(ZPK_GENERAL, m_func, m_path,
                    ("not an STL file: facet " + std::to_string(facet) + " has the coordinate " + word +
                     ", beyond the range of +-1e9")
                        .c_str());
    }

private:
    long long LineOf(const char* at) const { return 1 + std::count(m_text, at, '\n'); }

    const char* m_text;
    const char* m_end;
    const char* m_path;
    const char* m_func;
};

} // namespace

// Every facet of a text file: "vertex" (any case) starts one, its nine numbers with one word
// between the corners; one short of them is no facet, and reading goes on where the numbers failed.
// A facet closed with other than three vertices refuses the file, as does a coordinate written
// with a decimal comma or beyond the range.
std::vector<CPoint3f> TextCorners(const char* text, std::size_t size, const char* path, const char* func)
{
    std::vector<CPoint3f> corners;
    corners.reserve(size / 200);
    CTextScanner in(text, text + size);
    CFacetCount facets(path, func);
    CCoordinates coordinate(text, text + size, path, func);
    const char* w;
    std::size_t len;
    auto word = [&] {
        if (!in.Word(w, len))
            return false;
        facets.See(w, len, in);
        return true;
    };
    while (word()) {
        if (!IsVertex(w, len))
            continue;
        CPoint3f r[3];
        const std::size_t facet = corners.size() / 3 + 1;
        int k = 0;
        for (; k < 3; ++k) {
            if (!coordinate.Read(in, r[k].x, facet) || !coordinate.Read(in, r[k].y, facet) ||
                !coordinate.Read(in, r[k].z, facet))
                break;
            if (k < 2 && !word())
                break;
        }
        if (k < 3)
            continue;
        corners.insert(corners.end(), r, r + 3);
        word();
    }
    return corners;
}

} // namespace VUZ::triangulation_parser
