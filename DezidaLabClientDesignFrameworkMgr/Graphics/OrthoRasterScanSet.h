// COrthoRasterScanSet: parallel sections square to a line through the two pick points. One end of
// the sections is closed by a back plane through the pick points, square to the scan direction and
// moved out to every section end; the other ends and the first and last sections go down to the
// bottom plane. The back plane is recomputed whenever the pick points are set and moves with the
// bottom plane; it is a second, not smooth, termination plane and carries a second seed.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API COrthoRasterScanSet : public CSectionScanSet {
public:
    COrthoRasterScanSet();
    // The copy keeps this back plane. Setting the pick points stores them, then recomputes the back
    // plane (which needs sections).
    DEZIDA_SCAN_SET_KIND(COrthoRasterScanSet);

    HRESULT GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                 CDynamicArray<bool>* pSmoothPlaneFlags) override;
    // Moves the back plane out by the distance too.
    void MoveBottomPlane(const float& distance) override;
    HRESULT GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                  CDynamicArray<CVector3<float>>* pIntersectVectors) override;
    using CSectionScanSet::PrepareForInfillingBetweenSections;
    virtual HRESULT PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap);

    HRESULT CalculateBackPlane(CPlane3<float>* pPlane);
    const CPlane3<float>& GetBackPlane() const { return m_backPlane; }

private:
    CPlane3<float> m_backPlane{CPoint3<float>(0.0f, 0.0f, 0.0f), CVector3<float>(0.0f, 0.0f, 1.0f)};
};

} // namespace Tavimore::Dezida::Graphics
