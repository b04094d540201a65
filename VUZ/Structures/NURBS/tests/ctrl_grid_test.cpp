/*
 * Exercises the control-point grid by itself: index order and range errors, which resizes keep the
 * points, and what a copy takes along. CheckSpace comes first in each test because element access
 * depends on the dimensions it sets. Refused calls run inside Catch, which hands back the reason
 * and parameter name to compare.
 */
#include "VUZ/Structures/NURBS/VUZ_CtrlPtsCollection2D.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

using namespace VUZ;
using entity_test::Catch;

namespace {

TEST(CtrlPtsCollection2D, LayoutAndBounds)
{
    CCtrlPtsCollection2D grid;
    grid.CheckSpace(3, 2);
    EXPECT_EQ(grid.Count(), 6);
    // U runs fastest: (u, v) lies at v * 3 + u here, so (2, 1) is 1 * 3 + 2 = 5.
    EXPECT_EQ(&grid(2, 1), &grid.GetArray()[5]);
    EXPECT_EQ(&grid(1, 0), &grid.GetArray()[1]);

    struct Case {
        int u, v;
        const char* param;
    };
    // {5, 5} breaks both limits and expects u_index, so u has to be checked before v.
    const Case bad[] = {
        {3, 0, "u_index"}, {-1, 0, "u_index"}, {0, 2, "v_index"}, {0, -1, "v_index"}, {5, 5, "u_index"}};
    for (const Case& c : bad) {
        const auto t = Catch([&] { grid(c.u, c.v); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << c.u << "," << c.v;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_TRUE(t.Says("Parameter out of range"));
    }
}

TEST(CtrlPtsCollection2D, ResizeRules)
{
    CCtrlPtsCollection2D grid;
    grid.CheckSpace(3, 2);
    grid(1, 1) = CCtrlPoint(1, 2, 3, 1);
    grid.CheckSpace(3, 2); // same size: points kept
    EXPECT_EQ(grid(1, 1).get_z(), 3.0);
    // The count stays 6, so the dimensions decide whether points survive, not the total.
    grid.CheckSpace(2, 3); // new size: default points
    EXPECT_EQ(grid.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grid.GetArray()[i].get_w(), 0.0);

    // A refused size leaves the net as it was.
    grid(1, 2) = CCtrlPoint(7, 7, 7, 1);
    // 70000 fits an int but 70000 * 70000 = 4.9e9 does not, so the product needs its own check.
    for (auto uv : {std::pair{-1, 3}, std::pair{2, -4}, std::pair{70000, 70000}}) {
        EXPECT_EQ(Catch([&] { grid.CheckSpace(uv.first, uv.second); }).reason, ZPK_INDEX_OUT_OF_RANGE);
        EXPECT_EQ(grid.GetNumPtsU(), 2);
        EXPECT_EQ(grid.GetNumPtsV(), 3);
        EXPECT_EQ(grid(1, 2).get_x(), 7.0);
    }

    grid.Reset();
    EXPECT_EQ(grid.GetNumPtsU(), 0);
    EXPECT_EQ(grid.GetNumPtsV(), 0);
    EXPECT_EQ(Catch([&] { grid.GetArray(); }).reason, ZPK_NULL_PARAMETER);
}

TEST(CtrlPtsCollection2D, CopiesAndNotices)
{
    CCtrlPtsCollection2D grid;
    grid.CheckSpace(4, 3);
    int fired = 0;
    grid.SetOnModifiedCallback(new entity_test::Counter(&fired));
    grid(3, 2).set_w(2.0);
    EXPECT_EQ(fired, 1);

    CCtrlPtsCollection2D copy(grid);
    EXPECT_EQ(copy.GetNumPtsU(), 4);
    EXPECT_EQ(copy.GetNumPtsV(), 3);
    EXPECT_EQ(copy(3, 2).get_w(), 2.0);
    copy(0, 0).set_w(5.0); // the copy has no callback of its own
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(grid.GetAllocatedSize(),
              static_cast<int64_t>(grid.GetCapacity()) * static_cast<int64_t>(sizeof(CCtrlPoint)) +
                  static_cast<int64_t>(sizeof(CCtrlPtsCollection2D)));
}

} // namespace
