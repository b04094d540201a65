// The pieces the curve and surface objects of the VUV container share: knot vectors as floats,
// control points as four-float records, and the size checks of a header read from a file.
#pragma once

#include "VUZ/Entities/VUZ_VUVBlockIO.h"
#include "VUZ/Misc/VUZ_Export.h"

#include <cstdint>
#include <vector>

namespace VUZ {

class CCtrlPoint;
class CNURBS_KnotVector;

namespace vuv {

constexpr int kCtrlRecordBytes = 16;

// The knots rounded to single precision. No knots: ZPK_NULL_PARAMETER, as taking an empty array gives.
VUZ_API void PutKnots(CWriteBuffer& buffer, const CNURBS_KnotVector& knots, const char* function);
// x, y, z, w (weighted, as held) rounded to single precision.
VUZ_API void PutCtrlRecord(CWriteBuffer& buffer, const CCtrlPoint& p);
// Knot i of the vector from the next float, widened, for every knot the vector holds.
VUZ_API void ReadKnots(CBlockReader& reader, CNURBS_KnotVector& knots);
VUZ_API CCtrlPoint CtrlFromRecord(const unsigned char* record);

// A direction of a header read from a file: control count upper + 1 of at least the order, order
// at least 1, counts within 32 bits. The knots then number count + order.
VUZ_API bool DirectionFits(int64_t upper, int64_t order);

// "Unsupported VUV format." on the warning channel.
VUZ_API void WarnUnsupportedFormat();

// The data record of a curve or surface object: read by the parser's reader of the container's
// format version at the record's offset; a version the parsers do not know is skipped with a
// warning. False for records of other kinds.
template <class Parser>
bool ReadVersionedData(std::istream& in, const sVUV_IndexBlock& b, int version, Parser& parser, const char* function)
{
    if (b.kind != 1)
        return false;
    if (version < 1 || version > 3) {
        WarnUnsupportedFormat();
        return true;
    }
    CBlockReader at(in, b.offset, function);
    if (version == 1)
        parser.ReadVUV_v1(at.Stream());
    else if (version == 2)
        parser.ReadVUV_v2(at.Stream());
    else
        parser.ReadVUV_v3(at.Stream());
    return true;
}

} // namespace vuv
} // namespace VUZ
