// The nearest triangle of a mesh to a point: the box tree and the error analyses that use it agree
// with a search over every triangle, on a bumpy mesh where a walk from the nearest vertex stops early.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Modify/tests/tri_test_meshes.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Steep bumps on a coarse grid: a valley floor seen from above is often nearer than the slopes
// around the nearest vertex.
tri_test::Mesh BumpyMesh()
{
    tri_test::Mesh m = tri_test::Grid(14, 12);
    for (VUZ::CPoint3f& p : m.pts)
        p.z = 1.6f * std::sin(1.3f * p.x) * std::cos(1.1f * p.y) + 0.4f * std::sin(2.9f * p.x + 1.7f * p.y);
    return m;
}

struct Nearest {
    int index = -1;
    double sq = HUGE_VAL;
};

Nearest BruteForceNearest(const VUZ::CTriangulation& t, const VUZ::CPoint3f& p)
{
    Nearest n;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const double d = VUZ::CDistance::PointToTriangleSq(p, t.get_Tris(i), nullptr, nullptr);
        if (d < n.sq) {
            n.sq = d;
            n.index = i;
        }
    }
    return n;
}

// Queries in the mesh's box grown by a margin, and close above and below its surface.
std::vector<VUZ::CPoint3f> Queries(const tri_test::Mesh& m, int count)
{
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> x(-1.0f, 15.0f), y(-1.0f, 13.0f), z(-2.5f, 2.5f), off(-0.2f, 0.2f);
    std::uniform_int_distribution<std::size_t> pick(0, m.pts.size() - 1);
    std::vector<VUZ::CPoint3f> q;
    for (int i = 0; i < count; ++i) {
        if (i % 2)
            q.emplace_back(x(rng), y(rng), z(rng));
        else {
            const VUZ::CPoint3f& a = m.pts[pick(rng)];
            q.emplace_back(a.x + 3.0f * off(rng), a.y + 3.0f * off(rng), a.z + off(rng));
        }
    }
    return q;
}

} // namespace

TEST(NearestTriangle, BumpyMeshFixtureDefeatsTheVertexWalk)
{
    const tri_test::Mesh m = BumpyMesh();
    tri_test::Work t;
    tri_test::Build(t, m);
    int stoppedEarly = 0;
    for (const VUZ::CPoint3f& p : Queries(m, 2000)) {
        int v = 0;
        for (int i = 1; i < t.GetNumPts(); ++i)
            if (VUZ::PointDistance(p, t.get_Pts(i)) < VUZ::PointDistance(p, t.get_Pts(v)))
                v = i;
        double best = 1e9, bestAbs = 1e9;
        const VUZ::CTriangle* tri = nullptr;
        const VUZ::CPtsToTris_Element& row = t.PtsToTris[v];
        for (int k = 0; k < row.Count(); ++k) {
            const double d = VUZ::CDistance::PointToTriangle(p, *row[k], nullptr, nullptr);
            if (std::fabs(d) < bestAbs) {
                best = d;
                bestAbs = std::fabs(d);
                tri = row[k];
            }
        }
        tri->RecurseToClosestTriangle(p, &best, &bestAbs, &tri, false);
        if (bestAbs > std::sqrt(BruteForceNearest(t, p).sq) + 1e-6)
            ++stoppedEarly;
    }
    EXPECT_GT(stoppedEarly, 5); // the fixture shows the fault the exact search mends
}

TEST(NearestTriangle, BoxTreeEqualsSearchOverEveryTriangle)
{
    tri_test::Mesh m = BumpyMesh();
    // Doubled triangles tie: the lower index wins, as in a search in index order.
    for (int i = 0; i < 20; ++i)
        m.tris.push_back(m.tris[static_cast<std::size_t>(7 * i)]);
    tri_test::Work t;
    tri_test::Build(t, m, false);
    const VUZ::CTriangleBoxTree tree(t.get_Tris(), t.GetNumTris());
    EXPECT_EQ(tree.GetNumTris(), t.GetNumTris());
    int hint = -1;
    for (const VUZ::CPoint3f& p : Queries(m, 4000)) {
        const Nearest expected = BruteForceNearest(t, p);
        double sq = -1.0;
        const int got = tree.FindNearest(p, &sq, hint);
        EXPECT_EQ(got, expected.index);
        EXPECT_EQ(sq, expected.sq);
        // Any start guess gives the same answer.
        EXPECT_EQ(tree.FindNearest(p, nullptr, (got * 31 + 5) % t.GetNumTris()), got);
        hint = got;
    }
    const VUZ::CTriangleBoxTree none(nullptr, 0);
    double untouched = 7.0;
    EXPECT_EQ(none.FindNearest(VUZ::CPoint3f(0, 0, 0), &untouched, 3), -1);
    EXPECT_EQ(untouched, 7.0);
}

TEST(NearestTriangle, ErrorAnalysesEqualSearchOverEveryTriangle)
{
    const tri_test::Mesh m = BumpyMesh();
    tri_test::Work target;
    tri_test::Build(target, m);
    const std::vector<VUZ::CPoint3f> queries = Queries(m, 3000);
    tri_test::Work probe;
    tri_test::Build(probe, tri_test::Mesh{queries, {}});
    vuz_test::OutputCapture out;
    probe.SetSignedErrors(true);
    probe.Analyse.ErrorFromTriangulation(target);

    VUZ::CPointSet ps(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    for (std::size_t i = 0; i < queries.size(); ++i)
        ps.Modify.AddPoint(queries[i], i == 0);
    ps.Analyse.ErrorFromTriangulation(target);
    const VUZ::CPointSet_Section& s = ps.GetSection(0);

    for (std::size_t i = 0; i < queries.size(); ++i) {
        const VUZ::CPoint3f& p = queries[i];
        const Nearest expected = BruteForceNearest(target, p);
        const double signedDist = VUZ::CDistance::PointToTriangle(p, target.get_Tris(expected.index), nullptr, nullptr);
        const int k = static_cast<int>(i);
        EXPECT_EQ(probe.get_Error(k), signedDist) << i;
        // The point set's answer may move to an equally near triangle whose side fits better; its
        // errors are kept in single precision.
        EXPECT_NEAR(std::fabs(s.get_Err(k)), std::fabs(signedDist), 1e-6 * (1.0 + std::fabs(signedDist))) << i;
        const VUZ::CTriangle& chosen = target.get_Tris(s.get_Ind(k));
        EXPECT_EQ(VUZ::CDistance::PointToTriangleSq(p, chosen, nullptr, nullptr), expected.sq) << i;
    }
}
