// Filling a mesh from triangulations and arrays, the way back, copies and the mesh's identity.
#include "mesh_test_support.h"

#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace conversion_test {

using namespace VUZ;
using namespace mesh_test;

namespace {

int Interior(CTriMesh& m)
{
    int n = 0;
    for (CHalfEdge* h : HalfEdges(m))
        n += h->face != nullptr;
    return n;
}

} // namespace

TEST(TriMeshConversion, NewMeshIdentity)
{
    CParallelLinkListElement<CTriMesh>::ResetEntityNumber();
    auto first = NewMesh();
    auto second = NewMesh();
    EXPECT_EQ(std::string(first->GetName().GetString()), "MeshNet-000");
    EXPECT_EQ(std::string(second->GetName().GetString()), "MeshNet-001");
    EXPECT_FALSE(first->IsRenamed());
    EXPECT_EQ(first->GetRenderSize(), 2);
    EXPECT_EQ(first->GetNumOfHolesInMesh(), 0);
    static_assert(!std::is_copy_constructible_v<CTriMesh> && !std::is_copy_assignable_v<CTriMesh>);

    // The listed form joins the global mesh list and leaves it when destroyed.
    const int before = CParallelLinkListElement<CTriMesh>::m_GlobalListHeader.m_count;
    {
        CTriMesh listed;
        listed.Unlock();
        EXPECT_EQ(CParallelLinkListElement<CTriMesh>::m_GlobalListHeader.m_count, before + 1);
    }
    EXPECT_EQ(CParallelLinkListElement<CTriMesh>::m_GlobalListHeader.m_count, before);
}

TEST(TriMeshConversion, LoopsAndHoles)
{
    struct Case {
        const char* name;
        Shape shape;
        int boundary, loops, holes;
    };
    const Case cases[] = {
        {"empty", Shape{}, 0, 0, 0},
        {"one triangle", OneTriangle(), 3, 1, 0},
        {"annulus", FlatGrid(4, 4, {4}), 16, 2, 1},
        {"two holes", FlatGrid(6, 4, {6, 8}), 24, 3, 2},
        {"closed", Octahedron(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = TriangulationOf(c.shape);
        auto m = NewMesh();
        m->ConvertFrom(t.get());
        EXPECT_EQ(m->GetNumVertices(), c.shape.NumPts());
        EXPECT_EQ(m->GetNumFaces(), c.shape.NumTris());
        EXPECT_EQ(Interior(*m), 3 * c.shape.NumTris());
        EXPECT_EQ(m->ComputeNumOpenEdges(), c.boundary);
        EXPECT_EQ(BoundaryLoops(*m), c.loops);
        EXPECT_EQ(m->GetNumOfHolesInMesh(), c.holes);
        EXPECT_TRUE(m->IsMeshnetSane());
        EXPECT_EQ(CountFlags(*m, true, 0), c.shape.NumPts());
    }
}

TEST(TriMeshConversion, RoundTripReversesOrderAndKeepsLinks)
{
    const Shape s = Grid(5, 4, [](int i, int j) { return 0.1f * static_cast<float>(i * j); }, {5});
    auto in = TriangulationOf(s);
    in->get_Tris(3).set_flag(false);
    auto m = NewMesh();
    m->ConvertFrom(in.get());
    auto out = NewTriangulation();
    m->ConvertTo(out.get());

    const int n = in->GetNumPts(), t = in->GetNumTris();
    ASSERT_EQ(out->GetNumPts(), n);
    ASSERT_EQ(out->GetNumTris(), t);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(out->get_Pts(i), in->get_Pts(n - 1 - i)) << i;
    auto pointIndex = [](const CTriangulation& tr, const CPoint3f* p) { return static_cast<int>(p - tr.get_Pts()); };
    auto triIndex = [](const CTriangulation& tr, const CTriangle* x) { return x ? static_cast<int>(x - tr.get_Tris()) : -1; };
    for (int k = 0; k < t; ++k) {
        const CTriangle& a = out->get_Tris(k);
        const CTriangle& b = in->get_Tris(t - 1 - k);
        EXPECT_TRUE(a.get_flag());
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(pointIndex(*out, a.get_pt(c)), n - 1 - pointIndex(*in, b.get_pt(c)));
            const int nb = triIndex(*in, b.get_t(c));
            EXPECT_EQ(triIndex(*out, a.get_t(c)), nb < 0 ? -1 : t - 1 - nb);
        }
    }
    // The cache sees the new contents.
    EXPECT_EQ(out->GetMax().x, 4.0f);
}

TEST(TriMeshConversion, VertexFlagsSurviveConvertTo)
{
    auto m = MeshOf(FlatGrid(3, 3));
    int i = 0;
    for (CVertex* v : Vertices(*m))
        v->flag = 7 * ++i;
    auto out = NewTriangulation();
    m->ConvertTo(out.get());
    i = 0;
    for (CVertex* v : Vertices(*m))
        EXPECT_EQ(v->flag, 7 * ++i);
    m->ConvertFrom(out.get());
    EXPECT_EQ(CountFlags(*m, true, 0), 9);
}

TEST(TriMeshConversion, NullAndForeignInput)
{
    auto m = MeshOf(OneTriangle());
    m->ConvertFrom(nullptr);
    m->ConvertTo(nullptr);
    m->Copy(nullptr);
    EXPECT_EQ(m->GetNumFaces(), 1);

    // A corner outside the triangulation's points is refused before the mesh changes.
    auto t = TriangulationOf(FlatGrid(3, 3));
    CPoint3f stray;
    t->get_Tris(2).set_pt2(&stray);
    const auto thrown = Catch([&] { m->ConvertFrom(t.get()); });
    EXPECT_TRUE(thrown.thrown);
    EXPECT_EQ(thrown.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(m->GetNumFaces(), 1);
    EXPECT_TRUE(m->IsMeshnetSane());
}

TEST(TriMeshConversion, ScratchPopulateChecksBeforeChanging)
{
    const Shape s = OneTriangle();
    auto m = MeshOf(s);
    const auto digest = m->GetCRC();
    struct Case {
        const char* name;
        const float* xyz;
        int32_t n;
        std::vector<int32_t> idx;
        int32_t t;
    };
    const Case cases[] = {
        {"index n", s.xyz.data(), 3, {0, 1, 3}, 1},
        {"index -1", s.xyz.data(), 3, {0, -1, 2}, 1},
        {"no coordinates", nullptr, 3, {0, 1, 2}, 1},
        {"no points", s.xyz.data(), 0, {0, 1, 2}, 1},
        {"no triangles", s.xyz.data(), 3, {0, 1, 2}, 0},
        {"negative triangles", s.xyz.data(), 3, {0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m->ScratchPopulate(c.xyz, c.n, c.idx.data(), c.t));
        EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
        EXPECT_EQ(m->GetNumHalfEdges(), 6);
    }
    EXPECT_FALSE(m->ScratchPopulate(s.xyz.data(), 3, nullptr, 1));
}

TEST(TriMeshConversion, ScratchPopulateLinksOnlyTheFirstLoop)
{
    auto one = MeshOf(FlatGrid(4, 3, {1}));
    EXPECT_TRUE(one->IsMeshnetSane());
    EXPECT_EQ(CountFlags(*one, true, 0), 12);

    Shape two;
    two.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 0, 0, 6, 0, 0, 5, 1, 0};
    two.tris = {0, 1, 2, 3, 4, 5};
    auto m = MeshOf(two);
    EXPECT_EQ(m->ComputeNumOpenEdges(), 6);
    int linked = 0;
    for (CHalfEdge* h : HalfEdges(*m))
        if (!h->face)
            linked += h->next != nullptr;
    EXPECT_EQ(linked, 3);
    EXPECT_FALSE(m->IsMeshnetSane());
}

TEST(TriMeshConversion, CopyIsIndependent)
{
    auto src = MeshOf(FlatGrid(4, 4, {4}));
    auto copy = NewMesh();
    copy->Copy(src.get());
    EXPECT_EQ(copy->GetNumVertices(), src->GetNumVertices());
    EXPECT_EQ(copy->GetNumFaces(), src->GetNumFaces());
    EXPECT_EQ(copy->GetNumOfHolesInMesh(), 1);
    EXPECT_TRUE(copy->IsMeshnetSane());
    src->Reset();
    EXPECT_EQ(src->GetNumOfHolesInMesh(), 0);
    EXPECT_DOUBLE_EQ(copy->GetSurfaceArea(), 8.0);

    // Reset keeps the hole count; the copy still stands on its own.
    copy->Reset();
    EXPECT_EQ(copy->GetNumOfHolesInMesh(), 1);
    EXPECT_EQ(copy->GetNumHalfEdges(), 0);
    EXPECT_EQ(copy->GetReserved(), 0);
}

} // namespace conversion_test
