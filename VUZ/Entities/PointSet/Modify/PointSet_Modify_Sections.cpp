/*
 * Adds, removes, reorders and reverses sections of a point set, and moves the start point within a
 * section. The methods work directly on the shared m_pointSet and check their indices before they
 * change anything. Most act on a single section or on sections in turn, whereas SortSections
 * collects the sections in a temporary set and then replaces the whole content, so section
 * references taken earlier must not be used after it. UnifyScanDirection compares neighbouring
 * sections, so its result depends on the order that sorting or reversing has left.
 */
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"

#include <cmath>
#include <deque>
#include <vector>

namespace VUZ {

namespace {

// ZPK_PARAMETER_OUT_OF_RANGE for the parameter unless low <= value <= high.
void CheckInRange(int value, int low, int high, const char* function, const char* parameter)
{
    // Callers pass a count minus one as high, so an empty set gives the range 0 to -1 and every
    // value is refused.
    if (value < low || value > high)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, parameter, "Parameter out of range");
}

} // namespace

void CPointSet_Modify::AddSection(CPointList* list)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::AddSection";
    VUZ_FRAME_BEGIN(kFunc)
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pList", "Null Pointer");
    CPointSet_Section temp;
    const int n = list->Count();
    temp.CheckSpace(n, PTS_DATA_PTS);
    // Spin steps through the list by a position kept in the list itself, so it has to be rewound
    // before the walk. The loop takes exactly Count() steps.
    list->ResetSpin();
    for (int i = 0; i < n; ++i)
        temp.set_Pts(i, list->Spin()->Point());
    m_pointSet.AddSection(temp, nullptr);
    VUZ_FRAME_END
}

void CPointSet_Modify::InsertSection(CPointSet_Section* section, const CPointSet_Section* after)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::InsertSection")
    m_pointSet.InsertSection(section, after);
    VUZ_FRAME_END
}

// The index counts through all sections in order. With sections of 3 and 4 points, index 5 is
// local point 2 of section 1. A section that loses its last point is not removed here, and
// UnifyScanDirection refuses a set with an empty section.
void CPointSet_Modify::RemovePoint(int index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::RemovePoint";
    VUZ_FRAME_BEGIN(kFunc)
    CheckInRange(index, 0, m_pointSet.GetNumPts() - 1, kFunc, "index");
    int s = 0, local = 0;
    m_pointSet.GetLocalFromGlobalIndices(index, s, local);
    m_pointSet.GetSection(s).RemovePoint(local);
    VUZ_FRAME_END
}

// Later sections move down by one index, so several removals by index should run from the highest
// to the lowest. References to the removed section are invalid afterwards.
void CPointSet_Modify::RemoveSection(int remove_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::RemoveSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckInRange(remove_index, 0, m_pointSet.GetNumSec() - 1, kFunc, "remove_index");
    // The section leaves the list as it is destroyed.
    delete &m_pointSet.GetSection(remove_index);
    VUZ_FRAME_END
}

void CPointSet_Modify::ReverseSectionOrder()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ReverseSectionOrder")
    m_pointSet.ReverseSectionOrder();
    VUZ_FRAME_END
}

void CPointSet_Modify::SetStartPoint_ForSection(int section_index, int point_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SetStartPoint_ForSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    if (point_index == 0)
        return;
    CPointSet_Section& section = m_pointSet.GetSection(section_index);
    const int n = section.GetNumPts();
    const bool closed = section.get_Pts(n - 1) == section.get_Pts(0); // empty: ZPK_INDEX_OUT_OF_RANGE
    // The upper limit equals m below; that value wraps to 0 and leaves the order as it was. A
    // single point compares equal to itself and counts as closed, which makes the range 1 to 0 and
    // refuses every index, so the modulo never sees m = 0.
    CheckInRange(point_index, 1, closed ? n - 1 : n, kFunc, "point_index");
    // Serves as the unchanged source of the rotation and drops the closing duplicate. A B C D A
    // with index 1 becomes B C D A, and the last element is then set to B.
    CPointSet_Section temp(section);
    if (closed)
        temp.DecrementNumPts(1);
    const int m = temp.GetNumPts();
    for (int j = 0; j < m; ++j)
        section.CopyElement(j, (point_index + j) % m, &temp);
    if (closed)
        section.CopyElement(n - 1, 0, nullptr);
    VUZ_FRAME_END
}

// The range 1 to 1 demands exactly one section, since the point index alone would not say which
// section is meant.
void CPointSet_Modify::SetStartPoint(int point_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SetStartPoint";
    VUZ_FRAME_BEGIN(kFunc)
    CheckInRange(m_pointSet.GetNumSec(), 1, 1, kFunc, "m_pointSet.GetNumSec()");
    SetStartPoint_ForSection(0, point_index);
    VUZ_FRAME_END
}

void CPointSet_Modify::ReverseScanDirection()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ReverseScanDirection")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        m_pointSet.GetSection(s).Reverse();
    VUZ_FRAME_END
}

// Reverses sections 1, 3, 5 and so on, which turns a back-and-forth scan into one that runs one
// way. The geometry is not looked at, so a second call undoes the first.
void CPointSet_Modify::BiToUniDirection()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::BiToUniDirection")
    for (int s = 1; s < m_pointSet.GetNumSec(); s += 2)
        m_pointSet.GetSection(s).Reverse();
    VUZ_FRAME_END
}

void CPointSet_Modify::UnifyScanDirection()
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::UnifyScanDirection";
    VUZ_FRAME_BEGIN(kFunc)
    const int ns = m_pointSet.GetNumSec();
    CheckInRange(ns, 2, 1000000000, kFunc, "m_pointSet.GetNumSec()");
    CheckSectionsHoldPoints(1, kFunc);
    // Section i has its final direction before section i + 1 is compared with it, so the direction
    // of section 0 is passed down the chain. If section 0 runs from x = 0 to 10 and section 1 from
    // 10 to 0, the squared distances from 0 are 0 to the end and 100 to the start, and section 1
    // is reversed.
    for (int i = 0; i + 1 < ns; ++i) {
        const CPoint3f a = m_pointSet.GetSection(i).get_Pts(0);
        CPointSet_Section& next = m_pointSet.GetSection(i + 1);
        // NaN distances compare false: no reversal.
        if (DistanceSquared(a, next.get_Pts(next.GetNumPts() - 1)) < DistanceSquared(a, next.get_Pts(0)))
            next.Reverse();
    }
    VUZ_FRAME_END
}

// Gives each section one key point and builds a chain from section 0, adding the nearest remaining
// section at either end. This is a greedy order, not the shortest path. Keys at x = 0, 5, 1, -2
// give the section order 3, 0, 2, 1, that is x = -2, 0, 1, 5.
void CPointSet_Modify::SortSections(SortType key)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SortSections";
    VUZ_FRAME_BEGIN(kFunc)
    const int ns = m_pointSet.GetNumSec();
    if (ns < 3)
        return;
    std::vector<CPoint3f> keys(static_cast<std::size_t>(ns), CPoint3f(0.0f, 0.0f, 0.0f));
    for (int s = 0; s < ns; ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        const int n = section.GetNumPts();
        CPoint3f& k = keys[static_cast<std::size_t>(s)];
        if (key == SORT_BY_START_POINTS) {
            k = section.get_Pts(0);
        } else if (key == SORT_BY_END_POINTS) {
            k = section.get_Pts(n - 1);
        } else if (key == SORT_BY_COM) {
            // An empty section's key is not a number and is never the nearest.
            double x = 0.0, y = 0.0, z = 0.0;
            for (int i = 0; i < n; ++i) {
                const CPoint3f& p = section.get_Pts(i);
                x += p.x;
                y += p.y;
                z += p.z;
            }
            k = CPoint3f(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
        }
    }

    // Indices stay in ascending order, even after erasing, so a tie goes to the section that came
    // first in the set.
    std::vector<int> rest;
    for (int s = 1; s < ns; ++s)
        rest.push_back(s);
    // Index into `rest` of the key nearest to p; ties go to the first; -1 when none is below 1e9.
    auto nearest = [&](const CPoint3f& p, double& best) {
        best = static_cast<double>(1e9f);
        int found = -1;
        for (std::size_t r = 0; r < rest.size(); ++r) {
            const double d = std::sqrt(DistanceSquared(p, keys[static_cast<std::size_t>(rest[r])]));
            if (d < best) {
                best = d;
                found = static_cast<int>(r);
            }
        }
        return found;
    };
    // Removes entry r from rest and returns its section index. The throw for a missing neighbour
    // leaves the point set untouched, as it is only replaced at the end.
    auto take = [&](int r) {
        if (r < 0)
            VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
        const int s = rest[static_cast<std::size_t>(r)];
        rest.erase(rest.begin() + r);
        return s;
    };

    std::deque<int> chain{0};
    CPoint3f front = keys[0];
    double df = 0.0, db = 0.0;
    const int second = take(nearest(front, df));
    chain.push_back(second);
    CPoint3f back = keys[static_cast<std::size_t>(second)];
    while (!rest.empty()) {
        // Both ends are looked up before anything is taken, because erasing shifts the indices in
        // rest. Only one of the two is used in each round, and equal distances favour the front.
        const int rf = nearest(front, df);
        const int rb = nearest(back, db);
        if (df <= db) {
            const int s = take(rf);
            chain.push_front(s);
            front = keys[static_cast<std::size_t>(s)];
        } else {
            const int s = take(rb);
            chain.push_back(s);
            back = keys[static_cast<std::size_t>(s)];
        }
    }

    // The chain holds indices in the old order, so every section must be gathered before
    // m_pointSet is reset.
    CPointSet work(kFreeEntity);
    for (int s : chain)
        work.Modify.AddSection(m_pointSet.GetSection(s), nullptr);
    m_pointSet.Reset();
    m_pointSet.Copy(work);
    // The set ends up with this render type whatever it had before; with fewer than three sections
    // the early return leaves it alone.
    m_pointSet.SetRenderType(RENDER_POLYLINES);
    VUZ_FRAME_END
}

} // namespace VUZ
