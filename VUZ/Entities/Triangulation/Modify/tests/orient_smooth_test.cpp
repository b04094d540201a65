// Orientation, flag inversion, edge marking and the three smoothing operations.
#include "testing/meshes/tri_test_meshes.h"
#include "examples/sample_die_mesh.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace VUZ;
using namespace tri_test;

namespace {

// The sign of (normal . (centre - centre of the mesh)) for every triangle: +1 outward.
std::vector<int> Facing(CTriangulation& t)
{
    CPoint3f c(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < t.GetNumPts(); ++i)
        c += t.get_Pts(i);
    c /= static_cast<float>(t.GetNumPts());
    std::vector<int> out;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CPoint3f d = t.get_Tris(i).ComputeCentreOfMass() - c;
        const CPoint3f n = Normal(t, i);
        out.push_back(n.x * d.x + n.y * d.y + n.z * d.z > 0.0f ? 1 : -1);
    }
    return out;
}

std::vector<CPoint3f> Points(const CTriangulation& t)
{
    return std::vector<CPoint3f>(t.get_Pts(), t.get_Pts() + t.GetNumPts());
}

} // namespace

TEST(TriangulationOrientation, UnifyFollowsTheLowestTriangleAndSwitchTurnsAll)
{
    Work t;
    Build(t, Cube());
    t.get_Tris(0).SwitchNormal(); // triangle 0 faces inward, the rest outward
    t.Modify.UnifyNormals();
    for (const int f : Facing(t))
        EXPECT_EQ(f, -1);
    t.Modify.SwitchNormals();
    for (const int f : Facing(t))
        EXPECT_EQ(f, 1);
    EXPECT_TRUE(LinksMutual(t));
    for (int i = 0; i < t.GetNumTris(); ++i)
        EXPECT_TRUE(t.get_Tris(i).get_flag());
}

TEST(TriangulationOrientation, TwoPiecesKeepTheirOwnOrientation)
{
    Mesh a = Tetra(P(0, 0, 0), true);  // inward, triangles 0 .. 3
    Mesh b = Tetra(P(5, 0, 0), false); // outward, triangles 4 .. 7
    Mesh m = a;
    for (const CPoint3f& p : b.pts)
        m.pts.push_back(p);
    for (Tri x : b.tris)
        m.tris.push_back({x[0] + 4, x[1] + 4, x[2] + 4});
    std::swap(m.tris[1][0], m.tris[1][2]); // one triangle of each piece disagrees with its piece
    std::swap(m.tris[6][0], m.tris[6][2]);
    Work t;
    Build(t, m);
    // Links by side direction cannot see the disagreeing triangles; link by shared points.
    t.Modify.ReComputeAdjacency();
    t.Modify.UnifyNormals();
    for (int i = 0; i < 4; ++i) {
        const CPoint3f d = t.get_Tris(i).ComputeCentreOfMass() - P(0.25f, 0.25f, 0.25f);
        const CPoint3f n = Normal(t, i);
        EXPECT_LT(n.x * d.x + n.y * d.y + n.z * d.z, 0.0f) << i;
    }
    for (int i = 4; i < 8; ++i) {
        const CPoint3f d = t.get_Tris(i).ComputeCentreOfMass() - P(5.25f, 0.25f, 0.25f);
        const CPoint3f n = Normal(t, i);
        EXPECT_GT(n.x * d.x + n.y * d.y + n.z * d.z, 0.0f) << i;
    }
}

TEST(TriangulationOrientation, SwitchTwiceRestoresCornersAndSlots)
{
    Work t;
    Build(t, Grid(3, 2));
    std::vector<Tri> corners, links;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        corners.push_back(Corners(t, i));
        links.push_back(Links(t, i));
    }
    t.Modify.SwitchNormals();
    EXPECT_NE(Corners(t, 0), corners[0]);
    t.Modify.SwitchNormals();
    for (int i = 0; i < t.GetNumTris(); ++i) {
        EXPECT_EQ(Corners(t, i), corners[i]);
        EXPECT_EQ(Links(t, i), links[i]);
    }
}

TEST(TriangulationOrientation, FlipFlagsAndEdgeMarking)
{
    Work lone;
    Build(lone, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}}});
    lone.Modify.FlipFlags();
    EXPECT_FALSE(lone.get_Tris(0).get_flag());
    lone.Modify.FlipFlags();
    EXPECT_TRUE(lone.get_Tris(0).get_flag());
    lone.Modify.MarkEdgeTriangles();
    EXPECT_EQ(lone.get_Tris(0).get_type(), 2);

    Work closed;
    Build(closed, Cube());
    closed.Modify.SetAllTypes(5);
    closed.Modify.MarkEdgeTriangles();
    for (int i = 0; i < closed.GetNumTris(); ++i)
        EXPECT_EQ(closed.get_Tris(i).get_type(), 5);

    // A 3 x 3 grid: triangles with an open side and their neighbours are marked; the centre cell
    // borders none with an open side.
    Work grid;
    Build(grid, Grid(3, 3));
    grid.Modify.MarkEdgeTriangles();
    for (const int i : {0, 1, 2, 3, 7, 17})
        EXPECT_EQ(grid.get_Tris(i).get_type(), 2) << i;
    for (const int i : {8, 9})
        EXPECT_EQ(grid.get_Tris(i).get_type(), 0) << i;
}

TEST(TriangulationSmoothing, Cases)
{
    // Grid(4, 4): point (i, j) at j * 5 + i; the interior points have 1 <= i, j <= 3.
    const auto interior = [](int p) { return p % 5 >= 1 && p % 5 <= 3 && p / 5 >= 1 && p / 5 <= 3; };
    struct Case {
        const char* name;
        bool allType4;
        std::function<void(CTriangulation&)> run;
        std::function<void(const std::vector<CPoint3f>&, const std::vector<CPoint3f>&)> check;
    };
    const std::vector<Case> cases = {
        {"zero iterations", false, [](CTriangulation& t) { t.Modify.Smooth(0, false); },
         [](const auto& before, const auto& after) { EXPECT_EQ(before, after); }},
        {"keep edges", false, [](CTriangulation& t) { t.Modify.Smooth(3, true); },
         [&](const auto& before, const auto& after) {
             for (size_t p = 0; p < before.size(); ++p) {
                 if (interior(static_cast<int>(p)))
                     EXPECT_TRUE(Near(before[p], after[p], 1e-5f)) << p;
                 else
                     EXPECT_EQ(before[p], after[p]) << p;
             }
         }},
        {"edges free", false, [](CTriangulation& t) { t.Modify.Smooth(1, false); },
         [](const auto& before, const auto& after) {
             // The corner (0, 0) moves into the grid.
             EXPECT_GT(after[0].x, before[0].x);
             EXPECT_GT(after[0].y, before[0].y);
             EXPECT_GT(after[2].y, 0.0f); // a side point moves inward too
         }},
        {"all type 4", true, [](CTriangulation& t) { t.Modify.Smooth(5, false); },
         [](const auto& before, const auto& after) { EXPECT_EQ(before, after); }},
    };
    for (const Case& c : cases) {
        Work t;
        Build(t, Grid(4, 4));
        if (c.allType4)
            t.Modify.SetAllTypes(4);
        SCOPED_TRACE(c.name);
        const std::vector<CPoint3f> before = Points(t);
        c.run(t);
        c.check(before, Points(t));
    }
}

// The first pass reads a table of triangle centres made before it and works them out otherwise,
// the later passes always work them out: the same points either way, at the size of a scan.
TEST(TriangulationSmoothing, TheSameWhetherOrNotTheCentresWereTabled)
{
    Work plain, tabled;
    sample_die::Build(plain);
    plain.Modify.ReComputeAdjacency();
    tabled.Copy(plain);
    (void)tabled.TrisCoM[0];
    ASSERT_TRUE(tabled.TrisCoM.IsComputed());
    plain.Modify.Smooth(2, false);
    tabled.Modify.Smooth(2, false);
    ASSERT_EQ(plain.GetNumPts(), tabled.GetNumPts());
    EXPECT_EQ(
        std::memcmp(plain.get_Pts(), tabled.get_Pts(), sizeof(CPoint3f) * static_cast<std::size_t>(plain.GetNumPts())),
        0);
    EXPECT_FALSE(tabled.TrisCoM.IsComputed()); // the moved points left it stale
}

// Each pass puts every point that is not held at the float mean of the centres of its triangles
// other than type 4, added in triangle order, and leaves the rest where they are: the points to the
// bit after one and several passes, with and without held edges, on a scan with type-4 patches.
TEST(TriangulationSmoothing, PointsAreTheMeansOfTheirTrianglesCentresInTriangleOrder)
{
    Work die;
    sample_die::Build(die);
    die.Modify.ReComputeAdjacency();
    for (int i = 0; i < die.GetNumTris(); i += 7)
        die.get_Tris(i).set_type(4);
    const auto expected = [](CTriangulation& t, int iterations, bool keepEdges) {
        const int np = t.GetNumPts();
        std::vector<char> held(static_cast<size_t>(np), 0);
        if (keepEdges)
            for (int i = 0; i < np; ++i)
                held[i] = t.Analyse.IsPointOnEdge(i) || t.Analyse.IsPointOnEdgeOfTypeRegion(i, 4);
        std::vector<CPoint3f> at = Points(t);
        for (int it = 0; it < iterations; ++it) {
            std::vector<std::array<float, 3>> sum(static_cast<size_t>(np), {0.0f, 0.0f, 0.0f});
            std::vector<int> count(static_cast<size_t>(np), 0);
            for (int i = 0; i < t.GetNumTris(); ++i) {
                const CTriangle& tri = t.get_Tris(i);
                if (tri.get_type() == 4)
                    continue;
                int c[3];
                for (int k = 0; k < 3; ++k)
                    c[k] = static_cast<int>(tri.get_pt(k) - t.get_Pts());
                const float centre[3] = {(at[c[0]].x + at[c[1]].x + at[c[2]].x) / 3.0f,
                                         (at[c[0]].y + at[c[1]].y + at[c[2]].y) / 3.0f,
                                         (at[c[0]].z + at[c[1]].z + at[c[2]].z) / 3.0f};
                for (const int p : c) {
                    if (held[p])
                        continue;
                    for (int d = 0; d < 3; ++d)
                        sum[p][d] += centre[d];
                    ++count[p];
                }
            }
            for (int p = 0; p < np; ++p)
                if (count[p] > 0) {
                    const float n = static_cast<float>(count[p]);
                    at[p] = P(sum[p][0] / n, sum[p][1] / n, sum[p][2] / n);
                }
        }
        return at;
    };
    for (const int iterations : {1, 3})
        for (const bool keepEdges : {false, true}) {
            SCOPED_TRACE(testing::Message() << iterations << " passes, keep edges " << keepEdges);
            Work t;
            t.Copy(die);
            t.Modify.ReComputeAdjacency();
            const std::vector<CPoint3f> want = expected(t, iterations, keepEdges);
            t.Modify.Smooth(iterations, keepEdges);
            const std::vector<CPoint3f> got = Points(t);
            ASSERT_EQ(got.size(), want.size());
            EXPECT_EQ(std::memcmp(got.data(), want.data(), sizeof(CPoint3f) * got.size()), 0);
        }
}

TEST(TriangulationSmoothing, NeighbourhoodDepths)
{
    // A 6 x 6 grid with its centre point (3, 3), index 24, raised by 1; far from the border.
    Mesh m = Grid(6, 6);
    m.pts[24].z = 1.0f;
    const auto run = [&](int depth, bool only) {
        Work t;
        Build(t, m);
        if (only)
            t.Modify.SmoothUsingOnlyRecursionDepth(1, depth);
        else
            t.Modify.SmoothUsingRecursionDepth(1, depth);
        return Points(t);
    };
    // Depth 1: the centre is out of its own average (its six neighbours are flat).
    EXPECT_FLOAT_EQ(run(1, false)[24].z, 0.0f);
    // Depth 2: the centre is part of it, and a neighbour sees the raised point as well.
    EXPECT_GT(run(2, false)[24].z, 0.0f);
    EXPECT_GT(run(2, true)[24].z, 0.0f);
    EXPECT_FLOAT_EQ(run(1, true)[24].z, 0.0f);
    // Within two rings of the border nothing moves at depth 2; points far enough in do.
    const std::vector<CPoint3f> d2 = run(2, false);
    EXPECT_EQ(d2[7], m.pts[7]); // (0, 1) is on the border
    EXPECT_EQ(d2[8].z, m.pts[8].z);
    // Depth below 1 in the only-ring form: empty neighbourhoods, nothing moves.
    Work t;
    Build(t, m);
    t.Modify.SmoothUsingOnlyRecursionDepth(3, 0);
    EXPECT_EQ(Points(t), m.pts);
}

TEST(TriangulationSmoothing, UnusedPointsNeverMove)
{
    Mesh m = Grid(4, 4);
    m.pts.push_back(P(9, 9, 9)); // used by no triangle
    for (int variant = 0; variant < 3; ++variant) {
        Work t;
        Build(t, m);
        if (variant == 0)
            t.Modify.Smooth(2, false);
        else if (variant == 1)
            t.Modify.SmoothUsingRecursionDepth(2, 2);
        else
            t.Modify.SmoothUsingOnlyRecursionDepth(2, 2);
        EXPECT_EQ(t.get_Pts(25), P(9, 9, 9)) << variant;
    }
}

TEST(TriangulationOrientation, LinksThatDoNotPointBackAreNotFollowed)
{
    // A grid with a repeated-corner triangle D = (p, p, q) on the open side p-q of triangle 0, as
    // CAD exports leave them: D's side p-q links back to triangle 0, but its side p-p holds a link to
    // the far corner triangle, which does not link to D. Turning the far triangle for a side it
    // does not have would turn the corner of the grid flooded from it.
    Mesh m = Grid(6, 6);
    const int n = static_cast<int>(m.tris.size());
    const int p = m.tris[0][0], q = m.tris[0][1];
    m.tris.push_back({p, p, q});
    Work t;
    Build(t, m);
    CTriangle& first = t.get_Tris(0);
    CTriangle& d = t.get_Tris(n);
    first.set_t(0, &d); // p-q is the grid's open side
    d.set_t(0, &t.get_Tris(n - 1));
    d.set_t(1, nullptr);
    d.set_t(2, &first);
    t.Modify.UnifyNormals();
    for (int i = 0; i < n; ++i)
        EXPECT_GT(Normal(t, i).z, 0.0f) << i;
}

TEST(TriangulationOrientation, NoTurningMakesAnEdgeRunOneWayInBothItsTriangles)
{
    // A band that turns over once has its seam running one way in both its triangles. With a third
    // triangle on the seam and on rung 1 (a wall meeting two others, as building models have them)
    // the band is a short and a long strip that each face one way; flooding across both rungs
    // would turn the long strip from both ends, against itself in its middle. Without them no
    // turning of the band keeps every edge running both ways, and it stays as it came.
    const auto band = [](bool thirds, int turned) {
        Mesh m = TwistedBand(6, thirds ? std::vector<int>{0, 1} : std::vector<int>{});
        if (turned >= 0)
            std::swap(m.tris[static_cast<std::size_t>(turned)][0], m.tris[static_cast<std::size_t>(turned)][2]);
        return m;
    };
    const struct {
        const char* name;
        bool thirds;
        int turned; // a triangle that came turned against its strip, or -1
        int left;   // pieces left as they were
        int misoriented;
    } cases[] = {
        {"two strips", true, -1, 0, 0},
        {"two strips, one triangle turned", true, 9, 0, 0},
        {"one band", false, -1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Work t;
        Build(t, band(c.thirds, c.turned), false);
        t.Modify.ReComputeAdjacency();
        EXPECT_EQ(t.Modify.UnifyNormals(), c.left);
        EXPECT_EQ(SurfaceFaultsOf(t, false).misorientedEdges, c.misoriented);
        const Mesh wanted = band(c.thirds, -1);
        for (int i = 0; i < t.GetNumTris(); ++i)
            EXPECT_EQ(Corners(t, i), wanted.tris[static_cast<std::size_t>(i)]) << i;
        for (int i = 0; i < t.GetNumTris(); ++i)
            EXPECT_TRUE(t.get_Tris(i).get_flag());
    }
}
