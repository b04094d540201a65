// The miscellaneous test rows run from the Tests menu: what each writes, and that every check passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "platform/sys/dump_root.h"
#include "testing/new_entities.h"

namespace {

namespace fs = std::filesystem;
using command_test::CommandHarness;
using command_test::Lines;

// The harness on a development machine with a dump root of its own.
struct MiscRows {
    // Must stay the first member: root refers into it, and the harness is built after it and
    // destroyed before it, so the dump root exists for as long as the harness does.
    vuz_test::TestDumpRoot dumps{true, true, "vuz_misc_rows_"};
    const fs::path& root = dumps.root;
    CommandHarness h{true};

    // Runs the row; no failure text, error or exception may come of it.
    void Run(const char* member)
    {
        CommandHarness::ClearOutput();
        // The failure counter runs on across rows and tests, so the row is judged by the change
        // and not by the value.
        const int32_t failures = VUZ::TestFailureCount.load();
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_TRUE(h.Run((std::string("TestsMiscTests") + member).c_str())) << member;
        EXPECT_EQ(CommandHarness::Tests(), Lines{}) << member;
        EXPECT_EQ(CommandHarness::Errors(), Lines{}) << member;
        EXPECT_EQ(VUZ::TestFailureCount.load(), failures) << member;
    }
};

// Reads the file byte for byte, without newline translation. A file that cannot be opened gives an
// empty string, which the caller's size check then reports.
std::string MiscFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(MiscRows, ContainerAndMemoryRows)
{
    MiscRows rows;
    // Taken after the harness is built, so its own allocations are part of the baseline and a
    // difference can be put down to the row.
    const int32_t live = VUZ::MemoryTracker.GetLiveCount();
    rows.Run("VUZ_MemTest_000");
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(CommandHarness::Texts(), Lines{});
    rows.Run("VUZ_ArrayTest_003");
    // One line for each of five elements; the text is the same each time because it quotes the
    // condition, not the value of i.
    EXPECT_EQ(CommandHarness::Debugs(), Lines(5, "Test passed: Assert(vuzArray[i] == i)"));
    rows.Run("VUZ_InBuilt_000");
    EXPECT_EQ(CommandHarness::Texts(), Lines{});
    EXPECT_EQ(CommandHarness::Debugs(), Lines{});
    rows.Run("VUZ_QueueTest_000");
    EXPECT_EQ(CommandHarness::Debugs(),
              (Lines{"The quick brown fox jumps over the lazy dog.", "Test passed: CMisc_tests::VUZ_QueueTest_000"}));
}

TEST(MiscRows, StringRow)
{
    MiscRows rows;
    rows.Run("VUZ_StringTest_000");
    const Lines debug = CommandHarness::Debugs();
    int passes = 0, asserts = 0;
    for (const std::string& d : debug) {
        // Each comparison adds 0 or 1. The first counts whole lines, while the second counts lines
        // that merely begin with the assertion prefix, as rfind with position 0 looks nowhere
        // else.
        passes += d == "Test passed: CMisc_tests::VUZ_StringTest_000";
        asserts += d.rfind("Test passed: Assert(", 0) == 0;
    }
    EXPECT_EQ(passes, 35);
    EXPECT_EQ(asserts, 16);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "A double precision number is = 23.012345678900999"), debug.end());
    // Looks for a line that is exactly "dog", so the sentences containing the word don't match. It
    // is the last of the nine tokens, which puts "The" eight lines earlier.
    const auto dog = std::find(debug.begin(), debug.end(), "dog");
    ASSERT_NE(dog, debug.end());
    EXPECT_EQ(*(dog - 8), "The");
}

TEST(MiscRows, TimeRow)
{
    MiscRows rows;
    rows.Run("VUZ_TimeTest_000");
    const Lines shown = CommandHarness::Texts();
    // Stops on a wrong count, since the checks below index into the list.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0],
              "6 31 19 11 3 7 2007 191 0 Wednesday WEDNESDAY wednesday July JULY july  11/7/2007 7/11/2007 2007-07-11");
    EXPECT_EQ(shown[1], "1184182266.");
    EXPECT_EQ(shown[2], "1234567891.");
    EXPECT_EQ(shown[3], "1234567891.");
    EXPECT_EQ(shown[4], "583:04:00:25");
}

TEST(MiscRows, MatrixInterpolationAndLinearSystemRows)
{
    MiscRows rows;
    rows.Run("VUZ_MatrixTest_001");
    // Turns the Windows path into the place where the dump lands on this platform.
    const std::string path = platform::sys::DumpPath("C:\\Temp\\DumpMatrix.txt");
    ASSERT_FALSE(path.empty());
    const std::string bytes = MiscFile(path);
    // Two 4-byte counts and 3 x 5 values of 8 bytes make 8 + 120 = 128. The check also ensures
    // that the copy below has enough bytes to read.
    ASSERT_EQ(bytes.size(), 128u);
    int32_t counts[2];
    std::memcpy(counts, bytes.data(), sizeof counts);
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 5);
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Test passed: Assert(matrixImported == matrixOrig)"});
    // A second run must replace the file: appending would double its size and fail the comparison.
    rows.Run("VUZ_MatrixTest_001");
    EXPECT_EQ(MiscFile(path), bytes);

    rows.Run("InterpolateTest_000");
    EXPECT_EQ(CommandHarness::Debugs(),
              (Lines{"Value 0 = 0.000000", "Value 1 = 2.000000", "Value 2 = 4.000000", "Value 3 = 6.000000",
                     "Value 4 = 8.000000", "Value 5 = 10.000000", "Test passed: CMisc_tests::InterpolateTest_000"}));
    rows.Run("LinearSystemTest_000");
    const Lines solution = CommandHarness::Debugs(); // the solver's own timing line may come first
    // Guards the step back of three from the end in the next check.
    ASSERT_GE(solution.size(), 3u);
    EXPECT_EQ(Lines(solution.end() - 3, solution.end()), (Lines{"1.000000", "2.000000", "3.000000"}));
}

TEST(MiscRows, ArrayStackAndPoolRows)
{
    MiscRows rows;
    rows.Run("VUZ_ArrayTest_000");
    const Lines arrays = CommandHarness::Debugs();
    ASSERT_FALSE(arrays.empty());
    EXPECT_EQ(arrays.back(), "Test passed!");
    // Exactly one, so an assertion that is skipped or repeated shows up as well.
    EXPECT_EQ(std::count(arrays.begin(), arrays.end(), "Test passed: Assert(arrInteger.Count() == 30)"), 1);

    rows.Run("VUZ_ArrayTest_001");
    EXPECT_EQ(CommandHarness::Debugs(),
              (Lines{"Test1: CheckSpace loop", "Test2: PushBack loop", "Array elements sorted",
                     "Array elements reversed", "Test passed: CMisc_tests::VUZ_ArrayTest_001", "Test3: PushFront loop",
                     "5", "1", "2", "3", "4", "Test passed: CMisc_tests::VUZ_ArrayTest_001"}));

    // The digest rows leave their point set in the model, unlocked, under its default name.
    for (const char* row : {"VUZ_ArrayTest_002", "SingleObjectsTest_000"}) {
        // Clearing the model before each row means that the single entity counted below is the one
        // this row left.
        CommandHarness::ClearModel();
        rows.Run(row);
        VUZ::CEntityListAll<VUZ::CRealEntity> model;
        ASSERT_EQ(model.Size(), 1) << row;
        EXPECT_EQ(std::string(model[0]->GetName().GetString()), "Points-000") << row;
        EXPECT_FALSE(vuz_test::HeldByCreator(model[0])) << row;
    }
    // Reads the output of the loop's last row, SingleObjectsTest_000, which stays until the next
    // Run. Moving this below another row or reordering the loop would check the wrong output.
    const Lines pool = CommandHarness::Debugs();
    EXPECT_EQ(std::count_if(pool.begin(), pool.end(),
                            [](const std::string& d) { return d.rfind("Test passed: Assert(", 0) == 0; }),
              12);
    // The last line confirms that the pool has taken back all its objects.
    EXPECT_EQ(pool.back(), "Test passed: Assert(objectCreator.NumUsed() == 0)");

    rows.Run("VUZ_StackTest_000");
    EXPECT_EQ(CommandHarness::Debugs(),
              (Lines{"The quick brown fox jumps over the lazy dog.", "Test passed: CMisc_tests::VUZ_StackTest_000"}));
}

TEST(MiscRows, MatrixAndRangeRowsWriteNothing)
{
    MiscRows rows;
    for (const char* row : {"VUZ_MatrixTest_000", "VUZ_RangeTest_000", "VUZ_RangeTest_001"}) {
        // Silence alone would prove little; Run adds that the row exists, that it ran and that the
        // failure count did not move.
        rows.Run(row);
        EXPECT_EQ(CommandHarness::Debugs(), Lines{}) << row;
        EXPECT_EQ(CommandHarness::Texts(), Lines{}) << row;
    }
}

TEST(MiscRows, ExceptionRowCatchesFiveReasons)
{
    MiscRows rows;
    rows.Run("ExceptionTest");
    // The order counts too: the lists are compared line by line, so each exception must be caught
    // before the next one is thrown.
    EXPECT_EQ(CommandHarness::Texts(), (Lines{"Test Passed: FileNotFoundException thrown and caught",
                                              "Test Passed: NullPtrException thrown and caught",
                                              "Test Passed: IndexOutOfBoundsException thrown and caught",
                                              "Test Passed: ArrayOverRunException thrown and caught",
                                              "Test Passed: DivideByZeroException thrown and caught"}));
}

TEST(MiscRows, ExceptionRowFailsWhereTheMissingFileExists)
{
    MiscRows rows;
    const fs::path folder = rows.root / "with_inputs";
    fs::create_directories(folder / "Inputs");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // row looks for it.
    std::ofstream(folder / "Inputs" / "86AF5F5B-E1EF-426f-A5DF-E6CE8F46CE91.asc") << "0 0 0\n";
    const fs::path before = fs::current_path();
    // The row looks for its missing file relative to the working directory. Moving into this
    // folder makes the file exist, so the expected exception does not come.
    fs::current_path(folder);
    CommandHarness::ClearOutput();
    // Goes straight to the harness because MiscRows::Run insists on no failure text, and this case
    // expects one. That also means the output has to be cleared by hand above.
    const bool ran = rows.h.Run("TestsMiscTestsExceptionTest");
    // Restored before the assertion: a failed ASSERT returns at once and would leave later tests
    // in the wrong working directory.
    fs::current_path(before);
    ASSERT_TRUE(ran);
    EXPECT_EQ(CommandHarness::Tests(), Lines{"Test Failed: FileNotFoundException not thrown and caught"});
    // The other four exceptions still pass, so one failed check does not end the row.
    EXPECT_EQ(CommandHarness::Texts().size(), 4u);
}

TEST(MiscRows, NumericRowsPassTheirAssertions)
{
    MiscRows rows;
    const struct {
        const char* row;
        Lines debug;
    } cases[] = {
        {"VUZ_GetApproxSize_000",
         {"Test passed: Assert(size_of_ptset_2 == size_of_ptset_1 + element_allocated*sizeof(CPoint3f))"}},
        {"Matrix4Test_000",
         {"Test passed: Assert(!(trans_matrix1 == trans_matrix2))",
          "Test passed: Assert(trans_matrix1 != trans_matrix2)"}},
        {"PlaneTest_000",
         {"Test passed: Assert(plane1 == plane2)", "Test passed: Assert(plane2 == plane3)",
          "Test passed: Assert(plane3 == plane4)", "Test passed: Assert(plane4 == plane5)",
          "Test passed: Assert(plane5 != plane6)"}},
        {"DistLineSegToLineSeg_000",
         {"case 1 distance = 1.000000", "Test passed: Assert(dist == 1.0)", "case 2 distance = 0.000000",
          "Test passed: Assert(dist == 0.0)"}},
        {"EigenUsingJacobi_000", {}},
    };
    // The lists are compared whole, so an extra line fails as well. The Jacobi row has an empty
    // list: it must pass without writing anything.
    for (const auto& c : cases) {
        rows.Run(c.row);
        EXPECT_EQ(CommandHarness::Debugs(), c.debug) << c.row;
    }
    // The segment row leaves its three vectors, named and unlocked.
    CommandHarness::ClearModel();
    // Run again on a cleared model, since the loop above leaves entities behind that would upset
    // the count of three.
    rows.Run("DistLineSegToLineSeg_000");
    VUZ::CEntityListAll<VUZ::CRealEntity> model;
    ASSERT_EQ(model.Size(), 3);
    EXPECT_EQ(std::string(model[2]->GetName().GetString()), "line intersecting");
    for (int i = 0; i < model.Size(); ++i)
        EXPECT_FALSE(vuz_test::HeldByCreator(model[i]));
}

TEST(MiscRows, RootFindingShowsEveryResult)
{
    MiscRows rows;
    rows.Run("RootFinding_000");
    // Fifteen decimals pin where each method stops, not just the root. Bisection ends at
    // 0.40805645 where the others reach 0.40805641, so a changed tolerance or iteration count
    // shows up here.
    EXPECT_EQ(CommandHarness::Texts(),
              (Lines{"Root finding of [cos(3*x) - 5*(x*x*x)] using False Position: 0.408056413150402",
                     "Root finding of [cos(3*x) - 5*(x*x*x)] using Bisection: 0.408056452870369",
                     "Root finding of [cos(3*x) - 5*(x*x*x)] using Secant (example 1): 0.408056413150395",
                     "Cube root of 3000 using Secant (example 2): 14.422495703074084",
                     "Root finding of [cos(3*x) - 5*(x*x*x)] using NewtonRaphson: 0.408056413150441",
                     "NewtonRaphson Result - Square root of 25 : 5.000000000000000",
                     "GoldenSectionSearch Result :", "The minimum function value is : f(x) = -1.507350881072758",
                     "The minimum value is : x = -0.626176624211097"}));
}

TEST(MiscRows, AngleRowLeavesItsSevenVectors)
{
    MiscRows rows;
    CommandHarness::ClearModel();
    rows.Run("AngleFromTwoVecsInPlane_000");
    const Lines debug = CommandHarness::Debugs();
    ASSERT_FALSE(debug.empty());
    // The assertion on the angles must be the last line. Only the start of its text is compared,
    // and the result 0 means that it was found at the very beginning.
    EXPECT_EQ(debug.back().rfind("Test passed: Assert((angle1 > 44.999 && angle1 < 45.001) && ", 0), 0u);
    // One pass line for each of the seven vectors.
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "Test passed: CMisc_tests::AngleFromTwoVecsInPlane_000"), 7);
    VUZ::CEntityListAll<VUZ::CRealEntity> model;
    ASSERT_EQ(model.Size(), 7);
    // Listed in the order the model holds them, since the loop pairs names and entities by index.
    const char* names[] = {"StartingVector",        "EndVector1",       "EndVector2", "EndVector3", "EndVector4",
                           "OrthogonalPlaneNormal", "AngledPlaneNormal"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::string(model[i]->GetName().GetString()), names[i]);
        EXPECT_FALSE(vuz_test::HeldByCreator(model[i]));
    }
}

TEST(MiscRows, TriangleRowsPassAndLeaveTheirEntities)
{
    MiscRows rows;
    rows.Run("TriPlaneIntersect");
    const Lines debug = CommandHarness::Debugs();
    EXPECT_EQ(debug.size(), 18u);
    // Together with the total above, this shows that the row writes nothing but assertions on
    // info.
    EXPECT_EQ(std::count_if(debug.begin(), debug.end(),
                            [](const std::string& d) { return d.rfind("Test passed: Assert(info.", 0) == 0; }),
              18);

    // The point row leaves a triangulation and a point set for each of its two triangles, with 11
    // * 11 * 11 = 1331 queries of two points. The intersection row leaves three triangles and one
    // set with the ends of two segments. Sections and points are counts for each set, not totals.
    const struct {
        const char* row;
        int triangulations, pointSets, sections, points;
    } cases[] = {{"DistPointToTri_000", 2, 2, 1331, 2662}, {"TriTriIntersect_000", 3, 1, 1, 4}};
    for (const auto& c : cases) {
        // Both rows leave entities behind, so without this the second row would also count those
        // of the first.
        CommandHarness::ClearModel();
        rows.Run(c.row);
        VUZ::CEntityListAll<VUZ::CTriangulation> tris;
        VUZ::CEntityListAll<VUZ::CPointSet> points;
        // Stops on a wrong count, because the loops below run over whatever is in the model and
        // would pass on an empty one.
        ASSERT_EQ(tris.Size(), c.triangulations) << c.row;
        ASSERT_EQ(points.Size(), c.pointSets) << c.row;
        for (int i = 0; i < tris.Size(); ++i) {
            EXPECT_EQ(tris[i]->GetNumTris(), 1) << c.row;
            EXPECT_FALSE(vuz_test::HeldByCreator(tris[i])) << c.row;
        }
        for (int i = 0; i < points.Size(); ++i) {
            EXPECT_EQ(points[i]->GetNumSec(), c.sections) << c.row;
            EXPECT_EQ(points[i]->GetNumPts(), c.points) << c.row;
            EXPECT_FALSE(vuz_test::HeldByCreator(points[i])) << c.row;
        }
    }
}
