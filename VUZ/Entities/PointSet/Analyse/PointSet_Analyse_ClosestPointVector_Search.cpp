// The sorted sweep of the closest-point vector.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"

#include <cmath>

namespace VUZ {

namespace {

// A position next to where the key falls (an exact match when one is met).
int BinarySearch(const CVectorElement* e, int count, float key)
{
    int lo = 0, hi = count - 1;
    if (hi < 0)
        return 0;
    int mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        if (e[mid].key > key)
            hi = mid - 1;
        else if (e[mid].key < key)
            lo = mid + 1;
        else
            return mid;
    }
    return mid;
}

float Square(float d) { return static_cast<float>(static_cast<double>(d) * d); }

} // namespace

int CClosestPointVector::FindClosestQuick(const CPoint3f& p, int* hint) const
{
    return FindClosestQuick(p.x, p.y, p.z, hint);
}

int CClosestPointVector::FindClosestQuick(float x, float y, float z, int* hint) const
{
    float a, b, c;
    switch (m_iAxis) {
    case 0: a = x; b = y; c = z; break;
    case 1: a = y; b = z; c = x; break;
    case 2: a = z; b = x; c = y; break;
    default: return -1;
    }
    const CVectorElement* e = m_pElements;
    const int count = m_iNumPts;
    const int s = (hint && *hint >= 0 && *hint < count) ? *hint : BinarySearch(e, count, a);

    float D = static_cast<float>(static_cast<double>(a - e[s].key) * (a - e[s].key) +
                                 static_cast<double>(b - e[s].second) * (b - e[s].second) +
                                 static_cast<double>(c - e[s].third) * (c - e[s].third));
    float d = std::sqrt(D);
    int bestIndex = e[s].index;
    int bestPos = s;
    float gapForward = e[s].key - a;
    float gapBackward = a - e[s].key;
    int forward = s, backward = s;

    // Every point not yet met lies at least the current gap away on the key axis.
    while (!(d <= gapForward && gapBackward >= d)) {
        int pos;
        float gap;
        if (gapBackward <= gapForward) {
            if (backward <= 0) {
                gapBackward = d;
                continue;
            }
            pos = --backward;
            gap = gapBackward = a - e[pos].key;
        } else {
            if (forward + 1 >= count) {
                gapForward = d;
                continue;
            }
            pos = ++forward;
            gap = gapForward = e[pos].key - a;
        }
        float q = Square(b - e[pos].second);
        if (q >= D)
            continue;
        q = static_cast<float>(q + static_cast<double>(Square(c - e[pos].third)));
        if (q >= D)
            continue;
        q = static_cast<float>(q + static_cast<double>(Square(gap)));
        if (q < D) {
            D = q;
            d = std::sqrt(q);
            bestIndex = e[pos].index;
            bestPos = pos;
        }
    }
    if (hint)
        *hint = bestPos;
    return bestIndex;
}

} // namespace VUZ
