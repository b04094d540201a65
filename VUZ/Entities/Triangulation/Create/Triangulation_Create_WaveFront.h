// The advancing wave front of the offset triangulation: a closed ring of front nodes that grows a
// mesh outward one node at a time, each new vertex placed at the offset position over the scan
// points; and the three ways of appending a triangle to a mesh.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CTriangulation;
class CPointSet_Analyse_Offset;

class VUZ_API CWaveFrontNode {
public:
    CWaveFrontNode() {}

    void AddToNormal(const CPoint3f& n);
    void AddToCentre(const CPoint3f& g);

    bool m_bActive = true;
    int m_iTerminationIndex = -1;
    int m_iNumNormals = 0;
    CPoint3f m_MeanNormal;
    CPoint3f m_NormalSum;
    int m_iNumCentres = 0;
    CPoint3f m_MeanCentre;
    CPoint3f m_CentreSum;
    CPoint3f m_Position;
    int m_iPointIndex = 0;
    double m_dAngle = 0.0; // open angle of the front here, radians, [0, 2 pi)
    CWaveFrontNode* m_pPrevious = nullptr;
    CWaveFrontNode* m_pNext = nullptr;
};

class VUZ_API CWaveFront {
public:
    using TriangleCallback = int (*)(CPoint3f, CPoint3f, CPoint3f);

    CWaveFront() {}
    // Deletes every node; unlocks the output when one is set.
    ~CWaveFront();
    CWaveFront(const CWaveFront&) = delete;
    CWaveFront& operator=(const CWaveFront&) = delete;

    CWaveFrontNode* AddFirstNode(const CPoint3f& p);
    // The new node and the head become a ring of two; the new node is the head.
    CWaveFrontNode* AddSecondNode(const CPoint3f& p);
    // Links x in front of n, adds the triangle (x, n, previous of n), x becomes the head.
    void InsertBefore(CWaveFrontNode* x, CWaveFrontNode* n);
    // Closes the corner at the node with the triangle (next, node, previous) and deletes it. A ring
    // of fewer than three nodes has no corner to close: nothing happens.
    void Remove(CWaveFrontNode* node);
    void UpdateVariables(CWaveFrontNode* node);
    void UpdateAllNodes();
    // The active node of smallest angle (the first after the head on a tie); null when none is
    // active or when the ring has fewer than three nodes (the front has closed).
    CWaveFrontNode* GetMinAngleNode() const;
    // Advances the front at the node; 1 when advanced (or a neighbour advanced first), 0 when the
    // node was closed by one triangle, blocked or given up.
    int PushFront(CWaveFrontNode* node, CPointSet_Analyse_Offset& offset, float triangleSize, float offsetDistance);

    void SetOutput(CTriangulation* output) { m_pOutput = output; }
    CTriangulation* GetOutput() const { return m_pOutput; }
    CWaveFrontNode* GetHead() const { return m_pHead; }
    void SetTriangleCallback(TriangleCallback callback) { m_fpTriangleCallback = callback; }
    // Number of nodes in the ring.
    int Count() const;

private:
    bool Blocked(const CWaveFrontNode* node, double r2) const;

    CTriangulation* m_pOutput = nullptr;
    CWaveFrontNode* m_pHead = nullptr;
    TriangleCallback m_fpTriangleCallback = nullptr;
};

// New triangles carry null neighbour links. A null triangulation: ZPK_NULL_PARAMETER "output".
class VUZ_API CAddTris {
public:
    // Empties the mesh and makes it the one triangle (a, b, c) on points 0, 1, 2. Returns 0.
    static int AddTriangle(CTriangulation* tris, const CPoint3f& a, const CPoint3f& b, const CPoint3f& c);
    // Appends the triangle on existing points; returns the point count - 1.
    static int AddTriangle(CTriangulation* tris, int i1, int i2, int i3);
    // Appends the point and the triangle (new point, i2, i3); returns the new point's index.
    static int AddTriangle(CTriangulation* tris, const CPoint3f& p, int i2, int i3);
};

} // namespace VUZ
