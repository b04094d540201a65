// Writes and reads one NURBS surface as an object of the VUV container. The block layout and the
// readers of the format versions belong to the model files.
#pragma once

#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class CNURBS_Surface;

class VUZ_API CNURBS_Surface_Parser {
public:
    explicit CNURBS_Surface_Parser(CNURBS_Surface& surface) : m_surface(surface) {}
    ~CNURBS_Surface_Parser() {}

    // Writes the object at the stream's position and appends its index blocks.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    // Reads the object whose start block the stream is at, in the file's format version.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version);

    CNURBS_Surface& GetSurface() const { return m_surface; }

private:
    CNURBS_Surface& m_surface;
};

} // namespace VUZ
