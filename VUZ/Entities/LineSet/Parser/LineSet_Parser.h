// Writes and reads one line set as an object of the VUV container: the line count, then per line
// its start point, end point and normal in floats, then the communal blocks. Segment colours and
// per-end values are not stored.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class VUZ_API CLineSet_Parser : private CEntity_Family<CLineSet_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CLineSet_Parser() {}

    // Writes the object at the stream's position and appends its index blocks.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index) const;
    // Reads the object whose start block the stream is at, up to and including its end block.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block) const;
};

} // namespace VUZ
