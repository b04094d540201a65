// The point-set offset, view, properties and section commands, run through their one-shot
// launcher as a script runs them; each result is checked against the operation run directly on a
// working copy of the same input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"
#include "VUZ/Commands/VUZ_SelectionList.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/new_entities.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace pointset_sections_test {

using namespace VUZ;
using command_test::Lines;

namespace {

using Handler = void (GUI_PointSet::*)();
using Sections = std::vector<std::vector<CPoint3f>>;

// Passed to the CPointSet constructor for the stack working copies. A set built this way is not
// counted among the model's entities: the first offset test still finds exactly one entity while
// such a copy is alive.
CParallelLinkListHeader<CPointSet>* const kNoList = nullptr;

// Takes a copy by value of the coordinates, section by section, so it stays valid as a "before"
// state after a command edits the set. A section without points becomes an empty inner vector, so
// section boundaries take part in the comparison as well as the points.
Sections PointsOf(const CPointSet& ps)
{
    Sections out;
    for (int s = 0; s < ps.GetNumSec(); ++s) {
        out.emplace_back();
        for (int i = 0; i < ps.GetSection(s).GetNumPts(); ++i)
            out.back().push_back(ps.GetSection(s).get_Pts(i));
    }
    return out;
}

// Compares exactly, with no tolerance, and in order: the same points split into other sections, or
// the same sections in another order, are different. Exact comparison of floats works here because
// both sides come from the same operation on the same input.
bool Same(const Sections& a, const Sections& b)
{
    // Both size checks come before any indexing, as the loops run over the sizes of a and use the
    // same indices on b.
    if (a.size() != b.size())
        return false;
    for (std::size_t s = 0; s < a.size(); ++s) {
        if (a[s].size() != b[s].size())
            return false;
        for (std::size_t i = 0; i < a[s].size(); ++i)
            if (a[s][i].x != b[s][i].x || a[s][i].y != b[s][i].y || a[s][i].z != b[s][i].z)
                return false;
    }
    return true;
}

// Five scan lines of uneven length and direction: starts, ends and centres chain differently.
const Sections kScans = {
    {{0, 0, 0}, {1, 0, 0.2f}, {2, 0, 0.1f}, {3, 0, 0}},
    {{9, 3, 0}, {6, 3, 0.3f}, {3, 3, 0.2f}},
    {{0.5f, 1, 0}, {2, 1, 0.4f}, {4, 1, 0.1f}, {6, 1, 0}, {8, 1, 0}},
    {{7, 2, 0}, {5, 2, 0.1f}},
    {{1, 4, 0}, {1.5f, 4, 0.2f}, {4, 4, 0.3f}, {4.5f, 4, 0}, {9, 4, 0.1f}, {9.5f, 4, 0}},
};

// Tests build their input with Points or WithNormals, run a handler with Run and then read the
// output from h. Entities made by one Run are still in the model at the next one unless the test
// removes them, so selection state matters between runs.
class PointSetSectionCommands : public ::testing::Test {
protected:
    // The arguments the handler left in the queue.
    int Run(Handler member, std::initializer_list<std::string> args = {})
    {
        // The explicit vector is needed: passing args on as it is would pick this same overload
        // again and recurse without end. A braced list at a call site prefers this overload to the
        // vector one.
        return Run(member, std::vector<std::string>(args));
    }
    int Run(Handler member, const std::vector<std::string>& args)
    {
        // Clearing first means the texts, warnings, errors and debug lines read after a call
        // belong to that call alone. A result of 0 means the handler took all its arguments; a
        // refused selection with {"1", "0.2"} gives 2.
        h.ClearOutput();
        return h.LaunchScripted(member, args);
    }
    // A selected, unlocked model point set of these sections.
    CPointSet* Points(const Sections& sections, bool selected = true)
    {
        auto* ps = new CPointSet;
        // The flag is true for the first point of each inner list and starts a new section there.
        // An empty inner list adds no point and therefore no section, and an empty outer list
        // gives a set with no sections at all.
        for (const auto& sec : sections)
            for (std::size_t i = 0; i < sec.size(); ++i)
                ps->Modify.AddPoint(sec[i], i == 0);
        ps->SetSelected(selected);
        ps->Unlock();
        return ps;
    }
    // A grid of points with unit normals that lean away from the z axis.
    CPointSet* WithNormals()
    {
        auto* ps = new CPointSet;
        // Makes room for two sections of three points, with both coordinates and normals, before
        // the setters below write by index.
        ps->CheckSpace(2, 3, PTS_DATA_PTS | PTS_DATA_NMS);
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 3; ++i) {
                CPointSet_Section& sec = ps->GetSection(s);
                sec.set_Pts(i, CPoint3f(1.0f * i, 1.0f * s, 0.5f));
                // Length of (0.5 * i, 0, 1), used to scale the normal to unit length. For i = 0
                // the normal is (0, 0, 1); for i = 2 the length is sqrt(2) and the normal is about
                // (0.707, 0, 0.707).
                const float n = std::sqrt(1.0f + 0.25f * i * i);
                sec.set_Nms(i, CPoint3f(0.5f * i / n, 0.0f, 1.0f / n));
            }
        ps->SetSelected(true);
        ps->Unlock();
        return ps;
    }
    // Lets a list of several lines stand inside an EXPECT macro: the parentheses of the call
    // shield the commas, which in a bare braced list would split the macro's arguments.
    static Lines Help(std::initializer_list<std::string> lines) { return Lines(lines); }

    command_test::CommandHarness h;
};

// ---- offsets ----

TEST_F(PointSetSectionCommands, OffsetUsingNormalMovesAlongTheNormalsAndBack)
{
    // The copy keeps the original points and normals, since the runs below all move this one set
    // in place.
    CPointSet* ps = WithNormals();
    CPointSet before(kNoList);
    before.Copy(*ps);
    struct Case {
        const char* distance;
        float along; // from the original points
    };
    // The offsets add up, so the order of the cases matters: +0.5 gives 0.5 from the start, then
    // -0.5 returns to 0, then -0.25 ends at -0.25.
    for (const Case& c : {Case{"0.5", 0.5f}, Case{"-0.5", 0.0f}, Case{"-0.25", -0.25f}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(Run(&GUI_PointSet::Offset, {c.distance}), 0);
        ASSERT_EQ(ps->GetNumPts(), 6);
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < 3; ++i) {
                const CPoint3f& p0 = before.GetSection(s).get_Pts(i);
                const CPoint3f& n = before.GetSection(s).get_Nms(i);
                const CPoint3f& p = ps->GetSection(s).get_Pts(i);
                // A tolerance is needed here, unlike in Same: the expected position is worked out
                // by formula, and the points carry rounding from up to three successive moves.
                EXPECT_NEAR(p.x, p0.x + c.along * n.x, 1e-6);
                EXPECT_NEAR(p.y, p0.y + c.along * n.y, 1e-6);
                EXPECT_NEAR(p.z, p0.z + c.along * n.z, 1e-6);
            }
    }
    EXPECT_TRUE(h.Errors().empty());
    EXPECT_EQ(vuz_test::AllEntities().size(), 1u); // nothing made
}

TEST_F(PointSetSectionCommands, OffsetWithoutNormalsLeavesThroughTheFrame)
{
    // AddPoint is given coordinates only, so this set has no normals to offset along.
    CPointSet* ps = Points({{{0, 0, 0}, {1, 0, 0}}});
    const Sections before = PointsOf(*ps);
    // The distance has left the queue although the offset fails; the failure shows up as a single
    // error and not as a leftover argument.
    EXPECT_EQ(Run(&GUI_PointSet::Offset, {"1"}), 0);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Point set has no normals"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(Same(PointsOf(*ps), before));
}

TEST_F(PointSetSectionCommands, ZovTypeOffsetsMakeOneSetWithTheSourcesDisplay)
{
    // Pairs a handler with the creation method that must give the same points when called directly
    // with the same distance and step over.
    struct Case {
        Handler member;
        void (CPointSet_Create::*reference)(const CPointSet&, float, float);
    };
    const Case cases[] = {
        {&GUI_PointSet::ZovTypeOffsetNegX, &CPointSet_Create::GridOffsetNegX},
        {&GUI_PointSet::ZovTypeOffsetNegY, &CPointSet_Create::GridOffsetNegY},
        {&GUI_PointSet::ZovTypeOffsetNegZ, &CPointSet_Create::GridOffsetNegZ},
        {&GUI_PointSet::ZovTypeOffsetPosX, &CPointSet_Create::GridOffsetPosX},
        {&GUI_PointSet::ZovTypeOffsetPosY, &CPointSet_Create::GridOffsetPosY},
        {&GUI_PointSet::ZovTypeOffsetPosZ, &CPointSet_Create::GridOffsetPosZ},
    };
    CPointSet* source = Points(kScans);
    // A fractional size shows how it is carried over: the result is expected to report 4, where
    // rounding would give 5.
    source->SetRenderSize(4.6f);
    source->SetRenderType(RENDER_POLYLINES);
    const Sections before = PointsOf(*source);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Declared inside the loop and before the run, so that each case sees only the set its own
        // command makes.
        vuz_test::NewEntities made;
        // Distance first, then the step over: the other order gives another grid.
        EXPECT_EQ(Run(c.member, {"1.0", "0.2"}), 0);
        const std::vector<CPointSet*> r = made.Of<CPointSet>();
        ASSERT_EQ(r.size(), 1u);
        CPointSet expected(kNoList);
        (expected.Create.*c.reference)(*source, 1.0f, 0.2f);
        // Without this, two empty sets would compare as equal and the case would pass without
        // showing anything.
        ASSERT_GT(expected.GetNumPts(), 0);
        EXPECT_TRUE(Same(PointsOf(*r[0]), PointsOf(expected)));
        EXPECT_EQ(r[0]->GetRenderSize(), 4);
        EXPECT_EQ(r[0]->GetRenderType(), RENDER_POLYLINES);
        EXPECT_FALSE(shell_test::HeldByCreator(r[0]));
        // The source must stay unchanged, also because the next case offsets it again and compares
        // with its own reference.
        EXPECT_TRUE(Same(PointsOf(*source), before));
        EXPECT_TRUE(h.Errors().empty());
    }
}

TEST_F(PointSetSectionCommands, RefusedZovDistancesLeaveAnEmptySet)
{
    // The last field is the name of the rejected parameter, which must appear in the error text.
    // It tells a refused distance from a refused step over.
    struct Case {
        const char* distance;
        const char* stepOver;
        const char* parameter;
    };
    Points(kScans);
    for (const Case& c :
         {Case{"0", "0.2", "offset_dist"}, Case{"-1", "0.2", "offset_dist"}, Case{"1", "0", "step_over"}}) {
        SCOPED_TRACE(c.distance + std::string(" ") + c.stepOver);
        vuz_test::NewEntities made;
        // Both arguments are taken before the values are refused, so nothing is left in the queue.
        EXPECT_EQ(Run(&GUI_PointSet::ZovTypeOffsetNegX, {c.distance, c.stepOver}), 0);
        ASSERT_EQ(h.Errors().size(), 1u);
        EXPECT_NE(h.Errors()[0].find("Parameter out of range"), std::string::npos) << h.Errors()[0];
        EXPECT_NE(h.Errors()[0].find(c.parameter), std::string::npos) << h.Errors()[0];
        const std::vector<CPointSet*> r = made.Of<CPointSet>();
        // The refusal does not undo the creation of the result: one set is in the model, with no
        // points in it.
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0]->GetNumPts(), 0);
        EXPECT_FALSE(shell_test::HeldByCreator(r[0]));
    }
}

TEST_F(PointSetSectionCommands, OffsetsWantExactlyOnePointSet)
{
    Points(kScans);
    Points(kScans);
    // Start of the requirement line as the help prints it: the required count, then the kind name
    // taken from the selection list, so the test does not repeat that name.
    const std::string kind = std::string(" 1 ") + CSelectionList::KindName(CSelectionList::PointSet);
    vuz_test::NewEntities made;
    // Two sets are selected where one is wanted. The selection is checked before any argument is
    // read, so both arguments remain; the Offset call below leaves its single one for the same
    // reason.
    EXPECT_EQ(Run(&GUI_PointSet::ZovTypeOffsetPosZ, {"1", "0.2"}), 2);
    EXPECT_EQ(h.Texts(), Help({"This command will offset (tavimore type) the points of the selected point set.",
                               "Entity requirements and order:", kind + " => For which offset has to happen."}));
    EXPECT_EQ(Run(&GUI_PointSet::Offset, {"1"}), 1);
    EXPECT_EQ(h.Texts()[0],
              "This command will offset the points with the some specified distance of the selected point set.");
    // Covers both refused runs, since made was set up before the first of them.
    EXPECT_TRUE(made.Collect().empty());
}

// ---- view and properties ----

TEST_F(PointSetSectionCommands, ViewTypesOnEverySelectedSet)
{
    struct Case {
        Handler member;
        ERenderType type;
    };
    CPointSet* a = Points(kScans);
    CPointSet* b = Points({{{0, 0, 0}}});
    CPointSet* other = Points(kScans, false);
    // Each case differs from the type set before it, so every step must really change the sets.
    // The first type comes back at the end so that both sets are left on something other than
    // points for the refusal check below.
    for (const Case& c :
         {Case{&GUI_PointSet::ViewConnectedSections, RENDER_POLYLINES_AND_FIRST_POINTS},
          Case{&GUI_PointSet::ViewScans, RENDER_POLYLINES}, Case{&GUI_PointSet::ViewPoints, RENDER_POINTS},
          Case{&GUI_PointSet::ViewConnectedSections, RENDER_POLYLINES_AND_FIRST_POINTS}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_EQ(a->GetRenderType(), c.type);
        EXPECT_EQ(b->GetRenderType(), c.type);
        // The unselected set keeps the type it was created with. The cases that set a polyline
        // type are the ones that would show a wrong change here.
        EXPECT_EQ(other->GetRenderType(), RENDER_POINTS);
        EXPECT_TRUE(h.Texts().empty());
    }
    // Nothing selected: the help text and no change.
    a->SetSelected(false);
    b->SetSelected(false);
    EXPECT_EQ(Run(&GUI_PointSet::ViewPoints), 0);
    EXPECT_EQ(h.Texts()[0], "This command will change the selected point set(s)'s view type as points.");
    // The refused command was the one for points, so a set still showing polylines and first
    // points proves that nothing was applied.
    EXPECT_EQ(a->GetRenderType(), RENDER_POLYLINES_AND_FIRST_POINTS);
}

TEST_F(PointSetSectionCommands, DetailsDoesNothing)
{
    CPointSet* ps = Points(kScans);
    // Runs with and without a selection: in neither case is there any output, not even the help
    // text that other commands print when nothing is selected.
    for (bool selected : {true, false}) {
        ps->SetSelected(selected);
        vuz_test::NewEntities made;
        // The argument stays in the queue because the handler reads nothing.
        EXPECT_EQ(Run(&GUI_PointSet::ViewDetails, {"3"}), 1);
        EXPECT_TRUE(h.Texts().empty());
        EXPECT_TRUE(h.Warnings().empty());
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_TRUE(h.Debugs().empty());
        EXPECT_TRUE(made.Collect().empty());
        EXPECT_TRUE(Same(PointsOf(*ps), kScans));
    }
}

TEST_F(PointSetSectionCommands, PropertiesPrintEachSetInCreationOrder)
{
    struct Case {
        Handler member;
        bool full;
    };
    CPointSet* a = Points(kScans);
    CPointSet* b = Points({{{0, 0, 0}, {1, 1, 1}}});
    for (const Case& c : {Case{&GUI_PointSet::PropertiesShort, false}, Case{&GUI_PointSet::PropertiesLong, true}}) {
        SCOPED_TRACE(c.full);
        // Needed before the direct calls: in the second round the output still holds the text of
        // the previous run, which would end up in the expected lines.
        h.ClearOutput();
        a->Properties(c.full);
        b->Properties(c.full);
        // Copied before Run, which clears the output.
        const Lines expected = h.Texts();
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected[0], "Point set properties:-");
        // Selected in the other order: the list still comes in creation order.
        a->SetSelected(false);
        b->SetSelected(false);
        b->SetSelected(true);
        a->SetSelected(true);
        EXPECT_EQ(Run(c.member), 0);
        EXPECT_EQ(h.Texts(), expected);
    }
}

TEST_F(PointSetSectionCommands, SizeWritesOneLinePerSetWithItsName)
{
    // The first and third sets have the same points, so only the name in each line tells them
    // apart and shows the order.
    const CPointSet* sets[] = {Points(kScans), Points({{{0, 0, 0}}}), Points(kScans)};
    EXPECT_EQ(Run(&GUI_PointSet::PropertiesSize), 0);
    // Kept in a named variable because the match results below refer to the characters of these
    // strings.
    const Lines lines = h.Texts();
    ASSERT_EQ(lines.size(), 3u);
    // The name part accepts any characters, spaces included; the size is a whole number with an
    // optional minus sign.
    const std::regex form("(.+) has size\\(Bytes\\): (-?[0-9]+)");
    for (int i = 0; i < 3; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, form)) << lines[i];
        EXPECT_EQ(m[1].str(), sets[i]->GetName().GetString());
        EXPECT_EQ(std::stoi(m[2].str()), sets[i]->Analyse.GetApproxSize());
    }
}

// ---- section edits ----

// Each loop command on two sets against its operation on working copies.
TEST_F(PointSetSectionCommands, LoopCommandsRunTheirOperationOnEverySet)
{
    using Reference = std::function<void(CPointSet&)>;
    // One row of the table: the handler with its arguments, the same operation as a direct call on
    // a working copy, and the lines the handler itself is expected to print.
    struct Case {
        const char* label;
        Handler member;
        std::vector<std::string> args;
        Reference reference;
        Lines texts; // after the selection's own lines
    };
    // SortSections prints this menu even when the choice arrives as an argument, so it is part of
    // the expected output of each sort row.
    const Lines menu = {"Choose the required sort type:", "   1 - Sort by start points", "   2 - Sort by end points",
                        "   3 - Sort by CoM"};
    // For a choice outside 1 to 3 the menu is followed by this extra line, and the sort falls back
    // to start points.
    Lines unrecognised = menu;
    unrecognised.push_back("Unrecognised input - sorting by start points");
    // Builds the reference for a sort row. The key is captured by value because the returned
    // function outlives this call.
    auto sort = [](CPointSet_Modify::SortType key) { return [key](CPointSet& p) { p.Modify.SortSections(key); }; };
    // The scan lines have 4, 3, 5, 2 and 6 points, so a count of 2 is at or below every section
    // and a count of 7 is above them all: the two rows cover reducing and adding points. The
    // choices 0, 4 and -1 lie on both sides of the valid menu range.
    const Case cases[] = {
        {"in-fill", &GUI_PointSet::InFillProfile, {"0.3"}, [](CPointSet& p) { p.Modify.InFillProfile(0.3f); }, {}},
        {"unify", &GUI_PointSet::UnifyScanDirection, {}, [](CPointSet& p) { p.Modify.UnifyScanDirection(); }, {}},
        {"bi to uni", &GUI_PointSet::BiToUniDirection, {}, [](CPointSet& p) { p.Modify.BiToUniDirection(); }, {}},
        {"reverse", &GUI_PointSet::ReverseScanDirection, {}, [](CPointSet& p) { p.Modify.ReverseScanDirection(); }, {}},
        {"order", &GUI_PointSet::ReverseScanOrder, {}, [](CPointSet& p) { p.Modify.ReverseSectionOrder(); }, {}},
        {"count 2",
         &GUI_PointSet::UnifyNumberOfPoints,
         {"2"},
         [](CPointSet& p) { p.Modify.UnifyNumberOfPoints(2); },
         {}},
        {"count 7",
         &GUI_PointSet::UnifyNumberOfPoints,
         {"7"},
         [](CPointSet& p) { p.Modify.UnifyNumberOfPoints(7); },
         {}},
        {"sort 1", &GUI_PointSet::SortSections, {"1"}, sort(CPointSet_Modify::SORT_BY_START_POINTS), menu},
        {"sort 2", &GUI_PointSet::SortSections, {"2"}, sort(CPointSet_Modify::SORT_BY_END_POINTS), menu},
        {"sort 3", &GUI_PointSet::SortSections, {"3"}, sort(CPointSet_Modify::SORT_BY_COM), menu},
        {"sort 0", &GUI_PointSet::SortSections, {"0"}, sort(CPointSet_Modify::SORT_BY_START_POINTS), unrecognised},
        {"sort 4", &GUI_PointSet::SortSections, {"4"}, sort(CPointSet_Modify::SORT_BY_START_POINTS), unrecognised},
        {"sort -1", &GUI_PointSet::SortSections, {"-1"}, sort(CPointSet_Modify::SORT_BY_START_POINTS), unrecognised},
    };
    // Four of the five scan lines in another order, so the second set needs its own result and a
    // handler that only treated the first set would be caught.
    const Sections second = {kScans[4], kScans[0], kScans[2], kScans[1]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Sets from the previous row would still be selected and would be edited along with the
        // new ones.
        h.ClearModel();
        CPointSet* sets[] = {Points(kScans), Points(second)};
        CPointSet expected[] = {CPointSet(kNoList), CPointSet(kNoList)};
        for (int k = 0; k < 2; ++k) {
            // The copies are taken and edited before the run, while the sets still hold the
            // original input.
            expected[k].Copy(*sets[k]);
            c.reference(expected[k]);
        }
        // The operation changed something, so the comparison shows the handler ran it.
        ASSERT_FALSE(Same(PointsOf(expected[0]), kScans));
        EXPECT_EQ(Run(c.member, c.args), 0);
        for (int k = 0; k < 2; ++k)
            EXPECT_TRUE(Same(PointsOf(*sets[k]), PointsOf(expected[k]))) << k;
        EXPECT_EQ(h.Texts(), c.texts);
        EXPECT_TRUE(h.Errors().empty());
        EXPECT_TRUE(h.Warnings().empty());
    }
}

TEST_F(PointSetSectionCommands, SortKeysGiveDifferentOrdersOnTheFixture)
{
    // Guards the sort rows above: with equal orders they would not tell the keys apart.
    Sections by[3];
    // Takes the sort keys as the values 0 to 2, whereas the command's menu numbers its choices
    // from 1 to 3.
    for (int key = 0; key < 3; ++key) {
        CPointSet p(kNoList);
        for (const auto& sec : kScans)
            for (std::size_t i = 0; i < sec.size(); ++i)
                p.Modify.AddPoint(sec[i], i == 0);
        p.Modify.SortSections(static_cast<CPointSet_Modify::SortType>(key));
        by[key] = PointsOf(p);
    }
    // All three pairs are checked, since two keys that agree on this input would let a handler mix
    // them up unnoticed.
    EXPECT_FALSE(Same(by[0], by[1]));
    EXPECT_FALSE(Same(by[0], by[2]));
    EXPECT_FALSE(Same(by[1], by[2]));
}

TEST_F(PointSetSectionCommands, UnifyNumberOfPointsBelowTwoTouchesNothing)
{
    CPointSet* ps = Points(kScans);
    for (const char* count : {"1", "0", "-3"}) {
        SCOPED_TRACE(count);
        // The count is consumed even when it is too low. The refusal is reported on the debug
        // channel, not as a warning or an error, and the set keeps its points.
        EXPECT_EQ(Run(&GUI_PointSet::UnifyNumberOfPoints, {count}), 0);
        EXPECT_EQ(h.Debugs(), Lines{"At least two points required"});
        EXPECT_TRUE(h.Warnings().empty());
        EXPECT_TRUE(Same(PointsOf(*ps), kScans));
    }
}

TEST_F(PointSetSectionCommands, InFillMaxDistanceWantsOneSet)
{
    CPointSet* a = Points(kScans);
    EXPECT_EQ(Run(&GUI_PointSet::InFillMaxDistance, {"0.4"}), 0);
    CPointSet expected(kNoList);
    // Starts from a fresh set because the run has already changed a. It is left unselected so that
    // it does not count towards the selection in the second half of the test.
    expected.Copy(*Points(kScans, false));
    expected.Modify.InFillMaxDistance(0.4f);
    // The scan lines hold 4 + 3 + 5 + 2 + 6 = 20 points, so more than 20 means that points were
    // really added.
    EXPECT_GT(a->GetNumPts(), 20);
    EXPECT_TRUE(Same(PointsOf(*a), PointsOf(expected)));

    // Adds a second selected set, so the next run is refused: its argument stays in the queue and
    // the help text is printed.
    Points(kScans);
    const int before = a->GetNumPts();
    EXPECT_EQ(Run(&GUI_PointSet::InFillMaxDistance, {"0.4"}), 1);
    EXPECT_EQ(h.Texts()[0], "This command will fill the selected point set with points based on the distance.");
    EXPECT_EQ(a->GetNumPts(), before);
}

TEST_F(PointSetSectionCommands, InFillRefusalLeavesThroughTheFrameKeepingEarlierSets)
{
    CPointSet* a = Points(kScans);
    CPointSet* b = Points(kScans);
    EXPECT_EQ(Run(&GUI_PointSet::InFillProfile, {"0"}), 0);
    // One error for two selected sets: the refusal at the first set ends the whole command, so the
    // second is never tried.
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("tolerance"), std::string::npos) << h.Errors()[0];
    EXPECT_TRUE(Same(PointsOf(*a), kScans));
    EXPECT_TRUE(Same(PointsOf(*b), kScans));
}

TEST_F(PointSetSectionCommands, SplitByPlaneThroughTheVectorsOrigin)
{
    std::vector<CPoint3f> line;
    // Ten points at x = 0.5, 1.5, up to 9.5, with y switching between 0 and 0.3. No point lies on
    // the plane x = 2, so the side of each is clear.
    for (int i = 0; i < 10; ++i)
        line.emplace_back(1.0f * i + 0.5f, 0.3f * (i % 2), 0.0f);
    CPointSet* ps = Points({line});
    // Starts at (2, 0, 0), points along x and has length 3. Start and end differ, which lets the
    // test see which of the two the plane passes through.
    auto* v = new CVector(CPoint3f(2, 0, 0), CPoint3f(1, 0, 0), 3.0f);
    v->SetSelected(true);
    v->Unlock();
    EXPECT_EQ(Run(&GUI_PointSet::SplitSectionsAboutPlane), 0);
    CPointSet expected(kNoList);
    expected.Copy(*Points({line}, false));
    // The plane expected from the vector: through its start, with its direction as the normal.
    expected.Modify.SplitSectionsAboutPlane(CPlane3f(CPoint3f(2, 0, 0), CPoint3f(1, 0, 0)));
    EXPECT_TRUE(Same(PointsOf(*ps), PointsOf(expected)));
    ASSERT_EQ(ps->GetNumSec(), 2);
    // A plane through the end of the vector would leave five points here, x = 0.5 to 4.5, instead
    // of two.
    EXPECT_EQ(ps->GetSection(0).GetNumPts(), 2); // x = 0.5, 1.5 lie before x = 2 (the end is at 5)
    EXPECT_TRUE(h.Warnings().empty());

    // Two sections now: the warning, nothing changes.
    const Sections split = PointsOf(*ps);
    // The set and the vector are still selected, so this run gets past the selection and is
    // stopped by the number of sections.
    EXPECT_EQ(Run(&GUI_PointSet::SplitSectionsAboutPlane), 0);
    EXPECT_EQ(h.Warnings(), Lines{"Single section point set required!"});
    EXPECT_TRUE(Same(PointsOf(*ps), split));
}

// ---- explode ----

TEST_F(PointSetSectionCommands, ExplodeMakesOneSetPerPointAndRemovesTheSource)
{
    // Created first, so it comes before the source in creation order and the command meets it
    // first.
    auto* empty = Points({});
    auto* source = new CPointSet;
    const unsigned long kinds = PTS_DATA_PTS | PTS_DATA_NMS | PTS_DATA_CPT | PTS_DATA_ERR;
    // Sections of 4, 0 and 2 points; the head has normals, errors and closest points.
    auto* s0 = new CPointSet_Section(4, kinds, source, nullptr);
    auto* s1 = new CPointSet_Section(0, kinds, source, s0);
    new CPointSet_Section(2, kinds, source, s1);
    ASSERT_EQ(source->GetNumSec(), 3);
    std::vector<CPoint3f> points;
    // g counts points across all sections while i restarts in each. It goes into x and the error
    // value, so every point can be recognised by its place in the overall order; the empty section
    // adds nothing to it.
    for (int s = 0, g = 0; s < 3; ++s)
        for (int i = 0; i < source->GetSection(s).GetNumPts(); ++i, ++g) {
            CPointSet_Section& sec = source->GetSection(s);
            points.emplace_back(1.0f * g, 2.0f * s, 0.5f * i);
            sec.set_Pts(i, points.back());
            sec.set_Nms(i, CPoint3f(0, 0, 1));
            sec.set_CPt(i, CPoint3f(9, 9, 9));
            // Multiples of 0.25 are exact in binary, so these values can be compared for equality
            // later.
            sec.set_Err(i, 0.25 * g);
        }
    source->SetRenderSize(2.7f);
    source->SetRenderType(RENDER_POLYLINES);
    source->SetSelected(true);
    source->Unlock();

    // Set up after the two input sets, so that it reports only what the command makes.
    vuz_test::NewEntities made;
    EXPECT_EQ(Run(&GUI_PointSet::Explode), 0);
    EXPECT_TRUE(h.Errors().empty());
    // The set without sections is skipped, left in place, and the next one still explodes.
    EXPECT_EQ(h.Warnings(), Lines{"Point set has no sections"});
    const std::set<CRealEntity*> all = vuz_test::AllEntities();
    EXPECT_TRUE(all.count(empty));
    EXPECT_FALSE(all.count(source));
    const std::vector<CPointSet*> r = made.Of<CPointSet>();
    // One set for each point: 4 + 0 + 2 = 6, with nothing made for the empty section.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(made.Collect().size(), 6u); // the source went straight, not to the recycle layer
    for (std::size_t k = 0; k < r.size(); ++k) {
        SCOPED_TRACE(k);
        CPointSet& one = *r[k];
        ASSERT_EQ(one.GetNumSec(), 1);
        ASSERT_EQ(one.GetNumPts(), 1);
        const CPointSet_Section& sec = *one.GetHead();
        EXPECT_EQ(sec.get_Pts(0).x, points[k].x);
        EXPECT_EQ(sec.get_Pts(0).y, points[k].y);
        EXPECT_EQ(sec.get_Pts(0).z, points[k].z);
        // Normals and errors follow their point into the new set, while the closest points, which
        // the source also had, are dropped.
        ASSERT_NE(sec.get_Nms(), nullptr);
        EXPECT_EQ(sec.get_Nms(0).z, 1.0f);
        ASSERT_NE(sec.get_Err(), nullptr);
        EXPECT_EQ(sec.get_Err(0), 0.25 * static_cast<double>(k));
        EXPECT_EQ(sec.get_CPt(), nullptr);
        EXPECT_EQ(one.GetCenMass().x, points[k].x);
        // The size 2.7 is carried over as 2, but the polyline type is not: a result is shown as
        // points whatever the source used.
        EXPECT_EQ(one.GetRenderSize(), 2);
        EXPECT_EQ(one.GetRenderType(), RENDER_POINTS);
        EXPECT_FALSE(shell_test::HeldByCreator(&one));
        char name[32];
        // Numbering goes on after the two sets made at the start, padded to three digits: the
        // results run from Points-002 to Points-007.
        std::snprintf(name, sizeof name, "Points-%.3d", 2 + static_cast<int>(k));
        EXPECT_STREQ(one.GetName().GetString(), name);
    }
}

TEST_F(PointSetSectionCommands, ExplodeOfSeveralSetsInCreationOrder)
{
    Points({{{1, 0, 0}, {2, 0, 0}}});
    Points({{{3, 0, 0}}, {{4, 0, 0}, {5, 0, 0}}});
    EXPECT_EQ(Run(&GUI_PointSet::Explode), 0);
    // Both sources are gone (a new set may sit where one of them was): the model holds the results only.
    std::vector<CPointSet*> r;
    // Walks the model's global list from its first element, so the results come in list order,
    // which the check on x below relies on.
    for (auto* p = CParallelLinkListElement<CRealEntity>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        if (auto* ps = dynamic_cast<CPointSet*>(p->GetPtr()))
            r.push_back(ps);
    // Two points from the first set and three from the second; a source left behind would raise
    // the count.
    ASSERT_EQ(r.size(), 5u);
    for (std::size_t k = 0; k < r.size(); ++k) {
        // The inputs have x = 1 to 5 in order across both sets, so result k must hold 1 + k: first
        // the points of the first set, then those of the second, section by section.
        EXPECT_EQ(r[k]->GetHead()->get_Pts(0).x, 1.0f + k);
        // The sources had coordinates only, so the results must not gain any other kind of data.
        EXPECT_EQ(r[k]->GetHead()->FindFlags(), static_cast<unsigned long>(PTS_DATA_PTS));
    }
}

} // namespace

} // namespace pointset_sections_test
