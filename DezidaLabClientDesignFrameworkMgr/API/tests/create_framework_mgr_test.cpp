#include "DezidaLabClientDesignFrameworkMgr/API/CreateFrameworkMgr.h"

#include "api_fixtures.h"

#include <gtest/gtest.h>

namespace create_framework_test {
namespace {

using namespace dezida_api_fixtures;

std::vector<int> Types(const std::vector<LC::Common::ScanUnit>& units)
{
    std::vector<int> out;
    for (const auto& s : units)
        out.push_back(s.UnitType);
    return out;
}

std::shared_ptr<LC::Common::Framework> FrameworkOf(int type, std::vector<std::pair<int, int>> teethAndTypes)
{
    auto f = std::make_shared<LC::Common::Framework>();
    f->Type = type;
    for (auto [tooth, unitType] : teethAndTypes) {
        LC::Common::FrameworkUnit u(f->ID, tooth, unitType);
        API::CreateFrameworkMgr::CreateScanUnits(u);
        f->Units.push_back(u);
    }
    return f;
}

struct Definition : ::testing::Test {
    ScratchRoot scratch;
    Definition() { LC::Data::FrameworkDALC::Instance().Reset(); }
    void WithReturnFile(const API::FrameworkMgr& mgr)
    {
        Touch(std::filesystem::path(mgr.GetFrameworkDataPath()) / "DezidaFrameworkInput.xml");
    }
};

TEST(CreateFrameworkScanUnits, EachUnitTypeGetsItsScanUnitsAndBridgePin)
{
    struct Row {
        int unitType;
        std::vector<int> scanUnits;
        int bridgePin; // -1: none
    };
    std::vector<Row> rows = {
        {1, {0}, -1},    {10, {0}, -1},   {13, {0}, -1},  {2, {0, 5}, -1}, {3, {1}, -1},  {11, {1}, -1},
        {14, {1}, -1},   {4, {4, 1}, -1}, {5, {2}, -1},   {7, {6}, -1},    {12, {6}, -1}, {22, {6}, -1},
        {8, {6, 7}, -1}, {9, {8, 9}, -1}, {6, {}, -1},    {15, {}, -1},    {23, {}, -1},  {58, {}, -1},
        {52, {81}, 82},  {56, {89}, 90},  {57, {91}, 92},
    };
    const int ranges[][5] = {// first unit type, last, first scan-unit type, first bridge pin (-1 none)
                             {16, 21, 12, 18}, {24, 39, 25, 41}, {40, 43, 57, 61}, {44, 45, 67, 65},
                             {46, 49, 73, 69}, {50, 51, 77, 79}, {53, 55, 83, 86}};
    for (const auto& r : ranges)
        for (int t = r[0]; t <= r[1]; ++t)
            rows.push_back({t, {r[2] + t - r[0]}, r[3] + t - r[0]});
    for (const Row& row : rows) {
        SCOPED_TRACE("unit type " + std::to_string(row.unitType));
        LC::Common::FrameworkUnit unit({}, 9, row.unitType);
        API::CreateFrameworkMgr::CreateScanUnits(unit);
        EXPECT_EQ(Types(unit.ScanUnits), row.scanUnits);
        for (const auto& s : unit.ScanUnits) {
            EXPECT_EQ(s.UnitID, unit.ID);
            EXPECT_EQ(s.Tooth->Index, 9);
            EXPECT_FALSE(s.IsBridgePin());
        }
        API::CreateFrameworkMgr::CreateImplantBridgeScanUnits(unit);
        std::vector<int> expected = row.scanUnits;
        if (row.bridgePin >= 0)
            expected.push_back(row.bridgePin);
        EXPECT_EQ(Types(unit.ScanUnits), expected);
        if (row.bridgePin >= 0) {
            EXPECT_TRUE(unit.ScanUnits.back().IsBridgePin());
        }
        API::CreateFrameworkMgr::RemoveImplantBridgeScanUnits(unit);
        EXPECT_EQ(Types(unit.ScanUnits), row.scanUnits);
    }
}

TEST_F(Definition, FrameworkLevelScanUnitsFollowTheFrameworkType)
{
    const std::pair<int, std::vector<int>> table[] = {{0, {3}}, {1, {3, 10}}, {2, {}}, {3, {11}}, {4, {}}};
    for (const auto& [type, expected] : table) {
        API::CreateFrameworkMgr mgr(FrameworkOf(0, {}));
        mgr.Load();
        mgr.FrameworkDefinitionControl().Type = type;
        mgr.Save(false);
        EXPECT_EQ(Types(mgr.AssociatedFramework()->ScanUnits), expected) << type;
        EXPECT_EQ(mgr.AssociatedFramework()->Type, type);
    }
    // Same type and units present: the stored scan units stay.
    API::CreateFrameworkMgr mgr(FrameworkOf(1, {}));
    mgr.Load();
    mgr.Save(false);
    const auto first = mgr.AssociatedFramework()->ScanUnits;
    mgr.Save(false);
    ASSERT_EQ(mgr.AssociatedFramework()->ScanUnits.size(), 2u);
    EXPECT_EQ(mgr.AssociatedFramework()->ScanUnits[0].ID, first[0].ID);
}

TEST_F(Definition, AnImplantBridgeGivesPinsToItsEndUnitsOnly)
{
    API::CreateFrameworkMgr mgr(FrameworkOf(3, {{4, 16}}));
    LC::Common::FrameworkUnit& middle = mgr.AssociatedFramework()->Units[0];
    API::CreateFrameworkMgr::CreateImplantBridgeScanUnits(middle);
    ASSERT_EQ(middle.ScanUnits.size(), 2u);
    mgr.Load();
    auto& view = mgr.FrameworkDefinitionControl();
    view.UnitTypes[2] = 16, view.UnitTypes[4] = 17;
    view.UnitTypes[10] = 15; // a type-15 unit does not count as an end
    mgr.Save(false);
    const auto& units = mgr.AssociatedFramework()->Units;
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(Types(units[0].ScanUnits), (std::vector<int>{12, 18}));
    EXPECT_EQ(Types(units[1].ScanUnits), (std::vector<int>{12}));
    EXPECT_EQ(Types(units[2].ScanUnits), (std::vector<int>{13, 19}));
    EXPECT_TRUE(units[3].ScanUnits.empty());
    EXPECT_EQ(mgr.AssociatedFramework()->ToothNumberString, "3,4,5,11");
}

TEST_F(Definition, SavingKeepsUnchangedUnitsAndReplacesChangedOnes)
{
    API::CreateFrameworkMgr mgr(FrameworkOf(0, {{5, 7}, {6, 1}}));
    const auto keptId = mgr.AssociatedFramework()->Units[0].ID;
    const auto keptScan = mgr.AssociatedFramework()->Units[0].ScanUnits[0].ID;
    mgr.Load();
    mgr.Save(false);
    EXPECT_EQ(mgr.AssociatedFramework()->Units[0].ID, keptId);
    EXPECT_EQ(mgr.AssociatedFramework()->Units[0].ScanUnits[0].ID, keptScan);

    LC::Data::FrameworkDALC::Instance().Reset();
    mgr.FrameworkDefinitionControl().UnitTypes[4] = 8;
    mgr.FrameworkDefinitionControl().UnitTypes[5] = 6; // type 6: no unit, and no deletion of its own
    mgr.Save(false);
    const auto& units = mgr.AssociatedFramework()->Units;
    ASSERT_EQ(units.size(), 1u);
    EXPECT_NE(units[0].ID, keptId);
    EXPECT_EQ(Types(units[0].ScanUnits), (std::vector<int>{6, 7}));
    const std::vector<std::string> calls = {"DeleteFrameworkUnits",    "DeleteFrameworkScanUnits",
                                            "DeleteFrameworkUnit",     "CreateFrameworkUnit",
                                            "CreateFrameworkScanUnit", "UpdateFrameworkDetails"};
    EXPECT_EQ(LC::Data::FrameworkDALC::Instance().Calls(), calls);

    LC::Data::FrameworkDALC::Instance().Reset();
    mgr.SetSaveToBePerformed(false);
    mgr.Save(false);
    EXPECT_TRUE(LC::Data::FrameworkDALC::Instance().Calls().empty());
}

TEST_F(Definition, LoadFillsTheViewWithPreferencesForAnEmptyFramework)
{
    LC::Data::FrameworkDALC::Instance().SetPreferences(4, 2);
    API::CreateFrameworkMgr empty(FrameworkOf(1, {}));
    EXPECT_FALSE(empty.Load());
    EXPECT_EQ(empty.FrameworkDefinitionControl().Thickness, 4);
    EXPECT_EQ(empty.FrameworkDefinitionControl().CementSpace, 2);

    auto f = FrameworkOf(1, {{7, 2}});
    f->Thickness = 1, f->CementSpace = 3;
    API::CreateFrameworkMgr stored(f);
    stored.Load();
    EXPECT_EQ(stored.FrameworkDefinitionControl().Thickness, 1);
    EXPECT_EQ(stored.FrameworkDefinitionControl().PreferredThickness, 4);
    EXPECT_EQ(stored.FrameworkDefinitionControl().UnitTypes[6], 2);
}

TEST_F(Definition, RedesignIsRequiredOnlyWhenTheStoredDesignNoLongerFits)
{
    struct Case {
        const char* what;
        int materialBefore, materialAfter, toothBefore, toothAfter;
        bool returnFile, expected;
    };
    const Case cases[] = {
        {"no return file", 2, 7, 0, 0, false, false}, {"material 2 to 7", 2, 7, 0, 0, true, true},
        {"material 2 to 9", 2, 9, 0, 0, true, false}, {"material 7 to 6", 7, 6, 0, 0, true, true},
        {"material 8 to 5", 8, 5, 0, 0, true, true},  {"material 9 to 0", 9, 0, 0, 0, true, false},
        {"unit 5 to 6", 2, 2, 5, 6, true, false},     {"unit 0 to 1", 2, 2, 0, 1, true, true},
        {"unit 1 to 2", 2, 2, 1, 2, true, true},      {"unit kept", 2, 2, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = c.toothBefore ? FrameworkOf(0, {{12, c.toothBefore}}) : FrameworkOf(0, {});
        f->Material = c.materialBefore;
        API::CreateFrameworkMgr mgr(f);
        mgr.Load();
        mgr.FrameworkDefinitionControl().Material = c.materialAfter;
        mgr.FrameworkDefinitionControl().UnitTypes[11] = c.toothAfter;
        if (c.returnFile)
            WithReturnFile(mgr);
        EXPECT_EQ(mgr.FrameworkRedesignRequired(), c.expected);
    }
    API::CreateFrameworkMgr mgr(FrameworkOf(0, {}));
    mgr.Load();
    WithReturnFile(mgr);
    mgr.FrameworkDefinitionControl().Thickness = 9;
    EXPECT_TRUE(mgr.FrameworkRedesignRequired());
    mgr.Save(false);
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(mgr.GetFrameworkDataPath()) / "DezidaFrameworkInput.xml"))
        << "saving a redesign deletes the CAD return file";
}

} // namespace
} // namespace create_framework_test
