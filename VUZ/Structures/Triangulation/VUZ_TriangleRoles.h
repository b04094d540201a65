// The roles a triangle's type field (CTriangle::get_type) plays in the dental generators, the
// add-in and the design core. The numbers are stored (a model file's type block) and read across
// the three deliverables, so each keeps the value it has always had. A number names two roles
// where the operations that use them never meet on one mesh: those aliases say which one a call
// means. A type that only one file uses for its own scratch regions stays there, named.
#pragma once

#include <cstdint>

namespace VUZ {

enum ETriangleRole : int32_t {
    TRI_UNTYPED = 0,     // no role: what SetAllTypes(0) leaves and a new triangle has
    TRI_INNER = 1,       // inner surface of a coping or unit, the side that rests on the die
    TRI_EDGE = 2,        // on or beside an open edge (CTriangulation_Modify::MarkEdgeTriangles)
    TRI_OUTER = 3,       // outer part of a coping or unit
    TRI_HELD = 4,        // left where it is by CTriangulation_Modify::Smooth
    TRI_SKIRT = 5,       // the skirt that closes inner to outer round the margin
    TRI_CONNECTOR = 6,   // a connector between the units of a bridge
    TRI_JOIN = 7,        // where stitched or connected parts meet: widened and smoothed
    TRI_OFF_MARGIN = 8,  // outer surface farther than the margin band from the margin line
    TRI_MARGIN_BAND = 9, // outer surface with a corner within the margin band (squared distance < 1)
    TRI_SEAM_BAND = 18,  // rings round a seam, smoothed to blend it into both sides
    TRI_SKIRT_JOIN = 20, // round the points where the skirt meets the outer part, smoothed

    // The collar generator's own reading of the same numbers.
    TRI_COLLAR_OUTER = TRI_OUTER, // every corner outside the collar
    TRI_COLLAR_BLEND = TRI_EDGE,  // between the collar band and the outer part
    TRI_COLLAR_BAND = TRI_SKIRT,  // every corner in the collar
    TRI_COLLAR_AWAY = TRI_INNER,  // a corner away from the collar: the last region smoothed
};

// The side of a unit that the die limits: its inner surface and the skirt down to the margin.
constexpr bool IsInnerOrSkirt(int type) { return type == TRI_INNER || type == TRI_SKIRT; }

} // namespace VUZ
