// Pontics: library pontics placed between their copings and set over the ridge, shapes cut above
// the ridge and closed underneath, the ridge lap through the add-in, library names, saving and
// replacing; on copings at the standard arch and generated ridges, ellipsoids and boxes.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/JawCurve.h"
#include "ZerevaRovo/Pontic.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace zr_test::core_names;
using Header = VUZ::CParallelLinkListHeader<CTriangulation>;

// What the element tells its observers: the operation's number when it starts, -1 when it ends.
class Announcements : public rzf::IElementObserver {
public:
    // The log belongs to the test and must outlive the observer. Starts and ends share one list,
    // so their order can be checked as well as their number.
    explicit Announcements(std::vector<int>* log) : m_log(log) {}
    void OnOperationStarted(rzf::eCurrentOperation operation) override { m_log->push_back(operation.ToInt()); }
    void OnOperationEnded() override { m_log->push_back(-1); }

private:
    std::vector<int>* m_log;
};

// The caller gets a bare pointer and must hand it to something that takes it over, such as the
// builder or Library. The cast gives the null its type, which picks the constructor taking a list
// header.
CTriangulation* NewEllipsoid(CPoint3f centre, CPoint3f axes, int splits = 3)
{
    auto* t = new CTriangulation(static_cast<Header*>(nullptr));
    addin_test::MakeEllipsoid(*t, centre, axes, splits);
    return t;
}

// A mesh without vertices gives 1e30, a height no real mesh here comes near.
float Lowest(const CTriangulation& t)
{
    float z = 1e30f;
    for (int i = 0; i < t.GetNumPts(); ++i)
        z = std::min(z, t.get_Pts(i).z);
    return z;
}

float Highest(const CTriangulation& t)
{
    float z = -1e30f;
    for (int i = 0; i < t.GetNumPts(); ++i)
        z = std::max(z, t.get_Pts(i).z);
    return z;
}

// The ordered edge points come back with one section for each boundary loop, so 0 means that the
// mesh is closed.
int OpenLoops(CTriangulation& t)
{
    VUZ::CPointSet loops(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    t.Extract.EdgePointsOrdered(&loops, false);
    return loops.GetNumSec();
}

class PonticCase : public zr_test::CoreCase {
protected:
    PonticCase()
    {
        // The core is initialised before it is fetched, and the jaw curve is set last because
        // SetArch works on the framework of the current case.
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        SetArch();
    }
    // The standard arch as the case's jaw curve: tooth n stands at StandardArchPoint(n - 1).
    void SetArch()
    {
        // The curve hangs on the framework, so a test that resets the case has to call SetArch
        // again before it asks for arch places.
        zr_test::ArchEntities arch;
        rzf::IDentalFramework* framework = rzf::IDentalFramework::GetFramework();
        framework->SetJawCurve(new rzd::CJawCurve(framework, &arch.points, &arch.curve));
    }
    static CPoint3f Arch(int tooth) { return rzd::CJawCurve::StandardArchPoint(true, tooth - 1); }

    std::string At(const char* name) const { return scratch.At(name); }

    // A coping tooth whose margin ring and dome (apex at top) stand at the point.
    rzf::ICoping* CopingAt(int number, CPoint3f at, float top = 1.5f)
    {
        rzf::ITooth* tooth = builder.Tooth(rzf::eToothType::ePrepCopingTooth, number);
        // The margin's radius follows the dome's height, 1.2 for the default top of 1.5, so a
        // taller coping also gets a wider margin.
        builder.Margin(tooth, zr_test::Ring(at, 0.8f * top, 16));
        rzf::ICoping* coping = builder.Coping(tooth);
        VUZ::CTriangulation* dome = zr_test::NewDome(top);
        dome->Modify.Translate(at);
        builder.Mesh(coping, dome);
        return coping;
    }
    // A pontic tooth with a ridge mesh (taken over).
    rzf::IPontic* PonticWithRidge(int number, CTriangulation* ridge, rzf::eElementType type = rzf::ePonticOnRidge,
                                  rzf::eToothType kind = rzf::eToothType::eRidgePonticTooth)
    {
        rzf::ITooth* tooth = builder.Tooth(kind, number);
        rzf::IPontic* pontic = builder.Pontic(tooth, type);
        // The ridge is an element of its own on the tooth, which lets a test put another in its
        // place without touching the pontic's mesh.
        rzf::IElement* r = tooth->SetRidge(new rzf::IElement(rzf::eRidgeOrSaddle, tooth));
        builder.Mesh(r, ridge);
        return pontic;
    }
    // A flat ridge square of 2 n^2 triangles at z = 0 about the point.
    static CTriangulation* FlatRidge(CPoint3f centre, float size = 20.0f, int n = 10)
    {
        // The height of the point passed in is dropped, so the ridge lies at z = 0 wherever the
        // arch point is, and the expected heights in the tests can be plain numbers. The default n
        // = 10 gives 200 triangles.
        centre.z = 0.0f;
        return zr_test::CaseBuilder::MakeSquare(centre, size, n);
    }
    // The mesh, named, written as the one triangulation of a VUV file (the mesh is freed).
    std::string Library(const char* file, CTriangulation* mesh, const char* name = "UR08_V1.0")
    {
        std::unique_ptr<CTriangulation> owned(mesh);
        // The name is written into the file with the mesh and is what the library check reads
        // later. The default suits tooth 8; for another tooth the caller must pass a name that
        // fits.
        owned->SetName(name);
        const std::string path = At(file);
        VUZ::CWMQParser::ExportSingleEnt(path.c_str(), owned.get(), VUZ::CWMQ_Encryption_Key());
        return path;
    }
    // Coping 7, pontic 8 over a flat ridge, coping 9, all at their arch points; the library pontic
    // an ellipsoid.
    rzf::IPontic* Bridge(CTriangulation* ridge = nullptr)
    {
        // The neighbours on both sides are what the placing and the height fit take their measure
        // from. The library ellipsoid is centred at (5, 5, 5), so a pontic that ends up at its
        // arch point must have been moved there.
        CopingAt(7, Arch(7));
        rzf::IPontic* pontic = PonticWithRidge(8, ridge ? ridge : FlatRidge(Arch(8)));
        CopingAt(9, Arch(9));
        pontic->SetLibraryPath(Library("p.vuv", NewEllipsoid(CPoint3f(5, 5, 5), CPoint3f(3, 2.5f, 3.5f))).c_str());
        return pontic;
    }

    zr_test::TestFolder scratch{"zr_pontic_"};
    rzd::IDentalCore* core = nullptr;
};

// ---- library names and files ----

TEST_F(PonticCase, LibraryNamesMustBeTheCurrentVersion)
{
    struct Row {
        int tooth;
        const char* name;
        int code;
    };
    // The number is padded to two digits, capitals count and the version must match exactly, so
    // UR8, ur08 and V1.1 are all outdated. The last two names follow the same pattern as the good
    // ones, yet teeth 33 and 0 are refused for their number. A code of -1 means that nothing was
    // thrown.
    const Row rows[] = {{8, "UR08_V1.0", -1},
                        {8, "UR8_V1.0", X::eOutdatedPonticFolder},
                        {8, "UR08_V1.1", X::eOutdatedPonticFolder},
                        {8, "ur08_V1.0", X::eOutdatedPonticFolder},
                        {9, "UR09_V1.0", -1},
                        {10, "UR10_V1.0", -1},
                        {23, "UR23_V1.0", -1},
                        {33, "UR33_V1.0", X::eInvalidToothNumber},
                        {0, "UR00_V1.0", X::eInvalidToothNumber}};
    for (const Row& r : rows) {
        std::unique_ptr<CTriangulation> mesh(zr_test::NewDome(1.0));
        mesh->SetName(r.name);
        EXPECT_EQ(CodeOf([&] { rzd::CheckLibraryPonticName(r.tooth, *mesh); }), r.code) << r.tooth << " " << r.name;
    }
}

TEST_F(PonticCase, VuvMeshesAreReadOnlyFromVuvFilesThatExist)
{
    std::unique_ptr<CTriangulation> mesh;
    // No p.stl exists in the folder either, so this code shows that the ending is checked before
    // the file is looked for.
    EXPECT_EQ(CodeOf([&] { rzd::LoadVuvMesh(At("p.stl").c_str(), mesh); }), X::eInvalidFilePath);
    EXPECT_EQ(CodeOf([&] { rzd::LoadVuvMesh(At("missing.vuv").c_str(), mesh); }), X::eFileNotFoundInPath);
    // The ending is matched without regard to case, and the mesh's name survives writing and
    // reading.
    const std::string path = Library("p.VUV", zr_test::NewDome(1.0));
    EXPECT_TRUE(rzd::LoadVuvMesh(path.c_str(), mesh));
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(mesh->GetName().GetString(), "UR08_V1.0");
}

// ---- library pontics ----

TEST_F(PonticCase, LibraryPonticIsPlacedHalfAMillimetreOverTheRidgeAndAnnounced)
{
    rzf::IPontic* pontic = Bridge();
    std::vector<int> log;
    // The observer is attached after the case is built, so the log holds nothing but what the
    // generation itself announces.
    pontic->AttachObserver(new Announcements(&log));
    ASSERT_TRUE(core->GeneratePontic(pontic));
    EXPECT_EQ(log, (std::vector<int>{rzf::eGeneratingPontic, -1}));

    const CTriangulation& mesh = *rzd::GetMainMesh(pontic);
    for (int t = 0; t < mesh.GetNumTris(); ++t)
        ASSERT_EQ(mesh.get_Tris(t).get_type(), 0) << t;
    // Copings at their arch points: the pontic stands at its own.
    const CPoint3f c = mesh.Extract.CentreOfMass();
    EXPECT_NEAR(c.x, Arch(8).x, 1e-3f);
    EXPECT_NEAR(c.y, Arch(8).y, 1e-3f);
    // The closest sampled vertex (every tenth) lies 0.5 over the ridge at z = 0.
    float sampled = 1e30f;
    // The loop takes the same every tenth vertex as the placing does. A vertex between the samples
    // may lie a little lower, which is why Lowest is not used here.
    for (int i = 0; i < mesh.GetNumPts(); i += 10)
        sampled = std::min(sampled, mesh.get_Pts(i).z);
    EXPECT_NEAR(sampled, 0.5f, 1e-5f);

    auto* base = dynamic_cast<rzd::IBaseVertices*>(pontic->GetMetaData(rzf::eBaseVertexData));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetValue(), 1);
    const rzf::PointArray<CPoint3f> v = base->GetVertices();
    ASSERT_EQ(v.count, mesh.GetNumPts());
    for (int i = 0; i < v.count; ++i) {
        // The base vertices are the mesh drawn in by half towards its centre of mass, in the same
        // order as the mesh's own vertices: one that lies 3 from the centre is stored at 1.5.
        const CPoint3f want = c + (mesh.get_Pts(i) - c) * 0.5f;
        ASSERT_NEAR(v.data[i].x, want.x, 1e-4f) << i;
        ASSERT_NEAR(v.data[i].z, want.z, 1e-4f) << i;
    }
    EXPECT_NE(pontic->GetMetaData(rzf::eVrtxIndexData), nullptr);
}

TEST_F(PonticCase, RefusalsComeBeforeAnythingAndSendNoEndAnnouncement)
{
    rzf::IPontic* pontic = Bridge();
    // The pontic already holds a mesh, and generating does not overwrite it: the call is refused
    // and the held mesh stays in place.
    builder.Mesh(pontic, zr_test::NewDome(1.0));
    CTriangulation* held = rzd::GetMainMesh(pontic);
    std::vector<int> log;
    pontic->AttachObserver(new Announcements(&log));
    EXPECT_EQ(CodeOf([&] { core->GeneratePontic(pontic); }), X::eSameMetaDataReInsert);
    // The start has gone out before the refusal and no -1 follows it, so an observer cannot count
    // on an end for each start.
    EXPECT_EQ(log, (std::vector<int>{rzf::eGeneratingPontic}));
    EXPECT_EQ(rzd::GetMainMesh(pontic), held);
    // GeneratePontic accepts any element by type, so a coping gets as far as the call and has to
    // be turned away there.
    rzf::ICoping* coping = Case().GetTooth(7)->GetCoping();
    EXPECT_EQ(CodeOf([&] { core->GeneratePontic(coping); }), X::eInvalidElementOperation);
}

TEST_F(PonticCase, RaysThatAllMissLeaveThePonticHalfAMillimetreOverItsFirstPosition)
{
    // The ridge lies far beside the pontic: its top sets the first height, no ray meets it.
    rzf::IPontic* pontic = Bridge(FlatRidge(Arch(8) + CPoint3f(40, 0, 0)));
    ASSERT_TRUE(core->GeneratePontic(pontic));
    // Here the true lowest vertex is exact, because the first height rests the mesh's lowest point
    // on the ridge's top at z = 0 and 0.5 is then added, with no sampled distance involved.
    EXPECT_FLOAT_EQ(Lowest(*rzd::GetMainMesh(pontic)), 0.5f);
}

TEST_F(PonticCase, HeightFitScalesOnlyAboveATenth)
{
    struct Row {
        float copingTop;
        float lowest, highest; // of the fitted pontic
    };
    // A 10 high box from 0.5 (the ridge is missed): tops 1.5 give s = 0.1 exactly, only a move.
    const Row rows[] = {{1.5f, -8.5f, 1.5f}, {3.5f, 0.5f, 3.5f}};
    // The box first stands from 0.5 to 10.5. Copings at 1.5 give s = (1.5 - 0.5) / 10 = 0.1, which
    // is not above a tenth, so the box keeps its height of 10 and moves down by 9, to -8.5 and
    // 1.5. Copings at 3.5 give s = 0.3, so the box shrinks to a height of 3 and its foot stays at
    // 0.5.
    for (const Row& r : rows) {
        // Each row needs a case of its own, since the teeth and the pontic of the last one would
        // be in the way. The order is fixed: reset, new builder, then the arch on the new
        // framework.
        zr_test::CaseBuilder::Reset();
        zr_test::CaseBuilder fresh;
        SetArch();
        CopingAt(7, Arch(7), r.copingTop);
        rzf::IPontic* pontic = PonticWithRidge(8, FlatRidge(Arch(8) + CPoint3f(40, 0, 0)));
        CopingAt(9, Arch(9), r.copingTop);
        auto* box = new CTriangulation(static_cast<Header*>(nullptr));
        box->Create.Cuboid(CPoint3f(-2, -2, 0), CPoint3f(2, 2, 10), 1);
        pontic->SetLibraryPath(Library("box.vuv", box).c_str());
        pontic->SetHeightFit(true);
        ASSERT_TRUE(core->GeneratePontic(pontic)) << r.copingTop;
        const CTriangulation& mesh = *rzd::GetMainMesh(pontic);
        EXPECT_NEAR(Lowest(mesh), r.lowest, 1e-5f) << r.copingTop;
        EXPECT_NEAR(Highest(mesh), r.highest, 1e-5f) << r.copingTop;
    }
}

TEST_F(PonticCase, OneSidedPonticTakesItsCopingsHeightAndItsOwnArchPoint)
{
    rzf::IPontic* pontic = PonticWithRidge(8, FlatRidge(Arch(8)));
    // The single neighbour stands off its arch point by (1.5, -1.0). The pontic must not follow
    // that shift: with one coping it takes the height of 4 from it but keeps its own place on the
    // arch.
    CopingAt(9, Arch(9) + CPoint3f(1.5f, -1.0f, 0.0f), 4.0f);
    pontic->SetLibraryPath(Library("p.vuv", NewEllipsoid(CPoint3f(0, 0, 0), CPoint3f(3, 2.5f, 3.5f))).c_str());
    pontic->SetHeightFit(true);
    ASSERT_TRUE(core->GeneratePontic(pontic));
    const CTriangulation& mesh = *rzd::GetMainMesh(pontic);
    EXPECT_NEAR(Highest(mesh), 4.0f, 1e-4f);
    EXPECT_NEAR(mesh.Extract.CentreOfMass().x, Arch(8).x, 1e-3f);
    EXPECT_NEAR(mesh.Extract.CentreOfMass().y, Arch(8).y, 1e-3f);
    EXPECT_NEAR(rzd::GetPonticTopHeight(*pontic), 4.0f, 1e-6f);
}

TEST_F(PonticCase, ArchPlaceIsMappedOntoTheCopingsOrTakenFromThePlacementPoint)
{
    const CPoint3f shift(1.0f, -0.5f, 0.0f);
    // Both copings are shifted alike, so mapping the arch onto them carries the pontic's place
    // along by the same shift.
    CopingAt(7, Arch(7) + shift);
    rzf::IPontic* pontic = PonticWithRidge(8, FlatRidge(Arch(8)));
    CopingAt(9, Arch(9) + shift);
    std::unique_ptr<CTriangulation> mesh(NewEllipsoid(CPoint3f(-3, 4, 1), CPoint3f(3, 2.5f, 3.5f)));
    ASSERT_TRUE(rzd::PlacePonticOnArch(mesh.get(), pontic));
    CPoint3f c = mesh->Extract.CentreOfMass();
    EXPECT_NEAR(c.x, Arch(8).x + shift.x, 1e-3f);
    EXPECT_NEAR(c.y, Arch(8).y + shift.y, 1e-3f);
    // Placing on the arch moves the mesh in x and y and leaves its height alone.
    EXPECT_NEAR(c.z, 1.0f, 1e-4f);

    // The placement point now wins over the copings, which are still there. Its z of 9 is not
    // used: the centre stays at z = 1.
    pontic->SetPlacementPoint(CPoint3f(2.0f, 3.0f, 9.0f));
    ASSERT_TRUE(rzd::PlacePonticOnArch(mesh.get(), pontic));
    c = mesh->Extract.CentreOfMass();
    EXPECT_NEAR(c.x, 2.0f, 1e-3f);
    EXPECT_NEAR(c.y, 3.0f, 1e-3f);
    EXPECT_NEAR(c.z, 1.0f, 1e-4f);
}

// ---- shapes over the ridge ----

class ShapeCase : public PonticCase {
protected:
    // An anatomical pontic on tooth 8 whose shape is the mesh (taken over), over the ridge.
    rzf::IPontic* Anatomical(CTriangulation* shape, CTriangulation* ridge = nullptr)
    {
        // The ridge is finer here than in the library tests, 800 triangles instead of 200 over the
        // same square.
        rzf::IPontic* pontic = PonticWithRidge(8, ridge ? ridge : FlatRidge(Arch(8), 20.0f, 20),
                                               rzf::eAnatomicalPonticOnRidge, rzf::eToothType::eAnatomPonticTooth);
        rzf::sPonticGenParams params;
        // With UseLibrary off, the shape comes from the tooth's pontic top and no library path is
        // needed. The pontic itself starts without a mesh, so generating is not refused for
        // holding one.
        params.UseLibrary = false;
        pontic->SetPonticGenParams(params);
        rzf::ITooth* tooth = pontic->GetTooth();
        builder.Mesh(tooth->SetPonticTop(new rzf::IPonticTop(tooth)), shape);
        return pontic;
    }
    static CTriangulation* ShapeAt(CPoint3f at, float z = 1.5f, CPoint3f axes = CPoint3f(3, 2.5f, 3))
    {
        // The height comes from z and not from the point. By default the ellipsoid runs from z =
        // -1.5 to 4.5, so a ridge at z = 0 passes through it and there is something to cut.
        return NewEllipsoid(CPoint3f(at.x, at.y, z), axes, 4);
    }
};

TEST_F(ShapeCase, ShapeIsCutAboveTheRidgeAndClosedUnderneath)
{
    rzf::IPontic* pontic = Anatomical(ShapeAt(Arch(8)));
    ASSERT_TRUE(core->GeneratePontic(pontic));
    CTriangulation& mesh = *rzd::GetMainMesh(pontic);
    // The cut leaves the shape open underneath, so no open loop here means that the closing
    // surface meets the whole cut edge.
    EXPECT_EQ(OpenLoops(mesh), 0);
    for (int t = 0; t < mesh.GetNumTris(); ++t)
        ASSERT_EQ(mesh.get_Tris(t).get_type(), 0) << t;
    // The underside reaches down towards the base point, 1.5 under the cut.
    EXPECT_LT(Lowest(mesh), 0.2f - 0.8f);
    // The shape's top is at 1.5 + 3 = 4.5 and must pass through the cut and the closing unchanged.
    EXPECT_NEAR(Highest(mesh), 4.5f, 0.1f);
    EXPECT_NE(pontic->GetMetaData(rzf::eBaseVertexData), nullptr);
}

TEST_F(ShapeCase, PieceWithTheMostVerticesIsKept)
{
    CTriangulation* shape = ShapeAt(Arch(8));
    // The second ellipsoid reaches from 5.5 to 8.5 beside the shape, which ends at 3, so they stay
    // apart after the cut. It is split once less and so has fewer vertices. Merged into one mesh,
    // they can be told apart only by how they connect.
    std::unique_ptr<CTriangulation> small(
        NewEllipsoid(CPoint3f(Arch(8).x + 7.0f, Arch(8).y, 1.0f), CPoint3f(1.5f, 1.5f, 1.5f), 3));
    shape->Merge.Ordered(*small, false);
    rzf::IPontic* pontic = Anatomical(shape);
    ASSERT_TRUE(core->GeneratePontic(pontic));
    const CTriangulation& mesh = *rzd::GetMainMesh(pontic);
    EXPECT_LT(mesh.Extract.CentreOfMass().x, Arch(8).x + 1.0f);
    // The limit of 4 lies between the big piece, which ends at 3, and the small one, so a single
    // vertex left over from the small piece would fail it.
    EXPECT_LT(const_cast<CTriangulation&>(mesh).GetMax().x, Arch(8).x + 4.0f);
}

TEST_F(ShapeCase, NothingAboveTheRidgeOrNoRidgeUnderTheBaseIsRefused)
{
    struct Row {
        float shapeZ;
        float ridgeShift; // of a small ridge along x from the shape
        int code;
    };
    // Below the ridge altogether; a ridge 6 mm aside is reached by stepping; one 15 mm aside is not.
    const Row rows[] = {
        {-5.0f, 0.0f, X::eWaxPontFailureNoSurface}, {1.5f, 6.0f, -1}, {1.5f, 15.0f, X::eInvalidOperation}};
    // At height -5 the shape reaches up to -2 and nothing of it is above the ridge. In the other
    // rows the cut succeeds, and the search for a ridge under the base decides the result.
    for (const Row& r : rows) {
        zr_test::CaseBuilder::Reset();
        zr_test::CaseBuilder fresh;
        SetArch();
        CTriangulation* ridge = r.ridgeShift == 0.0f ? FlatRidge(Arch(8))
                                                     : FlatRidge(Arch(8) + CPoint3f(r.ridgeShift, 0, 0), 4.0f, 4);
        rzf::IPontic* pontic = Anatomical(ShapeAt(Arch(8), r.shapeZ), ridge);
        EXPECT_EQ(CodeOf([&] { core->GeneratePontic(pontic); }), r.code) << r.shapeZ << " " << r.ridgeShift;
        // A failed generation must leave the pontic without a mesh, not with a half-finished one.
        EXPECT_EQ(rzd::GetMainMesh(pontic) != nullptr, r.code == -1);
    }
}

TEST_F(ShapeCase, UndersideNeedsOneBoundaryLoop)
{
    CTriangulation holed(static_cast<Header*>(nullptr));
    // The grid has its outer edge and the edge of its hole, so there is more than one loop and no
    // single rim to close.
    addin_test::MakeHoledGrid(holed);
    VUZ::CNURBS_Curve k(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr));
    k.Create.FromFourPoints(CPoint3f(1, 0, 1), CPoint3f(1, 0, 0.5f), CPoint3f(0.5f, 0, 0), CPoint3f(0, 0, 0), 3);
    // One curve serves as the profile on all four sides, which keeps the closing surface the same
    // all round.
    const VUZ::CNURBS_Curve* const profiles[4] = {&k, &k, &k, &k};
    CTriangulation out(static_cast<Header*>(nullptr));
    EXPECT_EQ(CodeOf([&] { rzd::ClosePonticUnderside(holed, profiles, CPoint3f(1, 0, 0), CPoint3f(4, 4, -2), &out); }),
              X::eWaxPontFailureMultipleEdges);

    // A rim of four points one edge from the base point: no ring between the loop and the base.
    CTriangulation cap(static_cast<Header*>(nullptr));
    addin_test::MakeDome(cap, 1.0, 4, 3);
    ASSERT_TRUE(rzd::ClosePonticUnderside(cap, profiles, CPoint3f(1, 0, 0), CPoint3f(0, 0, -1.6f), &out));
    // Twelve triangles are added to the cap's own: two for each of the four rim edges and one more
    // for each. The mesh out already went through the refused call above, so the exact count also
    // shows that nothing was left in it.
    EXPECT_EQ(out.GetNumTris(), cap.GetNumTris() + 2 * 4 + 4);
    EXPECT_EQ(OpenLoops(out), 0);
}

// ---- wax pontics ----

TEST_F(ShapeCase, WaxPonticsReadTheirShapeByFrameworkKindAndFileEnding)
{
    struct Row {
        rzf::eDentalFrameworkType type;
        const char* file;
        int code;
    };
    // The two standard rows differ in the file's ending alone and show that it decides whether the
    // shape is read. The bridge and ZUDE rows have a good file and fail for their framework.
    const Row rows[] = {{rzf::eStandardFramework, "w.vuv", -1},
                        {rzf::eStandardFramework, "w.txt", X::eInvalidFilePath},
                        {rzf::eBridgeFramework, "w.vuv", X::eInvalidPtrExp},
                        {rzf::eZUDEFramework, "w.vuv", X::eInvalidOperation}};
    for (const Row& r : rows) {
        zr_test::CaseBuilder::Reset();
        // The framework is made by hand because its type changes from row to row. It must exist
        // before SetArch, which hangs the jaw curve on it.
        rzf::IFramework::InitFramework(r.type);
        rzf::DezidaOptions::InitDezidaOptions();
        SetArch();
        rzf::IPontic* pontic = PonticWithRidge(8, FlatRidge(Arch(8), 20.0f, 20), rzf::eWaxPonticOnRidge,
                                               rzf::eToothType::eRidgeWaxPonticTooth);
        rzf::sPonticGenParams params;
        params.UseLibrary = false;
        pontic->SetPonticGenParams(params);
        rzf::ITooth* tooth = pontic->GetTooth();
        rzf::IPonticTop* top = tooth->SetPonticTop(new rzf::IPonticTop(tooth));
        const std::string path = Library(r.file, ShapeAt(Arch(8)));
        // The top gets a path but no mesh, so the generator has to read the shape from the file.
        top->SetFilePath(path.c_str());
        // A locked partition and a tooth not yet cut: a bridge framework cuts the wax-up first,
        // and this case has no full wax-up to cut.
        tooth->AttachMetaData(new rzd::CPartSetMetaData(rzf::PointArray<CPoint3f>{}, true));
        EXPECT_EQ(CodeOf([&] { core->GeneratePontic(pontic); }), r.code) << r.type.ToInt() << " " << r.file;
    }
}

TEST_F(ShapeCase, FullWaxupCaseDropsTheOldMeshWithItsSharedRecord)
{
    Case().SetFullWaxupCase(true);
    rzf::IPontic* pontic = PonticWithRidge(8, FlatRidge(Arch(8), 20.0f, 20), rzf::eWaxPonticOnRidge,
                                           rzf::eToothType::eRidgeWaxPonticTooth);
    rzf::sPonticGenParams params;
    params.UseLibrary = false;
    pontic->SetPonticGenParams(params);
    // In a full wax-up case a mesh already on the pontic does not stop the generation; it is
    // dropped first. The library pontic above was refused in that state.
    rzd::SetMainMesh(pontic, zr_test::NewDome(1.0));
    rzf::ITooth* tooth = pontic->GetTooth();
    // All of the wax shape lies under the ridge: the new pontic fails after the old one went.
    builder.Mesh(tooth->SetPonticTop(new rzf::IPonticTop(tooth)), ShapeAt(Arch(8), -5.0f));
    EXPECT_EQ(CodeOf([&] { core->GeneratePontic(pontic); }), X::eWaxPontFailureNoSurface);
    // The old mesh went before the new shape was found to be unusable, so after this failure the
    // pontic has neither. A caller who wants the old mesh back must have kept it.
    EXPECT_EQ(pontic->GetMetaData(rzf::eInterMainMeshData), nullptr);
    EXPECT_EQ(pontic->GetMetaData(rzf::eVrtxIndexData), nullptr);

    builder.Mesh(tooth->GetPonticTop(), ShapeAt(Arch(8)));
    // A mesh is put on the pontic again so that the successful run also starts with an old one to
    // drop.
    rzd::SetMainMesh(pontic, zr_test::NewDome(1.0));
    EXPECT_TRUE(core->GeneratePontic(pontic));
}

// ---- ridge lap, library save and replacement ----

TEST_F(PonticCase, RidgeLapReshapesAWorkingCopyAndKeepsThePonticOnAnyFailure)
{
    CTriangulation* ridge = new CTriangulation(static_cast<Header*>(nullptr));
    addin_test::MakeRidge(*ridge);
    ridge->Modify.Translate(Arch(8).x, Arch(8).y, 0.0f);
    rzf::IPontic* pontic = PonticWithRidge(8, ridge);
    // The ellipsoid is centred at z = 4 and reaches 3 down, so its lowest point starts near z = 1.
    builder.Mesh(pontic, NewEllipsoid(CPoint3f(Arch(8).x, Arch(8).y, 4.0f), CPoint3f(2.5f, 2.0f, 3.0f), 4));
    rzd::AttachSharedMesh(pontic);
    CTriangulation* held = rzd::GetMainMesh(pontic);
    const float before = Lowest(*held);

    // A value of 2.5 is refused where 0.2 succeeds further down. The same mesh object with the
    // same lowest point shows that the pontic was left alone.
    EXPECT_FALSE(core->RidgeLapPontic(pontic, 2.5f));
    EXPECT_EQ(rzd::GetMainMesh(pontic), held);
    EXPECT_EQ(Lowest(*held), before);

    // A flat ridge: the tool throws for want of a bottom run.
    rzf::IElement* flat = pontic->GetTooth()->SetRidge(new rzf::IElement(rzf::eRidgeOrSaddle, pontic->GetTooth()));
    builder.Mesh(flat, FlatRidge(Arch(8)));
    // The exception does not reach the caller: RidgeLapPontic answers false, just as for the
    // refused value, and the held mesh is unchanged.
    EXPECT_FALSE(core->RidgeLapPontic(pontic, 0.2f));
    EXPECT_EQ(rzd::GetMainMesh(pontic), held);
    EXPECT_EQ(Lowest(*held), before);

    // The first ridge was replaced by the flat one, so an equal one is built anew for the run that
    // should succeed.
    CTriangulation* again = new CTriangulation(static_cast<Header*>(nullptr));
    addin_test::MakeRidge(*again);
    again->Modify.Translate(Arch(8).x, Arch(8).y, 0.0f);
    builder.Mesh(pontic->GetTooth()->SetRidge(new rzf::IElement(rzf::eRidgeOrSaddle, pontic->GetTooth())), again);
    EXPECT_TRUE(core->RidgeLapPontic(pontic, 0.2f));
    // The mesh is fetched again and held is not read any more, because a successful lap may put
    // another mesh in its place.
    CTriangulation* lapped = rzd::GetMainMesh(pontic);
    ASSERT_NE(lapped, nullptr);
    EXPECT_GT(Lowest(*lapped), before + 0.5f);
    auto* base = dynamic_cast<rzd::IBaseVertices*>(pontic->GetMetaData(rzf::eBaseVertexData));
    ASSERT_NE(base, nullptr);
    // The base vertices must be made again for the lapped mesh, or their count would no longer
    // match its vertices.
    EXPECT_EQ(base->GetVertices().count, lapped->GetNumPts());
}

TEST_F(PonticCase, SavedPonticIsCentredAtTheOriginAndTheAnswerIsTurnedRound)
{
    rzf::IPontic* pontic = PonticWithRidge(8, FlatRidge(Arch(8)));
    builder.Mesh(pontic, NewEllipsoid(Arch(8) + CPoint3f(0, 0, 3), CPoint3f(3, 2, 2.5f)));
    pontic->SetLibraryPath(At("saved.vuv").c_str());
    // False means that the pontic was saved, as the file read back next proves. The path into a
    // folder that does not exist gives true. A caller who reads the result as success gets it
    // backwards.
    EXPECT_FALSE(core->SavePonticToLibrary(pontic));
    std::unique_ptr<CTriangulation> read(VUZ::CWMQParser::ImportSingleTri(At("saved.vuv").c_str()));
    ASSERT_NE(read, nullptr);
    const CPoint3f c = read->Extract.CentreOfMass();
    // The pontic stood at its arch point with its centre 3 up. The file holds it about the origin,
    // so it can be placed at another point by a plain move.
    EXPECT_NEAR(c.x, 0.0f, 1e-3f);
    EXPECT_NEAR(c.y, 0.0f, 1e-3f);
    EXPECT_NEAR(c.z, 0.0f, 1e-3f);

    pontic->SetLibraryPath(At("no/such/folder/saved.vuv").c_str());
    EXPECT_TRUE(core->SavePonticToLibrary(pontic));

    // No jaw curve: the save does not make one.
    Case().SetJawCurve(nullptr);
    // A missing jaw curve throws instead of giving true, so callers face two kinds of failure.
    EXPECT_EQ(CodeOf([&] { core->SavePonticToLibrary(pontic); }), X::eInvalidPtrExp);
    EXPECT_EQ(Case().GetJawCurve(), nullptr);
}

TEST_F(PonticCase, ReplacedPonticStandsAtItsPlacementPoint)
{
    rzf::IPontic* pontic = PonticWithRidge(8, FlatRidge(Arch(8)));
    const std::string path = Library("r.vuv", NewEllipsoid(CPoint3f(0, 0, 0), CPoint3f(3, 2, 2.5f)));
    // The file is good here; what is missing is the placement point, and without one there is
    // nowhere to put the replacement.
    EXPECT_EQ(CodeOf([&] { core->ReplacePontic(pontic, path.c_str()); }), X::eInvalidOperation);
    pontic->SetPlacementPoint(CPoint3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(CodeOf([&] { core->ReplacePontic(pontic, At("r.stl").c_str()); }), X::eInvalidFilePath);
    EXPECT_EQ(CodeOf([&] { core->ReplacePontic(pontic, At("gone.vuv").c_str()); }), X::eFileNotFoundInPath);
    // None of the three refusals may leave a mesh behind.
    EXPECT_EQ(rzd::GetMainMesh(pontic), nullptr);

    pontic->SetStandardLibrary(true);
    ASSERT_TRUE(core->ReplacePontic(pontic, path.c_str()));
    const CPoint3f c = rzd::GetMainMesh(pontic)->Extract.CentreOfMass();
    EXPECT_NEAR(c.x, 1.0f, 1e-3f);
    EXPECT_NEAR(c.y, 2.0f, 1e-3f);
    // Here the point's z counts too: the centre goes to z = 3, whereas PlacePonticOnArch takes
    // just x and y from the same point.
    EXPECT_NEAR(c.z, 3.0f, 1e-3f);
    EXPECT_NE(pontic->GetMetaData(rzf::eBaseVertexData), nullptr);
}

} // namespace
