// A volumetric index of points: each cell holds the addresses of the caller's points that lie in
// it (not copies), so the caller's point storage must outlive the index.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VolumetricIndex.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CPointVolumetricIndex : public CVolumetricIndex {
public:
    using Cell = CDynamicArray<CPoint3<float>*>;
    using CVolumetricIndex::CVolumetricIndex;
    ~CPointVolumetricIndex() override;

    HRESULT AddPoint(CPoint3<float>* pPoint);
    // Stops at the first failure; the points added before it stay.
    HRESULT AddPointArray(CDynamicArray<CPoint3<float>>& points);
    HRESULT GetCell(const uint32_t* x, const uint32_t* y, const uint32_t* z, Cell** ppOut, bool* pInBounds);
    HRESULT GetCellAtPoint(const float* x, const float* y, const float* z, Cell** ppOut, bool* pInBounds);
};

} // namespace Tavimore::Dezida::Graphics
