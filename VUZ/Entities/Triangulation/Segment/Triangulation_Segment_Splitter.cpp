/*
 * Carries a line of points across a triangle mesh as a chain of plane cuts, then turns the marks
 * left behind into a two-way division. Split snaps the points to the mesh, gives each pair of
 * neighbouring points a cutting plane and passes it to CreateSplitLine, whose walk moves from
 * triangle to triangle through shared sides. The steps communicate through the mesh: status 2
 * bounds the later flood, while i1 and p2 of the extra point data hold pending point moves. So the
 * order matters: walk the segments, flood, set the flags, move the points.
 */
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment_Splitter.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"

#include <typeinfo>

namespace VUZ {

CSplitTriangle::CSplitTriangle(CTriangulation* tris) : CTriangle(), m_pTris(tris), m_iCrossing{0, 0, 0} {}

int CSplitTriangle::Intersect(const CTriangle& tri, CPoint3f planePoint, CPoint3f planeNormal)
{
    // Assigns the base part only, so m_pTris stays and later rotations turn this copy, not the
    // mesh triangle.
    static_cast<CTriangle&>(*this) = tri;
    int count = 0;
    for (int k = 0; k < 3; ++k) {
        CPoint3f x;
        m_iCrossing[k] = CIntersect::LineSegToPlane(*get_pt(k), *get_pt((k + 1) % 3), planePoint, planeNormal, &x);
        m_Crossing[k].RawSet(m_iCrossing[k] != 0 ? x : CPoint3f());
        if (m_iCrossing[k] != 0)
            ++count;
    }
    return count;
}

// Corners, neighbours and crossings must turn together, because the walk relies on side k, its
// neighbour and its crossing sharing one place. Crossings {1, 0, -1} become {0, -1, 1}.
void CSplitTriangle::RotateForward()
{
    CPoint3f* p1 = get_pt1();
    RawSetPt1(get_pt2());
    RawSetPt2(get_pt3());
    RawSetPt3(p1);
    CTriangle* t1 = get_t1();
    set_t1(get_t2());
    set_t2(get_t3());
    set_t3(t1);
    const int32_t r = m_iCrossing[0];
    m_iCrossing[0] = m_iCrossing[1];
    m_iCrossing[1] = m_iCrossing[2];
    m_iCrossing[2] = r;
    const CPoint3f x = m_Crossing[0];
    m_Crossing[0].RawSet(m_Crossing[1]);
    m_Crossing[1].RawSet(m_Crossing[2]);
    m_Crossing[2].RawSet(x);
}

void CSplitTriangle::RotateBackward()
{
    RotateForward();
    RotateForward();
}

// Expects the leaving side at place 1, so its ends are corners 2 and 3. Crossing 1 makes corner 2
// the inner point, -1 makes it corner 3. A point shared by several leaving sides is written again
// each time, and the last mark stands.
void CSplitTriangle::MarkSplitPoints()
{
    const int a = m_pTris->Analyse.GetPointIndex(get_pt2());
    const int b = m_pTris->Analyse.GetPointIndex(get_pt3());
    const bool firstNegative = m_iCrossing[1] > 0;
    CPointEx& inner = m_pTris->get_Ptx(firstNegative ? a : b);
    CPointEx& outer = m_pTris->get_Ptx(firstNegative ? b : a);
    inner.i1 = 2;
    outer.i1 = 1;
    inner.p2.RawSet(m_Crossing[1]);
}

namespace {

// The walk of CreateSplitLine and its twin.
bool WalkSplitLine(CTriangulation* tris, CTriangle* first, CTriangle* last, const CPoint3f& start,
                   const CPoint3f& direction, const CPoint3f& planeNormal, bool debug)
{
    CPointSet* trace = debug ? new CPointSet() : nullptr;
    struct Release {
        CPointSet* p;
        ~Release()
        {
            if (p)
                p->UnlockIfCreator();
        }
    } release{trace};

    const double dd = CVectorOps::Dot(direction, direction);
    // Position along the segment: 0 at start, 1 at start + direction.
    const auto along = [&](const CPoint3f& x) { return CVectorOps::Dot(x - start, direction) / dd; };
    // A plane curve that never reaches last (a closed one missing it) would walk for ever.
    const int bound = tris->GetNumTris();
    int steps = 0;
    CSplitTriangle rec(tris);
    const CTriangle* prev = nullptr;
    CTriangle* cur = first;
    while (cur != last) {
        if (++steps > bound) {
            Output.Warning("Dead end found");
            return false;
        }
        const int crossings = rec.Intersect(*cur, start, planeNormal);
        if (crossings != 2) {
            Output.Warning("Intersection error found - %d intersections", crossings);
            return false;
        }
        // With no previous triangle to tell where the walk came from, the uncrossed side is first
        // turned to place 0, which leaves the two candidates at places 1 and 2.
        if (!prev) {
            if (rec.GetCrossing(1) == 0)
                rec.RotateForward();
            else if (rec.GetCrossing(2) == 0)
                rec.RotateBackward();
            // The crossing farther along direction is the way out. It must end at place 1, whose
            // neighbour is t2.
            if (along(rec.GetCrossingPoint(2)) > along(rec.GetCrossingPoint(1)))
                rec.RotateForward();
            CTriangle* next = rec.get_t2();
            if (!next) {
                Output.Warning("Dead end found");
                return false;
            }
            // The way out leads into a triangle that is already marked, so the walk steps over
            // without marking this one. prev stays null, and the leaving side is again chosen by
            // direction.
            if (next->get_status() == 2) {
                cur = next;
                continue;
            }
        } else {
            if (rec.get_t1() == prev) {
            } else if (rec.get_t2() == prev) {
                rec.RotateForward();
            } else if (rec.get_t3() == prev) {
                rec.RotateBackward();
            } else {
                Output.Warning("Last triangle pointer is invalid");
                return false;
            }
            // The side shared with prev is now at place 0, so exactly one of the other two should
            // be crossed. Crossings {1, 0, -1} turn once more, which brings the -1 to place 1.
            const bool second = rec.GetCrossing(1) != 0;
            const bool third = rec.GetCrossing(2) != 0;
            if (second && third) {
                Output.Warning("Intersection error found - multiple intersections");
                return false;
            }
            if (!second && third)
                rec.RotateForward();
        }
        cur->set_status(2);
        rec.MarkSplitPoints();
        if (trace)
            trace->Modify.AddPoint(rec.GetCrossingPoint(1), false);
        prev = cur;
        cur = rec.get_t2();
        // Here the open side is found after the triangle was marked; in the first triangle it is
        // found before.
        if (!cur) {
            Output.Warning("Dead end found");
            return false;
        }
    }
    return true;
}

bool Split(CTriangulationSplitter& splitter, CTriangulation* tris, CPointSet* pPts, const char* function)
{
    if (!pPts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "pPts", "Null Pointer");
    if (typeid(*pPts) != typeid(CPointSet))
        VUZ_THROW_P(ZPK_INVALID_POINTER, function, "pPts", "Invalid Pointer");
    const CPointExClaim sides(*tris, {PTX_I1, PTX_P2}, function);
    // Only the first section is the line; the array is sized from it.
    const int n = pPts->GetNumSec() > 0 ? pPts->GetSection(0).GetNumPts() : 0;
    CZPK_Array<sSplitPt> line(n);
    if (n > 0) {
        pPts->Analyse.ErrorFromTriangulation(*tris);
        CPointSet_Section& s = pPts->GetSection(0);
        sSplitPt* l = line.GetArray();
        for (int i = 0; i < n; ++i) {
            l[i].pt.RawSet(s.get_CPt(i));
            l[i].triIndex = s.get_Ind(i);
            s.set_Pts(i, l[i].pt);
        }
        // Moves each point a fifth of the way to the centre of its triangle, so that one lying on
        // a side or corner starts inside. The caller's section receives the moved points.
        for (int i = 0; i < n; ++i) {
            l[i].pt.RawSet(l[i].pt * 0.8f + tris->TrisCoM[l[i].triIndex] * 0.2f);
            s.set_Pts(i, l[i].pt);
        }
        for (int i = 0; i < n; ++i)
            l[i].normal.RawSet(tris->get_Tris(l[i].triIndex).GetTriEx().m_vec);
        // Averages in place, so l[i - 1] already holds this pass's value. The two end normals stay
        // fixed, and with fewer than three points nothing changes.
        for (int pass = 0; pass < 5; ++pass)
            for (int i = 1; i + 1 < n; ++i)
                l[i].normal.RawSet((l[i - 1].normal + l[i].normal + l[i + 1].normal) / 3.0f);
        for (int i = 0; i + 1 < n; ++i) {
            l[i].dir.RawSet((l[i + 1].pt - l[i].pt).GetNormalised());
            l[i].planeNormal.RawSet(CVectorOps::Cross(l[i].dir, l[i].normal));
        }
        // Each segment starts in the triangle where the one before ended, which marks the triangle
        // that walk left out. Two points in the same triangle give a walk of no steps, which
        // succeeds.
        for (int i = 0; i + 1 < n; ++i) {
            if (!splitter.CreateSplitLine(tris, &tris->get_Tris(l[i].triIndex), &tris->get_Tris(l[i + 1].triIndex),
                                          l[i].pt, l[i].dir, l[i].planeNormal, false)) {
                Output.Warning("SplitLine returned error on point %d", i);
                return false;
            }
        }
    }

    const int nt = tris->GetNumTris();
    CTriangle* all = tris->get_Tris();
    // One seed only: the flood starts at the first triangle with an open side. A mesh without open
    // sides gets no flood, and unless status 3 was there before, every flag ends up set.
    for (int i = 0; i < nt; ++i) {
        if (all[i].HasNullEdge()) {
            tris->Modify.FloodFillStatus(3, 2, all[i]);
            break;
        }
    }
    // The marked band keeps status 2, so it goes with the side that was not flooded.
    for (int i = 0; i < nt; ++i)
        all[i].set_flag(all[i].get_status() != 3);
    // Points move only after the last walk, because the walks intersect the planes with the
    // current corners. A failed walk returns earlier and leaves the mesh points where they were.
    if (CPointEx* ptx = tris->get_Ptx()) {
        for (int i = 0; i < tris->GetNumPts(); ++i)
            if (ptx[i].i1 == 2)
                tris->set_Pts(i, ptx[i].p2);
    }
    return true;
}

} // namespace

bool CTriangulationSplitter::SplitSurface(CTriangulation* tris, CPointSet* pPts)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationSplitter::SplitSurface")
    return Split(*this, tris, pPts, "VUZ::CTriangulationSplitter::SplitSurface");
    VUZ_FRAME_END
}

// Runs the same Split as SplitSurface; only the function name passed along differs.
bool CTriangulationSplitter::SplitSurface_wip(CTriangulation* tris, CPointSet* pPts)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationSplitter::SplitSurface_wip")
    return Split(*this, tris, pPts, "VUZ::CTriangulationSplitter::SplitSurface_wip");
    VUZ_FRAME_END
}

bool CTriangulationSplitter::CreateSplitLine(CTriangulation* tris, CTriangle* first, CTriangle* last, CPoint3f& start,
                                             CPoint3f& direction, CPoint3f& planeNormal, bool debug)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationSplitter::CreateSplitLine")
    return WalkSplitLine(tris, first, last, start, direction, planeNormal, debug);
    VUZ_FRAME_END
}

bool CTriangulationSplitter::CreateSplitLine_wip(CTriangulation* tris, CTriangle* first, CTriangle* last,
                                                 CPoint3f& start, CPoint3f& direction, CPoint3f& planeNormal,
                                                 bool debug)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationSplitter::CreateSplitLine_wip")
    return WalkSplitLine(tris, first, last, start, direction, planeNormal, debug);
    VUZ_FRAME_END
}

} // namespace VUZ
