// Small point sets for the analysis and extraction tests.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"

#include <memory>
#include <vector>

namespace analyse_test {

using Sections = std::vector<std::vector<VUZ::CPoint3f>>;

// A working point set (in no list, on no layer) with the sections given.
inline std::unique_ptr<VUZ::CPointSet> Make(const Sections& sections)
{
    auto ps = std::make_unique<VUZ::CPointSet>(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    for (const auto& s : sections)
        for (std::size_t i = 0; i < s.size(); ++i)
            ps->Modify.AddPoint(s[i], i == 0);
    return ps;
}

// Status values of one section (the section gets the kind first).
inline void SetStatus(VUZ::CPointSet& ps, int section, const std::vector<short>& status)
{
    VUZ::CPointSet_Section& s = ps.GetSection(section);
    s.CheckSpace(s.GetNumPts(), VUZ::PTS_DATA_STA);
    for (std::size_t i = 0; i < status.size(); ++i)
        s.set_Sta(static_cast<int>(i), status[i]);
}

} // namespace analyse_test
