// Registration onto another mesh and the peeling of triangle layers around a hole.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

// The unit cube's points pushed onto the unit sphere about the origin.
Mesh SphereMesh()
{
    Mesh m = Cube(4);
    for (CPoint3f& p : m.pts) {
        // Centring comes first so that r is measured from the cube's middle. A point on the
        // surface has a coordinate at 0.5 or -0.5, so r is at least 0.5 and never zero.
        const CPoint3f q = P(p.x - 0.5f, p.y - 0.5f, p.z - 0.5f);
        const float r = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
        p = P(q.x / r, q.y / r, q.z / r);
    }
    return m;
}

// A 6 x 6 grid without the four cells (2..3, 2..3); the hole's boundary points in order.
Mesh HoledGrid(std::vector<int>* holeLoop)
{
    Mesh g = Grid(6, 6);
    Mesh m;
    // All 49 points are kept, so the hole's middle point, 3 * 7 + 3 = 24, stays in the list with
    // no triangle using it.
    m.pts = g.pts;
    for (std::size_t t = 0; t < g.tris.size(); ++t) {
        // The grid stores two triangles per cell, row by row: triangle 28 gives c = 14, so i = 2
        // and j = 2, the first cell left out.
        const int c = static_cast<int>(t / 2), i = c % 6, j = c / 6;
        if (i >= 2 && i <= 3 && j >= 2 && j <= 3)
            continue;
        m.tris.push_back(g.tris[t]);
    }
    // Six cells make seven points to a row, so the loop starts at 2 * 7 + 2 = 16.
    const auto id = [](int i, int j) { return j * 7 + i; };
    *holeLoop = {id(2, 2), id(3, 2), id(4, 2), id(4, 3), id(4, 4), id(3, 4), id(2, 4), id(2, 3)};
    return m;
}

std::multiset<std::vector<float>> TriangleKeys(const CTriangulation& t)
{
    // Keys hold corner positions, so two meshes compare equal whatever their point numbering or
    // triangle order. Corner order still counts, and a multiset also notices repeated triangles.
    std::multiset<std::vector<float>> keys;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& x = t.get_Tris(i);
        std::vector<float> k;
        for (const CPoint3f* p : {x.get_pt1(), x.get_pt2(), x.get_pt3()})
            for (float v : {p->x, p->y, p->z})
                k.push_back(v);
        keys.insert(k);
    }
    return keys;
}

} // namespace

TEST(RegisterToTriangulation, RecoversATranslation)
{
    Work mesh, target;
    Build(mesh, SphereMesh());
    Build(target, SphereMesh());
    target.Modify.Translate(0.2, -0.1, 0.3);
    CMatrix4 transform;
    // The offset is about 0.37 long and the fit still succeeds, so a tolerance of 0 does not shut
    // out distant points.
    mesh.Modify.RegisterToTriangulation(&target, 30, transform, 0.0f);
    // The translation sits in row 3 of the matrix, not in its last column.
    EXPECT_NEAR(transform.m[3][0], 0.2, 1e-4);
    EXPECT_NEAR(transform.m[3][1], -0.1, 1e-4);
    EXPECT_NEAR(transform.m[3][2], 0.3, 1e-4);
}

TEST(RegisterToTriangulation, ZeroIterationsAndBadArguments)
{
    Work mesh, target;
    Build(mesh, SphereMesh());
    Build(target, SphereMesh());
    const CPoint3f before = mesh.get_Pts(3);
    CMatrix4 transform;
    // A stale value goes in first, to show that even zero iterations reset the matrix to the
    // identity.
    transform.m[3][0] = 7.0;
    mesh.Modify.RegisterToTriangulation(&target, 0, transform, 0.0f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(transform.m[r][c], r == c ? 1.0 : 0.0);
    EXPECT_EQ(mesh.get_Pts(3), before);

    struct Case {
        CTriangulation* target;
        int iters;
        float tol;
        EZPKExceptionReason reason;
        const char* param;
    };
    // Arguments after the one reported are often bad too, which fixes the order of the checks: the
    // null target first, then the iteration count, then the tolerance, which has an upper limit as
    // well.
    for (const Case c : {Case{nullptr, -1, -1.0f, ZPK_NULL_PARAMETER, "pTrisToRegisterTo"},
                         Case{&target, -1, -1.0f, ZPK_PARAMETER_OUT_OF_RANGE, "num_iters"},
                         Case{&target, 1, -1.0f, ZPK_PARAMETER_OUT_OF_RANGE, "max_registration_tol"},
                         Case{&target, 1, 2e9f, ZPK_PARAMETER_OUT_OF_RANGE, "max_registration_tol"}}) {
        const auto t = Catch([&] { mesh.Modify.RegisterToTriangulation(c.target, c.iters, transform, c.tol); });
        EXPECT_EQ(t.reason, c.reason);
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_EQ(mesh.get_Pts(3), before);
    }
}

// Every point in front of the target beyond the tolerance: no fit, and nothing moves.
TEST(RegisterToTriangulation, FailedFitMovesNothing)
{
    Work mesh, target;
    Build(mesh, SphereMesh());
    // Halving the radius leaves a gap of about 0.5 between the two surfaces, against a tolerance
    // of 0.01.
    Mesh small = SphereMesh();
    for (CPoint3f& p : small.pts)
        p = P(p.x * 0.5f, p.y * 0.5f, p.z * 0.5f);
    Build(target, small);
    const std::vector<CPoint3f> before(mesh.get_Pts(), mesh.get_Pts() + mesh.GetNumPts());
    vuz_test::OutputCapture out;
    CMatrix4 transform;
    mesh.Modify.RegisterToTriangulation(&target, 3, transform, 0.01f);
    // One warning for each of the three iterations: a failed fit does not end the loop early.
    ASSERT_EQ(out.warnings.size(), 3u);
    for (const std::string& w : out.warnings)
        EXPECT_EQ(w, "Too few points included for CalcTransformationMatrix(...)");
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(transform.m[r][c], r == c ? 1.0 : 0.0);
    for (int i = 0; i < mesh.GetNumPts(); ++i)
        EXPECT_EQ(mesh.get_Pts(i), before[static_cast<std::size_t>(i)]);
}

TEST(RemoveLayers, OneLayerAroundAHoleFormsTheRemovedMesh)
{
    std::vector<int> loopPts;
    const Mesh m = HoledGrid(&loopPts);
    Work mesh, removed, original;
    Build(mesh, m);
    Build(original, m);
    CTriangulation_Extract::sOrderedEdge loop;
    for (int p : loopPts)
        loop.ptIndices.PushBack(p);

    // Expected split, found from the corners.
    Work expectKept, expectRemoved;
    Mesh kept = m, gone = m;
    kept.tris.clear();
    gone.tris.clear();
    const std::set<int> onLoop(loopPts.begin(), loopPts.end());
    // A layer is every triangle with at least one corner on the loop, not just those sharing an
    // edge with it. The 12 cells around the hole hold 24 triangles; two at opposite corners miss
    // the loop, so 22 go and 42 of the 64 stay.
    for (const Tri& t : m.tris)
        (onLoop.count(t[0]) || onLoop.count(t[1]) || onLoop.count(t[2]) ? gone : kept).tris.push_back(t);
    Build(expectKept, kept);
    Build(expectRemoved, gone);

    mesh.Modify.RemoveLayers(loop, 1, &removed);
    EXPECT_EQ(mesh.GetNumTris(), static_cast<int>(kept.tris.size()));
    EXPECT_EQ(removed.GetNumTris(), static_cast<int>(gone.tris.size()));
    EXPECT_EQ(TriangleKeys(mesh), TriangleKeys(expectKept));
    EXPECT_EQ(TriangleKeys(removed), TriangleKeys(expectRemoved));
    EXPECT_TRUE(LinksMutual(mesh));
    // The points from (1, 1) to (5, 5) number 25; without the hole's middle and the two missed
    // corners, 22 remain.
    EXPECT_EQ(removed.GetNumPts(), 22); // the ring around the hole, welded; the diagonals miss two corners

    // Two layers take a wider ring; without a removed mesh the peeled triangles are dropped.
    Work twice;
    // The loop holds point indices of the mesh as built, so the second run starts from a fresh
    // build and not from the mesh already peeled.
    Build(twice, m);
    twice.Modify.RemoveLayers(loop, 2, nullptr);
    EXPECT_LT(twice.GetNumTris(), mesh.GetNumTris());
}

TEST(RemoveLayers, ClearFlagsVanishFromBoth)
{
    std::vector<int> loopPts;
    const Mesh m = HoledGrid(&loopPts);
    Work mesh, removed;
    Build(mesh, m);
    CTriangulation_Extract::sOrderedEdge loop;
    for (int p : loopPts)
        loop.ptIndices.PushBack(p);
    const int n = mesh.GetNumTris();
    // The same peeling with all flags left as built gives the reference counts.
    Work full, fullRemoved;
    Build(full, m);
    full.Modify.RemoveLayers(loop, 1, &fullRemoved);
    // Triangle 0 (a corner cell, kept) and the first triangle touching the hole, both cleared.
    int touching = -1;
    // The search stops at triangle 15, the second half of cell (1, 1), whose corner (2, 2) starts
    // the loop.
    for (int i = 0; i < n && touching < 0; ++i)
        for (int k : Corners(mesh, i))
            if (std::find(loopPts.begin(), loopPts.end(), k) != loopPts.end())
                touching = i;
    // Triangle 0 would have been kept and the touching one peeled off, so each clear flag takes
    // one triangle from a different result.
    mesh.get_Tris(0).set_flag(false);
    mesh.get_Tris(touching).set_flag(false);
    mesh.Modify.RemoveLayers(loop, 1, &removed);
    // By the counts of a full peeling, 42 - 1 = 41 triangles stay and 22 - 1 = 21 are handed over.
    EXPECT_EQ(mesh.GetNumTris(), full.GetNumTris() - 1);
    EXPECT_EQ(removed.GetNumTris(), fullRemoved.GetNumTris() - 1);
}
