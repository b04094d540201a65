// Decimation: costs and their queue, legality, the collapse shapes, the removal of valence-three
// vertices and the whole operation.
#include "decimation_oracle.h"
#include "mesh_test_support.h"

#include <cmath>
#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace decimation_test {

using namespace VUZ;
using namespace mesh_test;

namespace {

float Bumps(int i, int j)
{
    return 0.3f * std::sin(0.9f * static_cast<float>(i)) * std::cos(0.7f * static_cast<float>(j));
}

bool HasPoint(CTriMesh& m, const CPoint3f& p)
{
    for (CVertex* v : Vertices(m))
        if (*v->point == p)
            return true;
    return false;
}

void ExpectClean(CTriMesh& m)
{
    for (CVertex* v : Vertices(m)) {
        EXPECT_EQ(v->flag, 0);
        EXPECT_EQ(v->aux, nullptr);
    }
    EXPECT_EQ(CountFlags(m, false, 0), m.GetNumHalfEdges());
}

} // namespace

TEST(TriMeshDecimation, PercentRangeAndMinimum)
{
    for (float percent : {0.5f, 100.0f, std::nanf("")}) {
        auto m = MeshOf(Grid(5, 2, Bumps));
        const auto digest = m->GetCRC();
        m->Decimation(percent);
        EXPECT_TRUE(SameDigest(m->GetCRC(), digest)) << percent;
    }
    auto m = MeshOf(Grid(5, 2, Bumps));
    m->Decimation(90.0f);
    EXPECT_GE(m->GetNumVertices(), 3);
    EXPECT_LT(m->GetNumVertices(), 10);
    ExpectClean(*m);
}

TEST(TriMeshDecimation, TetrahedronIsKeptWhole)
{
    // Removing any vertex of a closed tetrahedron would leave two triangles back to back: nothing goes.
    auto m = MeshOf(Tetrahedron());
    const CTriMesh::sDecimationOutcome outcome = m->Decimation(50.0f);
    EXPECT_EQ(m->GetNumVertices(), 4);
    EXPECT_EQ(m->GetNumFaces(), 4);
    EXPECT_EQ(m->GetNumHalfEdges(), 12);
    EXPECT_TRUE(m->IsMeshnetSane());
    EXPECT_EQ(outcome.asked, 1);
    EXPECT_EQ(outcome.removed, 0);
    ExpectClean(*m);

    // The vertex must be interior, of valence three and below the boundary marks, and the triangle
    // that stays must not lie on one already there.
    auto closed = MeshOf(Tetrahedron());
    CVertex* v = Vertices(*closed)[0];
    CHalfEdge* e = reinterpret_cast<CHalfEdge*>(1);
    v->flag = 500;
    EXPECT_FALSE(CTriMeshTestAccess::DeleteVertexWithoutCollapse(*closed, v, e));
    EXPECT_EQ(e, nullptr);
    v->flag = 0;
    EXPECT_FALSE(CTriMeshTestAccess::DeleteVertexWithoutCollapse(*closed, v, e));
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(closed->GetNumFaces(), 4);

    // A low pyramid on one face of the tetrahedron: its apex goes and the tetrahedron is back.
    Shape capped = Tetrahedron();
    const float out = 0.1f / std::sqrt(3.0f);
    capped.xyz.insert(capped.xyz.end(), {1.0f / 3 + out, 1.0f / 3 + out, 1.0f / 3 + out});
    capped.tris = {0, 2, 1, 0, 1, 3, 1, 2, 4, 2, 3, 4, 3, 1, 4, 2, 0, 3};
    auto pyramid = MeshOf(capped);
    CVertex* apex = nullptr;
    for (CVertex* x : Vertices(*pyramid))
        if (x->point->x > 0.3f && x->point->y > 0.3f && x->point->z > 0.3f)
            apex = x;
    ASSERT_NE(apex, nullptr);
    EXPECT_TRUE(CTriMeshTestAccess::DeleteVertexWithoutCollapse(*pyramid, apex, e));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->next->next->next, e);
    EXPECT_EQ(pyramid->GetNumFaces(), 4);
    EXPECT_TRUE(pyramid->IsMeshnetSane());

    auto open = MeshOf(FlatGrid(3, 3));
    int tried = 0;
    for (CVertex* x : Vertices(*open)) {
        if (CTriFace::NumFacesSharing(x) == 3) {
            ++tried;
            EXPECT_FALSE(CTriMeshTestAccess::DeleteVertexWithoutCollapse(*open, x, e));
        }
    }
    EXPECT_GT(tried, 0);
}

TEST(TriMeshDecimation, MarkedBoundaryGoesLast)
{
    // Bumps low enough that no collapse moves the surface by more than the decimation allows.
    const Shape s = Grid(7, 7, [](int i, int j) { return 0.1f * Bumps(i, j); });
    auto m = Converted(s);
    std::vector<CPoint3f> border;
    for (int i = 0; i < s.NumPts(); ++i) {
        const CPoint3f p(s.xyz[3 * i], s.xyz[3 * i + 1], s.xyz[3 * i + 2]);
        if (p.x == 0 || p.x == 6 || p.y == 0 || p.y == 6)
            border.push_back(p);
    }
    m->Decimation(30.0f);
    EXPECT_EQ(m->GetNumVertices(), 49 - 14);
    for (const CPoint3f& p : border)
        EXPECT_TRUE(HasPoint(*m, p));
    ExpectClean(*m);

    // An edge between a marked and an unmarked vertex is never collapsed.
    auto g = Converted(s);
    g->MarkBoundaryEdgesAndVertices();
    CHalfEdge* unused = nullptr;
    int mixed = 0;
    for (CHalfEdge* h : HalfEdges(*g))
        if ((h->vertex->flag >= 500) != (h->GetEnd()->flag >= 500)) {
            ++mixed;
            EXPECT_FALSE(g->CanCollapseEdge(h, unused));
        }
    EXPECT_GT(mixed, 0);
    EXPECT_FALSE(g->CanCollapseEdge(nullptr, unused));
}

TEST(TriMeshDecimation, CostQueue)
{
    auto m = MeshOf(FlatGrid(3, 3));
    const auto vs = Vertices(*m);
    auto run = CTriMeshTestAccess::Run(*m);
    const double c = 0.25;
    EXPECT_EQ(run->InsertCost(c, vs[0]), c);
    EXPECT_EQ(run->InsertCost(c, vs[1]), c + 1e-6);
    EXPECT_NEAR(run->InsertCost(c, vs[2]), c + 2e-6, 1e-15);
    EXPECT_EQ(run->Queue().size(), 3u);
    // Beyond the reach of the raise the key still moves on.
    const double huge = 1e12;
    run->InsertCost(huge, vs[3]);
    EXPECT_GT(run->InsertCost(huge, vs[4]), huge);

    // A flat grid costs the same everywhere inside: every vertex still gets its own key, and its
    // record holds that key.
    auto flat = MeshOf(FlatGrid(20, 20));
    auto flatRun = CTriMeshTestAccess::Run(*flat);
    flatRun->CreateVtxCostPriorityQueue();
    const CTriMesh::CostPriorityQueue& queue = flatRun->Queue();
    EXPECT_EQ(queue.size(), 400u);
    for (CVertex* v : Vertices(*flat)) {
        const auto* r = dynamic_cast<const CVertexCost*>(v->aux);
        ASSERT_NE(r, nullptr);
        auto it = queue.find(r->cost);
        ASSERT_NE(it, queue.end());
        EXPECT_EQ(it->second, v);
    }
    CTriMeshTestAccess::DeleteVtxAuxData(*flat);
}

TEST(TriMeshDecimation, CollapseShapes)
{
    struct Case {
        const char* name;
        Shape shape;
        CPoint3f from, to;
        int result, vertices, faces, halfEdges;
        bool sane;
    };
    Shape single;
    single.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    single.tris = {0, 1, 2};
    const Case cases[] = {
        {"interior", FlatGrid(4, 4), CPoint3f(1, 1, 0), CPoint3f(2, 2, 0), 2, 1, 2, 6, true},
        {"boundary, one open side", FlatGrid(4, 4), CPoint3f(1, 0, 0), CPoint3f(2, 0, 0), 1, 1, 1, 4, true},
        {"boundary, two open sides", FlatGrid(2, 2), CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), 1, 1, 1, 4, true},
        {"isolated triangle", single, CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), 1, 2, 1, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Converted(c.shape);
        const int v0 = m->GetNumVertices(), f0 = m->GetNumFaces(), h0 = m->GetNumHalfEdges();
        CHalfEdge* h = EdgeBetween(*m, c.from, c.to);
        ASSERT_NE(h, nullptr);
        CTriMesh::VertexList removed;
        EXPECT_EQ(m->FaceEdgeCollapse(h, &removed), c.result);
        EXPECT_EQ(h, nullptr);
        EXPECT_EQ(v0 - m->GetNumVertices(), c.vertices);
        EXPECT_EQ(f0 - m->GetNumFaces(), c.faces);
        EXPECT_EQ(h0 - m->GetNumHalfEdges(), c.halfEdges);
        EXPECT_EQ(static_cast<int>(removed.size()), c.vertices);
        EXPECT_EQ(m->IsMeshnetSane(), c.sane);
    }

    // Missing links and a bare edge change nothing.
    auto m = Converted(FlatGrid(3, 3));
    CHalfEdge* none = nullptr;
    EXPECT_EQ(m->FaceEdgeCollapse(none, nullptr), 0);
    CHalfEdge lone;
    CHalfEdge* loneRef = &lone;
    EXPECT_EQ(m->FaceEdgeCollapse(loneRef, nullptr), 0);
    EXPECT_EQ(loneRef, &lone);
}

TEST(TriMeshDecimation, PreviousEdge)
{
    auto m = Converted(FlatGrid(4, 3, {1}));
    for (CHalfEdge* h : HalfEdges(*m)) {
        CHalfEdge* p = CTriMeshTestAccess::Previous(*m, h);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->next, h);
    }
    EXPECT_EQ(CTriMeshTestAccess::Previous(*m, nullptr), nullptr);
}

TEST(TriMeshDecimation, DecimatedGridStaysWellFormed)
{
    auto m = Converted(Grid(30, 30, Bumps, {100, 101, 300}));
    const int n = m->GetNumVertices();
    m->Decimation(50.0f);
    EXPECT_LT(m->GetNumVertices(), n);
    EXPECT_GE(m->GetNumVertices(), n - n / 2);
    ExpectClean(*m);
}

TEST(TriMeshDecimation, TheRunRemovesWhatThePlainDecimationRemoves)
{
    // Flat regions give long runs of equal costs (the raising rule's index against single steps);
    // holes, folds and plateaus give refusals of every kind and vertices refused again and again
    // beside the removals (the front against the restart); the faces round a vertex between two
    // holes at opposite corners make two fans there (the queue's walks against the search of the
    // pools), a grid with holes apart has none.
    struct Case {
        const char* name;
        Shape shape;
        bool splitFan;
    };
    const Case cases[] = {
        {"flat", FlatGrid(40, 40), false},
        {"flat with holes", FlatGrid(30, 30, {100, 200, 201, 450, 451, 452, 480}), false},
        {"plateaus", Grid(30, 30, [](int i, int j) { return static_cast<float>((i / 5 + j / 7) % 2); }), false},
        {"bumps with holes", Grid(35, 25, Bumps, {40, 41, 300, 301, 302}), false},
        {"ridges", Grid(20, 20, [](int i, int j) { return 0.01f * static_cast<float>((i * 7 + j * 3) % 5); }), false},
        {"octahedron", Octahedron(), false},
        {"tetrahedron", Tetrahedron(), false},
        {"holes at a vertex", FlatGrid(9, 9, {(9 - 1) * 3 + 3, (9 - 1) * 4 + 4}), true},
        {"holes at two vertices", Grid(14, 11, Bumps, {13 * 2 + 2, 13 * 3 + 3, 13 * 6 + 9, 13 * 7 + 8}), true},
        {"holes apart", Grid(12, 9, Bumps, {14, 40, 41}), false},
    };
    for (const Case& c : cases) {
        auto probe = Converted(c.shape);
        ASSERT_TRUE(probe->IsMeshnetSane()) << c.name;
        int split = 0;
        for (CVertex* v : Vertices(*probe)) {
            int outgoing = 0;
            for (CHalfEdge* h : HalfEdges(*probe))
                outgoing += h->vertex == v ? 1 : 0;
            int ring = 0;
            CHalfEdge* e = v->edge;
            do {
                ++ring;
                e = e->twin->next;
            } while (e != v->edge && ring <= outgoing);
            split += ring != outgoing ? 1 : 0;
        }
        EXPECT_EQ(split > 0, c.splitFan) << c.name;
        for (float percent : {5.0f, 20.0f, 40.0f, 60.0f, 95.0f, 99.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(percent));
            auto run = Converted(c.shape);
            auto plain = Converted(c.shape);
            const CTriMesh::sDecimationOutcome a = run->Decimation(percent);
            const CTriMesh::sDecimationOutcome b = OracleDecimation(*plain, percent);
            EXPECT_EQ(run->GetNumVertices(), plain->GetNumVertices());
            EXPECT_TRUE(SameDigest(run->GetCRC(), plain->GetCRC()));
            EXPECT_EQ(a.asked, b.asked);
            EXPECT_EQ(a.removed, b.removed);
            EXPECT_EQ(a.refused, b.refused);
            ExpectClean(*run);
        }
    }
}

// Small pieces beside a larger one, as exports of assemblies have them: quads, strips of three
// triangles and tents of three round a point. No collapse or removal may cut a piece down to one
// triangle without neighbours, which the triangulation's own check lists.
TEST(TriMeshDecimation, NoPieceIsCutDownToATriangleWithoutNeighbours)
{
    Shape s = Grid(12, 9, Bumps, {14, 40, 41});
    auto add = [&](float y, std::initializer_list<float> xy, std::initializer_list<int> tris) {
        const int base = s.NumPts();
        for (auto it = xy.begin(); it != xy.end(); it += 2)
            s.xyz.insert(s.xyz.end(), {*it, y + *(it + 1), 0.05f * *it * *(it + 1)});
        for (int k : tris)
            s.tris.push_back(base + k);
    };
    for (int piece = 0; piece < 4; ++piece) {
        const float y = 20.0f + 6.0f * static_cast<float>(piece);
        add(y, {0, 0, 1, 0, 1, 1, 0, 1}, {0, 1, 2, 0, 2, 3});
        add(y + 2.0f, {0, 0, 1, 0, 0, 1, 1, 1, 2, 0}, {0, 1, 3, 0, 3, 2, 1, 4, 3});
        add(y + 4.0f, {0, 0, 2, 0, 1, 2, 1, 0.7f}, {0, 1, 3, 1, 2, 3, 2, 0, 3});
    }
    for (float percent : {50.0f, 90.0f}) {
        SCOPED_TRACE(percent);
        auto m = Converted(s);
        ASSERT_TRUE(m->IsMeshnetSane());
        const CTriMesh::sDecimationOutcome outcome = m->Decimation(percent);
        EXPECT_GT(outcome.removed, 0);
        auto t = NewTriangulation();
        m->ConvertTo(t.get());
        int lone = 0;
        for (int i = 0; i < t->GetNumTris(); ++i) {
            const CTriangle& tri = t->get_Tris(i);
            lone += !tri.get_t1() && !tri.get_t2() && !tri.get_t3() ? 1 : 0;
        }
        EXPECT_EQ(lone, 0);
    }
}

} // namespace decimation_test
