// Writes and reads one NURBS surface as an object of the VUV container: one data block (header,
// knots in U and V and the control net in single precision, u running fastest), then the communal
// blocks. Versions 1 and 2 (with the fit parameters) are read; version 3 is written.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class VUZ_API CNURBS_Surface_Parser : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CNURBS_Surface_Parser() {}

    // Writes the object at the stream's position and appends its index blocks.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    // Reads the object whose start block the stream is at, in the file's format version.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version);
    // One data block of that format version's form at the stream's position. Sizes the stream
    // cannot hold and orders outside 1 ... control count are ZPK_GENERAL with the entity unchanged.
    void ReadVUV_v1(std::istream& in);
    void ReadVUV_v2(std::istream& in);
    void ReadVUV_v3(std::istream& in);

    CNURBS_Surface& GetSurface() const { return m_surface; }
};

} // namespace VUZ
