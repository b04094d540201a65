/*
 * Fixes the bytes of the container format and checks that entities survive writing and reading. A
 * Fill helper sets up an entity with telling values and an ExpectSame helper compares it with the
 * one read back, allowing for the values that the format keeps as floats. Model joins one entity
 * of each kind for the round trip through a file and through memory. Further tests measure blocks,
 * inspect the index records and rebuild older headers from a version-3 image to see that they are
 * still read.
 */
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Support/General/Parsers/tests/vuv_test_support.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace vuv_format_test {

using namespace VUZ;
using namespace vuv_test;
using vuz_test::OutputCapture;

namespace {

// The nine kinds of point data that FillPointSet fills and that must all come back. Flags of a
// source section are masked with it before the comparison.
constexpr unsigned long kStoredKinds = PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CUV | PTS_DATA_CPT | PTS_DATA_CNM |
                                       PTS_DATA_COL | PTS_DATA_ERR | PTS_DATA_VEL | PTS_DATA_IND;

// Gives two sections of three points with all nine kinds. The base value is 10 * s + i, so the
// points carry 0, 1, 2 and 10, 11, 12: point 2 of section 1 lies at (12, 12.5, -12), and data read
// into the wrong section or place shows up.
void FillPointSet(CPointSet& ps)
{
    ps.CheckSpace(2, 3, kStoredKinds);
    for (int s = 0; s < 2; ++s) {
        CPointSet_Section& sec = ps.GetSection(s);
        for (int i = 0; i < 3; ++i) {
            const float f = static_cast<float>(10 * s + i);
            sec.set_Pts(i, CPoint3f(f, f + 0.5f, -f));
            sec.set_Nms(i, CPoint3f(0, 0, 1));
            sec.set_CUV(i, CPoint2f(f / 7, 0.25f));
            sec.set_CPt(i, CPoint3f(f, 1, 2));
            sec.set_CNm(i, CPoint3f(1, 0, 0));
            sec.set_Col(i, CPoint3f(0.1f, 0.2f, f));
            sec.set_Err(i, f * 0.001);
            sec.set_Vel(i, -f);
            sec.set_Ind(i, 100 + i);
        }
    }
}

// The sizes are asserted first because the loops index both sets by the counts of the first. A
// failed ASSERT leaves only this helper; the calling test runs on.
void ExpectSamePointSet(const CPointSet& a, const CPointSet& b)
{
    ASSERT_EQ(a.GetNumSec(), b.GetNumSec());
    for (int s = 0; s < a.GetNumSec(); ++s) {
        const CPointSet_Section &x = a.GetSection(s), &y = b.GetSection(s);
        ASSERT_EQ(x.GetNumPts(), y.GetNumPts());
        // Only the source side is masked: a kind that the reader adds on its own makes this fail.
        EXPECT_EQ(x.FindFlags() & kStoredKinds, y.FindFlags());
        for (int i = 0; i < x.GetNumPts(); ++i) {
            EXPECT_EQ(x.get_Pts(i), y.get_Pts(i));
            EXPECT_EQ(x.get_Nms(i), y.get_Nms(i));
            EXPECT_EQ(x.get_CUV(i), y.get_CUV(i));
            EXPECT_EQ(x.get_CPt(i), y.get_CPt(i));
            EXPECT_EQ(x.get_CNm(i), y.get_CNm(i));
            EXPECT_EQ(x.get_Col(i), y.get_Col(i));
            EXPECT_EQ(x.get_Err(i), y.get_Err(i));
            EXPECT_EQ(x.get_Vel(i), y.get_Vel(i));
            EXPECT_EQ(x.get_Ind(i), y.get_Ind(i));
        }
    }
}

// Flag, show state and type are changed in three different triangles, one each, so values mixed up
// between them do not cancel out. The mesh needs at least four triangles.
void FillTriangulation(CTriangulation& t)
{
    tri_test::Build(t, tri_test::OctahedronData());
    // Errors have to be allocated before set_Error can store them.
    t.AllocErr();
    for (int i = 0; i < t.GetNumPts(); ++i)
        t.set_Error(i, 0.5 * i);
    t.get_Tris(1).set_flag(false);
    t.get_Tris(2).GetTriShow().m_bShow = false;
    t.get_Tris(3).set_type(7);
}

// Corners and neighbours are pointers into each mesh's own arrays, so they are turned into indexes
// before they are compared.
void ExpectSameTriangulation(const CTriangulation& a, const CTriangulation& b)
{
    ASSERT_EQ(a.GetNumPts(), b.GetNumPts());
    ASSERT_EQ(a.GetNumTris(), b.GetNumTris());
    for (int i = 0; i < a.GetNumPts(); ++i) {
        EXPECT_EQ(a.get_Pts(i), b.get_Pts(i));
        EXPECT_EQ(a.get_Error(i), b.get_Error(i));
    }
    for (int i = 0; i < a.GetNumTris(); ++i) {
        const CTriangle &x = a.get_Tris(i), &y = b.get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(a.Analyse.GetPointIndex(x.get_pt(k)), b.Analyse.GetPointIndex(y.get_pt(k)));
            // A side must be open in both or in neither. Only then may the index of the neighbour
            // be asked for.
            ASSERT_EQ(x.get_t(k) == nullptr, y.get_t(k) == nullptr);
            if (x.get_t(k)) {
                EXPECT_EQ(a.Analyse.GetTriangleIndex(x.get_t(k)), b.Analyse.GetTriangleIndex(y.get_t(k)));
            }
        }
        EXPECT_EQ(x.get_flag(), y.get_flag());
        EXPECT_EQ(x.GetTriShow().m_bShow, y.GetTriShow().m_bShow);
        EXPECT_EQ(x.get_type(), y.get_type());
    }
}

// Five control points of order 4 need 5 + 4 = 9 knots. The knot 0.1 has no exact float, so it
// comes back changed, while the weights 1, 2, 1, 2, 1 come back exactly.
void FillCurve(CNURBS_Curve& c)
{
    c.CheckSpace(5, 4);
    const double knots[] = {0, 0, 0, 0, 0.1, 1, 1, 1, 1};
    for (int i = 0; i < 9; ++i)
        c.set_Knots(i, knots[i]);
    for (int i = 0; i < 5; ++i)
        c.set_CtrlPts(i, CCtrlPoint(i, i * i * 0.5, 1.0 / 3, 1 + i % 2));
    c.SetClosed(true);
}

// Expects the rounding instead of tolerating it: the source value is cast to float and back, and
// the result must match to the last bit. The weights are compared without a cast, so they must be
// values that a float can hold.
void ExpectSameCurve(const CNURBS_Curve& a, const CNURBS_Curve& b)
{
    ASSERT_EQ(a.GetNumCtrl(), b.GetNumCtrl());
    ASSERT_EQ(a.GetOrder(), b.GetOrder());
    EXPECT_EQ(a.IsClosed(), b.IsClosed());
    EXPECT_EQ(a.IsNonRational(), b.IsNonRational());
    EXPECT_EQ(a.IsPeriodic(), b.IsPeriodic());
    for (int i = 0; i < a.GetNumKnots(); ++i)
        EXPECT_EQ(static_cast<double>(static_cast<float>(a.get_Knots(i))), b.get_Knots(i));
    for (int i = 0; i < a.GetNumCtrl(); ++i) {
        EXPECT_EQ(static_cast<double>(static_cast<float>(a.get_CtrlPts(i).y)), b.get_CtrlPts(i).y);
        EXPECT_EQ(a.get_CtrlPts(i).w, b.get_CtrlPts(i).w);
    }
}

// Each control point carries its own u and v as x and y, and z is 0.1 * u * v, mostly not exact as
// a float. The knots stay as CheckSpace leaves them. Only periodicity in V is set.
void FillSurface(CNURBS_Surface& s, int nu, int nv, int orderU, int orderV)
{
    s.CheckSpace(static_cast<unsigned>(nu), static_cast<unsigned>(nv), static_cast<unsigned>(orderU),
                 static_cast<unsigned>(orderV));
    for (int v = 0; v < nv; ++v)
        for (int u = 0; u < nu; ++u)
            s.set_CtrlPts(u, v, CCtrlPoint(u, v, 0.1 * u * v, 1.0));
    s.SetPeriodicInV(true);
}

// All four sizes are asserted before any knot or control point is read by index. Knots and control
// points are expected rounded to float, as for curves.
void ExpectSameSurface(const CNURBS_Surface& a, const CNURBS_Surface& b)
{
    ASSERT_EQ(a.GetNumCtrlU(), b.GetNumCtrlU());
    ASSERT_EQ(a.GetNumCtrlV(), b.GetNumCtrlV());
    ASSERT_EQ(a.GetOrderU(), b.GetOrderU());
    ASSERT_EQ(a.GetOrderV(), b.GetOrderV());
    EXPECT_EQ(a.IsPeriodicInV(), b.IsPeriodicInV());
    for (int i = 0; i < a.GetNumKnotsU(); ++i)
        EXPECT_EQ(static_cast<double>(static_cast<float>(a.GetKnotVectorU()[i])), b.GetKnotVectorU()[i]);
    for (int v = 0; v < a.GetNumCtrlV(); ++v)
        for (int u = 0; u < a.GetNumCtrlU(); ++u)
            EXPECT_EQ(static_cast<double>(static_cast<float>(a.get_CtrlPts(u, v).z)), b.get_CtrlPts(u, v).z);
}

void FillLineSet(CLineSet& l)
{
    l.CheckSpace(2);
    l.set_Lines(0, CLineSegment3f(CPoint3f(0, 0, 0), CPoint3f(1, 2, 3)));
    l.set_Lines(1, CLineSegment3f(CPoint3f(-1, 0, 0), CPoint3f(4, 5, 6)));
    l.set_Normals(1, CPoint3f(0, 1, 0));
}

void ExpectSameLineSet(const CLineSet& a, const CLineSet& b)
{
    ASSERT_EQ(a.GetNumLines(), b.GetNumLines());
    for (int i = 0; i < a.GetNumLines(); ++i) {
        EXPECT_EQ(a.get_Lines(i).start, b.get_Lines(i).start);
        EXPECT_EQ(a.get_Lines(i).end, b.get_Lines(i).end);
        EXPECT_EQ(a.get_Normals(i), b.get_Normals(i));
    }
}

// No cast to float here: origin, direction and magnitude have to come back exactly.
void ExpectSameVector(const CVector& a, const CVector& b)
{
    EXPECT_EQ(a.GetOrigin(), b.GetOrigin());
    EXPECT_EQ(a.GetDirection(), b.GetDirection());
    EXPECT_EQ(a.GetMagnitude(), b.GetMagnitude());
    EXPECT_EQ(a.IsAnnotated(), b.IsAnnotated());
    EXPECT_EQ(a.GetViewScale(), b.GetViewScale());
}

// Compares record by record, so a scaling followed by a translation must come back as two records
// of the same kinds, not as one combined matrix.
void ExpectSameTransform(const CTransform& a, const CTransform& b)
{
    ASSERT_EQ(a.GetNumMatrices(), b.GetNumMatrices());
    for (int i = 0; i < a.GetNumMatrices(); ++i) {
        EXPECT_EQ(a.GetRecord(i).m_eKind, b.GetRecord(i).m_eKind);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(a.GetRecord(i).m_Matrix.m[r][c], b.GetRecord(i).m_Matrix.m[r][c]);
    }
}

// Compares what all kinds share: name, render settings and meta data. An entity that was never
// renamed must not pass its name on, so in that case the two names have to differ.
void ExpectSameCommunal(const CRealEntity& a, const CRealEntity& b)
{
    EXPECT_EQ(a.IsRenamed(), b.IsRenamed());
    if (a.IsRenamed()) {
        EXPECT_EQ(std::string(a.GetName().GetString()), std::string(b.GetName().GetString()));
    } else {
        EXPECT_NE(std::string(a.GetName().GetString()), std::string(b.GetName().GetString()));
    }
    EXPECT_EQ(a.GetRenderType(), b.GetRenderType());
    EXPECT_EQ(a.GetRenderDetails(), b.GetRenderDetails());
    EXPECT_EQ(a.GetRenderSize(), b.GetRenderSize());
    ASSERT_EQ(a.GetMetaDataSize(), b.GetMetaDataSize());
    // memcmp is called only for a size above zero, so entities without meta data never hand it a
    // pointer.
    if (a.GetMetaDataSize() > 0) {
        EXPECT_EQ(std::memcmp(a.GetMetaData(), b.GetMetaData(), static_cast<std::size_t>(a.GetMetaDataSize())), 0);
    }
}

// One of every kind, some renamed, some with meta data and render settings of their own.
struct Model {
    CPointSet ps;
    CTriangulation tri;
    CNURBS_Curve crv;
    CNURBS_Surface srf;
    CLineSet lin;
    CVector vec{CPoint3d(1, 2, 3), CPoint3d(0, 0, 2), 4.5};
    CTransform tran;

    // The surface, line set, vector and transform keep their own default names, so both branches
    // of ExpectSameCommunal are used.
    Model()
    {
        FillPointSet(ps);
        FillTriangulation(tri);
        FillCurve(crv);
        FillSurface(srf, 4, 3, 3, 2);
        FillLineSet(lin);
        vec.Annotate(true);
        vec.SetViewScale(0.75f);
        tran.AddScaMatrix(2, 3, 4);
        tran.AddTraMatrix(1, -2, 0.5);
        ps.SetName("scan one");
        tri.SetName("jaw");
        crv.SetName("margin line");
        // sizeof counts 4 + 1 + 4 + 1 = 10 bytes, with a zero in the middle. The meta data must
        // therefore be stored by length, since a string copy would stop after 4. The vector takes
        // just those first 4, without a terminator.
        const char meta[] = "meta\0data";
        tri.SetMetaData(meta, sizeof meta);
        vec.SetMetaData(meta, 4);
        tri.SetRenderType(RENDER_SOLID);
        tri.SetRenderDetails(true);
        // The fraction is there to be lost: 2.7 comes back as 2.
        tri.SetRenderSize(2.7f);
        ps.SetRenderSize(5.0f);
    }
    // The pointers refer to the members, so they are good only as long as the Model. Their order
    // is the order of writing.
    std::vector<CRealEntity*> All() { return {&ps, &tri, &crv, &srf, &lin, &vec, &tran}; }
};

// Empties all queues of the parser and compares each entity with its source. The counts are
// asserted first because the popped pointers are used without a null check. The parser cannot be
// checked a second time.
void ExpectModelRead(Model& m, CWMQParser& p)
{
    ASSERT_EQ(p.GetCountImportPts(), 1);
    ASSERT_EQ(p.GetCountImportTri(), 1);
    ASSERT_EQ(p.GetCountImportCrv(), 1);
    ASSERT_EQ(p.GetCountImportSrf(), 1);
    ASSERT_EQ(p.GetCountImportLin(), 1);
    ASSERT_EQ(p.GetCountImportVec(), 1);
    ASSERT_EQ(p.GetCountImportTran(), 1);
    // Each of the seven kinds has a queue of its own, so nothing may be left in the general one.
    EXPECT_EQ(p.GetCountImportEnts(), 0);
    std::unique_ptr<CPointSet> ps(p.PopPts());
    std::unique_ptr<CTriangulation> tri(p.PopTri());
    std::unique_ptr<CNURBS_Curve> crv(p.PopCrv());
    std::unique_ptr<CNURBS_Surface> srf(p.PopSrf());
    std::unique_ptr<CLineSet> lin(p.PopLin());
    std::unique_ptr<CVector> vec(p.PopVec());
    std::unique_ptr<CTransform> tran(p.PopTran());
    EXPECT_EQ(p.PopEnts(), nullptr);
    ExpectSamePointSet(m.ps, *ps);
    ExpectSameTriangulation(m.tri, *tri);
    ExpectSameCurve(m.crv, *crv);
    ExpectSameSurface(m.srf, *srf);
    ExpectSameLineSet(m.lin, *lin);
    ExpectSameVector(m.vec, *vec);
    ExpectSameTransform(m.tran, *tran);
    const std::vector<std::pair<CRealEntity*, CRealEntity*>> pairs = {
        {&m.ps, ps.get()}, {&m.tri, tri.get()}, {&m.crv, crv.get()}, {&m.srf, srf.get()},
        {&m.lin, lin.get()}, {&m.vec, vec.get()}, {&m.tran, tran.get()}};
    for (auto [a, b] : pairs)
        ExpectSameCommunal(*a, *b);
    EXPECT_EQ(tri->GetRenderSize(), 2); // written truncated
}

} // namespace

TEST(VuvFormat, EmptyContainerIsTheHeaderAlone)
{
    const std::string b = Image({});
    // The header is 28 bytes of signature and words followed by 512 more, together 540.
    ASSERT_EQ(b.size(), 540u);
    EXPECT_EQ(std::string(b.data(), 12), std::string("TavimoreVUV\0", 12));
    EXPECT_EQ(U32At(b, 12), 0u);
    EXPECT_EQ(U32At(b, 16), 3u);
    EXPECT_EQ(U32At(b, 20), 0u);
    // The index offset equals the size of the image: with no records the index starts, and ends,
    // right behind the header.
    EXPECT_EQ(U32At(b, 24), 540u);
    for (std::size_t i = 28; i < 540; ++i)
        ASSERT_EQ(b[i], 0) << i;

    OutputCapture out;
    CWMQParser p;
    EXPECT_TRUE(Read(p, b));
    EXPECT_TRUE(out.warnings.empty());
    // An empty container is read successfully and queues nothing; it is no error.
    EXPECT_EQ(p.GetCountImportPts() + p.GetCountImportTri() + p.GetCountImportTran(), 0);
}

TEST(VuvFormat, EveryKindRoundTripsThroughFileAndImage)
{
    OutputCapture out;
    Model m;
    TempDir dir;
    const std::string file = dir.File("model.vuv");
    {
        // The inner block ends the writer before the file is read back.
        CWMQParser w;
        for (CRealEntity* e : m.All())
            w.PushEnts(e);
        ASSERT_TRUE(w.ExportVUV(file.c_str(), CWMQ_Encryption_Key()));
    }
    CWMQParser fromFile;
    ASSERT_TRUE(fromFile.ImportVUV(file.c_str()));
    ExpectModelRead(m, fromFile);

    // The model is unchanged by the export, so it can be written a second time, now to memory, and
    // serve as the reference for both readings.
    const std::string image = Image(m.All());
    std::ifstream f(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), image); // a file and an image are the same bytes
    CWMQParser fromImage;
    ASSERT_TRUE(Read(fromImage, image));
    ExpectModelRead(m, fromImage);
    EXPECT_TRUE(out.warnings.empty());
}

TEST(VuvFormat, KnotsComeBackAsFloatsAndHighOrdersReadBack)
{
    CNURBS_Curve c(nullptr);
    FillCurve(c);
    CNURBS_Surface s(nullptr);
    // Order 60 needs at least 60 control points, hence 60 by 3, which makes 60 + 60 = 120 knots in
    // U.
    FillSurface(s, 60, 3, 60, 2);
    CWMQParser p;
    ASSERT_TRUE(Read(p, Image({&c, &s})));
    std::unique_ptr<CNURBS_Curve> crv(p.PopCrv());
    std::unique_ptr<CNURBS_Surface> srf(p.PopSrf());
    // This is the double value of the float nearest to 0.1.
    EXPECT_EQ(crv->get_Knots(4), 0.100000001490116119384765625);
    ExpectSameSurface(s, *srf);
    EXPECT_EQ(srf->GetOrderU(), 60);
}

TEST(VuvFormat, DataBlockSizes)
{
    CTransform tran;
    // Three matrices make three records of 136 bytes after a 4-byte count, 412 bytes in all.
    tran.AddScaMatrix(2, 2, 2);
    tran.AddTraMatrix(1, 2, 3);
    tran.AddScaMatrix(1, 1, 3);
    CNURBS_Curve crv(nullptr);
    crv.CheckSpace(5, 4);
    CLineSet lin;
    FillLineSet(lin);
    CVector vec(CPoint3d(0, 0, 0), CPoint3d(1, 0, 0), 2.0);
    CNURBS_Surface srf(nullptr);
    srf.CheckSpace(4, 4, 4, 4);
    const struct {
        CRealEntity* entity;
        std::size_t bytes;
    } cases[] = {{&tran, 4 + 3 * 136}, {&crv, 32 + 36 + 80}, {&lin, 76}, {&vec, 61}, {&srf, 40 + 32 + 32 + 256}};
    for (const auto& c : cases) {
        const std::string b = Image({c.entity});
        EXPECT_EQ(BlockBytes(b, 0), c.bytes);
    }
    // The display scale of a vector stands unaligned at byte 57.
    vec.SetViewScale(1.5f);
    const std::string b = Image({&vec});
    float scale;
    // Copied bytewise, as a float must not be read through a pointer to an odd address.
    std::memcpy(&scale, b.data() + Index(b)[0].offset + 57, 4);
    EXPECT_EQ(scale, 1.5f);
}

TEST(VuvFormat, IndexOrderOfPointSetsAndCommunalBlocks)
{
    CPointSet one(3, 1, PTS_DATA_PTS);
    std::vector<Block> idx = Index(Image({&one}));
    // A set without a name of its own and without meta data has three records: points, render
    // settings and the end. The end record has code 2 and neither kind nor offset.
    ASSERT_EQ(idx.size(), 3u);
    EXPECT_EQ(idx[0].code, 1u);
    EXPECT_EQ(idx[0].kind, 1u);
    EXPECT_EQ(idx[0].offset, 540u);
    EXPECT_EQ(idx[1].kind, VUV_BLOCK_RENDER);
    EXPECT_EQ(idx[2].code, 2u);
    EXPECT_EQ(idx[2].kind, 0u);
    EXPECT_EQ(idx[2].offset, 0u);

    CPointSet two(3, 2, PTS_DATA_PTS);
    idx = Index(Image({&two}));
    EXPECT_EQ(idx[0].code, 1u);
    // The points of the second section follow under code 0, which continues the open object; a
    // second code 1 would begin another point set.
    EXPECT_EQ(idx[1].code, 0u);
    EXPECT_EQ(idx[1].kind, 1u);

    // Errors created before normals are still written after them.
    CPointSet mixed(2, 1, PTS_DATA_PTS | PTS_DATA_ERR);
    mixed.GetSection(0).CheckSpace(2, PTS_DATA_NMS);
    mixed.SetName("own name");
    const char meta[3] = {1, 2, 3};
    mixed.SetMetaData(meta, 3);
    idx = Index(Image({&mixed}));
    // Three data blocks, then name, render settings and meta data, and the end record: seven.
    ASSERT_EQ(idx.size(), 7u);
    const uint32_t kinds[] = {1, 2, 3, VUV_BLOCK_NAME, VUV_BLOCK_RENDER, VUV_BLOCK_METADATA, 0};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(idx[i].kind, kinds[i]) << i;
}

// The communal reader takes kind 7 in a point set and kind 9 in a triangulation as name blocks.
TEST(VuvFormat, OldNameKindsAreReadAsNames)
{
    CPointSet ps(2, 1, PTS_DATA_PTS);
    ps.SetName("old points");
    CTriangulation tri;
    tri_test::Build(tri, tri_test::OctahedronData());
    tri.SetName("old mesh");
    // Pairs each entity with the old kind number for its name block. The numbers are valid only
    // within their own object type, so they cannot be exchanged.
    for (auto [entity, kind] : {std::pair<CRealEntity*, uint32_t>{&ps, 7u}, {&tri, 9u}}) {
        std::string b = Image({entity});
        const auto blocks = Index(b);
        const Block* name = FindKind(blocks, VUV_BLOCK_NAME);
        ASSERT_NE(name, nullptr);
        // Only the kind word changes. The offset beside it still leads to the same name text.
        SetU32(b, name->at + 4, kind);
        OutputCapture out;
        CWMQParser p;
        ASSERT_TRUE(Read(p, b));
        // One branch is cast to the base class because pointers to two different entity classes
        // have no common type in a conditional expression.
        std::unique_ptr<CRealEntity> back(kind == 7 ? static_cast<CRealEntity*>(p.PopPts()) : p.PopTri());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back->GetName().GetString()), std::string(entity->GetName().GetString()));
        EXPECT_TRUE(out.warnings.empty());
    }
}

TEST(VuvFormat, ContainerKeyField)
{
    CPointSet ps(2, 1, PTS_DATA_PTS);
    const std::string plain = Image({&ps});
    EXPECT_EQ(plain, Image({&ps}));
    EXPECT_EQ(std::string(plain.data() + 284, 40), std::string(40, '\0'));
    CWMQ_Encryption_Key other;
    ASSERT_TRUE(other.SetKey("practice key 7"));
    const std::string keyed = Image({&ps}, other);
    // The same key gives the same bytes each time, so keyed images can be compared whole as well.
    EXPECT_EQ(keyed, Image({&ps}, other));
    EXPECT_NE(std::string(keyed.data() + 284, 40), std::string(40, '\0'));
    // Only the key field differs: the data stays in the clear.
    EXPECT_EQ(keyed.substr(0, 284), plain.substr(0, 284));
    // The key field covers bytes 284 to 323, so the comparison resumes at 284 + 40 = 324.
    EXPECT_EQ(keyed.substr(324), plain.substr(324));
    CWMQParser p;
    ASSERT_TRUE(Read(p, keyed));
    std::unique_ptr<CPointSet> back(p.PopPts());
    EXPECT_EQ(back->GetSection(0).get_Pts(1), ps.GetSection(0).get_Pts(1));
}

namespace {

// A container of one object whose version-3 data block is given another header: the header's
// fields at the places of the older forms, knots and control points as written.
std::string OlderForm(const std::string& v3, int version, int headerBytes, int v3HeaderBytes,
                      const std::vector<std::pair<int, int>>& moves, const std::vector<std::pair<int, double>>& doubles)
{
    // Relies on the object's first record being its data block and on the last record of the index
    // being its end record.
    const std::vector<Block> idx = Index(v3);
    const std::size_t start = idx[0].offset, bytes = BlockBytes(v3, 0);
    // Everything that moves and doubles do not set keeps the filler 0x55, so a field taken from a
    // wrong place gives an odd number rather than a harmless zero.
    std::string header(static_cast<std::size_t>(headerBytes), '\x55');
    // Moves are pairs of byte positions, old header from the version-3 one, for 4-byte fields. The
    // doubles are given as position and value, since they are not taken from the version-3 block.
    for (auto [from, to] : moves)
        std::memcpy(header.data() + to, v3.data() + start + from, 4);
    for (auto [at, value] : doubles)
        std::memcpy(header.data() + at, &value, 8);
    std::string b(540, '\0');
    std::memcpy(b.data(), v3.data(), 540);
    SetU32(b, 16, static_cast<uint32_t>(version));
    b += header;
    // Appends what follows the version-3 header unchanged. For the curve below that is 148 - 32 =
    // 116 bytes, so with a 68-byte header the index starts at 540 + 68 + 116 = 724.
    b.append(v3, start + static_cast<std::size_t>(v3HeaderBytes), bytes - static_cast<std::size_t>(v3HeaderBytes));
    const uint32_t index = static_cast<uint32_t>(b.size());
    // Only the data record and the end record are written. Name and render records of the source
    // are left out, and the data always starts at 540, right after the container header.
    for (uint32_t v : {idx[0].code, 1u, 540u, idx.back().code, 0u, 0u})
        b.append(reinterpret_cast<const char*>(&v), 4);
    SetU32(b, 20, 2);
    SetU32(b, 24, index);
    return b;
}

} // namespace

TEST(VuvFormat, OlderCurveAndSurfaceForms)
{
    CNURBS_Surface s(nullptr);
    FillSurface(s, 4, 3, 3, 2);
    // Version 2: the fit parameters come from the file; the flags are bytes 68 ... 72.
    std::string v2 = OlderForm(Image({&s}), 2, 192, 40, {{0, 52}, {4, 56}, {8, 60}, {12, 64}, {16, 68}},
                               {{144, 0.5}, {152, 0.25}, {160, 2.0}, {168, 4.0}, {176, 8.0}});
    // 540 is where the block starts, so this is byte 72 of the older header. Byte 72 and the four
    // before it have to be set by hand, or they would keep the filler or the word moved from place
    // 16.
    std::memset(v2.data() + 540 + 72, 1, 1);  // periodic in V
    std::memset(v2.data() + 540 + 68, 0, 4);  // the other flags clear
    CWMQParser p;
    ASSERT_TRUE(Read(p, v2));
    std::unique_ptr<CNURBS_Surface> back(p.PopSrf());
    ASSERT_NE(back, nullptr);
    ExpectSameSurface(s, *back);
    // The first and the last of the five doubles, from bytes 144 and 176, are checked.
    EXPECT_EQ(back->GetAlpha(), 0.5);
    EXPECT_EQ(back->GetOmega(), 8.0);
    // Written again and read back, the fit parameters are the defaults of a new surface.
    CWMQParser again;
    ASSERT_TRUE(Read(again, Image({back.get()})));
    std::unique_ptr<CNURBS_Surface> third(again.PopSrf());
    EXPECT_EQ(third->GetAlpha(), CNURBS_Surface(nullptr).GetAlpha());

    CNURBS_Curve c(nullptr);
    FillCurve(c);
    // Only bytes 12 to 23 of the 68 are set, from three words of the newer header. The rest is
    // filler, and the curve must still compare equal, flags included.
    const std::string v1 = OlderForm(Image({&c}), 1, 68, 32, {{0, 12}, {4, 16}, {8, 20}}, {});
    CWMQParser q;
    ASSERT_TRUE(Read(q, v1));
    std::unique_ptr<CNURBS_Curve> curve(q.PopCrv());
    ASSERT_NE(curve, nullptr);
    ExpectSameCurve(c, *curve);
}

} // namespace vuv_format_test
