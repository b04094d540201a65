// The 24 extreme queries: ties, empty sections on the point and index sides, range checks.
#include "VUZ/Entities/PointSet/Analyse/tests/analyse_test_support.h"

#include "testing/expect_throw.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;

TEST(PointSetExtremes, TiesGiveTheLowerIndexOnEveryAxis)
{
    // Lowest and highest of each axis occur twice: in section 0 and again in section 2.
    auto ps = Make({{{5, 5, 5}, {0, 9, 1}, {9, 0, 9}, {0, 9, 1}}, {{4, 4, 4}}, {{0, 9, 1}, {9, 0, 9}}});
    CPointSet_Analyse& a = ps->Analyse;
    EXPECT_EQ(a.GetMinPointXIndexAtSection(0), 1);
    EXPECT_EQ(a.GetMaxPointXIndexAtSection(0), 2);
    EXPECT_EQ(a.GetMinPointYIndexAtSection(0), 2);
    EXPECT_EQ(a.GetMaxPointYIndexAtSection(0), 1);
    EXPECT_EQ(a.GetMinPointZIndexAtSection(0), 1);
    EXPECT_EQ(a.GetMaxPointZIndexAtSection(0), 2);
    EXPECT_EQ(a.GetMinPointXIndex(), 1);
    EXPECT_EQ(a.GetMaxPointXIndex(), 2);
    EXPECT_EQ(a.GetMinPointYIndex(), 2);
    EXPECT_EQ(a.GetMaxPointYIndex(), 1);
    EXPECT_EQ(a.GetMinPointZIndex(), 1);
    EXPECT_EQ(a.GetMaxPointZIndex(), 2);
    EXPECT_EQ(a.GetMinPointX(), CPoint3f(0, 9, 1));
    EXPECT_EQ(a.GetMaxPointZ(), CPoint3f(9, 0, 9));
    EXPECT_EQ(a.GetMaxPointYAtSection(1), CPoint3f(4, 4, 4));
    EXPECT_EQ(a.GetMinPointZIndexAtSection(1), 0);
    // The last section's own extreme comes first within it.
    EXPECT_EQ(a.GetMaxPointXIndexAtSection(2), 1);
}

TEST(PointSetExtremes, EmptySectionsAndRanges)
{
    auto ps = Make({{{0, 1, 0}, {0, 2, 0}}, {{0, 7, 0}}, {{0, 3, 0}}});
    ps->GetSection(1).CheckSpace(0, 0);
    CPointSet_Analyse& a = ps->Analyse;
    EXPECT_EQ(Catch([&] { a.GetMaxPointY(); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(a.GetMaxPointYIndex(), 2); // (0, 3, 0): the empty section holds no index
    EXPECT_EQ(Catch([&] { a.GetMaxPointYAtSection(1); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    for (int bad : {-1, 3}) {
        const Thrown t = Catch([&] { a.GetMinPointZAtSection(bad); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "section_index");
    }
    auto none = Make({});
    EXPECT_EQ(Catch([&] { none->Analyse.GetMinPointX(); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    const Thrown t = Catch([&] { none->Analyse.GetMinPointXIndex(); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "global_index");
}
