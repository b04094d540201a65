/*
 * Builds a triangle mesh between consecutive point sections by walking each pair of sections from
 * one closest-point pair to the next. The sections are copied, closed ones are aligned one after
 * another, and the anchors of every band are computed before the target mesh is sized or written.
 * The bands are then zipped in order: each links its triangles to one another and, through
 * per-edge index arrays, to the band before it. When all sections are closed, the last triangle of
 * a band is also joined to its first.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace VUZ {

namespace {

constexpr const char* kFunc = "VUZ::CTriangulation_Create::FromOrderedPointSectionsUsingAnchorPoints";

// Needs at least one point, since point n - 1 is read. A single point equals itself and so counts
// as closed.
bool IsClosed(const CPointSet_Section& sec)
{
    const int n = sec.GetNumPts();
    return sec.get_Pts(n - 1) == sec.get_Pts(0);
}

// Averages the stored points, so the repeated end point of a closed section counts twice. The
// division needs a non-empty section.
CPoint3f Mean(const CPointSet_Section& sec)
{
    CPoint3f c(0.0f, 0.0f, 0.0f);
    const int n = sec.GetNumPts();
    for (int i = 0; i < n; ++i)
        c += sec.get_Pts(i);
    c /= static_cast<float>(n);
    return c;
}

// Sum of the cross products of consecutive points about the mean: the sense of the loop.
CPoint3f LoopNormal(const CPointSet_Section& sec)
{
    // AlignTo uses only the sign of a dot product of two such normals, so the length does not
    // matter. A single point gives the zero vector, which never causes a reversal.
    const CPoint3f c = Mean(sec);
    CPoint3f nrm(0.0f, 0.0f, 0.0f);
    for (int i = 0; i + 1 < sec.GetNumPts(); ++i) {
        CPoint3f next = sec.get_Pts(i + 1);
        CPoint3f cur = sec.get_Pts(i);
        next -= c;
        cur -= c;
        nrm += CVectorOps::Cross(next, cur);
    }
    return nrm;
}

// Section b of the working copy turned to start next to the start of section b - 1 and to run
// in its sense.
void AlignTo(CPointSet& W, int b)
{
    const CPointSet_Section& A = W.GetSection(b - 1);
    CPointSet_Section& B = W.GetSection(b);
    {
        const CClosestPointVector search(B.get_Pts(), B.GetNumPts(), 0);
        W.Modify.SetStartPoint_ForSection(b, search.FindClosestQuick(A.get_Pts(0), nullptr));
    }
    // A negative dot product means the two loops turn in opposite senses. Reversing a closed loop
    // keeps its start point, because its first and last points are equal.
    if (CVectorOps::Dot(LoopNormal(A), LoopNormal(B)) < 0.0)
        B.Reverse();
}

} // namespace

void CTriangulation_Create::FromOrderedPointSectionsUsingAnchorPoints(const CPointSet& orderedPtsOrig) const
{
    VUZ_FRAME_BEGIN(kFunc)
    const int ns = orderedPtsOrig.GetNumSec();
    if (ns < 2)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "orderedPtsOrig.GetNumSec()", "Parameter out of range");
    CTriangulation& tri = m_triangulation;
    // The zipper only sizes its target: a mesh already there would be corrupted.
    if (tri.GetNumPts() != 0 || tri.GetNumTris() != 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "Target triangulation is not empty.");
    // IsClosed reads the last point of a section and Mean divides by the point count, so empty
    // sections must be refused before either runs.
    for (int s = 0; s < ns; ++s)
        if (orderedPtsOrig.GetSection(s).GetNumPts() == 0)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "orderedPtsOrig", "Point set has an empty section.");

    CPointSet W(orderedPtsOrig);
    bool allClosed = true;
    for (int s = 0; s + 1 < ns; ++s) {
        CPointSet_Section& A = W.GetSection(s);
        CPointSet_Section& B = W.GetSection(s + 1);
        if (!IsClosed(A) || !IsClosed(B)) {
            allClosed = false;
            continue;
        }
        if (!allClosed) {
            Output.ShowText("PointSet has both open and closed loop.");
            return;
        }
        // Section s was aligned in the step before, so going upwards carries the start and sense
        // of section 0 along the chain.
        AlignTo(W, s + 1);
    }

    // Every band's anchors and the seam case are settled before the mesh changes.
    std::vector<CZPK_Array<sAnchor>> anchors(static_cast<std::size_t>(ns - 1));
    int numTris = 0, maxPts = 0;
    for (int s = 0; s < ns; ++s)
        if (W.GetSection(s).GetNumPts() > maxPts)
            maxPts = W.GetSection(s).GetNumPts();
    {
        // Sized for the largest section so that every band can reuse the same two arrays.
        std::vector<int> toB(static_cast<std::size_t>(maxPts)), toA(static_cast<std::size_t>(maxPts));
        for (int s = 0; s + 1 < ns; ++s) {
            const CPointSet_Section& A = W.GetSection(s);
            const CPointSet_Section& B = W.GetSection(s + 1);
            const int nA = A.GetNumPts(), nB = B.GetNumPts();
            // Each triangle moves one side on by one point, so a band has (nA - 1) + (nB - 1)
            // triangles. Sections of 4 and 3 points give 5.
            numTris += nA + nB - 2;
            // Two single points make a band without triangles, and the ring closing further down
            // would then have no first or last triangle to join.
            if (allClosed && nA == 1 && nB == 1)
                VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "orderedPtsOrig", "Index out of range!");
            // Closing points are never written: -1 keeps them out of the pairing.
            std::fill(toB.begin(), toB.end(), -1);
            std::fill(toA.begin(), toA.end(), -1);
            CAnchorPoints::ComputeClosestIndices(A.get_Pts(), nA, B.get_Pts(), nB, toB.data(), toA.data());
            CZPK_Array<sAnchor>& K = anchors[static_cast<std::size_t>(s)];
            CAnchorPoints::ComputeAnchors(toB.data(), nA, toA.data(), &K, nullptr);
            // The walk reads K[0] straight away, so each band needs at least one anchor.
            if (K.Count() == 0)
                VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, kFunc, "orderedPtsOrig", "Index out of range!");
        }
    }

    const int numPts = W.GetNumPts();
    tri.CheckSpace(numPts, numTris);
    std::vector<int> base(static_cast<std::size_t>(ns));
    for (int s = 0, k = 0; s < ns; ++s) {
        const CPointSet_Section& sec = W.GetSection(s);
        // Index in the mesh of the section's first point: sections of 4, 3 and 5 points start at
        // 0, 4 and 7.
        base[static_cast<std::size_t>(s)] = k;
        for (int i = 0; i < sec.GetNumPts(); ++i, ++k)
            tri.set_Pts(k, sec.get_Pts(i));
    }

    // Taken after CheckSpace has sized the mesh, because the triangles store raw pointers into
    // these arrays.
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = numTris ? tri.get_Tris() : nullptr;
    // Per edge of the shared section: the B-advance triangle of the band below it.
    std::vector<int> below(static_cast<std::size_t>(maxPts), -1), above(static_cast<std::size_t>(maxPts), -1);
    int t = 0;
    for (int s = 0; s + 1 < ns; ++s) {
        const int nA = W.GetSection(s).GetNumPts(), nB = W.GetSection(s + 1).GetNumPts();
        CPoint3f* A = P + base[static_cast<std::size_t>(s)];
        CPoint3f* B = P + base[static_cast<std::size_t>(s + 1)];
        const CZPK_Array<sAnchor>& K = anchors[static_cast<std::size_t>(s)];
        const int m = K.Count();
        const int first = t;
        bool firstIsA = false, prevIsA = false;
        // k is the anchor being walked to; hitA and hitB tell whether each side has reached it.
        // With nA = 3, nB = 2 and anchors (0,0) and (2,1), both sides start as hit, k moves to 1,
        // and three triangles later i = 2 and j = 1 end the band.
        int i = 0, j = 0, k = 0;
        bool hitA = K[0].a == 0 || nA == 1;
        bool hitB = K[0].b == 0 || nB == 1;
        for (;;) {
            if (hitA && hitB) {
                if (i == nA - 1 && j == nB - 1)
                    break;
                // The flags are reset without comparing i and j with the new anchor, so the
                // anchors must rise on both sides. Once k reaches m, the section ends are the
                // targets.
                ++k;
                hitA = i == nA - 1;
                hitB = j == nB - 1;
                continue;
            }
            // A side that has reached the anchor waits for the other. With both free, the shorter
            // new diagonal wins and a tie advances A. A free side is not at its end, so i + 1 and
            // j + 1 stay in range.
            bool advanceA;
            if (hitA)
                advanceA = false;
            else if (hitB)
                advanceA = true;
            else
                advanceA = !(PointDistance(B[j], A[i + 1]) > PointDistance(A[i], B[j + 1]));
            CTriangle& nt = T[t];
            if (advanceA) {
                // In this corner order t1 lies across the rung behind, t2 across the rung ahead
                // and t3 across the edge on section A.
                nt.set_pt1(A + i);
                nt.set_pt2(B + j);
                nt.set_pt3(A + i + 1);
                if (s > 0) {
                    // Edge i of this section was edge j = i of the upper section in the previous
                    // band, so the triangle recorded there is the one across it.
                    CTriangle& under = T[below[static_cast<std::size_t>(i)]];
                    nt.set_t3(&under);
                    under.set_t3(&nt);
                }
                ++i;
                hitA = (k < m && K[k].a == i) || i == nA - 1;
            } else {
                // Here t2 lies across the rung behind, t1 across the rung ahead and t3 across the
                // edge on section B, so the links to the previous triangle differ from the A case.
                nt.set_pt1(B + j + 1);
                nt.set_pt2(A + i);
                nt.set_pt3(B + j);
                above[static_cast<std::size_t>(j)] = t;
                ++j;
                hitB = (k < m && K[k].b == j) || j == nB - 1;
            }
            nt.set_flag(true);
            if (t != first) {
                CTriangle& prev = T[t - 1];
                if (advanceA)
                    nt.set_t1(&prev);
                else
                    nt.set_t2(&prev);
                if (prevIsA)
                    prev.set_t2(&nt);
                else
                    prev.set_t1(&nt);
            } else {
                firstIsA = advanceA;
            }
            prevIsA = advanceA;
            ++t;
        }
        // The upper section of this band is the lower one of the next, so the recorded edges
        // change roles. Every edge of section B was written, because j passes through all of them.
        below.swap(above);

        if (allClosed) {
            // Close the ring onto the band's first rung; closing points stay in the point array.
            CTriangle& f = T[first];
            CTriangle& l = T[t - 1];
            // The start points of both sections sit in different corners of the first triangle,
            // depending on which side it advanced.
            CPoint3f* A0 = firstIsA ? f.get_pt1() : f.get_pt2();
            CPoint3f* B0 = firstIsA ? f.get_pt2() : f.get_pt3();
            if (firstIsA)
                f.set_t1(&l);
            else
                f.set_t2(&l);
            if (prevIsA) {
                l.set_t2(&f);
                // The closing point must be read before l gets its new corners, as the comparison
                // in the neighbour depends on the old pointer.
                CPoint3f* closing = l.get_pt2();
                if (CTriangle* q = l.get_t1())
                    for (int c = 0; c < 3; ++c)
                        if (q->get_pt(c) == closing)
                            q->set_pt(c, B0);
                l.set_pt2(B0);
                l.set_pt3(A0);
            } else {
                l.set_t1(&f);
                CPoint3f* closing = l.get_pt2();
                if (CTriangle* q = l.get_t2())
                    for (int c = 0; c < 3; ++c)
                        if (q->get_pt(c) == closing)
                            q->set_pt(c, A0);
                l.set_pt1(B0);
                l.set_pt2(A0);
            }
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
