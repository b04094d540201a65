// CSurface turns the scan set of one unit, or the scan sets of two units scanned with different
// styli, into a triangle mesh. It works on a copy of each scan set (bottom plane moved, sections
// infilled), runs a wave front of the kind that suits the scan type from each seed until one
// succeeds, collects what the front reports into its mesh and finishes the open edge. It is the
// observer of everything it drives and passes cancellation and progress on to one outside
// observer; those calls come from the surfacing thread, which the outside observer must allow for.
// The caller's scan sets are never changed. Afterwards it can colour the vertices that cannot be
// seen from any of a set of directions.
#pragma once
#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Mesh.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/TriangleVolumetricIndex.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/WaveFront.h"

#include <memory>

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CSurfaceObserver : public CErrorImpl {
public:
    ~CSurfaceObserver() override;
    virtual bool ShouldContinue() = 0;
    virtual void UpdateMeshProgress() = 0;
};

class DEZIDA_API CSurface : public CWaveFrontObserver, public CVolumetricIndexObserver, public CScanSetObserver {
public:
    CSurface();
    ~CSurface() override;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    HRESULT SetObserver(CSurfaceObserver* pObserver);
    HRESULT Generate(CScanSet* pScanSet, const float& terminationHeight, const float& offsetDistance,
                     const float& stepLength, const float& surfaceAccuracy, const bool& reverse,
                     bool* pStoppedByObserver, ESurfacingError* pSurfacingError);
    HRESULT GenerateFromTwoScanSets(CScanSet* pScanSetA, const float& offsetDistanceA, CScanSet* pScanSetB,
                                    const float& offsetDistanceB, const float& stepLengthA, const float& stepLengthB,
                                    const float& terminationHeight, const float& surfaceAccuracy, const bool& reverse,
                                    bool* pStoppedByObserver, ESurfacingError* pSurfacingError);
    // Colours each vertex visible when a ray from it along one of the negated directions meets no
    // other triangle, re-entrant otherwise.
    HRESULT DetReentrancy(CDynamicArray<CVector3<float>> directions, uint32_t reentrantColour, uint32_t visibleColour);
    HRESULT CalculateInfillPitch(const float& offsetDistance, const float& surfaceAccuracy, float* pInfillPitch);
    // Snaps the open edge onto the termination planes (or flat to the lowest edge z).
    HRESULT SmoothEdges(const CDynamicArray<unsigned int>& edgeVertexIndices, const float& terminationHeight);
    HRESULT MovePlaneToSurface(CPlane3<float>* pPlane);
    HRESULT RemoveDuplicateTriangles();

    uint32_t GetID() const { return m_id; }
    void SetID(uint32_t id) { m_id = id; }
    bool GetShow() const { return m_show; }
    void SetShow(bool show) { m_show = show; }
    CMesh& GetMesh() { return m_mesh; }
    // The surface's own error description.
    const CErrorImpl& Errors() const { return static_cast<const CWaveFrontObserver&>(*this); }
    CDynamicArray<CPlane3<float>>& GetTerminationPlanes() { return m_planes; }
    CDynamicArray<bool>& GetSmoothPlaneFlags() { return m_smoothFlags; }
    void SetSnapEdge(bool snap) { m_snapEdge = snap; }

    // Wave-front observer.
    HRESULT AddVertex(const CPoint3<float>* pPoint, const CVector3<float>* pNormal,
                      uint32_t* pIndexAssignedToVertex) override;
    HRESULT RemoveVertex(const uint32_t* pVertexIndex, bool* pOutLastTriangleRemoved) override;
    HRESULT RemoveLastVertex() override;
    HRESULT AddTriangle(const uint32_t* pA, const uint32_t* pB, const uint32_t* pC, const int32_t* pNeighbourA,
                        const int32_t* pNeighbourB, int32_t* pIndexAssignedToTriangle) override;
    HRESULT RemoveLastTriangle() override;
    bool ShouldContinue() override;
    void UpdateMeshProgress() override;
    // Index observer of the re-entrancy walk.
    HRESULT PopulatedCellFound(const uint32_t* pX, const uint32_t* pY, const uint32_t* pZ, bool* pbContinue) override;

    // The line-triangle test of the re-entrancy search (vertices in stored order).
    static bool LineHitsTriangle(const CLine3<float>& line, const CPoint3<float>& a, const CPoint3<float>& b,
                                 const CPoint3<float>& c, float tolerance);

private:
    CErrorImpl& Own() { return static_cast<CWaveFrontObserver&>(*this); }
    HRESULT FailHere(HRESULT hr, const char* message, const char* op);
    // S_OK, or E_FAIL with the entry when the step failed.
    HRESULT Checked(HRESULT result, const char* message, const char* op);
    HRESULT FailAfter(const CErrorImpl& callee, HRESULT hr, const char* message, const char* op);
    // Makes the front the table chooses for the scan set's type and gives it its limit.
    CWaveFront* MakeWaveFront(CScanSet& scanSet, float terminationHeight, float radius, float stepLength);
    struct Run;
    // Runs the seeds in order until one builds; the front of the success is left in *ppFront.
    HRESULT RunSeeds(Run& run, CWaveFront** ppFront, bool* pSucceeded, const char* op);
    HRESULT FinishEdge(CWaveFront* pFront, float terminationHeight, const char* op);
    // The opening of both generations: a fresh description, both outputs checked and cleared.
    HRESULT StartGenerating(bool* pStoppedByObserver, ESurfacingError* pSurfacingError, const char* op);
    // RunSeeds, then FinishEdge on the front that grew; *pGrown stays false when no seed grew one.
    HRESULT GrowAndFinish(Run& run, bool* pGrown, const char* op);
    // Reads the scan set's termination planes into m_planes, its surfacing box at the run's radius
    // and its seeds into the run; the texts name each failure.
    HRESULT ReadRun(CScanSet& scanSet, Run& run, const char* planesText, const char* boxText, const char* seedsText,
                    const char* op);
    // The new index is the caller's before anything can fail.
    HRESULT BuildTriangleIndex(std::unique_ptr<CTriangleVolumetricIndex>& index, const char* initMessage,
                               const char* op);

    CMesh m_mesh;
    CSurfaceObserver* m_observer = nullptr;
    CDynamicArray<CPlane3<float>> m_planes{0, 1000};
    CDynamicArray<bool> m_smoothFlags{0, 1000};
    bool m_snapEdge = false;
    CTriangleVolumetricIndex* m_triangleIndex = nullptr;
    const CVertex* m_currentVertex = nullptr;
    uint32_t m_currentVertexIndex = 0;
    CLine3<float>* m_currentRay = nullptr;
    bool m_unobstructed = true;
    uint32_t m_id = 0;
    bool m_show = true;
};

} // namespace Tavimore::Dezida::Graphics
