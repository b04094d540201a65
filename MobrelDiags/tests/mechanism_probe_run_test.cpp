// The Mechanism Test and the Probe Test on the simulated machine with the
// sample settings: the entries they log, in order, and their ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <unistd.h>

#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/Tests/MechanismTest.h"
#include "MobrelDiags/Tests/ProbeTest.h"
#include "controller_fixture.h"

namespace mechanism_probe_run_test {

using diags_test::PageRecord;
using diags_test::PageRecorder;

// The build copies the samples beside the program, one folder above the tests.
std::filesystem::path Samples() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path(); }

// Runs whole tests against a simulated machine. Run plays one scenario to its end, and the other
// helpers read what it left in the log and on the page.
class SimulatedRun : public diags_test::ControllerLink {
protected:
    void SetUp() override
    {
        // The base comes first; the samples then replace any files of the same name in the work
        // folder.
        ControllerLink::SetUp();
        for (const char* file : {"MobrelDiags.ini", "PWMVolume.txt"})
            std::filesystem::copy_file(Samples() / file, work / file,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    template <typename T>
    std::unique_ptr<T, DiagTestDeleter> Run(const vx::SimScenario& scenario)
    {
        // The scenario is in place before the test starts, so even the first connection sees it.
        vx::VxServer::SetScenario(scenario);
        std::unique_ptr<T, DiagTestDeleter> test(new T);
        test->Start(nullptr, Page());
        // Real time: the simulated moves and logging runs take a few seconds in all.
        EXPECT_TRUE(PageRecorder::Get().WaitEnded(90));
        // Handed back alive so that the caller can read its members. ASSERT cannot be used in a
        // function that returns a value, so a timeout is only recorded here, and Ended() then
        // gives -1.
        return test;
    }
    // The titles of the entries, each with the first line of its text.
    std::vector<std::string> Entries(const std::string& prefix)
    {
        std::vector<std::string> out;
        const std::string log = Log();
        std::size_t at = 0;
        while ((at = log.find(prefix, at)) != std::string::npos) {
            const std::size_t end = log.find('\n', at);
            // A hit runs from the prefix to the end of its line, as in `Sub Test "Axis Move":-`.
            // Without a final line end it takes the rest of the log, and the next search then
            // finds nothing.
            out.push_back(log.substr(at, end - at));
            at = end;
        }
        return out;
    }
    // The log's text with plain line ends.
    std::string Log()
    {
        std::string text = LogText();
        // Lets the expected texts be written with "\n" alone, although the file holds "\r\n".
        std::erase(text, '\r');
        return text;
    }
    // 1 for a pass and 0 for a failure, taken from the first end record. -1 means that no end has
    // been reported yet.
    int Ended()
    {
        for (const PageRecord& r : PageRecorder::Get().Records())
            if (r.code == kPageEnded)
                return static_cast<int>(r.value);
        return -1;
    }
};

TEST_F(SimulatedRun, MechanismTestPassesEverySubTestInOrder)
{
    vx::SimScenario scenario = Scenario();
    // Home, start and window values that only a working hand-over carries on.
    for (const char* axis : {"P", "Q", "R"})
        scenario.parameters[axis] = {{150, "12.5"}, {52, "1"}, {159, "0.75"}};
    auto test = Run<CMechanismTest>(scenario);
    EXPECT_EQ(Ended(), 1) << LogText();
    const std::vector<std::string> entries = Entries("Sub Test \"");
    std::vector<std::string> names;
    for (const std::string& e : entries)
        names.push_back(e.substr(0, e.find('"', 10) + 1));
    // Axis Move appears once for each axis and PQR Home once for each of its two steps, because
    // those sub tests log every step.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Sub Test \"Axes Enable\"", "Sub Test \"Axis Move\"", "Sub Test \"Axis Move\"",
                                        "Sub Test \"Axis Move\"", "Sub Test \"PQR Home\"", "Sub Test \"PQR Home\"",
                                        "Sub Test \"Axes Length\"", "Sub Test \"PWM Traverse\"",
                                        "Sub Test \"XYZ Home\"", "Sub Test \"PWM Volume\""}))
        << LogText();
    const std::string log = Log();
    EXPECT_NE(log.find("P=10.000 Q=10.000 R=10.000"), std::string::npos);
    EXPECT_NE(log.find("P Homing Repeatability: 0.000\n"), std::string::npos);
    EXPECT_NE(log.find("\n  Length:\n  P=119.000 Q=119.000 R=119.000"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed"), std::string::npos) << log;
    // Values out of tolerance are printed between angle brackets, like the "Q=<60.000>" of the
    // short travel case, so a passing log holds no "<".
    EXPECT_EQ(log.find('<'), std::string::npos) << log;
    EXPECT_TRUE(TheApp().allTestsPassed.load());
    EXPECT_EQ(test->step, 7);
    // The reference equals the scenario's parameter 159 and the home value its parameter 150,
    // which shows that the sub tests' results reached the test object.
    EXPECT_EQ(test->lengthReference, 0.75);
    EXPECT_EQ(test->homeValues.y(), 12.5);
    EXPECT_FALSE(RecordOf({"move.7(P,21)"}).empty()) << "the traverse starts from the length start";
}

TEST_F(SimulatedRun, MechanismFailuresEndTheTestWithTheirTitles)
{
    const struct {
        const char* label;
        // Each knob spoils one thing in a scenario that otherwise passes. The lambdas capture
        // nothing, so they convert to plain function pointers.
        void (*knob)(vx::SimScenario&);
        // The text the log must contain. In the short travel row, index 1 of travel is the Q axis,
        // hence "Q=".
        const char* entry;
        int title;
    } cases[] = {
        {"drift", [](vx::SimScenario& s) { s.driftSpikeRows = 10; }, "P axis moved on enable", 1106},
        {"short travel", [](vx::SimScenario& s) { s.travel[1] = 60; }, "Q=<60.000>", 1108},
        {"drive", [](vx::SimScenario& s) { s.driveSwing = 3000; }, "<", 1108},
    };
    for (const auto& c : cases) {
        // Without the reset, the end record of the case before would satisfy the wait at once.
        PageRecorder::Get().Reset();
        vx::SimScenario scenario = Scenario();
        c.knob(scenario);
        auto test = Run<CMechanismTest>(scenario);
        EXPECT_EQ(Ended(), 0) << c.label;
        EXPECT_NE(Log().find(c.entry), std::string::npos) << c.label;
        // Overwritten by each dialog, so the last one shown is compared.
        std::string title;
        for (const PageRecord& r : PageRecorder::Get().Records())
            if (r.code == kPageAction)
                title = r.text;
        EXPECT_EQ(title, LoadDiagString(c.title)) << c.label;
        test.reset();
        // A new log file for the next case, opened once the old test is gone. Otherwise the "<"
        // expected from the drive case would already be found in the travel case's "Q=<60.000>".
        OpenLog(work / (std::string(c.label) + ".txt"));
    }
}

TEST_F(SimulatedRun, ProbeTestLogsTheFiguresOfTheScriptedSphere)
{
    vx::SimScenario scenario = Scenario();
    // Three different values with mixed signs, so that swapped axes or a lost sign would show in
    // the logged centre.
    scenario.sphereCentre[0] = 1.5;
    scenario.sphereCentre[1] = -2.5;
    scenario.sphereCentre[2] = 3.25;
    scenario.sphereDiameter = 12.0;
    auto test = Run<CProbeTest>(scenario);
    EXPECT_EQ(Ended(), 1) << LogText();
    const std::string log = Log();
    const std::vector<std::string> titles{"Probe Calibration", "Sphere Location", "Probe Damping", "Measure Sphere"};
    std::size_t at = 0;
    for (const std::string& title : titles) {
        // Each search starts at the title found before, so the four titles must appear in this
        // order.
        at = log.find(title, at);
        ASSERT_NE(at, std::string::npos) << title << "\n" << log;
    }
    EXPECT_NE(log.find("Measured Probe Diameter    2.000\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Measured Ball Centre       1.500,   -2.500,    3.250\n  Measured Sphere Diameter   12.000\n"),
              std::string::npos)
        << log;
    // The deflection makes up the circles' radius exactly: no form error.
    EXPECT_TRUE(
        std::regex_search(log, std::regex("Minimum Sphere Error +-?0\\.000\n  Maximum Sphere Error +-?0\\.000\n")))
        << log;
    std::vector<std::string> prompts;
    for (const PageRecord& r : PageRecorder::Get().Records())
        if (r.code == kPagePrompt)
            prompts.push_back(r.text);
    // Equal check and calibration balls: no third prompt.
    EXPECT_EQ(prompts, (std::vector<std::string>{"Load Stylus Ruby 2mm", "Load Calibration Ball"}));
    std::smatch settle;
    // The match results point into the log string, which must outlive them. The assertion keeps
    // stoi from being given an empty match, on which it would throw.
    ASSERT_TRUE(std::regex_search(log, settle, std::regex("Probe Settle Time +([0-9]+)\n")));
    EXPECT_GT(std::stoi(settle[1]), 0);
}

TEST_F(SimulatedRun, CalibrationErrorBitsGiveTheirTextsAndBoxes)
{
    vx::SimScenario scenario = Scenario();
    // Bits 0 and 5 are set. Both give a text in the log, but just one message box appears.
    scenario.calibrationErrorBits = 0x21;
    auto test = Run<CProbeTest>(scenario);
    EXPECT_EQ(Ended(), 0);
    const std::string log = Log();
    const std::size_t aborted = log.find("Calibration Error:- CAL_ABORTED");
    const std::size_t surface = log.find("Surface Not Found\n  Ensure Stylus and Calibration Ball are loaded");
    ASSERT_NE(aborted, std::string::npos) << log;
    ASSERT_NE(surface, std::string::npos) << log;
    EXPECT_LT(aborted, surface);
    // The box has the plain text, while the log indents its second line by two spaces.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Surface Not Found\nEnsure Stylus and Calibration Ball are loaded"}));
    std::string problem, instructions;
    for (const PageRecord& r : PageRecorder::Get().Records())
        if (r.code == kPageAction) {
            problem = r.text;
            instructions = r.instructions;
        }
    // The page names the test and the general reason. The particular calibration errors are left
    // to the log and the box.
    EXPECT_EQ(problem, "Probe Test");
    EXPECT_EQ(instructions, "Calibration Failure");
}

} // namespace mechanism_probe_run_test

namespace mechanism_probe_run_test {

TEST_F(SimulatedRun, ACalibrationThatNeverReportsFailsAfterItsTimeLimit)
{
    // Put in place before the test starts, so that the time limit is measured on this clock and
    // can be used up without a real wait.
    platform::test::Clock clock(1000);
    vx::SimScenario scenario = Scenario();
    scenario.callFails.insert("probecalibration.33"); // the start fails: no completion follows
    vx::VxServer::SetScenario(scenario);
    // Run is not used because it blocks until the end, and this case has to act while the test is
    // still waiting.
    std::unique_ptr<CProbeTest, DiagTestDeleter> test(new CProbeTest);
    test->Start(nullptr, Page());
    // Waits up to 1000 times 10 ms for the failing call. The clock must not move before the
    // calibration has been started.
    for (int i = 0; i < 1000 && RecordOf({"probecalibration.33"}).empty(); ++i)
        platform::win::Sleep(10);
    ASSERT_FALSE(RecordOf({"probecalibration.33"}).empty());
    // Leaves the test time to go on after the failed call, so that the missing end below means
    // waiting and not slowness.
    platform::win::Sleep(100);
    EXPECT_EQ(Ended(), -1) << "still waiting";
    // Advancing by exactly the limit must be enough to end the wait.
    clock.Advance(CProbeTest::kProcedureTimeoutMs);
    EXPECT_TRUE(PageRecorder::Get().WaitEnded(90));
    EXPECT_EQ(Ended(), 0);
    EXPECT_NE(Log().find("Calibration Error:- CAL_COMMAND_FAILED"), std::string::npos) << Log();
}

} // namespace mechanism_probe_run_test
