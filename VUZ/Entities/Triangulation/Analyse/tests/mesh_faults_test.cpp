// The faults an operation that builds or joins a mesh must not add, counted on small meshes each
// made to hold one kind, with corners welded by position as a join leaves them.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace tri_test;

namespace {

struct sCounts {
    int nonManifold, misoriented, duplicate, degenerate;
};

TEST(MeshFaults, EachKindIsCountedAndASoundMeshHasNone)
{
    const Mesh tetra = Tetra();
    Mesh fin = tetra; // a fourth triangle on the edge 0-1
    fin.pts.push_back(P(0.5f, -1.0f, 0.5f));
    fin.tris.push_back({0, 1, 4});
    Mesh turned = tetra; // one face the other way: its three edges run as their neighbours do
    std::swap(turned.tris[3][0], turned.tris[3][2]);
    Mesh twice = tetra;
    twice.tris.push_back(tetra.tris[2]);
    Mesh flat = Grid(2, 1); // a corner moved onto its opposite side
    flat.pts[4] = P(0.5f, 0.5f, 0.0f);
    Mesh apart = tetra; // the faces on points of their own at the same places: still one surface
    apart.pts.clear();
    apart.tris.clear();
    for (const Tri& t : tetra.tris) {
        const int at = static_cast<int>(apart.pts.size());
        for (int k = 0; k < 3; ++k)
            apart.pts.push_back(tetra.pts[static_cast<std::size_t>(t[k])]);
        apart.tris.push_back({at, at + 1, at + 2});
    }
    Mesh pinched = tetra; // two corners at one place: two faces lose their area, two fall on one
    pinched.pts[3] = pinched.pts[2];

    const struct {
        const char* name;
        const Mesh& mesh;
        sCounts counts;
    } cases[] = {
        {"closed tetrahedron", tetra, {0, 0, 0, 0}},
        {"fin on an edge", fin, {1, 0, 0, 0}},
        {"one face turned", turned, {0, 3, 0, 0}},
        {"a face twice", twice, {3, 0, 1, 0}},
        {"corner on a side", flat, {0, 0, 0, 1}},
        {"faces on their own points", apart, {0, 0, 0, 0}},
        {"two corners at one place", pinched, {0, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        Work t;
        Build(t, c.mesh);
        const sSurfaceFaults f = SurfaceFaultsOf(t, false);
        EXPECT_EQ(f.overusedEdges, c.counts.nonManifold) << c.name;
        EXPECT_EQ(f.misorientedEdges, c.counts.misoriented) << c.name;
        EXPECT_EQ(f.duplicates, c.counts.duplicate) << c.name;
        EXPECT_EQ(f.withoutArea, c.counts.degenerate) << c.name;
    }
}

TEST(MeshFaults, CrossingPairsAreCountedWhereAsked)
{
    // Two triangles through each other, and a third beside them that touches neither.
    Mesh m;
    m.pts = {P(0, 0, 0),       P(2, 0, 0), P(0, 2, 0), P(0.5f, 0.5f, -1), P(0.5f, 0.5f, 1),
             P(1.5f, 0.6f, 0), P(5, 5, 5), P(6, 5, 5), P(5, 6, 5)};
    m.tris = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    Work t;
    Build(t, m);
    const auto all = [](const CTriangle&) { return true; };
    EXPECT_EQ(CountCrossingPairs(t, all), 1);
    const CTriangle* first = &t.get_Tris(0);
    EXPECT_EQ(CountCrossingPairs(t, [&](const CTriangle& x) { return &x == first; }), 1);
    const CTriangle* apart = &t.get_Tris(2);
    EXPECT_EQ(CountCrossingPairs(t, [&](const CTriangle& x) { return &x == apart; }), 0);
    EXPECT_EQ(SurfaceFaultsOf(t, false).crossings, 0); // counted only where asked
}

TEST(MeshFaults, PairsThatOnlyTouchAreLeftOutWhereAsked)
{
    // A triangle standing on a flat one: through it by half its height, by a ten-thousand-millionth
    // of the size (a corner laid on the face, as rounding leaves it), or above it.
    const struct {
        const char* name;
        float foot;
        int all, beyondTouch;
    } cases[] = {
        {"through", -0.5f, 1, 1},
        {"grazing", -1e-10f, 1, 0},
        {"above", 0.1f, 0, 0},
    };
    for (const auto& c : cases) {
        Mesh m;
        m.pts = {P(0, 0, 0), P(2, 0, 0), P(0, 2, 0), P(0.5f, 0.5f, c.foot), P(0.5f, 0.5f, 1), P(1.5f, 0.6f, c.foot)};
        m.tris = {{0, 1, 2}, {3, 4, 5}};
        Work t;
        Build(t, m);
        const auto all = [](const CTriangle&) { return true; };
        EXPECT_EQ(CountCrossingPairs(t, all), c.all) << c.name;
        EXPECT_EQ(CountCrossingPairs(t, all, true), c.beyondTouch) << c.name;
    }
}

TEST(MeshFaults, WhatGrewIsSaidInWords)
{
    sSurfaceFaults was, now;
    was.overusedEdges = 2;
    now.overusedEdges = 5;
    now.withoutArea = 1;
    now.crossings = 4;
    EXPECT_FALSE(now.Beyond(was).None());
    EXPECT_EQ(FaultsAddedInWords(now, was),
              "3 edges shared by more than two triangles, 1 triangles without area, 4 pairs of triangles that cross");
    EXPECT_TRUE(was.Beyond(now).None());
    EXPECT_EQ(FaultsAddedInWords(was, now), "");
    sSurfaceFaults sum = was;
    sum += now;
    EXPECT_EQ(sum.overusedEdges, 7);
    EXPECT_TRUE(now.Beyond(sum).None());
}

} // namespace
