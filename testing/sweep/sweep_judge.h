// The sweep's judgement of one mesh a command changed or made, against the mesh it was run on:
// what it broke, in the words the sweep's table uses ("+7 crossing pairs (1200 triangles)", "a
// corner 2% of the diagonal off the surface", "3 triangles turned over"), or nothing when it holds
// the row's promise. Also the facts a row's answers are made from. The cells of the sweep and the
// peers set beside them are judged by this one function.
#pragma once

#include "testing/mesh_soundness.h"
#include "testing/sweep/sweep_rows.h"

#include <optional>
#include <string>

namespace sweep {

// The facts of the mesh as it was read.
sMeshFacts FactsOf(const vuz_test::IndexedMesh& m);

// What the result faults against the mesh before the command. The indexes of the meshes are made
// on first need and kept for the command's next result: a segmentation leaves thousands.
struct sBefore {
    const vuz_test::IndexedMesh& reference; // the mesh the command ran on
    const vuz_test::IndexedMesh& had;       // every mesh of the model then, whose faults a result may keep
    const vuz_test::Soundness& allowed;     // the counts of `had`
    mutable std::optional<vuz_test::SurfaceIndex> surface{};   // of `reference`
    mutable std::optional<vuz_test::ReferenceFaults> faults{}; // of `had`
    mutable std::optional<double> within{};                    // on `reference`, as the faults measure
};

// What broke, or "" when the result holds. `sameTriangles`: the result has the reference's
// triangles, only its points moved.
std::string BrokenPromise(const sSweepRow& row, const vuz_test::IndexedMesh& result, bool sameTriangles,
                          const sBefore& before);

// A fraction as a percentage of three figures.
std::string Percent(double fraction);

} // namespace sweep
