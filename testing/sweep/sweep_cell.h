// One cell of the sweep: a row's command run on one corpus mesh through the command table in
// script mode, as a job runs it, in a child process of its own with a time limit and a memory
// limit. The cell is ok when every mesh the command changed or made is sound against the input
// (no new non-manifold, misoriented, duplicate or degenerate triangle, no new crossing pair, its
// own Full check clean) and the row's promise holds; refused when the command said why in words
// and left the model as it was, bit for bit; WRONG otherwise, with the figure that shows it.
#pragma once

#include "testing/sweep/sweep_rows.h"

#include <string>
#include <vector>

namespace sweep {

struct sCorpusMesh {
    std::string name, path;
    int triangles = 0;
    bool ci = false;
};

// The rows of corpus.tsv, each with its file in the folder; false with the reason when the list
// cannot be read.
bool ReadCorpus(const std::string& tsv, const std::string& folder, std::vector<sCorpusMesh>* meshes, std::string* why);

struct sCell {
    std::string row, mesh;
    std::string verdict; // "ok", "refused" or "WRONG"
    std::string figure;  // what was said, or what broke
    double seconds = 0;  // the child's time
};

struct sLimits {
    int jobs = 2;               // cells at once
    int seconds = 300;          // a cell's time before it counts as hung
    long long megabytes = 2000; // a cell's address space
};

// Runs the rows on the mesh, `limits.jobs` cells at once, inside a started application with the
// add-in's handlers installed; a mesh that cannot be read gives one WRONG cell a row.
std::vector<sCell> RunMesh(const sCorpusMesh& mesh, const std::vector<const sSweepRow*>& rows, const sLimits& limits);

} // namespace sweep
