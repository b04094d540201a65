/*
 * Checks the profiling frames, the accumulators they fill, the listings and dumps made from these,
 * and the small switch and stopwatch helpers. Framed functions leave CDebug accumulators behind as
 * they run; the tests look these up by name in the entity list and compare call counts, times and
 * printed lines. Debug output is collected through a callback into a vector under a mutex, so that
 * a listing can be compared with the file its dump writes. Accumulators outlive the calls that
 * made them, so the exact counts hold because no two tests run the same frame. The last test
 * crashes a child process on purpose and reads the call stack it reports.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Entities/VUZ_AbstractEntity.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace profiling_test {

using namespace VUZ;

namespace {

void Busy(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Runs inside FramedA, so its 30 ms must be charged to B and left out of A's own time.
void FramedB()
{
    VUZ_FRAME_BEGIN("VUZ::ProfilingTest::B")
    Busy(30);
    VUZ_FRAME_END
}

// Sleeps 25 ms on either side of the nested call, so A's own time has to be summed from two
// pieces: about 50 ms out of a call of at least 80 ms.
void FramedA()
{
    VUZ_FRAME_BEGIN("VUZ::ProfilingTest::A")
    Busy(25);
    FramedB();
    Busy(25);
    VUZ_FRAME_END
}

// Each case returns from within its frame, so the frame has to count and close a call that leaves
// early.
int FramedCall(int which)
{
    switch (which) {
    case 0: {
        VUZ_FRAME_BEGIN("VUZ::ProfilingTest::Once")
        return 0;
        VUZ_FRAME_END
    }
    case 1: {
        VUZ_FRAME_BEGIN("VUZ::ProfilingTest::Twice")
        return 1;
        VUZ_FRAME_END
    }
    default: {
        VUZ_FRAME_BEGIN("VUZ::ProfilingTest::Thrice")
        return 2;
        VUZ_FRAME_END
    }
    }
}

// Used only by the listing test, so its accumulators are known also when every test shares a process.
int ListingCall(int which)
{
    // A block per case keeps whatever a frame declares within that case and gives each name its
    // own accumulator.
    switch (which) {
    case 0: {
        VUZ_FRAME_BEGIN("VUZ::ListingTest::Once")
        return 0;
        VUZ_FRAME_END
    }
    case 1: {
        VUZ_FRAME_BEGIN("VUZ::ListingTest::Twice")
        return 1;
        VUZ_FRAME_END
    }
    default: {
        VUZ_FRAME_BEGIN("VUZ::ListingTest::Thrice")
        return 2;
        VUZ_FRAME_END
    }
    }
}

// Searches the live CDebug objects for an accumulator of that name. The type is tested as well
// because a call-stack entry can carry a function name too. The result is null when the frame has
// not run yet, and the caller does not own the object.
CDebug* Accumulator(const char* name)
{
    CEntityListAll<CDebug> all;
    for (int i = 0; i < all.Size(); ++i)
        if (all[i]->GetDebugType() == DEBUG_ACCUMULATOR && all[i]->GetFunctionName() == CZPK_String(name))
            return all[i];
    return nullptr;
}

// Guards g_lines, which is filled by whichever thread writes debug output while Capture is
// installed.
std::mutex g_lock;
std::vector<std::string> g_lines;
void Capture(CZPK_String s)
{
    std::lock_guard<std::mutex> g(g_lock);
    // Copies the characters, so the stored line does not depend on the lifetime of the argument.
    g_lines.emplace_back(s.GetString());
}

// Runs a function and returns the debug lines it wrote. It takes a plain function pointer, so a
// lambda passed here cannot capture anything.
std::vector<std::string> Captured(void (*run)())
{
    {
        // This lock ends with its block, before run() is called: Capture takes the same mutex,
        // which is not recursive, so holding it across the run would deadlock.
        std::lock_guard<std::mutex> g(g_lock);
        g_lines.clear();
    }
    Output.InstallCallback_DebugOut(&Capture);
    run();
    Output.InstallCallback_DebugOut(nullptr);
    std::lock_guard<std::mutex> g(g_lock);
    // The copy for the caller is made while the lock is still held.
    return g_lines;
}

// A file that cannot be opened gives an empty vector, and a final newline adds no empty line at
// the end.
std::vector<std::string> FileLines(const char* file)
{
    std::ifstream in(file);
    std::vector<std::string> v;
    for (std::string line; std::getline(in, line);)
        v.push_back(line);
    return v;
}

// Keeps the order of the lines. Tests filter by name because accumulators of other tests in the
// same process appear in the listings too.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part)
{
    std::vector<std::string> v;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos)
            v.push_back(l);
    return v;
}

} // namespace

TEST(Profiling, ExclusiveTimeOfNestedCalls)
{
    // Sleeps never end early, but a busy machine can stretch them: bound the times from below and
    // check the split against the whole call rather than against fixed figures.
    const auto start = std::chrono::steady_clock::now();
    FramedA();
    const auto total =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    CDebug* a = Accumulator("VUZ::ProfilingTest::A");
    CDebug* b = Accumulator("VUZ::ProfilingTest::B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetCalls(), 1);
    EXPECT_EQ(b->GetCalls(), 1);
    // The sleeps give 50 ms for A and 30 ms for B; the bounds leave 2 ms for rounding. Were B's
    // time counted in A as well, the sum would be about 80 + 30 = 110 ms against a call of about
    // 80 ms, and the upper check below would fail.
    EXPECT_GE(a->GetTime(), 48);
    EXPECT_GE(b->GetTime(), 28);
    // A's own time leaves B's out: together they are no more than the whole call (ms rounding aside).
    EXPECT_LE(a->GetTime() + b->GetTime(), total + 2);

    // no call-stack entry outlives its call
    CEntityListAll<CDebug> all;
    for (int i = 0; i < all.Size(); ++i)
        EXPECT_EQ(all[i]->GetDebugType(), DEBUG_ACCUMULATOR) << all[i]->GetFunctionName().GetString();

    // a throwing body still ends its timing and its entry
    EXPECT_THROW(
        [] {
            // An int is thrown but a CZPK_Exception is expected outside, so the frame also has to
            // translate what passes through it.
            VUZ_FRAME_BEGIN("VUZ::ProfilingTest::Throws")
            throw 5;
            VUZ_FRAME_END
        }(),
        CZPK_Exception);
    ASSERT_NE(Accumulator("VUZ::ProfilingTest::Throws"), nullptr);
    EXPECT_EQ(Accumulator("VUZ::ProfilingTest::Throws")->GetCalls(), 1);

    // ResetTimes clears the time and keeps the count of 1, while ResetAll clears the count as
    // well. The accumulator itself stays in the list, so the pointer remains usable after both.
    Profiling.ResetTimes();
    EXPECT_EQ(a->GetTime(), 0);
    EXPECT_EQ(a->GetCalls(), 1);
    Profiling.ResetAll();
    EXPECT_EQ(a->GetCalls(), 0);
}

// Both threads enter a frame that no other test uses, so its accumulator is created while they may
// be racing. One object with two calls shows that neither a second accumulator nor a lost count
// came out of it.
TEST(Profiling, FirstCallsFromTwoThreadsBuildOneAccumulator)
{
    std::thread t1([] { FramedCall(2); });
    std::thread t2([] { FramedCall(2); });
    t1.join();
    t2.join();
    int found = 0;
    CEntityListAll<CDebug> all;
    // The comparison adds 0 or 1. The type is not tested here, so a call-stack entry left behind
    // under this name would be counted too.
    for (int i = 0; i < all.Size(); ++i)
        found += all[i]->GetFunctionName() == CZPK_String("VUZ::ProfilingTest::Thrice");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(Accumulator("VUZ::ProfilingTest::Thrice")->GetCalls(), 2);
}

TEST(Profiling, ListingsAndDumps)
{
    // One, two and three calls give each accumulator a different count, so the limits used below
    // can tell them apart.
    ListingCall(0);
    ListingCall(1);
    ListingCall(1);
    ListingCall(2);
    ListingCall(2);
    ListingCall(2);

    const auto times = Captured([] { Profiling.ShowTimes(0); });
    // Six lines is the least possible: the object count, the heading, three ListingTest lines and
    // the total.
    ASSERT_GE(times.size(), 6u);
    CEntityListAll<CDebug> all;
    // The size is read after the listing was captured, so the two agree as long as no CDebug
    // object comes or goes in between.
    EXPECT_EQ(times[0], "Number of debug objects = " + std::to_string(all.Size()));
    EXPECT_EQ(times[1], "  Times - over 0 ms:");
    // one line per accumulator, in list order (first calls), times of 0 included
    std::vector<std::string> names;
    for (const auto& l : Matching(times, "ListingTest")) {
        EXPECT_EQ(l.rfind("    ", 0), 0u) << l;
        // Skips the four characters of the arrow and keeps the name; the time in front of it
        // differs from run to run.
        names.push_back(l.substr(l.find(" -> ") + 4));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"VUZ::ListingTest::Once", "VUZ::ListingTest::Twice",
                                               "VUZ::ListingTest::Thrice"}));
    EXPECT_EQ(times.back().rfind("  Total profiling time = ", 0), 0u);

    const auto once = Captured([] { Profiling.ShowCalls(1, 1); });
    EXPECT_EQ(once[1], "  Function call results - (1 <= number of calls <= 1):");
    EXPECT_EQ(Matching(once, "ListingTest"), (std::vector<std::string>{"    1 -> VUZ::ListingTest::Once"}));

    Profiling.DumpTimes("exec_times_test.txt", 0);
    // The file must repeat the captured listing line by line, times included, so no framed call
    // that changes a time may be put between the two.
    EXPECT_EQ(FileLines("exec_times_test.txt"), times);

    Profiling.DumpCalls("func_calls_test.txt", 2);
    const auto calls = FileLines("func_calls_test.txt");
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], times[0]);
    EXPECT_EQ(calls[1], "  Calls - over 2 calls:");
    // The limit is inclusive despite the wording of the heading: with 2, the accumulator with
    // exactly two calls is listed and the one with a single call is left out.
    EXPECT_EQ(Matching(calls, "ListingTest"),
              (std::vector<std::string>{"    2 -> VUZ::ListingTest::Twice", "    3 -> VUZ::ListingTest::Thrice"}));
    EXPECT_TRUE(Matching(calls, "Total").empty());
}

TEST(Profiling, DebugStrings)
{
    const char* file = "./debug_strings.txt";
    {
        // Existing content makes two cases visible: an object without strings must leave the file
        // as it is, and one with strings must replace the content rather than append to it.
        std::ofstream out(file);
        out << "keep me\n";
    }
    CDebug quiet("VUZ::ProfilingTest::Quiet", DEBUG_CALL_STACK);
    quiet.DumpStrings(".");
    EXPECT_EQ(FileLines(file), (std::vector<std::string>{"keep me"}));

    CDebug noisy("VUZ::ProfilingTest::Noisy", DEBUG_CALL_STACK);
    noisy.IncludeDebugString("first");
    noisy.IncludeDebugString("second");
    noisy.DumpStrings(".");
    EXPECT_EQ(FileLines(file), (std::vector<std::string>{"first", "second"}));
    std::remove(file);
}

namespace {
// Records the folders it is dumped into.
class DumpedEntity : public VUZ::CAbstractEntity {
public:
    // Mutable because CoreDump is const but has to record its calls.
    mutable std::vector<std::string> dumps;
    void CoreDump(const VUZ::CZPK_String& folder) const override { dumps.emplace_back(folder.GetString()); }
};
} // namespace

TEST(Profiling, DumpObjectsVisitsRecordedLiveEntitiesInOrder)
{
    auto* first = new DumpedEntity;
    auto* gone = new DumpedEntity;
    auto* second = new DumpedEntity;
    CDebug d("VUZ::ProfilingTest::Objects", DEBUG_CALL_STACK);
    // The same entity is recorded twice, here and last, and each record leads to one dump, so
    // second ends with two entries and first with one.
    d.IncludeDebugObject(second);
    d.IncludeDebugObject(gone);
    d.IncludeDebugObject(first);
    d.IncludeDebugObject(second);
    delete gone; // recorded, then destroyed: skipped
    d.DumpObjects("dumps");
    EXPECT_EQ(first->dumps, (std::vector<std::string>{"dumps"}));
    EXPECT_EQ(second->dumps, (std::vector<std::string>{"dumps", "dumps"}));
    delete first;
    delete second;
}

TEST(Profiling, Switch)
{
    CSwitch s(SWITCH_ON);
    s.Toggle();
    s.Toggle();
    EXPECT_TRUE(s.IsOn());
    // Changes the state that Reset goes back to, not the current one, so the switch is still on
    // until Reset is called.
    s.SetDefault(SWITCH_OFF);
    EXPECT_TRUE(s.GetState());
    s.Reset();
    EXPECT_TRUE(s.IsOff());
    EXPECT_TRUE(CSwitch().IsOff());
}

TEST(Profiling, StopWatch)
{
    CDiagnostics clock;
    clock.ResetClock();
    Busy(20);
    clock.StopClock();
    const float t = clock.GetTime();
    EXPECT_GE(t, 0.019f); // a sleep never ends early; how late it ends is up to the machine
    Busy(10);
    // An exact comparison of floats works here because a stopped clock has to return the same
    // value again, not measure a new one.
    EXPECT_EQ(clock.GetTime(), t);      // stopped
    EXPECT_EQ(clock.PopTimeStack(), 0); // empty stack
    char expected[64];
    // Three decimals are expected: 0.0204 would read "0.020 seconds".
    std::snprintf(expected, sizeof expected, "%2.3f seconds", static_cast<double>(t));
    EXPECT_STREQ(clock.GetTimeSeconds().GetString(), expected);
}

namespace {

// The pointer is to volatile so that the compiler keeps the write through null, which raises the
// fault.
void CrashB()
{
    VUZ_FRAME_BEGIN("VUZ::ProfilingTest::CrashB")
    volatile int* p = nullptr;
    *p = 1;
    VUZ_FRAME_END
}

void CrashA()
{
    VUZ_FRAME_BEGIN("VUZ::ProfilingTest::CrashA")
    CrashB();
    VUZ_FRAME_END
}

} // namespace

TEST(ProfilingDeathTest, CrashReportListsCallStack)
{
    // In this style the child process runs the test again from its start, so the removal below
    // also happens in the child, before the crash writes a new log.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A log left by an earlier run could otherwise satisfy the checks below.
    std::remove(kCrashLogFileName);
    EXPECT_DEATH(CrashA(), "Current call stack : VUZ::ProfilingTest::CrashA -> VUZ::ProfilingTest::CrashB");
    std::ifstream in(kCrashLogFileName);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading line breaks and indentation are part of the check: the call stack has to stand
    // as a paragraph of its own in the log.
    EXPECT_NE(log.find("\n\n    Current call stack : VUZ::ProfilingTest::CrashA -> VUZ::ProfilingTest::CrashB"),
              std::string::npos)
        << log;
}

} // namespace profiling_test
