// Refinement: edge splits, splitting all edges, densimation, flips and remeshing.
#include "mesh_test_support.h"

#include "VUZ/Geometry/VUZ_VectorOps.h"

#include <cmath>

using namespace VUZ;
using namespace mesh_test;

namespace {

// The diagonal a-b is 4 long, while c and d lie only about 1.2 apart, so flipping it gives better
// shaped triangles. Raising cz folds the first face about a-b without moving the second.
Shape TwoTriangles(float cz = 0.0f)
{
    // The quadrilateral a, d, b, c with diagonal a-b: faces (a, b, c) and (b, a, d).
    Shape s;
    s.xyz = {0, 0, 0, 4, 0, 0, 2, 0.5f, cz, 1.5f, -0.6f, 0};
    s.tris = {0, 1, 2, 1, 0, 3};
    return s;
}

} // namespace

TEST(TriMeshRefinement, SplitCountsAndRefusals)
{
    struct Case {
        const char* name;
        CPoint3f from, to;
        int vertices, faces, halfEdges;
    };
    // Splitting an inner edge cuts two faces: one more edge along the old one and two across the
    // faces make 3 edges, or 6 half-edges. At the boundary only one face is cut, which makes 2
    // edges, or 4 half-edges.
    const Case cases[] = {
        {"interior", CPoint3f(1, 1, 0), CPoint3f(2, 2, 0), 1, 2, 6},
        {"boundary", CPoint3f(1, 0, 0), CPoint3f(2, 0, 0), 1, 1, 4},
        {"boundary given by its loop half-edge", CPoint3f(2, 0, 0), CPoint3f(1, 0, 0), 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Converted(FlatGrid(4, 4));
        const int v0 = m->GetNumVertices(), f0 = m->GetNumFaces(), h0 = m->GetNumHalfEdges();
        CHalfEdge* h = EdgeBetween(*m, c.from, c.to);
        ASSERT_NE(h, nullptr);
        // Read before the split, because the call may change which half-edge h refers to.
        const bool loopHalf = h->face == nullptr;
        // FaceEdgeSplit takes its half-edge by reference. Given one without a face, it works on
        // the twin and leaves h pointing there, so the original pointer is kept for comparison.
        CHalfEdge* given = h;
        CHalfEdge* made = m->FaceEdgeSplit(h, 0.25f);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(h, loopHalf ? given->twin : given);
        EXPECT_EQ(m->GetNumVertices() - v0, c.vertices);
        EXPECT_EQ(m->GetNumFaces() - f0, c.faces);
        EXPECT_EQ(m->GetNumHalfEdges() - h0, c.halfEdges);
        EXPECT_TRUE(m->IsMeshnetSane());
        // The new vertex lies a quarter along the half-edge that has the face.
        const CPoint3f a = *made->vertex->point;
        const CPoint3f mPos = *made->GetEnd()->point;
        // For the loop half-edge from (2,0,0) to (1,0,0), the side with the face runs from 1 to 2,
        // so the new vertex is at x = 1.25 and not at 1.75.
        const CPoint3f b = loopHalf ? c.from : c.to;
        EXPECT_EQ(a, loopHalf ? c.to : c.from);
        EXPECT_FLOAT_EQ(mPos.x, a.x + (b.x - a.x) * 0.25f);
        EXPECT_FLOAT_EQ(mPos.y, a.y + (b.y - a.y) * 0.25f);
        // A single split leaves its new half-edge flagged. SplitAllEdges, tested below, has to end
        // with all flags at 0.
        EXPECT_EQ(made->flag, 1);
    }

    auto m = Converted(FlatGrid(3, 3));
    const auto digest = m->GetCRC();
    CHalfEdge* h = EdgeBetween(*m, CPoint3f(0, 0, 0), CPoint3f(1, 1, 0));
    // The parameter must lie strictly between 0 and 1, since either end would put the new vertex
    // on an existing one. NaN must be refused as well, although every ordered comparison with it
    // is false.
    for (float t : {0.0f, 1.0f, -0.5f, 1.5f, std::nanf("")})
        EXPECT_EQ(m->FaceEdgeSplit(h, t), nullptr) << t;
    // Named variables are needed here because the parameter is a non-const reference and cannot
    // bind to a plain nullptr or to &lone.
    CHalfEdge* none = nullptr;
    EXPECT_EQ(m->FaceEdgeSplit(none, 0.5f), nullptr);
    CHalfEdge lone;
    CHalfEdge* loneRef = &lone;
    EXPECT_EQ(m->FaceEdgeSplit(loneRef, 0.5f), nullptr);
    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
}

TEST(TriMeshRefinement, SplitAllEdges)
{
    auto inner = Converted(TwoTriangles());
    ASSERT_TRUE(inner->SplitAllEdges(false, 0.5f));
    // Only the diagonal has faces on both sides, so one vertex is added and both faces are cut in
    // two.
    EXPECT_EQ(inner->GetNumVertices(), 5);
    EXPECT_EQ(inner->GetNumFaces(), 4);
    EXPECT_EQ(CountFlags(*inner, false, 0), inner->GetNumHalfEdges());

    auto all = Converted(TwoTriangles());
    ASSERT_TRUE(all->SplitAllEdges(true, 0.5f));
    // With the boundary included all 5 edges are split, which gives 4 + 5 vertices.
    EXPECT_EQ(all->GetNumVertices(), 9);
    EXPECT_TRUE(all->IsMeshnetSane());

    auto bad = Converted(TwoTriangles());
    EXPECT_FALSE(bad->SplitAllEdges(false, 1.0f));
    EXPECT_EQ(bad->GetNumVertices(), 4);
}

TEST(TriMeshRefinement, Densimation)
{
    // One percent of 100 vertices would be one new vertex, yet the mesh must stay unchanged, so
    // 1.0 itself is still refused.
    for (float percent : {0.5f, 1.0f, std::nanf("")}) {
        auto m = Converted(FlatGrid(10, 10));
        const auto digest = m->GetCRC();
        m->Densimation(percent);
        EXPECT_TRUE(SameDigest(m->GetCRC(), digest)) << percent;
    }
    auto m = Converted(FlatGrid(10, 10));
    // Densimation must leave the chunk size of the pool as it found it, whatever number of
    // vertices it adds.
    const int chunk = m->GetVertexPool().GetChunkSize();
    m->Densimation(10.0f);
    EXPECT_EQ(m->GetNumVertices(), 110);
    EXPECT_TRUE(m->IsMeshnetSane());
    EXPECT_EQ(m->GetVertexPool().GetChunkSize(), chunk);
    // Unlike SplitAllEdges, densimation leaves flags set on half-edges, so code that runs
    // afterwards cannot assume they are 0.
    EXPECT_GT(CountFlags(*m, false, 10), 0);

    auto twice = Converted(Grid(8, 8, [](int i, int j) { return 0.2f * static_cast<float>(i * j % 3); }));
    twice->Densimation(150.0f);
    // Percentages above 100 are allowed: 150 percent of 64 adds 96.
    EXPECT_EQ(twice->GetNumVertices(), 64 + 96);
    EXPECT_TRUE(twice->IsMeshnetSane());
}

TEST(TriMeshRefinement, Flips)
{
    // A square cut along a diagonal: both diagonals give the same shapes.
    Shape square;
    square.xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    square.tris = {0, 1, 2, 0, 2, 3};
    auto sq = Converted(square);
    // Brings the face normals up to date before any flip is judged; the other blocks do the same.
    ASSERT_TRUE(sq->UpdateTriangles());
    CHalfEdge* diagonal = EdgeBetween(*sq, CPoint3f(0, 0, 0), CPoint3f(1, 1, 0));
    // A flip that improves nothing is refused. Accepting a tie would allow the same edge to be
    // flipped back and forth.
    EXPECT_FALSE(CTriMeshTestAccess::CanFlip(*sq, diagonal));

    // A thin pair in one plane is flipped.
    auto flat = Converted(TwoTriangles());
    ASSERT_TRUE(flat->UpdateTriangles());
    CHalfEdge* ab = EdgeBetween(*flat, CPoint3f(0, 0, 0), CPoint3f(4, 0, 0));
    EXPECT_TRUE(CTriMeshTestAccess::CanFlip(*flat, ab));
    EXPECT_TRUE(flat->TriFaceRefineAround(ab->vertex, false));
    EXPECT_EQ(EdgeBetween(*flat, CPoint3f(0, 0, 0), CPoint3f(4, 0, 0)), nullptr);
    // The flip replaces a-b by the edge between the two opposite corners c and d.
    EXPECT_NE(EdgeBetween(*flat, CPoint3f(2, 0.5f, 0), CPoint3f(1.5f, -0.6f, 0)), nullptr);
    EXPECT_TRUE(flat->IsMeshnetSane());

    // The same pair folded to a normal dot product of 0.8 is left alone.
    auto folded = Converted(TwoTriangles(0.375f));
    ASSERT_TRUE(folded->UpdateTriangles());
    CHalfEdge* fab = EdgeBetween(*folded, CPoint3f(0, 0, 0), CPoint3f(4, 0, 0));
    EXPECT_TRUE(CTriMeshTestAccess::CanFlip(*folded, fab));
    // The raised face has the normal (0, -1.5, 2) / 2.5 = (0, -0.6, 0.8) and the other (0, 0, 1),
    // which gives 0.8. CanFlip accepts this edge, so the fold is judged separately from the shape.
    EXPECT_NEAR(CVectorOps::Dot(fab->face->normal, fab->twin->face->normal), 0.8, 1e-6);
    EXPECT_FALSE(folded->TriFaceRefineAround(fab->vertex, false));
    // The result is true although the edge stays, so it reports that the pass ran, not that
    // something was flipped.
    ASSERT_TRUE(folded->PerformAllEdgeFlips());
    EXPECT_NE(EdgeBetween(*folded, CPoint3f(0, 0, 0), CPoint3f(4, 0, 0)), nullptr);
    EXPECT_FALSE(folded->TriFaceRefineAround(nullptr, false));

    auto grid = Converted(Grid(6, 6, [](int i, int j) { return 0.05f * static_cast<float>((i * 7 + j * 3) % 5); }));
    const int v = grid->GetNumVertices(), f = grid->GetNumFaces(), h = grid->GetNumHalfEdges();
    std::vector<CPoint3f> before;
    for (CVertex* x : Vertices(*grid))
        before.push_back(*x->point);
    ASSERT_TRUE(grid->PerformAllEdgeFlips());
    EXPECT_EQ(grid->GetNumVertices(), v);
    EXPECT_EQ(grid->GetNumFaces(), f);
    EXPECT_EQ(grid->GetNumHalfEdges(), h);
    std::vector<CPoint3f> after;
    for (CVertex* x : Vertices(*grid))
        after.push_back(*x->point);
    EXPECT_EQ(after, before);
    EXPECT_EQ(CountFlags(*grid, false, 0), h);
}

TEST(TriMeshRefinement, ReMesh)
{
    auto empty = NewMesh();
    // A mesh without points raises an exception, while one with points but no area is left
    // unchanged, as the next block shows.
    const auto thrown = Catch([&] { empty->ReMesh(1.0f); });
    EXPECT_TRUE(thrown.thrown);
    EXPECT_EQ(thrown.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(thrown.Says("No points found in the triangulation."));

    Shape line;
    // All three points lie on the X axis, so the area is 0 and no point density can be computed
    // from it.
    line.xyz = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    line.tris = {0, 1, 2};
    auto flat = MeshOf(line);
    const auto digest = flat->GetCRC();
    flat->ReMesh(0.5f);
    EXPECT_TRUE(SameDigest(flat->GetCRC(), digest));

    // 100 points over an area of 81.
    auto up = Converted(FlatGrid(10, 10));
    up->ReMesh(2.0f);
    const float d = static_cast<float>(100.0 / 81.0);
    // The density is 100 / 81, about 1.235, so reaching 2 takes about 62 percent more points. The
    // test repeats the float arithmetic because the cast truncates, and a tiny rounding difference
    // could change the count by one.
    const float percent = (2.0f - d) * 100.0f / d;
    EXPECT_EQ(up->GetNumVertices(), static_cast<int>(100 + 100 * static_cast<double>(percent) / 100.0));
    auto down = Converted(Grid(10, 10, [](int i, int j) { return 0.01f * static_cast<float>((i * j) % 4); }));
    // The target of 1 is below the present density of about 1.235, so ReMesh has to remove points.
    // Only the direction is checked, not an exact count.
    down->ReMesh(1.0f);
    EXPECT_LT(down->GetNumVertices(), 100);
}
