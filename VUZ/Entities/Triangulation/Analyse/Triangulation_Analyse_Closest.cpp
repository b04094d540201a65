// Proximity queries: the sign-correcting nearest triangle (at a corner or an edge several
// triangles are equally near, and the sign of the one a walk ended on can be wrong; the averaged
// normal there decides), the triangle nearest a line, box overlaps and mesh intersection, and the
// entry points of the integrity checker.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VUZ {

namespace {

// A value of 0 (p level with the triangle's plane) and NaN both give 0, which matches neither
// side, as the side s below is only ever 1 or -1.
int Sign(double x) { return x > 0.0 ? 1 : (x < 0.0 ? -1 : 0); }

} // namespace

// Settles first where the nearest point c lies on t. At a corner, the triangles around that corner
// are searched for one on the right side; otherwise the neighbour across c's edge is compared;
// with c inside t, the result is t itself. The distance is taken again whenever another triangle
// is chosen, so triangle and distance belong together.
const CTriangle* CTriangulation_Analyse::ComputeClosestTriangleToPointWithCorrectSign(CPoint3f p, const CTriangle& t,
                                                                                      double* pSignedDist,
                                                                                      double* pAbsDist) const
{
    // Runs once per query point in its callers' loops: the name only.
    VUZ_FRAME_TRACE_ONLY("VUZ::CTriangulation_Analyse::ComputeClosestTriangleToPointWithCorrectSign")
    CTriangulation& mesh = m_triangulation;
    (void)GetTriangleIndex(&t);
    const CTriangle* result = &t;
    CPoint3f c;
    double d = CDistance::PointToTriangle(p, t, &c, nullptr);

    // Corners are matched to c by value, but the address is what is kept, because the point index
    // is found from the address.
    const CPoint3f* corner = nullptr;
    for (int k = 0; k < 3 && !corner; ++k)
        if (c == *t.get_pt(k))
            corner = t.get_pt(k);

    if (corner) {
        const CPtsToTris_Element& around = mesh.PtsToTris[GetPointIndex(corner)];
        CPoint3f N;
        for (int r = 0; r < around.Count(); ++r)
            N += mesh.TrisNms[around[r]];
        N.Normalise();
        const CPoint3f u = (p - *corner).GetNormalised();
        // A dot product of exactly 0 counts as the positive side, so there is a side to look for
        // in every case.
        const int s = CVectorOps::Dot(N, u) >= 0.0 ? 1 : -1;
        for (int r = 0; r < around.Count(); ++r) {
            // The first triangle in table order on that side wins: with dot products -0.2, 0.5,
            // 0.7 and s = 1, the second is taken. If none agrees, t and its distance stand.
            if (Sign(CVectorOps::Dot(mesh.TrisNms[around[r]], u)) == s) {
                result = around[r];
                d = CDistance::PointToTriangle(p, *result, nullptr, nullptr);
                break;
            }
        }
    } else {
        // When c lies inside t, the nearest point on each neighbour is a different one, so no side
        // passes the test below and t is kept.
        for (int k = 0; k < 3; ++k) {
            const CTriangle* nb = t.get_t(k);
            if (!nb)
                continue;
            CPoint3f c2;
            (void)CDistance::PointToTriangle(p, *nb, &c2, nullptr);
            if (c2 != c)
                continue;
            // c lies on the edge shared with this neighbour.
            const CPoint3f nt = mesh.TrisNms[&t];
            const CPoint3f N = (nt + mesh.TrisNms[nb]).GetNormalised();
            const CPoint3f u = (p - c).GetNormalised();
            const int s = CVectorOps::Dot(N, u) >= 0.0 ? 1 : -1;
            // The neighbour needs no test of its own. N . u has the sign of the two triangles' dot
            // products added together, so if t's is on the wrong side the neighbour's cannot be.
            // For example -0.1 for t and 0.4 for the neighbour give s = 1, and the neighbour is
            // taken.
            if (Sign(CVectorOps::Dot(nt, u)) != s) {
                result = nb;
                d = CDistance::PointToTriangle(p, *nb, &c, nullptr);
            }
            break;
        }
    }

    // Rounded to float before either output is written, so that the magnitude is exactly that of
    // the signed value.
    d = static_cast<float>(d);
    if (pSignedDist)
        *pSignedDist = d;
    if (pAbsDist)
        *pAbsDist = d < 0.0 ? -d : d;
    return result;
}

int CTriangulation_Analyse::ComputeIndexOfClosestTriToLine(CPoint3f ptOnLine, CPoint3f lineDir) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeIndexOfClosestTriToLine")
    if (!CMisc::IsValidDirection(lineDir))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "lineDir", "Invalid direction");
    CTriangulation& tri = m_triangulation;
    int best = 0;
    double bestDist = CDistance::PointToLine(tri.TrisCoM[0], ptOnLine, lineDir, nullptr);
    for (int i = 1; i < tri.GetNumTris(); ++i) {
        const double d = CDistance::PointToLine(tri.TrisCoM[i], ptOnLine, lineDir, nullptr);
        // Strictly less, so a later equal does not replace an earlier one: distances 2.0, 1.5, 1.5
        // give index 1.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
    VUZ_FRAME_END
}

bool CTriangulation_Analyse::ComputeOverlapOfBoundingBoxes(const CTriangulation& other, CPoint3f* pMinOverlapPt,
                                                           CPoint3f* pMaxOverlapPt) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeOverlapOfBoundingBoxes")
    if (!pMinOverlapPt)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pMinOverlapPt", "Null Pointer");
    if (!pMaxOverlapPt)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pMaxOverlapPt", "Null Pointer");
    CTriangulation& b = const_cast<CTriangulation&>(other);
    const CPoint3f minA = m_triangulation.GetMin(), maxA = m_triangulation.GetMax();
    const CPoint3f minB = b.GetMin(), maxB = b.GetMax();
    // The larger of the minima and the smaller of the maxima. In x, 0..4 against 3..9 gives 3..4;
    // 0..4 against 6..9 gives 6..4, an inverted range that is still written out and makes the
    // result false.
    const CPoint3f lo(std::max(minA.x, minB.x), std::max(minA.y, minB.y), std::max(minA.z, minB.z));
    const CPoint3f hi(std::min(maxA.x, maxB.x), std::min(maxA.y, maxB.y), std::min(maxA.z, maxB.z));
    *pMinOverlapPt = lo;
    *pMaxOverlapPt = hi;
    // Equality counts, so boxes that merely touch in a face, an edge or a corner overlap.
    return hi.x >= lo.x && hi.y >= lo.y && hi.z >= lo.z;
    VUZ_FRAME_END
}

namespace {

// The triangles of b bucketed over a uniform grid on the box, each in every cell its extent meets.
class TriangleBuckets {
public:
    // The cells hold triangle indices into b, so they are valid only while b keeps its numbering.
    TriangleBuckets(const CTriangulation& b, const CPoint3f& lo, const CPoint3f& hi) : m_lo(lo)
    {
        const int nb = b.GetNumTris();
        // About as many cells in total as triangles: 1100 triangles give 10 cells an axis. The cap
        // of 64 bounds the grid at 262144 cells however large the mesh.
        const int per = std::clamp(static_cast<int>(std::cbrt(static_cast<double>(nb))), 1, 64);
        const float ext[3] = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
        for (int a = 0; a < 3; ++a) {
            // An axis on which the box is flat gets a single cell of size 1, which keeps the
            // division in Range away from zero.
            m_n[a] = ext[a] > 0.0f ? per : 1;
            m_size[a] = ext[a] > 0.0f ? ext[a] / static_cast<float>(m_n[a]) : 1.0f;
        }
        m_cells.resize(static_cast<std::size_t>(m_n[0]) * m_n[1] * m_n[2]);
        for (int i = 0; i < nb; ++i) {
            int r[3][2];
            Range(b.get_Tris(i), r);
            for (int x = r[0][0]; x <= r[0][1]; ++x)
                for (int y = r[1][0]; y <= r[1][1]; ++y)
                    for (int z = r[2][0]; z <= r[2][1]; ++z)
                        m_cells[Cell(x, y, z)].push_back(i);
        }
    }

    // The cells the triangle's extent meets (clamped to the grid).
    void Range(const CTriangle& t, int r[3][2]) const
    {
        // Triangles of both meshes go through this same mapping, which never decreases with the
        // coordinate. Two triangles whose extents meet therefore share at least one cell, even
        // where clamping moved them to the border, and no intersecting pair is missed.
        for (int a = 0; a < 3; ++a) {
            float mn = t.get_pt1()->v(a), mx = mn;
            for (const CPoint3f* p : {t.get_pt2(), t.get_pt3()}) {
                mn = std::min(mn, p->v(a));
                mx = std::max(mx, p->v(a));
            }
            r[a][0] = Clamp(a, (mn - m_lo.v(a)) / m_size[a]);
            r[a][1] = Clamp(a, (mx - m_lo.v(a)) / m_size[a]);
        }
    }
    const std::vector<int>& At(int x, int y, int z) const { return m_cells[Cell(x, y, z)]; }

private:
    int Clamp(int a, float f) const
    {
        // Written as a negation so that NaN also lands in cell 0 and is not converted to int.
        if (!(f > 0.0f))
            return 0;
        // The upper face of the box belongs to the last cell: with 10 cells, f = 10.0 gives 9.
        return std::min(static_cast<int>(f), m_n[a] - 1);
    }
    // x runs fastest, then y, then z: in a 4 x 3 x 2 grid, cell (1, 2, 1) is (1 * 3 + 2) * 4 + 1 =
    // 21.
    std::size_t Cell(int x, int y, int z) const { return (static_cast<std::size_t>(z) * m_n[1] + y) * m_n[0] + x; }

    CPoint3f m_lo;
    int m_n[3];
    float m_size[3];
    std::vector<std::vector<int>> m_cells;
};

using Integrity = CTriangulation_Analyse_Integrity;

// One check of a fresh integrity checker into the caller's results; null results:
// ZPK_NULL_PARAMETER under the parameter's name.
void RunCheck(const CTriangulation& t, CTriangleCheckerResults* results, const char* where, const char* name,
              void (Integrity::*check)(const CTriangulation&, CTriangleCheckerResults*))
{
    if (!results)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, name, "Null Pointer");
    // The type of the member pointer selects the one-mesh overload of CheckTriangle, which also
    // exists for a list.
    Integrity checker;
    (checker.*check)(t, results);
}

} // namespace

// Narrows the work in three steps: the overlap of the extents, the triangles flagged in that
// overlap, then only pairs sharing a grid cell get the exact test.
bool CTriangulation_Analyse::ComputeWhetherTrisIntersect(const CTriangulation& other) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeWhetherTrisIntersect")
    Working<CTriangulation> a, b;
    a->Copy(m_triangulation);
    b->Copy(other);
    CPoint3f lo, hi;
    if (!a->Analyse.ComputeOverlapOfBoundingBoxes(*b, &lo, &hi))
        return false;
    a->Modify.FlagTrianglesInRegion(lo, hi);
    b->Modify.FlagTrianglesInRegion(lo, hi);
    // From here on the indices are those of the extracted meshes, not of the originals; only a yes
    // or no leaves the method, so they need no mapping back.
    Working<CTriangulation> aIn, bIn;
    a->Extract.FlaggedTriangles(aIn.Get());
    b->Extract.FlaggedTriangles(bIn.Get());
    const int na = aIn->GetNumTris();
    if (na == 0 || bIn->GetNumTris() == 0)
        return false;
    const TriangleBuckets buckets(*bIn, lo, hi);
    // Holds for each triangle of bIn the last i it was tested against. Pairs can meet in several
    // cells, and this tests them once without clearing anything between rounds; -1 keeps i = 0
    // from matching at the start.
    std::vector<int> seen(static_cast<std::size_t>(bIn->GetNumTris()), -1);
    for (int i = 0; i < na; ++i) {
        const CTriangle& ta = aIn->get_Tris(i);
        int r[3][2];
        buckets.Range(ta, r);
        for (int x = r[0][0]; x <= r[0][1]; ++x)
            for (int y = r[1][0]; y <= r[1][1]; ++y)
                for (int z = r[2][0]; z <= r[2][1]; ++z)
                    for (int j : buckets.At(x, y, z)) {
                        if (seen[static_cast<std::size_t>(j)] == i)
                            continue;
                        seen[static_cast<std::size_t>(j)] = i;
                        if (CIntersect::TriangleToTriangle(ta, bIn->get_Tris(j), nullptr, nullptr, false))
                            return true;
                    }
    }
    return false;
    VUZ_FRAME_END
}

void CTriangulation_Analyse::CheckIntegrity(CTriangleCheckerResults* pTrisError) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::CheckIntegrity")
    RunCheck(m_triangulation, pTrisError, vuz_frame_name_, "pTrisError", &Integrity::CheckTriangle);
    VUZ_FRAME_END
}

void CTriangulation_Analyse::CheckForDuplicateTris(CTriangleCheckerResults* pDuplicateTris) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::CheckForDuplicateTris")
    RunCheck(m_triangulation, pDuplicateTris, vuz_frame_name_, "pDuplicateTris", &Integrity::CheckForDuplicateTris);
    VUZ_FRAME_END
}

} // namespace VUZ
