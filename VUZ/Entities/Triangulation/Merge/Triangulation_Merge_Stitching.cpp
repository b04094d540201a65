// Stitching of two triangulations through an overlap grid of cubic cells: only triangles that reach
// the overlap of the two models enter it, cells are made on first use, and triangle pairs are tested
// per shared cell. Every exit leaves the stitcher without working copies.
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"

#include "VUZ/Containers/SubDivision.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"
#include "VUZ/Entities/Triangulation/Extract/TrianglesByStatus.h"
#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_JoinList.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleRoles.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include "VUZ/Entities/LineSet/Merge/LineSet_Merge.h"

#include <climits>
#include <string>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>

namespace VUZ {

namespace {

constexpr const char* kStitch = "VUZ::CStitching::StitchTriangulations";
constexpr const char* kCloseHoles = "VUZ::CStitching::CloseHolesInTriangulation";
// The callers export both models when they meet this text.
constexpr const char* kUndetermined =
    "Error with new stitching algorithm. An exception will be thrown so the models can be exported.";
// The overlap box normally settles in a few passes; an oscillating one goes on as it stands.
constexpr int kMaxOverlapPasses = 100;
// Cells of the overlap grid at the most: 4 million, 32 MB of cell pointers.
constexpr double kMaxGridCells = 4.0 * 1024 * 1024;
// The set cell is kept while it is at most this many mean sides of the entered triangles.
constexpr double kCellPerSide = 8.0;
// Entries of the overlap grid at the most: this many per entered triangle (a triangle of a scan
// reaches a few dozen cells of the set size).
constexpr double kEntriesPerTriangle = 256.0;
constexpr double kReduceTolerance = 0.07;
constexpr int kJoinType = TRI_JOIN;
constexpr int kEdgeType = TRI_EDGE;
constexpr int kProtectedType = TRI_SKIRT;

// Line sets always join the entity lists; these live for one step.
class CWorkLines : public CLineSet {
public:
    CWorkLines() : CLineSet(kFreeEntity) {}
};

bool JoinPolyLines(const CZPK_ObjectList<CLineSet>& pieces, CLineSet& target)
{
    return CLineSet_Merge(target).JoinAllLineSets(pieces);
}

// The overlap grid and its cells, deleted on every way out.
class COverlapGrid {
public:
    using Grid = CSubDivision<CStitching::sOverLapCell>;
    COverlapGrid(int nx, int ny, int nz) : m_grid(std::make_unique<Grid>(nx, ny, nz)) {}
    ~COverlapGrid() { Free(); }
    COverlapGrid(const COverlapGrid&) = delete;
    COverlapGrid& operator=(const COverlapGrid&) = delete;

    Grid& operator*() const { return *m_grid; }
    Grid* operator->() const { return m_grid.get(); }
    Grid* get() const { return m_grid.get(); }

    void Free()
    {
        if (!m_grid)
            return;
        Grid& g = *m_grid;
        for (int i = -1; i <= g.GetNumX(); ++i)
            for (int j = -1; j <= g.GetNumY(); ++j)
                for (int k = -1; k <= g.GetNumZ(); ++k) {
                    CStitching::sOverLapCell*& c = g(i, j, k);
                    delete c;
                    c = nullptr;
                }
        m_grid.reset();
    }

private:
    std::unique_ptr<Grid> m_grid;
};

int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

// The neighbour across the side whose two corners lie on one side of the other triangle gets the
// region mark of that side: 2 (external) for the side the other triangle faces, 1 otherwise.
void MarkAcross(CTriangle& t, const int s[3])
{
    CTriangle* n = nullptr;
    int shared = 0;
    if (s[0] == s[1]) {
        n = t.get_t1();
        shared = s[0];
    } else if (s[1] == s[2]) {
        n = t.get_t2();
        shared = s[1];
    } else if (s[2] == s[0]) {
        n = t.get_t3();
        shared = s[2];
    } else {
        return;
    }
    if (n)
        n->GetTriEx().m_label = shared == 1 ? 2 : 1;
}

void SidesOf(const CTriangle& t, const CPoint3f& p, const CPoint3f& dir, int s[3])
{
    const CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
    for (int k = 0; k < 3; ++k)
        s[k] = Sign(CVectorOps::Dot(*c[k] - p, dir));
}

bool AllEqual(const int s[3]) { return s[0] == s[1] && s[1] == s[2]; }

void Classify(CTriangle& a, const CPoint3f& na, CTriangle& b, const CPoint3f& nb, const CPoint3f& p)
{
    const CPoint3f d = CVectorOps::Cross(na, nb);
    // u lies in a's plane towards where b faces, w in b's plane towards where a faces.
    const CPoint3f u = CVectorOps::Cross(d, na);
    const CPoint3f w = CVectorOps::Cross(nb, d);
    if (CVectorOps::Dot(u, u) == 0.0 || CVectorOps::Dot(w, w) == 0.0)
        return;
    int sa[3], sb[3];
    SidesOf(a, p, u, sa);
    SidesOf(b, p, w, sb);
    if (AllEqual(sa) || AllEqual(sb))
        return;
    MarkAcross(a, sa);
    MarkAcross(b, sb);
}

// The normals the classification reads, each computed for a triangle met instead of for the whole
// model: the model's normal cache, filled on its first use, warned once per triangle with a
// repeated corner, and those warnings are given at that first use all the same. A filled cache is
// read as before.
class CMetNormals {
public:
    explicit CMetNormals(CTriangulation& model) : m_model(model) {}

    CPoint3f operator()(int t)
    {
        if (!m_used) {
            m_used = true;
            m_cached = m_model.TrisNms.IsComputed();
            const CTriangle* tris = m_model.get_Tris();
            for (int i = 0; !m_cached && i < m_model.GetNumTris(); ++i)
                if (tris[i].HasRepeatedCorner())
                    Output.Warning("Bad triangle in triangulation");
        }
        return m_cached ? m_model.TrisNms[t] : m_model.get_Tris()[t].ComputeNormalQuietly();
    }

private:
    CTriangulation& m_model;
    bool m_used = false;
    bool m_cached = false;
};

// Kinds kept per model; 0 keeps nothing of that model.
void WantedKinds(EStitchType type, int* first, int* second)
{
    static const int kTable[6][2] = {{SURFACE_INTERNAL, SURFACE_INTERNAL},
                                     {SURFACE_EXTERNAL, SURFACE_EXTERNAL},
                                     {SURFACE_EXTERNAL, 0},
                                     {SURFACE_INTERNAL, 0},
                                     {0, SURFACE_EXTERNAL},
                                     {0, SURFACE_INTERNAL}};
    *first = kTable[type][0];
    *second = kTable[type][1];
}

int CellCount(double extent, double cell)
{
    double c = std::floor(extent / cell);
    // A box too large (or not a number) asks for a grid that the grid itself refuses.
    if (!(c < static_cast<double>(INT_MAX - 3)))
        c = static_cast<double>(INT_MAX - 3);
    if (!(c >= 0.0))
        c = 0.0;
    return static_cast<int>(c) + 1;
}

float Coord(const CPoint3f& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

// The triangle's lowest and highest coordinate along the axis.
void Extent(const CTriangle& tri, int axis, float* lo, float* hi)
{
    const CPoint3f* c[3] = {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()};
    *lo = *hi = Coord(*c[0], axis);
    for (int k = 1; k < 3; ++k) {
        *lo = std::fmin(*lo, Coord(*c[k], axis));
        *hi = std::fmax(*hi, Coord(*c[k], axis));
    }
}

int ClampIndex(double v, int low, int high)
{
    if (!(v >= low))
        return low;
    if (v > high)
        return high;
    return static_cast<int>(v);
}

double TwiceArea(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
    const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return std::sqrt(nx * nx + ny * ny + nz * nz);
}

void Relink(CTriangle* t, const CTriangle* from, CTriangle* to)
{
    if (t)
        for (int k = 0; k < 3; ++k)
            if (t->get_t(k) == from)
                t->set_t(k, to);
}

// A join triangle whose corner lies on its opposite side (where the cut passes through a point of
// the model) has no area; the flip of that side with the triangle beyond it gives two with area,
// the points where they were. Triangles on two corners at one place are left to the check.
void FlipFlatTriangles(CTriangulation& mesh)
{
    if (mesh.GetNumTris() == 0 || mesh.GetNumPts() == 0)
        return;
    // The box of all points, as the fault count measures it (the mesh's own box covers only its
    // flagged triangles).
    CPoint3f lo = mesh.get_Pts(0), hi = lo;
    for (int i = 1; i < mesh.GetNumPts(); ++i) {
        const CPoint3f& p = mesh.get_Pts(i);
        lo = CPoint3f(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
        hi = CPoint3f(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
    }
    const double least = 2e-12 * (double(hi.x - lo.x) * (hi.x - lo.x) + double(hi.y - lo.y) * (hi.y - lo.y) +
                                  double(hi.z - lo.z) * (hi.z - lo.z));
    bool flipped = false;
    for (int i = 0; i < mesh.GetNumTris(); ++i) {
        CTriangle& t = mesh.get_Tris(i);
        CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        if (!c[0] || !c[1] || !c[2] || *c[0] == *c[1] || *c[1] == *c[2] || *c[2] == *c[0] ||
            TwiceArea(*c[0], *c[1], *c[2]) > least)
            continue;
        int e = 0;
        for (int k = 1; k < 3; ++k)
            if (PointDistance(*c[k], *c[(k + 1) % 3]) > PointDistance(*c[e], *c[(e + 1) % 3]))
                e = k;
        CPoint3f *u = c[e], *v = c[(e + 1) % 3], *w = c[(e + 2) % 3];
        CTriangle* n = t.get_t(e);
        if (!n)
            continue;
        const CPoint3f* d[3] = {n->get_pt1(), n->get_pt2(), n->get_pt3()};
        int f = -1;
        for (int k = 0; k < 3; ++k)
            if (d[k] == v && d[(k + 1) % 3] == u)
                f = k;
        if (f < 0)
            continue;
        CPoint3f* x = n->get_pt((f + 2) % 3);
        if (TwiceArea(*u, *x, *w) <= least || TwiceArea(*x, *v, *w) <= least)
            continue;
        CTriangle *tvw = t.get_t((e + 1) % 3), *twu = t.get_t((e + 2) % 3);
        CTriangle *nux = n->get_t((f + 1) % 3), *nxv = n->get_t((f + 2) % 3);
        t.set_pt1(u);
        t.set_pt2(x);
        t.set_pt3(w);
        t.set_t1(nux);
        t.set_t2(n);
        t.set_t3(twu);
        n->set_pt1(x);
        n->set_pt2(v);
        n->set_pt3(w);
        n->set_t1(nxv);
        n->set_t2(tvw);
        n->set_t3(&t);
        Relink(nux, n, &t);
        Relink(tvw, &t, n);
        flipped = true;
    }
    if (flipped)
        mesh.Cache.OnTrisModify();
}

} // namespace

CStitching::CStitching()
    : m_first(nullptr), m_second(nullptr), m_boxMin(0.0f, 0.0f, 0.0f), m_boxMax(0.0f, 0.0f, 0.0f), m_cellSize(0.1),
      m_bCloseHoles(true), m_numSegments(0)
{}

CStitching::~CStitching() { Reset(); }

void CStitching::Reset()
{
    m_first.DeleteEntity();
    m_second.DeleteEntity();
    std::vector<std::vector<int>>().swap(m_segmentLists);
    m_boxMin = CPoint3f(0.0f, 0.0f, 0.0f);
    m_boxMax = CPoint3f(0.0f, 0.0f, 0.0f);
}

std::vector<int>& CStitching::SegmentList(int32_t& handle)
{
    if (handle == 0) {
        m_segmentLists.emplace_back();
        handle = static_cast<int32_t>(m_segmentLists.size());
    }
    return m_segmentLists[static_cast<std::size_t>(handle) - 1];
}

EStitchingResult CStitching::StitchTriangulations(const CTriangulation& first, const CTriangulation& second,
                                                  EStitchType type, CTriangulation* output, bool reduce_lines,
                                                  int expansion_depth, int smoothing_iterations)
{
    VUZ_FRAME_BEGIN(kStitch)
    if (!output)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kStitch, "output", "Null Pointer");
    Reset();
    return Run(first, second, type, output, reduce_lines, expansion_depth, smoothing_iterations);
    VUZ_FRAME_END
}

EStitchingResult CStitching::StitchTriangulations(std::unique_ptr<CTriangulation> first,
                                                  std::unique_ptr<CTriangulation> second, EStitchType type,
                                                  CTriangulation* output, bool reduce_lines, int expansion_depth,
                                                  int smoothing_iterations)
{
    VUZ_FRAME_BEGIN(kStitch)
    if (!output)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kStitch, "output", "Null Pointer");
    if (!first || !second)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kStitch, first ? "second" : "first", "Null Pointer");
    Reset();
    m_first = Working<CTriangulation>(first.release());
    m_second = Working<CTriangulation>(second.release());
    return Run(*m_first, *m_second, type, output, reduce_lines, expansion_depth, smoothing_iterations);
    VUZ_FRAME_END
}

EStitchingResult CStitching::Run(const CTriangulation& first, const CTriangulation& second, EStitchType type,
                                 CTriangulation* output, bool reduce_lines, int expansion_depth,
                                 int smoothing_iterations)
{
    try {
        const EStitchingResult result = Stitch(first, second, type, output, reduce_lines, expansion_depth,
                                               smoothing_iterations);
        Reset();
        return result;
    } catch (...) {
        Reset();
        throw;
    }
}

EStitchingResult CStitching::Stitch(const CTriangulation& first, const CTriangulation& second, EStitchType type,
                                    CTriangulation* output, bool reduce_lines, int expansion_depth,
                                    int smoothing_iterations)
{
    CDiagnostics total;
    CDiagnostics phase;
    m_numSegments = 0;

    // A negative type would keep nothing and still report success.
    if (type < STITCH_INTERNAL || type > STITCH_SECOND_INTERNAL)
        return STITCH_BAD_TYPE;
    if (first.GetNumTris() == 0 || second.GetNumTris() == 0)
        return STITCH_EMPTY_MODEL;
    // What the output may hold of the faults the models bring.
    sSurfaceFaults allowed = SurfaceFaultsOf(first, false);
    allowed += SurfaceFaultsOf(second, false);

    if (m_first) {
        // Given up by the caller: as a fresh copy, with nothing derived kept.
        m_first->Cache.Reset();
        m_second->Cache.Reset();
    } else {
        m_first = Working<CTriangulation>();
        m_first->Copy(first);
        m_second = Working<CTriangulation>();
        m_second->Copy(second);
    }
    CTriangulation& A = *m_first;
    CTriangulation& B = *m_second;
    // The loop marks and segment handles below live in i2 and i4 of the stitcher's own copies.
    // A claim names its mesh by address: it ends with the copies below, or a mesh made later at
    // that address (on this thread or another) would be held by it.
    std::optional<CPointExClaim> marksA, marksB;
    marksA.emplace(A, std::initializer_list<EPointExField>{PTX_I2, PTX_I4}, kStitch);
    marksB.emplace(B, std::initializer_list<EPointExField>{PTX_I2, PTX_I4}, kStitch);
    A.Modify.MarkEdgeTriangles();
    B.Modify.MarkEdgeTriangles();

    // The boxes cover flagged triangles only: the first pass starts from the caller's flags.
    CPoint3f prevMin(0.0f, 0.0f, 0.0f), lo(1.0f, 1.0f, 1.0f), prevMax(1.0f, 1.0f, 1.0f), hi(2.0f, 2.0f, 2.0f);
    for (int pass = 0;;) {
        if (!A.Analyse.ComputeOverlapOfBoundingBoxes(B, &lo, &hi))
            return STITCH_NO_OVERLAP;
        if (lo == prevMin && hi == prevMax)
            break;
        prevMin = lo;
        prevMax = hi;
        A.Modify.FlagTrianglesInRegion(lo, hi);
        B.Modify.FlagTrianglesInRegion(lo, hi);
        if (++pass >= kMaxOverlapPasses)
            break;
    }
    phase.ShowClock("Time to find overlap region: ");
    phase.ResetClock();

    const CPoint3f minA = A.GetMin(), maxA = A.GetMax(), minB = B.GetMin(), maxB = B.GetMax();
    m_boxMin = CPoint3f(std::fmin(minA.x, minB.x), std::fmin(minA.y, minB.y), std::fmin(minA.z, minB.z));
    m_boxMax = CPoint3f(std::fmax(maxA.x, maxB.x), std::fmax(maxA.y, maxB.y), std::fmax(maxA.z, maxB.z));
    phase.ShowClock("Time to adjust overlap region: ");
    phase.ResetClock();

    // The set cell suits models of a few centimetres in millimetres; over a larger box it would ask
    // for more cells than memory holds (a part of a metre: a billion). The cell grows until the
    // grid has at most kMaxGridCells: the same pairs meet, found in fewer, fuller cells.
    const double extent[3] = {static_cast<double>(m_boxMax.x) - m_boxMin.x,
                              static_cast<double>(m_boxMax.y) - m_boxMin.y,
                              static_cast<double>(m_boxMax.z) - m_boxMin.z};
    m_gridCell = m_cellSize;
    // A set cell many times the triangles' size (a model in metres, a fine scan) puts hundreds of
    // each model's triangles in one cell and tests every pair of them; it shrinks to about two
    // mean sides of the entered triangles.
    const double side = MeanEnteredSide(A, B);
    if (side > 0 && m_gridCell > kCellPerSide * side)
        m_gridCell = 2 * side;
    while (static_cast<double>(CellCount(extent[0], m_gridCell)) * CellCount(extent[1], m_gridCell) *
               CellCount(extent[2], m_gridCell) >
           kMaxGridCells)
        m_gridCell *= 1.25;
    // Triangles much larger than the cell (a CAD part's faces) each reach a great many cells: more
    // entries and cells than memory holds, and every crossing pair tested again in each cell it
    // shares. The cell grows until the triangles reach a bounded number of cells on average.
    const auto entries = [&](double cell, double* triangles) {
        double a = 0, b = 0, ta = 0, tb = 0;
        GridLoad(A, cell, &a, &ta);
        GridLoad(B, cell, &b, &tb);
        *triangles = ta + tb;
        return a + b;
    };
    double entered = 0;
    for (double load = entries(m_gridCell, &entered); load > kEntriesPerTriangle * entered;
         load = entries(m_gridCell, &entered))
        m_gridCell *= 1.25;
    COverlapGrid grid(CellCount(extent[0], m_gridCell), CellCount(extent[1], m_gridCell),
                      CellCount(extent[2], m_gridCell));
    AddTrianglesToSubDivision(A, 0, grid.get());
    AddTrianglesToSubDivision(B, 1, grid.get());
    phase.ShowClock("Time to populate overlap grid: ");
    phase.ResetClock();

    m_segmentLists.clear();
    for (CTriangulation* m : {&A, &B}) {
        CTriangle* tris = m->get_Tris();
        for (int t = 0; t < m->GetNumTris(); ++t) {
            tris[t].set_flag(true);
            tris[t].GetTriEx().m_label = 0;
        }
        // Copies keep extra point data: an earlier stitch's marks must not survive here.
        m->AllocPtx();
        CPointEx* px = m->get_Ptx();
        for (int p = 0; p < m->GetNumPts(); ++p) {
            px[p].i2 = 0;
            px[p].i4 = 0;
        }
    }
    phase.ShowClock("Time to reset all triangle flags: ");
    phase.ResetClock();

    CWorkLines segments;
    {
        CTriangle* trisA = A.get_Tris();
        CTriangle* trisB = B.get_Tris();
        const CPoint3f* ptsA = A.get_Pts();
        const CPoint3f* ptsB = B.get_Pts();
        CPointEx* pxA = A.get_Ptx();
        CPointEx* pxB = B.get_Ptx();
        CMetNormals normalsA(A), normalsB(B);
        for (int i = 0; i < grid->GetNumX(); ++i)
            for (int j = 0; j < grid->GetNumY(); ++j)
                for (int k = 0; k < grid->GetNumZ(); ++k) {
                    const sOverLapCell* cell = (*grid)(i, j, k);
                    if (!cell || cell->first.IsEmpty() || cell->second.IsEmpty())
                        continue;
                    const int* la = cell->first.GetArray();
                    const int* lb = cell->second.GetArray();
                    const int na = cell->first.Count(), nb = cell->second.Count();
                    for (int x = 0; x < na; ++x) {
                        CTriangle& ta = trisA[la[x]];
                        for (int y = 0; y < nb; ++y) {
                            CTriangle& tb = trisB[lb[y]];
                            CPoint3f p, q;
                            if (!CIntersect::TriangleToTriangle(ta, tb, &p, &q, false))
                                continue;
                            ta.set_flag(false);
                            tb.set_flag(false);
                            // A pair that meets in several cells is found through its first corner.
                            bool duplicate = false;
                            const int32_t h = pxA[ta.get_pt1() - ptsA].i4;
                            if (h != 0) {
                                for (const int L : m_segmentLists[static_cast<std::size_t>(h) - 1]) {
                                    const CLineSegment3f& s = segments.get_Lines(L);
                                    if ((s.start == p && s.end == q) || (s.start == q && s.end == p)) {
                                        duplicate = true;
                                        break;
                                    }
                                }
                            }
                            if (!duplicate) {
                                const int L = segments.Modify.AddLine(p, q);
                                for (const CPoint3f* c : {ta.get_pt1(), ta.get_pt2(), ta.get_pt3()})
                                    SegmentList(pxA[c - ptsA].i4).push_back(L);
                                for (const CPoint3f* c : {tb.get_pt1(), tb.get_pt2(), tb.get_pt3()})
                                    SegmentList(pxB[c - ptsB].i4).push_back(L);
                            }
                            Classify(ta, normalsA(la[x]), tb, normalsB(lb[y]), p);
                        }
                    }
                }
    }
    m_numSegments = segments.GetNumLines();
    A.Cache.OnTrisModify();
    B.Cache.OnTrisModify();
    phase.ShowClock("Time to calculate all intersections: ");
    phase.ResetClock();

    grid.Free();
    phase.ShowClock("Time to tidy up: ");
    phase.ResetClock();

    for (const CTriangulation* m : {&A, &B}) {
        const CTriangle* tris = m->get_Tris();
        for (int t = 0; t < m->GetNumTris(); ++t) {
            if (tris[t].get_flag())
                continue;
            const int ty = tris[t].get_type();
            if (ty == kEdgeType || (m_terminateType && ty == *m_terminateType))
                return STITCH_OPEN_EDGE_OR_TERMINATE;
        }
    }
    phase.ShowClock("Time to check for termination tris: ");
    phase.ResetClock();

    // Each model cut open along the band of intersected triangles, then split into its pieces.
    CZPK_ObjectList<CTriangulation> regionsA(1), regionsB(1);
    // The cut models are the stitcher's own, but only the second's largest piece is made in its
    // arrays: the first's leading piece becomes the output below and grows there, which a block
    // made just now does more cheaply than the model's old one.
    ExtractFlaggedPointRegions(A, &regionsA);
    MoveFlaggedPointRegions(B, &regionsB);
    // Nothing below reads the cut models: their memory serves the join and the merge.
    marksA.reset();
    marksB.reset();
    m_first.DeleteEntity();
    m_second.DeleteEntity();
    phase.ShowClock("->Time to extract flagged tris: ");
    phase.ResetClock();

    int wantA = 0, wantB = 0;
    WantedKinds(type, &wantA, &wantB);
    CZPK_ObjectList<CTriangulation> kept(1);
    for (int m = 0; m < 2; ++m) {
        CZPK_ObjectList<CTriangulation>& regions = m == 0 ? regionsA : regionsB;
        const int want = m == 0 ? wantA : wantB;
        while (CTriangulation* r = regions.PopFront()) {
            std::unique_ptr<CTriangulation> region(r);
            const ESurfaceType kind = GetRegionType(*region);
            if (kind == SURFACE_UNDETERMINED)
                throw std::runtime_error(kUndetermined);
            if (kind == want) {
                kept.Add(region.get(), OBJLIST_DELETE);
                region.release();
            }
        }
    }
    phase.ShowClock("->Time to find required regions: ");
    phase.ResetClock();

    const int numSegments = segments.GetNumLines();
    std::vector<int> map(static_cast<std::size_t>(numSegments));
    for (int s = 0; s < numSegments; ++s)
        map[static_cast<std::size_t>(s)] = s;
    CWorkLines reduced;
    const CLineSet* cutLines = &segments;
    if (reduce_lines && numSegments > 0) {
        segments.Modify.ReduceLineSet(kReduceTolerance, &reduced, map.data());
        cutLines = &reduced;
    }

    // Join surfaces between each kept piece's cut boundary and the intersection curve beside it.
    const int keptRegions = kept.Count();
    for (int r = 0; r < keptRegions; ++r) {
        CTriangulation& region = *kept.GetAt(r);
        CWorkLines boundary;
        region.Debug.FindNonEdgeBoundingLinesFromNullPointers(&boundary, true);
        CZPK_ObjectList<CLineSet> loops(1);
        boundary.Extract.PolyLines(&loops, false);
        for (int l = 0; l < loops.Count(); ++l) {
            const CLineSet& loop = *loops.GetAt(l);
            CWorkLines cut;
            for (int s = 0; s < loop.GetNumLines(); ++s) {
                CPointEx& e = region.get_Ptx(loop.get_Lines(s).startValue);
                if (e.i2 != 0)
                    return STITCH_POINT_MET_TWICE;
                e.i2 = 1;
                if (e.i4 == 0)
                    continue;
                for (const int L : m_segmentLists[static_cast<std::size_t>(e.i4) - 1]) {
                    const int to = map[static_cast<std::size_t>(L)];
                    if (to != -1)
                        cut.Modify.AddLine(cutLines->get_Lines(to));
                }
            }
            CZPK_ObjectList<CLineSet> pieces(1);
            cut.Extract.PolyLines(&pieces, true);
            CWorkLines joined;
            JoinPolyLines(pieces, joined);
            if (joined.GetNumLines() == 0)
                continue;
            CTriangulation* band = kept.New();
            CJoinList().TriangulateBetweenClosedPolyLines(loop, joined, band);
            band->Modify.SetAllTypes(kJoinType);
        }
    }
    phase.ShowClock("Time to create surfaces: ");
    phase.ResetClock();

    // The stitch is made apart and given to the output only once it is sound.
    CTriangulation made(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    const bool emptyOutput = output->GetNumPts() == 0 && output->GetNumTris() == 0;
    if (!emptyOutput)
        made.Copy(*output);
    if (emptyOutput && kept.Count() > 0) {
        // The first piece's arrays become the output's and the rest is merged after them: the mesh
        // of a merge of all into the empty output (which keeps no extra records or errors),
        // without a copy of the largest piece.
        CTriangulation& head = *kept.GetAt(0);
        head.FreePtx();
        head.FreeErr();
        made.SwapMesh(head);
        made.SetRenderType(head.GetRenderType());
        CZPK_ObjectList<CTriangulation> rest(0);
        for (int r = 1; r < kept.Count(); ++r)
            rest.Add(kept.GetAt(r), OBJLIST_KEEP);
        made.Merge.Ordered(rest, true);
    } else {
        made.Merge.Ordered(kept, true);
    }
    phase.ShowClock("Time to rebuild connectivity: ");
    phase.ResetClock();

    if ((type == STITCH_INTERNAL || type == STITCH_EXTERNAL) && m_bCloseHoles)
        CloseHolesInTriangulation(&made);
    phase.ShowClock("Time to close holes in triangulation: ");
    phase.ResetClock();

    if (expansion_depth != 0 && smoothing_iterations != 0) {
        made.Modify.ExpandTypeRegion(expansion_depth, kJoinType, kProtectedType);
        made.Modify.SmoothByType(smoothing_iterations, kJoinType, false);
    }
    CTriangle* out = made.get_Tris();
    for (int t = 0; t < made.GetNumTris(); ++t)
        out[t].GetTriShow().m_bShow = true;
    // No segment-list handle leaves the stitcher.
    if (CPointEx* px = made.get_Ptx())
        for (int p = 0; p < made.GetNumPts(); ++p)
            px[p].i4 = 0;
    phase.ShowClock("Time to smooth holes in triangulation: ");
    FlipFlatTriangles(made);
    // Where the two surfaces meet in ways the cut and join cannot follow (faces of both in one
    // plane, intersection curves that touch or branch), the join surfaces lap over one another.
    sSurfaceFaults faults = SurfaceFaultsOf(made, false);
    // The smoothing of a join on a small or coarse model can fold it through the sides beside it;
    // an unsmoothed join between cut curves that run close can lap through the pieces beside it.
    if ((expansion_depth != 0 && smoothing_iterations != 0) || m_refuseCrossingJoins)
        faults.crossings = CountCrossingPairs(made, [](const CTriangle& t) { return t.get_type() == kJoinType; });
    const std::string added = FaultsAddedInWords(faults, allowed);
    if (!added.empty() && m_refuseUnsound) {
        Output.Warning("The stitched mesh would have %s: the meshes were not stitched.", added.c_str());
        return STITCH_UNSOUND;
    }
    const auto renderType = made.GetRenderType();
    output->SwapMesh(made);
    if (emptyOutput)
        output->SetRenderType(renderType);
    total.ShowClock("Total Time: ");
    return STITCH_OK;
}

void CStitching::AddTrianglesToSubDivision(CTriangulation& model, int model_number, CSubDivision<sOverLapCell>* grid)
{
    const int n[3] = {grid->GetNumX(), grid->GetNumY(), grid->GetNumZ()};
    const double origin[3] = {m_boxMin.x, m_boxMin.y, m_boxMin.z};
    const CTriangle* tris = model.get_Tris();
    for (int t = 0; t < model.GetNumTris(); ++t) {
        const CTriangle& tri = tris[t];
        if (!Entered(tri))
            continue;
        int from[3], to[3];
        for (int a = 0; a < 3; ++a) {
            float lo = 0, hi = 0;
            Extent(tri, a, &lo, &hi);
            // Every flagged triangle lies in the box; the clamps only catch rounding.
            from[a] = ClampIndex(std::trunc((lo - origin[a]) / m_gridCell), 0, n[a] - 1);
            to[a] = ClampIndex(std::trunc((hi - origin[a]) / m_gridCell) + 1.0, from[a] + 1, n[a]);
        }
        for (int i = from[0]; i < to[0]; ++i)
            for (int j = from[1]; j < to[1]; ++j)
                for (int k = from[2]; k < to[2]; ++k) {
                    sOverLapCell*& cell = (*grid)(i, j, k);
                    if (!cell)
                        cell = new sOverLapCell;
                    (model_number == 0 ? cell->first : cell->second).PushBack(t);
                }
    }
}

double CStitching::MeanEnteredSide(const CTriangulation& first, const CTriangulation& second) const
{
    double sum = 0;
    long long count = 0;
    for (const CTriangulation* m : {&first, &second}) {
        const CTriangle* tris = m->get_Tris();
        for (int t = 0; t < m->GetNumTris(); ++t)
            if (Entered(tris[t])) {
                sum += PointDistance(*tris[t].get_pt1(), *tris[t].get_pt2()) +
                       PointDistance(*tris[t].get_pt2(), *tris[t].get_pt3()) +
                       PointDistance(*tris[t].get_pt3(), *tris[t].get_pt1());
                count += 3;
            }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
}

bool CStitching::Entered(const CTriangle& t) const
{
    return t.get_flag() && !(m_ignoreType && t.get_type() == *m_ignoreType);
}

void CStitching::GridLoad(const CTriangulation& model, double cell, double* entries, double* triangles) const
{
    const double origin[3] = {m_boxMin.x, m_boxMin.y, m_boxMin.z};
    const CTriangle* tris = model.get_Tris();
    for (int t = 0; t < model.GetNumTris(); ++t) {
        const CTriangle& tri = tris[t];
        if (!Entered(tri))
            continue;
        double reach = 1;
        for (int a = 0; a < 3; ++a) {
            float lo = 0, hi = 0;
            Extent(tri, a, &lo, &hi);
            reach *= std::fmax(1.0, std::trunc((hi - origin[a]) / cell) + 1.0 - std::trunc((lo - origin[a]) / cell));
        }
        *entries += reach;
        *triangles += 1;
    }
}

ESurfaceType CStitching::GetRegionType(CTriangulation& region)
{
    int internal = 0, external = 0;
    const CTriangle* tris = region.get_Tris();
    for (int t = 0; t < region.GetNumTris(); ++t) {
        const int mark = tris[t].GetTriEx().m_label;
        if (mark == 1)
            ++internal;
        else if (mark == 2)
            ++external;
    }
    if (internal == 0 && external == 0)
        return SURFACE_UNDETERMINED;
    const bool isInternal = internal > external;
    if ((isInternal ? external : internal) != 0)
        Output.Warning("%i triangles were marked internal, %i were marked external", internal, external);
    return isInternal ? SURFACE_INTERNAL : SURFACE_EXTERNAL;
}

void CStitching::CloseHolesInTriangulation(CTriangulation* tri)
{
    VUZ_FRAME_BEGIN(kCloseHoles)
    if (!tri)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kCloseHoles, "tri", "Null Pointer");
    CWorkLines boundary;
    tri->Debug.FindNonEdgeBoundingLinesFromNullPointers(&boundary, true);
    CZPK_ObjectList<CLineSet> loops(1);
    boundary.Extract.PolyLines(&loops, false);
    for (int l = 0; l < loops.Count(); ++l) {
        const CLineSet& loop = *loops.GetAt(l);
        const int m = loop.GetNumLines();
        if (m == 0)
            continue;
        const int np = tri->GetNumPts();
        const int nt = tri->GetNumTris();
        if (m == 3) {
            tri->CheckSpace(np, nt + 1);
            CPoint3f* pts = tri->get_Pts();
            CTriangle& t = tri->get_Tris(nt);
            t = CTriangle();
            t.set_pt1(pts + loop.get_Lines(0).startValue);
            t.set_pt2(pts + loop.get_Lines(1).startValue);
            t.set_pt3(pts + loop.get_Lines(2).startValue);
            t.set_flag(true);
        } else {
            double sx = 0.0, sy = 0.0, sz = 0.0;
            for (int s = 0; s < m; ++s) {
                const CPoint3f& p = loop.get_Lines(s).start;
                sx += p.x;
                sy += p.y;
                sz += p.z;
            }
            tri->CheckSpace(np + 1, nt + m);
            tri->set_Pts(np,
                         CPoint3f(static_cast<float>(sx / m), static_cast<float>(sy / m), static_cast<float>(sz / m)));
            CPoint3f* pts = tri->get_Pts();
            CTriangle* fan = tri->get_Tris() + nt;
            for (int s = 0; s < m; ++s) {
                CTriangle& t = fan[s];
                t = CTriangle();
                t.set_pt1(pts + np);
                t.set_pt2(pts + loop.get_Lines(s).startValue);
                t.set_pt3(pts + loop.get_Lines((s + 1) % m).startValue);
                t.set_t1(fan + (s + m - 1) % m);
                t.set_t2(nullptr);
                t.set_t3(fan + (s + 1) % m);
                t.set_flag(true);
            }
        }
        tri->Cache.OnTrisModify();
    }
    CRebuildConnectivity().RebuildConnectivity(tri);
    tri->Modify.UnifyNormals();
    VUZ_FRAME_END
}

} // namespace VUZ
