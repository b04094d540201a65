// The surface's modification family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Modify {
public:
    explicit CNURBS_Surface_Modify(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Modify(const CNURBS_Surface_Modify&) = delete;
    CNURBS_Surface_Modify& operator=(const CNURBS_Surface_Modify&) = delete;

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
