// CCurveScanSet: a scan in passes of sections along a curve. While the stitch flag is set, the
// starts of every section (and the ends of block 1) go down to the bottom plane; the surface is
// seeded from block 1. Two pick points.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionBlockScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CCurveScanSet : public CSectionBlockScanSet {
public:
    explicit CCurveScanSet(float sectionSeparation);
    DEZIDA_SCAN_SET_KIND(CCurveScanSet);

    // Needs two blocks: the middle-section seed of block 1.
    HRESULT GetIntersectionSeedPoint(CPoint3<float>* pIntPoint) override;
};

} // namespace Tavimore::Dezida::Graphics
