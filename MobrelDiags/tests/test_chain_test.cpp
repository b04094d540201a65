// The two sub-test chains without a machine: progress chaining, the routing of
// notifications, the calibration error bits and the results file.
#include <gtest/gtest.h>

#include <sstream>

#include "MobrelDiags/Tests/MechanismTest.h"
#include "MobrelDiags/Tests/ProbeTest.h"
#include "subtest_fixture.h"

namespace test_chain_test {

// Records each move status and counts the logging steps. Both handlers return the same settable
// answer.
class CountingSubTest : public CSubTest {
public:
    using CSubTest::CSubTest;
    void Start() override {}
    bool OnMoveDone(long status) override
    {
        statuses.push_back(status);
        return answer;
    }
    bool OnLoggingDone() override
    {
        ++steps;
        return answer;
    }
    std::vector<long> statuses;
    int steps = 0;
    bool answer = true;
};

class TestChains : public diags_test::SubTestBench {};

TEST_F(TestChains, ProgressChainsFromTheConnectionShare)
{
    // The first round leaves the connection share out, so the chain starts at 0; the second starts
    // it at 6.
    for (const char* connection : {"", "Connection Per=6\n"}) {
        WriteIni(
            std::string("[Mechanism Test]\n") + connection +
            "Home 2 Per=21\nMove R Per=15\n[Enable SubTest]\nProgress Size=9\n[Length SubTest]\nProgress Size=40\n");
        const char* ini = connection;
        DiagTestPtr owned(new CMechanismTest);
        auto* test = static_cast<CMechanismTest*>(owned.get());
        test->Start(nullptr, nullptr);
        const bool absent = *ini == '\0';
        EXPECT_EQ(test->subTests[0]->progressStart, absent ? 0 : 6);
        // Each sub-test must begin where the one before it ends, so the bar has neither gaps nor
        // overlaps.
        for (int i = 1; i < CMechanismTest::kSubTests; ++i)
            EXPECT_EQ(test->subTests[i]->progressStart, test->subTests[i - 1]->GetProgressEnd()) << i;
        // The start is 21 in both rounds, so "Home 2 Per" is a position on the whole bar and is
        // not shifted by the connection share.
        EXPECT_EQ(test->subTests[3]->progressStart, 21);
        EXPECT_EQ(test->subTests[6]->name, "PWM Volume");
    }
}

TEST_F(TestChains, MechanismEventFiveNeverReachesTheSubTest)
{
    DiagTestPtr owned(new CMechanismTest);
    auto* test = static_cast<CMechanismTest*>(owned.get());
    test->Start(nullptr, nullptr);
    CountingSubTest sub(test, nullptr, nullptr, &scanner);
    test->current = &sub;
    // Event 5 goes first; if it were passed on, it would head the recorded statuses, which must be
    // just 1 and 3.
    test->OnSubTestEvent(5);
    test->OnSubTestEvent(1);
    test->OnSubTestEvent(3);
    test->OnSubTestStep();
    EXPECT_EQ(sub.statuses, (std::vector<long>{1, 3}));
    EXPECT_EQ(sub.steps, 1);
    EXPECT_EQ(test->step, 0) << "no step has run: Advance does nothing";
}

// Keeps what the calibration failure reports instead of showing it.
class ReportingProbeTest : public CProbeTest {
public:
    void ReportCalibrationError(const std::string& text, bool showBox) override { reports.emplace_back(text, showBox); }
    // Joins the three arguments with bars so that one string comparison checks them all.
    void Finish(std::string problem, std::string instructions, bool passed) override
    {
        ends.push_back(problem + "|" + instructions + "|" + (passed ? "passed" : "failed"));
    }
    std::vector<std::pair<std::string, bool>> reports;
    std::vector<std::string> ends;
};

TEST_F(TestChains, EachCalibrationBitHasItsTextAndBox)
{
    // The loop runs over the program's own table, so a row added there is tested without a change
    // here.
    for (const CalibrationBitText& bit : kCalibrationBits) {
        ReportingProbeTest test;
        // A failure arrives as a negative event code whose magnitude is a set of bits.
        test.OnSubTestEvent(-bit.bit);
        ASSERT_EQ(test.reports.size(), 1u) << bit.bit;
        EXPECT_EQ(test.reports[0].first, bit.text);
        EXPECT_EQ(test.reports[0].second, bit.box) << bit.text;
        EXPECT_EQ(test.ends, (std::vector<std::string>{"Probe Test|Calibration Failure|failed"}));
    }
    // Codes can combine bits: -0x21 holds 0x20 and 0x01 and gives two reports, in the order
    // listed. -0x10100 also holds two bits but gives one report, and -0x1000 gives none.
    const struct {
        int code;
        std::vector<std::string> texts;
        std::vector<bool> boxes;
    } cases[] = {
        {-0x21,
         {"Calibration Error:- CAL_ABORTED", "Surface Not Found\nEnsure Stylus and Calibration Ball are loaded"},
         {false, true}},
        {-0x1000, {}, {}},
        {-0x10100, {"Calibration Optimiser error\nEnsure Calibration ball is tight"}, {true}},
    };
    for (const auto& c : cases) {
        ReportingProbeTest test;
        test.OnSubTestEvent(c.code);
        std::vector<std::string> texts;
        std::vector<bool> boxes;
        for (const auto& [text, box] : test.reports) {
            texts.push_back(text);
            boxes.push_back(box);
        }
        EXPECT_EQ(texts, c.texts) << c.code;
        EXPECT_EQ(boxes, c.boxes) << c.code;
        // The test ends exactly once per event, whether several texts were reported or none.
        EXPECT_EQ(test.ends.size(), 1u);
    }
    // Other codes do nothing.
    ReportingProbeTest quiet;
    for (int code : {0, 1, 5, 6, 8})
        quiet.OnSubTestEvent(code);
    EXPECT_TRUE(quiet.reports.empty());
    EXPECT_TRUE(quiet.ends.empty());
}

TEST(CalibrationResults, TheLineAfterTheHeaderGivesTheValues)
{
    // Blanks around the header line are allowed, but blanks between its quoted names stop it from
    // matching. Values missing from the next line become 0, as with "1,2", which gives 1, 2, 0, 0.
    // Numbers before the header are ignored.
    const struct {
        const char* text;
        std::vector<double> values;
    } cases[] = {
        {"\"X\",\"Y\",\"Z\",\"R\"\r\n1.5,-2,3.25,7\r\n", {1.5, -2, 3.25, 7}},
        {"calibration\n  \"X\",\"Y\",\"Z\",\"R\" \n 4, 5 ,6,8.5\nlater\n", {4, 5, 6, 8.5}},
        {"\"X\",\"Y\",\"Z\",\"R\"\n1,2\n", {1, 2, 0, 0}},
        {"1,2,3,4\n\"X\",\"Y\",\"Z\",\"R\"", {0, 0, 0, 0}},
        {"\"X\", \"Y\", \"Z\", \"R\"\n1,2,3,4\n", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        // The nines show that all four values are written even when no header is found; one left
        // untouched would still read 9.
        double values[4] = {9, 9, 9, 9};
        ReadCalibrationResults(in, values);
        EXPECT_EQ(std::vector<double>(values, values + 4), c.values) << c.text;
    }
}

} // namespace test_chain_test
