// Small routines of the built-in test module that the rest of the library calls as well.
#pragma once

#include <cstdarg>
#include <cstdio>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;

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

// printf into the fixed buffer: the text and its zero must fit in N characters. A longer text is
// cut to N - 1 characters and the result is negative; otherwise the length of the text.
VUZ_API int FormatStringV(char* buffer, int size, const char* format, va_list args);
template <int N>
int FormatString(char (&buffer)[N], const char* format, ...) __attribute__((format(printf, 2, 3)));
template <int N>
int FormatString(char (&buffer)[N], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatStringV(buffer, N, format, args);
    va_end(args);
    return n;
}

// The sort comparator of records whose first word is a 32-bit signed key: -1, 0 or 1. The context
// comes first, as the bounded sort passes it; it is ignored.
VUZ_API int CompareFirstInt(void* context, const void* a, const void* b);
// Sorts count records of size bytes by their first 32-bit key with CompareFirstInt.
VUZ_API void SortByFirstInt(void* records, std::size_t count, std::size_t size);

// Appends a + (b - a) t for t = 0, step, 2 step, ... (t summed in single precision) while t < 1,
// each as a point of the current section.
VUZ_API void AddPointsAlongSegment(CPoint3f a, CPoint3f b, CPointSet* pointSet, float step);

} // namespace VUZ
