// Helpers the viewport's input members share (not exported).
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CZPK_Viewport;

namespace detail {

// Appends one line to the script file (opened for appending, closed after the line).
void AppendScriptLine(const CZPK_String& line);

// The world direction of a pixel offset (dx, dy) in the current view: the view offset
// (dx, -dy, 0) over the pixel scale, turned back by the view rotation.
CPoint3f PixelOffsetToWorld(CZPK_Viewport& viewport, double dx, double dy);

} // namespace detail
} // namespace VUZ
