// The sanity check's proof in passes over the pools: it holds on sound meshes however their pools
// were filled (converted, populated with boundary chunks of their own, decimated with records
// given back, split with records made anew), it never holds where the walks fail, and where it
// does not go through the walks give the answer.
#include "mesh_test_support.h"

#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/beside_test.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace sane_proof_test {

using namespace VUZ;
using namespace mesh_test;

namespace {

// A wavy grid of scan size with open cells inside: several boundary loops.
Shape HoledGrid()
{
    return Grid(300, 300, [](int i, int j) { return 0.3f * std::sin(0.05f * i) * std::cos(0.07f * j); },
                {1234, 40000, 40001, 70000});
}

} // namespace

TEST(TriMeshSaneProof, HoldsOnSoundMeshesOfEveryMaking)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CTriMesh>()> make;
    };
    const std::vector<Case> cases = {
        {"empty", [] { return NewMesh(); }},
        {"populated triangle", [] { return MeshOf(OneTriangle()); }},
        {"populated octahedron", [] { return MeshOf(Octahedron()); }},
        {"converted holed grid", [] { return Converted(HoledGrid()); }},
        {"gear",
         [] {
             auto t = NewTriangulation();
             EXPECT_TRUE(CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(GEAR_STL).c_str(), t.get()));
             auto m = NewMesh();
             m->ConvertFrom(t.get());
             return m;
         }},
        {"decimated holed grid",
         [] {
             auto m = Converted(HoledGrid());
             EXPECT_GT(m->Decimation(50.0f).removed, 0);
             return m;
         }},
        {"split and decimated",
         [] {
             auto m = Converted(FlatGrid(40, 40, {100, 101, 500}));
             EXPECT_TRUE(m->SplitAllEdges(true, 0.5f));
             m->Decimation(30.0f);
             return m;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        EXPECT_TRUE(CTriMeshTestAccess::ProvedSane(*m));
        EXPECT_TRUE(m->IsMeshnetSane());
        EXPECT_EQ(m->GetMeshnetFault(), "");
    }
}

TEST(TriMeshSaneProof, FailsWhereTheWalksFailAndLeavesThemTheRest)
{
    // Each fault on a small closed mesh, and whether the walks still pass it.
    struct Case {
        const char* name;
        std::function<void(CTriMesh&)> spoil;
        bool walksPass;
    };
    auto edgeOf = [](CTriMesh& m, int k) { return HalfEdges(m)[static_cast<size_t>(k)]; };
    const std::vector<Case> cases = {
        {"twin missing", [&](CTriMesh& m) { edgeOf(m, 3)->twin = nullptr; }, false},
        {"twins apart", [&](CTriMesh& m) { edgeOf(m, 3)->twin = edgeOf(m, 3)->next->next; }, false},
        {"next missing", [&](CTriMesh& m) { edgeOf(m, 5)->next = nullptr; }, false},
        {"origin missing", [&](CTriMesh& m) { edgeOf(m, 2)->vertex = nullptr; }, false},
        {"origin moved", [&](CTriMesh& m) { edgeOf(m, 2)->vertex = edgeOf(m, 2)->GetEnd(); }, false},
        {"vertex without edge", [](CTriMesh& m) { Vertices(m)[1]->edge = nullptr; }, false},
        {"vertex on another's edge", [](CTriMesh& m) { Vertices(m)[1]->edge = Vertices(m)[2]->edge; }, false},
        {"ring into a cycle without its start",
         [](CTriMesh& m) {
             CHalfEdge* e0 = Vertices(m)[0]->edge;
             CHalfEdge* e1 = e0->twin->next;
             CHalfEdge* e2 = e1->twin->next;
             e2->twin->next = e1;
         },
         false},
        {"next into a record given back",
         [&](CTriMesh& m) {
             CHalfEdge* h = edgeOf(m, 4);
             CHalfEdge* gone = m.GetHalfEdgePool().New();
             *gone = *h->next;
             m.GetHalfEdgePool().Delete(gone);
             h->next = gone;
         },
         false},
        // Two twins outside every ring, each leading into a face's loop: next is no longer one to
        // one, but no walk meets them.
        {"stray pair no ring reaches",
         [](CTriMesh& m) {
             CHalfEdge* into = HalfEdges(m).back();
             CHalfEdge* a = m.GetHalfEdgePool().New();
             CHalfEdge* b = m.GetHalfEdgePool().New();
             *a = CHalfEdge();
             *b = CHalfEdge();
             a->twin = b;
             b->twin = a;
             a->next = into;
             b->next = into->next;
             a->vertex = b->vertex = into->vertex;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = MeshOf(Octahedron());
        c.spoil(*m);
        EXPECT_FALSE(CTriMeshTestAccess::ProvedSane(*m));
        Watchdog dog(20, c.name);
        EXPECT_EQ(m->IsMeshnetSane(), c.walksPass);
        EXPECT_EQ(m->GetMeshnetFault().empty(), c.walksPass);
    }
}

} // namespace sane_proof_test
