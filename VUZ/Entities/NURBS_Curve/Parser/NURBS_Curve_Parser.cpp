/*
 * Turns one curve into a container object and back. Writing puts a start entry in the index, then
 * a 32-byte header, the knots and the control records, then the communal blocks and the end entry.
 * Reading walks the object's blocks and passes the data record to the reader for the given
 * version. The three versions share one routine and differ only in a table of header offsets.
 */
#include "VUZ/Entities/NURBS_Curve/Parser/NURBS_Curve_Parser.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/Parser/NURBS_VUV_Records.h"

#include <istream>
#include <ostream>

namespace VUZ {

namespace {

constexpr sVUV_ObjectCodes kCodes = VUV_CODES_CURVE;
// ReadVersionedData recognises the data record by comparing its kind with a literal 1, so the two
// must stay equal.
constexpr uint32_t kData = 1;
constexpr int kHeaderV3 = 32;

// Where a version's header keeps the fields the reader takes.
struct sCurveHeaderForm {
    // Header length; the fields below are byte offsets from the header's start.
    int bytes;
    int upper, order, closed, nonRational, periodic;
};
constexpr sCurveHeaderForm kFormV1{68, 12, 16, 21, 22, 23};
constexpr sCurveHeaderForm kFormV2{64, 12, 16, 21, 22, 23};
constexpr sCurveHeaderForm kFormV3{kHeaderV3, 0, 4, 9, 10, 11};

void ReadCurveBlock(std::istream& in, CNURBS_Curve& curve, const sCurveHeaderForm& form)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Parser::ReadVUV";
    vuv::CBlockReader reader(in, kFunc);
    // Sized for the longest form, version 1 with 68 bytes; a longer form needs a larger buffer.
    unsigned char h[68];
    reader.Read(h, form.bytes);
    const int32_t upper = vuv::Load<int32_t>(h + form.upper);
    const int32_t order = vuv::Load<int32_t>(h + form.order);
    // Checked before the curve changes: the knots and the control records must be in the stream.
    if (!vuv::DirectionFits(upper, order))
        reader.Refuse();
    const int64_t n = static_cast<int64_t>(upper) + 1;
    // Four bytes for each of the n + order knots and 16 for each control point, in 64-bit
    // arithmetic so that large counts cannot wrap. A cubic with 5 control points needs 4 * 9 + 16
    // * 5 = 116 bytes.
    if (4 * (n + order) + vuv::kCtrlRecordBytes * n > reader.Left())
        reader.Refuse();
    curve.SetClosed(h[form.closed] != 0);
    curve.SetNonRational(h[form.nonRational] != 0);
    curve.SetPeriodic(h[form.periodic] != 0);
    // Must come before the knots are read: ReadKnots takes as many floats as the vector holds at
    // that moment.
    curve.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(order));
    vuv::ReadKnots(reader, curve.GetKnotVector());
    reader.ReadRecords(n, vuv::kCtrlRecordBytes,
                       [&curve](const unsigned char* r, int i) { curve.set_CtrlPts(i, vuv::CtrlFromRecord(r)); });
}

} // namespace

void CNURBS_Curve_Parser::WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Parser::WriteVUV";
    const bool hasKnots = m_curve.GetNumKnots() > 0;
    // A curve without knots is written as the reader takes it: an object without a data block.
    if (!hasKnots) {
        // PutKnots throws for an empty vector, so this case returns before reaching it, still
        // closing the object with its end entry.
        vuv::AppendIndex(out, index, kCodes.start, 0, kFunc);
        m_curve.ExportCommunalBlocks(out, index);
        vuv::AppendEnd(index, kCodes.end, kFunc);
        return;
    }
    vuv::AppendIndex(out, index, kCodes.start, kData, kFunc);
    vuv::CWriteBuffer header(out, kFunc);
    header.I32(m_curve.GetUpperIndex());
    header.I32(m_curve.GetOrder());
    header.U8(0);
    header.U8(m_curve.IsClosed() ? 1 : 0);
    header.U8(m_curve.IsNonRational() ? 1 : 0);
    header.U8(m_curve.IsPeriodic() ? 1 : 0);
    // The reader takes neither of these two floats; after loading, the range follows from the
    // knots.
    header.F32(hasKnots ? static_cast<float>(m_curve.GetStartU()) : 0.0f);
    header.F32(hasKnots ? static_cast<float>(m_curve.GetEndU()) : 0.0f);
    // Two integers, four flag bytes and two floats make 20 bytes; 12 zeros fill up the 32 that
    // kFormV3 expects.
    header.Zeros(12);
    header.Finish();

    vuv::CWriteBuffer data(out, kFunc);
    vuv::PutKnots(data, m_curve.GetKnotVector(), kFunc);
    for (int i = 0; i < m_curve.GetNumCtrl(); ++i)
        vuv::PutCtrlRecord(data, m_curve.get_CtrlPts(i));
    data.Finish();

    m_curve.ExportCommunalBlocks(out, index);
    vuv::AppendEnd(index, kCodes.end, kFunc);
}

void CNURBS_Curve_Parser::ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Parser::ReadVUV";
    // False for records of another kind; true for a data record, even one skipped because its
    // version is unknown.
    auto onData = [&](const sVUV_IndexBlock& b) { return vuv::ReadVersionedData(in, b, version, *this, kFunc); };
    vuv::ReadObjectBlocks(in, block, kCodes.end, m_curve, onData, kFunc);
}

// ReadVersionedData calls these three by name, so each version needs its own member.
void CNURBS_Curve_Parser::ReadVUV_v1(std::istream& in) { ReadCurveBlock(in, m_curve, kFormV1); }
void CNURBS_Curve_Parser::ReadVUV_v2(std::istream& in) { ReadCurveBlock(in, m_curve, kFormV2); }
void CNURBS_Curve_Parser::ReadVUV_v3(std::istream& in) { ReadCurveBlock(in, m_curve, kFormV3); }

} // namespace VUZ
