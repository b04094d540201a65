// allocation helpers, vuz_new, storage record, memory tracker and the
// allocation-failure test hook.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <sys/resource.h>
#include <malloc.h>
#include <thread>

#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "containers_test_support.h"
#include "test_types.h"

using namespace VUZ;

namespace {

// The member initialisers read the tracker when an object is made, so declaring one takes a
// snapshot. Tests compare differences from it, since other allocations may already be counted. The
// live count falls on release, while the total does not.
struct TrackerState {
    int32_t live = MemoryTracker.GetLiveCount();
    uint32_t total = MemoryTracker.GetTotalCount();
    uintptr_t sum = MemoryTracker.GetAddressSum();
};

// Disarms the hook whatever a test does.
struct HookGuard {
    // Also runs when a failed ASSERT leaves the test early; a countdown still armed would
    // otherwise fail an allocation in a later test.
    ~HookGuard() { SetAllocationFailureCountdown(-1); }
};

} // namespace

TEST(AllocationHelpers, Alloc1DAndFree1D)
{
    const TrackerState before;
    // A non-null marker that is never dereferenced: it shows that a count of 0 really writes null
    // and does not just leave the pointer alone.
    int* p = reinterpret_cast<int*>(0x10);
    Alloc1D(p, 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(MemoryTracker.GetTotalCount(), before.total);
    // An array of 0 elements is null, and Free1D refuses null, so a caller with a possibly empty
    // array has to test it first.
    EXPECT_VUZ_THROW(Free1D(p), ZPK_NULL_PARAMETER, "Param name - array Location - VUZ::Free1D");

    Alloc1D(p, 5);
    ASSERT_NE(p, nullptr);
    p[4] = 1;
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live + 1);
    EXPECT_EQ(MemoryTracker.GetTotalCount(), before.total + 1);
    Free1D(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live);
    EXPECT_EQ(MemoryTracker.GetAddressSum(), before.sum);
    // Free1D has set the pointer to null, so a second release through the same variable is refused
    // and does not free the block twice.
    EXPECT_VUZ_THROW(Free1D(p), ZPK_NULL_PARAMETER, "Param name - array Location - VUZ::Free1D");
    EXPECT_VUZ_THROW(Alloc1D(p, -1), ZPK_INDEX_OUT_OF_RANGE, "VUZ::Alloc1D");
}

TEST(AllocationHelpers, TwoAndThreeLevels)
{
    const TrackerState before;
    float** t = nullptr;
    Alloc2D(t, 0, 7);
    EXPECT_EQ(t, nullptr);
    Alloc2D(t, 7, 0);
    EXPECT_EQ(t, nullptr);
    // Makes four blocks, the row table and three rows, but the tracker counts them as one through
    // the table's address.
    Alloc2D(t, 3, 4);
    ASSERT_NE(t, nullptr);
    t[2][3] = 1.0f;
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live + 1);
    Free2D(t, 3);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live);

    // A table whose third row is null is released up to its second row.
    Alloc2D(t, 4, 2);
    // The test deletes row 3 itself because Free2D stops at the null in row 2 and would not reach
    // it.
    delete[] t[2];
    delete[] t[3];
    t[2] = nullptr;
    Free2D(t, 4);

    double*** c = nullptr;
    Alloc3D(c, 2, 0, 5);
    EXPECT_EQ(c, nullptr);
    Alloc3D(c, 2, 3, 4);
    ASSERT_NE(c, nullptr);
    c[1][2][3] = 2.0;
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live + 1);
    // Three counted allocations: the 3 by 4 table, the 4 by 2 table and this one. The requests
    // with a zero dimension returned null and were not reported.
    EXPECT_EQ(MemoryTracker.GetTotalCount(), before.total + 3);
    Free3D(c, 2, 3);
    EXPECT_EQ(c, nullptr);
    const TrackerState after;
    EXPECT_EQ(after.live, before.live);
    EXPECT_EQ(after.sum, before.sum);
}

TEST(AllocationHelpers, Realloc1D)
{
    const TrackerState before;
    unsigned char* p = nullptr;
    // With a null array and an old count of 0 this is simply a first allocation.
    Realloc1D(p, 0, 512);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(MemoryTracker.GetTotalCount(), before.total + 1);
    for (int i = 0; i < 512; ++i)
        p[i] = static_cast<unsigned char>(i);
    Realloc1D(p, 512, 1024);
    // The larger array is reported as a new allocation and the old one as released, so the total
    // rises by one more while the live count stays one above the start.
    EXPECT_EQ(MemoryTracker.GetTotalCount(), before.total + 2);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live + 1);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(p[i], static_cast<unsigned char>(i));
    Free1D(p);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live);
    EXPECT_EQ(MemoryTracker.GetAddressSum(), before.sum);
}

TEST(AllocationHelpers, ClassElementsConstructedAndDestroyed)
{
    // The counters are shared by all objects of the type, so they start from zero here. The array
    // form of new constructs all four elements, and Free1D must destroy the same four.
    vuz_test::Counted::Reset();
    vuz_test::Counted* p = nullptr;
    Alloc1D(p, 4);
    EXPECT_EQ(vuz_test::Counted::constructed, 4);
    Free1D(p);
    EXPECT_EQ(vuz_test::Counted::destroyed, 4);
}

TEST(AllocationHelpers, TrackerLiveCountReturnsToStart)
{
    const TrackerState before;
    for (int round = 0; round < 3; ++round) {
        int* a = nullptr;
        char** b = nullptr;
        short*** c = nullptr;
        Alloc1D(a, 10 + round);
        Alloc2D(b, 2, 3);
        Alloc3D(c, 1, 2, 3);
        Realloc1D(a, 10 + round, 20);
        {
            // The inner scope destroys the object, and with it the buffer, before the round ends;
            // otherwise the live count could not return to its start.
            CMD5CheckSum sum; // its buffer is a helper allocation too
            sum.Append("abc", 3);
        }
        Free1D(a);
        Free2D(b, 2);
        Free3D(c, 1, 2);
    }
    const TrackerState after;
    EXPECT_EQ(after.live, before.live);
    EXPECT_EQ(after.sum, before.sum);
    // Shows that the helpers reported anything at all; without it the two comparisons above would
    // also pass with a tracker that ignores every call.
    EXPECT_GT(after.total, before.total);
}

TEST(MemoryTracker, AddAndRemove)
{
    const TrackerState before;
    // The address of a local variable will do, because the tracker is only told about it and
    // nothing is allocated or freed here.
    int block = 0;
    MemoryTracker.AddAllocation(&block);
    MemoryTracker.RemoveAllocation(&block);
    const TrackerState after;
    EXPECT_EQ(after.live, before.live);
    EXPECT_EQ(after.sum, before.sum);
    EXPECT_EQ(after.total, before.total + 1);
    // Releasing a block that was never recorded leaves the checksum off balance.
    MemoryTracker.RemoveAllocation(&block);
    EXPECT_NE(MemoryTracker.GetAddressSum(), before.sum);
    MemoryTracker.AddAllocation(&block); // restore
    MemoryTracker.RemoveAllocation(nullptr);
    MemoryTracker.AddAllocation(nullptr);
    EXPECT_EQ(MemoryTracker.GetAddressSum(), before.sum);
}

TEST(AllocationFailure, InjectedIntoAlloc1D)
{
    HookGuard guard;
    const TrackerState before;
    int* p = reinterpret_cast<int*>(0x20);
    // A countdown of 0 fails the very next allocation; a countdown of n lets n succeed first.
    SetAllocationFailureCountdown(0);
    EXPECT_VUZ_THROW(Alloc1D(p, 8), ZPK_ALLOCATION_FAILURE, "VUZ::Alloc1D");
    // Alloc1D assigns the caller's pointer only after the allocation has succeeded, so the marker
    // survives.
    EXPECT_EQ(p, reinterpret_cast<int*>(0x20));
    EXPECT_EQ(MemoryTracker.GetTotalCount(), before.total);
    const auto c = vuz_test::CatchVUZ([&] {
        // Has to be armed again, as the failure above used up the first countdown.
        SetAllocationFailureCountdown(0);
        Alloc1D(p, 8);
    });
    EXPECT_NE(c.text.find(" IN VUZ_Base/Memory/MemoryAllocation @ "), std::string::npos);
    EXPECT_NE(c.text.find("Memory Exception: Allocation failure!"), std::string::npos);
    // The hook disarms itself after the failure.
    p = nullptr;
    Alloc1D(p, 8);
    Free1D(p);
}

TEST(AllocationFailure, InjectedIntoRealloc1D)
{
    HookGuard guard;
    const TrackerState before;
    int* p = nullptr;
    Alloc1D(p, 4);
    int* old = p;
    p[0] = 42;
    SetAllocationFailureCountdown(0);
    EXPECT_VUZ_THROW(Realloc1D(p, 4, 400), ZPK_ALLOCATION_FAILURE, "VUZ::Realloc1D");
    // Realloc1D obtains the new array before it touches the old one, so after a refusal the caller
    // still owns the old block with its contents and must free it.
    EXPECT_EQ(p, old);
    EXPECT_EQ(p[0], 42);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live + 1);
    Free1D(p);
}

TEST(AllocationFailure, InjectedIntoAlloc2DAnd3D)
{
    HookGuard guard;
    const TrackerState before;
    int** t = nullptr;
    SetAllocationFailureCountdown(2); // table and one row succeed, the second row fails
    EXPECT_VUZ_THROW(Alloc2D(t, 3, 3), ZPK_ALLOCATION_FAILURE, "VUZ::Alloc2D");
    EXPECT_EQ(t, nullptr);
    int*** c = nullptr;
    // The outer table, the first plane's row table and its first row succeed, and the second row
    // fails. The cleanup must then cope with a half-filled plane and a second plane that is still
    // null.
    SetAllocationFailureCountdown(3);
    EXPECT_VUZ_THROW(Alloc3D(c, 2, 2, 2), ZPK_ALLOCATION_FAILURE, "VUZ::Alloc3D");
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), before.live);
    // Both helpers report to the tracker as their last step, so an attempt that failed is not even
    // in the total.
    EXPECT_EQ(MemoryTracker.GetTotalCount(), before.total);
}

TEST(AllocationFailure, InjectedIntoArrayGrowth)
{
    HookGuard guard;
    // First block.
    CZPK_Array<double> e;
    SetAllocationFailureCountdown(0);
    EXPECT_VUZ_THROW(e.PushBack(1.0), ZPK_ALLOCATION_FAILURE, "VUZ::CZPK_Array_Base<double>::CheckSpace");
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.GetCapacity(), 0);

    // Reallocation from slot 0 (resize) and with front slack below one step (new block).
    for (int slack = 0; slack < 2; ++slack) {
        CZPK_Array<int> a;
        for (int i = 0; i < 101; ++i)
            a.PushBack(i);
        // Removing 10 elements from the front leaves unused slots there, so the start offset is no
        // longer 0 and growth takes the other path. The first remaining value is then 10, which
        // the element check below allows for.
        if (slack)
            a.PopFront(10);
        // Everything that describes the storage is recorded first, because a failed growth must
        // leave the same block, sizes, offset and elements.
        const intptr_t block = a.GetMinPtr();
        const int count = a.Count(), capacity = a.GetCapacity(), offset = a.GetStartOffset();
        SetAllocationFailureCountdown(0);
        const auto c = vuz_test::CatchVUZ([&] { a.CheckSpace(500); });
        EXPECT_EQ(c.reason, ZPK_ALLOCATION_FAILURE) << slack;
        EXPECT_EQ(vuz_test::FunctionOf(c), "VUZ::CZPK_Array_Base<int>::CheckSpace");
        EXPECT_EQ(a.Count(), count);
        EXPECT_EQ(a.GetCapacity(), capacity);
        EXPECT_EQ(a.GetStartOffset(), offset);
        EXPECT_EQ(a.GetMinPtr(), block);
        for (int i = 0; i < a.Count(); ++i)
            ASSERT_EQ(a[i], i + (slack ? 10 : 0));
        a.CheckSpace(500); // works again
        EXPECT_EQ(a.GetCapacity(), 600);
    }

    // Strings: the element's own growth fails inside an insertion.
    CZPK_Array<CZPK_String> s;
    s.PushBack(CZPK_String("kept"));
    SetAllocationFailureCountdown(0);
    // The inserted value is an element of the same array, so the copy must not depend on that slot
    // staying put. The error names the char array, which shows that the string's own buffer
    // failed, not the array of strings.
    EXPECT_VUZ_THROW(s.Insert(0, s[0]), ZPK_ALLOCATION_FAILURE, "VUZ::CZPK_Array_Base<char>::CheckSpace");
    ASSERT_EQ(s.Count(), 1);
    EXPECT_TRUE(s[0] == "kept");
}

// Storage blocks of 4 MiB and more start on a huge-page boundary and are usable to their last
// byte; smaller ones are plain. They are outside the test hook.
TEST(RawBlocks, StorageBlocksAlignedWhenLarge)
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    // The first size is the exact threshold. The second is not a multiple of any page size, so its
    // last byte lies inside a page that is only partly requested.
    for (std::size_t bytes : {std::size_t(4) * kMiB, std::size_t(9) * kMiB + 3}) {
        auto* p = static_cast<unsigned char*>(AllocateBlock(bytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % (2 * kMiB), 0u) << bytes;
        p[0] = 1;
        p[bytes - 1] = 2;
        EXPECT_EQ(p[0] + p[bytes - 1], 3);
        vuz_del(p);
    }
    HookGuard guard;
    // AllocateBlock neither fails nor uses up the countdown, which is why AllocBlock1D has to ask
    // the hook itself before calling it.
    SetAllocationFailureCountdown(0);
    void* small = AllocateBlock(100);
    ASSERT_NE(small, nullptr);
    vuz_del(small);
    EXPECT_EQ(vuz_new(16), nullptr); // the armed failure is still there for vuz_new
}

TEST(RawBlocks, VuzNewAndStorageRecord)
{
    void* p = vuz_new(64);
    ASSERT_NE(p, nullptr);
    vuz_del(p);
    vuz_del(nullptr);
    CZPK_Array_Local::DeAllocArray(nullptr);
    CZPK_Array<int> a(3);
    const intptr_t lo = a.GetMinPtr();
    const intptr_t hi = a.GetMaxPtr();
    // Three elements come with storage for 103, so the range is 103 * 4 = 412 bytes. Its upper end
    // is one past the last slot and so not in range, and 104 is the first count that needs a new
    // block.
    EXPECT_EQ(hi - lo, 103 * 4);
    EXPECT_TRUE(a.IsInRange(lo));
    EXPECT_FALSE(a.IsInRange(hi));
    EXPECT_TRUE(a.IsInRange(&a[2]));
    EXPECT_FALSE(a.RequiresAllocation(103));
    EXPECT_TRUE(a.RequiresAllocation(104));
    HookGuard guard;
    SetAllocationFailureCountdown(0);
    // vuz_new reports failure by returning null, whereas a new expression for an array object
    // throws std::bad_alloc. Each check needs its own arming.
    EXPECT_EQ(vuz_new(16), nullptr);
    SetAllocationFailureCountdown(0);
    EXPECT_THROW((void)new CZPK_Array<int>(), std::bad_alloc);
}

// The triangle array of a 3M-triangle scan (about 330 MiB) freed and made again reuses the pages it
// had: filling it a second time faults (and the kernel zeroes) next to nothing. Also on the worker
// threads that commands run on, and across threads.
TEST(RawBlocks, AScanSizedArrayMadeAgainReusesItsPages)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's heap keeps freed blocks aside";
#endif
    constexpr std::size_t kBytes = std::size_t(330) << 20;
    // Counts the minor faults of the whole process, so those of a worker thread are included even
    // though the caller reads the number.
    const auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt;
    };
    const auto fill = [&] {
        // A lambda that returns a value cannot use ASSERT, so a null block is recorded by EXPECT
        // and then skipped by the test before memset.
        auto* p = static_cast<unsigned char*>(vuz_new(kBytes));
        EXPECT_NE(p, nullptr);
        const long before = faults();
        if (p)
            std::memset(p, 1, kBytes);
        // Only the memset is measured. Writing every byte touches every page, so pages that were
        // given back to the kernel show up as new faults.
        const long made = faults() - before;
        vuz_del(p);
        return made;
    };
    const auto onWorker = [&fill] {
        long made = 0;
        // Each call starts and joins a new thread, so in the worker case the second fill runs on a
        // different thread from the first and the pages must outlive the thread that used them.
        std::thread([&] { made = fill(); }).join();
        return made;
    };
    struct Case {
        const char* name;
        bool firstOnWorker, againOnWorker;
    };
    const Case cases[] = {
        {"main thread", false, false},
        {"worker threads", true, true},
        {"main thread, then a worker", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long first = c.firstOnWorker ? onWorker() : fill();
        const long second = c.againOnWorker ? onWorker() : fill();
        // If the first fill caused no faults, its pages were already present and the comparison
        // below would say nothing about reuse.
        EXPECT_GT(first, 0);
        // The second fill must cause less than a quarter of the first one's faults: after 165
        // faults, at most 41 are allowed.
        EXPECT_LT(4 * second, first) << "first fill " << first << " faults, second " << second;
        (void)malloc_trim(0); // the next case starts from fresh pages
    }
}
