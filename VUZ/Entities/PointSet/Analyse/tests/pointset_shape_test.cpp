// Shape of a cloud: principal axes, the oriented box and the clusters about a line.
#include "analyse_test_support.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace VUZ;
using namespace vuz_test;
using analyse_test::Make;

namespace {

// A box-shaped cloud of distinct half-widths turned about a skew axis: no zero products.
std::vector<CPoint3f> TurnedBox(std::mt19937& rng, int n, CPoint3f halfWidths, CPoint3f centre)
{
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    CMatrix4 turn;
    // Tests that look for the box's own directions repeat these three angles, so change them
    // together.
    turn.Rotate(0.4, -0.7, 1.1);
    std::vector<CPoint3f> pts;
    for (int i = 0; i < n; ++i) {
        // Points are drawn about the origin, turned, and only then moved, so the turn leaves the
        // centre where the caller put it. The three draws are constructor arguments, which C++ may
        // evaluate in any order: don't write expected coordinates from a seed.
        const CPoint3f local(u(rng) * halfWidths.x, u(rng) * halfWidths.y, u(rng) * halfWidths.z);
        pts.push_back(local * turn + centre);
    }
    return pts;
}

// The order of the operands sets the sign: (1,0,0) with (0,1,0) gives (0,0,1), so a third axis
// equal to Cross(first, second) makes the frame right-handed.
CPoint3d Cross(const CPoint3d& a, const CPoint3d& b)
{
    return CPoint3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double Dot(const CPoint3d& a, const CPoint3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Runs the analysis through a temporary helper built on the set. The helper takes a non-const set,
// hence the cast. The axes come back as the columns of the matrix, not its rows.
CMatrix3 Axes(const CPointSet& ps)
{
    CMatrix3 m;
    CPointSet_Analyse(const_cast<CPointSet&>(ps)).ComputePrincipalAxes(&m);
    return m;
}

// The cast gives the null pointer a type, which selects the constructor taking a list header. The
// returned pointer owns the vector.
std::unique_ptr<CVector> WorkingVector()
{
    return std::make_unique<CVector>(static_cast<CParallelLinkListHeader<CVector>*>(nullptr));
}

} // namespace

TEST(PointSetShape, EqualSpreadsWithoutProductsWarnAndGiveTheIdentityFrame)
{
    // Mirrored pairs put the centroid at the origin, and each point has two zero coordinates, so
    // the sums of xy, yz and zx all vanish.
    auto ps = Make({{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}});
    OutputCapture out;
    const CMatrix3 m = Axes(*ps);
    // Comparing the whole list also fails on a second warning, not just on a missing one.
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Principal axes: uncertainty in alpha and beta"});
    // Moments about X and Y tie at 2, about Z 4: the identity columns stay in order.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m.m[r][c], r == c ? 1.0 : 0.0) << r << "," << c;
}

TEST(PointSetShape, AxesFormARightHandedFrameOnRandomClouds)
{
    // A fixed seed repeats the same draws on each run, and the generator runs on from trial to
    // trial, so each cloud is a new one.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 6; ++trial) {
        SCOPED_TRACE(trial);
        // Trial 0 has 40 points and a long half-width of 5, trial 5 has 90 points and 10. The
        // other two half-widths stay at 2 and 0.5, so the three spreads never tie.
        auto ps = Make({TurnedBox(rng, 40 + 10 * trial, CPoint3f(5.0f + trial, 2.0f, 0.5f), CPoint3f(3, -2, 1))});
        const CMatrix3 m = Axes(*ps);
        const CPoint3d c0 = m.GetCol(0), c1 = m.GetCol(1), c2 = m.GetCol(2);
        const CPoint3d cross = Cross(c0, c1);
        // Compared without a tolerance: a third axis found on its own, even one right to twelve
        // digits, would fail here.
        EXPECT_EQ(c2.x, cross.x);
        EXPECT_EQ(c2.y, cross.y);
        EXPECT_EQ(c2.z, cross.z);
        EXPECT_NEAR(Dot(c0, c0), 1.0, 1e-9);
        EXPECT_NEAR(Dot(c0, c1), 0.0, 1e-6);
        // Column 0 follows the long side of the box, column 2 the short one.
        CMatrix4 turn;
        turn.Rotate(0.4, -0.7, 1.1);
        const CPoint3f longSide = CPoint3f(1, 0, 0) * turn, shortSide = CPoint3f(0, 0, 1) * turn;
        // An axis may point either way along its side, hence the absolute value. The random points
        // fill the box unevenly, so the long axis may stray by about 18 degrees (cosine 0.95) and
        // the short one by about 8 (0.99).
        EXPECT_GT(std::fabs(Dot(c0, CPoint3d(longSide))), 0.95);
        EXPECT_GT(std::fabs(Dot(c2, CPoint3d(shortSide))), 0.99);
    }
}

TEST(PointSetShape, RingsKeepAnOrthonormalFrameAboutTheirNormal)
{
    // Two equal in-plane moments: any pair of in-plane axes will do, but square to each other, so
    // that the third is the ring's unit normal.
    CMatrix4 turn;
    turn.Rotate(0.4, -0.7, 1.1);
    const CPoint3f flat(0, 0, 1), tilted = CPoint3f(0, 0, 1) * turn;
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "tilted" : "flat");
        std::vector<CPoint3f> ring;
        for (int i = 0; i < 100; ++i) {
            // The 0.1 radian start keeps the points off the X and Y axes, so no coordinate is zero
            // by construction.
            const double a = 2.0 * 3.14159265358979 * i / 100 + 0.1;
            const CPoint3f p(static_cast<float>(5 * std::cos(a)), static_cast<float>(5 * std::sin(a)), 2.0f);
            ring.push_back(turned ? p * turn : p);
        }
        auto ps = Make({ring});
        const CMatrix3 m = Axes(*ps);
        const CPoint3d c0 = m.GetCol(0), c1 = m.GetCol(1), c2 = m.GetCol(2);
        EXPECT_NEAR(Dot(c0, c1), 0.0, 1e-6);
        EXPECT_NEAR(Dot(c1, c1), 1.0, 1e-6);
        EXPECT_NEAR(Dot(c2, c2), 1.0, 1e-6);
        // The cosine between the third axis and the known normal; its sign is free. The ring's
        // coordinates are single precision, so the tolerance is wider than for the lengths.
        EXPECT_NEAR(std::fabs(Dot(c2, CPoint3d(turned ? tilted : flat))), 1.0, 1e-4);
    }
}

TEST(PointSetShape, CentroidAsLastPointScalesLikeAnyOther)
{
    // Whole-number points sheared out of a box, with their mirror images: the centroid is exactly
    // the origin. Then the centroid itself is added last or first.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> u(-6, 6);
    std::vector<CPoint3f> pts;
    for (int i = 0; i < 30; ++i) {
        // Integer division cuts towards zero, so b lies in -3..3 and c in -1..1. With a = 5, b =
        // -3, c = 1 the point is (2, -2, 2) and its mirror image (-2, 2, -2).
        const int a = u(rng), b = u(rng) / 2, c = u(rng) / 4;
        const CPoint3f p(static_cast<float>(a + b), static_cast<float>(b - c + a / 2), static_cast<float>(c + a / 3));
        pts.push_back(p);
        pts.push_back(CPoint3f(-p.x, -p.y, -p.z));
    }
    std::vector<CPoint3f> last = pts, first = pts;
    last.push_back(CPoint3f(0, 0, 0));
    first.insert(first.begin(), CPoint3f(0, 0, 0));
    auto a = Make({last}), b = Make({first});
    // The test rests on this: unless the centroid is exactly the origin, the added point is not
    // the centroid. Small whole numbers add without rounding in float, so exact equality can be
    // asked for.
    ASSERT_EQ(a->GetCenMass(), CPoint3f(0, 0, 0));
    const CMatrix3 ma = Axes(*a), mb = Axes(*b);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The added point is at distance zero from the centroid, and a scale divided by that
            // distance would show up here as a value that is not finite.
            ASSERT_TRUE(std::isfinite(ma.m[r][c]));
            EXPECT_NEAR(ma.m[r][c], mb.m[r][c], 1e-6) << r << "," << c;
        }
}

TEST(PointSetShape, OrientedBoxSidesShareTheCornerAtTheMinimum)
{
    std::mt19937 rng(3);
    // The cloud is split over two sections, so a box fitted to only one of them would miss points
    // of the other.
    auto ps = Make({TurnedBox(rng, 25, CPoint3f(4, 2, 1), CPoint3f(10, 20, 30)),
                    TurnedBox(rng, 15, CPoint3f(4, 2, 1), CPoint3f(10, 20, 30))});
    auto s1 = WorkingVector(), s2 = WorkingVector(), s3 = WorkingVector();
    ps->Analyse.ComputeOrientedBoundingBox(s1.get(), s2.get(), s3.get());
    const CMatrix3 m = Axes(*ps);
    const CVector* sides[3] = {s1.get(), s2.get(), s3.get()};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The three sides must start from the same corner to the last bit; the loop below measures
        // from the first side's origin for all three.
        EXPECT_EQ(sides[k]->m_Origin.x, s1->m_Origin.x);
        EXPECT_EQ(sides[k]->m_Origin.y, s1->m_Origin.y);
        EXPECT_EQ(sides[k]->m_Origin.z, s1->m_Origin.z);
        const CPoint3d dir = sides[k]->m_Direction;
        EXPECT_NEAR(std::fabs(Dot(dir, m.GetCol(k))), 1.0, 1e-9);
        // Every point lies within [0, extent] along the side, touching both ends.
        double lo = 1e9, hi = -1e9;
        for (int g = 0; g < ps->GetNumPts(); ++g) {
            const CPoint3f& p = ps->get_Pts(g);
            // Projects the offset from the corner onto the side, which gives the point's distance
            // along it.
            const double t = (p.x - s1->m_Origin.x) * dir.x + (p.y - s1->m_Origin.y) * dir.y +
                             (p.z - s1->m_Origin.z) * dir.z;
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        EXPECT_NEAR(lo, 0.0, 1e-4);
        EXPECT_NEAR(hi, sides[k]->m_dMagnitude, 1e-4);
    }
    // Half-widths of 4, 2 and 1 give sides near 8, 4 and 2, and the sides are expected in that
    // order, longest first.
    EXPECT_GT(s1->m_dMagnitude, s2->m_dMagnitude);
    EXPECT_GT(s2->m_dMagnitude, s3->m_dMagnitude);
}

TEST(PointSetShape, OrientedBoxRefusals)
{
    auto ps = Make({{{0, 0, 0}, {1, 0, 0}}});
    auto v = WorkingVector();
    // A marker value: it must still be there after all the refused calls.
    v->m_dMagnitude = 7.0;
    struct Case {
        CVector *a, *b, *c;
        // The second case passes two nulls and expects the name of the first, which fixes the
        // order of the checks.
        const char* param;
    } cases[] = {{nullptr, v.get(), v.get(), "pSide1"},
                 {v.get(), nullptr, nullptr, "pSide2"},
                 {v.get(), v.get(), nullptr, "pSide3"}};
    for (const Case& c : cases) {
        const auto t = Catch([&] { ps->Analyse.ComputeOrientedBoundingBox(c.a, c.b, c.c); });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER) << c.param;
        EXPECT_EQ(t.Param(), c.param);
    }
    auto empty = Make({});
    OutputCapture out;
    const auto t = Catch([&] { empty->Analyse.ComputeOrientedBoundingBox(v.get(), v.get(), v.get()); });
    EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED_15);
    EXPECT_TRUE(t.Says("Point contains no points."));
    EXPECT_EQ(v->m_dMagnitude, 7.0);
}

TEST(PointSetShape, ClustersTakeThePointsNearestTheLine)
{
    // Distances from the Z axis: 1, 3, 2, 5, 2 (a tie with the third point).
    auto ps = Make({{{1, 0, 4}, {0, 3, 1}, {2, 0, -2}}, {{0, 5, 9}, {0, -2, 6}}});
    // The direction has length 2 on purpose: distances and heights must not scale with it.
    const CPoint3f o(0, 0, 0), dir(0, 0, 2);
    CPointSet_Analyse& a = ps->Analyse;

    // One less than the count: every point but the farthest.
    const CPoint3f mean = a.ComputeClusterCentreOfMass(o, dir, 4);
    // The point at distance 5 is left out: x sums to 1 + 0 + 2 + 0, y to 0 + 3 + 0 - 2, z to 4 + 1
    // - 2 + 6.
    EXPECT_FLOAT_EQ(mean.x, 3.0f / 4.0f);
    EXPECT_FLOAT_EQ(mean.y, 1.0f / 4.0f);
    EXPECT_FLOAT_EQ(mean.z, 9.0f / 4.0f);
    // Heights 4, -2, 6 for the three nearest: the line point halfway between -2 and 6.
    EXPECT_EQ(a.ComputeClusterMedian(o, dir, 3), CPoint3f(0, 0, 2));
    // Of the two points at distance 2 the earlier one is kept.
    EXPECT_EQ(a.ComputeClusterCentreOfMass(o, dir, 2), CPoint3f(1.5f, 0, 1));
    // The nearest point is (1, 0, 4), but the result is its foot on the line, not the point
    // itself.
    EXPECT_EQ(a.ComputeClusterMedian(o, dir, 1), CPoint3f(0, 0, 4));

    // With five points the accepted sizes are 1 to 4: asking for all five is refused as well. Too
    // many and too few give different reasons.
    struct Refusal {
        int n;
        EZPKExceptionReason reason;
    } refusals[] = {{5, ZPK_PARAMETER_OUT_OF_RANGE},
                    {9, ZPK_PARAMETER_OUT_OF_RANGE},
                    {0, ZPK_INDEX_OUT_OF_RANGE},
                    {-1, ZPK_INDEX_OUT_OF_RANGE}};
    for (const Refusal& r : refusals) {
        for (bool median : {false, true}) {
            const auto t = Catch(
                [&] { median ? a.ComputeClusterMedian(o, dir, r.n) : a.ComputeClusterCentreOfMass(o, dir, r.n); });
            EXPECT_EQ(t.reason, r.reason) << r.n << " " << median;
            if (r.reason == ZPK_PARAMETER_OUT_OF_RANGE) {
                EXPECT_TRUE(t.Says(" Not enough points to perform this operation. ")) << t.text;
            }
        }
    }
}
