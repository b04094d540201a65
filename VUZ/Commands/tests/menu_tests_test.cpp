// The Tests menu of a development machine against the transcribed list of its rows
// (data/menu_names_tests.txt): the popups, the run rows, each row's command string in list order,
// the runner's ranges over the rows that exist, and the fixed counts once every test has its row.
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Commands/tests/menu_names.h"

#include <map>
#include <sstream>

#include "VUZ/vuz_test/VUZ_TestFrame.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace menu_tests_test {

using command_test::CommandHarness;
using command_test::Lines;
using command_test::ReadNames;

namespace {

// The run rows: "RUN ALL TESTS" and the four group runs.
constexpr int kRunRows = 5;

// The test-class popups in menu order, with the rows each holds once every test has its row.
struct sPopup {
    const char* caption;
    int rows;
};
const sPopup kPopups[] = {
    {"CPointSet", 118},   {"CLineSet", 12},        {"CVector", 10},    {"CTriangulation", 90},
    {"CNURBS_Curve", 71}, {"CNURBS_Surface", 116}, {"Misc Tests", 29}, {"CTestingSupport_tests", 12}};
constexpr int kPopupCount = static_cast<int>(std::size(kPopups));
constexpr int kFixturePopup = kPopupCount - 1;

// The list split by popup, and which of its rows the table holds.
struct sTestsMenu {
    Lines names = ReadNames("menu_names_tests.txt");
    // The list lines of each popup, [first, end).
    int first[kPopupCount] = {};
    int end[kPopupCount] = {};
    // Row index of each list line, -1 for a row that does not exist.
    std::vector<int> row;

    sTestsMenu()
    {
        int at = kRunRows;
        for (int p = 0; p < kPopupCount; ++p) {
            first[p] = at;
            at += kPopups[p].rows;
            end[p] = at;
        }
        EXPECT_EQ(static_cast<int>(names.size()), at);
        for (const std::string& name : names)
            row.push_back(CommandHarness::Find(name.c_str()));
        // A short list reads as missing rows.
        if (static_cast<int>(row.size()) < at)
            row.resize(static_cast<std::size_t>(at), -1);
    }
    // The popup's rows that exist.
    int Existing(int popup) const
    {
        int n = 0;
        for (int i = first[popup]; i < end[popup]; ++i)
            n += row[static_cast<std::size_t>(i)] >= 0;
        return n;
    }
    int ExistingInRanges() const
    {
        int n = 0;
        for (int p = 0; p < kFixturePopup; ++p)
            n += Existing(p);
        return n;
    }
    // The row of the popup's first (last) existing line; -1 when none exists.
    int FirstRow(int popup) const
    {
        for (int i = first[popup]; i < end[popup]; ++i)
            if (row[static_cast<std::size_t>(i)] >= 0)
                return row[static_cast<std::size_t>(i)];
        return -1;
    }
    int LastRow(int popup) const
    {
        for (int i = end[popup] - 1; i >= first[popup]; --i)
            if (row[static_cast<std::size_t>(i)] >= 0)
                return row[static_cast<std::size_t>(i)];
        return -1;
    }
    Lines Missing() const
    {
        Lines out;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (row[i] < 0)
                out.push_back(names[i]);
        return out;
    }
};

// The rows of the table from "RUN ALL TESTS" on whose command strings start with "Tests".
Lines TestsRows()
{
    Lines rows;
    VUZ::CCommandTranslator& t = CommandHarness::Table();
    for (int i = CommandHarness::Find("TestsRUNALLTESTS"); i >= 0 && i < t.GetNumCommands(); ++i) {
        const std::string name = t.GetCommandStr(i);
        if (name.rfind("Tests", 0) != 0)
            break;
        rows.push_back(name);
    }
    return rows;
}

std::size_t Depth(const std::string& line) { return line.find_first_not_of(' ') / 2; }

// The entries right below the popup that the path of popup captions names in the menu dump,
// without their ids and states; none when a popup of the path is missing.
Lines MenuLevel(const std::string& dump, std::initializer_list<std::string> path)
{
    Lines lines;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    std::size_t begin = 0, end = lines.size(), depth = 0;
    for (const std::string& name : path) {
        const std::string head = std::string(depth * 2, ' ') + "popup \"" + name + "\"";
        std::size_t k = begin;
        while (k < end && lines[k] != head)
            ++k;
        if (k == end)
            return {};
        begin = k + 1;
        ++depth;
        for (end = begin; end < lines.size() && Depth(lines[end]) >= depth;)
            ++end;
    }
    Lines out;
    for (std::size_t k = begin; k < end; ++k)
        if (Depth(lines[k]) == depth) {
            const std::string entry = lines[k].substr(depth * 2);
            out.push_back(entry.substr(0, entry.find(" id=")));
        }
    return out;
}

} // namespace

TEST(TestsMenu, PopupsAndRunRows)
{
    CommandHarness h(true);
    const std::string dump = platform::test::MenuDump(h.Main());
    EXPECT_EQ(
        MenuLevel(dump, {"&Tests"}),
        (Lines{"item \"RUN ALL TESTS\"", "separator", "popup \"Run Group\"", "separator", "popup \"CPointSet\"",
               "popup \"CLineSet\"", "popup \"CVector\"", "popup \"CTriangulation\"", "popup \"CNURBS_Curve\"",
               "popup \"CNURBS_Surface\"", "popup \"Misc Tests\"", "separator", "popup \"CTestingSupport_tests\""}))
        << dump;
    EXPECT_EQ(MenuLevel(dump, {"&Tests", "Run Group"}), (Lines{"item \"CPointSet\"", "item \"CTriangulation\"",
                                                               "item \"CNURBS_Curve\"", "item \"CNURBS_Surface\""}))
        << dump;
    // Found whatever the case; the menu item sends the row.
    const int all = h.Find("testsrunalltests");
    ASSERT_GE(all, 0);
    EXPECT_EQ(std::string(CommandHarness::Table().GetCommandStr(all)), "TestsRUNALLTESTS");
    EXPECT_NE(dump.find("item \"RUN ALL TESTS\" id=" + std::to_string(1000 + all) + " "), std::string::npos) << dump;
    const Lines names = ReadNames("menu_names_tests.txt");
    for (int i = 0; i < kRunRows; ++i)
        EXPECT_EQ(h.Find(names[static_cast<std::size_t>(i)].c_str()), all + i) << names[static_cast<std::size_t>(i)];
}

TEST(TestsMenu, EveryRowIsItsLineOfTheListInOrderAndTheRangesCountTheRowsThatExist)
{
    CommandHarness h(true);
    const sTestsMenu menu;
    std::map<std::string, int> line;
    for (std::size_t i = 0; i < menu.names.size(); ++i)
        EXPECT_TRUE(line.emplace(menu.names[i], static_cast<int>(i)).second) << "twice in the list: " << menu.names[i];
    // Every row of the menu is a line of the list, in the list's order, and the rows of a popup
    // follow one another.
    const Lines rows = TestsRows();
    int previous = -1;
    for (const std::string& r : rows) {
        const auto at = line.find(r);
        ASSERT_NE(at, line.end()) << "a row the list does not hold: " << r;
        EXPECT_GT(at->second, previous) << r;
        previous = at->second;
    }
    int existing = kRunRows;
    for (int p = 0; p < kPopupCount; ++p)
        existing += menu.Existing(p);
    EXPECT_EQ(static_cast<int>(rows.size()), existing);

    const VUZ::sTestRanges r = VUZ::TestRanges;
    EXPECT_EQ(r.pointSets.Size(), menu.Existing(0));
    EXPECT_EQ(r.triangulations.Size(), menu.Existing(3));
    EXPECT_EQ(r.curves.Size(), menu.Existing(4));
    EXPECT_EQ(r.surfaces.Size(), menu.Existing(5));
    EXPECT_EQ(r.all.Size(), menu.ExistingInRanges());
    const int all = h.Find("TestsRUNALLTESTS");
    EXPECT_EQ(r.all.first, all + kRunRows);
    EXPECT_EQ(r.all.first, menu.FirstRow(0));
    EXPECT_EQ(r.pointSets.first, r.all.first);
    EXPECT_EQ(r.pointSets.end, menu.FirstRow(1));
    EXPECT_EQ(r.triangulations.first, menu.LastRow(2) + 1);
    EXPECT_EQ(r.triangulations.end, r.curves.first);
    EXPECT_EQ(r.curves.end, r.surfaces.first);
    EXPECT_EQ(r.all.end, menu.LastRow(6) + 1);
    // The fixture rows lie in no range.
    EXPECT_GE(menu.FirstRow(kFixturePopup), r.all.end);

    // Each popup shows one item per row that exists.
    const std::string dump = platform::test::MenuDump(h.Main());
    for (int p = 0; p < kPopupCount; ++p)
        EXPECT_EQ(static_cast<int>(MenuLevel(dump, {"&Tests", kPopups[p].caption}).size()), menu.Existing(p))
            << kPopups[p].caption;
}

TEST(TestsMenu, FixedCountsOnceEveryTestHasItsRow)
{
    CommandHarness h(true);
    const sTestsMenu menu;
    std::string missing;
    for (const std::string& m : menu.Missing())
        missing += " " + m;
    EXPECT_EQ(missing, "") << "rows of the list not in the menu";
    for (int p = 0; p < kPopupCount; ++p)
        EXPECT_EQ(menu.Existing(p), kPopups[p].rows) << kPopups[p].caption;
    const VUZ::sTestRanges r = VUZ::TestRanges;
    EXPECT_EQ(r.all.Size(), 446);
    EXPECT_EQ(r.pointSets.Size(), 118);
    EXPECT_EQ(r.triangulations.Size(), 90);
    EXPECT_EQ(r.curves.Size(), 71);
    EXPECT_EQ(r.surfaces.Size(), 116);
}

TEST(TestsMenu, ASecondBuildMovesNoRange)
{
    CommandHarness h(true);
    const int all = h.Find("TestsRUNALLTESTS");
    const VUZ::sTestRanges before = VUZ::TestRanges;
    const Lines rows = TestsRows();
    CommandHarness::Table().CreateStandardMenus();
    const int again = h.Find("TestsRUNALLTESTS");
    ASSERT_GE(again, 0);
    const VUZ::sTestRanges after = VUZ::TestRanges;
    const auto moved = [&](const VUZ::sTestRange& a, const VUZ::sTestRange& b) {
        return a.first - all != b.first - again || a.end - all != b.end - again;
    };
    EXPECT_FALSE(moved(before.all, after.all));
    EXPECT_FALSE(moved(before.pointSets, after.pointSets));
    EXPECT_FALSE(moved(before.triangulations, after.triangulations));
    EXPECT_FALSE(moved(before.curves, after.curves));
    EXPECT_FALSE(moved(before.surfaces, after.surfaces));
    EXPECT_EQ(TestsRows(), rows);
}

TEST(TestsMenu, UserMachineHasNoTestRow)
{
    CommandHarness h(false);
    EXPECT_EQ(h.Find("TestsRUNALLTESTS"), -1);
    EXPECT_TRUE(TestsRows().empty());
    EXPECT_EQ(platform::test::MenuDump(h.Main()).find("popup \"&Tests\""), std::string::npos);
}

} // namespace menu_tests_test
