// Planar polygons: ear clipping, the planar remeshing, the planar collapse, face marking and the
// intrusive list they use.
#include "mesh_test_support.h"

#include "VUZ/Entities/TriMesh/VUZ_DoublyLinkedList.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"

#include <algorithm>

#include <array>
#include <cmath>

using namespace VUZ;
using namespace mesh_test;

namespace {

using Tri = std::array<CPoint3f, 3>;

std::vector<Tri> Faces(CTriMesh& m)
{
    std::vector<Tri> out;
    Each(m.GetFacePool(), [&](CTriFace* f) {
        CVertex *a, *b, *c;
        EXPECT_TRUE(f->GetVertexOfFace(a, b, c));
        out.push_back({*a->point, *b->point, *c->point});
    });
    return out;
}

std::vector<CPoint3f> RegularPolygon(int n, float r, float z = 0.0f)
{
    std::vector<CPoint3f> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979323846 * i / n;
        p.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), z);
    }
    return p;
}

// The bounding box's diagonal: remeshing lengths in the mesh's own scale.
float Diagonal(CTriMesh& m)
{
    const CPoint3f lo = m.GetMin(), hi = m.GetMax();
    return static_cast<float>(std::sqrt(double(hi.x - lo.x) * (hi.x - lo.x) + double(hi.y - lo.y) * (hi.y - lo.y) +
                                        double(hi.z - lo.z) * (hi.z - lo.z)));
}

void ExpectPoolsAgree(CTriMesh& m)
{
    std::set<const CVertex*> alive;
    Each(m.GetVertexPool(), [&](CVertex* v) { alive.insert(v); });
    EXPECT_EQ(m.GetNumVertices(), static_cast<int>(alive.size()));
    EXPECT_EQ(m.GetNumPoints(), static_cast<int>(alive.size()));
    EXPECT_EQ(m.GetNumHalfEdges(), static_cast<int>(HalfEdges(m).size()));
    int stale = 0;
    Each(m.GetHalfEdgePool(), [&](CHalfEdge* h) { stale += alive.count(h->vertex) ? 0 : 1; });
    EXPECT_EQ(stale, 0);
}

// A 6 x 6 grid of small bumps with two far-off clusters of points and a few triangles that repeat
// or cross corners: two fans meet in some of its vertices.
Shape TangledGrid()
{
    Shape s;
    s.xyz = {0,       0,       0,       1,       0.25f,   0,       2,      0,       0,       3,       0,       0,
             4,       0,       0,       5,       0,       0,       0,      1,       0,       1,       1,       0.125f,
             2,       1,       0.25f,   3,       -0.625f, 0,       4,      1,       0.125f,  5,       1,       0.25f,
             0,       2,       0,       1,       2,       0.25f,   2,      2,       0.125f,  3,       2,       0,
             4,       2,       0.25f,   5,       2,       0.125f,  3,      0,       3,       11.875f, 0,       1,
             3,       0,       2,       3,       0,       9.75f,   6.125f, 6,       11.875f, 11.875f, 12.375f, 15,
             15,      12.125f, 12.25f,  13.125f, 14.75f,  6.125f,  6.125f, 6.875f,  11.875f, 11.875f, 12.375f, 13.5f,
             12.125f, 14.375f, 14.375f, 11.875f, 14.5f,   15.125f, 14,     12.625f, 11.875f, 13.125f, 13.75f,  12.75f,
             13.875f, 8.625f,  2,       5,       0.125f,  3,       5,      0,       4,       5,       0.25f,   5};
    s.tris = {4,  1,  0,  1,  7,  0,  7,  6,  1,  2,  8,  1,  8,  7,  2,  3,  9,  2,  9,  8,  3,  4,  10, 3,
              10, 9,  4,  5,  11, 4,  11, 10, 6,  7,  13, 6,  13, 12, 7,  8,  14, 7,  14, 13, 8,  9,  15, 8,
              15, 14, 9,  10, 16, 9,  16, 15, 10, 11, 17, 10, 17, 16, 12, 13, 19, 12, 19, 18, 13, 14, 20, 13,
              20, 19, 15, 16, 22, 15, 22, 21, 19, 17, 23, 16, 23, 22, 18, 19, 25, 18, 25, 24, 19, 20, 26, 19,
              26, 25, 20, 21, 27, 20, 27, 26, 21, 22, 28, 21, 28, 0,  22, 23, 29, 22, 29, 28, 24, 25, 31, 24,
              31, 30, 25, 26, 32, 25, 16, 31, 26, 27, 33, 26, 33, 32, 27, 28, 34, 27, 34, 33, 28, 29, 35, 2};
    return s;
}

// Arrays with repeated corners: rings that stray onto other vertices' half-edges.
Shape RepeatedCorners()
{
    Shape s;
    s.xyz = {0, 0,      0,    1, 0,     0, 0.25f, 2.125f, 0, 0, 3, 3.875f, 0, 0,     2, 0, 0,      3, 0, 0, 0, 1, 0, 1,
             1, 0.125f, 0.5f, 1, 0.25f, 2, 3,     0,      2, 1, 1, 0,      0, 0.25f, 2, 2, 0.125f, 3, 2, 0, 0, 3, 0, 1};
    s.tris = {8, 0, 0, 8, 8, 0, 0, 8, 0, 1, 5, 0, 5, 4, 1, 2, 6,  1,  0, 7,  2, 3, 12, 12, 14, 8, 0,
              2, 8, 0, 0, 0, 0, 1, 0, 1, 6, 0, 6, 5, 1, 2, 7, 15, 15, 0, 15, 1, 7, 6,  2,  3,  8, 2};
    return s;
}

void RoundTrip(CTriMesh& m)
{
    auto t = NewTriangulation();
    m.ConvertTo(t.get());
    m.ConvertFrom(t.get());
}

struct Node : CDoublyLinkedElement<Node> {
    explicit Node(int* alive) : m_alive(alive) { ++*m_alive; }
    ~Node() override { --*m_alive; }
    int* m_alive;
};

} // namespace

TEST(TriMeshPlanar, DoublyLinkedList)
{
    int alive = 0;
    {
        CDoublyLinkedList<Node> list;
        Node* a = new Node(&alive);
        Node* b = new Node(&alive);
        Node* c = new Node(&alive);
        list.Add(a);
        list.Add(b);
        list.Add(c);
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(list.GetFirst(), a);
        EXPECT_EQ(a->GetNext(), b);
        EXPECT_EQ(c->GetPrev(), b);
        delete b; // leaves the list itself
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(a->GetNext(), c);
        list.Remove(a);
        EXPECT_EQ(list.GetFirst(), c);
        EXPECT_EQ(a->GetList(), nullptr);
        delete a;
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(TriMeshPlanar, EarClipping)
{
    const CPoint3f up(0.0f, 0.0f, 1.0f);

    // A triangle given with its first point repeated.
    const std::vector<CPoint3f> tri = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), CPoint3f(0, 0, 0)};
    auto m = NewMesh();
    ASSERT_TRUE(m->Triangulate2D(4, tri.data(), &up, true));
    EXPECT_EQ(m->GetNumFaces(), 1);
    EXPECT_EQ(m->GetNumVertices(), 3);
    EXPECT_EQ(m->ComputeNumOpenEdges(), 3);
    EXPECT_TRUE(m->IsMeshnetSane());

    // Clipping starts at the second point.
    const std::vector<CPoint3f> sq = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(1, 1, 0), CPoint3f(0, 1, 0)};
    ASSERT_TRUE(m->Triangulate2D(4, sq.data(), &up, true));
    auto faces = Faces(*m);
    ASSERT_EQ(faces.size(), 2u);
    // Pool order lists the last face made first.
    EXPECT_EQ(faces[1], (Tri{sq[0], sq[1], sq[2]}));
    EXPECT_EQ(faces[0], (Tri{sq[2], sq[3], sq[0]}));

    for (int n : {5, 8, 13}) {
        SCOPED_TRACE(n);
        const auto poly = RegularPolygon(n, 2.0f, 1.5f);
        auto p = NewMesh();
        ASSERT_TRUE(p->Triangulate2D(n, poly.data(), nullptr, true));
        EXPECT_EQ(p->GetNumFaces(), n - 2);
        EXPECT_TRUE(p->IsMeshnetSane());
        EXPECT_NEAR(p->GetSurfaceArea(), 0.5 * n * 4.0 * std::sin(2.0 * 3.14159265358979323846 / n), 1e-4);
    }

    // An L shape: the reflex corner is never an ear, and the faces cover the area.
    const std::vector<CPoint3f> ell = {CPoint3f(0, 0, 0), CPoint3f(2, 0, 0), CPoint3f(2, 1, 0),
                                       CPoint3f(1, 1, 0), CPoint3f(1, 2, 0), CPoint3f(0, 2, 0)};
    auto l = NewMesh();
    ASSERT_TRUE(l->Triangulate2D(6, ell.data(), &up, true));
    EXPECT_EQ(l->GetNumFaces(), 4);
    EXPECT_NEAR(l->GetSurfaceArea(), 3.0, 1e-6);
}

TEST(TriMeshPlanar, OrientationAndDegenerateInput)
{
    const CPoint3f up(0.0f, 0.0f, 1.0f);
    const std::vector<CPoint3f> cw = {CPoint3f(0, 0, 0), CPoint3f(0, 1, 0), CPoint3f(1, 1, 0), CPoint3f(1, 0, 0)};
    auto m = NewMesh();
    ASSERT_TRUE(m->Triangulate2D(4, cw.data(), &up, true));
    ASSERT_TRUE(m->UpdateTriangles());
    Each(m->GetFacePool(), [](CTriFace* f) { EXPECT_EQ(f->normal.z, 1.0f); });
    // Mesh point i is input point n - 1 - i; pool order lists mesh points from the last.
    const auto vs = Vertices(*m);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*vs[3 - i]->point, cw[3 - i]);
    EXPECT_EQ(*vs.back()->point, cw[3]);

    // Without the flag the order stays and the normals point the other way.
    ASSERT_TRUE(m->Triangulate2D(4, cw.data(), &up, false));
    ASSERT_TRUE(m->UpdateTriangles());
    Each(m->GetFacePool(), [](CTriFace* f) { EXPECT_EQ(f->normal.z, -1.0f); });
    EXPECT_EQ(*Vertices(*m).back()->point, cw[0]);

    // A polygon in a tilted plane, either way round: the faces face along the given normal.
    const TiltedFrame plane = TiltedPlane();
    const CPoint3f n = plane.n, u = plane.u, v = plane.v;
    std::vector<CPoint3f> tilted;
    for (const CPoint3f& p : RegularPolygon(7, 3.0f))
        tilted.push_back(u * p.x + v * p.y + CPoint3f(1, 2, 3));
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        std::vector<CPoint3f> poly = tilted;
        if (reverse)
            std::reverse(poly.begin(), poly.end());
        const CPoint3f* const choices[2] = {&n, nullptr};
        for (const CPoint3f* given : choices) {
            auto t = NewMesh();
            ASSERT_TRUE(t->Triangulate2D(7, poly.data(), given, true));
            ASSERT_TRUE(t->UpdateTriangles());
            EXPECT_EQ(t->GetNumFaces(), 5);
            if (given) {
                Each(t->GetFacePool(), [&](CTriFace* f) { EXPECT_NEAR(CVectorOps::Dot(f->normal, n), 1.0, 1e-5); });
            } else {
                // Without a normal the plane's own axis decides the side; the faces still agree.
                double first = 0.0;
                Each(t->GetFacePool(), [&](CTriFace* f) {
                    const double d = CVectorOps::Dot(f->normal, n);
                    EXPECT_NEAR(std::fabs(d), 1.0, 1e-5);
                    if (first == 0.0)
                        first = d;
                    EXPECT_GT(d * first, 0.0);
                });
            }
        }
    }

    // Collinear points: every corner is straight and the ear is clipped anyway.
    const std::vector<CPoint3f> line = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(2, 0, 0)};
    ASSERT_TRUE(m->Triangulate2D(3, line.data(), &up, true));
    EXPECT_EQ(m->GetNumFaces(), 1);
    EXPECT_DOUBLE_EQ(m->GetSurfaceArea(), 0.0);

    // Too few points leave the mesh as it was.
    const auto digest = m->GetCRC();
    EXPECT_FALSE(m->Triangulate2D(2, line.data(), &up, true));
    const std::vector<CPoint3f> two = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 0, 0)};
    EXPECT_FALSE(m->Triangulate2D(3, two.data(), &up, true));
    EXPECT_FALSE(m->Triangulate2D(3, nullptr, &up, true));
    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
}

TEST(TriMeshPlanar, Remeshing)
{
    const auto poly = RegularPolygon(24, 5.0f);
    auto m = NewMesh();
    ASSERT_TRUE(m->Triangulate2D(24, poly.data(), nullptr, true));
    const auto digest = m->GetCRC();
    EXPECT_FALSE(m->EdgeBreaker2D(1.0f, 2.0f, false));
    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
    EXPECT_EQ(m->EdgeCollapse2D(0.01f, true), 0);
    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));

    ASSERT_TRUE(m->EdgeBreaker2D(1.0f, 0.4f, false));
    EXPECT_GT(m->GetNumFaces(), 22);
    EXPECT_TRUE(m->IsMeshnetSane());
    // The border stays where it was and the fill stays flat.
    EXPECT_NEAR(m->GetSurfaceArea(), 0.5 * 24 * 25.0 * std::sin(2.0 * 3.14159265358979323846 / 24), 1e-3);
    for (CVertex* v : Vertices(*m))
        EXPECT_EQ(v->point->z, 0.0f);
    EXPECT_EQ(m->ComputeNumOpenEdges(), 24);
}

TEST(TriMeshPlanar, SplitsInLaterChunksAreMetInTheSameWalk)
{
    // Fresh from the arrays: the face half-edges fill the first chunk exactly, the boundary ones
    // start the next. A split of a face half-edge takes its records from the later chunk.
    Shape s;
    s.xyz = {0, 0, 0, 4, 0, 0, 2, 1, 0, 2, -1, 0};
    s.tris = {0, 1, 2, 1, 0, 3};
    auto m = MeshOf(s);
    auto& pool = m->GetHalfEdgePool();
    ASSERT_EQ(pool.GetChunkCount(), 2);
    CSingleObjects_Iterator<CHalfEdge> it(&pool);
    CHalfEdge* h = it.First();
    while (h && !(h->face && h->twin->face))
        h = it.Next();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(it.GetChunkIndex(), 0);
    const std::vector<CHalfEdge*> existing = HalfEdges(*m);
    const std::set<CHalfEdge*> before(existing.begin(), existing.end());
    CHalfEdge* e = h;
    ASSERT_NE(m->FaceEdgeSplit(e, 0.5f), nullptr);
    std::set<CHalfEdge*> made;
    for (CHalfEdge* x : HalfEdges(*m))
        if (!before.count(x))
            made.insert(x);
    ASSERT_EQ(made.size(), 6u);
    int met = 0;
    for (CHalfEdge* x = it.Next(); x; x = it.Next())
        met += made.count(x) ? 1 : 0;
    EXPECT_EQ(met, 6);
}

TEST(TriMeshPlanar, FaceMarking)
{
    auto m = MeshOf(FlatGrid(5, 5));
    auto marks = [&] {
        int n = 0;
        Each(m->GetFacePool(), [&](CTriFace* f) { n += f->mark; });
        return n;
    };
    CTriMeshTestAccess::DecimateTriangles2D(*m, 100.0f, false);
    EXPECT_EQ(marks(), 0);
    CTriMeshTestAccess::DecimateTriangles2D(*m, 25.0f, false);
    EXPECT_EQ(marks(), 8);
    // Boundary faces are passed over; a target of 0 still marks one face.
    auto inner = MeshOf(FlatGrid(5, 5));
    CTriMeshTestAccess::DecimateTriangles2D(*inner, 1.0f, true);
    int n = 0;
    Each(inner->GetFacePool(), [&](CTriFace* f) {
        if (f->mark) {
            ++n;
            EXPECT_FALSE(f->IsBoundaryTriFace());
        }
    });
    EXPECT_EQ(n, 1);
}

TEST(TriMeshPlanar, EdgeBreakerWithoutALengthEnds)
{
    // A zero maximum makes every edge long enough to split, its halves too: refused at once.
    for (const float length : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(length);
        auto m = MeshOf(FlatGrid(2, 2));
        const auto digest = m->GetCRC();
        Watchdog dog(60, "EdgeBreaker2D with no length");
        EXPECT_FALSE(m->EdgeBreaker2D(length, 0.0f, true));
        EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
    }
    // Lengths far below the mesh's own still end, each pass after a bounded walk.
    for (const float length : {0.5f, 1e-6f}) {
        SCOPED_TRACE(length);
        auto m = MeshOf(FlatGrid(2, 2));
        Watchdog dog(120, "EdgeBreaker2D with a short length");
        m->EdgeBreaker2D(length, 0.0f, length > 0.1f);
        EXPECT_LT(m->GetNumHalfEdges(), 100000);
    }
}

TEST(TriMeshPlanar, CollapseOnABrokenMeshDeletesNoVertexTwice)
{
    // Arrays with repeated corners make rings that stray onto other vertices' half-edges; a
    // collapse there used to repoint only part of the removed vertex's half-edges, and a later
    // collapse of the pass deleted it again.
    auto m = MeshOf(RepeatedCorners());
    m->SplitAllEdges(false, 5.0f / 256.0f);
    const float l = Diagonal(*m);
    m->EdgeBreaker2D(l * (0.05f + 6.0f / 512.0f), l * 0.02f, false);
    ExpectPoolsAgree(*m);
    m->ResetVertexFlags();
    m->ResetEdgeFlags();
    m->EdgeCollapse2D(Diagonal(*m) * 166.0f / 1024.0f, false);
    ExpectPoolsAgree(*m);
}

TEST(TriMeshPlanar, EdgeBreakerAtAFineLengthLeavesASaneMesh)
{
    // At a thousandth of the square, collapses leave pairs of faces folded round a corner of two
    // edges; splitting such a pair used to break both rings.
    for (const bool boundary : {false, true}) {
        SCOPED_TRACE(boundary);
        auto m = MeshOf(FlatGrid(2, 2));
        EXPECT_TRUE(m->EdgeBreaker2D(0.001f, 0.0f, boundary));
        EXPECT_TRUE(m->IsMeshnetSane());
        if (!boundary) {
            EXPECT_EQ(m->ComputeNumOpenEdges(), 4);
        }
    }
    // The smallest such pair: two faces on the same three corners.
    Shape s;
    s.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    s.tris = {0, 1, 2, 1, 0, 2};
    auto m = MeshOf(s);
    ASSERT_TRUE(m->IsMeshnetSane());
    const auto digest = m->GetCRC();
    for (CHalfEdge* h : HalfEdges(*m)) {
        CHalfEdge* e = h;
        EXPECT_EQ(m->FaceEdgeSplit(e, 0.5f), nullptr);
    }
    EXPECT_TRUE(m->IsMeshnetSane());
    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
}

TEST(TriMeshPlanar, FineSplitsOfATangledGridRemeshInAPassOfTheirSize)
{
    // Two rounds of splits make some 1,500 half-edges of short edges, and the collapse pass looked
    // for the split fans with a walk of every pool before each interior collapse.
    auto m = MeshOf(TangledGrid());
    m->EdgeCollapse2D(Diagonal(*m) * 28.0f / 1024.0f, false);
    RoundTrip(*m);
    m->SplitAllEdges(true, 2.0f / 256.0f);
    m->SplitAllEdges(false, 129.0f / 256.0f);
    ExpectPoolsAgree(*m);
    const float s = Diagonal(*m);
    m->EdgeBreaker2D(s * (0.05f + 30.0f / 512.0f), s * 0.02f, false);
    ExpectPoolsAgree(*m);
    auto t = NewTriangulation();
    m->ConvertTo(t.get());
    EXPECT_EQ(t->GetNumPts(), m->GetNumVertices());
    EXPECT_EQ(t->GetNumTris(), m->GetNumFaces());
}

TEST(TriMeshPlanar, KeptSplitFanMarksAgreeWithAFreshSearch)
{
    // The collapse pass keeps its marks of split fans up to date through its flips and collapses;
    // the reference finds them again from the pools before every collapse. Both must remesh alike.
    Shape bowTie;
    bowTie.xyz = {0, 0, 0, 1, 0.5f, 0, 1, -0.5f, 0, 0.5f, 0, 0, -1, 0.5f, 0, -1, -0.5f, 0, -0.5f, 0, 0};
    bowTie.tris = {0, 2, 3, 0, 3, 1, 3, 2, 1, 0, 4, 6, 0, 6, 5, 6, 4, 5};
    struct Case {
        const char* name;
        Shape shape;
        float split;      // SplitAllEdges fraction, none if 0
        float breakAt;    // EdgeBreaker2D lengths as fractions of the diagonal
        float collapseAt; // EdgeCollapse2D length likewise
        bool boundary;
    };
    const Case cases[] = {
        {"tangled grid", TangledGrid(), 2.0f / 256.0f, 0.1f, 0.05f, false},
        {"tangled grid, boundary", TangledGrid(), 129.0f / 256.0f, 0.12f, 0.08f, true},
        {"bow tie", bowTie, 0.5f, 0.2f, 0.3f, true},
        {"repeated corners", RepeatedCorners(), 5.0f / 256.0f, 0.06f, 0.16f, false},
        {"repeated corners, boundary", RepeatedCorners(), 0.25f, 0.06f, 0.2f, true},
        {"grid with holes", FlatGrid(7, 6, {3, 8, 9, 20}), 0.5f, 0.08f, 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto kept = MeshOf(c.shape);
        auto plain = MeshOf(c.shape);
        CTriMeshTestAccess::PlainSplitFans(*plain, true);
        for (CTriMesh* m : {kept.get(), plain.get()}) {
            if (c.split > 0.0f)
                m->SplitAllEdges(false, c.split);
            const float s = Diagonal(*m);
            m->EdgeBreaker2D(s * c.breakAt, s * c.breakAt * 0.25f, c.boundary);
        }
        EXPECT_TRUE(SameDigest(kept->GetCRC(), plain->GetCRC()));
        const float s = Diagonal(*kept);
        EXPECT_EQ(kept->EdgeCollapse2D(s * c.collapseAt, c.boundary),
                  plain->EdgeCollapse2D(s * c.collapseAt, c.boundary));
        EXPECT_TRUE(SameDigest(kept->GetCRC(), plain->GetCRC()));
        EXPECT_EQ(kept->GetNumVertices(), plain->GetNumVertices());
        ExpectPoolsAgree(*kept);
    }
}
