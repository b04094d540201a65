// CQuadScanSet: sections over the quadrilateral of four pick points, joined without stitching.
// The surface is ended by one plane through each edge of the quadrilateral, square to the scan
// direction and moved onto the points, and by the outline of the sections.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CQuadScanSet : public CSectionScanSet {
public:
    CQuadScanSet();
    DEZIDA_SCAN_SET_KIND(CQuadScanSet);

    // The floor lowered and the sides widened by twice the offset distance; the top stays.
    HRESULT GetSurfacingBoundingBox(const float& offsetDistance, CPoint3<float>* pMinPoint,
                                    CPoint3<float>* pMaxPoint) override;
    // One smooth plane per edge of the pick-point quadrilateral; no bottom plane.
    HRESULT GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                 CDynamicArray<bool>* pSmoothPlaneFlags) override;

    // Moves the plane along its normal until every point lies on or above it and one on it.
    HRESULT MovePlaneToPoints(CPlane3<float>* pPlane);
};

} // namespace Tavimore::Dezida::Graphics
