/*
 * Exercises prompts, message boxes and file dialogs without a user. A prompt takes its answer from
 * one of three places: with no command window it returns a zero value, in a running script it
 * takes the next queued argument, and otherwise it reads keys typed into the console. Message
 * boxes and file dialogs take answers pushed beforehand with PushAnswer, so each push comes before
 * the call it serves. The argument queue belongs to the global vuz_app, and the tests empty it of
 * what they cause to be queued.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/win_test.h"
#include "testing/message_box.h"

using namespace VUZ;
using shell_test::App;

namespace {

// The start values differ from the zero values a prompt can return, so a command that ended before
// its assignment can be told from one that was answered with 0.
int g_int = -1;
char g_char = '?';

void AskInt() { g_int = Input.GetInt("Iterations"); }
void AskChar() { g_char = Input.GetChar("Answer"); }

// Installed as the standard menu builder before Start, so that FindCommand can look both commands
// up afterwards.
void Prompts(CCommandTranslator& t)
{
    t.Item("AskInt", 1, true, 0, nullptr, &AskInt);
    t.Item("AskChar", 1, true, 0, nullptr, &AskChar);
}

void TypeLine(const App& app, const std::string& line)
{
    // The carriage return ends the line. The cast keeps characters above 127 from turning negative
    // where char is signed.
    for (char c : line + "\r")
        platform::test::Char(static_cast<unsigned char>(c), app.Console());
}

std::string LastLine(const App& app)
{
    return app.Lines() > 0 ? app.Line(app.Lines() - 1) : std::string();
}

} // namespace

TEST(Input, PromptsInScriptsAndInteractively)
{
    // No command window: the zero values, nothing asked.
    EXPECT_STREQ(Input.GetString("Name").GetString(), "0");
    EXPECT_EQ(Input.GetInt("Count"), 0);
    EXPECT_EQ(Input.GetChar("Key"), 0);
    EXPECT_EQ(Input.GetFloat("Scale"), 0.0f);

    App app;
    CCommandTranslator::SetStandardMenuBuilder(&Prompts);
    ASSERT_EQ(app.Start(), 0);
    const int askInt = vuz_app.FindCommand("AskInt");
    const int askChar = vuz_app.FindCommand("AskChar");
    ASSERT_GE(askInt, 0);

    // In a script the queued argument answers; nothing is shown.
    vuz_app.PushArgument("42");
    const int shown = app.Lines();
    vuz_app.AutoExecute(askInt);
    EXPECT_EQ(g_int, 42);
    EXPECT_EQ(app.Lines(), shown);
    // Without one the command ends, and its step says what the line left out.
    g_int = -1;
    vuz_app.AutoExecute(askInt);
    EXPECT_EQ(g_int, -1);
    EXPECT_EQ(LastLine(app), "Error - the script: AskInt needs an answer (Iterations); the script stops");
    // An empty answer has no first character: ZPK_INDEX_OUT_OF_RANGE.
    vuz_app.PushArgument("");
    vuz_app.AutoExecute(askChar);
    EXPECT_EQ(g_char, '?');
    EXPECT_NE(LastLine(app).find("Index out of range"), std::string::npos) << LastLine(app);

    // Interactively the prompt ends with ": " and the typed line joins the queue.
    TypeLine(app, "17");
    // The line was typed before the question, because GetInt runs on this same thread and nobody
    // could type while it waits.
    EXPECT_EQ(Input.GetInt("Count"), 17);
    EXPECT_EQ(LastLine(app), "Count: 17");
    ASSERT_EQ(vuz_app.ArgumentCount(), 1);
    EXPECT_STREQ(vuz_app.PopArgument().GetString(), "17");
    TypeLine(app, "2.5");
    EXPECT_FLOAT_EQ(Input.GetFloat("Scale"), 2.5f);
    // The queue still holds "2.5" here, yet the answer is 'y': outside a script the typed line
    // counts, not the queued argument.
    TypeLine(app, "yes");
    EXPECT_EQ(Input.GetChar("Sure"), 'y');
    TypeLine(app, "my file.stl");
    EXPECT_STREQ(Input.GetString("File").GetString(), "my file.stl");
    // "2.5", "yes" and "my file.stl" are still queued; left there, they could upset a test that
    // counts arguments.
    while (vuz_app.ArgumentCount() > 0)
        vuz_app.PopArgument();
}

TEST(Input, MessageBoxes)
{
    platform::test::ClearAnswers();
    platform::test::PushAnswer("OK");
    EXPECT_TRUE(CZPK_Input::MsgBoxOkCancel("Go on?", "Note"));
    platform::test::PushAnswer("Cancel");
    EXPECT_FALSE(CZPK_Input::MsgBoxOkCancel("Go on?", "Note"));
    platform::test::PushAnswer("No");
    EXPECT_FALSE(CZPK_Input::MsgBoxYesNo("Sure?", "Note"));
    platform::test::PushAnswer("Yes");
    EXPECT_TRUE(CZPK_Input::MsgBoxYesNo("Sure?", "Note"));
    platform::test::ClearMessageBoxLog();
    CZPK_Input::MsgBoxOk("Done", "Caption");
    EXPECT_TRUE(vuz_test::OneMessageBox("Caption", "Done"));
}

TEST(Input, FileDialogs)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    const char* filter = "Script (*.csf)|*.csf|";
    platform::test::ClearMessageBoxLog();
    platform::test::PushAnswer("/data/a b.stl");
    CZPK_String path, ext;
    // The overload for a single file also queues the chosen path as an argument, unsplit despite
    // its space. The overload for several files, further down, queues nothing.
    ASSERT_TRUE(CZPK_Input::InputFileDlg("", "stl", filter, &path, &ext));
    EXPECT_STREQ(path.GetString(), "/data/a b.stl");
    EXPECT_STREQ(ext.GetString(), "stl");
    ASSERT_EQ(vuz_app.ArgumentCount(), 1);
    EXPECT_STREQ(vuz_app.PopArgument().GetString(), "/data/a b.stl");

    platform::test::PushAnswer("Cancel");
    EXPECT_FALSE(CZPK_Input::OutputFileDlg("stl", filter, &path, &ext));
    EXPECT_STREQ(path.GetString(), "/data/a b.stl");

    CZPK_Array<CZPK_String> paths;
    // An entry from before the call shows that the dialog appends: "kept" plus the two names,
    // separated by a tab in the answer, makes 3.
    paths.PushBack("kept");
    platform::test::PushAnswer("/x/1.dat\t/x/2.dat");
    ASSERT_TRUE(CZPK_Input::InputFileDlg("Pick", "dat", filter, &paths));
    ASSERT_EQ(paths.Count(), 3);
    EXPECT_STREQ(paths[1].GetString(), "/x/1.dat");
    EXPECT_STREQ(paths[2].GetString(), "/x/2.dat");
    EXPECT_EQ(vuz_app.ArgumentCount(), 0);
    platform::test::PushAnswer("Cancel");
    EXPECT_FALSE(CZPK_Input::OutputFileDlg("dat", filter, &paths));
    EXPECT_EQ(paths.Count(), 3);

    const auto log = platform::test::MessageBoxLog();
    // Four dialogs ran, the cancelled ones included. An empty title shows as "Import", and the
    // output dialog, called without a title, as "Export".
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].caption, "Import");
    EXPECT_EQ(log[1].caption, "Export");
    EXPECT_EQ(log[2].caption, "Pick");

    // A deleted current folder: the warning and an empty initial folder.
    const std::filesystem::path gone = app.home.path / "gone";
    std::filesystem::create_directories(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    platform::test::PushAnswer("Cancel");
    const int before = app.Lines();
    EXPECT_FALSE(CZPK_Input::InputFileDlg("stl", filter, &path, &ext));
    ASSERT_GT(app.Lines(), before);
    EXPECT_EQ(app.Line(before), "Warning - Unable to obtain current directory - ");
    // The current folder belongs to the whole process, so it must point to an existing folder
    // again before other code relies on it.
    std::filesystem::current_path(app.home.path);
}
