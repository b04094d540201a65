// The surface's creation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CNURBS_Surface;
class CPointSet;

class VUZ_API CNURBS_Surface_Create {
public:
    explicit CNURBS_Surface_Create(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Create(const CNURBS_Surface_Create&) = delete;
    CNURBS_Surface_Create& operator=(const CNURBS_Surface_Create&) = delete;

    // The flat bilinear patch on four corners (net order: (0,0), (1,0), (0,1), (1,1) in (u, v)),
    // num_ctrl_uv control points and the degree in both directions, clamped uniform knots. With
    // ptsOrdered false the corners are first reordered so that the first and fourth are opposite.
    // The corners' ordering works in millionths of a unit in 32 bits: corners farther than about
    // 2147 units from their centre along a principal axis are refused (reason 14, "ptsOrdered").
    void FromFourPoints(CPoint3f p0, CPoint3f p1, CPoint3f p2, CPoint3f p3, int num_ctrl_uv, int degree,
                        bool ptsOrdered);
    // The same with the corners as elements 0 to 3 of an array of exactly four points.
    void FromFourPoints(const CZPK_Array<CPoint3f>& pts, int num_ctrl_uv, int degree, bool ptsOrdered);
    // An 8 x 8 cubic rectangle in the plane of the points (all sections), along their first two
    // principal axes, reaching 10 % beyond their extent from the centre of mass. Fewer than 3
    // points, or collinear ones: reason 14.
    void FromPlanarPoints(const CPointSet& planarPts);

private:
    [[maybe_unused]] CNURBS_Surface& m_surface;
};

} // namespace VUZ
