// The base of the sub-tests that the mechanism and probe tests chain: a
// sub-test reads its settings from the program's ini, drives the machine by
// posting commands to the scanner thread, has the controller log channels while
// it moves, judges the samples and either hands on to the next sub-test (a true
// OnLoggingDone or OnMoveDone) or ends the whole test.
//
// Threads: every slot runs on the test's process thread, OnData included (the
// test queues a copy of each logged block there), so the fields need no lock.
// Commands are posted to the scanner thread with a record on the poster's stack
// and awaited by polling its done flag every 10 ms; a wait ends early when the
// test stops.
//
// A move-done poll gives up after kMoveTimeoutMs on GetTickCount: the sub-test
// then ends the test through the failure end with title 1111.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "MobrelDiags/Controller/ControllerRequests.h"
#include "platform/win/win_window.h"

class CDiagTest;
class MessageThread;

// One logged channel: its name and kind (1 axis parameter, 2 probe, 3 drive
// output, 4 analogue input).
struct LogChannel {
    std::string name;
    int kind = 1;
};

class CSubTest {
public:
    static constexpr uint32_t kMoveTimeoutMs = 120000;

    CSubTest(CDiagTest* test, platform::win::HWND progressPage, MessageThread* processThread,
             MessageThread* controllerThread);
    virtual ~CSubTest();
    CSubTest(const CSubTest&) = delete;
    CSubTest& operator=(const CSubTest&) = delete;

    // Sets the name, takes the progress start and reads the settings.
    virtual void ReadSettings(const std::string& ini, int* progressStart);
    virtual void Start() = 0;
    // Rows of samples, one column per channel in the order of the logging
    // request.
    virtual void OnData(int* rows, int* columns, double* values);
    // True: passed, the test starts the next sub-test.
    virtual bool OnLoggingDone();
    virtual bool OnMoveDone(long status);
    virtual int GetProgressEnd();
    virtual void PrepareMoves();

    int progressStart = 0;
    platform::win::HWND progressPage = nullptr;
    std::string name;
    CDiagTest* test = nullptr;
    MessageThread* processThread = nullptr;
    MessageThread* controllerThread = nullptr;

    int progressTime = 0;
    int progressSize = 0;
    // Set once the sub-test has ended the whole test.
    bool endedTest = false;

protected:
    // Posts the command with the record and waits for its done flag; false when
    // it could not be posted or the test stopped.
    bool Send(int code, ScannerRequest& request);
    // Posts without a record and without waiting.
    void Post(int code);
    // The progress record, shown on the test's page; nothing when the sub-test
    // has no page.
    void ShowProgress(const std::string& label, int from, int to, int seconds);
    void ShowProgress() { ShowProgress(name, progressStart, progressSize, progressTime); }
    // The results folder + "/" + base + ".Log".
    static std::string DataFile(const std::string& base);
    // Builds the logging request (at most 12 channels) and posts command 11; new
    // runs reset the stop-once flags.
    void StartLogging(const std::string& file, const std::vector<LogChannel>& channels, int sampleCount,
                      int samplePeriod);
    // Command 12, once per logging run; also marks the run stopped.
    void StopLoggingOnce();
    bool LoggingStopped() const { return m_stopPosted; }

    void EnableServos(bool on, int32_t selector);
    // Command 15 read of a parameter of one axis selector; empty when the test
    // stopped.
    std::string ReadParameter(int32_t id, int32_t axis);
    void WriteParameter(int32_t id, int32_t axis, const std::string& value);
    // Parameter 11 of P, Q and R: anything but "0x0" is a fault.
    bool AxisFault();
    // Posts the move and, when accepted, polls the move-done query every 20 ms.
    // False when the move was rejected or its poll ran out of time
    // (MoveTimedOut() then tells).
    bool MoveAndWait(MoveRequest& move);
    bool MoveAndWait(CircleMoveRequest& move);
    // Posts the move (command 6) and returns whether it was accepted, without
    // waiting for its end.
    bool SendMove(MoveRequest& move);
    // Polls the move-done query every 20 ms up to the time limit; false on
    // time-out.
    bool WaitMoveDone(int code);
    bool MoveTimedOut() const { return m_moveTimedOut; }
    // Polls ready every 10 ms up to the move time limit; false on time-out
    // (MoveTimedOut() then tells) or when the test stops.
    bool WaitUntil(const std::function<bool()>& ready);
    // Command 8; whether the circular move was accepted.
    bool SendCircle(CircleMoveRequest& move);
    // A move that may be sent twice: unless failThenStop, a rejection adds
    // "Move Rejected  - Attempting Retry.\n", switches the servos of the
    // selector on and sends once more; a final rejection adds rejectedText.
    bool SendWithRetry(const std::function<bool()>& send, bool failThenStop, int32_t selector, const char* rejectedText,
                       std::string& details);
    // A message box on the progress page (page code 1), awaited; nothing
    // without a page.
    void Prompt(const std::string& text);
    // Whether each of the first count columns is non-zero in some row of the
    // block.
    static bool EveryColumnSeen(const int* rows, const int* columns, const double* values, int count);
    // Servos of P, Q, R off, the result entry, EndTest with the title and string
    // 1006.
    void FailureEnd(int title, const std::string& details, bool note = false);
    // The end after a move poll ran out of time.
    void MoveTimeoutEnd(const std::string& details);
    void EndTest(int title, bool passed);

    // The "Monitoring Window" parameter (159): read from P, written to P, Q and
    // R.
    double ReadMonitoringWindow();
    void WriteMonitoringWindow(double value);

private:
    bool m_stopPosted = false;
    bool m_moveTimedOut = false;
};

// "Fail Then Stop Test": true when the key is missing or empty.
bool ReadFailThenStop(const std::string& ini);

// A key of a settings section and the whole or real field it fills.
struct IniKey {
    IniKey(const char* name, int* field) : key(name), whole(field) {}
    IniKey(const char* name, double* field) : key(name), real(field) {}
    const char* key;
    int* whole = nullptr;
    double* real = nullptr;
};

// Reads the keys of the section in their order; a missing key leaves its field.
void ReadIniKeys(const char* section, const std::string& ini, std::initializer_list<IniKey> keys);
