// Checks, counts, the cached centre and box, transforms, extraction, the checksum, the summary,
// smoothing, and every operation's end on corrupt topology.
#include "mesh_test_support.h"

#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include <algorithm>
#include <functional>
#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace query_test {

using namespace VUZ;
using namespace mesh_test;

namespace {

// Returns copies, not pointers, so a list taken before an operation still holds the old positions
// afterwards.
std::vector<CPoint3f> Positions(CTriMesh& m)
{
    std::vector<CPoint3f> out;
    for (CVertex* v : Vertices(m))
        out.push_back(*v->point);
    return out;
}

} // namespace

TEST(TriMeshQuery, CountsAndChecks)
{
    auto one = MeshOf(OneTriangle());
    EXPECT_TRUE(one->IsMeshnetSane());
    // Every side of a lone triangle is open. An open side still has a half-edge on its outer side,
    // so it counts as a pair and both numbers are 3.
    EXPECT_EQ(one->ComputeNumOpenEdges(), 3);
    EXPECT_EQ(one->ComputeTotalNumEdgePairs(), 3);
    EXPECT_TRUE(one->IsMeshSinglyConnected());
    EXPECT_DOUBLE_EQ(one->GetSurfaceArea(), 0.5);
    // A null vertex counts as sane.
    EXPECT_TRUE(one->IsVertexSane(nullptr));

    auto closed = MeshOf(Octahedron());
    EXPECT_TRUE(closed->IsMeshnetSane());
    EXPECT_EQ(closed->ComputeNumOpenEdges(), 0);
    // Eight triangles have 24 sides, and in a closed surface each edge is shared by two of them,
    // which gives 12 pairs.
    EXPECT_EQ(closed->ComputeTotalNumEdgePairs(), 12);
    EXPECT_TRUE(closed->IsMeshSinglyConnected());

    // An empty mesh passes the sanity check, yet updating it returns false because there is
    // nothing to update.
    auto empty = NewMesh();
    EXPECT_TRUE(empty->IsMeshnetSane());
    EXPECT_FALSE(empty->UpdateTriangles());
    EXPECT_EQ(empty->ComputeNumOpenEdges(), 0);
    EXPECT_FALSE(empty->UpdateTriangleNormal(nullptr));

    // Normals follow the corner order: the grid's triangles run anticlockwise seen from +Z.
    auto grid = MeshOf(FlatGrid(3, 3));
    ASSERT_TRUE(grid->UpdateTriangles());
    Each(grid->GetFacePool(), [](CTriFace* f) { EXPECT_EQ(f->normal, CPoint3f(0.0f, 0.0f, 1.0f)); });
}

TEST(TriMeshQuery, CentreAndBoxAreCached)
{
    // The square spans 0 to 1 in x and y. It is moved before anything asks for centre or box, so
    // the first answers already include the shift by 5.
    auto m = MeshOf(Grid(2, 2, [](int, int) { return 0.0f; }));
    m->Translate(5.0, 0.0, 0.0);
    EXPECT_EQ(m->GetMin().x, 5.0f);
    EXPECT_EQ(m->GetMax(), CPoint3f(6.0f, 1.0f, 0.0f));
    // This first request stores the centre. The move by 10 that follows does not refresh it: the
    // call still returns (5.5, 0.5, 0), although the points are now centred on (15.5, 10.5, 10).
    const CPoint3f c = m->GetCenMass();
    EXPECT_EQ(c, CPoint3f(5.5f, 0.5f, 0.0f));
    m->Translate(10.0, 10.0, 10.0);
    EXPECT_EQ(m->GetCenMass(), c);
    CPoint3f out;
    m->ExtractCMass(&out);
    EXPECT_EQ(out, c);
    // Reset drops the stored values: the centre reads zero again, while the box minimum reads 1e9
    // in each coordinate, not zero.
    m->Reset();
    EXPECT_EQ(m->GetCenMass(), CPoint3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m->GetMin(), CPoint3f(1e9f, 1e9f, 1e9f));
}

TEST(TriMeshQuery, TransformsMovePositionsOnly)
{
    auto m = MeshOf(Grid(2, 2, [](int i, int j) { return static_cast<float>(i + j); }));
    const auto start = Positions(*m);
    // Two equal mirrorings cancel out, and changing a sign loses no precision, so the positions
    // can be compared exactly.
    m->MirrorX();
    m->MirrorX();
    m->MirrorY();
    m->MirrorY();
    m->MirrorZ();
    m->MirrorZ();
    EXPECT_EQ(Positions(*m), start);
    m->MirrorZ();
    // MirrorZ negates x and y and keeps z, which is a half turn about the Z axis.
    EXPECT_EQ(Positions(*m)[0], CPoint3f(-start[0].x, -start[0].y, start[0].z));
    // Undoes the single mirroring, because the scaling check below is written in terms of the
    // starting positions.
    m->MirrorZ();

    // Scaling about the centre (0.5, 0.5, 1).
    m->Scale(2.0, 2.0, 2.0);
    const auto scaled = Positions(*m);
    for (size_t i = 0; i < start.size(); ++i) {
        const CPoint3f& p = scaled[i];
        // A point p moves to c + 2(p - c) = 2p - c. With the centre at x = 0.5, x = 1 becomes 1.5;
        // with the centre at z = 1, z = 2 becomes 3.
        EXPECT_FLOAT_EQ(p.x, 2.0f * start[i].x - 0.5f);
        EXPECT_FLOAT_EQ(p.z, 2.0f * start[i].z - 1.0f);
    }
}

TEST(TriMeshQuery, ChecksumAndSummary)
{
    auto m = MeshOf(FlatGrid(3, 3));
    const auto digest = m->GetCRC();
    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
    // The digest covers vertex flags as well as geometry. Tests that compare digests therefore
    // also notice a flag left behind by an operation.
    Vertices(*m)[4]->flag = 1;
    EXPECT_FALSE(SameDigest(m->GetCRC(), digest));
    Vertices(*m)[4]->flag = 0;
    EXPECT_TRUE(SameDigest(m->GetCRC(), digest));

    // The same geometry with its points listed in another order has another digest.
    const Shape g = FlatGrid(3, 3);
    Shape s;
    // Points are listed backwards, so old index 0 becomes 8 and old index 8 becomes 0. The
    // triangle indices are remapped in the same way below, which keeps every triangle where it
    // was.
    for (int i = g.NumPts() - 1; i >= 0; --i)
        s.xyz.insert(s.xyz.end(), {g.xyz[3 * i], g.xyz[3 * i + 1], g.xyz[3 * i + 2]});
    for (int32_t idx : g.tris)
        s.tris.push_back(g.NumPts() - 1 - idx);
    auto other = MeshOf(s);
    EXPECT_FALSE(SameDigest(other->GetCRC(), digest));

    OutputCapture out;
    m->Properties();
    // A 3 x 3 grid has 4 cells of two triangles each, and its border has 2 edges on each of the
    // four sides.
    const std::vector<std::string> expected = {"MeshNet Properties :", "  Number of points = 9",
                                               "  Number of triangles = 8", "  Number of Open Edges = 8"};
    EXPECT_EQ(out.shown, expected);
}

TEST(TriMeshQuery, BoundaryMarking)
{
    // Five separate loops: only the loop met first is marked.
    auto t = TriangulationOf(FlatGrid(7, 7, {7, 10, 25, 28}));
    auto m = NewMesh();
    m->ConvertFrom(t.get());
    // The outer border is a loop too but does not count as a hole, so five loops give 4.
    ASSERT_EQ(m->GetNumOfHolesInMesh(), 4);
    m->MarkBoundaryEdgesAndVertices();
    const int marked = CountFlags(*m, true, 500);
    EXPECT_GT(marked, 0);
    // The outer border has 24 open edges and each hole 4, 40 in all. Marking one loop gives fewer,
    // whichever loop is met first.
    EXPECT_LT(marked, m->ComputeNumOpenEdges());
    EXPECT_EQ(marked + CountFlags(*m, true, 0), m->GetNumVertices());
    int loopFlags = 0;
    // Half-edges without a face run along the open side. A closed loop has as many edges as
    // vertices, so the two counts must match.
    for (CHalfEdge* h : HalfEdges(*m))
        if (!h->face && h->flag == 500)
            ++loopFlags;
    EXPECT_EQ(loopFlags, marked);
    // Vertex and half-edge flags are cleared by separate calls, and both are needed because
    // marking sets both.
    m->ResetVertexFlags();
    m->ResetEdgeFlags();
    EXPECT_EQ(CountFlags(*m, true, 0), m->GetNumVertices());
    EXPECT_EQ(CountFlags(*m, false, 0), m->GetNumHalfEdges());
}

TEST(TriMeshQuery, Extraction)
{
    auto t = TriangulationOf(FlatGrid(6, 4, {6, 8}));
    auto m = NewMesh();
    m->ConvertFrom(t.get());

    auto ordered = NewPointSet();
    m->ExtractOrderedEdges(ordered.get());
    // The outer border and the two holes each give one section.
    ASSERT_EQ(ordered->GetNumSec(), 3);
    int total = 0;
    for (int s = 0; s < 3; ++s) {
        const CPointSet_Section& sec = ordered->GetSection(s);
        // The shortest loop surrounds a single cell: 4 corners plus the first one repeated to
        // close it makes 5 points.
        ASSERT_GE(sec.GetNumPts(), 5);
        EXPECT_EQ(sec.get_Pts(0), sec.get_Pts(sec.GetNumPts() - 1));
        // The repeated closing point is left out, so the sum is 16 + 4 + 4 = 24, one for each open
        // edge.
        total += sec.GetNumPts() - 1;
    }
    EXPECT_EQ(total, m->ComputeNumOpenEdges());

    auto all = NewPointSet();
    m->ExtractPointSet(all.get());
    EXPECT_EQ(all->GetNumSec(), 1);
    EXPECT_EQ(all->GetNumPts(), 24);

    auto open = NewPointSet();
    m->ExtractOpenEdgePoints(open.get());
    EXPECT_EQ(open->GetNumSec(), 1);
    // Equal to the full point count because the 16 points on the outer border and the 8 around the
    // holes are all the points of this grid.
    EXPECT_EQ(open->GetNumPts(), 24);

    auto edges = NewPointSet();
    m->ExtractEdges(edges.get());
    // Only open edges are extracted, each as a section of two points. The mesh has 51 edges in
    // total, so a count of 24 shows that the inner ones are left out.
    EXPECT_EQ(edges->GetNumSec(), 24);
    EXPECT_EQ(edges->GetNumPts(), 48);

    // Appending to a point set that holds points goes on in its last section.
    m->ExtractPointSet(open.get());
    EXPECT_EQ(open->GetNumSec(), 1);
    EXPECT_EQ(open->GetNumPts(), 48);

    // A null target is accepted by both calls and must simply return.
    m->ExtractPointSet(nullptr);
    m->ExtractOrderedEdges(nullptr);
}

TEST(TriMeshQuery, Smoothing)
{
    auto m = MeshOf(Grid(4, 4, [](int i, int j) { return (i == 1 && j == 1) ? 3.0f : 0.0f; }));
    const auto start = Positions(*m);
    // Zero passes is reported as false and moves nothing.
    EXPECT_FALSE(m->Smooth(0, false, CTriMesh::SMOOTH_NEIGHBOUR_MEAN));
    EXPECT_EQ(Positions(*m), start);
    // The value 2 moves no vertex, yet the call returns true, so the return value does not say
    // that positions changed.
    EXPECT_TRUE(m->Smooth(1, false, static_cast<CTriMesh::ESmoothType>(2)));
    EXPECT_EQ(Positions(*m), start);

    for (auto type : {CTriMesh::SMOOTH_NEIGHBOUR_MEAN, CTriMesh::SMOOTH_FACE_CENTRES}) {
        SCOPED_TRACE(type);
        // Each type starts from a new mesh. Smoothing the result of the previous type would make
        // the comparison with the starting positions meaningless.
        auto s = MeshOf(Grid(4, 4, [](int i, int j) { return (i == 1 && j == 1) ? 3.0f : 0.0f; }));
        ASSERT_TRUE(s->Smooth(2, true, type));
        const auto after = Positions(*s);
        for (size_t i = 0; i < after.size(); ++i) {
            // Grid coordinates are whole numbers from 0 to 3, so the border can be found by exact
            // comparison.
            const bool border = start[i].x == 0 || start[i].x == 3 || start[i].y == 0 || start[i].y == 3;
            if (border) {
                EXPECT_EQ(after[i], start[i]);
            }
        }
        // The peak comes down.
        const size_t peak = std::find_if(start.begin(), start.end(), [](const CPoint3f& p) { return p.z == 3.0f; }) -
                            start.begin();
        // The index found in the starting positions also fits the result, because smoothing moves
        // vertices without reordering them.
        EXPECT_LT(after[peak].z, 3.0f);
        EXPECT_GT(after[peak].z, 0.0f);
    }
}

TEST(TriMeshQuery, CorruptTopologyEnds)
{
    // A vertex ring that enters a cycle without its start: twin(e2).next leads back to e1.
    auto ringFault = [] {
        auto m = MeshOf(Octahedron());
        CVertex* v = Vertices(*m)[0];
        CHalfEdge* e0 = v->edge;
        CHalfEdge* e1 = e0->twin->next;
        CHalfEdge* e2 = e1->twin->next;
        // The walk round the vertex steps by twin->next. It now goes e0, e1, e2, e1, e2 and so on,
        // so a loop that stops only on returning to e0 would run for ever.
        e2->twin->next = e1;
        return m;
    };
    // A boundary loop whose walk from its first half-edge never comes back to it.
    auto loopFault = [] {
        Shape s;
        s.xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        s.tris = {0, 1, 2};
        auto m = MeshOf(s);
        std::vector<CHalfEdge*> loop;
        for (CHalfEdge* h : HalfEdges(*m))
            if (!h->face)
                loop.push_back(h);
        CHalfEdge* b0 = loop[0];
        // The loop has three half-edges, and the last now leads to the second instead of the
        // first: b0, b1, b2, b1, b2. Only a walk started at b0 fails to return to its start.
        b0->next->next->next = b0->next;
        return m;
    };
    using Op = std::function<void(CTriMesh&)>;
    // Every entry must end on both faults. Those with an expectation inside must also report
    // failure through their return value.
    const std::vector<std::pair<const char*, Op>> ops = {
        {"IsMeshSinglyConnected", [](CTriMesh& m) { m.IsMeshSinglyConnected(); }},
        {"GetCRC", [](CTriMesh& m) { m.GetCRC(); }},
        {"MarkBoundary", [](CTriMesh& m) { m.MarkBoundaryEdgesAndVertices(); }},
        {"ExtractOrderedEdges",
         [](CTriMesh& m) {
             auto ps = NewPointSet();
             m.ExtractOrderedEdges(ps.get());
         }},
        {"Smooth", [](CTriMesh& m) { EXPECT_FALSE(m.Smooth(2, false, CTriMesh::SMOOTH_NEIGHBOUR_MEAN)); }},
        {"Decimation", [](CTriMesh& m) { m.Decimation(50.0f); }},
        {"Densimation", [](CTriMesh& m) { m.Densimation(50.0f); }},
        {"SplitAllEdges", [](CTriMesh& m) { EXPECT_FALSE(m.SplitAllEdges(true, 0.5f)); }},
        {"PerformAllEdgeFlips", [](CTriMesh& m) { EXPECT_FALSE(m.PerformAllEdgeFlips()); }},
        {"EdgeBreaker2D", [](CTriMesh& m) { m.EdgeBreaker2D(0.2f, 0.05f, true); }},
        {"EdgeCollapse2D", [](CTriMesh& m) { m.EdgeCollapse2D(10.0f, true); }},
        {"TriFaceRefineAround",
         [](CTriMesh& m) {
             for (CVertex* v : Vertices(m))
                 m.TriFaceRefineAround(v, true);
         }},
        {"Vertex walks",
         [](CTriMesh& m) {
             // A walk that visits each half-edge at most once cannot take more steps than there
             // are half-edges, so this cap ends a cycle without cutting short a valid walk.
             const int32_t cap = m.GetNumHalfEdges();
             for (CVertex* v : Vertices(m)) {
                 v->IsBoundary(cap);
                 v->GetAveragePt(true, cap);
                 CTriFace::NumFacesSharing(v, cap);
                 CTriMeshTestAccess::Cost(m, v);
             }
             for (CHalfEdge* h : HalfEdges(m)) {
                 h->GetPrev(cap);
                 CTriMeshTestAccess::Previous(m, h);
             }
         }},
        {"Copy",
         [](CTriMesh& m) {
             auto c = NewMesh();
             c->Copy(&m);
         }},
    };
    // The two lambdas have different types, and a braced list in a range-for needs a single one,
    // hence the std::function wrappers.
    for (auto make : {std::function<std::unique_ptr<CTriMesh>()>(ringFault),
                      std::function<std::unique_ptr<CTriMesh>()>(loopFault)}) {
        {
            auto m = make();
            Watchdog dog(20, "IsMeshnetSane");
            EXPECT_FALSE(m->IsMeshnetSane());
        }
        for (const auto& [name, op] : ops) {
            SCOPED_TRACE(name);
            // Each operation gets a freshly damaged mesh, since an earlier one may have altered
            // the topology.
            auto m = make();
            const auto digest = m->GetCRC();
            Watchdog dog(20, name);
            op(*m);
            // Operations that need a sane mesh change nothing.
            if (std::string(name) == "Smooth" || std::string(name) == "Decimation" ||
                std::string(name) == "Densimation" || std::string(name) == "SplitAllEdges" ||
                std::string(name) == "PerformAllEdgeFlips") {
                // Operations outside this list may alter the damaged mesh; for them, ending is
                // enough.
                EXPECT_TRUE(SameDigest(m->GetCRC(), digest));
            }
        }
    }
}

} // namespace query_test
