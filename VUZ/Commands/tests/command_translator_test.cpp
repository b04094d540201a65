/*
 * Tests the command translator through a started application: how rows become command names, menu
 * items and tool bar buttons, and how Execute runs, reports and records them. Most tests use
 * TableApp, which empties the standard table so that row indexes start at 0, and add their own
 * rows. Those rows run Plain, Throws or a TwoBases method, which leave their traces in globals and
 * statics because a launcher creates its own object. Results are read back from menu and tool bar
 * dumps, console lines, status pane 1 and the script file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "VUZ/Commands/Help/VUZ_HelpText.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/win/win_test.h"
#include "testing/message_box.h"

using namespace VUZ;
using shell_test::App;
namespace win = platform::win;

namespace {

std::atomic<int> g_plainRuns{0};
// The value -1 stands for "handler has not run", which no expected count can equal.
std::atomic<int> g_busyDuringRun{-1};

void Plain() { ++g_plainRuns; }
void Throws() { throw std::runtime_error("command failed"); }

// Gives TwoBases a non-empty first base, so a handler called with a wrongly adjusted this would
// not read 7 from tag.
struct Tag {
    virtual ~Tag() = default;
    int tag = 7;
};

// CEntity sits behind another base, so the handler needs its this-adjustment.
struct TwoBases : Tag, CAbstractEntity {
    static std::atomic<int> hits;
    static std::atomic<int> lastTag;
    void Run()
    {
        ++hits;
        lastTag = tag;
    }
    void AskIterations() { Input.GetInt("Iterations"); }
    void Fail() { throw std::runtime_error("handler failed"); }
    void Busy() { g_busyDuringRun = vuz_app.GetBusyCount(); }
    // Pushes an argument that already carries its quotes; the recorded line must show one pair,
    // not two.
    void ImportName() { vuz_app.PushArgument("\"my file.stl\""); }
    void AskName() { Input.GetString("File"); }
};
std::atomic<int> TwoBases::hits{0};
std::atomic<int> TwoBases::lastTag{0};

// Creates a new object for the run, as HandlerOf needs a T to call the member on. Nothing kept in
// the object survives the call, which is why TwoBases counts in statics.
template <class T>
void Launch(CCommandHandler handler)
{
    T object;
    (object.*HandlerOf<T>(handler))();
    object.Unlock();
}

CCommandTranslator& Table()
{
    return *vuz_app.GetMenu();
}

// Returns the lines that end in a newline; text after the last one is dropped. "a\nb" gives just
// "a", and an empty line is kept as an empty string.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1)
        out.push_back(text.substr(start, p - start));
    return out;
}

// The script runner's word rules: blanks and tabs separate words; a word that begins with a
// double quote runs to the next one, both dropped.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as its word.
            const std::size_t end = close == std::string::npos ? line.size() : close;
            word = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        // Pushed even when empty, so a quoted empty word counts as a word and an empty answer
        // survives the round trip.
        words.push_back(word);
    }
    return words;
}

struct TableApp : App {
    TableApp() : App()
    {
        // The counters are globals and would otherwise carry over from an earlier test.
        g_plainRuns = 0;
        TwoBases::hits = 0;
        EXPECT_EQ(Start(), 0);
        Info.SetScriptFilename("script.csf");
        // Start has built the standard menus, so the table is emptied after it; row 0 is then the
        // first row a test adds.
        Table().ResetMenuStart();
    }
    ~TableApp()
    {
        // The viewport is a global that outlives this object, so recording and help mode must not
        // reach the next test.
        Viewport.SetRecording(false);
        Viewport.SetViewType(0);
    }
    std::string Pane1() const { return platform::test::StatusText(VUZ::Window.GetStatusBar().GetHwnd(), 0); }
};

} // namespace

// Popups take no index of their own, so the nine Item calls get rows 0 to 8, and a menu id is 1000
// plus the row.
TEST(CommandTranslator, CommandStringsLevelsAndMenuItems)
{
    TableApp app;
    CCommandTranslator& t = Table();
    t.StartPopup("&File");
    t.Item("E&xit", 1, true, 0, nullptr, &Plain);
    t.EndPopup();
    // Once blanks, ampersand, dot and dash are dropped, nothing is left of this name, so its
    // command string is empty. It sits outside a popup and gets no prefix either.
    t.Item(" &.- ", 1, true, 0, nullptr, &Plain);
    t.StartPopup("&Points");
    t.StartPopup("Registration");
    t.Item("Register To C. Points", 1, true, 0, nullptr, &Plain);
    t.EndPopup();
    t.Item("No Launcher", 1, true, 0, nullptr, nullptr);
    t.Item("Another", 1, true, 0, nullptr, nullptr);
    t.Item("Level2", 2, true, 0, nullptr, &Plain);
    t.Item("Level4", 4, true, 0, nullptr, &Plain);
    t.Item("Level5", 5, true, 0, nullptr, &Plain);
    t.Item("Disabled", 1, false, 0, nullptr, &Plain);
    t.EndPopup();

    EXPECT_STREQ(t.GetCommandStr(0), "FileExit");
    EXPECT_STREQ(t.GetCommandName(0), "E&xit");
    // Lookup ignores case.
    EXPECT_EQ(t.FindCommand("fileexit"), 0);
    EXPECT_STREQ(t.GetCommandStr(1), "");
    EXPECT_STREQ(t.GetCommandStr(2), "PointsRegistrationRegisterToCPoints");
    EXPECT_STREQ(t.GetCommandStr(3), "null_command");
    EXPECT_STREQ(t.GetCommandStr(4), "null_command");
    // Rows 3 and 4 share this name because both lack a launcher; the search returns the first.
    EXPECT_EQ(t.FindCommand("null_command"), 3);
    EXPECT_EQ(t.FindCommand("nothing"), -1);
    EXPECT_EQ(t.GetNumCommands(), 9);
    EXPECT_TRUE(t.GetHelpFunction(0) == &CHelpText::Default);

    const std::string menu = platform::test::MenuDump(app.Main());
    EXPECT_NE(menu.find("item \"E&xit\" id=1000 state=0x0 data=1"), std::string::npos) << menu;
    // Row 3 is greyed for want of a launcher although it was added as enabled; row 8 shows the
    // same state because it was added as disabled.
    EXPECT_NE(menu.find("item \"No Launcher\" id=1003 state=0x3"), std::string::npos) << menu;
    EXPECT_NE(menu.find("item \"Disabled\" id=1008 state=0x3"), std::string::npos) << menu;
    EXPECT_NE(menu.find("\"Level2\""), std::string::npos);
    EXPECT_EQ(menu.find("\"Level4\""), std::string::npos); // menu level 3: no development machine
    EXPECT_EQ(menu.find("\"Level5\""), std::string::npos);

    // Level 5 is never shown but runs by its name.
    const int hidden = t.FindCommand("PointsLevel5");
    ASSERT_EQ(hidden, 7);
    t.Execute(hidden);
    EXPECT_EQ(g_plainRuns.load(), 1);

    // Index out of range: reported, pane 1 "Ready".
    VUZ::Window.GetStatusBar().SetPane1("Working...");
    const int before = app.Lines();
    t.Execute(99);
    ASSERT_GT(app.Lines(), before);
    // rfind with position 0 is a prefix test: it gives 0 when the line begins with the text.
    EXPECT_EQ(app.Line(app.Lines() - 1).rfind("Error - ", 0), 0u);
    EXPECT_NE(app.Line(app.Lines() - 1).find("Index out of range"), std::string::npos);
    EXPECT_EQ(app.Pane1(), "Ready");

    // Numbering starts over as well: the next row is 0 again with id 1000.
    t.ResetMenuStart();
    EXPECT_EQ(t.GetNumCommands(), 0);
    t.Item("First", 1, true, 0, nullptr, &Plain);
    EXPECT_EQ(t.FindCommand("First"), 0);
    EXPECT_NE(platform::test::MenuDump(app.Main()).find("item \"First\" id=1000"), std::string::npos);
}

TEST(CommandTranslator, DevelopmentMachineShowsLevel4)
{
    App app("[Application]\nMultiThread=0\nDevelopmentMachine=1\n");
    ASSERT_EQ(app.Start(), 0);
    CCommandTranslator& t = Table();
    EXPECT_EQ(t.GetMenuLevel(), 4);
    const std::string bar = platform::test::MenuDump(app.Main());
    std::string tops;
    // Lines that begin with "popup " are the ones counted, and substr(6) cuts that word and its
    // blank, leaving the quoted title.
    for (const std::string& line : Lines(bar))
        if (line.rfind("popup ", 0) == 0)
            tops += line.substr(6) + " ";
    EXPECT_EQ(tops, "\"&File\" \"&Edit\" \"&View\" \"&Draw\" \"&Points\" \"&Vectors\" \"&Triangles\" \"&Curves\" "
                    "\"&Surfaces\" \"T&ransform\" \"T&ools\" \"&Tests\" \"&Help\" ");
    t.ResetMenuStart();
    t.Item("Level4", 4, true, 0, nullptr, &Plain);
    EXPECT_NE(platform::test::MenuDump(app.Main()).find("\"Level4\""), std::string::npos);
    // Info is global, so the flag is cleared for tests that expect the shorter menu bar.
    Info.SetDevelopmentMachine(false);
}

TEST(CommandTranslator, StandardMenuBar)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    std::string tops;
    for (const std::string& line : Lines(platform::test::MenuDump(app.Main())))
        if (line.rfind("popup ", 0) == 0)
            tops += line.substr(6) + " ";
    EXPECT_EQ(tops, "\"&File\" \"&Edit\" \"&View\" \"&Draw\" \"&Points\" \"&Vectors\" \"&Triangles\" \"&Curves\" "
                    "\"&Surfaces\" \"T&ransform\" \"&Help\" ");
    // Replaces the standard bar instead of adding to it, leaving three popups.
    Table().CreateModellingMenus();
    tops.clear();
    for (const std::string& line : Lines(platform::test::MenuDump(app.Main())))
        if (line.rfind("popup ", 0) == 0)
            tops += line.substr(6) + " ";
    EXPECT_EQ(tops, "\"&File\" \"&Edit\" \"&View\" ");
}

namespace {
// Two tips differ in case alone and must count as duplicates; the two empty ones must not. The
// test therefore expects exactly one report.
void DuplicateTips(CCommandTranslator& t)
{
    t.StartPopup("&Extra");
    t.Item("One", 1, true, 3, "Open a file", &Plain);
    t.Item("Two", 1, true, 4, "OPEN A FILE", &Plain);
    t.Item("Three", 1, true, 5, "", &Plain);
    t.Item("Four", 1, true, 6, "", &Plain);
    t.EndPopup();
}
} // namespace

TEST(CommandTranslator, ToolBarButtonsAndToolTips)
{
    {
        App app;
        // Has to precede Start, which builds the menus through this function.
        CCommandTranslator::SetStandardMenuBuilder(&DuplicateTips);
        ASSERT_EQ(app.Start(), 0);
        int duplicates = 0;
        for (const auto& box : platform::test::MessageBoxLog())
            if (box.text.rfind("Command translator contains duplicate tool tips", 0) == 0) {
                ++duplicates;
                EXPECT_EQ(box.caption, "Note");
                // Compared without case because the report may show either spelling of the tip.
                EXPECT_STRCASEEQ(box.text.c_str(), "Command translator contains duplicate tool tipsopen a file");
            }
        EXPECT_EQ(duplicates, 1);
    }
    TableApp app;
    // Leaves in the log just the boxes raised by the rows below.
    platform::test::ClearMessageBoxLog();
    CCommandTranslator& t = Table();
    t.StartPopup("&Draw");
    // An image number without a tip still makes a button but raises the message box. Image 2
    // appears as image=1 in the dump.
    t.Item("Point", 1, true, 2, nullptr, &Plain);
    // Image 0 means no button, even with a tip.
    t.Item("No Button", 1, true, 0, "A tip", &Plain);
    t.Item("Line", 5, true, 3, "Line tip", &Plain);
    t.EndPopup();
    EXPECT_TRUE(vuz_test::OneMessageBox("Note", "Tool tip missing for function: DrawPoint"));
    const std::string bar = platform::test::ToolbarDump(VUZ::Window.GetToolBar().GetHwnd());
    EXPECT_NE(bar.find("button id=1000 image=1"), std::string::npos) << bar;
    EXPECT_EQ(bar.find("button id=1001"), std::string::npos) << bar;
    EXPECT_EQ(bar.find("button id=1002"), std::string::npos) << bar; // level 5: not shown
    EXPECT_NE(bar.find("tool \"\" id=1000"), std::string::npos) << bar;
}

// Checks the cast to the common handler type and back, first by comparing the member pointers,
// then by a real call through Launch.
TEST(CommandTranslator, HandlersAcrossTwoBases)
{
    // Launchers cast the handler back to the class's member and call it on an object of the class.
    const CCommandHandler handler = MakeHandler<TwoBases>(&TwoBases::Run);
    EXPECT_TRUE(HandlerOf<TwoBases>(handler) == &TwoBases::Run);
    TwoBases::hits = 0;
    TwoBases::lastTag = 0;
    Launch<TwoBases>(handler);
    EXPECT_EQ(TwoBases::hits.load(), 1);
    EXPECT_EQ(TwoBases::lastTag.load(), 7); // the Tag base seen from the right object
}

namespace {
// Types the text and a carriage return into the console ahead of the command, so the answer is
// waiting when the handler asks. The cast keeps characters above 127 from turning negative.
void TypeLine(const App& app, const std::string& line)
{
    for (char c : line + "\r")
        platform::test::Char(static_cast<unsigned char>(c), app.Console());
}
} // namespace

// Runs seven commands with recording on and then compares the script file line by line. Answers
// are typed before the command that asks for them, so the order of TypeLine and Execute must stay.
TEST(CommandTranslator, ExecuteRecordsAndReports)
{
    TableApp app;
    CCommandTranslator& t = Table();
    t.StartPopup("&Points");
    t.StartPopup("Registration");
    t.Item("Register To Surface", 1, true, 0, nullptr, &Launch<TwoBases>,
           MakeHandler<TwoBases>(&TwoBases::AskIterations));
    t.EndPopup();
    t.Item("Broken", 1, true, 0, nullptr, &Launch<TwoBases>, MakeHandler<TwoBases>(&TwoBases::Fail));
    t.Item("Name", 1, true, 0, nullptr, &Launch<TwoBases>, MakeHandler<TwoBases>(&TwoBases::AskName));
    t.EndPopup();
    t.StartPopup("&View");
    t.StartPopup("Scripting");
    t.Item("Record", 1, true, 0, nullptr, &Launch<TwoBases>, MakeHandler<TwoBases>(&TwoBases::Run));
    t.EndPopup();
    t.EndPopup();
    t.StartPopup("&File");
    t.Item("Exit", 1, true, 0, nullptr, &Launch<TwoBases>, MakeHandler<TwoBases>(&TwoBases::Busy));
    t.Item("Import", 1, true, 0, nullptr, &Launch<TwoBases>, MakeHandler<TwoBases>(&TwoBases::ImportName));
    t.EndPopup();
    t.Item("Plain", 1, true, 0, nullptr, &Throws);

    Viewport.SetRecording(true);
    TypeLine(app, "20");
    t.Execute(t.FindCommand("PointsRegistrationRegisterToSurface"));

    const int before = app.Lines();
    // The exception must end inside Execute: it becomes an error line, and pane 1 returns to
    // "Ready". The command is still recorded.
    t.Execute(t.FindCommand("PointsBroken"));
    EXPECT_EQ(app.Line(before), "Error - handler failed");
    EXPECT_EQ(app.Pane1(), "Ready");

    // The handler asks for nothing, so the argument would stay queued for the next command if
    // Execute did not drop it.
    vuz_app.PushArgument("left over");
    t.Execute(t.FindCommand("ViewScriptingRecord"));
    EXPECT_EQ(vuz_app.ArgumentCount(), 0);

    TypeLine(app, "my file.stl");
    t.Execute(t.FindCommand("PointsName"));
    t.Execute(t.FindCommand("FileImport"));
    // An empty answer has to be recorded as a pair of quotes; without them the script line would
    // have no word for the prompt.
    TypeLine(app, "");
    t.Execute(t.FindCommand("PointsName"));

    g_busyDuringRun = -1;
    const int busy = vuz_app.GetBusyCount();
    t.Execute(t.FindCommand("FileExit"));
    // The busy count is one higher while the handler runs and must be back at its old value
    // afterwards.
    EXPECT_EQ(g_busyDuringRun.load(), busy + 1);
    EXPECT_EQ(vuz_app.GetBusyCount(), busy);

    const std::vector<std::string> lines = Lines(app.home.Read(Info.GetScriptFilename()));
    // Seven commands ran but six lines are expected, because ViewScriptingRecord, the recording
    // command itself, is left out of the script.
    ASSERT_EQ(lines.size(), 6u) << app.home.Read(Info.GetScriptFilename());
    EXPECT_EQ(lines[0], "PointsRegistrationRegisterToSurface \"20\"");
    EXPECT_EQ(lines[1], "PointsBroken");
    EXPECT_EQ(lines[2], "PointsName \"my file.stl\"");
    EXPECT_EQ(lines[3], "FileImport \"my file.stl\"");
    EXPECT_EQ(lines[4], "PointsName \"\"");
    EXPECT_EQ(lines[5], "FileExit");
    EXPECT_EQ(SplitWords(lines[2]), (std::vector<std::string>{"PointsName", "my file.stl"}));
    EXPECT_EQ(SplitWords(lines[3]), (std::vector<std::string>{"FileImport", "my file.stl"}));
    EXPECT_EQ(SplitWords(lines[4]), (std::vector<std::string>{"PointsName", ""}));

    // Every word quoted reads back as itself, one word, whatever a shell would make of it; a word
    // no rule carries is no word (its line is not recorded).
    const struct {
        const char* answer;
        // Empty means the answer is refused.
        const char* recorded;
    } kWords[] = {
        {"20", "\"20\""},
        {"tab\there", "\"tab\there\""},
        {"';touch${IFS}PWNED;# view.zod", "\"';touch${IFS}PWNED;# view.zod\""},
        {"a\"b c", ""},
        {"view.zod\nFileRemove x", ""},
        {"\x1b[2J", ""},
    };
    for (const auto& w : kWords) {
        const std::string recorded = CCommandTranslator::RecordedWord(w.answer).GetString();
        EXPECT_EQ(recorded, w.recorded) << w.answer;
        // Accepted words must survive the script runner's splitting as one word equal to the
        // answer; refused ones have nothing to split.
        if (!recorded.empty()) {
            EXPECT_EQ(SplitWords("ViewExport " + recorded), (std::vector<std::string>{"ViewExport", w.answer}));
        }
    }
    Viewport.SetRecording(true);
    // The word rules have no escape for a quote inside a word, so this command runs but is not
    // recorded: the file keeps its six lines and the console gets a warning.
    TypeLine(app, "two\"quotes\"");
    t.Execute(t.FindCommand("PointsName"));
    Viewport.SetRecording(false);
    EXPECT_EQ(Lines(app.home.Read(Info.GetScriptFilename())).size(), 6u);
    EXPECT_EQ(app.Line(app.Lines() - 1).rfind("Warning - PointsName not recorded: an answer holds a double quote", 0),
              0u)
        << app.Line(app.Lines() - 1);

    // A throwing plain row is reported the same way.
    const int plainBefore = app.Lines();
    // This row has no handler member, so the exception comes straight from its launcher.
    t.Execute(t.FindCommand("Plain"));
    EXPECT_EQ(app.Line(plainBefore), "Error - command failed");
}

// Row 0 has a handler and row 1 has none. Help mode and a missing viewport must both hold back row
// 0, so hits stays 0 throughout, while row 1 runs in either state.
TEST(CommandTranslator, WithoutViewportAndInHelpMode)
{
    TableApp app;
    CCommandTranslator& t = Table();
    t.Item("Handler", 1, true, 0, nullptr, &Launch<TwoBases>, MakeHandler<TwoBases>(&TwoBases::Run));
    t.CreateAdditional("Additional", "tip", &Plain);

    // View type 2 is the help mode. No CHelpText exists yet, so the command is reported as an
    // error and pane 1 keeps its text.
    Viewport.SetViewType(2);
    const int before = app.Lines();
    VUZ::Window.GetStatusBar().SetPane1("Working...");
    t.Execute(0);
    EXPECT_EQ(app.Line(before), "Error - Multiple help entities");
    EXPECT_EQ(app.Pane1(), "Working...");
    EXPECT_EQ(TwoBases::hits.load(), 0);
    t.Execute(1); // no handler: runs in help mode too
    EXPECT_EQ(g_plainRuns.load(), 1);

    {
        // Execute finds the entity without being given it. With exactly one present, running row 0
        // selects that row's help page instead of calling the handler.
        CHelpText* help = new CHelpText;
        help->Unlock();
        t.Execute(0);
        EXPECT_EQ(help->GetCommandIndex(), 0);
        EXPECT_TRUE(help->GetPage() == &CHelpText::Default);
        EXPECT_EQ(TwoBases::hits.load(), 0);
        delete help;
    }
    Viewport.SetViewType(0);

    // Without a viewport the handler row is skipped, yet pane 1 still ends at "Ready".
    Viewport.Uninitialise();
    t.Execute(0);
    EXPECT_EQ(TwoBases::hits.load(), 0);
    EXPECT_EQ(app.Pane1(), "Ready");
    t.Execute(1);
    EXPECT_EQ(g_plainRuns.load(), 2);
    // Restores the global viewport before the TableApp destructor uses it.
    Viewport.Initialise();
}
