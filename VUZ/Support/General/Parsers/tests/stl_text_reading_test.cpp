// Text STL reading against a reader built on std::istream, which defines what the text reader
// takes: every facet, every float bit for bit, and the point order of the weld; and what it refuses
// as the binary reader does: coordinates beyond +-1e9, nan and inf, and numbers with a decimal comma.
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/tests/plain_files_support.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/beside_test.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <tuple>
#include <vector>

namespace stl_text_test {
namespace {

using Facet = std::array<VUZ::CPoint3f, 3>;
using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*;

bool IsVertex(const std::string& w)
{
    if (w.size() != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if (std::tolower(static_cast<unsigned char>(w[i])) != "vertex"[i])
            return false;
    return true;
}

bool IsFacetEnd(const std::string& w)
{
    std::string lower;
    for (const char c : w)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "endloop" || lower == "endfacet";
}

// The word at a position of the text, at most 32 characters of it.
std::string WordAt(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && end - at < 32 && !std::isspace(static_cast<unsigned char>(text[end])))
        ++end;
    return text.substr(at, end - at);
}

// One coordinate read by the stream; false where the stream fails. Where the file is refused, why
// goes to *refusal: a number followed by a decimal comma and a digit, and a number (or nan, inf)
// that is not finite or beyond +-1e9.
bool StreamCoordinate(std::istringstream& in, const std::string& text, float& v, std::size_t facet,
                      std::string* refusal)
{
    in >> std::ws;
    const std::streampos at = in.tellg();
    if (at < 0)
        return false;
    const std::size_t start = static_cast<std::size_t>(at);
    const bool ok = static_cast<bool>(in >> v);
    const std::string word = WordAt(text, start);
    if (ok) {
        const std::streampos stop = in.tellg();
        const std::size_t end = stop < 0 ? text.size() : static_cast<std::size_t>(stop);
        if (end + 1 < text.size() && text[end] == ',' && std::isdigit(static_cast<unsigned char>(text[end + 1])) &&
            std::isdigit(static_cast<unsigned char>(text[end - 1]))) {
            *refusal = "line " +
                       std::to_string(
                           1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n')) +
                       ": '" + word + "' is not a number: the decimal mark is a point";
            return false;
        }
        if (std::fabs(v) <= 1e9f)
            return true;
    } else {
        char* wordEnd = nullptr;
        const float w = std::strtof(word.c_str(), &wordEnd);
        if (word.empty() || *wordEnd != '\0' || std::isfinite(w))
            return false;
    }
    *refusal = "not an STL file: facet " + std::to_string(facet) + " has the coordinate " + word +
               ", beyond the range of +-1e9";
    return false;
}

// Words read 128 characters at a time and numbers read by the stream, as the reader once was; the
// "vertex" words that a number follows counted up to each "endloop" or "endfacet": the first facet
// closed with other than three writes "not an STL file: facet N has K vertices" to *refusal, a
// coordinate the reader refuses its own words, and reading stops.
std::vector<Facet> StreamFacets(const std::string& text, std::string* refusal)
{
    std::istringstream in(text);
    std::vector<Facet> facets;
    std::string word;
    int closed = 0, vertices = 0;
    auto read = [&] {
        if (!(in >> std::setw(128) >> word))
            return false;
        if (IsVertex(word)) {
            in >> std::ws;
            const int c = in.peek();
            vertices += (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ? 1 : 0;
            in.clear();
        } else if (vertices > 0 && IsFacetEnd(word)) {
            ++closed;
            if (vertices != 3) {
                *refusal = "not an STL file: facet " + std::to_string(closed) + " has " + std::to_string(vertices) +
                           " vertices";
                return false;
            }
            vertices = 0;
        }
        return true;
    };
    while (read()) {
        if (!IsVertex(word))
            continue;
        Facet r;
        int k = 0;
        const std::size_t facet = facets.size() + 1;
        for (; k < 3; ++k) {
            if (!StreamCoordinate(in, text, r[k].x, facet, refusal) ||
                !StreamCoordinate(in, text, r[k].y, facet, refusal) ||
                !StreamCoordinate(in, text, r[k].z, facet, refusal))
                break;
            if (k < 2 && !read())
                break;
        }
        if (!refusal->empty())
            break;
        if (k < 3) {
            in.clear();
            continue;
        }
        facets.push_back(r);
        read();
    }
    return facets;
}

std::tuple<int32_t, int32_t, int32_t> Key(const VUZ::CPoint3f& p)
{
    int32_t b[3];
    std::memcpy(&b[0], &p.x, 4);
    std::memcpy(&b[1], &p.y, 4);
    std::memcpy(&b[2], &p.z, 4);
    return {b[0], b[1], b[2]};
}

// Reads `text` both ways and compares facets, corners and the points' order.
void ExpectSameAsStream(const plain_test::Scratch& dir, std::string text)
{
    // Keep the text from passing for the binary layout by its size.
    if (text.size() >= 84) {
        uint32_t count;
        std::memcpy(&count, text.data() + 80, 4);
        if (text.size() == 84 + 50ull * count)
            text += ' ';
    }
    std::string refusal;
    const std::vector<Facet> want = StreamFacets(text, &refusal);
    vuz_test::OutputCapture out;
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    const std::string path = dir.Write("t.stl", text);
    if (!refusal.empty()) {
        const auto thrown = vuz_test::Catch([&] { VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), &t); });
        EXPECT_EQ(thrown.reason, VUZ::ZPK_GENERAL);
        EXPECT_NE(thrown.text.find("Message - " + refusal), std::string::npos) << thrown.text;
        EXPECT_EQ(t.GetNumTris(), 0);
        return;
    }
    if (want.empty()) {
        EXPECT_EQ(vuz_test::Catch([&] { VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), &t); }).reason,
                  VUZ::ZPK_NULL_PARAMETER);
        return;
    }
    ASSERT_TRUE(VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), &t));
    ASSERT_EQ(t.GetNumTris(), static_cast<int>(want.size()));
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k) {
            const VUZ::CPoint3f* got = t.get_Tris(i).get_pt(k);
            ASSERT_NE(got, nullptr);
            ASSERT_EQ(Key(*got), Key(want[i][k])) << "facet " << i << " corner " << k;
        }
    for (int i = 1; i < t.GetNumPts(); ++i)
        ASSERT_LT(Key(t.get_Pts(i - 1)), Key(t.get_Pts(i))) << "points out of order at " << i;
}

TEST(StlTextReading, NumbersAndWordsAsTheStreamTakesThem)
{
    plain_test::Scratch dir;
    const std::string tail(130, 'x');
    const char* cases[] = {
        "vertex +1.5 -0 .5 vertex 1. 2e3 3E-2 vertex 0.000001 123456789012345678901234567890 -7\n",
        // Glued numbers: the stream stops at a second point, a second sign or an exponent's end.
        "vertex 1.5-2.5+3 vertex 1.5.25 1 vertex 1e5.5 2 3 vertex 1 2 3\n",
        // Numbers that fail: lone signs and points, exponents without digits, words, hex and inf.
        "vertex - 1 2 vertex 1 2 3 x vertex 4 5 6 y vertex 7 8 9\n"
        "vertex 1e 2 3 vertex 1 2 3 a vertex 1 2 3 b vertex 1 2 3\n"
        "vertex 1e+ 2 3 vertex . 1 2 vertex 0x10 1 2 vertex inf 1 2 vertex nan 1 2 vertex 1 2 3 a vertex 1 2 3 b vertex 4 5 6 c\n",
        // A sign takes one sign: each of these would be a facet if "+-5" or "-inf" read as a number.
        "vertex +-5 1 2 a 4 5 6 b 7 8 9 c vertex -+5 1 2 a 4 5 6 b 7 8 9 c vertex -inf 1 2 a 4 5 6 b 7 8 9 c\n"
        "vertex +.5 -.5e1 -.e1 vertex 1 2 3 a vertex -1e5 +2E+5 +0x1 b vertex 4 5 6 c vertex +.5 -.5e1 1e-0 a 4 5 6 b 7 8 9\n",
        // Out of float's range: overflow fails the facet, underflow keeps its value.
        "vertex 3.5e38 0 0 v vertex 1 1 1 v vertex 2 2 2 end vertex 1e-50 1e-40 -1e-45 v vertex 1 0 0 v vertex 0 1 0 end\n",
        "vertex 3.4028234e38 -3.4028235e38 1.17549435e-38 w vertex 1 2 3 w vertex 4 5 6 z\n",
        // Blanks of every kind, and a facet cut short by the end of the text.
        "vertex\t1\v2\f3\r\nvertex  4\t5 6\n\nvertex 7 8 9 endloop vertex 1 2",
        // A word longer than 128 characters comes in pieces, and a piece can be the keyword.
        nullptr,
    };
    for (const char* c : cases) {
        const std::string text = c ? std::string(c) : tail.substr(0, 128) + "vertex 1 2 3 a 4 5 6 b 7 8 9 c\n" + tail + "vertex 1 2 3 a 4 5 6 b 7 8 9\n";
        SCOPED_TRACE(text.substr(0, 60));
        ExpectSameAsStream(dir, "solid t\n" + text);
    }
}

// Random soups of keywords, words and numbers in every form the reader meets, with and without blanks.
TEST(StlTextReading, RandomTextsReadAsTheStreamReadsThem)
{
    plain_test::Scratch dir;
    const char* pieces[] = {"vertex", "VERTEX", "Vertex", "endloop", "facet", "normal", "outer", "loop", "endfacet",
                            "0", "-0", "+0", "1", "-1.25", "+3.5", "1.", ".5", "-.5", "1e5", "1E-3", "2.5e+7",
                            "-1e-3", "1e", "1e+", "e5", ".", "-", "+", "1.5.3", "3.5e38", "1e-50", "1e-40",
                            "0x1p3", "inf", "nan", "00012.5000", "123456789.123456789", "0.1", "0.2", "0.3",
                            "16777217", "1.17549421e-38", "9.99999944e-39", "%", "1,5"};
    const char* gaps[] = {" ", "\n", "\t", "  ", "\r\n", ""};
    std::mt19937 rng(20261217);
    for (int round = 0; round < 300; ++round) {
        std::string text = "solid r\n";
        const int n = 20 + static_cast<int>(rng() % 200);
        for (int i = 0; i < n; ++i) {
            // Mostly well-formed facets, so that many survive; the rest is noise.
            if (rng() % 3 == 0) {
                for (int k = 0; k < 3; ++k) {
                    text += "vertex ";
                    for (int j = 0; j < 3; ++j) {
                        text += pieces[9 + rng() % (std::size(pieces) - 9)];
                        text += gaps[rng() % (std::size(gaps) - 1)];
                    }
                }
                text += "endloop\n";
            } else {
                text += pieces[rng() % std::size(pieces)];
                text += gaps[rng() % std::size(gaps)];
            }
        }
        SCOPED_TRACE(round);
        ExpectSameAsStream(dir, text);
        if (HasFatalFailure())
            return;
    }
}

// Decimals that make a two-step conversion go wrong: float halfway points and their near
// neighbours written with few and many digits, and random digit strings over the whole range.
TEST(StlTextReading, DecimalsRoundAsTheStreamRoundsThem)
{
    plain_test::Scratch dir;
    std::mt19937 rng(1217);
    std::vector<std::string> numbers;
    char buf[64];
    for (int i = 0; i < 1500; ++i) {
        uint32_t bits = rng() % 0x7f000000u + 0x00800000u;
        float f;
        std::memcpy(&f, &bits, 4);
        const double half = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()))) / 2;
        for (const double d : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
            const char* form = i % 3 == 0 ? "%.9e" : i % 3 == 1 ? "%.17g" : "%.25g";
            std::snprintf(buf, sizeof buf, form, rng() % 2 ? -d : d);
            numbers.push_back(buf);
        }
        std::string digits;
        const int n = 1 + static_cast<int>(rng() % 22);
        for (int k = 0; k < n; ++k)
            digits += static_cast<char>('0' + rng() % 10);
        digits.insert(rng() % (digits.size() + 1), ".");
        std::snprintf(buf, sizeof buf, "e%d", static_cast<int>(rng() % 90) - 45);
        numbers.push_back(digits + (rng() % 2 ? buf : ""));
    }
    // Within the coordinates' range: beyond it the file is refused.
    std::erase_if(numbers, [](const std::string& n) { return !(std::fabs(std::strtod(n.c_str(), nullptr)) <= 1e9); });
    std::string text = "solid d\n";
    for (std::size_t i = 0; i + 9 <= numbers.size(); i += 9)
        for (int k = 0; k < 3; ++k)
            text += "vertex " + numbers[i + 3 * k] + ' ' + numbers[i + 3 * k + 1] + ' ' + numbers[i + 3 * k + 2] + '\n';
    ExpectSameAsStream(dir, text);
}

// Facets of other than three vertices refuse the whole file in words, and the mesh held before
// stays: the broken files of a public collection of test meshes, and the same faults in a file
// read as text although its name makes it binary by its bytes.
TEST(StlTextReading, FacetsOfOtherThanThreeVerticesRefuseTheFile)
{
    plain_test::Scratch dir;
    vuz_test::OutputCapture out;
    const std::string quad = "solid q\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\n"
                             "vertex 0 1 0\nendloop\nendfacet\nendsolid\n";
    const std::string good = "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nendloop\nendfacet\n";
    const struct {
        const char* what;
        std::string path;
        const char* why;
    } cases[] = {
        {"four vertices", suite_testing::BesideTest(VUZ_TEST_MESHES "/broken_fourVertices.ascii.stl"),
         "facet 1 has 4 vertices"},
        {"two vertices", suite_testing::BesideTest(VUZ_TEST_MESHES "/broken_twoVertices.ascii.stl"),
         "facet 1 has 2 vertices"},
        {"a quad with collinear first corners", suite_testing::BesideTest(VUZ_TEST_MESHES "/broken_quad.ascii.stl"),
         "facet 1 has 4 vertices"},
        {"the third facet of five corners, capitals",
         dir.Write("five.stl", "solid f\n" + good + good +
                                   "FACET NORMAL 0 0 1 OUTER LOOP VERTEX 0 0 0 VERTEX 1 0 0 VERTEX 1 1 0 VERTEX 0 1 0 "
                                   "VERTEX 0 0 0 ENDLOOP ENDFACET\n" + good + "endsolid\n"),
         "facet 3 has 5 vertices"},
        {"a non-ASCII name", dir.Write("named.stl", "solid Z\xc3\xa4hne\n" + quad.substr(8)), "facet 1 has 4 vertices"},
    };
    VUZ::CTriangulation held(static_cast<Header>(nullptr));
    ASSERT_TRUE(VUZ::CTriangulationParser().ReadSTLFile(dir.Write("one.stl", "solid o\n" + good).c_str(), &held));
    const VUZ::sMD5CheckSumValue before = held.Debug.GetCRC();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const vuz_test::Thrown th = vuz_test::Catch([&] { VUZ::CTriangulationParser().ReadSTLFile(c.path.c_str(), &held); });
        EXPECT_TRUE(th.thrown);
        EXPECT_EQ(th.reason, VUZ::ZPK_GENERAL);
        EXPECT_TRUE(th.Says(std::string("Message - not an STL file: ") + c.why)) << th.text;
        EXPECT_TRUE(held.Debug.GetCRC() == before);
    }
    // Three corners a facet, each closed by its "endloop" and "endfacet", read as before.
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    ASSERT_TRUE(VUZ::CTriangulationParser().ReadSTLFile(dir.Write("two.stl", "solid t\n" + good + good).c_str(), &t));
    EXPECT_EQ(t.GetNumTris(), 2);
}

} // namespace
} // namespace stl_text_test
