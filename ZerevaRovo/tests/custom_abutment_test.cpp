// Custom wax abutments in the core: margin thinning and scale factors, the abutment built on its
// wax model (a dome on a short cylinder) with its margin ring, its platform, core record, base
// vertices, unit mesh and reduced forms, and the abutment as the case's final framework.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "ZerevaRovo/tests/support/abutment_case.h"

namespace custom_abutment_test {
namespace {

using namespace zr_test;
using namespace zr_test::core_names;
using rzd::CCustomAbutmentProcessor;

std::unique_ptr<CPointSet> NewSet()
{
    return std::make_unique<CPointSet>(static_cast<addin_test::PtsHeader*>(nullptr));
}

// n points on a line along x, the first two `first` apart, the rest 0.1 apart.
std::unique_ptr<CPointSet> Spaced(int n, float first)
{
    auto set = NewSet();
    float x = 0.0f;
    for (int i = 0; i < n; ++i) {
        // The flag is true for point 0 only and opens the set's one section, which the thinning
        // test checks with GetNumSec.
        set->Modify.AddPoint(CPoint3f(x, 0.0f, 0.0f), i == 0);
        x += i == 0 ? first : 0.1f;
    }
    return set;
}

// The triangle types the mesh holds.
std::set<int> TypesOf(const CTriangulation& t)
{
    std::set<int> types;
    for (int i = 0; i < t.GetNumTris(); ++i)
        types.insert(t.get_Tris(i).get_type());
    return types;
}

using AbutmentCase = WaxAbutmentCase;

TEST(MarginThinning, OnlyTheFirstSpacingDecidesAndThinsOnce)
{
    CCustomAbutmentProcessor p;
    struct Row {
        int n;
        float first;
        int kept;
    };
    // Pi / 100, about 0.0314. First spacings of 0.01 and 0.03 lie under it and the set is halved,
    // although the later spacings are 0.1; the fourth row lies just above it, by a factor of
    // 1.0001, and stays whole.
    const double limit = 4.0 * std::atan(1.0) / 100.0;
    // Every second point goes, starting with the second, so the even indices stay: 100 points
    // leave 50, and 101 leave 51 because index 100 is even and survives.
    for (const Row row : {Row{100, 0.01f, 50}, Row{100, 0.03f, 50}, Row{101, 0.01f, 51},
                          Row{100, static_cast<float>(limit) * 1.0001f, 100}, Row{50, 0.5f, 50}}) {
        auto set = Spaced(row.n, row.first);
        p.ThinMarginPoints(set.get());
        ASSERT_EQ(set->GetNumSec(), 1);
        ASSERT_EQ(set->GetNumPts(), row.kept) << row.n << " " << row.first;
        if (row.kept < row.n) {
            // The set was thinned in place, so the original is built anew. Both runs add up the
            // same floats in the same order, which is why survivor i can be compared exactly with
            // old point 2i.
            auto before = Spaced(row.n, row.first);
            for (int i = 0; i < row.kept; ++i)
                EXPECT_EQ(set->get_Pts(i).x, before->get_Pts(2 * i).x) << i;
        }
    }
    // 49 points with a first spacing that calls for thinning are refused, and the refusal comes
    // before any point is removed.
    auto short49 = Spaced(49, 0.01f);
    EXPECT_EQ(CodeOf([&] { p.ThinMarginPoints(short49.get()); }), X::eInvalidSituation);
    EXPECT_EQ(short49->GetNumPts(), 49);
}

TEST_F(AbutmentCase, TheScaleFactorKeepsADiameterOfTwoAtLeast)
{
    // The expected factors use the measured diameter, not 5.2, because the ring's value is only
    // held to 1e-4 while EXPECT_FLOAT_EQ allows a few units in the last place.
    const float d = processor.GetMarginDiameter(c.abutment);
    EXPECT_NEAR(d, 5.2f, 1e-4f);
    EXPECT_EQ(processor.GetMarginScaleFactor(c.abutment, 0.0f), 1.0f);
    // Twice the reduction is tested against the limit of 2, but only one reduction is taken off:
    // 5.2 - 2 x 0.5 = 4.2 passes, so the factor is 4.7 / 5.2, about 0.904.
    EXPECT_FLOAT_EQ(processor.GetMarginScaleFactor(c.abutment, 0.5f), (d - 0.5f) / d);
    // 5.2 - 2 x 1.8 < 2: the diameter goes down to D - 2 only.
    EXPECT_FLOAT_EQ(processor.GetMarginScaleFactor(c.abutment, 1.8f), (d - 2.0f) / d);
    EXPECT_EQ(CodeOf([&] { processor.GetMarginScaleFactor(c.abutment, -0.1f); }), X::eInvalidSituation);
    // A small margin: D - 2 < 0 is answered as it stands.
    SetMargin(Ring(CPoint3f(), 0.75f, 100));
    // With no reduction the rule still falls to D - 2, as 1.5 is under 2: the factor is -0.5 /
    // 1.5, about -0.333. Callers must expect a negative factor.
    EXPECT_FLOAT_EQ(processor.GetMarginScaleFactor(c.abutment, 0.0f), (1.5f - 2.0f) / 1.5f);
}

TEST_F(AbutmentCase, TheAbutmentIsMergedFromItsTypedSurfaces)
{
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    CTriangulation* mesh = Main();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eVrtxIndexData));
    // Type 5 marks the upper surface and type 20 the lower cap. Type 15, the platform, is absent
    // because no vertical offset has been set; the next test sets one and gets it.
    EXPECT_EQ(TypesOf(*mesh), (std::set<int>{5, 10, 20}));
    // Upper surface above the emergence length, lower cap on the margin.
    float top = -1e9f, lowestUpper = 1e9f;
    for (int i = 0; i < mesh->GetNumTris(); ++i) {
        const VUZ::CTriangle& t = mesh->get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            const float z = t.get_pt(k)->z;
            top = std::max(top, z);
            if (t.get_type() == 5)
                lowestUpper = std::min(lowestUpper, z);
            if (t.get_type() == 20) {
                EXPECT_NEAR(z, 0.0f, 1e-5f);
            }
        }
    }
    EXPECT_NEAR(lowestUpper, 1.0f, 1e-3f);
    EXPECT_FALSE(core->HasAbutmentPlatform(c.abutment));
    // Without a platform the call answers false and leaves the platform element without a mesh.
    // That is not an error, in contrast to asking twice for a platform that exists.
    EXPECT_FALSE(core->GenerateAbutmentPlatform(c.abutment));
    EXPECT_FALSE(c.platform->IsSpecificMetadataLoaded(rzf::eMetaDataType::eInterMainMeshData));

    // The core record: margin centre, the axis, half its length, the top above the centre.
    auto* record = dynamic_cast<rzd::IAbutmentCore*>(c.abutment->GetMetaData(rzf::eMetaDataType::eAbutmentCoreData));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetCount(), 1);
    rzd::AbutmentCoreRecord r;
    ASSERT_TRUE(record->GetRecord(&r, 0));
    EXPECT_NEAR(r.Position.z, 0.0f, 1e-5f);
    EXPECT_NEAR(r.Position.x, 0.0f, 1e-4f);
    EXPECT_EQ(r.Axis.z, 1.0f);
    // Size 3 is half the length of the axis, so the axis is 6 long; Height 3.5 is measured from
    // the margin centre at z = 0 up to the top.
    EXPECT_FLOAT_EQ(r.Size, 3.0f);
    EXPECT_NEAR(r.Height, 3.5f, 1e-4f);

    // Base vertices: the mesh scaled by (0.5, 0.5, 0.75), value 1.
    auto* base = dynamic_cast<rzd::IBaseVertices*>(c.abutment->GetMetaData(rzf::eMetaDataType::eBaseVertexData));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetValue(), 1);
    const rzf::PointArray<CPoint3f> v = base->GetVertices();
    ASSERT_EQ(v.count, mesh->GetNumPts());
    for (int i = 0; i < v.count; i += 97) {
        EXPECT_FLOAT_EQ(v.data[i].x, mesh->get_Pts(i).x * 0.5f) << i;
        EXPECT_NEAR(v.data[i].z, mesh->get_Pts(i).z * 0.75f, 1e-6f) << i;
    }
    // A defined element is not built again.
    EXPECT_EQ(CodeOf([&] { core->GenerateCustomWaxAbutment(c.abutment); }), X::eInvalidSituation);
}

TEST_F(AbutmentCase, AVerticalOffsetAddsThePlatformAndItsElement)
{
    c.abutment->SetVerticalOffset(0.5f);
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    EXPECT_EQ(TypesOf(*Main()), (std::set<int>{5, 10, 15, 20}));
    EXPECT_TRUE(core->HasAbutmentPlatform(c.abutment));
    // The platform element gets a mesh of its own that fills the offset, from the margin plane at
    // z = 0 up to 0.5.
    ASSERT_TRUE(core->GenerateAbutmentPlatform(c.abutment));
    CTriangulation* platform = rzd::GetMainMesh(c.platform);
    ASSERT_NE(platform, nullptr);
    EXPECT_NEAR(platform->GetMax().z, 0.5f, 1e-4f);
    EXPECT_NEAR(platform->GetMin().z, 0.0f, 1e-4f);
    // A platform that has its mesh is not built again.
    EXPECT_EQ(CodeOf([&] { core->GenerateAbutmentPlatform(c.abutment); }), X::eInvalidSituation);
}

TEST_F(AbutmentCase, TheAxisFileDecidesTheCoreRecord)
{
    ASSERT_TRUE(WriteAxisFile(axisPath, 0.0f)); // no vector in it
    // An axis file without a vector costs the abutment its core record only: the build still
    // succeeds and attaches the mesh, and a later attempt to attach the record answers false.
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    EXPECT_NE(Main(), nullptr);
    EXPECT_FALSE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eAbutmentCoreData));
    EXPECT_FALSE(processor.AttachAbutmentCoreData(c.abutment));

    const std::string other = folder.At("axis.stl");
    c.axis->SetFilePath(other.c_str());
    // A path the axis reader does not take is an error, where a file without a vector merely gives
    // false. Callers have to deal with both outcomes.
    EXPECT_EQ(CodeOf([&] { processor.AttachAbutmentCoreData(c.abutment); }), X::eInvalidFilePath);
}

TEST_F(AbutmentCase, AFailedBuildIsAnInvalidSituationAndAttachesNothing)
{
    struct Row {
        const char* what;
        std::function<void(WaxAbutmentCase&)> spoil;
    };
    // The ring of 49 points has a spacing of about 2 x pi x 0.15 / 49 = 0.019, under pi / 100, so
    // it meets the thinning step's refusal of too few points.
    const Row rows[] = {
        {"model without mesh",
         [](WaxAbutmentCase& t) { t.c.model->ClearMetaData(rzf::eMetaDataType::eInterMainMeshData); }},
        {"margin without data",
         [](WaxAbutmentCase& t) { t.c.margin->ClearMetaData(rzf::eMetaDataType::ePointFlagData); }},
        {"49 margin points", [](WaxAbutmentCase& t) { t.SetMargin(Ring(CPoint3f(), 0.15f, 49)); }},
        // The add-in's eDezidaSkirtNotSound: a second margin off the model.
        {"second margin off the model",
         [](WaxAbutmentCase& t) {
             t.c.secondMargin->AttachMetaData(NewMargin(Ring(CPoint3f(0, 0, 50), 2.0f, 60), {}));
         }},
        {"no model element", [](WaxAbutmentCase& t) { t.c.abutment->SetModelElement(nullptr); }},
    };
    for (const Row& row : rows) {
        WaxAbutmentCase* self = this;
        // The model mesh, the margin, the second margin and the model element are put back before
        // each row, since a row spoils one of them and the next row must fail for its own reason
        // alone.
        c.model->AttachMetaData(NewMainMesh(NewWaxModel()));
        SetMargin(Ring(CPoint3f(), 2.6f, 100));
        c.secondMargin->ClearMetaData(rzf::eMetaDataType::ePointFlagData);
        c.abutment->SetModelElement(c.model);
        row.spoil(*self);
        EXPECT_EQ(CodeOf([&] { core->GenerateCustomWaxAbutment(c.abutment); }), X::eInvalidSituation) << row.what;
        // All rows share one code, so the label tells them apart, and the count of meta data shows
        // that a build stopped halfway leaves nothing on the element.
        EXPECT_EQ(c.abutment->GetNumOfMetaData(), 0) << row.what;
    }
}

TEST_F(AbutmentCase, TheSecondMarginCutsTheAbutment)
{
    // The ring lies at z = 2, so the upper surface starts near there rather than at 1.0, where the
    // emergence length alone puts it. The check uses 1.8, which leaves 0.2 for the cut through the
    // mesh.
    c.secondMargin->AttachMetaData(NewMargin(Ring(CPoint3f(0, 0, 2.0f), 2.0f, 60), {}));
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    float lowestUpper = 1e9f;
    const CTriangulation& mesh = *Main();
    for (int i = 0; i < mesh.GetNumTris(); ++i)
        if (mesh.get_Tris(i).get_type() == 5)
            for (int k = 0; k < 3; ++k)
                lowestUpper = std::min(lowestUpper, mesh.get_Tris(i).get_pt(k)->z);
    EXPECT_GT(lowestUpper, 1.8f);
}

TEST_F(AbutmentCase, TheReducedAbutmentIsBuiltOnTheScaledMargin)
{
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    float reduction = 0.6f;
    // The reduced build obeys the same rule as the full one: a defined element is refused.
    // Clearing the defined state is enough to let the second build run.
    EXPECT_EQ(CodeOf([&] { core->GenerateReducedCustomWaxAbutment(c.abutment, &reduction); }), X::eInvalidSituation);
    c.abutment->SetDefined(false);
    ASSERT_TRUE(core->GenerateReducedCustomWaxAbutment(c.abutment, &reduction));
    // The lower cap reaches the margin radius scaled by (5.2 - 0.6) / 5.2.
    const CTriangulation& mesh = *Main();
    // The largest distance from the z axis over the type 20 corners is the cap's radius, here 2.6
    // x 4.6 / 5.2 = 2.3.
    float reach = 0.0f;
    for (int i = 0; i < mesh.GetNumTris(); ++i)
        if (mesh.get_Tris(i).get_type() == 20)
            for (int k = 0; k < 3; ++k)
                reach = std::max(reach, std::hypot(mesh.get_Tris(i).get_pt(k)->x, mesh.get_Tris(i).get_pt(k)->y));
    EXPECT_NEAR(reach, 2.6f * (5.2f - 0.6f) / 5.2f, 2e-3f);
    reduction = -0.5f;
    EXPECT_EQ(CodeOf([&] { core->GenerateReducedCustomWaxAbutment(c.abutment, &reduction); }), X::eInvalidSituation);
}

TEST_F(AbutmentCase, ASmallMarginIsNotScaledThroughItsCentre)
{
    // Diameter 1.5: the factor (1.5 - 2) / 1.5 would mirror the margin.
    SetMargin(Ring(CPoint3f(), 0.75f, 100));
    float reduction = 0.0f;
    // GetMarginScaleFactor answers -1/3 here, which would send a point at radius 0.75 to -0.25, on
    // the far side of the centre. The build refuses such a factor and attaches nothing.
    EXPECT_EQ(CodeOf([&] { core->GenerateReducedCustomWaxAbutment(c.abutment, &reduction); }), X::eInvalidSituation);
    EXPECT_EQ(c.abutment->GetNumOfMetaData(), 0);
}

TEST_F(AbutmentCase, TheUnitElementGetsACopyOfItsOwn)
{
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    ASSERT_TRUE(core->GetAbutmentUnitMesh(c.abutment));
    CTriangulation* unit = rzd::GetMainMesh(c.unit);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit, Main());
    EXPECT_EQ(unit->GetNumTris(), Main()->GetNumTris());
    // A second call keeps the unit's mesh; a unit of other counts is refused.
    ASSERT_TRUE(core->GetAbutmentUnitMesh(c.abutment));
    EXPECT_EQ(rzd::GetMainMesh(c.unit), unit);
    rzd::SetMainMesh(c.unit, CaseBuilder::MakeSquare(CPoint3f(), 1.0f));
    EXPECT_EQ(CodeOf([&] { core->GetAbutmentUnitMesh(c.abutment); }), X::eInvalidSituation);
    // Both meshes are freed once, each by its own element, when the case goes.
}

TEST_F(AbutmentCase, BaseVerticesNeedAMainMeshAndAUnitElement)
{
    EXPECT_EQ(CodeOf([&] { core->CreateBaseVertices(c.abutment); }), X::eInvalidSituation);
    builder.Mesh(c.abutment, NewWaxModel());
    ASSERT_TRUE(core->CreateBaseVertices(c.abutment));
    EXPECT_TRUE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eBaseVertexData));
}

TEST_F(AbutmentCase, TheHealedAbutmentBecomesTheFinalFramework)
{
    rzf::IElement* final = builder.Final();
    // Not built yet: undefined.
    EXPECT_EQ(CodeOf([&] { processor.FinaliseAbutmentFramework(c.abutment); }), X::eInvalidSituation);
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    ASSERT_TRUE(processor.FinaliseAbutmentFramework(c.abutment));
    CTriangulation* mesh = rzd::GetMainMesh(final);
    ASSERT_NE(mesh, nullptr);
    // The framework holds a copy, not the abutment's own pointer, so each element keeps its own
    // mesh.
    EXPECT_NE(mesh, Main());
    EXPECT_EQ(mesh->GetNumTris(), Main()->GetNumTris());
    auto* shared = dynamic_cast<rzd::ISharedMesh*>(final->GetMetaData(rzf::eMetaDataType::eVrtxIndexData));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetInnerSurfaceIndex(), -1);
    auto* base = dynamic_cast<rzd::IBaseVertices*>(final->GetMetaData(rzf::eMetaDataType::eBaseVertexData));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetValue(), 1);
    EXPECT_EQ(base->GetVertices().count, mesh->GetNumPts());
    EXPECT_NEAR(base->GetVertices().data[0].z, mesh->get_Pts(0).z * 0.75f, 1e-6f);
    // Once only.
    EXPECT_EQ(CodeOf([&] { processor.FinaliseAbutmentFramework(c.abutment); }), X::eInvalidSituation);
}

// The same through the core's final-framework operation, which finds the abutment tooth itself.
TEST_F(AbutmentCase, TheFinalFrameworkOfAnAbutmentCaseIsItsHealedAbutment)
{
    rzf::IElement* final = builder.Final();
    ASSERT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
    // Zero is the success answer here, unlike the true of the other core operations. A second call
    // is refused, as it is with FinaliseAbutmentFramework.
    EXPECT_EQ(core->CreateFinalFramework(), 0);
    CTriangulation* mesh = rzd::GetMainMesh(final);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetNumTris(), Main()->GetNumTris());
    auto* shared = dynamic_cast<rzd::ISharedMesh*>(final->GetMetaData(rzf::eMetaDataType::eVrtxIndexData));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetInnerSurfaceIndex(), -1);
    EXPECT_EQ(CodeOf([&] { core->CreateFinalFramework(); }), X::eInvalidSituation);
}

} // namespace
} // namespace custom_abutment_test
