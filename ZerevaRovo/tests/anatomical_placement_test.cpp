// Element and framework angles, the framework's height, the tooth height table and the tooth
// checks of the anatomical updates.
#include "ZerevaRovo/AnatomicalPlacement.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "support/core_case.h"
#include "support/unit_meshes.h"

#include <memory>

namespace {

using namespace zr_test::core_names;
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

// ---- placement of anatomical teeth ----

namespace {

// A jaw curve along +x through y = 0: every tooth's arch direction is +x, so no shape is turned.
class PlacementCase : public zr_test::CoreCase {
protected:
    PlacementCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        // Element numbers below 33 would read as tooth numbers in the display lookup.
        for (int i = 0; i < 40; ++i)
            rzf::IElement spare(rzf::eBiteIndex);
        SetUpArch();
    }

    static void SetUpArch()
    {
        VUZ::CPointSet points(static_cast<addin_test::PtsHeader*>(nullptr));
        for (int i = 0; i < 16; ++i)
            points.Modify.AddPoint(CPoint3f(4.0f * static_cast<float>(i) - 30.0f, 0.0f, 0.0f), false);
        VUZ::CNURBS_Curve curve(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Curve>*>(nullptr));
        curve.Create.InterpolateScan(*points.GetHead(), 3, 0);
        rzf::IDentalFramework* framework = rzf::IDentalFramework::GetFramework();
        framework->SetJawCurve(new rzd::CJawCurve(framework, &points, &curve));
    }

    static VUZ::CTriangulation* DomeAt(float x, double radius, float yStretch = 1.0f)
    {
        VUZ::CTriangulation* dome = zr_test::NewDome(radius, 16, 96);
        dome->Modify.Scale(1.0, yStretch, 1.0);
        dome->Modify.Translate(x, 0.0f, 0.0f);
        return dome;
    }
    // A coping tooth at x: margin ring of the radius, base preparation (top at 2), and for an
    // anatomical tooth a wax dome of the shape radius.
    rzf::ITooth* CopingTooth(int number, float x, float marginRadius, double shapeRadius = 0.0, float yStretch = 1.0f)
    {
        const bool anatomical = shapeRadius > 0.0;
        rzf::ITooth* tooth = builder.Tooth(
            anatomical ? rzf::eToothType::eAnatomCopingTooth : rzf::eToothType::ePrepCopingTooth, number);
        builder.Margin(tooth, zr_test::Ring(CPoint3f(x, 0.0f, 0.0f), marginRadius, 720));
        builder.Coping(tooth);
        builder.Mesh(builder.Preparation(tooth), zr_test::NewPreparation(2.0, 2.5, 64, 16, x, 0.0f));
        if (anatomical)
            builder.Mesh(builder.Preparation(tooth, rzf::eAnatomicalPrepOfTooth), DomeAt(x, shapeRadius, yStretch));
        return tooth;
    }
    static VUZ::CTriangulation& WaxOf(rzf::ITooth* tooth) { return *rzd::GetMainMesh(tooth->GetWaxPreparation()); }

    rzd::IDentalCore* core = nullptr;
};

TEST_F(PlacementCase, SingleToothIsLiftedByItsTableValueAndNotTurned)
{
    rzf::ITooth* tooth = CopingTooth(27, 0.0f, 3.0f, 3.0, 1.5f);
    ASSERT_TRUE(core->PlaceAnatomicalTeeth());
    VUZ::CTriangulation& wax = WaxOf(tooth);
    // Tooth 27's table value is 0: the top ends 2.0 over the preparation's top at 2.
    EXPECT_NEAR(wax.GetMax().get_z(), 4.0f, 1e-5f);
    // Scaled to the margin's width along +x, the stretched side along y kept: no turn.
    EXPECT_NEAR(wax.GetMax().get_x() - wax.GetMin().get_x(), 6.0f, 1e-3f);
    EXPECT_NEAR(wax.GetMax().get_y() - wax.GetMin().get_y(), 9.0f, 1e-3f);
    EXPECT_NE(tooth->GetWaxPreparation()->GetSectionSet(), nullptr);
}

TEST_F(PlacementCase, NeighbouringShapesRecedeUntilTheirFootprintsTouch)
{
    // Domes of radius 3 at x = 0 and 5.8 whose 0.1 footprints overlap by 0.4: each gives half, so
    // the shapes end two footprint offsets apart.
    rzf::ITooth* first = CopingTooth(8, 0.0f, 3.0f, 3.0);
    rzf::ITooth* second = CopingTooth(9, 5.8f, 3.0f, 3.0);
    ASSERT_TRUE(core->PlaceAnatomicalTeeth());
    const float front = WaxOf(first).GetMax().get_x(), back = WaxOf(second).GetMin().get_x();
    EXPECT_NEAR(back - front, 0.2f, 0.01f);
    const float firstWidth = front - WaxOf(first).GetMin().get_x();
    const float secondWidth = WaxOf(second).GetMax().get_x() - back;
    EXPECT_NEAR(firstWidth, secondWidth, 1e-3f);
    EXPECT_NEAR(6.0f - firstWidth, 0.2f, 0.04f);

    // Next to a plain margin, widened by a fifth to reach back to 2.7, the anatomical shape gives
    // all of the overlap.
    zr_test::CaseBuilder::Reset();
    zr_test::CaseBuilder fresh;
    SetUpArch();
    first = CopingTooth(8, 0.0f, 3.0f, 3.0);
    CopingTooth(9, 5.8f, (5.8f - 2.7f) / 1.2f);
    ASSERT_TRUE(core->PlaceAnatomicalTeeth());
    VUZ::CTriangulation& alone = WaxOf(first);
    EXPECT_NEAR(6.0f - (alone.GetMax().get_x() - alone.GetMin().get_x()), 0.4f, 0.04f);
}

TEST_F(PlacementCase, PonticTakesItsNeighboursHeightsByDistance)
{
    // Plain copings 6 and 8 at x = 0 and 8; the pontic stored a quarter of the way from 6.
    CopingTooth(6, 0.0f, 2.5f);
    rzf::ITooth* tooth = builder.Tooth(rzf::eToothType::eAnatomPonticTooth, 7);
    rzf::IPontic* pontic = builder.Pontic(tooth, rzf::eAnatomicalPonticOnRidge);
    builder.Mesh(tooth->SetPonticTop(new rzf::IPonticTop(tooth)), DomeAt(0.0f, 1.0));
    CopingTooth(8, 8.0f, 2.5f);
    VUZ::CTriangulation& prep = *rzd::GetMainMesh(Case().GetTooth(6)->GetBasePreparation());
    pontic->SetPlacementPoint(CPoint3f(2.0f, 0.0f, prep.Extract.CentreOfMass().get_z()));
    ASSERT_TRUE(core->PlaceAnatomicalTeeth());
    const float h6 = 2.0f + rzd::GetToothPlacementEntry(6) + 2.0f;
    const float h8 = 2.0f + rzd::GetToothPlacementEntry(8) + 2.0f;
    EXPECT_NEAR(rzd::GetMainMesh(tooth->GetPonticTop())->GetMax().get_z(), 0.75f * h6 + 0.25f * h8, 1e-4f);
}

TEST_F(PlacementCase, PonticTakesItsRecordedNeighboursScaleByWhereItProjects)
{
    // Anatomical coping 5 (margin 6 wide over a 4 wide shape: scale 1.5) and plain coping 9; plain
    // pontics 6 and 8 record nothing and have no footprint, so no contact touches pontic 7.
    CopingTooth(5, 0.0f, 3.0f, 2.0);
    builder.Tooth(rzf::eToothType::eRidgePonticTooth, 6);
    rzf::ITooth* tooth = builder.Tooth(rzf::eToothType::eAnatomPonticTooth, 7);
    rzf::IPontic* pontic = builder.Pontic(tooth, rzf::eAnatomicalPonticOnRidge);
    VUZ::CTriangulation* shape = DomeAt(0.0f, 1.0);
    const float shapeZ = shape->Extract.CentreOfMass().get_z();
    builder.Mesh(tooth->SetPonticTop(new rzf::IPonticTop(tooth)), shape);
    builder.Tooth(rzf::eToothType::eRidgePonticTooth, 8);
    CopingTooth(9, 16.0f, 2.5f);
    pontic->SetPlacementPoint(CPoint3f(4.0f, 0.0f, 0.0f));

    rzd::CAnatomicalPlacement placement;
    ASSERT_TRUE(placement.Place());
    ASSERT_EQ(placement.Scales().size(), 5u);
    EXPECT_NEAR(placement.Scales()[0], 1.5f, 1e-3f);
    EXPECT_EQ(placement.Scales()[4], 1.0f);
    EXPECT_EQ(placement.Heights()[1], rzd::CAnatomicalPlacement::kUnrecorded);
    const CPoint3f p1 = placement.Centres()[0], p2 = placement.Centres()[4];
    const CPoint3f c(4.0f, 0.0f, shapeZ);
    const CPoint3f run = p2 - p1;
    const float t = ((c - p1).get_x() * run.get_x() + (c - p1).get_z() * run.get_z()) /
                    (run.get_x() * run.get_x() + run.get_z() * run.get_z());
    const float scale = placement.Scales()[0] * (1.0f - t) + placement.Scales()[4] * t;
    const float height = placement.Heights()[0] * (1.0f - t) + placement.Heights()[4] * t;
    VUZ::CTriangulation& placed = *rzd::GetMainMesh(tooth->GetPonticTop());
    EXPECT_NEAR(placed.GetMax().get_x() - placed.GetMin().get_x(), 2.0f * scale, 1e-3f);
    EXPECT_NEAR(placed.GetMax().get_y() - placed.GetMin().get_y(), 2.0f, 1e-3f);
    EXPECT_NEAR(placed.GetMax().get_z(), height, 1e-4f);
}

TEST_F(PlacementCase, PonticWithoutARecordedNeighbourIsRefused)
{
    rzf::ITooth* tooth = builder.Tooth(rzf::eToothType::eAnatomPonticTooth, 7);
    builder.Pontic(tooth, rzf::eAnatomicalPonticOnRidge);
    builder.Mesh(tooth->SetPonticTop(new rzf::IPonticTop(tooth)), DomeAt(0.0f, 1.0));
    EXPECT_EQ(CodeOf([&] { core->PlaceAnatomicalTeeth(); }), X::eInvalidOperation);
}

} // namespace
