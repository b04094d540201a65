// The curve's segmentation family: splitting the owning curve.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Segment {
public:
    explicit CNURBS_Curve_Segment(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Segment(const CNURBS_Curve_Segment&) = delete;
    CNURBS_Curve_Segment& operator=(const CNURBS_Curve_Segment&) = delete;

    // The pieces [start, u] and [u, end] as clamped curves; u strictly inside the domain.
    void AtUValue(double u, CNURBS_Curve* pFirstCurve, CNURBS_Curve* pSecondCurve) const;

private:
    CNURBS_Curve& m_curve;
};

} // namespace VUZ
