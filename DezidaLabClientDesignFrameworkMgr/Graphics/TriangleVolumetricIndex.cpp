/*
 * Files triangle addresses in the cells of a grid, so that a spatial search can fetch the
 * candidates near a place without walking the whole mesh. Vertex positions become grid indices,
 * and the triangle's address goes into each cell of the box those indices span. The cells hold
 * addresses into the caller's triangle array, so that array must not reallocate or be freed while
 * the index is in use.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TriangleVolumetricIndex.h"

#include <algorithm>
#include <limits>
#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "TriangleVolumetricIndex";
#define TVI_FN(op) DEZIDA_FN("CTriangleVolumetricIndex", op)
} // namespace

// The grid's slots are untyped pointers, so the cells have to be destroyed here, where their real
// type is known.
CTriangleVolumetricIndex::~CTriangleVolumetricIndex() { DeleteCells<Cell>(); }

HRESULT CTriangleVolumetricIndex::AddTriangle(CTriangle* pTriangle, const CDynamicArray<CVertex>& vertices)
{
    ClearDescription();
    if (!pTriangle)
        return Fail(*this, E_POINTER, "pTriangle must not be null.", kUnit, TVI_FN("AddTriangle"));
    const uint32_t corners[3] = {pTriangle->a, pTriangle->b, pTriangle->c};
    uint32_t lo[3], hi[3];
    // Starting from the extremes lets the first vertex set both bounds on each axis.
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::numeric_limits<uint32_t>::max();
        hi[k] = 0;
    }
    for (uint32_t v : corners) {
        if (v >= vertices.GetElementCount())
            return Fail(*this, E_INVALIDARG, "The supplied triangle is not within the bounds of the volume.", kUnit,
                        TVI_FN("AddTriangle"));
        const CPoint3<float>& p = vertices[v].position;
        uint32_t i[3];
        bool in = false;
        if (Failed(GetIndicesOfPoint(&p.x, &p.y, &p.z, &i[0], &i[1], &i[2], &in)))
            return Fail(*this, E_FAIL, "Failed to retrieve an internal cell.", kUnit, TVI_FN("AddTriangle"));
        // All three vertices pass this test before any cell is touched, so a rejected triangle
        // leaves the index unchanged.
        if (!in || !InGrid(i[0], i[1], i[2]))
            return Fail(*this, E_INVALIDARG, "The supplied triangle is not within the bounds of the volume.", kUnit,
                        TVI_FN("AddTriangle"));
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], i[k]);
            hi[k] = std::max(hi[k], i[k]);
        }
    }
    try {
        // Vertex cells (2,5,1), (4,5,1) and (3,6,1) span x 2..4, y 5..6 and z 1, which makes 3 x 2
        // x 1 = 6 cells. The box can include cells the triangle itself misses, so finding it in a
        // cell makes it only a candidate.
        for (uint32_t x = lo[0]; x <= hi[0]; ++x)
            for (uint32_t y = lo[1]; y <= hi[1]; ++y)
                for (uint32_t z = lo[2]; z <= hi[2]; ++z) {
                    void*& slot = Slot(x, y, z);
                    // A cell is created when its first triangle arrives; slots that no triangle
                    // reaches get no allocation here.
                    if (!slot)
                        slot = new Cell(1, 1);
                    static_cast<Cell*>(slot)->AddElement(pTriangle);
                }
    } catch (const std::bad_alloc&) {
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory for the tiangle cell.", kUnit,
                    TVI_FN("AddTriangle"));
    }
    return S_OK;
}

HRESULT CTriangleVolumetricIndex::AddTriangleArray(CDynamicArray<CTriangle>& triangles,
                                                   const CDynamicArray<CVertex>& vertices)
{
    ClearDescription();
    for (uint32_t k = 0; k < triangles.GetElementCount(); ++k) {
        // Stops at the first failure; the triangles added before it stay in the index.
        const HRESULT hr = AddTriangle(&triangles[k], vertices);
        if (Failed(hr))
            return Fail(*this, hr, "Failed to add a triangle.", kUnit, TVI_FN("AddTriangleArray"));
    }
    return S_OK;
}

// Tells a failed lookup from a position outside the volume, which gives E_INVALIDARG; *ppOut is
// written only on success.
HRESULT CTriangleVolumetricIndex::GetCell(const uint32_t* x, const uint32_t* y, const uint32_t* z, Cell** ppOut)
{
    void* cell = nullptr;
    bool in = false;
    const HRESULT hr = InternalGetCell(x, y, z, &cell, &in);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to retrieve the requested cell.", kUnit, TVI_FN("GetCell"));
    if (!in)
        return Fail(*this, E_INVALIDARG, "The requested cell is not part of the volume.", kUnit, TVI_FN("GetCell"));
    *ppOut = static_cast<Cell*>(cell);
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
