// Searches in ascending arrays and the sort of records by their first 32-bit key. Bounded: an
// unsorted array or a NaN gives a wrong index, never a loop without end.
#pragma once

#include <cstddef>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// Bounded bisection in the ascending array a of n values: 0 for a value not above a[0], i for
// a[i - 1] < value <= a[i], n - 1 above every entry. Gives up after 100 steps (unsorted input or a
// NaN value) and returns the last midpoint. Callers pass n >= 1; for n < 1 the result is 1.
template <class T>
int LowerBoundIndex(const T& value, const T* a, int n);

extern template VUZ_API int LowerBoundIndex<float>(const float&, const float*, int);
extern template VUZ_API int LowerBoundIndex<double>(const double&, const double*, int);

// How many entries of the ascending array equal value exactly, around the index LowerBoundIndex
// finds (a NaN equals nothing). 0 for n < 1.
template <class T>
int ComputeMultiplicity(const T& value, const T* a, int n);

extern template VUZ_API int ComputeMultiplicity<float>(const float&, const float*, int);
extern template VUZ_API int ComputeMultiplicity<double>(const double&, const double*, int);

// The sort comparator of records whose first word is a 32-bit signed key: -1, 0 or 1. The context
// comes first, as the bounded sort passes it; it is ignored.
VUZ_API int CompareFirstInt(void* context, const void* a, const void* b);
// Sorts count records of size bytes by their first 32-bit key with CompareFirstInt.
VUZ_API void SortByFirstInt(void* records, std::size_t count, std::size_t size);

} // namespace VUZ
