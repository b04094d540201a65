/*
 * Files vertex indices in grid cells chosen by position and looks the cells up again. The base
 * class turns a point into three grid indices and stores cells as untyped pointers; the code here
 * creates them, casts them to Cell and deletes them as Cell.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/IndexVolumetricIndex.h"

#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {
constexpr const char* kUnit = "IndexVolumetricIndex";
#define IVI_FN(op) DEZIDA_FN("CIndexVolumetricIndex", op)
} // namespace

// The slots hold void pointers, so the real cell type has to be named for the deletion.
CIndexVolumetricIndex::~CIndexVolumetricIndex() { DeleteCells<Cell>(); }

HRESULT CIndexVolumetricIndex::AddIndex(CPoint3<float> point, unsigned int index)
{
    ClearDescription();
    uint32_t i[3];
    bool in = false;
    if (Failed(GetIndicesOfPoint(&point.x, &point.y, &point.z, &i[0], &i[1], &i[2], &in)))
        return Fail(*this, E_FAIL, "Failed to get the indices of the specified point.", kUnit, IVI_FN("AddIndex"));
    // Both tests must pass before Slot is reached with these indices.
    if (!in || !InGrid(i[0], i[1], i[2]))
        return Fail(*this, E_INVALIDARG, "The provided point was not within bounds.", kUnit, IVI_FN("AddIndex"));
    void*& slot = Slot(i[0], i[1], i[2]);
    try {
        // A cell is created when the first index arrives, so unused slots stay null. If AddElement
        // then throws, the new cell remains in its slot and is still owned by the index.
        if (!slot)
            slot = new Cell(3, 3);
        static_cast<Cell*>(slot)->AddElement(index);
    } catch (const std::bad_alloc&) {
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory.", kUnit, IVI_FN("AddIndex"));
    }
    return S_OK;
}

HRESULT CIndexVolumetricIndex::GetCell(const CPoint3<float>& point, Cell** ppCell)
{
    ClearDescription();
    if (!ppCell)
        return Fail(*this, E_POINTER, "ppCell must not be null.", kUnit, IVI_FN("GetCell"));
    uint32_t i[3];
    bool in = false;
    if (Failed(GetIndicesOfPoint(&point.x, &point.y, &point.z, &i[0], &i[1], &i[2], &in)))
        return Fail(*this, E_FAIL, "Failed to get the indices for the specified point", kUnit, IVI_FN("GetCell"));
    if (!in)
        return Fail(*this, E_FAIL, "The specified point was not within the bounds of the volume.", kUnit,
                    IVI_FN("GetCell"));
    void* cell = nullptr;
    const HRESULT hr = InternalGetCell(&i[0], &i[1], &i[2], &cell, &in);
    // A failed call passes on its own code, while a cleared flag becomes E_FAIL. The caller's
    // pointer is written only on success.
    if (Failed(hr) || !in)
        return Fail(*this, Failed(hr) ? hr : E_FAIL, "Failed to get the requested cell.", kUnit, IVI_FN("GetCell"));
    *ppCell = static_cast<Cell*>(cell);
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
