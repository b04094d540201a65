/*
 * Tests the builder that sweeps circles of changing radius along a curve, and the measure of
 * distance along a curve. The curve is always the one Line sets up, so ring positions, radii and
 * step counts can be worked out by hand. Rings reads a mesh back as one position and radius per
 * circle, which relies on the points being stored circle by circle. Listed is sampled before and
 * after the builds that check it, refused or not, to show that working point sets have left the
 * global list.
 */
#include "mesh_checks.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "testing/expect_throw.h"

#include <cmath>
#include <vector>

using namespace VUZ;
using Transition = CTriangulation_Create::sRadiusTransition;

namespace {

// Straight cubic of length 10 along x on [0, 1].
void Line(CNURBS_Curve& c)
{
    // With clamped knots and control points at equal thirds the curve is x = 10u, so parameter 0.5
    // lies at distance 5.
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    const CCtrlPoint pts[4] = {{0, 0, 0, 1}, {10.0 / 3, 0, 0, 1}, {20.0 / 3, 0, 0, 1}, {10, 0, 0, 1}};
    c.CheckSpace(4, 4);
    for (int i = 0; i < 8; ++i)
        c.set_Knots(i, knots[i]);
    for (int i = 0; i < 4; ++i)
        c.set_CtrlPts(i, pts[i]);
}

int Listed() { return CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count; }

struct Ring {
    float x;
    float radius;
};

// Rings by their x position, radius measured from the line.
std::vector<Ring> Rings(const CTriangulation& tri, int perRing)
{
    std::vector<Ring> out;
    // The first point of each ring stands for the whole ring, so the radii of its other points are
    // not checked here.
    for (int i = 0; i < tri.GetNumPts(); i += perRing) {
        const CPoint3f p = tri.get_Pts(i);
        out.push_back({p.x, std::sqrt(p.y * p.y + p.z * p.z)});
    }
    return out;
}

void ExpectFacingAway(const CTriangulation& tri)
{
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        const CTriangle& t = tri.get_Tris(i);
        const CPoint3f c = (*t.get_pt1() + *t.get_pt2() + *t.get_pt3()) * (1.0f / 3.0f);
        // (0, c.y, c.z) points from the line straight out to the centroid. Leaving x out lets the
        // check hold where the tube widens or narrows and the normal leans along the line.
        EXPECT_GT(solids_test::Dot(solids_test::RawNormal(t), CPoint3f(0, c.y, c.z)), 0.0) << i;
    }
}

} // namespace

TEST(SolidTube, RadiusStepsAlongStraightLine)
{
    // Over length 10 the slant is sqrt(100 + 1) = 10.05, so steps of 2 round to 5 and give 6
    // rings. Ring 1 repeats the initial radius and the growth starts after it: ring k has 1 + (k -
    // 1) / 5, and the last ring has 1.8, not 2.
    struct Case {
        float maxDistance;
        int rings;
        std::vector<float> radii; // first rings, then the last
    } cases[] = {
        {2.0f, 6, {1, 1, 1.2f, 1.4f, 1.6f, 1.8f}},
        {1.0f, 11, {1, 1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f}},
    };
    for (const Case& c : cases) {
        CNURBS_Curve line;
        Line(line);
        CZPK_Array<Transition> none;
        const int listed = Listed();
        CTriangulation tri;
        tri.Create.UsingVariableRadiusCirclesAlongCurve(8, c.maxDistance, 1.0f, 2.0f, none, line);
        EXPECT_EQ(Listed(), listed);
        ASSERT_EQ(tri.GetNumPts(), 8 * c.rings);
        // Two triangles per circle point join neighbouring rings, 2 * 8 = 16, and there are none
        // for end caps.
        EXPECT_EQ(tri.GetNumTris(), 16 * (c.rings - 1));
        const std::vector<Ring> rings = Rings(tri, 8);
        for (int k = 0; k < c.rings; ++k) {
            EXPECT_NEAR(rings[k].radius, c.radii[k], 1e-4) << k;
            EXPECT_NEAR(rings[k].x, 10.0f * k / (c.rings - 1), 1e-3) << k;
        }
        ExpectFacingAway(tri);
    }
}

TEST(SolidTube, TransitionReachedAtItsParameter)
{
    CNURBS_Curve line;
    Line(line);
    CZPK_Array<Transition> list;
    list.PushBack(Transition(0.5f, 3.0f));
    CTriangulation tri;
    // Segment 1: slant sqrt(25 + 4) / 2 -> 3 steps; segment 2: slant sqrt(25 + 4) / 2 -> 3 steps.
    tri.Create.UsingVariableRadiusCirclesAlongCurve(8, 2.0f, 1.0f, 1.0f, list, line);
    ASSERT_EQ(tri.GetNumPts(), 8 * 7);
    const std::vector<Ring> rings = Rings(tri, 8);
    // Three steps on each side of the transition make 7 rings. The radius again runs one ring
    // behind: ring 3 stands at x = 5 with 2.33, and radius 3 appears on ring 4.
    const float expected[7] = {1, 1, 1 + 2.0f / 3, 1 + 4.0f / 3, 3, 3 - 2.0f / 3, 3 - 4.0f / 3};
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(rings[k].radius, expected[k], 1e-4) << k;
    EXPECT_NEAR(rings[3].x, 5.0f, 1e-3);
    ExpectFacingAway(tri);
}

TEST(SolidTube, BadArgumentsLeaveTheTarget)
{
    // An end radius below zero is expected under the name initial_radius as well.
    struct Case {
        int n;
        float maxDistance, r0, r1;
        float transitionRadius; // 0: no transition
        const char* message;
        const char* param;
    } cases[] = {
        {2, 1, 1, 2, 0, "Less than 3 points per circle specified.", "num_pts_circle"},
        {8, 0, 1, 2, 0, "Max distance not greater than zero.", "max_distance"},
        {8, 1, 0, 2, 0, "Radius not greater than zero.", "initial_radius"},
        {8, 1, 1, -1, 0, "Radius not greater than zero.", "initial_radius"},
        {8, 1, 1, 2, -1, "Radius not greater than zero.", "radiusTransitions"},
    };
    for (const Case& c : cases) {
        CNURBS_Curve line;
        Line(line);
        CZPK_Array<Transition> list;
        if (c.transitionRadius != 0.0f)
            list.PushBack(Transition(0.5f, c.transitionRadius));
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        const int listed = Listed();
        const auto t = vuz_test::Catch(
            [&] { tri.Create.UsingVariableRadiusCirclesAlongCurve(c.n, c.maxDistance, c.r0, c.r1, list, line); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER) << c.param;
        EXPECT_TRUE(t.Says(c.message)) << t.text;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_EQ(tri.GetNumPts(), 6);
        EXPECT_EQ(Listed(), listed);
    }
}

TEST(SolidTube, SegmentWithoutStepsFailsBeforeTheTargetChanges)
{
    CNURBS_Curve line;
    Line(line);
    CZPK_Array<Transition> none;
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
    const int listed = Listed();
    // Slant length 10 over steps of 100 rounds to no step.
    const auto t = vuz_test::Catch(
        [&] { tri.Create.UsingVariableRadiusCirclesAlongCurve(8, 100.0f, 1.0f, 1.0f, none, line); });
    EXPECT_TRUE(t.thrown);
    // The arguments pass the checks tested above, so the reason differs from theirs, yet the
    // target must still hold the sphere's 6 points.
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(tri.GetNumPts(), 6);
    EXPECT_EQ(Listed(), listed);
}

TEST(CurveDistance, ChordSumAndRefusals)
{
    CNURBS_Curve line;
    Line(line);
    EXPECT_NEAR(line.Analyse.ComputeDistanceAlongCurve(0.001f, 0.0, 1.0), 10.0f, 1e-4);
    EXPECT_NEAR(line.Analyse.ComputeDistanceAlongCurve(0.001f, 0.25, 0.75), 5.0f, 1e-4);
    // An empty range is valid and gives exactly 0; a start beyond the end is refused below.
    EXPECT_EQ(line.Analyse.ComputeDistanceAlongCurve(0.001f, 0.5, 0.5), 0.0f);
    struct Case {
        float tol;
        double a, b;
        const char* message;
        const char* param;
    } cases[] = {
        {0.001f, -0.1, 1.0, "start value outside valid range", "u_start"},
        {0.001f, 0.0, 1.5, "end value outside valid range", "u_end"},
        {0.001f, 0.8, 0.2, "start value greater than end value", ""},
        {0.0f, 0.0, 1.0, "chordal_tolerance must be greater than 0", "chordal_tolerance"},
    };
    for (const Case& c : cases) {
        const auto t = vuz_test::Catch([&] { line.Analyse.ComputeDistanceAlongCurve(c.tol, c.a, c.b); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER) << c.message;
        EXPECT_TRUE(t.Says(c.message)) << t.text;
        // An empty param marks a refusal whose parameter name is not checked.
        if (*c.param) {
            EXPECT_EQ(t.Param(), c.param);
        }
    }
}
