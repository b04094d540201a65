// The runner of test rows: "RUN ALL TESTS", the "Run Group" rows and the ranges the test menu recorded.
#include "VUZ/vuz_test/TestRunner.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unordered_set>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Support/VUZ_ListDLLFunctions.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "platform/sys/dump_root.h"
#include "platform/win/Constants.h"
#include "platform/win/win_input.h"

namespace VUZ {

std::atomic<int32_t>& FailedTestCount = TestFailureCount;

namespace {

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

// The model the user had before the run: serial numbers are never reused, addresses may be.
std::unordered_set<uint64_t> ExistingEntities()
{
    CEntityListAll<CRealEntity> all;
    std::unordered_set<uint64_t> serials;
    serials.reserve(static_cast<std::size_t>(all.Size()));
    for (int i = 0; i < all.Size(); ++i)
        serials.insert(all[i]->GetSerialNumber());
    return serials;
}

// Destroys the unlocked, visible entities that the last row made.
void ClearRowEntities(const std::unordered_set<uint64_t>& existing)
{
    CEntityList<CRealEntity> snapshot;
    for (int i = 0; i < snapshot.Size(); ++i) {
        const CRealEntity* e = snapshot[i];
        if (e && !existing.count(e->GetSerialNumber()))
            snapshot.DeleteAt(i);
    }
    Viewport.RequestRedraw();
}

// A listing that was written has at least its header line.
void CheckReport(const std::string& path, const char* name)
{
    bool written = false;
    if (!path.empty()) {
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            written = std::fgetc(f) != EOF;
            std::fclose(f);
        }
    }
    if (!written)
        Output.Error("Unable to write test report %s", path.empty() ? name : path.c_str());
}

struct sGroupRun {
    const char* start;
    const char* end;
    sTestRange sTestRanges::*range;
};

constexpr sGroupRun kGroupRuns[] = {
    {"Running CPointSet tests:", "All %d CPointSet tests completed in %.2f seconds", &sTestRanges::pointSets},
    {"Running CTriangulation tests:", "All %d CTriangulation tests completed in %.2f seconds",
     &sTestRanges::triangulations},
    {"Running CNURBS_Curve tests:", "All %d CNURBS_Curve tests completed in %.2f seconds", &sTestRanges::curves},
    {"Running CNURBS_Surface tests:", "All %d CNURBS_Surface tests completed in %.2f seconds", &sTestRanges::surfaces},
};

} // namespace

void RunTestRange(int first, int end)
{
    Profiling.ResetTimes();
    SetShowSwitches(false, false);
    const std::unordered_set<uint64_t> existing = first < end ? ExistingEntities() : std::unordered_set<uint64_t>{};
    for (int index = first; index < end; ++index) {
        CCommandTranslator* translator = vuz_app.GetMenu();
        if (!translator) {
            Output.Error("Unable to obtain the command translator object");
            break;
        }
        const char* command = translator->GetCommandStr(index);
        Output.SetAnnotationText(CZPK_String(command));
        Output.DebugOut("Running test: %s", command);
        const sTestVerdictCounts before = TestVerdictCounts();
        translator->Execute(index);
        if (RowFailed(before, TestVerdictCounts()))
            RecordFailedTestRow(command);
        Viewport.GetOrientation().ZoomAllEntities();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ClearRowEntities(existing);
    }
    SetShowSwitches(true, true);
    Output.SetAnnotationText(CZPK_String(""));
}

void RunAllTestsHandler()
{
    int iterations = 1;
    bool show = false;
    if (platform::win::GetKeyState(platform::win::VK_CONTROL) < 0) {
        iterations = CZPK_Input::GetInt("Please enter the number of iterations required");
        const char answer = CZPK_Input::GetChar("Do you want to display untested cases? (y/n)");
        show = answer == 'y' || answer == 'Y';
    }
    const std::string folder = platform::sys::DumpRoot();
    const auto report = [&folder](const char* name) { return folder.empty() ? std::string() : folder + name; };
    const std::string times = report("execTimes.txt");
    const std::string calls = report("funcCalls.txt");
    const std::string untested = report("untestedFunctions.txt");
    for (int i = 0; i < iterations; ++i) {
        CDiagnostics clock;
        if (iterations != 1)
            Output.ShowText("Running all tests (iteration %d): ", i + 1);
        else
            Output.ShowText("Running all tests: ");
        RunTestRange(TestRanges.all.first, TestRanges.all.end);
        Profiling.DumpTimes(times.c_str(), 0);
        CheckReport(times, "execTimes.txt");
        Profiling.DumpCalls(calls.c_str(), 0);
        CheckReport(calls, "funcCalls.txt");
        CListDLLFunctions lister;
        Output.ShowText("All %d tests completed in %.2f seconds", TestRanges.all.Size(),
                        static_cast<double>(clock.GetTime()));
        lister.GetUntestedFunctions(untested.c_str(), show);
        CheckReport(untested, "untestedFunctions.txt");
    }
}

template <TestGroup G>
void RunTestGroup()
{
    const sGroupRun& group = kGroupRuns[static_cast<int>(G)];
    CDiagnostics clock;
    Output.DebugOut("%s", group.start);
    const sTestRange range = TestRanges.*group.range;
    RunTestRange(range.first, range.end);
    Output.ShowText(group.end, range.Size(), static_cast<double>(clock.GetTime()));
}

template void RunTestGroup<TestGroup::PointSets>();
template void RunTestGroup<TestGroup::Triangulations>();
template void RunTestGroup<TestGroup::Curves>();
template void RunTestGroup<TestGroup::Surfaces>();

} // namespace VUZ
