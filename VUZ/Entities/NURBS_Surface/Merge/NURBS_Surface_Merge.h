// The surface's merge family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Merge {
public:
    explicit CNURBS_Surface_Merge(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Merge(const CNURBS_Surface_Merge&) = delete;
    CNURBS_Surface_Merge& operator=(const CNURBS_Surface_Merge&) = delete;

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
