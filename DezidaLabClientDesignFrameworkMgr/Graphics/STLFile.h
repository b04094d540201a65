// CSTLFile writes a CMesh as a binary STL file and reads one into a CMesh, optionally welding:
// every exactly equal position becomes one shared vertex, found through a hashed vertex-index grid
// that holds only the cells its vertices fall in (memory follows the facets, never their box; the
// cell size decides how many candidates are compared, never which positions count as equal).
// Readers take regular files only, no more than their size; a welded file with a coordinate beyond
// +-1e9 (or not finite) and a text STL file are refused in words. Readers add to what the mesh
// holds; a file whose triangle count does not fit its size fails before anything is added.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/IndexVolumetricIndex.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CSTLFile : public CErrorImpl {
public:
    CSTLFile();
    ~CSTLFile() override;

    HRESULT Write(const char* lpszPath, const CMesh& mesh);
    HRESULT Read(const char* lpszPath, CMesh* pMesh, bool bWeld);
    // The file's bytes in memory.
    HRESULT ReadFromStreamWithoutUnification(const unsigned char* pStream, uint64_t streamSize, CMesh* pMesh);
    HRESULT ReadFromStreamWithUnification(const unsigned char* pStream, uint64_t streamSize, CMesh* pMesh);
    // The vertex at exactly this position, added (and filed) when there is none.
    HRESULT AddVertexWithUnification(float x, float y, float z, CIndexVolumetricIndex* pVolIndex, CMesh* pMesh,
                                     uint32_t* pIndex);

    float GetWeldCellSize() const { return m_cellSize; }

private:
    HRESULT CheckStream(const unsigned char* pStream, uint64_t streamSize, CMesh* pMesh, const char* op,
                        uint32_t& count);

    float m_cellSize = 0.1f;
};

} // namespace Tavimore::Dezida::Graphics
