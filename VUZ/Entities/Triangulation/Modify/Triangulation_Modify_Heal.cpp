// Neighbour links from shared corners, and the repair of scanned meshes.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace VUZ {

namespace {

using SSortedVertices = CTriangulation_Analyse_Integrity::SSortedVertices;

// One side of a triangle, keyed by its unordered pair of point indices.
struct EdgeList {
    int64_t m_key;
    int32_t m_tri;
    int32_t m_edge;
    bool operator<(const EdgeList& o) const { return m_key < o.m_key; }
};

using namespace tri_slots;

bool Distinct(const CTriangle& t)
{
    const CPoint3f& a = *t.get_pt1();
    const CPoint3f& b = *t.get_pt2();
    const CPoint3f& c = *t.get_pt3();
    return a != b && b != c && c != a;
}

// The first other triangle at `at` (table order) that also has `other` as a corner.
CTriangle* FindAcross(const CTriangulation& tri, const CTriangle& t, const CPoint3f* at, const CPoint3f* other)
{
    const CPtsToTris_Element& row = const_cast<CTriangulation&>(tri).PtsToTris[tri.Analyse.GetPointIndex(at)];
    for (int r = 0; r < row.Count(); ++r) {
        CTriangle* u = row[r];
        if (u != &t && (u->get_pt1() == other || u->get_pt2() == other || u->get_pt3() == other))
            return u;
    }
    return nullptr;
}

// The links FindAcross gives, from the triangles' corners as point numbers instead of the shared
// point-to-triangles rows. The first triangle's links are cleared before the corners are looked up,
// as the shared table would be filled at its first lookup; a corner outside the points fails there
// the same way.
void LinkThroughFlatTable(CTriangulation& tri)
{
    const int nt = tri.GetNumTris();
    const int np = tri.GetNumPts();
    CTriangle* tris = tri.get_Tris();
    tris[0].set_t1(nullptr);
    tris[0].set_t2(nullptr);
    tris[0].set_t3(nullptr);
    const size_t numCorners = 3 * static_cast<size_t>(nt);
    // Every entry is written before it is read: left uninitialised.
    std::unique_ptr<int32_t[]> corner(new int32_t[numCorners]);
    const CPoint3f* pts = tri.get_Pts();
    auto lookup = [&tri](const CPoint3f* p) { return tri.Analyse.GetPointIndex(p); };
    for (int i = 0; i < nt; ++i)
        for (int k = 0; k < 3; ++k)
            corner[3 * static_cast<size_t>(i) + k] = detail::IndexInBlock(Corner(tris[i], k), pts, np, lookup);
    std::unique_ptr<int32_t[]> across(new int32_t[numCorners]);
    detail::SideNeighbours(corner.get(), nt, np, across.get());
    auto link = [tris](int32_t t) { return t < 0 ? nullptr : tris + t; };
    for (int i = 0; i < nt; ++i) {
        const int32_t* a = across.get() + 3 * static_cast<size_t>(i);
        tris[i].set_t1(link(a[0]));
        tris[i].set_t2(link(a[1]));
        tris[i].set_t3(link(a[2]));
    }
}

} // namespace

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::EdgeList, "struct VUZ::EdgeList")

namespace VUZ {

void CTriangulation_Modify::ReComputeAdjacency() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::ReComputeAdjacency")
    CTriangulation& tri = m_triangulation;
    tri.PtsToTris.Clear();
    const int nt = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    if (nt > 0 && !tri.PtsToTris.IsIndexForm()) {
        LinkThroughFlatTable(tri);
    } else {
        for (int i = 0; i < nt; ++i) {
            CTriangle& t = tris[i];
            t.set_t1(nullptr);
            t.set_t2(nullptr);
            t.set_t3(nullptr);
            t.set_t1(FindAcross(tri, t, t.get_pt1(), t.get_pt2()));
            t.set_t2(FindAcross(tri, t, t.get_pt2(), t.get_pt3()));
            t.set_t3(FindAcross(tri, t, t.get_pt3(), t.get_pt1()));
        }
    }
    // The point-to-points rows follow the open sides.
    tri.PtsToPts.Clear();
    tri.PtsToTris.Clear();
    VUZ_FRAME_END
}

void CTriangulation_Modify::Heal() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::Heal")
    CHaltUpdate halt;
    CTriangulation& tri = m_triangulation;

    // 1. One triangle of every group of equal corner triples (either orientation), none with two
    // equal corners; the rebuild welds identical positions.
    {
        const int nt = tri.GetNumTris();
        const CTriangle* tris = tri.get_Tris();
        CZPK_Array_Sortable<SSortedVertices> records;
        if (nt > 0)
            records.SetMemStep(nt);
        for (int i = 0; i < nt; ++i) {
            const CTriangle& t = tris[i];
            if (Distinct(t))
                records.PushBack(SSortedVertices(i, *t.get_pt1(), *t.get_pt2(), *t.get_pt3()));
        }
        if (records.Count() == 0)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Input triangulation is not valid.");
        records.Sort();
        const SSortedVertices* r = records.GetArray();
        CTriangulation_Merge_Parts parts(records.Count());
        parts.Add(tris[r[0].m_tri]);
        for (int k = 1; k < records.Count(); ++k)
            if (!(r[k] == r[k - 1]))
                parts.Add(tris[r[k].m_tri]);
        parts.ConstructTriangulation(&tri);
    }

    // 2. Slivers: a cap (a corner on the opposite side) moves that corner to the mean of its other
    // triangles' centres, or goes when the corner is its own; a needle collapses its short side.
    bool changed = false;
    {
        const float kTol = 0.001f;
        const float kPi = static_cast<float>(3.14159265358979323846);
        const int nt = tri.GetNumTris();
        const int np = tri.GetNumPts();
        CTriangle* tris = tri.get_Tris();
        CPoint3f* pts = tri.get_Pts();
        const std::vector<CPoint3f> was(pts, pts + np);
        std::vector<int> needles, caps; // the slivers that moved a corner
        for (int i = 0; i < nt; ++i) {
            CTriangle& t = tris[i];
            CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
            const float angle[3] = {static_cast<float>(CAngle::FromThreePoints(*c[2], *c[0], *c[1])),
                                    static_cast<float>(CAngle::FromThreePoints(*c[0], *c[1], *c[2])),
                                    static_cast<float>(CAngle::FromThreePoints(*c[1], *c[2], *c[0]))};
            CPoint3f cross;
            cross.Cross(*c[1] - *c[0], *c[2] - *c[0]);
            const float area = 0.5f * cross.Mag();
            const float perimeter = (*c[1] - *c[0]).Mag() + (*c[2] - *c[1]).Mag() + (*c[0] - *c[2]).Mag();
            const float q = area / perimeter;
            if (std::fabs(q) > 1e-6f)
                continue;
            int cap = -1;
            int needle = -1;
            for (int v = 0; v < 3 && cap < 0; ++v)
                if (std::fabs(angle[v] - kPi) <= kTol)
                    cap = v;
            for (int v = 0; v < 3 && cap < 0 && needle < 0; ++v)
                if (std::fabs(angle[v]) <= kTol)
                    needle = v;
            if (cap >= 0) {
                const CPtsToTris_Element& row = tri.PtsToTris[tri.Analyse.GetPointIndex(c[cap])];
                const int n = row.Count();
                if (n <= 1) {
                    t.set_flag(false);
                    changed = true;
                } else {
                    CPoint3f sum(0.0f, 0.0f, 0.0f);
                    for (int r = 0; r < n; ++r)
                        if (row[r] != &t)
                            sum += row[r]->ComputeCentreOfMass();
                    c[cap]->RawSet(sum / static_cast<float>(n - 1));
                    caps.push_back(i);
                }
            } else if (needle >= 0) {
                t.set_flag(false);
                c[(needle + 1) % 3]->RawSet(*c[(needle + 2) % 3]);
                needles.push_back(i);
                changed = true;
            }
        }
        // A moved corner drags every triangle at it along and can push one part of the surface
        // through another: such moves are taken back, and the slivers whose moves went with them
        // stay as they were.
        const std::vector<CPoint3f> moved(pts, pts + np);
        if (moved != was && TakeBackCrossings(CFoldGuard(tri, sAreaFloor::WatchingNone()), was.data(), pts, np) > 0) {
            const auto restored = [&](const CTriangle& t) {
                for (int k = 0; k < 3; ++k) {
                    const int p = tri.Analyse.GetPointIndex(Corner(t, k));
                    if (moved[p] != was[p] && pts[p] == was[p])
                        return true;
                }
                return false;
            };
            int kept = 0;
            for (const int i : caps)
                kept += restored(tris[i]) ? 1 : 0;
            for (const int i : needles)
                if (restored(tris[i]) && Distinct(tris[i])) {
                    tris[i].set_flag(true);
                    ++kept;
                }
            Output.ShowText("Slivers left as they were: %d (collapsing them would pass the surface through itself)",
                            kept);
        }
    }

    // 3. Without the removed slivers and the triangles a collapse made degenerate, welded again.
    if (changed) {
        const int nt = tri.GetNumTris();
        const CTriangle* tris = tri.get_Tris();
        CTriangulation_Merge_Parts parts(nt > 0 ? nt : 100);
        for (int i = 0; i < nt; ++i)
            if (tris[i].get_flag() && Distinct(tris[i]))
                parts.Add(tris[i]);
        parts.ConstructTriangulation(&tri);
    }

    // 4. Fins: on a side shared by three or more triangles, a triangle whose two other sides are
    // open goes.
    {
        const int nt = tri.GetNumTris();
        const int64_t np = tri.GetNumPts();
        CTriangle* tris = tri.get_Tris();
        CZPK_Array_Sortable<EdgeList> edges;
        if (nt > 0)
            edges.CheckSpace(3 * nt);
        EdgeList* e = nt > 0 ? edges.GetArray() : nullptr;
        for (int i = 0; i < nt; ++i) {
            for (int k = 0; k < 3; ++k) {
                const int64_t a = tri.Analyse.GetPointIndex(Corner(tris[i], k));
                const int64_t b = tri.Analyse.GetPointIndex(Corner(tris[i], (k + 1) % 3));
                e[3 * i + k] = EdgeList{np * (a > b ? a : b) + (a > b ? b : a), i, k};
            }
        }
        edges.Sort();
        bool fins = false;
        const int ne = 3 * nt;
        for (int s = 0; s < ne;) {
            int end = s + 1;
            while (end < ne && e[end].m_key == e[s].m_key)
                ++end;
            if (end - s > 2) {
                for (int r = s; r < end; ++r) {
                    CTriangle& t = tris[e[r].m_tri];
                    const int k = e[r].m_edge;
                    if (!Nbr(t, (k + 1) % 3) && !Nbr(t, (k + 2) % 3)) {
                        t.set_flag(false);
                        fins = true;
                    }
                }
            }
            s = end;
        }
        if (fins) {
            CTriangulation work(kFreeEntity);
            tri.Extract.FlaggedTriangles(&work);
            if (work.GetNumTris() > 0) {
                CTriangulation_Modify(work).ReComputeAdjacency();
                tri.Copy(work);
            } else {
                const ERenderType renderType = tri.GetRenderType();
                tri.Reset();
                tri.SetRenderType(renderType);
            }
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
