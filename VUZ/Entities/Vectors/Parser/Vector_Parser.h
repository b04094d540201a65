// Writes and reads one vector as an object of the VUV container: origin, direction, magnitude,
// annotate flag and view scale, then the communal blocks.
#pragma once

#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class CVector;

class VUZ_API CVector_Parser {
public:
    explicit CVector_Parser(CVector& vector) : m_vector(vector) {}
    ~CVector_Parser() {}

    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block);

private:
    CVector& m_vector;
};

} // namespace VUZ
