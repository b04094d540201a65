// Full wax-up segmentation: each unit of the generated three-unit bridge cut out between its
// partition planes, refusals, where the surface goes, and the wax-pontic path that cuts first.
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/WaxupSegmentation.h"
#include "ZerevaRovo/tests/support/bridge_case.h"

#include <filesystem>

namespace waxup_segmentation_test {
namespace {

using VUZ::CPoint3f;
using VUZ::CTriangulation;
using zr_test::CodeOf;
namespace rzf = zr_test::rzf;
namespace rzd = zr_test::rzd;

class Segmentation : public zr_test::BridgeCase {
protected:
    Segmentation() { GiveBoxes(); }

    CTriangulation* WaxSurface(int k)
    {
        rzf::IElement* holder = k == 1 ? static_cast<rzf::IElement*>(teeth[k]->GetPonticTop())
                                       : teeth[k]->GetWaxPreparation();
        return rzd::GetMainMesh(holder);
    }
};

TEST_F(Segmentation, EachUnitIsCutBetweenItsPlanesAndStoredOnItsWaxElement)
{
    struct Row {
        int k;
        float low, high;
    };
    for (const Row& row : {Row{0, -10.1f, -2.7f}, Row{1, -2.5f, 2.5f}, Row{2, 2.7f, 10.1f}}) {
        ASSERT_TRUE(core->SegmentFullWaxup(kTeeth[row.k])) << row.k;
        CTriangulation* surface = WaxSurface(row.k);
        ASSERT_NE(surface, nullptr) << row.k;
        EXPECT_GT(surface->GetNumTris(), 100) << row.k;
        EXPECT_NEAR(surface->GetMin().x, row.low, 0.05f) << row.k;
        EXPECT_NEAR(surface->GetMax().x, row.high, 0.05f) << row.k;
        // The horizontal cut: the margin 0.2 lower for a coping, the pontic's top for the pontic.
        EXPECT_NEAR(surface->GetMin().z, row.k == 1 ? 0.5f : 0.4f, 0.02f) << row.k;
    }
    // A waxed prep-coping tooth's surface comes with its shared-mesh and reentrancy records.
    rzf::IPreparation* prep = teeth[0]->GetWaxPreparation();
    EXPECT_TRUE(prep->IsSpecificMetadataLoaded(rzf::eMetaDataType::eVrtxIndexData));
    EXPECT_TRUE(prep->IsSpecificMetadataLoaded(rzf::eMetaDataType::eReentrantData));
    // The pontic's surface is also written to the case folder.
    EXPECT_TRUE(std::filesystem::exists(folder.path / "gen_wax_surface_12.vuv"));
}

TEST_F(Segmentation, UnitCentresAreComputedOnceAtTheTopOfTheWaxup)
{
    ASSERT_EQ(waxup->GetNumUnitCentres(), 0);
    ASSERT_TRUE(core->SegmentFullWaxup(kTeeth[0]));
    ASSERT_EQ(waxup->GetNumUnitCentres(), 3);
    const float top = rzd::GetMainMesh(waxup)->GetMax().z;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(waxup->GetUnitCentres()[k].x, dental_test::BridgeDomeCentre(shape, k), 1e-4) << k;
        EXPECT_FLOAT_EQ(waxup->GetUnitCentres()[k].z, top) << k;
    }
    const CPoint3f kept[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    waxup->SetUnitCentres(3, kept);
    ASSERT_TRUE(core->SegmentFullWaxup(kTeeth[2]));
    EXPECT_EQ(waxup->GetUnitCentres()[1], kept[1]);
}

TEST_F(Segmentation, AnUndefinedMarginSkipsTheHorizontalCut)
{
    teeth[0]->GetMarginLine()->SetDefined(false);
    CPoint3f untouched(7.0f, 7.0f, 7.0f);
    EXPECT_FALSE(rzd::FindWaxupCutPoint(teeth[0], &untouched));
    EXPECT_EQ(untouched, CPoint3f(7.0f, 7.0f, 7.0f));
    ASSERT_TRUE(core->SegmentFullWaxup(kTeeth[0]));
    // The whole wax-up went into the vertical cut: its bottom at z = 0 came along.
    EXPECT_NEAR(WaxSurface(0)->GetMin().z, 0.0f, 1e-4f);
}

TEST_F(Segmentation, TheFirstToothIsCutOnlyTowardsTheNext)
{
    // Plane A of the first tooth lies across its dome, yet only plane B cuts.
    teeth[0]->AttachMetaData(BoxRecord(-5.0f, -2.7f));
    ASSERT_TRUE(core->SegmentFullWaxup(kTeeth[0]));
    EXPECT_LT(WaxSurface(0)->GetMin().x, -10.0f);
    EXPECT_NEAR(WaxSurface(0)->GetMax().x, -2.7f, 0.05f);
}

class OneUnit : public zr_test::CoreCase {};

TEST_F(OneUnit, AOneToothFrameworkIsCutAsItsFirstTooth)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::eWaxPrepCopingTooth, 11);
    builder.Preparation(t, rzf::eElementType::eWaxPrepOfTooth);
    builder.Margin(t, zr_test::Ring(CPoint3f(0.0f, 0.0f, 0.6f), 2.0f, 24))->SetDefined(true);
    builder.Mesh(builder.Coping(t, rzf::eElementType::eWaxCopingOnPrep),
                 zr_test::CaseBuilder::MakeSquare(CPoint3f(), 2.0f));
    dental_test::BridgeShape shape;
    shape.units = 1;
    auto* mesh = new CTriangulation(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr));
    dental_test::MakeBridgeWaxUp(*mesh, shape);
    builder.Mesh(builder.FullWaxup(), mesh);
    // Plane A across the dome is not used; plane B at x = 1 is.
    t->AttachMetaData(zr_test::BridgeCase::BoxRecordFor(-1.0f, 1.0f));
    rzd::IDentalCore::InitCore();
    ASSERT_TRUE(rzd::IDentalCore::GetDentalCore()->SegmentFullWaxup(11));
    CTriangulation* surface = rzd::GetMainMesh(t->GetWaxPreparation());
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->GetMin().x, -5.1f, 0.05f);
    EXPECT_NEAR(surface->GetMax().x, 1.0f, 0.05f);
}

TEST_F(Segmentation, RefusalsComeBeforeAnythingChanges)
{
    EXPECT_EQ(CodeOf([&] { core->SegmentFullWaxup(0); }), rzf::eXception::eInvalidOperation);
    builder.Tooth(rzf::eToothType::eReferenceTooth, 20);
    EXPECT_EQ(CodeOf([&] { core->SegmentFullWaxup(20); }), rzf::eXception::eInvalidToothOperation);
    // Three partition points cannot make two planes.
    teeth[0]->AttachMetaData(BoxRecord(-10.3f, -2.7f, true, 3));
    EXPECT_EQ(CodeOf([&] { core->SegmentFullWaxup(kTeeth[0]); }), rzf::eXception::eInvalidSituation);
    EXPECT_EQ(waxup->GetNumUnitCentres(), 0);
    EXPECT_EQ(WaxSurface(0), nullptr);
}

TEST_F(Segmentation, ToolFailuresBecomeTheModelsCodes)
{
    // Plane A along the bridge near its side: beyond it only the three domes' widest parts, apart
    // (eDezidaSegmentNotSound).
    rzf::PointArray<CPoint3f> p;
    p.count = 4;
    p.data = new CPoint3f[4]{{-8.0f, 2.8f, 3.0f}, {2.5f, 3.5f, 3.0f}, {2.5f, -3.5f, 3.0f}, {8.0f, 2.8f, 3.0f}};
    teeth[1]->AttachMetaData(new rzd::CPartSetMetaData(p, true));
    EXPECT_EQ(CodeOf([&] { core->SegmentFullWaxup(kTeeth[1]); }), rzf::eXception::ePartitionSetInvalid);
    EXPECT_EQ(rzd::GetMainMesh(teeth[1]->GetPonticTop()), nullptr);
    // A plane that misses the wax-up fails in the library's own cut: the algorithm failed.
    teeth[1]->AttachMetaData(BoxRecord(-30.0f, 2.5f));
    EXPECT_EQ(CodeOf([&] { core->SegmentFullWaxup(kTeeth[1]); }), rzf::eXception::eSegmentFailureAlgorithmFailed);
}

TEST_F(Segmentation, AnUnwaxedUnitKeepsNoSurface)
{
    rzf::ITooth* plain = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 14);
    EXPECT_EQ(CodeOf([&] { rzd::StoreWaxSurface(plain, nullptr); }), rzf::eXception::eInvalidPtrExp);
    auto mesh = std::unique_ptr<CTriangulation>(zr_test::CaseBuilder::MakeSquare(CPoint3f(), 1.0f));
    EXPECT_EQ(CodeOf([&] { rzd::StoreWaxSurface(plain, std::move(mesh)); }), rzf::eXception::eInvalidSituation);
}

TEST_F(Segmentation, WaxSurfaceFilesAreVuvInTheCaseFolder)
{
    auto mesh = std::unique_ptr<CTriangulation>(zr_test::CaseBuilder::MakeSquare(CPoint3f(), 1.0f));
    EXPECT_EQ(CodeOf([&] { rzd::SaveMeshAsVuv(mesh.get(), folder.At("surface.stl").c_str()); }),
              rzf::eXception::eInvalidFilePath);
    EXPECT_TRUE(rzd::SaveMeshAsVuv(mesh.get(), folder.At("surface.VUV").c_str()));
    EXPECT_TRUE(std::filesystem::exists(folder.At("surface.VUV")));
    EXPECT_EQ(rzd::JoinCasePath("/case", "gen_wax_surface_11.vuv"), "/case/gen_wax_surface_11.vuv");
    EXPECT_EQ(rzd::JoinCasePath("/case/", "gen_wax_surface_11.vuv"), "/case/gen_wax_surface_11.vuv");
    EXPECT_EQ(rzd::JoinCasePath("C:\\case\\", "gen_wax_surface_11.vuv"), "C:\\case\\gen_wax_surface_11.vuv");
}

TEST_F(Segmentation, AWaxPonticOfABridgeFrameworkIsCutOutBeforeItIsBuilt)
{
    rzf::sPonticGenParams params;
    params.UseLibrary = false;
    pontic->SetPonticGenParams(params);
    // The pontic has no ridge to be shaped over, so the build fails after the cut.
    EXPECT_NE(CodeOf([&] { core->GeneratePontic(pontic); }), -1);
    EXPECT_NE(rzd::GetMainMesh(teeth[1]->GetPonticTop()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(folder.path / "gen_wax_surface_12.vuv"));
}

TEST_F(Segmentation, AnUnlockedOrCutPonticIsNotCutAgain)
{
    rzf::sPonticGenParams params;
    params.UseLibrary = false;
    pontic->SetPonticGenParams(params);
    teeth[1]->SetToothState(true);
    EXPECT_NE(CodeOf([&] { core->GeneratePontic(pontic); }), -1);
    EXPECT_EQ(rzd::GetMainMesh(teeth[1]->GetPonticTop()), nullptr);
}

} // namespace
} // namespace waxup_segmentation_test
