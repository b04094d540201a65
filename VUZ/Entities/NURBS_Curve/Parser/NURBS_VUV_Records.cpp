/*
 * Converts knots and control points between the curve's structures and four-byte floats, and tests
 * header counts before they are used for sizing. Doubles are narrowed on writing, so a value such
 * as 0.1 comes back slightly changed.
 */
#include "VUZ/Entities/NURBS_Curve/Parser/NURBS_VUV_Records.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotVector.h"
#include "VUZ/Types/VUZ_CtrlPoint.h"

#include <climits>

namespace VUZ::vuv {

void PutKnots(CWriteBuffer& buffer, const CNURBS_KnotVector& knots, const char* function)
{
    const int n = knots.Count();
    if (n == 0)
        detail::ThrowPlain(ZPK_NULL_PARAMETER, function, VUZ_SOURCE_FILE, __LINE__, VUZ_SOURCE_STAMP);
    for (int i = 0; i < n; ++i)
        buffer.F32(static_cast<float>(knots[i]));
}

void PutCtrlRecord(CWriteBuffer& buffer, const CCtrlPoint& c)
{
    unsigned char* p = buffer.Room(kCtrlRecordBytes);
    p = Store(p, static_cast<float>(c.get_x()));
    p = Store(p, static_cast<float>(c.get_y()));
    p = Store(p, static_cast<float>(c.get_z()));
    Store(p, static_cast<float>(c.get_w()));
}

void ReadKnots(CBlockReader& reader, CNURBS_KnotVector& knots)
{
    // The count comes from the vector and not from the stream, so the caller must have sized it
    // first.
    reader.ReadRecords(knots.Count(), 4,
                       [&knots](const unsigned char* p, int i) { knots.Set(i, static_cast<double>(Load<float>(p))); });
}

CCtrlPoint CtrlFromRecord(const unsigned char* r)
{
    return CCtrlPoint(Load<float>(r), Load<float>(r + 4), Load<float>(r + 8), Load<float>(r + 12));
}

bool DirectionFits(int64_t upper, int64_t order)
{
    const int64_t n = upper + 1;
    // With order at least 1 and n at least order, a negative upper index fails too. Upper 4 with
    // order 4 gives n = 5 and 9 knots, which fits. The 64-bit parameters keep upper + 1 from
    // overflowing.
    return order >= 1 && n >= order && n + order <= INT_MAX;
}

void WarnUnsupportedFormat() { Output.Warning("Unsupported VUV format."); }

} // namespace VUZ::vuv
