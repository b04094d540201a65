/*
 * Sorts the caller's points into the cells of a grid and hands a cell's list back by index or by
 * position. The grid arithmetic and the slots belong to the base class, which knows a cell only as
 * void*; the code here creates the lists, casts them back to Cell and deletes them. A slot stays
 * null until its first point arrives.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/PointVolumetricIndex.h"

#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "PointVolumetricIndex";
#define PVI_FN(op) DEZIDA_FN("CPointVolumetricIndex", op)
} // namespace

// The deletion has to happen here, where the type behind each void* slot is still known.
CPointVolumetricIndex::~CPointVolumetricIndex() { DeleteCells<Cell>(); }

HRESULT CPointVolumetricIndex::AddPoint(CPoint3<float>* pPoint)
{
    ClearDescription();
    if (!pPoint)
        return Fail(*this, E_FAIL, "pPoint is null.", kUnit, PVI_FN("AddPoint"));
    uint32_t i[3];
    bool in = false;
    if (Failed(GetIndicesOfPoint(&pPoint->x, &pPoint->y, &pPoint->z, &i[0], &i[1], &i[2], &in)))
        return Fail(*this, E_FAIL, "Failed to get indices of point.", kUnit, PVI_FN("AddPoint"));
    if (!in || !InGrid(i[0], i[1], i[2]))
        return Fail(*this, E_FAIL, "Point added was outside bounds of volumetric index.", kUnit, PVI_FN("AddPoint"));
    void*& slot = Slot(i[0], i[1], i[2]);
    try {
        // The list goes into its slot before it grows, so if AddElement runs out of memory the
        // destructor still finds and frees it. It starts empty and grows by 1000 entries.
        if (!slot)
            slot = new Cell(0, 1000);
        static_cast<Cell*>(slot)->AddElement(pPoint);
    } catch (const std::bad_alloc&) {
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory for new point.", kUnit, PVI_FN("AddPoint"));
    }
    return S_OK;
}

HRESULT CPointVolumetricIndex::AddPointArray(CDynamicArray<CPoint3<float>>& points)
{
    ClearDescription();
    for (uint32_t k = 0; k < points.GetElementCount(); ++k) {
        // The address of the array element itself is stored, so anything that later moves the
        // array's elements leaves the cells dangling.
        const HRESULT hr = AddPoint(&points[k]);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to add a point in specified point array", kUnit, PVI_FN("AddPointArray"));
    }
    return S_OK;
}

HRESULT CPointVolumetricIndex::GetCell(const uint32_t* x, const uint32_t* y, const uint32_t* z, Cell** ppOut,
                                       bool* pInBounds)
{
    if (!ppOut)
        return Fail(*this, E_FAIL, "ppOut is null.", kUnit, PVI_FN("GetCell"));
    if (!pInBounds)
        return Fail(*this, E_FAIL, "pInBounds is null.", kUnit, PVI_FN("GetCell"));
    void* cell = nullptr;
    const HRESULT hr = InternalGetCell(x, y, z, &cell, pInBounds);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get the cell.", kUnit, PVI_FN("GetCell"));
    // Outside the grid the call still succeeds but leaves *ppOut untouched, so callers must test
    // the flag first.
    if (*pInBounds)
        *ppOut = static_cast<Cell*>(cell);
    return S_OK;
}

HRESULT CPointVolumetricIndex::GetCellAtPoint(const float* x, const float* y, const float* z, Cell** ppOut,
                                              bool* pInBounds)
{
    if (!ppOut)
        return Fail(*this, E_FAIL, "ppOut is null.", kUnit, PVI_FN("GetCellAtPoint"));
    void* cell = nullptr;
    const HRESULT hr = InternalGetCellAtPoint(x, y, z, &cell, pInBounds);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to get cell from base class.", kUnit, PVI_FN("GetCellAtPoint"));
    if (*pInBounds)
        *ppOut = static_cast<Cell*>(cell);
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
