/*
 * Checks that what goes wrong in a framed function, a thrown value or a translated processor
 * fault, leaves it as one CZPK_Exception with the expected reason and location, and that other
 * faults end the process with a report. Many tests hand a body to Framed or a similar small
 * function, take the outcome from CatchFrom and compare it with a text rebuilt by the location
 * helpers. Fault translation is a state of each thread, so the tests with workers choose whether
 * to enable it there. The crash tests run their statement in a child process and match its exit
 * code and error output, some also its log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <cfenv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "testing/frame_records.h"
#include "VUZ/Misc/VUZ_Locks.h"

using namespace VUZ;

namespace {

using vuz_test::CatchFrom;

// The constant below counts back from its own line to that of VUZ_FRAME_END, the line the frame
// reports. The closing macro, the brace and the constant must stay on consecutive lines: anything
// put between them makes FramedLocation differ from the caught text.
void Framed(const std::function<void()>& body)
{
    VUZ_FRAME_BEGIN("VUZ::Test::Framed")
    body();
    VUZ_FRAME_END
}
const long kFramedLine = __LINE__ - 2;

// Has both ways out of a frame: a plain return from inside it (21 gives 42) and a bare reason code
// thrown for a negative value.
int Doubled(int value)
{
    VUZ_FRAME_BEGIN("VUZ::Test::Doubled")
    if (value < 0)
        throw ZPK_PARAMETER_OUT_OF_RANGE;
    return value * 2;
    VUZ_FRAME_END
}

// The innermost of three nested frames, whose location must win. kLevel3Line is bound to the
// closing macro by the same two-line distance as kFramedLine.
void Level3()
{
    VUZ_FRAME_BEGIN("VUZ::Test::Level3")
    throw ZPK_INVALID_CURVE_PARAMETER;
    VUZ_FRAME_END
}
const long kLevel3Line = __LINE__ - 2;

// This frame and that of Level1 receive an exception that already carries a location, so they must
// pass it on without adding their own.
void Level2()
{
    VUZ_FRAME_BEGIN("VUZ::Test::Level2")
    Level3();
    VUZ_FRAME_END
}

void Level1()
{
    VUZ_FRAME_BEGIN("VUZ::Test::Level1")
    Level2();
    VUZ_FRAME_END
}

std::string FramedLocation()
{
    return GetVUZExceptionLocation("VUZ::Test::Framed", VUZ_SOURCE_FILE, kFramedLine, VUZ_SOURCE_STAMP).GetString();
}

std::string ReasonText(EZPKExceptionReason reason)
{
    return GetReason(reason).GetString();
}

// Volatile, so that the compiler can neither assume the divisor's value nor work out the quotient
// beforehand: the fault arises only if the division is really executed.
volatile int g_zero = 0;

void DivideByZero()
{
    volatile int r = 1 / g_zero;
    (void)r;
}

} // namespace

TEST(StandardFrameFaultTest, EverythingLeavesAsOneLibraryException)
{
    // The full text the inner exception has before it enters Framed; it must come out the same,
    // without Framed's location in front.
    const std::string inner =
        CZPK_Exception(ZPK_INDEX_OUT_OF_RANGE, GetVUZExceptionLocation("VUZ::Test::Inner", "Inner", 7, "T")).what();
    struct Case {
        const char* name;
        std::function<void()> body;
        EZPKExceptionReason reason;
        std::string text;
    };
    // Four cases expect Framed's location and the reason's own text; the standard exception gives
    // its what() in place of the latter. std::bad_alloc is a std::exception too, yet must get its
    // own reason.
    const Case cases[] = {
        {"reason code", [] { throw ZPK_INVALID_PARAMETER; }, ZPK_INVALID_PARAMETER,
         FramedLocation() + ReasonText(ZPK_INVALID_PARAMETER)},
        {"library exception",
         [] { throw CZPK_Exception(ZPK_INDEX_OUT_OF_RANGE, GetVUZExceptionLocation("VUZ::Test::Inner", "Inner", 7, "T")); },
         ZPK_INDEX_OUT_OF_RANGE, inner},
        {"standard exception", [] { throw std::runtime_error("boom"); }, ZPK_STD_EXCEPTION, FramedLocation() + "boom"},
        {"allocation failure", [] { throw std::bad_alloc(); }, ZPK_ALLOCATION_FAILURE,
         FramedLocation() + ReasonText(ZPK_ALLOCATION_FAILURE)},
        {"anything else", [] { throw 42; }, ZPK_UNHANDLED, FramedLocation() + ReasonText(ZPK_UNHANDLED)},
        {"division by zero", DivideByZero, ZPK_DIVISION_BY_ZERO, FramedLocation() + ReasonText(ZPK_DIVISION_BY_ZERO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caught = CatchFrom([&] { Framed(c.body); });
        ASSERT_TRUE(caught);
        EXPECT_EQ(caught->reason, c.reason);
        EXPECT_EQ(caught->text, c.text);
    }
}

TEST(StandardFrame, ReturnsPassThroughAndTheInnermostLocationWins)
{
    EXPECT_EQ(Doubled(21), 42);
    const auto bad = CatchFrom([] { Doubled(-1); });
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->reason, ZPK_PARAMETER_OUT_OF_RANGE);

    const auto deep = CatchFrom(Level1);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->reason, ZPK_INVALID_CURVE_PARAMETER);
    EXPECT_EQ(deep->text,
              std::string(GetVUZExceptionLocation("VUZ::Test::Level3", VUZ_SOURCE_FILE, kLevel3Line, VUZ_SOURCE_STAMP)
                              .GetString()) +
                  ReasonText(ZPK_INVALID_CURVE_PARAMETER));
}

namespace {

// Tells the check which thread to watch. The id is stored before that thread makes its call, so
// the flag cannot be set by the test's own thread.
std::atomic<std::thread::id> g_firstCaller;
std::atomic<bool> g_firstCallerAtLock{false};

void NoteFirstCallerAtLock()
{
    if (std::this_thread::get_id() == g_firstCaller.load())
        g_firstCallerAtLock.store(true);
}

// Opens nothing but the accumulator, so its first call takes the entity-access lock only to
// register it.
int NeverCalledBefore()
{
    VUZ_FRAME_TRACE_ONLY("VUZ::Test::NeverCalledBefore")
    return 7;
}

} // namespace

// One thread makes a function's first call while another holds the entity-access lock (a frame
// being drawn) and then calls the same function: both calls end.
TEST(StandardFrame, FirstCallsFromInsideAndOutsideTheEntityLockBothEnd)
{
    std::promise<int> other;
    std::future<int> otherResult = other.get_future();
    // Taken before the other thread starts, so that its first call is held up at the lock, halfway
    // through registering the accumulator.
    vuz_base.EnterSectionEntityAccess();
    SetEntityAccessCheck(&NoteFirstCallerAtLock);
    std::thread first([&] {
        g_firstCaller.store(std::this_thread::get_id());
        other.set_value(NeverCalledBefore());
    });
    // Goes on only when the other thread has come to the lock with its first call unfinished,
    // which is the overlap under test.
    while (!g_firstCallerAtLock.load())
        std::this_thread::yield();
    const int mine = NeverCalledBefore(); // would wait for ever on the first caller's construction
    SetEntityAccessCheck(nullptr);
    // Must come before the join: the other thread may need this lock to finish its call.
    vuz_base.LeaveSectionEntityAccess();
    first.join();
    EXPECT_EQ(mine, 7);
    EXPECT_EQ(otherResult.get(), 7);
}

TEST(FaultTranslationFaultTest, DivisionByZeroArrivesAsReason16EveryTime)
{
    EXPECT_TRUE(IsFaultTranslationEnabled()); // the loading thread, enabled at load
    // Repeated because a throw out of a signal handler skips the normal return that restores the
    // signal mask. Were the signal left blocked, the second division would end the process.
    for (int i = 0; i < 3; ++i) {
        const auto caught = CatchFrom([] { Framed(DivideByZero); });
        ASSERT_TRUE(caught);
        EXPECT_EQ(caught->reason, ZPK_DIVISION_BY_ZERO);
    }
}

TEST(FaultTranslationFaultTest, WorkerThreadTranslatesAfterEnabling)
{
    std::optional<vuz_test::Caught> caught;
    // Starts as true, so that the check for false passes only if the worker has really written it.
    bool enabledBefore = true;
    std::thread worker([&] {
        enabledBefore = IsFaultTranslationEnabled();
        EnableFaultTranslation();
        caught = CatchFrom([] { Framed(DivideByZero); });
    });
    worker.join();
    EXPECT_FALSE(enabledBefore);
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->reason, ZPK_DIVISION_BY_ZERO);
}

namespace {
// The operands are volatile to keep the arithmetic at run time, where the traps are on. The
// products go far out of a double's range: 1e616 is above about 1.8e308, 1e-616 below the smallest
// denormal.
volatile double g_big = 1e308;
volatile double g_tiny = 1e-308;
volatile double g_one = 1.0;
volatile double g_three = 3.0;
volatile double g_fzero = 0.0;
volatile double g_result;
} // namespace

// Unmasked floating-point traps: the reason follows the fault, and the program's trap mask survives
// the throw out of the handler.
TEST(FaultTranslationFaultTest, FloatingPointTrapsMapToTheirReasons)
{
    struct Case {
        const char* name;
        int trap;
        void (*operation)();
        EZPKExceptionReason reason;
    };
    // One trap is unmasked per case, so an overflow, which also counts as inexact, arrives as an
    // overflow only.
    const Case cases[] = {
        {"overflow", FE_OVERFLOW, [] { g_result = g_big * g_big; }, ZPK_FLOAT_OVERFLOW},
        {"underflow", FE_UNDERFLOW, [] { g_result = g_tiny * g_tiny; }, ZPK_FLOAT_UNDERFLOW},
        {"divide by zero", FE_DIVBYZERO, [] { g_result = g_one / g_fzero; }, ZPK_DIVISION_BY_ZERO},
        {"invalid", FE_INVALID, [] { g_result = g_fzero / g_fzero; }, ZPK_UNHANDLED},
        {"inexact", FE_INEXACT, [] { g_result = g_one / g_three; }, ZPK_UNHANDLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(c.trap);
        // A reason that no case expects, so a case that throws nothing cannot match by chance.
        EZPKExceptionReason reason = ZPK_NULL_PARAMETER;
        bool thrown = false;
        try {
            Framed(c.operation);
        } catch (const CZPK_Exception& e) {
            thrown = true;
            reason = e.GetReasonCode();
        }
        // Read before the traps are turned off, as this is the mask that must have outlived the
        // throw.
        const int traps = fegetexcept();
        // Off before the checks run: with the inexact trap on, ordinary rounding in later code
        // would fault.
        fedisableexcept(FE_ALL_EXCEPT);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_TRUE(thrown);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(traps, c.trap);
    }
}

TEST(FaultTranslation, ReasonTables)
{
    struct Code {
        unsigned int code;
        EZPKExceptionReason reason;
    };
    const Code codes[] = {
        {0xC0000005u, ZPK_ACCESS_VIOLATION},  {0xC0000008u, ZPK_INVALID_HANDLE},
        {0xC0000025u, ZPK_NONCONTINUABLE},    {0xC000008Cu, ZPK_ARRAY_BOUNDS_EXCEEDED},
        {0xC000008Eu, ZPK_DIVISION_BY_ZERO},  {0xC0000091u, ZPK_FLOAT_OVERFLOW},
        {0xC0000092u, ZPK_FLOAT_STACK_CHECK}, {0xC0000093u, ZPK_FLOAT_UNDERFLOW},
        {0xC0000094u, ZPK_DIVISION_BY_ZERO},  {0xC0000095u, ZPK_INT_OVERFLOW},
        {0xC00000FDu, ZPK_STACK_OVERFLOW},    {0xC000008Fu, ZPK_UNHANDLED}, // inexact result
        {0xC0000090u, ZPK_UNHANDLED},         {0xC000008Du, ZPK_UNHANDLED}, // invalid, denormal
        {0x80000003u, ZPK_UNHANDLED},
    };
    for (const Code& c : codes) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        EXPECT_EQ(FaultReasonFromCode(c.code), c.reason);
        try {
            ZPKSEHTranslator(c.code, nullptr);
        } catch (EZPKExceptionReason thrown) {
            EXPECT_EQ(thrown, c.reason);
        }
    }

    struct Signal {
        int signal;
        int code;
        EZPKExceptionReason reason;
    };
    // SIGFPE alone does not settle the reason, the code does. SI_USER marks a signal sent by a
    // process, not raised by an operation, so it stays unhandled.
    const Signal signals[] = {
        {SIGFPE, FPE_INTDIV, ZPK_DIVISION_BY_ZERO}, {SIGFPE, FPE_FLTDIV, ZPK_DIVISION_BY_ZERO},
        {SIGFPE, FPE_INTOVF, ZPK_INT_OVERFLOW},     {SIGFPE, FPE_FLTOVF, ZPK_FLOAT_OVERFLOW},
        {SIGFPE, FPE_FLTUND, ZPK_FLOAT_UNDERFLOW},  {SIGFPE, FPE_FLTRES, ZPK_UNHANDLED},
        {SIGFPE, FPE_FLTINV, ZPK_UNHANDLED},        {SIGFPE, SI_USER, ZPK_UNHANDLED},
        {SIGSEGV, SEGV_MAPERR, ZPK_ACCESS_VIOLATION}, {SIGBUS, BUS_ADRERR, ZPK_ACCESS_VIOLATION},
        {SIGILL, ILL_ILLOPC, ZPK_UNHANDLED},
    };
    for (const Signal& s : signals) {
        SCOPED_TRACE(testing::Message() << s.signal << "/" << s.code);
        EXPECT_EQ(FaultReasonFromSignal(s.signal, s.code), s.reason);
    }
}

namespace {

int Recurse(int depth);
// Called through a volatile pointer, so that the compiler cannot see the recursion and turn it
// into a loop.
int (*volatile g_recurse)(int) = Recurse;

// Has no end condition. The 512 bytes of each level, still needed after the inner call returns,
// keep every frame on the stack: 8 MiB would hold fewer than 16384 levels.
__attribute__((noinline)) int Recurse(int depth)
{
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    return g_recurse(depth + 1) + pad[0];
}

volatile int* volatile g_null = nullptr;

// A volatile store through an opaque pointer: the optimizer can neither drop it nor prove it null.
void NullWrite()
{
    *g_null = 1;
}

// Returns the number of bytes written, with no terminating null: all 16 characters where they fit,
// the first 10 for a capacity of 10. It allocates nothing, since it runs while the process is
// crashing.
std::size_t TwoNames(char* buffer, std::size_t capacity) noexcept
{
    const char text[] = "VUZ::A -> VUZ::B";
    const std::size_t n = std::min(capacity, sizeof(text) - 1);
    std::memcpy(buffer, text, n);
    return n;
}

// Each crash writes into a folder of its own, so that parallel tests do not share the log.
class CrashReportDeathTest : public ::testing::Test {
protected:
    // In this style the child starts the program anew and runs the test from its beginning, so
    // PrepareFolder runs in the child too and must bear being repeated.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Removes the log of an earlier run, which could otherwise satisfy the checks.
    static std::string PrepareFolder(const std::string& name)
    {
        std::filesystem::create_directories(name);
        std::filesystem::remove(std::filesystem::path(name) / kCrashLogFileName);
        return name;
    }
    // Runs in the child only, so the parent's relative paths stay valid. Its exit code 1 differs
    // from the expected 128 + signal, so a failed chdir fails the test.
    static void Enter(const std::string& folder)
    {
        if (chdir(folder.c_str()) != 0)
            _exit(1);
    }
    // A missing log gives an empty string, which the matchers then reject.
    static std::string Log(const std::string& folder)
    {
        std::ifstream in(std::filesystem::path(folder) / kCrashLogFileName);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

// The frame does not turn this fault into an exception; it only supplies the name in the reported
// call stack.
TEST_F(CrashReportDeathTest, NullWriteEndsTheProcessWithAnAccessViolation)
{
    const std::string folder = PrepareFolder("crash_null_write");
    EXPECT_EXIT(
        {
            Enter(folder);
            Framed(NullWrite);
        },
        testing::ExitedWithCode(128 + SIGSEGV),
        "Low level Exception: Access Violation! Location - instruction 0x[0-9a-f]+, address 0x0+\n\n"
        "    Current call stack : VUZ::Test::Framed\n");
    EXPECT_THAT(Log(folder), testing::StartsWith("Low level Exception: Access Violation! Location - instruction 0x"));
}

// The exit code is the same as for a bad memory access, so only the text tells the two apart.
TEST_F(CrashReportDeathTest, EndlessRecursionReportsAStackOverflow)
{
    const std::string folder = PrepareFolder("crash_recursion");
    EXPECT_EXIT(
        {
            Enter(folder);
            Framed([] { Recurse(0); });
        },
        testing::ExitedWithCode(128 + SIGSEGV), "Low level Exception: Stack Overflow!");
    EXPECT_THAT(Log(folder), testing::HasSubstr("Low level Exception: Stack Overflow!"));
}

TEST_F(CrashReportDeathTest, StackOverflowOnAWorkerThread)
{
    const std::string folder = PrepareFolder("crash_worker_recursion");
    EXPECT_EXIT(
        {
            Enter(folder);
            std::thread worker([] {
                // A handler cannot run on an exhausted stack, and an alternate signal stack
                // belongs to one thread, so enabling on the main thread would not serve this
                // worker.
                EnableFaultTranslation();
                Framed([] { Recurse(0); });
            });
            worker.join();
        },
        testing::ExitedWithCode(128 + SIGSEGV), "Low level Exception: Stack Overflow!");
}

// NullWrite is called outside any frame here, so the names in the report come from the hook alone.
TEST_F(CrashReportDeathTest, HookAddsTheCallStack)
{
    const std::string folder = PrepareFolder("crash_hook");
    EXPECT_EXIT(
        {
            Enter(folder);
            SetCrashReportHook(TwoNames);
            NullWrite();
        },
        testing::ExitedWithCode(128 + SIGSEGV), "\n\n    Current call stack : VUZ::A -> VUZ::B\n");
    EXPECT_THAT(Log(folder), testing::EndsWith("\n\n    Current call stack : VUZ::A -> VUZ::B\n"));
}

// A new thread starts without translation, so the division that Framed turns into an exception
// elsewhere ends the process here.
TEST_F(CrashReportDeathTest, DivisionByZeroOnAThreadWithoutTranslationEndsTheProcess)
{
    const std::string folder = PrepareFolder("crash_untranslated_division");
    EXPECT_EXIT(
        {
            Enter(folder);
            std::thread worker(DivideByZero);
            worker.join();
        },
        testing::ExitedWithCode(128 + SIGFPE), "Math Exception: Division by zero! Location - instruction 0x");
}
