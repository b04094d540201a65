// The curve's merge family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Merge {
public:
    explicit CNURBS_Curve_Merge(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Merge(const CNURBS_Curve_Merge&) = delete;
    CNURBS_Curve_Merge& operator=(const CNURBS_Curve_Merge&) = delete;

private:
    [[maybe_unused]] CNURBS_Curve& m_curve;
};

} // namespace VUZ
