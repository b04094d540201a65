// Four-point and planar patches: argument checks, net order, knots and the bilinear shape.
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace surface_patch_test {

using namespace VUZ;
using surface_test::FlatPatch;
using vuz_test::Catch;

namespace {

CPoint3f Corner(const CNURBS_Surface& s, int i, int j) { return CPoint3f(s.get_CtrlPts(i, j).GetCartesianPt()); }

// The net corners in net order: (0,0), (n-1,0), (0,n-1), (n-1,n-1).
std::vector<CPoint3f> NetCorners(const CNURBS_Surface& s)
{
    // The U count serves for both directions, so this works only on square nets such as the 2 x 2,
    // 5 x 5 and 8 x 8 ones built here. On a 4 x 6 net it would read (0,3) instead of (0,5).
    const int n = s.GetNumCtrlU() - 1;
    return {Corner(s, 0, 0), Corner(s, n, 0), Corner(s, 0, n), Corner(s, n, n)};
}

// The surface is the bilinear patch of its net corners on a 5 x 5 parameter grid.
void ExpectBilinear(const CNURBS_Surface& s)
{
    // The reference shape comes from the net's own corners, so this checks the interior control
    // points and the knots against the corners but not the corners themselves. Tests that care
    // about corner order compare NetCorners separately. It presumes a parameter domain of [0, 1]
    // in both directions.
    const std::vector<CPoint3f> c = NetCorners(s);
    for (int a = 0; a <= 4; ++a)
        for (int b = 0; b <= 4; ++b) {
            // Quarters are exact in float, so no rounding enters through the parameters. At a = 1,
            // b = 2 the corner weights are 0.375, 0.125, 0.375 and 0.125, which add up to 1.
            const float u = a / 4.0f, v = b / 4.0f;
            const CPoint3f expected = c[0] * ((1 - u) * (1 - v)) + c[1] * (u * (1 - v)) + c[2] * ((1 - u) * v) +
                                      c[3] * (u * v);
            const CPoint3f got = s.Analyse.ComputePointAtUV(u, v, nullptr);
            EXPECT_LT(PointDistance(got, expected), 1e-4) << u << ", " << v;
        }
}

void ExpectKnots(const CNURBS_KnotVector& k, const std::vector<double>& expected)
{
    // A fatal assertion leaves only this helper, and the calling test goes on. It has to come
    // before the loop, which would otherwise index past the end of the expected values.
    ASSERT_EQ(k.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < k.Count(); ++i)
        EXPECT_NEAR(k[i], expected[static_cast<std::size_t>(i)], 1e-12) << i;
}

TEST(SurfacePatch, RefusalsLeaveTheSurfaceAsItWas)
{
    CNURBS_Surface s(nullptr);
    // A recognisable 3 x 3 net of order 2 at height 5. All the refused calls below share it, so
    // anything a failed call wrote would show in the checks after that call.
    FlatPatch(s, 3, 0.0, 1.0, 0.0, 1.0, 5.0);
    const CPoint3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(1, 1, 0);
    CZPK_Array<CPoint3f> three, four, five;
    // The second argument is the number of copies, so each array repeats one point. That is enough
    // here, because these calls are refused over the point count, the degree or the net size.
    three.PushBack(a, 3);
    four.PushBack(a, 4);
    five.PushBack(a, 5);
    struct Case {
        std::function<void()> run;
        const char* param;
        const char* message;
    };
    // Several cases break two rules at once and so pin the order of the checks. With 0 control
    // points and degree 0 the degree is reported, and five points with degree 0 report the point
    // count. Equality is refused too: degree 3 needs at least 4 control points.
    const Case cases[] = {
        {[&] { s.Create.FromFourPoints(a, b, c, d, 0, 0, true); }, "degree", "Degree must be greater than zero"},
        {[&] { s.Create.FromFourPoints(a, b, c, d, 3, 3, true); }, "num_ctrl_uv",
         "Number of control points must be greater than degree"},
        {[&] { s.Create.FromFourPoints(three, 8, 3, true); }, "pts", "4 point required"},
        {[&] { s.Create.FromFourPoints(five, 8, 0, true); }, "pts", "4 point required"},
        {[&] { s.Create.FromFourPoints(four, 8, 0, true); }, "degree", "Degree must be greater than zero"},
        {[&] { s.Create.FromFourPoints(four, 2, 2, true); }, "num_ctrl_uv",
         "Number of control points must be greater than degree"},
        // Beyond 2147.48 units from the centre the ordering's millionths do not fit 32 bits.
        {[&] {
             // The centre is (2500, 5, 0), so each corner lies 2500 units from it in x. In
             // millionths that is 2.5e9, above the 32-bit limit of 2147483647. The final false
             // asks for the ordering that runs into this limit.
             s.Create.FromFourPoints(a, CPoint3f(5000, 0, 0), CPoint3f(0, 10, 0), CPoint3f(5000, 10, 0), 8, 3, false);
         },
         "ptsOrdered", "Corners too far apart for ordering"},
    };
    for (const Case& k : cases) {
        const auto t = Catch(k.run);
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER) << k.message;
        EXPECT_EQ(t.Param(), k.param);
        EXPECT_TRUE(t.Says(k.message)) << t.text;
        EXPECT_EQ(s.GetNumCtrlU(), 3);
        EXPECT_EQ(s.GetOrderU(), 2);
        // Index 2 is the last one of the 3 x 3 net, so this corner holds both maxima of the
        // original patch and its height.
        EXPECT_EQ(Corner(s, 2, 2), CPoint3f(1, 1, 5));
    }
    // The same far corners, already ordered, never reach the ordering.
    s.Create.FromFourPoints(a, CPoint3f(5000, 0, 0), CPoint3f(0, 10, 0), CPoint3f(5000, 10, 0), 8, 3, true);
    EXPECT_EQ(Corner(s, 7, 7), CPoint3f(5000, 10, 0));
}

TEST(SurfacePatch, LinearPatchIsItsFourCorners)
{
    CNURBS_Surface s(nullptr);
    // The last corner is pulled down to -1, so the four points are not coplanar and the patch is
    // twisted. Its middle lies at z = (0 + 1 + 2 - 1) / 4 = 0.5.
    const CPoint3f c[4] = {{0, 0, 0}, {4, 0, 1}, {0, 3, 2}, {4, 3, -1}};
    // The smallest net degree 1 allows: two points a side, all of them corners, so the input can
    // be compared exactly.
    s.Create.FromFourPoints(c[0], c[1], c[2], c[3], 2, 1, true);
    ASSERT_EQ(s.GetNumCtrlU(), 2);
    ASSERT_EQ(s.GetNumCtrlV(), 2);
    const std::vector<CPoint3f> net = NetCorners(s);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(net[static_cast<std::size_t>(k)], c[k]) << k;
    ExpectKnots(s.GetKnotVectorU(), {0, 0, 1, 1});
    ExpectKnots(s.GetKnotVectorV(), {0, 0, 1, 1});
    ExpectBilinear(s);
}

TEST(SurfacePatch, CubicPatchInNetOrder)
{
    CNURBS_Surface s(nullptr);
    // Both flags are set beforehand so that the later check proves the creation clears them,
    // rather than finding the defaults of a new surface.
    s.SetClosedU(true);
    s.SetPeriodicInV(true);
    const CPoint3f c[4] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 10}, {10, 10, 0}};
    s.Create.FromFourPoints(c[0], c[1], c[2], c[3], 8, 3, true);
    ASSERT_EQ(s.GetNumCtrlU(), 8);
    ASSERT_EQ(s.GetNumCtrlV(), 8);
    EXPECT_EQ(s.GetOrderU(), 4);
    EXPECT_EQ(s.GetOrderV(), 4);
    const std::vector<CPoint3f> net = NetCorners(s);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(net[static_cast<std::size_t>(k)], c[k]) << k;
    // Eight control points and order 4 need 12 knots. Four sit at each end to clamp the surface to
    // its corners, and the other four divide [0, 1] into five equal spans.
    const std::vector<double> knots = {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1};
    ExpectKnots(s.GetKnotVectorU(), knots);
    ExpectKnots(s.GetKnotVectorV(), knots);
    EXPECT_FALSE(s.IsClosedU() || s.IsClosedV() || s.IsNonRational() || s.IsPeriodicInU() || s.IsPeriodicInV());
    // The weights are exactly 1 even though the surface is not flagged as non-rational, so the
    // flag cannot be inferred from the weights.
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(s.get_CtrlPts(i, j).w, 1.0);
    // A cubic surface is bilinear in its parameters only if the control points sit at the Greville
    // abscissae, the means of three consecutive knots: 0, 0.0667, 0.2, 0.4, 0.6, 0.8, 0.9333 and
    // 1. Spacing them evenly, 1/7 apart, would keep the corners and the flat look of the edges but
    // fail here.
    ExpectBilinear(s);
}

TEST(SurfacePatch, OrderingOfTheCorners)
{
    // In net order the first and fourth corners are opposite, as are the second and third. The
    // ordering reaches this with at most one exchange and leaves the first corner in place, so the
    // expected nets all start with the first input point.
    struct Case {
        const char* what;
        CPoint3f in[4];
        bool ordered;
        CPoint3f net[4];
    };
    const Case cases[] = {
        {"boundary order: third and fourth exchanged",
         {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}},
         false,
         {{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}}},
        {"boundary order taken as net order: a bow tie",
         {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}},
         true,
         {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}},
        {"first and second opposite: second and fourth exchanged",
         {{0, 0, 0}, {10, 5, 0}, {10, 0, 0}, {0, 5, 0}},
         false,
         {{0, 0, 0}, {0, 5, 0}, {10, 0, 0}, {10, 5, 0}}},
        {"net order kept, out of plane",
         {{0, 0, 0}, {10, 0, 1}, {0, 5, 1}, {10, 5, 0}},
         false,
         {{0, 0, 0}, {10, 0, 1}, {0, 5, 1}, {10, 5, 0}}},
    };
    for (const Case& k : cases) {
        CNURBS_Surface s(nullptr);
        s.Create.FromFourPoints(k.in[0], k.in[1], k.in[2], k.in[3], 5, 2, k.ordered);
        const std::vector<CPoint3f> net = NetCorners(s);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(net[static_cast<std::size_t>(i)], k.net[i]) << k.what << " corner " << i;
        // This holds for the bow tie as well, since the reference is built from the net corners as
        // they stand, crossed or not.
        ExpectBilinear(s);
    }
}

TEST(SurfacePatch, PlanarPointsGiveARectangleInTheirPlane)
{
    // A grid on a tilted plane, spread unevenly along its first axis so that the centre of mass
    // lies away from the middle of the extent.
    CPoint3f e0(1, 0, 1), e1(0, 1, 0);
    // Unit length makes the s values distances along the axis. The other axis is already a unit
    // vector and perpendicular to this one, so both coordinates can be read back with dot
    // products.
    e0.Normalise();
    const CPoint3f origin(3, -2, 1);
    const float s0[] = {0, 1, 2, 3, 20};
    CPointSet pts(nullptr);
    // The 5 x 7 grid gives 35 points. The flag is true once 18 are in, which starts a second
    // section for the remaining 17. The first section ends at s = 2, so a fit that looked at it
    // alone would miss the point rows at 3 and 20.
    for (float s : s0)
        for (int t = -3; t <= 3; ++t)
            pts.Modify.AddPoint(origin + e0 * s + e1 * static_cast<float>(t), pts.GetNumPts() == 18);
    ASSERT_EQ(pts.GetNumSec(), 2);

    CNURBS_Surface surf(nullptr);
    surf.Create.FromPlanarPoints(pts);
    ASSERT_EQ(surf.GetNumCtrlU(), 8);
    ASSERT_EQ(surf.GetNumCtrlV(), 8);
    EXPECT_EQ(surf.GetOrderU(), 4);
    CPoint3f normal;
    // The cross product of two perpendicular unit vectors has length 1, so the dot product below
    // is the distance from the plane.
    normal.Cross(e0, e1);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const CPoint3f d = Corner(surf, i, j) - origin;
            EXPECT_NEAR(d.x * normal.x + d.y * normal.y + d.z * normal.z, 0.0, 1e-4) << i << ", " << j;
        }
    ExpectBilinear(surf);

    // Corners 10 % beyond the extent, measured from the centre of mass (s = 5.2).
    const double mean = 26.0 / 5.0;
    std::vector<double> sCoord, tCoord;
    for (const CPoint3f& c : NetCorners(surf)) {
        const CPoint3f d = c - origin;
        sCoord.push_back(d.x * e0.x + d.y * e0.y + d.z * e0.z);
        tCoord.push_back(d.y);
    }
    // Sorting makes the check independent of which corner comes first and of the direction of the
    // fitted axes. Only the smallest and largest coordinates matter.
    std::sort(sCoord.begin(), sCoord.end());
    std::sort(tCoord.begin(), tCoord.end());
    // The lower side is 5.2 - 5.72 = -0.52 and the upper one 5.2 + 1.1 * 14.8 = 21.48. Growing the
    // extent about its middle at 10 would give -1 and 21 instead, which the tolerance tells apart.
    EXPECT_NEAR(sCoord.front(), mean - 1.1 * mean, 1e-4);
    EXPECT_NEAR(sCoord.back(), mean + 1.1 * (20 - mean), 1e-4);
    EXPECT_NEAR(tCoord.front(), -3.3, 1e-4);
    EXPECT_NEAR(tCoord.back(), 3.3, 1e-4);
}

TEST(SurfacePatch, PlanarPointsRefused)
{
    CNURBS_Surface surf(nullptr);
    FlatPatch(surf, 3, 0.0, 1.0, 0.0, 1.0, 5.0);
    struct Case {
        std::vector<CPoint3f> pts;
        const char* message;
    };
    // Two points are also collinear, so the first case shows that the count is checked before the
    // shape. The second has uneven steps and a point behind the start, and the third offers no
    // direction at all.
    const Case cases[] = {{{{0, 0, 0}, {1, 1, 1}}, "At least 3 points required"},
                          {{{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {-2, -2, -2}}, "Points are collinear or coincident"},
                          {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, "Points are collinear or coincident"}};
    for (const Case& k : cases) {
        CPointSet pts(nullptr);
        for (const CPoint3f& p : k.pts)
            pts.Modify.AddPoint(p, false);
        const auto t = Catch([&] { surf.Create.FromPlanarPoints(pts); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_EQ(t.Param(), "planarPts");
        EXPECT_TRUE(t.Says(k.message)) << t.text;
        EXPECT_EQ(surf.GetNumCtrlU(), 3);
    }
}

TEST(PointSetDebug, Collinearity)
{
    struct Case {
        std::vector<CPoint3f> pts;
        bool collinear;
    };
    // The fourth case starts with a duplicate, so the first pair gives no direction, and only its
    // last point leaves the line. Coincident points and a single point count as collinear.
    const Case cases[] = {{{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, true},
                          {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false},
                          {{{4, 4, 4}, {4, 4, 4}, {4, 4, 4}}, true},
                          {{{4, 4, 4}, {4, 4, 4}, {5, 4, 4}, {7, 4, 4}, {7, 4, 5}}, false},
                          {{{2, 2, 2}}, true}};
    for (const Case& k : cases) {
        CPointSet pts(nullptr);
        for (const CPoint3f& p : k.pts)
            pts.Modify.AddPoint(p, false);
        EXPECT_EQ(pts.Debug.AllPointsCollinear(), k.collinear) << k.pts.size();
    }
    CPointSet empty(nullptr);
    // An empty set has no answer and throws instead of returning true, with a geometry reason
    // rather than the invalid-parameter one.
    const auto t = Catch([&] { empty.Debug.AllPointsCollinear(); });
    EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED_15);
    EXPECT_TRUE(t.Says("No points in pointset"));
}

} // namespace

} // namespace surface_patch_test
