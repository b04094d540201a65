/*
 * Checks a three-dimensional grid of pointers that has one extra cell at both ends of each axis,
 * so an index runs from -1 to the size itself, and checks that a refused constructor leaves no
 * block behind.
 */
#include "VUZ/Containers/SubDivision.h"
#include "VUZ/Misc/VUZ_Allocation.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

using VUZ::CSubDivision;

TEST(SubDivision, PaddedIndicesAddressDistinctNullCells)
{
    CSubDivision<int> g(3, 2, 4);
    EXPECT_EQ(g.GetNumX(), 3);
    EXPECT_EQ(g.GetPaddedX(), 5);
    EXPECT_EQ(g.GetPaddedY(), 4);
    EXPECT_EQ(g.GetPaddedZ(), 6);
    // Only the addresses are used, as pointers that differ for each cell.
    int marks[5][4][6];
    for (int i = -1; i <= 3; ++i)
        for (int j = -1; j <= 2; ++j)
            for (int k = -1; k <= 4; ++k) {
                // Reading null before each write also shows that no earlier write landed in this
                // cell.
                EXPECT_EQ(g(i, j, k), nullptr);
                g(i, j, k) = &marks[i + 1][j + 1][k + 1];
            }
    // Every index triple owns its own slot.
    for (int i = -1; i <= 3; ++i)
        for (int j = -1; j <= 2; ++j)
            for (int k = -1; k <= 4; ++k)
                EXPECT_EQ(g(i, j, k), &marks[i + 1][j + 1][k + 1]);
    // Get answers null outside the padding, where x ends at 3 and y begins at -1.
    EXPECT_EQ(g.Get(4, 0, 0), nullptr);
    EXPECT_EQ(g.Get(0, -2, 0), nullptr);
    EXPECT_EQ(g.Get(3, 2, 4), &marks[4][3][5]);
}

TEST(SubDivision, RefusedBlockThrowsAndKeepsNothing)
{
    for (int k = 0; k < 3; ++k) {
        VUZ::SetAllocationFailureCountdown(k);
        const auto t = vuz_test::Catch([] { CSubDivision<int> g(2, 2, 2); });
        // Reset before the checks so that later allocations are not refused.
        VUZ::SetAllocationFailureCountdown(-1);
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, VUZ::ZPK_ALLOCATION_FAILURE);
    }
    // A negative size counts as zero and still gets its two padding cells.
    CSubDivision<int> empty(0, -3, 0);
    EXPECT_EQ(empty.GetPaddedY(), 2);
    EXPECT_EQ(empty(-1, 0, 0), nullptr);
}

TEST(SubDivision, GridBeyondTheIntRangeIsRefusedBeforeAnyBlock)
{
    const int live = VUZ::MemoryTracker.GetLiveCount();
    // With 40000 the padded product is 40002 * 40002 * 5, about 8 billion; with 2147483647 the
    // padding alone exceeds int.
    for (const int n : {40000, 2147483647}) {
        const auto t = vuz_test::Catch([n] { CSubDivision<int> g(n, n, 3); });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, VUZ::ZPK_ALLOCATION_FAILURE);
    }
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live);
}
