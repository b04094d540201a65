/*
 * Damages container images made by the library's own writer, by cutting them short or overwriting
 * four bytes, and checks how the reader answers and what it leaves behind. The tests that look for
 * leftovers take the entity count before a read, drain the parser's queues after it and then
 * compare, so an entity owned by nobody shows as a difference. Damaged objects must be refused
 * with an exception, while count mismatches in a mesh's extra blocks must only warn. One test
 * calls the mesh import directly, to see that a failed import leaves an existing mesh alone.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Support/General/Parsers/tests/vuv_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <memory>

using namespace VUZ;
using namespace vuv_test;
using vuz_test::Catch;
using vuz_test::OutputCapture;

namespace {

// The count is global and takes in the fixtures as well, so only the difference between two calls
// means anything.
int ListedEntities() { return CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_count; }

// Deletes what a parser still holds, so that the model count tells what a refused read left.
int DrainQueues(CWMQParser& p)
{
    // Popping hands over ownership, hence the delete; a null pointer marks an empty queue and ends
    // its loop.
    int n = 0;
    while (CPointSet* e = p.PopPts()) { delete e; ++n; }
    while (CTriangulation* e = p.PopTri()) { delete e; ++n; }
    while (CNURBS_Curve* e = p.PopCrv()) { delete e; ++n; }
    while (CNURBS_Surface* e = p.PopSrf()) { delete e; ++n; }
    while (CLineSet* e = p.PopLin()) { delete e; ++n; }
    while (CVector* e = p.PopVec()) { delete e; ++n; }
    return n;
}

// Sound entities to write out. The point set goes first in most images, so that a refusal further
// on has an object already read to give up.
struct Victims {
    CPointSet before{2, 1, PTS_DATA_PTS};
    CTriangulation tri;
    CNURBS_Surface srf;
    CLineSet lin;
    Victims()
    {
        tri_test::Build(tri, tri_test::OctahedronData());
        // The name puts a VUV_BLOCK_NAME block into the image, which one of the damage cases looks
        // up and patches.
        tri.SetName("named mesh");
        srf.CheckSpace(4, 3, 3, 2);
        lin.CheckSpace(3);
    }
};

} // namespace

// Every prefix of a container: a warning or ZPK_GENERAL, never a crash, nothing left in the model
// beyond what the queues hold.
TEST(VuvHostile, ContainerCutAtEveryByte)
{
    Victims v;
    CVector vec(CPoint3d(0, 0, 0), CPoint3d(0, 1, 0), 2.0);
    const std::string full = Image({&v.before, &v.tri, &v.srf, &v.lin, &vec});
    OutputCapture out;
    // The whole image is left out: it reads without complaint, so the check for a report would
    // fail on it.
    for (std::size_t n = 1; n < full.size(); ++n) {
        out.Clear();
        // Taken anew for each prefix and before the parser exists, so each read is measured alone.
        const int listed = ListedEntities();
        CWMQParser p;
        const vuz_test::Thrown t = Catch([&] { Read(p, full.substr(0, n)); });
        const bool reported = !out.warnings.empty() || !out.shown.empty() || (t.thrown && t.reason == ZPK_GENERAL);
        ASSERT_TRUE(reported) << n;
        // Entities still queued are listed too, so they must be deleted before the counts are
        // compared.
        const int queued = DrainQueues(p);
        ASSERT_EQ(ListedEntities(), listed) << n << " queued " << queued;
    }
}

TEST(VuvHostile, RefusedObjectsLeaveQueueAndModel)
{
    Victims v;
    const std::string triImage = Image({&v.before, &v.tri});
    const std::string srfImage = Image({&v.before, &v.srf});
    const std::string linImage = Image({&v.before, &v.lin});
    auto recordOf = [](const std::string& b, uint32_t code) {
        for (const Block& k : Index(b))
            if (k.code == code)
                return k;
        return Block{};
    };
    // In these patches "offset" leads to an object's data and "at" to its 12-byte index record, so
    // at + 8 is the record's own offset field.
    const struct {
        const char* name;
        const std::string* image;
        std::function<void(std::string&)> patch;
    } cases[] = {
        {"point count 0x7FFFFFFF", &triImage,
         [&](std::string& b) { SetU32(b, recordOf(b, 3).offset, 0x7FFFFFFF); }},
        {"triangle count 0x7FFFFFFF", &triImage,
         [&](std::string& b) { SetU32(b, FindKind(Index(b), 2)->offset, 0x7FFFFFFF); }},
        {"offset beyond the end", &triImage, [&](std::string& b) { SetU32(b, recordOf(b, 3).at + 8, 0xFFFFFF00u); }},
        {"name count 100000", &triImage,
         [&](std::string& b) { SetU32(b, FindKind(Index(b), VUV_BLOCK_NAME)->offset, 100000); }},
        {"surface order above its control count", &srfImage,
         [&](std::string& b) { SetU32(b, recordOf(b, 13).offset + 8, 5); }},
        {"surface order 0", &srfImage, [&](std::string& b) { SetU32(b, recordOf(b, 13).offset + 12, 0); }},
        {"surface counts beyond the bytes left", &srfImage,
         [&](std::string& b) { SetU32(b, recordOf(b, 13).offset, 100000); }},
        {"line count beyond the bytes left", &linImage,
         [&](std::string& b) { SetU32(b, recordOf(b, 11).offset, 0x7FFFFFFF); }},
    };
    for (const auto& c : cases) {
        // Each case patches its own copy, so damage doesn't add up over cases that share an image.
        std::string b = *c.image;
        c.patch(b);
        const int listed = ListedEntities();
        CWMQParser p;
        const vuz_test::Thrown t = Catch([&] { Read(p, b); });
        EXPECT_TRUE(t.thrown) << c.name;
        EXPECT_EQ(t.reason, ZPK_GENERAL) << c.name;
        // Whole or not at all: the object read before is gone too, and nothing stays locked.
        EXPECT_EQ(DrainQueues(p), 0) << c.name;
        EXPECT_EQ(ListedEntities(), listed) << c.name;
    }
}

TEST(VuvHostile, ARefusedMeshObjectLeavesTheHeldMeshAsItWas)
{
    Victims v;
    std::string image = Image({&v.tri});
    const Block start = Index(image)[0];
    // The block starts with its count, so the first neighbour entry stands 4 bytes in; 0x7FFF is
    // far above the 8 triangles of an octahedron.
    SetU32(image, FindKind(Index(image), 3)->offset + 4, 0x7FFF); // a neighbour outside the mesh
    CTriangulation held;
    tri_test::Build(held, tri_test::OctahedronData());
    // Both meshes come from the same data; the cleared link sets the held one apart from the one
    // in the image.
    held.get_Tris(0).set_t(0, nullptr);
    const sMD5CheckSumValue crc = held.Debug.GetCRC();
    std::istringstream in(image);
    in.seekg(static_cast<std::streamoff>(start.at));
    sVUV_IndexBlock block{start.code, start.kind, start.offset};
    const vuz_test::Thrown t = Catch([&] { held.ImportVUV(in, block, 3); });
    // Called directly, the import gives its own reason, not the ZPK_GENERAL that the tests going
    // through ReadVUV expect.
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(held.Debug.GetCRC(), crc);
}

TEST(VuvHostile, CountMismatchesOnlyWarn)
{
    Victims v;
    // Gives the mesh an error array, so that the image has a block of kind 6 to patch below.
    v.tri.AllocErr();
    std::string b = Image({&v.tri});
    const std::vector<Block> idx = Index(b);
    // The patches change counts inside the data, not the index, so idx stays valid for both.
    // Neither 3 nor 2 fits an octahedron's 6 points or 8 triangles.
    SetU32(b, FindKind(idx, 3)->offset, 3);
    SetU32(b, FindKind(idx, 6)->offset, 2);
    OutputCapture out;
    CWMQParser p;
    ASSERT_TRUE(Read(p, b));
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Input file point count mis-match", "Input file point count mis-match"}));
    std::unique_ptr<CTriangulation> t(p.PopTri());
    // The mesh survives without the error values whose count was wrong.
    EXPECT_EQ(t->get_Error(), nullptr);
    EXPECT_NE(t->get_Tris(0).get_t1(), nullptr); // rebuilt
}
