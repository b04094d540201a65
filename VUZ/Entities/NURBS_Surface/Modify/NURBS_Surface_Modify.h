// The surface's modification family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Modify {
public:
    explicit CNURBS_Surface_Modify(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Modify(const CNURBS_Surface_Modify&) = delete;
    CNURBS_Surface_Modify& operator=(const CNURBS_Surface_Modify&) = delete;

    // Through the surface's Transform: the rotation that turns direction from onto to, about point.
    void RotateAbout(CPoint3f from, CPoint3f to, CPoint3f point);

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
