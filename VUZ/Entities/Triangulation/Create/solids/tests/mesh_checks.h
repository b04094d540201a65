// Structural checks shared by the generated-solid tests.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace solids_test {

// Pointer difference, so p must point into t's own point array; a point of another mesh gives a
// meaningless number.
inline int PtIndex(const VUZ::CTriangulation& t, const VUZ::CPoint3f* p) { return static_cast<int>(p - t.get_Pts()); }

// Every neighbour set and mutual, running along the shared side the other way; every flag true.
inline void ExpectClosedAndLinked(const VUZ::CTriangulation& tri)
{
    const VUZ::CTriangle* T = tri.get_Tris();
    const int nt = tri.GetNumTris();
    int bad = 0;
    for (int i = 0; i < nt; ++i) {
        const VUZ::CTriangle& a = T[i];
        if (!a.get_flag())
            ++bad;
        for (int k = 0; k < 3; ++k) {
            const VUZ::CTriangle* n = a.get_t(k);
            if (!n) {
                ++bad;
                continue;
            }
            // Side k runs from corner k to corner k + 1, wrapping from 2 to 0. The neighbour must
            // hold the same two points swapped, which is how two triangles with the same
            // orientation meet along a side.
            const VUZ::CPoint3f* s = a.get_pt(k);
            const VUZ::CPoint3f* e = a.get_pt((k + 1) % 3);
            bool back = false;
            for (int m = 0; m < 3; ++m)
                if (n->get_t(m) == &a && n->get_pt(m) == e && n->get_pt((m + 1) % 3) == s)
                    back = true;
            if (!back)
                ++bad;
        }
    }
    EXPECT_EQ(bad, 0);
}

// The length is left at twice the triangle's area, so a sliver gives a vector near zero and
// callers can test both direction and degeneracy.
inline VUZ::CPoint3f RawNormal(const VUZ::CTriangle& t)
{
    VUZ::CPoint3f n;
    n.Cross(*t.get_pt2() - *t.get_pt1(), *t.get_pt3() - *t.get_pt1());
    return n;
}

inline double Dot(const VUZ::CPoint3f& a, const VUZ::CPoint3f& b)
{
    // Casting the first factor makes each product and the sum double, so the sign that callers
    // test does not suffer from float products.
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// No two points at the same place (exact bit patterns).
inline int DuplicatePoints(const VUZ::CTriangulation& tri)
{
    std::set<std::tuple<float, float, float>> seen;
    int dup = 0;
    for (int i = 0; i < tri.GetNumPts(); ++i) {
        const VUZ::CPoint3f& p = tri.get_Pts(i);
        if (!seen.insert({p.x, p.y, p.z}).second)
            ++dup;
    }
    return dup;
}

// Points, corners and neighbours, all as indices.
inline bool SameMesh(const VUZ::CTriangulation& a, const VUZ::CTriangulation& b)
{
    // Equal counts let the loops below index both meshes with one range.
    if (a.GetNumPts() != b.GetNumPts() || a.GetNumTris() != b.GetNumTris())
        return false;
    for (int i = 0; i < a.GetNumPts(); ++i)
        if (!(a.get_Pts(i) == b.get_Pts(i)))
            return false;
    for (int i = 0; i < a.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k) {
            if (PtIndex(a, a.get_Tris(i).get_pt(k)) != PtIndex(b, b.get_Tris(i).get_pt(k)))
                return false;
            const VUZ::CTriangle* na = a.get_Tris(i).get_t(k);
            const VUZ::CTriangle* nb = b.get_Tris(i).get_t(k);
            // The meshes keep separate arrays, so neighbours are compared by offset; -1 stands for
            // an open side, which then matches only another open side.
            if ((na ? na - a.get_Tris() : -1) != (nb ? nb - b.get_Tris() : -1))
                return false;
        }
    return true;
}

} // namespace solids_test
