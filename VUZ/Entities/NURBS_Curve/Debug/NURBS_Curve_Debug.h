// The curve's debug family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Debug {
public:
    explicit CNURBS_Curve_Debug(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Debug(const CNURBS_Curve_Debug&) = delete;
    CNURBS_Curve_Debug& operator=(const CNURBS_Curve_Debug&) = delete;

private:
    [[maybe_unused]] CNURBS_Curve& m_curve;
};

} // namespace VUZ
