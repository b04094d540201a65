#include <cmath>
#include <cstdio>

#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "platform/win/win_thread.h"

namespace {

constexpr int32_t kAllPQR = 4;
constexpr int kWrongDistance = 1107;
const char* const kAxes = "PQR";

} // namespace

void CSubTestAxisMove::ReadSettings(const std::string& ini, int* start)
{
    ReadFrame("Axis Move", ini, start);
    ReadIniKeys("Mechanism Test", ini,
                {{"Move Time", &moveTime},
                 {"Move P Per", &movePPer},
                 {"Move Q Per", &moveQPer},
                 {"Move R Per", &moveRPer},
                 {"Axis Move Sample Count", &sampleCount},
                 {"Axis Move Sample Period", &samplePeriod},
                 {"Axis Move Speed", &speed},
                 {"Axis Move Accel", &accel},
                 {"Axis Move Distance", &distance},
                 {"Axis Move Tolerance", &tolerance},
                 {"Axis Move Invalid Move Dist", &invalidMoveDist}});
    progressSize = moveRPer;
}

void CSubTestAxisMove::Start()
{
    m_moveEnded = m_loggingEnded = m_stoppedByData = m_invalid = false;
    const std::string step = std::string(1, kAxes[m_axis]) + " Axis Move";
    const int bounds[4] = {progressStart, movePPer, moveQPer, moveRPer};
    ShowProgress(step, bounds[m_axis], bounds[m_axis + 1], moveTime);

    m_target[m_axis] = m_direction * distance;
    MoveRequest move;
    move.type = m_axis + 1;
    move.p1 = m_target[0];
    move.p2 = m_target[1];
    move.p3 = m_target[2];
    move.speed = speed;
    move.acceleration = accel;
    if (!SendMove(move)) {
        m_details += "MoveRejected";
        FailureEnd(kWrongDistance, m_details);
        return;
    }
    // The move has begun once the axis reports it is no longer in position.
    const int32_t axis = m_axis + 1;
    const uint32_t began = platform::win::GetTickCount();
    while (ReadParameter(336, axis) != "0" && ReadParameter(331, axis) != "0") {
        if (test != nullptr && test->Stopping())
            return;
        if (platform::win::GetTickCount() - began >= kMoveTimeoutMs) {
            MoveTimeoutEnd(m_details);
            return;
        }
        platform::win::Sleep(10);
    }
    std::vector<LogChannel> channels;
    for (int a = 0; a < 3; ++a)
        for (const char* parameter : {".331", ".336"})
            channels.push_back({std::string(1, kAxes[a]) + parameter, 1});
    for (int a = 0; a < 3; ++a)
        for (const char* parameter : {".47", ".51"})
            channels.push_back({std::string(1, kAxes[a]) + parameter, 1});
    StartLogging(DataFile(step), channels, sampleCount, samplePeriod);
}

void CSubTestAxisMove::OnData(int* rows, int* columns, double* values)
{
    if (LoggingStopped() || rows == nullptr || columns == nullptr || values == nullptr || *columns < 12)
        return;
    bool stopped = *rows > 0;
    for (int row = 0; row < *rows; ++row) {
        const double* sample = values + static_cast<std::ptrdiff_t>(row) * *columns;
        stopped = stopped && sample[2 * m_axis] != 0.0 && sample[2 * m_axis + 1] != 0.0;
        for (int a = 0; a < 3 && !m_invalid; ++a) {
            if (a == m_axis || std::fabs(sample[6 + 2 * a] - sample[7 + 2 * a]) <= invalidMoveDist)
                continue;
            m_invalid = true;
            m_details += std::string("Invalid move on ") + kAxes[a] + " axis";
        }
    }
    if (m_invalid)
        EnableServos(false, kAllPQR);
    if (stopped || m_invalid) {
        m_stoppedByData = true;
        StopLoggingOnce();
    }
}

bool CSubTestAxisMove::StepDone()
{
    if (!m_stoppedByData) {
        Post(10);
        platform::win::Sleep(500);
    }
    PositionRequest position;
    position.kind = 4;
    Send(14, position);
    char text[128];
    std::snprintf(text, sizeof text, "P=%.3f Q=%.3f R=%.3f", position.values[0], position.values[1],
                  position.values[2]);
    bool inTolerance = true;
    for (int a = 0; a < 3; ++a)
        if ((a == m_axis || m_axis == 2) && std::fabs(position.values[a] - m_target[a]) > tolerance)
            inTolerance = false;
    if (inTolerance && !m_invalid) {
        if (test != nullptr)
            test->LogSubTestResult(name, true, text);
        m_direction = 1;
        if (m_axis == 2)
            return true;
        ++m_axis;
        Start();
        return false;
    }
    if (!m_invalid && m_direction == 1) {
        EnableServos(true, kAllPQR);
        m_direction = -1;
        Start();
        return false;
    }
    m_details += text;
    FailureEnd(kWrongDistance, m_details);
    return false;
}
