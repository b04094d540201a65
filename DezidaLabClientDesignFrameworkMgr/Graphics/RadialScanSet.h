// CRadialScanSet: sections that run out from a centre like spokes. The section ends are stitched to
// the bottom plane, and after the neighbouring pairs the last section, taken in reverse for the
// walk, is joined to the first so the joins close up around the scan. Two pick points.
#pragma once

#include "DezidaLabClientDesignFrameworkMgr/Graphics/SectionScanSet.h"

namespace Tavimore::Dezida::Graphics {

class DEZIDA_API CRadialScanSet : public CSectionScanSet {
public:
    CRadialScanSet();
    DEZIDA_SCAN_SET_KIND(CRadialScanSet);

    using CSectionScanSet::PrepareForInfillingBetweenSections;
    virtual HRESULT PrepareForInfillingBetweenSections(const float& pitch, const float& maxGap);
};

} // namespace Tavimore::Dezida::Graphics
