/*
 * Provides what the diagnostic tests share: the two worker threads, messages to the wizard page,
 * result logging and the closing sequence. StartThreads brings up the process and scanner threads,
 * and PostBegin queues the start on the process thread. Page requests are posted as pointers and,
 * where an answer is needed, waited for through an atomic done flag that m_stop can interrupt.
 * Measured data arrives in OnDataReady and is handed to the current sub-test on the process
 * thread. Finish retires both threads before it tells the page that the test has ended.
 */
#include "MobrelDiags/Tests/DiagTest.h"

#include <memory>
#include <vector>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/SubTests/SubTest.h"
#include "outside/vxcontroller/ServerLogSource.h"
#include "outside/vxcontroller/VxServer.h"
#include "platform/win/Constants.h"
#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"

namespace pw = platform::win;

// CChainTest also uses its entry as the ini section name, so changing a text here changes where
// those settings are looked up.
const char* const TestNames[6] = {"Connection Test", "Mechanism Test",     "Probe Test",
                                  "Styli Test",      "Repeatability Test", "Finished"};

namespace {

constexpr std::size_t kServerLogChars = 24999;
// 16,777,216 values, or 128 MiB of doubles. The limit also keeps the count within int32_t for the
// CopyValues call.
constexpr std::size_t kMaxBlockValues = std::size_t(1) << 24;
const char* const kConnection = "Connection";

std::string SubTestTitle(const std::string& name) { return "Sub Test \"" + name + "\""; }

} // namespace

CDiagTest::CDiagTest() = default;

CDiagTest::~CDiagTest() { StopThreads(); }

// Both threads are created suspended so that their links are set before they run. The process
// thread comes first because the scanner thread is given its pointer. The atomic pointers are
// published after a successful creation, while the unique_ptr members keep ownership.
void CDiagTest::StartThreads()
{
    m_process = std::make_unique<CThreadProcess>();
    if (m_process->CreateSuspended()) {
        m_process->SetTest(this);
        m_process->Resume();
        processThread = m_process.get();
    }
    m_scanner = std::make_unique<CThreadScanner>();
    if (m_scanner->CreateSuspended()) {
        m_scanner->SetProcessThread(processThread.load());
        m_scanner->Resume();
        scannerThread = m_scanner.get();
    }
}

void CDiagTest::PostBegin()
{
    if (CThreadProcess* thread = processThread.load(); page != nullptr && thread != nullptr)
        thread->Post(0, 0);
}

void CDiagTest::StopThreads()
{
    // Set before the threads are stopped: a handler sitting in WaitDone sees it within about 10 ms
    // and returns, which lets its thread finish.
    m_stop = true;
    scannerThread = nullptr;
    processThread = nullptr;
    // The scanner thread first: it posts to the process thread.
    if (m_scanner)
        m_scanner->Stop();
    if (m_process)
        m_process->Stop();
}

// True means that the message was queued, not that it was handled, so whatever the payload points
// to has to stay alive beyond this call.
bool CDiagTest::PostPage(uintptr_t code, intptr_t payload)
{
    return page != nullptr && pw::PostMessageA(page, pw::WM_APP, code, payload);
}

bool CDiagTest::WaitDone(const std::atomic<bool>& done) const
{
    while (!done.load()) {
        if (m_stop.load())
            return false;
        pw::Sleep(10);
    }
    return true;
}

// Returns -1 when there is no page, the post fails or the test is stopped while waiting. The done
// flag is cleared before posting, as clearing it later could wipe out an answer already given.
int CDiagTest::AskAction(ActionRequest& request)
{
    request.done = false;
    if (!PostPage(kPageAction, reinterpret_cast<intptr_t>(&request)) || !WaitDone(request.done))
        return -1;
    return request.result;
}

void CDiagTest::ShowProgress(ProgressStep& step)
{
    step.done = false;
    if (PostPage(kPageProgress, reinterpret_cast<intptr_t>(&step)))
        WaitDone(step.done);
}

void CDiagTest::OnDataReady(vx::IVxDataBlock* block)
{
    CThreadProcess* thread = processThread.load();
    if (block == nullptr || thread == nullptr)
        return;
    int32_t rows = 0;
    int32_t columns = 0;
    if (block->Rows(&rows) < 0 || block->Columns(&columns) < 0 || rows <= 0 || columns <= 0)
        return;
    // Widened before multiplying: 50,000 rows by 50,000 columns is 2,500,000,000, which would
    // overflow int32_t.
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    if (count > kMaxBlockValues)
        return;
    // The values are copied out now, so the queued task does not need the block. The lambda shares
    // ownership of the vector, which keeps it alive until the task is gone.
    auto values = std::make_shared<std::vector<double>>(count);
    if (block->CopyValues(values->data(), static_cast<int32_t>(count)) < 0)
        return;
    thread->PostTask([this, rows, columns, values] {
        // Looked up when the task runs, so a block goes to the sub-test current at that moment, or
        // is dropped if there is none.
        if (currentSubTest == nullptr)
            return;
        // OnData takes non-const pointers, while values captured by copy are const inside this
        // lambda.
        int r = rows;
        int c = columns;
        currentSubTest->OnData(&r, &c, values->data());
    });
}

void CDiagTest::ShowStep(const std::string& label, int from, int to, int seconds)
{
    if (page == nullptr)
        return;
    ProgressStep step;
    step.label = label;
    step.overallFrom = from;
    step.overallTo = to;
    step.stepFrom = 0;
    step.stepTo = 100;
    step.seconds = seconds;
    ShowProgress(step);
}

void CDiagTest::LogStarted(const std::string& name) { DiagLog(name + " Started  " + std::string(70, '*'), ""); }

void CDiagTest::LogConnectedMachine()
{
    DiagLog("CONNECTED SCANNING MACHINE", "SN = " + serialNumber);
    CaptureServerLog();
}

void CDiagTest::LogSubTestResult(const std::string& name, bool passed, const std::string& detail)
{
    std::string text = passed ? "Passed" : "Failed";
    if (!detail.empty())
        text += "\n" + detail;
    DiagLog(SubTestTitle(name), text);
    // The log receives the full detail but the report just its first line. Without a line break,
    // find returns npos and substr keeps the whole text.
    const std::string firstLine = detail.substr(0, detail.find('\n'));
    DiagReport("  " + name + (passed ? ": Passed" : ": Failed") + (firstLine.empty() ? "" : ", " + firstLine));
    if (!passed)
        TheApp().allTestsPassed = false;
}

// Writes to the report alone and leaves allTestsPassed untouched, even for a failed step.
void CDiagTest::ReportStep(const std::string& label, bool passed, const std::string& detail)
{
    DiagReport("  " + label + (passed ? ": Passed" : ": Failed") + (detail.empty() ? "" : ", " + detail));
}

// Unlike LogSubTestResult, the verdict goes to the report and the detail to the log, neither
// holding both. A failure still clears allTestsPassed.
void CDiagTest::LogSubTestNote(const std::string& name, bool passed, const std::string& detail)
{
    DiagLog(SubTestTitle(name), detail.empty() ? std::string() : "\n" + detail);
    DiagReport("  " + name + (passed ? ": Passed" : ": Failed"));
    if (!passed)
        TheApp().allTestsPassed = false;
}

void CDiagTest::CaptureServerLog() { DiagLog("VXUSB LOG", GetServerLogText()); }

std::string CDiagTest::GetServerLogText()
{
    const std::shared_ptr<IServerLogSource> source = ServerLogSource();
    if (!source->Present())
        return {};
    return source->ReadAndClear(kServerLogChars);
}

void CDiagTest::Finish(std::string problem, std::string instructions, bool passed)
{
    if (m_scanner) {
        scannerThread = nullptr;
        // Joined, so the controller's sinks can no longer call into the test.
        m_scanner->Stop();
    }
    // The exchange takes the pointer out and tests it in one step, so a repeated call does not ask
    // the thread to quit again.
    if (processThread.exchange(nullptr) != nullptr) {
        // Finish runs on the process thread: it ends after this handler; StopThreads joins it.
        m_process->Quit();
    }
    if (!passed) {
        ActionRequest action;
        action.text = std::move(problem);
        action.instructions = std::move(instructions);
        action.buttons = 1;
        AskAction(action);
    }
    // Posted last, after a failure's action request has been answered or given up.
    PostPage(kPageEnded, passed ? 1 : 0);
}

// Statuses 11 to 15 have their own texts. Any other value, such as 16 or a negative status turned
// unsigned, finishes as failed with empty texts.
void CDiagTest::ReportConnectionFailure(unsigned status)
{
    switch (status) {
    case 11:
        LogSubTestResult(kConnection, false, "No VXUSB");
        Finish(LoadDiagString(1100), LoadDiagString(1000), false);
        return;
    case 12: {
        LogSubTestResult(kConnection, false, "No scanning machine Found");
        ActionRequest question;
        question.text = LoadDiagString(1202);
        question.buttons = 2;
        // Answer 3 selects the power light texts. Every other result takes the USB branch,
        // including the -1 of a question that could not be asked.
        if (AskAction(question) == 3) {
            LogSubTestResult(kConnection, false, "No Power Light");
            Finish(LoadDiagString(1104), LoadDiagString(1004), false);
        } else {
            LogSubTestResult(kConnection, false, "USB");
            Finish(LoadDiagString(1105), LoadDiagString(1005) + LoadDiagString(1001), false);
        }
        return;
    }
    case 13:
        LogSubTestResult(kConnection, false, "ControllerInfo Timed Out");
        Finish(LoadDiagString(1102), LoadDiagString(1002), false);
        return;
    case 14:
        DiagLog("TEST BOOT ERROR TIME", "");
        LogSubTestResult(kConnection, false, "Boot Error");
        CaptureServerLog();
        Finish(LoadDiagString(1102), LoadDiagString(1002), false);
        return;
    case 15:
        CaptureServerLog();
        LogSubTestResult(kConnection, false, "Booting Timed Out");
        Finish(LoadDiagString(1102), LoadDiagString(1002), false);
        return;
    default: Finish("", "", false); return;
    }
}
