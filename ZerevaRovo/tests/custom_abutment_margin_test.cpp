// A custom wax abutment's further margins (secondary, at the emergence length, from a seed), the
// comparison of a tooth's two margins, and the reduction of the abutment's body above the split
// line of its model margin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "ZerevaRovo/SectionSet.h"
#include "ZerevaRovo/tests/support/abutment_case.h"
#include "testing/output_capture.h"

namespace custom_margin_test {
namespace {

using namespace zr_test;
using namespace zr_test::core_names;
using rzd::CCustomAbutmentProcessor;

// The abutment's model with its section set, turning about the centre of the base preparation
// (the axis element, given the model too).
class AbutmentMarginCase : public WaxAbutmentCase {
public:
    AbutmentMarginCase()
    {
        builder.Mesh(c.axis, NewWaxModel());
        EXPECT_TRUE(core->CreateSectionSet(c.model));
    }
    bool Define(bool first, bool second, CPoint3f seed = CPoint3f(), float reduction = 0.0f)
    {
        return core->DefineAbutmentMargin(c.abutment, &first, &second, &seed, &reduction);
    }
};

TEST_F(AbutmentMarginCase, TheSecondaryMarginIsTheScaledMarginOnTheAxisElement)
{
    c.abutment->SetVerticalOffset(0.5f);
    ASSERT_TRUE(Define(true, false, CPoint3f(), 0.6f));
    const std::vector<CPoint3f> pts = MarginOf(c.axisMargin);
    ASSERT_EQ(pts.size(), 100u);
    for (const CPoint3f& p : pts) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.6f * (5.2f - 0.6f) / 5.2f, 1e-4f);
        EXPECT_NEAR(p.z, 0.5f, 1e-6f); // raised by the vertical offset
    }
    auto* data = dynamic_cast<rzd::CMarginLineMetaData*>(c.axisMargin->GetMetaData(rzf::eMetaDataType::ePointFlagData));
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(data->GetReferencePoint().z, 0.5f, 1e-6f);
    // A margin held already is not replaced.
    EXPECT_EQ(CodeOf([&] { Define(true, false); }), X::eInvalidSituation);
}

TEST_F(AbutmentMarginCase, AMarginTooSmallToScaleIsRefusedButStillDefinesAtTheEmergenceLength)
{
    SetMargin(Ring(CPoint3f(), 0.75f, 100)); // diameter 1.5: factor (1.5 - 2) / 1.5
    EXPECT_EQ(CodeOf([&] { Define(true, false); }), X::eInvalidSituation);
    EXPECT_FALSE(c.axisMargin->IsSpecificMetadataLoaded(rzf::eMetaDataType::ePointFlagData));
    // Only the centre of the scaled points is used there, and scaling about it keeps it.
    ASSERT_TRUE(Define(false, true));
    EXPECT_TRUE(c.modelMargin->IsSpecificMetadataLoaded(rzf::eMetaDataType::ePointFlagData));
}

TEST_F(AbutmentMarginCase, TheEmergenceMarginLiesOnTheModelAtItsHeight)
{
    struct Row {
        float emergence;
        float z;
    };
    for (const Row row : {Row{1.0f, 1.0f}, Row{0.1f, 0.2f}}) {
        c.modelMargin->ClearMetaData(rzf::eMetaDataType::ePointFlagData);
        c.abutment->SetEmergenceLength(row.emergence);
        ASSERT_TRUE(Define(false, true)) << row.emergence;
        const std::vector<CPoint3f> pts = MarginOf(c.modelMargin);
        ASSERT_GE(pts.size(), 210u);
        for (const CPoint3f& p : pts) {
            EXPECT_NEAR(p.z, row.z, 0.026f) << row.emergence; // the wall rings lie 0.05 apart
            EXPECT_NEAR(std::hypot(p.x, p.y), 2.0f, 0.02f) << row.emergence;
        }
    }
    // Defined already, a negative length, no model mesh: an invalid situation.
    EXPECT_EQ(CodeOf([&] { Define(false, true); }), X::eInvalidSituation);
    c.modelMargin->ClearMetaData(rzf::eMetaDataType::ePointFlagData);
    c.abutment->SetEmergenceLength(-0.1f);
    EXPECT_EQ(CodeOf([&] { Define(false, true); }), X::eInvalidSituation);
    EXPECT_EQ(CodeOf([&] { Define(false, false, CPoint3f(2, 0, 1)); }), X::eInvalidSituation);
    c.abutment->SetEmergenceLength(1.0f);
    c.model->ClearMetaData(rzf::eMetaDataType::eInterMainMeshData);
    EXPECT_EQ(CodeOf([&] { Define(false, true); }), X::eInvalidSituation);
    EXPECT_FALSE(c.modelMargin->IsSpecificMetadataLoaded(rzf::eMetaDataType::ePointFlagData));
}

TEST_F(AbutmentMarginCase, ASeedBelowTheLowestHeightCutsThereAndOneAtItDetects)
{
    // The margin's centre is at z = 0: the lowest margin height is 0.2. Detection on a custom
    // abutment tooth walks up to the abutment's own margin record.
    c.abutment->AttachMetaData(NewMargin(Ring(CPoint3f(), 2.6f, 100), CPoint3f()));
    const float lowest = 0.0f + 0.2f;
    ASSERT_TRUE(Define(false, false, CPoint3f(2.0f, 0.0f, std::nextafter(lowest, 0.0f))));
    for (const CPoint3f& p : MarginOf(c.modelMargin))
        EXPECT_NEAR(p.z, 0.2f, 0.026f);
    c.modelMargin->ClearMetaData(rzf::eMetaDataType::ePointFlagData);
    ASSERT_TRUE(Define(false, false, CPoint3f(2.0f, 0.0f, lowest)));
    const std::vector<CPoint3f> detected = MarginOf(c.modelMargin);
    ASSERT_FALSE(detected.empty());
    int offPlane = 0;
    for (const CPoint3f& p : detected)
        offPlane += std::fabs(p.z - 0.2f) > 0.05f ? 1 : 0;
    EXPECT_GT(offPlane, 0);
}

TEST_F(AbutmentMarginCase, TheSecondMarginIsBelowWhenItsLowestPointIsUnderTheFirstCentrePlusTwoTenths)
{
    struct Row {
        float z;
        bool below;
    };
    for (const Row row : {Row{0.1f, true}, Row{0.3f, false}}) {
        c.secondMargin->AttachMetaData(NewMargin(Ring(CPoint3f(0, 0, row.z), 2.0f, 30), {}));
        EXPECT_EQ(core->IsSecondMarginBelowFirst(8), row.below) << row.z;
    }
    // A tooth the framework does not hold.
    EXPECT_EQ(CodeOf([&] { core->IsSecondMarginBelowFirst(9); }), X::eInvalidPtrExp);
}

TEST_F(WaxAbutmentCase, ALoadedBasePreparationDefinesTheSecondaryMarginFromItsPoints)
{
    // The base preparation's file: its mesh and the margin points.
    const std::string path = folder.At("base.vuv");
    std::unique_ptr<CTriangulation> mesh(NewWaxModel());
    auto ring = std::make_unique<CPointSet>(static_cast<addin_test::PtsHeader*>(nullptr));
    for (const CPoint3f& p : Ring(CPoint3f(), 2.4f, 120))
        ring->Modify.AddPoint(p, false);
    ASSERT_TRUE(rzd::WriteVuvEntities(path.c_str(), {mesh.get()}, {ring.get()}));
    c.axis->SetFilePath(path.c_str());
    ASSERT_TRUE(core->LoadElement(c.axis));
    ASSERT_NE(rzd::GetMainMesh(c.axis), nullptr);
    // The tooth's margin line takes the points, the mesh's centre as reference ...
    const std::vector<CPoint3f> margin = MarginOf(c.margin);
    ASSERT_EQ(margin.size(), 120u);
    auto* record = dynamic_cast<rzd::CMarginLineMetaData*>(c.margin->GetMetaData(rzf::eMetaDataType::ePointFlagData));
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->GetReferencePoint().z, rzd::GetMainMesh(c.axis)->GetCenMass().z, 1e-5f);
    // ... and the abutment's secondary margin, unreduced, lands on the base preparation's own line.
    const std::vector<CPoint3f> secondary = MarginOf(c.axisMargin);
    ASSERT_EQ(secondary.size(), 120u);
    EXPECT_NEAR(std::hypot(secondary[7].x, secondary[7].y), 2.4f, 1e-4f);
}

TEST_F(WaxAbutmentCase, DetectingTheBaseMarginOfAWaxAbutmentDefinesItsSecondaryMargin)
{
    ASSERT_TRUE(core->CreateSectionSet(c.axis)); // no sections on the unwaxed preparation
    CPoint3f seed(2.0f, 0.0f, 1.0f);
    ASSERT_TRUE(core->DetectMarginLine(&seed, 8));
    EXPECT_EQ(MarginOf(c.axisMargin).size(), 100u);
}

// The abutment built and its model margin cut at z = 1.
class AbutmentReductionCase : public AbutmentMarginCase {
public:
    AbutmentReductionCase()
    {
        EXPECT_TRUE(core->GenerateCustomWaxAbutment(c.abutment));
        EXPECT_TRUE(Define(false, true));
        c.modelMargin->SetDefined(true);
    }
    CTriangulation& Mesh() const { return *Main(); }
    bool Reduce(float v) { return core->ReduceCustomAbutment(c.abutment, &v); }
};

std::multiset<int> TypeCounts(const CTriangulation& t)
{
    std::multiset<int> types;
    for (int i = 0; i < t.GetNumTris(); ++i)
        types.insert(t.get_Tris(i).get_type());
    return types;
}

// How far each vertex lies from its place on the unit mesh, and how far that place lies from
// the scaled unit mesh (the reduction's target), for the vertices of the unit at z above `from`
// and below `to`.
struct Offsets {
    std::vector<float> moved, room;
};

Offsets OffsetsBetween(const CTriangulation& mesh, const CTriangulation& unit, float from, float to)
{
    CTriangulation scaled(static_cast<addin_test::TriHeader*>(nullptr));
    scaled.Copy(unit);
    CCustomAbutmentProcessor().ScaleForBaseVertices(&scaled);
    Offsets o;
    for (int e = 0; e < unit.GetNumPts(); ++e) {
        const CPoint3f u = unit.get_Pts(e);
        if (u.z <= from || u.z >= to)
            continue;
        o.moved.push_back((mesh.get_Pts(e) - u).Mag());
        o.room.push_back((scaled.get_Pts(e) - u).Mag());
    }
    return o;
}

TEST_F(AbutmentReductionCase, TheAreaAboveTheMarginMovesTowardsTheScaledUnitByAtMostTheReduction)
{
    const std::multiset<int> types = TypeCounts(Mesh());
    c.abutment->ClearMetaData(rzf::eMetaDataType::eAbutmentCoreData);
    ASSERT_TRUE(Reduce(-1.0f));
    EXPECT_EQ(TypeCounts(Mesh()), types);
    EXPECT_TRUE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eAbutmentCoreData));
    EXPECT_TRUE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eVrtxIndexData));
    const CTriangulation* unit = rzd::GetMainMesh(c.unit);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->GetNumPts(), Mesh().GetNumPts());
    // Well inside the area (the band reaches about 0.6 either side of the margin at z = 1).
    const Offsets top = OffsetsBetween(Mesh(), *unit, 2.0f, 10.0f);
    ASSERT_GT(top.moved.size(), 100u);
    int full = 0, partial = 0;
    for (std::size_t i = 0; i < top.moved.size(); ++i) {
        EXPECT_NEAR(top.moved[i], std::min(1.0f, top.room[i]), 1e-4f) << i;
        (top.room[i] > 1.0f ? full : partial) += 1;
    }
    EXPECT_GT(full, 0);
    EXPECT_GT(partial, 0);
    // Below the band (the split line's triangles grown by twelve rings, smoothed) the body is
    // left alone: here the band covers the one-strip skirt and the lower cap's outer rings, so
    // nothing lies below it.
}

TEST_F(AbutmentReductionCase, ReductionZeroPutsTheBodyBackAndStillRenewsTheRecords)
{
    ASSERT_TRUE(Reduce(-2.0f));
    const CTriangulation* unit = rzd::GetMainMesh(c.unit);
    ASSERT_NE(unit, nullptr);
    // -2: the area moves by the smaller of 2 and its room, here all the way to the scaled copy.
    const Offsets deep = OffsetsBetween(Mesh(), *unit, 2.0f, 10.0f);
    for (std::size_t i = 0; i < deep.moved.size(); ++i)
        EXPECT_NEAR(deep.moved[i], std::min(2.0f, deep.room[i]), 1e-4f) << i;
    ASSERT_TRUE(Reduce(-1.0f));
    c.abutment->ClearMetaData(rzf::eMetaDataType::eAbutmentCoreData);
    c.abutment->ClearMetaData(rzf::eMetaDataType::eVrtxIndexData);
    ASSERT_TRUE(Reduce(0.0f));
    for (const float d : OffsetsBetween(Mesh(), *unit, 2.0f, 10.0f).moved)
        EXPECT_EQ(d, 0.0f);
    EXPECT_TRUE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eAbutmentCoreData));
    EXPECT_TRUE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eVrtxIndexData));
}

TEST_F(AbutmentReductionCase, AReductionOutsideItsRangeIsAnInvalidOperation)
{
    const std::vector<CPoint3f> before(Mesh().get_Pts(), Mesh().get_Pts() + Mesh().GetNumPts());
    for (const float v : {-2.5f, 0.01f, std::nanf("")})
        EXPECT_EQ(CodeOf([&] { Reduce(v); }), X::eInvalidOperation) << v;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Mesh().get_Pts(), [](const CPoint3f& a, const CPoint3f& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }));
}

TEST_F(AbutmentReductionCase, AMarginThatCannotBeProjectedAnswersFalseWithTheTypesKept)
{
    const std::multiset<int> types = TypeCounts(Mesh());
    struct Row {
        const char* what;
        std::function<void()> spoil;
    };
    const Row rows[] = {
        {"undefined model margin", [&] { c.modelMargin->SetDefined(false); }},
        // Fewer than the 210 points the projection reads.
        {"200 margin points",
         [&] { c.modelMargin->AttachMetaData(NewMargin(Ring(CPoint3f(0, 0, 1), 2.0f, 200), {})); }},
        {"no model element", [&] { c.abutment->SetModelElement(nullptr); }},
    };
    for (const Row& row : rows) {
        row.spoil();
        c.abutment->ClearMetaData(rzf::eMetaDataType::eAbutmentCoreData);
        EXPECT_FALSE(Reduce(-1.0f)) << row.what;
        EXPECT_EQ(TypeCounts(Mesh()), types) << row.what;
        // A false answer renews no record.
        EXPECT_FALSE(c.abutment->IsSpecificMetadataLoaded(rzf::eMetaDataType::eAbutmentCoreData)) << row.what;
        c.modelMargin->SetDefined(true);
        c.abutment->SetModelElement(c.model);
    }
}

TEST_F(AbutmentReductionCase, ASplitLineThatMeetsAHoleAnswersFalseAfterItsWarning)
{
    // The abutment with a hole across the margin's height on the +x side.
    CTriangulation& mesh = Mesh();
    for (int i = 0; i < mesh.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = mesh.get_Tris(i);
        const CPoint3f m = (*t.get_pt(0) + *t.get_pt(1) + *t.get_pt(2)) / 3.0f;
        mesh.get_Tris(i).set_flag(!(m.x > 1.5f && std::fabs(m.y) < 0.3f && std::fabs(m.z - 1.0f) < 0.3f));
    }
    auto* holed = new CTriangulation(static_cast<addin_test::TriHeader*>(nullptr));
    mesh.Extract.FlaggedTriangles(holed);
    ASSERT_LT(holed->GetNumTris(), mesh.GetNumTris());
    rzd::SetMainMesh(c.abutment, holed);
    const std::multiset<int> types = TypeCounts(Mesh());
    vuz_test::OutputCapture out;
    EXPECT_FALSE(Reduce(-1.0f));
    ASSERT_FALSE(out.warnings.empty());
    EXPECT_EQ(out.warnings.back().rfind("SplitLine returned error on point ", 0), 0u) << out.warnings.back();
    EXPECT_EQ(TypeCounts(Mesh()), types);
}

} // namespace
} // namespace custom_margin_test
