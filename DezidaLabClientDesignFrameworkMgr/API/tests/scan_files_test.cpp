// The scanning stage's files: scan sets of every kind round-trip; broken files fail with their
// texts and leave nothing behind; meshes read from points or refuse foreign indices.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFiles.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/CurveScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/FreeBoundScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/GridScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/OrthoRasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/QuadScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RadialScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/RasterScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/SpiralScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TurnoverScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"
#include "api_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace scan_files_test {
namespace {

using namespace dezida_api_fixtures;
using P = CPoint3<float>;

// The scratch folder belongs to the fixture, so each test starts with its own and can reuse plain
// file names.
struct Files : ::testing::Test {
    ScratchRoot scratch;
    std::string Path(const char* name) const { return (scratch.root / name).string(); }

    // Writes the objects as they are given (attributes, point sets), for files the writer never makes.
    void WriteRaw(const std::string& path, const std::vector<std::function<void(G::CWMQObject&)>>& makers)
    {
        // The array holds plain pointers, which this function owns until DeleteWMQObjects releases
        // them after the write. The objects reach the file in the order of the makers, and the
        // reader depends on that order.
        CDynamicArray<G::CWMQObject*> objects(0, 8);
        for (const auto& make : makers) {
            auto* o = new G::CWMQObject();
            make(*o);
            objects.AddElement(o);
        }
        G::CWMQFile file;
        ASSERT_EQ(file.Write(path.c_str(), &objects), 0);
        G::DeleteWMQObjects(objects);
    }
    // The two overloads write different kinds of attribute, so the literal's suffix decides: 9u is
    // written as an unsigned number, 0.25f as a float. A plain int would be ambiguous and not
    // compile.
    static std::function<void(G::CWMQObject&)> Attribute(uint32_t value)
    {
        return [value](G::CWMQObject& o) {
            o.m_eType = G::CWMQObject::ATTRIBUTE;
            o.CreateAttributeObject(value, nullptr);
        };
    }
    static std::function<void(G::CWMQObject&)> Attribute(float value)
    {
        return [value](G::CWMQObject& o) {
            o.m_eType = G::CWMQObject::ATTRIBUTE;
            o.CreateAttributeObject(value, nullptr);
        };
    }
    static std::function<void(G::CWMQObject&)> PointSet(std::vector<P> points)
    {
        return [points](G::CWMQObject& o) {
            o.m_eType = G::CWMQObject::POINT_SET;
            // The vector and status sets added beside the points stay empty, so the object carries
            // points only.
            auto* set = new G::CWMQPoints(0, 10);
            for (const P& p : points)
                set->AddElement(p);
            o.m_PointSets.AddElement(set);
            o.m_VectorSets.AddElement(new G::CWMQVectors(0, 1));
            o.m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 1));
        };
    }
    // The failure's text; a file that exists replaces the old scan set with nothing.
    std::string LoadFailure(const std::string& path)
    {
        // Starts with a real scan set and not with null; otherwise the check for null after a
        // failed load would pass without the loader having done anything.
        std::unique_ptr<G::CScanSet> set = std::make_unique<G::CSpiralScanSet>();
        try {
            API::LoadScanSetFromVUV(&set, path);
        } catch (const std::runtime_error& e) {
            if (std::filesystem::exists(path)) {
                EXPECT_EQ(set, nullptr) << "no scan set is left behind";
            }
            return e.what();
        }
        // Reached only if nothing was thrown. The empty text differs from all the expected
        // messages, so a load that wrongly succeeds fails the test.
        return "";
    }
};

// The companions every triangulation set needs.
void Companions(G::CWMQObject& o)
{
    o.m_TriangleAdjacencySets.AddElement(new G::CWMQTriangleAdjacency(0, 1));
    o.m_PPAdjacencySets.AddElement(new G::CWMQPPAdjacency(0, 1));
    o.m_PTAdjacencySets.AddElement(new G::CWMQPTAdjacency(0, 1));
    o.m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 1));
}

// The triangle (0, 1, 2) over the object's points or vertices, and its companions.
void OneTriangleWithCompanions(G::CWMQObject& o)
{
    // The indices are fixed and not checked against what the object holds. One test relies on this
    // and adds only two vertices, so that index 2 points at nothing.
    auto* triangles = new G::CWMQTriangles(0, 1);
    triangles->AddElement(G::CTriangle(0, 1, 2));
    o.m_TriangleSets.AddElement(triangles);
    Companions(o);
}

// Sections of 3 and 4 points (section kinds), or one block of them (block kinds).
void Fill(G::CScanSet& set)
{
    // Either cast gives null if the set is not of that family, so one function can fill all the
    // kinds. The order is fixed: a block is opened before its sections and a section before its
    // points.
    auto* sections = dynamic_cast<G::CSectionScanSet*>(&set);
    auto* blocks = dynamic_cast<G::CSectionBlockScanSet*>(&set);
    if (blocks)
        blocks->StartNewSectionBlock();
    // The second section is one point longer, which gives 3 + 4 = 7 points and makes swapped
    // sections show up.
    for (int s = 0; s < 2; ++s) {
        if (sections)
            sections->StartNewSection();
        for (int i = 0; i < 3 + s; ++i)
            set.AddPoint(float(i), float(s), 0.5f * float(i));
    }
}

TEST_F(Files, EveryKindOfScanSetReadsBackAsItWasWritten)
{
    const std::vector<std::function<std::unique_ptr<G::CScanSet>()>> kinds = {
        [] { return std::make_unique<G::CSpiralScanSet>(); },
        [] { return std::make_unique<G::CRadialScanSet>(); },
        [] { return std::make_unique<G::CRasterScanSet>(); },
        [] { return std::make_unique<G::COrthoRasterScanSet>(); },
        [] { return std::make_unique<G::CFreeBoundScanSet>(); },
        [] { return std::make_unique<G::CQuadScanSet>(); },
        [] { return std::make_unique<G::CGridScanSet>(0.25f); },
        [] { return std::make_unique<G::CCurveScanSet>(0.25f); },
        [] { return std::make_unique<G::CTurnoverScanSet>(0.25f); },
    };
    for (const auto& make : kinds) {
        auto set = make();
        SCOPED_TRACE(set->GetScanSetType());
        Fill(*set);
        set->SetOffsetDistance(1.5f);
        // As many pick points as the kind takes.
        const P corners[] = {P(0, 0, 0), P(2, 0, 0), P(2, 1, 0), P(0, 1, 0), P(1, 0.5f, 1)};
        // Tries five points, then four and so on, and stops at the first number for which
        // SetPickPoints does not answer with a negative value. A kind that takes at most four
        // would thus get the four corners without the raised fifth point.
        for (uint32_t n = 5; n > 0; --n) {
            CDynamicArray<P> picks(0, 4);
            picks.AddElements(corners, n);
            if (set->SetPickPoints(picks) >= 0)
                break;
        }
        // Asked of the set itself, as the number of points it accepted differs from kind to kind.
        const auto written = set->GetPickPoints();
        ASSERT_NO_THROW(API::SaveScanSetToVUV(*set, Path("set.vuv"))) << written.GetElementCount();

        // Starts as null, so the kind of the set that comes back is known from the file alone.
        std::unique_ptr<G::CScanSet> read;
        API::LoadScanSetFromVUV(&read, Path("set.vuv"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetScanSetType(), set->GetScanSetType());
        EXPECT_EQ(read->GetOffsetDistance(), 1.5f);
        EXPECT_EQ(read->GetPoints().GetElementCount(), 7u);
        const auto pickRead = read->GetPickPoints();
        ASSERT_EQ(pickRead.GetElementCount(), written.GetElementCount());
        for (uint32_t i = 0; i < written.GetElementCount(); ++i)
            EXPECT_EQ(pickRead[i], written[i]);
        // The block cast is tried first, since a set that passes both casts would otherwise have
        // only its sections checked. The separation 0.25 was given to the constructor and has to
        // come back from the file.
        if (auto* blocks = dynamic_cast<G::CSectionBlockScanSet*>(read.get())) {
            EXPECT_EQ(blocks->GetSectionSeparation(), 0.25f);
            EXPECT_EQ(blocks->GetSectionBlockCount(), 1u);
            EXPECT_EQ(blocks->GetSectionBlockSectionCount(0), 2u);
        } else if (auto* sections = dynamic_cast<G::CSectionScanSet*>(read.get())) {
            ASSERT_EQ(sections->GetSectionCount(), 2u);
            unsigned first = 0, second = 0;
            sections->GetSectionPointCount(0, &first);
            sections->GetSectionPointCount(1, &second);
            EXPECT_EQ(first, 3u);
            EXPECT_EQ(second, 4u);
        }
    }
}

TEST_F(Files, BrokenScanSetFilesFailWithTheirTexts)
{
    EXPECT_EQ(LoadFailure(Path("missing.vuv")), "Scanset file to load does not exist");
    // A point set stands where the kind is expected, so the load fails on the very first object
    // although the number of objects is sufficient.
    WriteRaw(Path("point_first.vuv"),
             {PointSet({{0, 0, 0}}), Attribute(1.0f), PointSet({{0, 0, 0}}), PointSet({{0, 0, 0}})});
    EXPECT_EQ(LoadFailure(Path("point_first.vuv")), "Type VUV object is not of type ATTRIBUTE.");
    // Four objects pass the general minimum, but this kind also stores a separation between its
    // number and the offset, which leaves too few for the points. The file of three objects below
    // fails on the general minimum instead.
    WriteRaw(Path("turnover4.vuv"), {Attribute(9u), Attribute(0.25f), Attribute(1.0f), PointSet({{0, 0, 0}})});
    EXPECT_EQ(LoadFailure(Path("turnover4.vuv")), "Too few objects for grid scan set");
    WriteRaw(Path("three.vuv"), {Attribute(3u), Attribute(1.0f), PointSet({{0, 0, 0}})});
    EXPECT_EQ(LoadFailure(Path("three.vuv")), "Insufficient VUV objects in file.");
    WriteRaw(Path("unknown.vuv"), {Attribute(6u), Attribute(1.0f), PointSet({{0, 0, 0}}), PointSet({{0, 0, 0}})});
    EXPECT_EQ(LoadFailure(Path("unknown.vuv")), "Scan set of unknown type.");
    // The head of the file is in order, and the wrong object is the last one. The scan set has
    // been begun by then, and LoadFailure checks that no half-read one remains.
    WriteRaw(Path("section_attribute.vuv"), {Attribute(3u), Attribute(1.0f), PointSet({{0, 0, 0}}), Attribute(2.0f)});
    EXPECT_EQ(LoadFailure(Path("section_attribute.vuv")), "Scan set VUV object is not of type POINT_SET.");
}

TEST_F(Files, AMeshOfPointsTakesItsNormalsFromItsTriangles)
{
    // The object holds bare points without normals or colours, so the loader has to supply both.
    WriteRaw(Path("points.vuv"), {[](G::CWMQObject& o) {
                 o.m_eType = G::CWMQObject::TRIANGULATION;
                 auto* points = new G::CWMQPoints(0, 4);
                 for (const P& p : {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)})
                     points->AddElement(p);
                 o.m_PointSets.AddElement(points);
                 OneTriangleWithCompanions(o);
             }});
    G::CMesh mesh(0, 10, 0, 10, 0, 10);
    API::LoadMeshFromVUV(mesh, Path("points.vuv"));
    ASSERT_EQ(mesh.GetVertices().GetElementCount(), 3u);
    EXPECT_EQ(mesh.GetVertices()[0].colour, 0xFFEEEEEEu);
    // The triangle lies in the plane z = 0, so its normal points along z. The absolute value
    // accepts either direction.
    EXPECT_FLOAT_EQ(std::abs(mesh.GetVertices()[0].normal.z), 1.0f);
}

TEST_F(Files, AMeshFileReferringToVerticesItDoesNotHoldLeavesTheMeshEmpty)
{
    WriteRaw(Path("foreign.vuv"), {[](G::CWMQObject& o) {
                 o.m_eType = G::CWMQObject::TRIANGULATION;
                 // Two vertices give the valid indices 0 and 1, while the triangle added below
                 // refers to 0, 1 and 2.
                 auto* vertices = new G::CWMQVertices(0, 4);
                 vertices->AddElement(G::CVertex(0, 0, 0, 0, 0, 1, 0xFFEEEEEEu));
                 vertices->AddElement(G::CVertex(1, 0, 0, 0, 0, 1, 0xFFEEEEEEu));
                 o.m_VertexSets.AddElement(vertices);
                 OneTriangleWithCompanions(o);
             }});
    G::CMesh mesh(0, 10, 0, 10, 0, 10);
    try {
        API::LoadMeshFromVUV(mesh, Path("foreign.vuv"));
        ADD_FAILURE() << "a foreign index was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The mesh file refers to vertices it does not hold.");
    }
    // The two vertices were valid in themselves, yet none may stay: a caller that catches the
    // error must not go on with half a mesh.
    EXPECT_EQ(mesh.GetVertices().GetElementCount(), 0u);
    EXPECT_EQ(mesh.GetTriangles().GetElementCount(), 0u);
}

TEST_F(Files, AMeshRoundTripsThroughVUVAndSTL)
{
    // The two triangles share the edge between vertices 1 and 2. STL stores the corners of each
    // triangle separately, so the file holds 6 corners, and reading has to weld them back to 4
    // vertices.
    G::CMesh mesh(0, 10, 0, 10, 0, 10);
    for (const P& p : {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 1)})
        mesh.AddVertex(p, CVector3<float>(0, 0, 1));
    mesh.AddTriangle(0, 1, 2, -1, -1, -1);
    mesh.AddTriangle(1, 3, 2, -1, -1, -1);
    for (const char* name : {"m.vuv", "m.stl"}) {
        SCOPED_TRACE(name);
        API::SaveMeshByExtension(mesh, Path(name));
        G::CMesh read(0, 10, 0, 10, 0, 10);
        if (std::string(name).ends_with(".vuv"))
            API::LoadMeshFromVUV(read, Path(name));
        else
            API::LoadMeshFromSTL(read, Path(name));
        EXPECT_EQ(read.GetVertices().GetElementCount(), 4u) << "welded";
        EXPECT_EQ(read.GetTriangles().GetElementCount(), 2u);
    }
    // The extension is compared with its case, so capital letters are refused with an exception
    // and not taken as STL.
    EXPECT_THROW(API::SaveMeshByExtension(mesh, Path("m.STL")), std::runtime_error);
}

TEST_F(Files, TextFilesAndSuffixes)
{
    // The suffix goes in before the extension, and the folders in front stay as they are.
    EXPECT_EQ(API::InsertFileSuffix("/a/b/bridge_0_surface.vuv", "_unaligned"), "/a/b/bridge_0_surface_unaligned.vuv");
    // Numbers are given with seven significant digits and without trailing zeros, so 123456.78
    // becomes 123456.8.
    EXPECT_EQ(API::PointText(P(1.5f, -0.125f, 123456.78f)), "1.5 -0.125 123456.8");
    API::WriteTextLines(Path("t.txt"), {"a", "b c"});
    // Read in binary mode, so that a line end other than a single newline would be noticed. The
    // last line is ended as well.
    std::ifstream in(Path("t.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "a\nb c\n");
}

} // namespace
} // namespace scan_files_test
