// The surface's debug family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Debug {
public:
    explicit CNURBS_Surface_Debug(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Debug(const CNURBS_Surface_Debug&) = delete;
    CNURBS_Surface_Debug& operator=(const CNURBS_Surface_Debug&) = delete;

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
