// Navigation with function keys, mouse and wheel; entity manipulation with Ctrl; view recording.
#include "VUZ/Viewport/tests/input_fixture.h"

#include <cmath>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Window/VUZ_Window.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace navigation_test {

using namespace input_test;

namespace {

// Function key codes are consecutive and n counts from 1, so F(1) is VK_F1 itself and F(3) is
// VK_F1 + 2.
constexpr uint32_t F(int n) { return pw::VK_F1 + static_cast<uint32_t>(n - 1); }

CViewport_Orientation& View() { return Viewport.GetOrientation(); }

void ExpectNear(const CPoint3f& a, const CPoint3f& b, float tolerance, const char* what)
{
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Compares component by component, so q and -q count as different here although they describe the
// same rotation.
void ExpectSameRotation(const CQuaternion& a, const CQuaternion& b)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a.GetArray()[i], b.GetArray()[i], 1e-9) << i;
}

// A move of the held manipulation from (x0, y0) to (x1, y1).
void Drag(int x0, int y0, int x1, int y1, uintptr_t flags = 0)
{
    // MouseMove measures from the stored position, so setting it first lets each call start
    // anywhere, without continuing the move before it.
    Viewport.GetState().set_cur_pos_x(x0);
    Viewport.GetState().set_cur_pos_y(y0);
    Viewport.MouseMove(x1, y1, flags);
}

} // namespace

// The expected factors fit 1 - 3 * inc * (delta / 120), with the sign turned round when the zoom
// direction is swapped. For 0.03 and 120 that is 1 - 0.09 = 0.91.
TEST(ViewportNavigation, WheelFactorTable)
{
    Fixture f;
    struct Case {
        double inc;
        int delta;
        bool swapped;
        double factor;
    };
    // The last three rows are the edges. Half a notch, 60 / 120, counts as zero in whole notches
    // and leaves the zoom alone; 360 at increment 1.0 would give 1 - 9 = -8 and is held at 0.01;
    // -360 gives 1 + 9 = 10.
    const Case cases[] = {
        {0.03, 120, false, 0.91}, {0.03, -120, false, 1.09}, {0.03, 120, true, 1.09},  {0.03, -120, true, 0.91},
        {0.03, 60, false, 1.0},   {1.0, 360, false, 0.01},   {1.0, -360, false, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inc << " " << c.delta << " " << c.swapped);
        // Starting again from 1.0 makes the zoom after the wheel event equal to the factor itself.
        View().ZoomSetZoom(1.0);
        View().ZoomSetIncrement(c.inc);
        Viewport.GetState().set_switch_zoom(c.swapped);
        const int saved = Viewport.GetState().Get_previous_views().Count();
        // The delta travels in the high word. A negative one wraps there, -120 becoming 0xFF88,
        // and the 1.09 rows only hold if it is read back as signed.
        Viewport.MouseWheel(0, 0, pw::MakeWParam(0, static_cast<uint32_t>(c.delta)));
        EXPECT_NEAR(View().ZoomGetZoom(), c.factor, 1e-6);
        // A view is saved for each wheel event, even for the half notch that leaves the zoom as it
        // was.
        EXPECT_EQ(Viewport.GetState().Get_previous_views().Count(), saved + 1);
    }
    // Viewport is a global object, so the swapped direction must not stay set for other tests.
    Viewport.GetState().set_switch_zoom(false);
}

// Each move multiplies the zoom by 1 + 0.03 or 1 - 0.03. Only the vertical direction decides
// which; the distance plays no part.
TEST(ViewportNavigation, ZoomDragStepsOncePerMoveAndStopsAtTheAnchor)
{
    Fixture f;
    Viewport.KeyDn(F(2), f.app.Main());
    // The anchor is the middle of the 800 x 400 client area.
    EXPECT_EQ(Viewport.GetState().get_rot_pos_x(), 400);
    EXPECT_EQ(Viewport.GetState().get_rot_pos_y(), 200);
    EXPECT_EQ(pw::GetCapture(), f.app.Main());
    Drag(400, 250, 400, 251);
    EXPECT_NEAR(View().ZoomGetZoom(), 1.03, 1e-9);
    Drag(400, 251, 400, 390); // however far
    EXPECT_NEAR(View().ZoomGetZoom(), 1.03 * 1.03, 1e-9);
    // A step up is 0.97 and not 1 / 1.03, so one step down and one up do not cancel: 1.03 * 0.97 =
    // 0.9991.
    Drag(400, 390, 400, 100); // upward
    EXPECT_NEAR(View().ZoomGetZoom(), 1.03 * 1.03 * 0.97, 1e-9);
    // Onto the anchor: nothing changes, not even the stored position.
    Drag(400, 390, 400, 200);
    EXPECT_NEAR(View().ZoomGetZoom(), 1.03 * 1.03 * 0.97, 1e-9);
    // 390 is the start that Drag stored. Had the move been processed to its end, 200 would stand
    // here.
    EXPECT_EQ(Viewport.GetState().get_cur_pos_y(), 390);
    Viewport.KeyUp(F(2), f.app.Main());
    EXPECT_FALSE(Viewport.GetState().get_bZoom());
    EXPECT_EQ(pw::GetCapture(), nullptr);
}

TEST(ViewportNavigation, PanFollowsTheScreenAndSignedPositions)
{
    Fixture f;
    Viewport.KeyDn(F(3), f.app.Main());
    // At zoom 1 one world unit covers 200 pixels, so 100 pixels to the right are 0.5.
    Drag(300, 200, 400, 200);
    ExpectNear(View().PanGetPan(), CPoint3f(0.5f, 0.0f, 0.0f), 1e-6f, "100 px right");
    // Left of and above the client area (a captured pointer) through the window procedure.
    Viewport.GetState().set_cur_pos_x(10);
    Viewport.GetState().set_cur_pos_y(10);
    // From (10, 10) this is 40 pixels left and 30 up: 0.5 - 0.2 = 0.3 in x and +0.15 in y, as
    // screen y runs downwards. Taken as an unsigned 16-bit value, -30 would be 65506 and throw the
    // view far to the right.
    f.Post(pw::WM_MOUSEMOVE, -30, -20);
    ExpectNear(View().PanGetPan(), CPoint3f(0.3f, 0.15f, 0.0f), 1e-6f, "outside");
    // With the view turned a quarter about the screen normal the same drag pans along world Y.
    View().PanSetPan(CPoint3f(0.0f, 0.0f, 0.0f));
    // The orientation changes while F3 is still held, so the pan must use the rotation in force at
    // each move, not one remembered from the key press.
    View().SetQuaternion(CQuaternion(CPoint3f::PosZ(), 3.14159265358979 / 2.0));
    Drag(300, 200, 400, 200);
    // Pan is kept in world axes, so the screen offset is taken back through the inverse of the
    // view rotation.
    const CPoint3f expected = CPoint3f(0.5f, 0.0f, 0.0f) * View().GetRotationMatrix().GetInverted();
    ExpectNear(View().PanGetPan(), expected, 1e-6f, "turned");
    // Guards the line above against a rotation that did nothing: the whole 0.5 must now lie along
    // y. The sign is left open because it depends on the sense of the turn.
    EXPECT_NEAR(std::fabs(expected.y), 0.5f, 1e-6f);
    Viewport.KeyUp(F(3), f.app.Main());
}

TEST(ViewportNavigation, WindowZoomCentresAndScalesTheBand)
{
    Fixture f;
    Viewport.StartWindowZoom();
    f.Post(pw::WM_LBUTTONDOWN, 100, 100, pw::MK_LBUTTON);
    f.Post(pw::WM_MOUSEMOVE, 300, 200, pw::MK_LBUTTON);
    f.Post(pw::WM_LBUTTONUP, 300, 200);
    // The band (100, 100)-(300, 200) has its middle at pixel (200, 150), which is world (-1.0,
    // 0.25). The pan is the negative of that point, which brings it to the middle of the window.
    ExpectNear(View().PanGetPan(), CPoint3f(1.0f, -0.25f, 0.0f), 1e-6f, "pan");
    // The band is a quarter of the window both ways, 200 of 800 and 100 of 400, hence 4.
    EXPECT_NEAR(View().ZoomGetZoom(), 4.0, 1e-6);
    // A completed band disarms the window zoom, so the next press is an ordinary one.
    EXPECT_FALSE(Viewport.GetState().get_zoom_window());
    EXPECT_TRUE(ViewportLockIsFree());
}

TEST(ViewportNavigation, TumbleAnchorsAndWrapsTheCursor)
{
    Fixture f;
    Patch* p = f.Add(600, 100);
    p->Select();
    Viewport.KeyDn(F(1), f.app.Main());
    EXPECT_EQ(Viewport.GetState().get_rot_pos_x(), 400); // without Ctrl: the window centre
    Viewport.KeyUp(F(1), f.app.Main());

    f.Key(pw::VK_CONTROL, true);
    Viewport.KeyDn(F(1), f.app.Main());
    int x = 0, y = 0;
    // The expected pixel is computed by the same projection the view uses, because rounding may
    // put it one off 600; the check below allows for that.
    View().GetXYfromPoint(p->GetCenMass(), &x, &y);
    EXPECT_EQ(Viewport.GetState().get_rot_pos_x(), x);
    EXPECT_EQ(Viewport.GetState().get_rot_pos_y(), y);
    EXPECT_NEAR(x, 600, 1);
    Viewport.KeyUp(F(1), f.app.Main());
    f.Key(pw::VK_CONTROL, false);

    // Near the left side: 2 * 4 - 10 < 0 sends the cursor one width to the right.
    p->Deselect();
    Viewport.KeyDn(F(1), f.app.Main());
    Drag(10, 200, 4, 200);
    // 4 + 800 = 804. The stored position has to jump together with the real cursor, or the next
    // move would be measured over nearly the whole width.
    EXPECT_EQ(Viewport.GetState().get_cur_pos_x(), 804);
    pw::POINT cursor;
    pw::GetCursorPos(&cursor);
    pw::POINT expected{804, 200};
    // GetCursorPos reports screen coordinates, so the client position is converted before
    // comparing.
    pw::ClientToScreen(f.app.Main(), &expected);
    EXPECT_EQ(cursor.x, expected.x);
    EXPECT_EQ(cursor.y, expected.y);
    // The next small move turns the view by a small step, no jump.
    const CQuaternion before = View().GetQuaternion();
    Viewport.MouseMove(800, 200, 0);
    const CQuaternion after = View().GetQuaternion();
    // For unit quaternions the dot product is the cosine of half the angle between the views.
    // Above 0.999 means a turn of less than about 5 degrees, and below 1.0 means that the view did
    // turn. The absolute value is taken because q and -q are the same rotation.
    double dot = 0.0;
    for (int i = 0; i < 4; ++i)
        dot += before.GetArray()[i] * after.GetArray()[i];
    EXPECT_GT(std::fabs(dot), 0.999);
    EXPECT_LT(std::fabs(dot), 1.0);
    Viewport.KeyUp(F(1), f.app.Main());
}

TEST(ViewportNavigation, KeysWithoutManipulation)
{
    Fixture f;
    Patch* p = f.Add(600, 100);
    const uintptr_t cursor = reinterpret_cast<uintptr_t>(pw::GetCursor());
    // F7 and F8 must leave no trace here: same cursor, no capture and no flag.
    for (int key : {7, 8}) {
        Viewport.KeyDn(F(key), f.app.Main());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pw::GetCursor()), cursor);
        EXPECT_EQ(pw::GetCapture(), nullptr);
        EXPECT_FALSE(Viewport.GetState().get_f7() || Viewport.GetState().get_f8());
        Viewport.KeyUp(F(key), f.app.Main());
    }
    Viewport.KeyDn(F(9), f.app.Main());
    EXPECT_TRUE(Viewport.GetState().get_f9());
    EXPECT_EQ(pw::GetCapture(), nullptr);
    // F9 takes no capture but changes how frames are drawn: the patch's counter has to rise with a
    // frame drawn while the key is down.
    const int moving = p->moving;
    Viewport.ForceRedraw();
    EXPECT_GT(p->moving, moving);
    Viewport.KeyUp(F(9), f.app.Main());
    EXPECT_FALSE(Viewport.GetState().get_f9());
    EXPECT_FALSE(Viewport.GetState().get_bTumble() || Viewport.GetState().get_bZoom() ||
                 Viewport.GetState().get_bPan() || Viewport.GetState().get_bRotate());
}

TEST(ViewportNavigation, StatusBarShowsTheWorldPointUnderTheCursor)
{
    Fixture f;
    // Pixel (600, 100) is 200 right of and 100 above the middle, which at 200 pixels a unit gives
    // (1.0, 0.5).
    Viewport.MouseMove(600, 100, 0);
    const pw::HWND bar = Window.GetStatusBar().GetHwnd();
    EXPECT_EQ(platform::test::StatusText(bar, 4), "x = 1.000");
    EXPECT_EQ(platform::test::StatusText(bar, 5), "y = 0.500");
    EXPECT_EQ(platform::test::StatusText(bar, 6), "z = 0.000");
}

TEST(ViewportNavigation, CtrlMovesTheSelectedEntitiesAndLeavesTheView)
{
    Fixture f;
    // Recording is on throughout so that the loop at the end can show that no view file was
    // written.
    Viewport.SetRecording(true);
    Patch* a = f.Add(600, 100);
    Patch* b = f.Add(200, 300);
    Patch* other = f.Add(500, 300);
    a->Select();
    b->Select();
    const CPoint3f a0 = a->GetCenMass(), b0 = b->GetCenMass(), other0 = other->GetCenMass();
    // The patches lie at (1, 0.5) and (-1, -0.5), so their common centre starts at the origin and
    // the pan below takes it to (0.5, 0, 0).
    const CPoint3f centre = (a0 + b0) * 0.5f;
    const CQuaternion view = View().GetQuaternion();
    const double zoom = View().ZoomGetZoom();
    const double inc = View().ZoomGetIncrement();
    f.Key(pw::VK_CONTROL, true);

    Viewport.KeyDn(F(3), f.app.Main());
    Drag(300, 200, 400, 200, pw::MK_CONTROL);
    Viewport.KeyUp(F(3), f.app.Main());
    ExpectNear(a->GetCenMass(), a0 + CPoint3f(0.5f, 0.0f, 0.0f), 1e-6f, "pan a");
    ExpectNear(b->GetCenMass(), b0 + CPoint3f(0.5f, 0.0f, 0.0f), 1e-6f, "pan b");
    // Zero tolerance: the unselected patch must not be touched at all, not even by a transform
    // that rounds back to the same place.
    ExpectNear(other->GetCenMass(), other0, 0.0f, "unselected");
    ExpectNear(View().PanGetPan(), CPoint3f(0.0f, 0.0f, 0.0f), 0.0f, "view pan");

    const CPoint3f shifted = centre + CPoint3f(0.5f, 0.0f, 0.0f);
    Viewport.KeyDn(F(1), f.app.Main());
    ExpectNear(Viewport.GetState().get_cen_rot(), shifted, 1e-6f, "cen_rot");
    // The anchor is read after the key press because the press sets it from the selection. The
    // drags are then given relative to it.
    const int rx = Viewport.GetState().get_rot_pos_x(), ry = Viewport.GetState().get_rot_pos_y();
    Drag(rx + 30, ry + 10, rx + 60, ry - 20, pw::MK_CONTROL);
    Viewport.KeyUp(F(1), f.app.Main());
    ExpectSameRotation(View().GetQuaternion(), view);
    ExpectNear((a->GetCenMass() + b->GetCenMass()) * 0.5f, shifted, 1e-5f, "tumble keeps the centre");
    // The centre would also stay put if nothing had turned, so this makes sure that the patch
    // really moved.
    EXPECT_GT((a->GetCenMass() - (a0 + CPoint3f(0.5f, 0.0f, 0.0f))).Mag(), 0.01f);

    // Scale about cen_rot by 1 + inc for a downward move: the distance between them grows so.
    const float apart = (a->GetCenMass() - b->GetCenMass()).Mag();
    Viewport.KeyDn(F(2), f.app.Main());
    const int zx = Viewport.GetState().get_rot_pos_x(), zy = Viewport.GetState().get_rot_pos_y();
    Drag(zx + 40, zy + 40, zx + 40, zy + 50, pw::MK_CONTROL);
    Viewport.KeyUp(F(2), f.app.Main());
    // With the increment at 0.03 one downward move makes the distance 1.03 times as long, whatever
    // its length in pixels.
    EXPECT_NEAR((a->GetCenMass() - b->GetCenMass()).Mag(), apart * (1.0 + inc), 1e-4);
    ExpectNear((a->GetCenMass() + b->GetCenMass()) * 0.5f, shifted, 1e-5f, "scale keeps the centre");
    EXPECT_DOUBLE_EQ(View().ZoomGetZoom(), zoom);

    // A quarter turn about the screen normal through cen_rot.
    const CPoint3f before = a->GetCenMass() - shifted;
    Viewport.KeyDn(F(4), f.app.Main());
    const int qx = Viewport.GetState().get_rot_pos_x(), qy = Viewport.GetState().get_rot_pos_y();
    // From right of the anchor to straight above it, at the same radius of 50 pixels: a turn of
    // exactly 90 degrees.
    Drag(qx + 50, qy, qx, qy - 50, pw::MK_CONTROL);
    Viewport.KeyUp(F(4), f.app.Main());
    const CPoint3f after = a->GetCenMass() - shifted;
    EXPECT_NEAR(after.Mag(), before.Mag(), 1e-4);
    EXPECT_NEAR(before.x * after.x + before.y * after.y, 0.0, 1e-4); // turned by 90 degrees in the screen plane
    EXPECT_NEAR(after.z, before.z, 1e-5);
    ExpectSameRotation(View().GetQuaternion(), view);

    // With Shift each keeps its own centre.
    const CPoint3f ownA = a->GetCenMass(), ownB = b->GetCenMass();
    Viewport.KeyDn(F(2), f.app.Main());
    // The anchor read for the first scaling still holds, since the turn kept the common centre in
    // place. Scaling about that centre would push both patches outwards; with Shift their centres
    // stay.
    Drag(zx + 40, zy + 40, zx + 40, zy + 50, pw::MK_CONTROL | pw::MK_SHIFT);
    Viewport.KeyUp(F(2), f.app.Main());
    ExpectNear(a->GetCenMass(), ownA, 1e-5f, "own centre a");
    ExpectNear(b->GetCenMass(), ownB, 1e-5f, "own centre b");
    f.Key(pw::VK_CONTROL, false);
    Viewport.SetRecording(false);

    // Manipulating entities records no view.
    for (int n = 1; n <= Viewport.GetState().get_record_view_count(); ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "view_manipulation-%.3d.zod", n);
        EXPECT_FALSE(f.app.home.Exists(name)) << name;
    }
}

TEST(ViewportNavigation, ShiftPanTakesBackAMoveIntoTheOtherMesh)
{
    Fixture f;
    auto* first = new CTriangulation;
    // The spheres reach to x = -0.3 and x = 0.3, which leaves a gap of 0.6 between them.
    first->Create.Sphere(CPoint3f(-0.5f, 0.0f, 0.0f), 0.2f, 2);
    auto* second = new CTriangulation;
    second->Create.Sphere(CPoint3f(0.5f, 0.0f, 0.0f), 0.2f, 2);
    for (CTriangulation* t : {first, second}) {
        t->Select();
        t->Unlock();
        f.entities.emplace_back(t);
    }
    const CPoint3f start = first->GetCenMass();
    Viewport.KeyDn(F(3), f.app.Main());
    // 40 pixels are 0.2, so the gap shrinks to 0.4. The next move of 0.5 is more than that.
    Drag(300, 200, 340, 200, pw::MK_SHIFT); // 0.2 to the right: still clear
    ExpectNear(first->GetCenMass(), start + CPoint3f(0.2f, 0.0f, 0.0f), 1e-5f, "free move");
    Drag(300, 200, 400, 200, pw::MK_SHIFT); // 0.5 more would cross the second
    ExpectNear(first->GetCenMass(), start + CPoint3f(0.2f, 0.0f, 0.0f), 1e-5f, "taken back");
    // Both meshes are selected, yet only the first one is moved.
    ExpectNear(second->GetCenMass(), CPoint3f(0.5f, 0.0f, 0.0f), 1e-5f, "second stays");
    ExpectNear(View().PanGetPan(), CPoint3f(0.0f, 0.0f, 0.0f), 0.0f, "view");
    Viewport.KeyUp(F(3), f.app.Main());
}

TEST(ViewportNavigation, RecordedTumbleReplaysThroughTheViewFile)
{
    Fixture f;
    Viewport.SetRecording(true);
    Viewport.KeyDn(F(1), f.app.Main());
    EXPECT_EQ(Viewport.GetState().get_record_view_count(), 1);
    std::vector<CQuaternion> views;
    // The start is stored once and not through Drag, so that the twenty moves follow on from each
    // other like a real drag.
    Viewport.GetState().set_cur_pos_x(420);
    Viewport.GetState().set_cur_pos_y(200);
    for (int i = 1; i <= 20; ++i) {
        Viewport.MouseMove(420 + 3 * i, 200 + i, 0);
        views.push_back(View().GetQuaternion());
    }
    Viewport.KeyUp(F(1), f.app.Main());
    Viewport.SetRecording(false);
    // The script gets one line naming the view file, however many moves were recorded.
    EXPECT_EQ(f.ScriptLines(), std::vector<std::string>{"ViewImport view_manipulation-001.zod"});
    // This works out at 234 bytes for each of the twenty moves.
    EXPECT_EQ(f.app.home.Read("view_manipulation-001.zod").size(), 4680u);

    // Without the reset the view would still be at its final orientation, and the comparison after
    // the import would pass even if nothing was replayed.
    View().Reset();
    const int frames = platform::test::FrameCount(f.app.Main());
    View().ScriptedImport("view_manipulation-001.zod");
    // The import raises the count as well, from 1 to 2.
    EXPECT_EQ(Viewport.GetState().get_record_view_count(), 2);
    // At least one frame for each replayed move; further redraws are allowed.
    EXPECT_GE(platform::test::FrameCount(f.app.Main()) - frames, 20);
    ExpectSameRotation(View().GetQuaternion(), views.back());
    // In order: the saved views are the ones before each record.
    auto& previous = Viewport.GetState().Get_previous_views();
    // The view saved last is the one before the twentieth record, so the one after the nineteenth
    // move, at index 18.
    ExpectSameRotation(previous.Top().GetQuaternion(), views[18]);
}

} // namespace navigation_test
