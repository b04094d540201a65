// Reading STL files as the lab client does: the weld's memory follows the facets, not their box;
// coordinates beyond the range, text files and files that are no regular files are refused in
// words; on a real scan the weld merges exactly equal positions, in the order they first occur.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"
#include "dezida_scratch.h"
#include "stl_fixtures.h"
#include "testing/allocation_meter.h"
#include "testing/beside_test.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

VUZ_TEST_ALLOCATION_METER();

namespace stl_weld_test {
namespace {

namespace G = dezida_test::G;
namespace fs = std::filesystem;
using dezida_test::ScratchPath;
using dezida_test::Spill;

using stl_fixtures::Facet;

std::string Binary(const std::vector<Facet>& facets) { return stl_fixtures::StlBytes(facets); }

std::vector<Facet> Cube(float side) { return stl_fixtures::Box(side, side, side); }

G::CMesh NewMesh() { return G::CMesh(0, 1000, 0, 1000, 0, 1000); }

G::HRESULT Weld(const std::string& bytes, G::CMesh& mesh, G::CSTLFile& stl)
{
    const std::string path = ScratchPath("weld.stl");
    Spill(path, bytes);
    return stl.Read(path.c_str(), &mesh, true);
}

// Scans of 100 and 130 mm: the old dense grid of 0.1 cells over their box asked for gigabytes.
TEST(DezidaStlWeld, MemoryFollowsTheFacetsNotTheirBox)
{
    const std::string cube = Binary(Cube(100.0f));
    ASSERT_EQ(cube.size(), 684u);
    const std::string apart = Binary(
        {{{0, 0, 0}, {130, 0, 0}, {0, 130, 0}}, {{130, 0, 0}, {130, 130, 130}, {0, 130, 0}}});
    struct Row {
        const char* name;
        const std::string& bytes;
        uint32_t vertices, triangles;
    };
    for (const Row& r : {Row{"100 mm cube", cube, 8, 12}, Row{"two facets over 130 mm", apart, 4, 2}}) {
        SCOPED_TRACE(r.name);
        G::CSTLFile stl;
        G::CMesh mesh = NewMesh();
        vuz_test::AllocationMeter meter;
        ASSERT_EQ(Weld(r.bytes, mesh, stl), G::S_OK);
        EXPECT_LT(meter.PeakBytes(), 50ll << 20);
        EXPECT_EQ(mesh.GetVertices().GetElementCount(), r.vertices);
        EXPECT_EQ(mesh.GetTriangles().GetElementCount(), r.triangles);
    }
    // The widest box the range allows still welds what is equal.
    const float far = 1e9f;
    G::CSTLFile stl;
    G::CMesh wide = NewMesh();
    ASSERT_EQ(
        Weld(Binary({{{-far, -far, -far}, {far, 0, 0}, {0, far, far}}, {{far, 0, 0}, {0, far, far}, {far, far, far}}}),
             wide, stl),
        G::S_OK);
    EXPECT_EQ(wide.GetVertices().GetElementCount(), 4u);
}

TEST(DezidaStlWeld, CoordinatesBeyondTheRangeAreRefusedBeforeTheMeshChanges)
{
    struct Row {
        float value;
        const char* shown;
    };
    const Row rows[] = {{1e29f, "1e+29"},
                        {-1.5e9f, "-1.5e+09"},
                        {std::numeric_limits<float>::infinity(), "inf"},
                        {std::nanf(""), "nan"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shown);
        G::CSTLFile stl;
        G::CMesh mesh = NewMesh();
        const std::string bytes = Binary({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, r.value}, {0, 1, 0}}});
        EXPECT_EQ(Weld(bytes, mesh, stl), G::E_FAIL);
        ASSERT_FALSE(stl.GetEntries().empty());
        EXPECT_EQ(stl.GetEntries()[0].message,
                  std::string("Facet 2 has the coordinate ") + r.shown + ", beyond the range of +-1e9.");
        EXPECT_EQ(mesh.GetVertices().GetElementCount(), 0u);
        EXPECT_EQ(mesh.GetTriangles().GetElementCount(), 0u);
    }
}

TEST(DezidaStlWeld, ATextFileIsToldToBeNoBinaryFile)
{
    const std::string text = "solid cube\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                             "   vertex 0 1 0\n  endloop\n endfacet\nendsolid cube\n";
    for (bool weld : {false, true}) {
        G::CSTLFile stl;
        G::CMesh mesh = NewMesh();
        const std::string path = ScratchPath("text.stl");
        Spill(path, text);
        EXPECT_EQ(stl.Read(path.c_str(), &mesh, weld), G::E_FAIL);
        ASSERT_FALSE(stl.GetEntries().empty());
        EXPECT_EQ(stl.GetEntries()[0].message, "The file is a text STL file; only binary STL files are read.");
    }
}

// A FIFO would make the reader wait for ever, /dev/zero copy without end: each is refused at once,
// by what it is, for the STL and the container reader alike.
TEST(DezidaStlWeld, OnlyRegularFilesAreRead)
{
    const std::string fifo = ScratchPath("scan_fifo.stl");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = ScratchPath("scan_zero.stl");
    fs::create_symlink("/dev/zero", zero);
    const std::string folder = ScratchPath("scan_folder.stl");
    fs::create_directories(folder);
    struct Row {
        const std::string& path;
        const char* kind;
    };
    for (const Row& r : {Row{fifo, "a FIFO"}, Row{zero, "a device"}, Row{folder, "a folder"}}) {
        SCOPED_TRACE(r.path);
        const std::string said = r.path + " is not a regular file (" + r.kind + ").";
        G::CSTLFile stl;
        G::CMesh mesh = NewMesh();
        EXPECT_EQ(stl.Read(r.path.c_str(), &mesh, true), G::E_FAIL);
        ASSERT_FALSE(stl.GetEntries().empty());
        EXPECT_EQ(stl.GetEntries()[0].message, said);
        G::CWMQFile vuv;
        CDynamicArray<G::CWMQObject*> objects(0, 4);
        EXPECT_EQ(vuv.Read(r.path.c_str(), &objects), G::E_FAIL);
        ASSERT_FALSE(vuv.GetEntries().empty());
        EXPECT_EQ(vuv.GetEntries()[0].message, said);
    }
}

// The gear (2,444 facets): every corner becomes the vertex of its exact position's first occurrence,
// as a plain map of positions makes them.
TEST(DezidaStlWeld, TheGearWeldsExactlyEqualPositionsInTheirOrder)
{
    const std::string gear = suite_testing::BesideTest(DEZIDA_GEAR_STL);
    G::CSTLFile stl;
    G::CMesh mesh = NewMesh();
    ASSERT_EQ(stl.Read(gear.c_str(), &mesh, true), G::S_OK);

    const std::string bytes = dezida_test::Slurp(gear);
    const uint32_t n = dezida_test::U32At(bytes, 80);
    ASSERT_GT(n, 2000u);
    std::map<std::array<uint32_t, 3>, uint32_t> first;
    std::vector<uint32_t> corners;
    for (uint32_t i = 0; i < n; ++i)
        for (int v = 0; v < 3; ++v) {
            std::array<uint32_t, 3> key;
            std::memcpy(key.data(), bytes.data() + 84 + 50ull * i + 12 + 12 * v, 12);
            corners.push_back(first.emplace(key, uint32_t(first.size())).first->second);
        }
    ASSERT_EQ(mesh.GetVertices().GetElementCount(), first.size());
    ASSERT_EQ(mesh.GetTriangles().GetElementCount(), n);
    for (uint32_t i = 0; i < n; ++i) {
        const G::CTriangle& t = mesh.GetTriangles()[i];
        ASSERT_EQ(t, G::CTriangle(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2])) << i;
    }
}

} // namespace
} // namespace stl_weld_test
