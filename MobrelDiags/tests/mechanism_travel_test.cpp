// The travel and drive sub-tests of the mechanism: axes length, PWM traverse
// and PWM volume, driven by hand through their data and notifications.
#include <gtest/gtest.h>

#include <sstream>

#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "subtest_fixture.h"

namespace travel_test {

using diags_test::Entry;

// Hands one block of samples to the sub-test as a data event. The vector is a copy and the two
// counts are locals, so the pointers given to OnData hold good only during the call.
void Feed(CSubTest& sub, std::vector<double> values, int columns)
{
    // Integer division drops an incomplete last row: 18 values in 9 columns make 2 rows, and an
    // empty list makes 0. The column count must not be 0.
    int rows = static_cast<int>(values.size()) / columns;
    sub.OnData(&rows, &columns, values.data());
}

// Picks the recorded commands that begin with the prefix and keeps their order. Callers put a
// space after a bare number, because "1" would also match "11 " and "15 write".
std::vector<std::string> Starting(diags_test::ScriptedScanner& scanner, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& c : scanner.Commands())
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}

// Band (1024, 3072): zero crossover 2048, range 4096, limit 25 %.
const char* const kController = "[Controller]\nDrive Output Name=Drive\nDrive Output Zero Crossover=2048\n"
                                "Drive Output Hardware Range=4096\n";

class TravelSubTests : public diags_test::SubTestBench {
protected:
    void SetUp() override
    {
        SubTestBench::SetUp();
        TheApp().controllerFolder = (work / "controller").string();
        std::filesystem::create_directories(work / "controller" / "config");
        // Set again for each test, because a traverse run leaves the shared application object
        // pointing at Pravik90M.ini.
        TheApp().controllerConfigFile = (work / "controller" / "config" / "MOBREL.ini").string();
        WriteConfig("1.1.2");
        // Holds the same 25 % limit as MOBREL.ini, so the band stays 1024 to 3072 whichever of the
        // two files is read.
        diags_test::WriteWhole(work / "controller" / "config" / "Pravik90M.ini", "[Drive]\nOutputLimit=25\n");
        scanner.parameters = {{"52.1", "1"}, {"52.2", "2"}, {"52.3", "3"}, {"159.1", "0.5"}};
    }
    void WriteConfig(const std::string& version)
    {
        // The file is written as a whole, so the output limit has to be repeated along with the
        // version.
        diags_test::WriteWhole(TheApp().controllerConfigFile,
                               "[Drive]\nOutputLimit=25\n[Version]\nVersion=" + version + "\n");
    }
    void WriteLengthIni(const std::string& extra = "")
    {
        // The extra text comes last and so falls into [Mechanism Test]. That is where the tests
        // put the Fail Then Stop Test key; a key of another section would need its own heading.
        WriteIni(std::string(kController) +
                 "[Length SubTest]\nProgress Size=60\nSafe Sample Count=10\nSafe Sample Period=1\n"
                 "Axis Sample Count=20\nAxis Sample Period=2\nAt Standstill Count=2\nSpeed=5\nAccel=50\n"
                 "Safe Distance=5\nDistance=100\nMin Length=50\nSinCos Scale=1638.4\nLiss Max Volt=1.5\n"
                 "Liss Min Volt=0.5\n[Mechanism Test]\nMonitoring Window=2.5\n" +
                 extra);
    }
};

// The events of one phase: its rows, then the end of the move and of logging.
bool Phase(CSubTest& sub, const std::vector<double>& rows, int columns)
{
    // The end of the move alone must not finish the sub-test, so it has to answer false. The
    // answer to the end of logging is left to the caller, since it tells whether the sequence may
    // go on.
    Feed(sub, rows, columns);
    EXPECT_FALSE(sub.OnMoveDone(1));
    return sub.OnLoggingDone();
}

TEST_F(TravelSubTests, AxesLengthReportsTheLissajousDriveAndLengthOfAScriptedRun)
{
    WriteLengthIni();
    CSubTestAxesLength sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    sub.Start();
    // Safe run: sine and cosine of P, Q, R, standstill after two rows.
    EXPECT_FALSE(Phase(sub, {1, 1, 1, 2, 1, 3, 1000, 0, 0, 1200, 900, 0,    //
                             1, 1, 1, 2, 1, 3, 2000, 0, 0, 1500, 0,   1800, //
                             1, 9, 1, 9, 1, 9, 5000, 0, 0, 0,    0,   0},
                       12));
    // Nine columns: a pair for each of P, Q and R, then the three drive values. P reaches 71 from
    // a start of 1, which gives its length of 70. In the same way Q gets 57 - 2 = 55 and R gets 48
    // - 3 = 45.
    EXPECT_FALSE(Phase(sub, {1, 61, 1, 2, 1, 3, 2000, 2100, 2200, 1, 71, 1, 2, 1, 3, 2500, 1500, 2048}, 9));
    // A safe move without samples must still lead on to the next axis.
    EXPECT_FALSE(Phase(sub, {}, 12));
    EXPECT_FALSE(Phase(sub, {1, 1, 1, 57, 1, 3, 2048, 2048, 2048, 1, 1, 1, 57, 1, 3, 2048, 2048, 2048}, 9));
    EXPECT_FALSE(Phase(sub, {}, 12));
    // R fails twice: 3100 lies above the band's upper end of 3072, and 45 is shorter than the Min
    // Length of 50. The report puts both values in angle brackets.
    EXPECT_FALSE(Phase(sub, {1, 1, 1, 2, 1, 48, 2048, 2048, 3100, 1, 1, 1, 2, 1, 48, 2048, 2048, 2048}, 9));
    EXPECT_FALSE(Phase(sub, {}, 12)); // the last safe move: the evaluation
    ASSERT_EQ(owner.entries.size(), 1u);
    // The Lissajous figures are samples divided by SinCos Scale: for P, 1000 / 1638.4 = 0.610 and
    // 2000 / 1638.4 = 1.221. The third row of the safe run must stay out, since its 5000 would
    // lift P's maximum to 3.052 and its zeros would pull the minima of Q and R down to 0.
    EXPECT_EQ(owner.entries[0], (Entry{"Axes Length", false,
                                       "Lissajous:\n     P       Q       R\n"
                                       "Min  0.610   0.732   0.549\n"
                                       "Max  1.221   0.916   1.099\n"
                                       "\nPWM Drive:\n     P       Q       R\n"
                                       "Min   2000    1500    2048\n"
                                       "Max   2500    2100  < 3100>\n"
                                       "\nLength:\nP=70.000 Q=55.000 R=<45.000>",
                                       true}));
    // The ini has no Fail Then Stop Test key here, and without it a failed evaluation also ends
    // the whole test.
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].title, LoadDiagString(1108));
    scanner.Drain();
    const std::string folder = TheApp().resultsFolder + "/Axes Length";
    std::vector<std::string> files;
    // Cuts the run's name out of the command: 3 characters for "11 ", then the folder prefix, up
    // to ".Log". The names keep their leading space, as in " Safe P".
    for (const std::string& c : Starting(scanner, "11 "))
        files.push_back(c.substr(3 + folder.size(), c.find(".Log") - 3 - folder.size()));
    EXPECT_EQ(files, (std::vector<std::string>{" Safe", " P", " Safe P", " Q", " Safe Q", " R", " Safe R"}));
    // The window widened at the start, restored at the end; each length step aborted at standstill.
    EXPECT_EQ(Starting(scanner, "15 write"),
              (std::vector<std::string>{"15 write 159.1=2.500", "15 write 159.2=2.500", "15 write 159.3=2.500",
                                        "15 write 159.1=0.500", "15 write 159.2=0.500", "15 write 159.3=0.500"}));
    EXPECT_EQ(scanner.Count("10"), 3);
    // Safe moves add the Safe Distance of 5 to the start 1, 2, 3 and go to 6, 7, 8. A length move
    // drives one axis by the Distance of 100, so P goes to 101, Q to 102 and R to 103, with 0 for
    // the other two.
    EXPECT_EQ(Starting(scanner, "6 "), (std::vector<std::string>{"6 4 6 7 8", "6 1 101 0 0", "6 4 6 7 8", "6 2 0 102 0",
                                                                 "6 4 6 7 8", "6 3 0 0 103", "6 4 6 7 8"}));
    // The window read from 159.1 and the start read from 52.1 to 52.3 can be fetched after the
    // run. The traverse and volume sub-tests take values of this kind through SetReference.
    EXPECT_EQ(sub.GetReferenceValue(), 0.5);
    EXPECT_EQ(sub.GetStartPosition().y(), 2.0);
}

// Fields compare as numbers, so 2 comes before 14 although the text "2" sorts after "14". Absent
// fields count as 0, which makes "2" equal to "2.0.0" and puts an empty version below 1.1.14.
TEST(DriveVersions, CompareByNumericFields)
{
    EXPECT_LT(CompareVersions("1.1.2", "1.1.14"), 0);
    EXPECT_EQ(CompareVersions("1.1.14", "1.1.14"), 0);
    EXPECT_GT(CompareVersions("1.2", "1.1.14"), 0);
    EXPECT_EQ(CompareVersions("2", "2.0.0"), 0);
    EXPECT_LT(CompareVersions("", "1.1.14"), 0);
    // Both ends lie outside the band, and the results are those of a value cut to a whole number
    // first: 1024.9 counts as 1024 and is out, while 3071.9 counts as 3071 and is in.
    DriveBand band{1024, 3072};
    EXPECT_FALSE(band.Inside(1024.9));
    EXPECT_TRUE(band.Inside(1025.0));
    EXPECT_TRUE(band.Inside(3071.9));
    EXPECT_FALSE(band.Inside(3072.0));
}

TEST_F(TravelSubTests, FilteredDriveChannelsFromVersion1_1_14)
{
    for (const char* version : {"1.1.2", "1.1.14", "1.2"}) {
        WriteConfig(version);
        WriteLengthIni();
        diags_test::ScriptedScanner commands;
        diags_test::EntryTest test;
        CSubTestAxesLength sub(&test, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        sub.Start();
        // Ends the first safe run so that the P run starts. Only that second logging run is
        // checked for the drive channels.
        Phase(sub, {}, 12);
        commands.Drain();
        const std::vector<std::string> runs = Starting(commands, "11 ");
        ASSERT_EQ(runs.size(), 2u) << version;
        // The versions 1.1.14 and 1.2 must log the channels ending in .2; 1.1.2 must not. A
        // comparison as text would put 1.1.2 on the wrong side.
        const bool filtered = std::string(version) != "1.1.2";
        EXPECT_EQ(runs[1].find("PWMOutput1.2:3 PWMOutput2.2:3 PWMOutput3.2:3") != std::string::npos, filtered)
            << version;
    }
}

TEST_F(TravelSubTests, AxesLengthWithoutFailThenStopWritesItsResultAndGoesOn)
{
    WriteLengthIni("Fail Then Stop Test=false\n");
    CSubTestAxesLength sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    sub.Start();
    bool last = false;
    // The phases alternate as in the scripted run: even ones are safe moves with 12 columns, odd
    // ones length moves with 9. Only the answer of the seventh phase is kept, and true there means
    // that the chain may go on.
    for (int phase = 0; phase < 7; ++phase)
        last = Phase(sub, {}, phase % 2 == 1 ? 9 : 12);
    EXPECT_TRUE(last);
    ASSERT_EQ(owner.entries.size(), 1u);
    EXPECT_FALSE(owner.entries[0].passed);
    // Without samples each length stays 0, below the Min Length of 50, so the entry fails although
    // nothing ends the test.
    EXPECT_NE(owner.entries[0].details.find("P=<0.000> Q=<0.000> R=<0.000>"), std::string::npos);
    EXPECT_TRUE(owner.ends.empty());
    scanner.Drain();
    // The last write has to be the restoring one, even after a failed result.
    EXPECT_EQ(Starting(scanner, "15 write 159.1").back(), "15 write 159.1=0.500");
}

TEST_F(TravelSubTests, ARejectedLengthMoveIsRetriedOnceThenEndsTheTest)
{
    WriteLengthIni("Fail Then Stop Test=false\n");
    // With moves refused, Start() alone runs through the first try, the retry and the evaluation.
    // No move or logging event is needed.
    scanner.acceptMoves = false;
    CSubTestAxesLength sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    sub.Start();
    ASSERT_EQ(owner.entries.size(), 1u);
    EXPECT_EQ(owner.entries[0].details.rfind("Move Rejected  - Attempting Retry.\nMove Rejected.\nLissajous:", 0), 0u);
    // A second rejection ends the test even though Fail Then Stop Test is off; that key only
    // spares a test whose moves were accepted.
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].title, LoadDiagString(1108));
    scanner.Drain();
    // Two sends of the same safe move with one "13 on 4" command, and no logging run, because
    // logging must not start for a move that was refused.
    EXPECT_EQ(Starting(scanner, "6 ").size(), 2u);
    EXPECT_EQ(scanner.Count("13 on 4"), 1);
    EXPECT_TRUE(Starting(scanner, "11 ").empty());
}

// Adds the traverse settings and a fixed order of events, so that a test only has to supply the
// sample rows of the two blocks.
class TraverseSubTest : public TravelSubTests {
protected:
    void WriteTraverseIni(const std::string& extra = "")
    {
        WriteIni(std::string(kController) +
                 "[PWM SubTest]\nProgress Size=70\nFast Sample Count=30\nFast Sample Period=1\n"
                 "Slow Sample Count=40\nSlow Sample Period=2\nFast Up Distance=10\nFast Down Distance=-10\n"
                 "Fast Speed=20\nFast Accel=200\nSlow Up Distance=5\nSlow Down Distance=-5\nSlow Speed=2\n"
                 "Slow Accel=20\n[Mechanism Test]\nFollowing Error Min=-0.1\nFollowing Error Max=0.1\n" +
                 extra);
    }
    // Fast up, down (logging ends between them), then Slow; the last event's answer.
    bool Run(CSubTestPWMTraverse& sub, const std::vector<double>& fast, const std::vector<double>& slow)
    {
        // Differs on purpose from the 0.5 of parameter 159.1, so the window writes show that the
        // value handed in is the one restored.
        const double window = 0.75;
        const CMaPoint start(1, 2, 3);
        sub.SetReference(&window, &start);
        sub.Start();
        Feed(sub, fast, 9);
        // The fast block logs each of its two moves on its own, so the end of logging falls
        // between the two move ends. An event that answers true ends Run at once, and the later
        // ones are not sent.
        if (sub.OnMoveDone(1) || sub.OnLoggingDone() || sub.OnMoveDone(1))
            return true;
        Feed(sub, slow, 9);
        // The slow block has one logging run over both moves, so logging ends only after the
        // second move.
        if (sub.OnMoveDone(1) || sub.OnMoveDone(1))
            return true;
        return sub.OnLoggingDone();
    }
};

// Each row holds three drive values, then a pair for each of P, Q and R. The following error is
// the first of a pair minus the second: 1.01 - 1.0 = 0.010 for P, 2 - 2.05 = -0.050 for Q and 3 -
// 3.02 = -0.020 for R, all within the limits of 0.1 either way.
const std::vector<double> kFast{2000, 2100, 2200, 1.01, 1.0, 2, 2, 3, 3.02, 1500, 2048, 2048, 1, 1, 2, 2.05, 3, 3};
// One row at the zero crossover with no following error, so a failure in a test that uses it must
// come from elsewhere.
const std::vector<double> kSlow{2048, 2048, 2048, 1, 1, 2, 2, 3, 3};

TEST_F(TraverseSubTest, ReportsBothBlocksAndRestoresTheWindow)
{
    WriteTraverseIni();
    CSubTestPWMTraverse sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    EXPECT_TRUE(Run(sub, kFast, kSlow));
    ASSERT_EQ(owner.entries.size(), 1u);
    // The text is compared exactly, spaces included, so a change to a column width in the report
    // shows up here.
    EXPECT_EQ(owner.entries[0], (Entry{"PWM Traverse", true,
                                       "\nFast:-\n\nPWM  P       Q       R\n"
                                       "Min   1500   2048   2048 \n"
                                       "Max   2000   2100   2200 \n"
                                       "\nFE   P      Q      R\n"
                                       "Min  0.000 -0.050 -0.020\n"
                                       "Max   0.010  0.000  0.000\n"
                                       "\nSlow:-\n\nPWM  P       Q       R\n"
                                       "Min   2048   2048   2048 \n"
                                       "Max   2048   2048   2048 \n"
                                       "\nFE   P      Q      R\n"
                                       "Min  0.000 0.000 0.000\n"
                                       "Max   0.000  0.000  0.000\n",
                                       true}));
    EXPECT_TRUE(owner.ends.empty());
    // The run itself has moved the application from MOBREL.ini to the other file; SetUp puts the
    // path back for the next test.
    EXPECT_EQ(TheApp().controllerConfigFile, TheApp().controllerFolder + "/config/Pravik90M.ini");
    scanner.Drain();
    // Targets count from the start 1, 2, 3 and not from the previous target: +10 gives 11, 12, 13,
    // then -10 gives -9, -8, -7. The slow distances of 5 and -5 work the same way.
    EXPECT_EQ(Starting(scanner, "6 "),
              (std::vector<std::string>{"6 4 11 12 13", "6 4 -9 -8 -7", "6 4 6 7 8", "6 4 -4 -3 -2"}));
    const std::vector<std::string> runs = Starting(scanner, "11 ");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].find("/PWM Traverse Fast.Log PWMOutput1.0:3 PWMOutput2.0:3 PWMOutput3.0:3 P.47:1"),
              std::string::npos);
    EXPECT_NE(runs[1].find("/PWM Traverse Slow.Log"), std::string::npos);
    EXPECT_EQ(Starting(scanner, "15 write"),
              (std::vector<std::string>{"15 write 159.1=0.750", "15 write 159.2=0.750", "15 write 159.3=0.750"}));
}

TEST_F(TraverseSubTest, FailuresEndWithTheirTitles)
{
    // The data is chosen so that one thing fails at a time. 3100 exceeds the band's end of 3072,
    // and 3 - 3.2 = -0.200 is below the minimum of -0.1. The rejected case uses good samples, so
    // only the refusal can fail it, and it has a title of its own, 1111.
    const struct {
        const char* label;
        std::vector<double> fast;
        bool accept;
        const char* extra;
        int title; // 0: the chain goes on
        const char* mark;
    } cases[] = {
        {"drive above the band", {3100, 2048, 2048, 1, 1, 2, 2, 3, 3}, true, "", 1112, "< 3100>"},
        {"following error", {2048, 2048, 2048, 1, 1, 2, 2, 3, 3.2}, true, "", 1112, "-0.200"},
        {"rejected", kFast, false, "", 1111, "Move Rejected\n"},
        {"no stop", {3100, 2048, 2048, 1, 1, 2, 2, 3, 3}, true, "Fail Then Stop Test=0\n", 0, "< 3100>"},
    };
    for (const auto& c : cases) {
        WriteTraverseIni(c.extra);
        diags_test::ScriptedScanner commands;
        commands.acceptMoves = c.accept;
        diags_test::EntryTest test;
        CSubTestPWMTraverse sub(&test, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        // In the rejected case Start() has already ended the test, so the events that Run still
        // sends must add no second entry and must not answer true.
        const bool goesOn = Run(sub, c.fast, kSlow);
        EXPECT_EQ(goesOn, c.title == 0) << c.label;
        ASSERT_EQ(test.entries.size(), 1u) << c.label;
        EXPECT_FALSE(test.entries[0].passed) << c.label;
        EXPECT_NE(test.entries[0].details.find(c.mark), std::string::npos) << c.label << test.entries[0].details;
        ASSERT_EQ(test.ends.size(), c.title == 0 ? 0u : 1u) << c.label;
        if (c.title != 0) {
            EXPECT_EQ(test.ends[0].title, LoadDiagString(c.title)) << c.label;
        }
    }
}

TEST_F(TraverseSubTest, AFailedMoveStopsLoggingAndLeadsToTheEvaluation)
{
    WriteTraverseIni();
    CSubTestPWMTraverse sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    sub.Start();
    Feed(sub, kSlow, 9);
    // Any code but 1 would do for a move that did not end well only if the sub-test treats them
    // alike; here 3 is the one tried. Logging is stopped at once, and its end then leads straight
    // to the evaluation.
    EXPECT_FALSE(sub.OnMoveDone(3));
    EXPECT_FALSE(sub.OnLoggingDone()); // the Slow block never ran: its extremes fail
    ASSERT_EQ(owner.entries.size(), 1u);
    EXPECT_FALSE(owner.entries[0].passed);
    scanner.Drain();
    EXPECT_EQ(scanner.Count("12"), 1);
    // Only the first fast move was sent; the way down and the slow block are dropped.
    EXPECT_EQ(Starting(scanner, "6 ").size(), 1u);
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].title, LoadDiagString(1112));
}

// A line counts only if its first field is exactly "Move" or "Circle", with case respected and
// blanks or a trailing carriage return ignored. Up to nine numbers follow: absent ones become 0,
// and a tenth, such as the 99 here, is dropped.
TEST(MoveFile, LinesAreMovesCirclesOrSkipped)
{
    const struct {
        const char* line;
        bool move;
        bool circle;
        std::vector<double> values;
    } cases[] = {
        {"Move,1,2,3", true, false, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
        {"  Move , -1.5 ,2e1, 3 \r", true, false, {-1.5, 20, 3, 0, 0, 0, 0, 0, 0}},
        {"Circle,1,2,3,4,5", true, true, {1, 2, 3, 4, 5, 0, 0, 0, 0}},
        {"Circle,1,2,3,4,5,6,0,0,1,99", true, true, {1, 2, 3, 4, 5, 6, 0, 0, 1}},
        {"Move", true, false, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"; a comment, with commas", false, false, {}},
        {"move,1,2,3", false, false, {}},
        {"", false, false, {}},
    };
    for (const auto& c : cases) {
        MoveLine line;
        ASSERT_EQ(ParseMoveLine(c.line, line), c.move) << c.line;
        if (!c.move)
            continue;
        EXPECT_EQ(line.circle, c.circle) << c.line;
        EXPECT_EQ(std::vector<double>(line.values, line.values + 9), c.values) << c.line;
    }
    // The reader passes over the header, the blank line and the last line, which has no line end,
    // and stops after two moves.
    std::istringstream file("; header\nMove,1,2,3\n\nCircle,1,2,3,4,5,6,0,0,1\njunk");
    MoveFileReader reader(file);
    MoveLine line;
    int moves = 0;
    while (reader.Next(line))
        ++moves;
    EXPECT_EQ(moves, 2);
}

class VolumeSubTest : public TravelSubTests {
protected:
    // Only names the move file. Each test writes Moves.txt itself, which lets one of them leave it
    // out.
    void WriteVolumeIni(const std::string& extra = "")
    {
        WriteIni(std::string(kController) +
                 "[Volume SubTest]\nProgress Size=90\nSample Count=50\nSample Period=1\nSpeed=10\nAccel=100\n"
                 "Move File=Moves.txt\n[Mechanism Test]\nFollowing Error Min=-0.1\nFollowing Error Max=0.1\n" +
                 extra);
    }
};

TEST_F(VolumeSubTest, RunsEachMoveOfTheFileWithItsOwnLoggingRun)
{
    WriteVolumeIni();
    diags_test::WriteWhole(work / "Moves.txt", "; volume\nMove,1,2,3\nCircle,1,2,3,4,5\n");
    CSubTestPWMVolume sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    const double window = 0.25;
    sub.SetReference(&window);
    sub.Start();
    // Twelve columns: the nine of the traverse rows and three more, as many as the X, Y and Z
    // channels checked below.
    Feed(sub, {2048, 2048, 2048, 1, 1, 2, 2, 3, 3, 1, 2, 3}, 12);
    // A step is over only when both its move and its logging have ended, in either order. The
    // first step ends its move first, the second its logging, so both orders are covered.
    EXPECT_FALSE(sub.OnMoveDone(1));   // logging still running: stopped
    EXPECT_FALSE(sub.OnLoggingDone()); // the circle starts
    EXPECT_FALSE(sub.OnLoggingDone()); // its move has not ended
    EXPECT_TRUE(sub.OnMoveDone(1));    // the end of the file
    ASSERT_EQ(owner.entries.size(), 1u);
    EXPECT_TRUE(owner.entries[0].passed) << owner.entries[0].details;
    EXPECT_EQ(owner.entries[0].details.rfind("\nVolume:-\n\nPWM  P       Q       R\n", 0), 0u);
    scanner.Drain();
    const std::vector<std::string> runs = Starting(scanner, "11 ");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].find("/PWM Volume 1.Log"), std::string::npos);
    EXPECT_NE(runs[1].find("/PWM Volume 2.Log"), std::string::npos);
    EXPECT_NE(runs[1].find("X.51:1 Y.51:1 Z.51:1"), std::string::npos);
    // Targets are taken from the file as they stand, without adding a start position. The circle
    // gave five numbers, so the other four are sent as 0.
    EXPECT_EQ(Starting(scanner, "6 "), (std::vector<std::string>{"6 5 1 2 3"}));
    EXPECT_EQ(Starting(scanner, "8 "), (std::vector<std::string>{"8 1,2,3 4,5,0 0,0,0 -1"}));
    EXPECT_EQ(Starting(scanner, "15 write 159.1"), (std::vector<std::string>{"15 write 159.1=0.250"}));
}

TEST_F(VolumeSubTest, AMissingMoveFileFailsTheDriveCheck)
{
    WriteVolumeIni();
    CSubTestPWMVolume sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    // With no file there is no move to wait for, so Start() goes straight to the evaluation, which
    // fails for want of drive samples.
    sub.Start();
    ASSERT_EQ(owner.entries.size(), 1u);
    EXPECT_EQ(owner.entries[0].name, "PWM Volume");
    EXPECT_FALSE(owner.entries[0].passed);
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].title, LoadDiagString(1112));
}

TEST_F(VolumeSubTest, ARejectedMoveIsRetriedWithoutFailThenStop)
{
    // The key is spelled no here, and false or 0 in other tests; all of them turn stopping off.
    for (const char* extra : {"", "Fail Then Stop Test=no\n"}) {
        WriteVolumeIni(extra);
        diags_test::WriteWhole(work / "Moves.txt", "Move,1,2,3\n");
        diags_test::ScriptedScanner commands;
        commands.acceptMoves = false;
        diags_test::EntryTest test;
        CSubTestPWMVolume sub(&test, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        sub.Start();
        // A retry is expected only in the round that writes the key. Both rounds still end the
        // test, and under the same title as a failed drive check.
        const bool retried = *extra != '\0';
        ASSERT_EQ(test.entries.size(), 1u);
        EXPECT_EQ(test.entries[0].details.rfind(
                      retried ? "Move Rejected  - Attempting Retry.\nMove Rejected.\n" : "Move Rejected.\n\nVolume", 0),
                  0u);
        commands.Drain();
        EXPECT_EQ(Starting(commands, "6 ").size(), retried ? 2u : 1u);
        EXPECT_EQ(commands.Count("13 on 5"), retried ? 1 : 0);
        ASSERT_EQ(test.ends.size(), 1u);
        EXPECT_EQ(test.ends[0].title, LoadDiagString(1112));
    }
}

} // namespace travel_test
