#include "MobrelDiags/SubTests/SubTest.h"

#include <cstdio>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/Tests/DiagTest.h"
#include "MobrelDiags/Threads/MessageThread.h"
#include "platform/ini/ini_file.h"
#include "platform/win/Constants.h"
#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"

namespace pw = platform::win;

namespace {

constexpr int32_t kAllPQR = 4;
constexpr int kInstructions = 1006;

} // namespace

bool ReadFailThenStop(const std::string& ini)
{
    std::string text;
    bool missing = false;
    if (!CDiagsApp::ReadIniString("Mechanism Test", "Fail Then Stop Test", text, missing, ini) || missing)
        return true;
    bool value = true;
    CDiagsApp::ReadIniBool("Mechanism Test", "Fail Then Stop Test", value, ini);
    return value;
}

void ReadIniKeys(const char* section, const std::string& ini, std::initializer_list<IniKey> keys)
{
    for (const IniKey& k : keys) {
        if (k.whole != nullptr)
            CDiagsApp::ReadIniInt(section, k.key, *k.whole, ini);
        else
            CDiagsApp::ReadIniDouble(section, k.key, *k.real, ini);
    }
}

CSubTest::CSubTest(CDiagTest* owner, pw::HWND page, MessageThread* process, MessageThread* controller)
    : progressPage(page), test(owner), processThread(process), controllerThread(controller)
{}

CSubTest::~CSubTest() = default;

void CSubTest::ReadSettings(const std::string&, int* start)
{
    if (start != nullptr)
        progressStart = *start;
}

void CSubTest::OnData(int*, int*, double*) {}
bool CSubTest::OnLoggingDone() { return false; }
bool CSubTest::OnMoveDone(long) { return false; }
int CSubTest::GetProgressEnd() { return progressSize; }
void CSubTest::PrepareMoves() {}

bool CSubTest::Send(int code, ScannerRequest& request)
{
    request.done = false;
    if (controllerThread == nullptr || !controllerThread->Post(code, reinterpret_cast<intptr_t>(&request)))
        return false;
    // Not bounded by the test's stop: the record lives here until the scanner
    // thread has set the flag or has ended (its queue is then drained without
    // touching the record).
    while (!request.done.load()) {
        if (controllerThread->Ended())
            return false;
        pw::Sleep(10);
    }
    return test == nullptr || !test->Stopping();
}

void CSubTest::Post(int code)
{
    if (controllerThread != nullptr)
        controllerThread->Post(code, 0);
}

void CSubTest::ShowProgress(const std::string& label, int from, int to, int seconds)
{
    if (progressPage != nullptr && test != nullptr)
        test->ShowStep(label, from, to, seconds);
}

std::string CSubTest::DataFile(const std::string& base) { return TheApp().resultsFolder + "/" + base + ".Log"; }

void CSubTest::StartLogging(const std::string& file, const std::vector<LogChannel>& channels, int sampleCount,
                            int samplePeriod)
{
    DataLoggerRequest request;
    ClearDataLoggerRequest(request);
    request.name = file;
    for (const LogChannel& channel : channels) {
        if (request.channelCount == DataLoggerRequest::kChannels)
            break;
        request.channelNames[request.channelCount] = channel.name;
        request.channelKinds[request.channelCount] = channel.kind;
        ++request.channelCount;
    }
    request.sampleCount = sampleCount;
    request.samplePeriod = samplePeriod;
    request.receiver = test;
    m_stopPosted = false;
    Send(11, request);
}

void CSubTest::StopLoggingOnce()
{
    if (m_stopPosted)
        return;
    m_stopPosted = true;
    Post(12);
}

void CSubTest::EnableServos(bool on, int32_t selector)
{
    AxisEnableRequest request;
    request.on = on;
    request.selector = selector;
    Send(13, request);
}

std::string CSubTest::ReadParameter(int32_t id, int32_t axis)
{
    ParameterRequest request;
    request.parameterId = id;
    request.read = true;
    request.axis = axis;
    if (!Send(15, request))
        return {};
    return request.result;
}

void CSubTest::WriteParameter(int32_t id, int32_t axis, const std::string& value)
{
    ParameterRequest request;
    request.parameterId = id;
    request.write = true;
    request.axis = axis;
    request.value = value;
    Send(15, request);
}

bool CSubTest::AxisFault()
{
    bool fault = false;
    for (int32_t axis = 1; axis <= 3; ++axis)
        fault = ReadParameter(11, axis) != "0x0" || fault;
    return fault;
}

bool CSubTest::SendMove(MoveRequest& move)
{
    move.accepted = false;
    return Send(6, move) && move.accepted.load();
}

bool CSubTest::WaitMoveDone(int code)
{
    const uint32_t began = pw::GetTickCount();
    for (;;) {
        // The query's flag takes the move-done state, so a task queued behind it
        // tells that it was answered; both stay alive with the task until then.
        auto query = std::make_shared<ScannerRequest>();
        auto answered = std::make_shared<std::atomic<bool>>(false);
        if (controllerThread == nullptr || !controllerThread->Post(code, reinterpret_cast<intptr_t>(query.get())) ||
            !controllerThread->PostTask([query, answered] { *answered = true; }))
            return false;
        while (!answered->load()) {
            if (controllerThread->Ended())
                return false;
            pw::Sleep(10);
        }
        if (query->done.load())
            return true;
        if (test != nullptr && test->Stopping())
            return false;
        if (pw::GetTickCount() - began >= kMoveTimeoutMs) {
            m_moveTimedOut = true;
            return false;
        }
        pw::Sleep(20);
    }
}

bool CSubTest::WaitUntil(const std::function<bool()>& ready)
{
    const uint32_t began = pw::GetTickCount();
    while (!ready()) {
        if (test != nullptr && test->Stopping())
            return false;
        if (pw::GetTickCount() - began >= kMoveTimeoutMs) {
            m_moveTimedOut = true;
            return false;
        }
        pw::Sleep(10);
    }
    return true;
}

bool CSubTest::SendCircle(CircleMoveRequest& move)
{
    move.accepted = false;
    return Send(8, move) && move.accepted.load();
}

bool CSubTest::SendWithRetry(const std::function<bool()>& send, bool failThenStop, int32_t selector,
                             const char* rejectedText, std::string& details)
{
    if (send())
        return true;
    if (!failThenStop) {
        details += "Move Rejected  - Attempting Retry.\n";
        EnableServos(true, selector);
        if (send())
            return true;
    }
    details += rejectedText;
    return false;
}

void CSubTest::Prompt(const std::string& text)
{
    if (progressPage == nullptr)
        return;
    PromptRequest prompt;
    prompt.text = text;
    if (!pw::PostMessageA(progressPage, pw::WM_APP, kPagePrompt, reinterpret_cast<intptr_t>(&prompt)))
        return;
    while (!prompt.done.load() && (test == nullptr || !test->Stopping()))
        pw::Sleep(10);
}

bool CSubTest::MoveAndWait(MoveRequest& move)
{
    if (!SendMove(move))
        return false;
    return WaitMoveDone(7) || !m_moveTimedOut;
}

bool CSubTest::MoveAndWait(CircleMoveRequest& move)
{
    if (!SendCircle(move))
        return false;
    return WaitMoveDone(9) || !m_moveTimedOut;
}

void CSubTest::EndTest(int title, bool passed)
{
    endedTest = true;
    if (test != nullptr)
        test->Finish(LoadDiagString(title), LoadDiagString(kInstructions), passed);
}

void CSubTest::FailureEnd(int title, const std::string& details, bool note)
{
    EnableServos(false, kAllPQR);
    if (test != nullptr) {
        if (note)
            test->LogSubTestNote(name, false, details);
        else
            test->LogSubTestResult(name, false, details);
    }
    EndTest(title, false);
}

void CSubTest::MoveTimeoutEnd(const std::string& details) { FailureEnd(1111, details); }

double CSubTest::ReadMonitoringWindow() { return platform::ini::atof(ReadParameter(159, 1).c_str()); }

void CSubTest::WriteMonitoringWindow(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    for (int32_t axis = 1; axis <= 3; ++axis)
        WriteParameter(159, axis, text);
}

bool CSubTest::EveryColumnSeen(const int* rows, const int* columns, const double* values, int count)
{
    if (rows == nullptr || columns == nullptr || values == nullptr || *columns < count)
        return false;
    for (int column = 0; column < count; ++column) {
        bool seen = false;
        for (int row = 0; row < *rows && !seen; ++row)
            seen = values[static_cast<std::ptrdiff_t>(row) * *columns + column] != 0.0;
        if (!seen)
            return false;
    }
    return true;
}
