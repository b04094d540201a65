/*
 * Takes a probe through calibration, sphere location, damping and sphere measurement, with figures
 * from earlier steps feeding later ones. Events and logging-done notifications lead to Advance,
 * which logs the results of the step just finished, fills the fields of later sub-tests and only
 * then runs the next step. Steps 1 and 2 also have a time limit, kept by a task that re-posts
 * itself. Setting step to 0 marks the end: Advance then does nothing and the watch stops.
 */
#include "MobrelDiags/Tests/ProbeTest.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "MobrelDiags/DiagsApp.h"
#include "platform/file/file_read.h"
#include "platform/ini/ini_file.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_thread.h"

namespace pw = platform::win;

namespace {

// The controller's results file holds a few numbers.
constexpr std::uint64_t kMaxResultsBytes = std::uint64_t(1) << 20;

// Matches the 0x0080 entry of kCalibrationBits, so a timeout takes the same path as an error from
// the server: Watch sends -128, and OnSubTestEvent turns it back into 0x80.
constexpr int32_t kCommandFailed = 0x80;

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0, double d = 0.0)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

} // namespace

const CalibrationBitText kCalibrationBits[13] = {
    {0x0001, "Calibration Error:- CAL_ABORTED", false},
    {0x0002, "Calibration Error:- CAL_PROBE_ERROR", false},
    {0x0004, "Calibration Error:- CAL_MOTION_ERROR", false},
    {0x0008, "Calibration Error:- CAL_AXIS_GROUP_ERROR", false},
    {0x0010, "Calibration Error:- CAL_DATA_LOGGER_ERROR", false},
    {0x0020, "Surface Not Found\nEnsure Stylus and Calibration Ball are loaded", true},
    {0x0040, "Calibration Error:- CAL_UNEXPECTED_HIT", false},
    {0x0080, "Calibration Error:- CAL_COMMAND_FAILED", false},
    {0x0100, "Calibration Optimiser error\nEnsure Calibration ball is tight", true},
    {0x0200, "Calibration Error:- CAL_BAD_PARAMETER", false},
    {0x0400, "Calibration Error:- CAL_FILE_ERROR", false},
    {0x0800, "Calibration Error:- CAL_INVALID_SPHERE_RADIUS", false},
    {0x8000, "Calibration Error:- CAL_TERMINATED", false},
};

void ReadCalibrationResults(std::istream& in, double out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = 0.0;
    std::string line;
    bool header = false;
    while (!header && std::getline(in, line))
        header = line.find("\"X\",\"Y\",\"Z\",\"R\"") != std::string::npos;
    if (!header || !std::getline(in, line))
        return;
    // For a line "10,20" the first pass reads 10 and moves at to 3; the second reads 20, finds no
    // comma and returns, leaving Z and R at 0. at never passes the terminating null, since it is
    // at most one past a found comma.
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        out[i] = platform::ini::atof(line.c_str() + at);
        const std::size_t comma = line.find(',', at);
        if (comma == std::string::npos)
            return;
        at = comma + 1;
    }
}

void CProbeTest::CreateSubTests(CThreadProcess* process, CThreadScanner* scanner)
{
    // Damping() and Measure() cast entries 2 and 3 of this list, so those two must stay third and
    // fourth.
    Add<CProbeCalibrateSubTest>(process, scanner);
    Add<CSphereLocationSubTest>(process, scanner);
    Add<CDampingSubTest>(process, scanner);
    Add<CMeasureSphereXYSubTest>(process, scanner);
}

void CProbeTest::OnScannerStatus(int status)
{
    if (status == 7) {
        ReportStep("Connect", true, "");
        RunWatched(1);
    } else if (status >= 8 && status <= 10)
        DiagLog(TestNames[2], "Error:- Invalid Scanner Status");
    else if (static_cast<unsigned>(status) > 10)
        ReportConnectionFailure(static_cast<unsigned>(status));
}

void CProbeTest::OnSubTestEvent(int code)
{
    if (code == 7) {
        Advance();
        return;
    }
    if (code >= 0)
        return;
    const int32_t bits = -code;
    // Several bits can be set at once: code -33 gives 0x21, which logs CAL_ABORTED and then the
    // missing surface, the latter with a box.
    for (const CalibrationBitText& entry : kCalibrationBits)
        if ((bits & entry.bit) != 0)
            ReportCalibrationError(entry.text, entry.box);
    if (current != nullptr)
        ReportStep(current->name, false, "");
    // Cleared before Finish, so a pending watch sees another step and ends, and a late event 7
    // advances nothing.
    step = 0;
    Finish(TestNames[2], "Calibration Failure", false);
}

void CProbeTest::OnSubTestStep()
{
    if (current != nullptr && current->OnLoggingDone())
        Advance();
}

void CProbeTest::ReportCalibrationError(const std::string& text, bool showBox)
{
    if (showBox)
        pw::MessageBoxA(nullptr, text.c_str(), "MobrelDiags", pw::MB_OK);
    DiagLog("Probe Calibration", text);
}

void CProbeTest::RunWatched(int next)
{
    Run(next);
    // The server's own procedures report by event only.
    if (step == next && next <= 2 && current != nullptr && !current->endedTest)
        Watch(next, pw::GetTickCount());
}

void CProbeTest::Watch(int watched, uint32_t began)
{
    CThreadProcess* thread = processThread.load();
    if (thread == nullptr || step != watched || Stopping())
        return;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // is 512 ms.
    if (pw::GetTickCount() - began >= kProcedureTimeoutMs) {
        OnSubTestEvent(-kCommandFailed);
        return;
    }
    // Waiting in a loop here would block the process thread. A new task per poll joins the end of
    // the queue, so messages already waiting are handled first; began is passed on unchanged, so
    // the limit counts from the start of the step.
    thread->PostTask([this, watched, began] {
        pw::Sleep(20);
        Watch(watched, began);
    });
}

void CProbeTest::Advance()
{
    const std::string ini = TheApp().IniPath();
    switch (step) {
    case 1: {
        double values[4] = {};
        std::string results;
        if (platform::file::ReadWholeFile(TheApp().resultsFolder + "/results", &results, kMaxResultsBytes)) {
            std::istringstream file(results);
            ReadCalibrationResults(file, values);
        }
        double ball = 0.0;
        CDiagsApp::ReadIniDouble("Calibration Ball", "Diameter", ball, ini);
        // R is taken as ball radius plus stylus radius: with R 15 and a ball of 25, the probe
        // diameter is 30 - 25 = 5 and the stylus radius 2.5.
        const double probe = 2.0 * values[3] - ball;
        DiagLog("Probe Calibration",
                Format("Calibration Ball Centre %8.3f, %8.3f, %8.3f\nMeasured Probe Diameter %8.3f\n", values[0],
                       values[1], values[2], probe));
        ReportStep(current->name, true, Format("probe diameter %.3f", probe));
        Damping()->stylusRadius = probe * 0.5;
        Measure()->stylusRadius = probe * 0.5;
        RunWatched(2);
        return;
    }
    case 2:
        DiagLog("Sphere Location",
                Format("Measured Ball Centre    %8.3f, %8.3f, %8.3f\nMeasured Sphere Diameter %8.3f\n", sphereX,
                       sphereY, sphereZ, 2.0 * sphereRadius));
        ReportStep(current->name, true, Format("sphere diameter %.3f", 2.0 * sphereRadius));
        Damping()->sphereX = sphereX;
        Damping()->sphereY = sphereY;
        Damping()->sphereZ = sphereZ;
        Damping()->sphereRadius = sphereRadius;
        Run(3);
        return;
    case 3: {
        char text[128];
        std::snprintf(text, sizeof text, "Probe Settle Time    %8d\nProbe Settle Value   %8.3f\n",
                      Damping()->settleTime, Damping()->settleValue);
        DiagLog("Probe Damping", text);
        ReportStep(current->name, true, "settle time " + std::to_string(Damping()->settleTime));
        Measure()->sphereX = sphereX;
        Measure()->sphereY = sphereY;
        Measure()->sphereZ = sphereZ;
        Measure()->sphereRadius = sphereRadius;
        Run(4);
        return;
    }
    case 4: {
        CMeasureSphereXYSubTest* measure = Measure();
        // Subtracting both radii leaves only the deviation: with a sphere radius of 12.5 and a
        // stylus radius of 2.5, a minimum of 14.998 gives -0.002 and a maximum of 15.003 gives
        // 0.003.
        const double low = measure->minRadius - measure->sphereRadius - measure->stylusRadius;
        const double high = measure->maxRadius - measure->sphereRadius - measure->stylusRadius;
        char text[128];
        std::snprintf(text, sizeof text, "Minimum Sphere Error    %8.3f\nMaximum Sphere Error    %8.3f\n", low, high);
        DiagLog("Measure Sphere", text);
        ReportStep(current->name, true, Format("sphere error %.3f to %.3f", low, high));
        step = 0;
        current->PrepareMoves();
        Finish("", "", true);
        return;
    }
    default: return;
    }
}
