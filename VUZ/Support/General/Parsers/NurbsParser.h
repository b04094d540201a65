// NURBS surfaces and curves in the plain ".nrb" text file: surface blocks, then curve blocks, each
// with its name, degrees, knot counts, flags, knots and control points (weighted, as held).
// Stateless: construct one around a call.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

class CNURBS_Curve;
class CNURBS_Surface;

// The single-precision copy of a control point that the writer prints from.
struct CCtrlPoint_tmp {
    float x, y, z, w;
};
static_assert(sizeof(CCtrlPoint_tmp) == 16, "four floats");

class VUZ_API CNurbsParser {
public:
    CNurbsParser() = default;
    ~CNurbsParser() = default;

    // Replaces the file; an unwritable path is left alone.
    void Export(const char* path, const CZPK_ObjectList<CNURBS_Surface>& surfaces,
                const CZPK_ObjectList<CNURBS_Curve>& curves);
    // Each whole block becomes one entity of its list (New); a block that cannot be read whole
    // refuses with ZPK_GENERAL and adds nothing. An unreadable path is left alone.
    void Import(const char* path, CZPK_ObjectList<CNURBS_Surface>* surfaces, CZPK_ObjectList<CNURBS_Curve>* curves);
};

} // namespace VUZ
