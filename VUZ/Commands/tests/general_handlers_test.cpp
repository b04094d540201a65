// The Edit menu's handlers on entities of any kind, the title text, and point sets from line sets.
#include "VUZ/Commands/tests/command_harness.h"

#include "VUZ/Commands/GUI_Handlers/GUI_LineSet.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace general_handlers_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

// Copies the characters into a std::string, so comparisons go by content and a name saved before a
// command is unaffected by a later rename.
std::string Name(const CEntity* e)
{
    return e->GetName().GetString();
}

// Makes a selected point set with n points at x = 0 to n-1. The point count then identifies the
// geometry independently of the name, which lets a test see whether the two travel together.
CPointSet* PointsOf(CommandHarness& h, int n, const char* name)
{
    CPointSet* p = h.Make<CPointSet>(true);
    for (int i = 0; i < n; ++i)
        p->Modify.AddPoint(CPoint3f(static_cast<float>(i), 0.0f, 0.0f), false);
    p->SetName(name);
    return p;
}

// Takes a fresh entity list and copies out its pointers. The vector doesn't follow the model, so a
// test calls this again after each command that may add or remove entities.
template <class T>
std::vector<T*> All()
{
    CEntityList<T> all;
    std::vector<T*> out;
    for (int i = 0; i < all.Size(); ++i)
        out.push_back(all[i]);
    return out;
}

} // namespace

// With several entities selected, the first answer decides between one name for all and a name for
// each. The four runs go through a bad answer, both valid choices and a single entity.
TEST(GeneralHandlers, Rename)
{
    CommandHarness h;
    CPointSet* a = h.Make<CPointSet>(true);
    CNURBS_Curve* b = h.Make<CNURBS_Curve>(true);
    CVector* c = h.Make<CVector>(true);
    // Saved as strings before the first run, since that run has to leave all three names as they
    // were.
    const std::string before[] = {Name(a), Name(b), Name(c)};
    // "x" is neither yes nor no, so the command stops there and the second answer must not end up
    // as a name.
    ASSERT_TRUE(h.Run("EditRename", {"x", "unused"}));
    EXPECT_EQ(h.Texts(), Lines{"Error: Unrecognised input. Aborting."});
    EXPECT_EQ(Name(a), before[0]);
    EXPECT_EQ(Name(b), before[1]);
    EXPECT_EQ(Name(c), before[2]);

    // No to separate names: the single answer "Jaw" goes to all three kinds of entity.
    ASSERT_TRUE(h.Run("EditRename", {"N", "Jaw"}));
    EXPECT_EQ(Name(a), "Jaw");
    EXPECT_EQ(Name(b), "Jaw");
    EXPECT_EQ(Name(c), "Jaw");

    // Yes to separate names: one answer per entity, handed out in the order the entities were
    // made. Lower-case "y" and upper-case "N" both count as valid.
    ASSERT_TRUE(h.Run("EditRename", {"y", "p", "c", "v"}));
    EXPECT_EQ(Name(a), "p");
    EXPECT_EQ(Name(b), "c");
    EXPECT_EQ(Name(c), "v");

    b->SetSelected(false);
    c->SetSelected(false);
    ASSERT_TRUE(h.Run("EditRename", {"Single"})); // one entity: no y/n question
    EXPECT_EQ(Name(a), "Single");

    // An empty answer to the y/n question: ZPK_INDEX_OUT_OF_RANGE through the translator, nothing renamed.
    b->SetSelected(true);
    // Clears what the earlier runs wrote, so the error count below belongs to the next run alone.
    h.ClearOutput();
    ASSERT_TRUE(h.Run("EditRename", {""}));
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("Index out of range"), std::string::npos) << h.Errors()[0];
    // "c" is the name from the one-name-each run; b was not selected when "Single" was given out.
    EXPECT_EQ(Name(b), "c");
}

// Each kind has its own cycle. The curve reads 3 after both steps, while the point set goes from
// polylines to 5 and then wraps to 0.
TEST(GeneralHandlers, CycleRenderType)
{
    CommandHarness h;
    CNURBS_Curve* curve = h.Make<CNURBS_Curve>(true);
    CPointSet* points = h.Make<CPointSet>(true);
    ASSERT_TRUE(points->SetRenderType(RENDER_POLYLINES));
    ASSERT_TRUE(h.Run("EditCycleRenderType"));
    EXPECT_EQ(curve->GetRenderType(), 3);
    EXPECT_EQ(points->GetRenderType(), 5);
    ASSERT_TRUE(h.Run("EditCycleRenderType"));
    EXPECT_EQ(points->GetRenderType(), 0);
    EXPECT_EQ(curve->GetRenderType(), 3);
}

// Without Ctrl the two step commands move the size by one; with Ctrl they take an answer and set
// the size to it. The expected values depend on the order of the runs, since each starts from the
// size the last one left.
TEST(GeneralHandlers, RenderSizes)
{
    CommandHarness h;
    CPointSet* p = h.Make<CPointSet>(true);
    ASSERT_TRUE(h.Run("EditRenderSizeSetAbsolute", {"2.7"}));
    EXPECT_EQ(p->GetRenderSize(), 2);
    // The answer "9" is offered to show that it is ignored: the size goes from 2 to 3, not to 9.
    ASSERT_TRUE(h.Run("EditRenderSizeIncrement", {"9"})); // no Ctrl: one up, nothing asked
    EXPECT_EQ(p->GetRenderSize(), 3);

    // Ctrl is held for one run and released straight after, because the steps that follow test the
    // plain behaviour again.
    h.SetCtrl(true);
    ASSERT_TRUE(h.Run("EditRenderSizeIncrement", {"2.7"}));
    h.SetCtrl(false);
    // 2.7 kept: one step down from it truncates the stored size, 2.7 -> 2 -> 1.
    EXPECT_EQ(p->GetRenderSize(), 2);
    ASSERT_TRUE(h.Run("EditRenderSizeDecrement"));
    EXPECT_EQ(p->GetRenderSize(), 1);
    // The size is already 1, and a further step down leaves it there: 1 is the lower limit of
    // stepping.
    ASSERT_TRUE(h.Run("EditRenderSizeDecrement"));
    EXPECT_EQ(p->GetRenderSize(), 1);

    h.SetCtrl(true);
    // With Ctrl, "decrement" is an absolute set as well: 7.9 reads back as 7, although the size
    // was 1 before.
    ASSERT_TRUE(h.Run("EditRenderSizeDecrement", {"7.9"}));
    h.SetCtrl(false);
    EXPECT_EQ(p->GetRenderSize(), 7);
}

TEST(GeneralHandlers, ReverseOrderCarriesTheNames)
{
    CommandHarness h;
    // The sets hold 1, 2, 3 and 4 points, so every position can be recognised by its count after
    // the swap.
    CPointSet* sets[] = {PointsOf(h, 1, "A"), PointsOf(h, 2, "B"), PointsOf(h, 3, "C"), PointsOf(h, 4, "D")};
    ASSERT_TRUE(h.Run("EditReverseOrder"));
    const char* names[] = {"D", "C", "B", "A"};
    for (int i = 0; i < 4; ++i) {
        // The pointers stay where they are and the contents move between them: sets[0] had 1 point
        // and now has 4, sets[3] had 4 and now has 1.
        EXPECT_EQ(sets[i]->GetNumPts(), 4 - i);
        EXPECT_EQ(Name(sets[i]), names[i]);
    }
    EXPECT_EQ(All<CPointSet>().size(), 4u); // the temporary never joins the model

    // A selected curve among the point sets makes the selection mixed, which the command refuses
    // without touching anything.
    CNURBS_Curve* curve = h.Make<CNURBS_Curve>(true);
    ASSERT_TRUE(h.Run("EditReverseOrder"));
    EXPECT_EQ(h.Texts(), Lines{"Either no entities or different type entities selected"});
    // Still the 4 points from the first reversal; a second one would have brought back 1.
    EXPECT_EQ(sets[0]->GetNumPts(), 4);
    curve->SetSelected(false);

    // An odd count leaves the middle one.
    sets[3]->SetSelected(false);
    // Three sets are left with 4, 3 and 2 points, named D, C and B. The outer two trade places,
    // giving 2, 3 and 4, and sets[0] takes over the name "B".
    ASSERT_TRUE(h.Run("EditReverseOrder"));
    EXPECT_EQ(sets[0]->GetNumPts(), 2);
    EXPECT_EQ(sets[1]->GetNumPts(), 3);
    EXPECT_EQ(sets[2]->GetNumPts(), 4);
    EXPECT_EQ(Name(sets[0]), "B");
}

// A copy takes over points and render type but not the name or the selection: it gets a generated
// name of its own and starts unselected.
TEST(GeneralHandlers, DuplicateCopiesRenderTypes)
{
    CommandHarness h;
    CPointSet* p = PointsOf(h, 3, "Original");
    ASSERT_TRUE(p->SetRenderType(RENDER_POLYLINES_AND_FIRST_POINTS));
    CNURBS_Curve* c = h.Make<CNURBS_Curve>(true);
    ASSERT_TRUE(h.Run("EditDuplicate"));
    const auto points = All<CPointSet>();
    // Stops the test if the copy is missing, because points[1] is read right after.
    ASSERT_EQ(points.size(), 2u);
    // rfind with position 0 can match at the very start alone, so a result of 0 means "begins
    // with".
    EXPECT_EQ(Name(points[1]).rfind("Points-", 0), 0u);
    EXPECT_NE(Name(points[1]), Name(points[0]));
    EXPECT_EQ(points[1]->GetNumPts(), 3);
    EXPECT_EQ(points[1]->GetRenderType(), 5);
    EXPECT_FALSE(points[1]->IsSelected());
    const auto curves = All<CNURBS_Curve>();
    ASSERT_EQ(curves.size(), 2u); // unlocked: the snapshot sees it
    EXPECT_EQ(Name(curves[1]).rfind("Curve-", 0), 0u);
    EXPECT_NE(Name(curves[1]), Name(curves[0]));
    // Compared with the source rather than a number, since the curve kept the render type it was
    // made with.
    EXPECT_EQ(curves[1]->GetRenderType(), c->GetRenderType());
}

// Line sets and transforms cannot copy themselves: they are passed over, the others still copied.
TEST(GeneralHandlers, DuplicatePassesOverKindsWithoutACopy)
{
    CommandHarness h;
    PointsOf(h, 2, "Original");
    h.Make<CLineSet>(true)->Modify.AddLine(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0));
    h.Make<CTransform>(true);
    ASSERT_TRUE(h.Run("EditDuplicate"));
    // The point set is copied although the selection also holds two kinds that can't be: one
    // unsuitable entity doesn't stop the command for the rest.
    EXPECT_EQ(All<CPointSet>().size(), 2u);
    EXPECT_EQ(All<CLineSet>().size(), 1u);
    EXPECT_EQ(All<CTransform>().size(), 1u);
}

// Each selected line set yields one new point set, from the line ends in the first launch and from
// the line middles in the second.
TEST(GeneralHandlers, PointSetsFromLineSets)
{
    CommandHarness h;
    for (int k = 0; k < 2; ++k) {
        CLineSet* lines = h.Make<CLineSet>(true);
        lines->Modify.AddLine(CPoint3f(0, 0, 0), CPoint3f(2, 0, 0));
        // This line starts where the first one ends. The four line ends therefore give three
        // points, as the shared (2, 0, 0) is taken once.
        lines->Modify.AddLine(CPoint3f(2, 0, 0), CPoint3f(2, 4, 0));
    }
    h.Launch<GUI_LineSet>(&GUI_LineSet::PtsFromLineSet);
    auto points = All<CPointSet>();
    ASSERT_EQ(points.size(), 2u);
    for (CPointSet* p : points) {
        EXPECT_EQ(p->GetRenderSize(), 2);
        EXPECT_EQ(p->GetNumPts(), 3);
    }
    h.Launch<GUI_LineSet>(&GUI_LineSet::PtsFromLineSet_Mid);
    points = All<CPointSet>();
    // Two point sets from the first launch plus two from this one; the line sets are still
    // selected and serve again.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3]->GetNumPts(), 2);
    // The middle of the second line, from (2, 0, 0) to (2, 4, 0). Index 1 shows that the points
    // follow the order of the lines.
    EXPECT_EQ(points[3]->get_Pts(1), CPoint3f(2, 2, 0));
    EXPECT_EQ(Name(points[3]).rfind("Points-", 0), 0u);
}

TEST(GeneralHandlers, ClearBuffers)
{
    CommandHarness h;
    // Puts a line in first, so the count of 0 afterwards is the work of the command and not of a
    // buffer that was empty anyway.
    Window.GetCommandWindow().AddHistory_Debug("debug line");
    ASSERT_TRUE(h.Run("EditClearDebugBuffer"));
    EXPECT_EQ(Window.GetCommandWindow().GetHistoryCount_Debug(), 0);
    ASSERT_TRUE(h.Run("EditClearCommandBuffer"));
    // Read once the command has finished, so its own run may not leave an entry behind either.
    EXPECT_EQ(Window.GetCommandWindow().GetHistoryCount_Command(), 0);
}

TEST(GeneralHandlers, CopyAndPasteThroughTheClipboard)
{
    CommandHarness h;
    PointsOf(h, 3, "Source");
    // The command is named by its full menu text, with the tab and the shortcut after it.
    ASSERT_TRUE(h.Run("EditCopy\tCtrl+C"));
    ASSERT_TRUE(h.Run("EditPaste\tCtrl+V"));
    const auto points = All<CPointSet>();
    // On a failure the first error is shown, if there is one; the check for an empty list comes
    // before the index.
    ASSERT_EQ(points.size(), 2u) << (h.Errors().empty() ? "" : h.Errors()[0]);
    EXPECT_EQ(points[1]->GetNumPts(), 3);
    // The source is still selected after the paste and the copy is not, so the cut takes just the
    // source.
    ASSERT_TRUE(h.Run("EditCut\tCtrl+X"));
    EXPECT_EQ(All<CPointSet>().size(), 1u); // the selected source went, the pasted copy stays
}

// A script's answer that is no number, or more than one, is refused, and the size stays.
TEST(GeneralHandlers, AnswersThatAreNoNumbersAreRefused)
{
    // Each case starts from size 5. A refused answer leaves the 5 and gives an error beginning as
    // shown, up to the bracket; what follows the bracket is not compared. Blanks around a number
    // are accepted, but two numbers, or one too large to represent, are not.
    const struct {
        std::vector<std::string> answers;
        float size;
        const char* error; // none: taken
    } cases[] = {
        {{"abc"}, 5.0f, "EditRenderSizeSetAbsolute refused: \"abc\" is not a number ("},
        {{"2 3"}, 5.0f, "EditRenderSizeSetAbsolute refused: \"2 3\" is not a number ("},
        {{""}, 5.0f, "EditRenderSizeSetAbsolute refused: \"\" is not a number ("},
        {{"1e999"}, 5.0f, "EditRenderSizeSetAbsolute refused: \"1e999\" is not a number ("},
        {{" 3 "}, 3.0f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.front());
        // A new harness for each case, so errors from one case can't be counted in the next.
        CommandHarness h;
        CPointSet* p = h.Make<CPointSet>(true);
        p->SetRenderSize(5.0f);
        h.Run("EditRenderSizeSetAbsolute", c.answers);
        EXPECT_EQ(p->GetRenderSize(), c.size);
        if (!c.error) {
            // The streamed message is evaluated only when the expectation fails, that is when
            // there is an error to index.
            EXPECT_TRUE(h.Errors().empty()) << h.Errors()[0];
            continue;
        }
        // An ASSERT leaves the whole test, not just this round of the loop, so cases after a
        // failing one are not run.
        ASSERT_EQ(h.Errors().size(), 1u);
        EXPECT_NE(h.Errors()[0].find(c.error), std::string::npos) << h.Errors()[0];
    }
}

} // namespace general_handlers_test
