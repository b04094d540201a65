// Named background threads: the name the system keeps, waiting with a time-out, letting go.
#include "platform/dotnet/ManagedThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <future>
#include <pthread.h>
#include <sys/resource.h>

namespace dotnet_managed_thread_test {
namespace {

using platform::dotnet::ManagedThread;

TEST(ManagedThread, RunsNamedAtBelowNormalPriorityAndJoinsWhenDone)
{
    std::string name;
    int nice = 0;
    // 22 characters, of which the first 15 are kept.
    ManagedThread t("AlignImplantBridgeData", [&] {
        char buffer[32] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
        nice = getpriority(PRIO_PROCESS, 0);
    });
    t.Start();
    // The locals written by the thread may be read only once it is joined, so a time-out has to
    // end the test here.
    ASSERT_TRUE(t.Join(5000));
    EXPECT_EQ(name, "AlignImplantBri") << "the system keeps 15 bytes";
    // A higher nice value means lower priority; equality passes because lowering it is best
    // effort.
    EXPECT_GE(nice, getpriority(PRIO_PROCESS, 0));
    EXPECT_TRUE(t.HasEnded());
}

TEST(ManagedThread, JoinGivesUpOnARunningThreadWhichMayThenBeLetGo)
{
    std::promise<void> release;
    auto released = release.get_future().share();
    // Shared ownership, since the thread uses the promise after the block that holds t has ended.
    auto finished = std::make_shared<std::promise<void>>();
    auto ended = finished->get_future();
    {
        ManagedThread t("Stubborn", [released, finished] {
            released.wait();
            finished->set_value();
        });
        t.Start();
        EXPECT_FALSE(t.Join(10));
        EXPECT_FALSE(t.HasEnded());
        // Without this the destructor would join a thread that waits for release, which is set
        // only after the block.
        t.Detach();
    }
    release.set_value();
    EXPECT_EQ(ended.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "a thread let go runs to its end";
}

} // namespace
} // namespace dotnet_managed_thread_test
