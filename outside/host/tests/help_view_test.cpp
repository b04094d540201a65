// The host's way into help mode, as --help-view takes it.
#include <gtest/gtest.h>

#include "VUZ/Commands/Help/VUZ_HelpLink.h"
#include "VUZ/System/tests/shell_app.h"
#include "outside/host/help_view.h"
#include "testing/output_capture.h"

using namespace VUZ;

TEST(HostHelpView, EntersOnTheTitlePageAndDrawsIt)
{
    shell_test::App app("[Application]\nMultiThread=0\n");
    ASSERT_EQ(app.Start(), 0);
    EXPECT_EQ(vuz_host::EnterHelpView(), 5);
    ASSERT_EQ(CParallelLinkListElement<CHelpText>::m_GlobalListHeader.m_count, 1);
    CHelpText* help = CParallelLinkListElement<CHelpText>::m_GlobalListHeader.m_pFirst->GetPtr();
    EXPECT_FALSE(shell_test::HeldByCreator(help)); // a frame may hold it for a moment
    EXPECT_EQ(Viewport.GetViewType(), VIEW_HELP);
    EXPECT_TRUE(Viewport.GetHelpDrawer() == &vuz_host::DrawHelpView);

    vuz_test::OutputCapture out;
    const int frames = Viewport.GetFrameCount();
    Viewport.ForceRedraw();
    EXPECT_GT(Viewport.GetFrameCount(), frames);
    EXPECT_TRUE(out.errors.empty()) << out.errors[0];

    // A menu row in help mode shows its page instead of running.
    const int row = vuz_app.GetMenu()->FindCommand("ViewZoomAll");
    ASSERT_GE(row, 0);
    vuz_app.AutoExecute(row);
    EXPECT_TRUE(help->GetPage() == &CHelpText::ViewZoomAll);
    delete help;
    EXPECT_EQ(Viewport.GetViewType(), VIEW_NORMAL);
    Viewport.SetHelpDrawer(nullptr);
}
