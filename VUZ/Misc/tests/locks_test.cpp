/*
 * Tests the locking helpers with real threads, and the ownership rules of the callback holder. The
 * critical section and the entity access lock may be entered repeatedly by one thread and open to
 * others only after as many leaves. CHaltUpdate marks its own thread for as long as the outermost
 * guard lives, and the marks are counted in a static thread tree that the tests expect to find
 * empty again at the end. CZPK_ThreadTree is also tested alone, with chosen ids.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "VUZ/Misc/VUZ_Locks.h"
#include "platform/win/win_thread.h"

using namespace VUZ;

TEST(CriticalSection, IsReentrantAndExcludesOtherThreads)
{
    CRITICAL_SECTION section;
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    // The try has to come from another thread, since the owner would be let in again. A successful
    // try is undone at once, and the join before the return makes the plain bool readable here.
    auto otherCanEnter = [&] {
        bool entered = false;
        std::thread other([&] {
            entered = platform::win::TryEnterCriticalSection(&section.section);
            if (entered)
                platform::win::LeaveCriticalSection(&section.section);
        });
        other.join();
        return entered;
    };
    EXPECT_FALSE(otherCanEnter());
    LeaveCriticalSection(&section);
    EXPECT_FALSE(otherCanEnter()); // entered twice, left once
    LeaveCriticalSection(&section);
    EXPECT_TRUE(otherCanEnter());
}

TEST(EntityAccessLock, NestsOnOneThreadAndBlocksOthers)
{
    vuz_base.EnterSectionEntityAccess();
    vuz_base.EnterSectionEntityAccess();
    std::atomic<bool> entered{false};
    std::thread other([&] {
        vuz_base.EnterSectionEntityAccess();
        entered = true;
        vuz_base.LeaveSectionEntityAccess();
    });
    // The pause gives the other thread time to reach the lock; if the lock let it in, the flag
    // would be set by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(entered.load());
    vuz_base.LeaveSectionEntityAccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(entered.load());
    vuz_base.LeaveSectionEntityAccess();
    // The join must follow the last leave: before it the other thread still waits for the lock,
    // and both would wait forever.
    other.join();
    EXPECT_TRUE(entered.load());
}

TEST(HaltUpdate, NestedGuardsKeepTheThreadUntilTheOutermostEnds)
{
    const uint32_t self = platform::win::GetCurrentThreadId();
    EXPECT_FALSE(CHaltUpdate::HaltUpdate(self));
    {
        CHaltUpdate outer;
        EXPECT_TRUE(CHaltUpdate::HaltUpdate(self));
        {
            CHaltUpdate inner;
            EXPECT_TRUE(CHaltUpdate::HaltUpdate(self));
        }
        // The end of the inner guard must not take away the mark that the outer guard still needs.
        EXPECT_TRUE(CHaltUpdate::HaltUpdate(self));

        // Starts with the opposite of the expected answer, so the check passes only if the other
        // thread really stored its result.
        bool otherHalted = true;
        std::thread other([&] { otherHalted = CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()); });
        other.join();
        EXPECT_FALSE(otherHalted);
    }
    EXPECT_FALSE(CHaltUpdate::HaltUpdate(self));
    EXPECT_EQ(CHaltUpdate::threadTree.Count(), 0);
}

TEST(ThreadTree, BoundsFollowTheRegisteredIds)
{
    CZPK_ThreadTree tree;
    // An empty tree must deny every id, zero included.
    EXPECT_FALSE(tree.IsThreadInTree(0));
    tree.AddToList(9);
    tree.AddToList(5);
    tree.AddToList(7);
    tree.AddToList(7); // once only
    EXPECT_EQ(tree.Count(), 3);
    struct Probe {
        uint32_t id;
        bool in;
    };
    // With 5, 7 and 9 registered, 4 and 10 lie just outside the bounds and 6 lies inside them
    // without being registered, so a check of the bounds alone would not be enough. The id 7 is
    // asked twice in a row because a repeated question must get the same answer.
    for (const Probe& p : {Probe{4, false}, Probe{5, true}, Probe{6, false}, Probe{7, true}, Probe{7, true},
                           Probe{9, true}, Probe{10, false}, Probe{0, false}}) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(tree.IsThreadInTree(p.id), p.in);
    }
    tree.RemoveFromList(7); // the last hit
    EXPECT_FALSE(tree.IsThreadInTree(7));
    // Takes out the lowest id; 9 must still be found when the lower bound moves.
    tree.RemoveFromList(5);
    EXPECT_FALSE(tree.IsThreadInTree(5));
    EXPECT_TRUE(tree.IsThreadInTree(9));
    tree.RemoveFromList(6); // never registered
    tree.RemoveFromList(9);
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_FALSE(tree.IsThreadInTree(9));
    // 3 is below the ids held before, so the emptied tree must take its bounds anew from the next
    // id.
    tree.AddToList(3);
    EXPECT_TRUE(tree.IsThreadInTree(3));
}

// Threads registering at the same time must each stay inside the bounds.
TEST(ThreadTree, ConcurrentGuardsSeeTheirOwnThread)
{
    std::atomic<int> misses{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            const uint32_t self = platform::win::GetCurrentThreadId();
            // While seven other threads add and remove their ids, each lookup must find the
            // thread's own. After the last guard has ended the id must be gone, which the check
            // behind the loop counts as a miss otherwise.
            for (int i = 0; i < 2000; ++i) {
                CHaltUpdate guard;
                if (!CHaltUpdate::HaltUpdate(self))
                    ++misses;
            }
            if (CHaltUpdate::HaltUpdate(self))
                ++misses;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(CHaltUpdate::threadTree.Count(), 0);
}

namespace {

// Counts its deletion in an int outside the object, because the object is gone by the time the
// test reads the count. That int must outlive the callback.
struct CountingCallback : ICallBack_Void {
    explicit CountingCallback(int* deletions) : m_deletions(deletions) {}
    ~CountingCallback() override { ++*m_deletions; }
    void Invoke() override { ++invocations; }
    int invocations = 0;
    int* m_deletions;
};

} // namespace

TEST(CallBack, OwnsItsCallbacksAndDeletesThemThroughTheInterface)
{
    int deletions = 0;
    {
        CZPK_CallBack holder;
        holder.SetModified(); // none installed
        holder.SpaceEx();
        // The holder takes over these raw pointers, so the test deletes none of them. The counts
        // of the first are read before it is replaced, as the pointer is dead afterwards.
        auto* first = new CountingCallback(&deletions);
        auto* second = new CountingCallback(&deletions);
        auto* space = new CountingCallback(&deletions);
        holder.SetOnModifiedCallback(first);
        holder.SetOnCheckSpaceCallback(space);
        holder.SetModified();
        holder.SpaceEx();
        holder.SpaceEx();
        EXPECT_EQ(first->invocations, 1);
        EXPECT_EQ(space->invocations, 2);

        holder.SetOnModifiedCallback(second); // replaces and deletes the first
        EXPECT_EQ(deletions, 1);
        // Deleting the old callback without comparing the pointers would destroy the one being
        // installed, and the next SetModified would call a dead object.
        holder.SetOnModifiedCallback(second); // already held: kept
        EXPECT_EQ(deletions, 1);
        holder.SetModified();
        EXPECT_EQ(second->invocations, 1);

        // If a copy took the pointers along, two destructors would delete the same callback.
        CZPK_CallBack copy(holder); // callbacks stay with their owner
        EXPECT_EQ(copy.GetOnModifiedCallback(), nullptr);
        CZPK_CallBack assigned;
        assigned = holder;
        EXPECT_EQ(assigned.GetOnCheckSpaceCallback(), nullptr);

        holder.SetOnModifiedCallback(nullptr);
        EXPECT_EQ(deletions, 2);
    }
    EXPECT_EQ(deletions, 3); // the on-check-space callback, by the destructor
}
