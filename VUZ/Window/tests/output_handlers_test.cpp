#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

using namespace VUZ;
using shell_test::App;

namespace {

uint32_t g_now = 0;
int g_beeps = 0;

} // namespace

TEST(OutputHandlers, PrefixesLogAndBeep)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    SetBeepTickFunction([] { return g_now; });
    SetBeepSoundFunction([] { ++g_beeps; });
    g_now = 100000;
    g_beeps = 0;
    Window.GetCommandWindow().ClearHistory_Command();

    Output.Warning("careful %d", 1);
    Output.Error("broken\nbadly");
    g_now += 1500;
    Output.Error("again");
    EXPECT_EQ(g_beeps, 1);
    g_now += 2500;
    Output.Error("later");
    EXPECT_EQ(g_beeps, 2);
    ASSERT_EQ(app.Lines(), 5);
    EXPECT_EQ(app.Line(0), "Warning - careful 1");
    EXPECT_EQ(app.Line(1), "Error - broken");
    EXPECT_EQ(app.Line(2), "badly");
    // Each text is one line of the log: a line break in it cannot make a line of its own.
    EXPECT_EQ(app.home.Read("kestrane_error.log"), "broken\\nbadly\nagain\nlater\n");

    SetShowErrorOutput(false);
    Output.Error("quiet");
    SetShowErrorOutput(true);
    g_now += 5000;
    EXPECT_EQ(app.Lines(), 5);
    EXPECT_EQ(g_beeps, 2);
    EXPECT_EQ(app.home.Read("kestrane_error.log"), "broken\\nbadly\nagain\nlater\n");
    struct stat st {};
    ASSERT_EQ(stat(app.home.File("kestrane_error.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    SetBeepTickFunction(nullptr);
    SetBeepSoundFunction(nullptr);
}

TEST(OutputHandlers, AnErrorLogThatIsALinkIsNotFollowed)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    const std::string outside = app.home.File("start-up file");
    std::ofstream(outside) << "the user's lines\n";
    std::filesystem::create_symlink(outside, app.home.File("kestrane_error.log"));
    testing::internal::CaptureStderr();
    Output.Error("echo chosen by a script");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.home.Read("start-up file"), "the user's lines\n");
    EXPECT_NE(err.find("Error log not written (cannot append to kestrane_error.log"), std::string::npos) << err;
    EXPECT_NE(err.find("): echo chosen by a script\n"), std::string::npos) << err;
}

TEST(OutputHandlers, SwitchesMuteTheirHandlersOnly)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CZPK_CommandWindow& cw = Window.GetCommandWindow();
    cw.ClearHistory_Command();
    cw.ClearHistory_Debug();
    SetShowTextOutput(false);
    SetShowWarningOutput(false);
    SetShowTestOutput(false);
    Output.ShowText("t");
    Output.Warning("w");
    Output.TestOut("x");
    Output.DebugOut("d");
    EXPECT_EQ(cw.GetHistoryCount_Command(), 0);
    EXPECT_EQ(cw.GetHistoryCount_Debug(), 1);
    SetShowTextOutput(true);
    SetShowWarningOutput(true);
    SetShowTestOutput(true);
    Output.TestOut("x");
    Output.ShowText("t");
    EXPECT_EQ(cw.GetHistoryCount_Command(), 2);

    // The annotation reaches the live viewport and asks for a frame; layer changes are quiet.
    const int frames = Viewport.GetRedrawRequests();
    Output.SetAnnotationText("note");
    EXPECT_STREQ(Viewport.GetAnnotationText().GetString(), "note");
    Output.Redraw();
    EXPECT_EQ(Viewport.GetRedrawRequests(), frames + 2);
    Output.LayerChange();
    Output.DebugStatus("status");
    Output.ShowProgressBar(0, 10, 1);
    Output.StepProgressBar();
    Output.RemoveProgressBar();
}

TEST(OutputHandlers, FileTruncateCreatesAndEmpties)
{
    shell_test::ShellHome home;
    CZPK_Output::FileTruncate(home.File("new.txt").c_str());
    EXPECT_TRUE(home.Exists("new.txt"));
    EXPECT_EQ(home.Read("new.txt"), "");
    home.Write("old.txt", "content");
    CZPK_Output::FileTruncate(home.File("old.txt").c_str());
    EXPECT_EQ(home.Read("old.txt"), "");
}
