// A volumetric index of vertex indices, filed at their positions; the STL reader welds coincident
// vertices through it.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VolumetricIndex.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CIndexVolumetricIndex : public CVolumetricIndex {
public:
    using Cell = CDynamicArray<unsigned int>;
    using CVolumetricIndex::CVolumetricIndex;
    ~CIndexVolumetricIndex() override;

    HRESULT AddIndex(CPoint3<float> point, unsigned int index);
    // The cell at the point; null when nothing was filed there.
    HRESULT GetCell(const CPoint3<float>& point, Cell** ppCell);
};

} // namespace Tavimore::Dezida::Graphics
