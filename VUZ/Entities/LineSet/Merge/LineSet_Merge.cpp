/*
 * Joins a list of open polylines into one loop by always going on to the nearest free end. A first
 * pass checks all inputs, so a bad one stops the call while the target is still untouched. The
 * target is not emptied: lines it already holds stay in front, and the start of its first line is
 * the point the loop closes to.
 */
#include "VUZ/Entities/LineSet/Merge/LineSet_Merge.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <vector>

namespace VUZ {

bool CLineSet_Merge::JoinAllLineSets(const CZPK_ObjectList<CLineSet>& lineSets) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Merge::JoinAllLineSets")
    const int n = lineSets.Count();
    if (n == 0)
        return false;

    std::vector<const CLineSet*> in(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const CLineSet* ls = lineSets.GetAt(k);
        if (!ls)
            VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "lineSets", "Null Pointer");
        // The segment access of an empty line set throws before anything is appended.
        (void)ls->get_Lines(0);
        in[static_cast<std::size_t>(k)] = ls;
    }

    CLineSet& target = m_lineSet;
    const auto appendAll = [&target](const CLineSet& ls, bool reversed) {
        const int m = ls.GetNumLines();
        for (int i = 0; i < m; ++i) {
            if (!reversed) {
                target.Modify.AddLine(ls.get_Lines(i));
            } else {
                // Turning a polyline round takes both steps, the order of the segments and the
                // direction of each: A-B, B-C becomes C-B, B-A.
                CLineSegment3f s = ls.get_Lines(m - 1 - i);
                s.SwapPoints();
                target.Modify.AddLine(s);
            }
        }
    };

    appendAll(*in[0], false);
    std::vector<bool> attached(static_cast<std::size_t>(n), false);
    attached[0] = true;
    int count = 1;
    while (count < n) {
        const CPoint3f e = target.get_Lines(target.GetNumLines() - 1).end;
        const CPoint3f s = target.get_Lines(0).start;
        // The way back to the start is the distance to beat. With the end at (1,0,0) and the start
        // at (0,0,0) it is 1, so a line set whose nearer end is 9 away is not taken. Once the
        // chain has closed on itself it is 0, and nothing can beat that.
        double best = PointDistance(e, s);
        int choice = -1;
        bool reversed = false;
        for (int k = 0; k < n; ++k) {
            if (attached[static_cast<std::size_t>(k)])
                continue;
            const CLineSet& ls = *in[static_cast<std::size_t>(k)];
            const double dStart = PointDistance(e, ls.get_Lines(0).start);
            // Strict comparisons settle ties: the lower index wins, and within one line set the
            // start wins over the end.
            if (dStart < best) {
                best = dStart;
                choice = k;
                reversed = false;
            }
            const double dEnd = PointDistance(e, ls.get_Lines(ls.GetNumLines() - 1).end);
            if (dEnd < best) {
                best = dEnd;
                choice = k;
                reversed = true;
            }
        }
        if (choice < 0)
            return false;
        const CLineSet& ls = *in[static_cast<std::size_t>(choice)];
        const CPoint3f join = reversed ? ls.get_Lines(ls.GetNumLines() - 1).end : ls.get_Lines(0).start;
        // The comparison is exact: coinciding points get no segment without length, and even a
        // tiny gap gets a bridge. The closing segment below follows the same rule.
        if (join != e)
            target.Modify.AddLine(e, join);
        appendAll(ls, reversed);
        attached[static_cast<std::size_t>(choice)] = true;
        ++count;
    }

    const CPoint3f last = target.get_Lines(target.GetNumLines() - 1).end;
    const CPoint3f first = target.get_Lines(0).start;
    if (last != first)
        target.Modify.AddLine(last, first);
    return true;
    VUZ_FRAME_END
}

} // namespace VUZ
