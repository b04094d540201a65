/*
 * Tests the raw memory dump of a triangulation, the building of dump file names, and the
 * comparison of a mesh with a dumped one. The raw tests write a mesh to the temp folder, read it
 * back through the compare call and judge the result by the text an OutputCapture collects. The
 * comparison tests need no file: they copy a mesh, alter the copy and hand both to
 * CompareTriangulationWithDump. Captures are opened after the meshes are first built, so setup
 * output is not counted.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug_Dumps.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_DumpFileName.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace VUZ;
namespace fs = std::filesystem;

namespace {

fs::path TempFile(const char* name) { return fs::temp_directory_path() / (std::string("vuz_solids_") + name); }

// Snapshot of the raw corner and neighbour addresses, six for each triangle. Equal snapshots
// before and after a call show that it left the links as they were. The addresses hold only while
// the mesh's arrays stay in place, so the first snapshot is taken after CheckSpace.
std::vector<const void*> References(const CTriangulation& tri)
{
    std::vector<const void*> r;
    for (int i = 0; i < tri.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k) {
            r.push_back(tri.get_Tris(i).get_pt(k));
            r.push_back(tri.get_Tris(i).get_t(k));
        }
    return r;
}

} // namespace

TEST(CoreDump0, RawImageSizeAndRoundTrip)
{
    CTriangulation tri;
    tri.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 2, 3), 0);
    tri.CheckSpace(10, 12); // two points no triangle uses
    const std::vector<const void*> before = References(tri);
    const fs::path file = TempFile("dump0.bin");

    tri.Debug.CoreDump_0(file.string().c_str());
    // 10 points of 12 bytes and 12 triangles of 76 bytes give 120 + 912 = 1032 bytes. The image
    // has no header, and the two unused points are written as well.
    EXPECT_EQ(fs::file_size(file), 10u * 12u + 12u * 76u);
    EXPECT_EQ(References(tri), before);

    vuz_test::OutputCapture cap;
    tri.Debug.CoreDump_Compare_0(file.string().c_str());
    // An empty capture would let the loop below pass with nothing checked.
    ASSERT_FALSE(cap.debug.empty());
    for (const std::string& line : cap.debug) {
        if (line != "Comparing triangulation:") {
            EXPECT_NE(line.find("identical"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(cap.warnings.empty());
    fs::remove(file);
}

TEST(CoreDump0, UnopenableFileOnlyWarns)
{
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 1);
    const std::vector<const void*> before = References(tri);
    // TempFile only composes a path, so the folder in the middle is never created and the open
    // must fail.
    const std::string bad = (TempFile("no_such_dir") / "x.bin").string();
    vuz_test::OutputCapture cap;
    tri.Debug.CoreDump_0(bad.c_str());
    ASSERT_EQ(cap.warnings.size(), 1u);
    EXPECT_EQ(cap.warnings[0], "Unable to open debug file " + bad);
    EXPECT_EQ(References(tri), before);
    EXPECT_FALSE(fs::exists(bad));
}

TEST(DumpVUVName, StaysInsideTheFolder)
{
    // A pair of dots becomes one underscore and each separator or tab becomes another, so the four
    // characters /../ give three underscores. The single dot in v1.2 stays.
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"Triangulation-004", "3_Triangulation-004.vuv"},
        {"a/../b", "3_a___b.vuv"},
        {"..\\up", "3___up.vuv"},
        {"tab\there", "3_tab_here.vuv"},
        {"v1.2", "3_v1.2.vuv"},
    };
    for (const Case& c : cases) {
        const fs::path p = MakeDumpVUVFileName("/tmp/dumps", c.name, 3, "VUZ::CTriangulation_Debug::DumpVUV");
        EXPECT_EQ(p.parent_path(), fs::path("/tmp/dumps")) << c.name;
        EXPECT_EQ(p.filename().string(), c.file) << c.name;
    }
    const std::string longFolder(5000, 'f');
    const auto t = vuz_test::Catch(
        [&] { MakeDumpVUVFileName(longFolder.c_str(), "x", 0, "VUZ::CPointSet_Debug::DumpVUV"); });
    EXPECT_EQ(t.reason, ZPK_GENERAL);
    // The refusal names the family that asked for the name.
    EXPECT_TRUE(t.Says("VUZ::CPointSet_Debug::DumpVUV")) << t.text;
}

// The comparison behind CoreDump_Compare, against a triangulation standing in for the one read
// back from the container file.
TEST(CoreDumpCompare, ReportsEachKindOfDifferenceOnce)
{
    // The reports are listed in the order they must come out. The NaN case expects none, because a
    // NaN distance does not count as a deviation.
    struct Case {
        const char* what;
        void (*change)(CTriangulation& dumped);
        std::vector<std::string> reports;
    } cases[] = {
        {"same", [](CTriangulation&) {}, {}},
        {"moved",
         [](CTriangulation& d) {
             for (int i = 0; i < d.GetNumPts(); ++i)
                 d.get_Pts(i).set_x(d.get_Pts(i).x + 0.5f);
         },
         {"Triangulation points differ - maximum deviation = 0.5000000000000000"}},
        {"one NaN point", [](CTriangulation& d) { d.get_Pts(3).set_y(NAN); }, {}},
        {"neighbours and a corner",
         [](CTriangulation& d) {
             // Each triangle loses a link, yet one message for the whole mesh is expected, not one
             // for each triangle.
             for (int i = 0; i < d.GetNumTris(); ++i)
                 d.get_Tris(i).set_t1(nullptr);
             d.get_Tris(5).set_pt2(d.get_Tris(5).get_pt1());
         },
         {"Triangle connectivities differ.", "Triangle topologies differ."}},
        {"errors in the dump only", [](CTriangulation& d) { d.AllocErr(); }, {"Triangulation errors differ."}},
        {"one point fewer",
         [](CTriangulation& d) { d.CheckSpace(d.GetNumPts() - 1, d.GetNumTris()); },
         {"Triangulation number of points differ."}},
        {"one triangle fewer and moved",
         [](CTriangulation& d) {
             d.get_Pts(0).set_z(d.get_Pts(0).z - 0.25f);
             // With unequal triangle counts only the count is reported, while the points, whose
             // number still agrees, are compared as usual. The deviation is a distance, so moving
             // z by -0.25 shows as +0.25.
             d.CheckSpace(d.GetNumPts(), d.GetNumTris() - 1);
         },
         {"Triangulation points differ - maximum deviation = 0.2500000000000000",
          "Triangulation number of triangles differ."}},
    };
    CTriangulation mesh;
    mesh.Create.Sphere(CPoint3f(1, 2, 3), 2.0f, 1);
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's change out of the next.
        CTriangulation dumped(mesh);
        c.change(dumped);
        vuz_test::OutputCapture cap;
        CompareTriangulationWithDump(mesh, &dumped);
        EXPECT_EQ(cap.tests, c.reports) << c.what;
        // Total covers the other output channels too, so a stray warning or debug line would fail
        // here.
        EXPECT_EQ(cap.Total(), cap.tests.size()) << c.what;
    }
}

TEST(CoreDumpCompare, ErrorValuesCountOnlyWhenTheDumpHoldsThem)
{
    CTriangulation mesh;
    mesh.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), 0);
    CTriangulation dumped(mesh);
    mesh.AllocErr();
    mesh.set_Error(2, 0.125);

    vuz_test::OutputCapture cap;
    // Error values in the mesh alone are no difference. The reverse, values in the dump alone, is
    // reported in the table test above.
    CompareTriangulationWithDump(mesh, &dumped);
    EXPECT_TRUE(cap.tests.empty());

    dumped.AllocErr();
    dumped.set_Error(2, 0.125);
    CompareTriangulationWithDump(mesh, &dumped);
    EXPECT_TRUE(cap.tests.empty());

    // NaN is unequal to itself, so the same NaN on both sides counts as a difference.
    mesh.set_Error(2, NAN);
    dumped.set_Error(2, NAN);
    CompareTriangulationWithDump(mesh, &dumped);
    // The capture was never cleared, so this list also shows that the two earlier comparisons
    // added nothing.
    EXPECT_EQ(cap.tests, std::vector<std::string>{"Triangulation errors differ."});
}

TEST(CoreDumpCompare, NoDumpedTriangulation)
{
    CTriangulation mesh;
    mesh.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
    vuz_test::OutputCapture cap;
    CompareTriangulationWithDump(mesh, nullptr);
    EXPECT_EQ(cap.tests, std::vector<std::string>{"No tris found in VUV file."});
    EXPECT_EQ(cap.Total(), 1u);
}
