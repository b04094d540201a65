// Writes and reads one vector as an object of the VUV container: origin, direction, magnitude,
// annotate flag and view scale, then the communal blocks.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class VUZ_API CVector_Parser : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CVector_Parser() {}

    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index) const;
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block) const;
};

} // namespace VUZ
