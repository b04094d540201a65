// The probe test's sub-tests, in chain order: probe calibrate, sphere location,
// damping and measure sphere in XY. The first two hand the server's own
// procedures their records and let the test judge the results; the last two
// probe around the sphere the test found and keep the figures it reports.
//
// Move waits poll the move-done query every 20 ms; one that runs out of time
// ends the test with title 1111. A rejected move shows nothing of its own.
#pragma once
#include <string>

#include "MobrelDiags/SubTests/SubTest.h"

// The settings every probe sub-test reads from its own section, and the
// "Clock Period" of "Probe Test".
class CProbeSubTest : public CSubTest {
public:
    using CSubTest::CSubTest;
    int sampleCount = 0, samplePeriod = 0;
    double clockPeriod = 0.0;

protected:
    void ReadCommon(const char* displayName, const char* section, const std::string& ini, int* progressStart);
    // Moves and waits; false (the test then ended) when the wait ran out of time.
    bool MoveOrEnd(int32_t type, double a, double b, double c, double speed, double acceleration);
    bool MoveOrEnd(CircleMoveRequest& move);
};

// The server's calibration of the probe on the calibration ball; its result
// comes to the test as notification 6, whatever the status.
class CProbeCalibrateSubTest : public CProbeSubTest {
public:
    using CProbeSubTest::CProbeSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    bool OnMoveDone(long status) override;
    // Kept until the server's procedure has finished with it.
    CalibrationRequest record;
};

// The server's measurement of the check ball; the sphere reaches the test as
// notification 4.
class CSphereLocationSubTest : public CProbeSubTest {
public:
    using CProbeSubTest::CProbeSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    bool OnMoveDone(long status) override;
    SphereRequest record;
    double calibrationBallDiameter = 0.0;
};

// Works against the sphere the test hands over: centre, ball radius and the
// stylus radius. The surface lies at centre x + ball radius + stylus radius.
class CSphereProbeSubTest : public CProbeSubTest {
public:
    using CProbeSubTest::CProbeSubTest;
    bool OnLoggingDone() override;
    bool OnMoveDone(long status) override;

    double sphereX = 0.0, sphereY = 0.0, sphereZ = 0.0, sphereRadius = 0.0, stylusRadius = 0.0;
    double accel = 0.0, vel = 0.0, rapidAccel = 0.0, rapidVel = 0.0, deflection = 0.0;

protected:
    void ReadMoves(const char* section);
    double Surface() const { return sphereX + sphereRadius + stylusRadius; }
    // Off the surface at the centre's height, then onto it by "Deflection".
    bool Approach();
    void LogProbe();
    bool m_loggingEnded = false;
    bool m_moveEnded = false;
    bool m_moveSucceeded = false;
};

// Leaves the surface and logs how the deflection settles: the last row whose
// probe channel 3 moved by more than 0.01, counted over every block.
class CDampingSubTest : public CSphereProbeSubTest {
public:
    using CSphereProbeSubTest::CSphereProbeSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;

    int settleTime = 0;
    double settleValue = 0.0;

private:
    long m_rows = 0;
    double m_last = 0.0;
};

// Two probing circles around the sphere; keeps the extremes of the
// deflection-corrected radius in XY.
class CMeasureSphereXYSubTest : public CSphereProbeSubTest {
public:
    using CSphereProbeSubTest::CSphereProbeSubTest;
    void ReadSettings(const std::string& ini, int* progressStart) override;
    void Start() override;
    void OnData(int* rows, int* columns, double* values) override;
    // Clears the sphere: up, then over its centre.
    void PrepareMoves() override;

    double minRadius = 99999.0;
    double maxRadius = -99999.0;
};
