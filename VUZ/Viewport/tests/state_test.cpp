/*
 * Starts the application through App, then compares the global Viewport's state object and its ten
 * switches with fixed expectations, both after start and after Viewport.Reset. Switch and
 * kDefaults share one index order, which lets a loop check or flip the whole set. The thread test
 * and the triangle record test need no running application and build their objects locally.
 */
#include <gtest/gtest.h>

#include <thread>

#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

using namespace VUZ;
using shell_test::App;

namespace {

CSwitch* Switch(CViewport_Switches& s, int i)
{
    CSwitch* all[] = {&s.m_UCS,        &s.m_Menu,         &s.m_Origin,         &s.m_ClippingPlanes, &s.m_Recording,
                      &s.m_SnapPoints, &s.m_ZoomOnImport, &s.m_ZoomFromCentre, &s.m_Interactive,    &s.m_ErrorScale};
    return all[i];
}

// Entry i is the expected start value of the switch that Switch(s, i) returns, so both lists must
// change together: index 6 pairs m_ZoomOnImport with true.
const bool kDefaults[10] = {true, true, false, false, false, false, true, false, true, false};

} // namespace

TEST(ViewportState, IniDefaultsAfterInitialise)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CViewport_State& s = Viewport.GetState();
    EXPECT_FLOAT_EQ(s.Get_fade_col(1, 2), 0.4f);
    for (int c = 0; c < 3; ++c)
        EXPECT_FLOAT_EQ(s.Get_fade_col(0, c), 0.1f);
    EXPECT_FALSE(s.get_switch_zoom());
    EXPECT_TRUE(s.get_window_mode());
    EXPECT_EQ(s.get_menu_zoom(), 1.0);
    EXPECT_EQ(s.get_last_x(), -1);
    EXPECT_EQ(s.Get_previous_views().GetMaxStackSize(), 50);
    EXPECT_EQ(s.set_record_view_count(4), 4);
    EXPECT_FLOAT_EQ(s.Set_fade_col(0, 1, 0.25f), 0.25f);
}

TEST(ViewportState, SwitchZoomFromTheIni)
{
    // Using 5 instead of 1 checks that the flag turns on for a larger number too.
    App app("[Application]\nMultiThread=0\n[Viewport]\nSwitchZoom=5\n");
    ASSERT_EQ(app.Start(), 0);
    EXPECT_TRUE(Viewport.GetState().get_switch_zoom());
}

TEST(ViewportState, ResetPutsEverySwitchBack)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CViewport_Switches& sw = Viewport.GetSwitches();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Switch(sw, i)->IsOn(), kDefaults[i]);
        Switch(sw, i)->Toggle();
    }
    // The loop has just flipped m_Recording, index 4, from its default off to on.
    EXPECT_TRUE(Viewport.IsRecording());
    Viewport.GetState().set_menu_zoom(3.0);
    Viewport.Reset();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Switch(sw, i)->IsOn(), kDefaults[i]) << i;
    EXPECT_FALSE(Viewport.IsRecording());
    EXPECT_EQ(Viewport.GetState().get_menu_zoom(), 1.0);
}

TEST(ViewportState, TogglesFromTwoThreadsAtOnceLoseNone)
{
    // The script thread and the interface thread toggle while the render thread reads.
    CSwitch interactive(SWITCH_ON);
    auto toggle = [&] {
        // Both threads together make 40002 toggles, which bring the switch back to on; a single
        // lost one would leave 40001 and the switch off.
        for (int i = 0; i < 20001; ++i)
            interactive.Toggle();
    };
    std::thread script(toggle), window(toggle);
    script.join();
    window.join();
    EXPECT_TRUE(interactive.IsOn()); // an even number of toggles in all
}

TEST(ViewportState, NewTriangleDisplayRecord)
{
    const CTriDisplay d;
    EXPECT_FLOAT_EQ(d.m_colour.get_r(), 0.8f);
    EXPECT_FLOAT_EQ(d.m_colour.get_g(), 0.8f);
    EXPECT_FLOAT_EQ(d.m_colour.get_b(), 0.8f);
    EXPECT_EQ(d.m_depth, 0.0f);
    EXPECT_TRUE(d.m_bShow);
}
