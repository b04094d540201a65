// The probe sub-tests against the scripted scanner: the records they hand the
// server, the moves around the sphere and the figures they keep.
#include <gtest/gtest.h>

#include <future>

#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/SubTests/ProbeSubTests.h"
#include "platform/win/win_test.h"
#include "subtest_fixture.h"

namespace probe_subtests_test {

// The two balls share the diameter 12 but differ in stem and position, so a record filled from the
// wrong section shows up in the checks. The expected numbers in the tests below are worked out
// from these values.
const char* const kProbeIni =
    "[Probe Test]\nClock Period=0.001\n"
    "[Calibration Ball]\nDiameter=12\nStem Vector=0,0,1\nStem Radius=2\nAprox Pos=100,50,-20\n"
    "[Check Ball]\nDiameter=12\nStem Vector=0,1,0\nStem Radius=1.5\nAprox Pos=150,60,-25\n"
    "[Calibration SubTest]\nProgress Size=30\nMac Safe Height=40\nChange Pos=1,2,3\nChange Probe Settle=0.5\n"
    "Null Delay=1.25\nOrder=4\nDeflection A=0.3\nDeflection B=0.6\nAccel=100\nVel=5\nRapid Accel=500\n"
    "Rapid Vel=50\nFixed Radius=true\nPitch Limit=2.5\nClearance Angle=30\nResults File=true\n"
    "Show Progress=false\nClearance=3\n"
    "[Stylus 1]\nName=Ruby 2mm\nBallDia=2\nStem=0,0,-1\n"
    "[Damping SubTest]\nSample Count=200\nSample Period=1\nAccel=10\nVel=1\nRapid Accel=100\nRapid Vel=20\n"
    "Deflection=0.4\n"
    "[Measure Sphere SubTest]\nSample Count=300\nSample Period=2\nAccel=10\nVel=1\nRapid Accel=100\n"
    "Rapid Vel=20\nDeflection=0.4\n";

class ProbeSubTests : public diags_test::SubTestBench {
protected:
    void SetUp() override
    {
        SubTestBench::SetUp();
        WriteIni(kProbeIni);
    }
    std::vector<std::string> Moves()
    {
        // Moves are handled on the scanner's thread, so the list is complete only after the drain.
        // The space in "6 " and "8 " keeps the match to the whole command code.
        scanner.Drain();
        std::vector<std::string> out;
        for (const std::string& c : scanner.Commands())
            if (c.rfind("6 ", 0) == 0 || c.rfind("8 ", 0) == 0)
                out.push_back(c);
        return out;
    }
    template <typename T>
    void Place(T& sub)
    {
        sub.sphereX = 10;
        sub.sphereY = 20;
        sub.sphereZ = -5;
        sub.sphereRadius = 6;
        sub.stylusRadius = 1;
    }
};

// One row is seven values, and the row count is a whole-number division: 21 values make 3 rows,
// while a leftover part of a row would not be passed on. The vector is taken by value because
// OnData gets a pointer to changeable data.
void Feed(CSubTest& sub, std::vector<double> values)
{
    int columns = 7;
    int rows = static_cast<int>(values.size()) / columns;
    sub.OnData(&rows, &columns, values.data());
}

TEST_F(ProbeSubTests, CalibrateFillsItsRecordFromTheSettings)
{
    CProbeCalibrateSubTest sub(&owner, nullptr, nullptr, &scanner);
    // With a start of 5 and a Progress Size of 30 the expected end is 30, not 35.
    int start = 5;
    sub.ReadSettings(TheApp().IniPath(), &start);
    EXPECT_EQ(sub.name, "Probe Calibrate");
    EXPECT_EQ(sub.GetProgressEnd(), 30);
    sub.Start();
    scanner.Drain();
    // The axes are enabled before anything moves. The move takes X and Y from the calibration
    // ball's Aprox Pos and ends 10 above its Z of -20.
    EXPECT_EQ(scanner.Commands(), (std::vector<std::string>{"13 on 5", "2", "6 5 100 50 -10", "3"}));
    const CalibrationRequest& r = sub.record;
    // Null Delay is given as 1.25 and arrives multiplied by 1000.
    EXPECT_EQ(r.settleTime, 1250);
    EXPECT_EQ(r.order, 4);
    EXPECT_EQ(r.clearance, 3.0);
    EXPECT_EQ(r.clearanceCount, 3);
    EXPECT_TRUE(r.fixedRadius);
    EXPECT_TRUE(r.resultsFile);
    EXPECT_FALSE(r.showProgress);
    EXPECT_EQ(r.stylusName, "Ruby 2mm");
    EXPECT_EQ(r.stylusBallDia, 2.0);
    EXPECT_EQ(r.stylusStem[2], -1.0);
    EXPECT_EQ(r.stemVector[2], 1.0);
    EXPECT_EQ(r.aproxPos.y(), 50.0);
    EXPECT_EQ(r.changePos.z(), 3.0);
    EXPECT_EQ(r.ballDiameter, 12.0);
    EXPECT_EQ(r.rapidAccel, 500.0);
    EXPECT_TRUE(sub.OnMoveDone(-0x20)); // the test reads the status
}

TEST_F(ProbeSubTests, SphereLocationMovesToTheCheckBallOnlyWhenItDiffers)
{
    for (const char* diameter : {"12", "25.4"}) {
        std::string ini = kProbeIni;
        // The 24 characters are the section line, its line break and "Diameter=12" (12 + 1 + 11).
        // The text must match kProbeIni exactly, or find fails and replace throws.
        ini.replace(ini.find("[Check Ball]\nDiameter=12"), 24, std::string("[Check Ball]\nDiameter=") + diameter);
        WriteIni(ini);
        // A new scanner for each round, so that the second round's list does not begin with the
        // commands of the first. Declared before the sub-test, it also outlives it.
        diags_test::ScriptedScanner commands;
        CSphereLocationSubTest sub(&owner, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        sub.Start();
        commands.Drain();
        // The balls' positions differ in both rounds, so it is the diameter alone that decides
        // about the move. That move goes to the check ball's X and Y, but at the Mac Safe Height
        // of 40 and not at its Z of -25.
        const bool differs = std::string(diameter) != "12";
        const std::vector<std::string> expected = differs ? std::vector<std::string>{"6 5 150 60 40", "4"}
                                                          : std::vector<std::string>{"4"};
        EXPECT_EQ(commands.Commands(), expected) << diameter;
        EXPECT_TRUE(sub.record.start);
        EXPECT_EQ(sub.record.stylusStem[2], -1.0);
        EXPECT_EQ(sub.record.stemRadius, 1.5);
        EXPECT_EQ(sub.record.stemVector[1], 1.0);
        EXPECT_EQ(sub.record.macSafeHeight, 40.0);
        EXPECT_TRUE(sub.OnMoveDone(7));
    }
}

TEST_F(ProbeSubTests, DampingCountsTheSettleIndexAcrossBlocks)
{
    CDampingSubTest sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    Place(sub);
    sub.Start();
    // Surface at 10 + 6 + 1 = 17: off it, down, onto it by 0.4; logging; away by 1.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"6 6 17.5 20 0", "6 7 0 0 -5", "6 6 16.6 20 0", "6 6 18 20 0"}));
    // The last column read as one series is 0.5, 0.2, 0.205, 0.209, 0.05, 0.055. The last big jump
    // is to 0.05 in row 4, counted from 0. A count restarted with the second block would give 1.
    Feed(sub, {0, 0, 0, 0, 0, 0, 0.5, /**/ 0, 0, 0, 0, 0, 0, 0.2, /**/ 0, 0, 0, 0, 0, 0, 0.205});
    Feed(sub, {0, 0, 0, 0, 0, 0, 0.209, /**/ 0, 0, 0, 0, 0, 0, 0.05, /**/ 0, 0, 0, 0, 0, 0, 0.055});
    // The end of a move does not complete this sub-test; the end of logging does.
    EXPECT_FALSE(sub.OnMoveDone(1));
    EXPECT_TRUE(sub.OnLoggingDone());
    Feed(sub, {0, 0, 0, 0, 0, 0, 3.0}); // after the end of logging
    // Had the late row been taken, its 3.0 would have been a new jump in row 6.
    EXPECT_EQ(sub.settleTime, 4);
    EXPECT_DOUBLE_EQ(sub.settleValue, 0.05);
}

TEST_F(ProbeSubTests, MeasureSphereCirclesAndKeepsTheCorrectedRadii)
{
    CMeasureSphereXYSubTest sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    Place(sub);
    sub.Start();
    // The approach is the same as for damping. The contact radius is 6 + 1 - 0.4 = 6.6, so the
    // circle runs from 16.6 across to 3.4 and back, as two arcs about (10, 20, -5).
    EXPECT_EQ(Moves(), (std::vector<std::string>{"6 6 17.5 20 0", "6 7 0 0 -5", "6 6 16.6 20 0",
                                                 "8 3.4,20,-5 10,20,-5 0,0,1 -1", "8 16.6,20,-5 10,20,-5 0,0,1 -1"}));
    scanner.Drain();
    EXPECT_EQ(scanner.Commands().back(), "12"); // logging ends with the circles
    // X + deflection x, Y + deflection y about the centre (10, 20).
    Feed(sub, {16.5, 20, -5, 0.4, 0, 0, 0, /**/ 10, 13.2, -5, 0, 0.1, 0, 0});
    EXPECT_TRUE(sub.OnLoggingDone());
    Feed(sub, {40, 20, -5, 0, 0, 0, 0});
    // The second row gives the minimum: 13.2 + 0.1 = 13.3, which is 6.7 from the centre's Y of 20.
    // The first gives the maximum: 16.5 + 0.4 - 10 = 6.9. The row fed after the end, at X 40,
    // would have made it 30.
    EXPECT_DOUBLE_EQ(sub.minRadius, 6.7);
    EXPECT_DOUBLE_EQ(sub.maxRadius, 6.9);
    EXPECT_FALSE(sub.OnMoveDone(1));
    // Z is raised before X and Y go back over the centre. In the other order the stylus would be
    // driven into the side of the ball.
    sub.PrepareMoves();
    const std::vector<std::string> moves = Moves();
    // The list still holds the five earlier moves, so only its last two are compared.
    EXPECT_EQ(std::vector<std::string>(moves.end() - 2, moves.end()),
              (std::vector<std::string>{"6 7 0 0 7", "6 6 10 20 0"}));
    EXPECT_TRUE(owner.ends.empty());
}

TEST_F(ProbeSubTests, AMoveThatNeverEndsEndsTheTestOnceTheClockPassesTheLimit)
{
    platform::test::Clock clock(1000);
    // The scanner still accepts the move but answers every query about it with "not done".
    scanner.movesEnd = false;
    CMeasureSphereXYSubTest sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    // Start does not return while it waits for the move, so it runs on another thread and leaves
    // this one free to turn the clock.
    auto running = std::async(std::launch::async, [&] { sub.Start(); });
    // A second query shows that the sub-test is already inside its waiting loop. If the clock
    // jumped before the wait had begun, the limit would be counted from the later time and not be
    // reached.
    while (scanner.queries.load() < 2)
        platform::win::Sleep(5);
    clock.Advance(CSubTest::kMoveTimeoutMs);
    // Waits for Start to return; only then can the owner's list, which has no lock, be read from
    // here.
    running.get();
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].title, LoadDiagString(1111));
    EXPECT_EQ(owner.ends[0].text, LoadDiagString(1006));
    EXPECT_EQ(Moves().size(), 1u); // nothing after the move that did not end
}

} // namespace probe_subtests_test
