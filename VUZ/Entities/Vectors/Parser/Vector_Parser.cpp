/*
 * Stores a vector as one data block plus the communal blocks, and restores it from them. WriteVUV
 * and ReadVUV must agree on field order and width, as the block carries no field names. The index
 * entries connect the two: the reader picks the data block by its kind and seeks it by its offset.
 */
#include "VUZ/Entities/Vectors/Parser/Vector_Parser.h"

#include "VUZ/Entities/VUZ_VUVBlockIO.h"
#include "VUZ/Entities/Vectors/Vector.h"

#include <istream>
#include <ostream>

namespace VUZ {

namespace {

constexpr sVUV_ObjectCodes kCodes = VUV_CODES_VECTOR;
constexpr uint32_t kData = 1;
// Seven doubles take bytes 0 to 55, the annotate flag byte 56 and the float scale bytes 57 to 60.
constexpr int kDataBytes = 61; // packed: the display scale starts at byte 57

} // namespace

void CVector_Parser::WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index) const
{
    static constexpr const char* kFunc = "VUZ::CVector_Parser::WriteVUV";
    vuv::AppendIndex(out, index, kCodes.start, kData, kFunc);
    vuv::CWriteBuffer data(out, kFunc);
    for (const CPoint3d* p : {&m_vector.GetOrigin(), &m_vector.GetDirection()}) {
        data.F64(p->x);
        data.F64(p->y);
        data.F64(p->z);
    }
    data.F64(m_vector.GetMagnitude());
    data.U8(m_vector.IsAnnotated() ? 1 : 0);
    data.F32(m_vector.GetViewScale());
    // The data block is finished before the communal blocks, which go to the same stream.
    data.Finish();
    m_vector.ExportCommunalBlocks(out, index);
    vuv::AppendEnd(index, kCodes.end, kFunc);
}

void CVector_Parser::ReadVUV(std::istream& in, sVUV_IndexBlock& block) const
{
    static constexpr const char* kFunc = "VUZ::CVector_Parser::ReadVUV";
    auto onData = [&](const sVUV_IndexBlock& b) {
        // Blocks of another kind are declined here, which leaves them to ReadObjectBlocks.
        if (b.kind != kData)
            return false;
        unsigned char d[kDataBytes];
        {
            // The whole block is read into d before a field is set, so an exception from the read
            // leaves the geometry as it was.
            vuv::CBlockReader reader(in, b.offset, kFunc);
            reader.Read(d, kDataBytes);
        }
        // Taken as stored: the direction is not normalised again.
        m_vector.m_Origin = CPoint3d(vuv::Load<double>(d), vuv::Load<double>(d + 8), vuv::Load<double>(d + 16));
        m_vector.m_Direction = CPoint3d(vuv::Load<double>(d + 24), vuv::Load<double>(d + 32), vuv::Load<double>(d + 40));
        m_vector.m_dMagnitude = vuv::Load<double>(d + 48);
        m_vector.Annotate(d[56] != 0);
        m_vector.SetViewScale(vuv::Load<float>(d + 57));
        return true;
    };
    vuv::ReadObjectBlocks(in, block, kCodes.end, m_vector, onData, kFunc);
}

} // namespace VUZ
