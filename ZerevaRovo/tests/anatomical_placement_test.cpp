// Element and framework angles, the framework's height, the tooth height table and the tooth
// checks of the anatomical updates.
#include "ZerevaRovo/AnatomicalPlacement.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <memory>

namespace {

namespace rzf = RuraraZuvoda::Framework;
namespace rzd = RuraraZuvoda::Dovezuze;
using VUZ::CPoint3f;
using zr_test::CodeOf;
using X = rzf::eXception;
constexpr float kPiF = 3.14159265f;

TEST(ToothHeightTable, EntriesOfTheTableAndNumbersOutsideIt)
{
    EXPECT_EQ(rzd::GetToothPlacementEntry(27), 0.0f);
    EXPECT_EQ(rzd::GetToothPlacementEntry(8), 2.8f);
    EXPECT_EQ(rzd::GetToothPlacementEntry(32), 2.3f);
    for (int n : {0, 33})
        EXPECT_EQ(CodeOf([&] { rzd::GetToothPlacementEntry(n); }), X::eInvalidSituation) << n;
}

class AngleCase : public zr_test::CoreCase {
protected:
    AngleCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
    }

    rzf::IPontic* PonticAt(int number, CPoint3f at)
    {
        VUZ::CTriangulation* dome = zr_test::NewDome(2.0);
        dome->Modify.Translate(at);
        rzf::IPontic* p = builder.Pontic(builder.Tooth(rzf::eToothType::eRidgePonticTooth, number));
        builder.Mesh(p, dome);
        return p;
    }

    rzd::IDentalCore* core = nullptr;
};

TEST_F(AngleCase, FrameworkAngleIsKeptForTheCoresLife)
{
    rzf::IPontic* first = PonticAt(3, CPoint3f(0.0f, 0.0f, 0.0f));
    PonticAt(4, CPoint3f(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(core->GetFrameworkAngle(), kPiF, 1e-5f);
    rzd::GetMainMesh(first)->Modify.Translate(CPoint3f(20.0f, 7.0f, 0.0f));
    EXPECT_NEAR(core->GetFrameworkAngle(), kPiF, 1e-5f);
}

TEST_F(AngleCase, OneToothFrameworkHasAngleZero)
{
    PonticAt(3, CPoint3f(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(core->GetFrameworkAngle(), 0.0f);
}

TEST_F(AngleCase, ConnectorAngleFollowsItsUnitsAndOtherKindsAreRefused)
{
    struct Row {
        CPoint3f second;
        float want;
    };
    const Row rows[] = {{CPoint3f(0.0f, 5.0f, 0.0f), kPiF / 2.0f}, {CPoint3f(-5.0f, 0.0f, 0.0f), kPiF}};
    rzf::IPontic* a = PonticAt(3, CPoint3f(0.0f, 0.0f, 0.0f));
    rzf::IPontic* b = PonticAt(4, CPoint3f(0.0f, 0.0f, 0.0f));
    rzf::IConnector k(a->GetTooth(), b->GetTooth());
    CPoint3f at(0.0f, 0.0f, 0.0f);
    for (const Row& r : rows) {
        rzd::GetMainMesh(b)->Modify.Translate(r.second - at);
        at = r.second;
        EXPECT_NEAR(core->GetElementAngle(&k), r.want, 1e-5f);
    }
    rzf::IPreparation* prep = builder.Preparation(a->GetTooth());
    EXPECT_EQ(CodeOf([&] { core->GetElementAngle(prep); }), X::eInvalidOperation);
}

TEST_F(AngleCase, FrameworkHeightSpansTheUnitMeshesTimesShrinkage)
{
    rzf::IPontic* bare = builder.Pontic(builder.Tooth(rzf::eToothType::eRidgePonticTooth, 3));
    EXPECT_EQ(core->GetFrameworkHeight(), 0.0f);
    auto* box = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    box->Create.Cuboid(CPoint3f(0.0f, 0.0f, 1.0f), CPoint3f(2.0f, 2.0f, 9.0f), 0);
    builder.Mesh(bare, box);
    Case().SetShrinkageFactor(1.02f);
    // The pontic is the last unit: it has no connector, and that is no failure.
    EXPECT_NEAR(core->GetFrameworkHeight(), 8.16f, 1e-5f);
}

TEST_F(AngleCase, AnatomicalUpdatesCheckTheTooth)
{
    builder.Tooth(rzf::eToothType::ePrepCopingTooth, 5);
    builder.Tooth(rzf::eToothType::eRidgePonticTooth, 6);
    EXPECT_EQ(CodeOf([&] { core->UpdateAnatomicalPrepMesh(0); }), X::eInvalidToothNumber);
    EXPECT_EQ(CodeOf([&] { core->UpdateAnatomicalPonticMesh(33); }), X::eInvalidToothNumber);
    EXPECT_EQ(CodeOf([&] { core->UpdateAnatomicalPrepMesh(5); }), X::eInvalidSituation);
    EXPECT_EQ(CodeOf([&] { core->UpdateAnatomicalPonticMesh(6); }), X::eInvalidSituation);
    int32_t bad = 40;
    VUZ::CTriangulation* mesh = zr_test::NewDome(1.0);
    std::unique_ptr<VUZ::CTriangulation> owner(mesh);
    EXPECT_EQ(CodeOf([&] { rzd::AlignMeshToArch(mesh, &bad); }), X::eInvalidToothNumber);
}

} // namespace
