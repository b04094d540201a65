// Binary STL: the layout written, reading with and without welding, and files that lie.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"
#include "dezida_scratch.h"
#include "stl_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace dezida_test;

using stl_fixtures::Box;
using stl_fixtures::Facet;
using stl_fixtures::StlBytes;

G::CMesh NewMesh() { return G::CMesh(0, 1000, 0, 1000, 0, 1000); }

// The scratch file is overwritten on each call. The caller passes its own CSTLFile so that it can
// read the entries afterwards.
G::HRESULT ReadStl(const std::string& bytes, G::CMesh& mesh, bool weld, G::CSTLFile& stl)
{
    const std::string path = ScratchPath("read.stl");
    Spill(path, bytes);
    return stl.Read(path.c_str(), &mesh, weld);
}

// The vertices carry the normal (1, 0, 0), which the triangle does not have. The record must hold
// (0, 0, 1), the unit normal from the edges (2, 0, 0) and (0, 2, 0), so the vertex normals are not
// what gets written.
TEST(DezidaStlFile, WritesFacetNormalsAndKeepsTheOrder)
{
    G::CMesh mesh = NewMesh();
    mesh.AddVertex(CPoint3<float>(0, 0, 0), CVector3<float>(1, 0, 0));
    mesh.AddVertex(CPoint3<float>(2, 0, 0), CVector3<float>(1, 0, 0));
    mesh.AddVertex(CPoint3<float>(0, 2, 0), CVector3<float>(1, 0, 0));
    mesh.AddTriangle(0, 1, 2, -1, -1, -1);
    G::CSTLFile stl;
    EXPECT_EQ(stl.GetWeldCellSize(), 0.1f);
    const std::string path = ScratchPath("one.stl");
    ASSERT_EQ(stl.Write(path.c_str(), mesh), G::S_OK);
    const std::string bytes = Slurp(path);
    // 80 bytes of header, 4 of count and one record of 50: 12 floats and 2 attribute bytes.
    ASSERT_EQ(bytes.size(), 134u);
    EXPECT_EQ(bytes.substr(0, 80), std::string(80, '\0'));
    EXPECT_EQ(U32At(bytes, 80), 1u);
    float rec[12];
    // Copied out because the floats start at byte 84 of a character buffer. The first three are
    // the normal, followed by the corners in the triangle's order.
    std::memcpy(rec, bytes.data() + 84, 48);
    const float expect[12] = {0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(rec[i], expect[i]) << i;
    EXPECT_EQ(bytes.substr(132, 2), std::string(2, '\0'));

    // Without triangles, the header and a count of zero remain. These 84 bytes are the shortest
    // file that reads successfully, and they leave the target mesh empty.
    G::CMesh empty = NewMesh();
    ASSERT_EQ(stl.Write(path.c_str(), empty), G::S_OK);
    EXPECT_EQ(Slurp(path), std::string(84, '\0'));
    G::CMesh back = NewMesh();
    EXPECT_EQ(stl.Read(path.c_str(), &back, true), G::S_OK);
    EXPECT_EQ(back.GetVertices().GetElementCount(), 0u);
    EXPECT_EQ(stl.Write(nullptr, mesh), G::E_POINTER);
    EXPECT_EQ(stl.GetEntries()[0].message, "lpszPath must not be null.");
}

// Two facets give six vertices, with the shared corners stored twice and no connections built. The
// normal in the file is (0, 0.6, 0.8) although the facets lie flat in z = 0, which shows that it
// is taken over and not recomputed.
TEST(DezidaStlFile, ReadsWithoutWelding)
{
    const std::vector<Facet> two = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
    G::CSTLFile stl;
    G::CMesh mesh = NewMesh();
    ASSERT_EQ(ReadStl(StlBytes(two, {0, 0.6f, 0.8f}), mesh, false, stl), G::S_OK);
    ASSERT_EQ(mesh.GetVertices().GetElementCount(), 6u);
    ASSERT_EQ(mesh.GetTriangles().GetElementCount(), 2u);
    EXPECT_EQ(mesh.GetConnections().GetElementCount(), 0u);
    // Vertex 3 of a record has the lowest index of the three.
    EXPECT_EQ(mesh.GetTriangles()[0], G::CTriangle(2, 1, 0));
    EXPECT_EQ(mesh.GetVertices()[0].position, CPoint3<float>(1, 1, 0));
    EXPECT_EQ(mesh.GetVertices()[2].position, CPoint3<float>(0, 0, 0));
    for (const G::CVertex& v : mesh.GetVertices()) {
        EXPECT_EQ(v.normal, CVector3<float>(0, 0.6f, 0.8f));
        EXPECT_EQ(v.colour, G::kVertexColour);
    }
}

// The next float above 1 lies about 1e-7 away, far less than the weld cell of 0.1, and must still
// stay a separate vertex. The cell only helps to find candidates; equality decides.
TEST(DezidaStlFile, WeldsExactlyEqualPositionsOnly)
{
    const float apart = std::nextafter(1.0f, 2.0f);
    const std::vector<Facet> two = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
    G::CSTLFile stl;
    G::CMesh mesh = NewMesh();
    ASSERT_EQ(ReadStl(StlBytes(two, {1, 0, 0}), mesh, true, stl), G::S_OK);
    EXPECT_EQ(mesh.GetVertices().GetElementCount(), 4u);
    // Welded vertices are numbered as they first appear: (0, 0, 0), (1, 0, 0), (1, 1, 0), then (0,
    // 1, 0) as 3. The second facet therefore reuses 0 and 2. This differs from the unwelded read,
    // which numbers each record from its last corner.
    EXPECT_EQ(mesh.GetTriangles()[1], G::CTriangle(0, 2, 3));
    for (const G::CVertex& v : mesh.GetVertices())
        EXPECT_NEAR(v.normal.z, 1.0f, 1e-6f) << "normals come from the triangles";

    const std::vector<Facet> nearly = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {apart, 1, 0}, {0, 1, 0}}};
    G::CMesh split = NewMesh();
    ASSERT_EQ(ReadStl(StlBytes(nearly), split, true, stl), G::S_OK);
    // Only (0, 0, 0) is shared here, so six corners leave five vertices.
    EXPECT_EQ(split.GetVertices().GetElementCount(), 5u);

    // A block whose extents are whole multiples of the cell: the corners on its upper faces weld.
    G::CMesh block = NewMesh();
    ASSERT_EQ(ReadStl(StlBytes(Box(10, 10, 5)), block, true, stl), G::S_OK);
    EXPECT_EQ(block.GetVertices().GetElementCount(), 8u);
    EXPECT_EQ(block.GetTriangles().GetElementCount(), 12u);
}

TEST(DezidaStlFile, FilesThatLieFailBeforeTheMeshChanges)
{
    G::CSTLFile stl;
    G::CMesh mesh = NewMesh();
    // One vertex is already in the mesh, so a failed read that cleared it or added to it would
    // show in the counts.
    mesh.AddVertex(CPoint3<float>(5, 5, 5), CVector3<float>(0, 0, 1));
    std::string bytes = StlBytes({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}});
    // The header now claims two facets, which need 184 bytes, while the file has 134. The count
    // has to be checked against the size before anything is added to the mesh.
    PutU32At(bytes, 80, 2);
    for (bool weld : {false, true}) {
        EXPECT_EQ(ReadStl(bytes, mesh, weld, stl), G::E_FAIL);
        // Two entries on each pass show that a read starts with a fresh list. The cause comes
        // first and the caller's message second.
        ASSERT_EQ(stl.GetEntries().size(), 2u);
        EXPECT_EQ(stl.GetEntries()[0].message, "The triangle count does not match the size of the file.");
        EXPECT_EQ(stl.GetEntries()[1].message, "Failed to read from stream.");
        EXPECT_EQ(mesh.GetVertices().GetElementCount(), 1u);
        EXPECT_EQ(mesh.GetTriangles().GetElementCount(), 0u);
    }
    // A file longer than its count requires is accepted. Reading adds to the mesh, so the three
    // corners join the vertex already there and make four.
    PutU32At(bytes, 80, 1);
    bytes += "trailing bytes are ignored";
    ASSERT_EQ(ReadStl(bytes, mesh, false, stl), G::S_OK);
    EXPECT_EQ(mesh.GetVertices().GetElementCount(), 4u);

    EXPECT_EQ(ReadStl("", mesh, false, stl), G::E_FAIL);
    EXPECT_EQ(stl.GetEntries()[0].message, "The file was empty.");
    // One byte short of the 84 that header and count take up.
    EXPECT_EQ(ReadStl(std::string(83, '\0'), mesh, false, stl), G::E_FAIL);
    EXPECT_EQ(stl.GetEntries()[0].message, "The file is of an invalid size.");
    EXPECT_EQ(stl.Read(ScratchPath("absent.stl").c_str(), &mesh, false), G::E_FAIL);
    EXPECT_EQ(stl.GetEntries()[0].message, "Failed to open the requested file.");
    EXPECT_EQ(stl.Read(nullptr, &mesh, false), G::E_POINTER);
    EXPECT_EQ(stl.ReadFromStreamWithUnification(nullptr, 0, &mesh), G::E_POINTER);
    EXPECT_EQ(stl.GetEntries().back().message, "pStream must not be null.");

    // A position the weld grid cannot hold (not a number) fails before the mesh changes, naming it.
    std::string nan = StlBytes({{{0, 0, 0}, {1, 0, 0}, {std::nanf(""), 1, 0}}});
    G::CMesh fresh = NewMesh();
    EXPECT_EQ(ReadStl(nan, fresh, true, stl), G::E_FAIL);
    // The file has a single facet and the message calls it 1, so facets are counted from one here.
    EXPECT_EQ(stl.GetEntries()[0].message, "Facet 1 has the coordinate nan, beyond the range of +-1e9.");
    EXPECT_EQ(fresh.GetVertices().GetElementCount(), 0u);
}

// Writing splits the welded box into separate corners, and welding joins them again. The indices
// come back unchanged because the file keeps the triangle order and welding numbers vertices by
// first appearance, as it did for the first mesh. Positions compare exactly, since binary floats
// lose nothing on the way.
TEST(DezidaStlFile, RoundTripKeepsEveryTriangle)
{
    G::CSTLFile stl;
    G::CMesh mesh = NewMesh();
    ASSERT_EQ(ReadStl(StlBytes(Box(3, 2, 1)), mesh, true, stl), G::S_OK);
    const std::string path = ScratchPath("box.stl");
    ASSERT_EQ(stl.Write(path.c_str(), mesh), G::S_OK);
    G::CMesh again = NewMesh();
    ASSERT_EQ(stl.Read(path.c_str(), &again, true), G::S_OK);
    ASSERT_EQ(again.GetTriangles().GetElementCount(), 12u);
    for (uint32_t t = 0; t < 12; ++t)
        EXPECT_EQ(again.GetTriangles()[t], mesh.GetTriangles()[t]) << t;
    for (uint32_t v = 0; v < again.GetVertices().GetElementCount(); ++v)
        EXPECT_EQ(again.GetVertices()[v].position, mesh.GetVertices()[v].position);
}

} // namespace
