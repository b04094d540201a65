/*
 * Tests the global output channel: text calls, notifications, capture and replay, the beep and the
 * debug file. A formatted text goes to its installed handler or, without one, to standard output
 * and the debugger, whose text the tests read from standard error. The handlers here are plain
 * functions that append to g_received or raise counters, so a test clears those before it looks at
 * them. The fixture copies Output before each test and restores it afterwards, which keeps
 * installed handlers from reaching other tests. Beep's tick and sound functions are set apart from
 * Output, and the tests reset them themselves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/win/win_test.h"

using namespace VUZ;

namespace {

std::vector<std::string> g_received;

void Record(CZPK_String text) { g_received.emplace_back(text.GetString()); }

// Leaves the global channel as the test found it.
class OutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = Output;
        g_received.clear();
    }
    void TearDown() override { Output = m_saved; }

    CZPK_Output m_saved;
};

// Reads in binary mode so that line ends are compared as written. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pairs a text call with the function that installs its handler, as member pointers, so that one
// loop can put all the text calls through the same checks.
struct TextOperation {
    const char* name;
    bool (CZPK_Output::*emit)(const char*, ...);
    void (CZPK_Output::*install)(CZPK_Output::TextHandler);
    // The answer expected when no handler is installed: only DebugStatus still returns true then.
    bool alwaysTrue;
};

const TextOperation kTextOperations[] = {
    {"ShowText", &CZPK_Output::ShowText, &CZPK_Output::InstallCallback_ShowText, false},
    {"Warning", &CZPK_Output::Warning, &CZPK_Output::InstallCallback_Warning, false},
    {"Error", &CZPK_Output::Error, &CZPK_Output::InstallCallback_Error, false},
    {"DebugOut", &CZPK_Output::DebugOut, &CZPK_Output::InstallCallback_DebugOut, false},
    {"TestOut", &CZPK_Output::TestOut, &CZPK_Output::InstallCallback_Test, false},
    {"DebugStatus", &CZPK_Output::DebugStatus, &CZPK_Output::InstallCallback_DebugStatus, true},
};

} // namespace

TEST_F(OutputTest, TextWithoutHandlerGoesToStandardOutputAndDebugger)
{
    for (const TextOperation& op : kTextOperations) {
        SCOPED_TRACE(op.name);
        (Output.*op.install)(nullptr);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool handled = (Output.*op.emit)("%d", 5);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string debugger = testing::internal::GetCapturedStderr();
        // The return value tells whether a handler took the text, DebugStatus excepted. The line
        // end is added on the way to the two streams and is not part of the text.
        EXPECT_EQ(handled, op.alwaysTrue);
        EXPECT_EQ(out, "5\n");
        EXPECT_EQ(debugger, "5\n");
    }
}

TEST_F(OutputTest, TextWithHandlerReachesOnlyTheHandler)
{
    for (const TextOperation& op : kTextOperations) {
        SCOPED_TRACE(op.name);
        g_received.clear();
        (Output.*op.install)(Record);
        testing::internal::CaptureStdout();
        const bool handled = (Output.*op.emit)("%s-%d", "n", 5);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(handled);
        // A handler gets the text without a line end, and exactly once.
        ASSERT_EQ(g_received.size(), 1u);
        EXPECT_EQ(g_received[0], "n-5");
        (Output.*op.install)(nullptr);
    }
}

TEST_F(OutputTest, LongTextIsCutAtTheBuffer)
{
    const std::string longText(10000, 'x');
    Output.InstallCallback_Warning(Record);
    Output.Warning("%s", longText.c_str());
    ASSERT_EQ(g_received.size(), 1u);
    // One place of the buffer goes to the terminating null, so one character less than its size
    // survives.
    EXPECT_EQ(g_received[0], std::string(CZPK_Output::kTextBufferSize - 1, 'x'));

    Output.InstallCallback_Warning(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Output.Warning("%s", longText.c_str());
    const std::string debugger = testing::internal::GetCapturedStderr();
    // The line end is added after the cut, so even a shortened text ends its line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(CZPK_Output::kTextBufferSize - 1, 'x') + "\n");
    EXPECT_EQ(debugger, std::string(CZPK_Output::kTextBufferSize - 1, 'x') + "\n");
}

namespace {
int g_redraws, g_layerChanges, g_steps, g_removes;
int32_t g_bar[3];
void CountRedraw() { ++g_redraws; }
void CountLayerChange() { ++g_layerChanges; }
void CountStep() { ++g_steps; }
void CountRemove() { ++g_removes; }
void RecordBar(int32_t minimum, int32_t maximum, int32_t step)
{
    g_bar[0] = minimum;
    g_bar[1] = maximum;
    g_bar[2] = step;
}
} // namespace

TEST_F(OutputTest, NotificationsCallTheirHandlerOnlyWhenInstalled)
{
    g_redraws = g_layerChanges = g_steps = g_removes = 0;
    // -1 is a value the test never sends, so it shows that the bar handler was not called.
    g_bar[0] = g_bar[1] = g_bar[2] = -1;
    // Without handlers nothing happens (and nothing crashes).
    Output.Redraw();
    Output.LayerChange();
    Output.StepProgressBar();
    Output.RemoveProgressBar();
    Output.ShowProgressBar(1, 2, 3);
    Output.SetAnnotationText(CZPK_String("label"));
    EXPECT_EQ(g_redraws + g_layerChanges + g_steps + g_removes, 0);
    EXPECT_EQ(g_bar[0], -1);
    EXPECT_TRUE(g_received.empty());

    Output.InstallCallback_Redraw(CountRedraw);
    Output.InstallCallback_LayerChange(CountLayerChange);
    Output.InstallCallback_StepProgressBar(CountStep);
    Output.InstallCallback_RemoveProgressBar(CountRemove);
    Output.InstallCallback_ShowProgressBar(RecordBar);
    Output.InstallCallback_SetAnnotationText(Record);
    Output.Redraw();
    Output.LayerChange();
    // The second call shows that notifications are passed on one by one and not merged.
    Output.LayerChange();
    Output.StepProgressBar();
    Output.RemoveProgressBar();
    Output.ShowProgressBar(0, 250, 5);
    Output.SetAnnotationText(CZPK_String("label"));
    EXPECT_EQ(g_redraws, 1);
    EXPECT_EQ(g_layerChanges, 2);
    EXPECT_EQ(g_steps, 1);
    EXPECT_EQ(g_removes, 1);
    EXPECT_EQ(g_bar[0], 0);
    EXPECT_EQ(g_bar[1], 250);
    EXPECT_EQ(g_bar[2], 5);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0], "label");
}

namespace {
// The prefix, like the words of the next two handlers, puts different kinds of output into one
// list, where their order among each other can be checked.
void RecordWarning(CZPK_String text) { g_received.push_back(std::string("warning ") + text.GetString()); }
void RecordRedraw() { g_received.emplace_back("redraw"); }
void RecordProgress(int32_t minimum, int32_t maximum, int32_t step)
{
    g_received.push_back("bar " + std::to_string(minimum) + " " + std::to_string(maximum) + " " + std::to_string(step));
}
} // namespace

// What a helper thread sends under a capture is kept, in order, with the text calls' answers, and
// reaches no handler until the record is replayed on another thread: then as direct calls there
// would have (test texts counted then, a text without a handler on standard output). An inner
// capture takes its own entries; a thread without one sends directly.
TEST_F(OutputTest, CapturedOnAThreadAndReplayedInOrderOnAnother)
{
    Output.InstallCallback_ShowText(Record);
    Output.InstallCallback_Test(Record);
    Output.InstallCallback_Warning(RecordWarning);
    Output.InstallCallback_Redraw(RecordRedraw);
    Output.InstallCallback_ShowProgressBar(RecordProgress);
    CZPK_OutputRecord record, inner;
    // Both start with the opposite of the expected answer, so the checks below pass only if the
    // helper's calls returned the right values.
    bool shown = false, errorTaken = true;
    const int32_t tests = TestChannelTextCount();
    std::thread helper([&] {
        // Redirects the output of this thread for as long as the object lives. The nested capture
        // takes over inside its block, and at the block's end the outer one receives entries
        // again.
        CZPK_OutputCapture capture(record);
        shown = Output.ShowText("a%d", 1);
        Output.Warning("b");
        Output.Redraw();
        Output.ShowProgressBar(1, 2, 3);
        Output.TestOut("t");
        {
            CZPK_OutputCapture nested(inner);
            Output.ShowText("inner");
        }
        // No handler is installed for errors, and the captured call must already answer false, as
        // a direct one would.
        errorTaken = Output.Error("no handler");
    });
    // The join comes before any look at the records and g_received, so no other thread is still
    // writing to them.
    helper.join();
    Output.ShowText("direct");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(errorTaken);
    EXPECT_EQ(g_received, std::vector<std::string>{"direct"});
    EXPECT_EQ(TestChannelTextCount(), tests);
    // The six are a1, b, the redraw, the bar, t and the error text; "inner" went to the other
    // record.
    EXPECT_EQ(record.Entries().size(), 6u);
    ASSERT_EQ(inner.Entries().size(), 1u);
    EXPECT_EQ(inner.Entries()[0].text, "inner");

    g_received.clear();
    testing::internal::CaptureStdout();
    record.Replay();
    // Whether a handler exists is decided again at the replay: the error text finds none and goes
    // to standard output, and the other five reach theirs.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "no handler\n");
    EXPECT_EQ(g_received, (std::vector<std::string>{"a1", "warning b", "redraw", "bar 1 2 3", "t"}));
    EXPECT_EQ(TestChannelTextCount(), tests + 1);
    // Replay empties the record, so the same entries are not sent twice.
    EXPECT_TRUE(record.IsEmpty());
}

namespace {
uint32_t g_tick;
int g_sounds;
uint32_t TestTick() { return g_tick; }
void TestSound() { ++g_sounds; }
} // namespace

TEST_F(OutputTest, BeepSoundsAtMostOncePerTwoSeconds)
{
    struct Case {
        uint32_t first;
        uint32_t gap; // ms from the first call to the second
        int sounds;
    };
    // Each case starts far from the last beep of the one before.
    const Case cases[] = {
        {1000000u, 1500u, 1},    {2000000u, 2001u, 2},
        {3000000u, 2000u, 1},    {0xFFFFFC00u, 1500u, 1}, // the second call after the tick's wrap
        {0xFFFFFA00u, 2001u, 2}, {0xFFFFF000u, 4101u, 2}, // last + 2000 does not wrap, the tick does
    };
    SetBeepTickFunction(TestTick);
    SetBeepSoundFunction(TestSound);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", gap " << c.gap);
        g_sounds = 0;
        g_tick = c.first;
        Output.Beep();
        g_tick = c.first + c.gap;
        Output.Beep();
        EXPECT_EQ(g_sounds, c.sounds);
    }
    // Null brings back the default functions. The fixture restores only Output, so without this
    // later tests would still use the fake tick and sound.
    SetBeepTickFunction(nullptr);
    SetBeepSoundFunction(nullptr);
}

TEST_F(OutputTest, BeepFollowsTheTestClock)
{
    SetBeepSoundFunction(TestSound);
    for (BeepTickFunction tick : {&platform::test::Clock::Tick, BeepTickFunction(nullptr)}) {
        // The two rounds start ten million ms apart, so the last beep of the first cannot silence
        // the first beep of the second.
        platform::test::Clock clock(tick ? 50000000u : 60000000u);
        SetBeepTickFunction(tick); // null: the system's tick, which the test clock drives too
        g_sounds = 0;
        Output.Beep();
        clock.Advance(2000);
        Output.Beep();
        clock.Advance(1);
        Output.Beep();
        // The first call sounds, the one at exactly 2000 ms does not, and the one at 2001 ms does.
        EXPECT_EQ(g_sounds, 2);
    }
    SetBeepTickFunction(nullptr);
    SetBeepSoundFunction(nullptr);
}

TEST_F(OutputTest, DebugLibraryAppendsOneLinePerCallToItsFile)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("vuz_debuglib_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "debug_strings.txt";

    // Without a file name nothing is written and no file appears.
    Output.DebugLibrarySetFile("");
    Output.DebugLibrary("lost %d", 1);
    Output.DebugLibraryTruncFile();
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    Output.DebugLibrarySetFile(file.c_str());
    Output.DebugLibrary("line %d", 1);
    Output.DebugLibrary("line %d", 2);
    // The file is read right after the calls, so each line must have reached it by the time its
    // call returns.
    EXPECT_EQ(ReadFile(file), "line 1\nline 2\n");

    // Emptying the file keeps it in place, and it lets the next check compare the long line alone.
    Output.DebugLibraryTruncFile();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    Output.DebugLibrary("%s", std::string(10000, 'y').c_str());
    // The debug file has its own buffer size; again the terminating null takes one place and the
    // line end follows the cut.
    EXPECT_EQ(ReadFile(file), std::string(CZPK_Output::kDebugLibraryBufferSize - 1, 'y') + "\n");

    // A file that cannot be opened is skipped.
    Output.DebugLibrarySetFile((dir / "missing" / "x.txt").c_str());
    Output.DebugLibrary("skipped");
    Output.DebugLibraryTruncFile();
    // The missing folder must not be created just to hold the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    std::filesystem::remove_all(dir);
}

TEST(FileTruncate, EmptiesOrCreatesTheFile)
{
    const auto dir = std::filesystem::path(testing::TempDir()) / ("vuz_trunc_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "a.txt";
    // The temporary stream closes at the end of the statement, so the content is in the file
    // before it is truncated.
    std::ofstream(file) << "content";
    FileTruncate(file.c_str());
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    FileTruncate((dir / "new.txt").c_str());
    EXPECT_TRUE(std::filesystem::exists(dir / "new.txt"));
    // A path in a folder that does not exist and a null path must both be passed over without an
    // exception, which would fail the test.
    FileTruncate((dir / "no" / "such.txt").c_str());
    FileTruncate(nullptr);
    std::filesystem::remove_all(dir);
}
