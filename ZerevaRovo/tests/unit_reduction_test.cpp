// Unit reduction on a coping and the bridge to its display mesh.
#include "DUD_UravadADA/UnitReduction.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "ZerevaRovo/CoreHelpers.h"
#include "ZerevaRovo/UnitReduction.h"
#include "support/core_case.h"
#include "support/display_mesh_double.h"
#include "support/unit_meshes.h"

#include <cmath>
#include <limits>

namespace {

using namespace zr_test::core_names;

using zr_test::NewDome;
using zr_test::NewPointsOf;

// A coping whose main mesh and unit mesh are domes of radius 1.2 over base vertices of radius 1.
class UnitReductionCase : public zr_test::CoreCase {
protected:
    UnitReductionCase()
    {
        rzd::IDentalCore::InitCore();
        core = rzd::IDentalCore::GetDentalCore();
        tooth = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
        builder.Unit(tooth);
        coping = builder.Coping(tooth);
    }

    void Build(int mainRings = 8, bool withBase = true, int baseRings = 8)
    {
        rzd::SetMainMesh(coping, NewDome(1.2, mainRings));
        coping->SetInnerSurfaceIndex(0);
        rzd::SetToothUnitMesh(coping, NewDome(1.2));
        if (withBase) {
            std::unique_ptr<VUZ::CTriangulation> limit(NewDome(1.0, baseRings));
            coping->AttachMetaData(new rzd::CBaseVerticesMetaData(NewPointsOf(*limit), 0));
        }
    }

    std::vector<VUZ::CPoint3f> MainVertices() const
    {
        VUZ::CTriangulation* m = rzd::GetMainMesh(coping);
        return {m->get_Pts(), m->get_Pts() + m->GetNumPts()};
    }

    // What the add-in's reducer makes of the unit mesh at the distance.
    std::vector<VUZ::CPoint3f> Expected(float distance) const
    {
        VUZ::CTriangulation* unit = rzd::GetToothUnitMesh(coping);
        RuraraZuvoda::CUnitReduction reducer(*unit, *rzd::GetBaseVertexPointSet(coping), true);
        std::vector<VUZ::CPoint3f> out(static_cast<std::size_t>(unit->GetNumPts()));
        reducer.ReduceUnit(distance, out.data());
        return out;
    }

    rzd::IDentalCore* core = nullptr;
    rzf::ITooth* tooth = nullptr;
    rzf::ICoping* coping = nullptr;
};

TEST_F(UnitReductionCase, DistanceMustLieBetweenMinusTwoAndZero)
{
    Build();
    struct Row {
        float distance;
        int code; // -1: accepted
    };
    const Row rows[] = {{-2.0f, -1}, {0.0f, -1}, {-0.5f, -1},
                        {-2.01f, 1}, {0.01f, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.distance);
        EXPECT_EQ(CodeOf([&] { core->ReduceUnit(coping, r.distance); }), r.code);
        EXPECT_EQ(CodeOf([&] { core->PrepareUnitReduction(coping, r.distance); }), r.code);
    }
}

TEST_F(UnitReductionCase, WithoutBaseVerticesTheElementIsRefused)
{
    Build(8, false);
    EXPECT_EQ(CodeOf([&] { core->ReduceUnit(coping, -0.1f); }), rzf::eXception::eInvalidElementOperation);
    EXPECT_EQ(CodeOf([&] { core->PrepareUnitReduction(coping, -0.1f); }), rzf::eXception::eInvalidElementOperation);
}

TEST_F(UnitReductionCase, ReductionWritesTheReducersVerticesIntoTheMainMesh)
{
    Build();
    const std::vector<VUZ::CPoint3f> expected = Expected(-0.1f);
    ASSERT_TRUE(core->ReduceUnit(coping, -0.1f));
    std::vector<VUZ::CPoint3f> got = MainVertices();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;

    // The kept reducer gives the same, and a second preparation reuses it.
    Build();
    ASSERT_TRUE(core->PrepareUnitReduction(coping, -0.1f));
    RuraraZuvoda::CUnitReduction* first = rzd::GetUnitReducer(coping);
    ASSERT_NE(first, nullptr);
    got = MainVertices();
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    ASSERT_TRUE(core->PrepareUnitReduction(coping, -0.2f));
    EXPECT_EQ(rzd::GetUnitReducer(coping), first);
}

TEST_F(UnitReductionCase, FailuresAnswerFalseAndLeaveTheMainMesh)
{
    // Base vertices that do not match the unit: the reducer throws.
    Build(8, true, 6);
    std::vector<VUZ::CPoint3f> before = MainVertices();
    EXPECT_FALSE(core->ReduceUnit(coping, -0.1f));
    EXPECT_FALSE(core->PrepareUnitReduction(coping, -0.1f));
    EXPECT_EQ(rzd::GetUnitReducer(coping), nullptr);
    EXPECT_EQ(MainVertices(), before);

    // A main mesh with more vertices than the unit.
    Build(10);
    before = MainVertices();
    EXPECT_FALSE(core->ReduceUnit(coping, -0.1f));
    EXPECT_EQ(MainVertices(), before);

    // An inner-surface index past the main mesh.
    Build();
    coping->SetInnerSurfaceIndex(static_cast<int32_t>(before.size()) + 5);
    before = MainVertices();
    EXPECT_FALSE(core->PrepareUnitReduction(coping, -0.1f));
    EXPECT_EQ(MainVertices(), before);
}

TEST_F(UnitReductionCase, WaxedCopingNeedsItsMarginButNoCollar)
{
    rzf::ICoping* waxed = builder.Coping(tooth, rzf::eElementType::eWaxCopingOnPrep);
    coping = waxed;
    Build();
    // The margin line has no points: the guarded block fails.
    builder.Margin(tooth);
    EXPECT_FALSE(core->PrepareUnitReduction(waxed, -0.1f));
    // With margin points and collar indices -1 no collar is set, and the reduction is the plain one.
    builder.Margin(tooth, zr_test::Ring({0, 0, 0}, 1.2f, 24));
    const std::vector<VUZ::CPoint3f> expected = Expected(-0.1f);
    ASSERT_TRUE(core->PrepareUnitReduction(waxed, -0.1f));
    EXPECT_EQ(MainVertices(), expected);
}

// ---- display sync ----

class DisplaySync : public UnitReductionCase {};

TEST_F(DisplaySync, WithoutADisplayNothingHappens)
{
    Build();
    int32_t id = coping->GetUniqueID();
    const int held = coping->GetNumOfMetaData();
    EXPECT_TRUE(core->UpdateElementFromShapeMesh(&id, true, true));
    EXPECT_EQ(coping->GetNumOfMetaData(), held);
    EXPECT_FALSE(core->UpdateShapeMeshFromElement(&id));
}

TEST_F(DisplaySync, EditedVerticesComeBackAndMovedOnesGoOut)
{
    rzd::SetMainMesh(coping, NewDome(1.2));
    std::vector<VUZ::CPoint3f> shown = MainVertices();
    auto* display = new zr_test::DisplayMeshDouble(shown);
    coping->AttachMetaData(display);
    int32_t id = coping->GetUniqueID();

    // Unchanged: nothing is read, but base vertices are made when asked.
    shown[0] = VUZ::CPoint3f(9, 9, 9);
    display->Vertices = shown;
    ASSERT_TRUE(core->UpdateElementFromShapeMesh(&id, true, true));
    EXPECT_NE(MainVertices()[0], shown[0]);
    ASSERT_NE(rzd::GetBaseVertexPointSet(coping), nullptr);
    EXPECT_EQ(rzd::GetBaseVertexPointSet(coping)->GetNumPts(), static_cast<int>(shown.size()));
    EXPECT_EQ(display->BaseCount, static_cast<int32_t>(shown.size()));

    // Changed: the display's vertices become the mesh's and the flag clears.
    display->Changed = true;
    ASSERT_TRUE(core->UpdateElementFromShapeMesh(&id, true, false));
    EXPECT_EQ(MainVertices(), shown);
    EXPECT_FALSE(display->Changed);

    rzd::GetMainMesh(coping)->get_Pts()[1] = VUZ::CPoint3f(-4, 0, 0);
    display->Changed = true;
    ASSERT_TRUE(core->UpdateShapeMeshFromElement(&id));
    EXPECT_EQ(display->Vertices[1], VUZ::CPoint3f(-4, 0, 0));
    EXPECT_FALSE(display->Changed);
}

TEST_F(DisplaySync, DistanceToMeshFromAPickedTriangle)
{
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::eRidgePonticTooth, 4);
    rzf::IPontic* pontic = builder.Pontic(t);
    rzd::SetMainMesh(pontic, CaseBuilder::MakeSquare({0, 0, 0}, 2.0f, 2));
    VUZ::CTriangulation* mesh = rzd::GetMainMesh(pontic);
    VUZ::CPointSet* base = NewPointsOf(*mesh);
    base->CheckSpace(VUZ::PTS_DATA_IND);
    for (int i = 0; i < base->GetNumPts(); ++i)
        base->GetHead()->set_Ind(i, 0);
    pontic->AttachMetaData(new rzd::CBaseVerticesMetaData(base, 1));

    float p[3] = {0.5f, 0.5f, 3.0f};
    int32_t tri = 0;
    EXPECT_NEAR(core->ComputeDistanceToMesh(pontic, &tri, p), 3.0f, 1e-5f);
    for (int32_t bad : {-1, mesh->GetNumTris()}) {
        tri = bad;
        EXPECT_EQ(core->ComputeDistanceToMesh(pontic, &tri, p), -1.0f) << bad;
    }
}

} // namespace
