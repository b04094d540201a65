// The point offsetter: a closed clockwise line at the offset distance, and runs that cannot end.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Point2DOffsetter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace G = Tavimore::Dezida::Graphics;

CDynamicArray<CPoint3<float>> Ring(float radius, int count, float z)
{
    CDynamicArray<CPoint3<float>> pts(0, 1000);
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / count;
        pts.AddElement(CPoint3<float>(float(radius * std::cos(a)), float(radius * std::sin(a)), z + float(i % 3)));
    }
    return pts;
}

double NearestDistance(const CDynamicArray<CPoint3<float>>& pts, const CPoint3<float>& p)
{
    double best = 1e30;
    for (const CPoint3<float>& q : pts)
        best = std::min(best, std::hypot(double(p.x) - q.x, double(p.y) - q.y));
    return best;
}

TEST(DezidaOffsetter, RingGivesAClosedClockwiseLine)
{
    const CDynamicArray<CPoint3<float>> ring = Ring(5.0f, 720, 7.0f);
    G::CPoint2DOffsetter offsetter;
    CDynamicArray<CPoint3<float>> line(0, 1000);
    ASSERT_EQ(offsetter.OffsetPointsXY(ring, 0.25f, 0.1f, line), G::S_OK);
    const uint32_t n = line.GetElementCount();
    // About the circumference at radius 5.25 divided by the step.
    EXPECT_GT(n, 300u);
    EXPECT_LT(n, 360u);
    double area = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const CPoint3<float>& p = line[i];
        const CPoint3<float>& q = line[(i + 1) % n];
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_NEAR(NearestDistance(ring, p), 0.25, 0.01) << i;
        EXPECT_NEAR(std::hypot(double(p.x), double(p.y)), 5.25, 0.01) << i;
        if (i + 1 < n) {
            EXPECT_NEAR((q - p).GetLength(), 0.1f, 0.03f) << i;
        }
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    EXPECT_LT(area, 0.0) << "clockwise seen from +z";
    EXPECT_LE((line[n - 1] - line[0]).GetLength(), 0.1f);

    // The object serves another run; overlapping discs give one line around them all.
    CDynamicArray<CPoint3<float>> pair(0, 10);
    pair.AddElement(CPoint3<float>(0, 0.45f, 0));
    pair.AddElement(CPoint3<float>(0.35f, 0, 0));
    ASSERT_EQ(offsetter.OffsetPointsXY(pair, 0.3f, 0.05f, line), G::S_OK);
    EXPECT_GT(line.GetElementCount(), 40u);
    for (const CPoint3<float>& p : line)
        EXPECT_NEAR(NearestDistance(pair, p), 0.3, 0.01);
}

// The first hit lies inside the other disc when the box minimum does: the line never comes back
// to it, and the run ends with a failure instead of going on for ever.
TEST(DezidaOffsetter, LineThatNeverClosesEnds)
{
    CDynamicArray<CPoint3<float>> pair(0, 10);
    pair.AddElement(CPoint3<float>(0, 0, 0));
    pair.AddElement(CPoint3<float>(0.3f, 0.2f, 0));
    G::CPoint2DOffsetter offsetter;
    CDynamicArray<CPoint3<float>> line(0, 1000);
    EXPECT_EQ(offsetter.OffsetPointsXY(pair, 0.25f, 0.05f, line), G::E_FAIL);
    EXPECT_EQ(offsetter.GetEntries().back().message, "The offset line did not close.");
    // ceil(n 2 pi d / s) + 16 points at most.
    EXPECT_EQ(line.GetElementCount(), 80u);
}

TEST(DezidaOffsetter, RunsThatCannotStart)
{
    G::CPoint2DOffsetter offsetter;
    CDynamicArray<CPoint3<float>> out(0, 10);
    out.AddElement(CPoint3<float>(1, 2, 3));
    CDynamicArray<CPoint3<float>> none(0, 10);
    EXPECT_EQ(offsetter.OffsetPointsXY(none, 0.25f, 0.1f, out), G::E_FAIL);
    EXPECT_EQ(offsetter.GetEntries().back().message, "No points to offset");
    EXPECT_EQ(out.GetElementCount(), 1u);

    CDynamicArray<CPoint3<float>> stacked(0, 10);
    stacked.AddElement(CPoint3<float>(2, 2, 0));
    EXPECT_EQ(offsetter.OffsetPointsXY(stacked, 0.25f, 0.1f, out), G::E_FAIL);
    EXPECT_EQ(offsetter.GetEntries().back().message, "The points to offset span no area.");
    stacked.AddElement(CPoint3<float>(2, 2, 9)); // only z differs
    EXPECT_EQ(offsetter.OffsetPointsXY(stacked, 0.25f, 0.1f, out), G::E_FAIL);
    EXPECT_EQ(out.GetElementCount(), 1u);
    EXPECT_EQ(out[0], CPoint3<float>(1, 2, 3));
}

} // namespace
