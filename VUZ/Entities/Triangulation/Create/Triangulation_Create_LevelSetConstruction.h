// Turns a stream of separate triangles (three corner points each) into one connected mesh: bit-equal
// corners become one point and triangles with a bit-equal shared edge become neighbours. Records are
// found by sorting on a scalar position key, ties broken by the positions themselves.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CTriangulation;

class VUZ_API CTriangulationConstruction {
public:
    struct sNode {
        CPoint3f m_Position;
        double m_dKey;
        int m_iTriangle;
        int m_iCorner; // 0, 1 or 2
    };
    struct sEdge {
        double m_dKey; // key of the edge's midpoint
        int m_iTriangle;
        int m_iEdge;    // 0 corners 1-2, 1 corners 2-3, 2 corners 3-1
        CPoint3f m_Mid; // the midpoint itself, for telling colliding keys apart
    };
    struct sTriangle {
        int m_iPts[3];
        int m_iNeighbours[3]; // per edge, -1 for none
    };

    // Records are grown in blocks of this many.
    static constexpr int kBlock = 15000;

    CTriangulationConstruction() {}
    ~CTriangulationConstruction();
    CTriangulationConstruction(const CTriangulationConstruction&) = delete;
    CTriangulationConstruction& operator=(const CTriangulationConstruction&) = delete;

    // The field's box; fixes the key. Before the first triangle.
    void SetFieldDistances(float minX, float minY, float minZ, float maxX, float maxY, float maxZ);
    void AddTriangle(const CPoint3f& p1, const CPoint3f& p2, const CPoint3f& p3);
    // Empties the output and fills it with the merged points and the linked triangles, in arrival
    // order; nothing at all when no triangle was added. Null output: ZPK_NULL_PARAMETER "output".
    void ConstructFinalTriangulation(CTriangulation* output) const;

    int GetNumNodes() const { return m_iNumNodes; }
    int GetNumEdges() const { return m_iNumEdges; }
    int GetNumTriangles() const { return m_iNumTris; }
    const sNode& GetNode(int i) const { return m_pNodes[i]; }
    const sEdge& GetEdge(int i) const { return m_pEdges[i]; }
    const sTriangle& GetTriangle(int i) const { return m_pTris[i]; }

private:
    double CalcPositionID(CPoint3f p) const;

    double m_dMin[3] = {0.0, 0.0, 0.0};
    double m_dExtent[3] = {0.0, 0.0, 0.0};
    sNode* m_pNodes = nullptr;
    sEdge* m_pEdges = nullptr;
    sTriangle* m_pTris = nullptr;
    int m_iNumNodes = 0;
    int m_iNumEdges = 0;
    int m_iNumTris = 0;
};

} // namespace VUZ
