/*
 * Turns a point set into VUV blocks and back. WriteVUV emits a points block per section followed
 * by the arrays that section holds, then the communal blocks and the end entry. ReadVUV depends on
 * that order: a points block opens a new section, and later array blocks attach to the section at
 * the tail. The Import methods share ImportKind, which reads an array, sizes the section and
 * stores the elements through the section's setters.
 */
#include "VUZ/Entities/PointSet/Parser/PointSet_Parser.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_VUVBlockIO.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <istream>
#include <ostream>

namespace VUZ {

namespace {

constexpr sVUV_ObjectCodes kCodes = VUV_CODES_POINTSET;

// These numbers are stored in files and matched again in ReadVUV, so changing one makes existing
// files unreadable or lets a block land in the wrong array.
enum : uint32_t {
    KIND_PTS = 1,
    KIND_NMS = 2,
    KIND_ERR = 3,
    KIND_CUV = 4,
    KIND_COL = 5,
    KIND_CPT = 8,
    KIND_CNM = 9,
    KIND_IND = 16,
    KIND_VEL = 17,
};

static_assert(sizeof(CPoint3f) == 12 && sizeof(CPoint2f) == 8 && sizeof(int) == 4,
              "the array binary form of the point kinds is their packed fields");

// Reads one array block into a temporary, sizes every kind of the section (this one included) to
// its count and stores the elements.
template <class T, class Set>
int32_t ImportKind(std::istream& in, CPointSet_Section* section, unsigned long mask, Set set)
{
    // The element count is known only once the block has been read, which is why the data goes
    // through a temporary and not straight into the section.
    CZPK_Array<T> read;
    read.Import(in);
    const int n = read.Count();
    // Has to come before the loop, because set writes by index up to n - 1.
    section->CheckSpace(n, mask);
    for (int i = 0; i < n; ++i)
        set(*section, i, read[i]);
    return 0;
}

// The index entry is made before the array is exported, while the stream still stands at the
// block's first byte; the reader later opens the block at the offset held in that entry.
template <class A>
void WriteBlock(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index, uint32_t code, uint32_t kind, const A& array)
{
    vuv::AppendIndex(out, index, code, kind, "VUZ::CPointSet_Parser::WriteVUV");
    array.Export(out);
}

} // namespace

// Two sections with normals give the kinds 1, 2, 1, 2, then the communal blocks and the end entry.
// Only the very first block carries the start code; the others carry 0.
void CPointSet_Parser::WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index)
{
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        // Written even when the section has no points, unlike the optional arrays below. Skipping
        // it would lose the section, and its arrays would attach to the section before it when
        // read.
        WriteBlock(out, index, s == 0 ? kCodes.start : 0, KIND_PTS, section.GetPtsArray());
        if (section.GetNmsArray().Count())
            WriteBlock(out, index, 0, KIND_NMS, section.GetNmsArray());
        if (section.GetCPtArray().Count())
            WriteBlock(out, index, 0, KIND_CPT, section.GetCPtArray());
        if (section.GetCNmArray().Count())
            WriteBlock(out, index, 0, KIND_CNM, section.GetCNmArray());
        if (section.GetCUVArray().Count())
            WriteBlock(out, index, 0, KIND_CUV, section.GetCUVArray());
        if (section.GetColArray().Count())
            WriteBlock(out, index, 0, KIND_COL, section.GetColArray());
        if (section.GetErrArray().Count())
            WriteBlock(out, index, 0, KIND_ERR, section.GetErrArray());
        if (section.GetIndArray().Count())
            WriteBlock(out, index, 0, KIND_IND, section.GetIndArray());
        if (section.GetVelArray().Count())
            WriteBlock(out, index, 0, KIND_VEL, section.GetVelArray());
        // Checked once per section, so a failed stream is noticed before further sections are
        // written.
        vuv::CheckWritten(out, "VUZ::CPointSet_Parser::WriteVUV");
    }
    // Remembers where the communal entries will begin, so the first of them can be given the start
    // code below. The index may be null, and then there is nothing to patch.
    const int communal = index ? index->Count() : 0;
    m_pointSet.ExportCommunalBlocks(out, index);
    // Without sections the first communal block opens the object, so the reader still finds it.
    if (m_pointSet.GetNumSec() == 0 && index && index->Count() > communal)
        (*index)[communal].code = kCodes.start;
    vuv::AppendEnd(index, kCodes.end, "VUZ::CPointSet_Parser::WriteVUV");
}

// ReadObjectBlocks walks the object's blocks up to the end code and offers them to onData. A true
// result means the block was dealt with here; false leaves it to the shared handling.
void CPointSet_Parser::ReadVUV(std::istream& in, sVUV_IndexBlock& block)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Parser::ReadVUV";
    using Import = int32_t (CPointSet_Parser::*)(std::istream&, CPointSet_Section*);
    auto onData = [&](const sVUV_IndexBlock& b) {
        if (b.kind == KIND_PTS) {
            // Starts with zero points and is attached to m_pointSet by its constructor, so the set
            // owns it and no delete appears here. ImportKind sizes it once the count is known.
            CPointSet_Section* section = new CPointSet_Section(0, PTS_DATA_PTS, &m_pointSet, nullptr);
            vuv::CBlockReader reader(in, b.offset, kFunc);
            ImportPointSetPts(reader.Stream(), section);
            return true;
        }
        // The switch picks the importer together with its warning, so the search for a section and
        // the opening of the block are written once for the eight optional kinds.
        Import import = nullptr;
        const char* missing = nullptr;
        switch (b.kind) {
        case KIND_NMS:
            import = &CPointSet_Parser::ImportPointSetNms;
            missing = "No points prior to normals in VUV file";
            break;
        case KIND_ERR:
            import = &CPointSet_Parser::ImportPointSetErr;
            missing = "No points prior to errors in VUV file";
            break;
        case KIND_CUV:
            import = &CPointSet_Parser::ImportPointSetCUV;
            missing = "No points prior to closest UVs in VUV file";
            break;
        case KIND_COL:
            import = &CPointSet_Parser::ImportPointSetCol;
            missing = "No points prior to colours in VUV file";
            break;
        case KIND_CPT:
            import = &CPointSet_Parser::ImportPointSetCPt;
            missing = "No points prior to closest points in VUV file";
            break;
        case KIND_CNM:
            import = &CPointSet_Parser::ImportPointSetCNm;
            missing = "No points prior to closest normals in VUV file";
            break;
        case KIND_IND:
            import = &CPointSet_Parser::ImportPointSetInd;
            missing = "No points prior to indexes in VUV file";
            break;
        case KIND_VEL:
            import = &CPointSet_Parser::ImportPointSetVel;
            missing = "No points prior to velocities in VUV file";
            break;
        default: return false; // communal kinds, kind 0 and kinds no writer produces (7 is a name)
        }
        // The tail is the section opened by the latest points block, so the order of the blocks
        // decides which section an array belongs to.
        CPointSet_Section* section = m_pointSet.GetTail();
        if (!section) {
            Output.Warning(missing);
            // An array without a section is skipped but still counts as handled, so reading goes
            // on with the next block.
            return true;
        }
        vuv::CBlockReader reader(in, b.offset, kFunc);
        (this->*import)(reader.Stream(), section);
        return true;
    };
    // onData captures locals by reference, which is fine because it is used during this call.
    vuv::ReadObjectBlocks(in, block, kCodes.end, m_pointSet, onData, kFunc);
}

// The nine importers differ only in element type, data mask and setter. The mask and setter must
// name the same array, or CheckSpace makes room in one while the loop writes another.
int32_t CPointSet_Parser::ImportPointSetPts(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetPts")
    return ImportKind<CPoint3f>(in, section, PTS_DATA_PTS,
                                [](CPointSet_Section& s, int i, const CPoint3f& v) { s.set_Pts(i, v); });
    VUZ_FRAME_END
}

int32_t CPointSet_Parser::ImportPointSetNms(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetNms")
    return ImportKind<CPoint3f>(in, section, PTS_DATA_NMS,
                                [](CPointSet_Section& s, int i, const CPoint3f& v) { s.set_Nms(i, v); });
    VUZ_FRAME_END
}

// Errors are doubles, not points. The element type has to match what WriteVUV exports from
// GetErrArray, since the block is read back as an array of T.
int32_t CPointSet_Parser::ImportPointSetErr(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetErr")
    return ImportKind<double>(in, section, PTS_DATA_ERR,
                              [](CPointSet_Section& s, int i, const double& v) { s.set_Err(i, v); });
    VUZ_FRAME_END
}

// Parameters are two floats, 8 bytes per element, against 12 for the point kinds.
int32_t CPointSet_Parser::ImportPointSetCUV(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetCUV")
    return ImportKind<CPoint2f>(in, section, PTS_DATA_CUV,
                                [](CPointSet_Section& s, int i, const CPoint2f& v) { s.set_CUV(i, v); });
    VUZ_FRAME_END
}

int32_t CPointSet_Parser::ImportPointSetCol(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetCol")
    return ImportKind<CPoint3f>(in, section, PTS_DATA_COL,
                                [](CPointSet_Section& s, int i, const CPoint3f& v) { s.set_Col(i, v); });
    VUZ_FRAME_END
}

int32_t CPointSet_Parser::ImportPointSetCPt(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetCPt")
    return ImportKind<CPoint3f>(in, section, PTS_DATA_CPT,
                                [](CPointSet_Section& s, int i, const CPoint3f& v) { s.set_CPt(i, v); });
    VUZ_FRAME_END
}

int32_t CPointSet_Parser::ImportPointSetCNm(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetCNm")
    return ImportKind<CPoint3f>(in, section, PTS_DATA_CNM,
                                [](CPointSet_Section& s, int i, const CPoint3f& v) { s.set_CNm(i, v); });
    VUZ_FRAME_END
}

// Indexes are stored as 4-byte ints; the static_assert above stops the build where int has another
// size.
int32_t CPointSet_Parser::ImportPointSetInd(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetInd")
    return ImportKind<int>(in, section, PTS_DATA_IND,
                           [](CPointSet_Section& s, int i, const int& v) { s.set_Ind(i, v); });
    VUZ_FRAME_END
}

int32_t CPointSet_Parser::ImportPointSetVel(std::istream& in, CPointSet_Section* section)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Parser::ImportPointSetVel")
    return ImportKind<double>(in, section, PTS_DATA_VEL,
                              [](CPointSet_Section& s, int i, const double& v) { s.set_Vel(i, v); });
    VUZ_FRAME_END
}

} // namespace VUZ
