/*
 * Starts the application inside the test process, runs its loop and shutdown, and checks what is
 * left: command window lines, entries of halvo.ini, windows, layers and message boxes. App.Start
 * calls InitialiseApplication; App.End and App.Run go through the message loop and the shutdown.
 * The application's state is global, so repeated cases sit in scopes of their own and one App is
 * gone before the next is made. Forced failures, queued answers and menu builders must be set
 * before the call that meets them. The command history outlives the shutdown and is cleared by the
 * next App.
 */
#include <functional>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Library.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/VUZ_Core.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/com/com_init.h"
#include "platform/ini/ini_file.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

using namespace VUZ;
using shell_test::App;

namespace {

// The names that an import of the command line refused for want of a folder, in order: the
// start of a job, so the refusal is the line that stops it.
std::vector<std::string> ImportRefusals(const App& app)
{
    const std::string head = "Error - nothing was imported from ";
    const std::string tail = ": its name gives no folder; the job stops";
    std::vector<std::string> names;
    for (int i = 0; i < app.Lines(); ++i) {
        // Line returns by value; binding it to a const reference keeps the string alive for the
        // pass.
        const std::string& line = app.Line(i);
        // The length test must come before compare: a line of the head alone is shorter than the
        // tail, so the subtraction would wrap and compare would throw. The strict comparison also
        // leaves at least one character for the name.
        if (line.rfind(head, 0) == 0 && line.size() > head.size() + tail.size() &&
            line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            names.push_back(line.substr(head.size(), line.size() - head.size() - tail.size()));
    }
    return names;
}

// Every "section/key=value" of a file, in file order.
std::vector<std::string> Entries(const std::string& path)
{
    platform::ini::Document doc;
    platform::ini::Load(path.c_str(), doc);
    std::vector<std::string> out;
    for (const std::string& section : doc.Sections())
        for (const std::string& key : doc.Keys(section.c_str())) {
            std::string value;
            doc.Find(section.c_str(), key.c_str(), &value);
            out.push_back(section + "/" + key + "=" + value);
        }
    return out;
}

// Linux keeps the nice value per thread, so this asks by the id of the calling thread; called from
// another thread it gives that thread's value.
int Nice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); }

// Never reset: the two runs of TestRunFailsOrEnds expect 1 and then 2.
std::atomic<int> g_testRuns{0};
std::atomic<bool> g_testFails{false};

// Stands in for the test suite. ProcessCommandLine sets TestFailureCount to 0 just before it
// executes the command, so an increment made here is what it finds afterwards.
void RunAllTests()
{
    ++g_testRuns;
    if (g_testFails.load())
        ++TestFailureCount;
}

// The run-all row runs this row in place of the suite.
void BuildTestMenu(CCommandTranslator& t)
{
    t.StartPopup("StartupProbe");
    // The range is half open: first is the command count before the Item call and end the count
    // after it, so it covers just what that call added.
    TestRanges.all.first = t.GetNumCommands();
    t.Item("RunAllTests", 4, true, 0, nullptr, &RunAllTests);
    TestRanges.all.end = t.GetNumCommands();
    t.EndPopup();
}

} // namespace

// The empty ini text leaves no halvo.ini, so this start runs on the defaults, multi-threading
// included, unlike the tests that use App's own default text.
TEST(Startup, FreshHomeStartsAndShutsDown)
{
    App app("");
    // The check counter belongs to the process, so the test compares with its value before the
    // start.
    const int checks = vuz_core.GetCheckCount();
    ASSERT_EQ(app.Start(), 0);
    EXPECT_TRUE(platform::win::IsWindow(app.Main()));
    EXPECT_STREQ(platform::win::GetClassNameOf(app.Main()), "VUZ_3D");
    EXPECT_NE(app.Console(), nullptr);
    EXPECT_NE(vuz_app.GetMenu(), nullptr);
    EXPECT_TRUE(Viewport.ViewportExists());

    // These entries come from the start itself, as the folder had no file. Within Application they
    // follow the order in which InitialiseApplication and its helpers read the settings, so a
    // setting added or a read moved there can change this list.
    const std::vector<std::string> expected = {
        "RuntimeTests/DumpVUV=1",
        "Application/DevelopmentMachine=0",
        "Application/ErrorScalePrecision=3",
        "Application/ErrorScaleExponential=0",
        "Application/SingleInst=0",
        "Application/MultiThread=1",
        "Application/RecycleCount=10",
        "Viewport/SwitchZoom=0",
        "BackgroundColour/ColourBottomR=0.1",
        "BackgroundColour/ColourBottomG=0.1",
        "BackgroundColour/ColourBottomB=0.1",
        "BackgroundColour/ColourTopR=0.4",
        "BackgroundColour/ColourTopG=0.4",
        "BackgroundColour/ColourTopB=0.4",
    };
    EXPECT_EQ(Entries(app.home.File("halvo.ini")), expected);

    CLayer* current = CLayer::GetCurrentLayer();
    CLayer* recycler = CLayer::GetRecycleLayer();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(recycler, nullptr);
    EXPECT_NE(current, recycler);
    EXPECT_STREQ(recycler->GetName().GetString(), "recycler");
    EXPECT_FALSE(recycler->IsVisible());
    // The limit is the RecycleCount entry of the list above, passed on by CreateLayers.
    EXPECT_EQ(recycler->GetMaxEntityCount(), 10);
    // CreateLayers unlocks both layers as their creator; a lock left here would mean that step was
    // missed.
    EXPECT_EQ(current->LockedBy(), nullptr);
    EXPECT_EQ(recycler->LockedBy(), nullptr);

    ASSERT_GE(app.Lines(), 2);
    EXPECT_EQ(app.Line(0), Info.GetApplicationName());
    EXPECT_EQ(app.Line(1), Info.GetBuildTimeDate());
    EXPECT_EQ(CImport::LiveCount(), 0);

    // Ended by hand so that the state after the shutdown can be checked while the home folder
    // still exists. The destructor calls End again, which returns at once because running is
    // false.
    app.End();
    EXPECT_EQ(vuz_app.GetMenu(), nullptr);
    EXPECT_FALSE(Viewport.ViewportExists());
    EXPECT_EQ(Window.GetCommandWindow().GetHwnd(), nullptr);
    // Shutdown makes one memory check, into the home folder; the check gets the path, yet no file
    // is expected there.
    EXPECT_EQ(vuz_core.GetCheckCount(), checks + 1);
    EXPECT_EQ(vuz_core.GetLastCheckPath(), app.home.File("memory_leakage.txt"));
    EXPECT_FALSE(app.home.Exists("memory_leakage.txt"));
    EXPECT_EQ(platform::win::GetLiveWindowCount(), 0);
}

// A precision outside 0 to 16 becomes 3. The range test casts to unsigned, so -1 turns into
// 4294967295 and fails it just as 17 does, while 16 is kept. Any non-zero number switches a flag
// on, as the 2 for ErrorScaleExponential shows, and a missing MultiThread counts as on.
TEST(Startup, SettingsReadAtStart)
{
    struct Case {
        const char* ini;
        int precision;
        // What halvo.ini holds after the start: the corrected value, so 17 in the file has become
        // 3.
        const char* storedPrecision;
        bool exponential;
        bool multiThread;
    } cases[] = {
        {"[Application]\nErrorScalePrecision=17\n", 3, "3", false, true},
        {"[Application]\nErrorScalePrecision=-1\n", 3, "3", false, true},
        {"[Application]\nErrorScalePrecision=16\nErrorScaleExponential=2\n", 16, "16", true, true},
        {"[Application]\nErrorScalePrecision=25\nMultiThread=0\n", 3, "3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        App app(c.ini);
        ASSERT_EQ(app.Start(), 0);
        EXPECT_EQ(Viewport.GetErrorScale().GetPrecision(), c.precision);
        EXPECT_EQ(Viewport.GetErrorScale().IsErrorExponential(), c.exponential);
        EXPECT_EQ(vuz_app.IsMultiThread(), c.multiThread);
        char buf[32];
        // Asks the file rather than the running application; with the empty default a missing key
        // cannot pass for a stored value.
        platform::ini::GetPrivateProfileStringA("Application", "ErrorScalePrecision", "", buf, sizeof buf,
                                                app.home.File("halvo.ini").c_str());
        EXPECT_STREQ(buf, c.storedPrecision);
        ASSERT_GE(app.Lines(), 2);
        // The notice follows the two lines with the application's name and build time, so it has
        // index 2. Without it a third line may or may not exist, and then just its text is ruled
        // out.
        if (!c.multiThread) {
            ASSERT_GE(app.Lines(), 3);
            EXPECT_EQ(app.Line(2), "NB: Application running in single-threaded mode.");
        } else if (app.Lines() > 2) {
            EXPECT_NE(app.Line(2), "NB: Application running in single-threaded mode.");
        }
    }
}

TEST(Startup, WindowClassFailureRefusesTheStart)
{
    App app;
    platform::test::FailNextRegisterClass(1);
    // InitialiseApplication gives up before it creates a window. App.running stays false, so the
    // destructor runs neither loop nor shutdown.
    EXPECT_EQ(app.Start(), 1);
    EXPECT_EQ(vuz_app.GetMainHwnd(), nullptr);
}

TEST(LibraryLoad, PriorityComAndFailure)
{
    struct Case {
        bool failCom;
        int errors;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failCom);
        vuz_test::OutputCapture capture;
        platform::test::ResetCoSecurity();
        int before = 0, after = 0, comCount = 0;
        // The load step changes the priority and COM state of the thread that calls it. A thread
        // of its own keeps both away from the test's thread, and the values are read inside it
        // because they belong to it.
        std::thread loader([&] {
            before = Nice();
            if (c.failCom)
                platform::test::FailNextCoInitialize(platform::com::E_FAIL);
            detail::RunLibraryLoadStep();
            after = Nice();
            comCount = platform::com::InitCount();
            platform::com::CoUninitialize();
        });
        loader.join();
        // The step raises the nice value by one, from 0 to 1 for instance; 19 is the highest there
        // is, so a thread already there stays at 19.
        EXPECT_EQ(after, std::min(before + 1, 19));
        EXPECT_EQ(comCount, c.failCom ? 0 : 1);
        int errors = 0;
        for (const std::string& d : capture.debug)
            errors += d == "COM initialise error";
        EXPECT_EQ(errors, c.errors);
    }
}

TEST(CommandLine, RuntimeTestsAndImports)
{
    {
        // Inside a longer text: the development flag and an import of the whole text.
        App app;
        // App's ini text does not set the flag either, so after the start it can be true just
        // because the command line contains runtime_tests.
        Info.SetDevelopmentMachine(false);
        // The start looks for runtime_tests anywhere in the line, but ProcessCommandLine runs the
        // tests on an exact match alone. This text is therefore taken as a file name, and its
        // refusal does not fail the start.
        ASSERT_EQ(app.Start("x runtime_tests y"), 0);
        EXPECT_TRUE(Info.IsDevelopmentMachine());
        // Imported through the file door: a name without a folder is refused.
        EXPECT_EQ(ImportRefusals(app), (std::vector<std::string>{"x runtime_tests y"}));
        EXPECT_EQ(CImport::LiveCount(), 0);
    }
    {
        // The exact text without a test command.
        App app;
        vuz_test::OutputCapture capture;
        // Nothing is started here: an empty line returns false before a command is looked up or a
        // file imported.
        EXPECT_TRUE(ProcessCommandLine("") == false);
        EXPECT_TRUE(ImportRefusals(app).empty());
    }
    {
        // Without the test menu (not a development machine) the run-all row is missing.
        App app;
        ASSERT_EQ(app.Start(), 0);
        // After the warning ProcessCommandLine goes on to import the text as a file name, which
        // explains the refusal expected below. False means that no quit is asked for.
        EXPECT_FALSE(ProcessCommandLine("runtime_tests"));
        bool warned = false;
        for (int i = 0; i < app.Lines(); ++i)
            warned |= app.Line(i) == "Warning - Command not found - TestsRUNALLTESTS";
        EXPECT_TRUE(warned);
        EXPECT_EQ(ImportRefusals(app), (std::vector<std::string>{"runtime_tests"}));
    }
}

TEST(CommandLine, TestRunFailsOrEnds)
{
    // Must come before Start, which creates the command translator.
    CCommandTranslator::SetStandardMenuBuilder(&BuildTestMenu);
    {
        g_testFails = true;
        App app;
        // The tests run within Start. Failures bring up a message box and leave the application
        // open, so the start still returns 0.
        ASSERT_EQ(app.Start("runtime_tests"), 0);
        EXPECT_EQ(g_testRuns.load(), 1);
        EXPECT_GT(TestFailureCount.load(), 0);
        const auto boxes = platform::test::MessageBoxLog();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Note");
        EXPECT_EQ(boxes[0].text, "Test failures encountered");
        EXPECT_TRUE(ImportRefusals(app).empty());
    }
    // The destructor of the App above took the menu builder away; without this line the second run
    // would find no test command.
    CCommandTranslator::SetStandardMenuBuilder(&BuildTestMenu);
    {
        g_testFails = false;
        App app;
        ASSERT_EQ(app.Start("runtime_tests"), 0);
        EXPECT_EQ(g_testRuns.load(), 2);
        EXPECT_EQ(TestFailureCount.load(), 0);
        // The quit is posted before the loop: it ends by itself.
        app.Run();
        EXPECT_TRUE(platform::test::MessageBoxLog().empty());
        EXPECT_FALSE(platform::win::IsWindow(app.Main()));
    }
}

TEST(SingleInstance, HandOverToTheRunningWindow)
{
    // The first start checks nothing: other processes' windows of the class may be about.
    App app;
    ASSERT_EQ(app.Start(), 0);
    CIni::SetLong("halvo", "Application", "SingleInst", 1);
    HWND first = app.Main();
    // Minimised so that the hand-over has to restore the window as well as bring it to the front.
    platform::win::ShowWindow(first, platform::win::SW_MINIMIZE);

    // An empty line only activates the running instance.
    EXPECT_EQ(InitialiseApplication(nullptr, nullptr, "", 1), 1);
    EXPECT_FALSE(platform::win::IsIconic(first));
    EXPECT_EQ(platform::win::GetForegroundWindow(), first);
    EXPECT_TRUE(ImportRefusals(app).empty());

    // The running instance imports it through the file door.
    EXPECT_EQ(InitialiseApplication(nullptr, nullptr, "model.stl", 1), 1);
    // The text travels by SendMessage, which returns after the window has handled it, so the
    // refusal is already in the history.
    EXPECT_EQ(ImportRefusals(app), (std::vector<std::string>{"model.stl"}));
    EXPECT_EQ(CImport::LiveCount(), 0);
    // The second start returned before creating a window, so the first one is still the
    // application's.
    EXPECT_EQ(vuz_app.GetMainHwnd(), first);
}

TEST(MessageLoop, BusyQuestion)
{
    {
        // Busy counter at 0: no question.
        App app;
        ASSERT_EQ(app.Start(), 0);
        app.End();
        EXPECT_TRUE(platform::test::MessageBoxLog().empty());
    }
    {
        // No keeps the loop running without a window until the counter is back at 0.
        App app;
        ASSERT_EQ(app.Start(), 0);
        // Raised before End, so that the quit finds the application busy and the question is
        // asked.
        vuz_app.IncrementBusyCount();
        platform::test::PushAnswer("No");
        // End blocks in the message loop, so the counter has to fall from another thread. The
        // worker waits for the logged box, as an earlier decrement would mean no question.
        // MessageLoop reads the counter again after noting the refusal, in case it reached 0
        // meanwhile.
        std::thread worker([] {
            while (platform::test::MessageBoxLog().empty())
                platform::win::Sleep(5);
            vuz_app.DecrementBusyCount();
        });
        app.End();
        worker.join();
        const auto boxes = platform::test::MessageBoxLog();
        // A single box: once the counter is back at 0 the loop ends without asking again.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "The application is busy - are you sure you want to exit?");
        EXPECT_EQ(boxes[0].caption, "Note");
        EXPECT_EQ(boxes[0].answer, "No");
        EXPECT_EQ(vuz_app.GetBusyCount(), 0);
    }
    {
        App app;
        ASSERT_EQ(app.Start(), 0);
        vuz_app.IncrementBusyCount();
        platform::test::PushAnswer("Yes");
        app.End();
        EXPECT_EQ(platform::test::MessageBoxLog().size(), 1u);
        // Yes ended the loop with the counter still at 1. The counter outlives this App, so it is
        // put back for later tests.
        vuz_app.DecrementBusyCount();
    }
}

TEST(Shutdown, WaitsForTheScript)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    vuz_app.SetScriptRunning(true);
    auto waits = [] {
        int n = 0;
        CZPK_CommandWindow& cw = Window.GetCommandWindow();
        for (int i = 0; i < cw.GetHistoryCount_Command(); ++i)
            n += std::string(cw.GetHistory_Command(i).GetString()) == "Waiting for script to complete.";
        return n;
    };
    // Started before End, which does not return while the script flag is set.
    std::thread script([&] {
        // Shutdown waits in passes of 100 ms and shows the line on one pass in ten, so the second
        // comes about a second after the first. The flag falls within milliseconds of it, long
        // before a third is due. The pass counter runs on between shutdowns, so the first line may
        // be some passes late.
        while (waits() < 2)
            platform::win::Sleep(5);
        vuz_app.SetScriptRunning(false);
    });
    app.End();
    script.join();
    EXPECT_EQ(waits(), 2);
}

TEST(Batch, ClosesOnceIdle)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    // A paused script keeps the window until it is stopped, at the third idle pass.
    app.home.Write("long.csf", "Pause\n");
    ImportFile(app.home.File("long.csf"));
    int passes = 0;
    bool closedEarly = false;
    // Static because the lambda given to SetIdleHook captures nothing and can still name it. It
    // refers to the test's local variables, so the idle hook must be removed before they go.
    static std::function<void()> hook;
    hook = [&] {
        ++passes;
        const bool mayClose = passes > 3;
        // While the script lives, CloseWhenIdle posts an empty message, which wakes the loop and
        // so leads to the next pass.
        CloseWhenIdle();
        if (!mayClose && !platform::win::IsWindow(app.Main()))
            closedEarly = true;
        // Stopped after this pass has made its call, so the window can close at the fourth pass at
        // the earliest.
        if (passes == 3)
            CImport::StopAll();
    };
    platform::win::SetIdleHook([] { hook(); });
    app.Run();
    platform::win::SetIdleHook(nullptr);
    EXPECT_FALSE(closedEarly);
    EXPECT_GE(passes, 4);
    EXPECT_EQ(CImport::LiveCount(), 0);
}

TEST(AppObject, ArgumentsAndExports)
{
    App app;
    EXPECT_EQ(vuz_app.ArgumentCount(), 0);
    // Popping with no argument left throws instead of returning an empty string.
    const auto thrown = vuz_test::Catch([] { vuz_app.PopArgument(); });
    EXPECT_TRUE(thrown.thrown);
    EXPECT_EQ(thrown.reason, ZPK_NULL_PARAMETER);
    vuz_app.PushArgument("a");
    vuz_app.PushArgument("b");
    // Arguments come out in the order they went in: a before b.
    EXPECT_STREQ(vuz_app.PopArgument().GetString(), "a");
    EXPECT_EQ(vuz_app.ArgumentCount(), 1);
    // Takes out b, so that the global application object is left without arguments.
    vuz_app.PopArgument();

    // No translator: the exports do nothing.
    ASSERT_EQ(vuz_app.GetMenu(), nullptr);
    char name[] = "&Extra";
    VUZ_StartPopupMenu(name);
    VUZ_AddSeparator();
    VUZ_EndPopupMenu();
    VUZ_ExecuteCommand(0);
    EXPECT_EQ(vuz_app.FindCommand("x"), -1);

    ASSERT_EQ(app.Start(), 0);
    // Static so that the handler, a lambda without captures, can reach it.
    static std::atomic<int> calls{0};
    char label[] = "Do It";
    char tip[] = "tip";
    VUZ_StartPopupMenu(name);
    VUZ_InstallHandler(label, tip, [] { ++calls; });
    VUZ_EndPopupMenu();
    // The command's name joins the popup's and the item's without ampersand and space: &Extra and
    // Do It give ExtraDoIt.
    const int index = vuz_app.FindCommand("ExtraDoIt");
    ASSERT_GE(index, 0);
    VUZ_ExecuteCommand(index);
    EXPECT_EQ(calls.load(), 1);
}

TEST(AppObject, PerformanceMonitorCounters)
{
    CPerformanceMonitor monitor;
    EXPECT_EQ(monitor.GetCounterCount(), 3);
    const auto paths = platform::win::PdhCounterPaths(monitor.GetQuery());
    ASSERT_EQ(paths.size(), 3u);
    // The four backslashes in the source are two in the string, the start of a counter path that
    // names its computer.
    const std::string prefix = std::string("\\\\") + Info.GetCompName();
    EXPECT_EQ(paths[0], prefix + "\\Processor(_Total)\\% Processor Time");
    EXPECT_EQ(paths[1], prefix + "\\Memory\\Committed Bytes");
    EXPECT_EQ(paths[2], prefix + "\\Memory\\Available Bytes");
}
