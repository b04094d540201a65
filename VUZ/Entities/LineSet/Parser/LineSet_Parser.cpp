/*
 * Stores a line set as a data block followed by its communal blocks, and rebuilds it from them.
 * Writing and reading rely on the same record of start, end and normal, so a change to the layout
 * on one side must be made on the other.
 */
#include "VUZ/Entities/LineSet/Parser/LineSet_Parser.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/VUZ_VUVBlockIO.h"

#include <istream>
#include <ostream>

namespace VUZ {

namespace {

constexpr sVUV_ObjectCodes kCodes = VUV_CODES_LINESET;
constexpr uint32_t kData = 1;
// Three points of three 4-byte floats: 3 * 3 * 4 = 36. The read offsets 0, 12 and 24 follow from
// it.
constexpr int kLineBytes = 36;

unsigned char* StorePoint(unsigned char* p, const CPoint3f& q)
{
    p = vuv::Store(p, q.x);
    p = vuv::Store(p, q.y);
    return vuv::Store(p, q.z);
}

CPoint3f LoadPoint(const unsigned char* p)
{
    return CPoint3f(vuv::Load<float>(p), vuv::Load<float>(p + 4), vuv::Load<float>(p + 8));
}

} // namespace

void CLineSet_Parser::WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index) const
{
    static constexpr const char* kFunc = "VUZ::CLineSet_Parser::WriteVUV";
    vuv::AppendIndex(out, index, kCodes.start, kData, kFunc);
    const int n = m_lineSet.GetNumLines();
    vuv::CWriteBuffer data(out, kFunc);
    data.U32(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        const CLineSegment3f& line = m_lineSet.get_Lines(i);
        unsigned char* p = data.Room(kLineBytes);
        p = StorePoint(p, line.start);
        p = StorePoint(p, line.end);
        StorePoint(p, m_lineSet.get_Normals(i));
    }
    data.Finish();
    m_lineSet.ExportCommunalBlocks(out, index);
    vuv::AppendEnd(index, kCodes.end, kFunc);
}

void CLineSet_Parser::ReadVUV(std::istream& in, sVUV_IndexBlock& block) const
{
    static constexpr const char* kFunc = "VUZ::CLineSet_Parser::ReadVUV";
    auto onData = [&](const sVUV_IndexBlock& b) {
        // Returning false tells ReadObjectBlocks that the block was not handled here.
        if (b.kind != kData)
            return false;
        vuv::CBlockReader reader(in, b.offset, kFunc);
        const int n = reader.Count(kLineBytes);
        // Both arrays must have their size before the indexed setters below fill them.
        m_lineSet.CheckSpace(n);
        reader.ReadRecords(n, kLineBytes, [this](const unsigned char* p, int i) {
            // A new segment: colour and end values as for any segment read back.
            m_lineSet.set_Lines(i, CLineSegment3f(LoadPoint(p), LoadPoint(p + 12)));
            m_lineSet.set_Normals(i, LoadPoint(p + 24));
        });
        // A resize alone sends no change notice, so without this call cached extents could survive
        // the read, for example when the count is 0.
        m_lineSet.Cache.SetModified();
        return true;
    };
    vuv::ReadObjectBlocks(in, block, kCodes.end, m_lineSet, onData, kFunc);
}

} // namespace VUZ
