// Shared by the sources of CPointSet_Analyse only: the distance that stands for none found.
#pragma once

namespace VUZ {

namespace {

constexpr double kFar = 1e9;

} // namespace

} // namespace VUZ
