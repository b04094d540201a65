#include "VUZ/Commands/Import/tests/import_test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include "VUZ/Commands/Import/ScriptReader.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Operation.h"

using namespace VUZ;
using namespace import_test;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

struct ScriptFixture : ::testing::Test {
    CommandHarness h;
    void SetUp() override
    {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        platform::test::ClearMessageBoxLog();
        std::filesystem::current_path(h.home.path);
        Viewport.SetAnnotationText(CZPK_String(""));
    }
    void TearDown() override { EXPECT_TRUE(WaitForScripts()); }
    std::string Path(const char* name) const { return h.home.File(name); }
    // Starts the script through the file door (an object its thread owns) and waits for its end.
    void Run(const char* name, const std::string& text)
    {
        WriteText(Path(name), text);
        ImportFile(Path(name));
        ASSERT_TRUE(WaitForScripts());
    }
    static std::string Title() { return Viewport.GetAnnotationText().GetString(); }
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> out;
        for (const auto& b : platform::test::MessageBoxLog())
            out.push_back(b.caption + ": " + b.text);
        return out;
    }
};

} // namespace

TEST(ScriptWords, QuotesBlanksAndTabs)
{
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"FileImport \"my part.stl\"", {"FileImport", "my part.stl"}},
        {"a\t b  c", {"a", "b", "c"}},
        {"x \"\" y", {"x", "", "y"}},
        {"x \"ab\"cd", {"x", "ab", "cd"}},
        {"x \"not closed", {"x", "not closed"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitScriptWords(c.line), c.words) << c.line;
}

TEST(ScriptLines, SkippedCutAndLast)
{
    const std::string longLine = "Sleep " + std::string(1200, '1');
    std::istringstream in("  'comment\n\nab\n\t Quit\r\nSleep 5\n" + longLine + "\nReDraw\n");
    CScriptReader reader(in);
    std::vector<std::string> words;
    std::vector<std::vector<std::string>> lines;
    while (reader.NextLine(&words))
        lines.push_back(words);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"Quit"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"Sleep", "5"}));
    EXPECT_TRUE(reader.TooLong()); // the long line ends the script, none of it runs
    EXPECT_EQ(reader.LineNumber(), 6);

    std::istringstream exact(std::string(999, 'x') + "\nReDraw");
    CScriptReader r2(exact);
    ASSERT_TRUE(r2.NextLine(&words));
    ASSERT_TRUE(r2.NextLine(&words));
    EXPECT_EQ(words, std::vector<std::string>{"ReDraw"}); // a last line without a line feed runs
    EXPECT_FALSE(r2.NextLine(&words));
    EXPECT_FALSE(r2.TooLong());
}

TEST_F(ScriptFixture, RunsOnItsOwnThreadAndEnds)
{
    WriteText(Path("one.csf"), "SetSleepInterval 0\nDrawSetTitleText Upper\nQuit\nDrawSetTitleText Lower\n");
    const int live = CImport::LiveCount();
    ImportFile(Path("one.csf"));
    EXPECT_TRUE(vuz_app.IsScriptRunning() || Title() == "Upper"); // Import does not wait for it
    ASSERT_TRUE(WaitForScripts(live));
    EXPECT_EQ(Title(), "Upper");
    EXPECT_FALSE(vuz_app.IsScriptRunning());
    EXPECT_EQ(CImport::LiveCount(), live);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ScriptFixture, LinesThatDoNothing)
{
    struct Case {
        const char* text;
    } cases[] = {{""}, {"' only a comment\n   'another\n"}, {"zz\n"}, {"SetSleepInterval 0\nFileCompare a.png\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CommandHarness::ClearOutput();
        Run("quiet.csf", c.text);
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(CommandHarness::Errors().empty());
        EXPECT_EQ(CommandHarness::Texts(), Lines{"Reading file: " + Path("quiet.csf")});
    }
}

TEST_F(ScriptFixture, SleepInAnyCase)
{
    const auto start = std::chrono::steady_clock::now();
    Run("sleep.csf", "sleep 100\n");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(ScriptFixture, QuotedImportAndUnknownCommand)
{
    WriteFixture(Path("my part.stl"), "stl");
    Run("quoted.csf", "SetSleepInterval 0\nFileImport \"my part.stl\"\nBogusCommand 1\nDrawSetTitleText Late\n");
    EXPECT_EQ(CountOf<CTriangulation>(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Note: Unknown command in import script - BogusCommand (line 3 of "
                                                "quoted.csf)"});
    EXPECT_EQ(Title(), "");
}

TEST_F(ScriptFixture, ShortKeywordLineIsReported)
{
    Run("short.csf", "SetSleepInterval 0\nSimLButtonD 1 2\nDrawSetTitleText Late\n");
    EXPECT_EQ(CommandHarness::Errors().size(), 1u);
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(vuz_app.IsScriptRunning());
}

namespace {

struct Presses : COperation {
    struct Event {
        int x, y;
        CPoint3f p, d;
    };
    std::vector<Event> downs, ups;
    bool LButtonDown(int x, int y, CPoint3f p, CPoint3f d) override
    {
        downs.push_back({x, y, p, d});
        return false;
    }
    bool LButtonUp(int x, int y, CPoint3f p, CPoint3f d) override
    {
        ups.push_back({x, y, p, d});
        return false;
    }
};

} // namespace

TEST_F(ScriptFixture, ReplayedPressesGetThePickLine)
{
    Run("none.csf", "SimLButtonD 1 2 3\n");
    EXPECT_TRUE(CommandHarness::Errors().empty());

    auto* op = COperation::Launch<Presses>();
    Run("press.csf", "SimLButtonD 1 2 3\nSimLButtonU 1 2 3\n");
    ASSERT_EQ(op->downs.size(), 1u);
    ASSERT_EQ(op->ups.size(), 1u);
    int x = 0, y = 0;
    Viewport.GetOrientation().GetXYfromPoint(CPoint3f(1, 2, 3), &x, &y);
    const Presses::Event& d = op->downs[0];
    EXPECT_LE(std::abs(d.x - x), 1);
    EXPECT_LE(std::abs(d.y - y), 1);
    CPoint3f p(0.0f), dir(0.0f);
    Viewport.GetOrientation().GetNormThroughXY(d.x, d.y, &p, &dir);
    EXPECT_EQ(d.p.x, p.x);
    EXPECT_EQ(d.d.z, dir.z);
    EXPECT_EQ(op->ups[0].x, d.x);
    EXPECT_EQ(op->ups[0].y, d.y);
    COperation::DestroyCurrent();
}

TEST_F(ScriptFixture, ScriptImportsScriptInItsOwnFolder)
{
    std::filesystem::create_directories(Path("sub"));
    WriteFixture(Path("sub/inner.stl"), "stl");
    WriteFixture(Path("outer.dat"), "dat");
    WriteText(Path("sub/inner.csf"), "SetSleepInterval 0\nFileImport inner.stl\n");
    h.Make<CVector>(); // deleted by the inner script's reset
    Run("outer.csf", "SetSleepInterval 0\nFileImport sub/inner.csf\nFileImport outer.dat\n");
    EXPECT_EQ(CountOf<CVector>(), 0);
    EXPECT_EQ(CountOf<CTriangulation>(), 1);
    EXPECT_EQ(CountOf<CPointSet>(), 1);
    EXPECT_EQ(std::filesystem::current_path(), h.home.path);
}

TEST_F(ScriptFixture, SystemIsOffUnlessSetAndNeverAShell)
{
    WriteIniLong(IniKey::ScriptSystemCommands, 0);
    Run("sys.csf", "System \"printf %s a;b\"\n");
    EXPECT_EQ(CommandHarness::Warnings(), Lines{"System command disabled: printf %s a;b"});

    WriteIniLong(IniKey::ScriptSystemCommands, 1);
    const std::string out = Path("stdout.txt");
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 1);
    ::close(file);
    Run("sys.csf", "System \"printf %s a;b\"\n");
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    WriteIniLong(IniKey::ScriptSystemCommands, 0);
    EXPECT_EQ(ReadText(out), "a;b");
}

TEST_F(ScriptFixture, FileRemoveKeepsToTheScriptsFolderUnlessSet)
{
    // The script runs in work/; "../" and a link out of it lead to files it may not remove.
    for (const char* dir : {"work/sub", "other"})
        std::filesystem::create_directories(Path(dir));
    std::filesystem::create_directory_symlink(Path("other"), Path("work/link"));
    const char* outside[] = {"sentinel.txt", "other/abs.txt", "other/linked.txt"};
    for (const char* f : outside)
        WriteText(Path(f), "x");
    WriteText(Path("work/sub/mine.txt"), "x");
    std::filesystem::current_path(Path("work"));
    const std::string script = "FileRemove ../sentinel.txt\nFileRemove \"" + Path("other/abs.txt") +
                               "\"\nFileRemove link/linked.txt\nFileRemove sub/../sub/mine.txt\nFileRemove missing.txt\n";
    Run("work/rm.csf", script);
    for (const char* f : outside)
        EXPECT_TRUE(std::filesystem::exists(Path(f))) << f;
    EXPECT_FALSE(std::filesystem::exists(Path("work/sub/mine.txt")));
    EXPECT_EQ(CommandHarness::Warnings(),
              (Lines{"FileRemove outside the script's folder refused: ../sentinel.txt",
                     "FileRemove outside the script's folder refused: " + Path("other/abs.txt"),
                     "FileRemove outside the script's folder refused: link/linked.txt"}));

    CommandHarness::ClearOutput();
    WriteIniLong(IniKey::ScriptFileRemoveAnywhere, 1);
    Run("work/rm.csf", script);
    WriteIniLong(IniKey::ScriptFileRemoveAnywhere, 0);
    for (const char* f : outside)
        EXPECT_FALSE(std::filesystem::exists(Path(f))) << f;
    EXPECT_TRUE(CommandHarness::Warnings().empty());
    EXPECT_TRUE(CommandHarness::Errors().empty());
}

TEST(ScriptEnd, PausedScriptEndsWithTheApplicationAndExitEndsIt)
{
    {
        shell_test::App app;
        ASSERT_EQ(app.Start(), 0);
        WriteText(app.home.File("pause.csf"), "Pause\nDrawSetTitleText Late\n");
        ImportFile(app.home.File("pause.csf"));
        app.End();
        EXPECT_FALSE(vuz_app.IsScriptRunning());
        EXPECT_EQ(CImport::LiveCount(), 0);
    }
    {
        shell_test::App app;
        ASSERT_EQ(app.Start(), 0);
        WriteText(app.home.File("exit.csf"), "SetSleepInterval 0\nExit\n");
        ImportFile(app.home.File("exit.csf"));
        app.Run(); // ends on the script's quit
        EXPECT_FALSE(vuz_app.IsScriptRunning());
        EXPECT_FALSE(platform::win::IsWindow(app.Main()));
    }
}
