// The frame every built-in test runs in: the assertion and result steps, the reference dumps,
// the row ranges the test menu records and the verdicts of the rows a run executed.
//
// A test reports and goes on: nothing here throws for a failed check. A result check compares the
// entity's digest with the reference text written into the test; with the dump switch on, a
// passing check keeps the entity in "<dump root><reference>.vuv" (written once, through a
// temporary name) and a failing one compares it with that file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

class CPointSet;
class CLineSet;
class CVector;
class CTriangulation;
class CNURBS_Curve;
class CNURBS_Surface;
template <class T>
class CZPK_ObjectList;

// "Test passed: Assert(<expression>)" on DebugOut, or "Test failed (<test>): Assert(<expression>)
// incorrect." on TestOut. Counts nothing.
VUZ_API void TestAssert(bool condition, const char* expression, const char* testName);

// CheckMD5CRC of the entity's digest, then, with DumpTestReferences on, the reference dump: written
// when the check passed and no file of the reference's name exists, compared when it failed.
// Returns whether the digest matched.
VUZ_API bool CheckTestResult(CPointSet* entity, const char* reference, const char* testName, const char* file,
                             int line);
VUZ_API bool CheckTestResult(CLineSet* entity, const char* reference, const char* testName, const char* file, int line);
VUZ_API bool CheckTestResult(CVector* entity, const char* reference, const char* testName, const char* file, int line);
VUZ_API bool CheckTestResult(CTriangulation* entity, const char* reference, const char* testName, const char* file,
                             int line);
VUZ_API bool CheckTestResult(CNURBS_Curve* entity, const char* reference, const char* testName, const char* file,
                             int line);
VUZ_API bool CheckTestResult(CNURBS_Surface* entity, const char* reference, const char* testName, const char* file,
                             int line);

// The reference file of a digest text: the dump root + reference + ".vuv"; empty when the root is
// refused (then nothing is written or compared).
VUZ_API std::string TestReferencePath(const char* reference);

// The entity at the list position, or null after "Test failed (<test>): no entity at list index <i>"
// on TestOut (the list is not touched then).
VUZ_API void ReportNoListEntity(int index, const char* testName);
template <class T>
T* TestListEntity(const CZPK_ObjectList<T>& list, int index, const char* testName)
{
    if (index < 0 || index >= list.Count()) {
        ReportNoListEntity(index, testName);
        return nullptr;
    }
    return list.GetAt(index);
}

// A failure text that a test shows through ShowText (which a run mutes): shown, and counted for
// the row's verdict.
VUZ_API void ShowTestFailure(const char* text);

// Rows of the command table, [first, end).
struct sTestRange {
    int32_t first = 0;
    int32_t end = 0;
    int32_t Size() const { return end - first; }
};
// Written by the test menu each time it is built; read by the runner.
struct sTestRanges {
    sTestRange all, pointSets, triangulations, curves, surfaces;
};
extern VUZ_API sTestRanges TestRanges;

// TestOut texts since load, counted before any handler or show switch sees them (VUZ_Output.cpp).
VUZ_API int32_t TestChannelTextCount() noexcept;
// The exceptions CCommandTranslator::Execute caught and reported since load
// (VUZ_CommandTranslator.cpp).
VUZ_API int32_t CommandExceptionCount() noexcept;

// What a row's Execute may raise: a row failed when any of these rose while it ran.
struct sTestVerdictCounts {
    int32_t digestMismatches = 0;
    int32_t testTexts = 0;
    int32_t caughtExceptions = 0;
    int32_t shownFailures = 0;
    bool operator==(const sTestVerdictCounts&) const = default;
};
VUZ_API sTestVerdictCounts TestVerdictCounts();

// The command strings of the rows that failed since the last reset (guarded by a lock).
VUZ_API void RecordFailedTestRow(const char* command);
VUZ_API std::vector<std::string> TestRunFailures();
VUZ_API void ResetTestRunFailures();

} // namespace VUZ
