/*
 * Checks worker threads built on CThreadBasedClass: how a body ends on a stop request or a quit
 * message, what WaitForObject answers, how a fault becomes an exception, and how a spawned thread
 * object cleans up after itself. Small workers record what they saw in atomics that start at a
 * "not yet" value. The tests read most of them after ExitThread and so rely on it returning once
 * the body has ended. Events, not sleeps, tell a test that a worker has reached a given point.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_Thread.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace thread_test {

using namespace VUZ;
namespace pw = platform::win;

namespace {

std::mutex g_lock;
std::vector<std::string> g_debug;

void CaptureDebug(CZPK_String text)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_debug.emplace_back(text.GetString());
}

// Counts exact matches; a line that merely contains the text does not count.
int CountDebug(const std::string& text)
{
    std::lock_guard<std::mutex> g(g_lock);
    int n = 0;
    for (const auto& s : g_debug)
        n += s == text;
    return n;
}

// Installs the debug callback for the length of a scope. Tests declare it ahead of the worker, so
// it is destroyed after it and still catches output from the worker's destructor.
struct DebugCapture {
    DebugCapture()
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_debug.clear();
        Output.InstallCallback_DebugOut(&CaptureDebug);
    }
    ~DebugCapture() { Output.InstallCallback_DebugOut(nullptr); }
};

// Waits on its own event until a stop is requested; has no message queue.
class WaitingWorker : public CThreadBasedClass {
public:
    // Auto-reset: one SetEvent lets one wait through, so the loop goes back to waiting afterwards.
    pw::HANDLE work = pw::CreateEvent(false, false);
    std::atomic<int> rounds{0};
    std::atomic<bool> ended{false};
    // The body waits on this handle, so the thread must have ended before the worker is destroyed;
    // the test calls ExitThread first.
    ~WaitingWorker() override { pw::CloseHandle(work); }

protected:
    uint32_t ThreadEntryPoint() override
    {
        // A limit of 0 means waiting without limit, and the loop ends when WaitForObject returns
        // false on a stop request.
        while (WaitForObject(work, 0))
            ++rounds;
        ended = true;
        return 0;
    }
};

// Runs a message loop that ends on the quit message.
class LoopWorker : public CThreadBasedClass {
public:
    pw::HANDLE ready = pw::CreateEvent(true, false);
    std::atomic<int> messages{0};
    std::atomic<bool> ended{false};
    ~LoopWorker() override { pw::CloseHandle(ready); }

protected:
    uint32_t ThreadEntryPoint() override
    {
        pw::MSG m;
        pw::PeekMessage(&m, pw::PM_NOREMOVE); // makes the queue
        // Signalled after the queue exists, because a message posted to a thread without a queue
        // is refused.
        pw::SetEvent(ready);
        // GetMessage returns false for the quit message, so the quit itself is not counted.
        while (pw::GetMessage(&m))
            ++messages;
        ended = true;
        return 0;
    }
};

// Records what WaitForObject answers: signalled, timed out, stopped.
class ProbeWorker : public CThreadBasedClass {
public:
    // Auto-reset, so the first wait uses up the signal and the second one really runs into its
    // time limit.
    pw::HANDLE e = pw::CreateEvent(false, false);
    // Used twice, first for "started" and then for "timed wait over"; auto-reset lets the test
    // wait for it again without resetting it.
    pw::HANDLE stage = pw::CreateEvent(false, false);
    // -1 means no answer yet, which keeps it apart from a recorded 0 for false.
    std::atomic<int> onEvent{-1}, onTimeout{-1}, onStop{-1};
    std::atomic<long long> timeoutMs{-1};
    ~ProbeWorker() override
    {
        pw::CloseHandle(e);
        pw::CloseHandle(stage);
    }

protected:
    uint32_t ThreadEntryPoint() override
    {
        pw::SetEvent(stage);
        onEvent = static_cast<int>(WaitForObject(e, 0));
        const auto t0 = std::chrono::steady_clock::now();
        // Running out of time also answers true; of the three waits, the one ended by the stop
        // request gives false.
        onTimeout = static_cast<int>(WaitForObject(e, 20));
        timeoutMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        pw::SetEvent(stage);
        onStop = static_cast<int>(WaitForObject(e, 0));
        return 0;
    }
};

int Divide(int a, int b)
{
    VUZ_FRAME_BEGIN("VUZ::ThreadTest::Divide")
    return a / b;
    VUZ_FRAME_END
}

class FaultWorker : public CThreadBasedClass {
public:
    std::atomic<int> reason{-1};
    // Volatile, so the compiler cannot foresee the zero and the division takes place at run time.
    volatile int zero = 0;

protected:
    uint32_t ThreadEntryPoint() override
    {
        try {
            volatile int r = Divide(7, zero);
            (void)r;
        } catch (const CZPK_Exception& e) {
            // If no exception arrived, reason would keep its -1 and the test would fail.
            reason = e.GetReasonCode();
        }
        return 0;
    }
};

struct Target {
    std::atomic<int> sum{0};
    pw::HANDLE done = pw::CreateEvent(true, false);
    void Add(int a, int b)
    {
        // The sum is stored before the event is set, so whoever waited for done sees the finished
        // value.
        sum = a + b;
        pw::SetEvent(done);
    }
};

} // namespace

TEST(WorkerThread, StopEventEndsBodyWithoutQueue)
{
    DebugCapture capture;
    WaitingWorker w;
    w.BeginThread();
    EXPECT_NE(w.GetThreadId(), 0u);
    pw::SetEvent(w.work);
    w.ExitThread();
    EXPECT_TRUE(w.ended);
    EXPECT_TRUE(w.IsStopRequested());
    // The worker has no message queue, so the quit message cannot be delivered and ExitThread says
    // so once; the stop event ends the body instead.
    EXPECT_EQ(CountDebug("ExitThread - Message not sent"), 1);
    EXPECT_EQ(g_debug.size(), 1u);
}

TEST(WorkerThread, MessageLoopEndsOnQuit)
{
    DebugCapture capture;
    LoopWorker w;
    w.BeginThread();
    ASSERT_EQ(pw::WaitForSingleObject(w.ready, 5000), pw::WAIT_OBJECT_0);
    // Posted ahead of the quit, so the loop handles it first and the count ends at 1.
    EXPECT_TRUE(pw::PostThreadMessage(w.GetThreadId(), pw::WM_USER, 1, 2));
    w.ExitThread();
    EXPECT_TRUE(w.ended);
    EXPECT_EQ(w.messages, 1);
    EXPECT_EQ(CountDebug("ExitThread - Message not sent"), 0);
    // the queue went with its thread
    EXPECT_FALSE(pw::PostThreadMessage(w.GetThreadId(), pw::WM_USER, 0, 0));
}

TEST(WorkerThread, WaitForObjectAnswers)
{
    ProbeWorker w;
    w.BeginThread();
    ASSERT_EQ(pw::WaitForSingleObject(w.stage, 5000), pw::WAIT_OBJECT_0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // no limit: still waiting
    EXPECT_EQ(w.onEvent, -1);
    pw::SetEvent(w.e);
    ASSERT_EQ(pw::WaitForSingleObject(w.stage, 5000), pw::WAIT_OBJECT_0);
    w.ExitThread();
    EXPECT_EQ(w.onEvent, 1);
    EXPECT_EQ(w.onTimeout, 1);
    EXPECT_GE(w.timeoutMs, 15); // a timed wait never ends early; how late it ends is up to the machine
    EXPECT_EQ(w.onStop, 0);
}

TEST(WorkerThreadFaultTest, FaultOnWorkerArrivesAsReason16)
{
    FaultWorker w;
    w.BeginThread();
    w.ExitThread();
    EXPECT_EQ(w.reason, ZPK_DIVISION_BY_ZERO);
}

TEST(WorkerThread, SelfDeletingSpawn)
{
    Target t;
    // Made with new because the object deletes itself when its thread is done; the test must
    // neither delete it nor touch it after BeginThread.
    auto* spawn = new CSpawnThread<Target, void, int, int>();
    spawn->SetFunction(&t, &Target::Add, 2, 3);
    spawn->BeginThread();
    ASSERT_EQ(pw::WaitForSingleObject(t.done, 5000), pw::WAIT_OBJECT_0);
    EXPECT_EQ(t.sum, 5);

    // without a function it reports and still cleans up after itself
    static std::mutex errorLock;
    // Static, like the mutex, so that callbacks without captures can reach it.
    static std::vector<std::string> errors;
    Output.InstallCallback_Error([](CZPK_String s) {
        std::lock_guard<std::mutex> g(errorLock);
        errors.emplace_back(s.GetString());
    });
    auto* idle = new CSpawnThread<Target>();
    idle->BeginThread();
    auto reported = [] {
        std::lock_guard<std::mutex> g(errorLock);
        return !errors.empty();
    };
    // The long limit only guards against a hang.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!reported() && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Output.InstallCallback_Error(nullptr);
    {
        std::lock_guard<std::mutex> g(errorLock);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "No variables set in worker thread");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // let both threads finish
    pw::CloseHandle(t.done);
}

} // namespace thread_test
