/*
 * Tests the message queues: sends and posts between threads, tasks run on the window thread, the
 * order of retrieval, timers and the idle hook. The fixture's window belongs to the test thread,
 * so messages from workers are served only while that thread pumps or waits in a send of its own.
 * Workers post kDone as their last step, and PumpUntilDone runs the loop until it has seen enough
 * of them; joining a worker before that could block for good. Recorder keeps what the window's
 * procedure received, and its hook supplies the answers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/win_event.h"
#include "platform/win/win_test.h"
#include "recorder.h"

using namespace wintest;
namespace pt = platform::test;

namespace {

constexpr uint32_t kPing = pw::WM_USER + 1;
constexpr uint32_t kDone = pw::WM_USER + 2;

class Queues : public ::testing::Test {
protected:
    void SetUp() override
    {
        Recorder::Get().Clear();
        window = CreateTestWindow();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        // The hook goes first: it may hold references to locals of a test body that has already
        // returned, and destroying the window can still call the procedure.
        Recorder::Get().hook = nullptr;
        pw::DestroyWindow(window);
        pt::RunUntilIdle();
        MSG m;
        // All tests share this thread's queue, so leftovers, a WM_QUIT included, would reach the
        // next test.
        while (pw::PeekMessageA(&m, nullptr, 0, 0, pw::PM_REMOVE)) {
        }
        Recorder::Get().Clear();
    }
    // Pumps until a posted kDone arrives; everything is dispatched.
    void PumpUntilDone(int count = 1)
    {
        MSG m;
        // count is tested first, so the loop does not wait for another message after the last
        // kDone. A WM_QUIT ends it early, since GetMessageA then returns 0.
        while (count > 0 && pw::GetMessageA(&m, nullptr, 0, 0)) {
            if (m.message == kDone)
                --count;
            pw::DispatchMessageA(&m);
        }
    }
    using MSG = pw::MSG;
    pw::HWND window = nullptr;
};

} // namespace

// The hook doubles wParam, so 21 comes back to the worker as 42. The recorded thread id shows that
// the procedure ran on the window's owner, not on the sender.
TEST_F(Queues, WorkersSendReturnsOnlyAfterTheOwnerPumped)
{
    Recorder::Get().hook = [](pw::HWND, uint32_t m, uintptr_t w, intptr_t) -> intptr_t {
        return m == kPing ? static_cast<intptr_t>(w) * 2 : 0;
    };
    std::atomic<bool> returned{false};
    std::atomic<intptr_t> result{0};
    std::thread worker([&] {
        result = pw::SendMessageA(window, kPing, 21, 0);
        returned = true;
        pw::PostMessageA(window, kDone, 0, 0);
    });
    // Nothing has pumped yet: the send cannot have been served.
    EXPECT_FALSE(returned.load());
    // Pump before join: the worker is held in SendMessageA until this thread serves it. kDone is
    // posted after the send returned, so the result is set by then.
    PumpUntilDone();
    worker.join();
    EXPECT_EQ(result.load(), 42);
    const auto pings = Recorder::Get().Of(kPing);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].thread, pw::GetCurrentThreadId());
}

TEST_F(Queues, SendsAreServedInNestedLoopsAndWaitingSends)
{
    // A nested loop inside the procedure serves a worker's send.
    constexpr uint32_t kNested = pw::WM_USER + 3;
    std::thread worker;
    Recorder::Get().hook = [&](pw::HWND, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m == kNested) {
            // Started from inside the procedure, so the loop below is the only one that can serve
            // its send.
            worker = std::thread([&] {
                const intptr_t r = pw::SendMessageA(window, kPing, 0, 0);
                pw::PostMessageA(window, kDone, static_cast<uintptr_t>(r), 0);
            });
            MSG n;
            // Ends on kDone without dispatching it; the worker posts that after its send was
            // answered.
            while (pw::GetMessageA(&n, nullptr, 0, 0) && n.message != kDone)
                pw::DispatchMessageA(&n);
            return 5;
        }
        return m == kPing ? 7 : 0;
    };
    EXPECT_EQ(pw::SendMessageA(window, kNested, 0, 0), 5); // own thread: called directly
    worker.join();
    EXPECT_EQ(Recorder::Get().Of(kPing).size(), 1u);

    // A send to another thread's window whose procedure sends back to us while we wait.
    Recorder::Get().hook = [](pw::HWND, uint32_t m, uintptr_t, intptr_t) -> intptr_t { return m == kPing ? 7 : 0; };
    pw::HWND mine = window;
    // Static, so the lambda below can use it without a capture and still convert to a plain window
    // procedure.
    static pw::HWND s_back;
    s_back = mine;
    pt::Host host("BackSender", [](pw::HWND w, uint32_t m, pw::WPARAM wp, pw::LPARAM lp) -> pw::LRESULT {
        if (m == kPing)
            return pw::SendMessageA(s_back, kPing, 0, 0) + 100;
        return pw::DefWindowProcA(w, m, wp, lp);
    });
    // The host's procedure sends kPing back here while this call waits. The hook answers 7, the
    // host adds 100, and 107 returns.
    EXPECT_EQ(pw::SendMessageA(host.Window(), kPing, 0, 0), 107);
    const auto pings = Recorder::Get().Of(kPing);
    // One ping from the nested loop above and one from the send back. The host's own kPing is not
    // recorded, as its procedure is not RecordingProc.
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[1].thread, pw::GetCurrentThreadId());
}

// Covers RunOnWindowThread from workers, where the caller waits for the result, from the window
// thread itself, and with a task that throws; then PostToWindowThread, which does not wait.
TEST_F(Queues, RunOnWindowThread)
{
    ASSERT_EQ(pw::GetWindowThreadId(), pw::GetCurrentThreadId());
    std::vector<std::thread> workers;
    // Each worker writes only its own element, so no lock is needed. -1 and 0 would show a task
    // that did not run.
    std::vector<intptr_t> results(3, -1);
    std::vector<uint32_t> ranOn(3, 0);
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&, i] {
            results[i] = pw::RunOnWindowThread([&, i]() -> intptr_t {
                ranOn[i] = pw::GetCurrentThreadId();
                return 10 * (i + 1);
            });
            pw::PostMessageA(window, kDone, 0, 0);
        });
    // Three workers post one kDone each, after their task has returned. The results are then 10,
    // 20 and 30.
    PumpUntilDone(3);
    for (auto& t : workers)
        t.join();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(results[i], 10 * (i + 1));
        EXPECT_EQ(ranOn[i], pw::GetCurrentThreadId());
    }

    // On the window thread, inside a procedure, it runs at once.
    bool inline_ = false;
    Recorder::Get().hook = [&](pw::HWND, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m != kPing)
            return 0;
        const intptr_t r = pw::RunOnWindowThread([&]() -> intptr_t { return 9; });
        inline_ = r == 9;
        return r;
    };
    EXPECT_EQ(pw::SendMessageA(window, kPing, 0, 0), 9);
    EXPECT_TRUE(inline_);

    // An exception of the task reaches the caller.
    std::thread thrower([&] {
        // The exception is thrown on the window thread, inside the pump below, and has to surface
        // here in the worker.
        EXPECT_THROW(pw::RunOnWindowThread([]() -> intptr_t { throw std::runtime_error("task"); }), std::runtime_error);
        pw::PostMessageA(window, kDone, 0, 0);
    });
    PumpUntilDone();
    thrower.join();

    // Posted tasks run in the loop, without a wait.
    int posted = 0;
    pw::PostToWindowThread([&] { posted = 1; });
    // Even on the window thread a posted task waits for the loop, unlike RunOnWindowThread above.
    EXPECT_EQ(posted, 0);
    pt::RunUntilIdle();
    EXPECT_EQ(posted, 1);
}

// Sends and posts the two private messages with bare pointers as arguments. The send returns 0,
// the function is not called through them, and the window's procedure does not see them.
TEST_F(Queues, BarePrivateMessagesChangeNothing)
{
    // 1234 has to survive; 77 here would mean that s_fn was called and its result stored.
    int32_t slot = 1234;
    static int32_t (*s_fn)() = [] { return 77; };
    std::thread worker([&] {
        EXPECT_EQ(pw::SendMessageA(window, pw::WM_RUN_AND_RETURN, reinterpret_cast<uintptr_t>(&slot),
                                   reinterpret_cast<intptr_t>(&s_fn)),
                  0);
        EXPECT_TRUE(pw::PostMessageA(window, pw::WM_RUN_WITH_ARGUMENT, 5, reinterpret_cast<intptr_t>(&s_fn)));
        pw::PostMessageA(window, kDone, 0, 0);
    });
    PumpUntilDone();
    worker.join();
    EXPECT_EQ(slot, 1234);
    EXPECT_TRUE(Recorder::Get().Of(pw::WM_RUN_AND_RETURN).empty());
    EXPECT_TRUE(Recorder::Get().Of(pw::WM_RUN_WITH_ARGUMENT).empty());
}

// Timer and paint are made ready before anything is posted, yet come out last: posted messages in
// their order, then the quit, the paint and the timer.
TEST_F(Queues, OrderOfPostedQuitPaintAndTimers)
{
    platform::test::Clock clock(0);
    pw::SetTimer(window, 1000, 50, nullptr);
    clock.Advance(50);
    pw::InvalidateRect(window, nullptr, false);
    pw::InvalidateRect(window, nullptr, false);
    for (int i = 0; i < 10; ++i)
        pw::PostMessageA(window, pw::WM_USER + 100, static_cast<uintptr_t>(i), 0);
    pw::PostQuitMessage(3);
    std::vector<uint32_t> seen;
    MSG m;
    int i = 0;
    // 13 messages are expected; the limit of 14 lets one surplus message into seen, where the
    // comparison catches it, and still ends the loop. Nothing is dispatched, so no procedure
    // handles the paint.
    while (seen.size() < 14 && pw::PeekMessageA(&m, nullptr, 0, 0, pw::PM_REMOVE)) {
        seen.push_back(m.message);
        if (m.message == pw::WM_USER + 100) {
            EXPECT_EQ(m.wParam, static_cast<uintptr_t>(i++));
        }
        if (m.message == pw::WM_QUIT) {
            EXPECT_EQ(m.wParam, 3u);
        }
    }
    pw::KillTimer(window, 1000);
    const std::vector<uint32_t> expected = {pw::WM_USER + 100, pw::WM_USER + 100, pw::WM_USER + 100, pw::WM_USER + 100,
                                            pw::WM_USER + 100, pw::WM_USER + 100, pw::WM_USER + 100, pw::WM_USER + 100,
                                            pw::WM_USER + 100, pw::WM_USER + 100, pw::WM_QUIT,       pw::WM_PAINT,
                                            pw::WM_TIMER};
    EXPECT_EQ(seen, expected); // one paint for two invalidations
}

TEST_F(Queues, PostedQuitEndsAWorkersLoop)
{
    std::mutex lock;
    std::condition_variable cv;
    uint32_t id = 0;
    int got = 0;
    std::thread worker([&] {
        MSG m;
        // Has to come before id is published: the main thread posts as soon as it knows the id,
        // and the post needs an existing queue.
        pw::PeekMessage(&m, pw::PM_NOREMOVE); // makes the queue
        {
            std::lock_guard<std::mutex> g(lock);
            id = pw::GetCurrentThreadId();
        }
        cv.notify_all();
        // GetMessage returns false for WM_QUIT, so only the WM_USER message is counted.
        while (pw::GetMessage(&m))
            ++got;
    });
    {
        std::unique_lock<std::mutex> g(lock);
        // The predicate also covers a worker that notified before this wait began.
        cv.wait(g, [&] { return id != 0; });
    }
    EXPECT_TRUE(pw::PostThreadMessage(id, pw::WM_USER, 0, 0));
    EXPECT_TRUE(pw::PostThreadMessage(id, pw::WM_QUIT, 0, 0));
    worker.join();
    EXPECT_EQ(got, 1);
    EXPECT_FALSE(pw::PostThreadMessage(id, pw::WM_USER, 0, 0)); // the queue went with its thread
}

// Time moves only through Advance, and RunUntilIdle then delivers what is due, so the firing times
// are exact.
TEST_F(Queues, TimersOnTheTestClock)
{
    platform::test::Clock clock(0);
    ASSERT_EQ(pw::SetTimer(window, 1000, 100, nullptr), 1000u);
    std::vector<uint32_t> at;
    Recorder::Get().hook = [&](pw::HWND, uint32_t m, uintptr_t w, intptr_t) -> intptr_t {
        if (m == pw::WM_TIMER && w == 1000)
            at.push_back(platform::test::Clock::Now());
        return 0;
    };
    clock.Advance(99);
    pt::RunUntilIdle();
    EXPECT_TRUE(at.empty());
    for (int i = 0; i < 3; ++i) {
        // The clock stands at 99, so the first step of 1 reaches 100 and the next two reach 200
        // and 300.
        clock.Advance(i == 0 ? 1 : 100);
        pt::RunUntilIdle();
    }
    EXPECT_EQ(at, (std::vector<uint32_t>{100, 200, 300}));
    EXPECT_EQ(pw::GetTickCount(), 300u);

    EXPECT_TRUE(pw::KillTimer(window, 1000));
    clock.Advance(500);
    pt::RunUntilIdle();
    EXPECT_EQ(at.size(), 3u);

    // A live id is replaced, not doubled.
    pw::SetTimer(window, 1000, 100, nullptr);
    // The clock is at 800 (300 + 500). With the period replaced by 50 the timer fires at 850 and
    // 900; a surviving 100 ms timer would add a second entry at 900.
    pw::SetTimer(window, 1000, 50, nullptr);
    clock.Advance(50);
    pt::RunUntilIdle();
    clock.Advance(50);
    pt::RunUntilIdle();
    EXPECT_EQ(at, (std::vector<uint32_t>{100, 200, 300, 850, 900}));

    EXPECT_FALSE(pw::KillTimer(window, 4242));
    pw::HWND dead = CreateTestWindow();
    pw::DestroyWindow(dead);
    EXPECT_EQ(pw::SetTimer(dead, 1001, 10, nullptr), 0u);
    EXPECT_FALSE(pw::KillTimer(dead, 1001));
}

// No test clock here: the queue is empty, so GetMessageA has to sleep and be woken by the timer
// itself.
TEST_F(Queues, TimerOnTheRealClockWakesAWaitingLoop)
{
    pw::SetTimer(window, 1002, 1, nullptr);
    MSG m;
    ASSERT_EQ(pw::GetMessageA(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, pw::WM_TIMER);
    EXPECT_EQ(m.wParam, 1002u);
    EXPECT_EQ(m.hwnd, window);
    pw::KillTimer(window, 1002);
}

// With kPing handled the queue is empty and the hook runs. It posts kDone, without which the loop
// would wait forever.
TEST_F(Queues, IdleHookRunsWhenNothingIsLeft)
{
    int idle = 0;
    pw::SetIdleHook([&] {
        if (++idle == 1)
            pw::PostMessageA(window, kDone, 0, 0);
    });
    pw::PostMessageA(window, kPing, 0, 0);
    PumpUntilDone();
    // Removed before idle goes out of scope, since the hook refers to it.
    pw::SetIdleHook(nullptr);
    EXPECT_EQ(idle, 1);
    EXPECT_EQ(Recorder::Get().Of(kPing).size(), 1u);
}
