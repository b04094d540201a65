// Helpers shared by the triangulation builder tests: point sections and index views of a mesh.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace create_test {

using P = VUZ::CPoint3f;
using Sections = std::vector<std::vector<P>>;

// Triangle sides without a neighbour.
inline int OpenEdges(const VUZ::CTriangulation& t)
{
    int open = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int e = 0; e < 3; ++e)
            open += t.get_Tris(i).get_t(e) == nullptr;
    return open;
}

inline void Fill(VUZ::CPointSet& ps, const Sections& secs)
{
    for (const auto& s : secs)
        for (std::size_t i = 0; i < s.size(); ++i)
            ps.Modify.AddPoint(s[i], i == 0);
}

struct Mesh {
    VUZ::CTriangulation tri;
    Mesh() { tri.Unlock(); }
    int Pt(int t, int k) const { return static_cast<int>(tri.get_Tris(t).get_pt(k) - tri.get_Pts()); }
    int Nb(int t, int k) const
    {
        const VUZ::CTriangle* n = tri.get_Tris(t).get_t(k);
        return n ? static_cast<int>(n - tri.get_Tris()) : -1;
    }
    std::array<int, 3> Corners(int t) const { return {Pt(t, 0), Pt(t, 1), Pt(t, 2)}; }
    std::array<int, 3> Links(int t) const { return {Nb(t, 0), Nb(t, 1), Nb(t, 2)}; }
    // Every link is answered by a link back across the same side.
    void ExpectMutual() const
    {
        for (int t = 0; t < tri.GetNumTris(); ++t)
            for (int k = 0; k < 3; ++k) {
                const int n = Nb(t, k);
                if (n < 0)
                    continue;
                int back = 0;
                for (int m = 0; m < 3; ++m)
                    back += Nb(n, m) == t;
                EXPECT_EQ(back, 1) << t << " -> " << n;
            }
    }
    // A small mesh that a refused call must leave as it was.
    void Seed()
    {
        P pts[3] = {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)};
        int idx[3] = {0, 1, 2};
        tri.Create.FromPointsAndIndices(3, 1, pts, idx);
    }
    void ExpectSeed() const
    {
        ASSERT_EQ(tri.GetNumPts(), 3);
        ASSERT_EQ(tri.GetNumTris(), 1);
        EXPECT_EQ(tri.get_Pts(1), P(1, 0, 0));
    }
};

} // namespace create_test
