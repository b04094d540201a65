// Shared by the closest-point structures, which must store and sort alike (ties included): the
// rotation of a point into stored order and a partitioning quicksort on the element key with a
// middle pivot, exchanging whole elements.
#pragma once

#include "VUZ/Algorithms/VUZ_RecordBlock.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace VUZ::detail {

// (x, y, z) in stored order, the sort-axis coordinate first; false for an axis other than 0-2.
inline bool RotateToAxis(int axis, float x, float y, float z, float& a, float& b, float& c)
{
    switch (axis) {
    case 0:
        a = x;
        b = y;
        c = z;
        return true;
    case 1:
        a = y;
        b = z;
        c = x;
        return true;
    case 2:
        a = z;
        b = x;
        c = y;
        return true;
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

// One pass over lo..hi: it exchanges the k-th element from the left whose key is not below the pivot
// with the k-th from the right whose key is not above it, for as long as the first lies at or before
// the second. Those positions are the same whether read before or after the exchanges, as long as
// each side reads in its own direction: the exchanges happen behind both sides until they cross, and
// past the crossing whatever is read only ends the pass. So over a long range they are gathered a
// block at a time without a branch per element. The pass ends with the left part lo..j and the right
// part i..hi, as the element-by-element scan leaves them.
template <class E>
void PartitionInBlocks(E* e, int lo, int hi, float pivot, int& iOut, int& jOut)
{
    constexpr int kBlock = 64;
    int left[kBlock], right[kBlock];
    int numLeft = 0, usedLeft = 0, numRight = 0, usedRight = 0;
    int l = lo, r = hi; // the next positions each side reads
    // The next position of each side, or past the other end when there is none.
    auto nextLeft = [&] {
        while (usedLeft == numLeft) {
            if (l > hi)
                return hi + 1;
            usedLeft = numLeft = 0;
            const int end = l + kBlock <= hi + 1 ? l + kBlock : hi + 1;
            for (int p = l; p < end; ++p) {
                left[numLeft] = p;
                numLeft += !(e[p].key < pivot);
            }
            l = end;
        }
        return left[usedLeft];
    };
    auto nextRight = [&] {
        while (usedRight == numRight) {
            if (r < lo)
                return lo - 1;
            usedRight = numRight = 0;
            const int end = r - kBlock >= lo - 1 ? r - kBlock : lo - 1;
            for (int p = r; p > end; --p) {
                right[numRight] = p;
                numRight += !(e[p].key > pivot);
            }
            r = end;
        }
        return right[usedRight];
    };
    int lastLeft = lo, lastRight = hi;
    for (;;) {
        const int a = nextLeft(), c = nextRight();
        if (a > c) {
            // The scan stops at the next element of its side, or where the other side last exchanged.
            if (lastLeft == lastRight) {
                iOut = lastLeft + 1;
                jOut = lastLeft - 1;
            } else {
                iOut = a < lastRight ? a : lastRight;
                jOut = c > lastLeft ? c : lastLeft;
            }
            return;
        }
        ExchangeElements(e[a], e[c]);
        lastLeft = a;
        lastRight = c;
        ++usedLeft;
        ++usedRight;
    }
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
        if (hi - lo >= 16) {
            PartitionInBlocks(e, lo, hi, pivot, i, j);
        } else {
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
        }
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

// A point's key and its position in the caller's array. The sort's exchanges depend on the keys
// alone, so sorting these leaves the points in the order it leaves their elements, moving a fraction
// of the bytes.
struct KeyRecord {
    float key;
    int32_t pos;
};

// How far ahead a copy in sorted order asks for the caller's points, which it meets in no order.
constexpr int kGatherAhead = 64;

// The points' keys along the axis with their positions, in the order the sort leaves them; for an
// axis other than 0-2 every key is 0.
inline RecordBlock<KeyRecord> SortedKeys(int axis, const CPoint3f* pts, int n)
{
    RecordBlock<KeyRecord> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float key = axis == 0 ? pts[i].x : (axis == 1 ? pts[i].y : (axis == 2 ? pts[i].z : 0.0f));
        order[static_cast<std::size_t>(i)] = {key, i};
    }
    SortByKey(order.get(), 0, n - 1);
    return order;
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

// A query with a coordinate that is not a number: no distance is nearer than another, and the sweep,
// whose gaps would never reach its distance, answers its start.
inline bool Unordered(float a, float b, float c) { return a != a || b != b || c != c; }

// The sweep's first distance: an element that is not a number is farther than any other.
inline float StartDistance(float D) { return D == D ? D : std::numeric_limits<float>::infinity(); }

// Whether the sweep steps backward next: towards the side whose gap is smaller, and to the side not
// yet at its end. With a key that is not a number a gap is no number either; the ends still stop it.
inline bool StepBackward(float gapBackward, float gapForward, bool backwardDone, bool forwardDone)
{
    return forwardDone || (!backwardDone && gapBackward <= gapForward);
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
