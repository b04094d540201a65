// The surface's segmentation family: exact splits at a parameter value.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Segment {
public:
    explicit CNURBS_Surface_Segment(CNURBS_Surface& surface) : m_surface(surface) {}
    CNURBS_Surface_Segment(const CNURBS_Surface_Segment&) = delete;
    CNURBS_Surface_Segment& operator=(const CNURBS_Surface_Segment&) = delete;

    // Cuts the surface at u_value into the part below and the part above: the value is inserted on
    // a working copy until it has the degree's multiplicity, and the column there belongs to both
    // parts. Every check runs before an output is touched; a value at either end of the range (or
    // outside it) is reason 5 "u_value", a surface periodic in u reason 9. The outputs are reset
    // (only their names stay) before they are written.
    void SplitAtU(double u_value, CNURBS_Surface* pSurfBelowU, CNURBS_Surface* pSurfAboveU) const;
    // The same in v ("v_value", periodic in v).
    void SplitAtV(double v_value, CNURBS_Surface* pSurfBelowV, CNURBS_Surface* pSurfAboveV) const;

private:
    CNURBS_Surface& m_surface;
};

} // namespace VUZ
