// The triangle mesh: box and centre, neighbour links, removals, normals, connectivity, infill.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace {

namespace G = Tavimore::Dezida::Graphics;

const CVector3<float> kUp(0, 0, 1);

// Builds the mesh through AddTriangle, passing the neighbours that already exist; the back links
// fill in the rest.
void AddLinked(G::CMesh& mesh, const std::vector<std::array<uint32_t, 3>>& tris)
{
    for (size_t t = 0; t < tris.size(); ++t) {
        int32_t n[3] = {-1, -1, -1};
        for (int e = 0; e < 3; ++e) {
            const uint32_t p = tris[t][e], q = tris[t][(e + 1) % 3];
            for (size_t o = 0; o < t; ++o)
                for (int f = 0; f < 3; ++f)
                    if (tris[o][f] == q && tris[o][(f + 1) % 3] == p)
                        n[e] = int32_t(o);
        }
        ASSERT_EQ(mesh.AddTriangle(tris[t][0], tris[t][1], tris[t][2], n[0], n[1], n[2]), G::S_OK);
    }
}

G::CMesh Octahedron()
{
    G::CMesh mesh(0, 10, 0, 10, 0, 10);
    const float p[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& v : p)
        mesh.AddVertex(CPoint3<float>(v[0], v[1], v[2]), kUp);
    AddLinked(mesh, {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}});
    return mesh;
}

TEST(DezidaMesh, VerticesGrowTheBoxAndCentre)
{
    G::CMesh mesh(0, 4, 0, 4, 0, 4);
    uint32_t index = 99;
    ASSERT_EQ(mesh.AddVertex(CPoint3<float>(1, 2, 3), kUp, &index), G::S_OK);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(mesh.GetMinimum(), CPoint3<float>(1, 2, 3));
    EXPECT_EQ(mesh.GetMaximum(), CPoint3<float>(1, 2, 3));
    EXPECT_EQ(mesh.GetCentre(), CPoint3<float>(1, 2, 3));
    EXPECT_EQ(mesh.GetVertices()[0].colour, G::kVertexColour);
    mesh.AddVertex(CPoint3<float>(3, 0, 3), kUp);
    EXPECT_EQ(mesh.GetCentre(), CPoint3<float>(2, 1, 3));
    CPoint3<float> lo, hi, mid;
    ASSERT_EQ(mesh.GetBoundingBox(&lo, &hi), G::S_OK);
    EXPECT_EQ(lo, CPoint3<float>(1, 0, 3));
    EXPECT_EQ(hi, CPoint3<float>(3, 2, 3));
    ASSERT_EQ(mesh.GetCentreOfMass(&mid), G::S_OK);
    EXPECT_EQ(mid, CPoint3<float>(2, 1, 3));
    EXPECT_EQ(mesh.AddVertex(CPoint3<float>(), kUp, nullptr), G::E_FAIL);
    EXPECT_EQ(mesh.GetEntries().back().message, "pIndexAssignedToVertex is null.");
    EXPECT_EQ(mesh.GetVertices().GetElementCount(), 2u);
    EXPECT_EQ(mesh.GetBoundingBox(nullptr, &hi), G::E_FAIL);
    EXPECT_EQ(mesh.GetEntries().back().message, "pMinPoint is null.");
    mesh.Clear();
    EXPECT_EQ(mesh.GetVertices().GetElementCount(), 0u);
    EXPECT_EQ(mesh.GetMinimum(), G::EmptyBoxMinimum());
    EXPECT_EQ(mesh.GetCentre(), CPoint3<float>());
}

TEST(DezidaMesh, TrianglesLinkBackAndUnlinkOnRemoval)
{
    G::CMesh mesh(0, 4, 0, 4, 0, 4);
    for (int i = 0; i < 4; ++i)
        mesh.AddVertex(CPoint3<float>(float(i & 1), float(i >> 1), 0), kUp);
    uint32_t t = 9;
    ASSERT_EQ(mesh.AddTriangle(0, 1, 3, -1, -1, -1, &t), G::S_OK);
    EXPECT_EQ(t, 0u);
    ASSERT_EQ(mesh.AddTriangle(0, 3, 2, 0, -1, -1, &t), G::S_OK);
    EXPECT_EQ(t, 1u);
    EXPECT_EQ(mesh.GetConnections()[0], G::CConnection(-1, -1, 1));
    EXPECT_EQ(mesh.GetConnections()[1], G::CConnection(0, -1, -1));
    ASSERT_EQ(mesh.RemoveLastTriangle(), G::S_OK);
    EXPECT_EQ(mesh.GetConnections()[0], G::CConnection(-1, -1, -1));
    ASSERT_EQ(mesh.RemoveLastTriangle(), G::S_OK);
    EXPECT_EQ(mesh.RemoveLastTriangle(), G::E_FAIL);
    EXPECT_EQ(mesh.GetEntries().back().message, "No triangles exist in the mesh.");
    EXPECT_EQ(mesh.AddTriangle(0, 1, 2, -1, -1, -1, nullptr), G::E_FAIL);
    EXPECT_EQ(mesh.GetTriangles().GetElementCount(), 0u);
}

// Adds and removals of the newest triangle as a wave front makes them over a crumpled patch: edges
// shared by three triangles, neighbours that do not share the edge, are gone or are yet to come.
// The removal finds the links to the removed triangle without looking at every record; a mesh
// whose connections the caller held from the start looks at every record; both end the same.
TEST(DezidaMesh, RemovingTheNewestTriangleUnlinksItAsALookAtEveryRecordDoes)
{
    G::CMesh quick(0, 8, 0, 8, 0, 8), walked(0, 8, 0, 8, 0, 8);
    walked.GetConnections(); // from now on the caller may have changed any link
    for (G::CMesh* m : {&quick, &walked})
        for (int i = 0; i < 6; ++i)
            m->AddVertex(CPoint3<float>(float(i % 3), float(i / 3), 0), kUp);
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16 & 0x7FFF) % n;
    };
    size_t removals = 0;
    for (int step = 0; step < 4000; ++step) {
        const uint32_t count = quick.GetTriangles().GetElementCount();
        if (count > 0 && next(3) == 0) {
            ASSERT_EQ(quick.RemoveLastTriangle(), G::S_OK);
            ASSERT_EQ(walked.RemoveLastTriangle(), G::S_OK);
            ++removals;
        } else {
            const uint32_t a = next(6), b = (a + 1 + next(5)) % 6, c = (b + 1 + next(5)) % 6;
            int32_t n[3];
            for (int32_t& k : n)
                k = int32_t(next(count + 3)) - 1; // -1 to two past the newest
            quick.AddTriangle(a, b, c, n[0], n[1], n[2]);
            walked.AddTriangle(a, b, c, n[0], n[1], n[2]);
        }
        const auto& q = static_cast<const G::CMesh&>(quick).GetConnections();
        const auto& w = static_cast<const G::CMesh&>(walked).GetConnections();
        ASSERT_EQ(q.GetElementCount(), w.GetElementCount());
        for (uint32_t t = 0; t < q.GetElementCount(); ++t)
            ASSERT_EQ(q[t], w[t]) << "triangle " << t << " after step " << step;
    }
    EXPECT_GT(removals, 1000u);
}

TEST(DezidaMesh, RemovingVertices)
{
    G::CMesh mesh(0, 8, 0, 8, 0, 8);
    for (int i = 0; i < 5; ++i)
        mesh.AddVertex(CPoint3<float>(float(i), float(i * i), 0), kUp);
    mesh.AddTriangle(0, 1, 2, -1, -1, -1);
    mesh.AddTriangle(1, 4, 3, -1, -1, -1);
    bool removed = true;
    // Vertex 4 only in the last triangle: the triangle goes too, the rest is renumbered.
    ASSERT_EQ(mesh.RemoveVertex(4, &removed), G::S_OK);
    EXPECT_TRUE(removed);
    EXPECT_EQ(mesh.GetTriangles().GetElementCount(), 1u);
    ASSERT_EQ(mesh.RemoveVertex(0, &removed), G::S_OK);
    EXPECT_TRUE(removed);
    EXPECT_EQ(mesh.GetVertices().GetElementCount(), 3u);

    mesh.AddTriangle(0, 1, 2, -1, -1, -1);
    mesh.AddTriangle(1, 2, 2, -1, -1, -1);
    EXPECT_EQ(mesh.RemoveVertex(0, &removed), G::E_FAIL);
    EXPECT_EQ(mesh.GetEntries().back().message, "The vertex deleted is connected to a triangle");
    EXPECT_FALSE(removed);
    EXPECT_EQ(mesh.GetTriangles()[1], G::CTriangle(0, 1, 1)); // renumbered before the failure
    EXPECT_EQ(mesh.RemoveVertex(7, &removed), G::E_FAIL);
    EXPECT_EQ(mesh.GetEntries().back().message, "Invalid Index.");
    EXPECT_EQ(mesh.RemoveVertex(0, nullptr), G::E_FAIL);
    ASSERT_EQ(mesh.RemoveLastVertex(), G::S_OK);
    EXPECT_EQ(mesh.GetTriangles()[0], G::CTriangle(0, 1, 2)); // not renumbered
}

TEST(DezidaMesh, NormalsAndOffset)
{
    G::CMesh mesh = Octahedron();
    mesh.CalculateVertexNormalsUsingTriangles();
    const G::CVertex& top = mesh.GetVertices()[4];
    EXPECT_NEAR(top.normal.z, 1.0f, 1e-6f);
    const G::CVertex& px = mesh.GetVertices()[0];
    EXPECT_NEAR(px.normal.x, 1.0f, 1e-6f);
    mesh.OffsetVertices(-0.5f);
    EXPECT_NEAR(mesh.GetVertices()[0].position.x, 0.5f, 1e-6f);
    mesh.AddVertex(CPoint3<float>(5, 5, 5), kUp);
    mesh.CalculateVertexNormalsUsingTriangles();
    EXPECT_FALSE(std::isfinite(mesh.GetVertices()[6].normal.x));
}

TEST(DezidaMesh, ConnectivityWalksTheFans)
{
    G::CMesh octa = Octahedron();
    ASSERT_EQ(octa.CalculateConnectivitiyOfVertices(), G::S_OK);
    const CDynamicArray<unsigned int>& c = octa.GetVertexConnectivity();
    ASSERT_EQ(c.GetElementCount(), 6u * 5u);
    for (uint32_t v = 0; v < 6; ++v) {
        EXPECT_EQ(c[v * 5], 4u);
        std::set<unsigned> around(&c[v * 5 + 1], &c[v * 5 + 5]);
        EXPECT_EQ(around.size(), 4u);
        EXPECT_EQ(around.count(v ^ 1u), 0u) << "the opposite vertex is no neighbour";
    }

    G::CMesh lone(0, 4, 0, 4, 0, 4);
    for (int i = 0; i < 3; ++i)
        lone.AddVertex(CPoint3<float>(float(i), float(i % 2), 0), kUp);
    lone.AddTriangle(0, 1, 2, -1, -1, -1);
    ASSERT_EQ(lone.CalculateConnectivitiyOfVertices(), G::S_OK);
    const std::vector<unsigned> expect = {2, 1, 2, 2, 0, 2, 2, 1, 0};
    ASSERT_EQ(lone.GetVertexConnectivity().GetElementCount(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i)
        EXPECT_EQ(lone.GetVertexConnectivity()[uint32_t(i)], expect[i]) << i;

    G::CMesh strip(0, 4, 0, 4, 0, 4);
    for (int i = 0; i < 4; ++i)
        strip.AddVertex(CPoint3<float>(float(i & 1), float(i >> 1), 0), kUp);
    AddLinked(strip, {{0, 1, 3}, {0, 3, 2}});
    ASSERT_EQ(strip.CalculateConnectivitiyOfVertices(), G::S_OK);
    EXPECT_EQ(strip.GetVertexConnectivity()[0], 3u);

    G::CMesh empty(0, 4, 0, 4, 0, 4);
    EXPECT_EQ(empty.CalculateConnectivitiyOfVertices(), G::E_FAIL);
    EXPECT_EQ(empty.GetEntries().back().message, "No Vertices");
    lone.AddVertex(CPoint3<float>(9, 9, 9), kUp);
    EXPECT_EQ(lone.CalculateConnectivitiyOfVertices(), G::E_FAIL);
    ASSERT_GE(lone.GetEntries().size(), 2u);
    EXPECT_EQ(lone.GetEntries()[0].message, "Failed to find connection for vertex");
    EXPECT_EQ(lone.GetEntries()[1].message, "Failed to find connections for vertex");
}

TEST(DezidaMesh, InfilledPointSet)
{
    G::CMesh mesh(0, 4, 0, 4, 0, 4);
    mesh.AddVertex(CPoint3<float>(0, 0, 0), kUp);
    mesh.AddVertex(CPoint3<float>(1, 0, 0), kUp);
    mesh.AddVertex(CPoint3<float>(0, 1, 0), kUp);
    mesh.AddTriangle(0, 1, 2, -1, -1, -1);
    CDynamicArray<CPoint3<float>> coarse(0, 16);
    ASSERT_EQ(mesh.ExtractInfilledPointSet(2.0f, coarse), G::S_OK);
    ASSERT_EQ(coarse.GetElementCount(), 3u);
    EXPECT_EQ(coarse[1], CPoint3<float>(1, 0, 0));

    CDynamicArray<CPoint3<float>> dense(0, 64);
    ASSERT_EQ(mesh.ExtractInfilledPointSet(0.25f, dense), G::S_OK);
    // 3 vertices, 3 + 3 + 5 edge points, then rows inside towards the opposite vertex.
    EXPECT_GT(dense.GetElementCount(), 14u);
    for (const CPoint3<float>& p : dense) {
        EXPECT_GE(p.x, -1e-6f);
        EXPECT_GE(p.y, -1e-6f);
        EXPECT_LE(p.x + p.y, 1.0f + 1e-5f);
    }
    CDynamicArray<CPoint3<float>> bad(0, 4);
    EXPECT_EQ(mesh.ExtractInfilledPointSet(0.0f, bad), G::E_FAIL);
    EXPECT_EQ(mesh.GetEntries().back().message, "Failed to infill between points");
}

} // namespace
