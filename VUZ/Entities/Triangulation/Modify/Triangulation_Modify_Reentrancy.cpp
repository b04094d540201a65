// Blocking out undercuts: reentrant points pushed out along their smoothed normals until they lie
// under the rim of the undercut as seen from above.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_VectorArraySearch.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace VUZ {

namespace {

// Columns at most 0.1 wide over the mesh's extent in x and y, one layer in z; each column lists
// the rim segments whose horizontal projection passes through it. Over a part metres across that
// would be more columns than memory holds: there the columns widen, as few as kMostColumns. A point
// looks for the rim in every column its ray passes, so wider columns find the same segments, only
// more of them to test in each.
class RimColumns {
public:
    static constexpr double kMostColumns = 1 << 20;

    RimColumns(const CPoint3f& min, const CPoint3f& max) : m_min(min)
    {
        const float w = max.x - min.x, h = max.y - min.y, d = max.z - min.z;
        double nx = std::floor(w / 0.1f) + 1, ny = std::floor(h / 0.1f) + 1;
        if (nx * ny > kMostColumns) {
            const double wider = std::sqrt(nx * ny / kMostColumns);
            nx = std::max(1.0, std::floor(nx / wider));
            ny = std::max(1.0, std::floor(ny / wider));
            nx = std::min(nx, std::floor(kMostColumns / ny)); // a strip one column deep
        }
        m_nx = static_cast<int>(nx);
        m_ny = static_cast<int>(ny);
        // The walker refuses empty boxes, and its boxes are half-open: a flat extent gets a unit
        // size and the layer reaches a little above the top so that the highest points lie in it.
        m_sx = w > 0.0f ? w / static_cast<float>(m_nx) : 1.0f;
        m_sy = h > 0.0f ? h / static_cast<float>(m_ny) : 1.0f;
        const float sz = d > 0.0f ? d * 1.001f + 1.0e-4f : 1.0f;
        m_props = CVectorArraySearch::CellArrayProps(min, m_sx, m_sy, sz, m_nx, m_ny, 1);
        m_cells.resize(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny));
    }

    const CVectorArraySearch::CellArrayProps* Props() const { return &m_props; }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < m_nx && j < m_ny; }
    std::vector<int>& Cell(int i, int j) { return m_cells[static_cast<std::size_t>(j) * m_nx + i]; }
    // Whether p lies in column (i, j), bounds included.
    bool Holds(int i, int j, const CPoint3f& p) const
    {
        const float x0 = m_min.x + static_cast<float>(i) * m_sx;
        const float y0 = m_min.y + static_cast<float>(j) * m_sy;
        return p.x >= x0 && p.x <= x0 + m_sx && p.y >= y0 && p.y <= y0 + m_sy;
    }
    // The column of p, false outside the grid.
    bool Locate(const CPoint3f& p, int* i, int* j) const
    {
        *i = static_cast<int>(std::floor((p.x - m_min.x) / m_sx));
        *j = static_cast<int>(std::floor((p.y - m_min.y) / m_sy));
        return Inside(*i, *j);
    }

private:
    CPoint3f m_min;
    int m_nx, m_ny;
    float m_sx, m_sy;
    CVectorArraySearch::CellArrayProps m_props;
    std::vector<std::vector<int>> m_cells;
};

// Whether a block-out move keeps the part as the tool from +Z sees it: the new position lies within
// the part's extent, under its surface (over its outline from above), not behind the point's own
// triangles (into the part), and folds none of them.
class BlockOutGuard {
public:
    BlockOutGuard(const CTriangulation& input, const CPoint3f& lo, const CPoint3f& hi)
        : m_input(kFreeEntity), m_lo(lo), m_hi(hi), m_folds(input, sAreaFloor::OfMeshSize(1.0e-12))
    {
        m_input.Copy(input);
        m_input.Modify.SetAllFlags(true);
        m_seen = std::make_unique<CTriangulationIntersection>(&m_input);
        const double dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
        const double diag = std::sqrt(dx * dx + dy * dy + dz * dz);
        m_slack = 1.0e-6 * diag;
        m_inset = 1.0e-4 * diag;
    }

    bool Keeps(CTriangulation& tri, int p, const CPoint3f& from, const CPoint3f& to)
    {
        if (to.z < m_lo.z - m_slack || to.z > m_hi.z + m_slack || to.x < m_lo.x - m_slack || to.x > m_hi.x + m_slack ||
            to.y < m_lo.y - m_slack || to.y > m_hi.y + m_slack)
            return false;
        // Looked for a little short of the new position, towards where the point was: a point
        // moved exactly under the rim would otherwise graze the rim's own edge.
        const double hx = to.x - from.x, hy = to.y - from.y, run = std::sqrt(hx * hx + hy * hy);
        if (run > m_inset) {
            const double back = m_inset / run;
            const CPoint3f probe(static_cast<float>(to.x - hx * back), static_cast<float>(to.y - hy * back), to.z);
            if (!m_seen->IsIntersectionXY(probe, CPoint3f::PosZ()))
                return false;
        }
        // A block-out adds to the part: a move into it is no block-out.
        return !m_folds.GoesBehind(p, from, to) && m_folds.Keeps(tri, p, to);
    }

    // The surface as it came, where the moves are taken back that push it through itself.
    const CFoldGuard& Folds() const { return m_folds; }
    const CPoint3f* Input() const { return m_input.get_Pts(); }

private:
    CTriangulation m_input;
    CPoint3f m_lo, m_hi;
    CFoldGuard m_folds;
    std::unique_ptr<CTriangulationIntersection> m_seen; // over the copy, once it holds the surface
    double m_slack = 0, m_inset = 0;
};

} // namespace

void CTriangulation_Modify::RemoveReentrancy() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::RemoveReentrancy")
    CTriangulation& tri = m_triangulation;
    if (!tri.get_Ptx())
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "m_triangulation.Ptx", "Null Pointer");
    const CPointExClaim marks(tri, {PTX_I2}, "VUZ::CTriangulation_Modify::RemoveReentrancy");
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    for (int i = 0; i < nt; ++i) {
        CTriangle& t = tris[i];
        t.set_status(0);
        for (const CPoint3f* p : {t.get_pt1(), t.get_pt2(), t.get_pt3()}) {
            if (tri.get_Ptx(tri.Analyse.GetPointIndex(p)).i2 != 0) {
                t.set_status(1);
                break;
            }
        }
    }

    CLineSet rim(kFreeEntity);
    tri.Debug.FindBoundingLinesFromTriangleStatus(&rim, false);

    CDiagnostics clock;
    clock.ResetClock();
    tri.Analyse.ComputeSmoothNormals(30, true, false);
    clock.ShowClock("Smoothing normals");
    clock.ResetClock();
    if (np == 0) {
        clock.ShowClock("Find all distances");
        return;
    }

    const CPoint3f* pts = tri.get_Pts();
    CPoint3f lo = pts[0], hi = pts[0];
    for (int i = 1; i < np; ++i) {
        lo = CPoint3f(std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y), std::min(lo.z, pts[i].z));
        hi = CPoint3f(std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y), std::max(hi.z, pts[i].z));
    }
    RimColumns grid(lo, hi);

    const int nl = rim.GetNumLines();
    for (int s = 0; s < nl; ++s) {
        const CLineSegment3f& seg = rim.get_Lines(s);
        CPoint3f dir(seg.end.x - seg.start.x, seg.end.y - seg.start.y, 0.0f);
        int i, j, k;
        if (dir.x == 0.0f && dir.y == 0.0f) {
            // A vertical segment: only the column holding both ends.
            if (grid.Locate(seg.start, &i, &j))
                grid.Cell(i, j).push_back(s);
            continue;
        }
        dir.Normalise();
        CVectorArraySearch walk;
        walk.Setup(seg.start, dir, grid.Props(), 0.0);
        while (walk.GetIndex(&i, &j, &k)) {
            if (!grid.Inside(i, j))
                break;
            grid.Cell(i, j).push_back(s);
            if (grid.Holds(i, j, seg.end))
                break;
        }
    }

    std::unique_ptr<BlockOutGuard> guard; // made for the first move, on the surface as it came
    int kept = 0, reentrant = 0;
    for (int p = 0; p < np; ++p) {
        const CPointEx& ex = tri.get_Ptx(p);
        if (ex.i2 == 0)
            continue;
        const CPoint3f n = ex.p1;
        // A normal along the z axis gives no horizontal direction to look along: no rim is found,
        // as for a point without one.
        if (n.x == 0.0f && n.y == 0.0f)
            continue;
        const CPoint3f P = tri.get_Pts(p);
        const CPoint3f h = CPoint3f(n.x, n.y, 0.0f).GetNormalised();
        const CPoint3f planeNormal = CVectorOps::Cross(h, CPoint3f::PosZ());
        double d = 0.0;
        CVectorArraySearch walk;
        walk.Setup(P, h, grid.Props(), 0.0);
        int i, j, k;
        while (walk.GetIndex(&i, &j, &k)) {
            if (!grid.Inside(i, j))
                break;
            for (int s : grid.Cell(i, j)) {
                const CLineSegment3f& seg = rim.get_Lines(s);
                CPoint3f X;
                if (CIntersect::LineSegToPlane(seg.start, seg.end, P, planeNormal, &X) == 0)
                    continue;
                if (!(X.z > P.z))
                    continue;
                d = std::max(d, CVectorOps::Dot(X - P, h));
            }
        }
        if (!(d > 0.0))
            continue;
        ++reentrant;
        const CPoint3f to = P + n * static_cast<float>(d);
        if (!guard)
            guard = std::make_unique<BlockOutGuard>(tri, lo, hi);
        if (guard->Keeps(tri, p, P, to))
            tri.set_Pts(p, to);
        else
            ++kept;
    }
    // A point pushed out along its normal far across the undercut, beside neighbours that stay, can
    // run a spike through the part or fold its faces back on each other, though none of them turns
    // over: such moves go back.
    if (guard) {
        const CEdgeFolds edges(guard->Folds());
        kept += TakeBackCrossings(guard->Folds(), guard->Input(), tri.get_Pts(), np, &edges);
    }
    clock.ShowClock("Find all distances");
    if (kept > 0)
        Output.Warning("%d of the %d points to block out were left where they were: moving them would have taken "
                       "the surface outside the part as seen from above (+Z), folded it or pushed it through itself",
                       kept, reentrant);
    VUZ_FRAME_END
}

} // namespace VUZ
