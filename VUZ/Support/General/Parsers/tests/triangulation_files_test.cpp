// STL, RAW and binary triangle files: layout, welding, neighbours and damaged files.
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Support/General/Parsers/tests/plain_files_support.h"

#include "examples/sample_die_mesh.h"
#include "testing/expect_throw.h"
#include "testing/mesh_digest.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace VUZ;
using plain_test::At;
using plain_test::Put;
using plain_test::Scratch;

namespace {

using Header = CParallelLinkListHeader<CTriangulation>*;

// Two triangles sharing the edge (1, 0, 0)-(0, 1, 0).
void Square(CTriangulation& t)
{
    plain_test::Fill(t, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 1, 3, 2});
}

// The square with its neighbours as a .tri file of one block.
std::string SquareTri(const Scratch& dir)
{
    CTriangulation src(static_cast<Header>(nullptr));
    Square(src);
    src.Modify.ReComputeAdjacency();
    const std::string path = dir.File("sq.tri");
    EXPECT_TRUE(CTriangulationParser().WriteBINFile(path.c_str(), src));
    return Scratch::Read(path);
}

std::string BinaryStl(const std::vector<std::array<float, 9>>& facets, int32_t count)
{
    std::string s(80, '\0');
    Put<int32_t>(s, count);
    for (const auto& f : facets) {
        for (int i = 0; i < 3; ++i)
            Put<float>(s, 0.0f);
        for (float v : f)
            Put<float>(s, v);
        Put<uint16_t>(s, 0);
    }
    return s;
}

bool Neighbours(const CTriangulation& t, int a, int b)
{
    auto has = [&](int x, int y) {
        for (int k = 0; k < 3; ++k)
            if (t.get_Tris(x).get_t(k) == &t.get_Tris(y))
                return true;
        return false;
    };
    return has(a, b) && has(b, a);
}

} // namespace

TEST(StlFile, WrittenLayoutAndReadBackWelded)
{
    Scratch dir;
    CTriangulation src(static_cast<Header>(nullptr));
    Square(src);
    const std::string path = dir.File("sq.stl");
    ASSERT_TRUE(CTriangulationParser().WriteSTLFile(path.c_str(), src, nullptr));
    const std::string b = Scratch::Read(path);
    ASSERT_EQ(b.size(), 84u + 2 * 50);
    EXPECT_EQ(std::string(b.data()), "STL created by VUZ");
    EXPECT_EQ(b.find_first_not_of('\0', 18), 80u); // zero-filled to the count
    EXPECT_EQ(At<int32_t>(b, 80), 2);
    EXPECT_FLOAT_EQ(At<float>(b, 84 + 8), 1.0f);                // unit normal +z
    EXPECT_FLOAT_EQ(At<float>(b, 84 + 50 + 12 + 12 * 1), 1.0f); // second facet, corner 2 x

    vuz_test::OutputCapture out;
    CTriangulation back(static_cast<Header>(nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(path.c_str(), &back));
    EXPECT_EQ(back.GetNumPts(), 4);
    ASSERT_EQ(back.GetNumTris(), 2);
    EXPECT_TRUE(Neighbours(back, 0, 1));
    EXPECT_EQ(back.LockedBy(), nullptr);
    // Triangles in file order, corners in vertex order.
    EXPECT_EQ(*back.get_Tris(1).get_pt2(), CPoint3f(1, 1, 0));
}

// The die with one triangle on a repeated corner and one not given its corners, in a file of
// many chunks: every facet is the triangle's normal (nothing without corners), its corners (the
// origin for a missing one) and two zero bytes; the repeated corner is warned of once.
TEST(StlFile, EveryFacetOfAScan)
{
    Scratch dir;
    CTriangulation src(static_cast<Header>(nullptr));
    const int nt = sample_die::Build(src);
    src.CheckSpace(src.GetNumPts(), nt + 2);
    for (int k = 0; k < 3; ++k)
        src.get_Tris(nt).set_pt(k, &src.get_Pts(k == 2 ? 5 : 5 + k));
    const std::string path = dir.File("die.stl");
    vuz_test::OutputCapture out;
    ASSERT_TRUE(CTriangulationParser().WriteSTLFile(path.c_str(), src, "die"));
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Bad triangle in triangulation"});
    const std::string b = Scratch::Read(path);
    ASSERT_EQ(b.size(), 84u + 50u * static_cast<std::size_t>(nt + 2));
    EXPECT_EQ(std::string(b.data()), "die");
    EXPECT_EQ(At<int32_t>(b, 80), nt + 2);
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (int i = 0; i < nt + 2; ++i) {
        const CTriangle& t = src.get_Tris(i);
        const std::size_t at = 84 + 50 * static_cast<std::size_t>(i);
        const CPoint3f n = t.get_pt1() ? t.ComputeNormalQuietly() : CPoint3f(0.0f, 0.0f, 0.0f);
        float expected[12] = {n.x, n.y, n.z};
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3 && t.get_pt(k); ++c)
                expected[3 + 3 * k + c] = t.get_pt(k)->v(c);
        for (int f = 0; f < 12; ++f)
            ASSERT_EQ(At<uint32_t>(b, at + 4 * static_cast<std::size_t>(f)), bits(expected[f])) << i << " " << f;
        ASSERT_EQ(At<uint16_t>(b, at + 48), 0) << i;
    }
}

TEST(StlFile, WeldingKeepsSignedZerosApartAndTextIsDetected)
{
    Scratch dir;
    struct Case {
        const char* name;
        std::string text;
        int points, triangles;
    } cases[] = {
        {"plain text",
         "solid a\n facet normal 0 0 1\n outer loop\n vertex 0 0 0\n vertex 1 0 0\n vertex 0 1 0\n"
         " endloop\n endfacet\nendsolid a\n",
         3, 1},
        {"capitals", "solid\nVERTEX 0 0 0 VERTEX 1 0 0 Vertex 0 1 0 endloop\n", 3, 1},
        {"signed zero",
         "solid\nvertex 0 0 0 vertex 1 0 0 vertex 0 1 0 endloop\n"
         "vertex -0 0 0 vertex 1 0 0 vertex 0 1 0 endloop\n",
         4, 2},
        // A facet short of its nine numbers is no facet.
        {"broken off", "solid\nvertex 0 0 0 vertex 1 0 0 vertex 0 1 0 endloop\nvertex 0 0 0 vertex 1 0", 3, 1},
        {"lone vertex", "solid\nvertex\nvertex 0 0 0 vertex 1 0 0 vertex 0 1 0 endloop\nvertex endloop\n", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vuz_test::OutputCapture out;
        CTriangulation t(static_cast<Header>(nullptr));
        ASSERT_TRUE(CTriangulationParser().ReadSTLFile(dir.Write("t.stl", c.text).c_str(), &t));
        EXPECT_EQ(t.GetNumPts(), c.points);
        EXPECT_EQ(t.GetNumTris(), c.triangles);
    }
    // A text file without a whole facet has nothing to read.
    vuz_test::OutputCapture out;
    CTriangulation t(static_cast<Header>(nullptr));
    const vuz_test::Thrown th = vuz_test::Catch(
        [&] { CTriangulationParser().ReadSTLFile(dir.Write("b.stl", "solid\nvertex 1 2\n").c_str(), &t); });
    EXPECT_EQ(th.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.GetNumPts(), 0);
}

// Welding against its definition: the points are the distinct corner bit patterns in ascending
// order (each word read as a signed integer, x first), every corner is its pattern's point, and the
// links are those the neighbour rebuild gives the same mesh. Facets from a small pool of patterns
// (signed zeros, NaN and infinite patterns, tiny and negative values) share corners and sides in
// every way; pools below and above a thousand points, and one of corners nobody shares (the first
// file is small enough to be read into a buffer, the others are mapped).
TEST(StlFile, WeldedPointsAreTheSortedDistinctCornerPatterns)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    std::mt19937 rng(9110);
    // Patterns that compare apart though they are near or equal as numbers. (Not a number and the
    // infinities make a file no STL file.)
    const uint32_t odd[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u,
                            0x3f800000u, 0xbf800000u, 0x4e6e6b28u, 0xce6e6b28u};
    struct Case {
        const char* name;
        int pool, facets;
    } cases[] = {{"few points", 60, 500},
                 {"many points", 3000, 8000},
                 // A quarter to a third of the corners distinct: the weld's work memory is laid
                 // out closest to its limits there.
                 {"a quarter of the corners distinct", 2300, 3000},
                 {"a third of the corners distinct", 3200, 3000},
                 {"no shared corner", 0, 3000},
                 // More distinct points than the weld's table was first sized for, met again after it grew.
                 {"points past the first table", 5000, 3000},
                 {"points past the first table of a large file", 30000, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::array<uint32_t, 3>> pool;
        for (int i = 0; i < c.pool; ++i) {
            std::array<uint32_t, 3> p;
            for (uint32_t& w : p)
                w = rng() % 4 == 0 ? odd[rng() % std::size(odd)]
                                   : std::bit_cast<uint32_t>(std::uniform_real_distribution<float>(-50, 50)(rng));
            pool.push_back(p);
        }
        std::vector<std::array<uint32_t, 3>> corners;
        std::vector<std::array<float, 9>> facets;
        for (int f = 0; f < c.facets; ++f) {
            std::array<float, 9> facet;
            for (int k = 0; k < 3; ++k) {
                std::array<uint32_t, 3> p;
                if (c.pool > 0)
                    p = pool[rng() % pool.size()];
                else
                    for (uint32_t& w : p) // any pattern of a number within +-5e8
                        w = (static_cast<uint32_t>(rng()) & 0x807FFFFFu) | (static_cast<uint32_t>(rng() % 156) << 23);
                corners.push_back(p);
                for (int i = 0; i < 3; ++i)
                    facet[3 * k + i] = std::bit_cast<float>(p[i]);
            }
            facets.push_back(facet);
        }
        std::string file = BinaryStl(facets, c.facets);
        file[0] = static_cast<char>(0x80);
        CTriangulation t(static_cast<Header>(nullptr));
        ASSERT_TRUE(CTriangulationParser().ReadSTLFile(dir.Write("w.stl", file).c_str(), &t));

        auto before = [](const std::array<uint32_t, 3>& a, const std::array<uint32_t, 3>& b) {
            for (int i = 0; i < 3; ++i)
                if (a[i] != b[i])
                    return static_cast<int32_t>(a[i]) < static_cast<int32_t>(b[i]);
            return false;
        };
        std::vector<std::array<uint32_t, 3>> distinct = corners;
        std::sort(distinct.begin(), distinct.end(), before);
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        ASSERT_EQ(t.GetNumPts(), static_cast<int>(distinct.size()));
        ASSERT_EQ(t.GetNumTris(), c.facets);
        for (int i = 0; i < t.GetNumPts(); ++i) {
            const CPoint3f& p = t.get_Pts(i);
            ASSERT_EQ((std::array<uint32_t, 3>{std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
                                               std::bit_cast<uint32_t>(p.z)}),
                      distinct[static_cast<std::size_t>(i)]);
        }
        std::vector<std::vector<const CTriangle*>> links;
        for (std::size_t q = 0; q < corners.size(); ++q) {
            const CTriangle& tri = t.get_Tris(static_cast<int>(q / 3));
            const auto at = std::lower_bound(distinct.begin(), distinct.end(), corners[q], before);
            ASSERT_EQ(tri.get_pt(static_cast<int>(q % 3)), &t.get_Pts(static_cast<int>(at - distinct.begin())));
            if (q % 3 == 0)
                links.push_back({tri.get_t1(), tri.get_t2(), tri.get_t3()});
        }
        t.Modify.ReComputeAdjacency();
        for (int i = 0; i < c.facets; ++i)
            ASSERT_EQ(links[static_cast<std::size_t>(i)],
                      (std::vector<const CTriangle*>{t.get_Tris(i).get_t1(), t.get_Tris(i).get_t2(),
                                                     t.get_Tris(i).get_t3()}));
    }
}

// The links of a read mesh are those the neighbour rebuild gives it, for the shapes that take the
// reader's other ways: a scan's rows of cells with sides of three and four triangles and facets with
// two or three equal corners, first at a side and after others; a point that a few hundred sides
// leave from (more than its own few); and one that thousands leave from, more than the reader
// keeps beside them, linked another way.
TEST(StlFile, LinksAreTheRebuildsForRowsFansAndRepeatedCorners)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    struct Case {
        const char* name;
        std::vector<std::array<float, 3>> points;
        std::vector<std::array<int, 3>> tris;
    };
    std::vector<Case> cases;
    {
        Case rows{"rows of cells, shared sides and repeated corners", {}, {}};
        const int side = 80;
        for (int j = 0; j <= side; ++j)
            for (int i = 0; i <= side; ++i)
                rows.points.push_back(
                    {static_cast<float>(i), static_cast<float>(j), 0.5f * static_cast<float>((i * j) % 3)});
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const int q = (side + 1) * j + i;
                if (i == 7 && j % 9 == 0)
                    rows.tris.push_back({q, q, q + 1}); // before the cell's own triangles
                rows.tris.push_back({q, q + 1, q + side + 1});
                rows.tris.push_back({q + 1, q + side + 2, q + side + 1});
                if (i == 30 && j % 5 == 0)
                    rows.tris.push_back({q + side + 1, q + 1, q}); // the side q+1 - q+side+1 thrice
                if (i == 40 && j % 7 == 0) {
                    rows.tris.push_back({q + 1, q + side + 2, q + 1}); // after the cell's triangles
                    rows.tris.push_back({q, q + 1, q + side + 1});     // the cell's first twice more
                    rows.tris.push_back({q + 1, q, q + side + 1});
                }
                if (i == 50 && j % 11 == 0)
                    rows.tris.push_back({q, q, q});
            }
        cases.push_back(rows);
    }
    for (int spokes : {300, 6000}) {
        Case fan{spokes == 300 ? "a point with 300 sides" : "a point with 6000 sides", {{0, 0, 0}}, {}};
        for (int k = 0; k < spokes; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(spokes);
            fan.points.push_back({std::cos(a), std::sin(a), 0.0f});
        }
        for (int k = 0; k < spokes; ++k) {
            fan.tris.push_back({0, 1 + k, 1 + (k + 1) % spokes});
            if (k % 13 == 0)
                fan.tris.push_back({1 + (k + 1) % spokes, 1 + k, 0}); // the spoke pair turned
        }
        fan.tris.push_back({0, 0, 1});
        cases.push_back(fan);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::array<float, 9>> facets;
        for (const auto& t : c.tris) {
            std::array<float, 9> f;
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 3; ++i)
                    f[static_cast<std::size_t>(3 * k + i)] =
                        c.points[static_cast<std::size_t>(t[static_cast<std::size_t>(k)])][static_cast<std::size_t>(i)];
            facets.push_back(f);
        }
        const int n = static_cast<int>(facets.size());
        CTriangulation t(static_cast<Header>(nullptr));
        ASSERT_TRUE(CTriangulationParser().ReadSTLFile(dir.Write("l.stl", BinaryStl(facets, n)).c_str(), &t));
        ASSERT_EQ(t.GetNumTris(), n);
        std::vector<std::array<const CTriangle*, 3>> links;
        for (int i = 0; i < n; ++i)
            links.push_back({t.get_Tris(i).get_t1(), t.get_Tris(i).get_t2(), t.get_Tris(i).get_t3()});
        t.Modify.ReComputeAdjacency();
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(links[static_cast<std::size_t>(i)],
                      (std::array<const CTriangle*, 3>{t.get_Tris(i).get_t1(), t.get_Tris(i).get_t2(),
                                                       t.get_Tris(i).get_t3()}))
                << i;
    }
}

TEST(StlFile, EveryFileTheWriterMakesReadsBack)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    // Whole small numbers and degenerate facets: no byte of the file has its top bit set.
    CTriangulation src(static_cast<Header>(nullptr));
    plain_test::Fill(src, {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 2, 0}, {0, 3, 0}}, {0, 1, 2, 0, 3, 4});
    const std::string path = dir.File("flat.stl");
    ASSERT_TRUE(CTriangulationParser().WriteSTLFile(path.c_str(), src, nullptr));
    const std::string bytes = Scratch::Read(path);
    ASSERT_EQ(bytes.size(), 84u + 2 * 50);
    for (unsigned char c : bytes)
        ASSERT_EQ(c & 0x80, 0);
    CTriangulation back(static_cast<Header>(nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(path.c_str(), &back));
    EXPECT_EQ(back.GetNumPts(), 5);
    ASSERT_EQ(back.GetNumTris(), 2);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(*back.get_Tris(i).get_pt(k), *src.get_Tris(i).get_pt(k));
    const std::string again = dir.File("again.stl");
    ASSERT_TRUE(CTriangulationParser().WriteSTLFile(again.c_str(), back, nullptr));
    EXPECT_EQ(Scratch::Read(again), bytes);
}

TEST(StlFile, ShortAndBadBinaryFiles)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    // A byte of 0x80 in the header makes the file binary. Cut short of its second facet, the
    // file is refused: what it holds is no whole scan. The mesh held before stays.
    const std::array<float, 9> f1{0, 0, 0, 1, 0, 0, 0, 1, 0}, f2{1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::string cut = BinaryStl({f1, f2}, 2);
    cut[0] = static_cast<char>(0x80);
    CTriangulation t(static_cast<Header>(nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(dir.Write("whole.stl", cut).c_str(), &t));
    EXPECT_EQ(t.GetNumTris(), 2);
    const vuz_test::Thrown th = vuz_test::Catch(
        [&] { CTriangulationParser().ReadSTLFile(dir.Write("cut.stl", cut.substr(0, cut.size() - 10)).c_str(), &t); });
    EXPECT_EQ(th.reason, ZPK_GENERAL);
    EXPECT_TRUE(th.Says("Message - STL file cut short: it holds 1 of 2 facets")) << th.text;
    EXPECT_EQ(t.GetNumTris(), 2);
    EXPECT_TRUE(out.errors.empty());
    EXPECT_TRUE(out.warnings.empty());

    EXPECT_FALSE(CTriangulationParser().ReadSTLFile(dir.File("missing.stl").c_str(), &t));
    EXPECT_FALSE(CTriangulationParser().WriteSTLFile(dir.File("no/such/dir.stl").c_str(), t, nullptr));
}

TEST(StlFile, FilesThatAreNoStlAreRefusedAndSayWhy)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    const std::array<float, 9> f1{0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += std::string(400, 'q');
    std::string huge = BinaryStl({f1, f1}, 2);
    huge.replace(84 + 12 + 4, 4, "\xff\xff\x7f\x7f", 4); // corner 1's y: 3.4e38
    std::string nan = BinaryStl({f1}, 1);
    nan.replace(84 + 12 + 24, 4, "\x00\x00\xc0\x7f", 4); // corner 3's x
    const std::string ply = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                            "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
                            "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    std::string negative = BinaryStl({f1}, -1);
    negative[0] = static_cast<char>(0xC0);
    std::string zero = BinaryStl({}, 0);
    zero[0] = static_cast<char>(0xC0);
    std::string claims = BinaryStl({f1, f1}, 5); // 5 facets claimed, 2 held
    claims[0] = static_cast<char>(0x80);
    const struct {
        const char* what;
        std::string bytes;
        EZPKExceptionReason reason;
        const char* why;
    } cases[] = {
        {"a picture", png, ZPK_GENERAL, "it claims "},
        {"a PLY file", ply, ZPK_NULL_PARAMETER, "it claims "}, // a text without a facet
        {"an empty file", "", ZPK_NULL_PARAMETER, "the file is empty"},
        {"a short text", "hello\n", ZPK_NULL_PARAMETER,
         "it holds no text facet and is too short for a binary one (6 bytes)"},
        {"a negative count", negative, ZPK_GENERAL, "its facet count is negative"},
        {"no facet", zero, ZPK_NULL_PARAMETER, "it holds no facet"},
        {"a count of more than twice the facets", claims, ZPK_GENERAL, "it claims 5 facets, and its size holds 2"},
        {"a huge coordinate", huge, ZPK_GENERAL, "facet 1 has the coordinate 3.40"},
        {"a coordinate that is no number", nan, ZPK_GENERAL, "facet 1 has the coordinate nan"},
    };
    CTriangulation held(static_cast<Header>(nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(dir.Write("one.stl", BinaryStl({f1}, 1)).c_str(), &held));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        out.errors.clear();
        const vuz_test::Thrown th = vuz_test::Catch(
            [&] { CTriangulationParser().ReadSTLFile(dir.Write("x.stl", c.bytes).c_str(), &held); });
        EXPECT_TRUE(th.thrown);
        EXPECT_EQ(th.reason, c.reason);
        EXPECT_NE(th.text.find(std::string("Message - not an STL file: ") + c.why), std::string::npos) << th.text;
        EXPECT_EQ(held.GetNumTris(), 1); // untouched
        EXPECT_TRUE(out.errors.empty());
    }
    // A text file with a name of non-ASCII letters is binary by its bytes, and still read as text.
    CTriangulation t(static_cast<Header>(nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(
        dir.Write("named.stl", "solid Z\xc3\xa4hne\nvertex 0 0 0 vertex 1 0 0 vertex 0 1 0 endloop\nendsolid\n")
            .c_str(),
        &t));
    EXPECT_EQ(t.GetNumTris(), 1);
}

TEST(RawFile, RoundTripWeldsAndRounds)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    CTriangulation src(static_cast<Header>(nullptr));
    plain_test::Fill(src, {{0, 0, 0}, {1.23456789f, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 1, 3, 2});
    const std::string path = dir.File("sq.raw");
    ASSERT_TRUE(CTriangulationParser().WriteRAWFile(path.c_str(), src));
    EXPECT_EQ(Scratch::Read(path), "0 0 0 1.23457 0 0 0 1 0\n1.23457 0 0 1 1 0 0 1 0\n");
    CTriangulation back(static_cast<Header>(nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadRAWFile(path.c_str(), &back));
    EXPECT_EQ(back.GetNumPts(), 4);
    EXPECT_EQ(back.GetNumTris(), 2);
    EXPECT_TRUE(Neighbours(back, 0, 1));
    EXPECT_FLOAT_EQ(back.get_Tris(0).get_pt2()->x, 1.23457f);
}

TEST(RawFile, OddCountsAndSignedZero)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    CTriangulation t(static_cast<Header>(nullptr));
    // -0 and +0 are one point here; the tenth point is dropped with the warning.
    const std::string ten = "0 0 0 1 0 0 0 1 0\n-0 0 0 1 0 0 0 -1 0\n5 5 5 6 6 6 7 7 7\n9 9 9\n";
    ASSERT_TRUE(CTriangulationParser().ReadRAWFile(dir.Write("ten.raw", ten).c_str(), &t));
    EXPECT_EQ(t.GetNumTris(), 3);
    EXPECT_EQ(t.GetNumPts(), 7);
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Inconsistent point set"});

    CTriangulation none(static_cast<Header>(nullptr));
    const vuz_test::Thrown th = vuz_test::Catch(
        [&] { CTriangulationParser().ReadRAWFile(dir.Write("two.raw", "1 2 3 4 5 6").c_str(), &none); });
    EXPECT_EQ(th.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(th.Param(), "num");
}

TEST(TriFile, BlocksNeighboursAndDamage)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    const std::string one = SquareTri(dir);
    ASSERT_EQ(one.size(), 8u + 12 * 4 + 24 * 2);
    EXPECT_EQ(At<int32_t>(one, 8 + 48 + 12), -1); // no neighbour across edge 1 of triangle 0

    const int before = CParallelLinkListElement<CTriangulation>::m_GlobalListHeader.m_count;
    CTriangulation t(static_cast<Header>(nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadBINFile(dir.Write("two.tri", one + one).c_str(), &t));
    EXPECT_EQ(t.GetNumPts(), 4);
    EXPECT_TRUE(Neighbours(t, 0, 1));
    EXPECT_EQ(t.get_Tris(0).get_t1(), nullptr);
    auto& list = CParallelLinkListElement<CTriangulation>::m_GlobalListHeader;
    ASSERT_EQ(list.m_count, before + 1);
    CTriangulation* extra = list.m_pLast->GetPtr();
    EXPECT_EQ(extra->GetNumTris(), 2);
    EXPECT_EQ(extra->LockedBy(), nullptr);
    delete extra;
    EXPECT_EQ(out.shown.back(), "  Number of triangles imported 4");

    struct Bad {
        const char* name;
        std::string bytes;
        EZPKExceptionReason reason;
    } bad[] = {
        {"np past the end", one.substr(0, 8 + 12 * 4 + 24), ZPK_GENERAL},
        {"huge np",
         [] {
             std::string s;
             Put<int32_t>(s, 2000000000);
             Put<int32_t>(s, 0);
             return s;
         }(),
         ZPK_GENERAL},
        {"negative nt",
         [] {
             std::string s;
             Put<int32_t>(s, 0);
             Put<int32_t>(s, -1);
             return s;
         }(),
         ZPK_GENERAL},
        {"counts cut", one.substr(0, 5), ZPK_GENERAL},
        {"zeros", std::string(4096, '\0'), ZPK_GENERAL}, // eight zero bytes are no block
        {"counts cut after a block", one + one.substr(0, 5), ZPK_GENERAL},
        {"corner out of range",
         [&] {
             std::string s = one;
             std::memcpy(s.data() + 8 + 48, "\x09\0\0\0", 4);
             return s;
         }(),
         ZPK_INDEX_OUT_OF_RANGE},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        CTriangulation u(static_cast<Header>(nullptr));
        EXPECT_EQ(vuz_test::Catch([&] {
                      CTriangulationParser().ReadBINFile(dir.Write("bad.tri", c.bytes).c_str(), &u);
                  }).reason,
                  c.reason);
        EXPECT_EQ(list.m_count, before);
    }
    // Zeros behind whole blocks end reading there, said; the blocks before are kept.
    out.warnings.clear();
    CTriangulation z(static_cast<Header>(nullptr));
    const std::string tail = dir.Write("tail.tri", one + one + std::string(1 << 20, '\0'));
    ASSERT_TRUE(CTriangulationParser().ReadBINFile(tail.c_str(), &z));
    EXPECT_EQ(z.GetNumTris(), 2);
    ASSERT_EQ(list.m_count, before + 1);
    delete list.m_pLast->GetPtr();
    EXPECT_EQ(out.warnings,
              std::vector<std::string>{tail + ", block 3 holds no point and no triangle; reading stops there"});
    EXPECT_EQ(out.shown.back(), "  Number of triangles imported 4");
}

TEST(TriFile, ARefusedFileLeavesTheHeldMeshAndTheModelAsTheyWere)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    const std::string one = SquareTri(dir);
    auto& list = CParallelLinkListElement<CTriangulation>::m_GlobalListHeader;
    const int before = list.m_count;
    CTriangulation held(static_cast<Header>(nullptr));
    plain_test::Fill(held, {{5, 5, 5}, {6, 5, 5}, {5, 6, 5}}, {0, 1, 2});
    const sMD5CheckSumValue crc = held.Debug.GetCRC();
    // A bad corner in the first block, and a good first block before a bad neighbour in the second.
    std::string firstBad = one;
    std::memcpy(firstBad.data() + 8 + 48 + 4, "\x04\0\0\0", 4);
    std::string secondBad = one + one;
    std::memcpy(secondBad.data() + one.size() + 8 + 48 + 12, "\x02\0\0\0", 4);
    for (const std::string& bytes : {firstBad, secondBad}) {
        EXPECT_EQ(vuz_test::Catch([&] {
                      CTriangulationParser().ReadBINFile(dir.Write("bad.tri", bytes).c_str(), &held);
                  }).reason,
                  ZPK_INDEX_OUT_OF_RANGE);
        EXPECT_EQ(held.Debug.GetCRC(), crc);
        EXPECT_EQ(list.m_count, before);
    }
}

// The sample die as a scanner writes it, binary at 199k and 797k facets and as text, reads to the
// same points, corners and links, in the same order, as it always has: a faster weld must not
// reorder a point or move a link.
TEST(StlFile, TheSampleDieReadsToTheSameMeshBitForBit)
{
    Scratch dir;
    vuz_test::OutputCapture out;
    struct Case {
        const char* name;
        int levels;
        bool text;
        uint64_t digest;
    } cases[] = {{"binary, 199k facets", 0, false, 0xc4b08b917bc7470dull},
                 {"binary, 797k facets", 1, false, 0x43a16cc5cea8eec0ull},
                 {"text, 199k facets", 0, true, 0xc4b08b917bc7470dull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTriangulation die(static_cast<Header>(nullptr));
        const int facets = sample_die::Build(die, c.levels);
        std::string path = dir.File("die.stl");
        if (c.text) {
            std::string s = "solid die\n";
            char line[160];
            for (int i = 0; i < facets; ++i) {
                s += "facet normal 0 0 1\nouter loop\n";
                for (int k = 0; k < 3; ++k) {
                    const CPoint3f& p = *die.get_Tris(i).get_pt(k);
                    std::snprintf(line, sizeof line, "vertex %.9g %.9g %.9g\n", p.x, p.y, p.z);
                    s += line;
                }
                s += "endloop\nendfacet\n";
            }
            path = dir.Write("die.stl", s + "endsolid die\n");
        } else {
            ASSERT_TRUE(CTriangulationParser().WriteSTLFile(path.c_str(), die, nullptr));
        }
        CTriangulation back(static_cast<Header>(nullptr));
        ASSERT_TRUE(CTriangulationParser().ReadSTLFile(path.c_str(), &back));
        ASSERT_EQ(back.GetNumTris(), facets);
        ASSERT_EQ(back.GetNumPts(), die.GetNumPts());
        EXPECT_EQ(vuz_test::TriangulationDigest(back), c.digest) << std::hex << vuz_test::TriangulationDigest(back);
        // Every link is answered.
        for (int i = 0; i < facets; i += 97)
            for (int k = 0; k < 3; ++k) {
                if (const CTriangle* across = back.get_Tris(i).get_t(k)) {
                    ASSERT_TRUE(Neighbours(back, i, static_cast<int>(across - back.get_Tris())));
                }
            }
    }
}
