#include <cmath>
#include <cstdio>

#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "platform/ini/ini_file.h"

namespace {

constexpr int32_t kAllPQR = 4;
constexpr int32_t kAllXYZ = 5;
constexpr int kHomeFailed = 1109;

} // namespace

void CHomeSubTest::OnData(int* rows, int* columns, double* values)
{
    if (!m_homed && EveryColumnSeen(rows, columns, values, 3)) {
        m_homed = true;
        StopLoggingOnce();
    }
}

void CHomeSubTest::Home(int32_t selector, const std::string& file, const std::vector<LogChannel>& channels)
{
    HomeRequest home;
    home.selector = selector;
    home.wait = false;
    Send(2, home);
    StartLogging(file, channels, sampleCount, samplePeriod);
}

void CSubTestPQRHome::ReadSettings(const std::string& ini, int* start)
{
    ReadFrame("PQR Home", ini, start);
    ReadIniKeys("Mechanism Test", ini,
                {{"Home 1 Time", &home1Time},
                 {"Home 2 Time", &home2Time},
                 {"Home 1 Per", &home1Per},
                 {"Home 2 Per", &home2Per},
                 {"Axis Home Sample Count", &sampleCount},
                 {"Axis Home Sample Period", &samplePeriod}});
    progressSize = home2Per;
}

void CSubTestPQRHome::Start()
{
    m_homed = false;
    m_details.clear();
    if (AxisFault()) {
        m_details = "Axis Fault Detected";
        EnableServos(true, kAllPQR);
    }
    const std::string step = m_step == 0 ? "PQR Home A" : "PQR Home B";
    if (m_step == 0)
        ShowProgress(step, progressStart, home1Per, home1Time);
    else
        ShowProgress(step, home1Per, home2Per, home2Time);
    std::vector<LogChannel> channels{{"P.403", 1}, {"Q.403", 1}, {"R.403", 1}};
    if (m_step == 1)
        for (const char* analogue : {"ZovAna1.6", "ZovAna1.7", "ZovAna2.6", "ZovAna2.7", "ZovAna3.6", "ZovAna3.7"})
            channels.push_back({analogue, 4});
    Home(kAllPQR, DataFile(step), channels);
}

bool CSubTestPQRHome::OnLoggingDone()
{
    if (!m_homed) {
        FailureEnd(kHomeFailed, m_details + "Timed Out");
        return false;
    }
    if (test != nullptr)
        test->LogSubTestResult(name, true, m_details);
    if (m_step == 0) {
        m_step = 1;
        Start();
        return false;
    }
    for (int32_t axis = 1; axis <= 3; ++axis)
        m_home[axis - 1] = platform::ini::atof(ReadParameter(150, axis).c_str());
    return true;
}

void CSubTestXYZHome::ReadSettings(const std::string& ini, int* start)
{
    const char* section = "Home XYZ SubTest";
    ReadFrame("XYZ Home", ini, start, section);
    ReadIniKeys(section, ini,
                {{"Sample Count", &sampleCount}, {"Sample Period", &samplePeriod}, {"Home Pod Tol", &homePodTol}});
    failThenStop = ReadFailThenStop(ini);
}

void CSubTestXYZHome::SetReference(const double* monitoringWindow, const CMaPoint* home)
{
    KeepWindow(monitoringWindow);
    if (home != nullptr)
        m_home = *home;
}

void CSubTestXYZHome::Start()
{
    m_homed = false;
    m_details.clear();
    ShowProgress();
    if (AxisFault())
        m_details = "Axis Fault Detected\n";
    EnableServos(true, kAllXYZ);
    Home(kAllXYZ, DataFile(name), {{"X.403", 1}, {"Y.403", 1}, {"Z.403", 1}});
}

bool CSubTestXYZHome::OnLoggingDone()
{
    bool passed = m_homed;
    if (m_homed) {
        const double home[3] = {m_home.x(), m_home.y(), m_home.z()};
        for (int32_t axis = 1; axis <= 3; ++axis) {
            const double value = platform::ini::atof(ReadParameter(150, axis).c_str());
            const double repeatability = std::fabs(home[axis - 1] - value);
            char line[96];
            std::snprintf(line, sizeof line, "%c Homing Repeatability: %.3lf\n", "PQR"[axis - 1], repeatability);
            m_details += line;
            passed = passed && repeatability <= homePodTol;
        }
    } else {
        m_details += "Time Out\n";
    }
    if (test != nullptr)
        test->LogSubTestResult(name, passed, m_details);
    if (passed || (m_homed && !failThenStop))
        return true;
    EnableServos(false, kAllPQR);
    WriteMonitoringWindow(m_window);
    EndTest(kHomeFailed, false);
    return false;
}
