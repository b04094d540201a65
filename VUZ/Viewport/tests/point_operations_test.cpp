/*
 * Drives the interactive point tools with simulated mouse presses and checks the points they make
 * or change, the messages they log and whether an operation is still current afterwards. ToolApp
 * starts the application, Selected supplies input point sets, Launch makes a tool current, and
 * Start logs its prompt or refuses. Presses then arrive through PressAt, LButtonDown,
 * imp_LButtonDown or a replayed script command, and imp_OnComplete or imp_OnCancel finishes the
 * tool. The viewport, the current operation and the entity lists are global, so ToolApp empties
 * them when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_PointOperations.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/tests/tool_test_helpers.h"
#include "VUZ/Window/VUZ_ScrollBars.h"
#include "VUZ/Window/VUZ_Window.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace point_operations_test {

using namespace VUZ;
using shell_test::App;
using tool_test::Listed;
using tool_test::PressAt;

namespace {

// Pick direction for presses handed straight to LButtonDown: looking along -z, so depth is the z
// coordinate.
const CPoint3f kDown(0.0f, 0.0f, -1.0f);

// The application, and every point set and line set gone again at the end.
struct ToolApp : App {
    // The default settings switch MultiThread off; a test that passes its own ini text must repeat
    // that entry, because the text replaces the default as a whole.
    explicit ToolApp(const std::string& ini = "[Application]\nMultiThread=0\n") : App(ini)
    {
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(Start(), 0);
        // Gives recording a known file name, which the recording test reads back from the
        // application's home folder.
        Info.SetScriptFilename("script.csf");
    }
    // Runs before the App base is destroyed, so the entities go while the application is still
    // there. The current operation is destroyed first, while the sets it works on still exist.
    ~ToolApp()
    {
        COperation::DestroyCurrent();
        Viewport.SetRecording(false);
        detail::EntityAccessGuard guard;
        // Deletes by what is listed, not by what a test remembers, so sets created by the tools
        // themselves are freed as well.
        for (CPointSet* p : Listed<CPointSet>())
            delete p;
        for (CLineSet* l : Listed<CLineSet>())
            delete l;
    }
    // The newest log line. Tests compare it straight after an action, so an extra message logged
    // in between would make them fail.
    std::string Last() const { return Line(Lines() - 1); }
};

// A selected point set of the given sections.
CPointSet* Selected(const std::vector<std::vector<CPoint3f>>& sections)
{
    // The caller does not delete the set: it stays listed until a tool destroys it or ToolApp's
    // destructor does.
    auto* p = new CPointSet;
    // The flag passed with a section's first point starts a new section. Two rows of three points
    // give two sections of three; an empty list gives a set without points.
    for (const auto& section : sections)
        for (size_t i = 0; i < section.size(); ++i)
            p->Modify.AddPoint(section[i], i == 0);
    // Selection is set before Unlock, so the set is complete by the time it is unlocked.
    p->SetSelected(true);
    p->Unlock();
    return p;
}

// Copies the coordinates out, so a result can be kept and compared after a later press has edited
// the section.
std::vector<CPoint3f> Points(const CPointSet_Section& s)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < s.GetNumPts(); ++i)
        out.push_back(s.get_Pts(i));
    return out;
}

// Points at x = 0 to n - 1 with spacing 1 and z = 0. Row(3, 5.0f) gives (0,5,0), (1,5,0) and
// (2,5,0), so a press at a whole x lands exactly on a point.
std::vector<CPoint3f> Row(int n, float y = 0.0f)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(static_cast<float>(i), y, 0.0f);
    return out;
}

} // namespace

// Starts the tools with no selected set and then with two. A refusal must log the message and also
// leave no operation current.
TEST(PointTools, StartRefusesTheWrongSelection)
{
    ToolApp app;
    // Each tool is a type of its own and Launch is a template, so the calls are wrapped in
    // functions to fit one table. The name identifies the failing entry in the trace.
    const std::vector<std::pair<const char*, std::function<void()>>> tools = {
        {"delete", [] { COperation::Launch<CPointsDeleteBySketching>()->Start(); }},
        {"smooth", [] { COperation::Launch<CPointsSmoothBySketching>()->Start(); }},
        {"set start", [] { COperation::Launch<CPointsSetStartBySketching>()->Start(); }},
        {"segment", [] { COperation::Launch<CPointsSegmentBySketching>()->Start(); }},
        {"centre of mass", [] { COperation::Launch<CPointsSketchOnPointSetCenOfMass>()->Start(); }},
        {"median", [] { COperation::Launch<CPointsSketchOnPointSetMedian>()->Start(); }},
        {"offset", [] { COperation::Launch<CPointsSketchOnPointSetOffset>()->Start(); }},
        {"cross section", [] { COperation::Launch<CPointsViewCrossSection>()->Start(); }},
    };
    for (int selectedCount : {0, 2}) {
        // Empty in the first round. In the second it keeps creation order, which the cross section
        // check relies on when it expects sets[0].
        std::vector<CPointSet*> sets;
        for (int i = 0; i < selectedCount; ++i)
            sets.push_back(Selected({Row(3)}));
        for (const auto& [name, start] : tools) {
            SCOPED_TRACE(name);
            SCOPED_TRACE(selectedCount);
            start();
            // The cross section tool is the exception: with two selected sets it starts and works
            // on the first one.
            const bool crossSectionTakesSeveral = selectedCount == 2 && std::string(name) == "cross section";
            if (crossSectionTakesSeveral) {
                EXPECT_NE(COperation::GetCurrent(), nullptr);
                EXPECT_EQ(CPointsViewCrossSection::GetPointSet(), sets[0]);
                // Ends the accepted tool, so that the next round does not begin with an operation
                // still current.
                COperation::DestroyCurrent();
                continue;
            }
            EXPECT_EQ(app.Last(), "This routine requires one selected point set - routine exiting");
            EXPECT_EQ(COperation::GetCurrent(), nullptr);
        }
    }
}

// Presses only mark points, with status 2; the points leave the set when the tool completes.
// Cancelling puts the status back to 0.
TEST(PointTools, DeletionRemovesMarkedPointsOnlyWhenCompleted)
{
    ToolApp app;
    // Section 0 stands along the view direction: one press marks all of it.
    CPointSet* set = Selected({{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}, Row(3, 5.0f)});
    auto* op = COperation::Launch<CPointsDeleteBySketching>();
    op->Start();
    EXPECT_EQ(app.Last(), "Delete points - click right button when finished or ESC to abort");
    // The three points of section 0 share x = 0, y = 0 and differ in z alone, so they lie on one
    // pick line. The next press hits just the middle point of section 1.
    PressAt(op, 0.0f, 0.0f);
    PressAt(op, 1.0f, 5.0f);
    EXPECT_EQ(set->GetSection(0).GetStatus(2), 2);
    EXPECT_EQ(set->GetSection(1).GetStatus(1), 2);
    // A neighbour one unit away is not marked, so the press does not spread along the row.
    EXPECT_EQ(set->GetSection(1).GetStatus(0), 0);
    op->imp_OnComplete();
    EXPECT_EQ(app.Last(), "Done");
    // Section 0 lost all its points and is dropped with them, so the former section 1 is now at
    // index 0.
    ASSERT_EQ(set->GetNumSec(), 1);
    EXPECT_EQ(Points(set->GetSection(0)), (std::vector<CPoint3f>{{0, 5, 0}, {2, 5, 0}}));
    // Completing deselects the set, which is why it is selected again before the next tool starts.
    EXPECT_FALSE(set->IsSelected());

    // Marking everything destroys the point set.
    set->SetSelected(true);
    op = COperation::Launch<CPointsDeleteBySketching>();
    op->Start();
    PressAt(op, 0.0f, 5.0f);
    PressAt(op, 2.0f, 5.0f);
    op->imp_OnComplete();
    // The set was deleted by the tool, so the local pointer to it must not be used from here on.
    EXPECT_TRUE(Listed<CPointSet>().empty());

    // Escape shows every point again and removes none.
    CPointSet* kept = Selected({Row(4)});
    op = COperation::Launch<CPointsDeleteBySketching>();
    op->Start();
    PressAt(op, 1.0f, 0.0f);
    PressAt(op, 2.0f, 0.0f);
    op->imp_OnCancel();
    EXPECT_EQ(app.Last(), "Operation cancelled");
    // Fatal on a wrong count, because the loop below reads four status values by index.
    ASSERT_EQ(kept->GetNumPts(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kept->GetSection(0).GetStatus(i), 0);
}

// One press writes its script entry twice, so the file must consist of two identical halves.
TEST(PointTools, DeletionRecordsEachPressTwice)
{
    ToolApp app;
    Selected({Row(3)});
    auto* op = COperation::Launch<CPointsDeleteBySketching>();
    op->Start();
    // Switched on after Start, so that only the press reaches the script.
    Viewport.SetRecording(true);
    op->imp_LButtonDown(10, 10);
    const std::string script = app.home.Read("script.csf");
    // Checked first: with an odd length the two halves could not be compared.
    ASSERT_EQ(script.size() % 2, 0u);
    EXPECT_EQ(script.substr(0, script.size() / 2), script.substr(script.size() / 2));
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(script.rfind("SimLButtonD ", 0), 0u);
}

// A press replaces an inner point by the mean of itself and its two neighbours. End points have
// just one neighbour and stay where they are.
TEST(PointTools, SmoothingKeepsTheEndsAndSmoothsEachPress)
{
    ToolApp app;
    CPointSet* set = Selected({{{0, 0, 0}, {1, 3, 0}, {2, 0, 0}, {3, 3, 0}, {4, 0, 0}}});
    auto* op = COperation::Launch<CPointsSmoothBySketching>();
    op->Start();
    PressAt(op, 0.0f, 0.0f);
    PressAt(op, 4.0f, 0.0f);
    EXPECT_EQ(Points(set->GetSection(0))[0], CPoint3f(0, 0, 0));
    EXPECT_EQ(Points(set->GetSection(0))[4], CPoint3f(4, 0, 0));
    // The neighbours are (1,3,0) and (3,3,0): y becomes (3 + 0 + 3) / 3 = 2, and x stays (1 + 2 +
    // 3) / 3 = 2.
    PressAt(op, 2.0f, 0.0f);
    EXPECT_EQ(set->GetSection(0).get_Pts(2), CPoint3f(2.0f, 2.0f, 0.0f));
    // Aimed at the point's new place, y = 2. This second pass starts from the smoothed value and
    // gives 8/3.
    PressAt(op, 2.0f, 2.0f);
    EXPECT_EQ(set->GetSection(0).get_Pts(2), CPoint3f(2.0f, (3.0f + 2.0f + 3.0f) / 3.0f, 0.0f));
    EXPECT_EQ(set->GetSection(0).get_Pts(1), CPoint3f(1, 3, 0));
}

// Repeating a press on the same point must have no further effect, neither for cutting a section
// nor for choosing its start.
TEST(PointTools, SegmentingAndSettingTheStartActOncePerPoint)
{
    ToolApp app;
    CPointSet* set = Selected({Row(5)});
    auto* segment = COperation::Launch<CPointsSegmentBySketching>();
    segment->Start();
    // Presses on the two ends cut nothing, so the set still has one section.
    PressAt(segment, 0.0f, 0.0f);
    PressAt(segment, 4.0f, 0.0f);
    EXPECT_EQ(set->GetNumSec(), 1);
    PressAt(segment, 2.0f, 0.0f);
    EXPECT_EQ(app.Last(), "Points segmented at number 2 on sections 0");
    // After the cut, point 2 is an end of both sections, so this press falls under the rule for
    // ends.
    PressAt(segment, 2.0f, 0.0f);
    ASSERT_EQ(set->GetNumSec(), 2);
    // The cut point belongs to both parts: 0, 1, 2 and 2, 3, 4. Five points become six.
    EXPECT_EQ(set->GetSection(0).GetNumPts(), 3);
    EXPECT_EQ(set->GetSection(1).GetNumPts(), 3);
    COperation::DestroyCurrent();

    CPointSet* other = Selected({Row(5, 9.0f)});
    // Start accepts exactly one selected set, so the earlier one has to be deselected first.
    set->SetSelected(false);
    auto* start = COperation::Launch<CPointsSetStartBySketching>();
    start->Start();
    PressAt(start, 0.0f, 9.0f);
    // Pressing the last point leaves the start unchanged, just as pressing the current first point
    // does.
    PressAt(start, 4.0f, 9.0f);
    EXPECT_EQ(other->GetSection(0).get_Pts(0), CPoint3f(0, 9, 0));
    PressAt(start, 3.0f, 9.0f);
    EXPECT_EQ(other->GetSection(0).get_Pts(0), CPoint3f(3, 9, 0));
    // Holds the order after the first change. The repeated press finds its point already at index
    // 0 and must leave the whole section as it is.
    const std::vector<CPoint3f> once = Points(other->GetSection(0));
    PressAt(start, 3.0f, 9.0f);
    EXPECT_EQ(Points(other->GetSection(0)), once);
    COperation::DestroyCurrent();

    // No point to find in an empty set.
    other->SetSelected(false);
    // An empty set passes the selection check in Start; the failure shows only at the press, which
    // finds no closest point.
    CPointSet* empty = Selected({});
    start = COperation::Launch<CPointsSetStartBySketching>();
    start->Start();
    PressAt(start, 0.0f, 0.0f);
    EXPECT_EQ(app.Last(), "Error - An error occurred whilst extracting closest point");
    EXPECT_EQ(empty->GetNumPts(), 0);
}

// The message grows with the points placed: position alone, then the distance to the previous
// point, then the angle at the middle one of the last three.
TEST(PointTools, SketchInPlaneReportsDistanceAndAngle)
{
    ToolApp app;
    auto* op = COperation::Launch<CPointsSketch>();
    op->Start();
    EXPECT_EQ(app.Last(), "Place points - click right button when finished");
    op->LButtonDown(0, 0, CPoint3f(0, 0, 0), kDown);
    EXPECT_EQ(app.Last(), "Point created at x=0.000000, y=0.000000, z=0.000000");
    op->LButtonDown(0, 0, CPoint3f(3, 0, 0), kDown);
    EXPECT_EQ(app.Last(), "Point created at x=3.000000, y=0.000000, z=0.000000 - distance = 3.000000");
    // The last leg runs from (3,0,0) to (3,4,0), so the distance is 4. It meets the first leg at a
    // right angle, hence 90 degrees.
    op->LButtonDown(0, 0, CPoint3f(3, 4, 0), kDown);
    const std::string third =
        "Point created at x=3.000000, y=4.000000, z=0.000000 - distance = 4.000000 - angle = 90.000000";
    EXPECT_EQ(app.Last(), third);
    const int lines = app.Lines();
    // The same position again logs the same message once more but adds no point: the count stays
    // 3, and distance and angle are not measured from the duplicate.
    op->LButtonDown(0, 0, CPoint3f(3, 4, 0), kDown);
    EXPECT_EQ(app.Lines(), lines + 1);
    EXPECT_EQ(app.Last(), third);
    ASSERT_NE(op->GetSketched(), nullptr);
    EXPECT_EQ(op->GetSketched()->GetNumPts(), 3);
    EXPECT_EQ(op->GetLeaderStart(), CPoint3f(3, 4, 0));
    // Fetched before completing, so the tool is not needed afterwards. Completing keeps the
    // sketched set listed.
    CPointSet* sketched = op->GetSketched();
    op->imp_OnComplete();
    EXPECT_EQ(Listed<CPointSet>(), std::vector<CPointSet*>{sketched});
}

// Nearest is judged across the pick direction, without depth. From (1.8, 2.1) the second snap
// point is about 0.22 away and the first about 1.36, so the second wins although it lies 5 units
// off in z.
TEST(PointTools, SketchInPlaneSnapsToTheNearestSnapPoint)
{
    ToolApp app;
    CZPK_Points& snaps = Viewport.GetState().GetSnapPoints();
    snaps.PushBack(CPoint3f(1.0f, 1.0f, 0.0f));
    snaps.PushBack(CPoint3f(2.0f, 2.0f, 5.0f));
    auto* op = COperation::Launch<CPointsSketch>();
    op->LButtonDown(0, 0, CPoint3f(1.8f, 2.1f, 0.0f), kDown);
    // The snap list belongs to the global viewport state. It is cleared before the fatal check,
    // which could otherwise leave the points behind for the next test.
    snaps.Clear();
    ASSERT_NE(op->GetSketched(), nullptr);
    EXPECT_EQ(op->GetSketched()->GetSection(0).get_Pts(0), CPoint3f(2.0f, 2.0f, 5.0f));
}

// The sketched point is computed from the five points nearest the press, so presses that find the
// same five give the same result, which is added only once.
TEST(PointTools, SketchOnAPointSetPlacesClusterPoints)
{
    ToolApp app;
    // A 5 x 5 grid with spacing 1 in the plane z = 0.
    std::vector<std::vector<CPoint3f>> grid;
    for (int r = 0; r < 5; ++r)
        grid.push_back(Row(5, static_cast<float>(r)));
    Selected(grid);
    auto* op = COperation::Launch<CPointsSketchOnPointSetCenOfMass>();
    op->Start();
    EXPECT_TRUE(PressAt(op, 2.0f, 2.0f) == false);
    ASSERT_NE(op->GetSketched(), nullptr);
    CPointSet* sketched = op->GetSketched();
    // The centre and its four neighbours: their mean is the centre itself.
    EXPECT_EQ(sketched->GetSection(0).get_Pts(0), CPoint3f(2, 2, 0));
    EXPECT_EQ(app.Last(), "Point created at x=2.000000, y=2.000000, z=0.000000");
    PressAt(op, 2.02f, 2.0f); // the same cluster again
    EXPECT_EQ(sketched->GetNumPts(), 1);
    // A corner has a different cluster, so a second point is added, to the same section.
    PressAt(op, 0.0f, 0.0f);
    EXPECT_EQ(sketched->GetNumPts(), 2);
    EXPECT_EQ(sketched->GetNumSec(), 1);
    COperation::DestroyCurrent();

    // Too few points for a cluster of five.
    for (CPointSet* p : Listed<CPointSet>())
        p->SetSelected(false);
    // Three points cannot fill a cluster of five: the press logs an error and creates no sketched
    // set.
    Selected({Row(3, 20.0f)});
    auto* median = COperation::Launch<CPointsSketchOnPointSetMedian>();
    median->Start();
    PressAt(median, 1.0f, 20.0f);
    EXPECT_EQ(median->GetSketched(), nullptr);
    EXPECT_EQ(app.Last().rfind("Error - Invalid Median: ", 0), 0u);
    EXPECT_EQ(app.Last().substr(app.Last().size() - 2), " .");
}

// The distance of 2.5 comes from the settings. The press finds (3,0,0), and the new point is
// placed 2.5 nearer the viewer, at z = 2.5.
TEST(PointTools, OffsetVariantMovesTheNearestPointTowardsTheViewer)
{
    ToolApp app("[Application]\nMultiThread=0\n[Sketching]\nSketchOnPointSetOffsetDist=2.5\n");
    Selected({Row(5)});
    auto* op = COperation::Launch<CPointsSketchOnPointSetOffset>();
    op->Start();
    PressAt(op, 3.1f, 0.2f);
    ASSERT_NE(op->GetSketched(), nullptr);
    EXPECT_EQ(op->GetSketched()->GetSection(0).get_Pts(0), CPoint3f(3.0f, 0.0f, 2.5f));
    // The message gives the point that was found, before the offset is added.
    EXPECT_EQ(app.Last(), "Point created at x=3.000000, y=0.000000, z=0.000000");
    // A different press with the same nearest point, so no second point is added.
    PressAt(op, 2.9f, -0.2f);
    EXPECT_EQ(op->GetSketched()->GetNumPts(), 1);
}

// Each press defines a pick line through the scene, and the result is the midpoint of the shortest
// link between the two lines. Both presses go through pixels, so the view at that moment decides
// the line.
TEST(PointTools, PointFromTwoVectors)
{
    ToolApp app;
    CViewport_Orientation& view = Viewport.GetOrientation();
    // Parallel pick lines: a warning, no point, and the tool ends.
    auto* op = COperation::Launch<CPointFromTwoVectors>();
    op->Start();
    EXPECT_EQ(app.Last(), "Place first vector");
    op->imp_LButtonDown(300, 300);
    EXPECT_EQ(app.Last(), "Place second vector");
    EXPECT_EQ(Listed<CLineSet>().size(), 1u);
    // The view has not turned since the first press, so the two lines are parallel. The tool also
    // takes the line set of the first press away with it.
    op->imp_LButtonDown(500, 400);
    EXPECT_EQ(app.Last(), "Warning - The two vectors must not be parallel");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_TRUE(Listed<CLineSet>().empty());
    EXPECT_TRUE(Listed<CPointSet>().empty());

    // A turn between the presses: the point nearest both lines.
    CPoint3f o1, d1, o2, d2, c1, c2;
    op = COperation::Launch<CPointFromTwoVectors>();
    op->Start();
    // Each expected line is read in the same view as its press: the first before the turn, the
    // second after it. Another order would compare different lines.
    view.GetNormThroughXY(300, 300, &o1, &d1);
    op->imp_LButtonDown(300, 300);
    view.RotateAboutScreenY(0.7f);
    view.GetNormThroughXY(500, 400, &o2, &d2);
    op->imp_LButtonDown(500, 400);
    CDistance::LineToLine(o1, d1, o2, d2, &c1, &c2);
    const std::vector<CPointSet*> created = Listed<CPointSet>();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->GetSection(0).get_Pts(0), (c1 + c2) * 0.5f);
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
}

// Replay is given a point in space instead of a pixel, so it matches the original press only when
// the view is the one that was used then.
TEST(PointTools, ReplayGivesTheRecordedPoints)
{
    ToolApp app;
    CViewport_Orientation& view = Viewport.GetOrientation();
    view.RotateAboutScreenX(0.3f);
    view.RotateAboutScreenY(-0.5f);
    // A copy of the whole orientation, restored before the replay of the first press.
    const CViewport_Orientation first = view;

    // Two vectors: pressed, then fed back at their recorded points.
    CPoint3f p1, p2;
    view.GetNormThroughXY(200, 150, &p1, nullptr);
    auto* op = COperation::Launch<CPointFromTwoVectors>();
    op->imp_LButtonDown(200, 150);
    view.RotateAboutScreenY(0.8f);
    const CViewport_Orientation second = view;
    view.GetNormThroughXY(700, 500, &p2, nullptr);
    op->imp_LButtonDown(700, 500);
    std::vector<CPointSet*> made = Listed<CPointSet>();
    ASSERT_EQ(made.size(), 1u);
    const CPoint3f pressed = made[0]->GetSection(0).get_Pts(0);
    {
        detail::EntityAccessGuard guard;
        // Removed so that the replay's result is the only listed point set. The guard lasts just
        // for this block and is released before the next tool runs.
        delete made[0];
    }

    view = first;
    COperation::Launch<CPointFromTwoVectors>();
    EXPECT_TRUE(COperation::Replay("SimLButtonD", p1));
    view = second;
    EXPECT_TRUE(COperation::Replay("SimLButtonD", p2));
    made = Listed<CPointSet>();
    ASSERT_EQ(made.size(), 1u);
    const CPoint3f replayed = made[0]->GetSection(0).get_Pts(0);
    // The tolerance grows with the size of the value: 1e-5 at 0 and about 1e-3 at 100.
    EXPECT_NEAR(replayed.x, pressed.x, 1e-5f * (1.0f + std::fabs(pressed.x)));
    EXPECT_NEAR(replayed.y, pressed.y, 1e-5f * (1.0f + std::fabs(pressed.y)));
    EXPECT_NEAR(replayed.z, pressed.z, 1e-5f * (1.0f + std::fabs(pressed.z)));
    {
        detail::EntityAccessGuard guard;
        delete made[0];
    }

    // A sketch on a point set, in the turned view.
    std::vector<std::vector<CPoint3f>> grid;
    for (int r = 0; r < 6; ++r)
        grid.push_back(Row(6, static_cast<float>(r) * 0.01f));
    // Scales x as well, giving a 6 x 6 grid with spacing 0.01 on both axes.
    for (auto& row : grid)
        for (auto& p : row)
            p = CPoint3f(p.x * 0.01f, p.y, 0.0f);
    CPointSet* scanned = Selected(grid);
    CPoint3f onGrid;
    int gx = 0, gy = 0;
    // Goes to a pixel and back. Pixels are whole numbers, so onGrid may differ slightly from
    // (0.02, 0.02, 0); it is the point that belongs to the pixel pressed below.
    view.GetXYfromPoint(CPoint3f(0.02f, 0.02f, 0.0f), &gx, &gy);
    view.GetNormThroughXY(gx, gy, &onGrid, nullptr);
    auto* sketch = COperation::Launch<CPointsSketchOnPointSetCenOfMass>();
    sketch->Start();
    sketch->imp_LButtonDown(gx, gy);
    ASSERT_NE(sketch->GetSketched(), nullptr);
    const CPoint3f sketchedPoint = sketch->GetSketched()->GetSection(0).get_Pts(0);
    COperation::DestroyCurrent();
    // The second Start again needs this set to be selected.
    scanned->SetSelected(true);
    auto* again = COperation::Launch<CPointsSketchOnPointSetCenOfMass>();
    again->Start();
    EXPECT_TRUE(COperation::Replay("SimLButtonD", onGrid));
    ASSERT_NE(again->GetSketched(), nullptr);
    EXPECT_EQ(again->GetSketched()->GetSection(0).get_Pts(0), sketchedPoint);
}

// The slab is centred on the middle of the set, z = 5, and with divisor 200 reaches 0.05 to each
// side. Status 0 means shown and 1 hidden: 5.0 and 5.04 are inside, 4.9 and 5.1 outside.
TEST(PointTools, CrossSectionShowsASlabThroughTheCentre)
{
    ToolApp app;
    Viewport.GetOrientation().PredefinedTop();
    // Along the view direction from 0 to 10, the slab's half thickness is 10 / 200.
    CPointSet* set = Selected({{{0, 0, 0}, {0, 0, 4.9f}, {0, 0, 5.0f}, {0, 0, 5.04f}, {0, 0, 5.1f}, {0, 0, 10}}});
    auto* op = COperation::Launch<CPointsViewCrossSection>();
    op->Start();
    EXPECT_EQ(app.Last(), "Drag the scroll bar to alter the cross-section - press escape when done.");
    EXPECT_EQ(CPointsViewCrossSection::GetDivisor(), 200);
    EXPECT_NE(Window.GetScrollBars().GetHwnd(CZPK_ScrollBars::H0), nullptr);
    // Reads the status values afresh on each call, so one function serves every scroll position.
    auto statuses = [&] {
        std::vector<int> out;
        for (int i = 0; i < set->GetNumPts(); ++i)
            out.push_back(set->GetSection(0).GetStatus(i));
        return out;
    };
    EXPECT_EQ(statuses(), (std::vector<int>{1, 1, 0, 0, 1, 1}));
    // Position 0 on this bar shows the whole set instead of a slab.
    CPointsViewCrossSection::OnH0Scroll(0);
    EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    CPointsViewCrossSection::OnH0Scroll(200);
    CPointsViewCrossSection::OnV0Scroll(0); // half a diagonal along the normal
    const CPoint3f normal = Viewport.GetOrientation().GetNormalToScreen();
    // Half a diagonal from the middle is one end of the set. Which end depends on the sign of the
    // view normal, so the one visible point is either the last or the first.
    const std::vector<int> end = normal.z > 0 ? std::vector<int>{1, 1, 1, 1, 1, 0} : std::vector<int>{0, 1, 1, 1, 1, 1};
    EXPECT_EQ(statuses(), end);
    op->imp_OnCancel();
    EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CPointsViewCrossSection::GetPointSet(), nullptr);
    // A bar change that arrives after the end changes nothing.
    CPointsViewCrossSection::OnH0Scroll(200);
    CPointsViewCrossSection::OnV0Scroll(500);
    EXPECT_EQ(statuses(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

} // namespace point_operations_test
