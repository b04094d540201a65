/*
 * Drives the container reader and writer through their queues, their refusals and their handling
 * of damaged or older input. Most tests build the bytes of a container in memory with Image, patch
 * single words of the header or the index, and hand the result to Read. What was read waits in
 * queues, one for each kind of entity, until a Pop call passes it to the test, which then owns it.
 * Messages go to an OutputCapture, so a test can demand the exact warnings along with the entities
 * that survived.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Support/General/Parsers/tests/vuv_test_support.h"
#include "testing/allocation_meter.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace vuv_engine_test {

using namespace VUZ;
using namespace vuv_test;
using vuz_test::Catch;
using vuz_test::OutputCapture;

namespace {

// Reads the count of the static list header for T. Entities created by the test itself are in it,
// so the tests take a base value first and compare against base plus an expected number.
template <class T>
int Listed()
{
    return CParallelLinkListElement<T>::m_GlobalListHeader.m_count;
}

// Binary mode matters on platforms that translate line ends: the result is compared byte for byte
// with an image.
std::string ReadAll(const std::string& file)
{
    std::ifstream f(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// caller goes on to use it. An existing file is replaced.
void WriteAll(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Four control points on the x axis at 0, 1, 2 and 3, all of weight 1, with order 3. The knots
// stay as CheckSpace leaves them.
void Curve(CNURBS_Curve& c)
{
    c.CheckSpace(4, 3);
    for (int i = 0; i < 4; ++i)
        c.set_CtrlPts(i, CCtrlPoint(i, 0, 0, 1));
}

// The bytes of a version-1 container: a quad of two triangles whose status block has no count
// and 16-bit words, the second triangle hidden.
std::string VersionOneTriangulation()
{
    // Header of 540 zero bytes. Signature, version, record count and index offset are filled in,
    // the last three only at the end, when the place of the index is known.
    std::string b(540, '\0');
    std::memcpy(b.data(), "TavimoreVUV", 12);
    auto put = [&b](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto putf = [&b](float v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    // Each block's offset is the size of the string just before the block is appended. Here that
    // gives 540 for the points, 540 + 4 + 48 = 592 for the triangles, 592 + 4 + 24 = 620 for the
    // status words and 620 + 4 = 624 for the index.
    const uint32_t points = static_cast<uint32_t>(b.size());
    put(4);
    for (float p : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 1.f, 1.f, 0.f, 0.f, 1.f, 0.f})
        putf(p);
    const uint32_t tris = static_cast<uint32_t>(b.size());
    put(2);
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        put(k);
    const uint32_t status = static_cast<uint32_t>(b.size());
    // Bit 0 is the triangle's flag and bit 1 its show flag: 3 sets both, 1 leaves the second
    // triangle flagged but hidden.
    for (uint16_t w : {uint16_t(3), uint16_t(1)})
        b.append(reinterpret_cast<const char*>(&w), 2);
    const uint32_t index = static_cast<uint32_t>(b.size());
    // Four index records of three words: code, kind, offset. Code 3 opens the triangulation, code
    // 0 continues the open object and code 4 closes it.
    for (uint32_t v : {3u, 1u, points, 0u, 2u, tris, 0u, 8u, status, 4u, 0u, 0u})
        put(v);
    SetU32(b, 16, 1);
    // The record count has to match the four records above, as the reader takes the length of the
    // index from here.
    SetU32(b, 20, 4);
    SetU32(b, 24, index);
    return b;
}

} // namespace

TEST(VuvEngine, QueuesHandOutInFileOrder)
{
    OutputCapture out;
    // The differing sizes, 2 and 3 points, tell the two sets apart after reading. The curve is
    // pushed between them to show that the order is kept within one kind.
    CPointSet a(2, 1, PTS_DATA_PTS), b(3, 1, PTS_DATA_PTS);
    CNURBS_Curve c;
    Curve(c);
    TempDir dir;
    const std::string file = dir.File("three.vuv");
    CWMQParser w;
    w.PushEnts(&a);
    w.PushEnts(&c);
    w.PushEnts(&b);
    ASSERT_TRUE(w.ExportVUV(file.c_str(), CWMQ_Encryption_Key()));

    CWMQParser p;
    ASSERT_TRUE(p.ImportVUV(file.c_str()));
    EXPECT_EQ(p.GetCountImportPts(), 2);
    EXPECT_EQ(p.GetCountImportCrv(), 1);
    std::unique_ptr<CPointSet> first(p.PopPts()), second(p.PopPts());
    // An exhausted queue gives null, which is what a loop over Pop relies on to end.
    EXPECT_EQ(p.PopPts(), nullptr);
    EXPECT_EQ(first->GetSection(0).GetNumPts(), 2);
    EXPECT_EQ(second->GetSection(0).GetNumPts(), 3);
    std::unique_ptr<CNURBS_Curve> curve(p.PopCrv());
    EXPECT_NE(curve->LockedBy(), nullptr); // still the caller's
    EXPECT_FALSE(out.shown.empty());       // verbose: the version line and the properties
    EXPECT_EQ(out.shown[0], "VUV file format version: 3");

    // The single import keeps the rest of the file in the model, locked.
    const int points = Listed<CPointSet>(), curves = Listed<CNURBS_Curve>();
    // The result is the caller's, yet it is listed like any other entity. The list therefore grows
    // by two point sets, the returned one and the one left over, and by one curve.
    std::unique_ptr<CPointSet> single(CWMQParser::ImportSinglePts(file.c_str()));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetSection(0).GetNumPts(), 2);
    EXPECT_EQ(Listed<CPointSet>(), points + 2);
    EXPECT_EQ(Listed<CNURBS_Curve>(), curves + 1);
    // Down to points + 1, not points: the remaining one is held by single, which deletes it itself
    // at the end of the test.
    DeleteListedDownTo<CPointSet>(points + 1);
    DeleteListedDownTo<CNURBS_Curve>(curves);
    // Null comes back for this file of point sets and a curve, so no pointer leads to whatever was
    // loaded. The two deletions below therefore go by the list counts again.
    EXPECT_EQ(CWMQParser::ImportSingleEnts(file.c_str()), nullptr);
    DeleteListedDownTo<CPointSet>(points + 1);
    DeleteListedDownTo<CNURBS_Curve>(curves);
}

TEST(VuvEngine, UnlockAllReleasesWhatIsQueued)
{
    CPointSet a(2, 1, PTS_DATA_PTS);
    CWMQParser p;
    ASSERT_TRUE(Read(p, Image({&a})));
    // The call has to come before the pop, since it reaches only what is still queued. An entity
    // popped without it is still locked, as the curve in the test above shows.
    p.UnlockAll();
    std::unique_ptr<CPointSet> back(p.PopPts());
    EXPECT_EQ(back->LockedBy(), nullptr);
}

TEST(VuvEngine, ForeignAndShortInputIsRefused)
{
    OutputCapture out;
    CPointSet a(2, 1, PTS_DATA_PTS);
    std::string b = Image({&a});
    // One changed byte inside the 12-byte signature is enough for a refusal.
    b[3] = 'x';
    CWMQParser p;
    EXPECT_FALSE(Read(p, b));
    // A correct signature with nothing after it is refused too, with the same message. The
    // explicit length 12 keeps the terminating zero, which belongs to the signature.
    EXPECT_FALSE(Read(p, std::string("TavimoreVUV\0", 12)));
    EXPECT_EQ(p.GetCountImportPts(), 0);
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Import file signature mis-match", "Import file signature mis-match"}));

    out.Clear();
    // A file that cannot be opened gives two warnings, because the import goes on to the signature
    // check with no bytes to check.
    EXPECT_FALSE(p.ImportVUV("/nonexistent/none.vuv"));
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"Unable to open input file /nonexistent/none.vuv",
                                                      "Import file signature mis-match"}));
    CZPK_Array<char> empty;
    // An empty array counts as a wrong call rather than as bad data, so it throws where the inputs
    // above return false.
    EXPECT_EQ(Catch([&] { p.ReadVUV(empty); }).reason, ZPK_NULL_PARAMETER);
}

TEST(VuvEngine, NewerVersionsAndUnknownObjectsAreReadOn)
{
    CPointSet a(2, 1, PTS_DATA_PTS), b(3, 1, PTS_DATA_PTS);
    std::string img = Image({&a, &b});
    {
        std::string v4 = img;
        // Word 16 holds the format version. A higher number only brings a warning, and both point
        // sets are still read.
        SetU32(v4, 16, 4);
        OutputCapture out;
        CWMQParser p;
        ASSERT_TRUE(Read(p, v4));
        EXPECT_EQ(out.warnings, (std::vector<std::string>{"VUV format version 4 is newer than this reader (3); reading on."}));
        EXPECT_EQ(p.GetCountImportPts(), 2);
        std::unique_ptr<CPointSet> x(p.PopPts()), y(p.PopPts());
    }
    {
        // A record of code 5 between the two objects.
        std::vector<Block> idx = Index(img);
        // The index is the last part of an image, so everything before its offset is the header
        // and the data. The records are then appended one at a time to make room for an extra one.
        std::string b5 = img.substr(0, U32At(img, 24));
        for (std::size_t i = 0; i < idx.size(); ++i) {
            // Code 1 opens a point set. With i > 0 the first one is passed over, so the foreign
            // record lands exactly between the two objects. Offsets in the other records stay
            // valid because the data before the index does not move.
            if (i > 0 && idx[i].code == 1)
                b5.append("\x05\0\0\0\0\0\0\0\0\0\0\0", 12);
            b5.append(img, idx[i].at, 12);
        }
        // Without the raised count the reader would stop one record early and miss the end record
        // of the second object.
        SetU32(b5, 20, static_cast<uint32_t>(idx.size() + 1));
        OutputCapture out;
        CWMQParser p;
        ASSERT_TRUE(Read(p, b5));
        EXPECT_EQ(out.warnings, (std::vector<std::string>{"Unknown object type in VUV file"}));
        EXPECT_EQ(p.GetCountImportPts(), 2);
        std::unique_ptr<CPointSet> x(p.PopPts()), y(p.PopPts());
    }
    {
        // The last object without its end record.
        std::string cut = img.substr(0, img.size() - 12);
        SetU32(cut, 20, U32At(cut, 20) - 1);
        OutputCapture out;
        CWMQParser p;
        ASSERT_TRUE(Read(p, cut));
        EXPECT_EQ(out.shown, (std::vector<std::string>{"Warning: Premature end of file found. Aborting."}));
        EXPECT_EQ(p.GetCountImportPts(), 1);
        std::unique_ptr<CPointSet> x(p.PopPts());
    }
    {
        // Curves of a version no reader knows keep no control points.
        CNURBS_Curve c;
        Curve(c);
        std::string v4 = Image({&c});
        SetU32(v4, 16, 4);
        OutputCapture out;
        CWMQParser p;
        ASSERT_TRUE(Read(p, v4));
        // The first warning is the one about the newer version, the second comes from the curve
        // itself. The curve is still queued, only without the data of the file.
        ASSERT_EQ(out.warnings.size(), 2u);
        EXPECT_EQ(out.warnings[1], "Unsupported VUV format.");
        std::unique_ptr<CNURBS_Curve> back(p.PopCrv());
        EXPECT_EQ(back->GetNumCtrl(), CNURBS_Curve(nullptr).GetNumCtrl()); // as created
    }
}

TEST(VuvEngine, TriangulationObjectForms)
{
    {
        OutputCapture out;
        CWMQParser p;
        ASSERT_TRUE(Read(p, VersionOneTriangulation()));
        // Triangles 0 1 2 and 0 2 3 share the side between points 2 and 0. That is the third side
        // of triangle 0, so its third neighbour has to be triangle 1.
        std::unique_ptr<CTriangulation> t(p.PopTri());
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->GetNumTris(), 2);
        EXPECT_TRUE(t->get_Tris(0).GetTriShow().m_bShow);
        EXPECT_FALSE(t->get_Tris(1).GetTriShow().m_bShow);
        EXPECT_TRUE(t->get_Tris(1).get_flag());
        // No neighbour table in the file: rebuilt from the shared side.
        EXPECT_EQ(t->get_Tris(0).get_t3(), &t->get_Tris(1));
        EXPECT_TRUE(out.warnings.empty());
    }
    CTriangulation src;
    tri_test::Build(src, tri_test::Grid(2, 1, {})); // 6 points, 4 triangles
    src.get_Tris(0).GetTriShow().m_bShow = false;
    std::string img = Image({&src});
    const std::vector<Block> idx = Index(img);
    const Block* status = FindKind(idx, 8);
    ASSERT_NE(status, nullptr);
    // A version-3 status block is a 4-byte count and one 32-bit word for each triangle, 4 + 4 * 4
    // = 20 bytes. The words of triangles 0 and 1 are thus at offsets 4 and 8.
    EXPECT_EQ(BlockBytes(img, static_cast<std::size_t>(status - idx.data())), 4u + 4u * 4);
    EXPECT_EQ(U32At(img, status->offset + 4), 1u); // flag set, show flag clear
    EXPECT_EQ(U32At(img, status->offset + 8), 3u);
    {
        // Without its neighbour table the triangulation comes back with rebuilt neighbours.
        std::string b = img;
        // Kind 3 is the neighbour table. Changing the kind word, 4 bytes into its index record,
        // hides the table without moving any data.
        SetU32(b, FindKind(idx, 3)->at + 4, 4); // a table kind that is never read
        CWMQParser p;
        ASSERT_TRUE(Read(p, b));
        std::unique_ptr<CTriangulation> t(p.PopTri());
        // The neighbours are pointers into two different meshes, so they are compared as triangle
        // indexes, with -1 for an open side.
        for (int i = 0; i < src.GetNumTris(); ++i)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(t->get_Tris(i).get_t(k) ? t->Analyse.GetTriangleIndex(t->get_Tris(i).get_t(k)) : -1,
                          src.get_Tris(i).get_t(k) ? src.Analyse.GetTriangleIndex(src.get_Tris(i).get_t(k)) : -1);
    }
    {
        // A corner index beyond the points reads as point 0 after one warning.
        std::string b = img;
        // Past the 4-byte count and the first corner lies the second corner of triangle 0. With 6
        // points the valid indexes are 0 to 5, so 7 is out of range.
        SetU32(b, FindKind(idx, 2)->offset + 4 + 4, 7);
        OutputCapture out;
        CWMQParser p;
        ASSERT_TRUE(Read(p, b));
        std::unique_ptr<CTriangulation> t(p.PopTri());
        EXPECT_EQ(t->get_Tris(0).get_pt2(), &t->get_Pts(0));
        EXPECT_EQ(out.warnings, (std::vector<std::string>{"Bad point pointer within triangulation"}));
    }
}

TEST(VuvEngine, ExportFailuresKeepTheOldFileAndTheList)
{
    OutputCapture out;
    TempDir dir;
    CPointSet a(2, 1, PTS_DATA_PTS);
    CWMQParser w;
    w.PushEnts(&a);
    const std::string missing = dir.File("no/such/folder.vuv");
    EXPECT_FALSE(w.ExportVUV(missing.c_str(), CWMQ_Encryption_Key()));
    EXPECT_EQ(out.errors,
              (std::vector<std::string>{"Unable to open output file " + missing + ": No such file or directory"}));
    const std::string good = dir.File("good.vuv");
    // The failed export has not emptied the writer's list: the same writer, with nothing pushed
    // again, now writes the point set.
    ASSERT_TRUE(w.ExportVUV(good.c_str(), CWMQ_Encryption_Key()));
    EXPECT_EQ(ReadAll(good), Image({&a}));

    // A writer that throws (a section without points) leaves the target as it was.
    WriteAll(good, "old content");
    CPointSet broken(2, 1, PTS_DATA_PTS);
    broken.GetSection(0).CheckSpace(0, PTS_DATA_PTS);
    CWMQParser bad;
    bad.PushEnts(&a);
    // The good set is pushed first, so the export fails only at its second entity.
    bad.PushEnts(&broken);
    EXPECT_EQ(Catch([&] { bad.ExportVUV(good.c_str(), CWMQ_Encryption_Key()); }).reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(ReadAll(good), "old content");
    // One entry, good.vuv, also means that the failed export into the missing folder created
    // nothing here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1); // no temporary left
}

TEST(VuvEngine, PointSetDataWithoutPointsIsSkipped)
{
    CPointSet a(2, 1, PTS_DATA_PTS | PTS_DATA_NMS);
    std::string b = Image({&a});
    const std::vector<Block> idx = Index(b);
    // The normals record first: no section yet.
    std::string swapped = b;
    // Swaps kind and offset, bytes 4 to 11 of the two records, and leaves the codes in place. The
    // first record thus still opens the point set, but now brings the normals.
    std::memcpy(swapped.data() + idx[0].at + 4, b.data() + idx[1].at + 4, 8);
    std::memcpy(swapped.data() + idx[1].at + 4, b.data() + idx[0].at + 4, 8);
    OutputCapture out;
    CWMQParser p;
    ASSERT_TRUE(Read(p, swapped));
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"No points prior to normals in VUV file"}));
    std::unique_ptr<CPointSet> back(p.PopPts());
    // The normals are dropped, not kept for later: when the points arrive in the next record, the
    // section gets points only.
    EXPECT_EQ(back->GetSection(0).FindFlags(), static_cast<unsigned long>(PTS_DATA_PTS));
}

// Triangulations, curves and surfaces without data are refused by their writers.
TEST(VuvEngine, EmptyEntitiesComeBackEmpty)
{
    CPointSet points;
    CLineSet lines;
    CVector vector;
    // The name shows that the blocks common to all kinds are kept even when an object has no data.
    points.SetName("empty points");
    OutputCapture out;
    CWMQParser p;
    ASSERT_TRUE(Read(p, Image({&points, &lines, &vector})));
    EXPECT_EQ(out.warnings, std::vector<std::string>{});
    std::unique_ptr<CPointSet> back(p.PopPts());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetNumSec(), 0);
    EXPECT_EQ(std::string(back->GetName().GetString()), "empty points");
    std::unique_ptr<CLineSet> l(p.PopLin());
    std::unique_ptr<CVector> v(p.PopVec());
    EXPECT_NE(l, nullptr);
    EXPECT_NE(v, nullptr);
}

// Round trip of the kinds with knots or triangles while they hold none. Comparing a second image
// with the first also covers what the getters do not show.
TEST(VuvEngine, EmptyCurvesSurfacesAndMeshesAreWrittenAsTheyAreRead)
{
    CNURBS_Curve curve;
    CNURBS_Surface surface;
    CTriangulation mesh;
    curve.SetName("no knots");
    mesh.SetName("no points");
    OutputCapture out;
    const std::string image = Image({&curve, &surface, &mesh});
    CWMQParser p;
    ASSERT_TRUE(Read(p, image));
    EXPECT_EQ(out.warnings, std::vector<std::string>{});
    std::unique_ptr<CNURBS_Curve> c(p.PopCrv());
    std::unique_ptr<CNURBS_Surface> s(p.PopSrf());
    std::unique_ptr<CTriangulation> t(p.PopTri());
    ASSERT_TRUE(c && s && t);
    EXPECT_EQ(c->GetNumKnots(), 0);
    EXPECT_EQ(s->GetNumKnotsU(), 0);
    EXPECT_EQ(t->GetNumPts(), 0);
    EXPECT_EQ(std::string(c->GetName().GetString()), "no knots");
    EXPECT_EQ(std::string(t->GetName().GetString()), "no points");
    // What was read is written again, to the same bytes.
    EXPECT_EQ(Image({c.get(), s.get(), t.get()}), image);
}

// Uses a size below 1, which a whole number could not hold, and compares images so that the stored
// bytes are what counts.
TEST(VuvEngine, AFractionalRenderSizeIsWrittenAsItWasRead)
{
    CPointSet points(2, 1, PTS_DATA_PTS);
    points.SetRenderSize(0.5f);
    const std::string image = Image({&points});
    CWMQParser p;
    ASSERT_TRUE(Read(p, image));
    std::unique_ptr<CPointSet> back(p.PopPts());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Image({back.get()}), image);
}

TEST(VuvEngine, ManySmallMeshesTakeRoomForTheirCountsOnly)
{
    std::vector<std::unique_ptr<CTriangulation>> meshes;
    std::vector<CRealEntity*> entities;
    for (int i = 0; i < 100; ++i) {
        meshes.push_back(std::make_unique<CTriangulation>());
        tri_test::Build(*meshes.back(), {{{0, 0, float(i)}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}});
        entities.push_back(meshes.back().get());
    }
    const std::string image = Image(entities);
    // Frees the source meshes, so they do not count in the measurements. The raw pointers in
    // entities dangle from here on and must not be used again.
    meshes.clear();
    // What 100 empty entities hold, whatever a file gives them.
    long long bare = vuz_test::HeapInUse();
    // clear kept the capacity of the vector, so these pushes allocate no room for it and the
    // difference is that of the entities alone.
    for (int i = 0; i < 100; ++i)
        meshes.push_back(std::make_unique<CTriangulation>());
    bare = vuz_test::HeapInUse() - bare;
    meshes.clear();

    // Taken before the parser exists, so its queues count as part of what is held.
    const long long before = vuz_test::HeapInUse();
    CWMQParser p;
    ASSERT_TRUE(Read(p, image));
    const long long held = vuz_test::HeapInUse() - before;
    ASSERT_EQ(p.GetCountImportTri(), 100);
    // The data of the meshes within 4 times the file (the usual growth step: some 200 KB a mesh).
    EXPECT_LE(held - bare, 4 * static_cast<long long>(image.size())) << image.size();
    // Each popped mesh belongs to the caller, hence the delete. The loop ends on the null of the
    // empty queue.
    while (CTriangulation* t = p.PopTri()) {
        EXPECT_EQ(t->GetNumTris(), 1);
        delete t;
    }
}
} // namespace vuv_engine_test
