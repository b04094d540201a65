/*
 * Turns the outcome of checks into counters, texts and reference files. The public CheckTestResult
 * overloads all lead to one template, which compares the digest first and touches the dump files
 * only when the dump switch is on. Failures raise counters that are never reset here, so a caller
 * reads TestVerdictCounts before and after a row and looks for a rise. The list of failed rows is
 * kept apart from them, behind its own lock, and can be cleared.
 */
#include "VUZ/vuz_test/VUZ_TestFrame.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/System/Globals.h"
#include "platform/sys/dump_root.h"

namespace VUZ {

// Starts with all ranges at [0, 0), so a run before the menu has filled them executes no row.
sTestRanges TestRanges;

namespace {

std::atomic<int32_t> g_shownFailures{0};

std::mutex& FailuresLock()
{
    // Made on first use, so it is ready even for a call during the start-up of another source
    // file.
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& Failures()
{
    static std::vector<std::string> rows;
    return rows;
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Writes through a temporary name so that a cut write never takes the reference's name.
template <class E>
void WriteReference(E* entity, const std::string& path)
{
    // The process number keeps two running programs from writing the same temporary file. It lies
    // beside the target, so the rename stays within one directory.
    const std::string temporary = path + ".part" + std::to_string(getpid());
    bool written = false;
    try {
        entity->Debug.CoreDump(temporary.c_str());
        struct stat st {};
        // The dump counts as written only if a regular, non-empty file is there; a return without
        // an exception is not enough.
        written = stat(temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    } catch (const CZPK_Exception&) {
        // the container writer refused the entity: a failed write, not a failed test
    }
    // On POSIX the rename replaces an existing target in one step, so a reader sees the old file
    // or the complete new one.
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return;
    std::remove(temporary.c_str());
    Output.Error("Unable to write reference dump %s", path.c_str());
}

template <class E>
bool CheckEntity(E* entity, const char* reference, const char* testName, const char* file, int line)
{
    // Runs ahead of all dump work, and its result is returned on every path, so trouble with a
    // dump file never changes the verdict.
    const bool passed = CheckMD5CRC(reference, entity->Debug.GetCRC(), file, line, testName);
    if (!DumpTestReferences.load())
        return passed;
    const std::string path = TestReferencePath(reference);
    if (path.empty()) {
        Output.Error("Unable to write reference dump %s.vuv", reference ? reference : "");
        return passed;
    }
    // A mismatch leaves the stored file as the thing to compare with; only a matching entity may
    // become a reference.
    if (!passed)
        entity->Debug.CoreDump_Compare(path.c_str());
    else if (!FileExists(path))
        WriteReference(entity, path);
    return passed;
}

} // namespace

void TestAssert(bool condition, const char* expression, const char* testName)
{
    if (condition)
        Output.DebugOut("Test passed: Assert(%s)", expression);
    else
        Output.TestOut("Test failed (%s): Assert(%s) incorrect.", testName, expression);
}

std::string TestReferencePath(const char* reference)
{
    const std::string root = platform::sys::DumpRoot();
    if (root.empty())
        return root;
    // A null reference counts as empty text and yields the root followed by ".vuv".
    return root + (reference ? reference : "") + ".vuv";
}

#define VUZ_CHECK_TEST_RESULT(Entity)                                                                             \
    bool CheckTestResult(Entity* entity, const char* reference, const char* testName, const char* file, int line) \
    {                                                                                                             \
        return CheckEntity(entity, reference, testName, file, line);                                              \
    }
VUZ_CHECK_TEST_RESULT(CPointSet)
VUZ_CHECK_TEST_RESULT(CLineSet)
VUZ_CHECK_TEST_RESULT(CVector)
VUZ_CHECK_TEST_RESULT(CTriangulation)
VUZ_CHECK_TEST_RESULT(CNURBS_Curve)
VUZ_CHECK_TEST_RESULT(CNURBS_Surface)
#undef VUZ_CHECK_TEST_RESULT

void ReportNoListEntity(int index, const char* testName)
{
    Output.TestOut("Test failed (%s): no entity at list index %d", testName, index);
}

void ShowTestFailure(const char* text)
{
    // Counted before the text is shown, so the verdict does not depend on whether the output is
    // muted.
    g_shownFailures.fetch_add(1);
    Output.ShowText("%s", text);
}

sTestVerdictCounts TestVerdictCounts()
{
    sTestVerdictCounts c;
    // The four counters are read one after another, not as a joint snapshot.
    c.digestMismatches = TestFailureCount.load();
    c.testTexts = TestChannelTextCount();
    c.caughtExceptions = CommandExceptionCount();
    c.shownFailures = g_shownFailures.load();
    return c;
}

void RecordFailedTestRow(const char* command)
{
    std::lock_guard<std::mutex> g(FailuresLock());
    Failures().emplace_back(command ? command : "");
}

std::vector<std::string> TestRunFailures()
{
    std::lock_guard<std::mutex> g(FailuresLock());
    // Returns a copy made under the lock, so the caller can walk it while rows are still being
    // recorded.
    return Failures();
}

void ResetTestRunFailures()
{
    std::lock_guard<std::mutex> g(FailuresLock());
    Failures().clear();
}

} // namespace VUZ
