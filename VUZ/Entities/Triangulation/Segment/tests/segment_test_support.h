// Helpers of the segment tests: lists of working triangulations and open sides.
#pragma once

#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <vector>

namespace seg_test {

using namespace tri_test;

inline std::vector<VUZ::CTriangulation*> Members(const VUZ::CZPK_ObjectList<VUZ::CTriangulation>& list)
{
    std::vector<VUZ::CTriangulation*> out;
    for (VUZ::CTriangulation* t = list.GetFirst(); t; t = list.GetNext())
        out.push_back(t);
    return out;
}

// The end points of every open side.
inline std::vector<VUZ::CPoint3f> OpenSideEnds(const VUZ::CTriangulation& t)
{
    std::vector<VUZ::CPoint3f> out;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            if (!t.get_Tris(i).get_t(k)) {
                out.push_back(*t.get_Tris(i).get_pt(k));
                out.push_back(*t.get_Tris(i).get_pt((k + 1) % 3));
            }
    return out;
}

} // namespace seg_test
