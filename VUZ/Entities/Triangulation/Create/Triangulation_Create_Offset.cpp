/*
 * Rebuilds the target mesh either as a copy of another mesh moved by a distance, or as one mesh
 * made of an original, its offset twin and a band of triangles between their first open edge
 * loops. The band method writes points and triangles at computed positions in arrays reserved
 * beforehand and links neighbours by address, so the index layout and the order of reserving,
 * copying and linking carry the result. An input that is the target itself is copied aside before
 * the target is reset.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <memory>
#include <vector>

namespace VUZ {

namespace {

// An unlisted copy when the source is the mesh being rebuilt, else the source itself.
const CTriangulation& Detached(const CTriangulation& src, const CTriangulation& target,
                               std::unique_ptr<CTriangulation>& holder)
{
    if (&src != &target)
        return src;
    // Resetting the target would also empty a source that is the same object. The holder owns the
    // copy, so it must outlive the returned reference.
    holder = std::make_unique<CTriangulation>(kFreeEntity);
    holder->Copy(src);
    return *holder;
}

// Sets the boundary triangle's neighbour on the side the join triangle shares with it.
void LinkBoundary(CTriangle* t, CTriangle* n)
{
    // Sides are matched by point address, not by coordinates, so both triangles must use the same
    // point array. A side running opposite to the join triangle's first side is linked even if it
    // already has a neighbour; one running the same way is linked only while it has none.
    CPoint3f* c1 = t->get_pt1();
    CPoint3f* c2 = t->get_pt2();
    CPoint3f* c3 = t->get_pt3();
    CPoint3f* n1 = n->get_pt1();
    CPoint3f* n2 = n->get_pt2();
    if ((!t->get_t1() && n1 == c1 && n2 == c2) || (n1 == c2 && n2 == c1))
        t->set_t1(n);
    else if ((!t->get_t2() && n1 == c2 && n2 == c3) || (n1 == c3 && n2 == c2))
        t->set_t2(n);
    else if ((!t->get_t3() && n1 == c3 && n2 == c1) || (n1 == c1 && n2 == c3))
        t->set_t3(n);
}

} // namespace

// Not-a-number fails both range comparisons, so it is refused like a distance that is too small.
void CTriangulation_Create::UsingOffsetFromTris(const CTriangulation& tris, float offset_distance) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::UsingOffsetFromTris";
    VUZ_FRAME_BEGIN(kFunc)
    if (!(offset_distance >= 1e-6f && offset_distance <= 1e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "offset_distance", "Parameter out of range");
    // Copied aside first: an empty source is refused before this mesh is emptied, and the source
    // may be this mesh.
    CTriangulation source(kFreeEntity);
    source.Copy(tris);
    m_triangulation.Reset();
    m_triangulation.Copy(source);
    m_triangulation.Modify.OffsetTrianglesByDistance(offset_distance, nullptr);
    VUZ_FRAME_END
}

bool CTriangulation_Create::FromOriginalAndOffsetted(const CTriangulation& originalTris,
                                                     const CTriangulation& offsetTris,
                                                     int number_of_tri_rows_in_join) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Create::FromOriginalAndOffsetted";
    VUZ_FRAME_BEGIN(kFunc)
    const int R = number_of_tri_rows_in_join;
    // At least one row: with none the offset points would overlap the original's.
    if (R < 1 || R > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "number_of_tri_rows_in_join", "Parameter out of range");
    // Only the counts are compared. Everything below pairs the two meshes by index, so point i and
    // triangle i must correspond in both.
    if (originalTris.GetNumPts() != offsetTris.GetNumPts() || originalTris.GetNumTris() != offsetTris.GetNumTris())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "originalTris, offsetTris", "Triangulations are not the same.");

    std::unique_ptr<CTriangulation> origHolder, offHolder;
    const CTriangulation& orig = Detached(originalTris, m_triangulation, origHolder);
    const CTriangulation& off = Detached(offsetTris, m_triangulation, offHolder);

    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    orig.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    const CTriangulation_Extract::sOrderedEdge& loop = loops[0]; // no open edge: ZPK_INDEX_OUT_OF_RANGE
    const int B = loop.triIndices.Count();
    // L has one entry more than there are edges, so edge i runs from L[i] to L[i + 1] without a
    // wrap test; LT[i] is the triangle at that edge.
    std::vector<int> L(static_cast<size_t>(B) + 1), LT(static_cast<size_t>(B));
    for (int i = 0; i <= B; ++i)
        L[i] = loop.ptIndices[i];
    for (int i = 0; i < B; ++i)
        LT[i] = loop.triIndices[i];

    const int NP = orig.GetNumPts();
    const int NT = orig.GetNumTris();
    // Points lie as original, inner rings, offset; triangles as original, band, offset. With NP =
    // 100, NT = 150, B = 10 and R = 3 the offset points start at 120 and the offset triangles at
    // 210.
    const int OP = NP + (R - 1) * B;
    const int OT = NT + 2 * B * R;

    CTriangulation& tri = m_triangulation;
    tri.Reset();
    tri.Copy(orig);
    // The full size is reserved before P and T are taken, because all later links are addresses
    // into these two arrays.
    tri.CheckSpace(2 * NP + (R - 1) * B, 2 * NT + 2 * B * R);
    CPoint3f* P = tri.get_Pts();
    CTriangle* T = tri.get_Tris();

    const CPoint3f* offP = off.get_Pts();
    const CTriangle* offT = off.get_Tris();
    for (int i = 0; i < NP; ++i)
        tri.set_Pts(OP + i, off.get_Pts(i));
    for (int t = 0; t < NT; ++t) {
        const CTriangle& s = offT[t];
        CTriangle& d = T[OT + t];
        // Subtracting the source array's start turns each pointer into an index, which is then
        // rebased into this mesh's offset block.
        d.set_pt1(P + OP + (s.get_pt1() - offP));
        d.set_pt2(P + OP + (s.get_pt2() - offP));
        d.set_pt3(P + OP + (s.get_pt3() - offP));
        d.set_t1(s.get_t1() ? T + OT + (s.get_t1() - offT) : nullptr);
        d.set_t2(s.get_t2() ? T + OT + (s.get_t2() - offT) : nullptr);
        d.set_t3(s.get_t3() ? T + OT + (s.get_t3() - offT) : nullptr);
    }

    if (R > 1) {
        std::vector<CPoint3f> D(static_cast<size_t>(B));
        for (int i = 0; i < B; ++i) {
            const CPoint3f& a = orig.get_Pts(L[i]);
            const CPoint3f& b = off.get_Pts(L[i]);
            D[i] = CPoint3f(b.x - a.x, b.y - a.y, b.z - a.z);
        }
        for (int r = 0; r < R - 1; ++r) {
            // The inner rings divide the way to the offset evenly: R = 4 gives 0.25, 0.5 and 0.75.
            const float f = static_cast<float>(r + 1) / static_cast<float>(R);
            for (int i = 0; i < B; ++i) {
                const CPoint3f& a = P[L[i]];
                tri.set_Pts(NP + r * B + i, CPoint3f(a.x + D[i].x * f, a.y + D[i].y * f, a.z + D[i].z * f));
            }
        }
    }

    std::vector<int> A(static_cast<size_t>(B) + 1), U(static_cast<size_t>(B) + 1);
    // Row r lies between loop A and loop U. The first A is the original's edge, the last U the
    // offset's, and each other A is the U of the row before.
    for (int r = 0; r < R; ++r) {
        if (r == 0)
            A = L;
        else
            A = U;
        if (r == R - 1) {
            for (int i = 0; i <= B; ++i)
                U[i] = OP + L[i];
        } else {
            for (int i = 0; i < B; ++i)
                U[i] = NP + r * B + i;
            U[B] = U[0];
        }
        for (int i = 0; i < B; ++i) {
            const int k = NT + 2 * (r * B + i);
            CTriangle& first = T[k];
            CTriangle& second = T[k + 1];
            first.set_pt1(P + A[i]);
            first.set_pt2(P + A[i + 1]);
            first.set_pt3(P + U[i]);
            // Both triangles of a quad have the diagonal A[i + 1] to U[i] as side 2. Side 3 leads
            // to the quad beside it, wrapping at the row's ends: with B = 4 and k = NT, the first
            // triangle's side 3 meets NT + 7, the second triangle of the last quad.
            first.set_t2(&second);
            first.set_t3(i == 0 ? T + k + 2 * B - 1 : T + k - 1);
            second.set_pt1(P + U[i + 1]);
            second.set_pt2(P + U[i]);
            second.set_pt3(P + A[i + 1]);
            second.set_t2(&first);
            second.set_t3(i == B - 1 ? T + k + 2 - 2 * B : T + k + 2);
            if (r == 0) {
                first.set_t1(T + LT[i]);
                LinkBoundary(T + LT[i], &first);
            } else {
                // Side 1 crosses to the neighbouring row: one row is 2 * B triangles, and the + 1
                // picks the second triangle of the quad in the row before.
                first.set_t1(T + k - 2 * B + 1);
            }
            if (r == R - 1) {
                second.set_t1(T + OT + LT[i]);
                LinkBoundary(T + OT + LT[i], &second);
            } else {
                second.set_t1(T + k + 2 * B);
            }
        }
    }

    tri.Modify.SetAllFlags(true);
    return false;
    VUZ_FRAME_END
}

} // namespace VUZ
