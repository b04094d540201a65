// The runner of test rows: a range of rows of the command table executed one after another with
// the ordinary texts and warnings muted, each row's verdict recorded and what it made cleared
// before the next; "RUN ALL TESTS" with its profiling and coverage reports; the "Run Group" rows.
// Entities that existed before a run are never destroyed by it.
#pragma once

#include <atomic>
#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

namespace VUZ {

// The digest mismatches since load (TestFailureCount by its test-protocol name); the automated run
// resets it, the runner never does.
extern VUZ_API std::atomic<int32_t>& FailedTestCount;

// Executes the rows first ... end - 1; first >= end runs none, yet resets the trace times and
// restores the switches and the annotation.
VUZ_API void RunTestRange(int first, int end);
// The "RUN ALL TESTS" row: with Ctrl held it asks for the iterations and whether to show the
// untested functions; each iteration runs the all-tests range and rewrites the three reports under
// the dump root ("Unable to write test report %s" when one is not written).
VUZ_API void RunAllTestsHandler();

enum class TestGroup { PointSets, Triangulations, Curves, Surfaces };
// A "Run Group" row: the group's range, timed, between its start and end texts.
template <TestGroup G>
VUZ_API void RunTestGroup();

} // namespace VUZ
