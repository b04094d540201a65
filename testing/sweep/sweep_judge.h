// The sweep's judgement of one mesh a command changed or made, against the mesh it was run on:
// what it broke, in the words the sweep's table uses ("+7 crossing pairs (1200 triangles)", "a
// corner 2% of the diagonal off the surface", "3 triangles turned over"), or nothing when it holds
// the row's promise. Also the facts a row's answers are made from. The cells of the sweep and the
// peers set beside them are judged by this one function.
#pragma once

#include "testing/mesh_soundness.h"
#include "testing/sweep/sweep_rows.h"

#include <string>

namespace sweep {

// The facts of the mesh as it was read.
sMeshFacts FactsOf(const vuz_test::IndexedMesh& m);

// What the result faults against the mesh before the command.
struct sBefore {
    const vuz_test::IndexedMesh& reference; // the mesh the command ran on
    const vuz_test::IndexedMesh& had;       // every mesh of the model then, whose faults a result may keep
    const vuz_test::Soundness& allowed;     // the counts of `had`
};

// What broke, or "" when the result holds. `sameTriangles`: the result has the reference's
// triangles, only its points moved.
std::string BrokenPromise(const sSweepRow& row, const vuz_test::IndexedMesh& result, bool sameTriangles,
                          const sBefore& before);

// A fraction as a percentage of three figures.
std::string Percent(double fraction);

} // namespace sweep
