// CVolumetricIndex divides an axis-aligned box into a regular grid of cubic cells and files items
// under the cell that holds them, so that the neighbours of a position are found in a few cells.
// The base owns the grid, maps points to cells and walks the cells that a ray passes through,
// reporting each to an observer; the kinds (points, triangles, vertex indices) decide what a cell
// holds. Cells are created lazily: an empty cell costs one null pointer (8 bytes). The box covers
// origin + [0, count x cell size) on each axis; a point on an upper face is outside.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Result.h"

#include <cstdint>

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
    CVolumetricIndex(const CPoint3<float>& origin, const float& cellSize, const float& xExtent,
                     const float& yExtent, const float& zExtent);
    ~CVolumetricIndex() override;
    CVolumetricIndex(const CVolumetricIndex&) = delete;
    CVolumetricIndex& operator=(const CVolumetricIndex&) = delete;

    // Counts of 0 become 1; allocates the grid with every cell empty. Once per index.
    HRESULT Initialise();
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

    // The cell count of a grid that holds every point from the box minimum to extent beyond it,
    // upper faces included: floor(extent / cell size) + 1 (huge for a non-finite extent).
    static uint32_t CountCovering(float extent, float cellSize);

protected:
    // The cell slot of an in-grid index (unchecked).
    void*& Slot(uint32_t x, uint32_t y, uint32_t z)
    {
        return m_cells[(uint64_t(x) * m_counts[1] + y) * m_counts[2] + z];
    }
    bool InGrid(uint32_t x, uint32_t y, uint32_t z) const
    {
        return m_cells && x < m_counts[0] && y < m_counts[1] && z < m_counts[2];
    }
    // Each kind frees its cells with this in its destructor.
    template <class Cell>
    void DeleteCells()
    {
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

    CPoint3<float> m_origin;
    float m_cellSize = 0.0f;
    uint32_t m_counts[3] = {0, 0, 0};
    void** m_cells = nullptr;
};

} // namespace Tavimore::Dezida::Graphics
