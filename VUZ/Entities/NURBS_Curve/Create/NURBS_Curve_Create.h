// The curve's creation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Create {
public:
    explicit CNURBS_Curve_Create(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Create(const CNURBS_Curve_Create&) = delete;
    CNURBS_Curve_Create& operator=(const CNURBS_Curve_Create&) = delete;

private:
    [[maybe_unused]] CNURBS_Curve& m_curve;
};

} // namespace VUZ
