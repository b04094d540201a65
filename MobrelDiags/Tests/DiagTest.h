// The frame of the three top-level tests: the page protocol, the log entries, the server-log
// capture, the reaction to connection failures and the end of a test.
//
// A running test owns two threads: the process thread runs all of its logic, the scanner
// thread owns the controller client. Everything a test shows goes to the progress page as
// WM_APP posts (code in wParam): 0 a heap text for a box, 1 a PromptRequest, 2 an
// ActionRequest, 3 the end (1 passed), 4 a ProgressStep; for 1, 2 and 4 the poster waits for
// the record's done flag, polling every 10 ms.
//
// Lifetime: Finish joins the scanner thread, so no data event reaches the test afterwards.
// StopThreads (the DiagTestPtr deleter calls it before the test's destructors run) sets the
// stop flag, which ends every wait, then quits and joins both threads.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "MobrelDiags/Threads/ThreadProcess.h"
#include "MobrelDiags/Threads/ThreadScanner.h"
#include "platform/win/win_window.h"

namespace vx {
class IVxDataBlock;
}
class CSubTest;

struct PromptRequest {
    std::string text;
    std::atomic<bool> done{false};
};

struct ActionRequest {
    std::string text; // the problem
    std::string instructions;
    std::atomic<bool> done{false};
    int buttons = 1; // 1: one "OK"; 2: "Yes" and "No"
    int result = -1; // 1 "Yes", 2 "OK", 3 "No", -1 closed otherwise
};

struct ProgressStep {
    int fallbackPosition = 0; // the overall bar's position when overallTo is below 1
    std::string label;
    int overallFrom = 0;
    int overallTo = 0;
    int stepFrom = 0;
    int stepTo = 0;
    int seconds = 0;
    std::atomic<bool> done{false};
};

// Codes of the page messages.
enum PageCode : uintptr_t { kPageBox = 0, kPagePrompt = 1, kPageAction = 2, kPageEnded = 3, kPageProgress = 4 };

// Indexed by the page's test number: the three tests, two without a build, and "Finished".
extern const char* const TestNames[6];

class CDiagTest {
public:
    CDiagTest();
    virtual ~CDiagTest();
    CDiagTest(const CDiagTest&) = delete;
    CDiagTest& operator=(const CDiagTest&) = delete;

    int deviceCount = 0;
    std::string serialNumber;
    std::string controllerVersion;
    std::string configVersion;
    double sphereX = 0.0, sphereY = 0.0, sphereZ = 0.0, sphereRadius = 0.0;
    platform::win::HWND wizard = nullptr;
    platform::win::HWND page = nullptr; // null: the test never begins
    // The sub-test that takes the data; set and read on the process thread only.
    CSubTest* currentSubTest = nullptr;
    std::atomic<CThreadProcess*> processThread{nullptr}; // null once stopped
    std::atomic<CThreadScanner*> scannerThread{nullptr}; // null once stopped

    virtual void Start(platform::win::HWND wizardWindow, platform::win::HWND pageWindow) = 0;
    virtual void Begin() = 0;
    virtual void OnScannerStatus(int status) = 0;
    virtual void OnSubTestEvent(int) {}
    virtual void OnSubTestStep() {}
    // A logged block, on the scanner thread: the values are copied and handed to the current
    // sub-test's OnData as a task on the process thread, so they arrive there before the
    // end-of-logging notification that follows them and the sub-test's fields stay on one thread.
    virtual void OnDataReady(vx::IVxDataBlock* block);
    virtual void LogStarted(const std::string& name);
    virtual void LogConnectedMachine();
    virtual void LogSubTestResult(const std::string& name, bool passed, const std::string& detail);
    // A failed note clears the all-tests-passed flag like a failed result.
    virtual void LogSubTestNote(const std::string& name, bool passed, const std::string& detail);
    // The result line of a step on the progress report ("  Boot: Passed"), for the steps that
    // log no sub-test result of their own; nothing in the log.
    void ReportStep(const std::string& label, bool passed, const std::string& detail);
    virtual void CaptureServerLog();
    virtual std::string GetServerLogText();
    virtual void Finish(std::string problem, std::string instructions, bool passed);

    // Statuses above 10, compared unsigned: the "Connection" entries and the failed Finish.
    void ReportConnectionFailure(unsigned status);

    // A progress record over [from, to] of the overall bar and 0 to 100 of the step; nothing
    // without a page.
    void ShowStep(const std::string& label, int from, int to, int seconds);

    // Ends every wait, then quits and joins both threads. Idempotent.
    void StopThreads();
    bool Stopping() const { return m_stop.load(); }

protected:
    // Creates both threads suspended, links and resumes them.
    void StartThreads();
    // Posts process-thread message 0 when there is a page.
    void PostBegin();
    // WM_APP to the page.
    bool PostPage(uintptr_t code, intptr_t payload);
    // Polls every 10 ms until the flag is set or the test stops; false when it stopped.
    bool WaitDone(const std::atomic<bool>& done) const;
    // Code 2 and the wait; the result (-1 when the page is gone).
    int AskAction(ActionRequest& request);
    // Code 4 and the wait.
    void ShowProgress(ProgressStep& step);

private:
    std::atomic<bool> m_stop{false};
    std::unique_ptr<CThreadProcess> m_process;
    std::unique_ptr<CThreadScanner> m_scanner;
};

// Deletes a test after stopping its threads, before any of its destructors runs.
struct DiagTestDeleter {
    void operator()(CDiagTest* test) const
    {
        if (test != nullptr) {
            test->StopThreads();
            delete test;
        }
    }
};
using DiagTestPtr = std::unique_ptr<CDiagTest, DiagTestDeleter>;
