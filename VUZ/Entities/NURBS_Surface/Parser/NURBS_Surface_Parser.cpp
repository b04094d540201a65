/*
 * Turns a surface into its stream form and back. WriteVUV emits a start index, the header, knots
 * and points, then the communal blocks and an end index. ReadVUV walks the object's blocks and has
 * the data block read according to the format version; the per-version methods share
 * ReadSurfaceBlock, which learns from a table of offsets where the header fields lie. Reader and
 * writer must agree on the field order and on u running fastest.
 */
#include "VUZ/Entities/NURBS_Surface/Parser/NURBS_Surface_Parser.h"

#include "VUZ/Entities/NURBS_Curve/Parser/NURBS_VUV_Records.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"

#include <istream>
#include <ostream>

namespace VUZ {

namespace {

constexpr sVUV_ObjectCodes kCodes = VUV_CODES_SURFACE;
constexpr uint32_t kData = 1;
// Four 4-byte integers, five flag bytes, three bytes of padding and four floats: 16 + 5 + 3 + 16 =
// 40, a sum WriteVUV must keep.
constexpr int kHeaderV3 = 40;
constexpr int kHeaderV12 = 192;

// Where a version's header keeps the fields the reader takes; fit < 0: no fit parameters.
struct sSurfaceHeaderForm {
    int bytes;
    int upperU, upperV, orderU, orderV, flags, fit;
};
constexpr sSurfaceHeaderForm kFormV12{kHeaderV12, 52, 56, 60, 64, 68, 144};
constexpr sSurfaceHeaderForm kFormV3{kHeaderV3, 0, 4, 8, 12, 16, -1};

void ReadSurfaceBlock(std::istream& in, CNURBS_Surface& s, const sSurfaceHeaderForm& form)
{
    // Errors carry the ReadVUV name whichever per-version method was called.
    static constexpr const char* kFunc = "VUZ::CNURBS_Surface_Parser::ReadVUV";
    vuv::CBlockReader reader(in, kFunc);
    // Sized for the larger header, so it holds either form.
    unsigned char h[kHeaderV12];
    reader.Read(h, form.bytes);
    const int32_t upperU = vuv::Load<int32_t>(h + form.upperU);
    const int32_t upperV = vuv::Load<int32_t>(h + form.upperV);
    const int32_t orderU = vuv::Load<int32_t>(h + form.orderU);
    const int32_t orderV = vuv::Load<int32_t>(h + form.orderV);
    // Checked before the surface changes: knots and control net must be in the stream.
    if (!vuv::DirectionFits(upperU, orderU) || !vuv::DirectionFits(upperV, orderV))
        reader.Refuse();
    // Widened before adding 1, so an upper index of INT32_MAX cannot overflow. In the test below
    // the product comes first and keeps the record number within int; a 4 x 4 net of order 4 then
    // needs 4 * (8 + 8) = 64 knot bytes plus 16 control records left in the stream.
    const int64_t nu = static_cast<int64_t>(upperU) + 1;
    const int64_t nv = static_cast<int64_t>(upperV) + 1;
    if (nu * nv > INT32_MAX || 4 * (nu + orderU + nv + orderV) + vuv::kCtrlRecordBytes * nu * nv > reader.Left())
        reader.Refuse();
    const unsigned char* f = h + form.flags;
    s.SetClosedU(f[0] != 0);
    s.SetClosedV(f[1] != 0);
    s.SetNonRational(f[2] != 0);
    s.SetPeriodicInU(f[3] != 0);
    s.SetPeriodicInV(f[4] != 0);
    // The five fit values are doubles in the stream and are narrowed to float for the surface. A
    // version 3 block leaves the surface's present values alone.
    if (form.fit >= 0) {
        const unsigned char* fit = h + form.fit;
        s.SetAlpha(static_cast<float>(vuv::Load<double>(fit)));
        s.SetBeta(static_cast<float>(vuv::Load<double>(fit + 8)));
        s.SetGamma(static_cast<float>(vuv::Load<double>(fit + 16)));
        s.SetDelta(static_cast<float>(vuv::Load<double>(fit + 24)));
        s.SetOmega(static_cast<float>(vuv::Load<double>(fit + 32)));
    }
    // Gives the knot vectors their lengths. ReadKnots receives only the reader and the vector, so
    // this must come first.
    s.CheckSpace(static_cast<unsigned>(nu), static_cast<unsigned>(nv), static_cast<unsigned>(orderU),
                 static_cast<unsigned>(orderV));
    vuv::ReadKnots(reader, s.GetKnotVectorU());
    vuv::ReadKnots(reader, s.GetKnotVectorV());
    // Record nu v + u is the control point (u, v).
    const int rowLength = static_cast<int>(nu);
    reader.ReadRecords(nu * nv, vuv::kCtrlRecordBytes, [&s, rowLength](const unsigned char* r, int i) {
        // With rows of 4, record 6 goes to u = 6 % 4 = 2 and v = 6 / 4 = 1.
        s.set_CtrlPts(i % rowLength, i / rowLength, vuv::CtrlFromRecord(r));
    });
}

} // namespace

void CNURBS_Surface_Parser::WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Surface_Parser::WriteVUV";
    const CNURBS_Surface& s = m_surface;
    const bool hasU = s.GetNumKnotsU() > 0, hasV = s.GetNumKnotsV() > 0;
    // A surface without knots is written as the reader takes it: an object without a data block.
    if (!hasU || !hasV) {
        vuv::AppendIndex(out, index, kCodes.start, 0, kFunc);
        m_surface.ExportCommunalBlocks(out, index);
        vuv::AppendEnd(index, kCodes.end, kFunc);
        return;
    }
    vuv::AppendIndex(out, index, kCodes.start, kData, kFunc);
    vuv::CWriteBuffer header(out, kFunc);
    header.I32(s.GetUpperIndexU());
    header.I32(s.GetUpperIndexV());
    header.I32(s.GetOrderU());
    header.I32(s.GetOrderV());
    header.U8(s.IsClosedU() ? 1 : 0);
    header.U8(s.IsClosedV() ? 1 : 0);
    header.U8(s.IsNonRational() ? 1 : 0);
    header.U8(s.IsPeriodicInU() ? 1 : 0);
    header.U8(s.IsPeriodicInV() ? 1 : 0);
    header.Zeros(3);
    // The reader takes nothing from these four floats, but they count towards the header's 40
    // bytes.
    header.F32(hasU ? static_cast<float>(s.GetStartU()) : 0.0f);
    header.F32(hasU ? static_cast<float>(s.GetEndU()) : 0.0f);
    header.F32(hasV ? static_cast<float>(s.GetStartV()) : 0.0f);
    header.F32(hasV ? static_cast<float>(s.GetEndV()) : 0.0f);
    header.Finish();

    const int nu = s.GetNumCtrlU(), nv = s.GetNumCtrlV();
    vuv::CWriteBuffer data(out, kFunc);
    vuv::PutKnots(data, s.GetKnotVectorU(), kFunc);
    vuv::PutKnots(data, s.GetKnotVectorV(), kFunc);
    for (int v = 0; v < nv; ++v)
        for (int u = 0; u < nu; ++u)
            vuv::PutCtrlRecord(data, s.get_CtrlPts(u, v));
    // Finished before ExportCommunalBlocks writes to the same stream, so that the blocks stay in
    // order.
    data.Finish();

    m_surface.ExportCommunalBlocks(out, index);
    vuv::AppendEnd(index, kCodes.end, kFunc);
}

void CNURBS_Surface_Parser::ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Surface_Parser::ReadVUV";
    // Captures by reference, so it may only be called while ReadVUV runs. Passing *this gives
    // ReadVersionedData access to the per-version readers.
    auto onData = [&](const sVUV_IndexBlock& b) { return vuv::ReadVersionedData(in, b, version, *this, kFunc); };
    vuv::ReadObjectBlocks(in, block, kCodes.end, m_surface, onData, kFunc);
}

// Versions 1 and 2 lay the fields the reader takes out alike.
void CNURBS_Surface_Parser::ReadVUV_v1(std::istream& in) { ReadSurfaceBlock(in, m_surface, kFormV12); }
void CNURBS_Surface_Parser::ReadVUV_v2(std::istream& in) { ReadSurfaceBlock(in, m_surface, kFormV12); }
void CNURBS_Surface_Parser::ReadVUV_v3(std::istream& in) { ReadSurfaceBlock(in, m_surface, kFormV3); }

} // namespace VUZ
