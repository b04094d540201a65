// Shared by the closest-point structures, which must store and sort alike (ties included): the
// rotation of a point into stored order and a partitioning quicksort on the element key with a
// middle pivot, exchanging whole elements.
#pragma once

#include <cmath>

namespace VUZ::detail {

// (x, y, z) in stored order, the sort-axis coordinate first; false for an axis other than 0-2.
inline bool RotateToAxis(int axis, float x, float y, float z, float& a, float& b, float& c)
{
    switch (axis) {
    case 0: a = x; b = y; c = z; return true;
    case 1: a = y; b = z; c = x; return true;
    case 2: a = z; b = x; c = y; return true;
    default: return false;
    }
}

template <class E>
void ExchangeElements(E& a, E& b)
{
    const E t = a;
    a = b;
    b = t;
}

// The two parts of a pass are disjoint, so handling the smaller one first (and looping on the
// larger) sorts exactly as the plain recursion does while keeping the recursion depth logarithmic.
template <class E>
void SortByKey(E* e, int lo, int hi)
{
    while (lo < hi) {
        const float pivot = e[(lo + hi) / 2].key;
        int i = lo;
        int j = hi;
        do {
            while (e[i].key < pivot && i < hi)
                ++i;
            while (e[j].key > pivot && j > lo)
                --j;
            if (i > j)
                break;
            ExchangeElements(e[i], e[j]);
            ++i;
            --j;
        } while (i <= j);
        if (j - lo < hi - i) {
            if (lo < j)
                SortByKey(e, lo, j);
            lo = i;
        } else {
            if (i < hi)
                SortByKey(e, i, hi);
            hi = j;
        }
    }
}

// Squared distance of a query (in rotated axes) to an element: differences in double, the sum
// rounded to float, as both searches compare it.
template <class E>
float KeySquaredDistance(const E& e, float a, float b, float c)
{
    const double da = static_cast<double>(a) - e.key;
    const double db = static_cast<double>(b) - e.second;
    const double dc = static_cast<double>(c) - e.third;
    return static_cast<float>(da * da + db * db + dc * dc);
}

// One step of an outward sweep: the candidate lying `gap` away on the key axis replaces the best
// when closer. The squared distance is summed term by term, each partial sum rounded to float,
// and given up as soon as it reaches the best; D and d (its root) follow an improvement.
template <class E>
bool SweepImproves(const E& e, float b, float c, float gap, float& D, float& d)
{
    const double db = static_cast<double>(b) - e.second;
    float p = static_cast<float>(db * db);
    if (p >= D)
        return false;
    const double dc = static_cast<double>(c) - e.third;
    p = static_cast<float>(p + dc * dc);
    if (p >= D)
        return false;
    p = static_cast<float>(p + static_cast<double>(gap) * gap);
    if (!(p < D))
        return false;
    D = p;
    d = std::sqrt(p);
    return true;
}

} // namespace VUZ::detail
