// Blocking out undercuts after the reentrancy analysis.
#include "testing/meshes/tri_test_meshes.h"
#include "testing/allocation_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

VUZ_TEST_ALLOCATION_METER();

namespace {

constexpr int kSegments = 16;

// A tube flaring out upwards (rings at z = 0, 0.5, 1 of radius 1, 1.5, 2: an overhanging wall,
// open at both ends) under a wider flat disc at z = 2 facing up.
Mesh Overhang()
{
    Mesh m = Tube(3, kSegments, 0.5f, false);
    for (std::size_t i = 0; i < m.pts.size(); ++i) {
        const float r = 1.0f + 0.5f * static_cast<float>(i / kSegments);
        m.pts[i] = P(m.pts[i].x * r, m.pts[i].y * r, m.pts[i].z);
    }
    const int c = static_cast<int>(m.pts.size());
    m.pts.push_back(P(0, 0, 2));
    const double step = 2.0 * 3.14159265358979323846 / kSegments;
    for (int s = 0; s < kSegments; ++s)
        m.pts.push_back(P(static_cast<float>(3 * std::cos(s * step)), static_cast<float>(3 * std::sin(s * step)), 2));
    for (int s = 0; s < kSegments; ++s)
        m.tris.push_back({c, c + 1 + s, c + 1 + (s + 1) % kSegments});
    return m;
}

bool Shown(const vuz_test::OutputCapture& out, const std::string& label)
{
    for (const std::string& s : out.shown)
        if (s.rfind(label + " ", 0) == 0 && s.find(" seconds") != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(ReentrancyRemoval, NothingReentrantMovesNothing)
{
    Work t;
    Build(t, Grid(6, 6));
    vuz_test::OutputCapture out;
    t.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    for (int i = 0; i < t.GetNumTris(); ++i)
        t.get_Tris(i).set_status(5);
    const Mesh m = Grid(6, 6);
    t.Modify.RemoveReentrancy();
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_EQ(t.get_Pts(i), m.pts[static_cast<std::size_t>(i)]);
    for (int i = 0; i < t.GetNumTris(); ++i)
        EXPECT_EQ(t.get_Tris(i).get_status(), 0);
    EXPECT_TRUE(Shown(out, "Smoothing normals"));
    EXPECT_TRUE(Shown(out, "Find all distances"));
}

TEST(ReentrancyRemoval, WithoutExtraDataIsRefused)
{
    Work t;
    Build(t, Grid(2, 2));
    t.get_Tris(0).set_status(4);
    const auto e = Catch([&] { t.Modify.RemoveReentrancy(); });
    EXPECT_EQ(e.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(e.Param(), "m_triangulation.Ptx");
    EXPECT_EQ(t.get_Tris(0).get_status(), 4);
    EXPECT_EQ(t.get_Ptx(), nullptr);
}

TEST(ReentrancyRemoval, OverhangWallMovesOutUnderTheRim)
{
    Work t;
    const Mesh m = Overhang();
    Build(t, m);
    vuz_test::OutputCapture out;
    t.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    const int wall = 3 * kSegments;
    for (int i = 0; i < t.GetNumPts(); ++i)
        ASSERT_EQ(t.get_Ptx(i).i2, i < wall ? 1 : 0) << i;
    t.Modify.RemoveReentrancy();

    // The rim is the open top ring (z = 1). A wall point moves along its smoothed normal n by the
    // distance, along n's horizontal direction h, from the point to where the vertical plane
    // through it and h meets the rim ahead of it; the top ring's own sides cross at its own
    // height and do not count.
    const auto lift = [&](int i) {
        const CPoint3f p = m.pts[static_cast<std::size_t>(i)];
        const CPoint3f n = t.get_Ptx(i).p1;
        const double hl = std::hypot(n.x, n.y), hx = n.x / hl, hy = n.y / hl;
        double d = 0.0;
        for (int s = 0; s < kSegments; ++s) {
            const CPoint3f a = m.pts[static_cast<std::size_t>(2 * kSegments + s)];
            const CPoint3f b = m.pts[static_cast<std::size_t>(2 * kSegments + (s + 1) % kSegments)];
            // p + t h = a + u (b - a) in the plane z = 0.
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double det = hx * -ey - hy * -ex;
            if (det == 0.0 || !(a.z > p.z))
                continue;
            const double rx = a.x - p.x, ry = a.y - p.y;
            const double tt = (rx * -ey - ry * -ex) / det;
            const double u = (hx * ry - hy * rx) / det;
            if (u >= 0.0 && u <= 1.0)
                d = std::max(d, tt);
        }
        return d;
    };
    // The lowest ring would go below the part's lowest point, where no tool from above sees
    // anything to block out: it stays, and the warning says so.
    EXPECT_GT(lift(0), 0.9);
    for (int i = 0; i < kSegments; ++i)
        EXPECT_EQ(t.get_Pts(i), m.pts[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0].rfind("16 of the 32 points to block out were left where they were", 0), 0u)
        << out.warnings[0];
    for (int i : {kSegments + 3}) {
        const double d = lift(i);
        EXPECT_GT(d, 0.4) << i;
        EXPECT_TRUE(
            Near(t.get_Pts(i), m.pts[static_cast<std::size_t>(i)] + t.get_Ptx(i).p1 * static_cast<float>(d), 1e-4f))
            << i;
    }
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f& was = m.pts[static_cast<std::size_t>(i)];
        if (i >= kSegments && i < 2 * kSegments) {
            // Outward and, under the overhang, downward.
            const CPoint3f move = t.get_Pts(i) - was;
            EXPECT_GT(move.x * was.x + move.y * was.y, 0.0f) << i;
            EXPECT_LT(move.z, 0.0f) << i;
        } else if (i >= 2 * kSegments) {
            EXPECT_EQ(t.get_Pts(i), was) << i;
        }
    }
    for (int i = 0; i < t.GetNumTris(); ++i)
        EXPECT_EQ(t.get_Tris(i).get_status(), i < 4 * kSegments ? 1 : 0) << i;
}

TEST(ReentrancyRemoval, VerticalNormalStaysWhereItIs)
{
    // The centre of the bottom face lies 32 rings inside the face's border: 30 smoothing passes
    // leave its normal exactly (0, 0, -1), which gives no horizontal direction to look along.
    Work t;
    t.Create.Cuboid(P(-1, -1, 0), P(1, 1, 2), 6);
    vuz_test::OutputCapture out;
    t.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    int centre = -1;
    for (int i = 0; i < t.GetNumPts() && centre < 0; ++i)
        if (t.get_Pts(i) == P(0, 0, 0))
            centre = i;
    ASSERT_GE(centre, 0);
    ASSERT_EQ(t.get_Ptx(centre).i2, 1);
    t.Modify.RemoveReentrancy();
    EXPECT_EQ(t.get_Pts(centre), P(0, 0, 0));
    const CPoint3f n = t.get_Ptx(centre).p1;
    EXPECT_TRUE(n.x == 0.0f && n.y == 0.0f && n.z == -1.0f);
    EXPECT_TRUE(Shown(out, "Find all distances"));
}

// The overhang as a part 300 wide (a model in micrometres, or a scene metres across): its columns
// 0.1 wide would be 9 million, over 200 MB of empty lists. It is blocked out as at its own size,
// every point where the small one's goes, scaled, in a few tens of megabytes more.
TEST(ReentrancyRemoval, PartMetresAcrossIsBlockedOutAsAtItsOwnSize)
{
    constexpr float kScale = 50.0f;
    const Mesh m = Overhang();
    Mesh big = m;
    for (CPoint3f& p : big.pts)
        p = p * kScale;
    Work small, t;
    Build(small, m);
    Build(t, big);
    vuz_test::OutputCapture out;
    small.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    t.Analyse.ComputeReentrancy(CTriangulation_Analyse::MachinePosZ, 0.01f);
    for (int i = 0; i < t.GetNumPts(); ++i)
        ASSERT_EQ(t.get_Ptx(i).i2, small.get_Ptx(i).i2) << i;
    const auto peakOf = [](Work& w) {
        const vuz_test::AllocationMeter meter;
        w.Modify.RemoveReentrancy();
        return meter.PeakBytes();
    };
    const long long atOwnSize = peakOf(small);
    EXPECT_LT(peakOf(t), atOwnSize + (64ll << 20));
    int moved = 0;
    for (int i = 0; i < t.GetNumPts(); ++i) {
        EXPECT_TRUE(Near(t.get_Pts(i), small.get_Pts(i) * kScale, 1e-3f * kScale)) << i;
        moved += !(small.get_Pts(i) == m.pts[static_cast<std::size_t>(i)]);
    }
    EXPECT_GT(moved, 0);
}
