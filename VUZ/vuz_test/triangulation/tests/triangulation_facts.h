// What the triangulation fact suites share: one application per test case with the Tests menu and
// no dumps, a member run from its "CTriangulation" row with the entities it made, and readers of
// points, corners, links and digests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/tests/test_rows.h"
#include "VUZ/vuz_test/triangulation/Triangulation_References.h"

namespace triangulation_facts {

namespace refs = vuz_refs::triangulation;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;

// A development machine, so the test rows exist; reference dumps off.
struct Session {
    command_test::CommandHarness h{true};
    vuz_test::TestDumpRoot dumps{false, false, "vuz_triangulation_facts_"};
};

inline void ExpectSound(const CTriangulation* m);

// A member run from its "CTriangulation" row.
struct MemberRun : vuz_test::MemberRun {
    MemberRun(Session& s, const char* member) : vuz_test::MemberRun(s.h, "CTriangulation", member) {}
    // A triangulation of the run that the test cannot go on without; it passes the integrity check.
    CTriangulation* Sound(const char* name)
    {
        CTriangulation* m = Need<CTriangulation>(name);
        ExpectSound(m);
        return m;
    }
};

// One member run in an application of its own.
struct SessionRun : Session, MemberRun {
    explicit SessionRun(const char* member) : MemberRun(*this, member) {}
};

using vuz_test::Digest;

inline std::unique_ptr<CTriangulation> Working()
{
    return std::make_unique<CTriangulation>(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr));
}

inline double Dist(CPoint3f a, CPoint3f b)
{
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
inline double Norm(CPoint3f a) { return Dist(a, CPoint3f(0, 0, 0)); }

// Corner point indices of triangle t.
inline std::array<int, 3> Corners(const CTriangulation& m, int t)
{
    const CPoint3f* base = m.get_Pts();
    const VUZ::CTriangle& tri = m.get_Tris(t);
    return {int(tri.get_pt(0) - base), int(tri.get_pt(1) - base), int(tri.get_pt(2) - base)};
}

// Triangle t's corner positions.
inline std::array<CPoint3f, 3> CornerPoints(const CTriangulation& m, int t)
{
    const VUZ::CTriangle& tri = m.get_Tris(t);
    return {*tri.get_pt(0), *tri.get_pt(1), *tri.get_pt(2)};
}

// A triangle as its sorted corner positions, for comparing meshes whose points are numbered apart.
using sTriKey = std::array<std::array<float, 3>, 3>;
inline sTriKey Key(const std::array<CPoint3f, 3>& c)
{
    sTriKey k;
    for (int i = 0; i < 3; ++i)
        k[i] = {c[i].x, c[i].y, c[i].z};
    std::sort(k.begin(), k.end());
    return k;
}
inline std::multiset<sTriKey> Keys(const CTriangulation& m)
{
    std::multiset<sTriKey> out;
    for (int t = 0; t < m.GetNumTris(); ++t)
        out.insert(Key(CornerPoints(m, t)));
    return out;
}

// The triangles of m chosen by the predicate, as corner keys.
inline std::multiset<sTriKey> KeysWhere(const CTriangulation& m, const std::function<bool(int)>& chosen)
{
    std::multiset<sTriKey> out;
    for (int t = 0; t < m.GetNumTris(); ++t)
        if (chosen(t))
            out.insert(Key(CornerPoints(m, t)));
    return out;
}

// Each point's neighbours along the triangle sides.
inline std::map<int, std::set<int>> PointNeighbours(const CTriangulation& m)
{
    std::map<int, std::set<int>> next;
    for (int t = 0; t < m.GetNumTris(); ++t) {
        const auto c = Corners(m, t);
        for (int k = 0; k < 3; ++k) {
            next[c[k]].insert(c[(k + 1) % 3]);
            next[c[(k + 1) % 3]].insert(c[k]);
        }
    }
    return next;
}

using vuz_test::SetPoints;

// Every triangle side by its two point indices, as often as triangles have it.
inline std::multiset<std::pair<int, int>> Sides(const CTriangulation& m)
{
    std::multiset<std::pair<int, int>> sides;
    for (int t = 0; t < m.GetNumTris(); ++t) {
        const auto c = Corners(m, t);
        for (int k = 0; k < 3; ++k)
            sides.insert(std::minmax(c[k], c[(k + 1) % 3]));
    }
    return sides;
}

// Whether triangle t has a side that no other triangle has.
inline bool HasOpenSide(const CTriangulation& m, const std::multiset<std::pair<int, int>>& sides, int t)
{
    const auto c = Corners(m, t);
    for (int k = 0; k < 3; ++k)
        if (sides.count(std::minmax(c[k], c[(k + 1) % 3])) == 1)
            return true;
    return false;
}

// The number of triangle sides no other triangle of the mesh shares (by point index).
inline int OpenSides(const CTriangulation& m)
{
    const auto sides = Sides(m);
    int open = 0;
    for (const auto& s : sides)
        open += sides.count(s) == 1;
    return open;
}

// The point indices on a side that no other triangle has.
inline std::set<int> OpenPoints(const CTriangulation& m)
{
    const auto sides = Sides(m);
    std::set<int> out;
    for (const auto& s : sides)
        if (sides.count(s) == 1) {
            out.insert(s.first);
            out.insert(s.second);
        }
    return out;
}

// Every neighbour link of the mesh joins two triangles that share that side's two corners.
inline void ExpectLinksShareSides(const CTriangulation& m)
{
    const VUZ::CTriangle* tris = m.get_Tris();
    for (int t = 0; t < m.GetNumTris(); ++t) {
        const auto c = Corners(m, t);
        const VUZ::CTriangle& tri = m.get_Tris(t);
        for (const VUZ::CTriangle* n : {tri.get_t1(), tri.get_t2(), tri.get_t3()}) {
            if (!n)
                continue;
            const int ni = int(n - tris);
            ASSERT_TRUE(ni >= 0 && ni < m.GetNumTris()) << t;
            const auto nc = Corners(m, ni);
            int shared = 0;
            for (int a : c)
                for (int b : nc)
                    shared += a == b;
            EXPECT_EQ(shared, 2) << "triangle " << t << " neighbour " << ni;
        }
    }
}

// The integrity check finds no problem.
inline void ExpectSound(const CTriangulation* m)
{
    ASSERT_NE(m, nullptr);
    VUZ::CTriangleCheckerResults r;
    m->Analyse.CheckIntegrity(&r);
    EXPECT_TRUE(r.GetCheckStatus()) << m->GetName().GetString() << ": degenerate " << r.m_DegenerateTris.Count()
                                    << ", invalid links " << r.m_InvalidNeighbours.Count() << ", duplicates "
                                    << r.m_DuplicateTris.Count() << ", one-way links " << r.m_NonMatchNeighbours.Count()
                                    << ", links across other corners " << r.m_MisMatchNeighbourPoints.Count()
                                    << ", unjoined sides " << r.m_UnConnectedEdges.Count();
    EXPECT_GT(m->GetNumTris(), 0);
    // The counts go with the test's result, beside its digest.
    std::string name = m->GetName().GetString();
    std::replace(name.begin(), name.end(), ' ', '_');
    testing::Test::RecordProperty(name + "_points", m->GetNumPts());
    testing::Test::RecordProperty(name + "_triangles", m->GetNumTris());
}

} // namespace triangulation_facts
