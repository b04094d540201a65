// The frame every handler runs in: what leaves it, its profiling records, a refused selection.
#include "VUZ/Commands/tests/command_harness.h"

#include <functional>
#include <optional>
#include <stdexcept>

#include "VUZ/Commands/GUI_Handlers/GUI_General.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/frame_records.h"

using namespace VUZ;
using command_test::CommandHarness;

namespace {

// Volatile, so the compiler can't see the zero and fold or drop the division that uses it.
volatile int g_zero = 0;
// What First runs inside its frame. Being a global, it lets one handler with a fixed signature
// throw something different in each case.
std::function<void()> g_body;

// Two handlers with frames of different names. First runs the body a test has set, if there is
// one; Second is empty and serves the profiling counts.
struct FrameProbe : CAbstractEntity {
    void First()
    {
        VUZ_HANDLER_BEGIN("VUZ::FrameProbe::First", "Commands\\GUI_Handlers\\FrameProbe")
        if (g_body)
            g_body();
        VUZ_HANDLER_END
    }
    void Second()
    {
        VUZ_HANDLER_BEGIN("VUZ::FrameProbe::Second", "Commands\\GUI_Handlers\\FrameProbe")
        VUZ_HANDLER_END
    }
};

// Runs First with the given body and returns what left its frame, or an empty optional when
// nothing did.
std::optional<vuz_test::Caught> RunFirst(std::function<void()> body)
{
    g_body = std::move(body);
    FrameProbe probe;
    // An entity is locked when constructed; a probe made here by hand has to be released by hand
    // too.
    probe.Unlock();
    const auto caught = vuz_test::CatchFrom([&] { probe.First(); });
    // Reached even when the body throws, since CatchFrom has caught it by then. Later calls of
    // First therefore find no body and do nothing.
    g_body = nullptr;
    return caught;
}

// The start of a location text written by First's own frame. What follows the "@" is left out of
// the comparison.
const std::string kHandlerLocation = "VUZ::FrameProbe::First IN Commands\\GUI_Handlers\\FrameProbe @ ";

} // namespace

TEST(HandlerFrame, WhatLeavesTheHandler)
{
    struct Case {
        const char* name;
        std::function<void()> body;
        EZPKExceptionReason reason;
        std::string prefix; // the location the text begins with
        std::string contains;
    };
    // A thrown reason, a standard exception and an unknown type get their location from the
    // handler's frame. The library exception was already located by the array's frame, and that
    // inner location is the one that must survive.
    const Case cases[] = {
        {"bare reason", [] { throw ZPK_PARAMETER_OUT_OF_RANGE; }, ZPK_PARAMETER_OUT_OF_RANGE, kHandlerLocation,
         GetReason(ZPK_PARAMETER_OUT_OF_RANGE).GetString()},
        {"library exception",
         [] {
             CZPK_Array<int> empty;
             (void)empty[3];
         },
         ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_Array<", "operator []"},
        {"standard exception", [] { throw std::runtime_error("bad stream"); }, ZPK_STD_EXCEPTION, kHandlerLocation,
         "bad stream"},
        {"anything else", [] { throw 7; }, ZPK_UNHANDLED, kHandlerLocation, GetReason(ZPK_UNHANDLED).GetString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caught = RunFirst(c.body);
        ASSERT_TRUE(caught);
        EXPECT_EQ(caught->reason, c.reason);
        EXPECT_EQ(caught->text.rfind(c.prefix, 0), 0u) << caught->text;
        EXPECT_NE(caught->text.find(c.contains), std::string::npos) << caught->text;
    }
    // A body that throws nothing gives an empty optional, which shows that the frame adds no
    // exception of its own.
    EXPECT_FALSE(RunFirst([] {}));
}

// Dividing an integer by zero throws nothing in C++ itself. The fault has to arrive as an ordinary
// reason, with the handler's location in front like any other.
TEST(HandlerFrameFaultTest, DivisionByZeroInTheHandlerHasItsLocation)
{
    const auto caught = RunFirst([] {
        volatile int r = 1 / g_zero;
        (void)r;
    });
    ASSERT_TRUE(caught);
    EXPECT_EQ(caught->reason, ZPK_DIVISION_BY_ZERO);
    EXPECT_EQ(caught->text.rfind(kHandlerLocation, 0), 0u) << caught->text;
}

// Repeated calls must add to one record per handler name rather than open new ones, so the test
// checks both the number of records and the calls counted in them.
TEST(HandlerFrame, OneProfilingRecordPerHandler)
{
    int firstCalls = 0;
    int secondCalls = 0;
    // Other tests in the same process may have run these handlers already, so counts are compared
    // as differences. Where there is no record yet, the count starts from 0.
    const int before = vuz_test::Accumulators("VUZ::FrameProbe::Second", &secondCalls) ? secondCalls : 0;
    // Gives First a record before its count is read, and leaves no body set for the loop below.
    RunFirst([] {});
    const int firstBefore = vuz_test::Accumulators("VUZ::FrameProbe::First", &firstCalls) ? firstCalls : 0;
    FrameProbe probe;
    probe.Unlock();
    for (int i = 0; i < 2; ++i) {
        probe.First();
        probe.Second();
    }
    EXPECT_EQ(vuz_test::Accumulators("VUZ::FrameProbe::First", &firstCalls), 1);
    EXPECT_EQ(vuz_test::Accumulators("VUZ::FrameProbe::Second", &secondCalls), 1);
    // Two rounds of the loop add two calls, whatever the count was before.
    EXPECT_EQ(firstCalls - firstBefore, 2);
    EXPECT_EQ(secondCalls - before, 2);
}

// Nothing is selected, so the handler gives up after its introduction. The two answers supplied
// must both still be there, as a prompt would have used one up.
TEST(HandlerFrame, RefusedSelectionAsksNothing)
{
    CommandHarness h;
    h.Launch<GUI_General>(&GUI_General::SetRenderSize, {"3", "4"});
    EXPECT_EQ(h.ArgumentsLeft(), 2); // no prompt took one
    ASSERT_FALSE(h.Texts().empty());
    EXPECT_EQ(h.Texts()[0], "This command will set the selected entities render size.");
    // An unsuitable selection is not reported as an error.
    EXPECT_TRUE(h.Errors().empty());
}
