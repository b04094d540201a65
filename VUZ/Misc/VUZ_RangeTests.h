// Small comparisons that argument checks all over the library use; no dependencies, so any file
// may include it.
#pragma once

namespace VUZ {

// low <= value <= high, both bounds included; low above high holds no value.
inline bool IsBetween(const float* value, const float* low, const float* high)
{
    return !(*value < *low) && !(*value > *high);
}

// The larger of the two; the second when they are equal.
inline int MaxOf(const int* a, const int* b) { return *a > *b ? *a : *b; }

// min <= value <= max, both bounds included.
inline bool IsInRange(const int* value, const int* min, const int* max) { return *min <= *value && *value <= *max; }

} // namespace VUZ
