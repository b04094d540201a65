// The dispatcher of a window-owning control and its interface timer: where calls run, what waits,
// what a gone owner thread does, and ticks driven by the test clock.
#include "platform/dotnet/Dispatcher.h"
#include "platform/dotnet/UiTimer.h"
#include "platform/win/win_event.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace dotnet_dispatcher_test {
namespace {

using platform::dotnet::Dispatcher;
using platform::dotnet::UiTimer;
namespace pw = platform::win;

TEST(DotnetDispatcher, InvokeRunsOnTheOwnerThreadAndWaitsPassingExceptionsOn)
{
    Dispatcher d;
    const uint32_t owner = pw::GetCurrentThreadId();
    uint32_t ranOn = 0;
    EXPECT_TRUE(d.Invoke([&] { ranOn = pw::GetCurrentThreadId(); })); // inline on the owner
    EXPECT_EQ(ranOn, owner);

    bool done = false;
    bool threw = false;
    bool otherAccess = true;
    std::thread other([&] {
        otherAccess = d.CheckAccess();
        // ranOn already equals owner from the inline call; adding 1000 shows that this second call
        // ran too.
        d.Invoke([&] { ranOn = pw::GetCurrentThreadId() + 1000; });
        try {
            d.Invoke([] { throw std::runtime_error("inside"); });
        } catch (const std::runtime_error& e) {
            threw = std::string(e.what()) == "inside";
        }
        d.BeginInvoke([&] { done = true; });
    });
    // Serving must come before the join: the other thread is blocked in Invoke until its function
    // runs here, so joining first would never return. done is set by the last call queued, hence
    // the earlier ones are over by then.
    EXPECT_TRUE(d.RunUntil([&] { return done; }));
    other.join();
    EXPECT_TRUE(d.CheckAccess());
    EXPECT_FALSE(otherAccess);
    EXPECT_EQ(ranOn, owner + 1000);
    EXPECT_TRUE(threw);
}

TEST(DotnetDispatcher, BeginInvokeQueuesInOrderUntilTheOwnerServes)
{
    Dispatcher d;
    std::string order;
    std::thread other([&] {
        d.BeginInvoke([&] { order += "a"; });
        d.BeginInvoke([&] { order += "b"; });
    });
    // Joining without serving works here because BeginInvoke returns without waiting for its
    // function.
    other.join();
    EXPECT_EQ(order, "");
    // Even on the owner thread BeginInvoke queues instead of running inline, so "c" lands behind
    // "a" and "b".
    d.BeginInvoke([&] { order += "c"; });
    d.RunFor(0);
    EXPECT_EQ(order, "abc");
}

TEST(DotnetDispatcher, RunUntilEndsOnItsTimeAndServesOnlyItsOwnThread)
{
    Dispatcher d;
    EXPECT_FALSE(d.RunUntil([] { return false; }, 5));
    bool threw = false;
    std::thread other([&] {
        try {
            d.RunFor(0);
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    // RunFor throws on the wrong thread before it touches a queue, so nothing has to be served for
    // this join.
    other.join();
    EXPECT_TRUE(threw);
}

TEST(DotnetDispatcher, CallsToAThreadThatHasEndedAreRefused)
{
    std::unique_ptr<Dispatcher> d;
    // The dispatcher outlives its owner: the thread ends as soon as the constructor has run.
    std::thread owner([&] { d = std::make_unique<Dispatcher>(); });
    owner.join();
    bool ran = false;
    EXPECT_FALSE(d->Invoke([&] { ran = true; }));
    EXPECT_FALSE(d->BeginInvoke([&] { ran = true; }));
    EXPECT_FALSE(ran);
    d.reset(); // its window goes without its thread
}

TEST(DotnetDispatcher, TheHiddenWindowIsNotTheMainWindow)
{
    // Compared with the value from before, so the test holds whether or not a main window already
    // exists.
    const uint32_t before = pw::GetWindowThreadId();
    Dispatcher d;
    EXPECT_TRUE(pw::IsWindow(d.Handle()));
    EXPECT_EQ(pw::GetWindowThreadId(), before);
}

// Member order matters. The clock exists before a timer can be set, and destruction runs
// backwards, so the timer is stopped while the dispatcher's window still exists.
struct Ticks : ::testing::Test {
    platform::test::Clock clock;
    Dispatcher dispatcher;
    UiTimer timer{dispatcher, 100};
    int ticks = 0;
    uint32_t tickThread = 0;
    Ticks()
    {
        timer.Tick.Add([this](UiTimer* t) {
            EXPECT_EQ(t, &timer);
            ++ticks;
            tickThread = pw::GetCurrentThreadId();
        });
    }
    // RunFor(0) handles only what is due by the test clock, and the reset makes the result the
    // ticks of this serving alone.
    int Serve()
    {
        ticks = 0;
        dispatcher.RunFor(0);
        return ticks;
    }
};

// The steps of 99 and 1 meet the 100 ms limit exactly, while 350 spans three intervals and still
// gives a single tick.
TEST_F(Ticks, TickOncePerDueIntervalWhileEnabled)
{
    EXPECT_FALSE(timer.Enabled());
    clock.Advance(500);
    EXPECT_EQ(Serve(), 0);
    timer.Start();
    EXPECT_TRUE(timer.Enabled());
    clock.Advance(99);
    EXPECT_EQ(Serve(), 0);
    clock.Advance(1);
    EXPECT_EQ(Serve(), 1);
    clock.Advance(350); // overdue ticks come as one
    EXPECT_EQ(Serve(), 1);
    timer.Start(); // no restart
    clock.Advance(100);
    EXPECT_EQ(Serve(), 1);
    timer.Stop();
    clock.Advance(1000);
    EXPECT_EQ(Serve(), 0);
}

TEST_F(Ticks, SetIntervalRestartsARunningTimer)
{
    timer.Start();
    clock.Advance(80);
    timer.SetInterval(50);
    EXPECT_EQ(timer.Interval(), 50u);
    // 80 + 40 = 120 is past the old 100 ms, so no tick here shows that the old due time was
    // dropped; 10 more make the new 50.
    clock.Advance(40);
    EXPECT_EQ(Serve(), 0);
    clock.Advance(10);
    EXPECT_EQ(Serve(), 1);
}

TEST_F(Ticks, StartedAndStoppedFromAnotherThreadItTicksOnTheDispatchersThread)
{
    // Only the thread that calls Start differs; the tick goes to the dispatcher's window and so
    // runs on the test's thread.
    std::thread([&] { timer.Start(); }).join();
    clock.Advance(100);
    EXPECT_EQ(Serve(), 1);
    EXPECT_EQ(tickThread, pw::GetCurrentThreadId());
    std::thread([&] { timer.Stop(); }).join();
    clock.Advance(100);
    EXPECT_EQ(Serve(), 0);
}

} // namespace
} // namespace dotnet_dispatcher_test
