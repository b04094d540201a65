// Filling a mesh from triangulations and arrays, the way back, copies and the mesh's identity.
#include "mesh_test_support.h"

#include "examples/sample_die_mesh.h"
#include "testing/mesh_digest.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace conversion_test {

using namespace VUZ;
using namespace mesh_test;
using VUZ::CTriMeshTestAccess;

namespace {

int Interior(CTriMesh& m)
{
    int n = 0;
    for (CHalfEdge* h : HalfEdges(m))
        n += h->face != nullptr;
    return n;
}

// The links a triangulation's half-edges take, as the conversion promises them, worked out on
// index arrays: half-edge q = 3k + c runs from corner c of triangle k to the next corner; it pairs
// with the first half-edge of neighbour c, in that triangle's cycle, that runs back along it, both
// ways, in order of q, a later pairing overwriting an earlier one; without a neighbour it takes
// the next boundary half-edge, unless a later pairing took it. A vertex starts its first half-edge.
struct sLinks {
    std::vector<int32_t> twin; // q', -2 - b for boundary half-edge b, -1 none
    std::vector<int32_t> open; // the half-edge of each boundary half-edge, in the order made
    std::vector<int32_t> firstOut;
};

sLinks Expected(const CTriangulation& t)
{
    const int n = t.GetNumPts(), nt = t.GetNumTris();
    const CPoint3f* pts = t.get_Pts();
    const CTriangle* tris = t.get_Tris();
    auto corner = [&](size_t q) { return static_cast<int32_t>(tris[q / 3].get_pt(static_cast<int>(q % 3)) - pts); };
    sLinks l;
    l.twin.assign(3 * static_cast<size_t>(nt), -1);
    l.firstOut.assign(static_cast<size_t>(n), -1);
    for (size_t q = 0; q < l.twin.size(); ++q) {
        const int32_t from = corner(q), to = corner(q % 3 == 2 ? q - 2 : q + 1);
        if (l.firstOut[static_cast<size_t>(from)] < 0)
            l.firstOut[static_cast<size_t>(from)] = static_cast<int32_t>(q);
        const CTriangle* nb = tris[q / 3].get_t(static_cast<int>(q % 3));
        if (!nb) {
            l.twin[q] = -2 - static_cast<int32_t>(l.open.size());
            l.open.push_back(static_cast<int32_t>(q));
            continue;
        }
        const size_t at = 3 * static_cast<size_t>(nb - tris);
        for (size_t j = 0; j < 3; ++j)
            if (corner(at + j) == to && corner(at + (j + 1) % 3) == from) {
                l.twin[q] = static_cast<int32_t>(at + j);
                l.twin[at + j] = static_cast<int32_t>(q);
                break;
            }
    }
    return l;
}

// Whether the mesh converted from t holds exactly the links Expected gives. Pool order names the
// records: the triangles' half-edges and the vertices newest first, then the boundary half-edges.
void ExpectLinks(CTriMesh& m, const CTriangulation& t)
{
    const sLinks l = Expected(t);
    const std::vector<CHalfEdge*> all = HalfEdges(m);
    const std::vector<CVertex*> vertices = Vertices(m);
    const size_t slots = l.twin.size();
    ASSERT_EQ(all.size(), slots + l.open.size());
    ASSERT_EQ(vertices.size(), l.firstOut.size());
    auto record = [&](int32_t q) { return all[slots - 1 - static_cast<size_t>(q)]; };
    std::map<const CHalfEdge*, CHalfEdge*> boundaryOf; // a half-edge's boundary twin
    for (size_t b = slots; b < all.size(); ++b) {
        CHalfEdge* g = all[b];
        ASSERT_TRUE(g->twin);
        EXPECT_EQ(g->face, nullptr);
        EXPECT_EQ(g->flag, 500);
        EXPECT_EQ(g->vertex, g->twin->next->vertex);
        boundaryOf[g->twin] = g;
    }
    ASSERT_EQ(boundaryOf.size(), l.open.size());
    for (int32_t q : l.open)
        EXPECT_EQ(boundaryOf.count(record(q)), 1u) << q;
    for (size_t q = 0; q < slots; ++q) {
        const int32_t w = l.twin[q];
        const CHalfEdge* want = w >= 0    ? record(w)
                                : w == -1 ? nullptr
                                          : boundaryOf[record(l.open[static_cast<size_t>(-2 - w)])];
        EXPECT_EQ(record(static_cast<int32_t>(q))->twin, want) << "half-edge " << q;
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const int32_t q = l.firstOut[vertices.size() - 1 - i];
        EXPECT_EQ(vertices[i]->edge, q < 0 ? nullptr : record(q)) << "vertex " << vertices.size() - 1 - i;
    }
}

// The bytes of a triangulation's points and triangles.
std::vector<unsigned char> Bytes(const CTriangulation& t)
{
    std::vector<unsigned char> out(static_cast<size_t>(t.GetNumPts()) * sizeof(CPoint3f) +
                                   static_cast<size_t>(t.GetNumTris()) * sizeof(CTriangle));
    if (t.GetNumPts())
        std::memcpy(out.data(), t.get_Pts(), static_cast<size_t>(t.GetNumPts()) * sizeof(CPoint3f));
    if (t.GetNumTris())
        std::memcpy(out.data() + static_cast<size_t>(t.GetNumPts()) * sizeof(CPoint3f), t.get_Tris(),
                    static_cast<size_t>(t.GetNumTris()) * sizeof(CTriangle));
    return out;
}

// A triangulation whose neighbour links are damaged as a broken or hand-made one may be.
struct sDamage {
    const char* name;
    Shape shape;
    std::vector<std::array<int, 3>> links; // triangle, side, new neighbour (-1 none)
};

std::vector<sDamage> Damages()
{
    const Shape grid = FlatGrid(6, 5, {7});
    Shape twice = FlatGrid(4, 3); // its first triangle once more, at the end
    twice.tris.insert(twice.tris.end(), {twice.tris[0], twice.tris[1], twice.tris[2]});
    Shape fin; // three triangles on the side 0-1
    fin.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1};
    fin.tris = {0, 1, 2, 1, 0, 3, 1, 0, 4};
    return {
        {"sound", grid, {}},
        // Triangle 0 pairs with triangle 1 before 1 is made; 1's own neighbour there holds nothing
        // along the side, so 1 keeps the pairing.
        {"one-way link", grid, {{1, 0, 9}}},
        // The neighbour holds no half-edge back along the side; the triangle beyond pairs with it later.
        {"neighbour elsewhere", grid, {{0, 1, 12}}},
        {"neighbour itself", grid, {{4, 2, 4}}},
        {"link dropped", grid, {{5, 0, -1}}},
        // The first triangle's side waits for a boundary twin, but the later two pair with it.
        {"fin over a dropped link", fin, {{0, 0, -1}}},
        {"doubled triangle", twice, {{static_cast<int>(twice.tris.size() / 3) - 1, 1, 1}}},
    };
}

std::unique_ptr<CTriangulation> Damaged(const sDamage& d)
{
    auto t = TriangulationOf(d.shape);
    for (const auto& [k, c, nb] : d.links)
        t->get_Tris(k).set_t(c, nb < 0 ? nullptr : &t->get_Tris(nb));
    return t;
}

// Counts the records alive.
struct sCounted : VUZ::CMeshAuxData {
    static inline int alive = 0;
    sCounted() { ++alive; }
    ~sCounted() override { --alive; }
};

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
    auto triIndex = [](const CTriangulation& tr, const CTriangle* x) {
        return x ? static_cast<int>(x - tr.get_Tris()) : -1;
    };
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

    // A new mesh, refused late (the last triangle's neighbour), is as new again: no element, no
    // chunk, and it fills as a new one does.
    auto u = TriangulationOf(FlatGrid(3, 3));
    CTriangle strayTriangle;
    u->get_Tris(u->GetNumTris() - 1).set_t(2, &strayTriangle);
    auto fresh = NewMesh();
    const auto late = Catch([&] { fresh->ConvertFrom(u.get()); });
    EXPECT_TRUE(late.thrown);
    EXPECT_EQ(late.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(fresh->GetPointPool().GetChunkCount() + fresh->GetVertexPool().GetChunkCount() +
                  fresh->GetHalfEdgePool().GetChunkCount() + fresh->GetFacePool().GetChunkCount(),
              0);
    EXPECT_EQ(fresh->GetNumOfHolesInMesh(), 0);
    const auto sound = TriangulationOf(FlatGrid(3, 3));
    fresh->ConvertFrom(sound.get());
    EXPECT_EQ(fresh->GetNumFaces(), 8);
    EXPECT_TRUE(fresh->IsMeshnetSane());
}

TEST(TriMeshConversion, TwinsFollowTheNeighbourLinksAsGiven)
{
    std::vector<sDamage> cases = Damages();
    // Links replaced at random, many at once.
    for (unsigned seed = 0; seed < 60; ++seed) {
        std::mt19937 random(seed);
        sDamage d{"random", FlatGrid(7, 6, {3, 17}), {}};
        const int nt = d.shape.NumTris();
        for (int i = 0; i < nt / 5; ++i)
            d.links.push_back({static_cast<int>(random() % nt), static_cast<int>(random() % 3),
                               static_cast<int>(random() % (nt + 4)) - 4});
        for (auto& link : d.links)
            link[2] = std::max(link[2], -1);
        cases.push_back(d);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].name) + " " + std::to_string(i));
        auto t = Damaged(cases[i]);
        auto m = NewMesh();
        m->ConvertFrom(t.get());
        ExpectLinks(*m, *t);
    }

    // A real scan, and a mesh converted again into one already filled.
    VUZ::CTriangulation die(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr));
    sample_die::Build(die);
    die.Modify.ReComputeAdjacency();
    auto m = MeshOf(Octahedron());
    m->ConvertFrom(&die);
    ExpectLinks(*m, die);
    EXPECT_TRUE(m->IsMeshnetSane());
}

TEST(TriMeshConversion, TheSourceIsOnlyRead)
{
    for (const sDamage& d : Damages()) {
        SCOPED_TRACE(d.name);
        auto t = Damaged(d);
        const std::vector<unsigned char> before = Bytes(*t);
        const uint64_t digest = vuz_test::TriangulationDigest(*t);
        const int size = t->GetApproxSize();
        auto m = NewMesh();
        m->ConvertFrom(t.get());
        EXPECT_EQ(Bytes(*t), before);
        EXPECT_EQ(vuz_test::TriangulationDigest(*t), digest);
        EXPECT_EQ(t->GetApproxSize(), size);
    }
    // Refused for a corner outside its points: nothing written either.
    auto t = TriangulationOf(FlatGrid(3, 3));
    CPoint3f stray;
    t->get_Tris(5).set_pt2(&stray);
    const std::vector<unsigned char> before = Bytes(*t);
    auto m = NewMesh();
    EXPECT_TRUE(Catch([&] { m->ConvertFrom(t.get()); }).thrown);
    EXPECT_EQ(Bytes(*t), before);
}

// A half-edge's auxiliary record is held by the mesh: replaced, collapsed away, emptied and
// converted over, it is freed once.
TEST(TriMeshConversion, EdgeAuxiliaryRecordsAreOwnedByTheMesh)
{
    auto m = MeshOf(FlatGrid(4, 4));
    std::vector<CHalfEdge*> all = HalfEdges(*m);
    EXPECT_EQ(m->GetEdgeAux(all[0]), nullptr);
    auto* first = new sCounted;
    m->SetEdgeAux(all[0], first);
    m->SetEdgeAux(all[0], first); // the same again keeps it
    EXPECT_EQ(m->GetEdgeAux(all[0]), first);
    m->SetEdgeAux(all[0], new sCounted); // replaces and frees the first
    EXPECT_EQ(sCounted::alive, 1);
    m->SetEdgeAux(all[0], nullptr);
    EXPECT_EQ(sCounted::alive, 0);
    EXPECT_EQ(m->GetEdgeAux(all[0]), nullptr);

    // An interior half-edge collapsed away takes its record with it; the others stay.
    CHalfEdge* inner = nullptr;
    for (CHalfEdge* h : all)
        if (h->face && h->twin->face && !h->vertex->IsBoundary() && !inner)
            inner = h;
    ASSERT_TRUE(inner);
    for (CHalfEdge* h : all)
        m->SetEdgeAux(h, new sCounted);
    CTriMesh::VertexList removed;
    ASSERT_GT(CTriMeshTestAccess::FaceEdgeCollapse(*m, inner, &removed), 0);
    EXPECT_EQ(sCounted::alive, m->GetNumHalfEdges());
    for (CHalfEdge* h : HalfEdges(*m))
        EXPECT_NE(m->GetEdgeAux(h), nullptr);

    auto t = TriangulationOf(FlatGrid(3, 3));
    m->ConvertFrom(t.get());
    EXPECT_EQ(sCounted::alive, 0);
    m->SetEdgeAux(HalfEdges(*m)[0], new sCounted);
    m->Reset();
    EXPECT_EQ(sCounted::alive, 0);
    m->ConvertFrom(t.get());
    m->SetEdgeAux(HalfEdges(*m)[0], new sCounted);
    m.reset();
    EXPECT_EQ(sCounted::alive, 0);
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
        {"index n", s.xyz.data(), 3, {0, 1, 3}, 1},      {"index -1", s.xyz.data(), 3, {0, -1, 2}, 1},
        {"no coordinates", nullptr, 3, {0, 1, 2}, 1},    {"no points", s.xyz.data(), 0, {0, 1, 2}, 1},
        {"no triangles", s.xyz.data(), 3, {0, 1, 2}, 0}, {"negative triangles", s.xyz.data(), 3, {0, 1, 2}, -1},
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
