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
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "platform/sys/dump_root.h"

namespace {

namespace fs = std::filesystem;
using command_test::CommandHarness;
using command_test::Lines;

// The harness on a development machine with a dump root of its own.
struct MiscRows {
    vuz_test::TestDumpRoot dumps{true, true, "vuz_misc_rows_"};
    const fs::path& root = dumps.root;
    CommandHarness h{true};

    // Runs the row; no failure text, error or exception may come of it.
    void Run(const char* member)
    {
        CommandHarness::ClearOutput();
        const int32_t failures = VUZ::TestFailureCount.load();
        ASSERT_TRUE(h.Run((std::string("TestsMiscTests") + member).c_str())) << member;
        EXPECT_EQ(CommandHarness::Tests(), Lines{}) << member;
        EXPECT_EQ(CommandHarness::Errors(), Lines{}) << member;
        EXPECT_EQ(VUZ::TestFailureCount.load(), failures) << member;
    }
};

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
    const int32_t live = VUZ::MemoryTracker.GetLiveCount();
    rows.Run("VUZ_MemTest_000");
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(CommandHarness::Texts(), Lines{});
    rows.Run("VUZ_ArrayTest_003");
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
        passes += d == "Test passed: CMisc_tests::VUZ_StringTest_000";
        asserts += d.rfind("Test passed: Assert(", 0) == 0;
    }
    EXPECT_EQ(passes, 35);
    EXPECT_EQ(asserts, 16);
    EXPECT_NE(std::find(debug.begin(), debug.end(), "A double precision number is = 23.012345678900999"), debug.end());
    const auto dog = std::find(debug.begin(), debug.end(), "dog");
    ASSERT_NE(dog, debug.end());
    EXPECT_EQ(*(dog - 8), "The");
}

TEST(MiscRows, TimeRow)
{
    MiscRows rows;
    rows.Run("VUZ_TimeTest_000");
    const Lines shown = CommandHarness::Texts();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], "6 31 19 11 3 7 2007 191 0 Wednesday WEDNESDAY wednesday July JULY july  11/7/2007 7/11/2007 2007-07-11");
    EXPECT_EQ(shown[1], "1184182266.");
    EXPECT_EQ(shown[2], "1234567891.");
    EXPECT_EQ(shown[3], "1234567891.");
    EXPECT_EQ(shown[4], "583:04:00:25");
}

TEST(MiscRows, MatrixInterpolationAndLinearSystemRows)
{
    MiscRows rows;
    rows.Run("VUZ_MatrixTest_001");
    const std::string path = platform::sys::DumpPath("C:\\Temp\\DumpMatrix.txt");
    ASSERT_FALSE(path.empty());
    const std::string bytes = MiscFile(path);
    ASSERT_EQ(bytes.size(), 128u);
    int32_t counts[2];
    std::memcpy(counts, bytes.data(), sizeof counts);
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 5);
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Test passed: Assert(matrixImported == matrixOrig)"});
    rows.Run("VUZ_MatrixTest_001");
    EXPECT_EQ(MiscFile(path), bytes);

    rows.Run("InterpolateTest_000");
    EXPECT_EQ(CommandHarness::Debugs(),
              (Lines{"Value 0 = 0.000000", "Value 1 = 2.000000", "Value 2 = 4.000000", "Value 3 = 6.000000",
                     "Value 4 = 8.000000", "Value 5 = 10.000000", "Test passed: CMisc_tests::InterpolateTest_000"}));
    rows.Run("LinearSystemTest_000");
    const Lines solution = CommandHarness::Debugs(); // the solver's own timing line may come first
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
    EXPECT_EQ(std::count(arrays.begin(), arrays.end(), "Test passed: Assert(arrInteger.Count() == 30)"), 1);

    rows.Run("VUZ_ArrayTest_001");
    EXPECT_EQ(CommandHarness::Debugs(),
              (Lines{"Test1: CheckSpace loop", "Test2: PushBack loop", "Array elements sorted", "Array elements reversed",
                     "Test passed: CMisc_tests::VUZ_ArrayTest_001", "Test3: PushFront loop", "5", "1", "2", "3", "4",
                     "Test passed: CMisc_tests::VUZ_ArrayTest_001"}));

    // The digest rows leave their point set in the model, unlocked, under its default name.
    for (const char* row : {"VUZ_ArrayTest_002", "SingleObjectsTest_000"}) {
        CommandHarness::ClearModel();
        rows.Run(row);
        VUZ::CEntityListAll<VUZ::CRealEntity> model;
        ASSERT_EQ(model.Size(), 1) << row;
        EXPECT_EQ(std::string(model[0]->GetName().GetString()), "Points-000") << row;
        EXPECT_EQ(model[0]->LockedBy(), nullptr) << row;
    }
    const Lines pool = CommandHarness::Debugs();
    EXPECT_EQ(std::count_if(pool.begin(), pool.end(), [](const std::string& d) { return d.rfind("Test passed: Assert(", 0) == 0; }),
              12);
    EXPECT_EQ(pool.back(), "Test passed: Assert(objectCreator.NumUsed() == 0)");

    rows.Run("VUZ_StackTest_000");
    EXPECT_EQ(CommandHarness::Debugs(),
              (Lines{"The quick brown fox jumps over the lazy dog.", "Test passed: CMisc_tests::VUZ_StackTest_000"}));
}

TEST(MiscRows, MatrixAndRangeRowsWriteNothing)
{
    MiscRows rows;
    for (const char* row : {"VUZ_MatrixTest_000", "VUZ_RangeTest_000", "VUZ_RangeTest_001"}) {
        rows.Run(row);
        EXPECT_EQ(CommandHarness::Debugs(), Lines{}) << row;
        EXPECT_EQ(CommandHarness::Texts(), Lines{}) << row;
    }
}
