// CVolumetricIndex divides an axis-aligned box into a regular grid of cubic cells and files items
// under the cell that holds them, so that the neighbours of a position are found in a few cells.
// The base owns the grid, maps points to cells and walks the cells that a ray passes through,
// reporting each to an observer; the kinds (points, triangles, vertex indices) decide what a cell
// holds. Cells are created lazily: an empty cell costs one null pointer (8 bytes), or nothing at all
// in the sparse form, which keeps only the occupied cells in a hash and answers every query and
// walk exactly as the dense grid does. The box covers origin + [0, count x cell size) on each axis;
// a point on an upper face is outside.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Result.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Tavimore::Dezida::Graphics {

// The callback interface of CVolumetricIndex::Search. Clearing *pbContinue stops the walk; a
// negative result fails it (the observer fills its own description).
class DEZIDA_API CVolumetricIndexObserver : public CErrorImpl {
public:
    ~CVolumetricIndexObserver() override;
    virtual HRESULT PopulatedCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue);
    virtual HRESULT EmptyCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue);
};

class DEZIDA_API CVolumetricIndex : public CErrorImpl {
public:
    CVolumetricIndex();
    CVolumetricIndex(const float& x, const float& y, const float& z, const float& cellSize, const uint32_t& xCount,
                     const uint32_t& yCount, const uint32_t& zCount);
    CVolumetricIndex(const CPoint3<float>& origin, const float& cellSize, const uint32_t& xCount,
                     const uint32_t& yCount, const uint32_t& zCount);
    // Each count = ceil(extent / cell size).
    CVolumetricIndex(const float& x, const float& y, const float& z, const float& cellSize, const float& xExtent,
                     const float& yExtent, const float& zExtent);
    CVolumetricIndex(const CPoint3<float>& origin, const float& cellSize, const float& xExtent, const float& yExtent,
                     const float& zExtent);
    ~CVolumetricIndex() override;
    CVolumetricIndex(const CVolumetricIndex&) = delete;
    CVolumetricIndex& operator=(const CVolumetricIndex&) = delete;

    // Keeps only the occupied cells (a hash keyed by cell): for large boxes that are mostly empty,
    // such as a mesh's surface in fine cells. Call before Initialise.
    void UseSparseCells() { m_sparse = true; }
    bool UsesSparseCells() const { return m_sparse; }
    // Counts of 0 become 1; allocates the grid with every cell empty. Once per index.
    HRESULT Initialise();
    // The indices of every cell that holds something, x outermost and z innermost (the order in
    // which a visit of the whole grid meets them).
    void GetOccupiedCells(std::vector<std::array<uint32_t, 3>>& out) const;
    // Bytes held by the cell table itself (the dense pointer grid, or the hash's entries and
    // buckets), not counting the kinds' cell contents.
    uint64_t GetCellTableBytes() const;
    uint32_t GetXCount() const { return m_counts[0]; }
    uint32_t GetYCount() const { return m_counts[1]; }
    uint32_t GetZCount() const { return m_counts[2]; }
    const CPoint3<float>& GetOrigin() const { return m_origin; }
    float GetCellSize() const { return m_cellSize; }

    // floor((coordinate - origin) / cell size) as a 32-bit integer stored unsigned: below the
    // origin it is huge. Written even when out of bounds.
    HRESULT GetIndicesOfPoint(const float* x, const float* y, const float* z, uint32_t* pOutXIndex,
                              uint32_t* pOutYIndex, uint32_t* pOutZIndex, bool* pOutInBounds);
    // Outside the grid only the flag (false) is written; inside the cell (possibly null) too.
    virtual HRESULT InternalGetCell(const uint32_t* x, const uint32_t* y, const uint32_t* z, void** ppOut,
                                    bool* pInBounds);
    HRESULT InternalGetCellAtPoint(const float* x, const float* y, const float* z, void** ppOut, bool* pInBounds);
    // Walks the cells along the ray from the start (or from where it enters the box), reporting
    // each to the observer, until the ray leaves the grid or the observer stops it.
    HRESULT Search(const CPoint3<float>& start, const CVector3<float>& direction, CVolumetricIndexObserver* pObserver);
    // Whether Search finds a cell to start from (the start lies in the grid or the ray's line
    // enters it); without one Search fails with "Failed to find a search origin.".
    bool HasSearchOrigin(const CPoint3<float>& start, const CVector3<float>& direction);

    // The cell count of a grid that holds every point from the box minimum to extent beyond it,
    // upper faces included: floor(extent / cell size) + 1 (huge for a non-finite extent).
    static uint32_t CountCovering(float extent, float cellSize);

protected:
    uint64_t Key(uint32_t x, uint32_t y, uint32_t z) const { return (uint64_t(x) * m_counts[1] + y) * m_counts[2] + z; }
    // The cell slot of an in-grid index, for filing (unchecked; the sparse form makes the entry).
    void*& Slot(uint32_t x, uint32_t y, uint32_t z)
    {
        return m_sparse ? m_sparseCells[Key(x, y, z)] : m_cells[Key(x, y, z)];
    }
    // The cell of an in-grid index, null when empty (unchecked).
    void* CellAt(uint32_t x, uint32_t y, uint32_t z) const
    {
        if (!m_sparse)
            return m_cells[Key(x, y, z)];
        const auto found = m_sparseCells.find(Key(x, y, z));
        return found == m_sparseCells.end() ? nullptr : found->second;
    }
    bool InGrid(uint32_t x, uint32_t y, uint32_t z) const
    {
        return m_ready && x < m_counts[0] && y < m_counts[1] && z < m_counts[2];
    }
    // Each kind frees its cells with this in its destructor.
    template <class Cell>
    void DeleteCells()
    {
        for (auto& entry : m_sparseCells)
            delete static_cast<Cell*>(entry.second);
        m_sparseCells.clear();
        if (!m_cells)
            return;
        const uint64_t n = uint64_t(m_counts[0]) * m_counts[1] * m_counts[2];
        for (uint64_t i = 0; i < n; ++i) {
            delete static_cast<Cell*>(m_cells[i]);
            m_cells[i] = nullptr;
        }
    }

private:
    HRESULT AllocateIndex();
    HRESULT FindSearchOrigin(const CPoint3<float>& start, const CVector3<float>& direction, CPoint3<float>& origin,
                             uint32_t index[3]);
    bool LocateSearchOrigin(const CPoint3<float>& start, const CVector3<float>& direction, CPoint3<float>& origin,
                            uint32_t index[3]);

    CPoint3<float> m_origin;
    float m_cellSize = 0.0f;
    uint32_t m_counts[3] = {0, 0, 0};
    void** m_cells = nullptr;
    bool m_sparse = false;
    bool m_ready = false;
    std::unordered_map<uint64_t, void*> m_sparseCells;
};

} // namespace Tavimore::Dezida::Graphics
