// The test frame: the assertion and digest steps, the reference dumps and the list-entity check,
// without an application.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "testing/output_capture.h"

namespace {

namespace fs = std::filesystem;

// A dump root of its own, and the dump switch, restored afterwards.
struct FrameDumpRoot : vuz_test::TestDumpRoot {
    // The prefix keeps the folders of this suite apart from those of the other suites that use the
    // same base.
    explicit FrameDumpRoot(bool dumps = true, bool make = true) : TestDumpRoot(dumps, make, "vuz_frame_") {}
};

// Binary mode keeps the bytes as they are on disk, which the comparisons of whole files need. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A working point set of a few points outside the model.
struct FramePoints {
    // The null list header is what keeps the set out of the model. The cast is needed to pick the
    // constructor that takes a header.
    VUZ::CPointSet set{static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr)};
    explicit FramePoints(int n)
    {
        // Point i is (i, 2i, 0.5), so sets of different size have different contents, and two sets
        // of the same size have equal contents.
        for (int i = 0; i < n; ++i)
            set.Modify.AddPoint(float(i), float(2 * i), 0.5f, false);
    }
    // The text form is what CheckTestResult takes as its expected value, so a digest made here can
    // be handed straight back as a match.
    std::string Digest() { return set.Debug.GetCRC().ToString().GetString(); }
};

constexpr const char* kFrameTest = "CMisc_tests::PlaneTest_000";

} // namespace

TEST(TestFrame, AssertionTextsGoToTheirChannels)
{
    vuz_test::OutputCapture capture;
    // The counter is global to the process and may not be zero here; the tests compare with its
    // value at their start.
    const int32_t failures = VUZ::TestFailureCount.load();
    VUZ::TestAssert(false, "plane1 == plane2", kFrameTest);
    VUZ::TestAssert(true, "plane1 == plane2", kFrameTest);
    EXPECT_EQ(capture.tests, (std::vector<std::string>{
                                 "Test failed (CMisc_tests::PlaneTest_000): Assert(plane1 == plane2) incorrect."}));
    // The passing text carries no test name, unlike the failing one, and goes to the debug
    // channel.
    EXPECT_EQ(capture.debug, (std::vector<std::string>{"Test passed: Assert(plane1 == plane2)"}));
    for (int i = 0; i < 4; ++i)
        VUZ::TestAssert(false, "x", kFrameTest);
    // Five false assertions have run by now and the count has not moved: it is kept for digest
    // mismatches.
    EXPECT_EQ(VUZ::TestFailureCount.load(), failures);
}

TEST(TestFrame, MismatchesCountAndCaseMatters)
{
    vuz_test::OutputCapture capture;
    FrameDumpRoot root(false);
    FramePoints points(3);
    const std::string digest = points.Digest();
    std::string upper = digest;
    // Starts at 2 to leave the "0x" prefix alone, so that the two texts differ only in the case of
    // their letters.
    for (std::size_t i = 2; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    // A digest made only of decimal digits would be equal to its upper-case form, and the
    // mismatches below would turn into matches.
    ASSERT_NE(upper, digest) << "the digest needs a letter";
    const int32_t before = VUZ::TestFailureCount.load();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(VUZ::CheckTestResult(&points.set, upper.c_str(), kFrameTest, "vuz_test\\misc\\F", 7));
    EXPECT_EQ(VUZ::TestFailureCount.load(), before + 5);
    EXPECT_TRUE(VUZ::CheckTestResult(&points.set, digest.c_str(), kFrameTest, "vuz_test\\misc\\F", 7));
    EXPECT_EQ(VUZ::TestFailureCount.load(), before + 5);
    // Five lines for five mismatches: the matching check in between wrote nothing to this channel.
    ASSERT_EQ(capture.tests.size(), 5u);
    EXPECT_EQ(capture.tests[0],
              "Test failed (CMisc_tests::PlaneTest_000): CRC mis-match (" + upper + " != " + digest + ")");
    EXPECT_EQ(root.Files(), 0); // the switch is off
}

TEST(TestFrame, PassingCheckWritesItsReferenceOnce)
{
    vuz_test::OutputCapture capture;
    FrameDumpRoot root;
    FramePoints points(4);
    const std::string digest = points.Digest();
    // A reference is named after the digest it belongs to, with the ending ".vuv", directly in the
    // dump root.
    const fs::path file = root.root / (digest + ".vuv");
    ASSERT_TRUE(VUZ::CheckTestResult(&points.set, digest.c_str(), kFrameTest, "f", 1));
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(root.Files(), 1); // no temporary left
    const std::string bytes = ReadAll(file);
    // Equal bytes alone would not show whether the file was written again with the same contents;
    // the time stamp is compared as well.
    const auto stamp = fs::last_write_time(file);
    EXPECT_TRUE(VUZ::CheckTestResult(&points.set, digest.c_str(), kFrameTest, "f", 1));
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_EQ(fs::last_write_time(file), stamp);

    // A file of another entity under the digest's name stays as it is.
    FramePoints other(9);
    const std::string otherDigest = other.Digest();
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the check looks at it.
        std::ofstream(root.root / (otherDigest + ".vuv"), std::ios::binary) << bytes;
    }
    EXPECT_TRUE(VUZ::CheckTestResult(&other.set, otherDigest.c_str(), kFrameTest, "f", 1));
    // An existing file is kept by its name alone; its contents are not compared with the entity,
    // and the check still passes.
    EXPECT_EQ(ReadAll(root.root / (otherDigest + ".vuv")), bytes);
    EXPECT_TRUE(capture.errors.empty());
}

TEST(TestFrame, FailingCheckComparesOnlyWithTheSwitchOn)
{
    const char* wrong = "0x00000000000000000000000000000000";
    // The same failing check runs with the switch on and off. Capture, root and points are made
    // anew in each pass, so nothing carries over.
    for (const bool dumps : {true, false}) {
        vuz_test::OutputCapture capture;
        FrameDumpRoot root(dumps);
        FramePoints points(4);
        EXPECT_FALSE(VUZ::CheckTestResult(&points.set, wrong, kFrameTest, "f", 1));
        // A failing check writes no reference in either pass, since a dump belongs only to a
        // result that matched.
        EXPECT_EQ(root.Files(), 0);
        // Only the comparison reads the missing reference and says so.
        EXPECT_EQ(capture.warnings.empty() && capture.errors.empty() && capture.tests.size() == 1, !dumps) << dumps;
    }
}

TEST(TestFrame, SwitchOffLeavesAnAbsentRootAbsent)
{
    vuz_test::OutputCapture capture;
    // The second argument keeps the folder from being made, so its existence at the end would show
    // that a check had created it.
    FrameDumpRoot root(false, false);
    FramePoints points(2);
    const std::string digest = points.Digest();
    EXPECT_TRUE(VUZ::CheckTestResult(&points.set, digest.c_str(), kFrameTest, "f", 1));
    // Both outcomes are tried, because the passing path could write a file and the failing path
    // could look for one.
    EXPECT_FALSE(VUZ::CheckTestResult(&points.set, "0x1", kFrameTest, "f", 1));
    EXPECT_FALSE(fs::exists(root.root));
}

TEST(TestFrame, RefusedDumpLeavesNoFileOfTheDigestsName)
{
    vuz_test::OutputCapture capture;
    FrameDumpRoot root;
    // An empty triangulation still has a digest, so the check can pass and go on to the dump.
    VUZ::CTriangulation empty(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    const std::string digest = empty.Debug.GetCRC().ToString().GetString();
    // A folder in the way of the temporary file makes the container writer fail.
    const fs::path part = root.root / (digest + ".vuv.part" + std::to_string(getpid()));
    // The name holds the process id, as the writer's temporary file does. It has to match exactly,
    // or the writer would not run into the folder and would succeed.
    fs::create_directory(part);
    // A dump that could not be written does not turn a matching digest into a failed test; it is
    // reported as an error only.
    EXPECT_TRUE(VUZ::CheckTestResult(&empty, digest.c_str(), kFrameTest, "f", 1));
    EXPECT_EQ(root.Files(), 0);
    // The container writer tells why it could not write, then the frame what was not written.
    ASSERT_EQ(capture.errors.size(), 2u);
    EXPECT_EQ(capture.errors[0], "Unable to write output file " + part.string() + ": Is a directory");
    EXPECT_EQ(capture.errors[1], "Unable to write reference dump " + (root.root / (digest + ".vuv")).string());
    EXPECT_TRUE(capture.tests.empty());
}

TEST(TestFrame, ListEntityOutsideTheListIsReportedNotFetched)
{
    vuz_test::OutputCapture capture;
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> list(1);
    list.New();
    // The second entity has index 1, which is the highest index the list can answer for.
    VUZ::CNURBS_Curve* second = list.New();
    const char* name = "CNURBS_Curve_tests::CreateCurvApproximateScans_000";
    EXPECT_EQ(VUZ::TestListEntity(list, 3, name), nullptr);
    EXPECT_EQ(VUZ::TestListEntity(list, 1, name), second);
    EXPECT_EQ(capture.tests,
              (std::vector<std::string>{
                  "Test failed (CNURBS_Curve_tests::CreateCurvApproximateScans_000): no entity at list index 3"}));
    // The index is checked before the list is asked, so the report on the test channel is the only
    // text.
    EXPECT_TRUE(capture.warnings.empty());
}
