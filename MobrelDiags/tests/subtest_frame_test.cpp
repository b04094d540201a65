/*
 * Runs the sub-test base class without a machine, with a scripted scanner that records the
 * commands it is sent and an owner that records entries and ends. The early tests call the base
 * class's protected steps directly and compare the exact command texts. The last test uses a real
 * process thread instead: data blocks and a message are queued from the test thread, and a witness
 * sub-test notes what arrives, in which order and on which thread. Tests that involve a second
 * thread synchronise through promises or futures before they read results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

#include "MobrelDiags/StringTable.h"
#include "outside/vxcontroller/VxServer.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"
#include "subtest_fixture.h"

namespace {

using diags_test::SubTestBench;

// The framework's steps, reachable from a test.
class BareSubTest : public CSubTest {
public:
    using CSubTest::CSubTest;
    void Start() override {}
    using CSubTest::AxisFault;
    using CSubTest::DataFile;
    using CSubTest::MoveAndWait;
    using CSubTest::MoveTimedOut;
    using CSubTest::MoveTimeoutEnd;
    using CSubTest::ReadMonitoringWindow;
    using CSubTest::StartLogging;
    using CSubTest::StopLoggingOnce;
    using CSubTest::WriteMonitoringWindow;
};

class SubTestFrame : public SubTestBench {};

// Fourteen channels are offered and C0 to C11 survive. The second stop in a row must send nothing,
// while a new StartLogging makes the next stop count again.
TEST_F(SubTestFrame, LoggingRequestKeepsTwelveChannelsAndStopsOncePerRun)
{
    BareSubTest sub(&owner, nullptr, nullptr, &scanner);
    sub.name = "Bare";
    std::vector<LogChannel> channels;
    // With i = 5 the loop below adds " C5:2", since 1 + 5 % 4 = 2. The arguments 10 and 2 of
    // StartLogging do not appear in the command text.
    std::string expected = "11 " + TheApp().resultsFolder + "/Bare.Log";
    for (int i = 0; i < 14; ++i) {
        channels.push_back({"C" + std::to_string(i), 1 + i % 4});
        if (i < 12)
            expected += " C" + std::to_string(i) + ":" + std::to_string(1 + i % 4);
    }
    sub.StartLogging(BareSubTest::DataFile(sub.name), channels, 10, 2);
    sub.StopLoggingOnce();
    sub.StopLoggingOnce();
    sub.StartLogging(BareSubTest::DataFile(sub.name), channels, 10, 2);
    sub.StopLoggingOnce();
    scanner.Drain();
    EXPECT_EQ(scanner.Commands(), (std::vector<std::string>{expected, "12", expected, "12"}));
}

TEST_F(SubTestFrame, AxisFaultIsAnyParameter11ButZero)
{
    const struct {
        const char* axis;
        const char* value;
        // The value is judged as text: "0" and an empty answer are faults just like "0x10", and
        // "0x0" is the one value here that means no fault.
        bool fault;
    } cases[] = {{"1", "0x0", false}, {"2", "0x10", true}, {"3", "", true}, {"1", "0", true}};
    for (const auto& c : cases) {
        // All three axes start out clear in each round, so the result depends on the single axis
        // that the case changes.
        scanner.parameters = {{"11.1", "0x0"}, {"11.2", "0x0"}, {"11.3", "0x0"}};
        for (auto& [key, value] : scanner.parameters)
            if (key == std::string("11.") + c.axis)
                value = c.value;
        BareSubTest sub(&owner, nullptr, nullptr, &scanner);
        EXPECT_EQ(sub.AxisFault(), c.fault) << c.axis << " " << c.value;
    }
}

TEST_F(SubTestFrame, MonitoringWindowIsReadFromPAndWrittenToAllThree)
{
    // Only 159.1 has a value, so the read must not need the other two. The write sends one command
    // per axis, with three decimals: 0.5 becomes "0.500".
    scanner.parameters = {{"159.1", "2.25"}};
    BareSubTest sub(&owner, nullptr, nullptr, &scanner);
    EXPECT_DOUBLE_EQ(sub.ReadMonitoringWindow(), 2.25);
    sub.WriteMonitoringWindow(0.5);
    EXPECT_EQ(scanner.Commands(), (std::vector<std::string>{"15 read 159.1", "15 write 159.1=0.500",
                                                            "15 write 159.2=0.500", "15 write 159.3=0.500"}));
}

TEST_F(SubTestFrame, MoveThatNeverEndsFailsOnceTheClockPassesTheLimit)
{
    // The test clock moves only by Advance, so the time limit is reached without waiting for it in
    // real time.
    platform::test::Clock clock(1000);
    scanner.movesEnd = false;
    BareSubTest sub(&owner, nullptr, nullptr, &scanner);
    sub.name = "Bare";
    MoveRequest move;
    move.type = 4;
    // MoveAndWait blocks until the move ends or times out, so it needs its own thread while this
    // one moves the clock.
    auto waiting = std::async(std::launch::async, [&] { return sub.MoveAndWait(move); });
    // Three queries prove that the wait is under way. If the clock were advanced earlier, the wait
    // could take its start time afterwards and never reach the limit.
    while (scanner.queries.load() < 3)
        platform::win::Sleep(5);
    // Real time passes here while the test clock stands still, which must not end the wait.
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // The clock moves by exactly the limit, so reaching it has to be enough.
    clock.Advance(CSubTest::kMoveTimeoutMs);
    EXPECT_FALSE(waiting.get());
    EXPECT_TRUE(sub.MoveTimedOut());
    sub.MoveTimeoutEnd("Move Time Out\n");
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].title, "A move has not completed due to an unknown fault.");
    EXPECT_EQ(owner.ends[0].text, LoadDiagString(1006));
    EXPECT_FALSE(owner.ends[0].passed);
    EXPECT_EQ(owner.entries, (std::vector<diags_test::Entry>{{"Bare", false, "Move Time Out\n", false}}));
    EXPECT_EQ(scanner.Commands().back(), "13 off 4");
}

// A refused move returns false like a timed-out one. MoveTimedOut tells the two apart, and zero
// queries show that no wait was begun.
TEST_F(SubTestFrame, RejectedMoveIsNotAwaited)
{
    scanner.acceptMoves = false;
    BareSubTest sub(&owner, nullptr, nullptr, &scanner);
    MoveRequest move;
    move.type = 1;
    move.p1 = 2;
    EXPECT_FALSE(sub.MoveAndWait(move));
    EXPECT_FALSE(sub.MoveTimedOut());
    EXPECT_EQ(scanner.queries.load(), 0);
}

TEST_F(SubTestFrame, FailThenStopIsTrueUnlessSetOtherwise)
{
    // A missing key and an empty value both fall back to true, and capitals in TRUE do no harm.
    const struct {
        const char* ini;
        bool expected;
    } cases[] = {{"", true},
                 {"[Mechanism Test]\nFail Then Stop Test=\n", true},
                 {"[Mechanism Test]\nFail Then Stop Test=false\n", false},
                 {"[Mechanism Test]\nFail Then Stop Test=TRUE\n", true}};
    for (const auto& c : cases) {
        WriteIni(c.ini);
        EXPECT_EQ(ReadFailThenStop(TheApp().IniPath()), c.expected) << c.ini;
    }
}

// Records where and in which order its data and the end of logging arrive.
class ThreadWitnessSubTest : public CSubTest {
public:
    using CSubTest::CSubTest;
    void Start() override {}
    // The values come as one flat array of rows times columns. A 2 by 2 block of 1, 2, 3, 4 is
    // recorded as "2x2 1 2 3 4".
    void OnData(int* rows, int* columns, double* values) override
    {
        threads.push_back(platform::win::GetCurrentThreadId());
        std::string text = std::to_string(*rows) + "x" + std::to_string(*columns);
        for (int i = 0; i < *rows * *columns; ++i)
            text += " " + std::to_string(static_cast<int>(values[i]));
        events.push_back(text);
    }
    bool OnLoggingDone() override
    {
        threads.push_back(platform::win::GetCurrentThreadId());
        events.push_back("done");
        return false;
    }
    std::vector<uint32_t> threads;
    std::vector<std::string> events;
};

class ThreadedOwner : public CDiagTest {
public:
    void Start(platform::win::HWND, platform::win::HWND) override { StartThreads(); }
    void Begin() override {}
    void OnScannerStatus(int) override {}
    // Passes the step on to whichever sub-test is current, and ignores it when there is none.
    void OnSubTestStep() override
    {
        if (currentSubTest != nullptr)
            currentSubTest->OnLoggingDone();
    }
};

// Lives on the test's stack, so AddRef and Release return a constant and never delete it.
class ScriptedBlock : public vx::IVxDataBlock {
public:
    ScriptedBlock(int32_t rows, int32_t columns, std::vector<double> values)
        : m_rows(rows), m_columns(columns), m_values(std::move(values))
    {}
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    vx::Role GetRole() const override { return vx::Role::DataLogger; }
    const char* Iid() const override { return vx::ids::kDataBlock; }
    // Copies no more than the caller's capacity or the number of values held, whichever is
    // smaller.
    platform::com::HRESULT CopyValues(double* out, int32_t capacity) override
    {
        std::copy(m_values.begin(), m_values.begin() + std::min<std::size_t>(capacity, m_values.size()), out);
        return 0;
    }
    // The comma expression stores the count first and then returns 0 as the result code.
    platform::com::HRESULT Rows(int32_t* rows) override { return *rows = m_rows, 0; }
    platform::com::HRESULT Columns(int32_t* columns) override { return *columns = m_columns, 0; }

private:
    int32_t m_rows, m_columns;
    std::vector<double> m_values;
};

TEST_F(SubTestFrame, LoggedBlocksReachTheSubTestOnTheProcessThreadBeforeTheEndOfLogging)
{
    DiagTestPtr test(new ThreadedOwner);
    test->Start(nullptr, nullptr);
    CThreadProcess* process = test->processThread.load();
    ASSERT_NE(process, nullptr);
    ThreadWitnessSubTest sub(test.get(), nullptr, process, nullptr);
    std::promise<void> set;
    // The pointer is set on the process thread, the one that uses it. Waiting for the promise
    // ensures that it is in place before the first block is handed over.
    process->PostTask([&] {
        test->currentSubTest = &sub;
        set.set_value();
    });
    set.get_future().wait();
    {
        ScriptedBlock first(2, 2, {1, 2, 3, 4});
        test->OnDataReady(&first);
    } // the block may go before the sub-test sees its values
    ScriptedBlock second(1, 3, {5, 6, 7});
    test->OnDataReady(&second);
    // A block without rows must leave no event: the expected list goes straight from "1x3 5 6 7"
    // to "done".
    ScriptedBlock empty(0, 3, {});
    test->OnDataReady(&empty);
    // This message leads to OnSubTestStep and so to "done". It is posted after the blocks and must
    // not overtake them.
    process->Post(7, 0);
    // This last task acts as a fence: once it has run, the earlier work is finished and the events
    // can be read from this thread without a lock.
    std::promise<void> handled;
    process->PostTask([&] { handled.set_value(); });
    handled.get_future().wait();
    EXPECT_EQ(sub.events, (std::vector<std::string>{"2x2 1 2 3 4", "1x3 5 6 7", "done"}));
    EXPECT_EQ(sub.threads, std::vector<uint32_t>(3, process->ThreadId()));
}

} // namespace
