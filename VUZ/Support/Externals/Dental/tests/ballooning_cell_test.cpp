// The ballooning grid's cells and their two-level allocation, refusals included.
#include "VUZ/Support/Externals/Dental/Ballooning_Cell.h"
#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

using namespace VUZ;
using vuz_test::Catch;

TEST(BalloonCell, NewCellHoldsNineUnsetValues)
{
    const sBalloonCell c;
    for (double v : c.value)
        EXPECT_EQ(v, -1e9);
}

TEST(BalloonCell, GridAllocationAndRelease)
{
    const int32_t live = MemoryTracker.GetLiveCount();
    // The pointer starts at its own address, a non-null value, so the null check below proves that
    // Alloc2D wrote null for a zero dimension.
    sBalloonCell** grid = reinterpret_cast<sBalloonCell**>(&grid);
    Alloc2D(grid, 0, 4);
    EXPECT_EQ(grid, nullptr);
    grid = reinterpret_cast<sBalloonCell**>(&grid);
    Alloc2D(grid, 4, 0);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);

    Alloc2D(grid, 1, 1);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live + 1);
    // Value 8 is the cell's last, so the allocated cell was initialised through to its end.
    EXPECT_EQ(grid[0][0].value[8], -1e9);
    Free2D(grid, 1);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);

    // The first release set the pointer to null, so this second one is refused instead of freeing
    // twice.
    const auto t = Catch([&] { Free2D(grid, 1); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "array");
    EXPECT_TRUE(t.Says("Trying to delete a NULL pointer"));
}

TEST(BalloonCell, RefusedRowOrLevelLeavesEverythingAsBefore)
{
    const int32_t live = MemoryTracker.GetLiveCount();
    sBalloonCell** grid = nullptr;
    // The table and rows 0 and 1 succeed; row 2 is refused.
    SetAllocationFailureCountdown(3);
    EXPECT_EQ(Catch([&] { Alloc2D(grid, 5, 4); }).reason, ZPK_ALLOCATION_FAILURE);
    // The countdown is switched off at once so that later allocations are not refused as well.
    SetAllocationFailureCountdown(-1);
    EXPECT_EQ(grid, nullptr);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);

    // A non-null start value again, but here it must survive: a refused allocation leaves the
    // caller's pointer alone, whereas a zero dimension sets it to null.
    sBalloonCell*** levels = reinterpret_cast<sBalloonCell***>(&levels);
    sBalloonCell*** const before = levels;
    // The outer table, level 0 with its two rows; level 1's table is refused.
    SetAllocationFailureCountdown(4);
    // Four allocations pass (outer table, level 0's table, its two rows) and the fifth fails, so
    // the cleanup has to release a finished level as well as the outer table.
    EXPECT_EQ(Catch([&] { Alloc3D(levels, 3, 2, 2); }).reason, ZPK_ALLOCATION_FAILURE);
    SetAllocationFailureCountdown(-1);
    EXPECT_EQ(levels, before);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
}
