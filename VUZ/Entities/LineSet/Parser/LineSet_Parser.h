// Writes and reads one line set as an object of the VUV container: the line count, then per line
// its start point, end point and normal in floats, then the communal blocks. Segment colours and
// per-end values are not stored.
#pragma once

#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class CLineSet;

class VUZ_API CLineSet_Parser {
public:
    explicit CLineSet_Parser(CLineSet& lineSet) : m_lineSet(lineSet) {}
    ~CLineSet_Parser() {}

    // Writes the object at the stream's position and appends its index blocks.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    // Reads the object whose start block the stream is at, up to and including its end block.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block);

private:
    CLineSet& m_lineSet;
};

} // namespace VUZ
