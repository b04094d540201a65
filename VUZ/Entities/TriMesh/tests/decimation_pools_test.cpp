// Decimation of meshes that are sane but awkward: a folded grid and a mesh of separate open pieces.
// Whatever is removed, the pools' counts must be what a walk finds, every vertex keeps a face, no
// cost record is left behind and the mesh stays sane.
#include "mesh_test_support.h"

#include <cmath>

using namespace VUZ;
using namespace mesh_test;

namespace {

// The 4 x 4 grid with triangle (6, 7, 11) replaced by (6, 7, 9): vertex 11 keeps fewer faces and
// 9 gains one that overlaps its neighbours.
Shape FoldedGrid()
{
    Shape s = FlatGrid(4, 4);
    for (std::size_t t = 0; t < s.tris.size(); t += 3)
        if (s.tris[t] == 6 && s.tris[t + 1] == 7 && s.tris[t + 2] == 11)
            s.tris[t + 2] = 9;
    return s;
}

// Separate open grids side by side, each with a hole.
Shape Pieces(int count, int n)
{
    Shape s;
    for (int k = 0; k < count; ++k) {
        const int base = s.NumPts();
        Shape g = Grid(n, n, [k](int i, int j) { return 0.2f * std::sin(0.8f * (i + k)) * std::cos(0.6f * j); },
                       {(n - 1) * (n / 2) + n / 2});
        for (std::size_t i = 0; i < g.xyz.size(); i += 3) {
            s.xyz.push_back(g.xyz[i] + static_cast<float>(k * (n + 2)));
            s.xyz.push_back(g.xyz[i + 1]);
            s.xyz.push_back(g.xyz[i + 2]);
        }
        for (int32_t idx : g.tris)
            s.tris.push_back(base + idx);
    }
    return s;
}

template <class T>
int Walked(VUZ::CSingleObjects<T>& pool)
{
    int n = 0;
    Each(pool, [&](T*) { ++n; });
    return n;
}

void ExpectConsistent(CTriMesh& m)
{
    EXPECT_EQ(m.GetNumVertices(), Walked(m.GetVertexPool()));
    EXPECT_EQ(m.GetNumPoints(), Walked(m.GetPointPool()));
    EXPECT_EQ(m.GetNumFaces(), Walked(m.GetFacePool()));
    EXPECT_EQ(m.GetNumHalfEdges(), Walked(m.GetHalfEdgePool()));
    EXPECT_EQ(m.GetNumPoints(), m.GetNumVertices());
    std::set<const CVertex*> onFaces;
    for (CHalfEdge* h : HalfEdges(m))
        if (h->face)
            onFaces.insert(h->vertex);
    int isolated = 0;
    for (CVertex* v : Vertices(m)) {
        isolated += onFaces.count(v) == 0;
        EXPECT_EQ(v->aux, nullptr);
    }
    EXPECT_EQ(isolated, 0);
    EXPECT_TRUE(m.IsMeshnetSane());
}

} // namespace

TEST(TriMeshDecimationPools, FoldedGridKeepsItsCounts)
{
    for (float percent : {30.0f, 60.0f, 98.5f}) {
        SCOPED_TRACE(percent);
        auto m = MeshOf(FoldedGrid());
        ASSERT_TRUE(m->IsMeshnetSane());
        m->Decimation(percent);
        ExpectConsistent(*m);
        EXPECT_GE(m->GetNumVertices(), 3);
        // The smoothing's scratch array is sized by the count, the conversion by the walk.
        m->Smooth(2, false, CTriMesh::SMOOTH_NEIGHBOUR_MEAN);
        auto t = NewTriangulation();
        const auto r = Catch([&] { m->ConvertTo(t.get()); });
        EXPECT_FALSE(r.thrown) << r.text;
        EXPECT_EQ(t->GetNumPts(), m->GetNumVertices());
        EXPECT_EQ(t->GetNumTris(), m->GetNumFaces());
    }
}

TEST(TriMeshDecimationPools, SeparatePiecesWithHolesLoseNoMoreThanAsked)
{
    const Shape s = Pieces(4, 6);
    for (float percent : {50.0f, 90.0f}) {
        SCOPED_TRACE(percent);
        auto t = TriangulationOf(s);
        auto m = NewMesh();
        m->ConvertFrom(t.get());
        ASSERT_TRUE(m->IsMeshnetSane());
        const int n = m->GetNumVertices();
        m->Decimation(percent);
        const int target = static_cast<int>(n * static_cast<double>(percent) / 100.0);
        EXPECT_LE(n - m->GetNumVertices(), target);
        EXPECT_LT(m->GetNumVertices(), n);
        ExpectConsistent(*m);
    }
}

TEST(TriMeshDecimationPools, CollapseKeepsACornerWhereAnotherFanMeets)
{
    // Triangles (v, w, a) and (w, v, b) share the edge v-w; a third triangle (a, d, c) meets them
    // only at a. Collapsing v-w leaves bare edges to a and b: b goes with its edge, a keeps the
    // other fan.
    Shape s;
    s.xyz = {0, 0, 0, 1, 0, 0, 0.5f, 1, 0, 0.5f, -1, 0, 0, 2, 0, 1, 2, 0};
    s.tris = {0, 1, 2, 1, 0, 3, 2, 5, 4};
    auto t = TriangulationOf(s);
    auto m = NewMesh();
    m->ConvertFrom(t.get());
    CHalfEdge* vw = nullptr;
    for (CHalfEdge* h : HalfEdges(*m))
        if (h->face && h->twin && h->twin->face)
            vw = h;
    ASSERT_NE(vw, nullptr);
    const CPoint3f a(0.5f, 1.0f, 0.0f);
    CTriMesh::VertexList removed;
    EXPECT_GE(CTriMeshTestAccess::FaceEdgeCollapse(*m, vw, &removed), 1);
    std::set<const CVertex*> live;
    for (CVertex* v : Vertices(*m))
        live.insert(v);
    for (CHalfEdge* h : HalfEdges(*m))
        EXPECT_EQ(live.count(h->vertex), 1u) << "a half-edge names a removed vertex";
    EXPECT_EQ(m->GetNumFaces(), 1);
    EXPECT_EQ(m->GetNumVertices(), 4);
    bool aKept = false;
    for (CVertex* v : Vertices(*m))
        aKept = aKept || (v->point && *v->point == a);
    EXPECT_TRUE(aKept);
    for (CVertex* x : removed) {
        delete x->aux;
        x->aux = nullptr;
    }
}
