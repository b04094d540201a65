// The surface's creation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Create {
public:
    explicit CNURBS_Surface_Create(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Create(const CNURBS_Surface_Create&) = delete;
    CNURBS_Surface_Create& operator=(const CNURBS_Surface_Create&) = delete;

    // The flat bilinear patch on four corners (net order: (0,0), (1,0), (0,1), (1,1) in (u, v)),
    // num_ctrl_uv control points and the degree in both directions, clamped uniform knots. With
    // ptsOrdered false the corners are first reordered so that the first and fourth are opposite.
    void FromFourPoints(CPoint3f p0, CPoint3f p1, CPoint3f p2, CPoint3f p3, int num_ctrl_uv, int degree,
                        bool ptsOrdered);

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
