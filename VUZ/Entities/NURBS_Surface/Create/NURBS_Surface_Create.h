// The surface's creation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Create {
public:
    explicit CNURBS_Surface_Create(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Create(const CNURBS_Surface_Create&) = delete;
    CNURBS_Surface_Create& operator=(const CNURBS_Surface_Create&) = delete;

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
