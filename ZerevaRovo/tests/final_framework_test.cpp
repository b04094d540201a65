// The final framework: a single unit copied, units and connectors stitched as a balanced tree with
// the heap held to two passes (on two threads as on one), the stitcher's failures, the meta data of
// the final element, and the ZUDE case with its model pins (stitched, measured, failures written to the case folder).
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/ElementFiles.h"
#include "ZerevaRovo/FinalFramework.h"
#include "support/core_case.h"
#include "testing/allocation_meter.h"
#include "testing/meshes/cylinder_bridge.h"
#include "testing/mesh_digest.h"
#include "testing/output_capture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace final_framework_test {
namespace {

using namespace zr_test::core_names;
using TriHeader = VUZ::CParallelLinkListHeader<CTriangulation>;
using PtsHeader = VUZ::CParallelLinkListHeader<CPointSet>;

CTriangulation* NewBox(float x, float size = 3.0f, int splits = 6)
{
    auto* t = new CTriangulation(static_cast<TriHeader*>(nullptr));
    const float h = size / 2.0f;
    t->Create.Cuboid(CPoint3f(x - h, -h, 0.0f), CPoint3f(x + h, h, size), splits);
    return t;
}

// A closed cylinder along x from a to b, off the boxes' grid lines.
CTriangulation* NewBar(float a, float b, float radius = 0.6f, float size = 0.2f)
{
    auto* t = new CTriangulation(static_cast<TriHeader*>(nullptr));
    t->Create.Cylinder(CPoint3f(a, 0.013f, 1.521f), CPoint3f(b, 0.013f, 1.521f), radius, size);
    t->Modify.SetAllTypes(6);
    return t;
}

std::set<int> TypesOf(const CTriangulation& t)
{
    std::set<int> types;
    for (int i = 0; i < t.GetNumTris(); ++i)
        types.insert(t.get_Tris(i).get_type());
    return types;
}

// The kinds of meta data attached to an element, in attach order.
class AttachLog : public rzf::IElementObserver {
public:
    explicit AttachLog(std::vector<int>* log) : m_log(log) {}
    void OnAttachMetaData(rzf::eMetaDataType type) override { m_log->push_back(type.ToInt()); }

private:
    std::vector<int>* m_log;
};

class FinalCase : public zr_test::CoreCase {
protected:
    FinalCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        final = builder.Final();
    }

    // A unit at x: a coping (a prep-coping tooth) or a pontic.
    rzf::ICoreUnit* Unit(int number, bool coping, CTriangulation* mesh)
    {
        rzf::ICoreUnit* unit = nullptr;
        if (coping)
            unit = builder.Coping(builder.Tooth(rzf::eToothType::ePrepCopingTooth, number));
        else
            unit = builder.Pontic(builder.Tooth(rzf::eToothType::eRidgePonticTooth, number));
        builder.Mesh(unit, mesh);
        units.push_back(unit);
        return unit;
    }

    // A connector from unit i to unit i + 1 with the mesh.
    void Connect(std::size_t i, CTriangulation* mesh)
    {
        rzf::ICoreUnit* a = units[i];
        connectors.push_back(std::make_unique<rzf::IConnector>(a->GetTooth(), units[i + 1]->GetTooth()));
        rzf::IConnector* k = connectors.back().get();
        builder.Mesh(k, mesh);
        if (auto* c = dynamic_cast<rzf::ICoping*>(a))
            c->SetConnector(k);
        else
            dynamic_cast<rzf::IPontic*>(a)->SetConnector(k);
    }

    // n units 4 apart along x (copings, a pontic in the middle of three or more), joined by bars.
    void Bridge(int n)
    {
        for (int i = 0; i < n; ++i)
            Unit(3 + i, !(n >= 3 && i == n / 2), NewBox(4.0f * static_cast<float>(i)));
        for (int i = 0; i + 1 < n; ++i)
            Connect(static_cast<std::size_t>(i), NewBar(4.0f * static_cast<float>(i) + 1.0f,
                                                        4.0f * static_cast<float>(i) + 3.0f));
    }

    // Two copings joined by the bar: the code the build fails with; nothing may be attached.
    int StitchFailure(CTriangulation* bar)
    {
        Unit(3, true, NewBox(0.0f));
        Unit(4, true, NewBox(4.0f));
        Connect(0, bar);
        const int code = CodeOf([&] { core->CreateFinalFramework(); });
        EXPECT_EQ(final->GetNumOfMetaData(), 0);
        return code;
    }

    std::vector<CTriangulation*> UnitMeshes() const
    {
        std::vector<CTriangulation*> meshes;
        for (std::size_t i = 0; i < units.size(); ++i) {
            meshes.push_back(rzd::GetMainMesh(units[i]));
            if (i < connectors.size())
                meshes.push_back(rzd::GetMainMesh(connectors[i].get()));
        }
        return meshes;
    }

    rzd::IDentalCore* core = nullptr;
    rzf::IElement* final = nullptr;
    std::vector<rzf::ICoreUnit*> units;
    std::vector<std::unique_ptr<rzf::IConnector>> connectors;
};

TEST_F(FinalCase, OneUnitIsCopiedWithTypesOneAndThreeAndItsMetaDataInOrder)
{
    CTriangulation* box = NewBox(0.0f);
    const int n = box->GetNumTris();
    int inner = 0;
    for (int i = 0; i < n; ++i) {
        const int type = i % 3 == 0 ? 1 : i % 3 == 1 ? 5 : 0;
        box->get_Tris(i).set_type(type);
        inner += type != 0 ? 1 : 0;
    }
    Unit(3, true, box);
    std::vector<int> log;
    final->AttachObserver(new AttachLog(&log));

    ASSERT_EQ(core->CreateFinalFramework(), 0);
    CTriangulation* mesh = rzd::GetMainMesh(final);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh, box);
    EXPECT_EQ(mesh->GetNumTris(), n);
    EXPECT_EQ(mesh->GetNumPts(), box->GetNumPts());
    EXPECT_EQ(TypesOf(*mesh), (std::set<int>{1, 3}));
    int ones = 0;
    for (int i = 0; i < n; ++i)
        ones += mesh->get_Tris(i).get_type() == 1 ? 1 : 0;
    EXPECT_EQ(ones, inner);
    // No seam smoothing: the points are the unit's.
    EXPECT_EQ(mesh->GetMin(), box->GetMin());
    EXPECT_EQ(mesh->GetMax(), box->GetMax());

    EXPECT_EQ(log, (std::vector<int>{rzf::eMetaDataType(rzf::eInterMainMeshData).ToInt(),
                                      rzf::eMetaDataType(rzf::eVrtxIndexData).ToInt(),
                                      rzf::eMetaDataType(rzf::eBaseVertexData).ToInt()}));
    auto* shared = dynamic_cast<rzd::ISharedMesh*>(final->GetMetaData(rzf::eMetaDataType::eVrtxIndexData));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetInnerSurfaceIndex(), rzd::MaxIndexOutsideType3(*mesh));
    auto* base = dynamic_cast<rzd::IBaseVertices*>(final->GetMetaData(rzf::eMetaDataType::eBaseVertexData));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetValue(), 0);
    EXPECT_EQ(base->GetVertices().count, mesh->GetNumPts());
}

TEST_F(FinalCase, FiveMeshesStitchAsABalancedTree)
{
    Bridge(3);
    std::vector<std::size_t> left;
    const auto merged = rzd::StitchUnitsPairwise(UnitMeshes(), [&](int, std::size_t n) { left.push_back(n); });
    // (u1 + c12), (u2 + c23) and a copy of u3; then two; then one.
    EXPECT_EQ(left, (std::vector<std::size_t>{3, 2, 1}));
    ASSERT_NE(merged, nullptr);

    ASSERT_EQ(core->CreateFinalFramework(), 0);
    CTriangulation* mesh = rzd::GetMainMesh(final);
    ASSERT_NE(mesh, nullptr);
    EXPECT_NEAR(mesh->GetMin().x, -1.5f, 1e-3f);
    EXPECT_NEAR(mesh->GetMax().x, 9.5f, 1e-3f);
    EXPECT_EQ(TypesOf(*mesh), std::set<int>{3});
    // The pontic's own mesh keeps the type it took.
    EXPECT_EQ(TypesOf(*rzd::GetMainMesh(units[1])), std::set<int>{0});
}

TEST_F(FinalCase, AnOverlapReachingATerminateTypeIsAMarginIntersection)
{
    CTriangulation* bar = NewBar(1.0f, 3.0f);
    bar->Modify.SetAllTypes(5);
    EXPECT_EQ(StitchFailure(bar), X(X::eStitchingFailureMarginIntersect).ToInt());
}

TEST_F(FinalCase, MeshesApartDoNotOverlap)
{
    EXPECT_EQ(StitchFailure(NewBar(20.0f, 22.0f)), X(X::eStitchingFailureModelsNotOverlaping).ToInt());
}

TEST_F(FinalCase, AnyOtherStitchResultIsAnAlgorithmFailure)
{
    CTriangulation* bar = NewBar(1.0f, 3.0f);
    bar->Reset(); // no triangles: result 8
    EXPECT_EQ(StitchFailure(bar), X(X::eStitchingFailureAlgorithmFailed).ToInt());
}

TEST_F(FinalCase, OfTwoFailingPairsInOnePassTheFirstInListOrderIsReported)
{
    // Pairs of one pass are stitched side by side: the failure told is still the earlier pair's.
    const auto failing = [](bool apartFirst) {
        std::vector<std::unique_ptr<CTriangulation>> owned;
        for (int k = 0; k < 2; ++k) {
            const float x = 8.0f * static_cast<float>(k);
            owned.emplace_back(NewBox(x));
            if ((k == 0) == apartFirst) {
                owned.emplace_back(NewBar(x + 20.0f, x + 22.0f));
            } else {
                owned.emplace_back(NewBar(x + 1.0f, x + 3.0f));
                owned.back()->Modify.SetAllTypes(5);
            }
        }
        std::vector<CTriangulation*> meshes;
        for (const auto& m : owned)
            meshes.push_back(m.get());
        return CodeOf([&] { rzd::StitchUnitsPairwise(meshes); });
    };
    EXPECT_EQ(failing(true), X(X::eStitchingFailureModelsNotOverlaping).ToInt());
    EXPECT_EQ(failing(false), X(X::eStitchingFailureMarginIntersect).ToInt());
}

TEST_F(FinalCase, AFailureInTheSecondPassFreesEveryIntermediateMesh)
{
    // Pass 1 joins each of the first two units to its bar; the two results do not meet.
    Unit(3, true, NewBox(0.0f));
    Unit(4, true, NewBox(8.0f));
    Unit(5, true, NewBox(12.0f));
    Connect(0, NewBar(1.0f, 2.5f));
    Connect(1, NewBar(9.0f, 11.0f));
    const std::vector<CTriangulation*> own = UnitMeshes();
    std::vector<int> counts;
    for (const CTriangulation* m : own)
        counts.push_back(m->GetNumTris());

    const long long before = vuz_test::HeapInUse();
    EXPECT_EQ(CodeOf([&] { core->CreateFinalFramework(); }), X(X::eStitchingFailureModelsNotOverlaping).ToInt());
    const long long after = vuz_test::HeapInUse();
    // One stitched pair of these meshes takes far more than the slack allowed here.
    EXPECT_LT(after - before, 64 * 1024);
    EXPECT_EQ(final->GetNumOfMetaData(), 0);
    const std::vector<CTriangulation*> still = UnitMeshes();
    ASSERT_EQ(still, own);
    for (std::size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(still[i]->GetNumTris(), counts[i]) << i;
}

TEST_F(FinalCase, TheHeapHoldsAtMostTwoPasses)
{
    if (vuz_test::HeapInUse() == 0)
        GTEST_SKIP() << "the heap cannot tell under a sanitizer";
    Bridge(8);
    const std::vector<CTriangulation*> meshes = UnitMeshes();
    const long long base = vuz_test::HeapInUse();
    std::vector<long long> held;
    const auto merged = rzd::StitchUnitsPairwise(meshes, [&](int, std::size_t) {
        held.push_back(vuz_test::HeapInUse() - base);
    });
    ASSERT_EQ(held.size(), 4u);
    // Each pass's meshes replace the last pass's: the union of all the units never grows to a
    // multiple of itself.
    for (std::size_t k = 1; k < held.size(); ++k)
        EXPECT_LT(held[k], held[0] + held[0] / 2) << k;
}

// The stitched bridge and the finished framework, bit for bit, as first recorded: a faster stitch
// must make the same meshes, points, links, types and order included.
TEST(FinalFrameworkMesh, ABridgeStitchesAndSmoothsToTheRecordedMesh)
{
    struct Row {
        int units;
        double triangles;
        uint64_t stitched;
        uint64_t finished;
    };
    const Row rows[] = {
        {3, 6000.0, 0x099b14ea28af171bull, 0x9ebd9dc92937dc03ull},
        {14, 1500.0, 0xb51222f0b0db8f77ull, 0x02c48336190f1e10ull},
    };
    for (const Row& row : rows) {
        const auto owned = vuz_test::CylinderBridge(row.units, row.triangles);
        std::vector<CTriangulation*> meshes;
        std::vector<uint64_t> before;
        for (const auto& m : owned) {
            meshes.push_back(m.get());
            before.push_back(vuz_test::TriangulationDigest(*m));
        }
        const auto merged = rzd::StitchUnitsPairwise(meshes);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(vuz_test::TriangulationDigest(*merged), row.stitched)
            << row.units << " units: 0x" << std::hex << vuz_test::TriangulationDigest(*merged);
        rzd::SmoothStitchSeams(*merged);
        rzd::TypeFinalFramework(*merged);
        EXPECT_EQ(vuz_test::TriangulationDigest(*merged), row.finished)
            << row.units << " units: 0x" << std::hex << vuz_test::TriangulationDigest(*merged);
        // The units are only read.
        for (std::size_t i = 0; i < owned.size(); ++i)
            EXPECT_EQ(vuz_test::TriangulationDigest(*owned[i]), before[i]) << i;
    }
}

// The texts shown and warned, in order, each clock reading left out.
struct StitchTexts {
    std::vector<std::string> shown, warnings;
    bool operator==(const StitchTexts&) const = default;
};

StitchTexts TextsOf(const vuz_test::OutputCapture& capture)
{
    static const std::regex clock("[0-9]+\\.[0-9]+ seconds");
    StitchTexts texts{{}, capture.warnings};
    for (const std::string& s : capture.shown)
        texts.shown.push_back(std::regex_replace(s, clock, "seconds"));
    return texts;
}

// One stitch of the list on the given number of threads: the code it fails with (-1: none), the
// mesh's digest, the meshes left after each pass and the texts the handlers took.
struct StitchRun {
    int code = -1;
    uint64_t digest = 0;
    std::vector<std::size_t> left;
    StitchTexts texts;
};

StitchRun RunStitch(const std::vector<CTriangulation*>& meshes, int threads)
{
    StitchRun run;
    vuz_test::OutputCapture capture;
    run.code = CodeOf([&] {
        const auto merged =
            rzd::StitchUnitsPairwise(meshes, [&](int, std::size_t n) { run.left.push_back(n); }, threads);
        run.digest = vuz_test::TriangulationDigest(*merged);
    });
    run.texts = TextsOf(capture);
    return run;
}

// The pairs of a pass run side by side where two processors may be used: whatever the threads'
// timing, the mesh, the passes, every text in its order and the failure told (the first in list
// order, with the texts of the pairs before it and its own) are those of one stitch after another,
// and a failure leaves nothing behind.
TEST(FinalFrameworkThreads, TwoThreadsGiveWhatOneThreadGives)
{
    {
        const auto owned = vuz_test::CylinderBridge(14, 1500.0);
        std::vector<CTriangulation*> meshes;
        for (const auto& m : owned)
            meshes.push_back(m.get());
        const StitchRun one = RunStitch(meshes, 1);
        const StitchRun two = RunStitch(meshes, 2);
        EXPECT_EQ(one.code, -1);
        EXPECT_EQ(one.digest, 0xb51222f0b0db8f77ull);
        EXPECT_EQ(two.digest, one.digest);
        EXPECT_EQ(two.left, one.left);
        EXPECT_FALSE(one.texts.shown.empty());
        EXPECT_EQ(two.texts, one.texts);
    }
    // Four pairs in the first pass, box and bar each; a pair fails with its bar apart (no overlap)
    // or of the terminate type (a margin intersection).
    enum Fault { kNone, kApart, kTerminate };
    struct Row {
        Fault pairs[4];
        int code;
    };
    const Row rows[] = {
        {{kNone, kNone, kNone, kApart}, X(X::eStitchingFailureModelsNotOverlaping).ToInt()},
        {{kNone, kTerminate, kNone, kApart}, X(X::eStitchingFailureMarginIntersect).ToInt()},
        {{kApart, kNone, kNone, kTerminate}, X(X::eStitchingFailureModelsNotOverlaping).ToInt()},
        {{kNone, kNone, kTerminate, kTerminate}, X(X::eStitchingFailureMarginIntersect).ToInt()},
    };
    for (const Row& row : rows) {
        std::vector<std::unique_ptr<CTriangulation>> owned;
        for (int k = 0; k < 4; ++k) {
            const float x = 8.0f * static_cast<float>(k);
            owned.emplace_back(NewBox(x));
            owned.emplace_back(row.pairs[k] == kApart ? NewBar(x + 20.5f, x + 22.5f) : NewBar(x + 1.0f, x + 3.0f));
            if (row.pairs[k] == kTerminate)
                owned.back()->Modify.SetAllTypes(5);
        }
        std::vector<CTriangulation*> meshes;
        for (const auto& m : owned)
            meshes.push_back(m.get());
        const StitchRun one = RunStitch(meshes, 1);
        const long long before = vuz_test::HeapInUse();
        const StitchRun two = RunStitch(meshes, 2);
        EXPECT_LT(vuz_test::HeapInUse() - before, 64 * 1024);
        EXPECT_EQ(one.code, row.code);
        EXPECT_EQ(two.code, one.code);
        EXPECT_TRUE(two.left.empty());
        EXPECT_EQ(two.texts, one.texts);
    }
}

TEST_F(FinalCase, AToothOfAnotherKindOrNoMeshAtAll)
{
    EXPECT_EQ(CodeOf([&] { core->CreateFinalFramework(); }), X(X::eInvalidFramework).ToInt());
    EXPECT_EQ(final->GetNumOfMetaData(), 0);
    builder.Tooth(rzf::eToothType::eAnatomCopingTooth, 5);
    EXPECT_EQ(CodeOf([&] { core->CreateFinalFramework(); }), X(X::eInvalidPtrExp).ToInt());
    EXPECT_EQ(CodeOf([&] { rzd::StitchUnitsPairwise({}); }), X(X::eInvalidFramework).ToInt());
}

// ---- the ZUDE case ----

// The standard pin profile (counter bore 2, mounting surface 3): hole radius 1.05, joining 1.55.
void StandardPin(CPointSet& p)
{
    for (const CPoint3f& q : {CPoint3f(0.0f, 0.0f, 0.25f), CPoint3f(-1.05f, 0.0f, 0.25f),
                              CPoint3f(-1.55f, 0.0f, 0.25f), CPoint3f(-1.55f, 0.0f, 0.0f)})
        p.Modify.AddPoint(q, false);
}

class ZudeCase : public ::testing::Test {
protected:
    ZudeCase() : builder(rzf::eDentalFrameworkType(rzf::eZUDEFramework)), folder("zr_zude_")
    {
        zr_test::CaseBuilder::SetHooks(zr_test::NewMainMesh, zr_test::NewMargin);
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        final = builder.Final();
        builder.Framework().SetWorkingDirectory(folder.path.string().c_str());
        model = new rzf::IZudeElement();
        builder.Framework().SetZudeElement(model);
        auto* slab = new CTriangulation(static_cast<TriHeader*>(nullptr));
        slab->Create.Cuboid(CPoint3f(-6.0f, -6.0f, 0.0f), CPoint3f(6.0f, 6.0f, 2.0f), 4);
        builder.Mesh(model, slab);
    }
    ~ZudeCase() override { rzd::IDentalCore::ReleaseDentalCore(); }

    // A pin file of the points (the standard profile when none given).
    std::string PinFile(const char* name, const std::vector<CPoint3f>& points = {})
    {
        CPointSet set(static_cast<PtsHeader*>(nullptr));
        if (points.empty())
            StandardPin(set);
        for (const CPoint3f& p : points)
            set.Modify.AddPoint(p, false);
        const std::string path = folder.At(name);
        EXPECT_TRUE(rzd::WriteVuvEntities(path.c_str(), {}, {&set}));
        return path;
    }
    void AddPin(CPoint3f at, const std::string& path, CPoint3f direction = CPoint3f(0.0f, 0.0f, 1.0f))
    {
        model->AddModelPin(at.x, at.y, at.z, direction.x, direction.y, direction.z, path.c_str(), 0.0f);
    }

    zr_test::CaseBuilder builder;
    zr_test::TestFolder folder;
    rzd::IDentalCore* core = nullptr;
    rzf::IElement* final = nullptr;
    rzf::IZudeElement* model = nullptr;
};

TEST_F(ZudeCase, WithoutPinsTheFinalFrameworkIsTheHealedClosedModel)
{
    CTriangulation* slab = rzd::GetMainMesh(model);
    const int n = slab->GetNumTris();
    // A small hole: one triangle gone.
    slab->get_Tris(0).set_flag(false);
    auto* holed = new CTriangulation(static_cast<TriHeader*>(nullptr));
    slab->Extract.FlaggedTriangles(holed);
    builder.Mesh(model, holed);
    ASSERT_EQ(core->CreateFinalFramework(), 0);
    CTriangulation* mesh = rzd::GetMainMesh(final);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetNumTris(), n);
    CPointSet loops(static_cast<PtsHeader*>(nullptr));
    mesh->Extract.EdgePointsOrdered(&loops, false);
    EXPECT_EQ(loops.GetNumPts(), 0);
}

TEST_F(ZudeCase, AFailedPinLeavesItsFileAndTheOthersAreStitched)
{
    const std::string pin = PinFile("pin.vuv");
    AddPin(CPoint3f(-3.0f, 0.0f, 0.0f), pin);
    AddPin(CPoint3f(40.0f, 0.0f, 0.0f), pin); // misses the model
    AddPin(CPoint3f(3.0f, 0.0f, 0.0f), pin);
    ASSERT_EQ(core->CreateFinalFramework(), 1);
    ASSERT_NE(rzd::GetMainMesh(final), nullptr);

    const std::string written = folder.At("Stitching_Failed_For_Pin_2.vuv");
    ASSERT_TRUE(std::filesystem::exists(written));
    {
        // The entities stand in the file in the order pushed: points, axis, the part.
        std::ifstream in(written, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t a = bytes.find("ModelPins_For_2"), b = bytes.find("Axis_For_Pin_2"),
                          c = bytes.find("Cylinder_Protruding_For_Pin_2");
        ASSERT_NE(c, std::string::npos);
        EXPECT_LT(a, b);
        EXPECT_LT(b, c);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.At("Stitching_Failed_For_Pin_1.vuv")));
    EXPECT_FALSE(std::filesystem::exists(folder.At("Stitching_Failed_For_Pin_3.vuv")));
    VUZ::CWMQParser parser;
    ASSERT_TRUE(parser.ImportVUV(written.c_str()));
    ASSERT_EQ(parser.GetCountImportPts(), 1);
    ASSERT_EQ(parser.GetCountImportVec(), 1);
    ASSERT_EQ(parser.GetCountImportTri(), 1);
    std::unique_ptr<CPointSet> points(parser.PopPts());
    std::unique_ptr<VUZ::CVector> axis(parser.PopVec());
    std::unique_ptr<CTriangulation> part(parser.PopTri());
    EXPECT_STREQ(points->GetName().GetString(), "ModelPins_For_2");
    EXPECT_STREQ(axis->GetName().GetString(), "Axis_For_Pin_2");
    EXPECT_STREQ(part->GetName().GetString(), "Cylinder_Protruding_For_Pin_2");
    EXPECT_EQ(points->GetNumPts(), 4);
    EXPECT_NEAR(axis->GetOrigin().x, 40.0, 1e-6);
}

TEST_F(ZudeCase, AThrowingToolGivesFour)
{
    // A pin without a direction makes the tool's cut fail.
    AddPin(CPoint3f(-3.0f, 0.0f, 0.0f), PinFile("pin.vuv"), CPoint3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(core->CreateFinalFramework(), 4);
}

TEST_F(ZudeCase, TheFolderTakesOneSeparator)
{
    const std::string pin = PinFile("pin.vuv");
    AddPin(CPoint3f(40.0f, 0.0f, 0.0f), pin);
    const std::string file = folder.At("Stitching_Failed_For_Pin_1.vuv");
    for (const std::string& f : {folder.path.string(), folder.path.string() + "/"}) {
        std::filesystem::remove(file);
        builder.Framework().SetWorkingDirectory(f.c_str());
        EXPECT_EQ(core->CreateFinalFramework(), 1) << f;
        EXPECT_TRUE(std::filesystem::exists(file)) << f;
    }
}

TEST_F(ZudeCase, PinsAreMeasuredFromTheirFiles)
{
    AddPin(CPoint3f(0.0f, 0.0f, 0.0f), PinFile("four.vuv"));
    AddPin(CPoint3f(0.0f, 0.0f, 0.0f),
           PinFile("five.vuv", {CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(1.0f, 0.0f, 0.0f), CPoint3f(1.0f, 0.0f, 1.0f),
                                CPoint3f(1.0f, 0.0f, 3.0f), CPoint3f(0.0f, 0.0f, 3.0f)}));
    AddPin(CPoint3f(0.0f, 0.0f, 0.0f), PinFile("three.vuv", {CPoint3f(0.0f), CPoint3f(1.0f), CPoint3f(2.0f)}));
    EXPECT_EQ(CodeOf([&] { core->MeasureModelPins(); }), X(X::eModelPinIllDefined).ToInt());
    EXPECT_NEAR(model->GetModelPin(0)->HoleRadius, 1.05f, 1e-6f);
    EXPECT_NEAR(model->GetModelPin(0)->JoiningRadius, 1.55f, 1e-6f);
    EXPECT_NEAR(model->GetModelPin(1)->HoleRadius, 1.0f, 1e-6f);
    EXPECT_NEAR(model->GetModelPin(1)->JoiningRadius, 3.0f, 1e-6f);
    EXPECT_EQ(model->GetModelPin(2)->HoleRadius, 0.0f);
}

TEST_F(ZudeCase, IllDefinedPinFilesAreRefused)
{
    const std::vector<CPoint3f> six(6, CPoint3f(1.0f));
    for (const std::vector<CPoint3f>& points : {std::vector<CPoint3f>(3, CPoint3f(1.0f)), six}) {
        AddPin(CPoint3f(0.0f, 0.0f, 0.0f), PinFile("bad.vuv", points));
        EXPECT_EQ(CodeOf([&] { core->CreateFinalFramework(); }), X(X::eModelPinIllDefined).ToInt());
        EXPECT_EQ(final->GetNumOfMetaData(), 0);
    }
}

TEST_F(FinalCase, MeasuringPinsNeedsAZudeFramework)
{
    EXPECT_EQ(CodeOf([&] { core->MeasureModelPins(); }), X(X::eInvalidSituation).ToInt());
}

} // namespace
} // namespace final_framework_test
