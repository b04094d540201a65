/*
 * Dumps triangulations, line sets and vectors to files in a temporary folder and compares the
 * entities with those files. OutputCapture collects the reports, and an empty tests list means
 * that no difference was found. The length of the global entity list is read before and after a
 * comparison, because the comparison loads entities of its own from the file. Line sets and
 * vectors are also compared after a change, to see the difference reported.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Support/General/Parsers/tests/vuv_test_support.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace vuv_dumps_test {

using namespace VUZ;
using namespace vuv_test;
using vuz_test::OutputCapture;

namespace {

// The header is static, so the count covers every listed T, whichever test made it. Only the
// difference between two readings says anything.
template <class T>
int Listed()
{
    return CParallelLinkListElement<T>::m_GlobalListHeader.m_count;
}

} // namespace

TEST(VuvDumps, TriangulationDumpComparesCleanWithItself)
{
    TempDir dir;
    CTriangulation tri;
    tri_test::Build(tri, tri_test::OctahedronData());
    const std::string file = dir.File("tri.vuv");
    tri.Debug.CoreDump(file.c_str());
    const int listed = Listed<CTriangulation>();
    OutputCapture out;
    tri.Debug.CoreDump_Compare(file.c_str());
    EXPECT_TRUE(out.tests.empty());
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_EQ(Listed<CTriangulation>(), listed);

    CPointSet ps(3, 1, PTS_DATA_PTS);
    const std::string pointsFile = dir.File("points.vuv");
    CWMQParser::ExportSingleEnt(pointsFile.c_str(), &ps, CWMQ_Encryption_Key());
    out.Clear();
    const int points = Listed<CPointSet>();
    // A file holding only points leads to one report instead of a comparison. The Clear above
    // makes the exact match cover this call alone.
    tri.Debug.CoreDump_Compare(pointsFile.c_str());
    EXPECT_EQ(out.tests, (std::vector<std::string>{"No tris found in VUV file."}));
    DeleteListedDownTo<CPointSet>(points); // the file's point set stayed in the model
}

TEST(VuvDumps, NumberedDumpInTheFolder)
{
    TempDir dir;
    CTriangulation tri;
    tri_test::Build(tri, tri_test::OctahedronData());
    tri.SetName("Triangulation-004");
    tri.Debug.DumpVUV(dir.path.string().c_str());
    int found = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        const std::string name = e.path().filename().string();
        // Expected are digits, an underscore, the entity name and the extension. For
        // 12_Triangulation-004.vuv bar is 2, and the first character that is no digit is at 2 too.
        const std::size_t bar = name.find('_');
        ASSERT_NE(bar, std::string::npos);
        EXPECT_EQ(name.substr(bar), "_Triangulation-004.vuv");
        EXPECT_EQ(name.find_first_not_of("0123456789"), bar);
        ++found;
    }
    EXPECT_EQ(found, 1);
}

TEST(VuvDumps, LineSetAndVectorDumps)
{
    TempDir dir;
    CLineSet lin;
    lin.CheckSpace(2);
    lin.set_Lines(0, CLineSegment3f(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1)));
    lin.set_Lines(1, CLineSegment3f(CPoint3f(2, 0, 0), CPoint3f(3, 1, 1)));
    CVector vec(CPoint3d(1, 2, 3), CPoint3d(0, 0, 1), 2.5);
    const std::string lines = dir.File("lines.vuv"), vector = dir.File("vector.vuv");
    lin.Debug.CoreDump(lines.c_str());
    vec.Debug.CoreDump(vector.c_str());
    const int listedLines = Listed<CLineSet>(), listedVectors = Listed<CVector>();
    OutputCapture out;
    lin.Debug.CoreDump_Compare(lines.c_str());
    vec.Debug.CoreDump_Compare(vector.c_str());
    EXPECT_TRUE(out.tests.empty());
    EXPECT_EQ(Listed<CLineSet>(), listedLines);
    EXPECT_EQ(Listed<CVector>(), listedVectors);

    // Only the z of the second line's end moves, from 1 to 3, so the largest deviation is 3 - 1 =
    // 2.
    lin.set_Lines(1, CLineSegment3f(CPoint3f(2, 0, 0), CPoint3f(3, 1, 3)));
    CVector longer(CPoint3d(1, 2, 3), CPoint3d(0, 0, 1), 3.0);
    lin.Debug.CoreDump_Compare(lines.c_str());
    longer.Debug.CoreDump_Compare(vector.c_str());
    ASSERT_EQ(out.tests.size(), 2u);
    EXPECT_EQ(out.tests[0], "Line set end points differ - maximum deviation = 2.0000000000000000");
    // rfind with position 0 matches at the start only, which leaves the figures after these words
    // open.
    EXPECT_EQ(out.tests[1].rfind("Vector magnitudes differ", 0), 0u);
}

} // namespace vuv_dumps_test
