// The surface's segmentation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Segment {
public:
    explicit CNURBS_Surface_Segment(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Segment(const CNURBS_Surface_Segment&) = delete;
    CNURBS_Surface_Segment& operator=(const CNURBS_Surface_Segment&) = delete;

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
