// Anatomical placement and element angles: the tooth height table that sets how far above its
// preparation an anatomical shape stands, the angle of an element or of the whole framework about
// the vertical axis (radians in [0, 2 pi), counter-clockwise from +X), the framework's height,
// and the turn of a shape mesh to the arch direction at a tooth.
#pragma once

#include "ZerevaRovo/ZR_Export.h"

#include <cstdint>

namespace VUZ {
class CTriangulation;
class CPoint3f;
} // namespace VUZ

namespace RuraraZuvoda::Dovezuze {

// The table value of the tooth (1 .. 32); any other number: invalid situation. A shape's top is
// lifted this plus 2.0 above its preparation's top.
ZR_API float GetToothPlacementEntry(int32_t toothNumber);

// The turn about Z that takes a mesh standing in the library orientation (buccal along -Y) to the
// arch whose direction at the tooth is the tangent; a library pontic is stored turned back by it.
ZR_API double ArchTurnAngle(const VUZ::CPoint3f& tangent);

// Turns the mesh about the vertical through its centre to the jaw curve's direction at the
// tooth (the curve is made when the case has none). A number outside 1 .. 32: eInvalidToothNumber.
ZR_API bool AlignMeshToArch(VUZ::CTriangulation* mesh, const int32_t* toothNumber);

} // namespace RuraraZuvoda::Dovezuze
