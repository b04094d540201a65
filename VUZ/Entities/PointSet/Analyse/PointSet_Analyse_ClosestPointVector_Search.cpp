// The searches of the closest-point vector. They run once per query point in their callers' loops,
// so they register their names only: no timing, and exceptions pass unchanged.
//
// Rounding is part of the answer: a squared distance is summed in double from differences taken in
// double and rounded to float, and so is each partial sum of the sweep.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointIndex.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cmath>

namespace VUZ {

namespace {

float SquaredDistance(const CVectorElement& e, float a, float b, float c)
{
    return detail::KeySquaredDistance(e, a, b, c);
}

// The outward sweep from sorted position s. Every element not yet met lies at least the current gap
// of its side away on the key axis, so the sweep stops once both gaps reach the best distance. With
// kSkipTaken an element already returned (flag 0) is stepped over untested, its side's gap kept.
template <bool kSkipTaken>
int Sweep(const CVectorElement* e, int count, float a, float b, float c, int s, int* bestPos)
{
    if (detail::Unordered(a, b, c)) {
        *bestPos = s;
        return e[s].index;
    }
    float D = detail::StartDistance(SquaredDistance(e[s], a, b, c));
    float d = std::sqrt(D);
    int best = s;
    float gapForward = e[s].key - a;
    float gapBackward = a - e[s].key;
    int forward = s, backward = s;
    bool backwardDone = false, forwardDone = false;
    while (!(d <= gapForward && gapBackward >= d) && !(backwardDone && forwardDone)) {
        int pos;
        float gap;
        if (detail::StepBackward(gapBackward, gapForward, backwardDone, forwardDone)) {
            if (backward <= 0) {
                gapBackward = d;
                backwardDone = true;
                continue;
            }
            pos = --backward;
            if (kSkipTaken && !e[pos].available)
                continue;
            gap = gapBackward = a - e[pos].key;
        } else {
            if (forward + 1 >= count) {
                gapForward = d;
                forwardDone = true;
                continue;
            }
            pos = ++forward;
            if (kSkipTaken && !e[pos].available)
                continue;
            gap = gapForward = e[pos].key - a;
        }
        if (detail::SweepImproves(e[pos], b, c, gap, D, d))
            best = pos;
    }
    *bestPos = best;
    return e[best].index;
}

} // namespace

int CClosestPointVector::BinarySearch(const CVectorElement* elements, int count, float key)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointVector::BinarySearch")
    int lo = 0, hi = count - 1;
    if (hi < 0)
        return 0;
    int mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        if (elements[mid].key > key)
            hi = mid - 1;
        else if (elements[mid].key < key)
            lo = mid + 1;
        else
            return mid;
    }
    return mid;
}

int CClosestPointVector::FindClosestQuick(const CPoint3f& p, int* hint) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointVector::FindClosestQuick")
    return FindClosestQuick(p.x, p.y, p.z, hint);
}

int CClosestPointVector::FindClosestQuick(float x, float y, float z, int* hint) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointVector::FindClosestQuick")
    float a, b, c;
    if (!detail::RotateToAxis(m_iAxis, x, y, z, a, b, c))
        return -1;
    return FindClosestQuickInternal(a, b, c, hint);
}

int CClosestPointVector::FindClosestQuickInternal(float a, float b, float c, int* hint, bool useIndex) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointVector::FindClosestQuickInternal")
    detail::CClosestPointIndex::Start start{(hint && *hint >= 0 && *hint < m_iNumPts) ? *hint : -1,
                                            [](const void* owner, float key) {
                                                const auto* v = static_cast<const CClosestPointVector*>(owner);
                                                return BinarySearch(v->m_pElements, v->m_iNumPts, key);
                                            },
                                            this};
    int pos = -1;
    if (const detail::CClosestPointIndex* index = useIndex ? Index() : nullptr)
        pos = index->Find(m_pElements, a, b, c, start);
    const int index = pos >= 0 ? m_pElements[pos].index
                               : Sweep<false>(m_pElements, m_iNumPts, a, b, c, start.Get(a), &pos);
    if (hint)
        *hint = pos;
    return index;
}

int CClosestPointVector::FindClosestSweep(float x, float y, float z, int* hint) const
{
    float a, b, c;
    if (!detail::RotateToAxis(m_iAxis, x, y, z, a, b, c))
        return -1;
    return FindClosestQuickInternal(a, b, c, hint, false);
}

const detail::CClosestPointIndex* CClosestPointVector::Index() const
{
    if (!m_IndexMade.load(std::memory_order_acquire)) {
        std::call_once(m_IndexOnce, [this] { m_pIndex = detail::CClosestPointIndex::Build(m_pElements, m_iNumPts); });
        m_IndexMade.store(true, std::memory_order_release);
    }
    return m_pIndex;
}

int CClosestPointVector::FindClosestExhaustive(float x, float y, float z) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointVector::FindClosestExhaustive")
    float a, b, c;
    if (!detail::RotateToAxis(m_iAxis, x, y, z, a, b, c))
        return -1;
    return FindClosestExhaustiveInternal(a, b, c);
}

int CClosestPointVector::FindClosestExhaustiveInternal(float a, float b, float c) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CClosestPointVector::FindClosestExhaustiveInternal")
    const CVectorElement* e = m_pElements;
    float D = detail::StartDistance(SquaredDistance(e[0], a, b, c));
    int best = e[0].index;
    for (int i = 1; i < m_iNumPts; ++i) {
        const float q = SquaredDistance(e[i], a, b, c);
        if (q < D) {
            D = q;
            best = e[i].index;
        }
    }
    return best;
}

void CClosestPointVector::FindKClosest(const CZPK_Array<CPoint3f>& queries, int k, CZPK_Array<int>* pResult)
{
    static constexpr const char* kFunc = "VUZ::CClosestPointVector::FindKClosest";
    VUZ_FRAME_TRACE_ONLY(kFunc)
    if (!pResult)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pResult", "Null Pointer");
    if (k > m_iNumPts) {
        Output.Warning("No. of closest points required should be less than no. of input points.");
        return;
    }
    if (k <= 0)
        return;
    CVectorElement* e = m_pElements;
    const int n = m_iNumPts;
    for (int q = 0; q < queries.Count(); ++q) {
        const CPoint3f& p = queries[q];
        float a, b, c;
        if (!detail::RotateToAxis(m_iAxis, p.x, p.y, p.z, a, b, c)) {
            // The elements carry no indices: every answer is "none", as the single searches give.
            pResult->PushBack(-1, k);
            continue;
        }
        for (int i = 0; i < n; ++i)
            e[i].available = 1;
        int start = BinarySearch(e, n, a);
        for (int found = 0; found < k; ++found) {
            int pos;
            const int index = Sweep<true>(e, n, a, b, c, start, &pos);
            e[pos].available = 0;
            if (found + 1 < k) {
                // Some element is still available: k does not exceed the count.
                start = pos;
                do
                    start = start + 1 < n ? start + 1 : 0;
                while (!e[start].available);
            }
            pResult->PushBack(index);
        }
    }
}

} // namespace VUZ
