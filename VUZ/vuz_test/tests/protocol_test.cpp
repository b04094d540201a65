// The protocol every test follows, on the frame's code: pass and failure texts, the count of digest
// mismatches, expected texts that never match, the dump switch read from the ini file, a reference
// that is no container, and what a test that throws leaves in the model.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/System/Globals.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestLaunch.inl"
#include "VUZ/vuz_test/tests/dump_root.h"
#include "testing/expect_throw.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

namespace protocol_test {
namespace {

namespace fs = std::filesystem;
using command_test::CommandHarness;
using command_test::Lines;

// The dump root of the suite's own; the switch as it was.
struct ProtocolRoot : vuz_test::TestDumpRoot {
    // Passes the current switch value on, so making this root does not change it; a test that
    // needs another value sets it afterwards.
    explicit ProtocolRoot(bool make) : TestDumpRoot(VUZ::DumpTestReferences.load(), make, "vuz_protocol_") {}
};

std::string ProtocolRead(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The caller owns the set. With the null header it is outside the model, so the tests hold it in a
// unique_ptr or in Working. Equal n gives equal points, and with them an equal digest.
VUZ::CPointSet* WorkingPoints(int n)
{
    auto* set = new VUZ::CPointSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    for (int i = 0; i < n; ++i)
        set->Modify.AddPoint(float(i), 1.0f, 2.0f, false);
    return set;
}

// Test bodies of the suite's own, launched as test rows are.
struct ProtocolProbe : VUZ::CAbstractEntity {
    void TwoFailingChecks()
    {
        // The holder takes over the new set for the length of the body, so the set needs no delete
        // here.
        VUZ::Working<VUZ::CPointSet> points(WorkingPoints(3));
        for (int i = 0; i < 2; ++i)
            VUZ::CheckMD5CRC("0x00000000000000000000000000000000", points->Debug.GetCRC(), "vuz_test\\misc\\Probe", 7,
                             "ProtocolProbe::TwoFailingChecks");
    }
    // Two kept entities, then an operation that throws.
    void ThrowsAfterTwoEntities()
    {
        // Both entities belong to the model and are meant to outlive the body. The holders must
        // still release them when the stack unwinds, which the test on throwing checks.
        VUZ::ModelEntity<VUZ::CPointSet> input(new VUZ::CPointSet());
        input->SetName("OriginalPoints");
        VUZ::ModelEntity<VUZ::CTriangulation> result(new VUZ::CTriangulation());
        result->SetName("ResultTris");
        // This call throws, as the input has fewer than two scans. It comes after both entities
        // are named, so that the test can tell them apart in the model.
        CTestingSupport::Tris_CreateTestObject_000(result.Get(), 1);
        // A line on the debug channel would show that the call above had returned.
        VUZ::Output.DebugOut("not reached");
    }
};

} // namespace
} // namespace protocol_test

TEST(TestProtocol, PassAndFailureTexts)
{
    using namespace protocol_test;
    // Comes before the harness and so is destroyed after it: the dump folder is there for as long
    // as commands can run.
    ProtocolRoot root(true);
    CommandHarness h(true);
    const int32_t before = VUZ::TestFailureCount.load();
    ASSERT_TRUE(h.Run("TestsMiscTestsVUZ_ArrayTest_002"));
    // The launcher reports a pass with the name of the class and the test, on the debug channel
    // only.
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Test passed: CMisc_tests::VUZ_ArrayTest_002"});
    EXPECT_EQ(CommandHarness::Tests(), Lines{});
    EXPECT_EQ(VUZ::TestFailureCount.load(), before);

    CommandHarness::ClearOutput();
    h.Launch<ProtocolProbe>(&ProtocolProbe::TwoFailingChecks, {}, &VUZ::LaunchTestMember<ProtocolProbe>);
    // Built with the same three points as in the probe body, so its digest is the one that the two
    // failure lines must quote.
    std::unique_ptr<VUZ::CPointSet> points(WorkingPoints(3));
    const std::string digest = points->Debug.GetCRC().ToString().GetString();
    const std::string line =
        "Test failed (ProtocolProbe::TwoFailingChecks): CRC mis-match (0x00000000000000000000000000000000 != " +
        digest + ")";
    // Two equal lines: the first failed check does not end the body, and repeated texts are not
    // merged.
    EXPECT_EQ(CommandHarness::Tests(), (Lines{line, line}));
    EXPECT_EQ(VUZ::TestFailureCount.load(), before + 2);

    // From here on the texts go to this capture instead of the harness, so its list holds only the
    // assertion's line.
    vuz_test::OutputCapture capture;
    VUZ::TestAssert(false, "span_index == 4", "CNURBS_Curve_tests::FindMaxLengthKnotSpan_000");
    EXPECT_EQ(capture.tests,
              (std::vector<std::string>{
                  "Test failed (CNURBS_Curve_tests::FindMaxLengthKnotSpan_000): Assert(span_index == 4) incorrect."}));
    // Still two more than at the start, both from the digest checks; the assertion added none.
    EXPECT_EQ(VUZ::TestFailureCount.load(), before + 2);
}

TEST(TestProtocol, ExpectedTextsOfAnotherFormNeverMatch)
{
    using namespace protocol_test;
    vuz_test::OutputCapture capture;
    std::unique_ptr<VUZ::CPointSet> points(WorkingPoints(5));
    const VUZ::sMD5CheckSumValue value = points->Debug.GetCRC();
    const std::string digest = value.ToString().GetString();
    std::string upper = digest;
    for (std::size_t i = 2; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    // Each entry differs from the digest in one respect: letter case, prefix, a trailing space or
    // length. A digest is 34 characters, "0x" and 32 hex digits, so the cut to 33 loses the last
    // digit.
    const std::string others[] = {
        upper, "0X" + digest.substr(2), digest.substr(2), digest + " ", digest.substr(0, 33), digest + "0", ""};
    const int32_t before = VUZ::TestFailureCount.load();
    // Counts the forms really tried, because one may be skipped; the expected total must not
    // assume all seven.
    int n = 0;
    for (const std::string& other : others) {
        if (other == digest)
            continue; // a digest without letters has no upper-case form
        EXPECT_FALSE(VUZ::CheckMD5CRC(other.c_str(), value, "f", 1, "ProtocolProbe::Form")) << other;
        // The increment stands inside the check and runs once for each form, so the first mismatch
        // must give before + 1 and the second before + 2.
        EXPECT_EQ(VUZ::TestFailureCount.load(), before + ++n) << other;
    }
    // A null expected text is a mismatch like the others: it is counted, and it does not crash.
    EXPECT_FALSE(VUZ::CheckMD5CRC(nullptr, value, "f", 1, "ProtocolProbe::Form"));
    EXPECT_EQ(VUZ::TestFailureCount.load(), before + n + 1);
    EXPECT_TRUE(VUZ::CheckMD5CRC(digest.c_str(), value, "f", 1, "ProtocolProbe::Form"));
}

TEST(TestProtocol, DumpSwitchOffFromTheIniTouchesNoFile)
{
    using namespace protocol_test;
    // The folder is not made, so that any access that creates it can be seen at the end.
    ProtocolRoot root(false);
    {
        // The switch is read when the application starts, so its value can be checked only after
        // Start.
        shell_test::App app("[Application]\nMultiThread=0\nDevelopmentMachine=1\n[RuntimeTests]\nDumpVUV=0\n");
        ASSERT_EQ(app.Start(), 0);
        EXPECT_FALSE(VUZ::DumpTestReferences.load());
        // A passing test row is run here and a failing check below, so both paths are covered with
        // the switch off.
        VUZ::vuz_app.AutoExecute(VUZ::vuz_app.GetMenu()->FindCommand("TestsMiscTestsVUZ_ArrayTest_002"));
        std::unique_ptr<VUZ::CPointSet> points(WorkingPoints(2));
        EXPECT_FALSE(
            VUZ::CheckTestResult(points.get(), "0x00000000000000000000000000000000", "ProtocolProbe::Off", "f", 1));
        EXPECT_FALSE(fs::exists(root.root));
    }
}

TEST(TestProtocol, ReferenceThatIsNoContainerIsRefusedAndKept)
{
    using namespace protocol_test;
    ProtocolRoot root(true);
    // Set explicitly, because the failing check reads a reference only with the switch on, and
    // this root takes over whatever value it finds.
    VUZ::DumpTestReferences.store(true);
    vuz_test::OutputCapture capture;
    // Has the full form of a digest, so it can name a reference file, but it is not the digest of
    // the four points.
    const std::string expected = "0x0123456789abcdef0123456789abcdef";
    const fs::path file = root.root / (expected + ".vuv");
    {
        std::ofstream(file, std::ios::binary) << "not a container";
    }
    std::unique_ptr<VUZ::CPointSet> points(WorkingPoints(4));
    EXPECT_FALSE(VUZ::CheckTestResult(points.get(), expected.c_str(), "ProtocolProbe::Bad", "f", 1));
    // The reader refuses the file and says why; the comparison finds no point set in it.
    EXPECT_EQ(capture.warnings, std::vector<std::string>{"Import file signature mis-match"});
    // The first line is the digest mismatch, the second comes from the comparison. A reference
    // that cannot be read does not replace the report of the mismatch.
    ASSERT_EQ(capture.tests.size(), 2u);
    EXPECT_EQ(capture.tests[1], "No point set found in VUV file.");
    // The bad file is neither deleted nor overwritten with the current result.
    EXPECT_EQ(ProtocolRead(file), "not a container");
}

TEST(TestProtocol, ThrowingTestLeavesItsEntitiesUnlockedAndOneErrorLine)
{
    using namespace protocol_test;
    CommandHarness h(true);
    const int32_t before = VUZ::TestFailureCount.load();
    h.Launch<ProtocolProbe>(&ProtocolProbe::ThrowsAfterTwoEntities, {}, &VUZ::LaunchTestMember<ProtocolProbe>);
    const Lines errors = CommandHarness::Errors();
    // One line for the whole launch: the exception is reported once, although it passes through
    // two holders on its way out.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Point set has fewer than two scans."), std::string::npos) << errors[0];
    EXPECT_EQ(CommandHarness::Debugs(), Lines{});
    // A throw is not a digest mismatch, so the count stays.
    EXPECT_EQ(VUZ::TestFailureCount.load(), before);
    VUZ::CEntityListAll<VUZ::CRealEntity> model;
    ASSERT_EQ(model.Size(), 2);
    EXPECT_EQ(std::string(model[0]->GetName().GetString()), "OriginalPoints");
    EXPECT_EQ(std::string(model[1]->GetName().GetString()), "ResultTris");
    // An entity still held by its creator here would mean that unwinding had skipped the release
    // in its holder.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(vuz_test::HeldByCreator(model[i])) << i;
}
