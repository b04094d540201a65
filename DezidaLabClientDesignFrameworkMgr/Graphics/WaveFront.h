// CWaveFront grows a triangle mesh over scan points by an advancing front. The surface is implicit:
// the boundary of the union of spheres of radius R around the points, as rays from free space see
// it. The front starts as a hexagon around the first hit and, step by step, progresses the node with
// the smallest front angle: closing it with one or two triangles, or placing a new point about one
// step length L ahead of it. It owns no mesh: every vertex and triangle it makes or takes back goes
// to its observer, which is also asked between steps whether to go on. It stops at its limit
// (nodes within 1.5 L above the termination height here; the limited kinds below replace that) or
// where it closes on itself. One thread uses a front from construction to destruction.
#pragma once
#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/PointVolumetricIndex.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Result.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Tavimore::Dezida::Graphics {

// One node of the circular front; the vertex index comes first, so a node's address serves where
// the observer wants a pointer to a vertex index.
struct CWaveFrontNode {
    uint32_t vertexIndex = 0;
    CWaveFrontNode* prev = nullptr;
    CWaveFrontNode* next = nullptr;
    float angle = 0.0f;                    // counter-clockwise about the normal from prev to next
    float neighbourDistanceSquared = 0.0f; // |next - prev|^2
    CPoint3<float> point;
    CVector3<float> normal; // unit, from the surface into the spheres
    bool termination = false;
    bool progressable = true;
    int32_t triangleIndex = -1;      // the triangle behind the edge to next
    uint32_t queueSlot = UINT32_MAX; // its place in the main loop's node queue; none outside it
};

class CWaveFrontNodeQueue;

// What the front reports to. AddTriangle reads both neighbour indices before it writes its output,
// which may alias one of them.
class DEZIDA_API CWaveFrontObserver : public CErrorImpl {
public:
    ~CWaveFrontObserver() override;
    virtual HRESULT AddVertex(const CPoint3<float>* pPoint, const CVector3<float>* pNormal,
                              uint32_t* pIndexAssignedToVertex) = 0;
    // Removes a vertex that is not the newest; later indices move down. When the newest triangle
    // used it, that triangle goes too and the flag says so.
    virtual HRESULT RemoveVertex(const uint32_t* pVertexIndex, bool* pOutLastTriangleRemoved) = 0;
    virtual HRESULT RemoveLastVertex() = 0;
    virtual HRESULT AddTriangle(const uint32_t* pA, const uint32_t* pB, const uint32_t* pC, const int32_t* pNeighbourA,
                                const int32_t* pNeighbourB, int32_t* pIndexAssignedToTriangle) = 0;
    virtual HRESULT RemoveLastTriangle() = 0;
    virtual bool ShouldContinue() = 0;
    virtual void UpdateMeshProgress() = 0;
};

class DEZIDA_API CWaveFront : public CVolumetricIndexObserver {
public:
    CWaveFront(const float& terminationHeight, const float& offsetRadius, const float& stepLength,
               CWaveFrontObserver* pObserver);
    ~CWaveFront() override;
    CWaveFront(const CWaveFront&) = delete;
    CWaveFront& operator=(const CWaveFront&) = delete;

    HRESULT PopulatedCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue) override;
    HRESULT EmptyCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue) override;
    virtual void BeforeNewPointSearch(CWaveFrontNode* pNode);
    virtual bool IsTerminationNode(const CWaveFrontNode* pNode);

    // Set-up, in this order.
    HRESULT Initialise(const float& minX, const float& minY, const float& minZ, const float& maxX, const float& maxY,
                       const float& maxZ, const unsigned& maxVertices);
    // The arrays must outlive the front and keep their points unchanged: the index keeps the
    // points' addresses, the searches a copy of their coordinates.
    HRESULT AddScanPoints(CDynamicArray<CPoint3<float>>& points);
    void SetLimitingBox(const CPoint3<float>& minimum, const CPoint3<float>& maximum);
    void SetStitchUnprogressableNodes(bool stitch) { m_stitch = stitch; }

    // Builds the whole surface from the first hit of the ray. Stopped by the observer is success.
    HRESULT ConstructAndProgressWaveFront(const CPoint3<float>& startPoint, const CVector3<float>& searchDirection,
                                          const bool& reverseOrientation, bool* pOutStoppedByObserver);
    // The open edge: each node's vertex and triangle index from the origin on.
    HRESULT GetWaveFrontIndices(CDynamicArray<unsigned int>* pOutVertexIndices,
                                CDynamicArray<unsigned int>* pOutTriangleIndices);

    // Front steps. The node choice walks the front from the origin; the main loop asks its queue
    // instead, which gives the same node.
    HRESULT FindNextNodeToProgress(CWaveFrontNode** ppOutNodeToProgress, bool* pUnprogressableNodesExist,
                                   bool* pProgressableNodeFound);
    HRESULT ProgressWaveFrontNode(CWaveFrontNode* pNode, bool* pOutNodeProgressed, unsigned depth);
    HRESULT PerformSingleProgression(CWaveFrontNode* pNode);
    HRESULT PerformDoubleProgressionWithNextNext(CWaveFrontNode* pNode);
    HRESULT PerformDoubleProgressionWithPrevPrev(CWaveFrontNode* pNode);
    HRESULT PerformRecursiveProgression(CWaveFrontNode* pNode, bool* pOutNodeProgressed, unsigned depth);
    HRESULT VertexRemoved(uint32_t removedVertexIndex);
    HRESULT InDangerOfEnclosingHoleInWaveFront(CWaveFrontNode* pWaveFrontNode, bool* pOutDangerOfHole);
    HRESULT SmoothEdge();
    // Every node left unprogressed lies in a short run between termination nodes.
    bool StuckNodesAreEdgeNotches() const;
    // The front angle and neighbour distance from the node's neighbours; false without both.
    bool CalculateNodeAngle(CWaveFrontNode* pNode);

    // Stitching of a front that stopped with unprogressable nodes.
    HRESULT StitchUnprogressableNodes();
    HRESULT SingleProgressAsMuchAsPossible(CWaveFrontNode** ppFrontOrigin, float threshold, bool* pProgressed);
    HRESULT MarkAllNodesAsProgressable(CWaveFrontNode* pFirst);
    HRESULT FindClosestNonAdjPairOnWaveFront(CWaveFrontNode* pStart, CWaveFrontNode** ppOutFirst,
                                             CWaveFrontNode** ppOutSecond);
    HRESULT SplitWaveFront(CWaveFrontNode** ppOutSecondFront);
    HRESULT JoinWaveFronts(CWaveFrontNode** ppMainOrigin, CWaveFrontNode* pSecondOrigin);
    HRESULT RemoveDuplicateNodes(CWaveFrontNode** ppFrontOrigin);

    // Surface search against the sphere union.
    HRESULT FindSurfacePointUsingVolIndex(const CPoint3<float>& origin, const CVector3<float>& direction,
                                          CPoint3<float>* pOutSurfacePoint, bool* pIntersectFound);
    HRESULT FindSurfacePointUsingPrevIntersectPoints(const CPoint3<float>& origin, const CVector3<float>& direction,
                                                     CPoint3<float>* pOutSurfacePoint, bool* pPointFound);
    HRESULT PointCollidesWithSurface(const CPoint3<float>& point, bool* pCollision);
    HRESULT FindSurfaceNormalAtPoint(const CPoint3<float>& origin, const CVector3<float>& approximateNormal,
                                     const float* pSpreadCos, const float* pSpreadSin, bool* pValid,
                                     CVector3<float>* pOutSurfaceNormal);
    HRESULT FindSurfacePointWithNormal(CWaveFrontNode* pNode, const CVector3<float>& direction,
                                       CPoint3<float>* pOutSurfacePoint, CVector3<float>* pOutSurfaceNormal,
                                       bool* pOutValidPointFound);
    HRESULT FindSurfacePointWithNormalUsingRotation(CWaveFrontNode* pNode, const CVector3<float>& initialDirection,
                                                    const CPoint3<float>& origin, const CVector3<float>& axis,
                                                    const float* pSpreadCos, const float* pSpreadSin,
                                                    const float* pSweep, CPoint3<float>* pOutSurfacePoint,
                                                    CVector3<float>* pOutSurfaceNormal, bool* pOutValidPointFound);
    // The bisector of the node's front angle in its tangent plane.
    CVector3<float> NewPointDirection(const CWaveFrontNode* pNode) const;
    static CVector3<float> Perpendicular(const CVector3<float>& v);
    static CVector3<float> Rotate(const CVector3<float>& v, const CVector3<float>& axis, float c, float s);

    CWaveFrontNode* GetOrigin() const { return m_origin; }
    // Hands the front a ring of nodes made with new; it deletes them.
    void SetOrigin(CWaveFrontNode* pOrigin) { m_origin = pOrigin; }
    unsigned GetVertexCount() const { return m_vertexCount; }
    float GetStepLength() const { return m_L; }
    float GetOffsetRadius() const { return m_R; }
    // Testing: every angle a rotation search tests, in degrees from its start direction.
    void SetSweepRecorder(std::vector<float>* pRecorder) { m_sweepRecorder = pRecorder; }
    // More than two nodes in the ring through the node.
    static bool FrontIsOpen(const CWaveFrontNode* pOrigin);

protected:
    const char* Unit() const { return "WaveFront"; }
    HRESULT FailHere(HRESULT hr, const char* message, const char* op);
    HRESULT ObserverFailed(const char* message, const char* op);
    bool InLimitingBox(const CPoint3<float>& p) const;
    CWaveFrontNode* MakeNode(uint32_t vertex, const CPoint3<float>& point, const CVector3<float>& normal);
    // The main loop's queue hears of every node whose angle, marks or place may have changed, and
    // of every node before it goes.
    void Touched(CWaveFrontNode* pNode);
    void Forget(CWaveFrontNode* pNode);
    void DeleteNode(CWaveFrontNode* pNode);
    HRESULT NextNodeToProgress(CWaveFrontNode** ppOutNodeToProgress, bool* pUnprogressableNodesExist,
                               bool* pProgressableNodeFound);
    static CWaveFrontNode* CopyNode(const CWaveFrontNode* pNode);
    static void DeleteRing(CWaveFrontNode* pNode);
    HRESULT AddVertexToObserver(const CPoint3<float>& point, const CVector3<float>& normal, uint32_t* pIndex);
    HRESULT AddTriangleToObserver(const CWaveFrontNode* a, const CWaveFrontNode* b, const CWaveFrontNode* c,
                                  const int32_t* n1, const int32_t* n2, int32_t* pOut, const char* op);
    HRESULT CloseTwo(CWaveFrontNode* a, CWaveFrontNode* b, CWaveFrontNode* c, CWaveFrontNode* d,
                     CWaveFrontNode* absorbed, CWaveFrontNode* heir, const char* op);
    HRESULT CellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue, const char* op);
    HRESULT Recompute(std::initializer_list<CWaveFrontNode*> nodes, const char* op);
    // The opening of both searches for a point with its normal: the three outputs checked, nothing
    // found yet.
    HRESULT StartPointWithNormal(const CPoint3<float>* pOutSurfacePoint, const CVector3<float>* pOutSurfaceNormal,
                                 bool* pOutValidPointFound, const char* op);
    // The opening of a surface-point search: both outputs checked, then the ray set with nothing
    // found on it yet.
    HRESULT StartRaySearch(const CPoint3<float>& origin, const CVector3<float>& direction,
                           const CPoint3<float>* pOutSurfacePoint, const bool* pFound, const char* foundIsNull,
                           const char* op);
    HRESULT InitialiseWaveFront(CWaveFrontNode* pCentre);
    HRESULT FindClosestPointForIndexCell(uint32_t x, uint32_t y, uint32_t z, bool* pbContinue);
    // The exact test of one sphere: its near crossing with the line, ahead of the ray's origin.
    bool RayMeetsSphere(const CPoint3<float>& centre, const CLine3<float>& line, float* pT,
                        CPoint3<float>* pNear) const;
    // Every point of points [begin, end) whose sphere the ray meets ahead goes to the hit list, in
    // order; the nearest meeting is kept.
    void CollectHits(uint32_t begin, uint32_t end, const CLine3<float>& line);
    void AddHit(CPoint3<float>* p)
    {
        m_hitList.AddElement(p);
        m_hitX.push_back(p->x);
        m_hitY.push_back(p->y);
        m_hitZ.push_back(p->z);
    }
    // The nearest meeting of the ray with the spheres of the hit list (the first of equal ones).
    void NearestAmongHits(const CLine3<float>& line);
    HRESULT BuildPointRuns(const char* op);
    HRESULT TakeBackVertex(CWaveFrontNode* pNode, bool withNewestTriangle, const char* op);
    void ClearCellsSearched();

    float m_R;
    CWaveFrontObserver* m_observer;
    unsigned m_scanPointCount = 0;
    CWaveFrontNode* m_origin = nullptr;
    CPointVolumetricIndex* m_index = nullptr;
    float m_terminationHeight;
    float m_h;
    int m_cellRadius;
    float m_L;
    float m_halfStep;
    float m_reach;
    float m_reach2;
    float m_normalSpread;
    float m_deepCos, m_deepSin;
    float m_stepCos, m_stepSin;
    float m_rotationStepRatio = 0.5f;
    float m_wideSweep = 1.5707964f;
    float m_deepSweep;
    float m_narrowSweep = 0.7853982f;
    unsigned m_maxVertices = 0;
    unsigned m_vertexCount = 0;
    unsigned m_vertexCountAtLastReport = 0;
    bool m_reverse = false;
    bool m_stitch = false;
    CPoint3<float> m_limitMin;
    CPoint3<float> m_limitMax;
    std::unique_ptr<CWaveFrontNodeQueue> m_queue; // only while the main loop runs

    // The index's points copied cell after cell (x outermost, z innermost), each cell's in the
    // index's own order, once after points were added: a search reads a window cell as one run and
    // sets aside, four at a time, the points that cannot meet its ray before the exact test.
    struct SPointRuns {
        std::vector<uint32_t> start; // each cell's first point, and one past the last cell's
        std::vector<float> x, y, z;
        std::vector<CPoint3<float>*> points;
        bool stale = true;
    };
    SPointRuns m_runs;

    // Search state.
    CPoint3<float> m_rayOrigin;
    CVector3<float> m_rayDirection;
    bool m_found = false;
    CDynamicArray<CPoint3<float>*> m_hitList{0, 1000};
    std::vector<float> m_hitX, m_hitY, m_hitZ; // the hit list's coordinates, for the same screening
    // A run's screening, four points a block: the lanes that may meet the ray, those that surely
    // do, and how near their meetings may lie.
    struct SScreenedFour {
        int maybe, certain;
        alignas(16) float nearest[4];
    };
    std::vector<SScreenedFour> m_screened;
    float m_bestDistance = 3.4028235e38f;
    CPoint3<float> m_bestPoint;
    // One byte per index cell; the marked cells are remembered so a search clears only those.
    std::vector<uint8_t> m_cellsSearched;
    std::vector<uint32_t> m_markedCells;
    unsigned m_nonImproving = 0;
    std::vector<float>* m_sweepRecorder = nullptr;
};

// Stops at a closed outline in XY (non-zero winding), optionally only below the termination height
// and optionally testing the node moved by R along the horizontal part of its normal.
class DEZIDA_API CPolygonLimitedWaveFront : public CWaveFront {
public:
    CPolygonLimitedWaveFront(const float& terminationHeight, const float& offsetRadius, const float& stepLength,
                             const bool& heightLimit, const bool& stylusOffset, CWaveFrontObserver* pObserver);
    ~CPolygonLimitedWaveFront() override;
    void SetPolygon(const SLimitingPolygon& polygon);
    bool IsTerminationNode(const CWaveFrontNode* pNode) override;
    bool IsInside(float x, float y) const;

private:
    bool m_heightLimit;
    bool m_stylusOffset;
    CDynamicArray<SXYPair> m_polygon{0, 1000};
    float m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};

// Stops within 1.5 L in front of any of its planes; with none it never stops.
class DEZIDA_API CPlaneLimitedWaveFront : public CWaveFront {
public:
    CPlaneLimitedWaveFront(const float& terminationHeight, const float& offsetRadius, const float& stepLength,
                           CWaveFrontObserver* pObserver);
    ~CPlaneLimitedWaveFront() override;
    void AddPlane(const CPlane3<float>& plane);
    bool IsTerminationNode(const CWaveFrontNode* pNode) override;

private:
    CDynamicArray<CPlane3<float>> m_planes{0, 1000};
};

} // namespace Tavimore::Dezida::Graphics
