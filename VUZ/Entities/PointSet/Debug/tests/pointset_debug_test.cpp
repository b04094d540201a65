// The point set's debug family: checksum, container dumps and their comparison, box surfaces,
// line sets, collinearity and repeated points.
#include "VUZ/Entities/PointSet/Analyse/tests/analyse_test_support.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Support/General/Parsers/tests/vuv_test_support.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;

namespace {

// Number of T entities in the global list. Tests take it before and after a call to see whether
// the call left an entity behind.
template <class T>
int Listed()
{
    return CParallelLinkListElement<T>::m_GlobalListHeader.m_count;
}

// Sorted because directory_iterator gives entries in no specified order.
std::vector<std::string> Files(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One section of two points with normals and status values.
std::unique_ptr<CPointSet> WithNormalsAndStatus()
{
    auto ps = Make({{{1, 2, 3}, {-4, 5.5f, 0}}});
    CPointSet_Section& s = ps->GetSection(0);
    // Makes room for both kinds before values are set. Only status 1 is written; the checksum test
    // expects status 0 to read as zero.
    s.CheckSpace(2, PTS_DATA_NMS | PTS_DATA_STA);
    s.set_Nms(0, CPoint3f(0, 0, 1));
    s.set_Nms(1, CPoint3f(0, 1, 0));
    s.set_Sta(1, 7);
    return ps;
}

} // namespace

TEST(PointSetDebug, ChecksumMessage)
{
    // No sections: the digest of the empty message, printed in 34 characters.
    auto none = Make({});
    // Nothing is appended, so this is the digest of an empty message, which a point set without
    // sections must match.
    CMD5CheckSum empty;
    EXPECT_EQ(none->Debug.GetCRC(), empty.CalculateCheckSum());
    {
        OutputCapture out;
        none->Debug.OutputCRC();
        ASSERT_EQ(out.debug.size(), 1u);
        // "0x" and four groups of eight hex digits: 2 + 4 * 8 = 34.
        EXPECT_EQ(out.debug[0].size(), 34u);
        EXPECT_EQ(out.debug[0], std::string(empty.CalculateCheckSum().ToString().GetString()));
    }

    // The message written out by hand: count, then per point the point, the normal, the status.
    auto ps = WithNormalsAndStatus();
    // Builds the expected message without the point set, so a change in the order or width of the
    // fields shows up here even if GetCRC stays consistent with itself.
    CMD5CheckSum byHand;
    byHand.Append(int32_t{2});
    // Each row is one point: three coordinates, then the three components of its normal.
    const float fields[2][6] = {{1, 2, 3, 0, 0, 1}, {-4, 5.5f, 0, 0, 1, 0}};
    const int16_t status[2] = {0, 7};
    for (int i = 0; i < 2; ++i) {
        for (float f : fields[i])
            byHand.Append(f);
        byHand.Append(status[i]);
    }
    const sMD5CheckSumValue crc = ps->Debug.GetCRC();
    EXPECT_EQ(crc, byHand.CalculateCheckSum());

    // Each row changes a fresh copy of the base set, and the flag says whether the digest must
    // follow. Rows that call CheckSpace set status 1 to 7 again, so the added kind is the only
    // intended difference. The last row turns a 0 into -0.0, which compares equal but has another
    // sign bit.
    struct Change {
        const char* name;
        std::function<void(CPointSet&)> apply;
        bool changes;
    } changes[] = {
        {"closest (u, v)", [](CPointSet& p) { p.GetSection(0).CheckSpace(2, PTS_DATA_CUV); p.GetSection(0).set_Sta(1, 7); }, false},
        {"indices", [](CPointSet& p) { p.GetSection(0).CheckSpace(2, PTS_DATA_IND); p.GetSection(0).set_Sta(1, 7); }, false},
        {"errors", [](CPointSet& p) { p.GetSection(0).CheckSpace(2, PTS_DATA_ERR); p.GetSection(0).set_Sta(1, 7); }, true},
        {"negative zero", [](CPointSet& p) { p.GetSection(0).set_Nms(1, CPoint3f(-0.0f, 1, 0)); }, true},
    };
    for (const Change& c : changes) {
        auto changed = WithNormalsAndStatus();
        c.apply(*changed);
        EXPECT_EQ(changed->Debug.GetCRC() != crc, c.changes) << c.name;
    }
    // The same two points in swapped sections: the digest depends on section order.
    EXPECT_NE(Make({{{1, 0, 0}}, {{2, 0, 0}}})->Debug.GetCRC(), Make({{{2, 0, 0}}, {{1, 0, 0}}})->Debug.GetCRC());
}

TEST(PointSetDebug, IdenticalConsecutivePoints)
{
    // Holds one pair that counts and two that must not: (4, 5, 6) is repeated only across the
    // section border, and the last two points differ in the sign of a zero.
    auto ps = Make({{{1, 2, 3}, {1, 2, 3}, {4, 5, 6}}, {{4, 5, 6}, {0, 0, -0.0f}, {0, 0, 0}}});
    OutputCapture out;
    ps->Debug.DisplayIdenticalConsecutive();
    // Sections are not joined, and -0.0 differs from 0.0 bit for bit.
    EXPECT_EQ(out.shown, std::vector<std::string>{"Identical point found at location - 1.000000, 2.000000, 3.000000"});
}

TEST(PointSetDebug, Collinearity)
{
    // The field whole is the expected answer for the entire set. The row with repeats needs the
    // search for a second distinct point, and the last row fails only if later sections are tested
    // against the line of the first.
    struct Case {
        const char* name;
        analyse_test::Sections sections;
        bool whole;
    } cases[] = {
        {"three on a line", {{{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}}, true},
        {"a triangle", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, false},
        {"all the same", {{{2, 2, 2}, {2, 2, 2}}}, true},
        {"repeats before the second point", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 2}}, {{0, 0, 5}}}, true},
        {"off the line in a later section", {{{0, 0, 0}, {1, 0, 0}}, {{2, 0.5f, 0}}}, false},
    };
    for (const Case& c : cases) {
        auto ps = Make(c.sections);
        EXPECT_EQ(ps->Debug.AllPointsCollinear(), c.whole) << c.name;
    }
    // Section 0 is a triangle and section 1 has two points, which are always on one line, so the
    // two indices must give different answers.
    auto two = Make({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{5, 5, 5}, {6, 6, 6}}});
    EXPECT_FALSE(two->Debug.AllPointsCollinear(0));
    EXPECT_TRUE(two->Debug.AllPointsCollinear(1));
    // The nearest invalid indices on either side of 0 and 1.
    for (int bad : {-1, 2}) {
        const auto t = Catch([&] { two->Debug.AllPointsCollinear(bad); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "section_index");
    }
    auto none = Make({});
    // Runs both overloads on a set without sections. Index 0 is out of range there as well, but
    // the missing points are reported first.
    for (bool section : {false, true}) {
        const auto t = Catch([&] { section ? none->Debug.AllPointsCollinear(0) : none->Debug.AllPointsCollinear(); });
        EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED_15);
        EXPECT_TRUE(t.Says("No points in pointset"));
    }
}

TEST(PointSetDebug, LineSetsOfClosestPointsAndNormals)
{
    // Three points in two sections, so the line indices checked further down also prove that the
    // second section is reached.
    auto ps = Make({{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}}});
    for (int k = 0; k < 2; ++k) {
        CPointSet_Section& s = ps->GetSection(k);
        s.CheckSpace(s.GetNumPts(), PTS_DATA_CPT | PTS_DATA_NMS);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            // Closest points are offset along y and normals point along z, so a segment of the
            // wrong kind would be noticed.
            s.set_CPt(i, s.get_Pts(i) + CPoint3f(0, 1, 0));
            s.set_Nms(i, CPoint3f(0, 0, 2));
        }
    }
    CLineSet lines(nullptr);
    ps->Debug.ClosestPoints(&lines);
    ps->Debug.Normals(&lines);
    ASSERT_EQ(lines.GetNumLines(), 6);
    EXPECT_EQ(lines.get_Lines(2).start, CPoint3f(2, 0, 0));
    EXPECT_EQ(lines.get_Lines(2).end, CPoint3f(2, 1, 0));
    EXPECT_EQ(lines.get_Lines(4).end, CPoint3f(1, 0, 2));

    // Warnings leave the line set as it was, and so does a later section without the kind.
    auto none = Make({});
    auto plain = Make({{{0, 0, 0}}});
    auto laterOnly = Make({{{0, 0, 0}}, {{1, 0, 0}}});
    // Only the first section gets closest points. The flag test on section 0 therefore passes, and
    // the trial run over the sections has to throw at section 1.
    laterOnly->GetSection(0).CheckSpace(1, PTS_DATA_CPT);
    // All rows share the line set filled above, so its six lines serve as the proof that nothing
    // was appended.
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* warning; // null: ZPK_INDEX_OUT_OF_RANGE
    } rows[] = {
        {"no sections", [&] { none->Debug.ClosestPoints(&lines); }, "No sections in pointset"},
        {"no closest points", [&] { plain->Debug.ClosestPoints(&lines); }, "Points and closest points must be allocated"},
        {"no normals", [&] { plain->Debug.Normals(&lines); }, "Points and normals must be allocated"},
        {"closest points in the first section only", [&] { laterOnly->Debug.ClosestPoints(&lines); }, nullptr},
    };
    for (const Row& r : rows) {
        OutputCapture out;
        // Catch turns an exception into a value, so rows that warn and rows that throw run through
        // the same loop.
        const Thrown t = Catch(r.call);
        if (r.warning) {
            EXPECT_FALSE(t.thrown) << r.name;
            EXPECT_EQ(out.warnings, std::vector<std::string>{r.warning}) << r.name;
        } else {
            EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE) << r.name;
        }
        // Checked for both outcomes: a warning and an exception must each leave the six lines
        // alone.
        EXPECT_EQ(lines.GetNumLines(), 6) << r.name;
    }
}

TEST(PointSetDebug, BoxSurfaces)
{
    // The third point is inside the box of the other two, so the box runs from (0, 0, 0) to (1, 2,
    // 3).
    auto ps = Make({{{0, 0, 0}, {1, 2, 3}, {0.5f, 1, 0.25f}}});
    CZPK_ObjectList<CNURBS_Surface> box(1);
    ps->Debug.ExtractBoundingBoxSurfs(&box);
    ASSERT_EQ(box.Count(), 6);
    // Faces x = 0, x = 1, y = 0, y = 2, z = 0, z = 3, each spanning the other two extents.
    const int axis[6] = {0, 0, 1, 1, 2, 2};
    // The fixed coordinate of each face along its axis. Together with the axis table it pins the
    // order in which the faces are appended.
    const float at[6] = {0, 1, 0, 2, 0, 3};
    const CPoint3f top(1, 2, 3);
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        CNURBS_Surface* s = box.GetAt(f);
        const CPoint3f lo = s->GetMin(), hi = s->GetMax();
        for (int k = 0; k < 3; ++k) {
            // Along its own axis a face is flat, so minimum and maximum coincide; along the other
            // two it spans the whole box. For face 3 (y = 2) that means y from 2 to 2, x from 0 to
            // 1 and z from 0 to 3.
            if (k == axis[f]) {
                EXPECT_NEAR(lo.v(k), at[f], 1e-6f);
                EXPECT_NEAR(hi.v(k), at[f], 1e-6f);
            } else {
                EXPECT_NEAR(lo.v(k), 0.0f, 1e-6f);
                EXPECT_NEAR(hi.v(k), top.v(k), 1e-6f);
            }
        }
    }

    // The oriented box's six faces lie within the box's corners; a null list is refused.
    CZPK_ObjectList<CNURBS_Surface> turned(1);
    // A 4 by 1 rectangle with one raised point in the middle, which gives the box some thickness.
    auto flat = Make({{{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}, {2, 0.5f, 0.2f}}});
    flat->Debug.ExtractOrientedBoundingBoxSurfs(&turned);
    EXPECT_EQ(turned.Count(), 6);
    EXPECT_EQ(Catch([&] { flat->Debug.ExtractBoundingBoxSurfs(nullptr); }).Param(), "pSurfaces");
}

TEST(PointSetDebug, DumpsThroughAContainerFile)
{
    vuv_test::TempDir dir;
    CPointSet ps;
    // The last argument tells whether the point opens a new section. The set has two: (1, 2, 3)
    // with (4, 5, 6), and (7, 8, 9) alone.
    ps.Modify.AddPoint(CPoint3f(1, 2, 3), true);
    ps.Modify.AddPoint(CPoint3f(4, 5, 6), false);
    ps.Modify.AddPoint(CPoint3f(7, 8, 9), true);
    const std::string file = dir.File("points.vuv");
    ps.Debug.CoreDump(file.c_str());

    // Against itself: nothing shown, and the point set read is gone again.
    const int listed = Listed<CPointSet>();
    OutputCapture out;
    ps.Debug.CoreDump_Compare(file.c_str());
    EXPECT_TRUE(out.tests.empty() && out.warnings.empty() && out.errors.empty());
    EXPECT_EQ(Listed<CPointSet>(), listed);

    // Each change is made to a copy and compared with the unchanged file. An empty report list is
    // an expectation too: kinds held on one side only have unequal lengths and stay silent. The
    // moved point has index 2, the one in the second section, and 0.5 is exact in binary, so all
    // sixteen decimals are predictable.
    struct Case {
        const char* name;
        std::function<void(CPointSet&)> change;
        std::vector<std::string> reports;
    } cases[] = {
        {"moved", [](CPointSet& p) { p.get_Pts(2) += CPoint3f(0, 0, 0.5f); },
         {"Point set points differ - maximum deviation = 0.5000000000000000"}},
        {"normals on this side only", [](CPointSet& p) { p.CheckSpace(PTS_DATA_NMS); }, {}},
        {"errors differ", [](CPointSet& p) {
             // The copy gains errors that the file does not have, so even a value of 0.25 is not
             // reported.
             p.CheckSpace(PTS_DATA_ERR);
             p.set_Err(0, 0.25);
         },
         {}},
        {"one more section", [](CPointSet& p) { p.Modify.AddPoint(CPoint3f(0, 0, 0), true); },
         {"Point set number of sections differ."}},
        {"one more point", [](CPointSet& p) { p.Modify.AddPoint(CPoint3f(0, 0, 0), false); },
         {"Point set point count differs"}},
    };
    for (const Case& c : cases) {
        CPointSet changed(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        changed.Copy(ps);
        c.change(changed);
        // Drops the lines of the previous row, as one capture serves the whole test.
        out.Clear();
        changed.Debug.CoreDump_Compare(file.c_str());
        EXPECT_EQ(out.tests, c.reports) << c.name;
        EXPECT_TRUE(out.warnings.empty() && out.errors.empty()) << c.name;
    }

    // Errors on both sides are measured.
    CPointSet withErrors(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    withErrors.Copy(ps);
    // Room for errors is made before the dump, so that the file holds them as well and the lengths
    // agree.
    withErrors.CheckSpace(PTS_DATA_ERR);
    const std::string errorsFile = dir.File("errors.vuv");
    withErrors.Debug.CoreDump(errorsFile.c_str());
    // Changed only after the dump. The file's value counts as 0, so the deviation is |0 -
    // (-0.125)| = 0.125, reported without the sign.
    withErrors.set_Err(1, -0.125);
    out.Clear();
    withErrors.Debug.CoreDump_Compare(errorsFile.c_str());
    EXPECT_EQ(out.tests, std::vector<std::string>{"Point set errors differ - maximum deviation = 0.1250000000000000"});

    // A file without a point set: one line, no exception.
    CTriangulation tri;
    // The file is a valid container that holds a mesh and no point set.
    tri_test::Build(tri, tri_test::OctahedronData());
    const std::string triFile = dir.File("tri.vuv");
    tri.Debug.CoreDump(triFile.c_str());
    // Counted before the comparison, so that the clean-up at the end removes just the mesh the
    // import added and leaves tri alone.
    const int tris = Listed<CTriangulation>();
    out.Clear();
    EXPECT_FALSE(Catch([&] { ps.Debug.CoreDump_Compare(triFile.c_str()); }).thrown);
    EXPECT_EQ(out.tests, std::vector<std::string>{"No point set found in VUV file."});
    EXPECT_TRUE(out.warnings.empty() && out.errors.empty());
    vuv_test::DeleteListedDownTo<CTriangulation>(tris); // the file's mesh stays in the model
}

TEST(PointSetDebug, NumberedDumpsInTheFolder)
{
    vuv_test::TempDir dir;
    CTriangulation tri;
    tri_test::Build(tri, tri_test::OctahedronData());
    tri.SetName("mesh");
    CPointSet ps;
    ps.Modify.AddPoint(CPoint3f(1, 2, 3), true);
    // A name with characters that would lead out of the folder. The file must still be in it, with
    // the name part written as "__x" after the underscore that follows the number.
    ps.SetName("../x");
    tri.Debug.DumpVUV(dir.path.string().c_str());
    ps.Debug.DumpVUV(dir.path.string().c_str());
    const std::vector<std::string> names = Files(dir.path);
    // Text order is not number order, since "10_" sorts before "9_". The mesh file is therefore
    // found by its ending and not by its position.
    ASSERT_EQ(names.size(), 2u);
    // One counter for every family: the point set's number follows the mesh's.
    const std::string& meshFile = names[0].find("_mesh.vuv") != std::string::npos ? names[0] : names[1];
    const std::string& pointsFile = &meshFile == &names[0] ? names[1] : names[0];
    // stoi stops at the underscore, which leaves the counter value. Its start is not assumed,
    // because other dumps in the same run may have advanced it.
    const int n = std::stoi(meshFile);
    EXPECT_EQ(meshFile, std::to_string(n) + "_mesh.vuv");
    EXPECT_EQ(pointsFile, std::to_string(n + 1) + "___x.vuv");

    // A folder name of 5000 characters must be refused with an exception that names DumpVUV, and
    // not be shortened into some other path.
    const std::string deep = dir.path.string() + "/" + std::string(5000, 'd');
    const auto t = Catch([&] { ps.Debug.DumpVUV(deep.c_str()); });
    EXPECT_EQ(t.reason, ZPK_GENERAL);
    EXPECT_TRUE(t.Says("VUZ::CPointSet_Debug::DumpVUV")) << t.text;
    // Still the two files from before: the refused dump has written nothing into the folder.
    EXPECT_EQ(Files(dir.path).size(), 2u);
}
