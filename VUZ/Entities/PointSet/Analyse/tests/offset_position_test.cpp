/*
 * Checks where a ball of radius r, moving along a line, first touches a point set, and how a mesh
 * is moved with that search. Each query yields the ball's centre at contact and the box of the
 * point touched, or a null box and the origin on a miss. That box can be passed back in to start a
 * local search through neighbouring boxes instead of one along the line. The last test applies the
 * search to every vertex of a mesh.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_OffsetBoxes.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "analyse_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using P = CPoint3f;

namespace {

// On a miss, expected is the origin, since the search resets its result rather than leaving it
// alone.
struct Case {
    const char* what;
    std::vector<P> points;
    P start, direction;
    bool hit;
    P expected;
};

void ExpectNear(const P& a, const P& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}

} // namespace

TEST(OffsetPosition, FirstContactOfTheMovingBall)
{
    vuz_test::OutputCapture out;
    const float r = 0.3f;
    // For a point at distance d from the line, contact comes sqrt(r * r - d * d) before the place
    // where the line passes it. In the last case d is 0.05, so the centre stops 0.295804 short of
    // x = 1. What counts as ahead is the point, not the contact: starting at z = -0.2 still gives
    // -0.3, while a point behind the start is ignored even within r.
    const Case cases[] = {
        {"first point touched", {P(0, 0, 0), P(0.1f, 0, 1)}, P(0, 0, -5), P(0, 0, 1), true, P(0, 0, -0.3f)},
        {"unnormalised direction", {P(0, 0, 0), P(0.1f, 0, 1)}, P(0, 0, -5), P(0, 0, 7), true, P(0, 0, -0.3f)},
        {"start within r, ahead", {P(0, 0, 0)}, P(0, 0, -0.2f), P(0, 0, 1), true, P(0, 0, -0.3f)},
        {"behind the start never counts", {P(0, 0, -1), P(0, 0, 2)}, P(0, 0, -0.9f), P(0, 0, 1), true, P(0, 0, 1.7f)},
        {"only behind", {P(0, 0, -1)}, P(0, 0, -0.9f), P(0, 0, 1), false, P(0, 0, 0)},
        {"tangent line", {P(0.3f, 0, 0)}, P(0, 0, -5), P(0, 0, 1), true, P(0, 0, 0)},
        {"passes every sphere", {P(0.5f, 0, 0), P(-0.5f, 0.2f, 1)}, P(0, 0, -5), P(0, 0, 1), false, P(0, 0, 0)},
        {"sideways", {P(0, 0, 0), P(1, 0.05f, 0)}, P(3, 0, 0), P(-1, 0, 0), true, P(1.295804f, 0, 0)},
    };
    for (const Case& c : cases) {
        auto ps = analyse_test::Make({c.points});
        const CPointSet_Analyse_Offset offset(*ps, r);
        // The nines differ from every expected value, so a result that was never written shows up,
        // on a miss as well.
        P a(9, 9, 9), b(9, 9, 9), local(9, 9, 9);
        CBoxes* boxA = offset.CalcOffsetPoint(c.start, c.direction, r, &a, nullptr);
        CBoxes* boxB = offset.CalcOffsetPoin_(c.start, c.direction, r, &b, nullptr);
        EXPECT_EQ(boxA != nullptr, c.hit) << c.what;
        EXPECT_EQ(boxA, boxB) << c.what;
        // Both searches must agree to the last bit and name the same box; only the comparison with
        // the expected value has a tolerance.
        EXPECT_EQ(a, b) << c.what;
        ExpectNear(a, c.expected, c.what);
        if (boxA) {
            // A search started from the found box finds the same contact.
            offset.CalcOffsetPoint(c.start, c.direction, r, &local, boxA);
            ExpectNear(local, a, c.what);
        }
        // Queries leave no marks behind.
        const CSurface* s = offset.GetSubDivision();
        // The boxes are shared by all queries on one offset object, so the marks are checked after
        // both searches and the local one have run.
        for (int k = 0; k < s->GetNumBoxes(2); ++k)
            for (int j = 0; j < s->GetNumBoxes(1); ++j)
                for (int i = 0; i < s->GetNumBoxes(0); ++i)
                    if (const CBoxes* x = s->GetBox(i, j, k)) {
                        EXPECT_FALSE(x->m_bVisited) << c.what;
                    }
    }
}

TEST(OffsetPosition, LocalSearchClimbsThroughNeighbours)
{
    vuz_test::OutputCapture out;
    // A row of points along x; the box of one contact starts the search for a nearby line.
    std::vector<P> row;
    for (int i = 0; i <= 20; ++i)
        row.push_back(P(0.1f * i, 0, 0));
    auto ps = analyse_test::Make({row});
    const CPointSet_Analyse_Offset offset(*ps, 0.3f);
    P q;
    // This first search serves only for its box, around x = 1; the position in q isn't used.
    CBoxes* near = offset.CalcOffsetPoint(P(1, 0, -5), P(0, 0, 1), 0.3f, &q, nullptr);
    ASSERT_NE(near, nullptr);
    P line;
    ASSERT_NE(offset.CalcOffsetPoint(P(1.3f, 0, -5), P(0, 0, 1), 0.3f, &line, nullptr), nullptr);
    ExpectNear(line, P(1.3f, 0, -0.3f), "line search");
    P climbed;
    // The line is now 0.3 further along the row, so the search has to move from box to box through
    // the neighbour links to reach the point at x = 1.3.
    ASSERT_NE(offset.CalcOffsetPoint(P(1.3f, 0, -5), P(0, 0, 1), 0.3f, &climbed, near), nullptr);
    ExpectNear(climbed, line, "climbed");
    // From a box whose neighbourhood never reaches the line nothing is found.
    P none(5, 5, 5);
    CBoxes* start = offset.CalcOffsetPoint(P(0, 0, -5), P(0, 0, 1), 0.3f, &q, nullptr);
    // The row has a point at x = 2 that a search with a null box would touch. The miss comes only
    // from starting at the far end, and it too resets the result to the origin.
    EXPECT_EQ(offset.CalcOffsetPoint(P(2, 0, -5), P(0, 0, 1), 0.3f, &none, start), nullptr);
    EXPECT_EQ(none, P(0, 0, 0));
}

TEST(OffsetPosition, RefusedQueries)
{
    vuz_test::OutputCapture out;
    auto ps = analyse_test::Make({{P(0, 0, 0)}});
    const CPointSet_Analyse_Offset offset(*ps, 0.3f);
    P q;
    // A direction of no length can't be normalised, so both searches must throw instead of
    // returning a miss.
    auto zero = vuz_test::Catch([&] { offset.CalcOffsetPoint(P(0, 0, -1), P(0, 0, 0), 0.3f, &q, nullptr); });
    EXPECT_EQ(zero.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(zero.Param(), "direction");
    EXPECT_TRUE(zero.Says("Invalid direction"));
    auto zero2 = vuz_test::Catch([&] { offset.CalcOffsetPoin_(P(0, 0, -1), P(0, 0, 0), 0.3f, &q, nullptr); });
    EXPECT_EQ(zero2.reason, ZPK_INVALID_PARAMETER);
    auto null = vuz_test::Catch([&] { offset.CalcOffsetPoint(P(0, 0, -1), P(0, 0, 1), 0.3f, nullptr, nullptr); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "result");
}

TEST(OffsetPosition, ProjectAndOffsetMovesAlongVertexNormals)
{
    vuz_test::OutputCapture out;
    // A plane of points at z = 1 over [-0.4, 0.4]^2.
    std::vector<P> plane;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i)
            plane.push_back(P(0.2f * i, 0.2f * j, 1));
    auto ps = analyse_test::Make({plane});
    CTriangulation mesh(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    // The first four vertices form a square whose winding gives normals along +z, towards the
    // plane. Each lies straight below a plane point, so contact is at 1 - 0.3 = 0.7 with x
    // unchanged. The last three belong to a separate triangle far outside the plane; their lines
    // touch nothing and they must stay exactly where they were.
    P pts[7] = {P(-0.2f, -0.2f, 0), P(0.2f, -0.2f, 0), P(0.2f, 0.2f, 0), P(-0.2f, 0.2f, 0),
                P(5, 5, 0),         P(6, 5, 0),        P(5, 6, 0)};
    int idx[9] = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    mesh.Create.FromPointsAndIndices(7, 3, pts, idx);
    CProjPtsAndOffset proj;
    EXPECT_EQ(proj.GetOffsetCallback(), nullptr);
    // Clear earlier output so that the last message shown comes from this operation.
    out.Clear();
    proj.ProjectAndOffset(0.3f, *ps, &mesh);
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(mesh.get_Pts(v).z, 0.7f, 1e-5) << v;
        EXPECT_NEAR(mesh.get_Pts(v).x, pts[v].x, 1e-6) << v;
    }
    for (int v = 4; v < 7; ++v)
        EXPECT_EQ(mesh.get_Pts(v), pts[v]) << v;
    ASSERT_FALSE(out.shown.empty());
    // Only the start of the message is compared, because the time after it changes from run to
    // run.
    EXPECT_EQ(out.shown.back().rfind("Offsetting operation took = ", 0), 0u);

    auto null = vuz_test::Catch([&] { proj.ProjectAndOffset(0.3f, *ps, nullptr); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "mesh");
}
