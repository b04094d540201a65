#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <cstdio>

namespace VUZ {

namespace {

void Exchange(CVectorElement& a, CVectorElement& b)
{
    const CVectorElement t = a;
    a = b;
    b = t;
}

// Partitioning quicksort on the key. The two parts of a pass are disjoint, so handling the
// smaller one first (and looping on the larger) sorts exactly as the plain recursion does while
// keeping the recursion depth logarithmic.
void SortByKey(CVectorElement* e, int lo, int hi)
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
            Exchange(e[i], e[j]);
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

} // namespace

CClosestPointVector::CClosestPointVector(const CPoint3f* pPts, int num_pts, int axis) : m_pElements(nullptr), m_iNumPts(0), m_iAxis(axis)
{
    VUZ_FRAME_BEGIN("VUZ::CClosestPointVector::CClosestPointVector")
    if (!pPts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CClosestPointVector::CClosestPointVector", "pPts", "Null Pointer");
    if (num_pts < 1 || num_pts > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CClosestPointVector::CClosestPointVector", "num_pts",
                    "Parameter out of range");
    m_iNumPts = num_pts;
    m_iAxis = axis;
    m_Clock.ResetClock();
    m_Clock.StartClock();
    CreateVectorSpace(pPts);
    m_Clock.StopClock();
    if (m_Clock.GetTime() > 0.004f)
        m_Clock.ShowClock("Sort took = ");
    VUZ_FRAME_END
}

CClosestPointVector::~CClosestPointVector()
{
    if (m_pElements) {
        try {
            Free1D(m_pElements);
        } catch (...) {
            // Releasing a block that exists does not fail; a destructor must not throw either way.
        }
    }
}

void CClosestPointVector::CreateVectorSpace(const CPoint3f* pts)
{
    VUZ_FRAME_BEGIN("VUZ::CClosestPointVector::CreateVectorSpace")
    Alloc1D(m_pElements, m_iNumPts);
    const int n = m_iNumPts;
    CVectorElement* e = m_pElements;
    if (m_iAxis >= 0 && m_iAxis <= 2) {
        for (int i = 0; i < n; ++i) {
            const CPoint3f& p = pts[i];
            if (m_iAxis == 0) {
                e[i].key = p.x;
                e[i].second = p.y;
                e[i].third = p.z;
            } else if (m_iAxis == 1) {
                e[i].key = p.y;
                e[i].second = p.z;
                e[i].third = p.x;
            } else {
                e[i].key = p.z;
                e[i].second = p.x;
                e[i].third = p.y;
            }
            e[i].index = i;
            e[i].available = 1;
        }
    }
    SortByKey(e, 0, n - 1);
    VUZ_FRAME_END
}

void CClosestPointVector::TestClassSpeed()
{
    static constexpr const char* kFunc = "VUZ::CClosestPointVector::TestClassSpeed";
    VUZ_FRAME_BEGIN(kFunc)
    const int n = m_iNumPts;
    CZPK_Array<int> quick(n), exhaustive(n);
    const CVectorElement* e = m_pElements;
    m_Clock.ResetClock();
    m_Clock.StartClock();
    for (int i = 0; i < n; ++i)
        quick[i] = FindClosestQuick(e[i].key + 0.0003f, e[i].second + 0.0003f, e[i].third + 0.0003f, nullptr);
    m_Clock.StopClock();
    m_Clock.ShowClock("Time taken for quick search = ");
    m_Clock.ResetClock();
    m_Clock.StartClock();
    for (int i = 0; i < n; ++i)
        exhaustive[i] = FindClosestExhaustive(e[i].key + 0.0003f, e[i].second + 0.0003f, e[i].third + 0.0003f);
    m_Clock.StopClock();
    m_Clock.ShowClock("Time taken for exhaustive search = ");
    std::FILE* f = std::fopen("debug.txt", "w");
    if (!f)
        VUZ_THROW_P(ZPK_FILE_NOT_FOUND, kFunc, "debug.txt", "Cannot open file");
    for (int i = 0; i < n; ++i)
        std::fprintf(f, "%d\n%d\n\n", quick[i], exhaustive[i]);
    std::fclose(f);
    VUZ_FRAME_END
}

} // namespace VUZ
