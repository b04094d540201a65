// A triangle's corners and neighbours by slot number 0, 1, 2, unchecked, for the inner loops of
// the mesh operations (CTriangle::get_pt and get_t check the number). The setters store without
// the change notice.
#pragma once

#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

namespace VUZ::tri_slots {

inline CPoint3f* Corner(const CTriangle& t, int k) { return k == 0 ? t.get_pt1() : k == 1 ? t.get_pt2() : t.get_pt3(); }
inline CTriangle* Nbr(const CTriangle& t, int k) { return k == 0 ? t.get_t1() : k == 1 ? t.get_t2() : t.get_t3(); }

inline void SetCorner(CTriangle& t, int k, CPoint3f* p)
{
    if (k == 0)
        t.RawSetPt1(p);
    else if (k == 1)
        t.RawSetPt2(p);
    else
        t.RawSetPt3(p);
}

inline void SetNbr(CTriangle& t, int k, CTriangle* u)
{
    if (k == 0)
        t.set_t1(u);
    else if (k == 1)
        t.set_t2(u);
    else
        t.set_t3(u);
}

// The slot of u whose link is t and whose side joins a and b (either way), or -1: only such a link
// tells how two triangles lie along one side; a degenerate, duplicated or non-manifold neighbour can
// name t in a slot of another side.
inline int SlotAcross(const CTriangle& u, const CTriangle* t, const CPoint3f* a, const CPoint3f* b)
{
    for (int j = 0; j < 3; ++j) {
        if (Nbr(u, j) != t)
            continue;
        const CPoint3f* p = Corner(u, j);
        const CPoint3f* q = Corner(u, (j + 1) % 3);
        if ((p == a && q == b) || (p == b && q == a))
            return j;
    }
    return -1;
}

} // namespace VUZ::tri_slots
