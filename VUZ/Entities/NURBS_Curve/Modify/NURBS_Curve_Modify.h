// The curve's modification family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Modify {
public:
    explicit CNURBS_Curve_Modify(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Modify(const CNURBS_Curve_Modify&) = delete;
    CNURBS_Curve_Modify& operator=(const CNURBS_Curve_Modify&) = delete;

private:
    [[maybe_unused]] CNURBS_Curve& m_curve;
};

} // namespace VUZ
