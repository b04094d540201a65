// Checksums of triangulations and line sets, and the comparison with a raw dump.
#include "VUZ/Entities/LineSet/Debug/LineSet_Debug.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace VUZ;
using namespace tri_test;

namespace {

// ToText writes into the local buffer, and the returned string holds its own copy, so nothing
// refers to buf after the return.
std::string Text(const sMD5CheckSumValue& v)
{
    char buf[sMD5CheckSumValue::kTextSize];
    return v.ToText(buf);
}

// Checksum text of an entity without data; line sets and triangulations must agree on it.
const char* const kEmpty = "0xd98c1dd404b2008f980980e97e42f8ec";

struct WorkLines : CLineSet {
    WorkLines() : CLineSet(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr)) {}
};

// Raises the line count by one and fills the new last slot. The normal is written explicitly
// because it enters the checksum: left unset, it could change the reference values from run to
// run.
void AddLine(CLineSet& s, const CPoint3f& a, const CPoint3f& b)
{
    const int n = s.GetNumLines();
    s.CheckSpace(n + 1);
    s.set_Lines(n, CLineSegment3f(a, b));
    s.set_Normals(n, CPoint3f(0.0f, 0.0f, 0.0f));
}

std::string TempFile(const char* name) { return std::string(::testing::TempDir()) + name; }

} // namespace

TEST(TriangulationChecksum, ReferenceValuesOfLineSetsAndEmptyEntities)
{
    WorkLines lines;
    AddLine(lines, P(0, 0.5f, 0), P(10, 10.5f, 10));
    // Together with the line above this makes 11 lines. The reference text below holds for exactly
    // these coordinates, so changing one means computing it anew.
    for (int i = 1; i <= 10; ++i)
        AddLine(lines, P(static_cast<float>(i), 0, 0), P(static_cast<float>(i + 10), 10, 10));
    EXPECT_EQ(Text(CLineSet_Debug(lines).GetCRC()), "0x78c2a2700767f037c7c129f45e7b6ba3");
    vuz_test::OutputCapture out;
    // The output call must send the same text as GetCRC, as a single debug line.
    CLineSet_Debug(lines).OutputCRC();
    ASSERT_EQ(out.debug.size(), 1u);
    EXPECT_EQ(out.debug[0], "0x78c2a2700767f037c7c129f45e7b6ba3");

    // A normal takes part in the checksum.
    const std::string before = Text(CLineSet_Debug(lines).GetCRC());
    lines.set_Normals(3, P(0, 0, 1));
    EXPECT_NE(Text(CLineSet_Debug(lines).GetCRC()), before);

    WorkLines noLines;
    Work noMesh;
    EXPECT_EQ(Text(CLineSet_Debug(noLines).GetCRC()), kEmpty);
    EXPECT_EQ(Text(CTriangulation_Debug(noMesh).GetCRC()), kEmpty);
}

TEST(TriangulationChecksum, ColoursAndExtraDataCountStatusAndTypeDoNot)
{
    Work t;
    Build(t, Grid(2, 1));
    const CTriangulation_Debug& debug = t.Debug; // the family the entity owns
    const std::string base = Text(debug.GetCRC());
    // Status, type and flag are changed on three different triangles and compared once: if one of
    // them took part, the text would no longer equal base.
    t.get_Tris(1).set_status(9);
    t.get_Tris(2).set_type(4);
    t.get_Tris(0).set_flag(false);
    EXPECT_EQ(Text(debug.GetCRC()), base);
    t.get_Tris(3).SetColour(CZPK_Colour(0.8f, 0.8f, 0.7f));
    const std::string recoloured = Text(debug.GetCRC());
    EXPECT_NE(recoloured, base);
    // Nothing is written into the new array. Its presence alone must change the checksum, and the
    // same goes for the error values below.
    t.AllocPtx();
    const std::string withPtx = Text(debug.GetCRC());
    EXPECT_NE(withPtx, recoloured);
    t.AllocErr();
    EXPECT_NE(Text(debug.GetCRC()), withPtx);
}

TEST(TriangulationChecksum, TwoThreadsAtOnceAgreeAndChangeNothing)
{
    Work t;
    Build(t, Grid(60, 60));
    const CTriangulation_Debug debug(t);
    const std::string expected = Text(debug.GetCRC());
    // Corner references are pointers. Remembering one shows whether computing the checksum left a
    // changed reference behind in the mesh.
    const CPoint3f* firstCorner = t.get_Tris(5).get_pt1();
    // Sized before the threads start and never resized. Each thread writes only its own element,
    // so no lock is needed, and the results are read after both joins.
    std::vector<std::string> got(2);
    std::thread a([&] { for (int i = 0; i < 20; ++i) got[0] = Text(debug.GetCRC()); });
    std::thread b([&] { for (int i = 0; i < 20; ++i) got[1] = Text(debug.GetCRC()); });
    a.join();
    b.join();
    EXPECT_EQ(got[0], expected);
    EXPECT_EQ(got[1], expected);
    EXPECT_EQ(t.get_Tris(5).get_pt1(), firstCorner);
}

TEST(TriangulationRawDump, RecordIsSeventySixFixedBytes)
{
    Work t;
    Build(t, Grid(1, 1));
    t.get_Tris(1).set_status(-3);
    // Wider than 32 bits on purpose: the record keeps the low 32 bits, so 0x123456789 comes back
    // as 0x23456789.
    t.get_Tris(1).set_userData(reinterpret_cast<void*>(static_cast<uintptr_t>(0x123456789ULL)));
    unsigned char bytes[kRawTriangleBytes];
    EncodeRawTriangleRecord(MakeRawTriangleRecord(t, 1), bytes);
    const sRawTriangleRecord r = DecodeRawTriangleRecord(bytes);
    // References are stored as indices: corner 0 of triangle 1 is point 1, its neighbour 2 is
    // triangle 0, and a missing neighbour becomes -1.
    EXPECT_EQ(r.pt[0], 1);
    EXPECT_EQ(r.t[2], 0);
    EXPECT_EQ(r.t[0], -1);
    EXPECT_EQ(r.status, -3);
    EXPECT_EQ(r.userData, 0x23456789);
    EXPECT_EQ(r.flag, 1);
    // -3 is 0xfffffffd as a 32-bit value, so its lowest byte, 0xfd, comes first, at offset 6 * 4 =
    // 24.
    EXPECT_EQ(bytes[24], 0xfd); // status, little-endian, after the six references
    EXPECT_EQ(bytes[72], 1);    // the work flag
    // Padding has to be written as zero, otherwise equal meshes could give different files.
    EXPECT_EQ(bytes[69], 0);    // padding after the render-error flag
    EXPECT_EQ(bytes[74], 0);    // the 16-bit word
    EXPECT_EQ(bytes[75], 0);
}

TEST(TriangulationRawDump, CompareWithOwnDumpIsIdenticalAndFindsAChangedFlag)
{
    Work t;
    Build(t, Grid(3, 2));
    t.AllocPtx();
    t.AllocErr();
    (void)t.PtsToPts[0];
    (void)t.PtsToTris[0];
    const std::string path = TempFile("triops_raw_dump.bin");
    {
        // The stream lives in its own block so that it is flushed and closed before the comparison
        // opens the file.
        std::ofstream f(path, std::ios::binary);
        ASSERT_TRUE(WriteRawDump(t, f));
    }
    vuz_test::OutputCapture out;
    CTriangulation_Debug(t).CoreDump_Compare_0(path.c_str());
    // A heading and six result lines, each of which must say identical.
    ASSERT_EQ(out.debug.size(), 7u);
    EXPECT_EQ(out.debug[0], "Comparing triangulation:");
    for (std::size_t i = 1; i < out.debug.size(); ++i)
        EXPECT_NE(out.debug[i].find("identical"), std::string::npos) << out.debug[i];

    out.Clear();
    // The flag is part of the raw record, although the checksum ignores it.
    t.get_Tris(4).set_flag(false);
    CTriangulation_Debug(t).CoreDump_Compare_0(path.c_str());
    const std::vector<std::string>& d = out.debug;
    ASSERT_GE(d.size(), 12u);
    EXPECT_EQ(d[2], "  Triangulation triangles differ");
    EXPECT_EQ(d[7], "    Triangle flags differs");
    for (std::size_t i = 3; i < 12; ++i)
        if (i != 7) {
            EXPECT_NE(d[i].find("identical"), std::string::npos) << d[i];
        }
    std::remove(path.c_str());
}

TEST(TriangulationRawDump, MissingAndShortFiles)
{
    Work t;
    Build(t, Grid(1, 1));
    vuz_test::OutputCapture out;
    CTriangulation_Debug(t).CoreDump_Compare_0("/nonexistent/dir/raw.bin");
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Unable to open debug file /nonexistent/dir/raw.bin");
    // When the file cannot be opened, not even the heading is printed.
    EXPECT_TRUE(out.debug.empty());

    // Only the points: the triangles are reported as differing, nothing is read beyond the end.
    const std::string path = TempFile("triops_short_dump.bin");
    {
        std::ofstream f(path, std::ios::binary);
        // Grid(1, 1) has four points, so the file ends exactly where the triangle records would
        // begin.
        f.write(reinterpret_cast<const char*>(t.get_Pts()), 4 * kRawPointBytes);
    }
    out.Clear();
    CTriangulation_Debug(t).CoreDump_Compare_0(path.c_str());
    ASSERT_GE(out.debug.size(), 3u);
    EXPECT_EQ(out.debug[1], "  Triangulation points are identical");
    EXPECT_EQ(out.debug[2], "  Triangulation triangles differ");
    // Nothing to compare without points.
    Work empty;
    // A mesh without points is refused with an exception, even though the file itself exists.
    EXPECT_EQ(vuz_test::Catch([&] { CTriangulation_Debug(empty).CoreDump_Compare_0(path.c_str()); }).reason,
              ZPK_INDEX_OUT_OF_RANGE);
    std::remove(path.c_str());
}

TEST(LineSetDebug, ComparisonReportsCountsAndEndPointsNotNormals)
{
    WorkLines a, b, shorter;
    for (CLineSet* s : {static_cast<CLineSet*>(&a), static_cast<CLineSet*>(&b)}) {
        AddLine(*s, P(0, 0, 0), P(1, 0, 0));
        AddLine(*s, P(0, 1, 0), P(1, 1, 0));
    }
    AddLine(shorter, P(0, 0, 0), P(1, 0, 0));
    vuz_test::OutputCapture out;
    // The normals of a and b now differ, yet the comparison must stay silent. Unlike the checksum,
    // it looks at line counts and end points only.
    b.set_Normals(0, P(0, 0, 1));
    CLineSet_Debug(a).CompareWith(&b);
    EXPECT_TRUE(out.tests.empty());
    CLineSet_Debug(a).CompareWith(nullptr);
    // The count mismatch is the only message: the end points are not compared when the numbers of
    // lines differ.
    CLineSet_Debug(a).CompareWith(&shorter);
    // Only z of one end point moves, from 0 to 0.25, which is then the largest deviation.
    b.set_Lines(1, CLineSegment3f(P(0, 1, 0), P(1, 1, 0.25f)));
    CLineSet_Debug(a).CompareWith(&b);
    ASSERT_EQ(out.tests.size(), 3u);
    EXPECT_EQ(out.tests[0], "No line set found in VUV file.");
    EXPECT_EQ(out.tests[1], "Line set number of lines differ.");
    EXPECT_EQ(out.tests[2], "Line set end points differ - maximum deviation = 0.2500000000000000");
}
