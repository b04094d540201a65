/*
 * Builds the cell table of a box grid, turns coordinates into cell indices and walks a ray from
 * cell to cell. Constructors fix only the origin, cell size and counts; Initialise then allocates
 * and sets m_ready, without which cell lookups report out of bounds and Search fails. The dense
 * and sparse tables share one 64-bit key per cell, so allocation first checks that the product of
 * the counts fits. GetIndicesOfPoint does the mapping for point lookups and for the start of a
 * ray, and Search steps on from there by index, asking the observer after each cell whether to go
 * on.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VolumetricIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {

constexpr const char* kUnit = "VolumetricIndex";
#define VI_FN(op) DEZIDA_FN("CVolumetricIndex", op)

// Rounds up, so an extent of 10 with cell size 4 gives 2.5 and then 3 cells. An exact multiple
// gets no extra cell: 8 gives 2, and a point at 8 lies outside. NaN, zero and negative quotients
// give 0, which Initialise raises to 1.
uint32_t CountForExtent(float extent, float cellSize)
{
    const float q = Ceil(float(double(extent) / double(cellSize)));
    if (!(q > 0.0f))
        return 0;
    return q >= 4294967295.0f ? std::numeric_limits<uint32_t>::max() : uint32_t(q);
}

// floor of the quotient truncated to 32 bits, as the processor's conversion does: values out of
// range (and NaN) give 0x80000000.
uint32_t IndexOf(float coordinate, float origin, float cellSize)
{
    const float q = Floor(float(double(float(coordinate - origin)) / double(cellSize)));
    if (!(q >= -2147483648.0f && q < 2147483648.0f))
        return 0x80000000u;
    // The detour through int32_t keeps negative results defined: a coordinate 0.5 below the origin
    // with cell size 1 gives -1, stored as 0xFFFFFFFF. No count exceeds that value, so one
    // unsigned comparison with the count rejects both sides of the grid.
    return static_cast<uint32_t>(static_cast<int32_t>(q));
}

} // namespace

CVolumetricIndexObserver::~CVolumetricIndexObserver() = default;

HRESULT CVolumetricIndexObserver::PopulatedCellFound(const uint32_t*, const uint32_t*, const uint32_t*, bool*)
{
    return S_OK;
}

HRESULT CVolumetricIndexObserver::EmptyCellFound(const uint32_t*, const uint32_t*, const uint32_t*, bool*)
{
    return S_OK;
}

CVolumetricIndex::CVolumetricIndex() = default;

CVolumetricIndex::CVolumetricIndex(const float& x, const float& y, const float& z, const float& cellSize,
                                   const uint32_t& xCount, const uint32_t& yCount, const uint32_t& zCount)
    : m_origin(x, y, z), m_cellSize(cellSize), m_counts{xCount, yCount, zCount}
{}

CVolumetricIndex::CVolumetricIndex(const CPoint3<float>& origin, const float& cellSize, const uint32_t& xCount,
                                   const uint32_t& yCount, const uint32_t& zCount)
    : CVolumetricIndex(origin.x, origin.y, origin.z, cellSize, xCount, yCount, zCount)
{}

CVolumetricIndex::CVolumetricIndex(const float& x, const float& y, const float& z, const float& cellSize,
                                   const float& xExtent, const float& yExtent, const float& zExtent)
    : m_origin(x, y, z),
      m_cellSize(cellSize), m_counts{CountForExtent(xExtent, cellSize), CountForExtent(yExtent, cellSize),
                                     CountForExtent(zExtent, cellSize)}
{}

CVolumetricIndex::CVolumetricIndex(const CPoint3<float>& origin, const float& cellSize, const float& xExtent,
                                   const float& yExtent, const float& zExtent)
    : CVolumetricIndex(origin.x, origin.y, origin.z, cellSize, xExtent, yExtent, zExtent)
{}

// Frees the pointer table alone. Only the derived kind knows the type of what the pointers lead
// to, so its destructor has to call DeleteCells before this one runs.
CVolumetricIndex::~CVolumetricIndex() { delete[] m_cells; }

uint32_t CVolumetricIndex::CountCovering(float extent, float cellSize)
{
    // The cell that holds the extent itself is the last one needed: 10 with cell size 0.5 falls in
    // cell 20, so 21 cells are counted. Rounding up would give 20 and leave the upper face
    // outside.
    const uint32_t last = IndexOf(extent, 0.0f, cellSize);
    if (last >= 0x80000000u)
        return last == 0x80000000u ? std::numeric_limits<uint32_t>::max() : 1u;
    return last + 1;
}

HRESULT CVolumetricIndex::AllocateIndex()
{
    if (m_sparse) {
        // Every cell must still have a key.
        const unsigned __int128 n = static_cast<unsigned __int128>(m_counts[0]) * m_counts[1] * m_counts[2];
        // Three 32-bit counts multiply to less than 2 to the power 96, so the 128-bit product is
        // exact. If it needs more than 64 bits, two cells could share a key.
        if (n >> 64)
            return Fail(*this, E_FAIL, "Failed to allocate memory.", kUnit, VI_FN("AllocateIndex"));
        return S_OK;
    }
    const uint64_t n = uint64_t(m_counts[0]) * m_counts[1] * m_counts[2];
    // The 64-bit product may have wrapped; dividing it back gives the third count only when it did
    // not. The second bound keeps the size in bytes within size_t.
    const bool fits = m_counts[0] && n / m_counts[0] / m_counts[1] == m_counts[2] &&
                      n <= std::numeric_limits<std::size_t>::max() / sizeof(void*);
    m_cells = fits ? new (std::nothrow) void*[n]() : nullptr;
    if (!m_cells)
        return Fail(*this, E_FAIL, "Failed to allocate memory.", kUnit, VI_FN("AllocateIndex"));
    return S_OK;
}

HRESULT CVolumetricIndex::Initialise()
{
    for (uint32_t& c : m_counts)
        if (c == 0)
            c = 1;
    delete[] m_cells;
    m_cells = nullptr;
    // Readiness is withdrawn until allocation succeeds, so after a failure InGrid refuses indices
    // instead of letting CellAt read a missing table.
    m_ready = false;
    if (Failed(AllocateIndex()))
        return Fail(*this, E_FAIL, "Failed to allocate index.", kUnit, VI_FN("Initialise"));
    m_ready = true;
    return S_OK;
}

void CVolumetricIndex::GetOccupiedCells(std::vector<std::array<uint32_t, 3>>& out) const
{
    out.clear();
    if (!m_ready)
        return;
    std::vector<uint64_t> keys;
    if (m_sparse) {
        keys.reserve(m_sparseCells.size());
        // An entry can exist and still hold null, because Slot creates it on first access; such a
        // cell counts as empty.
        for (const auto& entry : m_sparseCells)
            if (entry.second)
                keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
    } else {
        const uint64_t n = uint64_t(m_counts[0]) * m_counts[1] * m_counts[2];
        for (uint64_t k = 0; k < n; ++k)
            if (m_cells[k])
                keys.push_back(k);
    }
    out.reserve(keys.size());
    // Undoes Key. With counts 4, 3 and 5, cell (2, 1, 3) has key (2 * 3 + 1) * 5 + 3 = 38; yz is
    // 15, so 38 / 15 = 2, 38 % 15 / 5 = 1 and 38 % 5 = 3.
    const uint64_t yz = uint64_t(m_counts[1]) * m_counts[2];
    for (uint64_t k : keys)
        out.push_back({uint32_t(k / yz), uint32_t(k % yz / m_counts[2]), uint32_t(k % m_counts[2])});
}

uint64_t CVolumetricIndex::GetCellTableBytes() const
{
    if (!m_ready)
        return 0;
    if (!m_sparse)
        return uint64_t(m_counts[0]) * m_counts[1] * m_counts[2] * sizeof(void*);
    // One node per entry (key, value, link) and one pointer per bucket.
    return uint64_t(m_sparseCells.size()) * (sizeof(uint64_t) + 2 * sizeof(void*)) +
           uint64_t(m_sparseCells.bucket_count()) * sizeof(void*);
}

// Compares with the counts alone, not with m_ready. LocateSearchOrigin depends on the indices
// being written for outside points too: they tell it which axes are out of range.
HRESULT CVolumetricIndex::GetIndicesOfPoint(const float* x, const float* y, const float* z, uint32_t* pOutXIndex,
                                            uint32_t* pOutYIndex, uint32_t* pOutZIndex, bool* pOutInBounds)
{
    ClearDescription();
    if (!pOutXIndex)
        return Fail(*this, E_FAIL, "pOutXIndex is null.", kUnit, VI_FN("GetIndicesOfPoint"));
    if (!pOutYIndex)
        return Fail(*this, E_FAIL, "pOutYIndex is null.", kUnit, VI_FN("GetIndicesOfPoint"));
    if (!pOutZIndex)
        return Fail(*this, E_FAIL, "pOutZIndex is null.", kUnit, VI_FN("GetIndicesOfPoint"));
    if (!pOutInBounds)
        return Fail(*this, E_FAIL, "pOutInBounds is null.", kUnit, VI_FN("GetIndicesOfPoint"));
    if (!x || !y || !z)
        return Fail(*this, E_POINTER, "The point must not be null.", kUnit, VI_FN("GetIndicesOfPoint"));
    *pOutXIndex = IndexOf(*x, m_origin.x, m_cellSize);
    *pOutYIndex = IndexOf(*y, m_origin.y, m_cellSize);
    *pOutZIndex = IndexOf(*z, m_origin.z, m_cellSize);
    *pOutInBounds = *pOutXIndex < m_counts[0] && *pOutYIndex < m_counts[1] && *pOutZIndex < m_counts[2];
    return S_OK;
}

HRESULT CVolumetricIndex::InternalGetCell(const uint32_t* x, const uint32_t* y, const uint32_t* z, void** ppOut,
                                          bool* pInBounds)
{
    if (!ppOut)
        return Fail(*this, E_FAIL, "ppOut is null.", kUnit, VI_FN("InternalGetCell"));
    if (!pInBounds)
        return Fail(*this, E_FAIL, "pInBounds is null.", kUnit, VI_FN("InternalGetCell"));
    if (!x || !y || !z)
        return Fail(*this, E_POINTER, "The cell indices must not be null.", kUnit, VI_FN("InternalGetCell"));
    if (!InGrid(*x, *y, *z)) {
        *pInBounds = false;
        return S_OK;
    }
    *ppOut = CellAt(*x, *y, *z);
    *pInBounds = true;
    return S_OK;
}

HRESULT CVolumetricIndex::InternalGetCellAtPoint(const float* x, const float* y, const float* z, void** ppOut,
                                                 bool* pInBounds)
{
    if (!ppOut)
        return Fail(*this, E_FAIL, "ppOut is null.", kUnit, VI_FN("InternalGetCellAtPoint"));
    if (!pInBounds)
        return Fail(*this, E_FAIL, "pInBounds is null.", kUnit, VI_FN("InternalGetCellAtPoint"));
    uint32_t i[3];
    bool in = false;
    if (Failed(GetIndicesOfPoint(x, y, z, &i[0], &i[1], &i[2], &in)))
        return Fail(*this, E_FAIL, "Failed to get indices of point.", kUnit, VI_FN("InternalGetCellAtPoint"));
    if (!in) {
        *pInBounds = false;
        return S_OK;
    }
    return InternalGetCell(&i[0], &i[1], &i[2], ppOut, pInBounds);
}

// Uses the start itself when it lies in the grid. Otherwise it tries one plane for each axis on
// which the start is out of range and takes the first hit that lies in the grid after a move of
// half a cell along the plane's normal. On failure origin is not written and index keeps the
// start's indices.
bool CVolumetricIndex::LocateSearchOrigin(const CPoint3<float>& start, const CVector3<float>& direction,
                                          CPoint3<float>& origin, uint32_t index[3])
{
    bool in = false;
    GetIndicesOfPoint(&start.x, &start.y, &start.z, &index[0], &index[1], &index[2], &in);
    if (in) {
        origin = start;
        return true;
    }
    const CLine3<float> line(start, direction);
    const float startCoord[3] = {start.x, start.y, start.z};
    const float originCoord[3] = {m_origin.x, m_origin.y, m_origin.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (index[axis] < m_counts[axis])
            continue;
        float normal[3] = {0, 0, 0};
        normal[axis] = 1.0f;
        CPoint3<float> planePoint = m_origin;
        if (!(startCoord[axis] < originCoord[axis])) {
            const float face = float(double(originCoord[axis]) + double(m_counts[axis] - 1) * double(m_cellSize));
            (axis == 0 ? planePoint.x : axis == 1 ? planePoint.y : planePoint.z) = face;
            normal[axis] = -1.0f;
        }
        const CPlane3<float> plane(planePoint, CVector3<float>(normal[0], normal[1], normal[2]));
        CPoint3<float> hit;
        if (!plane.IntersectLine(line, 0.02f, hit))
            continue;
        // The hit lies on a cell boundary, where rounding could put it on either side. For a start
        // below the origin the move ends in the middle of the first layer: with origin 0 and cell
        // size 2, it goes from 0 to 1.
        hit += plane.normal * (m_cellSize * 0.5f);
        uint32_t at[3];
        GetIndicesOfPoint(&hit.x, &hit.y, &hit.z, &at[0], &at[1], &at[2], &in);
        if (in) {
            origin = hit;
            for (int k = 0; k < 3; ++k)
                index[k] = at[k];
            return true;
        }
    }
    return false;
}

HRESULT CVolumetricIndex::FindSearchOrigin(const CPoint3<float>& start, const CVector3<float>& direction,
                                           CPoint3<float>& origin, uint32_t index[3])
{
    if (LocateSearchOrigin(start, direction, origin, index))
        return S_OK;
    return Fail(*this, E_FAIL, "Failed to find valid origin point.", kUnit, VI_FN("FindSearchOrigin"));
}

bool CVolumetricIndex::HasSearchOrigin(const CPoint3<float>& start, const CVector3<float>& direction)
{
    CPoint3<float> origin;
    uint32_t index[3];
    return m_ready && LocateSearchOrigin(start, direction, origin, index);
}

// Crosses one cell wall at a time, on the axis whose next wall the ray reaches first. Distance
// over speed is compared for two axes by cross-multiplying, so the loop needs no division and no
// special case for a zero component.
HRESULT CVolumetricIndex::Search(const CPoint3<float>& start, const CVector3<float>& direction,
                                 CVolumetricIndexObserver* pObserver)
{
    ClearDescription();
    if (!pObserver)
        return Fail(*this, E_POINTER, "pObserver must not be null.", kUnit, VI_FN("Search"));
    if (!m_ready)
        return Fail(*this, E_FAIL, "The index has not been initialised.", kUnit, VI_FN("Search"));
    const float dir[3] = {direction.x, direction.y, direction.z};
    int32_t step[3];
    float a[3];
    for (int k = 0; k < 3; ++k) {
        step[k] = dir[k] > 0.0f ? 1 : dir[k] < 0.0f ? -1 : 0;
        a[k] = std::fabs(dir[k]);
    }
    CPoint3<float> so;
    uint32_t idx[3];
    if (Failed(FindSearchOrigin(start, direction, so, idx)))
        return Fail(*this, E_FAIL, "Failed to find a search origin.", kUnit, VI_FN("Search"));
    const float scale = 1000000.0f;
    const float Dx = m_cellSize * a[0] * scale, Dy = m_cellSize * a[1] * scale, Dz = m_cellSize * a[2] * scale;
    const float soc[3] = {so.x, so.y, so.z};
    const float oc[3] = {m_origin.x, m_origin.y, m_origin.z};
    // f is the distance to the next wall in the direction of travel. On an axis without motion the
    // larger of the two distances is at least half a cell, which keeps the E terms from choosing
    // that axis while another one moves.
    float f[3];
    for (int k = 0; k < 3; ++k) {
        f[k] = soc[k] - (float(idx[k]) * m_cellSize + oc[k]);
        if (step[k] > 0)
            f[k] = m_cellSize - f[k];
        else if (step[k] == 0)
            f[k] = std::fmax(f[k], m_cellSize - f[k]);
    }
    // A positive Exy means that the y wall comes before the x wall; a positive Exz or Eyz puts z
    // before x or before y. From the middle of a unit cell along (1, 2, 0), unscaled, Exy = 0.5 *
    // 2 - 0.5 * 1 = 0.5 and Eyz = -1, so the first step is in y; Exy is then -0.5 and the next is
    // in x. The common scale leaves the signs alone.
    float Exy = (f[0] * a[1] - f[1] * a[0]) * scale;
    float Exz = (f[0] * a[2] - f[2] * a[0]) * scale;
    float Eyz = (f[1] * a[2] - f[2] * a[1]) * scale;

    bool cont = true;
    for (;;) {
        void* cell = CellAt(idx[0], idx[1], idx[2]);
        const HRESULT hr = cell ? pObserver->PopulatedCellFound(&idx[0], &idx[1], &idx[2], &cont)
                                : pObserver->EmptyCellFound(&idx[0], &idx[1], &idx[2], &cont);
        if (Failed(hr)) {
            AppendDescription(pObserver);
            return Fail(*this, hr,
                        cell ? "Failed to react to an popultated cell being found."
                             : "Failed to react to an empty cell being found.",
                        kUnit, VI_FN("Search"));
        }
        if (!cont)
            return S_OK;
        if (Eyz > 0.0f && Exz > 0.0f) {
            idx[2] += uint32_t(step[2]);
            Exz -= Dx;
            Eyz -= Dy;
        } else if (Eyz > 0.0f) {
            idx[0] += uint32_t(step[0]);
            Exy += Dy;
            Exz += Dz;
        } else if (Exy > 0.0f) {
            idx[1] += uint32_t(step[1]);
            Exy -= Dx;
            Eyz += Dz;
        } else {
            idx[0] += uint32_t(step[0]);
            Exy += Dy;
            Exz += Dz;
        }
        // A step below 0 wraps to 0xFFFFFFFF, so the upper bound test catches both ends. Leaving
        // the grid is a normal end, not a failure.
        if (idx[0] >= m_counts[0] || idx[1] >= m_counts[1] || idx[2] >= m_counts[2])
            return S_OK;
    }
}

} // namespace Tavimore::Dezida::Graphics
