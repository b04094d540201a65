#include <cmath>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"

namespace {

const char* const kAxisLetters = "PQR";
constexpr int32_t kAllPQR = 4;

} // namespace

void CSubTestAxesEnable::ReadSettings(const std::string& ini, int* start)
{
    const char* section = "Enable SubTest";
    ReadFrame("Axes Enable", ini, start, section);
    ReadIniKeys(section, ini,
                {{"Sample Count", &sampleCount},
                 {"Sample Period", &samplePeriod},
                 {"Sample Check Count", &sampleCheckCount},
                 {"Max Pos Drift", &maxPosDrift},
                 {"Max Vel", &maxVel}});
    CDiagsApp::ReadIniDouble("Mechanism Test", "Clock Period", clockPeriod, ini);
}

void CSubTestAxesEnable::Start()
{
    ShowProgress();
    std::vector<LogChannel> channels;
    for (const char* parameter : {".51", ".135", ".11"})
        for (int axis = 0; axis < 3; ++axis)
            channels.push_back({std::string(1, kAxisLetters[axis]) + parameter, 1});
    StartLogging(DataFile(name), channels, sampleCount, samplePeriod);
    EnableServos(true, kAllPQR);
}

void CSubTestAxesEnable::OnData(int* rows, int* columns, double* values)
{
    if (m_stopped || rows == nullptr || columns == nullptr || values == nullptr || *columns < 3)
        return;
    const double period = samplePeriod * clockPeriod;
    for (int row = 0; row < *rows; ++row) {
        const double* sample = values + static_cast<std::ptrdiff_t>(row) * *columns;
        bool moved = false;
        for (int axis = 0; axis < 3; ++axis) {
            const double current = sample[axis];
            if (m_reference[axis] == kNoReference) {
                m_reference[axis] = current;
                m_previous[axis] = current;
            }
            const double speed = std::fabs(m_previous[axis] - current) / period;
            const double drift = std::fabs(m_reference[axis] - current);
            m_previous[axis] = current;
            if (speed > maxVel || drift > maxPosDrift)
                ++m_count[axis];
            else
                m_count[axis] = 0;
            if (m_count[axis] > 0 && m_count[axis] >= sampleCheckCount) {
                m_moved[axis] = true;
                moved = true;
            }
        }
        if (moved) {
            m_stopped = true;
            EnableServos(false, kAllPQR);
            StopLoggingOnce();
            return;
        }
    }
}

bool CSubTestAxesEnable::OnLoggingDone()
{
    std::string details;
    for (int axis = 0; axis < 3; ++axis)
        if (m_moved[axis])
            details += std::string(1, kAxisLetters[axis]) + " axis moved on enable\n";
    if (!details.empty()) {
        if (test != nullptr)
            test->LogSubTestResult(name, false, details);
        EndTest(1106, false);
        return false;
    }
    if (test != nullptr)
        test->LogSubTestResult(name, true, "");
    return true;
}
