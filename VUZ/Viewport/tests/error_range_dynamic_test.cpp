#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_ErrorRangeDynamic.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/tests/scroll_tool_support.h"
#include "VUZ/Window/VUZ_ScrollBars.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_test.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace error_range_dynamic_test {

using namespace VUZ;
using namespace scroll_test;

namespace {

// The application on this thread; the viewport's scale back at its defaults at the end.
struct RangeApp : shell_test::App {
    RangeApp()
    {
        EXPECT_EQ(Start(), 0);
        Scale().Reset();
    }
    ~RangeApp()
    {
        COperation::DestroyCurrent();
        platform::test::RunUntilIdle();
        Scale().Reset();
    }
    static CErrorScale& Scale() { return Viewport.GetErrorScale(); }
    std::string Last() const { return Line(Lines() - 1); }
};

std::pair<double, double> Range() { return {RangeApp::Scale().GetRangeMin(), RangeApp::Scale().GetRangeMax()}; }

} // namespace

TEST(ErrorRangeDynamic, BarsStretchAndSlideTheSavedRange)
{
    RangeApp app;
    RangeApp::Scale().SetRange(0.0, 4.0);
    COperation::Launch<CViewErrorRangeDynamic>()->Start();
    EXPECT_EQ(app.Line(app.Lines() - 2), "Drag the scroll bars to alter the error scale range.");
    EXPECT_EQ(app.Last(),
              "   The horizontal scroll alters magnitude and vertical alters the range centre value - press escape "
              "when done.");
    EXPECT_EQ(Bars().GetH0ScrollPos(), 500);
    EXPECT_EQ(Bars().GetV0ScrollPos(), 500);

    // Each change starts again from the saved range [0, 4]: width 4 about 2.
    const struct {
        int h, v;
        double min, max;
    } cases[] = {
        {1000, 500, -1.0, 5.0},  // 1.5 times as wide
        {0, 500, 1.0, 3.0},      // half as wide
        {750, 500, -0.25, 4.25}, // flat near the middle: (1/2)^2 of the stretch
        {500, 1000, -2.0, 2.0},  // centred on the saved minimum
        {500, 0, 2.0, 6.0},      // centred on the saved maximum
        {1000, 0, 1.0, 7.0},     {500, 500, 0.0, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + ", " + std::to_string(c.v));
        Drag(CZPK_ScrollBars::H0, c.h);
        Drag(CZPK_ScrollBars::V0, c.v);
        EXPECT_DOUBLE_EQ(Range().first, c.min);
        EXPECT_DOUBLE_EQ(Range().second, c.max);
        EXPECT_TRUE(RangeApp::Scale().IsRangeExplicitlySet());
    }

    Drag(CZPK_ScrollBars::H0, 1000);
    RightClick();
    EXPECT_EQ(app.Last(), "Done");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_EQ(Range(), std::make_pair(-1.0, 5.0));
    EXPECT_EQ(Bars().GetHwnd(CZPK_ScrollBars::H0), nullptr);
    EXPECT_EQ(Bars().GetHwnd(CZPK_ScrollBars::V0), nullptr);
}

TEST(ErrorRangeDynamic, EveryEndButCompletionPutsTheScaleBack)
{
    RangeApp app;
    // An explicit range comes back as it was.
    RangeApp::Scale().SetRange(-0.5, 0.25);
    COperation::Launch<CViewErrorRangeDynamic>()->Start();
    Drag(CZPK_ScrollBars::V0, 100);
    EXPECT_NE(Range(), std::make_pair(-0.5, 0.25));
    Escape();
    EXPECT_EQ(app.Last(), "Operation cancelled");
    EXPECT_EQ(Range(), std::make_pair(-0.5, 0.25));
    EXPECT_TRUE(RangeApp::Scale().IsRangeExplicitlySet());

    // The automatic range comes back, and with it the scale's looks: black and white at
    // precision 5 in exponential notation stays so, in the ini too.
    RangeApp::Scale().Reset();
    RangeApp::Scale().SetBlackWhite();
    RangeApp::Scale().SetPrecision(5);
    RangeApp::Scale().SetErrorInExponential(true);
    COperation::Launch<CViewErrorRangeDynamic>()->Start();
    Drag(CZPK_ScrollBars::H0, 900);
    EXPECT_TRUE(RangeApp::Scale().IsRangeExplicitlySet());
    Escape();
    EXPECT_FALSE(RangeApp::Scale().IsRangeExplicitlySet());
    EXPECT_EQ(Range(), std::make_pair(-1.0, 1.0));
    EXPECT_FALSE(RangeApp::Scale().IsColour());
    EXPECT_EQ(RangeApp::Scale().GetPrecision(), 5);
    EXPECT_TRUE(RangeApp::Scale().IsErrorExponential());
    const std::string ini = app.home.Read("halvo.ini");
    EXPECT_NE(ini.find("ErrorScalePrecision=5"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ErrorScaleExponential=1"), std::string::npos) << ini;

    // Replaced by another operation: restored without a message.
    RangeApp::Scale().SetColour();
    RangeApp::Scale().SetRange(1.0, 2.0);
    COperation::Launch<CViewErrorRangeDynamic>()->Start();
    Drag(CZPK_ScrollBars::H0, 0);
    const int lines = app.Lines();
    COperation::Launch<CViewErrorRangeDynamic>()->Start();
    EXPECT_EQ(app.Lines(), lines + 2); // the new prompt only
    EXPECT_EQ(Range(), std::make_pair(1.0, 2.0));
    Drag(CZPK_ScrollBars::H0, 1000); // from the restored range
    EXPECT_EQ(Range(), std::make_pair(0.75, 2.25));
    Escape();
    EXPECT_EQ(Range(), std::make_pair(1.0, 2.0));
}

TEST(ErrorRangeDynamic, ARightClickWithoutABarChangeChangesNothing)
{
    RangeApp app;
    RangeApp::Scale().SetBlackWhite();
    COperation::Launch<CViewErrorRangeDynamic>()->Start();
    RightClick();
    EXPECT_EQ(app.Last(), "Done");
    EXPECT_FALSE(RangeApp::Scale().IsRangeExplicitlySet());
    EXPECT_EQ(Range(), std::make_pair(-1.0, 1.0));
    EXPECT_FALSE(RangeApp::Scale().IsColour());
}

TEST(ErrorRangeDynamic, TheScaleStartsItAndLeavesItCurrent)
{
    RangeApp app;
    RangeApp::Scale().SetRange(0.0, 1.0);
    RangeApp::Scale().SetErrorScaleDynamic();
    EXPECT_NE(dynamic_cast<CViewErrorRangeDynamic*>(COperation::GetCurrent()), nullptr);
    EXPECT_EQ(Bars().GetH0ScrollPos(), 500);
    EXPECT_EQ(Bars().GetV0ScrollPos(), 500);
    EXPECT_EQ(Range(), std::make_pair(0.0, 1.0));
    Drag(CZPK_ScrollBars::V0, 0);
    EXPECT_EQ(Range(), std::make_pair(0.5, 1.5));
    Escape();
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    EXPECT_EQ(Range(), std::make_pair(0.0, 1.0));
    // A bar change after the end reaches nothing.
    CViewErrorRangeDynamic::OnH0Scroll(1000);
    EXPECT_EQ(Range(), std::make_pair(0.0, 1.0));
}

TEST(ErrorRangeDynamic, ACommandWorkerReplacesTheRunningOneAndGetsItsBars)
{
    RangeApp app;
    RangeApp::Scale().SetRange(0.0, 2.0);
    COperation::Launch<CViewErrorRangeDynamic>()->Start();
    Drag(CZPK_ScrollBars::H0, 0);
    // The bars are made on the window thread while the worker waits, after the replacement
    // took the old bars away.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        RangeApp::Scale().SetErrorScaleDynamic();
        done = true;
    });
    while (!done.load()) {
        platform::test::RunUntilIdle();
        pw::Sleep(1);
    }
    worker.join();
    platform::test::RunUntilIdle();
    EXPECT_NE(dynamic_cast<CViewErrorRangeDynamic*>(COperation::GetCurrent()), nullptr);
    EXPECT_EQ(Range(), std::make_pair(0.0, 2.0));
    ASSERT_TRUE(HasBar(CZPK_ScrollBars::H0));
    EXPECT_EQ(pw::GetWindowThreadId(Bars().GetHwnd(CZPK_ScrollBars::H0)), pw::GetCurrentThreadId());
    EXPECT_EQ(Bars().GetH0ScrollPos(), 500);
    Drag(CZPK_ScrollBars::H0, 1000);
    EXPECT_EQ(Range(), std::make_pair(-0.5, 2.5));
}

} // namespace error_range_dynamic_test
