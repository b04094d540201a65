/*
 * Bisects ascending arrays, counts equal entries by walking both ways from the index the bisection
 * gives, and sorts raw records with qsort_r through one comparator.
 */
#include "VUZ/Algorithms/VUZ_SortedSearch.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace VUZ {

template <class T>
int LowerBoundIndex(const T& value, const T* a, int n)
{
    int lo = 0;
    int hi = n - 1;
    int result = 1;
    bool found = false;
    int steps = 1;
    while (!found && hi >= lo) {
        const int mid = (lo + hi) / 2;
        result = mid;
        if (mid < 1)
            return 0;
        if (a[mid] >= value) {
            // The entry before must be smaller, so a hit is the first of a run of equals: 3 in {1,
            // 3, 3, 7} stops at index 1.
            if (a[mid - 1] < value)
                found = true;
            else
                hi = mid;
        } else if (a[mid] < value) {
            lo = mid + 1;
        }
        // A NaN fails both comparisons above, so neither bound moves and only this counter ends
        // the loop.
        if (++steps >= 100)
            break;
    }
    return result;
}

template VUZ_API int LowerBoundIndex<float>(const float&, const float*, int);
template VUZ_API int LowerBoundIndex<double>(const double&, const double*, int);

template <class T>
int ComputeMultiplicity(const T& value, const T* a, int n)
{
    // The search's answer for an empty array is no index.
    if (n < 1)
        return 0;
    const int k = LowerBoundIndex<T>(value, a, n);
    int count = 0;
    for (int i = k; i < n && a[i] == value; ++i)
        ++count;
    for (int i = k - 1; i >= 0 && a[i] == value; --i)
        ++count;
    return count;
}

template VUZ_API int ComputeMultiplicity<float>(const float&, const float*, int);
template VUZ_API int ComputeMultiplicity<double>(const double&, const double*, int);

int CompareFirstInt(void*, const void* a, const void* b)
{
    // Copied out, since a record may have any alignment; compared, not subtracted, because a
    // difference could overflow.
    int32_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y ? 0 : (x < y ? -1 : 1);
}

namespace {
// qsort_r passes its context last, CompareFirstInt takes it first.
int CompareFirstIntArgs(const void* a, const void* b, void* context) { return CompareFirstInt(context, a, b); }
} // namespace

void SortByFirstInt(void* records, std::size_t count, std::size_t size)
{
    qsort_r(records, count, size, &CompareFirstIntArgs, nullptr);
}

} // namespace VUZ
