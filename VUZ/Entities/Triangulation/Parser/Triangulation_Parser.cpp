#include "VUZ/Entities/Triangulation/Parser/Triangulation_Parser.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_VUVBlockIO.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <istream>
#include <ostream>
#include <vector>

namespace VUZ {

namespace {

constexpr uint32_t kStart = 3;
constexpr uint32_t kEnd = 4;

enum : uint32_t {
    KIND_POINTS = 1,
    KIND_TRIANGLES = 2,
    KIND_NEIGHBOURS = 3,
    KIND_PTS_TO_PTS = 4,
    KIND_PTS_TO_TRIS = 5,
    KIND_ERRORS = 6,
    KIND_ERROR_SCALE = 7,
    KIND_STATUS = 8,
    KIND_VERTEX_DATA = 16,
    KIND_TYPE = 17,
};

constexpr int kVertexRecordBytes = 28;

bool IsOwnKind(uint32_t kind) { return (kind >= KIND_POINTS && kind <= KIND_STATUS) || kind == KIND_VERTEX_DATA || kind == KIND_TYPE; }

int32_t NeighbourRef(const CTriangulation& t, const CTriangle* n) { return n ? t.Analyse.GetTriangleIndex(n) : -1; }

// A per-triangle block of 32-bit words: the count, then one word a triangle.
template <class Word>
void WritePerTriangle(std::ostream& out, const CTriangulation& t, Word word, const char* function)
{
    const int n = t.GetNumTris();
    vuv::CWriteBuffer buffer(4 + 4 * static_cast<std::size_t>(n));
    buffer.U32(static_cast<uint32_t>(n));
    unsigned char* p = buffer.Grow(4 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        p = vuv::Store<int32_t>(p, word(t.get_Tris(i)));
    buffer.WriteTo(out, function);
}

// Reads a block of `bytes` whose count has been checked already.
std::vector<unsigned char> ReadBytes(vuv::CBlockReader& reader, int64_t bytes)
{
    if (bytes > reader.Left())
        reader.Refuse();
    std::vector<unsigned char> data(static_cast<std::size_t>(bytes));
    reader.Read(data.data(), bytes);
    return data;
}

// A new point count that drops points the triangles may use would leave their corners dangling.
void CheckPointResize(vuv::CBlockReader& reader, const CTriangulation& t, int n)
{
    if (t.GetNumTris() > 0 && n < t.GetNumPts())
        reader.Refuse();
}

// Sends the array notice once after a bulk store without notices.
void NotifyPoints(CTriangulation& t)
{
    if (t.GetNumPts() > 0)
        t.set_Pts(0, CPoint3f(t.get_Pts(0)));
}

} // namespace

void CTriangulation_Parser::WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index)
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Parser::WriteVUV";
    CTriangulation* t = &m_triangulation;
    vuv::AppendIndex(out, index, kStart, KIND_POINTS, kFunc);
    ExportTriangulationPointData(out, t);
    vuv::AppendIndex(out, index, 0, KIND_TRIANGLES, kFunc);
    ExportTriangulationTriangleData(out, t);
    vuv::AppendIndex(out, index, 0, KIND_NEIGHBOURS, kFunc);
    ExportTriangulationTriToTriData(out, t);
    if (t->get_Error()) {
        vuv::AppendIndex(out, index, 0, KIND_ERRORS, kFunc);
        ExportTriangulationErrorData(out, t);
    }
    bool statusNeeded = false, typeNeeded = false;
    for (int i = 0; i < t->GetNumTris(); ++i) {
        const CTriangle& tri = t->get_Tris(i);
        statusNeeded = statusNeeded || !tri.get_flag() || !tri.GetTriShow().m_bShow;
        typeNeeded = typeNeeded || tri.get_type() != 0;
    }
    if (statusNeeded) {
        vuv::AppendIndex(out, index, 0, KIND_STATUS, kFunc);
        ExportTriangulationTriStatus(out, t);
    }
    if (typeNeeded) {
        vuv::AppendIndex(out, index, 0, KIND_TYPE, kFunc);
        ExportTriangulationTriType(out, t);
    }
    t->ExportCommunalBlocks(out, index);
    vuv::AppendEnd(index, kEnd, kFunc);
}

void CTriangulation_Parser::ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version)
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Parser::ReadVUV";
    CTriangulation* t = &m_triangulation;
    bool neighboursApplied = false;
    auto onData = [&](const sVUV_IndexBlock& b) {
        if (!IsOwnKind(b.kind))
            return false; // communal kinds, kind 0 and 9 to 15 (9 is a name)
        vuv::CBlockReader at(in, b.offset, kFunc);
        std::istream& data = at.Stream();
        switch (b.kind) {
        case KIND_POINTS: ImportTriangulationPointData(data, t); break;
        case KIND_TRIANGLES: ImportTriangulationTriangleData(data, t); break;
        case KIND_NEIGHBOURS:
            if (ImportTriangulationTriToTriData(data, t) == 0)
                neighboursApplied = true;
            break;
        case KIND_PTS_TO_PTS: ImportTriangulationPtsToPtsData(data, t); break;
        case KIND_PTS_TO_TRIS: ImportTriangulationPtsToTriData(data, t); break;
        case KIND_ERRORS: ImportTriangulationErrorData(data, t); break;
        case KIND_ERROR_SCALE: ImportTriangulationErrorScale(data, t); break;
        case KIND_STATUS: ImportTriangulationTriStatus(data, t, version); break;
        case KIND_VERTEX_DATA: ImportTriangulationVertexData(data, t); break;
        case KIND_TYPE: ImportTriangulationTriType(data, t, version); break;
        }
        return true;
    };
    vuv::ReadObjectBlocks(in, block, kEnd, m_triangulation, onData, kFunc);
    if (!neighboursApplied)
        t->Modify.ReComputeAdjacency();
}

// ---- points (1) ----

int32_t CTriangulation_Parser::ExportTriangulationPointData(std::ostream& out, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationPointData")
    const int n = t->GetNumPts();
    const CPoint3f* pts = &t->get_Pts(0); // no points: reason 4
    vuv::CWriteBuffer buffer(4 + 12 * static_cast<std::size_t>(n));
    buffer.U32(static_cast<uint32_t>(n));
    unsigned char* p = buffer.Grow(12 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        p = vuv::Store(p, pts[i].x);
        p = vuv::Store(p, pts[i].y);
        p = vuv::Store(p, pts[i].z);
    }
    buffer.WriteTo(out, "VUZ::CTriangulation_Parser::ExportTriangulationPointData");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationPointData(std::istream& in, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ImportTriangulationPointData")
    vuv::CBlockReader reader(in, "VUZ::CTriangulation_Parser::ImportTriangulationPointData");
    const int n = reader.Count(12);
    CheckPointResize(reader, *t, n);
    const std::vector<unsigned char> data = ReadBytes(reader, 12 * static_cast<int64_t>(n));
    t->CheckSpace(n, t->GetNumTris());
    CPoint3f* pts = &t->get_Pts(0); // a count of 0: reason 4
    const unsigned char* p = data.data();
    for (int i = 0; i < n; ++i, p += 12) {
        pts[i].x = vuv::Load<float>(p);
        pts[i].y = vuv::Load<float>(p + 4);
        pts[i].z = vuv::Load<float>(p + 8);
    }
    NotifyPoints(*t);
    return 0;
    VUZ_FRAME_END
}

// ---- triangles (2) ----

int32_t CTriangulation_Parser::ExportTriangulationTriangleData(std::ostream& out, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriangleData")
    const int n = t->GetNumTris();
    vuv::CWriteBuffer buffer(4 + 12 * static_cast<std::size_t>(n));
    buffer.U32(static_cast<uint32_t>(n));
    unsigned char* p = buffer.Grow(12 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CTriangle& tri = t->get_Tris(i);
        p = vuv::Store<int32_t>(p, t->Analyse.GetPointIndex(tri.get_pt1()));
        p = vuv::Store<int32_t>(p, t->Analyse.GetPointIndex(tri.get_pt2()));
        p = vuv::Store<int32_t>(p, t->Analyse.GetPointIndex(tri.get_pt3()));
    }
    buffer.WriteTo(out, "VUZ::CTriangulation_Parser::ExportTriangulationTriangleData");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriangleData(std::istream& in, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ImportTriangulationTriangleData")
    vuv::CBlockReader reader(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriangleData");
    const int n = reader.Count(12);
    const std::vector<unsigned char> data = ReadBytes(reader, 12 * static_cast<int64_t>(n));
    const int numPts = t->GetNumPts();
    t->CheckSpace(numPts, n);
    const unsigned char* p = data.data();
    for (int i = 0; i < n; ++i) {
        CTriangle& tri = t->get_Tris(i);
        for (int k = 0; k < 3; ++k, p += 4) {
            int32_t v = vuv::Load<int32_t>(p);
            if (v < 0 || v >= numPts) {
                Output.Warning("Bad point pointer within triangulation");
                v = 0;
            }
            CPoint3f* corner = &t->get_Pts(v); // no points at all: reason 4
            k == 0 ? tri.RawSetPt1(corner) : k == 1 ? tri.RawSetPt2(corner) : tri.RawSetPt3(corner);
        }
    }
    // One notice for the whole block.
    if (n > 0)
        t->get_Tris(0).set_pt1(t->get_Tris(0).get_pt1());
    return 0;
    VUZ_FRAME_END
}

// ---- neighbour table (3) ----

int32_t CTriangulation_Parser::ExportTriangulationTriToTriData(std::ostream& out, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriToTriData")
    const int n = t->GetNumTris();
    vuv::CWriteBuffer buffer(4 + 12 * static_cast<std::size_t>(n));
    buffer.U32(static_cast<uint32_t>(n));
    unsigned char* p = buffer.Grow(12 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CTriangle& tri = t->get_Tris(i);
        p = vuv::Store<int32_t>(p, NeighbourRef(*t, tri.get_t1()));
        p = vuv::Store<int32_t>(p, NeighbourRef(*t, tri.get_t2()));
        p = vuv::Store<int32_t>(p, NeighbourRef(*t, tri.get_t3()));
    }
    buffer.WriteTo(out, "VUZ::CTriangulation_Parser::ExportTriangulationTriToTriData");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriToTriData(std::istream& in, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ImportTriangulationTriToTriData")
    vuv::CBlockReader reader(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriToTriData");
    const uint32_t n = reader.U32();
    if (n != static_cast<uint32_t>(t->GetNumTris())) {
        // The words of the error-value check, although triangle counts are compared here.
        Output.Warning("Input file point count mis-match");
        return 1;
    }
    const std::vector<unsigned char> data = ReadBytes(reader, 12 * static_cast<int64_t>(n));
    const unsigned char* p = data.data();
    for (int i = 0; i < static_cast<int>(n); ++i) {
        CTriangle& tri = t->get_Tris(i);
        for (int k = 0; k < 3; ++k, p += 4) {
            const int32_t v = vuv::Load<int32_t>(p);
            tri.set_t(k, v == -1 ? nullptr : &t->get_Tris(v)); // outside the triangles: reason 4
        }
    }
    return 0;
    VUZ_FRAME_END
}

// ---- tables that are not stored (4, 5) and the error scale (7) ----

int32_t CTriangulation_Parser::ExportTriangulationPtsToPtsData(std::ostream&, CTriangulation*) { return 0; }
int32_t CTriangulation_Parser::ImportTriangulationPtsToPtsData(std::istream&, CTriangulation*) { return 0; }
int32_t CTriangulation_Parser::ExportTriangulationPtsToTriData(std::ostream&, CTriangulation*) { return 0; }
int32_t CTriangulation_Parser::ImportTriangulationPtsToTriData(std::istream&, CTriangulation*) { return 0; }
int32_t CTriangulation_Parser::ExportTriangulationErrorScale(std::ostream&, CTriangulation*) { return 0; }
int32_t CTriangulation_Parser::ImportTriangulationErrorScale(std::istream&, CTriangulation*) { return 0; }

// ---- per-point errors (6) ----

int32_t CTriangulation_Parser::ExportTriangulationErrorData(std::ostream& out, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationErrorData")
    const int n = t->GetNumPts();
    const double* errors = t->get_Error();
    vuv::CWriteBuffer buffer(4 + 8 * static_cast<std::size_t>(n));
    buffer.U32(static_cast<uint32_t>(n));
    unsigned char* p = buffer.Grow(8 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        p = vuv::Store(p, errors[i]);
    buffer.WriteTo(out, "VUZ::CTriangulation_Parser::ExportTriangulationErrorData");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationErrorData(std::istream& in, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ImportTriangulationErrorData")
    vuv::CBlockReader reader(in, "VUZ::CTriangulation_Parser::ImportTriangulationErrorData");
    const uint32_t n = reader.U32();
    if (n != static_cast<uint32_t>(t->GetNumPts())) {
        Output.Warning("Input file point count mis-match");
        return 1;
    }
    const std::vector<unsigned char> data = ReadBytes(reader, 8 * static_cast<int64_t>(n));
    t->AllocErr();
    if (n > 0) {
        double* errors = t->get_Error();
        for (uint32_t i = 0; i < n; ++i)
            errors[i] = vuv::Load<double>(data.data() + 8 * static_cast<std::size_t>(i));
        t->set_Error(0, errors[0]); // one notice for the block
    }
    return 0;
    VUZ_FRAME_END
}

// ---- triangle status (8) and type (17) ----

int32_t CTriangulation_Parser::ExportTriangulationTriStatus(std::ostream& out, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriStatus")
    WritePerTriangle(
        out, *t,
        [](const CTriangle& tri) { return static_cast<int32_t>((tri.get_flag() ? 1 : 0) + 2 * (tri.GetTriShow().m_bShow ? 1 : 0)); },
        "VUZ::CTriangulation_Parser::ExportTriangulationTriStatus");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriStatus(std::istream& in, CTriangulation* t, int version)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ImportTriangulationTriStatus")
    vuv::CBlockReader reader(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriStatus");
    const int n = t->GetNumTris();
    // Version 1 has no count and 16-bit words.
    const int width = version == 1 ? 2 : 4;
    if (version != 1)
        reader.U32();
    const std::vector<unsigned char> data = ReadBytes(reader, width * static_cast<int64_t>(n));
    for (int i = 0; i < n; ++i) {
        const uint32_t v = width == 2 ? vuv::Load<uint16_t>(data.data() + 2 * static_cast<std::size_t>(i))
                                      : vuv::Load<uint32_t>(data.data() + 4 * static_cast<std::size_t>(i));
        CTriangle& tri = t->get_Tris(i);
        tri.set_flag((v & 1u) != 0);
        tri.GetTriShow().m_bShow = (v & 2u) != 0;
    }
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ExportTriangulationTriType(std::ostream& out, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriType")
    WritePerTriangle(
        out, *t, [](const CTriangle& tri) { return static_cast<int32_t>(tri.get_type()); },
        "VUZ::CTriangulation_Parser::ExportTriangulationTriType");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriType(std::istream& in, CTriangulation* t, int version)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ImportTriangulationTriType")
    vuv::CBlockReader reader(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriType");
    const int n = t->GetNumTris();
    if (version != 1)
        reader.U32();
    const std::vector<unsigned char> data = ReadBytes(reader, 4 * static_cast<int64_t>(n));
    for (int i = 0; i < n; ++i)
        t->get_Tris(i).set_type(vuv::Load<int32_t>(data.data() + 4 * static_cast<std::size_t>(i)));
    return 0;
    VUZ_FRAME_END
}

// ---- vertex data (16, read only) ----

int32_t CTriangulation_Parser::ImportTriangulationVertexData(std::istream& in, CTriangulation* t)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ImportTriangulationVertexData")
    vuv::CBlockReader reader(in, "VUZ::CTriangulation_Parser::ImportTriangulationVertexData");
    const int n = reader.Count(kVertexRecordBytes);
    CheckPointResize(reader, *t, n);
    const std::vector<unsigned char> data = ReadBytes(reader, kVertexRecordBytes * static_cast<int64_t>(n));
    t->CheckSpace(n, t->GetNumTris());
    t->AllocPtx();
    const unsigned char* p = data.data();
    for (int i = 0; i < n; ++i, p += kVertexRecordBytes) {
        CPoint3f& q = t->get_Pts(i);
        q.x = vuv::Load<float>(p);
        q.y = vuv::Load<float>(p + 4);
        q.z = vuv::Load<float>(p + 8);
        const int32_t tag = vuv::Load<int32_t>(p + 24);
        t->get_Ptx(i).i2 = (tag == -65536 || tag == -332465) ? 1 : 0;
    }
    NotifyPoints(*t);
    return 0;
    VUZ_FRAME_END
}

} // namespace VUZ
