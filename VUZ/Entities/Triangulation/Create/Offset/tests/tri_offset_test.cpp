/*
 * Checks UsingOffsetFromTris, which makes a moved copy of a mesh, and FromOriginalAndOffsetted,
 * which walls a mesh and its copy together along an open rim. Fans builds small flat sources whose
 * point, triangle and rim counts are known by hand, and the results are compared by counts,
 * heights and neighbour links. Refused calls go through vuz_test::Catch, after which the target
 * must still have its old counts.
 */
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VUZ;

namespace {

using Header = CParallelLinkListHeader<CTriangulation>;

// Fans of `rim` triangles round a centre in the plane z = 0, one per centre x; each has one loop.
void Fans(CTriangulation& t, int rim, std::vector<float> centres)
{
    // Each fan adds rim + 1 points, the centre first, so two fans of 6 give 14 points and 12
    // triangles. Fans share no points, which keeps their rims separate loops.
    std::vector<CPoint3f> pts;
    std::vector<int> idx;
    for (float cx : centres) {
        const int c = static_cast<int>(pts.size());
        pts.emplace_back(cx, 0.0f, 0.0f);
        for (int i = 0; i < rim; ++i) {
            const double a = 2.0 * std::acos(-1.0) * i / rim;
            pts.emplace_back(cx + static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f);
        }
        // The modulo brings the last triangle back to the first rim point: with rim = 10 and i = 9
        // the corners are c, c + 10, c + 1. Corners run counterclockwise seen from +z.
        for (int i = 0; i < rim; ++i)
            idx.insert(idx.end(), {c, c + 1 + i, c + 1 + (i + 1) % rim});
    }
    t.Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                  idx.data());
}

int OpenSides(const CTriangle& t) { return !t.get_t1() + !t.get_t2() + !t.get_t3(); }

// n must not be null, or any open side of t would count as a link.
bool Links(const CTriangle& t, const CTriangle* n) { return t.get_t1() == n || t.get_t2() == n || t.get_t3() == n; }

} // namespace

TEST(TriOffset, UsingOffsetFromTrisMovesAlongTheNormals)
{
    CTriangulation orig(static_cast<Header*>(nullptr)), off(static_cast<Header*>(nullptr));
    Fans(orig, 10, {0.0f});
    off.Create.UsingOffsetFromTris(orig, 0.5f);
    ASSERT_EQ(off.GetNumPts(), orig.GetNumPts());
    ASSERT_EQ(off.GetNumTris(), orig.GetNumTris());
    for (int i = 0; i < off.GetNumPts(); ++i) {
        EXPECT_NEAR(std::fabs(off.get_Pts(i).z), 0.5f, 1e-5f);
        EXPECT_NEAR(off.get_Pts(i).x, orig.get_Pts(i).x, 1e-6f);
    }
    // Its own argument: copied aside first.
    off.Create.UsingOffsetFromTris(off, 0.5f);
    EXPECT_NEAR(std::fabs(off.get_Pts(3).z), 1.0f, 1e-5f);

    const struct {
        float d;
        EZPKExceptionReason reason;
    } bad[] = {
        {0.0f, ZPK_PARAMETER_OUT_OF_RANGE}, {-1.0f, ZPK_PARAMETER_OUT_OF_RANGE}, {2e9f, ZPK_PARAMETER_OUT_OF_RANGE}};
    // off already holds a result here, so a target emptied before the distance is checked would
    // show up as a changed point count.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.d);
        const vuz_test::Thrown thrown = vuz_test::Catch([&] { off.Create.UsingOffsetFromTris(orig, c.d); });
        EXPECT_EQ(thrown.reason, c.reason);
        EXPECT_EQ(thrown.Param(), "offset_distance");
        EXPECT_EQ(off.GetNumPts(), orig.GetNumPts());
    }
    EXPECT_NO_THROW(off.Create.UsingOffsetFromTris(orig, 1e-6f));
    // An empty source is refused with the target kept.
    CTriangulation empty(static_cast<Header*>(nullptr));
    EXPECT_EQ(vuz_test::Catch([&] { off.Create.UsingOffsetFromTris(empty, 1.0f); }).reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(off.GetNumTris(), orig.GetNumTris());
}

TEST(TriOffset, JoinLayoutAndLinks)
{
    CTriangulation orig(static_cast<Header*>(nullptr)), off(static_cast<Header*>(nullptr));
    Fans(orig, 10, {0.0f});
    off.Create.UsingOffsetFromTris(orig, 1.0f);
    const int NP = orig.GetNumPts(), NT = orig.GetNumTris(), B = 10;
    // The fan has 11 points, 10 triangles and 10 rim sides, so one row gives 22 points and 40
    // triangles, three rows 42 and 80. Intermediate points exist for R = 3 only, at heights 1/3
    // and 2/3, so their check can divide by a fixed 3.
    for (int R : {1, 3}) {
        SCOPED_TRACE(R);
        CTriangulation res(static_cast<Header*>(nullptr));
        EXPECT_FALSE(res.Create.FromOriginalAndOffsetted(orig, off, R));
        ASSERT_EQ(res.GetNumPts(), 2 * NP + (R - 1) * B);
        ASSERT_EQ(res.GetNumTris(), 2 * NT + 2 * B * R);
        // Start of the offset copy: points lie as original, intermediate rows, offset, and
        // triangles as original, wall, offset. For R = 3 that is point 31 and triangle 70.
        const int OP = NP + (R - 1) * B, OT = NT + 2 * B * R;
        const CPoint3f* P = res.get_Pts();
        for (int i = 0; i < NP; ++i) {
            EXPECT_EQ(P[i].z, orig.get_Pts(i).z);
            EXPECT_EQ(P[OP + i].z, off.get_Pts(i).z);
        }
        // Intermediate rows evenly between the rim and its image.
        for (int r = 0; r < R - 1; ++r)
            for (int i = 0; i < B; ++i)
                EXPECT_NEAR(std::fabs(P[NP + r * B + i].z), (r + 1) / 3.0f, 1e-5f);
        for (int t = 0; t < res.GetNumTris(); ++t) {
            const CTriangle& tri = res.get_Tris(t);
            EXPECT_TRUE(tri.get_flag());
            EXPECT_EQ(OpenSides(tri), 0) << "triangle " << t; // one loop: the body is closed
            for (int k = 0; k < 3; ++k)
                if (CTriangle* n = tri.get_t(k)) {
                    EXPECT_TRUE(Links(*n, &tri)) << "triangle " << t << " side " << k;
                }
        }
        // Offset copy keeps the offset's corner order.
        for (int t = 0; t < NT; ++t)
            EXPECT_EQ(res.get_Tris(OT + t).get_pt1() - P - OP, off.get_Tris(t).get_pt1() - off.get_Pts());
    }
}

TEST(TriOffset, SecondLoopStaysOpenAndBadInputChangesNothing)
{
    CTriangulation orig(static_cast<Header*>(nullptr)), off(static_cast<Header*>(nullptr));
    Fans(orig, 6, {0.0f, 5.0f});
    off.Create.UsingOffsetFromTris(orig, 1.0f);
    CTriangulation res(static_cast<Header*>(nullptr));
    // Only one loop is joined, so the two-row wall has 2 * 6 * 2 = 24 triangles and res holds 48.
    EXPECT_FALSE(res.Create.FromOriginalAndOffsetted(orig, off, 2));
    int open = 0;
    for (int t = 0; t < res.GetNumTris(); ++t)
        open += OpenSides(res.get_Tris(t));
    EXPECT_EQ(open, 12); // the second fan's rim in both halves

    // Self as an argument is copied aside first.
    CTriangulation self(static_cast<Header*>(nullptr));
    self.Copy(orig);
    EXPECT_FALSE(self.Create.FromOriginalAndOffsetted(self, off, 1));
    // Twice the 12 source triangles plus a one-row wall round a rim of 6 gives 36.
    EXPECT_EQ(self.GetNumTris(), 2 * orig.GetNumTris() + 12);

    // Has 5 points and 4 triangles against the 14 and 12 of orig, so the two cannot be paired
    // corner for corner.
    CTriangulation closedish(static_cast<Header*>(nullptr));
    Fans(closedish, 4, {0.0f});
    const int before = res.GetNumTris();
    const struct {
        const CTriangulation* a;
        const CTriangulation* b;
        int R;
        EZPKExceptionReason reason;
        const char* param;
    } bad[] = {
        {&orig, &off, 0, ZPK_PARAMETER_OUT_OF_RANGE, "number_of_tri_rows_in_join"},
        {&orig, &off, -1, ZPK_PARAMETER_OUT_OF_RANGE, "number_of_tri_rows_in_join"},
        {&orig, &off, 1000000001, ZPK_PARAMETER_OUT_OF_RANGE, "number_of_tri_rows_in_join"},
        {&orig, &closedish, 1, ZPK_INVALID_PARAMETER, "originalTris, offsetTris"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.R);
        const vuz_test::Thrown thrown = vuz_test::Catch([&] { res.Create.FromOriginalAndOffsetted(*c.a, *c.b, c.R); });
        EXPECT_EQ(thrown.reason, c.reason);
        EXPECT_EQ(thrown.Param(), c.param);
        EXPECT_EQ(res.GetNumTris(), before);
    }
    // No open edge: no loop to join, and nothing changes.
    CTriangulation one(static_cast<Header*>(nullptr)), oneOff(static_cast<Header*>(nullptr));
    // A single fan joined to its offset has no open side left. Passed as both arguments, the
    // closed mesh matches itself in size, which leaves the missing loop as the reason for refusal.
    Fans(one, 5, {0.0f});
    oneOff.Create.UsingOffsetFromTris(one, 1.0f);
    CTriangulation closed(static_cast<Header*>(nullptr));
    closed.Create.FromOriginalAndOffsetted(one, oneOff, 1);
    vuz_test::OutputCapture out;
    EXPECT_EQ(vuz_test::Catch([&] { res.Create.FromOriginalAndOffsetted(closed, closed, 1); }).reason,
              ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(res.GetNumTris(), before);
}
