// The render thread, the rendering context and frame drawing on the headless GL layer.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_MinMaxBox.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/gl/gl_context.h"
#include "platform/win/win_event.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_sync.h"

using namespace VUZ;
using shell_test::App;
namespace pw = platform::win;

namespace {

// An entity that counts its draws and, when asked, holds its frame or throws out of it.
class Probe : public CRealEntity {
public:
    // The probe's place is set by the test through m_p, so transforms are ignored.
    void Transform(const CMatrix4&) override {}
    // Centre, minimum and maximum are one point, so the probe has no extent and the boxes in the
    // zoom tests follow from m_p alone.
    CPoint3f GetCenMass() override { return m_p; }
    CPoint3f GetMin() override { return m_p; }
    CPoint3f GetMax() override { return m_p; }
    void Render() override
    {
        // Counted before the hold, so a frame that is still waiting already shows in the count.
        ++renders;
        Hold();
        if (throwing) {
            // Leaves four matrices pushed when the exception goes out, so whoever catches it must
            // restore the stack for later frames.
            for (int i = 0; i < 4; ++i)
                glPushMatrix();
            throw Failure();
        }
    }
    void RenderMoving() override { ++moving; }
    // Static, so a test can build the expected report from the very exception that Render throws.
    static CZPK_Exception Failure()
    {
        return CZPK_Exception(CZPK_String("probe failed"), CZPK_String("Probe::Render -> "));
    }
    void ImportVUV(std::istream&, sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) override {}

    // Frames that enter Render wait here while holding is on.
    void Hold()
    {
        // Announces the entry, then sleeps until holding ends or the released number reaches the
        // entries so far. After Release(1) the first frame goes on, while a second one, with
        // entered at 2, waits.
        std::unique_lock<std::mutex> lock(m);
        ++entered;
        changed.notify_all();
        changed.wait(lock, [this] { return !holding || released >= entered; });
    }
    void WaitEntered(int n)
    {
        // Returns at once if that many frames have already entered, so a frame that was faster
        // than the test is not missed.
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return entered >= n; });
    }
    void Release(int upTo)
    {
        // The argument is a running total, not a number of extra frames: Release(1) lets the first
        // frame pass and no more.
        std::lock_guard<std::mutex> lock(m);
        released = upTo;
        changed.notify_all();
    }
    void StopHolding()
    {
        std::lock_guard<std::mutex> lock(m);
        // Wakes a waiting frame and lets later ones through without a stop.
        holding = false;
        changed.notify_all();
    }

    CPoint3f m_p{0.0f, 0.0f, 0.0f};
    // Atomic, because frames may run on the render thread while the test reads the counts.
    std::atomic<int> renders{0};
    std::atomic<int> moving{0};
    std::atomic<bool> throwing{false};
    bool holding = false;
    // This and the released count are read and written under the mutex, together with the
    // condition that waits on them.
    int entered = 0;
    int released = 0;
    std::mutex m;
    std::condition_variable changed;
};

// Probes the test owns; they are freed while no frame can run.
struct Probes {
    std::vector<std::unique_ptr<Probe>> all;
    // The probe is hidden, if asked, before it is unlocked. The returned pointer is borrowed and
    // stays valid as long as the Probes object keeps its entry.
    Probe* Add(bool hidden = false)
    {
        auto* p = new Probe;
        p->SetHidden(hidden);
        p->Unlock();
        all.emplace_back(p);
        return p;
    }
    // Tests declare Probes after App, so this runs while the application still exists. Holding the
    // viewport lock keeps a frame from drawing a probe that is being freed.
    ~Probes()
    {
        SectionGuard lock(Viewport.GetViewportLock());
        all.clear();
    }
};

struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Three bytes per pixel without padding, rows counted from the bottom. In a 640 wide image
    // pixel (5, 1) starts at byte 3 * (640 + 5) = 1935.
    const unsigned char* At(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * w + x)]; }
};

// Has a frame of the given size read into memory. If reading fails the buffer stays allocated, so
// the pixel checks that follow can still index it.
Pixels Read(int w, int h)
{
    Pixels p;
    p.w = w;
    p.h = h;
    p.rgb.assign(static_cast<size_t>(w) * h * 3, 0);
    EXPECT_TRUE(Viewport.ReadFrame(w, h, p.rgb.data()));
    return p;
}

// Allows a difference of 2 per channel, for rounding in the colour interpolation.
void ExpectGrey(const unsigned char* px, int value, const char* where)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(px[c], value, 2) << where << " channel " << c;
}

// Counts log lines equal to the whole text, so a report can be checked for how often it appears.
int Lines(const App& app, const std::string& text)
{
    int n = 0;
    for (int i = 0; i < app.Lines(); ++i)
        n += app.Line(i) == text;
    return n;
}

} // namespace

// No application is started here. Redraw calls, settings and reads must then do nothing or report
// failure.
TEST(ViewportRender, InertWithoutTheViewport)
{
    ASSERT_FALSE(Viewport.ViewportExists());
    // Taken as starting values, because the viewport is a global object whose counters may already
    // have moved in other tests.
    const int frames = Viewport.GetFrameCount();
    const int requests = Viewport.GetRedrawRequests();
    Viewport.RequestRedraw();
    Viewport.ForceRedraw();
    Viewport.Redraw();
    EXPECT_EQ(Viewport.GetFrameCount(), frames);
    EXPECT_EQ(Viewport.GetRedrawRequests(), requests);
    EXPECT_EQ(Viewport.GetRedrawEvent(), nullptr);
    Viewport.SetBackgroundColour(2);
    EXPECT_EQ(Viewport.GetBackgroundColour(), 0);
    unsigned char px[3];
    EXPECT_FALSE(Viewport.ReadFrame(1, 1, px));
    CZPK_Points points;
    EXPECT_FALSE(Viewport.GetSnapPoints(&points));
}

// The probe stops the render thread inside a frame, so the ten requests surely arrive while that
// frame is under way. They must lead to one more frame, not ten.
TEST(ViewportRender, RequestsDuringAFrameCoalesceIntoOne)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    Probes probes;
    Probe* probe = probes.Add();
    probe->holding = true;
    ASSERT_NE(CZPK_Viewport::GetRenderingContext(), nullptr);
    const pw::HWND main = app.Main();

    Viewport.RequestRedraw();
    probe->WaitEntered(1); // a frame of the render thread is under way
    // The held frame is not finished and so not yet counted. It and the single follow-up frame
    // make the expected increase of 2.
    const int before = platform::test::FrameCount(main);
    for (int i = 0; i < 10; ++i)
        Viewport.RequestRedraw();
    probe->Release(1);
    probe->WaitEntered(2); // the one further frame
    // The ten requests were taken by that frame's wait: nothing is left pending.
    EXPECT_EQ(pw::WaitForSingleObject(Viewport.GetRedrawEvent(), 0), pw::WAIT_TIMEOUT);
    // Needed before the shutdown: the second frame is still waiting inside the probe and would
    // otherwise stay there.
    probe->StopHolding();
    app.End();
    // The shutdown's end-of-run check has destroyed every entity, the probe with them.
    for (auto& p : probes.all)
        (void)p.release();
    // The pointers were given up without deleting, since the probes no longer exist. With the list
    // empty, the destructor has nothing left to free a second time.
    probes.all.clear();
    EXPECT_EQ(platform::test::FrameCount(main), before + 2);
    EXPECT_EQ(Viewport.GetRedrawEvent(), nullptr);
    // A request after the shutdown is ignored, so the frame count must not move.
    Viewport.RequestRedraw();
    EXPECT_EQ(platform::test::FrameCount(main), before + 2);
}

TEST(ViewportRender, EmptySceneShowsFadedBackgroundAndAxes)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    const Pixels p = Read(640, 480);
    ExpectGrey(p.At(5, 0), 26, "bottom row");
    ExpectGrey(p.At(5, 479), 102, "top row");
    // The axes leave the centre: red to the right, green upwards (the line may fall on either
    // side of the pixel boundary it runs along).
    auto redness = [](const Pixels& q, int x, int y) { return q.At(x, y)[0] - q.At(x, y)[1]; };
    auto greenness = [](const Pixels& q, int x, int y) { return q.At(x, y)[1] - q.At(x, y)[0]; };
    // The centre of a 640 x 480 image is at (320, 240), so this looks 24 pixels to its right, in
    // the two rows next to the middle.
    EXPECT_GT(std::max(redness(p, 344, 239), redness(p, 344, 240)), 200);
    EXPECT_GT(std::max(greenness(p, 319, 264), greenness(p, 320, 264)), 200);
    // Without the axes the centre is background again.
    Viewport.GetSwitches().m_UCS.SwitchOff();
    const Pixels plain = Read(640, 480);
    EXPECT_LT(std::max(redness(plain, 344, 239), redness(plain, 344, 240)), 5);
}

// Pairs of background and view type with the colours expected at the bottom and top of the image.
TEST(ViewportRender, BackgroundTable)
{
    // Only the red part of the bottom colour is set, so the first case expects 255 there, while
    // green and blue keep 26.
    App app("[Application]\nMultiThread=0\n[BackgroundColour]\nColourBottomR=1\n");
    ASSERT_EQ(app.Start(), 0);
    Viewport.GetSwitches().m_UCS.SwitchOff();
    struct Case {
        int background;
        int view;
        unsigned char bottom[3];
        unsigned char top[3];
    };
    const Case cases[] = {
        {0, 0, {255, 26, 26}, {102, 102, 102}},
        {0, 1, {0, 0, 77}, {102, 102, 179}},
        {1, 0, {0, 0, 0}, {0, 0, 0}},
        {2, 0, {255, 255, 255}, {255, 255, 255}},
        {3, 0, {204, 204, 204}, {204, 204, 204}},
        {7, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "background " << c.background << " view " << c.view);
        Viewport.SetBackgroundColour(c.background);
        Viewport.SetViewType(c.view);
        // A small image is enough: only its bottom and top rows are examined, close to the left
        // edge.
        const Pixels p = Read(64, 48);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(p.At(3, 0)[k], c.bottom[k], 3);
            EXPECT_NEAR(p.At(3, 47)[k], c.top[k], 3);
        }
    }
    // Back to the normal view, because the setting is kept in the global viewport.
    Viewport.SetViewType(0);
}

// The shorter side of the window spans -1 to 1 and the longer side is stretched by the aspect
// ratio. At 800 x 400 the box reaches 2 to the right and 1 upwards.
TEST(ViewportRender, OrthographicBoxFollowsTheAspectRatio)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    Viewport.GetSwitches().m_UCS.SwitchOff();
    struct Case {
        int w, h;
        double right, top;
    };
    for (const Case& c : {Case{800, 400, 2.0, 1.0}, Case{400, 800, 1.0, 2.0}}) {
        SCOPED_TRACE(c.w);
        {
            // Held while this thread uses the rendering context, so that the render thread does
            // not draw with it at the same time.
            SectionGuard lock(Viewport.GetViewportLock());
            pw::HDC dc = pw::GetDC(app.Main());
            // SetViewport and the matrix query act on the context current on this thread, so it
            // has to be made current first.
            ASSERT_TRUE(platform::gl::MakeCurrent(dc, CZPK_Viewport::GetRenderingContext()));
            Viewport.SetViewport(c.w, c.h);
            double m[16];
            glGetDoublev(GL_PROJECTION_MATRIX, m);
            // An orthographic matrix scales by one over the half width and half height: 0.5 and 1
            // for the wide window. The zero offsets below show that the box is centred.
            EXPECT_DOUBLE_EQ(m[0], 1.0 / c.right);
            EXPECT_DOUBLE_EQ(m[5], 1.0 / c.top);
            EXPECT_DOUBLE_EQ(m[12], 0.0);
            EXPECT_DOUBLE_EQ(m[13], 0.0);
            // A context can be current on one thread at a time, so it is given back before the
            // frame is read.
            platform::gl::MakeCurrent(nullptr);
            pw::ReleaseDC(app.Main(), dc);
            EXPECT_DOUBLE_EQ(Viewport.GetAspectRatio(), static_cast<double>(c.w) / c.h);
            EXPECT_EQ(Viewport.GetState().get_screen_x(), c.w);
        }
        // The faded quad reaches every corner of the box.
        const Pixels p = Read(c.w, c.h);
        ExpectGrey(p.At(0, 0), 26, "bottom left");
        ExpectGrey(p.At(c.w - 1, 0), 26, "bottom right");
        ExpectGrey(p.At(0, c.h - 1), 102, "top left");
        ExpectGrey(p.At(c.w - 1, c.h - 1), 102, "top right");
    }
}

// View 0 draws visible entities, view 1 the hidden ones and view 2 none. Tumbling swaps the full
// drawing for the moving one, while rotating keeps the full drawing.
TEST(ViewportRender, ViewTypeAndManipulationChooseWhatDraws)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    Probes probes;
    Probe* shown = probes.Add();
    Probe* hidden = probes.Add(true);
    CViewport_State& s = Viewport.GetState();
    struct Case {
        int view;
        bool tumble, rotate;
        int shownFull, shownMoving, hiddenFull;
    };
    const Case cases[] = {
        {0, false, false, 1, 0, 0}, {1, false, false, 0, 0, 1}, {2, false, false, 0, 0, 0},
        {0, true, false, 0, 1, 0},  {0, false, true, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " tumble " << c.tumble << " rotate " << c.rotate);
        Viewport.SetViewType(c.view);
        s.set_bTumble(c.tumble);
        s.set_bRotate(c.rotate);
        SectionGuard lock(Viewport.GetViewportLock()); // no frame of the render thread in between
        // Starting values taken under the lock, so the differences below come from the one forced
        // frame.
        const int a = shown->renders, b = shown->moving, h = hidden->renders;
        Viewport.ForceRedraw();
        EXPECT_EQ(shown->renders - a, c.shownFull);
        EXPECT_EQ(shown->moving - b, c.shownMoving);
        EXPECT_EQ(hidden->renders - h, c.hiddenFull);
    }
    s.set_bTumble(false);
    s.set_bRotate(false);
    Viewport.SetViewType(0);
    // The interactive switch off keeps the last image: nothing draws.
    Viewport.GetSwitches().m_Interactive.SwitchOff();
    // From here to the end of the test no frame of the render thread can change the counts.
    SectionGuard lock(Viewport.GetViewportLock());
    const int frames = platform::test::FrameCount(app.Main());
    const int a = shown->renders;
    Viewport.ForceRedraw();
    EXPECT_EQ(shown->renders, a);
    EXPECT_EQ(platform::test::FrameCount(app.Main()), frames);
}

// A frame that ends in an exception must leave the lock free, the context usable from another
// thread and the matrix stack restored. A run of failures is reported once, until a frame
// succeeds.
TEST(ViewportRender, FailingEntityStopsTheFrameAndGivesEverythingBack)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    Probes probes;
    Probe* probe = probes.Add();
    const std::string report = std::string("Error - Frame drawing stopped - ") + Probe::Failure().what();
    probe->throwing = true;
    // The failing frames run on a thread that then ends, so anything it still held would block the
    // main thread later.
    std::thread other([] {
        for (int i = 0; i < 10; ++i)
            Viewport.ForceRedraw();
        // Nothing is left current on this thread.
    });
    other.join();
    // Ten failed frames, one report.
    EXPECT_EQ(Lines(app, report), 1);
    pw::CRITICAL_SECTION* lock = &Viewport.GetViewportLock()->section;
    // Tried from another thread, because a critical section lets its owner in again and a check by
    // the owner would prove nothing.
    std::thread probeLock([lock] {
        const bool free = pw::TryEnterCriticalSection(lock);
        EXPECT_TRUE(free);
        if (free)
            pw::LeaveCriticalSection(lock);
    });
    probeLock.join();

    // A clean frame on another thread gets the context and reports no GL error: the failed
    // frames' pushed matrices were unwound.
    probe->throwing = false;
    const int frames = platform::test::FrameCount(app.Main());
    {
        // With the lock held no other frame can slip in, so the count rises by exactly 1.
        SectionGuard hold(Viewport.GetViewportLock());
        Viewport.ForceRedraw();
        EXPECT_EQ(platform::test::FrameCount(app.Main()), frames + 1);
    }
    for (int i = 0; i < app.Lines(); ++i)
        EXPECT_EQ(app.Line(i).find("OpenGL rendering error"), std::string::npos) << app.Line(i);

    // After a clean frame a new failure is reported again.
    probe->throwing = true;
    Viewport.ForceRedraw();
    EXPECT_EQ(Lines(app, report), 2);
    probe->throwing = false;
}

// Changes that come in groups: the document view also switches off clipping planes and menu, and
// the default view brings back the menu and the faded background.
TEST(ViewportRender, SettingsThatGoWithTheView)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CViewport_Switches& sw = Viewport.GetSwitches();
    sw.m_ClippingPlanes.SwitchOn();
    Viewport.SetDocumentFriendly();
    EXPECT_TRUE(sw.m_ClippingPlanes.IsOff());
    EXPECT_TRUE(sw.m_Menu.IsOff());
    EXPECT_EQ(Viewport.GetBackgroundColour(), BACKGROUND_WHITE);
    Viewport.SetDefaultView();
    EXPECT_TRUE(sw.m_Menu.IsOn());
    EXPECT_EQ(Viewport.GetBackgroundColour(), BACKGROUND_FADED);

    Viewport.SetAnnotationText("note");
    EXPECT_STREQ(Viewport.GetState().get_annotation_text().GetString(), "note");
    Viewport.SetScaleX(2.0);
    // Reset is checked through the scale, which must return from 2 to 1.
    Viewport.Reset();
    EXPECT_EQ(Viewport.GetScaleX(), 1.0);

    CZPK_Points points;
    SectionGuard lock(Viewport.GetViewportLock()); // the render thread's frames empty the list
    Viewport.GetState().GetSnapPoints().Clear();
    EXPECT_FALSE(Viewport.GetSnapPoints(&points));
    Viewport.GetState().GetSnapPoints().PushBack(CPoint3f(1.0f, 2.0f, 0.0f));
    ASSERT_TRUE(Viewport.GetSnapPoints(&points));
    EXPECT_EQ(points.Count(), 1);
    // A frame with the snap switch off empties the list.
    Viewport.ForceRedraw();
    EXPECT_FALSE(Viewport.GetSnapPoints(&points));
}

// The index is split into bits: the lowest three give red, the next three green, the top two blue,
// each stretched to 0..255 and rounded down. Index 90 has red 2, green 3 and blue 1: 2 * 255 / 7 =
// 72, 3 * 255 / 7 = 109 and 255 / 3 = 85.
TEST(ViewportRender, ColourCubePalette)
{
    sPaletteEntry e[256];
    MakeColourCubePalette(e);
    struct Case {
        int i;
        uint8_t r, g, b;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{255, 255, 255, 255}, Case{90, 72, 109, 85}, Case{7, 255, 0, 0},
                          Case{0x38, 0, 255, 0}, Case{0xC0, 0, 0, 255}}) {
        EXPECT_EQ(e[c.i].red, c.r) << c.i;
        EXPECT_EQ(e[c.i].green, c.g) << c.i;
        EXPECT_EQ(e[c.i].blue, c.b) << c.i;
        EXPECT_EQ(e[c.i].flags, 0) << c.i;
    }
}

TEST(ViewportZoom, ZoomAllAndEntityListFitTheEntities)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    Probes probes;
    Probe* dot = probes.Add();
    dot->m_p = CPoint3f(1.0f, 2.0f, 3.0f);
    CViewport_Orientation& o = Viewport.GetOrientation();
    CZPK_Stack<CViewport_Orientation>& stack = Viewport.GetState().Get_previous_views();

    // One point: the box is widened to 1 x 1 x 1 around it and the view centres on it.
    CMinMaxBox box;
    // A single point has a box without size. It is widened by 0.5 to each side, so x runs from 0.5
    // to 1.5 and z from 2.5 to 3.5.
    ASSERT_TRUE(Viewport.RecalcMinMaxBox(&box, false));
    EXPECT_EQ(box.m_Min.x, 0.5f);
    EXPECT_EQ(box.m_Max.z, 3.5f);
    o.ZoomAllEntities();
    CPoint3f centre;
    o.GetCentrePoint(&centre);
    EXPECT_EQ(centre.x, 1.0f);
    EXPECT_EQ(centre.y, 2.0f);
    EXPECT_EQ(centre.z, 3.0f);

    // Two points seen from the top: the view moves to their middle and zooms in until the
    // pair fills the window.
    dot->m_p = CPoint3f(0.0f, 0.0f, 0.0f);
    Probe* other = probes.Add();
    other->m_p = CPoint3f(0.2f, 0.1f, 0.0f);
    o.Reset();
    // Depth of the saved views before zooming. Fitting a filled list adds two entries, the empty
    // list further down one more.
    const int saved = stack.Count();
    CZPK_ObjectList<CRealEntity> list;
    list.Add(dot, OBJLIST_KEEP);
    list.Add(other, OBJLIST_KEEP);
    o.ZoomEntityList(list);
    EXPECT_EQ(stack.Count(), saved + 2);
    o.GetCentrePoint(&centre);
    // The middle between (0, 0) and (0.2, 0.1), with a tolerance because the view is fitted in
    // whole pixels.
    EXPECT_NEAR(centre.x, 0.1f, 0.01f);
    EXPECT_NEAR(centre.y, 0.05f, 0.01f);
    EXPECT_GT(o.ZoomGetZoom(), 4.0);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    o.GetXYfromPoint(dot->m_p, &x0, &y0);
    o.GetXYfromPoint(other->m_p, &x1, &y1);
    const int w = Viewport.GetState().get_screen_x(), h = Viewport.GetState().get_screen_y();
    // Filling the window in one direction is enough, within 4 pixels. The y difference is reversed
    // because screen rows count downwards.
    EXPECT_TRUE(x1 - x0 >= w - 4 || y0 - y1 >= h - 4) << x0 << "," << y0 << " " << x1 << "," << y1;

    // An empty list saves the view and changes nothing else.
    CZPK_ObjectList<CRealEntity> none;
    const double zoom = o.ZoomGetZoom();
    o.ZoomEntityList(none);
    EXPECT_EQ(o.ZoomGetZoom(), zoom);
    EXPECT_EQ(stack.Count(), saved + 3);
}

// Only named entities take a row, hidden ones included. The unnamed probe between the first two
// must not leave an empty row.
TEST(ViewportRender, EntityTreeListsNamedEntitiesWithoutGaps)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    Probes probes;
    Probe* first = probes.Add();
    Probe* unnamed = probes.Add();
    Probe* second = probes.Add();
    Probe* third = probes.Add(true);
    first->SetName("first");
    second->SetName("second");
    third->SetName("third");
    Viewport.GetState().set_menu_zoom(20.0); // rows 1.0 apart: 0.85, -0.15, -1.15
    Viewport.SetViewType(VIEW_HELP);         // no entity drawn, the names still listed
    {
        SectionGuard lock(Viewport.GetViewportLock());
        Viewport.ForceRedraw();
        EXPECT_EQ(first->renders + second->renders + third->renders, 0);
        // The tree size follows the menu zoom of 20, while an entity without a name keeps 0.
        EXPECT_EQ(first->GetTreeS(), 20);
        EXPECT_EQ(unnamed->GetTreeS(), 0);
        // Row positions are cut to whole numbers towards zero: 0.85 and -0.15 both become 0, and
        // -1.15 becomes -1.
        EXPECT_EQ(first->GetTreeY(), 0);
        EXPECT_EQ(second->GetTreeY(), 0);
        EXPECT_EQ(third->GetTreeY(), -1);
    }
    Viewport.SetViewType(VIEW_NORMAL);
}

// The flag chooses between the box of visible entities and the box of selected ones. With nothing
// to measure the call returns false.
TEST(ViewportZoom, BoxOfVisibleOrOfSelectedEntities)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CMinMaxBox box;
    EXPECT_FALSE(Viewport.RecalcMinMaxBox(&box, false));
    Probes probes;
    Probe* shown = probes.Add();
    shown->m_p = CPoint3f(1.0f, 1.0f, 1.0f);
    Probe* hidden = probes.Add(true);
    hidden->m_p = CPoint3f(5.0f, 5.0f, 5.0f);
    ASSERT_TRUE(Viewport.RecalcMinMaxBox(&box, false));
    // The hidden probe at 5 is left out, so the box ends at 1 + 0.5.
    EXPECT_EQ(box.m_Max.x, 1.5f);
    // Nothing is selected yet, so there is no box although one entity is visible.
    EXPECT_FALSE(Viewport.RecalcMinMaxBox(&box, true));
    // A selected entity counts for the selected-only box even when hidden.
    hidden->SetSelected(true);
    ASSERT_TRUE(Viewport.RecalcMinMaxBox(&box, true));
    // Only the selected probe at 5 counts now, widened by 0.5 to each side; the visible one at 1
    // would have pulled the minimum down.
    EXPECT_EQ(box.m_Min.x, 4.5f);
    EXPECT_EQ(box.m_Max.x, 5.5f);
}
