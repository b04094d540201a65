// CMesh: the scan framework manager's triangle mesh. Vertices, triangles and triangle neighbours
// live in three parallel arrays (a mesh read from a file has no neighbours: its connection array is
// shorter); a bounding box and a running centre follow the vertices as they arrive, and the arrays
// double their storage as elements are added one by one. The surfacing code edits it
// incrementally; the file readers fill its arrays directly.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Result.h"

#include <unordered_map>
#include <vector>

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CMesh : public CErrorImpl {
public:
    CMesh(uint32_t vertexCapacity, uint32_t vertexStep, uint32_t triangleCapacity, uint32_t triangleStep,
          uint32_t connectionCapacity, uint32_t connectionStep);
    ~CMesh() override;

    HRESULT AddVertex(const CPoint3<float>& position, const CVector3<float>& normal, uint32_t colour = kVertexColour);
    HRESULT AddVertex(const CPoint3<float>& position, const CVector3<float>& normal, uint32_t* pIndexAssignedToVertex,
                      uint32_t colour = kVertexColour);
    // Appends the triangle and its neighbours, and links each given neighbour back to it.
    HRESULT AddTriangle(uint32_t a, uint32_t b, uint32_t c, int32_t nAB, int32_t nBC, int32_t nCA);
    HRESULT AddTriangle(uint32_t a, uint32_t b, uint32_t c, int32_t nAB, int32_t nBC, int32_t nCA,
                        uint32_t* pIndexAssignedToTriangle);
    // Also turns every connection to the removed triangle into -1 (found through its own record
    // while every link was made by AddTriangle, else by a look at every record).
    HRESULT RemoveLastTriangle();
    // Triangles are not touched.
    HRESULT RemoveLastVertex();
    // Renumbers the triangles; trailing triangles that use the vertex go too (flag set); one used
    // by an earlier triangle fails, what was done staying done.
    HRESULT RemoveVertex(uint32_t index, bool* pOutLastTriangleRemoved);
    HRESULT DetermineBoundingBox();
    HRESULT GetBoundingBox(CPoint3<float>* pMinPoint, CPoint3<float>* pMaxPoint);
    // The centre of the stored box.
    HRESULT GetCentreOfMass(CPoint3<float>* pCentreOfMass);
    // Area-weighted: a vertex in no triangle gets a non-finite normal.
    void CalculateVertexNormalsUsingTriangles();
    void OffsetVertices(float distance);
    // Counts to 0, storage kept, box empty, centre 0.
    void Clear();
    // The vertices and points about `spacing` apart along and inside every triangle; appended.
    HRESULT ExtractInfilledPointSet(float spacing, CDynamicArray<CPoint3<float>>& out);
    // For each vertex in order: its neighbour count, then the neighbours, walked around its fan.
    HRESULT CalculateConnectivitiyOfVertices();

    CDynamicArray<CVertex>& GetVertices() { return m_vertices; }
    CDynamicArray<CTriangle>& GetTriangles() { return m_triangles; }
    // The caller may change any link: removals look at every record from then on.
    CDynamicArray<CConnection>& GetConnections()
    {
        m_linksListed = false;
        return m_connections;
    }
    CDynamicArray<unsigned int>& GetVertexConnectivity() { return m_connectivity; }
    const CDynamicArray<CVertex>& GetVertices() const { return m_vertices; }
    const CDynamicArray<CTriangle>& GetTriangles() const { return m_triangles; }
    const CDynamicArray<CConnection>& GetConnections() const { return m_connections; }
    const CDynamicArray<unsigned int>& GetVertexConnectivity() const { return m_connectivity; }
    const CPoint3<float>& GetMinimum() const { return m_min; }
    const CPoint3<float>& GetMaximum() const { return m_max; }
    const CPoint3<float>& GetCentre() const { return m_centre; }

private:
    void LinkNeighbour(int32_t neighbour, uint32_t v0, uint32_t v1, uint32_t t);
    CConnection ConnectionOf(uint32_t t) const;
    HRESULT CalculateConnectivitiyOfSingleVertex(uint32_t v, uint32_t firstUse);
    HRESULT CalculateNextVertexConnection(uint32_t v, uint32_t triangle, int32_t cameFrom, bool firstEdge,
                                          int32_t* pOutNextTriangleIndex, CDynamicArray<unsigned int>* pOutConnections);
    bool InfillSegment(const CPoint3<float>& p, const CPoint3<float>& q, float spacing,
                       CDynamicArray<CPoint3<float>>& out);

    CDynamicArray<CVertex> m_vertices;
    CDynamicArray<CTriangle> m_triangles;
    CDynamicArray<CConnection> m_connections;
    CDynamicArray<unsigned int> m_connectivity;
    CPoint3<float> m_min;
    CPoint3<float> m_max;
    CPoint3<float> m_centre;
    // Every link to a triangle lies in a record that its own record lists, or in one that
    // m_unlistedLinks names for it (a link that found no way back: no such triangle or edge yet,
    // or a third triangle on the edge). A caller's hand on the connections ends that.
    bool m_linksListed = true;
    std::unordered_map<uint32_t, std::vector<uint32_t>> m_unlistedLinks;
};

} // namespace Tavimore::Dezida::Graphics
