/*
 * Finds where axis-parallel rays meet triangles, using tables built once so that a query tests few
 * of them. CTriIntersectOrtho cuts the common box of several meshes into slabs along each axis; a
 * query takes the two slabs that hold the ray's cross coordinates and tests the triangles found in
 * both. CTriangulationIntersection handles one mesh and vertical rays with a grid of cells in XY.
 * Both place values with Slot and settle each candidate with Hit. The tables hold pointers to the
 * triangles, and the hits point into the tables, so mesh, intersector and hits must be released in
 * reverse order.
 */
#include "VUZ/Support/General/Intersection/TriangulationIntersection.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

#include <algorithm>

namespace VUZ {

namespace {

constexpr int32_t kBins = 500;
constexpr int32_t kGrid = 300;
// Both the first block of a list and the least amount it grows by.
constexpr int32_t kGrowStep = 50;
// Reaching this many hits only triggers a warning; further hits are still collected.
constexpr int32_t kHitWarning = 1000;

float Coord(const CPoint3f& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }
void SetCoord(CPoint3f& p, int axis, float v) { (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v; }

// Slab or cell of a value: trunc((v - min) / size), the top end in the last one. A zero size (no
// extent along the axis) puts everything in the first.
int32_t Slot(float v, float min, float size, int32_t n)
{
    // With min 0, size 2 and n 500, the value 5 goes to slot 2 and 1000 to slot 499. Values below
    // min go to slot 0. Clamping happens on the float, before the cast, so the conversion to int
    // cannot overflow.
    if (!(size > 0.0f))
        return 0;
    const float f = (v - min) / size;
    if (!(f > 0.0f))
        return 0;
    if (f >= static_cast<float>(n - 1))
        return n - 1;
    return static_cast<int32_t>(f);
}

// The XY test of the distance routines on the coordinate plane (a, b): the triangle's projection
// holds p, boundary included.
bool InProjection(const CPoint3f& p, const CTriangle& t, int a, int b)
{
    // Solves p = P1 + alpha * e1 + beta * e2 in the plane. For corners (0,0), (4,0), (0,4) and p =
    // (1,1), beta = 4 / 16 = 0.25 and alpha = 1 / 4 = 0.25, so p is inside.
    const CPoint3f& P1 = *t.get_pt1();
    const float wx = Coord(p, a) - Coord(P1, a), wy = Coord(p, b) - Coord(P1, b);
    const float e1x = Coord(*t.get_pt2(), a) - Coord(P1, a), e1y = Coord(*t.get_pt2(), b) - Coord(P1, b);
    const float e2x = Coord(*t.get_pt3(), a) - Coord(P1, a), e2y = Coord(*t.get_pt3(), b) - Coord(P1, b);
    double alpha, beta;
    // The general branch divides by e1x, so an edge with no extent along a needs its own solution.
    // A triangle seen edge-on makes a divisor zero in either branch; the resulting infinity or NaN
    // fails the comparisons and the answer is false.
    if (e1x == 0.0f) {
        beta = static_cast<double>(wx) / e2x;
        if (beta < 0.0 || beta > 1.0)
            return false;
        alpha = (wy - e2y * beta) / e1y;
    } else {
        beta = (static_cast<double>(e1x) * wy - static_cast<double>(e1y) * wx) /
               (static_cast<double>(e1x) * e2y - static_cast<double>(e1y) * e2x);
        if (beta < 0.0 || beta > 1.0)
            return false;
        alpha = (wx - e2x * beta) / e1x;
    }
    return alpha >= 0.0 && alpha + beta <= 1.0;
}

// A hit of the ray on the triangle strictly in front of the origin. axis: the ray's axis.
bool Hit(const CPoint3f& p, const CPoint3f& d, const CTriangle& tri, int axis, CPoint3f* point, float* t)
{
    // The projection drops the ray's own axis: X rays are tested in (Y, Z), Y rays in (Z, X).
    const bool inside = axis == 2 ? CDistance::PointInTriangleXY(p, tri)
                                  : (axis == 0 ? InProjection(p, tri, 1, 2) : InProjection(p, tri, 2, 0));
    if (!inside || !CIntersect::LineToTriangle(p, d, tri, point))
        return false;
    // t counts lengths of d, not model units: from z = 10 with d = (0, 0, -2), a hit at z = 4
    // gives 12 / 4 = 3. The outputs may be written even when the result is false, so callers use
    // them only after true.
    const CPoint3f v = *point - p;
    const double num = static_cast<double>(v.x) * d.x + static_cast<double>(v.y) * d.y + static_cast<double>(v.z) * d.z;
    const double den = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
    *t = static_cast<float>(num / den);
    return *t > 0.0f;
}

// Room for one more entry. The first block holds the growth step; later ones grow by at least the
// step and by half of what is held, so a crowded bin costs amortised constant time per entry.
void Grow(sTriList& list)
{
    if (list.count < list.capacity)
        return;
    // Capacities run 0, 50, 100, 150, 225 and so on. Growing may move the block, so pointers to
    // entries can be handed out only once the table is built.
    const int32_t more = std::max(kGrowStep, list.capacity / 2);
    Realloc1D(list.entries, list.count, list.capacity + more);
    list.capacity += more;
}

void Append(sTriList& list, CTriangle* tri, CTriangulation* mesh)
{
    Grow(list);
    list.entries[list.count++] = sTriRef{tri, mesh};
}

void FreeList(sTriList& list)
{
    if (list.entries)
        Free1D(list.entries);
    list.count = list.capacity = 0;
}

// Nearest of the hits: the first among equal t.
const sIntersect* Nearest(const CZPK_Array<sIntersect>& hits)
{
    // The returned pointer refers into hits and is good only while that array is unchanged.
    if (hits.Count() == 0)
        return nullptr;
    const sIntersect* best = &hits[0];
    for (int i = 1; i < hits.Count(); ++i)
        if (hits[i].t < best->t)
            best = &hits[i];
    return best;
}

} // namespace

// ---- CTriIntersectOrtho ----

CTriIntersectOrtho::CTriIntersectOrtho(CTriangulation** meshes, int count)
    : m_numQueries(0), m_numMeshes(0), m_meshes(nullptr), m_min(), m_max(), m_binSize{0.0f, 0.0f, 0.0f},
      m_numBins(kBins), m_growStep(kGrowStep), m_bins{nullptr, nullptr, nullptr}
{
    VUZ_FRAME_BEGIN("VUZ::CTriIntersectOrtho::CTriIntersectOrtho")
    if (!meshes || count < 1) {
        Output.Warning("NULL pointer passed to CTriIntersectOrtho");
        return;
    }
    for (int m = 0; m < count; ++m) {
        if (!meshes[m]) {
            Output.Warning("NULL pointer passed to CTriIntersectOrtho");
            return;
        }
        // Leaving here keeps the bins null, which the queries answer with no hits instead of an
        // error.
        if (meshes[m]->GetNumTris() < 25) {
            Output.Warning("Too few triangles for construction of CTriIntersectOrtho");
            return;
        }
    }
    // Only the address of the caller's array is stored, and MeshOrder reads it during queries. The
    // array must therefore outlive this object, as must the meshes in it.
    m_meshes = meshes;
    m_numMeshes = count;
    try {
        Init();
    } catch (...) {
        FreeBins();
        throw;
    }
    VUZ_FRAME_END
}

CTriIntersectOrtho::~CTriIntersectOrtho() { FreeBins(); }

void CTriIntersectOrtho::FreeBins()
{
    for (sTriList*& bins : m_bins) {
        // An axis may have no bins, either because the constructor stopped early or because Init
        // failed part way.
        if (!bins)
            continue;
        for (int b = 0; b < m_numBins; ++b)
            FreeList(bins[b]);
        Free1D(bins);
    }
}

void CTriIntersectOrtho::Init()
{
    VUZ_FRAME_BEGIN("VUZ::CTriIntersectOrtho::Init")
    CDiagnostics clock;
    m_numQueries = 0;
    m_numBins = kBins;
    m_growStep = kGrowStep;
    m_min = m_meshes[0]->GetMin();
    m_max = m_meshes[0]->GetMax();
    for (int m = 1; m < m_numMeshes; ++m) {
        const CPoint3f lo = m_meshes[m]->GetMin(), hi = m_meshes[m]->GetMax();
        for (int a = 0; a < 3; ++a) {
            SetCoord(m_min, a, std::min(Coord(m_min, a), Coord(lo, a)));
            SetCoord(m_max, a, std::max(Coord(m_max, a), Coord(hi, a)));
        }
    }
    // A box that is flat along an axis gives size 0, which Slot maps to the first bin.
    for (int a = 0; a < 3; ++a)
        m_binSize[a] = (Coord(m_max, a) - Coord(m_min, a)) / static_cast<float>(m_numBins);

    for (int a = 0; a < 3; ++a) {
        Alloc1D(m_bins[a], m_numBins);
        // Every bin gets a null entry pointer before the first entry block is allocated. If one of
        // those allocations throws, FreeBins can then tell the filled bins from the empty ones.
        for (int b = 0; b < m_numBins; ++b) {
            sTriList& bin = m_bins[a][b];
            bin.count = 0;
            bin.capacity = 0;
            bin.entries = nullptr;
            // The box starts inside out, with its minimum at the mesh maximum, so the corners
            // added later shrink it to their true extent. The coordinate along the bin's own axis
            // is not used and stays 0.
            bin.boxMin = m_max;
            bin.boxMax = m_min;
            SetCoord(bin.boxMin, a, 0.0f);
            SetCoord(bin.boxMax, a, 0.0f);
        }
        for (int b = 0; b < m_numBins; ++b) {
            Alloc1D(m_bins[a][b].entries, m_growStep);
            m_bins[a][b].capacity = m_growStep;
        }
    }

    // Adding triangles by mesh and then by index leaves each bin sorted in the order that Before
    // defines. The merge in GetAllIntersections depends on this, so do not reorder these loops.
    for (int m = 0; m < m_numMeshes; ++m) {
        CTriangulation* mesh = m_meshes[m];
        const int n = mesh->GetNumTris();
        for (int t = 0; t < n; ++t) {
            CTriangle& tri = mesh->get_Tris(t);
            // Flags are read only while building; a flag changed afterwards has no effect on
            // queries.
            if (!tri.get_flag())
                continue;
            const CPoint3f* c[3] = {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()};
            for (int a = 0; a < 3; ++a) {
                const float lo = std::min({Coord(*c[0], a), Coord(*c[1], a), Coord(*c[2], a)});
                const float hi = std::max({Coord(*c[0], a), Coord(*c[1], a), Coord(*c[2], a)});
                // A triangle is entered in every bin its extent touches: with bin size 2 and min
                // 0, an extent of 3 to 7 fills bins 1 to 3.
                const int32_t first = BinIndex(a, lo), last = BinIndex(a, hi);
                const int t1 = (a + 1) % 3, t2 = (a + 2) % 3;
                for (int32_t b = first; b <= last; ++b) {
                    sTriList& bin = m_bins[a][b];
                    Append(bin, &tri, mesh);
                    // All three corners count, even those outside this slab, so the box may be
                    // larger than needed but never cuts off part of a listed triangle.
                    for (const CPoint3f* corner : c)
                        for (int k : {t1, t2}) {
                            const float v = Coord(*corner, k);
                            if (v < Coord(bin.boxMin, k))
                                SetCoord(bin.boxMin, k, v);
                            if (v > Coord(bin.boxMax, k))
                                SetCoord(bin.boxMax, k, v);
                        }
                }
            }
        }
    }
    clock.ShowClock("Sorting the triangles into vectors took = ");
    VUZ_FRAME_END
}

// Building and querying share this mapping. It never decreases with the value, so a coordinate
// within a triangle's extent falls in a bin that lists the triangle.
int32_t CTriIntersectOrtho::BinIndex(int axis, float value) const
{
    return Slot(value, Coord(m_min, axis), m_binSize[axis], m_numBins);
}

// A linear search, run only when two entries come from different meshes. An unknown mesh sorts
// after all the others.
int32_t CTriIntersectOrtho::MeshOrder(const CTriangulation* mesh) const
{
    for (int32_t m = 0; m < m_numMeshes; ++m)
        if (m_meshes[m] == mesh)
            return m;
    return m_numMeshes;
}

bool CTriIntersectOrtho::Before(const sTriRef& a, const sTriRef& b) const
{
    if (a.mesh == b.mesh)
        return a.triangle < b.triangle; // one triangle array: address order is index order
    return MeshOrder(a.mesh) < MeshOrder(b.mesh);
}

int32_t CTriIntersectOrtho::GetAllIntersections(CPoint3f p, CPoint3f d, CZPK_Array<sIntersect>& hits)
{
    VUZ_FRAME_BEGIN("VUZ::CTriIntersectOrtho::GetAllIntersections")
    ++m_numQueries;
    int axis;
    // The zeros are compared exactly, so a slightly tilted direction is refused with a warning and
    // a count of 0.
    if (d.y == 0.0f && d.z == 0.0f)
        axis = 0;
    else if (d.z == 0.0f && d.x == 0.0f)
        axis = 1;
    else if (d.x == 0.0f && d.y == 0.0f)
        axis = 2;
    else {
        Output.Warning("Intersection vector with incorrect direction");
        return 0;
    }
    if (!m_bins[0])
        return 0;
    // The two cross coordinates, in the order of the bins they pick.
    const int first = (axis + 1) % 3, second = (axis + 2) % 3;
    // A ray outside the box in a cross coordinate cannot hit anything. The test is needed because
    // Slot would clamp it into an end bin; NaN is refused as well.
    for (int k : {first, second}) {
        const float v = Coord(p, k);
        if (!(v >= Coord(m_min, k) && v <= Coord(m_max, k)))
            return 0;
    }
    // The returns above leave the caller's array as it was, so rely on the returned count rather
    // than on the array's size.
    hits.Clear();
    const sTriList& a = m_bins[first][BinIndex(first, Coord(p, first))];
    const sTriList& b = m_bins[second][BinIndex(second, Coord(p, second))];
    if (a.count == 0 || b.count == 0)
        return 0;
    // A hit must be in both lists, so one list lying wholly behind the origin is enough to stop. A
    // box that just touches the origin is left for Hit to decide.
    const float pc = Coord(p, axis), dc = Coord(d, axis);
    if (dc > 0.0f && (Coord(a.boxMax, axis) < pc || Coord(b.boxMax, axis) < pc))
        return 0;
    if (dc < 0.0f && (Coord(a.boxMin, axis) > pc || Coord(b.boxMin, axis) > pc))
        return 0;

    // Walks both sorted lists at once to find their common triangles in at most a.count + b.count
    // steps. Lists 2, 5, 9 and 5, 7, 9 lead to tests of 5 and 9 only. Hits come out in mesh and
    // triangle order, not by distance.
    int32_t ia = 0, ib = 0;
    while (ia < a.count && ib < b.count) {
        const sTriRef& ea = a.entries[ia];
        const sTriRef& eb = b.entries[ib];
        if (ea.triangle == eb.triangle && ea.mesh == eb.mesh) {
            CPoint3f point;
            float t;
            if (Hit(p, d, *ea.triangle, axis, &point, &t)) {
                hits.PushBack(sIntersect{&a.entries[ia], point, t});
                // Equality rather than >= gives one warning per query.
                if (hits.Count() == kHitWarning)
                    Output.Warning("Intersection vector overflow");
            }
            ++ia;
            ++ib;
        } else if (Before(ea, eb)) {
            ++ia;
        } else {
            ++ib;
        }
    }
    return hits.Count();
    VUZ_FRAME_END
}

bool CTriIntersectOrtho::GetClosestIntersection(CPoint3f origin, CPoint3f direction, sIntersect* hit)
{
    VUZ_FRAME_BEGIN("VUZ::CTriIntersectOrtho::GetClosestIntersection")
    if (!hit)
        return false;
    // This array ends with the call, so the best hit is copied out. The entry pointer inside it
    // refers to a bin and stays usable while the intersector lives.
    CZPK_Array<sIntersect> hits;
    GetAllIntersections(origin, direction, hits);
    const sIntersect* best = Nearest(hits);
    if (!best)
        return false;
    *hit = *best;
    return true;
    VUZ_FRAME_END
}

int32_t CTriIntersectOrtho::IntersectionExists(CPoint3f origin, CPoint3f direction)
{
    VUZ_FRAME_BEGIN("VUZ::CTriIntersectOrtho::IntersectionExists")
    CZPK_Array<sIntersect> hits;
    // Gives the number of hits, not just 0 or 1, and does the work of a full query.
    return GetAllIntersections(origin, direction, hits);
    VUZ_FRAME_END
}

// ---- CTriangulationIntersection ----

CTriangulationIntersection::CTriangulationIntersection(CTriangulation* mesh)
    : m_mesh(mesh), m_min(), m_max(), m_cellX(0.0f), m_cellY(0.0f), m_gridSize(kGrid), m_growStep(kGrowStep),
      m_grid(nullptr)
{
    // A null mesh makes Init throw, so a constructed object has both a mesh and a grid.
    VUZ_FRAME_BEGIN("VUZ::CTriangulationIntersection::CTriangulationIntersection")
    Init();
    VUZ_FRAME_END
}

CTriangulationIntersection::~CTriangulationIntersection()
{
    if (!m_grid)
        return;
    for (int i = 0; i < m_gridSize; ++i)
        for (int j = 0; j < m_gridSize; ++j)
            FreeList(m_grid[i][j]);
    Free2D(m_grid, m_gridSize);
}

void CTriangulationIntersection::Init()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationIntersection::Init")
    if (!m_mesh)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTris", "Null Pointer");
    CDiagnostics clock;
    // Rebuilding frees the old lists, which ends the use of entry pointers in hits returned
    // earlier.
    if (m_grid) { // built again from the mesh as it is now
        for (int i = 0; i < m_gridSize; ++i)
            for (int j = 0; j < m_gridSize; ++j)
                FreeList(m_grid[i][j]);
        Free2D(m_grid, m_gridSize);
    }
    m_gridSize = kGrid;
    m_growStep = kGrowStep;
    m_min = m_mesh->GetMin();
    m_max = m_mesh->GetMax();
    m_cellX = (m_max.x - m_min.x) / static_cast<float>(m_gridSize);
    m_cellY = (m_max.y - m_min.y) / static_cast<float>(m_gridSize);
    Alloc2D(m_grid, m_gridSize, m_gridSize);
    // Cells start without a block, unlike the bins above; with 300 x 300 = 90000 cells, only those
    // that receive a triangle take memory for entries. The boxes in the lists are not used by the
    // grid.
    for (int i = 0; i < m_gridSize; ++i)
        for (int j = 0; j < m_gridSize; ++j)
            m_grid[i][j] = sTriList{0, 0, nullptr, CPoint3f(), CPoint3f()};
    const int n = m_mesh->GetNumTris();
    for (int t = 0; t < n; ++t) {
        CTriangle& tri = m_mesh->get_Tris(t);
        if (!tri.get_flag())
            continue;
        const CPoint3f &a = *tri.get_pt1(), &b = *tri.get_pt2(), &c = *tri.get_pt3();
        // The triangle goes into all cells under its XY bounding rectangle, for example columns 2
        // to 4 and rows 1 to 2 make 6 cells. Some of these it may not touch, which Hit sorts out
        // at query time.
        const int32_t x0 = Slot(std::min({a.x, b.x, c.x}), m_min.x, m_cellX, m_gridSize);
        const int32_t x1 = Slot(std::max({a.x, b.x, c.x}), m_min.x, m_cellX, m_gridSize);
        const int32_t y0 = Slot(std::min({a.y, b.y, c.y}), m_min.y, m_cellY, m_gridSize);
        const int32_t y1 = Slot(std::max({a.y, b.y, c.y}), m_min.y, m_cellY, m_gridSize);
        for (int32_t i = x0; i <= x1; ++i)
            for (int32_t j = y0; j <= y1; ++j)
                Append(m_grid[i][j], &tri, m_mesh);
    }
    clock.ShowClock("Sorting the triangles into vectors took = ");
    VUZ_FRAME_END
}

sTriList* CTriangulationIntersection::Cell(const CPoint3f& p)
{
    // Points outside the XY box, and NaN, get null instead of being clamped into a border cell.
    // Height is not looked at here.
    if (!(p.x >= m_min.x && p.x <= m_max.x && p.y >= m_min.y && p.y <= m_max.y))
        return nullptr;
    return &m_grid[Slot(p.x, m_min.x, m_cellX, m_gridSize)][Slot(p.y, m_min.y, m_cellY, m_gridSize)];
}

void CTriangulationIntersection::CheckVertical(const CPoint3f& d, const char* function)
{
    // Any nonzero z length is accepted, so t is then measured in that length. The callers check
    // this before looking up the cell, so a wrong direction throws even for a point off the mesh.
    if (!(d.x == 0.0f && d.y == 0.0f && d.z != 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, "dir", "Direction must be Pos/Neg Z");
}

bool CTriangulationIntersection::IsIntersectionXY(CPoint3f p, CPoint3f d)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationIntersection::IsIntersectionXY")
    CheckVertical(d, vuz_frame_name_);
    const sTriList* cell = Cell(p);
    if (!cell)
        return false;
    // Stops at the first triangle hit, as the nearest one is not asked for.
    for (int32_t e = 0; e < cell->count; ++e) {
        CPoint3f point;
        float t;
        if (Hit(p, d, *cell->entries[e].triangle, 2, &point, &t))
            return true;
    }
    return false;
    VUZ_FRAME_END
}

bool CTriangulationIntersection::GetTriangulationIntersection(CPoint3f* origin, CPoint3f* direction, sIntersect* hit)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationIntersection::GetTriangulationIntersection")
    if (!origin || !direction || !hit)
        return false;
    CheckVertical(*direction, vuz_frame_name_);
    sTriList* cell = Cell(*origin);
    if (!cell)
        return false;
    bool found = false;
    sIntersect best{};
    for (int32_t e = 0; e < cell->count; ++e) {
        CPoint3f point;
        float t;
        // found guards the first comparison, when best holds no hit yet. The strict < keeps the
        // earlier triangle when two lie at the same t.
        if (Hit(*origin, *direction, *cell->entries[e].triangle, 2, &point, &t) && (!found || t < best.t)) {
            best = sIntersect{&cell->entries[e], point, t};
            found = true;
        }
    }
    // Without a hit the caller's structure is left untouched.
    if (found)
        *hit = best;
    return found;
    VUZ_FRAME_END
}

} // namespace VUZ
