// CTurnoverScanSet: a part scanned from one side, turned over and scanned from the other, one
// section block per side. Neighbouring sections are joined only where their points are less than
// 1.0 apart along the sections, and gaps along a section are filled only while shorter than 0.5.
// The first block is closed down to the bottom plane. There are no termination planes: the surface
// starts inside the part, midway between opposing sections of the two blocks, and searches in six
// directions from each of three seeds. Five pick points.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionBlockScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CTurnoverScanSet : public CSectionBlockScanSet {
public:
    explicit CTurnoverScanSet(float sectionSeparation);
    DEZIDA_SCAN_SET_KIND(CTurnoverScanSet);

    // Adds nothing.
    HRESULT GetTerminationPlanes(CDynamicArray<CPlane3<float>>* pPlanes,
                                 CDynamicArray<bool>* pSmoothPlaneFlags) override;
    // Eighteen pairs, or nothing appended when a block or a section they need is missing.
    HRESULT GetIntersectionParams(CDynamicArray<CPoint3<float>>* pSeedPoints,
                                  CDynamicArray<CVector3<float>>* pIntersectVectors) override;

    // Six pairs from the mid point of sections index of the two blocks, pointed at the mid point of
    // their sections 0. The sections must exist.
    HRESULT AddIntersectionParamsAtIndex(const unsigned& index, const CSectionList& blockA, const CSectionList& blockB,
                                         CDynamicArray<CPoint3<float>>* pSeedPoints,
                                         CDynamicArray<CVector3<float>>* pIntersectVectors);
    // Midway between the highest point of A and the lowest of B (world z; the first wins a tie).
    HRESULT GetMidPointOfOpposingSections(const CSection& sectionA, const CSection& sectionB,
                                          CPoint3<float>* pIntPoint);
};

} // namespace Tavimore::Dezida::Graphics
