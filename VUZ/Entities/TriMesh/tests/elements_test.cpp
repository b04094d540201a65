// Navigation and local queries of the half-edge elements, their walks on broken rings, and the
// fold test of an edge collapse.
#include "VUZ/Entities/TriMesh/tests/mesh_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace mesh_test;
using VUZ::CTriMeshTestAccess;

namespace {

CVertex* VertexAt(CTriMesh& m, float x, float y)
{
    for (CVertex* v : Vertices(m))
        if (v->point->x == x && v->point->y == y)
            return v;
    return nullptr;
}

} // namespace

TEST(MeshElements, TriangleFace)
{
    Shape s;
    s.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    s.tris = {0, 1, 2};
    auto m = MeshOf(s);
    CTriFace* f = nullptr;
    Each(m->GetFacePool(), [&](CTriFace* x) { f = x; });
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IsTriEdgeFace());
    EXPECT_EQ(f->NumOfFaces(), 3);
    EXPECT_DOUBLE_EQ(f->GetArea(), 0.5);
    const CPoint3f c = f->GetCenterOfMass();
    EXPECT_FLOAT_EQ(c.x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(c.y, 1.0f / 3.0f);
    EXPECT_TRUE(f->IsBoundaryTriFace());

    // A boundary half-edge and its twin are both boundary; without a twin the length is 0.
    for (CHalfEdge* h : HalfEdges(*m)) {
        if (h->face)
            continue;
        EXPECT_TRUE(h->IsBoundary());
        EXPECT_TRUE(h->twin->IsBoundary());
    }
    CHalfEdge lone;
    EXPECT_FLOAT_EQ(lone.GetSquaredLength(), 0.0f);
    // A vertex without edge has no first face and clears the edge reference.
    CVertex bare;
    CHalfEdge* e = &lone;
    EXPECT_EQ(CTriFace::FirstFace(&bare, e), nullptr);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(CTriFace::FirstFace(nullptr, e), nullptr);
}

TEST(MeshElements, InteriorVertexRing)
{
    auto m = MeshOf(FlatGrid(3, 3));
    CVertex* v = VertexAt(*m, 1.0f, 1.0f);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(CTriFace::NumFacesSharing(v), 6);
    EXPECT_FALSE(v->IsBoundary());
    std::set<CTriFace*> faces;
    CHalfEdge* e = nullptr;
    int steps = 0;
    for (CTriFace* f = CTriFace::FirstFace(v, e); f && steps < 20; f = CTriFace::NextFace(v, e), ++steps)
        faces.insert(f);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(faces.size(), 6u);
    EXPECT_TRUE(VertexAt(*m, 0.0f, 1.0f)->IsBoundary());
    // Every neighbour is reached by GetEdgeTo, a far vertex is not.
    EXPECT_NE(v->GetEdgeTo(VertexAt(*m, 2.0f, 2.0f)), nullptr);
    EXPECT_EQ(v->GetEdgeTo(VertexAt(*m, 2.0f, 0.0f)), nullptr);
}

TEST(MeshElements, FlipCrossTwiceRestoresTheDiagonal)
{
    Shape s;
    s.xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    s.tris = {0, 1, 2, 0, 2, 3};
    auto m = MeshOf(s);
    CHalfEdge* diagonal = nullptr;
    for (CHalfEdge* h : HalfEdges(*m))
        if (h->face && h->twin && h->twin->face)
            diagonal = h;
    ASSERT_NE(diagonal, nullptr);
    const auto ends = [](const CHalfEdge* h) { return std::set<const CVertex*>{h->vertex, h->twin->vertex}; };
    const auto before = ends(diagonal);
    ASSERT_TRUE(CTriFace::FlipCross(diagonal));
    const auto flipped = ends(diagonal);
    EXPECT_NE(flipped, before);
    EXPECT_TRUE(m->IsMeshnetSane());
    ASSERT_TRUE(CTriFace::FlipCross(diagonal));
    EXPECT_EQ(ends(diagonal), before);
    EXPECT_TRUE(m->IsMeshnetSane());
    EXPECT_FALSE(CTriFace::FlipCross(nullptr));
}

TEST(MeshElements, BrokenRingsEndAtTheLimit)
{
    // A missing twin: the count so far, no boundary, and the face walk stops with e = null.
    {
        auto m = MeshOf(FlatGrid(3, 3));
        CVertex* v = VertexAt(*m, 1.0f, 1.0f);
        CHalfEdge* second = v->edge->twin->next;
        CHalfEdge* keep = second->twin;
        second->twin = nullptr;
        EXPECT_EQ(CTriFace::NumFacesSharing(v), 2);
        EXPECT_FALSE(v->IsBoundary());
        CHalfEdge* e = nullptr;
        EXPECT_NE(CTriFace::FirstFace(v, e), nullptr);
        EXPECT_EQ(CTriFace::NextFace(v, e), nullptr);
        EXPECT_EQ(e, nullptr);
        second->twin = keep;
    }
    // Cycles that never come back to their start end at the limit.
    {
        auto m = MeshOf(Octahedron());
        const int32_t cap = m->GetNumHalfEdges();
        CVertex* v = Vertices(*m)[0];
        CHalfEdge* e0 = v->edge;
        CHalfEdge* e1 = e0->twin->next;
        CHalfEdge* e2 = e1->twin->next;
        CHalfEdge* saved = e2->twin->next;
        e2->twin->next = e1; // the ring e1 -> e2 -> e1 ... misses e0 and the rest
        CVertex* far = nullptr;
        for (CVertex* x : Vertices(*m))
            if (x != v && x != e0->twin->vertex && x != e1->twin->vertex && x != e2->twin->vertex)
                far = x;
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(v->GetEdgeTo(far, cap), nullptr);
        EXPECT_FALSE(v->IsBoundary(cap));
        e2->twin->next = saved;

        CTriFace* f = e0->face;
        CHalfEdge* second = f->edge->next;
        CHalfEdge* third = second->next;
        CHalfEdge* closing = third->next;
        third->next = second; // the face loop never returns to its edge
        EXPECT_EQ(f->NumOfFaces(cap), 0);
        EXPECT_EQ(f->edge->GetPrev(cap), nullptr);
        third->next = closing;
    }
}

TEST(MeshElements, CollapseOverlapTest)
{
    // A flat hexagonal fan: no collapse from a rim vertex folds a face.
    {
        Shape s;
        s.xyz = {0, 0, 0};
        for (int k = 0; k < 6; ++k) {
            s.xyz.push_back(static_cast<float>(std::cos(k * 3.14159265358979 / 3)));
            s.xyz.push_back(static_cast<float>(std::sin(k * 3.14159265358979 / 3)));
            s.xyz.push_back(0.0f);
        }
        for (int k = 0; k < 6; ++k)
            s.tris.insert(s.tris.end(), {0, 1 + k, 1 + (k + 1) % 6});
        auto m = MeshOf(s);
        CVertex* centre = VertexAt(*m, 0.0f, 0.0f);
        int tested = 0;
        for (CHalfEdge* h : HalfEdges(*m)) {
            if (h->vertex == centre)
                continue;
            CHalfEdge* f = h;
            EXPECT_FALSE(CTriMeshTestAccess::CanCollapseCauseOverlapTris(*m, h, f));
            EXPECT_EQ(f, nullptr);
            ++tested;
        }
        EXPECT_EQ(tested, 6 * 3);
    }
    // A fan with a dent: moving the centre onto the far vertex (2, 0) turns face (centre, B, C).
    {
        Shape s;
        s.xyz = {0, 0, 0, 2, 0, 0, 0.3f, 0.3f, 0, 0, 2, 0, -1, 0, 0, 0, -1, 0};
        s.tris = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1};
        auto m = MeshOf(s);
        CVertex* v = VertexAt(*m, 0.0f, 0.0f);
        CHalfEdge* h = v->GetEdgeTo(VertexAt(*m, 2.0f, 0.0f));
        ASSERT_NE(h, nullptr);
        CHalfEdge* f = nullptr;
        EXPECT_TRUE(CTriMeshTestAccess::CanCollapseCauseOverlapTris(*m, h, f));
        ASSERT_NE(f, nullptr);
        CVertex *a, *b, *c;
        ASSERT_TRUE(f->face->GetVertexOfFace(a, b, c));
        EXPECT_EQ((std::set<CVertex*>{a, b, c}),
                  (std::set<CVertex*>{v, VertexAt(*m, 0.3f, 0.3f), VertexAt(*m, 0.0f, 2.0f)}));
        // Towards C nothing folds.
        CHalfEdge* toC = v->GetEdgeTo(VertexAt(*m, -1.0f, 0.0f));
        EXPECT_FALSE(CTriMeshTestAccess::CanCollapseCauseOverlapTris(*m, toC, f));
        // Without a twin, or without an edge: false and null.
        CHalfEdge* twin = h->twin;
        h->twin = nullptr;
        f = h;
        EXPECT_FALSE(CTriMeshTestAccess::CanCollapseCauseOverlapTris(*m, h, f));
        EXPECT_EQ(f, nullptr);
        h->twin = twin;
        EXPECT_FALSE(CTriMeshTestAccess::CanCollapseCauseOverlapTris(*m, nullptr, f));
    }
}
