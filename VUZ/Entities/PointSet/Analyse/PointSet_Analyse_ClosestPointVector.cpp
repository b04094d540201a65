/*
 * Builds, frees and times the sorted copy that the nearest-point searches read. The constructor
 * checks its arguments, then has the points sorted by their coordinate on the chosen axis and
 * copied in that order, each with its place in the caller's array. From then on a sorted position
 * and a caller's index are different numbers, linked by the element's index field. The box tree is
 * not made here, but the destructor frees it along with the elements.
 */
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointIndex.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

#include <cstdio>

namespace VUZ {

CClosestPointVector::CClosestPointVector(const CPoint3f* pPts, int num_pts, int axis)
    : m_pElements(nullptr), m_iNumPts(0), m_iAxis(axis)
{
    VUZ_FRAME_BEGIN("VUZ::CClosestPointVector::CClosestPointVector")
    if (!pPts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pPts", "Null Pointer");
    if (num_pts < 1 || num_pts > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "num_pts", "Parameter out of range");
    // Must be set before CreateVectorSpace, which takes the element count from this member.
    m_iNumPts = num_pts;
    m_iAxis = axis;
    m_Clock.ResetClock();
    m_Clock.StartClock();
    CreateVectorSpace(pPts);
    m_Clock.StopClock();
    // The timing is shown only for sorts that took more than 0.004 on this clock, so small sets
    // stay quiet.
    if (m_Clock.GetTime() > 0.004f)
        m_Clock.ShowClock("Sort took = ");
    VUZ_FRAME_END
}

CClosestPointVector::~CClosestPointVector()
{
    // Still null when no quick search has asked for the tree, and deleting null does nothing.
    delete m_pIndex;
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
    // Another axis fills nothing: every element stays at the origin.
    if (m_iAxis >= 0 && m_iAxis <= 2) {
        const detail::RecordBlock<detail::KeyRecord> order = detail::SortedKeys(m_iAxis, pts, n);
        for (int k = 0; k < n; ++k) {
            // Sorted order jumps about in the caller's array, so the point needed kGatherAhead
            // steps later is fetched early. The test keeps the look-ahead inside the order records
            // for the last elements.
            if (k + detail::kGatherAhead < n)
                __builtin_prefetch(&pts[order[static_cast<std::size_t>(k + detail::kGatherAhead)].pos]);
            const int i = order[static_cast<std::size_t>(k)].pos;
            const CPoint3f& p = pts[i];
            // With axis 1 the point (1, 2, 3) is stored as key 2, second 3, third 1.
            detail::RotateToAxis(m_iAxis, p.x, p.y, p.z, e[k].key, e[k].second, e[k].third);
            e[k].index = i;
            e[k].available = 1;
        }
    }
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
    // If no quick search has run before, the first call also builds the box tree, and that time
    // counts here.
    for (int i = 0; i < n; ++i)
        quick[i] = FindClosestQuick(e[i].key + 0.0003f, e[i].second + 0.0003f, e[i].third + 0.0003f, nullptr);
    m_Clock.StopClock();
    m_Clock.ShowClock("Time taken for quick search = ");
    m_Clock.ResetClock();
    m_Clock.StartClock();
    // Compares every query with every element, so 10000 points cost 100 million distances.
    for (int i = 0; i < n; ++i)
        exhaustive[i] = FindClosestExhaustive(e[i].key + 0.0003f, e[i].second + 0.0003f, e[i].third + 0.0003f);
    m_Clock.StopClock();
    m_Clock.ShowClock("Time taken for exhaustive search = ");
    COutputFile out;
    if (!out.Open("debug.txt"))
        VUZ_THROW_P(ZPK_FILE_NOT_FOUND, kFunc, "debug.txt", "Cannot open file");
    for (int i = 0; i < n; ++i)
        std::fprintf(out.Stream(), "%d\n%d\n\n", quick[i], exhaustive[i]);
    out.Commit();
    VUZ_FRAME_END
}

} // namespace VUZ
