// Picking with the left button, the rubber band, and the release every handled press gets.
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Window/tests/probe_operation.h"

#include "VUZ/Commands/Help/VUZ_HelpLink.h"

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/Globals.h"
#include "platform/gl/gl_context.h"
#include "platform/win/win_gdi.h"

#include <stdexcept>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace picking_test {

using namespace input_test;

namespace {

bool Selected(CRealEntity* e)
{
    return e->IsSelected();
}

} // namespace

TEST(ViewportPicking, ClicksSelectToggleAndDeselect)
{
    Fixture f;
    Patch* a = f.Add(600, 100);
    Patch* b = f.Add(200, 300);
    Patch* twin = f.Add(600, 100); // lies on a
    b->Select();

    f.Click(600, 100);
    EXPECT_TRUE(Selected(a));
    EXPECT_TRUE(Selected(twin)); // no nearest-entity choice
    EXPECT_FALSE(Selected(b));
    EXPECT_FALSE(Viewport.GetState().get_selection_window());

    f.Click(200, 300, pw::MK_CONTROL);
    EXPECT_TRUE(Selected(a));
    EXPECT_TRUE(Selected(b));
    f.Click(600, 100, pw::MK_CONTROL); // flips both of the pair
    EXPECT_FALSE(Selected(a));
    EXPECT_FALSE(Selected(twin));
    EXPECT_TRUE(Selected(b));

    // Ctrl on empty space changes nothing; a plain click there deselects all and starts a band
    // whose release changes nothing more.
    f.Click(400, 350, pw::MK_CONTROL);
    EXPECT_TRUE(Selected(b));
    f.Post(pw::WM_LBUTTONDOWN, 400, 350, pw::MK_LBUTTON);
    EXPECT_FALSE(Selected(b));
    EXPECT_TRUE(Viewport.GetState().get_selection_window());
    EXPECT_NE(Viewport.GetState().get_pTrack(), nullptr);
    f.Post(pw::WM_LBUTTONUP, 400, 350);
    EXPECT_FALSE(Viewport.GetState().get_selection_window());
    EXPECT_EQ(Viewport.GetState().get_pTrack(), nullptr);
    EXPECT_FALSE(Selected(a) || Selected(b) || Selected(twin));
    EXPECT_FALSE(vuz_app.IsDragging());
}

TEST(ViewportPicking, ViewTypeDecidesWhetherHiddenEntitiesArePicked)
{
    Fixture f;
    Patch* shown = f.Add(600, 100);
    Patch* hidden = f.Add(200, 300);
    hidden->SetHidden(true);
    struct Case {
        int view;
        bool shownPicked, hiddenPicked;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}}) {
        SCOPED_TRACE(c.view);
        Viewport.SetViewType(c.view);
        f.Click(600, 100);
        EXPECT_EQ(Selected(shown), c.shownPicked);
        shown->Deselect();
        f.Click(200, 300);
        EXPECT_EQ(Selected(hidden), c.hiddenPicked);
        hidden->Deselect();
    }
    // The help view picks no entity, and its press starts a band all the same.
    Viewport.SetViewType(VIEW_HELP);
    f.Post(pw::WM_LBUTTONDOWN, 600, 100, pw::MK_LBUTTON);
    EXPECT_FALSE(Selected(shown));
    EXPECT_TRUE(Viewport.GetState().get_selection_window());
    f.Post(pw::WM_LBUTTONUP, 600, 100);
    Viewport.SetViewType(0);
}

// In the help view a click follows the first link it hits; the overlapping second is not looked at.
TEST(ViewportPicking, HelpClickFollowsTheFirstLinkHit)
{
    Fixture f;
    Viewport.SetViewType(VIEW_HELP);
    auto* help = new CHelpText;
    help->Unlock();
    auto link = [](const char* text, CPoint3f at, CHelpText::Page page, int index) {
        auto* l = new CHelpLink;
        l->SetText(text);
        l->SetPosition(at.x, at.y);
        l->SetPage(page);
        l->SetCommandIndex(index);
        l->Unlock();
    };
    const CPoint3f at = AtPixel(600, 100);
    link("--------", at, &CHelpText::ViewZoomAll, 7);
    link("--------", at, &CHelpText::ViewZoomPrevious, 9);
    f.Click(300, 300); // misses both
    EXPECT_EQ(help->GetCommandIndex(), -1);
    f.Click(600, 100);
    EXPECT_TRUE(help->GetPage() == &CHelpText::ViewZoomAll);
    EXPECT_EQ(help->GetCommandIndex(), 7);
    // The page's own links replace both (its footer makes new ones).
    for (auto* p = CParallelLinkListElement<CHelpLink>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        EXPECT_STRNE(p->GetPtr()->GetText(), "--------");
    EXPECT_TRUE(ViewportLockIsFree());
    delete help; // leaves help mode
    EXPECT_EQ(Viewport.GetViewType(), VIEW_NORMAL);
}

TEST(ViewportPicking, BandPicksItsNormalisedRegion)
{
    Fixture f;
    // The band (300, 200)-(100, 50) covers x 100..300, y 50..200.
    Patch* inside = f.Add(150, 75);
    Patch* nearEdge = f.Add(290, 190, "", 0.02f);
    Patch* outside = f.Add(350, 100);
    Patch* below = f.Add(200, 260);
    f.Post(pw::WM_LBUTTONDOWN, 300, 200, pw::MK_LBUTTON);
    f.Post(pw::WM_MOUSEMOVE, 200, 120, pw::MK_LBUTTON);
    f.Post(pw::WM_MOUSEMOVE, 100, 50, pw::MK_LBUTTON);
    const auto* tracker = static_cast<pw::CRectTracker*>(Viewport.GetState().get_pTrack());
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->m_nStyle, pw::CRectTracker::solidLine);
    const platform::gdi::DrawOps ops = platform::test::DrawOps(f.app.Main());
    ASSERT_FALSE(ops.empty());
    bool drawnToCorner = false;
    for (const auto& op : ops)
        drawnToCorner |= op.kind == platform::gdi::DrawOp::Frame && op.rect.right == 100 && op.rect.bottom == 50;
    EXPECT_TRUE(drawnToCorner);

    f.Post(pw::WM_LBUTTONUP, 100, 50);
    EXPECT_TRUE(Selected(inside));
    EXPECT_TRUE(Selected(nearEdge));
    EXPECT_FALSE(Selected(outside));
    EXPECT_FALSE(Selected(below));
    EXPECT_EQ(Viewport.GetState().get_pTrack(), nullptr);

    // A band of no height selects nothing.
    inside->Deselect();
    f.Post(pw::WM_LBUTTONDOWN, 300, 60, pw::MK_LBUTTON);
    f.Post(pw::WM_MOUSEMOVE, 100, 60, pw::MK_LBUTTON);
    f.Post(pw::WM_LBUTTONUP, 100, 60);
    EXPECT_FALSE(Selected(inside));
}

TEST(ViewportPicking, RecordingWritesOneLinePerChangeInSnapshotOrder)
{
    Fixture f;
    Patch* a = f.Add(600, 100, "Alpha");
    Patch* b = f.Add(600, 300, "Beta Two");
    Patch* c = f.Add(700, 300, "Gamma");
    b->Select();
    Viewport.SetRecording(true);
    f.Click(600, 100);
    Viewport.SetRecording(false);
    EXPECT_TRUE(Selected(a));
    EXPECT_FALSE(Selected(b) || Selected(c));
    const std::vector<std::string> expected = {"EditSelectSelectByName \"Alpha\"",
                                               "EditSelectDeselectByName \"Beta Two\""};
    EXPECT_EQ(f.ScriptLines(), expected);
}

TEST(ViewportPicking, PromptStopsPickingButNotAnArmedZoomBand)
{
    Fixture f;
    Patch* a = f.Add(600, 100);
    vuz_app.SetPromptActive(true);
    f.Post(pw::WM_LBUTTONDOWN, 600, 100, pw::MK_LBUTTON);
    EXPECT_FALSE(Selected(a));
    EXPECT_FALSE(Viewport.GetState().get_selection_window());
    EXPECT_EQ(Viewport.GetState().get_pTrack(), nullptr);
    f.Post(pw::WM_LBUTTONUP, 600, 100);

    Viewport.StartWindowZoom();
    f.Post(pw::WM_LBUTTONDOWN, 600, 100, pw::MK_LBUTTON);
    EXPECT_NE(Viewport.GetState().get_pTrack(), nullptr);
    // Degenerate: the zoom stays armed for the next press.
    f.Post(pw::WM_LBUTTONUP, 600, 100);
    EXPECT_EQ(Viewport.GetState().get_pTrack(), nullptr);
    EXPECT_TRUE(Viewport.GetState().get_zoom_window());
    EXPECT_FALSE(Selected(a));
    vuz_app.SetPromptActive(false);
    Viewport.GetState().set_zoom_window(false);
}

TEST(ViewportPicking, ClickOnANameInTheTreeSelectsItsEntity)
{
    Fixture f;
    Viewport.SetBackgroundColour(BACKGROUND_BLACK);
    Viewport.GetSwitches().m_Origin.SwitchOff();
    Viewport.GetSwitches().m_ClippingPlanes.SwitchOff();
    Viewport.GetSwitches().m_SnapPoints.SwitchOff();
    Viewport.GetState().set_menu_zoom(20.0);
    Patch* far = f.Add(600, 100, "Far");
    far->Transform([] {
        CMatrix4 m;
        m.Translate(100.0, 0.0, 0.0); // off screen: only its name can be hit
        return m;
    }());
    std::vector<unsigned char> rgb(800 * 400 * 3);
    ASSERT_TRUE(Viewport.ReadFrame(800, 400, rgb.data()));
    int hitX = -1, hitY = -1;
    for (int row = 0; row < 400 && hitX < 0; ++row)
        for (int x = 0; x < 800; ++x)
            if (rgb[3 * (row * 800 + x)] > 100 && rgb[3 * (row * 800 + x) + 1] > 100 &&
                rgb[3 * (row * 800 + x) + 2] > 100) { // the grey of a name
                hitX = x;
                hitY = 399 - row;
                break;
            }
    ASSERT_GE(hitX, 0) << "the name was not drawn";
    f.Click(hitX, hitY);
    EXPECT_TRUE(Selected(far));
}

// Every way a press can end leaves the lock free and the drag flag clear.
TEST(ViewportPicking, EveryPressGetsItsRelease)
{
    Fixture f;
    Patch* a = f.Add(600, 100);
    struct Case {
        const char* name;
        void (*finish)(Fixture&);
    };
    const Case cases[] = {
        {"normal", [](Fixture& fx) { fx.Post(pw::WM_LBUTTONUP, 420, 380); }},
        {"released outside", [](Fixture& fx) { fx.Post(pw::WM_LBUTTONUP, -40, -25); }},
        {"capture lost",
         [](Fixture&) {
             EXPECT_TRUE(platform::test::LoseCapture());
             platform::test::RunUntilIdle();
         }},
        {"operation made current in between",
         [](Fixture& fx) {
             shell_test::ProbeCounts counts;
             counts.mousePasses = false; // swallows every mouse event
             VUZ::COperation::Launch<shell_test::ProbeOp>(counts);
             fx.Post(pw::WM_LBUTTONUP, 420, 380);
             EXPECT_EQ(counts.mouse.load(), 1);
             COperation::DestroyCurrent();
         }},
        {"second press first",
         [](Fixture& fx) {
             fx.Post(pw::WM_LBUTTONDOWN, 600, 100, pw::MK_LBUTTON);
             fx.Post(pw::WM_LBUTTONUP, 600, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.Post(pw::WM_LBUTTONDOWN, 420, 380, pw::MK_LBUTTON); // empty space: a band
        EXPECT_TRUE(vuz_app.IsDragging());
        EXPECT_EQ(pw::GetCapture(), f.app.Main());
        c.finish(f);
        EXPECT_FALSE(vuz_app.IsDragging());
        EXPECT_FALSE(Viewport.IsPressOpen());
        EXPECT_EQ(pw::GetCapture(), nullptr);
        EXPECT_EQ(Viewport.GetState().get_pTrack(), nullptr);
        EXPECT_TRUE(ViewportLockIsFree());
    }
    // The second press of its case was ignored: it picked nothing.
    EXPECT_FALSE(Selected(a));
    // A release without a handled press changes nothing.
    f.Post(pw::WM_LBUTTONUP, 600, 100);
    EXPECT_FALSE(Selected(a));
    EXPECT_TRUE(ViewportLockIsFree());
}

TEST(ViewportPicking, AnEntityThatFailsLeavesThePickInRenderModeWithTheFrameProjection)
{
    Fixture f;
    struct Failing : Patch {
        using Patch::Patch;
        void Render() override { throw std::runtime_error("render failed"); }
    };
    auto* failing = new Failing(AtPixel(600, 100), 0.05f);
    failing->Unlock();
    f.entities.emplace_back(failing);
    {
        // Held throughout, so that no frame tidies up between the pick and the look at its state.
        SectionGuard lock(Viewport.GetViewportLock());
        {
            detail::EntityAccessGuard access;
            EXPECT_THROW(Viewport.ProcessSelection(600, 100, 5, 5, false), std::runtime_error);
        }
        pw::HDC dc = pw::GetDC(f.app.Main());
        ASSERT_TRUE(platform::gl::MakeCurrent(dc, CZPK_Viewport::GetRenderingContext()));
        GLint mode = 0;
        glGetIntegerv(GL_RENDER_MODE, &mode);
        EXPECT_EQ(mode, GL_RENDER);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // 800 x 400: the frame's box is x in [-2, 2], y in [-1, 1], without the pick window.
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        EXPECT_DOUBLE_EQ(projection[0], 0.5);
        EXPECT_DOUBLE_EQ(projection[5], 1.0);
        EXPECT_DOUBLE_EQ(projection[12], 0.0);
        EXPECT_DOUBLE_EQ(projection[13], 0.0);
        platform::gl::MakeCurrent(nullptr);
        pw::ReleaseDC(f.app.Main(), dc);
        f.entities.clear();
    }
    // The next pick works as ever.
    Patch* a = f.Add(200, 300);
    f.Click(200, 300);
    EXPECT_TRUE(Selected(a));
}

TEST(ViewportPicking, RightButtonAndInertViewportDoNothing)
{
    ASSERT_FALSE(Viewport.ViewportExists());
    Viewport.LButtonDn(10, 10, pw::MK_LBUTTON);
    EXPECT_FALSE(Viewport.IsPressOpen());
    EXPECT_FALSE(vuz_app.IsDragging());
    EXPECT_EQ(Viewport.RenderForSelection(nullptr), -1);
    EXPECT_FALSE(Viewport.ProcessSelection(10, 10, 5, 5, false));
}

} // namespace picking_test
