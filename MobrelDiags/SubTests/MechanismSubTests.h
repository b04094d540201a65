// The mechanism test's sub-tests, in chain order: axes enable, axis move, PQR
// home, axes length, PWM traverse, XYZ home, PWM volume. Missing settings leave
// 0, except "Fail Then Stop Test", which is true when missing or empty.
#pragma once
#include <string>

#include "MobrelDiags/SubTests/SubTest.h"

// The servos of P, Q and R are switched on while their positions and speeds are
// logged: an axis moves when "Sample Check Count" samples in a row exceed "Max
// Vel" or "Max Pos Drift".
class CSubTestAxesEnable : public CSubTest {
public:
    using CSubTest::CSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    bool OnLoggingDone() override;

    int sampleCount = 0;
    int samplePeriod = 0;
    int sampleCheckCount = 0;
    double maxPosDrift = 0.0;
    double maxVel = 0.0;
    double clockPeriod = 0.0;

private:
    static constexpr double kNoReference = 9999.9999;
    double m_reference[3] = {kNoReference, kNoReference, kNoReference};
    double m_previous[3] = {};
    int m_count[3] = {};
    bool m_moved[3] = {};
    bool m_stopped = false;
};

// Homes P, Q and R twice (steps "PQR Home A" and "PQR Home B"); the axes are
// homed when the three homed channels are all non-zero within one logged block.
// Its home position is parameter 150 of P, Q and R after step B.
class CSubTestPQRHome : public CSubTest {
public:
    using CSubTest::CSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    bool OnLoggingDone() override;
    const double* GetHomeValues() const { return m_home; }

    int home1Time = 0, home2Time = 0, home1Per = 0, home2Per = 0;
    int sampleCount = 0, samplePeriod = 0;

private:
    int m_step = 0; // 0 A, 1 B
    bool m_homed = false;
    std::string m_details;
    double m_home[3] = {};
};

// Homes X, Y and Z and compares parameter 150 of P, Q and R with the PQR home
// position.
class CSubTestXYZHome : public CSubTest {
public:
    using CSubTest::CSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    bool OnLoggingDone() override;
    // The saved monitoring window and the PQR home position.
    void SetReference(const double* monitoringWindow, const CMaPoint* home);

    int sampleCount = 0, samplePeriod = 0;
    double homePodTol = 0.0;
    bool failThenStop = true;

private:
    bool m_homed = false;
    std::string m_details;
    double m_window = 0.0;
    CMaPoint m_home;
};

// Moves P, then Q, then R by "Axis Move Distance" and checks the group position
// against the targets; an axis out of tolerance is tried once more in the
// negative direction. A still axis whose following error passes "Axis Move
// Invalid Move Dist" fails the step at once.
class CSubTestAxisMove : public CSubTest {
public:
    using CSubTest::CSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    bool OnLoggingDone() override;
    bool OnMoveDone(long status) override;

    int moveTime = 0, movePPer = 0, moveQPer = 0, moveRPer = 0;
    int sampleCount = 0, samplePeriod = 0;
    double speed = 0.0, accel = 0.0, distance = 0.0, tolerance = 0.0, invalidMoveDist = 0.0;

private:
    bool Evaluate();

    int m_axis = 0;
    int m_direction = 1;
    double m_target[3] = {};
    std::string m_details;
    bool m_moveEnded = false;
    bool m_loggingEnded = false;
    bool m_stoppedByData = false;
    bool m_invalid = false;
};
