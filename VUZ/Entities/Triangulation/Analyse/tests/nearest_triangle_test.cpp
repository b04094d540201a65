// The nearest triangle of a mesh to a point: the box tree and the error analyses that use it agree
// with a search over every triangle, on a bumpy mesh where a walk from the nearest vertex stops early
// and on a fine scan's patch of 100k triangles, where they also give the exact distances.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"
#include "testing/vertex_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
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

// The query points measured against a mesh by both error analyses: a mesh's (signed errors) and a
// point set's.
struct BothAnalyses {
    tri_test::Work probe;
    VUZ::CPointSet ps{static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr)};

    BothAnalyses(const std::vector<VUZ::CPoint3f>& queries, const VUZ::CTriangulation& target)
    {
        tri_test::Build(probe, tri_test::Mesh{queries, {}});
        vuz_test::OutputCapture out;
        probe.SetSignedErrors(true);
        probe.Analyse.ErrorFromTriangulation(target);
        for (std::size_t i = 0; i < queries.size(); ++i)
            ps.Modify.AddPoint(queries[i], i == 0);
        ps.Analyse.ErrorFromTriangulation(target);
    }
    const VUZ::CPointSet_Section& Section() const { return ps.GetSection(0); }
};

// A fine scan's patch: about 100k triangles of legs from 0.005 to 0.03 mm on a gently curved surface
// 2.5 mm across, at a die's coordinates, its grid steps and corners jittered; cheap to make.
tri_test::Mesh FineScanPatch()
{
    constexpr int n = 224;
    std::mt19937 rng(115);
    std::uniform_real_distribution<float> step(0.006f, 0.016f), jitter(-0.0004f, 0.0004f);
    float xs[n + 1], ys[n + 1];
    xs[0] = ys[0] = 0.0f;
    for (int i = 1; i <= n; ++i) {
        xs[i] = xs[i - 1] + step(rng);
        ys[i] = ys[i - 1] + step(rng);
    }
    tri_test::Mesh m = tri_test::Grid(n, n);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = xs[i] + jitter(rng), y = ys[j] + jitter(rng);
            const float z = 0.25f * std::sin(1.7f * x) * std::cos(1.3f * y) + 0.05f * std::sin(6.0f * x + 4.0f * y);
            m.pts[static_cast<std::size_t>(j * (n + 1) + i)] = VUZ::CPoint3f(10.0f + x, 5.0f + y, 2.0f + z);
        }
    return m;
}

// The exact distance in double to a triangle of float corners.
double ExactSq(const VUZ::CPoint3f& pf, const VUZ::CTriangle& t)
{
    using D3 = std::array<double, 3>;
    const auto d = [](const VUZ::CPoint3f& q) { return D3{q.x, q.y, q.z}; };
    const auto sub = [](const D3& a, const D3& b) { return D3{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    const auto dot = [](const D3& a, const D3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    const auto cross = [](const D3& a, const D3& b) {
        return D3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const D3 p = d(pf), a = d(*t.get_pt1()), b = d(*t.get_pt2()), c = d(*t.get_pt3());
    const auto seg = [&](const D3& u, const D3& v) {
        const D3 uv = sub(v, u);
        const double s = std::clamp(dot(sub(p, u), uv) / dot(uv, uv), 0.0, 1.0);
        const D3 q = sub(D3{u[0] + uv[0] * s, u[1] + uv[1] * s, u[2] + uv[2] * s}, p);
        return dot(q, q);
    };
    double best = std::min({seg(a, b), seg(b, c), seg(c, a)});
    const D3 nrm = cross(sub(b, a), sub(c, a));
    const double nn = dot(nrm, nrm);
    const double u = dot(cross(sub(b, p), sub(c, p)), nrm) / nn, v = dot(cross(sub(c, p), sub(a, p)), nrm) / nn;
    if (u >= 0.0 && v >= 0.0 && u + v <= 1.0) {
        const double h = dot(sub(p, a), nrm);
        best = std::min(best, h * h / nn);
    }
    return best;
}

// The nearest triangle by PointToTriangleSq over every triangle, as BruteForceNearest, and the
// least exact distance, triangles whose box is farther than the best so far skipped.
struct Reference {
    Nearest nearest;
    double exactSq = HUGE_VAL;
};

struct MeshScan {
    const VUZ::CTriangle* tris;
    int count;
    std::vector<std::array<float, 6>> boxes;

    explicit MeshScan(const VUZ::CTriangulation& t) : tris(t.get_Tris()), count(t.GetNumTris())
    {
        for (int i = 0; i < count; ++i) {
            const VUZ::CPoint3f* c[3] = {tris[i].get_pt1(), tris[i].get_pt2(), tris[i].get_pt3()};
            std::array<float, 6> b;
            for (int k = 0; k < 3; ++k) {
                b[k] = std::min({c[0]->v(k), c[1]->v(k), c[2]->v(k)});
                b[k + 3] = std::max({c[0]->v(k), c[1]->v(k), c[2]->v(k)});
            }
            boxes.push_back(b);
        }
    }

    Reference Of(const VUZ::CPoint3f& p) const
    {
        Reference r;
        const double q[3] = {p.x, p.y, p.z};
        for (int i = 0; i < count; ++i) {
            const double d = VUZ::CDistance::PointToTriangleSq(p, tris[i], nullptr, nullptr);
            if (d < r.nearest.sq) {
                r.nearest.sq = d;
                r.nearest.index = i;
            }
            const std::array<float, 6>& b = boxes[static_cast<std::size_t>(i)];
            double box = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double g = q[k] < b[k] ? b[k] - q[k] : (q[k] > b[k + 3] ? q[k] - b[k + 3] : 0.0);
                box += g * g;
            }
            if (box < r.exactSq)
                r.exactSq = std::min(r.exactSq, ExactSq(p, tris[i]));
        }
        return r;
    }
};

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
        if (vuz_test::NearestByWalk(t, v, p).distance > std::sqrt(BruteForceNearest(t, p).sq) + 1e-6)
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

// Corners the tree cannot bound in float (huge, infinite, not a number) and queries beyond any
// float box (huge, infinite): still the answer of a search over every triangle.
TEST(NearestTriangle, BoxTreeMeasuresWhatItCannotBound)
{
    tri_test::Mesh m = BumpyMesh();
    const float inf = std::numeric_limits<float>::infinity();
    const float odd[] = {4e30f, -3e20f, inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    for (std::size_t i = 0; i < std::size(odd); ++i)
        m.pts[17 * i + 3].x = odd[i];
    // A far triangle that is the nearest to queries out there, beside the mesh.
    const int far = static_cast<int>(m.pts.size());
    m.pts.push_back(VUZ::CPoint3f(2e19f, 0.0f, 0.0f));
    m.pts.push_back(VUZ::CPoint3f(2e19f, 1e19f, 0.0f));
    m.pts.push_back(VUZ::CPoint3f(2e19f, 0.0f, 1e19f));
    m.tris.push_back({far, far + 1, far + 2});
    tri_test::Work t;
    tri_test::Build(t, m, false);
    const VUZ::CTriangleBoxTree tree(t.get_Tris(), t.GetNumTris());
    std::vector<VUZ::CPoint3f> queries = Queries(m, 1000);
    for (const float v : {3e19f, -1e25f, 1e35f, inf, -inf})
        for (const VUZ::CPoint3f& q :
             {VUZ::CPoint3f(v, 1.0f, 1.0f), VUZ::CPoint3f(2.0f, v, -1.0f), VUZ::CPoint3f(v, v, v)})
            queries.push_back(q);
    for (const VUZ::CPoint3f& p : queries) {
        const Nearest expected = BruteForceNearest(t, p);
        double sq = -1.0;
        EXPECT_EQ(tree.FindNearest(p, &sq, -1), expected.index) << p.x << " " << p.y << " " << p.z;
        if (expected.index >= 0) {
            EXPECT_EQ(sq, expected.sq);
        }
    }
}

TEST(NearestTriangle, ErrorAnalysesEqualSearchOverEveryTriangle)
{
    const tri_test::Mesh m = BumpyMesh();
    tri_test::Work target;
    tri_test::Build(target, m);
    const std::vector<VUZ::CPoint3f> queries = Queries(m, 3000);
    const BothAnalyses both(queries, target);
    const tri_test::Work& probe = both.probe;
    const VUZ::CPointSet_Section& s = both.Section();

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

// A fine scan: every triangle is small, none degenerate. The errors are those of a search over every
// triangle, and, within the float steps of the die's coordinates, the exact distances.
TEST(NearestTriangle, FineScanErrorsEqualSearchOverEveryTriangle)
{
    const tri_test::Mesh m = FineScanPatch();
    tri_test::Work target;
    tri_test::Build(target, m);
    ASSERT_GT(target.GetNumTris(), 100000);
    const VUZ::CPoint3f lo = target.GetMin(), hi = target.GetMax();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), off(-0.02f, 0.02f);
    std::uniform_int_distribution<std::size_t> pick(0, m.pts.size() - 1);
    std::vector<VUZ::CPoint3f> queries;
    for (int i = 0; i < 200; ++i) {
        if (i % 2) {
            queries.emplace_back(lo.x + (hi.x - lo.x) * unit(rng), lo.y + (hi.y - lo.y) * unit(rng),
                                 lo.z + (hi.z - lo.z) * unit(rng));
        } else {
            const VUZ::CPoint3f& a = m.pts[pick(rng)];
            queries.emplace_back(a.x + off(rng), a.y + off(rng), a.z + off(rng));
        }
    }
    const BothAnalyses both(queries, target);
    const tri_test::Work& probe = both.probe;
    const VUZ::CPointSet_Section& s = both.Section();

    const MeshScan scan(target);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const VUZ::CPoint3f& p = queries[i];
        const Reference ref = scan.Of(p);
        const Nearest& expected = ref.nearest;
        const int k = static_cast<int>(i);
        EXPECT_EQ(probe.get_Error(k),
                  VUZ::CDistance::PointToTriangle(p, target.get_Tris(expected.index), nullptr, nullptr))
            << i;
        EXPECT_EQ(VUZ::CDistance::PointToTriangleSq(p, target.get_Tris(s.get_Ind(k)), nullptr, nullptr), expected.sq)
            << i;
        EXPECT_EQ(std::fabs(s.get_Err(k)), static_cast<float>(std::sqrt(expected.sq))) << i;
        // Two float steps of coordinates about 12 mm from the origin.
        EXPECT_NEAR(std::fabs(probe.get_Error(k)), std::sqrt(ref.exactSq), 2.0e-6) << i;
    }
}

// Meshes at the edges of what the box tree takes: none, one triangle, triangles of no area among
// others or alone, every corner in one place, the bumpy mesh in metres, at tiny and huge scales and
// past the float boxes; queries near, on and far from it, and not numbers or not finite. The answers
// (tied ones included) and distances are those of the search over every triangle.
TEST(NearestTriangle, OddMeshesAnswerAsTheSearchOverEveryTriangle)
{
    struct Case {
        const char* name;
        tri_test::Mesh mesh;
        float scale;
    };
    const tri_test::Mesh bumpy = BumpyMesh();
    std::vector<Case> cases;
    cases.push_back({"no triangle", tri_test::Mesh{{VUZ::CPoint3f(1, 2, 3)}, {}}, 1.0f});
    cases.push_back({"one triangle", tri_test::Mesh{{{1, 1, 0}, {4, 1, 0.5f}, {2, 5, -0.5f}}, {{0, 1, 2}}}, 1.0f});
    {
        // Corners in a line, a needle, two corners and three corners in one place.
        tri_test::Mesh m = bumpy;
        const int at = static_cast<int>(m.pts.size());
        for (const VUZ::CPoint3f& p : {VUZ::CPoint3f(3, 3, 2.5f), VUZ::CPoint3f(5, 4, 3), VUZ::CPoint3f(7, 5, 3.5f),
                                       VUZ::CPoint3f(9, 2, -3), VUZ::CPoint3f(9, 2 + 1e-6f, -3)})
            m.pts.push_back(p);
        for (const tri_test::Tri& t : std::vector<tri_test::Tri>{{at, at + 1, at + 2},
                                                                 {at, at + 2, at + 1},
                                                                 {at + 3, at + 4, at},
                                                                 {at + 3, at + 3, at + 1},
                                                                 {at + 4, at + 4, at + 4}})
            m.tris.push_back(t);
        cases.push_back({"triangles of no area among others", m, 1.0f});
        tri_test::Mesh alone{m.pts, {}};
        alone.tris.assign(m.tris.end() - 5, m.tris.end());
        cases.push_back({"triangles of no area alone", alone, 1.0f});
    }
    {
        tri_test::Mesh m{{VUZ::CPoint3f(6, 5, 0.5f)}, {}};
        for (int i = 0; i < 50; ++i)
            m.tris.push_back({0, 0, 0});
        cases.push_back({"every corner in one place", m, 1.0f});
    }
    cases.push_back({"in metres", bumpy, 1e-3f});
    cases.push_back({"tiny", bumpy, 1e-15f});
    cases.push_back({"huge", bumpy, 1e12f});
    cases.push_back({"past the float boxes", bumpy, 1e17f}); // up to 1.4e18
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (Case& c : cases) {
        std::vector<VUZ::CPoint3f> queries = Queries(bumpy, 600);
        for (std::size_t i = 0; i < c.mesh.pts.size(); i += 7)
            queries.push_back(c.mesh.pts[i]);
        for (VUZ::CPoint3f& p : c.mesh.pts)
            p = p * c.scale;
        for (VUZ::CPoint3f& q : queries)
            q = q * c.scale;
        for (const float v : {nan, inf, -inf})
            for (const VUZ::CPoint3f& q : {VUZ::CPoint3f(v, 2.0f * c.scale, 0.0f),
                                           VUZ::CPoint3f(3.0f * c.scale, 4.0f * c.scale, v), VUZ::CPoint3f(v, v, v)})
                queries.push_back(q);
        tri_test::Work t;
        tri_test::Build(t, c.mesh, false);
        const VUZ::CTriangleBoxTree tree(t.get_Tris(), t.GetNumTris());
        EXPECT_EQ(tree.GetNumTris(), t.GetNumTris()) << c.name;
        int hint = -1;
        for (const VUZ::CPoint3f& p : queries) {
            const Nearest expected = BruteForceNearest(t, p);
            double sq = -1.0;
            const int got = tree.FindNearest(p, &sq, hint);
            ASSERT_EQ(got, expected.index) << c.name << " at " << p.x << " " << p.y << " " << p.z;
            if (got >= 0) {
                ASSERT_EQ(sq, expected.sq) << c.name;
                hint = got;
            }
        }
    }
}
