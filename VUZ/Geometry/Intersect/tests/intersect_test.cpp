// Intersections: lines, segments and planes; cylinders, spheres and circles; triangles.
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Geometry/Intersect/tests/geometry_test_fixtures.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace intersect_test {

using namespace VUZ;

namespace {

using geometry_test_fixtures::kUntouched;
using geometry_test_fixtures::Tri;

// Looser than the check in the distance tests: 1e-5 on each axis. An expected kUntouched again
// means that the call must not have written the point.
void ExpectPoint(const CPoint3f& got, float x, float y, float z, const std::string& what)
{
    geometry_test_fixtures::ExpectPointNear(got, x, y, z, 1e-5, what);
}

// Gives each triangle and plane call a known start. A flag found true was then set by the call,
// and a point that was not written stays at 1e9, far from the real results here.
CIntersect::TriPlaneIntInfo Cleared()
{
    CIntersect::TriPlaneIntInfo info;
    for (int i = 0; i < 3; ++i) {
        info.vertex[i] = info.edge[i] = false;
        info.pt[i] = CPoint3f(1.0e9f, 1.0e9f, 1.0e9f);
    }
    return info;
}

} // namespace

TEST(Intersect, LinesAndPlanes)
{
    CPoint3f out = kUntouched;
    // The arguments are line point, direction, plane point, normal. The hit lies behind the start,
    // at parameter -8 / 2 = -4, and the normal of length 2 shows that it need not be a unit
    // vector.
    EXPECT_TRUE(
        CIntersect::LineToPlane(CPoint3f(0, 0, 5), CPoint3f(0, 0, 1), CPoint3f(0, 0, 1), CPoint3f(0, 0, 2), &out));
    ExpectPoint(out, 0, 0, 1, "line to plane");
    out = kUntouched;
    // The direction lies along the plane, so there is no single hit: the call returns false and
    // leaves the output as it was.
    EXPECT_FALSE(
        CIntersect::LineToPlane(CPoint3f(0, 0, 5), CPoint3f(1, 0, 0), CPoint3f(0, 0, 1), CPoint3f(0, 0, 1), &out));
    EXPECT_EQ(out, kUntouched);
    // This overload takes its CLine3f as direction, then point. The output is optional here too.
    EXPECT_TRUE(CIntersect::LineToPlane(CLine3f(CPoint3f(0, 0, -1), CPoint3f(0, 0, 3)), CPlane3f(), nullptr));

    CPoint3f point = kUntouched, dir = kUntouched;
    EXPECT_TRUE(CIntersect::PlaneToPlane(CPlane3f(CPoint3f(0, 0, 5), CPoint3f(0, 0, 1)),
                                         CPlane3f(CPoint3f(0, 3, 0), CPoint3f(0, 1, 0)), &point, &dir));
    // The direction is the first normal crossed with the second, (0, 0, 1) x (0, 1, 0) = (-1, 0,
    // 0); swapping the planes would reverse it.
    ExpectPoint(dir, -1, 0, 0, "direction");
    ExpectPoint(point, 0, 3, 5, "point");
    point = dir = kUntouched;
    // Opposite normals are still parallel, so these planes, z = 0 and z = 1, share no line and
    // neither output is written.
    EXPECT_FALSE(CIntersect::PlaneToPlane(CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)),
                                          CPlane3f(CPoint3f(0, 0, 1), CPoint3f(0, 0, -1)), &point, &dir));
    EXPECT_EQ(point, kUntouched);
    EXPECT_EQ(dir, kUntouched);
    // Normals with no zero component; the point lies on both planes.
    EXPECT_TRUE(CIntersect::PlaneToPlaneNormalised(CPoint3f(1, 2, 3), CPoint3f(1, 2, 2), CPoint3f(-1, 0, 4),
                                                   CPoint3f(3, -1, 1), &point, &dir));
    // The direction comes back with length 1 although the normals passed in have lengths 3 and
    // sqrt(11).
    EXPECT_NEAR(dir.Mag(), 1.0, 1e-6);
    // The parameter of a point along a plane's normal, measured from a point of that plane, is 0
    // just when the point lies in the plane. This checks the result without fixing which point of
    // the line is returned.
    EXPECT_NEAR(CIntersect::LineParameterOfPoint(point, CPoint3f(1, 2, 3), CPoint3f(1, 2, 2)), 0.0, 1e-6);
    EXPECT_NEAR(CIntersect::LineParameterOfPoint(point, CPoint3f(-1, 0, 4), CPoint3f(3, -1, 1)), 0.0, 1e-6);
    point = dir = kUntouched;
    // The first plane has a zero normal and so defines no plane; it is refused in the same way as
    // parallel ones.
    EXPECT_FALSE(CIntersect::PlaneToPlaneNormalised(CPoint3f(0, 0, 0), CPoint3f(0, 0, 0), CPoint3f(0, 0, 1),
                                                    CPoint3f(0, 0, 1), &point, &dir));
    EXPECT_EQ(point, kUntouched);
    EXPECT_EQ(dir, kUntouched);
}

TEST(Intersect, SegmentsAgainstAPlane)
{
    // The field side is the result of LineSegToPlane and contact that of LineSegToPlaneNew. In
    // both the sign gives the direction of travel, positive along the normal. For contact, 1 means
    // the start is on the plane, 2 the end, 3 a crossing between them, 4 a segment in the plane
    // and 0 no contact.
    struct Case {
        CPoint3f a, b;
        int32_t side, contact;
        CPoint3f out; // kUntouched: not written
    };
    const CPoint3f O(0, 0, 0), N(0, 0, 1);
    // For side, a point on the plane counts as above it. A path going from below to the plane and
    // on to above it therefore gives 1 and then 0: one crossing, not two. In the last row the
    // heights -3 and 1 put the hit at 3/4 of the segment, x = 1 + 0.75 * 4 = 4.
    const Case cases[] = {
        {CPoint3f(0, 0, -1), CPoint3f(0, 0, 1), 1, 3, CPoint3f(0, 0, 0)},
        {CPoint3f(0, 0, 1), CPoint3f(0, 0, -1), -1, -3, CPoint3f(0, 0, 0)},
        {CPoint3f(0, 0, -1), CPoint3f(0, 0, 0), 1, 2, CPoint3f(0, 0, 0)}, // touches from below
        {CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 0, 1, kUntouched},         // touches from above
        {CPoint3f(0, 0, 0), CPoint3f(0, 0, -1), -1, -1, CPoint3f(0, 0, 0)},
        {CPoint3f(0, 0, 1), CPoint3f(0, 0, 0), 0, -2, kUntouched},
        {CPoint3f(1, 0, 0), CPoint3f(2, 0, 0), 0, 4, kUntouched}, // in the plane
        {CPoint3f(0, 0, 1), CPoint3f(0, 0, 2), 0, 0, kUntouched},
        {CPoint3f(1, 0, -3), CPoint3f(5, 0, 1), 1, 3, CPoint3f(4, 0, 0)},
    };
    for (const Case& c : cases) {
        CPoint3f out = kUntouched;
        EXPECT_EQ(CIntersect::LineSegToPlane(c.a, c.b, O, N, &out), c.side);
        if (c.side != 0)
            ExpectPoint(out, c.out.x, c.out.y, c.out.z, "LineSegToPlane");
        else
            EXPECT_EQ(out, kUntouched);
        // The overload taking the plane in doubles must agree with the float one, also without an
        // output.
        EXPECT_EQ(CIntersect::LineSegToPlane(c.a, c.b, CPoint3d(0, 0, 0), CPoint3d(0, 0, 1), nullptr), c.side);
        CPoint3f contact = kUntouched;
        EXPECT_EQ(CIntersect::LineSegToPlaneNew(c.a, c.b, O, N, &contact), c.contact);
        // The point is written for touching ends as well, so contacts 1 and -2 have one where
        // LineSegToPlane returns 0 and writes nothing.
        if (c.contact != 0 && c.contact != 4)
            EXPECT_NEAR(contact.z, 0.0f, 1e-6);
        else
            EXPECT_EQ(contact, kUntouched);
    }
}

TEST(Intersect, TwoDimensionalSegmentsAndLines)
{
    CPoint2f out;
    EXPECT_TRUE(CIntersect::LineSegToLineSeg2D(CPoint2f(0, 0), CPoint2f(2, 2), CPoint2f(0, 2), CPoint2f(2, 0), &out));
    EXPECT_NEAR(out.u, 1.0f, 1e-6);
    EXPECT_NEAR(out.v, 1.0f, 1e-6);
    // The crossing is 5e-6 past the end of the first segment and is still accepted; at 1e-4 past
    // the end, below, it is refused. The point returned is the crossing itself, not the end at 1.
    EXPECT_TRUE(CIntersect::LineSegToLineSeg2D(CPoint2f(0, 0), CPoint2f(1, 0), CPoint2f(1.000005f, -1),
                                               CPoint2f(1.000005f, 1), &out));
    EXPECT_NEAR(out.u, 1.000005f, 1e-6);
    EXPECT_FALSE(CIntersect::LineSegToLineSeg2D(CPoint2f(0, 0), CPoint2f(1, 0), CPoint2f(1.0001f, -1),
                                                CPoint2f(1.0001f, 1), &out));
    EXPECT_FALSE(CIntersect::LineSegToLineSeg2D(CPoint2f(0, 0), CPoint2f(1, 0), CPoint2f(0, 1), CPoint2f(1, 1), &out));

    // The arguments are point, direction, point, direction. The lines are v = 1 and u = 3, met at
    // parameters 1.5 and 5, so neither is held to the length of its direction.
    EXPECT_TRUE(CIntersect::LineToLine(CPoint2f(0, 1), CPoint2f(2, 0), CPoint2f(3, -4), CPoint2f(0, 1), &out));
    EXPECT_NEAR(out.u, 3.0f, 1e-6); // the true crossing point
    EXPECT_NEAR(out.v, 1.0f, 1e-6);
    EXPECT_FALSE(CIntersect::LineToLine(CPoint2f(0, 0), CPoint2f(1, 0), CPoint2f(0, 1), CPoint2f(2, 0), &out));
}

// The parallel tests are relative to the segments and directions: the same answers, scaled, at every scale.
TEST(Intersect, TwoDimensionalCrossingsAtEveryScale)
{
    for (const float k : {1e-4f, 1e-2f, 1.0f, 1e2f, 1e3f}) {
        const auto P = [k](float u, float v) { return CPoint2f(k * u, k * v); };
        CPoint2f out;
        // ASSERT rather than EXPECT: on a failure the test stops before it reads an output that
        // may not have been written.
        ASSERT_TRUE(CIntersect::LineSegToLineSeg2D(P(0, 0), P(2, 2), P(0, 2), P(2, 0), &out)) << k;
        EXPECT_NEAR(out.u, k, 1e-6 * k);
        EXPECT_NEAR(out.v, k, 1e-6 * k);
        EXPECT_FALSE(CIntersect::LineSegToLineSeg2D(P(0, 0), P(1, 0), P(0, 1), P(1, 1), &out)) << k;
        // Crossing at a sine of 1e-5 is a crossing; at 1e-7 the segments are parallel.
        EXPECT_TRUE(CIntersect::LineSegToLineSeg2D(P(0, 0), P(1, 0), P(0, -5e-6f), P(1, 5e-6f), &out)) << k;
        // The second segment rises by 1e-7 over a length of 1. It does pass through the first at u
        // = 0.5, yet the pair counts as parallel and is refused.
        EXPECT_FALSE(CIntersect::LineSegToLineSeg2D(P(0, 0), P(1, 0), P(0, -5e-8f), P(1, 5e-8f), &out)) << k;
        ASSERT_TRUE(CIntersect::LineToLine(P(0, 1), P(2, 0), P(3, -4), P(0, 1), &out)) << k;
        EXPECT_NEAR(out.u, 3 * k, 1e-6 * k);
        EXPECT_NEAR(out.v, k, 1e-6 * k);
        // The sine here is 1e-4 / 2 = 5e-5 and the lines count as parallel, while segments at a
        // sine of 1e-5 cross. LineToLine is thus the coarser of the two tests.
        EXPECT_FALSE(CIntersect::LineToLine(P(0, 0), P(1, 0), P(0, 1), P(2, 1e-4f), &out)) << k;
    }
}

TEST(Intersect, LineThroughTriangle)
{
    Tri t(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0));
    CPoint3f out;
    // The line starts at z = 5 and points away from the triangle, but it runs both ways and so
    // still hits.
    EXPECT_TRUE(CIntersect::LineToTriangle(CPoint3f(0.2f, 0.2f, 5), CPoint3f(0, 0, 1), t.t, &out));
    ExpectPoint(out, 0.2f, 0.2f, 0, "inside");
    // The point is outside since 0.8 + 0.8 = 1.6 exceeds 1. The output still receives the hit on
    // the triangle's plane, so the return value must decide whether it counts.
    EXPECT_FALSE(CIntersect::LineToTriangle(CPoint3f(0.8f, 0.8f, 5), CPoint3f(0, 0, 1), t.t, &out));
    ExpectPoint(out, 0.8f, 0.8f, 0, "outside, written anyway");
    // Direction first, then point: the line falls through (0.5, 0.5, 0), which is on the long
    // edge, and an edge counts as inside.
    EXPECT_TRUE(CIntersect::LineToTriangle(CLine3f(CPoint3f(0, 0, -1), CPoint3f(0.5f, 0.5f, 3)), t.t, &out));
    // A triangle whose normal is dominated by x projects onto (y, z).
    Tri wall(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0), CPoint3f(0, 0, 1));
    // Projected onto (x, y) this triangle would shrink to a segment. In (y, z) the test is 0.25 +
    // 0.25 = 0.5, inside, and then 0.75 + 0.75 = 1.5, outside.
    EXPECT_TRUE(CIntersect::LineToTriangle(CPoint3f(-4, 0.25f, 0.25f), CPoint3f(1, 0, 0), wall.t, &out));
    EXPECT_FALSE(CIntersect::LineToTriangle(CPoint3f(-4, 0.75f, 0.75f), CPoint3f(1, 0, 0), wall.t, &out));
}

TEST(Intersect, CylindersSpheresAndCircles)
{
    // The field count is the expected return value; o1 and o2 are the points in the order they
    // must be written, with kUntouched for one that must stay unwritten.
    struct Case {
        const char* what;
        int (*run)(CPoint3f*, CPoint3f*);
        int count;
        CPoint3f o1, o2;
    };
    const Case cases[] = {
        {"line through the cylinder",
         [](CPoint3f* a, CPoint3f* b) {
             // The arguments are line point, direction, axis point, axis direction, radius. The
             // hits come in the order of travel, x = -1 before x = 1.
             return CIntersect::LineToCylinder(CPoint3f(-5, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 0, 0),
                                               CPoint3f(0, 0, 1), 1.0, a, b);
         },
         2, CPoint3f(-1, 0, 0), CPoint3f(1, 0, 0)},
        {"line touching the cylinder",
         [](CPoint3f* a, CPoint3f* b) {
             return CIntersect::LineToCylinder(CPoint3f(-5, 1, 0), CPoint3f(1, 0, 0), CPoint3f(0, 0, 0),
                                               CPoint3f(0, 0, 1), 1.0, a, b);
         },
         1, CPoint3f(0, 1, 0), kUntouched},
        {"line missing the cylinder",
         [](CPoint3f* a, CPoint3f* b) {
             return CIntersect::LineToCylinder(CPoint3f(-5, 2, 0), CPoint3f(1, 0, 0), CPoint3f(0, 0, 0),
                                               CPoint3f(0, 0, 1), 1.0, a, b);
         },
         0, kUntouched, kUntouched},
        {"zero direction",
         [](CPoint3f* a, CPoint3f* b) {
             return CIntersect::LineToCylinder(CPoint3f(0, 0, 0), CPoint3f(0, 0, 0), CPoint3f(0, 0, 0),
                                               CPoint3f(0, 0, 1), 1.0, a, b);
         },
         0, kUntouched, kUntouched},
        {"segment from the axis",
         [](CPoint3f* a, CPoint3f* b) {
             // The segment form takes two ends, not a direction. The start is inside the cylinder,
             // so the hit at x = -1 is behind it and just the exit at x = 1 counts.
             return CIntersect::LineSegToCylinder(CPoint3f(0, 0, 0), CPoint3f(5, 0, 0), CPoint3f(0, 0, 0),
                                                  CPoint3f(0, 0, 1), 1.0, a, b);
         },
         1, CPoint3f(1, 0, 0), kUntouched},
        {"segment through the cylinder",
         [](CPoint3f* a, CPoint3f* b) {
             return CIntersect::LineSegToCylinder(CLineSegment3f(CPoint3f(-5, 0, 0), CPoint3f(5, 0, 0)),
                                                  CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 1.0, a, b);
         },
         2, CPoint3f(-1, 0, 0), CPoint3f(1, 0, 0)},
        {"vertical segment (parameter from y)",
         [](CPoint3f* a, CPoint3f* b) {
             // Neither x nor z changes along this segment, so its parameter can come from y alone.
             // The hit at y = -1 is before the start at -0.5. The axis of length 2 must not change
             // the radius.
             return CIntersect::LineSegToCylinder(CPoint3f(0, -0.5f, 0), CPoint3f(0, 3, 0), CPoint3f(0, 0, 0),
                                                  CPoint3f(0, 0, 2), 1.0, a, b);
         },
         1, CPoint3f(0, 1, 0), kUntouched},
        {"segment of zero length",
         [](CPoint3f* a, CPoint3f* b) {
             // The point lies on the cylinder's surface, but a segment without length reports no
             // hit.
             return CIntersect::LineSegToCylinder(CPoint3f(1, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 0, 0),
                                                  CPoint3f(0, 0, 1), 1.0, a, b);
         },
         0, kUntouched, kUntouched},
        {"line through the sphere",
         [](CPoint3f* a, CPoint3f* b) {
             // The direction has length 2, and the hits still land at distance 1 from the centre.
             return CIntersect::LineToSphere(CPoint3f(-5, 0, 0), CPoint3f(2, 0, 0), CPoint3f(0, 0, 0), 1.0f, a, b);
         },
         2, CPoint3f(-1, 0, 0), CPoint3f(1, 0, 0)},
        {"line missing the sphere",
         [](CPoint3f* a, CPoint3f* b) {
             // CLine3f holds the direction first, so this line runs along x through (-5, 3, 0) and
             // passes 3 from the centre of a sphere of radius 1.
             return CIntersect::LineToSphere(CLine3f(CPoint3f(1, 0, 0), CPoint3f(-5, 3, 0)), CPoint3f(0, 0, 0), 1.0f, a,
                                             b);
         },
         0, kUntouched, kUntouched},
        {"segment with the sphere behind its start",
         [](CPoint3f* a, CPoint3f* b) {
             return CIntersect::LineSegToSphere(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0), CPoint3f(-5, 0, 0), 1.0f, a, b);
         },
         2, CPoint3f(-6, 0, 0), CPoint3f(-4, 0, 0)},
        {"segment leaving the sphere",
         [](CPoint3f* a, CPoint3f* b) {
             return CIntersect::LineSegToSphere(CLineSegment3f(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0)),
                                                CPoint3f(0, 0, 0), 1.0f, a, b);
         },
         1, CPoint3f(1, 0, 0), kUntouched},
    };
    for (const Case& c : cases) {
        CPoint3f a = kUntouched, b = kUntouched;
        EXPECT_EQ(c.run(&a, &b), c.count) << c.what;
        ExpectPoint(a, c.o1.x, c.o1.y, c.o1.z, c.what);
        ExpectPoint(b, c.o2.x, c.o2.y, c.o2.z, c.what);
        // The count must not depend on whether the caller asks for the points.
        EXPECT_EQ(c.run(nullptr, nullptr), c.count) << c.what;
    }

    // A line along the axis: one point that is not a number.
    CPoint3f nan;
    EXPECT_EQ(CIntersect::LineToCylinder(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), CPoint3f(0, 0, 0), CPoint3f(0, 0, 1),
                                         1.0, &nan, nullptr),
              1);
    EXPECT_TRUE(std::isnan(nan.x));

    CPoint3d o1(-9, -9, -9), o2(-9, -9, -9);
    const CPoint3d n(0, 0, 1);
    // The centres are 2 apart, equal to 1 + 1, so the circles touch at x = 1. One point is written
    // and o2 keeps its -9.
    EXPECT_EQ(CIntersect::PlanarCircleToCircle(CPoint3d(0, 0, 0), CPoint3d(2, 0, 0), 1, 1, n, &o1, &o2), 1);
    EXPECT_NEAR(o1.x, 1.0, 1e-12);
    EXPECT_EQ(o2.x, -9.0);
    EXPECT_EQ(CIntersect::PlanarCircleToCircle(CPoint3d(0, 0, 0), CPoint3d(2, 0, 0), 2, 2, n, &o1, &o2), 2);
    EXPECT_NEAR(o1.x, 1.0, 1e-12);
    // With radii 2 and centres 2 apart, x = 1 and y = +-sqrt(4 - 1). For a normal along +z the
    // point of negative y comes first.
    EXPECT_NEAR(o1.y, -std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(o2.y, std::sqrt(3.0), 1e-12);
    // The negative results tell apart the ways of not meeting: -1 for the same circle, -2 for one
    // inside the other (the last row has centres 0.5 apart, less than 3 - 1) and -3 for circles
    // too far apart (5 against 1 + 1).
    const struct {
        CPoint3d c2;
        double r1, r2;
        int result;
    } apart[] = {{CPoint3d(0, 0, 0), 1, 1, -1},
                 {CPoint3d(0, 0, 0), 1, 2, -2},
                 {CPoint3d(5, 0, 0), 1, 1, -3},
                 {CPoint3d(0.5, 0, 0), 3, 1, -2}};
    for (const auto& c : apart)
        EXPECT_EQ(CIntersect::PlanarCircleToCircle(CPoint3d(0, 0, 0), c.c2, c.r1, c.r2, n, nullptr, nullptr), c.result);
}

TEST(Intersect, TriangleAgainstTriangle)
{
    Tri a(CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), CPoint3f(0, 2, 0));
    Tri b(CPoint3f(0.5f, 0.5f, -1), CPoint3f(0.5f, 0.5f, 1), CPoint3f(1.5f, 0.5f, 0));
    CPoint3f o1, o2;
    // Triangle b stands in the plane y = 0.5 and cuts z = 0 from x = 0.5 to 1.5; triangle a covers
    // x = 0 to 1.5 there. The outputs are the ends of the shared stretch.
    EXPECT_TRUE(CIntersect::TriangleToTriangle(a.t, b.t, &o1, &o2, false));
    ExpectPoint(o1, 0.5f, 0.5f, 0, "o1");
    ExpectPoint(o2, 1.5f, 0.5f, 0, "o2");
    EXPECT_TRUE(CIntersect::TriangleToTriangle(a.t, b.t, nullptr, nullptr, true));

    Tri above(CPoint3f(0, 0, 1), CPoint3f(2, 0, 1), CPoint3f(0, 2, 1));
    EXPECT_FALSE(CIntersect::TriangleToTriangle(a.t, above.t, &o1, &o2, false));
    Tri coplanar(CPoint3f(0.5f, 0.5f, 0), CPoint3f(3, 0.5f, 0), CPoint3f(0.5f, 3, 0));
    // The two triangles overlap in the plane z = 0, but coplanar triangles are reported as not
    // intersecting. A caller that cares about overlap has to test for it separately.
    EXPECT_FALSE(CIntersect::TriangleToTriangle(a.t, coplanar.t, &o1, &o2, false));
    // Crossing planes whose overlap along the line is empty.
    Tri far(CPoint3f(5.5f, 0.5f, -1), CPoint3f(5.5f, 0.5f, 1), CPoint3f(6.5f, 0.5f, 0));
    // On the common line the stretches are 5.5..6.5 and 0..1.5, which do not meet.
    EXPECT_FALSE(CIntersect::TriangleToTriangle(a.t, far.t, &o1, &o2, false));

    EXPECT_EQ(CIntersect::Sign(2.5), 1);
    EXPECT_EQ(CIntersect::Sign(0.0), 0);
    EXPECT_EQ(CIntersect::Sign(-0.0), 0);
    // There is no tolerance around zero: the tiniest negative value gives -1. NaN gives -1 as
    // well, so the result cannot be used to detect it.
    EXPECT_EQ(CIntersect::Sign(-1e-300), -1);
    EXPECT_EQ(CIntersect::Sign(std::nan("")), -1);
}

TEST(Intersect, TriangleAgainstPlane)
{
    Tri t(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0));
    // Edge i runs from corner i to the next one, and edge 2 returns to corner 0. So x = 0.5 cuts
    // edges 0 and 1, while x = 0 contains edge 2.
    struct Case {
        const char* what;
        CPoint3f q, n;
        TriPlaneInt kind;
        bool vertex[3], edge[3];
    };
    // A corner is flagged when the plane passes through it alone, not when a whole edge or the
    // triangle lies in the plane. For x = 0 corners 0 and 2 are on the plane, yet just edge 2 is
    // flagged.
    const Case cases[] = {
        {"z = 0", CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), TRI_IN_PLANE, {false, false, false}, {true, true, true}},
        {"x = 0.5", CPoint3f(0.5f, 0, 0), CPoint3f(1, 0, 0), EDGE_EDGE, {false, false, false}, {true, true, false}},
        {"x = 0", CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), EDGE_IN_PLANE, {false, false, false}, {false, false, true}},
        {"x = 1",
         CPoint3f(1, 0, 0),
         CPoint3f(1, 0, 0),
         VERTEX_INTERSECTION,
         {false, true, false},
         {false, false, false}},
        {"x = 5", CPoint3f(5, 0, 0), CPoint3f(1, 0, 0), NO_INTERSECTION, {false, false, false}, {false, false, false}},
        {"x = y through corner 0 and the far edge",
         CPoint3f(0, 0, 0),
         CPoint3f(1, -1, 0),
         VERTEX_EDGE_INTERSECTION,
         {true, false, false},
         {false, true, false}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that flags from the previous plane cannot pass for
        // results of this one.
        CIntersect::TriPlaneIntInfo info = Cleared();
        EXPECT_EQ(CIntersect::TriangleToPlane(t.t, c.q, c.n, &info), c.kind) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(info.vertex[i], c.vertex[i]) << c.what << " vertex " << i;
            EXPECT_EQ(info.edge[i], c.edge[i]) << c.what << " edge " << i;
        }
        EXPECT_EQ(CIntersect::TriangleToPlane(t.t, c.q, c.n, nullptr), c.kind) << c.what;
    }
    CIntersect::TriPlaneIntInfo info = Cleared();
    CIntersect::TriangleToPlane(t.t, CPoint3f(1, 0, 0), CPoint3f(1, 0, 0), &info);
    // The point is stored under the index of the corner or edge it belongs to. A plane through
    // corner 0 and the far edge uses slots 0 and 1, so the two do not clash.
    ExpectPoint(info.pt[1], 1, 0, 0, "vertex point");
    info = Cleared();
    CIntersect::TriangleToPlane(t.t, CPoint3f(0.5f, 0, 0), CPoint3f(1, 0, 0), &info);
    ExpectPoint(info.pt[0], 0.5f, 0, 0, "edge 0 point");
    ExpectPoint(info.pt[1], 0.5f, 0.5f, 0, "edge 1 point");
}

TEST(Intersect, PrintedTriPlaneInfo)
{
    using entities_test::OutputCapture;
    {
        // The inner block ends this capture before the cases below start their own.
        OutputCapture out;
        CIntersect::Print_TriPlaneIntersectionInfo(EDGE_EDGE, nullptr);
        EXPECT_EQ(out.warnings, (std::vector<std::string>{"No Tri-Plane-Intersection info to print"}));
    }
    Tri t(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0));
    struct Case {
        CPoint3f q, n;
        std::vector<std::string> lines;
    };
    // Lines are compared as exact strings: the leading and trailing spaces and the six decimals
    // are part of the expected output.
    const Case cases[] = {
        {CPoint3f(0.5f, 0, 0),
         CPoint3f(1, 0, 0),
         {"EDGE_EDGE ", "Edge (0) (0.500000, 0.000000, 0.000000)", "Edge (1) (0.500000, 0.500000, 0.000000)"}},
        {CPoint3f(1, 0, 0),
         CPoint3f(1, 0, 0),
         {" VERTEX INTERSECTION", "Intersection at vertex (1) (1.000000, 0.000000, 0.000000)"}},
        {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), {"EDGE IN PLANE ", "Edge (2) is in plane"}},
        {CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), {" TRI_IN_PLANE"}},
        {CPoint3f(5, 0, 0), CPoint3f(1, 0, 0), {" NO_INTERSECTION"}},
    };
    for (const Case& c : cases) {
        CIntersect::TriPlaneIntInfo info = Cleared();
        const TriPlaneInt kind = CIntersect::TriangleToPlane(t.t, c.q, c.n, &info);
        // The capture starts after TriangleToPlane has run, so it holds what the print call alone
        // writes.
        OutputCapture out;
        CIntersect::Print_TriPlaneIntersectionInfo(kind, &info);
        EXPECT_EQ(out.warnings, c.lines);
    }
    // A record that fits none of the kinds passed below: one corner is flagged and no edge.
    CIntersect::TriPlaneIntInfo bad = Cleared();
    bad.vertex[0] = true;
    OutputCapture out;
    CIntersect::Print_TriPlaneIntersectionInfo(NO_INTERSECTION, &bad);
    CIntersect::Print_TriPlaneIntersectionInfo(EDGE_EDGE, &bad);
    CIntersect::Print_TriPlaneIntersectionInfo(TRI_IN_PLANE, &bad);
    CIntersect::Print_TriPlaneIntersectionInfo(static_cast<TriPlaneInt>(9), &bad);
    // One capture collects all four calls in order. The first three print their heading and then a
    // complaint, which for EDGE_EDGE lacks the word Error; the value 9 has no heading and prints
    // Error alone.
    EXPECT_EQ(out.warnings, (std::vector<std::string>{" NO_INTERSECTION", "Wrong info - Error", "EDGE_EDGE ",
                                                      "Wrong info", " TRI_IN_PLANE", "Wrong info - Error", "Error"}));
}

} // namespace intersect_test
