// CRasterScanSet: parallel sections scanned back and forth. Before the joins the section ends are
// stitched to a back and a front plane fitted to the ends of the middle section and to the bottom
// plane; after them the first and last sections are dropped onto side planes, which with the bottom
// plane end the surface. Three pick points.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CRasterScanSet : public CSectionScanSet {
public:
    CRasterScanSet();
    DEZIDA_SCAN_SET_KIND(CRasterScanSet);

    // The bottom plane and the two side planes, all smooth.
    HRESULT GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                 CDynamicArray<bool>* pSmoothPlaneFlags) override;
    using CSectionScanSet::PrepareForInfillingBetweenSections;
    // Stitches to the back, front and bottom planes, then densifies and parameterises.
    virtual HRESULT PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap);

    // Square to the scan direction at the ends of the middle section, moved out to every section end.
    HRESULT CalculateBackPlane(CPlane3<float>* pPlane);
    HRESULT CalculateFrontPlane(CPlane3<float>* pPlane);
    // Along the outer section, facing the other sections, moved out to every point of it.
    HRESULT CalculateSidePlaneForFirstSection(CPlane3<float>* pPlane);
    HRESULT CalculateSidePlaneForLastSection(CPlane3<float>* pPlane);

private:
    HRESULT EndPlane(CPlane3<float>* pPlane, bool back, const char* function);
    HRESULT SidePlane(CPlane3<float>* pPlane, bool first, const char* function);
};

} // namespace Tavimore::Dezida::Graphics
