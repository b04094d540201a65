// Writes and reads one point set as an object of the VUV container: per section its points and
// the per-point arrays it holds, then the communal blocks.
#pragma once

#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/VUZ_VUVIndexBlock.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>
#include <iosfwd>

namespace VUZ {

class CPointSet_Section;

class VUZ_API CPointSet_Parser : private CEntity_Family<CPointSet_Support> {
public:
    using CEntity_Family::CEntity_Family;
    ~CPointSet_Parser() {}

    // Appends the object's data blocks at the stream's position and its index blocks, end block
    // included, to the index list.
    void WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index);
    // Reads the object whose start block the stream is at, up to and including its end block.
    void ReadVUV(std::istream& in, sVUV_IndexBlock& block);

private:
    // Each reads one data block of its kind into the section; 0 on success, or throws.
    int32_t ImportPointSetPts(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetNms(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetErr(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetCUV(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetCol(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetCPt(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetCNm(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetInd(std::istream& in, CPointSet_Section* section);
    int32_t ImportPointSetVel(std::istream& in, CPointSet_Section* section);
};

} // namespace VUZ
