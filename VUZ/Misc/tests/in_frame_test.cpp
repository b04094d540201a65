// The frame templates against the frame macros: what leaves them, word for word but for the line;
// the line of the call; a twin's own name and accumulator.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_InFrame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/frame_records.h"

namespace in_frame_test {
namespace {

using namespace VUZ;
using vuz_test::Accumulators;
using vuz_test::CatchFrom;

constexpr CFrameSite kSite = VUZ_FRAME_SITE;
// The path text must equal the literal MacroHandler passes to VUZ_HANDLER_BEGIN, because the texts
// of both handler frames are compared word for word.
constexpr CFrameSite kHandlerSite{"Commands\\GUI_Handlers\\Probe", VUZ_SOURCE_STAMP};

// The same body in the macro frames and in the templates, and the lines their locations name.
void MacroFramed(const std::function<void()>& body)
{
    VUZ_FRAME_BEGIN("VUZ::Probe::Step")
    body();
    VUZ_FRAME_END
}
// Names the line of VUZ_FRAME_END, two lines up, which is the line the macro frame reports. A line
// added between the two breaks the comparison, so the constant has to stay right behind its
// function. The other three line constants depend on their distance in the same way.
constexpr long kMacroFramedLine = __LINE__ - 2;

void TemplateFramed(const std::function<void()>& body) { InFrame<"VUZ::Probe::Step">(kSite, [&] { body(); }); }
constexpr long kTemplateFramedLine = __LINE__ - 1;

void MacroHandler(const std::function<void()>& body)
{
    VUZ_HANDLER_BEGIN("VUZ::Probe::Command", "Commands\\GUI_Handlers\\Probe")
    body();
    VUZ_HANDLER_END
}
constexpr long kMacroHandlerLine = __LINE__ - 2;

void TemplateHandler(const std::function<void()>& body)
{
    InHandlerFrame<"VUZ::Probe::Command">(kHandlerSite, [&] { body(); });
}
constexpr long kTemplateHandlerLine = __LINE__ - 2;

// The text with " @ <line>" of the given line replaced by " @ <L>".
std::string WithoutLine(std::string text, long line)
{
    char at[32];
    std::snprintf(at, sizeof at, " @ %-5ld ", line);
    const std::size_t k = text.find(at);
    // When the expected line is not in the text, the text comes back unchanged. A frame that
    // reports a wrong line therefore fails the later comparison instead of being hidden by the
    // replacement.
    if (k != std::string::npos)
        text.replace(k, std::string(at).size(), " @ <L> ");
    return text;
}

// Two frames with the same empty body that differ in the name alone, so that only the template's
// name argument can keep their accumulators apart.
void TwinU() { InFrame<"VUZ::Probe::TwinU">(kSite, [] {}); }
void TwinV() { InFrame<"VUZ::Probe::TwinV">(kSite, [] {}); }

} // namespace

TEST(FrameTemplate, LeavesAsTheMacroFramesDoNamingTheLineOfTheCall)
{
    // A body that throws, with the reason expected from each kind of frame. The two reasons differ
    // only for std::bad_alloc: the library's frame reports an allocation failure, the handler's a
    // standard exception.
    struct Case {
        const char* name;
        std::function<void()> body;
        EZPKExceptionReason frameReason;   // through the library's frame
        EZPKExceptionReason handlerReason; // through a handler's
    };
    const Case cases[] = {
        {"bare reason", [] { throw ZPK_PARAMETER_OUT_OF_RANGE; }, ZPK_PARAMETER_OUT_OF_RANGE,
         ZPK_PARAMETER_OUT_OF_RANGE},
        {"library exception",
         [] { throw CZPK_Exception(ZPK_INDEX_OUT_OF_RANGE, GetVUZExceptionLocation("VUZ::Inner", "Inner", 7, "T")); },
         ZPK_INDEX_OUT_OF_RANGE, ZPK_INDEX_OUT_OF_RANGE},
        {"standard exception", [] { throw std::runtime_error("bad stream"); }, ZPK_STD_EXCEPTION, ZPK_STD_EXCEPTION},
        {"full heap", [] { throw std::bad_alloc(); }, ZPK_ALLOCATION_FAILURE, ZPK_STD_EXCEPTION},
        {"anything else", [] { throw 7; }, ZPK_UNHANDLED, ZPK_UNHANDLED},
    };
    struct Pair {
        const char* name;
        void (*macro)(const std::function<void()>&);
        void (*templ)(const std::function<void()>&);
        long macroLine;
        long templateLine;
        // For the library frame this is the name alone and the test appends the source file; for
        // the handler frame it already holds the path and the " @ ".
        const char* location; // what the location begins with
        bool handler;
    };
    const std::string file = std::string(" IN ") + VUZ_SOURCE_FILE + " @ ";
    const Pair pairs[] = {
        {"library frame", MacroFramed, TemplateFramed, kMacroFramedLine, kTemplateFramedLine, "VUZ::Probe::Step", false},
        {"handler frame", MacroHandler, TemplateHandler, kMacroHandlerLine, kTemplateHandlerLine,
         "VUZ::Probe::Command IN Commands\\GUI_Handlers\\Probe @ ",
         true},
    };
    for (const Pair& p : pairs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.name);
            const auto byMacro = CatchFrom([&] { p.macro(c.body); });
            const auto byTemplate = CatchFrom([&] { p.templ(c.body); });
            // Both optionals must hold an exception before they are dereferenced below; a frame
            // that swallowed the throw ends the test here.
            ASSERT_TRUE(byMacro && byTemplate);
            EXPECT_EQ(byTemplate->reason, p.handler ? c.handlerReason : c.frameReason);
            EXPECT_EQ(byTemplate->reason, byMacro->reason);
            EXPECT_EQ(WithoutLine(byTemplate->text, p.templateLine), WithoutLine(byMacro->text, p.macroLine));
            // The library exception is thrown with a location of its own, VUZ::Inner, so its text
            // is not expected to begin with the frame's location.
            if (std::string(c.name) != "library exception") {
                const std::string head = p.handler ? std::string(p.location) : std::string(p.location) + file;
                char line[16];
                std::snprintf(line, sizeof line, "%-5ld ", p.templateLine);
                // Searching backwards from position 0 can match only at the start, so a result of
                // 0 means that the text begins with the location and the line of the call.
                EXPECT_EQ(byTemplate->text.rfind(head + line, 0), 0u) << byTemplate->text;
            }
        }
    }
}

TEST(FrameTemplate, PassesTheResultAndTheNameAndKeepsAnAccumulatorPerTwin)
{
    EXPECT_EQ(InFrame<"VUZ::Probe::Doubled">(kSite, [] { return 21 * 2; }), 42);
    std::string seen;
    // A body that takes a const char* is handed the frame's name; the bodies without a parameter
    // show that this is optional.
    InFrame<"VUZ::Probe::Named">(kSite, [&](const char* name) { seen = name; });
    EXPECT_EQ(seen, "VUZ::Probe::Named");

    int uCalls = 0;
    int vCalls = 0;
    // One call of each twin comes first so that its accumulator exists. The counts run on through
    // the process, which is why the test compares differences: three more calls of TwinU and one
    // of TwinV.
    TwinU();
    TwinV();
    const int uBefore = Accumulators("VUZ::Probe::TwinU", &uCalls) ? uCalls : 0;
    const int vBefore = Accumulators("VUZ::Probe::TwinV", &vCalls) ? vCalls : 0;
    for (int i = 0; i < 3; ++i)
        TwinU();
    TwinV();
    EXPECT_EQ(Accumulators("VUZ::Probe::TwinU", &uCalls), 1);
    EXPECT_EQ(Accumulators("VUZ::Probe::TwinV", &vCalls), 1);
    EXPECT_EQ(uCalls - uBefore, 3);
    EXPECT_EQ(vCalls - vBefore, 1);
}

} // namespace in_frame_test
