#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "platform/ini/ini_file.h"

namespace {

constexpr int32_t kAllPQR = 4;
constexpr int kWrongTravel = 1108;
constexpr double kVoltsPerCount = 0.0006103515625;
const char* const kAxes = "PQR";

std::string Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

void CSubTestAxesLength::ReadSettings(const std::string& ini, int* start)
{
    const char* section = "Length SubTest";
    ReadFrame("Axes Length", ini, start, section);
    ReadIniKeys(section, ini,
                {{"Safe Sample Count", &safeSampleCount},
                 {"Safe Sample Period", &safeSamplePeriod},
                 {"Axis Sample Count", &axisSampleCount},
                 {"Axis Sample Period", &axisSamplePeriod},
                 {"At Standstill Count", &atStandstillCount},
                 {"Speed", &speed},
                 {"Accel", &accel},
                 {"Safe Distance", &safeDistance},
                 {"Distance", &distance},
                 {"Min Length", &minLength},
                 {"SinCos Scale", &sinCosScale},
                 {"Liss Max Volt", &lissMaxVolt},
                 {"Liss Min Volt", &lissMinVolt}});
    failThenStop = ReadFailThenStop(ini);
    CDiagsApp::ReadIniDouble("Mechanism Test", "Monitoring Window", monitoringWindow, ini);
    drive.Read(ini);
}

void CSubTestAxesLength::Start()
{
    if (!m_begun) {
        m_begun = true;
        ShowProgress();
        for (int32_t axis = 1; axis <= 3; ++axis)
            m_start[axis - 1] = platform::ini::atof(ReadParameter(52, axis).c_str());
        m_window = ReadMonitoringWindow();
        WriteMonitoringWindow(monitoringWindow);

        const std::string& config = TheApp().controllerConfigFile;
        m_band = DriveBand::Read(drive, config);
        std::string version;
        CDiagsApp::ReadIniString("Version", "Version", version, config);
        m_filtered = CompareVersions(version, "1.1.14") >= 0;
        m_lissLower = std::pow(lissMinVolt * sinCosScale, 2);
        m_lissUpper = std::pow(lissMaxVolt * sinCosScale, 2);
        for (int a = 0; a < 3; ++a) {
            m_lissMin[a] = m_lissUpper;
            m_lissMax[a] = m_lissLower;
        }
        for (int c = 0; c < 6; ++c) {
            m_driveMin[c] = static_cast<double>(m_band.high);
            m_driveMax[c] = static_cast<double>(m_band.low);
        }
    }
    RunPhase();
}

bool CSubTestAxesLength::RunPhase()
{
    m_moveEnded = m_loggingEnded = m_standstill = false;
    std::fill(std::begin(m_still), std::end(m_still), 0);
    const int axis = (m_phase - 1) / 2;
    MoveRequest move;
    move.speed = speed;
    move.acceleration = accel;
    if (LengthStep()) {
        m_positionMax[axis] = m_start[axis];
        move.type = axis + 1;
        double* targets[3] = {&move.p1, &move.p2, &move.p3};
        *targets[axis] = m_start[axis] + distance;
    } else {
        move.type = 4;
        move.p1 = m_start[0] + safeDistance;
        move.p2 = m_start[1] + safeDistance;
        move.p3 = m_start[2] + safeDistance;
    }
    if (!SendWithRetry([&] { return SendMove(move); }, failThenStop, kAllPQR, "Move Rejected.\n", m_details)) {
        m_rejected = true;
        return Evaluate();
    }
    // The logging run starts once the moving axes have left their position.
    for (int32_t a = 1; a <= 3; ++a) {
        if (LengthStep() && a != axis + 1)
            continue;
        if (!WaitUntil([&] { return ReadParameter(331, a) == "0"; })) {
            if (MoveTimedOut()) {
                m_finished = true;
                WriteMonitoringWindow(m_window);
                MoveTimeoutEnd(m_details);
            }
            return false;
        }
    }
    std::vector<LogChannel> channels;
    for (int a = 0; a < 3; ++a) {
        channels.push_back({std::string(1, kAxes[a]) + ".331", 1});
        channels.push_back({std::string(1, kAxes[a]) + ".51", 1});
    }
    if (LengthStep()) {
        for (const char* output : {"PWMOutput1.0", "PWMOutput2.0", "PWMOutput3.0"})
            channels.push_back({output, 3});
        if (m_filtered)
            for (const char* output : {"PWMOutput1.2", "PWMOutput2.2", "PWMOutput3.2"})
                channels.push_back({output, 3});
        StartLogging(DataFile(name + " " + kAxes[axis]), channels, axisSampleCount, axisSamplePeriod);
    } else {
        for (const char* analogue : {"ZovAna1.6", "ZovAna1.7", "ZovAna2.6", "ZovAna2.7", "ZovAna3.6", "ZovAna3.7"})
            channels.push_back({analogue, 4});
        const std::string base = m_phase == 0 ? name + " Safe" : name + " Safe " + kAxes[(m_phase - 2) / 2];
        StartLogging(DataFile(base), channels, safeSampleCount, safeSamplePeriod);
    }
    return false;
}

void CSubTestAxesLength::OnData(int* rows, int* columns, double* values)
{
    if (m_finished || LoggingStopped() || rows == nullptr || columns == nullptr || values == nullptr)
        return;
    const int needed = LengthStep() ? (m_filtered ? 12 : 9) : 12;
    if (*columns < needed)
        return;
    for (int row = 0; row < *rows; ++row) {
        const double* sample = values + static_cast<std::ptrdiff_t>(row) * *columns;
        bool still = true;
        for (int a = 0; a < 3; ++a) {
            m_still[a] = sample[2 * a] != 0.0 ? m_still[a] + 1 : 0;
            still = still && m_still[a] >= atStandstillCount;
            m_positionMax[a] = std::max(m_positionMax[a], sample[2 * a + 1]);
            if (LengthStep())
                continue;
            const double r2 = sample[6 + 2 * a] * sample[6 + 2 * a] + sample[7 + 2 * a] * sample[7 + 2 * a];
            m_lissMin[a] = std::min(m_lissMin[a], r2);
            m_lissMax[a] = std::max(m_lissMax[a], r2);
        }
        if (LengthStep())
            for (int c = 0; c < (m_filtered ? 6 : 3); ++c) {
                m_driveMin[c] = std::min(m_driveMin[c], sample[6 + c]);
                m_driveMax[c] = std::max(m_driveMax[c], sample[6 + c]);
            }
        if (still) {
            m_standstill = true;
            if (LengthStep())
                Post(10);
            StopLoggingOnce();
            return;
        }
    }
}

bool CSubTestAxesLength::StepDone()
{
    if (LengthStep()) {
        const int axis = (m_phase - 1) / 2;
        m_length[axis] = m_positionMax[axis] - m_start[axis];
        m_lengthPassed[axis] = m_standstill && m_length[axis] >= minLength;
    }
    if (++m_phase > 6)
        return Evaluate();
    return RunPhase();
}

std::string CSubTestAxesLength::LissajousReport(bool passed[3]) const
{
    std::string out = "Lissajous:\n     P       Q       R\n";
    const char* plain[3] = {"  %1.3lf ", "  %1.3lf ", "  %1.3lf\n"};
    const char* marked[3] = {" <%1.3lf>", " <%1.3lf>", " <%1.3lf>\n"};
    for (int line = 0; line < 2; ++line) {
        out += line == 0 ? "Min" : "Max";
        for (int a = 0; a < 3; ++a) {
            const bool bad = line == 0 ? m_lissMin[a] <= m_lissLower : m_lissMax[a] >= m_lissUpper;
            passed[a] = passed[a] && !bad;
            const double value = std::sqrt(line == 0 ? m_lissMin[a] : m_lissMax[a]) * kVoltsPerCount;
            out += Format(bad ? marked[a] : plain[a], value);
        }
    }
    return out;
}

std::string CSubTestAxesLength::DriveReport(bool passed[3]) const
{
    std::string out = "\nPWM Drive:\n     P       Q       R\n";
    const char* plain[3] = {"  %5.0lf ", "  %5.0lf ", "  %5.0lf\n"};
    const char* marked[3] = {" <%5.0lf>", " <%5.0lf>", " <%5.0lf>\n"};
    for (int line = 0; line < 2; ++line) {
        out += line == 0 ? "Min" : "Max";
        for (int a = 0; a < 3; ++a) {
            const double value = line == 0 ? m_driveMin[a] : m_driveMax[a];
            const bool bad = !m_band.Inside(value);
            passed[a] = passed[a] && !bad;
            out += Format(bad ? marked[a] : plain[a], value);
        }
    }
    if (m_filtered) {
        char buffer[128];
        out += "\nFiltered PWM Drive:\n     P       Q       R\n";
        std::snprintf(buffer, sizeof buffer, "Min  %5.0lf   %5.0lf   %5.0lf\n", m_driveMin[3], m_driveMin[4],
                      m_driveMin[5]);
        out += buffer;
        std::snprintf(buffer, sizeof buffer, "Max  %5.0lf   %5.0lf   %5.0lf\n", m_driveMax[3], m_driveMax[4],
                      m_driveMax[5]);
        out += buffer;
    }
    return out;
}

bool CSubTestAxesLength::Evaluate()
{
    bool lissajous[3] = {true, true, true};
    bool driven[3] = {true, true, true};
    std::string reports = LissajousReport(lissajous);
    reports += DriveReport(driven);
    std::string length = "\nLength:\n";
    bool passed = !m_rejected;
    for (int a = 0; a < 3; ++a) {
        length += std::string(a == 0 ? "" : " ") + kAxes[a] + "=";
        length += Format(m_lengthPassed[a] ? "%.3f" : "<%.3f>", m_length[a]);
        passed = passed && m_lengthPassed[a] && lissajous[a] && driven[a];
    }
    return Conclude(passed, reports + length, kWrongTravel);
}
