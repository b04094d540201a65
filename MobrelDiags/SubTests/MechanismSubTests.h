// The mechanism test's sub-tests, in chain order: axes enable, axis move, PQR
// home, axes length, PWM traverse, XYZ home, PWM volume. Missing settings leave
// 0, except "Fail Then Stop Test", which is true when missing or empty.
#pragma once
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "MobrelDiags/SubTests/DriveOutput.h"
#include "MobrelDiags/SubTests/MoveFile.h"
#include "MobrelDiags/SubTests/SubTest.h"

// The frame of every mechanism sub-test: its name and progress keys, the details it reports,
// "Fail Then Stop Test", the monitoring window it restores and a step made of a move and a
// logging run, whose two ends may arrive in either order. StepDone runs once both have arrived,
// never after the sub-test has finished; a sub-test without moves leaves it false.
class CMechanismSubTest : public CSubTest {
public:
    using CSubTest::CSubTest;
    bool OnLoggingDone() override;
    bool OnMoveDone(long status) override;

    bool failThenStop = true;

protected:
    // Sets the name and the progress start; with a section, reads its "Progress Time" and
    // "Progress Size".
    void ReadFrame(const char* displayName, const std::string& ini, int* start, const char* progressSection = nullptr);
    virtual bool StepDone() { return false; }
    // Keeps the saved monitoring window the test hands over, when there is one.
    void KeepWindow(const double* monitoringWindow);
    // Writes the note, restores the monitoring window and, after a failure with "Fail Then Stop
    // Test" or a rejected move, ends the test; true when the chain goes on.
    bool Conclude(bool passed, const std::string& reports, int title);

    bool m_begun = false;
    bool m_finished = false;
    bool m_moveEnded = false, m_loggingEnded = false, m_rejected = false;
    double m_window = 0.0;
    std::string m_details;
};

// The servos of P, Q and R are switched on while their positions and speeds are
// logged: an axis moves when "Sample Check Count" samples in a row exceed "Max
// Vel" or "Max Pos Drift".
class CSubTestAxesEnable : public CMechanismSubTest {
public:
    using CMechanismSubTest::CMechanismSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    bool OnLoggingDone() override;

    int sampleCount = 0, samplePeriod = 0, sampleCheckCount = 0;
    double maxPosDrift = 0.0, maxVel = 0.0, clockPeriod = 0.0;

private:
    static constexpr double kNoReference = 9999.9999;
    double m_reference[3] = {kNoReference, kNoReference, kNoReference};
    double m_previous[3] = {};
    int m_count[3] = {};
    bool m_moved[3] = {};
    bool m_stopped = false;
};

// What the two homing sub-tests share: the axes are homed when, within one logged block, each
// of the three homed channels has been non-zero; logging then stops.
class CHomeSubTest : public CMechanismSubTest {
public:
    using CMechanismSubTest::CMechanismSubTest;
    void OnData(int* rows, int* columns, double* values) override;

    int sampleCount = 0, samplePeriod = 0;

protected:
    // Homes the selector without waiting and starts the logging run that watches it.
    void Home(int32_t selector, const std::string& file, const std::vector<LogChannel>& channels);

    bool m_homed = false;
};

// Homes P, Q and R twice (steps "PQR Home A" and "PQR Home B"); its home position is
// parameter 150 of P, Q and R after step B.
class CSubTestPQRHome : public CHomeSubTest {
public:
    using CHomeSubTest::CHomeSubTest;
    const double* GetHomeValues() const { return m_home; }
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    bool OnLoggingDone() override;

    int home1Time = 0, home2Time = 0, home1Per = 0, home2Per = 0;

private:
    int m_step = 0; // 0 A, 1 B
    double m_home[3] = {};
};

// Homes X, Y and Z and compares parameter 150 of P, Q and R with the PQR home
// position.
class CSubTestXYZHome : public CHomeSubTest {
public:
    using CHomeSubTest::CHomeSubTest;
    // The saved monitoring window and the PQR home position.
    void SetReference(const double* monitoringWindow, const CMaPoint* home);
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    bool OnLoggingDone() override;

    double homePodTol = 0.0;

private:
    CMaPoint m_home;
};

// Moves P, then Q, then R by "Axis Move Distance" and checks the group position
// against the targets; an axis out of tolerance is tried once more in the
// negative direction. A still axis whose following error passes "Axis Move
// Invalid Move Dist" fails the step at once.
class CSubTestAxisMove : public CMechanismSubTest {
public:
    using CMechanismSubTest::CMechanismSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;

    int moveTime = 0, movePPer = 0, moveQPer = 0, moveRPer = 0;
    int sampleCount = 0, samplePeriod = 0;
    double speed = 0.0, accel = 0.0, distance = 0.0, tolerance = 0.0, invalidMoveDist = 0.0;

private:
    // The axis's verdict: the next axis, the retry in the negative direction or the failure end.
    bool StepDone() override;

    int m_axis = 0;
    int m_direction = 1;
    double m_target[3] = {};
    bool m_stoppedByData = false;
    bool m_invalid = false;
};

// Measures the usable travel of P, Q and R: a safe move off the start, then per
// axis a move past its travel that is aborted at standstill, each followed by a
// safe move back. The safe runs log the encoder sine and cosine (Lissajous
// check), the length runs the drive outputs (drive check).
class CSubTestAxesLength : public CMechanismSubTest {
public:
    using CMechanismSubTest::CMechanismSubTest;
    // The monitoring window read at the start, restored at the end.
    double GetReferenceValue() const { return m_window; }
    CMaPoint GetStartPosition() const { return CMaPoint(m_start[0], m_start[1], m_start[2]); }
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;

    int safeSampleCount = 0, safeSamplePeriod = 0, axisSampleCount = 0, axisSamplePeriod = 0;
    int atStandstillCount = 0;
    double speed = 0.0, accel = 0.0, safeDistance = 0.0, distance = 0.0, minLength = 0.0;
    double sinCosScale = 0.0, lissMaxVolt = 0.0, lissMinVolt = 0.0;
    double monitoringWindow = 0.0;
    DriveSettings drive;

private:
    // Phases: 0 the first safe move, 2k + 1 the length step of axis k, 2k + 2
    // the safe move after it.
    bool RunPhase();
    // The end of a phase: the length of its axis, then the next phase or the evaluation.
    bool StepDone() override;
    bool Evaluate();
    std::string LissajousReport(bool passed[3]) const;
    std::string DriveReport(bool passed[3]) const;
    bool LengthStep() const { return m_phase % 2 == 1; }

    int m_phase = 0;
    bool m_filtered = false;
    DriveBand m_band;
    double m_lissLower = 0.0, m_lissUpper = 0.0;
    double m_start[3] = {};
    bool m_standstill = false;
    int m_still[3] = {};
    double m_positionMax[3] = {};
    double m_length[3] = {};
    bool m_lengthPassed[3] = {};
    double m_lissMin[3] = {}, m_lissMax[3] = {};
    double m_driveMin[6] = {}, m_driveMax[6] = {};
};

// What the PWM traverse and volume share: their drive band from the
// controller's own configuration and the following-error limits; a move that
// ended with another status than 1 leads to the verdict.
class CPwmSubTest : public CMechanismSubTest {
public:
    using CMechanismSubTest::CMechanismSubTest;
    double followingErrorMin = 0.0, followingErrorMax = 0.0;
    DriveSettings drive;

protected:
    // "Fail Then Stop Test", the following-error limits and the drive settings.
    void ReadPwmSettings(const std::string& ini);
    // Reads the band from the controller's configuration and makes that file
    // the program's configuration file.
    void ReadBand();

    DriveBand m_band;
    bool m_moveFailed = false;
};

// Drives P, Q and R up and down from the length start position, fast then slow,
// judging the drive outputs against the band and the following errors against
// their limits.
class CSubTestPWMTraverse : public CPwmSubTest {
public:
    using CPwmSubTest::CPwmSubTest;
    // The saved monitoring window and the start position of the length run.
    void SetReference(const double* monitoringWindow, const CMaPoint* start);
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    bool OnLoggingDone() override;
    bool OnMoveDone(long status) override;

    struct Block {
        int sampleCount = 0, samplePeriod = 0;
        double upDistance = 0.0, downDistance = 0.0, speed = 0.0, accel = 0.0;
    };
    Block blocks[2]; // "Fast", "Slow"

private:
    // Phases 0 to 3: Fast up, Fast down, Slow up, Slow down.
    bool RunPhase();
    bool Evaluate();

    int m_phase = 0;
    CMaPoint m_start;
    PwmExtremes m_extremes[2];
};

// Runs the moves of the move file one by one, each with its own logging run,
// and judges the drive outputs and following errors over all of them.
class CSubTestPWMVolume : public CPwmSubTest {
public:
    using CPwmSubTest::CPwmSubTest;
    ~CSubTestPWMVolume() override;
    void SetReference(const double* monitoringWindow);
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    bool OnMoveDone(long status) override;

    int sampleCount = 0, samplePeriod = 0;
    double speed = 0.0, accel = 0.0;
    std::string moveFile;

private:
    bool NextMove();
    // The end of a move and its logging run: the next move, or the evaluation after a failed one.
    bool StepDone() override;
    bool Evaluate();

    int m_moves = 0;
    std::unique_ptr<std::istream> m_file;
    std::unique_ptr<MoveFileReader> m_reader;
    PwmExtremes m_extremes;
};
