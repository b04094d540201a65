// The core object: its life cycle, its small operations, the ones still to come, and the unit
// mesh taken out of an element.
#include "ZerevaRovo/CoreHelpers.h"
#include "support/core_case.h"

#include <cmath>
#include <limits>

namespace {

using namespace zr_test::core_names;

class DentalCoreLife : public zr_test::CoreCase {};

TEST_F(DentalCoreLife, OneCoreUntilReleased)
{
    rzd::IDentalCore::ReleaseDentalCore(); // without a core: nothing
    EXPECT_EQ(rzd::IDentalCore::GetDentalCore(), nullptr);

    ASSERT_TRUE(rzd::IDentalCore::InitCore());
    rzd::IDentalCore* first = rzd::IDentalCore::GetDentalCore();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Framework, rzf::IDentalFramework::GetFramework());

    // A second InitCore fails with code 1 and leaves the first core in place; a release is needed
    // before another can be made.
    EXPECT_EQ(CodeOf([] { rzd::IDentalCore::InitCore(); }), 1);
    EXPECT_EQ(rzd::IDentalCore::GetDentalCore(), first);

    rzd::IDentalCore::ReleaseDentalCore();
    EXPECT_EQ(rzd::IDentalCore::GetDentalCore(), nullptr);
    EXPECT_TRUE(rzd::IDentalCore::InitCore());
    // Only non-null is asked: a new core may get the address of the one released, so comparing it
    // with the first would prove nothing.
    EXPECT_NE(rzd::IDentalCore::GetDentalCore(), nullptr);
}

class DentalCoreOps : public zr_test::CoreCase {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rzd::IDentalCore::InitCore());
        core = rzd::IDentalCore::GetDentalCore();
    }
    // Not owned here. The pointer goes stale once ReleaseDentalCore runs, so a test that releases
    // the core has to fetch it again.
    rzd::IDentalCore* core = nullptr;
};

TEST_F(DentalCoreOps, OffsetValuesWithinTwoMillimetres)
{
    // Both bounds are inclusive. NaN must come out false, which needs a check of the form "inside
    // the range": a check for "outside" is false for NaN too and would let it pass.
    const std::pair<float, bool> cases[] = {
        {-2.0f, true},     {0.0f, true},     {2.0f, true},
        {-2.0001f, false}, {2.0001f, false}, {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& [offset, valid] : cases)
        EXPECT_EQ(core->IsValidOffsetValue(nullptr, offset), valid) << offset;
}

TEST_F(DentalCoreOps, ReservedQueryIsAlwaysFalse)
{
    EXPECT_FALSE(core->ReservedQuery());
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    builder.Mesh(builder.Coping(t), CaseBuilder::MakeSquare(VUZ::CPoint3f(), 2.0f));
    EXPECT_FALSE(core->ReservedQuery());
    rzd::IDentalCore::ReleaseDentalCore();
    ASSERT_TRUE(rzd::IDentalCore::InitCore());
    EXPECT_FALSE(rzd::IDentalCore::GetDentalCore()->ReservedQuery());
}

// A mesh of four triangles of the given types over six points.
VUZ::CTriangulation* TypedStrip(const std::vector<int>& types)
{
    // Points go in pairs along x: 0 and 1 at x = 0, 2 and 3 at x = 1, 4 and 5 at x = 2. Each unit
    // square gives two triangles, so types needs four entries.
    std::vector<VUZ::CPoint3f> pts;
    for (int i = 0; i < 3; ++i) {
        pts.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        pts.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
    }
    return CaseBuilder::MakeMesh(pts, {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}, types);
}

TEST_F(DentalCoreOps, UnitMeshLeavesOutTypesOneAndFive)
{
    struct Case {
        rzf::eToothTypeValue tooth;
        std::vector<int> types;
        int unitTriangles;
    };
    // {1, 0, 5, 3} keeps the triangles of types 0 and 3, hence 2. A custom wax abutment tooth
    // keeps every triangle, so the same {1, 5, 5, 1} that gives 0 on a coping tooth gives 4.
    const Case cases[] = {
        {rzf::eToothType::ePrepCopingTooth, {1, 5, 5, 1}, 0},
        {rzf::eToothType::ePrepCopingTooth, {1, 0, 5, 3}, 2},
        {rzf::eToothType::eCustomWaxAbutmentTooth, {1, 5, 5, 1}, 4},
    };
    int number = 1;
    for (const Case& c : cases) {
        rzf::ITooth* t = builder.Tooth(c.tooth, number++);
        rzf::IElement* unit = builder.Unit(t);
        rzf::IElement* prep = builder.Preparation(t);
        builder.Mesh(prep, TypedStrip(c.types));
        EXPECT_TRUE(core->ExtractToothUnitMesh(prep));

        VUZ::CTriangulation* unitMesh = rzd::GetMainMesh(unit);
        // A unit mesh is attached even when no triangle is left, as in the first case, so callers
        // must cope with an empty mesh.
        ASSERT_NE(unitMesh, nullptr);
        EXPECT_EQ(unitMesh->GetNumTris(), c.unitTriangles);
        EXPECT_NE(unit->GetMetaData(rzf::eMetaDataType::eVrtxIndexData), nullptr);
        VUZ::CTriangulation* source = rzd::GetMainMesh(prep);
        for (int i = 0; i < source->GetNumTris(); ++i)
            EXPECT_TRUE(source->get_Tris(i).get_flag());
        for (int i = 0; i < unitMesh->GetNumTris(); ++i)
            EXPECT_TRUE(c.tooth == rzf::eToothType::eCustomWaxAbutmentTooth ||
                        (unitMesh->get_Tris(i).get_type() != 1 && unitMesh->get_Tris(i).get_type() != 5));
    }
}

TEST_F(DentalCoreOps, UnitMeshNeedsElementMeshToothAndUnit)
{
    // Each step takes away one cause, so each refusal has a single reason: no element, no mesh, no
    // unit element, and last an element outside any tooth. All give code 3.
    EXPECT_EQ(CodeOf([&] { core->ExtractToothUnitMesh(nullptr); }), 3);
    rzf::ITooth* t = builder.Tooth(rzf::eToothType::ePrepCopingTooth, 3);
    rzf::IElement* prep = builder.Preparation(t);
    EXPECT_EQ(CodeOf([&] { core->ExtractToothUnitMesh(prep); }), 3);
    builder.Mesh(prep, TypedStrip({0, 0, 0, 0}));
    EXPECT_EQ(CodeOf([&] { core->ExtractToothUnitMesh(prep); }), 3); // no unit element
    rzf::IElement loose(rzf::eElementType::ePrepStdTooth);
    builder.Mesh(&loose, TypedStrip({0, 0, 0, 0}));
    EXPECT_EQ(CodeOf([&] { core->ExtractToothUnitMesh(&loose); }), 3); // no tooth
}

} // namespace
