// Small routines of the built-in test module that the rest of the library calls as well.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// Bounded bisection in the ascending array a of n values: 0 for a value not above a[0], i for
// a[i - 1] < value <= a[i], n - 1 above every entry. Gives up after 100 steps (unsorted input or a
// NaN value) and returns the last midpoint. Callers pass n >= 1; for n < 1 the result is 1.
template <class T>
int LowerBoundIndex(const T& value, const T* a, int n);

extern template VUZ_API int LowerBoundIndex<float>(const float&, const float*, int);
extern template VUZ_API int LowerBoundIndex<double>(const double&, const double*, int);

} // namespace VUZ
