// CGridScanSet: a scan in passes of parallel sections, each pass crossing the last. Every section
// end goes down to the bottom plane, and two points are joined only while they are less than two
// section separations apart, so that wider gaps stay open for the surface. Two pick points.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionBlockScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CGridScanSet : public CSectionBlockScanSet {
public:
    explicit CGridScanSet(float sectionSeparation);
    DEZIDA_SCAN_SET_KIND(CGridScanSet);

    HRESULT GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                 CDynamicArray<bool>* pSmoothPlaneFlags) override;
    HRESULT InsertIntermediaryPoints(const CPoint3<float>& pointA, const CPoint3<float>& pointB,
                                     const float& pitch) override;

    // (2 x section separation) squared.
    float GetMaxJoinDistanceSquared() const { return m_maxJoinDistanceSquared; }

private:
    float m_maxJoinDistanceSquared;
};

} // namespace Tavimore::Dezida::Graphics
