/*
 * Checks the arithmetic behind the view: zoom limits, predefined views, the stack of saved views,
 * projection between world and pixels, the trackball and the min/max box. Tests that need a window
 * start an App first and then work on the global Viewport through View(); the others run without
 * one. Warnings are checked by noting the number of output lines before a call and reading the
 * lines added after it. Saved views are mostly counted the same way, relative to a number taken
 * beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_MinMaxBox.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace orientation_test {

using namespace VUZ;
using shell_test::App;

namespace {

void ExpectNear(const CPoint3f& p, float x, float y, float z, float tol = 1e-6f)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

CViewport_Orientation& View() { return Viewport.GetOrientation(); }

int PreviousViews() { return Viewport.GetState().Get_previous_views().Count(); }

} // namespace

// While there is no viewport the setters do nothing and the getters return fixed values, even on
// an orientation object of the test's own.
TEST(ViewOrientation, NeutralBeforeTheViewportExists)
{
    ASSERT_FALSE(Viewport.ViewportExists());
    CViewport_Orientation o;
    o.ZoomSetZoom(5.0);
    o.PanSetPan(CPoint3f(1.0f, 2.0f, 3.0f));
    o.PredefinedFront();
    EXPECT_EQ(o.ZoomGetZoom(), 1.0);
    EXPECT_EQ(o.ZoomGetIncrement(), 0.0);
    // This vector has length sqrt(3), so it cannot be mistaken for a real unit normal.
    ExpectNear(o.GetNormalToScreen(), -1.0f, -1.0f, -1.0f);
    ExpectNear(o.PanGetPan(), 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(o.GetAspectRatio(), 0.0f);
    // The sevens show that GetCentrePoint leaves its argument as it was and does not write a zero
    // point.
    CPoint3f centre(7.0f, 7.0f, 7.0f);
    o.GetCentrePoint(&centre);
    ExpectNear(centre, 7.0f, 7.0f, 7.0f);
    // The object itself was left as constructed.
    EXPECT_EQ(o.GetQuaternion().w(), 1.0);
}

TEST(ViewOrientation, ZoomIsClampedAndBadValuesWarn)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CViewport_Orientation& o = View();
    EXPECT_EQ(o.ZoomGetIncrement(), 0.03);
    // The zoom is held between 1e-10 and 1e10 without a warning, so zero ends up at the lower
    // limit and never as a divisor of 0.
    o.ZoomSetZoom(1e12);
    EXPECT_EQ(o.ZoomGetZoom(), 1e10);
    o.ZoomSetZoom(0.0);
    EXPECT_EQ(o.ZoomGetZoom(), 1e-10);
    o.ZoomSetZoom(3.0);

    const int frames = Viewport.GetFrameCount();
    const int lines = app.Lines();
    o.ZoomFactor(-2.0f);
    o.ZoomCircleDia(0.0);
    o.ZoomSetIncrement(0.0);
    // A refused value leaves zoom and increment as they were and draws no frame; its one effect is
    // the warning line.
    EXPECT_EQ(o.ZoomGetZoom(), 3.0);
    EXPECT_EQ(o.ZoomGetIncrement(), 0.03);
    EXPECT_EQ(Viewport.GetFrameCount(), frames);
    ASSERT_EQ(app.Lines(), lines + 3);
    EXPECT_EQ(app.Line(lines), "Warning - Zoom factor must be greater than zero");
    EXPECT_EQ(app.Line(lines + 1), "Warning - Zoom diameter must be greater than zero");
    EXPECT_EQ(app.Line(lines + 2), "Warning - Zoom increment must be greater than zero");

    // The zoom becomes 1 / 0.5 = 2 whatever it was before, here 3, and exactly one frame is drawn.
    o.ZoomCircleDia(0.5);
    EXPECT_EQ(o.ZoomGetZoom(), 2.0);
    EXPECT_EQ(Viewport.GetFrameCount(), frames + 1);
    o.ZoomFactor(1e30f);
    EXPECT_EQ(o.ZoomGetZoom(), 1e10);
}

TEST(ViewOrientation, PredefinedViews)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    struct Row {
        const char* name;
        void (CViewport_Orientation::*set)();
        // The order is x, y, z, w, so the top view is the identity.
        double q[4];
        float into[3];
        float up[3];
    };
    // The sine and cosine of 45 degrees: {h, 0, 0, h} is a quarter turn about x, as a quaternion
    // holds half the angle.
    const double h = 0.70710678118654757;
    const Row rows[] = {
        {"top", &CViewport_Orientation::PredefinedTop, {0, 0, 0, 1}, {0, 0, -1}, {0, 1, 0}},
        {"front", &CViewport_Orientation::PredefinedFront, {h, 0, 0, h}, {0, 1, 0}, {0, 0, 1}},
        {"bottom", &CViewport_Orientation::PredefinedBottom, {1, 0, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"back", &CViewport_Orientation::PredefinedBack, {0, h, h, 0}, {0, -1, 0}, {0, 0, 1}},
        {"left", &CViewport_Orientation::PredefinedLeft, {0.5, -0.5, -0.5, 0.5}, {1, 0, 0}, {0, 0, 1}},
        {"right", &CViewport_Orientation::PredefinedRight, {0.5, 0.5, 0.5, 0.5}, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int saved = PreviousViews();
        (View().*r.set)();
        // Each predefined view saves the one it replaces exactly once, which is what lets
        // ZoomPrevious undo it in one step.
        EXPECT_EQ(PreviousViews(), saved + 1);
        const CQuaternion q = View().GetQuaternion();
        // The components are compared with their signs, so -q would fail although it shows the
        // same view.
        EXPECT_NEAR(q.x(), r.q[0], 1e-7);
        EXPECT_NEAR(q.y(), r.q[1], 1e-7);
        EXPECT_NEAR(q.z(), r.q[2], 1e-7);
        EXPECT_NEAR(q.w(), r.q[3], 1e-7);
        ExpectNear(View().GetNormalToScreen(), r.into[0], r.into[1], r.into[2], 1e-6f);
        // What GetNormalHorizontal returns is the direction that points up on the screen: +Y in
        // the top view, +Z in the four side views.
        ExpectNear(View().GetNormalHorizontal(), r.up[0], r.up[1], r.up[2], 1e-6f);
    }
}

TEST(ViewOrientation, PreviousViewsStepBackFiftyDeep)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    View().PredefinedFront();
    View().ZoomPrevious();
    EXPECT_EQ(View().GetQuaternion().w(), 1.0);
    // The rotation matrix must be restored together with the quaternion, since both describe the
    // same orientation.
    EXPECT_EQ(View().GetRotationMatrix(), CMatrix4());
    const int lines = app.Lines();
    // The stack is empty now, so this prints a message instead of restoring anything.
    View().ZoomPrevious();
    ASSERT_EQ(app.Lines(), lines + 1);
    EXPECT_EQ(app.Line(lines), "No previous view defined");

    // Views saved with zooms 1, 2, ..., 51; the oldest goes when the fifty are full.
    for (int i = 1; i <= 51; ++i) {
        // Setting the zoom saves nothing by itself; the PredefinedTop after it saves the view with
        // zoom i. The order matters for the numbers read back below.
        View().ZoomSetZoom(i);
        View().PredefinedTop();
    }
    EXPECT_EQ(PreviousViews(), 50);
    // Fifty steps back, from 51 down to 2. The view with zoom 1 was pushed out by the fifty-first
    // save.
    for (int i = 51; i >= 2; --i) {
        View().ZoomPrevious();
        EXPECT_EQ(View().ZoomGetZoom(), i);
    }
    const int before = app.Lines();
    View().ZoomPrevious();
    EXPECT_EQ(app.Lines(), before + 1);
    // Stepping back on an empty stack keeps the current view.
    EXPECT_EQ(View().ZoomGetZoom(), 2.0);
}

TEST(ViewOrientation, ProjectionsAndAlignment)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    platform::win::RECT rc;
    ASSERT_TRUE(platform::win::GetClientRect(app.Main(), &rc));
    const int W = rc.right - rc.left, H = rc.bottom - rc.top;
    ASSERT_GT(W, 0);
    ASSERT_GT(H, 0);

    View().PredefinedRight();
    View().ZoomSetZoom(0.37);
    View().PanSetPan(CPoint3f(3.5f, -2.0f, 11.0f));
    int x = -1, y = -1;
    // Pan is the negative of the point in the middle of the window, so this point must land there
    // whatever the rotation and zoom.
    View().GetXYfromPoint(CPoint3f(-3.5f, 2.0f, -11.0f), &x, &y);
    EXPECT_EQ(x, W / 2);
    EXPECT_EQ(y, H / 2);
    CPoint3f point, direction;
    View().GetNormThroughXY(x, y, &point, &direction);
    const CPoint3f n = View().GetNormalToScreen();
    // The projection is parallel, so the line through any pixel runs along the view normal.
    ExpectNear(direction, n.x, n.y, n.z);

    // The length is sqrt(1 + 4 + 4) = 3, so the normal comes back as thirds: ViewAlign accepts a
    // direction that is not normalised.
    const CPoint3f d = CPoint3f(1.0f, 2.0f, -2.0f);
    View().ViewAlign(d, CPoint3f(4.0f, 5.0f, 6.0f));
    ExpectNear(View().GetNormalToScreen(), 1.0f / 3, 2.0f / 3, -2.0f / 3, 1e-5f);
    CPoint3f centre;
    View().GetCentrePoint(&centre);
    ExpectNear(centre, 4.0f, 5.0f, 6.0f);
    ExpectNear(View().TransformToScreen(centre), 0.0f, 0.0f, 0.0f);

    // The first vector comes back from GetNormalVertical and the second, the up direction, from
    // GetNormalHorizontal.
    View().SetOrientation(CPoint3f(0.0f, 0.0f, 1.0f), CPoint3f(1.0f, 0.0f, 0.0f));
    ExpectNear(View().GetNormalHorizontal(), 1.0f, 0.0f, 0.0f, 1e-5f);
    ExpectNear(View().GetNormalVertical(), 0.0f, 0.0f, 1.0f, 1e-5f);
}

TEST(ViewOrientation, RectangleOnOneRowDoesNothing)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    const int saved = PreviousViews();
    const double zoom = View().ZoomGetZoom();
    // The first rectangle has no height, the second no width. Either is dropped before a view is
    // saved, so no useless step back is left behind.
    View().ZoomRectangle(CPoint2f(10.0f, 20.0f), CPoint2f(50.0f, 20.0f));
    View().ZoomRectangle(CPoint2f(10.0f, 20.0f), CPoint2f(10.0f, 80.0f));
    EXPECT_EQ(PreviousViews(), saved);
    EXPECT_EQ(View().ZoomGetZoom(), zoom);
}

TEST(ViewOrientation, ZoomAllWithoutEntitiesWarns)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    const int saved = PreviousViews();
    const int lines = app.Lines();
    // With nothing to show, ZoomAllEntities saves no view; the single save counted below comes
    // from the other call.
    View().ZoomAllEntities();
    View().ZoomSelectedEntities();
    ASSERT_EQ(app.Lines(), lines + 2);
    EXPECT_EQ(app.Line(lines), "Warning - No entities in current view");
    EXPECT_EQ(app.Line(lines + 1), "Warning - No entities selected in current view");
    // The selected-entities zoom saves once before it looks.
    EXPECT_EQ(PreviousViews(), saved + 1);
}

TEST(ViewOrientation, Trackball)
{
    // Equal points give the identity exactly, without deriving an axis from a movement of length
    // zero.
    const CQuaternion same = TrackballQuaternion(0.3f, 0.3f, 0.3f, 0.3f);
    EXPECT_EQ(same.w(), 1.0);
    const CQuaternion q = TrackballQuaternion(0.0f, 0.0f, 0.1f, 0.0f);
    const double angle = 2.0 * std::acos(q.w());
    // On a sphere of radius 0.8 the points lie about 0.1002 apart, and 2 * asin(0.1002 / 1.6) =
    // 0.1253.
    EXPECT_NEAR(angle, 0.1253, 1e-4);
    // Dividing by the sine of half the angle leaves the axis: moving right turns about -Y.
    EXPECT_NEAR(q.y() / std::sin(angle / 2.0), -1.0, 1e-6);
    EXPECT_NEAR(q.x(), 0.0, 1e-9);
    // Outside the sphere the surface is the hyperbolic sheet.
    EXPECT_FLOAT_EQ(ProjectToTrackball(0.8f, 2.0f, 0.0f), (0.8f / 1.4142135f) * (0.8f / 1.4142135f) / 2.0f);
    EXPECT_FLOAT_EQ(ProjectToTrackball(0.8f, 0.0f, 0.0f), 0.8f);
}

TEST(MinMaxBox, AddWidenAndTheNotComputedMarker)
{
    CMinMaxBox box;
    // An empty box starts with its minimum at +1e9 and its maximum at -1e9, so the first box added
    // replaces both.
    ExpectNear(box.m_Min, 1e9f, 1e9f, 1e9f);
    box.Add(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(1.0f, 2.0f, 0.0f));
    // A corner at 1e12 marks a box that was not computed. One such corner, minimum here and
    // maximum in the next call, is enough to have the whole box ignored; otherwise 5 or -5 would
    // show up in the result.
    box.Add(CPoint3f(1.0e12f, 1.0e12f, 1.0e12f), CPoint3f(5.0f, 5.0f, 5.0f));
    box.Add(CPoint3f(-5.0f, -5.0f, -5.0f), CPoint3f(1.0e12f, 1.0e12f, 1.0e12f));
    // Only z has no extent, so it alone grows by 0.5 to each side; x and y keep their limits.
    box.WidenFlatAxes(0.5f);
    ExpectNear(box.m_Min, 0.0f, 0.0f, -0.5f);
    ExpectNear(box.m_Max, 1.0f, 2.0f, 0.5f);
    box.Reset();
    ExpectNear(box.m_Max, -1e9f, -1e9f, -1e9f);
}

} // namespace orientation_test
