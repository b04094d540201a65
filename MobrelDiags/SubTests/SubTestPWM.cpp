#include <cstdint>
#include <sstream>
#include <string>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "platform/file/file_read.h"

namespace {

// A move file is a few thousand lines of moves.
constexpr std::uint64_t kMaxMoveFileBytes = std::uint64_t(64) << 20;

constexpr int32_t kAllPQR = 4;
constexpr int32_t kAllXYZ = 5;
constexpr int kMoveFault = 1111;
constexpr int kDriveLimits = 1112;
const char* const kBlockNames[2] = {"Fast", "Slow"};

const std::vector<LogChannel>& PwmChannels()
{
    static const std::vector<LogChannel> channels{
        {"PWMOutput1.0", 3}, {"PWMOutput2.0", 3}, {"PWMOutput3.0", 3}, {"P.47", 1}, {"P.51", 1}, {"Q.47", 1},
        {"Q.51", 1},         {"R.47", 1},         {"R.51", 1},         {"X.51", 1}, {"Y.51", 1}, {"Z.51", 1}};
    return channels;
}

void AddRows(PwmExtremes& extremes, const int* rows, const int* columns, const double* values)
{
    if (rows == nullptr || columns == nullptr || values == nullptr || *columns < 9)
        return;
    for (int row = 0; row < *rows; ++row)
        extremes.Add(values + static_cast<std::ptrdiff_t>(row) * *columns);
}

} // namespace

void CPwmSubTest::ReadPwmSettings(const std::string& ini)
{
    failThenStop = ReadFailThenStop(ini);
    ReadIniKeys("Mechanism Test", ini,
                {{"Following Error Min", &followingErrorMin}, {"Following Error Max", &followingErrorMax}});
    drive.Read(ini);
}

void CPwmSubTest::ReadBand()
{
    CDiagsApp& app = TheApp();
    app.controllerConfigFile = app.controllerFolder + "/config/Pravik90M.ini";
    m_band = DriveBand::Read(drive, app.controllerConfigFile);
}

void CSubTestPWMTraverse::ReadSettings(const std::string& ini, int* start)
{
    const char* section = "PWM SubTest";
    ReadFrame("PWM Traverse", ini, start, section);
    for (int b = 0; b < 2; ++b) {
        const std::string prefix = std::string(kBlockNames[b]) + " ";
        Block& block = blocks[b];
        CDiagsApp::ReadIniInt(section, (prefix + "Sample Count").c_str(), block.sampleCount, ini);
        CDiagsApp::ReadIniInt(section, (prefix + "Sample Period").c_str(), block.samplePeriod, ini);
        CDiagsApp::ReadIniDouble(section, (prefix + "Up Distance").c_str(), block.upDistance, ini);
        CDiagsApp::ReadIniDouble(section, (prefix + "Down Distance").c_str(), block.downDistance, ini);
        CDiagsApp::ReadIniDouble(section, (prefix + "Speed").c_str(), block.speed, ini);
        CDiagsApp::ReadIniDouble(section, (prefix + "Accel").c_str(), block.accel, ini);
    }
    ReadPwmSettings(ini);
}

void CSubTestPWMTraverse::SetReference(const double* monitoringWindow, const CMaPoint* start)
{
    KeepWindow(monitoringWindow);
    if (start != nullptr)
        m_start = *start;
}

void CSubTestPWMTraverse::Start()
{
    if (!m_begun) {
        m_begun = true;
        ShowProgress();
        ReadBand();
        for (PwmExtremes& extremes : m_extremes)
            extremes.Reset(m_band, followingErrorMin, followingErrorMax);
    }
    RunPhase();
}

bool CSubTestPWMTraverse::RunPhase()
{
    const Block& block = blocks[m_phase / 2];
    const bool up = m_phase % 2 == 0;
    if (up) {
        m_loggingEnded = false;
        const std::vector<LogChannel>& all = PwmChannels();
        StartLogging(DataFile(name + " " + kBlockNames[m_phase / 2]),
                     std::vector<LogChannel>(all.begin(), all.begin() + 9), block.sampleCount, block.samplePeriod);
    }
    m_moveEnded = false;
    const double offset = up ? block.upDistance : block.downDistance;
    MoveRequest move;
    move.type = 4;
    move.p1 = m_start.x() + offset;
    move.p2 = m_start.y() + offset;
    move.p3 = m_start.z() + offset;
    move.speed = block.speed;
    move.acceleration = block.accel;
    if (!SendWithRetry([&] { return SendMove(move); }, failThenStop, kAllPQR, "Move Rejected\n", m_details)) {
        m_rejected = true;
        StopLoggingOnce();
        return Evaluate();
    }
    return false;
}

void CSubTestPWMTraverse::OnData(int* rows, int* columns, double* values)
{
    if (!m_finished)
        AddRows(m_extremes[m_phase / 2], rows, columns, values);
}

bool CSubTestPWMTraverse::OnMoveDone(long status)
{
    if (m_finished)
        return false;
    if (status != 1) {
        m_moveFailed = m_moveEnded = true;
        StopLoggingOnce();
        return m_loggingEnded && Evaluate();
    }
    if (m_phase % 2 == 0) {
        ++m_phase;
        return RunPhase();
    }
    m_moveEnded = true;
    StopLoggingOnce();
    return m_loggingEnded && OnLoggingDone();
}

bool CSubTestPWMTraverse::OnLoggingDone()
{
    if (m_finished)
        return false;
    m_loggingEnded = true;
    if (!m_moveEnded)
        return false;
    if (m_moveFailed || m_phase == 3)
        return Evaluate();
    m_phase = 2;
    return RunPhase();
}

bool CSubTestPWMTraverse::Evaluate()
{
    bool passed = !m_rejected;
    std::string reports;
    for (int b = 0; b < 2; ++b) {
        bool blockPassed = true;
        reports += m_extremes[b].Report(kBlockNames[b], m_band, followingErrorMin, followingErrorMax, blockPassed);
        passed = passed && blockPassed;
    }
    return Conclude(passed, reports, m_rejected ? kMoveFault : kDriveLimits);
}

CSubTestPWMVolume::~CSubTestPWMVolume() = default;

void CSubTestPWMVolume::ReadSettings(const std::string& ini, int* start)
{
    const char* section = "Volume SubTest";
    ReadFrame("PWM Volume", ini, start, section);
    ReadIniKeys(
        section, ini,
        {{"Sample Count", &sampleCount}, {"Sample Period", &samplePeriod}, {"Speed", &speed}, {"Accel", &accel}});
    CDiagsApp::ReadIniString(section, "Move File", moveFile, ini);
    ReadPwmSettings(ini);
}

void CSubTestPWMVolume::SetReference(const double* monitoringWindow) { KeepWindow(monitoringWindow); }

void CSubTestPWMVolume::Start()
{
    if (!m_begun) {
        m_begun = true;
        // A file that cannot be read (missing, not a regular file, too large) reads as empty.
        std::string moves;
        if (!platform::file::ReadWholeFile(TheApp().programFolder + "/" + moveFile, &moves, kMaxMoveFileBytes))
            moves.clear();
        m_file = std::make_unique<std::istringstream>(std::move(moves));
        m_reader = std::make_unique<MoveFileReader>(*m_file);
        ShowProgress();
        ReadBand();
        m_extremes.Reset(m_band, followingErrorMin, followingErrorMax);
    }
    NextMove();
}

bool CSubTestPWMVolume::NextMove()
{
    MoveLine line;
    if (m_reader == nullptr || !m_reader->Next(line)) {
        m_reader.reset();
        m_file.reset();
        return Evaluate();
    }
    ++m_moves;
    m_moveEnded = m_loggingEnded = m_moveFailed = false;
    StartLogging(DataFile(name + " " + std::to_string(m_moves)), PwmChannels(), sampleCount, samplePeriod);
    const double* v = line.values;
    std::function<bool()> send;
    MoveRequest move;
    CircleMoveRequest circle;
    if (line.circle) {
        circle.first = CMaPoint(v[0], v[1], v[2]);
        circle.second = CMaPoint(v[3], v[4], v[5]);
        for (int i = 0; i < 3; ++i)
            circle.vector[i] = v[6 + i];
        circle.speed = speed;
        circle.acceleration = accel;
        send = [&] { return SendCircle(circle); };
    } else {
        move.type = 5;
        move.p1 = v[0];
        move.p2 = v[1];
        move.p3 = v[2];
        move.speed = speed;
        move.acceleration = accel;
        send = [&] { return SendMove(move); };
    }
    if (!SendWithRetry(send, failThenStop, kAllXYZ, "Move Rejected.\n", m_details)) {
        m_rejected = true;
        StopLoggingOnce();
        return Evaluate();
    }
    return false;
}

void CSubTestPWMVolume::OnData(int* rows, int* columns, double* values)
{
    if (!m_finished)
        AddRows(m_extremes, rows, columns, values);
}

bool CSubTestPWMVolume::OnMoveDone(long status)
{
    if (m_finished)
        return false;
    m_moveEnded = true;
    m_moveFailed = status != 1;
    if (!m_loggingEnded) {
        StopLoggingOnce();
        return false;
    }
    return StepDone();
}

bool CSubTestPWMVolume::StepDone() { return m_moveFailed ? Evaluate() : NextMove(); }

bool CSubTestPWMVolume::Evaluate()
{
    bool passed = false;
    const std::string report = m_extremes.Report("Volume", m_band, followingErrorMin, followingErrorMax, passed);
    return Conclude(passed && !m_rejected, report, kDriveLimits);
}
