// The strip between two polylines: closed loops through the welding merger, open lines written
// directly with their links.
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_JoinList.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Structures/PointSet/VUZ_PointSet_Section.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using namespace tri_test;

namespace {

// Point i of n evenly spaced ones at z = 0, starting at (r, 0). The sign of the angle sets the
// direction: with n = 12, i = 3 lands at about (0, r) counter-clockwise and (0, -r) clockwise,
// while i = 0 is the same point either way.
CPoint3f OnCircle(float r, int i, int n, bool ccw)
{
    const double a = (ccw ? 1.0 : -1.0) * 2.0 * M_PI * i / n;
    return P(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0.0f);
}

// The modulo joins the last point back to the first, so 12 points give 12 lines and the list is
// closed without repeating its first point. An empty vector adds no line.
void Loop(CLineSet& ls, const std::vector<CPoint3f>& pts)
{
    for (std::size_t i = 0; i < pts.size(); ++i)
        ls.Modify.AddLine(pts[i], pts[(i + 1) % pts.size()]);
}

std::vector<CPoint3f> Circle(float r, int n, bool ccw)
{
    std::vector<CPoint3f> v;
    for (int i = 0; i < n; ++i)
        v.push_back(OnCircle(r, i, n, ccw));
    return v;
}

// Compares coordinates, not point addresses, so two separate points at the same place count as
// well. Three distinct points on one straight line do not.
bool Degenerate(const CTriangulation& t, int i)
{
    const CTriangle& x = t.get_Tris(i);
    return *x.get_pt1() == *x.get_pt2() || *x.get_pt2() == *x.get_pt3() || *x.get_pt3() == *x.get_pt1();
}

// Open sides whose two ends both lie on one circle, and are neighbours on it.
int OpenSidesOnLoops(const CTriangulation& t)
{
    int n = 0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& x = t.get_Tris(i);
        const CPoint3f* c[3] = {x.get_pt1(), x.get_pt2(), x.get_pt3()};
        for (int k = 0; k < 3; ++k) {
            // Side k runs from corner k to the next one, and a set link k means another triangle
            // shares it.
            if (x.get_t(k))
                continue;
            const CPoint3f& p = *c[k];
            const CPoint3f& q = *c[(k + 1) % 3];
            const double rp = std::hypot(p.x, p.y), rq = std::hypot(q.x, q.y);
            // Only the radii are compared. A rung between circles of radius 1 and 2 differs by 1
            // and is left out; the tolerance absorbs float rounding of points on the same circle.
            if (std::fabs(rp - rq) < 1e-4)
                ++n;
        }
    }
    return n;
}

} // namespace

TEST(JoinList, ConcentricLoopsGiveAClosedBandForBothOrientations)
{
    for (const bool ccwB : {true, false}) {
        SCOPED_TRACE(ccwB);
        CLineSet a(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr));
        CLineSet b(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr));
        Loop(a, Circle(1.0f, 12, true));
        Loop(b, Circle(2.0f, 18, ccwB));
        Work out;
        CJoinList().TriangulateBetweenClosedPolyLines(a, b, &out);
        // One triangle stands on each loop side: 12 + 18 = 30. Their 90 sides split into 30 open
        // ones and 60 that pair up as rungs, and the equal count on the loops shows that no rung
        // is left open.
        EXPECT_EQ(out.GetNumTris(), 30);
        EXPECT_EQ(out.GetNumPts(), 30);
        EXPECT_EQ(OpenSides(out), 30);
        EXPECT_EQ(OpenSidesOnLoops(out), 30);
        EXPECT_TRUE(LinksMutual(out));
        EXPECT_EQ(out.GetRenderType(), RENDER_SOLID);
    }
}

TEST(JoinList, CoincidingPointsDropDegenerateTriangles)
{
    CLineSet a(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr));
    CLineSet b(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr));
    std::vector<CPoint3f> inner = Circle(1.0f, 12, true);
    std::vector<CPoint3f> outer = Circle(2.0f, 12, true);
    // Both circles have 12 points in the same direction, so equal indices lie at the same angle
    // and the loops now touch at two opposite places.
    outer[0] = inner[0];
    outer[6] = inner[6];
    Loop(a, inner);
    Loop(b, outer);
    Work out;
    CJoinList().TriangulateBetweenClosedPolyLines(a, b, &out);
    // A full band would have 12 + 12 = 24 triangles; those that collapse at the shared points must
    // be missing.
    EXPECT_GT(out.GetNumTris(), 12);
    EXPECT_LT(out.GetNumTris(), 24);
    for (int i = 0; i < out.GetNumTris(); ++i)
        EXPECT_FALSE(Degenerate(out, i)) << i;
}

TEST(JoinList, EmptyPolylineIsRefusedBeforeAnyTriangle)
{
    CLineSet a(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr));
    CLineSet b(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr));
    Loop(a, Circle(1.0f, 6, true));
    Work out;
    EXPECT_EQ(vuz_test::Catch([&] { CJoinList().TriangulateBetweenClosedPolyLines(a, b, &out); }).reason,
              ZPK_NULL_PARAMETER);
    // The same output serves both calls, so each refusal must leave it without triangles.
    EXPECT_EQ(out.GetNumTris(), 0);
    CPointSet_Section s, empty;
    s.AddPoint(0, 0, 0);
    EXPECT_EQ(vuz_test::Catch([&] { CJoinList().TriangulateBetweenOpenPolyLines(empty, s, &out); }).reason,
              ZPK_NULL_PARAMETER);
    EXPECT_EQ(out.GetNumTris(), 0);
}

TEST(JoinList, OpenLinesOfOneAndManyPoints)
{
    struct Case {
        int nA, nB;
    };
    for (const Case c : {Case{1, 1}, Case{1, 5}, Case{5, 1}, Case{4, 6}}) {
        SCOPED_TRACE(testing::Message() << c.nA << " " << c.nB);
        CPointSet_Section a, b;
        for (int i = 0; i < c.nA; ++i)
            a.AddPoint(static_cast<float>(i), 0.0f, 0.0f);
        for (int j = 0; j < c.nB; ++j)
            b.AddPoint(static_cast<float>(j) * 0.7f, 1.0f, 0.0f);
        Work out;
        CJoinList().TriangulateBetweenOpenPolyLines(a, b, &out);
        EXPECT_EQ(out.GetNumPts(), c.nA + c.nB);
        // Each triangle advances one step along one line: (nA - 1) + (nB - 1). Lines of 4 and 6
        // points give 8, two single points give none.
        ASSERT_EQ(out.GetNumTris(), c.nA + c.nB - 2);
        for (int i = 0; i < out.GetNumTris(); ++i) {
            EXPECT_TRUE(out.get_Tris(i).get_flag());
            EXPECT_FALSE(Degenerate(out, i));
            // The third link belongs to the side lying on a polyline, which has no neighbour; the
            // rungs use the other two.
            EXPECT_EQ(out.get_Tris(i).get_t3(), nullptr);
            if (c.nA == 1) {
                EXPECT_EQ(Corners(out, i)[1], 0); // the fan's centre
            }
        }
        EXPECT_TRUE(LinksMutual(out));
        // A strip: two links inside, one at each end.
        if (out.GetNumTris() > 1) {
            // Of 3n sides, the n - 1 inner rungs take two each, leaving n + 2: for 8 triangles, 24
            // - 14 = 10. Without triangles the formula would wrongly ask for 2, hence the
            // condition.
            EXPECT_EQ(OpenSides(out), out.GetNumTris() + 2);
        }
    }
}

TEST(JoinList, OppositeOpenLinesJoinFirstToFirst)
{
    CPointSet_Section a, b;
    for (int i = 0; i < 4; ++i) {
        a.AddPoint(static_cast<float>(i), 0.0f, 0.0f);
        // B runs against A, so B[0] at (3, 1) is far from A[0], and B[3] at (0, 1) is the near
        // one. The join must follow the order of the points, not their distance.
        b.AddPoint(static_cast<float>(3 - i), 1.0f, 0.0f);
    }
    Work out;
    CJoinList().TriangulateBetweenOpenPolyLines(a, b, &out);
    ASSERT_EQ(out.GetNumTris(), 6);
    const Tri first = Corners(out, 0);
    // The first triangle uses A[0] (point 0) and B[0] (point 4).
    EXPECT_NE(std::find(first.begin(), first.end(), 0), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), 4), first.end());
    // Confirms that A's four points come first in the output and index 4 really is B[0], which the
    // corner check relies on.
    EXPECT_TRUE(Near(out.get_Pts(4), P(3, 1, 0)));
}
