// Small point sets for the modify-family tests.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"

#include <initializer_list>
#include <vector>

namespace modify_test {

using VUZ::CPoint3f;
using VUZ::CPointSet;

// A working point set, in no entity list.
inline CPointSet Loose() { return CPointSet(static_cast<VUZ::CParallelLinkListHeader<CPointSet>*>(nullptr)); }

// Appends one section of the points (an empty list gives an empty section).
inline void AddSection(CPointSet& ps, std::initializer_list<CPoint3f> pts)
{
    VUZ::CPointSet_Section s(static_cast<int>(pts.size()), VUZ::PTS_DATA_PTS, nullptr, nullptr);
    int i = 0;
    for (const CPoint3f& p : pts)
        s.set_Pts(i++, p);
    if (pts.size() == 0) {
        s.AddPoint(CPoint3f(0, 0, 0));
        ps.AddSection(s, nullptr);
        ps.GetTail()->DecrementNumPts(1);
        return;
    }
    ps.AddSection(s, nullptr);
}

inline std::vector<CPoint3f> Points(const VUZ::CPointSet_Section& s)
{
    std::vector<CPoint3f> out;
    for (int i = 0; i < s.GetNumPts(); ++i)
        out.push_back(s.get_Pts(i));
    return out;
}

const CPoint3f A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(0, 1, 0);

// Parallel scan lines along x at the given y values, all starting at x = 0.
inline void AddScanLines(CPointSet& ps, std::initializer_list<float> ys)
{
    for (float y : ys)
        AddSection(ps, {CPoint3f(0, y, 0), CPoint3f(1, y, 0), CPoint3f(2, y, 0)});
}

} // namespace modify_test
