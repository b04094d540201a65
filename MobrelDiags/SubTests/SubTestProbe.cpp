/*
 * Runs the probe sub-tests: it reads their settings from the ini file, positions the machine and
 * gathers the samples. Calibration and sphere location fill a request record, bring the probe into
 * place and send the record. Damping and the sphere measurement instead press the stylus against
 * the sphere with Approach, start logging with LogProbe and work out their results row by row in
 * OnData. Moves that are waited for go through MoveOrEnd; when it returns false the sub-test has
 * already been ended, so Start simply returns.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/SubTests/ProbeSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"

namespace {

constexpr int32_t kAllXYZ = 5;
constexpr int32_t kMoveXYZ = 5, kMoveXY = 6, kMoveZ = 7;

// Callers pass 0.0 for an axis outside the move type, as Approach does for Z in an XY move, so p1
// to p3 keep their X, Y, Z places.
void Fill(MoveRequest& move, int32_t type, double a, double b, double c, double speed, double acceleration)
{
    move.type = type;
    move.p1 = a;
    move.p2 = b;
    move.p3 = c;
    move.speed = speed;
    move.acceleration = acceleration;
}

// The ball's own section, for either record.
template <typename Record>
void ReadBall(const char* section, const std::string& ini, Record& r)
{
    // The template is used with CalibrationRequest and SphereRequest, so both must keep members
    // with these four names.
    CDiagsApp::ReadIniDouble(section, "Diameter", r.ballDiameter, ini);
    CDiagsApp::ReadIniVector(section, "Stem Vector", r.stemVector, ini);
    CDiagsApp::ReadIniDouble(section, "Stem Radius", r.stemRadius, ini);
    CDiagsApp::ReadIniPoint(section, "Aprox Pos", r.aproxPos, ini);
}

// The probing keys of "Calibration SubTest" both procedures share.
template <typename Record>
void ReadProbing(const std::string& ini, Record& r)
{
    const char* section = "Calibration SubTest";
    CDiagsApp::ReadIniDouble(section, "Mac Safe Height", r.macSafeHeight, ini);
    CDiagsApp::ReadIniDouble(section, "Accel", r.accel, ini);
    CDiagsApp::ReadIniDouble(section, "Vel", r.vel, ini);
    CDiagsApp::ReadIniDouble(section, "Rapid Vel", r.rapidVel, ini);
    CDiagsApp::ReadIniDouble(section, "Clearance Angle", r.clearanceAngle, ini);
    CDiagsApp::ReadIniDouble(section, "Clearance", r.clearance, ini);
}

} // namespace

// CChainTest::Start reads the settings of the whole chain before any sub-test starts, so Start can
// rely on these values. The name set here is also what LogProbe passes to DataFile.
void CProbeSubTest::ReadCommon(const char* displayName, const char* section, const std::string& ini, int* start)
{
    name = displayName;
    CSubTest::ReadSettings(ini, start);
    CDiagsApp::ReadIniInt(section, "Progress Time", progressTime, ini);
    CDiagsApp::ReadIniInt(section, "Progress Size", progressSize, ini);
    CDiagsApp::ReadIniInt(section, "Sample Count", sampleCount, ini);
    CDiagsApp::ReadIniInt(section, "Sample Period", samplePeriod, ini);
    // Taken from the section of the whole test, whichever section the sub-test passed in.
    CDiagsApp::ReadIniDouble("Probe Test", "Clock Period", clockPeriod, ini);
}

// Returns false for a timeout alone, after MoveTimeoutEnd has been called. A move that fails
// without timing out still gives true, so true does not prove that the target was reached.
bool CProbeSubTest::MoveOrEnd(int32_t type, double a, double b, double c, double speed, double acceleration)
{
    MoveRequest move;
    Fill(move, type, a, b, c, speed, acceleration);
    if (MoveAndWait(move) || !MoveTimedOut())
        return true;
    MoveTimeoutEnd("");
    return false;
}

bool CProbeSubTest::MoveOrEnd(CircleMoveRequest& move)
{
    if (MoveAndWait(move) || !MoveTimedOut())
        return true;
    MoveTimeoutEnd("");
    return false;
}

void CProbeCalibrateSubTest::ReadSettings(const std::string& ini, int* start)
{
    ReadCommon("Probe Calibrate", "Calibration SubTest", ini, start);
}

void CProbeCalibrateSubTest::Start()
{
    const std::string ini = TheApp().IniPath();
    CalibrationRequest& r = record;
    ReadBall("Calibration Ball", ini, r);
    ReadProbing(ini, r);
    const char* section = "Calibration SubTest";
    CDiagsApp::ReadIniPoint(section, "Change Pos", r.changePos, ini);
    CDiagsApp::ReadIniDouble(section, "Change Probe Settle", r.changeProbeSettle, ini);
    double nullDelay = 0.0;
    // The setting is scaled by 1000 and truncated, so 0.25 gives 250. When the read reports no
    // value, settleTime keeps what it had.
    if (CDiagsApp::ReadIniDouble(section, "Null Delay", nullDelay, ini))
        r.settleTime = static_cast<int>(nullDelay * 1000.0);
    CDiagsApp::ReadIniInt(section, "Order", r.order, ini);
    CDiagsApp::ReadIniDouble(section, "Deflection A", r.deflectionA, ini);
    CDiagsApp::ReadIniDouble(section, "Deflection B", r.deflectionB, ini);
    CDiagsApp::ReadIniDouble(section, "Rapid Accel", r.rapidAccel, ini);
    CDiagsApp::ReadIniBool(section, "Fixed Radius", r.fixedRadius, ini);
    CDiagsApp::ReadIniDouble(section, "Pitch Limit", r.pitchLimit, ini);
    CDiagsApp::ReadIniBool(section, "Results File", r.resultsFile, ini);
    CDiagsApp::ReadIniBool(section, "Show Progress", r.showProgress, ini);
    CDiagsApp::ReadIniInt(section, "Clearance", r.clearanceCount, ini);
    const char* stylus = "Stylus 1";
    CDiagsApp::ReadIniString(stylus, "Name", r.stylusName, ini);
    CDiagsApp::ReadIniDouble(stylus, "BallDia", r.stylusBallDia, ini);
    CDiagsApp::ReadIniVector(stylus, "Stem", r.stylusStem, ini);
    ShowProgress();

    EnableServos(true, kAllXYZ);
    HomeRequest home;
    home.selector = kAllXYZ;
    home.wait = true;
    Send(2, home);

    char prompt[512];
    // String 150 serves as the printf format with the stylus name as its one argument, so its text
    // may hold one %s and no other conversion. Longer results are cut to 511 characters plus the
    // terminator.
    std::snprintf(prompt, sizeof prompt, LoadDiagString(150).c_str(), r.stylusName.c_str());
    Prompt(prompt);
    Prompt(LoadDiagString(151));

    // The target lies 10 above the approximate position: a Z of 50 gives 60. On a timeout the
    // calibration record is not sent.
    if (!MoveOrEnd(kMoveXYZ, r.aproxPos.x(), r.aproxPos.y(), r.aproxPos.z() + 10.0, r.rapidVel, r.accel))
        return;
    Send(3, record);
}

bool CProbeCalibrateSubTest::OnMoveDone(long) { return true; }

void CSphereLocationSubTest::ReadSettings(const std::string& ini, int* start)
{
    ReadCommon("Sphere Location", "Sphere SubTest", ini, start);
}

void CSphereLocationSubTest::Start()
{
    const std::string ini = TheApp().IniPath();
    SphereRequest& r = record;
    ReadBall("Check Ball", ini, r);
    ReadProbing(ini, r);
    // Read for the comparison below. With 25.0 for both balls the extra move and the prompt are
    // skipped; with 19.0 against 25.0 both take place before the record is sent.
    CDiagsApp::ReadIniDouble("Calibration Ball", "Diameter", calibrationBallDiameter, ini);
    CDiagsApp::ReadIniVector("Stylus 1", "Stem", r.stylusStem, ini);
    r.start = true;
    ShowProgress();

    // A check ball of its own is loaded at a safe height above its place.
    if (r.ballDiameter != calibrationBallDiameter) {
        if (!MoveOrEnd(kMoveXYZ, r.aproxPos.x(), r.aproxPos.y(), r.macSafeHeight, r.rapidVel, r.accel))
            return;
        Prompt(LoadDiagString(152));
    }
    Send(4, record);
}

bool CSphereLocationSubTest::OnMoveDone(long) { return true; }

void CSphereProbeSubTest::ReadMoves(const char* section)
{
    const std::string ini = TheApp().IniPath();
    CDiagsApp::ReadIniDouble(section, "Accel", accel, ini);
    CDiagsApp::ReadIniDouble(section, "Vel", vel, ini);
    CDiagsApp::ReadIniDouble(section, "Rapid Accel", rapidAccel, ini);
    CDiagsApp::ReadIniDouble(section, "Rapid Vel", rapidVel, ini);
    CDiagsApp::ReadIniDouble(section, "Deflection", deflection, ini);
}

// Stops 0.5 short of contact in X, then lowers to the sphere's centre height, and only then
// presses in at the slower probing setting vel. With Surface() at 20 and a deflection of 0.2, X
// goes to 20.5 and then to 19.8. The && chain drops the remaining moves after a timeout.
bool CSphereProbeSubTest::Approach()
{
    return MoveOrEnd(kMoveXY, Surface() + 0.5, sphereY, 0.0, rapidVel, accel) &&
           MoveOrEnd(kMoveZ, 0.0, 0.0, sphereZ, rapidVel, accel) &&
           MoveOrEnd(kMoveXY, Surface() - deflection, sphereY, 0.0, vel, accel);
}

void CSphereProbeSubTest::LogProbe()
{
    // Cleared before logging starts, because the callbacks set these flags and OnData discards
    // rows while m_loggingEnded is true.
    m_loggingEnded = m_moveEnded = m_moveSucceeded = false;
    // The channel order matches the column numbers used in OnData: 0 to 2 for X, Y, Z and 3 to 6
    // for the four Orvo5 channels. Changing the list means changing those indexes too.
    StartLogging(
        DataFile(name),
        {{"X.51", 1}, {"Y.51", 1}, {"Z.51", 1}, {"Orvo5.0", 2}, {"Orvo5.1", 2}, {"Orvo5.2", 2}, {"Orvo5.3", 2}},
        sampleCount, samplePeriod);
}

bool CSphereProbeSubTest::OnLoggingDone()
{
    StopLoggingOnce();
    m_loggingEnded = true;
    return true;
}

bool CSphereProbeSubTest::OnMoveDone(long status)
{
    m_moveEnded = true;
    m_moveSucceeded = status == 1;
    return false;
}

void CDampingSubTest::ReadSettings(const std::string& ini, int* start)
{
    ReadCommon("Damping", "Damping SubTest", ini, start);
}

void CDampingSubTest::Start()
{
    ReadMoves("Damping SubTest");
    ShowProgress();
    if (!Approach())
        return;
    settleTime = 0;
    settleValue = 0.0;
    m_rows = 0;
    m_last = 0.0;
    // Logging begins before the stylus is sent off the sphere, so the rows can cover the release
    // itself. The counters above are reset first because OnData updates them.
    LogProbe();
    MoveRequest leave;
    Fill(leave, kMoveXY, Surface() + 1.0, sphereY, 0.0, rapidVel, rapidAccel);
    SendMove(leave);
}

void CDampingSubTest::OnData(int* rows, int* columns, double* values)
{
    if (m_loggingEnded || rows == nullptr || columns == nullptr || values == nullptr || *columns < 7)
        return;
    // m_rows runs on across blocks, so after a first block of 100 rows, row 5 of the next one
    // counts as 105.
    for (int row = 0; row < *rows; ++row, ++m_rows) {
        const double value = values[static_cast<std::ptrdiff_t>(row) * *columns + 6];
        // Compares with the last accepted value, not with the previous row, so slow drift is
        // noticed once it adds up to more than 0.01. For 0, 0.5, 0.505, 0.52 the accepted rows are
        // 1 and 3, leaving settleTime at 3, a row index, and settleValue at 0.52.
        if (std::fabs(value - m_last) > 0.01) {
            m_last = value;
            settleTime = static_cast<int>(m_rows);
            settleValue = value;
        }
    }
}

void CMeasureSphereXYSubTest::ReadSettings(const std::string& ini, int* start)
{
    ReadCommon("Measure Sphere XY", "Measure Sphere SubTest", ini, start);
}

void CMeasureSphereXYSubTest::Start()
{
    ReadMoves("Measure Sphere SubTest");
    ShowProgress();
    if (!Approach())
        return;
    // Start values outside the expected range, so the first sample replaces both. If no row
    // arrives they stay as they are, with the minimum above the maximum.
    minRadius = 99999.0;
    maxRadius = -99999.0;
    LogProbe();
    // Distance from the sphere's centre to the stylus centre while it is pressed in: radii of 10
    // and 2 with a deflection of 0.2 give 11.8. The two circles use points at that distance on the
    // -X and +X sides.
    const double reach = sphereRadius + stylusRadius - deflection;
    for (double side : {-1.0, 1.0}) {
        CircleMoveRequest circle;
        circle.first = CMaPoint(sphereX + side * reach, sphereY, sphereZ);
        circle.second = CMaPoint(sphereX, sphereY, sphereZ);
        circle.vector[2] = 1.0;
        circle.mode = -1;
        circle.speed = vel;
        circle.acceleration = accel;
        if (!MoveOrEnd(circle))
            return;
    }
    // Only the rows of the two circles count.
    StopLoggingOnce();
}

void CMeasureSphereXYSubTest::OnData(int* rows, int* columns, double* values)
{
    if (m_loggingEnded || rows == nullptr || columns == nullptr || values == nullptr || *columns < 7)
        return;
    for (int row = 0; row < *rows; ++row) {
        const double* sample = values + static_cast<std::ptrdiff_t>(row) * *columns;
        // Adds the probe reading to the machine position on each axis before taking the distance
        // from the centre: X 111.8 with a reading of 0.1, a centre at 100 and no offset in Y give
        // 11.9.
        const double r = std::hypot(sample[0] + sample[3] - sphereX, sample[1] + sample[4] - sphereY);
        minRadius = std::min(minRadius, r);
        maxRadius = std::max(maxRadius, r);
    }
}

// Reads its two rapid settings itself, so it does not depend on Start having run. Z rises before X
// and Y move, which keeps the stylus from crossing the sphere: a centre at 50 with radii of 10 and
// 2 gives a height of 67.
void CMeasureSphereXYSubTest::PrepareMoves()
{
    const std::string ini = TheApp().IniPath();
    CDiagsApp::ReadIniDouble("Measure Sphere SubTest", "Rapid Accel", rapidAccel, ini);
    CDiagsApp::ReadIniDouble("Measure Sphere SubTest", "Rapid Vel", rapidVel, ini);
    if (MoveOrEnd(kMoveZ, 0.0, 0.0, sphereZ + sphereRadius + stylusRadius + 5.0, rapidVel, rapidAccel))
        MoveOrEnd(kMoveXY, sphereX, sphereY, 0.0, rapidVel, rapidAccel);
}
