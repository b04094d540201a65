// The mechanism test's sub-tests, in chain order: axes enable, axis move, PQR home, axes
// length, PWM traverse, XYZ home, PWM volume. Missing settings leave 0, except "Fail Then
// Stop Test", which is true when missing or empty.
#pragma once
#include <string>

#include "MobrelDiags/SubTests/SubTest.h"

// The servos of P, Q and R are switched on while their positions and speeds are logged: an
// axis moves when "Sample Check Count" samples in a row exceed "Max Vel" or "Max Pos Drift".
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
