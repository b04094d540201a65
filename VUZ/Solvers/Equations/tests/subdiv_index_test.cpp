// Grid index, point list and the offset-search record.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "VUZ/Geometry/VUZ_SubDivIndex.h"

using VUZ::CPoint3f;
using VUZ::CSubDivIndex;

TEST(SubDivIndex, ExtentsAndFittedDivisions)
{
    CSubDivIndex g;
    g.SetExtents(CPoint3f(0, 0, 0), CPoint3f(10, 10, 10));
    // The box grows by 0.000001 on each side, so a point lying exactly on a face of the given
    // extents falls inside.
    EXPECT_DOUBLE_EQ(g.minX, -0.000001);
    EXPECT_DOUBLE_EQ(g.maxZ, 10.000001);
    EXPECT_DOUBLE_EQ(g.extY, 10.000002);

    // The count is the extent over the cell size, rounded to nearest. The box is then resized to
    // count * size about its old centre: size 3 gives 3 cells, extent 9 and 5 - 4.5 = 0.5 to 9.5.
    struct Case {
        double size;
        int count;
        double ext, min, max;
    } cases[] = {
        {3.0, 3, 9.0, 0.5, 9.5},    // n = 3.33 rounds down
        {4.0, 3, 12.0, -1.0, 11.0}, // n = 2.5000005 rounds up
        {10.000002, 1, 10.000002, -0.000001, 10.000001},
    };
    for (auto& k : cases) {
        // Each case starts from a fresh copy because SetDivisions changes the extents. Reusing the
        // box left by size 3 would give 9 / 4 = 2.25 and so 2 cells, not 3.
        CSubDivIndex c = g;
        c.SetDivisions(k.size, k.size, k.size);
        EXPECT_EQ(c.GetNumDivX(), k.count);
        EXPECT_EQ(c.GetNumDivZ(), k.count);
        EXPECT_NEAR(c.extX, k.ext, 1e-9);
        EXPECT_NEAR(c.minY, k.min, 1e-9);
        EXPECT_NEAR(c.maxZ, k.max, 1e-9);
        EXPECT_EQ(c.GetIncX(), k.size);
    }

    // Integer arguments are cell counts, while doubles are cell sizes. Here the extents stay and
    // the cell is fitted to them; written as 5.0, the same argument would ask for cells of size 5
    // and give 2 of them.
    CSubDivIndex c = g;
    c.SetDivisions(4, 5, 2);
    EXPECT_EQ(c.GetNumDivY(), 5);
    EXPECT_DOUBLE_EQ(c.GetIncY(), 10.000002 / 5);
}

TEST(SubDivIndex, IndicesCentresAndLowestCorners)
{
    CSubDivIndex g;
    g.SetExtents(CPoint3f(0, 0, 0), CPoint3f(10, 10, 10));
    g.SetDivisions(3.0, 3.0, 3.0); // min 0.5, cells of 3
    const double inc = g.GetIncX();

    // Truncation toward zero: less than a cell below the box still gives 0.
    EXPECT_EQ(g.GetIndexX(g.minX - 0.4 * inc), 0);
    EXPECT_EQ(g.GetIndexX(g.minX - 1.5 * inc), -1);
    EXPECT_EQ(g.GetIndexY(g.minY + 1.5 * inc), 1);
    // Indices are not clamped: half a cell past the top gives 3 although the cells are 0 to 2, so
    // a caller has to check the range itself.
    EXPECT_EQ(g.GetIndexZ(g.maxZ + 0.5 * inc), 3);

    int i, j, k;
    // Worked out: (4 - 0.5) / 3 = 1.17, (9 - 0.5) / 3 = 2.83 and (0.6 - 0.5) / 3 = 0.03, each
    // truncated.
    g.GetIndex(CPoint3f(4.0f, 9.0f, 0.6f), &i, &j, &k);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 2);
    EXPECT_EQ(k, 0);

    EXPECT_DOUBLE_EQ(g.GetCentreX(0), g.minX + inc / 2);
    EXPECT_DOUBLE_EQ(g.GetLowestX(2), g.minX + 2 * inc);
    EXPECT_DOUBLE_EQ(g.GetCentreZ(2), 8.0);
    EXPECT_DOUBLE_EQ(g.GetLowestY(3), 9.5);
}

TEST(ZPK_Points, FindClosest)
{
    VUZ::CZPK_Points pts;
    EXPECT_EQ(pts.FindClosest(CPoint3f(0, 0, 0)), -1);
    EXPECT_EQ(pts.FindClosest(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)), -1);

    pts.PushBack(CPoint3f(5, 0, 0));
    pts.PushBack(CPoint3f(1, 0, 0));
    pts.PushBack(CPoint3f(1, 0, 0));
    EXPECT_EQ(pts.FindClosest(CPoint3f(0, 0, 0)), 1); // ties keep the earlier point

    // The two-argument form measures the distance to an infinite line. The second point wins at
    // distance 1 against 3, although it lies 50 behind the origin.
    VUZ::CZPK_Points line;
    line.PushBack(CPoint3f(3, 0, 7));
    line.PushBack(CPoint3f(0, 1, -50));
    EXPECT_EQ(line.FindClosest(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)), 1);
    // The direction need not be unit length.
    EXPECT_EQ(line.FindClosest(CPoint3f(0, 0, 0), CPoint3f(0, 0, -20)), 1);

    // Beyond the start bound (a squared distance of 1e9) nothing is found.
    VUZ::CZPK_Points far;
    // 40000 squared is 1.6e9, beyond the bound; 30000 squared is 9e8, within it.
    far.PushBack(CPoint3f(40000, 0, 0));
    EXPECT_EQ(far.FindClosest(CPoint3f(0, 0, 0)), -1);
    far.PushBack(CPoint3f(30000, 0, 0));
    EXPECT_EQ(far.FindClosest(CPoint3f(0, 0, 0)), 1);

    const VUZ::CZPK_Points copy(pts);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.FindClosest(CPoint3f(4, 0, 0)), 0);
}
