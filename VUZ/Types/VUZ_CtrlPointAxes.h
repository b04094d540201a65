// A control point's coordinates by axis (0 x, 1 y, 2 z), for the fits that solve one axis at a time.
#pragma once

#include "VUZ/Types/VUZ_CtrlPoint.h"

namespace VUZ {

inline double CtrlPointCoordinate(const CCtrlPoint& p, int axis)
{
    return axis == 0 ? p.get_x() : (axis == 1 ? p.get_y() : p.get_z());
}

// Through the point's own setters, so that its array hears of the change.
inline void SetCtrlPointCoordinate(CCtrlPoint& p, int axis, double value)
{
    if (axis == 0)
        p.set_x(value);
    else if (axis == 1)
        p.set_y(value);
    else
        p.set_z(value);
}

} // namespace VUZ
