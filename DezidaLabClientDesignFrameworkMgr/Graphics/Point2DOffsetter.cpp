/*
 * Walks a line around a set of points, flattened to z = 0, at a fixed distance from them. Each
 * step sends a ray through a grid of the points and takes the nearest hit on the discs drawn
 * around them; that hit is the next point of the line and also yields the next ray. The grid
 * search calls back into this object for the cells along the ray, and the callbacks keep the best
 * hit in members. The grid pointer m_index is set only during a run, and the marks of searched
 * cells are renewed for each ray.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Point2DOffsetter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "Point2DOffsetter";
#define OFS_FN(op) DEZIDA_FN("CPoint2DOffsetter", op)
// Edge length of a grid cell; the search radius and the padding are counted in these cells.
constexpr float kCell = 0.1f;
constexpr double kPi = 3.14159265358979323846;
} // namespace

CPoint2DOffsetter::CPoint2DOffsetter() : m_planeNormal(0, 0, 0) {}

CPoint2DOffsetter::~CPoint2DOffsetter() { FreeCellsSearchedArray(); }

HRESULT CPoint2DOffsetter::AllocateCellsSearchedArray(uint32_t x, uint32_t y, uint32_t z)
{
    FreeCellsSearchedArray();
    const uint64_t n = uint64_t(x) * y * z;
    try {
        // The division finds a product that wrapped in 64 bits: 2^22 in each direction gives 2^66,
        // which wraps to 0, and 0 is not z. The size is compared with max_size because assign
        // would otherwise throw length_error, which the handler below does not catch.
        if (n > m_searched.max_size() || (x && n / x / y != z))
            throw std::bad_alloc();
        m_searched.assign(size_t(n), 0u);
    } catch (const std::bad_alloc&) {
        return Fail(*this, E_FAIL, "Failed to allocate memory.", kUnit, OFS_FN("AllocateCellsSearchedArray"));
    }
    m_size[0] = x, m_size[1] = y, m_size[2] = z;
    // All marks are 0 and the call below raises the stamp to 1, so no cell counts as searched.
    m_stamp = 0;
    ClearCellsSearched();
    return S_OK;
}

void CPoint2DOffsetter::FreeCellsSearchedArray()
{
    // Swapping with an empty vector gives the storage back, which clear would not do.
    std::vector<uint32_t>().swap(m_searched);
    m_size[0] = m_size[1] = m_size[2] = 0;
}

// Raising the stamp makes every older mark stale without touching the array, which matters because
// this runs once per ray.
void CPoint2DOffsetter::ClearCellsSearched()
{
    // The stamp has wrapped to 0, so marks from long ago could match again; they are wiped once
    // and counting restarts at 1.
    if (++m_stamp == 0) {
        std::fill(m_searched.begin(), m_searched.end(), 0u);
        m_stamp = 1;
    }
}

// Everything is prepared before out is emptied, so a failure during the setup leaves the caller's
// points alone. Later failures leave the part of the line found so far.
HRESULT CPoint2DOffsetter::OffsetPointsXY(const CDynamicArray<CPoint3<float>>& points, float d, float s,
                                          CDynamicArray<CPoint3<float>>& out)
{
    const char* op = OFS_FN("OffsetPointsXY");
    ClearDescription();
    FreeCellsSearchedArray();
    const uint32_t n = points.GetElementCount();
    if (n == 0)
        return Fail(*this, E_FAIL, "No points to offset", kUnit, op);
    // Negated so that NaN is rejected too.
    if (!(d > 0.0f && s > 0.0f && std::isfinite(d) && std::isfinite(s)))
        return Fail(*this, E_INVALIDARG, "The offset distance and the step must be above 0.", kUnit, op);
    m_distance = d;
    m_step = s;
    // r = ceil(d / 0.1) cells; beyond the grid the neighbourhood is cut off anyway.
    const float radius = Ceil(float(double(d) / double(kCell)));
    // A distance of 0.25 gives 3 cells. The cap keeps the conversion in range.
    m_radius = radius < 65536.0f ? uint32_t(radius) : 65536u;
    m_planeNormal = CVector3<float>(0, 0, 1);

    // Declared before the index and so destroyed after it, because the grid cells hold pointers to
    // points.
    std::unique_ptr<CDynamicArray<CPoint3<float>>> work;
    std::unique_ptr<CPointVolumetricIndex> index;
    CPoint3<float> lo(FLT_MAX, FLT_MAX, 0), hi(-FLT_MAX, -FLT_MAX, 0);
    try {
        work = std::make_unique<CDynamicArray<CPoint3<float>>>(0, 1000);
        for (const CPoint3<float>& p : points) {
            work->AddElement(CPoint3<float>(p.x, p.y, 0));
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
        }
    } catch (const std::bad_alloc&) {
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory.", kUnit, op);
    }
    const CVector3<float> diagonal = hi - lo;
    // No diagonal, no first direction: the walk would never leave its first cell.
    if (!(diagonal.GetLengthSquared() > 0.0f))
        return Fail(*this, E_FAIL, "The points to offset span no area.", kUnit, op);

    // The grid reaches d + s beyond the points, so that every ray that can meet a disc crosses
    // it: a ray aimed past a corner point would otherwise miss the grid and end the run.
    const float padCells = Ceil(float((double(d) + double(s)) / double(kCell)));
    const uint32_t pad = padCells < 65536.0f ? uint32_t(padCells) : 65536u;
    const CPoint3<float> gridOrigin(float(double(lo.x) - pad * double(kCell)),
                                    float(double(lo.y) - pad * double(kCell)), 0);
    // The padding counts twice, once for each side: 40 cells and a pad of 13 make 66. The sum is
    // formed in 64 bits and capped rather than wrapped.
    auto padded = [&](float extent) {
        const uint64_t c = uint64_t(CVolumetricIndex::CountCovering(extent, kCell)) + 2ull * pad;
        return c > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(c);
    };
    const uint32_t one = 1;
    // One layer in z is enough, as all the points were put at z = 0.
    index = std::make_unique<CPointVolumetricIndex>(gridOrigin, kCell, padded(diagonal.x), padded(diagonal.y), one);
    HRESULT hr = index->Initialise();
    if (Failed(hr)) {
        AppendDescription(*index);
        return Fail(*this, hr, "Failed to initialise volumetric index", kUnit, op);
    }
    if (hr = index->AddPointArray(*work); Failed(hr)) {
        AppendDescription(*index);
        return Fail(*this, hr, "Failed to add points to volumetric index", kUnit, op);
    }
    if (hr = AllocateCellsSearchedArray(index->GetXCount(), index->GetYCount(), index->GetZCount()); Failed(hr))
        return Fail(*this, hr, "Failed to allocate cells searched array.", kUnit, op);

    out.RemoveAll(false);
    m_index = index.get();
    // Any line around the points is shorter than all their circles together.
    const double bound = std::ceil(double(n) * 2.0 * kPi * double(d) / double(s)) + 16.0;
    // The first ray runs from the lower corner of the points' box towards the upper one; later
    // rays come from the hit before.
    CPoint3<float> start = lo;
    CVector3<float> direction = diagonal;
    bool leftStart = false;
    hr = S_OK;
    try {
        for (;;) {
            CPoint3<float> p;
            bool found = false;
            if (hr = FindOffsetPoint(start, direction, &p, &found); Failed(hr)) {
                Fail(*this, hr, "Failed to find next point.", kUnit, op);
                break;
            }
            if (!found) {
                hr = Fail(*this, E_FAIL, "Failed to find intersect", kUnit, op);
                break;
            }
            out.AddElement(p);
            const float e = (p - out[0]).GetLength();
            // The first point has distance 0 from itself and would end the loop at once, so
            // closing counts only after the line has been further than s away. With s = 0.5,
            // distances of 0, 0.5, 0.9 and later 0.4 end it at 0.4, and that last point is kept.
            if (!leftStart) {
                leftStart = e > s;
            } else if (e <= s) {
                break;
            }
            if (double(out.GetElementCount()) > bound) {
                hr = Fail(*this, E_FAIL, "The offset line did not close.", kUnit, op);
                break;
            }
            start = m_nextStart;
            direction = m_nextDirection;
        }
    } catch (const std::bad_alloc&) {
        hr = Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory.", kUnit, op);
    }
    // The index is local and dies on return. Without this reset, a later call of FindOffsetPoint
    // would use a dangling pointer instead of reporting that no run is in progress.
    m_index = nullptr;
    if (!Failed(hr))
        FreeCellsSearchedArray();
    return hr;
}

// Finds the nearest disc hit along one ray and prepares the ray after it. Finding none is a
// success with the flag false; the output point and the next ray are then left as they were.
HRESULT CPoint2DOffsetter::FindOffsetPoint(const CPoint3<float>& start, const CVector3<float>& direction,
                                           CPoint3<float>* pOutOffsetPoint, bool* pIntersectFound)
{
    const char* op = OFS_FN("FindOffsetPoint");
    if (!pOutOffsetPoint)
        return Fail(*this, E_FAIL, "pOutOffsetPoint is null.", kUnit, op);
    if (!pIntersectFound)
        return Fail(*this, E_FAIL, "pIntersectFound is null.", kUnit, op);
    if (!m_index)
        return Fail(*this, E_FAIL, "No offset run is in progress.", kUnit, op);
    // The callbacks read and write these members during Search, so they must all be reset before
    // it starts.
    m_rayStart = start;
    m_rayDirection = direction;
    m_closest = FLT_MAX;
    m_found = false;
    m_idle = 0;
    ClearCellsSearched();
    if (HRESULT hr = m_index->Search(start, direction, this); Failed(hr)) {
        AppendDescription(*m_index);
        return Fail(*this, hr, "Error occurred while searching the volumetric index.", kUnit, op);
    }
    if (m_found) {
        *pOutOffsetPoint = m_closestPoint;
        const CVector3<float>& v = m_closestNormal;
        // The next ray starts one distance outside the hit and one step sideways, and looks back
        // along the normal. For a disc at (0, 0) with distance 1, step 0.5 and a hit at (1, 0), it
        // starts at (2, -0.5) towards (-1, 0) and hits near (0.866, -0.5). Seen from +z, the line
        // runs clockwise.
        m_nextStart = m_closestPoint + v * m_distance + (v * m_planeNormal) * m_step;
        m_nextDirection = -v;
    }
    *pIntersectFound = m_found;
    return S_OK;
}

// Common body of both callbacks; op names the callback in the error text.
HRESULT CPoint2DOffsetter::CellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue,
                                     const char* op)
{
    ClearDescription();
    if (!pbContinue)
        return Fail(*this, E_FAIL, "pbContinue is null.", kUnit, op);
    if (!pX || !pY || !pZ)
        return Fail(*this, E_POINTER, "The cell indices must not be null.", kUnit, op);
    if (HRESULT hr = FindClosestPointForIndexCell(*pX, *pY, *pZ, pbContinue); Failed(hr))
        return Fail(*this, hr, "Failed to find closest point.", kUnit, op);
    return S_OK;
}

HRESULT CPoint2DOffsetter::PopulatedCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ,
                                              bool* pbContinue)
{
    return CellFound(pX, pY, pZ, pbContinue, OFS_FN("PopulatedCellFound"));
}

// An empty cell needs the same search, because the disc of a point several cells away can reach
// into it.
HRESULT CPoint2DOffsetter::EmptyCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue)
{
    return CellFound(pX, pY, pZ, pbContinue, OFS_FN("EmptyCellFound"));
}

// Tests the points in all cells within m_radius of the given one, since a disc that crosses this
// cell can have its centre that far away. It also decides whether the search along the ray goes
// on.
HRESULT CPoint2DOffsetter::FindClosestPointForIndexCell(uint32_t x, uint32_t y, uint32_t z, bool* pbContinue)
{
    const char* op = OFS_FN("FindClosestPointForIndexCell");
    if (!pbContinue)
        return Fail(*this, E_FAIL, "pbContinue is null.", kUnit, op);
    if (!m_index)
        return Fail(*this, E_FAIL, "No offset run is in progress.", kUnit, op);
    const uint32_t r = m_radius;
    // Clamped at 0 because the indices are unsigned: x = 1 with radius 3 starts at 0, not at a
    // huge number.
    const uint32_t x0 = x > r ? x - r : 0, y0 = y > r ? y - r : 0, z0 = z > r ? z - r : 0;
    const uint64_t x1 = uint64_t(x) + r, y1 = uint64_t(y) + r, z1 = uint64_t(z) + r;
    const CLine3<float> ray(m_rayStart, m_rayDirection);
    CSphere3<float> disc(m_distance);
    const float before = m_closest;
    // Cells beyond the grid are skipped; the grid bounds the loops.
    const uint64_t xe = std::min<uint64_t>(x1, uint64_t(m_size[0]) - 1),
                   ye = std::min<uint64_t>(y1, uint64_t(m_size[1]) - 1),
                   ze = std::min<uint64_t>(z1, uint64_t(m_size[2]) - 1);
    // The size test is needed for an empty grid, where size - 1 wraps to the largest value and no
    // longer limits the loop.
    for (uint64_t cx = x0; cx <= xe && m_size[0]; ++cx)
        for (uint64_t cy = y0; cy <= ye && m_size[1]; ++cy)
            for (uint64_t cz = z0; cz <= ze && m_size[2]; ++cz) {
                const uint32_t ix = uint32_t(cx), iy = uint32_t(cy), iz = uint32_t(cz);
                CPointVolumetricIndex::Cell* cell = nullptr;
                bool in = false;
                if (HRESULT hr = m_index->GetCell(&ix, &iy, &iz, &cell, &in); Failed(hr)) {
                    AppendDescription(*m_index);
                    return Fail(*this, hr, "Failed to get volumetric index cell.", kUnit, op);
                }
                if (!in)
                    continue;
                // Flat index with z running fastest: cell (2, 3, 0) in a grid of 10 x 5 x 1 is (2
                // * 5 + 3) * 1 + 0 = 13. It is formed only after GetCell has confirmed that the
                // cell lies in the grid.
                uint32_t& mark = m_searched[(uint64_t(ix) * m_size[1] + iy) * m_size[2] + iz];
                // The blocks around successive cells of the ray overlap, and the mark keeps each
                // cell from being tested twice for the same ray.
                if (mark == m_stamp)
                    continue;
                mark = m_stamp;
                if (!cell)
                    continue;
                for (const CPoint3<float>* q : *cell) {
                    disc.centre = *q;
                    CPoint3<float> nearP, farP;
                    if (!disc.IntersectLine(ray, 0.00001f, nearP, farP))
                        continue;
                    // The dot product gives the place of the hit along the ray. It is negative
                    // behind the start, and such hits must not count because IntersectLine works
                    // on the whole line.
                    const float t = (nearP - m_rayStart) % ray.direction;
                    if (t > 0.0f && t < m_closest) {
                        m_closest = t;
                        m_closestPoint = nearP;
                        // Points from the centre of the disc outwards, which FindOffsetPoint
                        // relies on for the next ray.
                        m_closestNormal = nearP - *q;
                        m_closestNormal.Normalise();
                        m_found = true;
                    }
                }
            }
    // Blocks reach ahead of the ray, so the first hit need not be the nearest and the search goes
    // on for a while. It stops after three cells in a row without a nearer hit; a nearer one sets
    // the count back to 0. Before the first hit nothing is counted.
    if (m_closest == before) {
        if (m_found)
            ++m_idle;
    } else {
        m_idle = 0;
    }
    *pbContinue = m_idle < 3;
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
