// Distances between points, lines, segments, planes and triangles; the integer 2-D segment tests.
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/Intersect/tests/geometry_test_fixtures.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <gtest/gtest.h>

#include <cmath>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace distance_test {

using namespace VUZ;

namespace {

using geometry_test_fixtures::kUntouched;
using geometry_test_fixtures::Tri;

// Checks an output point axis by axis and adds the case name to a failure. With kUntouched as the
// expected point, the same check shows that a call left its output alone.
void ExpectPoint(const CPoint3f& got, float x, float y, float z, const char* what)
{
    // The tolerance is absolute: near 10 a float step is about 9.5e-7, so there it leaves room for
    // a single step of rounding.
    geometry_test_fixtures::ExpectPointNear(got, x, y, z, 1e-6, what);
}

} // namespace

TEST(Distance, PointsLinesAndSegments)
{
    // One table serves measures with one output point and with two. The lambdas capture nothing,
    // so they convert to plain function pointers; those with one output ignore the second
    // argument, which must then stay kUntouched.
    struct Case {
        const char* what;
        double (*measure)(CPoint3f*, CPoint3f*);
        double result;
        CPoint3f first, second; // expected closest points; kUntouched: not written
    };
    const Case cases[] = {
        {"point to line",
         [](CPoint3f* c, CPoint3f*) {
             return CDistance::PointToLineSq(CPoint3f(0, 1, 0), CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), c);
         },
         1.0, CPoint3f(0, 0, 0), kUntouched},
        {"point on the line",
         [](CPoint3f* c, CPoint3f*) {
             // A line has no ends: the foot lies at 3/2 = 1.5 times the direction and is not
             // pulled back to (2, 0, 0).
             return CDistance::PointToLineSq(CPoint3f(3, 0, 0), CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), c);
         },
         0.0, CPoint3f(3, 0, 0), kUntouched},
        {"point to line in doubles",
         [](CPoint3f* c, CPoint3f*) {
             return CDistance::PointToLine(CPoint3f(0, 3, 4), CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), c);
         },
         5.0, CPoint3f(0, 0, 0), kUntouched},
        {"point beyond a segment end",
         [](CPoint3f* c, CPoint3f*) {
             // The foot would fall at 5/2 = 2.5 segment lengths, so it is held at the end (2, 0,
             // 0), which gives 3*3 + 1*1 = 10.
             return CDistance::PointToLineSegSq(CPoint3f(5, 1, 0), CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), c);
         },
         10.0, CPoint3f(2, 0, 0), kUntouched},
        {"point over a segment",
         [](CPoint3f* c, CPoint3f*) {
             return CDistance::PointToLineSeg(CPoint3f(1, 2, 0), CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), c);
         },
         2.0, CPoint3f(1, 0, 0), kUntouched},
        {"segment of equal ends",
         [](CPoint3f* c, CPoint3f*) {
             // Without a length there is nothing to project on, so the answer is the squared
             // distance to the shared end, 1 + 1 + 1 = 3.
             return CDistance::PointToLineSegSq(CPoint3f(1, 1, 1), CPoint3f(0, 0, 0), CPoint3f(0, 0, 0), c);
         },
         3.0, CPoint3f(0, 0, 0), kUntouched},
        {"parallel segments",
         [](CPoint3f* a, CPoint3f* b) {
             // All facing points are 1 apart, so the closest pair is not unique; the table pins
             // the pair at the two starts.
             return CDistance::LineSegToLineSegSq(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0),
                                                  CPoint3f(1, 1, 0), a, b);
         },
         1.0, CPoint3f(0, 0, 0), CPoint3f(0, 1, 0)},
        {"crossing segments",
         [](CPoint3f* a, CPoint3f* b) {
             return CDistance::LineSegToLineSegSq(CPoint3f(-1, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, -1, 0),
                                                  CPoint3f(0, 1, 0), a, b);
         },
         0.0, CPoint3f(0, 0, 0), CPoint3f(0, 0, 0)},
        {"two point segments",
         [](CPoint3f* a, CPoint3f* b) {
             return CDistance::LineSegToLineSeg(CPoint3f(0, 0, 0), CPoint3f(0, 0, 0), CPoint3f(3, 4, 0),
                                                CPoint3f(3, 4, 0), a, b);
         },
         5.0, CPoint3f(0, 0, 0), CPoint3f(3, 4, 0)},
        {"parallel lines",
         [](CPoint3f* a, CPoint3f* b) {
             // The arguments are point, direction, point, direction. Zero is the answer for
             // parallel lines, not the gap of 1 between these two, and neither point is written.
             return CDistance::LineToLineSq(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), CPoint3f(2, 0, 0),
                                            a, b);
         },
         0.0, kUntouched, kUntouched},
        {"skew lines",
         [](CPoint3f* a, CPoint3f* b) {
             return CDistance::LineToLineSq(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 0, 1), CPoint3f(0, 1, 0),
                                            a, b);
         },
         1.0, CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)},
        {"line to segment: the line counts to its point plus direction",
         [](CPoint3f* a, CPoint3f* b) {
             // The line is held to (0, 0, 0)..(1, 0, 0), so the result is 4*4 + 1*1 = 17; an
             // endless line would pass the segment at a squared distance of 1.
             return CDistance::LineToLineSegSq(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(5, 1, 0),
                                               CPoint3f(5, 2, 0), a, b);
         },
         17.0, CPoint3f(1, 0, 0), CPoint3f(5, 1, 0)},
    };
    for (const Case& c : cases) {
        CPoint3f a = kUntouched, b = kUntouched;
        EXPECT_NEAR(c.measure(&a, &b), c.result, 1e-6) << c.what;
        ExpectPoint(a, c.first.x, c.first.y, c.first.z, c.what);
        ExpectPoint(b, c.second.x, c.second.y, c.second.z, c.what);
        EXPECT_NEAR(c.measure(nullptr, nullptr), c.result, 1e-6) << c.what; // outputs are optional
    }
    // A line of zero direction gives NaN, unlike the segment of equal ends above. NaN equals
    // nothing, itself included, hence isnan.
    EXPECT_TRUE(std::isnan(CDistance::PointToLineSq(CPoint3f(1, 1, 1), CPoint3f(0, 0, 0), CPoint3f(0, 0, 0), nullptr)));
    // CLine3f takes the direction first and the point second; read the other way round, this line
    // would have no direction.
    EXPECT_NEAR(CDistance::PointToLine(CPoint3f(0, 3, 4), CLine3f(CPoint3f(1, 0, 0), CPoint3f(0, 0, 0)), nullptr), 5.0,
                1e-9);
}

// The degenerate and parallel tests are relative to the geometry: the same cases, scaled from a tenth
// of a micrometre to a metre, give the same answers scaled.
TEST(Distance, SegmentsAndLinesAnswerAlikeAtEveryScale)
{
    // At k = 1e-4 squared lengths shrink to about 1e-8, where a fixed epsilon could take a real
    // segment or direction for a zero one.
    for (const float k : {1e-4f, 1e-2f, 1.0f, 1e2f, 1e3f}) {
        const auto P = [k](float x, float y, float z) { return CPoint3f(k * x, k * y, k * z); };
        // Squared results grow with k * k, so both the expected values and their tolerances are
        // multiplied by it.
        const double k2 = static_cast<double>(k) * k;
        CPoint3f a = kUntouched, b = kUntouched;
        // Two short segments passing each other are not points.
        EXPECT_NEAR(CDistance::LineSegToLineSegSq(P(-1, 0, 0), P(1, 0, 0), P(0, -1, 0.1f), P(0, 1, 0.1f), &a, &b),
                    0.01 * k2, 1e-5 * k2)
            << k;
        // The closest point is the origin at every scale, so the unscaled tolerance of ExpectPoint
        // will do here; b.z moves with k and needs its own.
        ExpectPoint(a, 0, 0, 0, "crossing");
        EXPECT_NEAR(b.z, 0.1 * k, 1e-6 * k) << k;
        // Nor are lines with short directions parallel when they are skew.
        a = kUntouched, b = kUntouched;
        EXPECT_NEAR(CDistance::LineToLineSq(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), P(0, 1, 0), &a, &b), k2, 1e-5 * k2)
            << k;
        EXPECT_NEAR(b.z, k, 1e-6 * k) << k;
        // Directions at a sine of 1e-4 still count as skew. Together with the sine of 1e-7 below,
        // this brackets the parallel threshold.
        EXPECT_NEAR(CDistance::LineToLineSq(P(0, 0, 0), P(1, 0, 0), P(0, 0, 1), P(1, 1e-4f, 0), nullptr, nullptr), k2,
                    1e-5 * k2)
            << k;
        EXPECT_NEAR(CDistance::LineToLineSegSq(P(0, 0, 0), P(1, 0, 0), P(5, 1, 0), P(5, 2, 0), nullptr, nullptr),
                    17.0 * k2, 1e-5 * k2)
            << k;
        // Parallel lines are parallel at every scale, and nearly parallel ones (a sine of 1e-7) too.
        a = kUntouched;
        // An exact comparison: the parallel answer is a plain 0, whatever the scale. One output
        // may be null while the other is passed.
        EXPECT_EQ(CDistance::LineToLineSq(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(2, 0, 0), &a, nullptr), 0.0) << k;
        ExpectPoint(a, kUntouched.x, kUntouched.y, kUntouched.z, "parallel");
        EXPECT_EQ(CDistance::LineToLineSq(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1e-7f, 0), nullptr, nullptr), 0.0)
            << k;
    }
}

TEST(Distance, PointToTriangle)
{
    // The CTriangle inside Tri points at corners that Tri holds, so t must outlive the calls using
    // t.t. The corners run counterclockwise seen from +z, and that side measures positive.
    Tri t(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0));
    struct Case {
        CPoint3f p;
        double signedDist;
        CPoint3f closest;
    };
    const Case cases[] = {
        {CPoint3f(0.2f, 0.2f, 1.0f), 1.0, CPoint3f(0.2f, 0.2f, 0.0f)},
        {CPoint3f(0.2f, 0.2f, -1.0f), -1.0, CPoint3f(0.2f, 0.2f, 0.0f)},
        {CPoint3f(-1.0f, -1.0f, 0.0f), std::sqrt(2.0), CPoint3f(0.0f, 0.0f, 0.0f)}, // corner region
        {CPoint3f(0.5f, -2.0f, 0.0f), 2.0, CPoint3f(0.5f, 0.0f, 0.0f)},             // below edge 1-2
        {CPoint3f(1.0f, 1.0f, 0.0f), std::sqrt(0.5), CPoint3f(0.5f, 0.5f, 0.0f)},   // beyond the long edge
        {CPoint3f(-3.0f, 0.5f, 0.0f), 3.0, CPoint3f(0.0f, 0.5f, 0.0f)},             // beside edge 1-3
    };
    for (const Case& c : cases) {
        CPoint3f closest;
        EXPECT_NEAR(CDistance::PointToTriangle(c.p, t.t, &closest, nullptr), c.signedDist, 1e-6);
        ExpectPoint(closest, c.closest.x, c.closest.y, c.closest.z, "closest");
        // The squared form loses the side: the point at z = -1 gives -1 above and 1 here.
        EXPECT_NEAR(CDistance::PointToTriangleSq(c.p, t.t, nullptr, nullptr), c.signedDist * c.signedDist, 1e-6);
    }
    // A degenerate triangle measures to the nearest of its edges, not only its first.
    Tri flat(CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), CPoint3f(1, 0, 0));
    // The foot (1, 0, 0) lies within the first edge, which runs from x = 0 to 2, so the result is
    // 3*3 = 9.
    EXPECT_NEAR(CDistance::PointToTriangleSq(CPoint3f(1, 3, 0), flat.t, nullptr, nullptr), 9.0, 1e-6);
    Tri beyond(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(3, 0, 0));
    // The first edge ends at x = 1 and would give 2*2 + 1*1 = 5; the edges that reach the corner
    // at x = 3 give 1.
    EXPECT_NEAR(CDistance::PointToTriangleSq(CPoint3f(3, 1, 0), beyond.t, nullptr, nullptr), 1.0, 1e-6);
    // A triangle of a fine scan (edges of 0.02 mm) is no degenerate one: a point above its middle
    // is measured to its inside.
    Tri fine(CPoint3f(10.0f, 5.0f, 2.0f), CPoint3f(10.02f, 5.0f, 2.0f), CPoint3f(10.01f, 5.0173205f, 2.0f));
    CPoint3f foot;
    // If this triangle were taken for a degenerate one, the nearest edge would be 0.005 away in
    // the plane and the result about 0.0058 instead of 0.003.
    EXPECT_NEAR(CDistance::PointToTriangle(CPoint3f(10.01f, 5.005f, 2.003f), fine.t, &foot, nullptr), 0.003, 1e-6);
    ExpectPoint(foot, 10.01f, 5.005f, 2.0f, "fine");
}

TEST(Distance, PointInTriangleXY)
{
    Tri t(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0));
    // Heights are ignored: the point is at z = 5 and the triangle at z = 0. Corners and edges
    // count as inside.
    EXPECT_TRUE(CDistance::PointInTriangleXY(CPoint3f(0, 0, 5), t.t));     // a corner
    EXPECT_TRUE(CDistance::PointInTriangleXY(CPoint3f(0.5f, 0, -2), t.t)); // on an edge
    EXPECT_TRUE(CDistance::PointInTriangleXY(CPoint3f(0.2f, 0.3f, 0), t.t));
    EXPECT_FALSE(CDistance::PointInTriangleXY(CPoint3f(0.51f, 0.51f, 0), t.t));
    EXPECT_FALSE(CDistance::PointInTriangleXY(CPoint3f(-0.01f, 0.5f, 0), t.t));
    // The first edge has no extent in x, so a solution that divides by that extent would fail.
    // These corners also run clockwise, so the answer must not depend on the winding.
    Tri vertical(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0), CPoint3f(1, 0, 0)); // first edge along y
    EXPECT_TRUE(CDistance::PointInTriangleXY(CPoint3f(0.2f, 0.2f, 0), vertical.t));
    EXPECT_FALSE(CDistance::PointInTriangleXY(CPoint3f(0.2f, 0.9f, 0), vertical.t));
    // Seen along z the three corners are one point. The result is false even for that very point,
    // although a corner of a proper triangle counts as inside.
    Tri collapsed(CPoint3f(1, 1, 0), CPoint3f(1, 1, 2), CPoint3f(1, 1, 5));
    EXPECT_FALSE(CDistance::PointInTriangleXY(CPoint3f(1, 1, 0), collapsed.t));
}

TEST(Distance, MiscMeasures)
{
    const float a[4] = {1, 2, 3, 4}, b[4] = {2, 2, 3, 2};
    EXPECT_NEAR(CDistance::Distance4D(a, b), std::sqrt(5.0), 1e-12);
    const double c[4] = {0, 0, 0, 0}, d[4] = {1, 1, 1, 1};
    EXPECT_EQ(CDistance::Distance4D(c, d), 2.0);
    const CPoint3f plane[3] = {CPoint3f(0, 0, 1), CPoint3f(1, 0, 1), CPoint3f(0, 1, 1)};
    // The plane is endless: (5, 5) lies far outside the three points that define it. The sign
    // follows their order, here positive towards +z.
    EXPECT_NEAR(CDistance::PointToPlane(CPoint3f(5, 5, 4), plane), 3.0, 1e-6);
    EXPECT_NEAR(CDistance::PointToPlane(CPoint3f(5, 5, -1), plane), -2.0, 1e-6);
}

TEST(Distance, IntegerSegments)
{
    // The field cross means that each segment passes through the other's inside; intersect also
    // accepts touching ends and collinear overlap.
    struct Case {
        int32_t a[2], b[2], c[2], d[2];
        bool cross, intersect;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},   // proper crossing
        {{0, 0}, {2, 0}, {1, 0}, {1, 5}, false, true},  // an end on the other segment
        {{0, 0}, {2, 0}, {3, 0}, {5, 0}, false, false}, // collinear, apart
        {{0, 0}, {4, 0}, {2, 0}, {6, 0}, false, true},  // collinear, overlapping
        {{0, 0}, {0, 4}, {0, 2}, {3, 2}, false, true},  // vertical: y range decides
        {{0, 0}, {1, 1}, {5, 0}, {6, 3}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentsCross2D(c.a, c.b, c.c, c.d), c.cross);
        EXPECT_EQ(SegmentsIntersect2D(c.a, c.b, c.c, c.d), c.intersect);
    }
    // The point is in line with the segment but past its end, 5 against 4, so being collinear is
    // not enough.
    const int32_t a[2] = {0, 0}, b[2] = {0, 4}, on[2] = {0, 5};
    EXPECT_FALSE(PointOnSegment2D(a, b, on));

    // The 64-bit form answers as the 32-bit one in range, and beyond it where 32 bits overflow.
    for (const Case& c : cases) {
        // Widening the same coordinates selects the 64-bit overload, so both forms are held to one
        // table.
        const int64_t a64[2] = {c.a[0], c.a[1]}, b64[2] = {c.b[0], c.b[1]}, c64[2] = {c.c[0], c.c[1]},
                      d64[2] = {c.d[0], c.d[1]};
        EXPECT_EQ(SegmentsCross2D(a64, b64, c64, d64), c.cross);
    }
    // This is beyond the 32-bit maximum of 2147483647, while its square, 9e18, still fits below
    // the 64-bit limit of about 9.22e18.
    const int64_t big = 3000000000LL;
    const int64_t p[2] = {0, 0}, q[2] = {big, big}, r[2] = {0, big}, s[2] = {big, 0};
    EXPECT_TRUE(SegmentsCross2D(p, q, r, s));
}

} // namespace distance_test
