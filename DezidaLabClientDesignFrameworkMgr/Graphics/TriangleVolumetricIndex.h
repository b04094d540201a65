// A volumetric index of a mesh's triangles: a triangle is filed, by address, in every cell of the
// index-space box that its three vertex cells span.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VolumetricIndex.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CTriangleVolumetricIndex : public CVolumetricIndex {
public:
    using Cell = CDynamicArray<CTriangle*>;
    using CVolumetricIndex::CVolumetricIndex;
    ~CTriangleVolumetricIndex() override;

    // vertices: the mesh's vertex array that the triangle's indices refer to.
    HRESULT AddTriangle(CTriangle* pTriangle, const CDynamicArray<CVertex>& vertices);
    HRESULT AddTriangleArray(CDynamicArray<CTriangle>& triangles, const CDynamicArray<CVertex>& vertices);
    HRESULT GetCell(const uint32_t* x, const uint32_t* y, const uint32_t* z, Cell** ppOut);
};

} // namespace Tavimore::Dezida::Graphics
