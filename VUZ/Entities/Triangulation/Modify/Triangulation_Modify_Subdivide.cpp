// Subdivision into four at the side midpoints, and the offset of all points by a distance.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <typeinfo>
#include <utility>
#include <vector>

namespace VUZ {

namespace {

// One pass into `work`: every triangle of `tri` split into four at its side midpoints, children
// 4i .. 4i+3 of triangle i.
void SplitInFour(const CTriangulation& tri, CTriangulation& work)
{
    using tri_slots::Nbr;
    using tri_slots::SlotAcross;
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    const CTriangle* tris = tri.get_Tris();
    const CPoint3f* pts = tri.get_Pts();

    // Midpoint of side e of triangle i (A-B, B-C, C-A): the neighbour's when it was split
    // before and names this triangle across that side, else a new point at the next free index.
    std::vector<int> mid(3 * static_cast<std::size_t>(nt));
    std::vector<CPoint3f> added;
    added.reserve(static_cast<std::size_t>(tri.Analyse.ComputeTotalNumberOfEdges()));
    for (int i = 0; i < nt; ++i) {
        const CTriangle& t = tris[i];
        const CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        for (int e = 0; e < 3; ++e) {
            const CTriangle* n = Nbr(t, e);
            int shared = -1;
            if (n) {
                const int k = tri.Analyse.GetTriangleIndex(n);
                const int slot = k < i ? SlotAcross(*n, &t, c[e], c[(e + 1) % 3]) : -1;
                if (slot >= 0)
                    shared = mid[3 * static_cast<std::size_t>(k) + slot];
            }
            if (shared < 0) {
                shared = np + static_cast<int>(added.size());
                added.push_back((*c[e] + *c[(e + 1) % 3]) * 0.5f);
            }
            mid[3 * static_cast<std::size_t>(i) + e] = shared;
        }
    }

    work.CheckSpace(np + static_cast<int>(added.size()), 4 * nt);
    CPoint3f* wp = work.get_Pts();
    CTriangle* wt = work.get_Tris();
    for (int i = 0; i < np; ++i)
        wp[i].RawSet(pts[i]);
    for (std::size_t j = 0; j < added.size(); ++j)
        wp[np + static_cast<int>(j)].RawSet(added[j]);

    for (int i = 0; i < nt; ++i) {
        const CTriangle& t = tris[i];
        CPoint3f* A = wp + tri.Analyse.GetPointIndex(t.get_pt1());
        CPoint3f* B = wp + tri.Analyse.GetPointIndex(t.get_pt2());
        CPoint3f* C = wp + tri.Analyse.GetPointIndex(t.get_pt3());
        CPoint3f* ab = wp + mid[3 * static_cast<std::size_t>(i)];
        CPoint3f* bc = wp + mid[3 * static_cast<std::size_t>(i) + 1];
        CPoint3f* ca = wp + mid[3 * static_cast<std::size_t>(i) + 2];
        CTriangle* ch = wt + 4 * i;
        CPoint3f* corners[4][3] = {{bc, ca, ab}, {A, ab, ca}, {ab, B, bc}, {ca, bc, C}};
        for (int k = 0; k < 4; ++k) {
            ch[k].RawSetPt1(corners[k][0]);
            ch[k].RawSetPt2(corners[k][1]);
            ch[k].RawSetPt3(corners[k][2]);
            ch[k].set_t1(nullptr);
            ch[k].set_t2(nullptr);
            ch[k].set_t3(nullptr);
        }
        ch[0].set_t1(ch + 3);
        ch[0].set_t2(ch + 1);
        ch[0].set_t3(ch + 2);
        ch[1].set_t2(ch + 0);
        ch[2].set_t3(ch + 0);
        ch[3].set_t1(ch + 0);

        // Outer links: the corner children of the neighbour across each side, chosen by the
        // neighbour's slot that names this triangle across that side (none: the side stays open).
        static const int kFirst[3] = {2, 3, 1};  // child at the side's first corner
        static const int kSecond[3] = {1, 2, 3}; // child at its second corner
        // Children at the first and second corner of each side, and the slot they link through.
        static const int kOwnFirst[3] = {1, 2, 3};
        static const int kOwnSecond[3] = {2, 3, 1};
        const CPoint3f* side[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        for (int e = 0; e < 3; ++e) {
            const CTriangle* n = Nbr(t, e);
            if (!n)
                continue;
            const int slot = SlotAcross(*n, &t, side[e], side[(e + 1) % 3]);
            if (slot < 0)
                continue;
            CTriangle* nch = wt + 4 * tri.Analyse.GetTriangleIndex(n);
            CTriangle& firstChild = ch[kOwnFirst[e]];
            CTriangle& secondChild = ch[kOwnSecond[e]];
            if (e == 0) {
                firstChild.set_t1(nch + kFirst[slot]);
                secondChild.set_t1(nch + kSecond[slot]);
            } else if (e == 1) {
                firstChild.set_t2(nch + kFirst[slot]);
                secondChild.set_t2(nch + kSecond[slot]);
            } else {
                firstChild.set_t3(nch + kFirst[slot]);
                secondChild.set_t3(nch + kSecond[slot]);
            }
        }
    }
    for (int j = 0; j < 4 * nt; ++j)
        wt[j].set_flag(true);
    work.Cache.OnTrisModify();
    work.SetRenderType(tri.GetRenderType()); // the copy takes the working mesh's
}

bool SamePlace(const CPoint3f& a, const CPoint3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The triangles with area whose children in `work` the midpoints' rounding to single precision
// ruined. A sliver thinner than the coordinates' spacing has midpoints that land on its long side
// or on a corner: its children come out without area, with a corner twice, or on the corners of a
// sibling, and the sides beside them are run by more than two triangles. A quarter of a triangle
// keeps its shape, so a child without area is the rounding's only when the triangle's quarter
// would have area by the same measure as the surface's fault count.
int RuinedBySplitting(const CTriangulation& tri, const CTriangulation& work)
{
    const int nt = tri.GetNumTris();
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < nt; ++i)
        for (int k = 0; k < 3; ++k)
            if (const CPoint3f* p = tri.get_Tris(i).get_pt(k))
                for (int j = 0; j < 3; ++j) {
                    lo[j] = std::min(lo[j], double(p->v(j)));
                    hi[j] = std::max(hi[j], double(p->v(j)));
                }
    double diag2 = 0;
    for (int j = 0; j < 3; ++j)
        diag2 += hi[j] > lo[j] ? (hi[j] - lo[j]) * (hi[j] - lo[j]) : 0.0;
    const double leastTwice = 2e-12 * diag2; // twice the area the fault count takes as none
    const auto twiceArea = [](const CTriangle& t) {
        const CFoldGuard::Vec n = CFoldGuard::Normal(*t.get_pt1(), *t.get_pt2(), *t.get_pt3());
        return std::sqrt(CFoldGuard::Dot(n, n));
    };
    const auto distinct = [](const CTriangle& t) {
        return !SamePlace(*t.get_pt1(), *t.get_pt2()) && !SamePlace(*t.get_pt2(), *t.get_pt3()) &&
               !SamePlace(*t.get_pt3(), *t.get_pt1());
    };
    const auto corners = [](const CTriangle& t) {
        std::array<std::array<float, 3>, 3> c{};
        for (int k = 0; k < 3; ++k)
            c[static_cast<std::size_t>(k)] = {t.get_pt(k)->x, t.get_pt(k)->y, t.get_pt(k)->z};
        std::sort(c.begin(), c.end());
        return c;
    };
    int ruined = 0;
    for (int i = 0; i < nt; ++i) {
        const CTriangle& t = tri.get_Tris(i);
        if (!t.get_pt1() || !t.get_pt2() || !t.get_pt3() || !distinct(t) || twiceArea(t) <= leastTwice)
            continue; // a fault of the mesh already: its pieces are its own
        const bool quarterHasArea = twiceArea(t) / 4 > leastTwice;
        bool broken = false;
        for (int k = 0; k < 4 && !broken; ++k) {
            const CTriangle& child = work.get_Tris(4 * i + k);
            broken = !distinct(child) || (quarterHasArea && twiceArea(child) <= leastTwice);
            for (int j = 0; j < k && !broken; ++j)
                broken = corners(child) == corners(work.get_Tris(4 * i + j));
        }
        ruined += broken ? 1 : 0;
    }
    return ruined;
}

} // namespace

void CTriangulation_Modify::SubdivideTriangles(int passes) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SubdivideTriangles")
    CTriangulation& tri = m_triangulation;
    for (int pass = 0; pass < passes; ++pass) {
        CHaltUpdate halt;
        if (tri.GetNumTris() == 0)
            return;
        CTriangulation work(kFreeEntity);
        SplitInFour(tri, work);
        tri.Reset();
        tri.Copy(work);
    }
    VUZ_FRAME_END
}

int CTriangulation_Modify::TrianglesSubdivisionWouldRuin() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::TrianglesSubdivisionWouldRuin")
    CTriangulation work(kFreeEntity);
    SplitInFour(m_triangulation, work);
    return RuinedBySplitting(m_triangulation, work);
    VUZ_FRAME_END
}

int CTriangulation_Modify::SubdivideTrianglesUnlessRuined() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SubdivideTrianglesUnlessRuined")
    CTriangulation& tri = m_triangulation;
    if (tri.GetNumTris() == 0)
        return 0;
    CHaltUpdate halt;
    CTriangulation work(kFreeEntity);
    SplitInFour(tri, work);
    if (const int ruined = RuinedBySplitting(tri, work); ruined > 0)
        return ruined;
    tri.Reset();
    tri.Copy(work);
    return 0;
    VUZ_FRAME_END
}

int CTriangulation_Modify::OffsetTrianglesByDistance(float distance, const CNURBS_Curve* pProximityCurv) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::OffsetTrianglesByDistance")
    if (distance < 1e-6f || distance > 1e9f)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "distance", "Parameter out of range");
    if (pProximityCurv && typeid(*pProximityCurv) != typeid(CNURBS_Curve))
        VUZ_THROW_P(ZPK_INVALID_POINTER, vuz_frame_name_, "pProximityCurv", "Invalid Pointer");
    CDiagnostics clock;
    CTriangulation& tri = m_triangulation;
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    const CTriangle* tris = tri.get_Tris();

    std::vector<int> corner(3 * static_cast<std::size_t>(nt));
    CZPK_Array<CPoint3f> triNormal(nt);
    CZPK_Array<CPoint3f> ptNormal(np);
    CZPK_Array<int> counter(np);
    std::vector<CPoint3f> own(static_cast<std::size_t>(np)); // each point's normal from its own triangles
    const CFoldGuard faces(tri, sAreaFloor::OfOwnArea(0));
    std::vector<CPoint3f> was(tri.get_Pts(), tri.get_Pts() + np);
    CTriangulation part(kFreeEntity); // the surface as it was, for the faces nearest the offset's
    part.Copy(tri);
    {
        CHaltUpdate halt;
        for (int i = 0; i < nt; ++i) {
            triNormal.GetArray()[i].RawSet(tri.TrisNms[i]);
            corner[3 * static_cast<std::size_t>(i)] = tri.Analyse.GetPointIndex(tris[i].get_pt1());
            corner[3 * static_cast<std::size_t>(i) + 1] = tri.Analyse.GetPointIndex(tris[i].get_pt2());
            corner[3 * static_cast<std::size_t>(i) + 2] = tri.Analyse.GetPointIndex(tris[i].get_pt3());
        }
        CPoint3f* tn = nt > 0 ? triNormal.GetArray() : nullptr;
        CPoint3f* pn = np > 0 ? ptNormal.GetArray() : nullptr;
        int* cnt = np > 0 ? counter.GetArray() : nullptr;
        for (int pass = 0; pass < 150; ++pass) {
            for (int i = 0; i < np; ++i) {
                pn[i].RawSet(CPoint3f(0.0f, 0.0f, 0.0f));
                cnt[i] = 0;
            }
            for (int i = 0; i < nt; ++i) {
                for (int k = 0; k < 3; ++k) {
                    const int p = corner[3 * static_cast<std::size_t>(i) + k];
                    pn[p].RawSet(pn[p] + tn[i]);
                    ++cnt[p];
                }
            }
            for (int i = 0; i < np; ++i)
                pn[i].Normalise();
            if (pass == 0)
                own.assign(pn, pn + np);
            for (int i = 0; i < nt; ++i) {
                CPoint3f s = pn[corner[3 * static_cast<std::size_t>(i)]] +
                             pn[corner[3 * static_cast<std::size_t>(i) + 1]] +
                             pn[corner[3 * static_cast<std::size_t>(i) + 2]];
                s.Normalise();
                tn[i].RawSet(s);
            }
        }

        CPoint3f* pts = tri.get_Pts();
        for (int i = 0; i < np; ++i) {
            float f = distance;
            if (pProximityCurv) {
                const CPoint3f q = pProximityCurv->Analyse.ComputeClosestPointToPoint(pts[i]);
                const float d = (pts[i] - q).Mag();
                if (d * d > 1.0f)
                    f = distance;
                else if (d > 0.1f)
                    f = 0.2f + (distance - 0.2f) * (d - 0.1f) / 0.9f;
                else
                    f = 0.2f;
            }
            // On a coarse part the passes carry normals across thin walls and round sharp edges,
            // until a point's smoothed normal may point into the part (half the points of a block
            // with bores): such a point goes along its own normal, or a positive offset shrinks it.
            const CPoint3f& along = CVectorOps::Dot(pn[i], own[static_cast<std::size_t>(i)]) > 0.0f
                                        ? pn[i]
                                        : own[static_cast<std::size_t>(i)];
            pts[i].RawSet(pts[i] + along * f);
        }
    }
    tri.Cache.OnPtsModify();
    clock.ShowClock("Time taken to offset triangulation = ");
    // Where the part is concave by more than the distance, an offset along the normals runs its
    // faces through each other or turns small ones over, and where it is thinner than the
    // distance or its smoothed normals lean far from its own, an offset face comes to lie nearer
    // a face of the part that faces the other way than any face of its own side: the pairs that
    // pass through each other now and did not (a pair that only grazed did not), the triangles
    // that turned and the ones nearer the other side are counted.
    const CPoint3f* now = tri.get_Pts();
    const sCrossings before = CrossingsOf(
        faces.Corners(), [&](int i) -> const CPoint3f& { return was[static_cast<std::size_t>(i)]; },
        BoxDiagonal(was.data(), np));
    const sCrossings after = CrossingsOf(
        faces.Corners(), [&](int i) -> const CPoint3f& { return now[i]; }, BoxDiagonal(now, np));
    int turned = 0;
    for (int t = 0; t < nt; ++t)
        turned += faces.TurnedOver(now, t) ? 1 : 0;
    const int breaks = std::max(turned, FacesAgainstNearest(tri, part));
    return breaks + static_cast<int>(PushedThrough(before, after).size());
    VUZ_FRAME_END
}

} // namespace VUZ
