// Control-mesh editing: the sets at the control points, the write-back on every mouse move, the
// Delete key, the wrong selection and the entity given back at every end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "VUZ/Viewport/VUZ_ModifyByControlMesh.h"
#include "VUZ/Viewport/tests/mesh_tools_fixture.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace control_mesh_test {

using namespace mesh_tools_test;
namespace pw = platform::win;

namespace {

// The position is the true one, not yet multiplied by the weight.
struct Ctrl {
    CPoint3f cartesian;
    double w;
};

// A selected cubic of the given Cartesian control points and weights.
CNURBS_Curve* SelectedCurve(const std::vector<Ctrl>& ctrl)
{
    auto* c = new CNURBS_Curve;
    // The second argument is the number of points up to a limit of 4: two points pass 2, six pass
    // 4. An empty list reserves nothing and gives a curve without control points.
    if (!ctrl.empty())
        c->CheckSpace(static_cast<unsigned>(ctrl.size()), ctrl.size() < 4 ? static_cast<unsigned>(ctrl.size()) : 4u);
    for (size_t i = 0; i < ctrl.size(); ++i) {
        const CPoint3f& p = ctrl[i].cartesian;
        const double w = ctrl[i].w;
        // The curve stores coordinates multiplied by the weight: (1, 2, 0) with weight 2 becomes
        // (2, 4, 0, 2).
        c->set_CtrlPts(static_cast<int>(i), CCtrlPoint(p.x * w, p.y * w, p.z * w, w));
    }
    c->SetSelected(true);
    c->Unlock();
    return c;
}

// A selected nu x nv surface whose control point (i, j) is stored as (i, j, i + j) with weight w.
CNURBS_Surface* SelectedSurface(int nu, int nv, double w)
{
    auto* s = new CNURBS_Surface;
    if (nu > 0 && nv > 0)
        s->CheckSpace(static_cast<unsigned>(nu), static_cast<unsigned>(nv), 2, 2);
    // Unlike SelectedCurve, nothing is multiplied by the weight: point (2, 1) with weight 2 is
    // stored as (2, 1, 3, 2).
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j)
            s->set_CtrlPts(i, j, CCtrlPoint(i, j, i + j, w));
    s->SetSelected(true);
    s->Unlock();
    return s;
}

// Reads the first point of the set, so the set must not be empty; the editor's sets stand for one
// control point each.
CPoint3f At(const CPointSet* set) { return set->GetHead()->get_Pts(0); }

// Moves the set only. The curve or surface learns of it at the next MouseMove of the tool.
void MoveBy(CPointSet* set, const CPoint3f& d)
{
    CMatrix4 m;
    m.Translate(d);
    set->Transform(m);
}

void ExpectCtrl(const CCtrlPoint& c, double x, double y, double z, double w)
{
    EXPECT_DOUBLE_EQ(c.get_x(), x);
    EXPECT_DOUBLE_EQ(c.get_y(), y);
    EXPECT_DOUBLE_EQ(c.get_z(), z);
    EXPECT_DOUBLE_EQ(c.get_w(), w);
}

} // namespace

TEST(ControlMesh, RationalCurveEditsCartesianPointsAndKeepsWeights)
{
    ToolFixture f;
    CNURBS_Curve* curve = SelectedCurve({{{0, 0, 0}, 1.0}, {{1, 2, 0}, 2.0}, {{2, -1, 1}, 0.5}, {{3, 0, 0}, 1.0}});
    auto* op = COperation::Launch<CCurveModifyByControlMesh>();
    op->Start();
    EXPECT_EQ(f.Last(), "Please modify the curve - right click when done");
    ASSERT_EQ(op->GetControlPointCount(), 4);
    // The sets show true positions: the stored (2, 4, 0) is divided by its weight 2.
    EXPECT_EQ(At(op->GetControlPointSet(1)), CPoint3f(1, 2, 0));
    EXPECT_EQ(At(op->GetControlPointSet(2)), CPoint3f(2, -1, 1));
    EXPECT_EQ(std::string(op->GetControlPointSet(0)->GetName().GetString()), "");
    EXPECT_EQ(op->GetControlPointSet(0)->GetRenderSize(), 5);
    // While it is edited the curve is neither selected nor selectable, so clicks reach the control
    // point sets instead.
    EXPECT_FALSE(curve->IsSelected());
    EXPECT_FALSE(curve->IsSelectable());
    EXPECT_EQ(Listed<CPointSet>().size(), 4u);

    // A mouse move with nothing moved rewrites the same net.
    op->MouseMove(0, 0, CPoint3f(), CPoint3f());
    // Dividing by the weight and multiplying again must return the stored values: 1 * 2 and 2 * 2
    // here, and 2 * 0.5, -1 * 0.5 and 1 * 0.5 for the next point.
    ExpectCtrl(curve->get_CtrlPts(1), 2, 4, 0, 2);
    ExpectCtrl(curve->get_CtrlPts(2), 1, -0.5, 0.5, 0.5);

    // Reading the extents here also gives the curve a chance to cache them, which the later
    // comparison depends on.
    const float topBefore = curve->GetMax().y;
    // The true position (1, 2, 0) becomes (1.5, 5, 0.25), and with weight 2 it is stored as (3,
    // 10, 0.5).
    MoveBy(op->GetControlPointSet(1), CPoint3f(0.5f, 3.0f, 0.25f));
    EXPECT_EQ(curve->GetMax().y, topBefore); // followed at the next move only
    EXPECT_TRUE(op->MouseMove(0, 0, CPoint3f(), CPoint3f()));
    ExpectCtrl(curve->get_CtrlPts(1), 1.5 * 2, 5.0 * 2, 0.25 * 2, 2);
    ExpectCtrl(curve->get_CtrlPts(2), 1, -0.5, 0.5, 0.5);
    EXPECT_GT(curve->GetMax().y, topBefore); // the cache was reset

    // Escape keeps the edit and gives the curve back.
    f.Key(pw::VK_ESCAPE, true);
    EXPECT_EQ(f.Last(), "Operation cancelled");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    ExpectCtrl(curve->get_CtrlPts(1), 3, 10, 0.5, 2);
    EXPECT_TRUE(curve->IsSelectable());
    EXPECT_TRUE(curve->IsSelected());
    // The helper sets belong to the tool and disappear with it.
    EXPECT_TRUE(Listed<CPointSet>().empty());
}

TEST(ControlMesh, SurfaceWritesStoredCoordinatesWithTheWeightUnchanged)
{
    ToolFixture f;
    CNURBS_Surface* surface = SelectedSurface(3, 2, 2.0);
    auto* op = COperation::Launch<CSurfaceModifyByControlMesh>();
    op->Start();
    EXPECT_EQ(f.Last(), "Please modify the surface - right click when done");
    ASSERT_EQ(op->GetControlPointCount(), 6);
    // Entry i * NumCtrlV + j, as stored (not divided by the weight 2).
    EXPECT_EQ(At(op->GetControlPointSet(2 * 2 + 1)), CPoint3f(2, 1, 3));
    EXPECT_EQ(At(op->GetControlPointSet(0 * 2 + 1)), CPoint3f(0, 1, 1));
    // Adds 4 to the stored z of point (1, 0), from 1 to 5. The weight stays 2 and does not scale
    // the move, unlike in the curve editor.
    MoveBy(op->GetControlPointSet(1 * 2 + 0), CPoint3f(0.0f, 0.0f, 4.0f));
    op->MouseMove(0, 0, CPoint3f(), CPoint3f());
    ExpectCtrl(surface->get_CtrlPts(1, 0), 1, 0, 5, 2);
    // A point whose set was not moved is written back as it was.
    ExpectCtrl(surface->get_CtrlPts(2, 1), 2, 1, 3, 2);

    // A right click completes; the edit stays.
    f.RightClick(400, 200);
    EXPECT_EQ(f.Last(), "Done");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    ExpectCtrl(surface->get_CtrlPts(1, 0), 1, 0, 5, 2);
    EXPECT_TRUE(surface->IsSelected());
    EXPECT_TRUE(surface->IsSelectable());
    EXPECT_TRUE(Listed<CPointSet>().empty());
}

TEST(ControlMesh, WrongSelectionRefusesAndChangesNothing)
{
    ToolFixture f;
    struct Case {
        const char* name;
        std::function<CRealEntity*()> make;
        std::function<void()> start;
        const char* message;
    };
    // Each row pairs a maker with the tool that would accept exactly one such entity, and with the
    // message for a wrong number.
    const Case cases[] = {
        {"curve",
         [] {
             return SelectedCurve({{{0, 0, 0}, 1}, {{1, 0, 0}, 1}});
         },
         [] { COperation::Launch<CCurveModifyByControlMesh>()->Start(); },
         "This routine requires one selected curve - routine exiting"},
        {"surface", [] { return SelectedSurface(2, 2, 1.0); },
         [] { COperation::Launch<CSurfaceModifyByControlMesh>()->Start(); }, "Can only act on one surface at a time"},
    };
    for (const Case& c : cases) {
        // None and two are the counts on either side of the single entity the tools accept.
        for (int count : {0, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << count);
            std::vector<CRealEntity*> made;
            for (int i = 0; i < count; ++i)
                made.push_back(c.make());
            c.start();
            EXPECT_EQ(f.Last(), c.message);
            // The tool removes itself when it refuses, without any further input.
            EXPECT_EQ(COperation::GetCurrent(), nullptr);
            EXPECT_TRUE(Listed<CPointSet>().empty());
            for (CRealEntity* e : made) {
                EXPECT_TRUE(e->IsSelected());
                EXPECT_TRUE(e->IsSelectable());
                // Deselects the leftovers, which stay in the model, so the next round starts with
                // nothing selected.
                e->SetSelected(false);
            }
        }
    }
}

TEST(ControlMesh, DeleteKeyDeletesNothing)
{
    ToolFixture f;
    CNURBS_Curve* curve = SelectedCurve({{{0, 0, 0}, 1}, {{1, 0, 0}, 1}, {{2, 0, 0}, 1}});
    auto* op = COperation::Launch<CCurveModifyByControlMesh>();
    op->Start();
    // Gives the Delete key something it could remove: one control point set is selected.
    op->GetControlPointSet(1)->SetSelected(true);
    f.Key(pw::VK_DELETE, true);
    f.Key(pw::VK_DELETE, false);
    EXPECT_EQ(Listed<CPointSet>().size(), 3u);
    EXPECT_EQ(Listed<CNURBS_Curve>(), std::vector<CNURBS_Curve*>{curve});
    // The key neither removes the set or the curve nor ends the tool.
    EXPECT_EQ(COperation::GetCurrent(), op);
}

TEST(ControlMesh, CtrlF3MovesTwoSetsAndTheCurveFollowsOneMoveBehind)
{
    ToolFixture f;
    // The control points sit exactly under known pixels, so the clicks below hit their sets.
    CNURBS_Curve* curve = SelectedCurve(
        {{AtPixel(200, 200), 1}, {AtPixel(300, 100), 2}, {AtPixel(400, 100), 1}, {AtPixel(500, 200), 1}});
    auto* op = COperation::Launch<CCurveModifyByControlMesh>();
    op->Start();
    CPointSet* a = op->GetControlPointSet(1);
    CPointSet* b = op->GetControlPointSet(2);
    // Starting positions are copied now, because the sets themselves move.
    const CPoint3f a0 = At(a), b0 = At(b);
    // Picked as a user does: a click, then a Ctrl click to add the neighbour.
    f.Click(300, 100);
    f.Key(pw::VK_CONTROL, true);
    f.Click(400, 100, pw::MK_CONTROL);
    ASSERT_TRUE(a->IsSelected());
    ASSERT_TRUE(b->IsSelected());
    EXPECT_FALSE(curve->IsSelected());

    // Two past F1 is F3; it is held down together with Ctrl during the moves.
    f.Key(pw::VK_F1 + 2, true);
    // Sets the last cursor position to (300, 200), so the move to (400, 200) counts as 100 pixels
    // right and none up or down.
    Viewport.GetState().set_cur_pos_x(300);
    Viewport.GetState().set_cur_pos_y(200);
    f.Post(pw::WM_MOUSEMOVE, 400, 200, pw::MK_CONTROL); // 100 px right: 0.5 in the model
    const CPoint3f d(0.5f, 0.0f, 0.0f);
    EXPECT_NEAR((At(a) - (a0 + d)).Mag(), 0.0f, 1e-6f);
    EXPECT_NEAR((At(b) - (b0 + d)).Mag(), 0.0f, 1e-6f);
    // The operation copied before the viewport moved them.
    EXPECT_DOUBLE_EQ(curve->get_CtrlPts(1).get_x(), a0.x * 2.0);
    // The cursor is where it was, so the sets stay put, but the tool now copies their new
    // positions into the curve.
    f.Post(pw::WM_MOUSEMOVE, 400, 200, pw::MK_CONTROL);
    // The shift of 0.5 is added to the true position before the weight 2 is applied.
    EXPECT_NEAR(curve->get_CtrlPts(1).get_x(), (a0.x + 0.5) * 2.0, 1e-6);
    EXPECT_NEAR(curve->get_CtrlPts(1).get_y(), a0.y * 2.0, 1e-6);
    EXPECT_DOUBLE_EQ(curve->get_CtrlPts(1).get_w(), 2.0);
    EXPECT_NEAR(curve->get_CtrlPts(2).get_x(), b0.x + 0.5, 1e-6);
    // The first point was not selected, so it keeps its place.
    EXPECT_NEAR(curve->get_CtrlPts(0).get_x(), AtPixel(200, 200).x, 1e-6);
    // Both keys are released so that they do not count as held in later tests.
    f.Key(pw::VK_F1 + 2, false);
    f.Key(pw::VK_CONTROL, false);
}

TEST(ControlMesh, WithoutControlPointsTheToolWaitsForTheEnd)
{
    ToolFixture f;
    CNURBS_Curve* curve = SelectedCurve({});
    auto* op = COperation::Launch<CCurveModifyByControlMesh>();
    op->Start();
    EXPECT_EQ(f.Last(), "Please modify the curve - right click when done");
    EXPECT_EQ(op->GetControlPointCount(), 0);
    // A move with an empty net must neither write anything nor end the tool.
    f.Post(pw::WM_MOUSEMOVE, 100, 100);
    EXPECT_EQ(COperation::GetCurrent(), op);
    EXPECT_EQ(curve->GetCtrlPtArray().Count(), 0);
    EXPECT_TRUE(Listed<CPointSet>().empty());
    f.Key(pw::VK_ESCAPE, true);
    EXPECT_EQ(f.Last(), "Operation cancelled");
    EXPECT_TRUE(curve->IsSelected());

    // The surface editor ends by a replayed right press.
    curve->SetSelected(false);
    // Zero sizes skip the space request, giving a surface without control points. The curve was
    // deselected just before, leaving the surface as the only selected entity.
    CNURBS_Surface* surface = SelectedSurface(0, 0, 1.0);
    auto* sop = COperation::Launch<CSurfaceModifyByControlMesh>();
    sop->Start();
    EXPECT_EQ(COperation::GetCurrent(), sop);
    EXPECT_TRUE(COperation::Replay("SimRButtonD", CPoint3f(0.0f, 0.0f, 0.0f)));
    // The right press only starts the completion; its results can be checked once it has run.
    tool_test::WaitForCompletions();
    EXPECT_EQ(f.Last(), "Done");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_TRUE(surface->IsSelected());
    EXPECT_EQ(surface->GetNumCtrl(), 0);
}

} // namespace control_mesh_test
