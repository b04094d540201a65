// The curve's segmentation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Segment {
public:
    explicit CNURBS_Curve_Segment(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Segment(const CNURBS_Curve_Segment&) = delete;
    CNURBS_Curve_Segment& operator=(const CNURBS_Curve_Segment&) = delete;

private:
    [[maybe_unused]] CNURBS_Curve& m_curve;
};

} // namespace VUZ
