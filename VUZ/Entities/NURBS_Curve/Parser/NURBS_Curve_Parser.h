// Writes and reads one NURBS curve as an object of the VUV container: one data block (header,
// knots and control points in single precision), then the communal blocks. Versions 1 and 2 are
// read; version 3 is written.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class VUZ_API CNURBS_Curve_Parser : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CNURBS_Curve_Parser() {}

    // Writes the object at the stream's position and appends its index blocks.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    // Reads the object whose start block the stream is at, in the file's format version.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version);
    // One data block of that format version's form at the stream's position. Sizes the stream
    // cannot hold and orders outside 1 ... control count are ZPK_GENERAL with the entity unchanged.
    void ReadVUV_v1(std::istream& in);
    void ReadVUV_v2(std::istream& in);
    void ReadVUV_v3(std::istream& in);

    CNURBS_Curve& GetCurve() const { return m_curve; }
};

} // namespace VUZ
