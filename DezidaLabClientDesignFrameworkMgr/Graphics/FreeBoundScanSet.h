// CFreeBoundScanSet: sections over a freely outlined area, joined without stitching. A top plane
// facing against the scan direction follows the highest point as the bottom plane follows the
// lowest; it is the one termination plane, and the outline of the sections limits the surface.
// Four or more pick points.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CFreeBoundScanSet : public CSectionScanSet {
public:
    CFreeBoundScanSet();
    // The copy starts from this top plane.
    DEZIDA_SCAN_SET_KIND(CFreeBoundScanSet);

    using CSectionScanSet::AddPoint;
    HRESULT AddPoint(const CPoint3<float>& point) override;
    // The box grown by four offset distances on every side.
    HRESULT GetSurfacingBoundingBox(const float& offsetDistance, CPoint3<float>* pMinPoint,
                                    CPoint3<float>* pMaxPoint) override;
    void SetScanDirection(const CVector3<float>& direction) override;
    // The top plane, smooth; no bottom plane.
    HRESULT GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                 CDynamicArray<bool>* pSmoothPlaneFlags) override;
    using CSectionScanSet::PrepareForInfillingBetweenSections;
    virtual HRESULT PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap);
    // Stitches the chosen section ends to the top plane.
    virtual HRESULT StitchSectionsToTopPlane(const bool& start, const bool& end);

    const CPlane3<float>& GetTopPlane() const { return m_topPlane; }

private:
    void FollowTop(const CPoint3<float>& point);

    CPlane3<float> m_topPlane;
};

} // namespace Tavimore::Dezida::Graphics
