// Coping generation: the generator's set-up from the coping and the options, the collar check,
// and plain and waxed copings built on the die and attached.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "testing/meshes/dental_fixtures.h"
#include "ZerevaRovo/Coping.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/UnitReduction.h"
#include "support/core_case.h"

#include <cmath>
#include <limits>

namespace {

using namespace zr_test::core_names;

TEST(CopingSetUp, SwitchesAndOptionsReachTheGenerator)
{
    rzf::DezidaOptions* options = rzf::DezidaOptions::InitDezidaOptions();
    options->SetCollarSmoothingIterations(7);
    options->SetToolCompensationLength(0.4f);
    // The first four fields go into the set-up, the last two are what should come out.
    // collarSmoothing tells whether the option's 7 iterations replace the generator's own default.
    struct Row {
        bool waxed, abutment, smoothing, collar;
        bool joins, collarSmoothing;
    };
    // The rows follow two rules. Joins are smooth when the coping is waxed and not an abutment.
    // Collar smoothing needs its switch on and either a waxed coping or no collar, so the second
    // and third rows, both with a collar, differ in their result through waxed alone.
    const Row rows[] = {
        {false, false, true, false, false, true}, // plain, no collar
        {false, false, true, true, false, false}, // plain with a collar: never smoothed
        {true, false, true, true, true, true},    // waxed
        {true, true, true, false, false, true},   // abutment: no smooth joins
        {true, false, false, false, true, false},
    };
    for (const Row& r : rows) {
        // A new generator for each row, with its default read before the set-up, keeps one row's
        // iterations from passing as the next row's default.
        VUZ::CCopingGenerator g;
        const int defaultIterations = g.GetNumCollarSmoothingIterations();
        rzd::CopingSetup s;
        s.Params.WallThickness = 0.6f;
        s.ToolDiameter = 1.0f;
        s.Waxed = r.waxed, s.Abutment = r.abutment, s.CollarSmoothing = r.smoothing, s.HasCollar = r.collar;
        rzd::SetUpCopingGenerator(g, s, *options);
        EXPECT_EQ(g.GetUseSmoothJoins(), r.joins);
        EXPECT_EQ(g.GetNumCollarSmoothingIterations(), r.collarSmoothing ? 7 : defaultIterations);
        EXPECT_EQ(g.GetCopingThickness(), 0.6f);
        // The set-up takes a diameter and the generator a radius, so 1.0 arrives as 0.5. The
        // exclusion radius checked next is the option's tool compensation length, passed on
        // unhalved.
        EXPECT_EQ(g.GetToolRadius(), 0.5f);
        EXPECT_EQ(g.GetBalloonExclusionRadius(), 0.4f);
    }
    // Subdivisions: -1 keeps the default, 0 sets 0.
    for (int sub : {-1, 0}) {
        // Zero is a real setting here and only the negative value means "leave it", so a test for
        // non-zero in the set-up would lose the second case.
        VUZ::CCopingGenerator g;
        const int defaultSub = g.GetNumOfSubDivisions();
        options->SetNumOfSubDivisionsForCollar(sub);
        rzd::SetUpCopingGenerator(g, {}, *options);
        EXPECT_EQ(g.GetNumOfSubDivisions(), sub < 0 ? defaultSub : 0);
    }
    // The checks above are EXPECTs, which do not return from the test, so a failed one still gets
    // here and the changed options are released.
    rzf::DezidaOptions::ReleaseDezidaOptions();
}

TEST(CopingSetUp, CollarMustStayBelowFourFifthsOfThePreparation)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The ratio is the collar's height over the height from margin to top, here 5.0 - 0.5 = 4.5.
    // At 0.79 it passes, and CodeOf answers -1 when nothing is thrown.
    EXPECT_EQ(CodeOf([] { rzd::CheckCollarRatio(0.79f * 4.5f, 5.0f, 0.5f); }), -1);
    // The limit itself is refused: 0.8 * 4.5 = 3.6 gives 0.8. Comparisons with NaN are false, so
    // the check has to accept what is below the limit; refusing what is at or above it would let
    // NaN through.
    for (float h : {0.8f * 4.5f, 5.0f, nan})
        EXPECT_EQ(CodeOf([&] { rzd::CheckCollarRatio(h, 5.0f, 0.5f); }), X::eInvalidCollarParams) << h;
    // With top and margin both at 2.0 the divisor is 0: a height of 1 gives 1 / 0, a height of 0
    // gives 0 / 0, and both must be refused.
    for (float h : {1.0f, 0.0f}) // level with the top: infinite or not a number
        EXPECT_EQ(CodeOf([&] { rzd::CheckCollarRatio(h, 2.0f, 2.0f); }), X::eInvalidCollarParams) << h;
}

// A coping tooth over the die with its margin 0.5 above the cut.
class CopingCase : public zr_test::CoreCase {
protected:
    // Leaves the tooth ready for generation, with a die mesh on its preparation and a defined
    // margin, but without a coping. Each test adds its own through NewCoping.
    CopingCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        tooth = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
        rzf::IPreparation* prep = builder.Preparation(tooth);
        auto* die = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        dental_test::MakeDie(*die);
        rzd::SetMainMesh(prep, die);
        // The point set is a local, so its points are copied to marginPts, which the waxed test
        // uses again for its wax margin.
        VUZ::CPointSet ring(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        dental_test::MakeMargin(ring);
        for (int i = 0; i < ring.GetNumPts(); ++i)
            marginPts.push_back(ring.GetHead()->get_Pts(i));
        margin = builder.Margin(tooth, marginPts);
        rzf::sCopingGenParams p;
        p.CementSpacing = 0.05f, p.MarginCementSpace = 0.02f, p.WallThickness = 0.5f, p.BaseThickness = 0.3f;
        p.ContactDistance = 1.0f;
        params = p;
    }

    // Adds a coping with the shared parameters but no mesh. The element type is what makes
    // GenerateCoping build a plain, waxed or abutment coping.
    rzf::ICoping* NewCoping(rzf::eElementType type)
    {
        rzf::ICoping* c = builder.Coping(tooth, type);
        c->SetCopingGenParams(params);
        return c;
    }

    rzd::IDentalCore* core = nullptr;
    rzf::ITooth* tooth = nullptr;
    rzf::IMarginLine* margin = nullptr;
    std::vector<VUZ::CPoint3f> marginPts;
    rzf::sCopingGenParams params;
};

TEST_F(CopingCase, PlainCopingIsBuiltOnceAndAttached)
{
    rzf::IPontic* pontic = builder.Pontic(builder.Tooth(rzf::eToothType::eRidgePonticTooth, 4));
    // An element that is not a coping gets a false answer rather than an exception, and nothing is
    // attached to it.
    EXPECT_FALSE(core->GenerateCoping(pontic));
    EXPECT_EQ(pontic->GetNumOfMetaData(), 0);

    rzf::ICoping* coping = NewCoping(rzf::eElementType::eCopingOnPrep);
    ASSERT_TRUE(core->GenerateCoping(coping));
    VUZ::CTriangulation* mesh = rzd::GetMainMesh(coping);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->GetNumTris(), 0);
    // The index is the last vertex used by a triangle of a type other than 3, and -1 would mean
    // there is none. Lying inside the point range, it splits the vertices of the coping's two
    // surfaces.
    EXPECT_GT(coping->GetInnerSurfaceIndex(), 0);
    EXPECT_LT(coping->GetInnerSurfaceIndex(), mesh->GetNumPts());
    auto* base = dynamic_cast<rzd::IBaseVertices*>(coping->GetMetaData(rzf::eMetaDataType::eBaseVertexData));
    ASSERT_NE(base, nullptr);
    // The value is 0 for a plain coping and 1 for a waxed one, as the waxed test checks.
    EXPECT_EQ(base->GetValue(), 0);
    EXPECT_GT(base->GetVertices().count, 0);
    EXPECT_TRUE(coping->IsSpecificMetadataLoaded(rzf::eMetaDataType::eVrtxIndexData));
    // The coping now holds a mesh, so a second call throws instead of replacing it.
    EXPECT_EQ(CodeOf([&] { core->GenerateCoping(coping); }), X::eInvalidOperation);
}

TEST_F(CopingCase, ACollarTooHighIsRefusedBeforeAnyMeshing)
{
    rzf::ICoping* coping = NewCoping(rzf::eElementType::eCopingOnPrep);
    rzf::sCollarZone zone;
    // The height is 3.6, four fifths of 4.5, which is the first value CheckCollarRatio refuses.
    zone.StartIndex = 10, zone.EndIndex = 60, zone.Height = 0.8f * 4.5f, zone.Width = 0.5f;
    margin->SetCollarZone(zone);
    EXPECT_EQ(CodeOf([&] { core->GenerateCoping(coping); }), X::eInvalidCollarParams);
    EXPECT_EQ(coping->GetNumOfMetaData(), 0);
}

TEST_F(CopingCase, WaxedCopingNeedsItsWaxMargin)
{
    rzf::IPreparation* wax = builder.Preparation(tooth, rzf::eElementType::eWaxPrepOfTooth);
    auto* waxUp = new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    dental_test::MakeWaxUp(*waxUp);
    rzd::SetMainMesh(wax, waxUp);
    rzf::ICoping* coping = NewCoping(rzf::eElementType::eWaxCopingOnPrep);
    // The wax preparation has its mesh but the coping has no wax margin yet. The failure must
    // leave nothing attached, since the same coping is generated again below and one with a mesh
    // would be refused.
    EXPECT_EQ(CodeOf([&] { core->GenerateCoping(coping); }), X::eCopGenFailureUnknown);
    EXPECT_EQ(coping->GetNumOfMetaData(), 0);

    // This margin line is a local of the test and is destroyed before the fixture. Both copings
    // are therefore given a null wax margin once they are done with it.
    rzf::IMarginLine waxMargin(tooth);
    waxMargin.AttachMetaData(zr_test::NewMargin(marginPts, {}));
    coping->SetWaxMarginLine(&waxMargin);
    ASSERT_TRUE(core->GenerateCoping(coping));
    auto* base = dynamic_cast<rzd::IBaseVertices*>(coping->GetMetaData(rzf::eMetaDataType::eBaseVertexData));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetValue(), 1);
    coping->SetWaxMarginLine(nullptr);

    // An abutment coping also gets its core record; a plain margin fits its circle about the axis.
    rzf::ICoping* abutment = NewCoping(rzf::eElementType::eAbutmentCoping);
    // The same wax margin serves a second coping on the same tooth; only the element type differs
    // from the waxed one.
    abutment->SetWaxMarginLine(&waxMargin);
    ASSERT_TRUE(core->GenerateCoping(abutment));
    auto* record = dynamic_cast<rzd::IAbutmentCore*>(abutment->GetMetaData(rzf::eMetaDataType::eAbutmentCoreData));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetCount(), 1);
    rzd::AbutmentCoreRecord r;
    ASSERT_TRUE(record->GetRecord(&r, 0));
    // The margin ring runs about the z axis, so the fitted circle's centre has x and y near 0. The
    // height is left unchecked.
    EXPECT_NEAR(r.Position.get_x(), 0.0f, 1e-3f);
    EXPECT_NEAR(r.Position.get_y(), 0.0f, 1e-3f);
    EXPECT_EQ(r.Axis, VUZ::CPoint3f(0, 0, 1));
    abutment->SetWaxMarginLine(nullptr);
}

} // namespace
