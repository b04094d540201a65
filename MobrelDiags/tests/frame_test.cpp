/*
 * Drives the shared test frame through a test class that does almost nothing itself, so that the
 * message codes, log entries, page records and shutdown can be judged alone. The body posts a code
 * or a task to the process or scanner thread, then waits for the page's end record or for a task
 * queued behind the messages before it reads any result. The page recorder is shared by all cases,
 * so the loops reset it first. Witness objects are declared before the tests that refer to them
 * and so are destroyed after them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "MobrelDiags/StringTable.h"
#include "outside/vxcontroller/ServerLogSource.h"
#include "page_fixture.h"
#include "platform/win/win_event.h"

namespace {

using diags_test::PageRecord;
using diags_test::PageRecorder;

// What a test-only frame saw, kept apart from it so that it outlives the test object.
struct FrameWitness {
    // Atomic, because data calls are counted on the scanner thread while the test body polls and
    // compares the counts.
    std::atomic<int> begun{0};
    std::atomic<int> dataCalls{0};
    std::atomic<bool> destroying{false};
    std::atomic<int> lateData{0};
};

class FrameOnlyTest : public CDiagTest {
public:
    explicit FrameOnlyTest(FrameWitness& witness) : m_witness(witness) {}
    // A derived destructor body runs before the base destructor, so the flag is up before any
    // teardown in CDiagTest begins.
    ~FrameOnlyTest() override { m_witness.destroying = true; }
    void Start(platform::win::HWND w, platform::win::HWND p) override
    {
        wizard = w;
        page = p;
        // The handles are stored before the threads start, so that no handler can run while they
        // are still unset.
        StartThreads();
        PostBegin();
    }
    void Begin() override { ++m_witness.begun; }
    void OnScannerStatus(int status) override
    {
        // The cast turns a negative status into a very large number, so -1 is reported as a
        // failure too. Only 0 to 10 are passed over.
        if (static_cast<unsigned>(status) > 10)
            ReportConnectionFailure(static_cast<unsigned>(status));
    }
    void OnDataReady(vx::IVxDataBlock*) override
    {
        if (m_witness.destroying)
            ++m_witness.lateData;
        ++m_witness.dataCalls;
    }

private:
    FrameWitness& m_witness;
};

// Runs a task on the thread and waits for it: everything posted there before has been handled.
void Barrier(MessageThread* thread)
{
    // The task refers to this local promise, which is why the function may not return before the
    // wait is over. If the post is refused, ASSERT_TRUE leaves the helper at once instead of
    // waiting for a task that will not run; the caller still carries on.
    std::promise<void> reached;
    ASSERT_TRUE(thread->PostTask([&reached] { reached.set_value(); }));
    reached.get_future().wait();
}

class DiagsFrame : public diags_test::DiagsPage {};

// Starts the test without a page and hands back its scanner thread.
CThreadScanner* StartedScanner(CDiagTest& test)
{
    test.Start(nullptr, nullptr);
    // The test owns the thread object. Finish sets the atomic to null, but a pointer taken here
    // stays usable until the test object is destroyed.
    return test.scannerThread.load();
}

// One connection failure: the status posted, the detail line expected in the log, and the string
// table ids of the problem and instruction texts expected on the page.
struct FailureCase {
    int status;
    const char* detail;
    int problem;
    int instructions;
};

TEST_F(DiagsFrame, ConnectionFailuresLogAndShowTheirTexts)
{
    // Statuses 13 to 15 share the same page texts, so only the detail in the log tells them apart.
    // Status 12 is left to NoMachineAsksForThePowerLight because it puts a question first.
    const FailureCase cases[] = {
        {11, "No VXUSB", 1100, 1000},
        {13, "ControllerInfo Timed Out", 1102, 1002},
        {14, "Boot Error", 1102, 1002},
        {15, "Booting Timed Out", 1102, 1002},
    };
    for (const FailureCase& c : cases) {
        PageRecorder::Get().Reset();
        FrameWitness witness;
        DiagTestPtr test(new FrameOnlyTest(witness));
        test->Start(nullptr, Page());
        // Code 1 carries a status. All four values are above 10, so OnScannerStatus hands them to
        // ReportConnectionFailure.
        test->processThread.load()->Post(1, c.status);
        ASSERT_TRUE(PageRecorder::Get().WaitEnded()) << c.status;
        const std::vector<PageRecord> records = PageRecorder::Get().Records();
        // One dialog and one end record, no more. The size is asserted because the lines below
        // index both.
        ASSERT_EQ(records.size(), 2u) << c.status;
        EXPECT_EQ(records[0].code, kPageAction);
        EXPECT_EQ(records[0].text, LoadDiagString(c.problem));
        EXPECT_EQ(records[0].instructions, LoadDiagString(c.instructions));
        EXPECT_EQ(records[0].buttons, 1);
        EXPECT_EQ(records[1].code, kPageEnded) << "the dialog comes before the end";
        EXPECT_EQ(records[1].value, 0);
        EXPECT_NE(LogText().find("Sub Test \"Connection\":-\r\nFailed\r\n  " + std::string(c.detail) + "\r\n\r\n"),
                  std::string::npos)
            << c.status;
        EXPECT_FALSE(TheApp().allTestsPassed.load());
        EXPECT_EQ(witness.begun.load(), 1);
    }
    const std::string log = LogText();
    // A missing time heading would give npos, the largest value, and fail the comparison. The
    // search is case-sensitive, so the heading itself does not count as "Boot Error", which the
    // loop has already found in the log.
    EXPECT_LT(log.find("TEST BOOT ERROR TIME:-"), log.find("Boot Error"));
}

// The instructions are held as text and not as an id, because two of the rows expect a pair of
// table strings joined together.
struct NoMachineCase {
    int answer;
    const char* second;
    int problem;
    std::string instructions;
};

TEST_F(DiagsFrame, NoMachineAsksForThePowerLight)
{
    // Answer 3 leads to the power light texts. Answers 1 and -1 both lead to the USB texts.
    const NoMachineCase cases[] = {
        {3, "No Power Light", 1104, LoadDiagString(1004)},
        {1, "USB", 1105, LoadDiagString(1005) + LoadDiagString(1001)},
        {-1, "USB", 1105, LoadDiagString(1005) + LoadDiagString(1001)},
    };
    for (const NoMachineCase& c : cases) {
        PageRecorder::Get().Reset();
        // Set after the reset and before the test starts, so that the answer is waiting when the
        // question comes up.
        PageRecorder::Get().Answer(c.answer);
        FrameWitness witness;
        DiagTestPtr test(new FrameOnlyTest(witness));
        test->Start(nullptr, Page());
        test->processThread.load()->Post(1, 12);
        ASSERT_TRUE(PageRecorder::Get().WaitEnded());
        const std::vector<PageRecord> records = PageRecorder::Get().Records();
        // The question, the resulting dialog and the end. The question has two buttons, where a
        // plain failure dialog has one.
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records[0].text, LoadDiagString(1202));
        EXPECT_EQ(records[0].buttons, 2);
        EXPECT_EQ(records[1].text, LoadDiagString(c.problem)) << c.answer;
        EXPECT_EQ(records[1].instructions, c.instructions) << c.answer;
        const std::string log = LogText();
        const std::string entry = "Sub Test \"Connection\":-\r\nFailed\r\n  " + std::string(c.second) + "\r\n";
        EXPECT_NE(log.rfind(entry), std::string::npos) << c.answer;
    }
}

TEST_F(DiagsFrame, EntriesOfResultsNotesAndStart)
{
    FrameWitness witness;
    DiagTestPtr test(new FrameOnlyTest(witness));
    test->LogStarted("Connection Test");
    // An empty text leaves just the "Passed" line, while "x = 1" adds a line indented by two
    // spaces.
    test->LogSubTestResult("Length", true, "");
    test->LogSubTestResult("Move", true, "x = 1");
    EXPECT_TRUE(TheApp().allTestsPassed.load());
    // A note has no "Passed" line, and its text is set off by an additional empty line.
    test->LogSubTestNote("PWM", true, "");
    test->LogSubTestNote("PWM", true, "note");
    const std::string log = LogText();
    // The leading "] " ties each title to the end of a time stamp without depending on the time
    // itself.
    EXPECT_NE(log.find("] Connection Test Started  " + std::string(70, '*') + ":-\r\n\r\n"), std::string::npos);
    EXPECT_NE(log.find("] Sub Test \"Length\":-\r\nPassed\r\n\r\n"), std::string::npos);
    EXPECT_NE(log.find("] Sub Test \"Move\":-\r\nPassed\r\n  x = 1\r\n\r\n"), std::string::npos);
    EXPECT_NE(log.find("] Sub Test \"PWM\":-\r\n\r\n"), std::string::npos);
    EXPECT_NE(log.find("] Sub Test \"PWM\":-\r\n\r\n  note\r\n\r\n"), std::string::npos);
    test->LogSubTestNote("PWM", false, "");
    EXPECT_FALSE(TheApp().allTestsPassed.load()) << "a failed note fails the run";
}

class FakeServerLog : public IServerLogSource {
public:
    explicit FakeServerLog(std::string text) : m_text(std::move(text)) {}
    bool Present() override { return true; }
    // Forgets the whole text, including whatever lies beyond maxChars, so a second read returns
    // nothing.
    std::string ReadAndClear(std::size_t maxChars) override
    {
        std::string out = m_text.substr(0, maxChars);
        m_text.clear();
        return out;
    }

private:
    std::string m_text;
};

TEST_F(DiagsFrame, ServerLogCaptureTakesWhatCameSinceTheLastOne)
{
    FrameWitness witness;
    DiagTestPtr test(new FrameOnlyTest(witness));
    EXPECT_EQ(test->GetServerLogText(), "") << "no server window";
    SetServerLogSource(std::make_shared<FakeServerLog>(std::string(30000, 'v')));
    // Of the 30000 characters 24999 come back. The fake drops the rest, so the next capture is
    // empty and not the remaining 5001.
    EXPECT_EQ(test->GetServerLogText().size(), 24999u);
    EXPECT_EQ(test->GetServerLogText(), "");
    SetServerLogSource(std::make_shared<FakeServerLog>("booted"));
    test->serialNumber = "123456";
    test->LogConnectedMachine();
    // The source is set through a free function and not through the test object, so the fake is
    // taken out again here.
    SetServerLogSource(nullptr);
    const std::string log = LogText();
    // The closing "[" shows that another entry's header follows directly after the empty line.
    EXPECT_NE(log.find("CONNECTED SCANNING MACHINE:-\r\nSN = 123456\r\n\r\n["), std::string::npos);
    EXPECT_NE(log.find("VXUSB LOG:-\r\nbooted\r\n\r\n"), std::string::npos);
}

TEST_F(DiagsFrame, WithoutAPageTheTestNeverBegins)
{
    FrameWitness witness;
    DiagTestPtr test(new FrameOnlyTest(witness));
    test->Start(nullptr, nullptr);
    // A begin message, had one been posted, would be handled before this returns, so the zero
    // below is not just a matter of timing.
    Barrier(test->processThread.load());
    EXPECT_EQ(witness.begun.load(), 0);
    test->Finish("p", "i", false); // no page: nothing to wait for
    EXPECT_EQ(test->scannerThread.load(), nullptr);
    EXPECT_EQ(test->processThread.load(), nullptr);
}

// Tells a record freed once from one leaked or freed twice. The base destructor is virtual, as
// override requires, so a delete through ScannerIdentity* is counted as well.
struct CountedIdentity : ScannerIdentity {
    explicit CountedIdentity(std::atomic<int>& count) : destroyed(count) {}
    ~CountedIdentity() override { ++destroyed; }
    std::atomic<int>& destroyed;
};

TEST_F(DiagsFrame, ProcessThreadCodesAndTheirPayloads)
{
    FrameWitness witness;
    DiagTestPtr test(new FrameOnlyTest(witness));
    test->Start(nullptr, nullptr);
    CThreadProcess* process = test->processThread.load();
    std::atomic<int> destroyed{0};
    auto* identity = new CountedIdentity(destroyed);
    identity->serialNumber = "654321";
    identity->controllerVersion = "c1";
    identity->configVersion = "k2";
    // The process thread takes the identity over with code 3, so the body no longer touches it
    // from here on.
    process->Post(3, reinterpret_cast<intptr_t>(identity));
    // The array is read by position: index 2 becomes sphereZ and index 3 becomes sphereRadius.
    process->Post(4, reinterpret_cast<intptr_t>(new double[4]{1, 2, 3, 4}));
    process->Post(2, 5);
    process->Post(8, 12345); // a full logger buffer: nothing
    // Serial number, versions, sphere values and device count are read only once all four codes
    // have been handled.
    Barrier(process);
    EXPECT_EQ(destroyed.load(), 1);
    EXPECT_EQ(test->serialNumber, "654321");
    EXPECT_EQ(test->controllerVersion, "c1");
    EXPECT_EQ(test->configVersion, "k2");
    EXPECT_EQ(test->sphereZ, 3.0);
    EXPECT_EQ(test->sphereRadius, 4.0);
    EXPECT_EQ(test->deviceCount, 5);

    // A record that arrives after the quit is freed once too, by the thread or by its sender.
    platform::win::PostThreadMessage(process->ThreadId(), platform::win::WM_QUIT, 0, 0);
    auto* late = new CountedIdentity(destroyed);
    // Ownership follows the return value: after true the thread must free the record even if it
    // never handles it, after false it still belongs to the sender.
    if (!process->Post(3, reinterpret_cast<intptr_t>(late)))
        delete late;
    // The counter is declared after the test and would be destroyed before it, so the test must go
    // first. It also has to be gone before the count is final: 2 means once for each identity.
    test.reset();
    EXPECT_EQ(destroyed.load(), 2);
}

TEST_F(DiagsFrame, ScannerCommandsCompleteTheirRequests)
{
    FrameWitness witness;
    DiagTestPtr test(new FrameOnlyTest(witness));
    CThreadScanner* scanner = StartedScanner(*test);
    // Both requests are stack objects posted by address, so the barrier below must be passed
    // before they go out of scope.
    MoveRequest move;
    PositionRequest position;
    scanner->Post(6, reinterpret_cast<intptr_t>(&move));
    scanner->Post(14, reinterpret_cast<intptr_t>(&position));
    // Null payloads and the code 99 come before a real stop flag. That the flag is still set shows
    // the thread carries on after them.
    scanner->Post(10, 0);
    scanner->Post(12, 0);
    scanner->Post(5, 0);
    scanner->Post(99, 0);
    std::atomic<bool> stopped{false};
    scanner->Post(10, reinterpret_cast<intptr_t>(&stopped));
    Barrier(scanner);
    EXPECT_TRUE(move.done.load());
    EXPECT_FALSE(move.accepted.load()) << "no motion object before a connection";
    EXPECT_TRUE(position.done.load());
    EXPECT_TRUE(stopped.load());
    bool loaded = false;
    // The controller is looked at from a task on its own thread. The barrier after it makes the
    // result ready to read here.
    ASSERT_TRUE(scanner->PostTask([&] { loaded = scanner->Controller()->SettingsLoaded(); }));
    Barrier(scanner);
    EXPECT_TRUE(loaded);
}

TEST_F(DiagsFrame, NoDataReachesATestAfterItsEnd)
{
    FrameWitness witness;
    DiagTestPtr test(new FrameOnlyTest(witness));
    CThreadScanner* scanner = StartedScanner(*test);
    DataLoggerRequest logger;
    ClearDataLoggerRequest(logger);
    logger.receiver = test.get();
    // Code 11 makes the test the receiver, so a later OnLoggerData on the controller ends up in
    // its OnDataReady.
    scanner->Post(11, reinterpret_cast<intptr_t>(&logger));
    // Returns whether the thread took the task, not whether data arrived. A null block will do
    // because FrameOnlyTest ignores the argument.
    auto deliver = [scanner] { return scanner->PostTask([scanner] { scanner->Controller()->OnLoggerData(nullptr); }); };
    ASSERT_TRUE(deliver());
    Barrier(scanner);
    EXPECT_EQ(witness.dataCalls.load(), 1);
    test->Finish("", "", true);
    EXPECT_FALSE(deliver()) << "Finish has ended the scanner thread";

    // A test deleted while its sink keeps delivering.
    FrameWitness second;
    DiagTestPtr busy(new FrameOnlyTest(second));
    CThreadScanner* busyScanner = StartedScanner(*busy);
    DataLoggerRequest busyLogger;
    busyLogger.receiver = busy.get();
    busyScanner->Post(11, reinterpret_cast<intptr_t>(&busyLogger));
    std::atomic<bool> flood{true};
    // The deleter's first step, while the sink keeps delivering; the thread objects live on
    // until the test object goes.
    std::thread sender([&flood, busyScanner] {
        while (flood && busyScanner->PostTask([busyScanner] { busyScanner->Controller()->OnLoggerData(nullptr); }))
            std::this_thread::yield();
    });
    // Twenty calls prove that data is really flowing at the moment of the stop.
    while (second.dataCalls.load() < 20)
        std::this_thread::yield();
    busy->StopThreads();
    // Sampled as soon as StopThreads returns, while the sender may still be trying to post.
    const int delivered = second.dataCalls.load();
    // The flag is still true, so the sender leaves its loop only because PostTask refuses work. It
    // uses the scanner pointer and must therefore be joined before the test is destroyed.
    sender.join();
    EXPECT_EQ(second.dataCalls.load(), delivered) << "nothing after the stop";
    busy.reset();
    flood = false;
    EXPECT_EQ(second.lateData.load(), 0);
}

} // namespace
