// Writes and reads one NURBS curve as an object of the VUV container. The block layout and the
// readers of the format versions belong to the model files.
#pragma once

#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <iosfwd>

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Parser {
public:
    explicit CNURBS_Curve_Parser(CNURBS_Curve& curve) : m_curve(curve) {}
    ~CNURBS_Curve_Parser() {}

    // Writes the object at the stream's position and appends its index blocks.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    // Reads the object whose start block the stream is at, in the file's format version.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version);

    CNURBS_Curve& GetCurve() const { return m_curve; }

private:
    CNURBS_Curve& m_curve;
};

} // namespace VUZ
