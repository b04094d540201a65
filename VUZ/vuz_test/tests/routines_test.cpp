// The small routines of the test module: multiplicity, the key comparator, bounded formatting,
// points along a segment, the cleared triangle/plane record and the squared distance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/vuz_test/VUZ_TestRoutines.h"

namespace {

// Flattens the set section by section, so the index in the result runs in the order of insertion
// even when the points lie in several sections.
std::vector<VUZ::CPoint3f> RoutinePoints(VUZ::CPointSet& set)
{
    std::vector<VUZ::CPoint3f> out;
    for (int s = 0; s < set.GetNumSec(); ++s)
        for (int i = 0; i < set.GetSection(s).GetNumPts(); ++i)
            out.push_back(set.GetSection(s).get_Pts(i));
    return out;
}

} // namespace

TEST(TestRoutines, MultiplicityCountsTheRunAroundTheFoundIndex)
{
    const float a[] = {0, 0, 0, 0.5f, 1, 1, 1};
    // The value 1 stands at indices 4, 5 and 6. A search that finds any one of them must still
    // count all three, up to the end of the array.
    EXPECT_EQ(VUZ::ComputeMultiplicity<float>(1.0f, a, 7), 3);
    EXPECT_EQ(VUZ::ComputeMultiplicity<float>(0.5f, a, 7), 1);
    EXPECT_EQ(VUZ::ComputeMultiplicity<float>(0.0f, a, 7), 3);
    // A value between two entries is not in the array and counts 0, although the search does give
    // an index near it.
    EXPECT_EQ(VUZ::ComputeMultiplicity<float>(0.25f, a, 7), 0);
    // Length 0 must be answered without reading the array.
    EXPECT_EQ(VUZ::ComputeMultiplicity<float>(0.25f, a, 0), 0);
    const double d[] = {0, 0.5, 0.5, 1};
    EXPECT_EQ(VUZ::ComputeMultiplicity<double>(0.5, d, 4), 2);
}

TEST(TestRoutines, FirstIntComparatorSortsByKey)
{
    int keys[] = {3, -1, 3, 0};
    VUZ::SortByFirstInt(keys, 4, sizeof(int));
    // Equal keys both survive the sort, and the negative key comes first, so the comparison is
    // signed.
    EXPECT_EQ(std::vector<int>(keys, keys + 4), (std::vector<int>{-1, 0, 3, 3}));
    // 12-byte records keep their payload with their key.
    struct Rec {
        int32_t key, a, b;
    } recs[] = {{5, 50, 51}, {-2, -20, -21}, {1, 10, 11}};
    VUZ::SortByFirstInt(recs, 3, sizeof(Rec));
    // Order by key is -2, 1, 5. Payload -20 belongs to key -2 and payload 51 to key 5, so whole
    // records were moved.
    EXPECT_EQ(recs[0].a, -20);
    EXPECT_EQ(recs[2].b, 51);
    const int x = 1, y = 2;
    // The first parameter may be null, as the result depends only on the two ints.
    EXPECT_EQ(VUZ::CompareFirstInt(nullptr, &x, &y), -1);
    EXPECT_EQ(VUZ::CompareFirstInt(nullptr, &y, &x), 1);
    EXPECT_EQ(VUZ::CompareFirstInt(nullptr, &x, &x), 0);
}

TEST(TestRoutines, FormatStringIsBoundedByItsBuffer)
{
    char name[12];
    // The result is the length without the terminator: "AxisLine3" has 9 characters.
    EXPECT_EQ(VUZ::FormatString(name, "AxisLine%d", 3), 9);
    EXPECT_STREQ(name, "AxisLine3");
    EXPECT_LT(VUZ::FormatString(name, "%s", "twenty characters!!!"), 0);
    // Twelve bytes hold 11 characters and the terminator. The result is negative on truncation,
    // yet the buffer is still a proper string.
    EXPECT_STREQ(name, "twenty char");
    char section[14];
    // An exact fit: 7 + 1 + 5 = 13 characters and the terminator fill all 14 bytes.
    EXPECT_EQ(VUZ::FormatString(section, "Section%dCurve", 1), 13);
    EXPECT_STREQ(section, "Section1Curve");
    // One more digit makes 14 characters, which with the terminator need 15 bytes, so the last
    // letter is dropped.
    EXPECT_LT(VUZ::FormatString(section, "Section%dCurve", 12), 0);
    EXPECT_STREQ(section, "Section12Curv");
}

TEST(TestRoutines, PointsAlongASegment)
{
    VUZ::CPointSet half(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    VUZ::AddPointsAlongSegment(VUZ::CPoint3f(0, 0, 0), VUZ::CPoint3f(1, 0, 0), &half, 0.5f);
    const std::vector<VUZ::CPoint3f> two = RoutinePoints(half);
    // Steps of 0.5 give points at 0 and 0.5; the end point at 1 is not added.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], VUZ::CPoint3f(0, 0, 0));
    EXPECT_EQ(two[1], VUZ::CPoint3f(0.5f, 0, 0));

    VUZ::CPointSet fine(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    VUZ::AddPointsAlongSegment(VUZ::CPoint3f(0, 0, 0), VUZ::CPoint3f(1, 0, 0), &fine, 0.01f);
    const std::vector<VUZ::CPoint3f> many = RoutinePoints(fine);
    // Exact arithmetic would give 100 points, 0 to 0.99. In float, a hundred added steps of 0.01f
    // come out just below 1, so one more point passes the limit. A change in how the position is
    // computed can change this count.
    ASSERT_EQ(many.size(), 101u);
    EXPECT_LT(many.back().x, 1.0f);
    EXPECT_GT(many.back().x, 0.99f);
}

TEST(TestRoutines, ClearedTrianglePlaneRecordAndSquaredDistance)
{
    // Filled by its own default constructor: no flag is set, and each point holds 1e9 in all
    // coordinates.
    const VUZ::CIntersect::TriPlaneIntInfo info;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(info.vertex[i]);
        EXPECT_FALSE(info.edge[i]);
        EXPECT_EQ(info.pt[i], VUZ::CPoint3f(1e9f, 1e9f, 1e9f));
    }
    // The differences are 3, 4 and 0, so 9 + 16 + 0 = 25, without a square root.
    EXPECT_EQ(VUZ::DistanceSquared(VUZ::CPoint3f(1, 2, 3), VUZ::CPoint3f(4, 6, 3)), 25.0);
}
