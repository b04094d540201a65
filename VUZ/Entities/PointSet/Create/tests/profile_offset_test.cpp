/*
 * Checks ProfileOffset and TriangulationProfile, which turn a sampled profile or a mesh into one
 * closed outline in a given plane, along with the basic COffset2D run. A unit square sampled at
 * 0.05 is the common input, used directly or as the rim of a triangle fan. The outline is expected
 * close to the profile itself, not a full offset away, with corners rounded and narrow gaps
 * bridged. Refused distances must leave the result set unchanged.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VUZ;
using P = CPoint3f;

namespace {

using WorkingSet = CParallelLinkListHeader<CPointSet>*;

// The closed square [0, 1]^2 sampled every 0.05.
void Square(CPointSet& ps, float z = 0.0f)
{
    // The fifth corner repeats the first, so each of the four edges can run from c[e] to c[e + 1].
    const P c[5] = {P(0, 0, z), P(1, 0, z), P(1, 1, z), P(0, 1, z), P(0, 0, z)};
    for (int e = 0; e < 4; ++e)
        for (int k = 0; k < 20; ++k)
            ps.Modify.AddPoint(c[e] + (c[e + 1] - c[e]) * (k / 20.0f), e == 0 && k == 0);
    // The loops stop one step short of each corner's end, so the closing point is added here: 4 *
    // 20 + 1 = 81 points.
    ps.Modify.AddPoint(c[0], false);
}

// Distance from p to the boundary of the unit square in XY.
double ToSquare(const P& p)
{
    // dx and dy are zero within the square's range, so outside it the hypot covers sides and
    // corners alike: (1.3, 1.4) gives 0.5.
    const double dx = std::max({0.0 - p.x, 0.0, p.x - 1.0});
    const double dy = std::max({0.0 - p.y, 0.0, p.y - 1.0});
    if (dx > 0 || dy > 0)
        return std::hypot(dx, dy);
    // Inside, the nearest side decides. The casts are needed because std::min on a braced list
    // wants a single type.
    return std::min({static_cast<double>(p.x), 1.0 - p.x, static_cast<double>(p.y), 1.0 - p.y});
}

} // namespace

TEST(Offset2D, SinglePointGivesACircle)
{
    vuz_test::OutputCapture out;
    COffset2D o;
    EXPECT_EQ(o.GetThreshold(), 0.5f);
    EXPECT_EQ(o.GetCellSize(), 0.1f);
    const CPoint2f origin(0, 0);
    o.AddPoints(1, &origin);
    ASSERT_EQ(o.CreateOffset(), 0);
    ASSERT_GT(o.GetNumResultPts(), 8);
    const CPoint2f* r = o.GetResultPts();
    EXPECT_EQ(r[0].u, r[o.GetNumResultPts() - 1].u);
    EXPECT_EQ(r[0].v, r[o.GetNumResultPts() - 1].v);
    for (int i = 0; i < o.GetNumResultPts(); ++i)
        EXPECT_NEAR(std::hypot(r[i].u, r[i].v), 0.5, 0.02);

    COffset2D none;
    EXPECT_EQ(none.CreateOffset(), 1);
    // Without points there is no start cell. The assertion also keeps back() from being called on
    // an empty list.
    ASSERT_GE(out.warnings.size(), 2u);
    EXPECT_EQ(out.warnings.back(), "No start cell found in 2D offset routine");
}

TEST(ProfileOffset, ConvexProfileStaysWithinOneCell)
{
    vuz_test::OutputCapture out;
    CPointSet profile(static_cast<WorkingSet>(nullptr));
    Square(profile);
    CPointSet result(static_cast<WorkingSet>(nullptr));
    // The bound below becomes 0.105 for a rounded corner plus 0.05 for one cell, 0.155 in total,
    // which is well under the offset of 0.25.
    const float off = 0.25f;
    result.Create.ProfileOffset(profile, CPlane3f(P(0, 0, 0), P(0, 0, 1)), off);
    ASSERT_EQ(result.GetNumSec(), 1);
    const CPointSet_Section& s = result.GetSection(0);
    ASSERT_GT(s.GetNumPts(), 10);
    for (int i = 0; i < s.GetNumPts(); ++i) {
        // Corners are rounded off by up to (sqrt 2 - 1) off.
        EXPECT_LT(ToSquare(s.get_Pts(i)), 0.42 * off + 0.2 * off) << i;
        EXPECT_NEAR(s.get_Pts(i).z, 0.0f, 1e-5);
    }
}

TEST(ProfileOffset, NarrowOpeningIsBridged)
{
    vuz_test::OutputCapture out;
    // A U open at the top: walls at x = 0 and 1, a gap 0.3 wide between x = 0.35 and 0.65.
    CPointSet u(static_cast<WorkingSet>(nullptr));
    std::vector<P> pts;
    // The walk runs from the left lip (0.35, 1) to the corner, down, across, up and back to the
    // right lip (0.65, 1). Later loops start at k = 1 so that corners are not added twice.
    for (int k = 0; k <= 7; ++k)
        pts.push_back(P(0.35f - 0.05f * k, 1, 0));
    for (int k = 1; k <= 20; ++k)
        pts.push_back(P(0, 1 - 0.05f * k, 0));
    for (int k = 1; k <= 20; ++k)
        pts.push_back(P(0.05f * k, 0, 0));
    for (int k = 1; k <= 20; ++k)
        pts.push_back(P(1, 0.05f * k, 0));
    for (int k = 1; k <= 7; ++k)
        pts.push_back(P(1 - 0.05f * k, 1, 0));
    for (std::size_t i = 0; i < pts.size(); ++i)
        u.Modify.AddPoint(pts[i], i == 0);
    CPointSet result(static_cast<WorkingSet>(nullptr));
    // Offsets of 0.25 from both lips cover 0.5, more than the gap of 0.3, so they meet and close
    // the opening.
    result.Create.ProfileOffset(u, CPlane3f(P(0, 0, 0), P(0, 0, 1)), 0.25f);
    ASSERT_EQ(result.GetNumSec(), 1);
    const CPointSet_Section& s = result.GetSection(0);
    ASSERT_GT(s.GetNumPts(), 10);
    EXPECT_EQ(s.get_Pts(0), s.get_Pts(s.GetNumPts() - 1)); // closed
    // The outline crosses the gap near y = 1 instead of dipping into the U.
    for (int i = 0; i < s.GetNumPts(); ++i) {
        const P& p = s.get_Pts(i);
        // In the middle of the gap the outline may pass near the top (the bridge) or near the
        // bottom edge; a height between 0.2 and 0.8 would mean that it had entered the U.
        if (p.x > 0.45f && p.x < 0.55f) {
            EXPECT_TRUE(p.y > 0.8f || p.y < 0.2f) << p.x << " " << p.y;
        }
    }
}

TEST(ProfileOffset, MeshOutlineLiesInAPlaneOffTheOrigin)
{
    vuz_test::OutputCapture out;
    CPointSet square(static_cast<WorkingSet>(nullptr));
    Square(square);
    std::vector<P> pts;
    for (int i = 0; i < square.GetNumPts(); ++i)
        pts.push_back(square.get_Pts(i));
    // A fan of triangles from the square's centre over its boundary points.
    pts.push_back(P(0.5f, 0.5f, 0));
    const int centre = static_cast<int>(pts.size()) - 1;
    std::vector<int> idx;
    // The rim is points 0 to 80 and the centre is 81. The bound stops at i = 79, giving 80
    // triangles, and the last one closes the fan because point 80 repeats point 0.
    for (int i = 0; i + 1 < centre; ++i) {
        idx.push_back(centre);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    CTriangulation mesh(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    mesh.Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                     idx.data());
    CPointSet result(static_cast<WorkingSet>(nullptr));
    // The mesh lies at z = 0, so the outline has to be carried over to the plane at z = 3.
    const CPlane3f plane(P(0, 0, 3), P(0, 0, 1));
    result.Create.TriangulationProfile(mesh, plane, 0.25f);
    ASSERT_EQ(result.GetNumSec(), 1);
    ASSERT_GT(result.GetNumPts(), 10);
    for (int i = 0; i < result.GetNumPts(); ++i)
        EXPECT_NEAR(result.get_Pts(i).z, 3.0f, 1e-4);

    // A tilted plane: every point lies on it.
    CPointSet tilted(static_cast<WorkingSet>(nullptr));
    // With n of unit length, the product below is the true distance from the plane through (0, 0,
    // 2); the x term is absent because n.x is 0.
    const P n = P(0, 1, 1).GetNormalised();
    tilted.Create.TriangulationProfile(mesh, CPlane3f(P(0, 0, 2), n), 0.25f);
    ASSERT_GT(tilted.GetNumPts(), 10);
    for (int i = 0; i < tilted.GetNumPts(); ++i) {
        const P& p = tilted.get_Pts(i);
        EXPECT_NEAR(p.y * n.y + (p.z - 2.0f) * n.z, 0.0, 1e-4);
    }
}

TEST(ProfileOffset, RefusedDistances)
{
    vuz_test::OutputCapture out;
    CPointSet profile(static_cast<WorkingSet>(nullptr));
    Square(profile);
    CPointSet result(static_cast<WorkingSet>(nullptr));
    // A single marker point shows whether a refused call touched the result.
    result.Modify.AddPoint(P(5, 5, 5), true);
    CTriangulation mesh(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    for (float d : {0.0f, 2e9f}) {
        const auto t = vuz_test::Catch([&] { result.Create.ProfileOffset(profile, CPlane3f(), d); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "offset_dist");
        // The mesh is empty as well, yet the report names offset_dist, so the distance is judged
        // first.
        const auto m = vuz_test::Catch([&] { result.Create.TriangulationProfile(mesh, CPlane3f(), d); });
        EXPECT_EQ(m.Param(), "offset_dist");
        ASSERT_EQ(result.GetNumPts(), 1);
        EXPECT_EQ(result.get_Pts(0), P(5, 5, 5));
    }
}
