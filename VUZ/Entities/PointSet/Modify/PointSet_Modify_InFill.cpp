// In-fill of point sets: along sections, between consecutive sections, down to a base, and the
// spiral scans.
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/Modify/PointSet_Modify_InFillSpiral.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/PointSet/ParametricSection.h"
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"

#include <algorithm>
#include <vector>

namespace VUZ {

namespace {

void CheckTolerance(float tolerance, const char* func)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(tolerance >= 0.000001f && tolerance <= 1000000000.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "tolerance", "Parameter out of range");
}

// Appends the in-fill points between a and b to the list.
void AddInFill(CPointList& added, CPoint3f a, CPoint3f b, float tolerance, CPointSet_Section& scratch)
{
    // The scratch section is shared by many calls, so it is emptied for each pair of points.
    scratch.CheckSpace(0, PTS_DATA_PTS);
    CalcInFillPoints(a, b, tolerance, &scratch);
    for (int i = 0; i < scratch.GetNumPts(); ++i)
        added.PushBack(scratch.get_Pts(i));
}

// The element of the list nearest to p; null when none lies within the squared distance 1e9.
CPointList_Element* Nearest(const CPoint3f& p, CPointList& list)
{
    CPointList_Element* best = nullptr;
    // The limit is a squared distance, about 31623 in length. The strict comparison below keeps
    // the earlier element on a tie, and an empty list gives null.
    float bestD = 1000000000.0f;
    for (CPointList_Element* e = list.First(); e; e = e->GetNext()) {
        const float d = static_cast<float>(DistanceSquared(p, e->Point()));
        if (d < bestD) {
            bestD = d;
            best = e;
        }
    }
    return best;
}

// Rungs between the anchors of two consecutive lists: runs of elements that are not anchors are
// paired proportionally, an empty run fanning out from the element that ended it.
void AddRungs(CPointList& a, CPointList& b, float tolerance, CPointList& added, CPointSet_Section& scratch)
{
    // Both lists are walked in step: each round takes the next element of each, gathers the
    // elements up to the next anchor or the list's last element, and joins the two runs. ResetSpin
    // makes the walk start at the first element.
    a.ResetSpin();
    b.ResetSpin();
    bool doneA = false, doneB = false;
    CPointList_Element* e = nullptr;
    CPointList_Element* f = nullptr;
    std::vector<CPointList_Element*> P, Q;
    while (!(doneA && doneB)) {
        P.clear();
        Q.clear();
        if (!doneA) {
            // Reaching the last element ends this list's walk; e then stays on it, so later rounds
            // fan the other list's remaining runs out from it.
            e = a.Spin();
            doneA = e == a.Last();
        }
        if (!doneB) {
            f = b.Spin();
            doneB = f == b.Last();
        }
        if (doneA && doneB)
            break;
        if (!doneA) {
            while (!e->GetAnchorStar()) {
                P.push_back(e);
                e = a.Spin();
                if (e == a.Last()) {
                    doneA = true;
                    break;
                }
            }
        }
        if (!doneB) {
            // The second list is tested on its port flag and the first on its star flag, because a
            // middle list belongs to two pairs and carries separate anchors for each.
            while (!f->GetAnchorPort()) {
                Q.push_back(f);
                f = b.Spin();
                if (f == b.Last()) {
                    doneB = true;
                    break;
                }
            }
        }
        const int np = static_cast<int>(P.size()), nq = static_cast<int>(Q.size());
        const int m = std::max(np, nq);
        // Neither side has loose elements, as when both stand on anchors; anchored partners are
        // joined directly by the caller.
        if (m == 0)
            continue;
        // The element that ended the run goes in at index np or nq, so even an empty run has an
        // element at index 0.
        P.push_back(e);
        Q.push_back(f);
        // With np = 4 and nq = 2, m is 4 and the ratios are 1 and 0.5: ia runs 0, 1, 2, 3 and ib
        // 0, 0, 1, 1. With nq = 0, ib stays 0.
        const float ra = static_cast<float>(np) / static_cast<float>(m);
        const float rb = static_cast<float>(nq) / static_cast<float>(m);
        for (int i = 0; i < m; ++i) {
            const int ia = static_cast<int>(static_cast<float>(i) * ra);
            const int ib = static_cast<int>(static_cast<float>(i) * rb);
            AddInFill(added, P[ia]->Point(), Q[ib]->Point(), tolerance, scratch);
        }
    }
}

} // namespace

void CPointSet_Modify::InFillMaxDistance(float tolerance)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::InFillMaxDistance";
    VUZ_FRAME_BEGIN(kFunc)
    CheckTolerance(tolerance, kFunc);
    CPointList list;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        const int n = section.GetNumPts();
        for (int i = 0; i < n; ++i)
            list.PushBack(section.get_Pts(i));
        // CheckMinDist adds points in the long gaps, so a changed count marks a section that needs
        // rewriting; an unchanged one is not touched.
        list.CheckMinDist(tolerance);
        const int count = list.Count();
        if (count != n) {
            section.CheckSpace(count, PTS_DATA_PTS);
            // The walk must restart at the first element for the points to be written back in
            // order.
            list.ResetSpin();
            for (int i = 0; i < count; ++i)
                section.set_Pts(i, list.Spin()->Point());
        }
        list.Clear();
    }
    VUZ_FRAME_END
}

void CPointSet_Modify::InFillSections(float tolerance)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::InFillSections";
    VUZ_FRAME_BEGIN(kFunc)
    CheckTolerance(tolerance, kFunc);
    const int numSec = m_pointSet.GetNumSec();
    if (numSec < 2 || numSec > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "m_pointSet.GetNumSec()", "Parameter out of range");
    // Every section is paired with its neighbours: an empty one is refused before anything is added.
    CheckSectionsHoldPoints(1, kFunc);
    CDiagnostics clock;

    CPointGrid grid;
    for (int s = 0; s < numSec; ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        CPointList* list = grid.NewList();
        for (int i = 0; i < section.GetNumPts(); ++i)
            list->PushBack(section.get_Pts(i));
        // Thinning comes before filling; both work on the grid's copies, so the stored sections
        // stay as they are.
        list->CheckMaxDist(tolerance);
        list->CheckMinDist(tolerance);
    }

    CPointList added;
    CPointSet_Section scratch;
    for (int s = 0; s < numSec; ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        // This pass uses the sections as stored, not the thinned copies, and stops before the gap
        // from last to first.
        for (int i = 0; i + 1 < section.GetNumPts(); ++i)
            AddInFill(added, section.get_Pts(i), section.get_Pts(i + 1), tolerance, scratch);
    }

    std::vector<std::pair<CPointList*, CPointList*>> pairs;
    CPointList* a = nullptr;
    CPointList* b = nullptr;
    for (int k = 0; k + 1 < grid.Count(); ++k) {
        grid.GetNextPair(&a, &b);
        pairs.emplace_back(a, b);
    }
    for (const auto& [first, second] : pairs) {
        // Links in both directions have to be complete before the mutual test below, which
        // compares an element with its star's port.
        for (CPointList_Element* e = first->First(); e; e = e->GetNext())
            e->SetStar(Nearest(e->Point(), *second));
        for (CPointList_Element* f = second->First(); f; f = f->GetNext())
            f->SetPort(Nearest(f->Point(), *first));
    }
    // Mutual nearest neighbours are anchored to each other and joined directly.
    for (const auto& pair : pairs) {
        for (CPointList_Element* e = pair.first->First(); e; e = e->GetNext()) {
            CPointList_Element* star = e->GetStar();
            if (!star || star->GetPort() != e)
                continue;
            e->SetAnchorStar(true);
            star->SetAnchorPort(true);
            AddInFill(added, e->Point(), star->Point(), tolerance, scratch);
        }
    }
    // Runs after the anchoring pass because the anchor flags tell it where a run ends.
    for (const auto& [first, second] : pairs)
        AddRungs(*first, *second, tolerance, added, scratch);

    if (added.Count() > 0) {
        const int count = added.Count();
        AddSection(&added);
        Output.ShowText("Total number of in-fill points added %d", count);
    }
    clock.ShowClock("Time taken for in-filling = ");
    VUZ_FRAME_END
}

void CPointSet_Modify::InFillProfile(float tolerance)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::InFillProfile";
    VUZ_FRAME_BEGIN(kFunc)
    CheckTolerance(tolerance, kFunc);
    if (m_pointSet.GetNumPts() == 0)
        return;
    const CPoint3f centre = m_pointSet.GetCenMass();
    // For a centre of mass (1, 4, 5) and a lowest z of 2 the base is (1, 4, 2).
    CPoint3f base(centre.x, centre.y, m_pointSet.GetMin().z);
    // New lines are collected in a separate set because the loop reads GetNumSec each time and
    // would otherwise run over its own results.
    CPointSet work(kFreeEntity);
    CPointSet_Section line;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            CPoint3f p = section.get_Pts(i);
            line.CheckSpace(0, PTS_DATA_PTS);
            CalcInFillPoints(p, base, tolerance, &line);
            // A point close to the base yields no in-fill; skipping it avoids the warning for an
            // empty section.
            if (line.GetNumPts() > 0)
                work.Modify.AddSection(line, nullptr);
        }
    }
    m_pointSet.Merge.Basic(work);
    VUZ_FRAME_END
}

void CPointSet_Modify::InFillSpiral(float tolerance, CPoint3f axis_point, CPoint3f axis_dir, bool fill_base)
{
    // A temporary CInFillSpiral does the work on this point set, passed by address.
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::InFillSpiral")
    CInFillSpiral().InFillSpiral(tolerance, axis_point, axis_dir, &m_pointSet, fill_base);
    VUZ_FRAME_END
}

void CPointSet_Modify::InFillSectionsSpiral(float tolerance, float max_tol, bool fill_base)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::InFillSectionsSpiral")
    CInFillSpiral().CreateSectionsSpiral(tolerance, max_tol, &m_pointSet, fill_base);
    VUZ_FRAME_END
}

} // namespace VUZ
