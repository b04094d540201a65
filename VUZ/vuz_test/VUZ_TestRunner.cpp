// The runner of test rows: "RUN ALL TESTS" and the ranges the test menu recorded.
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/sys/dump_root.h"

namespace VUZ {

namespace {

// Error and test output stay on in both uses, so a muted run still shows failed checks.
void SetShowSwitches(bool text, bool warning)
{
    detail::EntityAccessGuard lock;
    SetShowTextOutput(text);
    SetShowWarningOutput(warning);
    SetShowErrorOutput(true);
    SetShowTestOutput(true);
}

// A row failed when a check, a test text, a caught exception or a shown failure came while it ran.
bool RowFailed(const sTestVerdictCounts& before, const sTestVerdictCounts& after)
{
    return after.digestMismatches > before.digestMismatches || after.testTexts > before.testTexts ||
           after.caughtExceptions > before.caughtExceptions || after.shownFailures > before.shownFailures;
}

} // namespace

// Runs [first, end): 5 and 8 execute rows 5, 6 and 7, and equal bounds execute none.
void RunTestRange(int first, int end)
{
    Profiling.ResetTimes();
    SetShowSwitches(false, false);
    for (int index = first; index < end; ++index) {
        // Fetched anew for each row. Null ends the loop, not the function, so the output switches
        // below are still set back.
        CCommandTranslator* translator = vuz_app.GetMenu();
        if (!translator) {
            Output.Error("Unable to obtain the command translator object");
            break;
        }
        const char* command = translator->GetCommandStr(index);
        Output.SetAnnotationText(CZPK_String(command));
        Output.DebugOut("Running test: %s", command);
        // The counters run since load, so only the rise across Execute matters: from 3 to 4 fails
        // this row, a steady 3 does not.
        const sTestVerdictCounts before = TestVerdictCounts();
        translator->Execute(index);
        if (RowFailed(before, TestVerdictCounts()))
            RecordFailedTestRow(command);
        {
            // Made after the row has run, and gone at the end of the block, before the redraw is
            // requested.
            CEntityList<CRealEntity> snapshot;
            snapshot.DeleteAll();
        }
        Viewport.RequestRedraw();
    }
    // Turns both outputs on, whatever they were before the run.
    SetShowSwitches(true, true);
    Output.SetAnnotationText(CZPK_String(""));
}

void RunAllTestsHandler()
{
    CDiagnostics clock;
    // Has to come before RunTestRange, which mutes this channel until its last row is done.
    Output.ShowText("Running all tests: ");
    RunTestRange(TestRanges.all.first, TestRanges.all.end);
    Profiling.DumpTimes(platform::sys::DumpPath("C:\\Temp\\execTimes.txt").c_str(), 0);
    Profiling.DumpCalls(platform::sys::DumpPath("C:\\Temp\\funcCalls.txt").c_str(), 0);
}

} // namespace VUZ
