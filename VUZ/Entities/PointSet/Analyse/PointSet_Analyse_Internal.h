// Shared by the sources of CPointSet_Analyse only: the distance that stands for none found, and the
// progress bar of the long measures.
#pragma once

#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

namespace {

constexpr double kFar = 1e9;

// Runs the body with the progress bar shown, and removes it however the body ends.
class CProgressScope {
public:
    explicit CProgressScope(int steps) { Output.ShowProgressBar(0, steps, 1); }
    ~CProgressScope() { Output.RemoveProgressBar(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
};

} // namespace

} // namespace VUZ
