// CScanSet is the abstract base of the scan-set kinds: the points of one scan in the order they
// arrived, kept with their bounding box, running centre of mass and a bottom plane that always lies
// on or below every point (measured along the scan direction), plus the pick points and the
// default answers of the surfacing queries (the bottom plane as the one smooth termination plane,
// one seed below the centre of mass, an empty limiting polygon). Kinds add how they infill. A scan
// set has no lock: one thread uses it at a time. Failures append one entry to the description and
// keep what was done before them.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/DezidaExport.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/DynamicArray.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Result.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSetObserver.h"

#include <cstdint>

namespace Tavimore::Dezida::Graphics {

// What an infill can report besides failing: a gap too large to surface over.
enum ESurfacingError : int32_t {
    eSurfacingErrorNone = 0,
    eSurfacingErrorGapTooLarge = 1,
};

struct SXYPair {
    float x = 0.0f;
    float y = 0.0f;
};

// An outline in XY and its bounds; the bounds are zero while there are no pairs.
struct SLimitingPolygon {
    CDynamicArray<SXYPair> pairs{0, 1000};
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    void Add(float x, float y);
};

// The type codes a scan set reports, which saved files record.
enum EScanSetType : uint32_t {
    eScanSetSpiral = 1,
    eScanSetRadial = 2,
    eScanSetRaster = 3,
    eScanSetOrthoRaster = 4,
    eScanSetFreeBound = 5,
    eScanSetGrid = 7,
    eScanSetCurve = 8,
    eScanSetTurnover = 9,
    eScanSetQuad = 10,
};

class DEZIDA_API CScanSet : public CErrorImpl {
public:
    ~CScanSet() override;
    CScanSet(const CScanSet&) = delete;
    CScanSet& operator=(const CScanSet&) = delete;

    // Checks, in order, pError, pOutStoppedByObserver and the observer; a stop by the observer is
    // a success with the flag set.
    virtual HRESULT Infill(const float& infillPitch, const float& maxGap, const float& tolerance,
                           bool* pOutStoppedByObserver, ESurfacingError* pError) = 0;
    // The copy is handed out even when filling it fails; the caller destroys it. It never carries
    // the offset distance, the stitch flag or the observer.
    virtual HRESULT GetCopy(CScanSet** ppScanSet) = 0;
    virtual HRESULT AddPoint(const CPoint3<float>& point);
    virtual HRESULT AddPoint(const float& x, const float& y, const float& z);
    virtual HRESULT AddPoint(const double& x, const double& y, const double& z);
    virtual HRESULT AddPoints(const CPoint3<float>* pPoints, const unsigned& count);
    // count coordinate triples.
    virtual HRESULT AddPoints(const float* pPoints, const unsigned& count);
    virtual HRESULT AddPoints(const double* pPoints, const unsigned& count);
    virtual HRESULT ScanSetComplete();
    virtual HRESULT GetSurfacingBoundingBox(const float& offsetDistance, CPoint3<float>* pMinPoint,
                                            CPoint3<float>* pMaxPoint);
    // Normalises the direction; the bottom plane takes it as its normal and drops to the lowest
    // point along it (it is not reset first).
    virtual void SetScanDirection(const CVector3<float>& direction);
    virtual CDynamicArray<CPoint3<float>> GetPickPoints();
    virtual HRESULT SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints);
    virtual HRESULT GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                         CDynamicArray<bool>* pSmoothPlaneFlags);
    virtual SLimitingPolygon GetLimitingPolygon();
    // Moves the bottom plane down against its normal.
    virtual void MoveBottomPlane(const float& distance);
    // Appends seed points and search directions, always in pairs.
    virtual HRESULT GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                          CDynamicArray<CVector3<float>>* pIntersectVectors);

    uint32_t GetScanSetType() const { return m_type; }
    HRESULT GetBoundingBox(CPoint3<float>* pMinPoint, CPoint3<float>* pMaxPoint);
    HRESULT GetCentreOfMass(CPoint3<float>* pCentreOfMass);
    float GetOffsetDistance() const { return m_offsetDistance; }
    void SetOffsetDistance(const float& distance) { m_offsetDistance = distance; }
    void SetObserver(CScanSetObserver* pObserver) { m_observer = pObserver; }

    // Every point in the order added; the manager passes new ones to the renderer from here.
    const CDynamicArray<CPoint3<float>>& GetPoints() const { return m_points; }
    const CVector3<float>& GetScanDirection() const { return m_scanDirection; }
    const CPlane3<float>& GetBottomPlane() const { return m_bottomPlane; }
    bool GetStitchToBottomPlane() const { return m_stitchToBottomPlane; }
    void SetStitchToBottomPlane(bool stitch) { m_stitchToBottomPlane = stitch; }

protected:
    explicit CScanSet(uint32_t type);

    // Appends with the three updates: box, running mean, bottom plane.
    void AppendPoint(const CPoint3<float>& point);
    // n points strictly between a and b, evenly spaced, appended in order from a.
    void AppendBetween(CPoint3<float> a, CPoint3<float> b, uint32_t n, CDynamicArray<unsigned>* pNewIndices);
    // The common argument checks of every Infill.
    HRESULT CheckInfillArguments(bool* pOutStoppedByObserver, ESurfacingError* pError, const char* unit,
                                 const char* function);
    // Asks the observer; on a no sets the stopped flag and answers true.
    bool ObserverStops(bool* pOutStoppedByObserver);
    // The null checks of the two outputs of GetTerminationPlanes, in order.
    HRESULT CheckPlaneOutputs(const CDynamicArray<CPlane3<float>>* pPlanes,
                              const CDynamicArray<bool>* pSmoothPlaneFlags, const char* unit, const char* function);
    // A kind's GetTerminationPlanes opening: the output checks, then the bottom plane of the base.
    HRESULT AddBaseTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes, CDynamicArray<bool>* pSmoothPlaneFlags,
                                     const char* unit, const char* function);
    // The null checks of the two outputs of GetIntersectionParams, in order.
    HRESULT CheckSeedOutputs(const CDynamicArray<CPoint3<float>>* pSeedPoints,
                             const CDynamicArray<CVector3<float>>* pIntersectVectors, const char* unit,
                             const char* function);
    // A kind's GetSurfacingBoundingBox: the base's box, then widen(min, max) moves its sides out.
    template <class TWiden>
    HRESULT WidenedSurfacingBox(const float& offsetDistance, CPoint3<float>* pMinPoint, CPoint3<float>* pMaxPoint,
                                TWiden widen)
    {
        const HRESULT hr = CScanSet::GetSurfacingBoundingBox(offsetDistance, pMinPoint, pMaxPoint);
        if (Failed(hr))
            return hr;
        widen(*pMinPoint, *pMaxPoint);
        return S_OK;
    }
    // The count check of a kind's SetPickPoints, then the base step.
    HRESULT SetCheckedPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints, bool countFits, const char* unit,
                                 const char* function);
    // No test for zero length.
    static CVector3<float> Unit(CVector3<float> v)
    {
        v.Normalise();
        return v;
    }
    // The point's foot on the plane.
    static CPoint3<float> Project(const CPoint3<float>& p, const CPlane3<float>& plane);
    // The signed distance of p above the plane.
    static float Above(const CPoint3<float>& p, const CPlane3<float>& plane)
    {
        return (p - plane.point) % plane.normal;
    }
    static float DistanceSquared(const CPoint3<float>& a, const CPoint3<float>& b)
    {
        return (b - a).GetLengthSquared();
    }
    // The number of points that keep a gap of squared length d2 below the pitch, 0 when it already is.
    static uint32_t PointsForGap(float d2, float pitch);

    CDynamicArray<CPoint3<float>> m_points{0, 1000};
    CScanSetObserver* m_observer = nullptr;
    uint32_t m_type = 0;
    CPoint3<float> m_min = EmptyBoxMinimum();
    CPoint3<float> m_max = EmptyBoxMaximum();
    CPoint3<float> m_centreOfMass;
    CDynamicArray<CPoint3<float>> m_pickPoints{0, 1000};
    CVector3<float> m_scanDirection{0.0f, 0.0f, 1.0f};
    CPlane3<float> m_bottomPlane;
    bool m_stitchToBottomPlane = true;
    float m_offsetDistance = 0.0f;
};

// The members every kind declares: its destructor and its own Infill, GetCopy and SetPickPoints.
// A shared base cannot supply them: they are the kind's own interface.
#define DEZIDA_SCAN_SET_KIND(Kind)                                                                                     \
    ~Kind() override;                                                                                                  \
    HRESULT Infill(const float& infillPitch, const float& maxGap, const float& tolerance, bool* pOutStoppedByObserver, \
                   ESurfacingError* pError) override;                                                                  \
    HRESULT GetCopy(CScanSet** ppScanSet) override;                                                                    \
    HRESULT SetPickPoints(const CDynamicArray<CPoint3<float>>& pickPoints) override

// The largest float as a double: planes that start beyond every point sit this far out.
constexpr double kFarDistance = 3.4028234663852886e38;

} // namespace Tavimore::Dezida::Graphics
