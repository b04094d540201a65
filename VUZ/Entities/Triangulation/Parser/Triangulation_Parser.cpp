/*
 * Turns a triangulation into a series of binary blocks on a stream and rebuilds it from them.
 * Writing appends an index entry ahead of each block; reading gets those entries back one at a
 * time and hands each to the import method for its kind. The blocks depend on each other through
 * the mesh: corner indices are resolved against the points already loaded, and neighbour, status
 * and type records against the triangles already loaded. Imports store in bulk and then send one
 * change notice where the data needs it. If no neighbour table could be applied, adjacency is
 * computed afresh at the end.
 */
#include "VUZ/Entities/Triangulation/Parser/Triangulation_Parser.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_VUVBlockIO.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <array>
#include <istream>
#include <ostream>
#include <utility>

namespace VUZ {

namespace {

// The start code goes into the first index entry only; the entries after it carry 0, and the end
// code closes the object.
constexpr sVUV_ObjectCodes kCodes = VUV_CODES_TRIANGULATION;

// These numbers are stored in the index entries and compared again on reading, so changing one
// makes existing files unreadable.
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

// Three floats fill bytes 0 to 11 and the tag bytes 24 to 27; the import does not look at bytes 12
// to 23.
constexpr int kVertexRecordBytes = 28;

// Must agree with the switch in ReadVUV: a kind accepted here without a case there would count as
// handled though nothing was read.
bool IsOwnKind(uint32_t kind) { return (kind >= KIND_POINTS && kind <= KIND_STATUS) || kind == KIND_VERTEX_DATA || kind == KIND_TYPE; }

// The -1 for an open edge is what ImportTriangulationTriToTriData turns back into a null link.
int32_t NeighbourRef(const CTriangulation& t, const CTriangle* n) { return n ? t.Analyse.GetTriangleIndex(n) : -1; }

// A per-triangle block of 32-bit words: the count, then the words of each triangle in turn
// (words gives them as a std::array).
template <class Words>
void WritePerTriangle(std::ostream& out, const CTriangulation& t, Words words, const char* function)
{
    // The record width comes from the array type that words returns, at compile time: OneWord
    // gives 4 bytes a triangle, ThreeWords gives 12.
    constexpr std::size_t kWords = std::tuple_size_v<decltype(words(std::declval<const CTriangle&>()))>;
    const int n = t.GetNumTris();
    vuv::CWriteBuffer buffer(out, function);
    buffer.U32(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        const CTriangle& tri = t.get_Tris(i);
        // Room is asked for a whole record at once; Store then returns the position for the next
        // word.
        unsigned char* p = buffer.Room(4 * kWords);
        for (const int32_t w : words(tri))
            p = vuv::Store<int32_t>(p, w);
    }
    buffer.Finish();
}

using OneWord = std::array<int32_t, 1>;
using ThreeWords = std::array<int32_t, 3>;

// A new point count that drops points the triangles may use would leave their corners dangling.
void CheckPointResize(vuv::CBlockReader& reader, const CTriangulation& t, int n)
{
    // Growing is accepted, and so is shrinking while there are no triangles. With 4 points and 2
    // triangles, a count of 3 is refused and a count of 5 passes.
    if (t.GetNumTris() > 0 && n < t.GetNumPts())
        reader.Refuse();
}

// The block's count, which must be the mesh's; otherwise a warning (in the words of the error
// block's check, for triangle counts too) and the block is passed over.
bool ReadMatchingCount(vuv::CBlockReader& reader, int expected, uint32_t& n)
{
    // The comparison is unsigned, so a stored word with its top bit set is a very large count and
    // simply fails to match.
    n = reader.U32();
    if (n == static_cast<uint32_t>(expected))
        return true;
    // Only the count has been consumed here. The records stay unread, which does not disturb
    // ReadVUV because it opens each of its blocks at that block's own offset.
    Output.Warning("Input file point count mis-match");
    return false;
}

// Every reader's frame around a block reader over the stream; steps(reader) reads the block and
// returns 0, or 1 where it passed the block over.
template <class Steps>
int32_t ReadBlock(std::istream& in, const char* function, Steps steps)
{
    VUZ_FRAME_BEGIN(function)
    vuv::CBlockReader reader(in, function);
    // The result matters to ReadVUV for the neighbour table, where 1 means that the links still
    // have to be computed.
    return steps(reader);
    VUZ_FRAME_END
}

// The per-triangle blocks: after the count word (which version 1 lacks) one record of the width
// for each triangle of the mesh, whatever the word says.
template <class Record>
int32_t ReadPerTriangle(vuv::CBlockReader& reader, CTriangulation& t, int version, int width, Record record)
{
    // The number of records is taken from the mesh, so the triangle block has to be loaded before
    // this runs.
    const int n = t.GetNumTris();
    // The word is read only to move past it. For 10 triangles, a version 1 status block is 20
    // bytes of records, while a later one is 4 + 40 bytes.
    if (version != 1)
        reader.U32();
    CTriangle* tris = t.get_Tris();
    reader.ReadRecords(n, width, [tris, &record](const unsigned char* p, int i) { record(p, tris[i]); });
    return 0;
}

// Sends the array notice once after a bulk store without notices.
void NotifyPoints(CTriangulation& t)
{
    // Point 0 is set to its own value: nothing changes, but the setter sends the notice that the
    // direct writes left out. A mesh without points has no element to do this with.
    if (t.GetNumPts() > 0)
        t.set_Pts(0, CPoint3f(t.get_Pts(0)));
}

} // namespace

void CTriangulation_Parser::WriteVUV(std::ostream& out, CZPK_Array<sVUV_IndexBlock>* index) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Parser::WriteVUV";
    CTriangulation* t = &m_triangulation;
    // A mesh without points is written as the reader takes it: an object without data blocks.
    if (t->GetNumPts() == 0) {
        // The entry has kind 0, which ReadVUV's handler declines. Going on to the point export
        // instead would fail, since that takes the address of point 0.
        vuv::AppendIndex(out, index, kCodes.start, 0, kFunc);
        t->ExportCommunalBlocks(out, index);
        vuv::AppendEnd(index, kCodes.end, kFunc);
        return;
    }
    // Each entry is appended before its block is written, while the stream still stands at the
    // start of the block's data.
    vuv::AppendIndex(out, index, kCodes.start, KIND_POINTS, kFunc);
    ExportTriangulationPointData(out, t);
    vuv::AppendIndex(out, index, 0, KIND_TRIANGLES, kFunc);
    ExportTriangulationTriangleData(out, t);
    vuv::AppendIndex(out, index, 0, KIND_NEIGHBOURS, kFunc);
    ExportTriangulationTriToTriData(out, t);
    // The error array is optional in the mesh. The export reads one value per point from it
    // without testing it, so this check must stay in front.
    if (t->get_Error()) {
        vuv::AppendIndex(out, index, 0, KIND_ERRORS, kFunc);
        ExportTriangulationErrorData(out, t);
    }
    // Both blocks are all or nothing: a single hidden triangle among 1000 makes the status block
    // hold 1000 words, while a mesh with every flag set, every triangle shown and every type 0
    // gets neither block.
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
    // Written after the mesh's own blocks and before the end entry, so the communal data lies
    // inside the object.
    t->ExportCommunalBlocks(out, index);
    vuv::AppendEnd(index, kCodes.end, kFunc);
}

void CTriangulation_Parser::ReadVUV(std::istream& in, sVUV_IndexBlock& block, int version) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Parser::ReadVUV";
    CTriangulation* t = &m_triangulation;
    // Stays false when the object has no neighbour block, and also when that block's count did not
    // match the mesh.
    bool neighboursApplied = false;
    auto onData = [&](const sVUV_IndexBlock& b) {
        if (!IsOwnKind(b.kind))
            return false; // communal kinds, kind 0 and 9 to 15 (9 is a name)
        // Moves to the data of this block, so the import below finds its count or first record at
        // the current position.
        vuv::CBlockReader at(in, b.offset, kFunc);
        std::istream& data = at.Stream();
        switch (b.kind) {
        case KIND_POINTS: ImportTriangulationPointData(data, t); break;
        case KIND_TRIANGLES: ImportTriangulationTriangleData(data, t); break;
        case KIND_NEIGHBOURS:
            // A result of 1 means the table was passed over, and the flag must then stay false so
            // that the links are rebuilt below.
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
    vuv::ReadObjectBlocks(in, block, kCodes.end, m_triangulation, onData, kFunc);
    // Has to wait until all blocks are in, because the links are derived from the final triangles
    // and their corners.
    if (!neighboursApplied)
        t->Modify.ReComputeAdjacency();
}

// ---- points (1) ----

int32_t CTriangulation_Parser::ExportTriangulationPointData(std::ostream& out, CTriangulation* t) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationPointData")
    const int n = t->GetNumPts();
    const CPoint3f* pts = &t->get_Pts(0); // no points: ZPK_INDEX_OUT_OF_RANGE
    vuv::CWriteBuffer buffer(out, "VUZ::CTriangulation_Parser::ExportTriangulationPointData");
    // The block is this count followed by 12 bytes a point, so 4 points take 52 bytes.
    buffer.U32(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i) {
        unsigned char* p = buffer.Room(12);
        p = vuv::Store(p, pts[i].x);
        p = vuv::Store(p, pts[i].y);
        vuv::Store(p, pts[i].z);
    }
    buffer.Finish();
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationPointData(std::istream& in, CTriangulation* t) const
{
    return ReadBlock(in, "VUZ::CTriangulation_Parser::ImportTriangulationPointData", [t](vuv::CBlockReader& reader) {
        const int n = reader.Count(12);
        // Checked before CheckSpace, so that a refused count leaves the mesh at its present size.
        CheckPointResize(reader, *t, n);
        t->CheckSpace(n, t->GetNumTris());
        // Taken after CheckSpace, since a pointer from before a resize could refer to storage no
        // longer in use.
        CPoint3f* pts = &t->get_Pts(0); // a count of 0: ZPK_INDEX_OUT_OF_RANGE
        // The coordinates are written straight into the array without a notice per point;
        // NotifyPoints makes up for it with a single one.
        reader.ReadRecords(n, 12, [pts](const unsigned char* p, int i) {
            pts[i].x = vuv::Load<float>(p);
            pts[i].y = vuv::Load<float>(p + 4);
            pts[i].z = vuv::Load<float>(p + 8);
        });
        NotifyPoints(*t);
        return 0;
    });
}

// ---- triangles (2) ----

int32_t CTriangulation_Parser::ExportTriangulationTriangleData(std::ostream& out, CTriangulation* t) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriangleData")
    const CTriangulation_Analyse& an = t->Analyse;
    WritePerTriangle(
        out, *t,
        [&an](const CTriangle& tri) {
            // Triangles hold pointers to their corners. The indices written instead still name the
            // same points when the mesh is loaded at other addresses.
            return ThreeWords{an.GetPointIndex(tri.get_pt1()), an.GetPointIndex(tri.get_pt2()),
                              an.GetPointIndex(tri.get_pt3())};
        },
        "VUZ::CTriangulation_Parser::ExportTriangulationTriangleData");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriangleData(std::istream& in, CTriangulation* t) const
{
    return ReadBlock(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriangleData", [t](vuv::CBlockReader& reader) {
        const int n = reader.Count(12);
        // Corner indices are judged against the points present now, so the point block must come
        // first.
        const int numPts = t->GetNumPts();
        t->CheckSpace(numPts, n);
        CTriangle* tris = t->get_Tris();
        reader.ReadRecords(n, 12, [t, tris, numPts](const unsigned char* p, int i) {
            CPoint3f* corner[3];
            for (int k = 0; k < 3; ++k) {
                int32_t v = vuv::Load<int32_t>(p + 4 * k);
                // With 4 points the valid indices are 0 to 3; a 4 or a -2 gives a warning and
                // becomes corner 0. The triangle itself is kept, so later per-triangle records
                // still line up with their triangles by position.
                if (v < 0 || v >= numPts) {
                    Output.Warning("Bad point pointer within triangulation");
                    v = 0;
                }
                corner[k] = &t->get_Pts(v); // no points at all: ZPK_INDEX_OUT_OF_RANGE
            }
            // The raw setters are used for each corner because the notice is sent once, through
            // set_pt1, after the loop.
            tris[i].RawSetPt1(corner[0]);
            tris[i].RawSetPt2(corner[1]);
            tris[i].RawSetPt3(corner[2]);
        });
        // One notice for the whole block.
        if (n > 0)
            t->get_Tris(0).set_pt1(t->get_Tris(0).get_pt1());
        return 0;
    });
}

// ---- neighbour table (3) ----

int32_t CTriangulation_Parser::ExportTriangulationTriToTriData(std::ostream& out, CTriangulation* t) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriToTriData")
    const CTriangulation& mesh = *t;
    WritePerTriangle(
        out, mesh,
        [&mesh](const CTriangle& tri) {
            // The order of the three links must match the import, which stores word k through
            // set_t(k).
            return ThreeWords{NeighbourRef(mesh, tri.get_t1()), NeighbourRef(mesh, tri.get_t2()),
                              NeighbourRef(mesh, tri.get_t3())};
        },
        "VUZ::CTriangulation_Parser::ExportTriangulationTriToTriData");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriToTriData(std::istream& in, CTriangulation* t) const
{
    return ReadBlock(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriToTriData", [t](vuv::CBlockReader& reader) {
        uint32_t n = 0;
        // Passing the block over leaves the links untouched here, and the 1 makes ReadVUV
        // recompute them.
        if (!ReadMatchingCount(reader, t->GetNumTris(), n))
            return 1;
        CTriangle* tris = t->get_Tris();
        // All triangles exist by now, so a record may refer to a later one: triangle 0 can name
        // triangle 5 as its neighbour.
        reader.ReadRecords(n, 12, [t, tris](const unsigned char* p, int i) {
            for (int k = 0; k < 3; ++k) {
                const int32_t v = vuv::Load<int32_t>(p + 4 * k);
                tris[i].set_t(k, v == -1 ? nullptr : &t->get_Tris(v)); // outside the triangles: ZPK_INDEX_OUT_OF_RANGE
            }
        });
        return 0;
    });
}

// ---- tables that are not stored (4, 5) and the error scale (7) ----

int32_t CTriangulation_Parser::ExportTriangulationPtsToPtsData(std::ostream&, CTriangulation*) const { return 0; }
// Returns success without touching the stream, so ReadVUV counts a block of this kind as handled
// and its content is not used.
int32_t CTriangulation_Parser::ImportTriangulationPtsToPtsData(std::istream&, CTriangulation*) const { return 0; }
int32_t CTriangulation_Parser::ExportTriangulationPtsToTriData(std::ostream&, CTriangulation*) const { return 0; }
int32_t CTriangulation_Parser::ImportTriangulationPtsToTriData(std::istream&, CTriangulation*) const { return 0; }
int32_t CTriangulation_Parser::ExportTriangulationErrorScale(std::ostream&, CTriangulation*) const { return 0; }
int32_t CTriangulation_Parser::ImportTriangulationErrorScale(std::istream&, CTriangulation*) const { return 0; }

// ---- per-point errors (6) ----

int32_t CTriangulation_Parser::ExportTriangulationErrorData(std::ostream& out, CTriangulation* t) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationErrorData")
    const int n = t->GetNumPts();
    // One value for each point is expected here; WriteVUV calls this only after finding the array
    // present.
    const double* errors = t->get_Error();
    vuv::CWriteBuffer buffer(out, "VUZ::CTriangulation_Parser::ExportTriangulationErrorData");
    buffer.U32(static_cast<uint32_t>(n));
    for (int i = 0; i < n; ++i)
        buffer.F64(errors[i]);
    buffer.Finish();
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationErrorData(std::istream& in, CTriangulation* t) const
{
    return ReadBlock(in, "VUZ::CTriangulation_Parser::ImportTriangulationErrorData", [t](vuv::CBlockReader& reader) {
        uint32_t n = 0;
        if (!ReadMatchingCount(reader, t->GetNumPts(), n))
            return 1;
        // Done before the array is allocated. The count is widened first because in 32 bits
        // 536870912 * 8 would wrap to 0 and pass the test.
        if (8 * static_cast<int64_t>(n) > reader.Left())
            reader.Refuse();
        t->AllocErr();
        // An empty mesh matches a count of 0, and then there is no errors[0] for the notice.
        if (n > 0) {
            double* errors = t->get_Error();
            reader.ReadRecords(n, 8, [errors](const unsigned char* p, int i) { errors[i] = vuv::Load<double>(p); });
            t->set_Error(0, errors[0]); // one notice for the block
        }
        return 0;
    });
}

// ---- triangle status (8) and type (17) ----

int32_t CTriangulation_Parser::ExportTriangulationTriStatus(std::ostream& out, CTriangulation* t) const
{
    // Bit 0 of a triangle's word is the flag and bit 1 the visibility: 3 is a flagged, visible
    // triangle, 1 a flagged, hidden one and 2 an unflagged, visible one.
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriStatus")
    WritePerTriangle(
        out, *t,
        [](const CTriangle& tri) { return OneWord{(tri.get_flag() ? 1 : 0) + 2 * (tri.GetTriShow().m_bShow ? 1 : 0)}; },
        "VUZ::CTriangulation_Parser::ExportTriangulationTriStatus");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriStatus(std::istream& in, CTriangulation* t, int version) const
{
    return ReadBlock(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriStatus",
                     [t, version](vuv::CBlockReader& reader) {
        // Version 1 has 16-bit words.
        const int width = version == 1 ? 2 : 4;
        return ReadPerTriangle(reader, *t, version, width, [width](const unsigned char* p, CTriangle& tri) {
            // Both widths end up in the same 32-bit value, of which only the two lowest bits are
            // used.
            const uint32_t v = width == 2 ? vuv::Load<uint16_t>(p) : vuv::Load<uint32_t>(p);
            tri.set_flag((v & 1u) != 0);
            tri.GetTriShow().m_bShow = (v & 2u) != 0;
        });
    });
}

int32_t CTriangulation_Parser::ExportTriangulationTriType(std::ostream& out, CTriangulation* t) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Parser::ExportTriangulationTriType")
    WritePerTriangle(
        out, *t, [](const CTriangle& tri) { return OneWord{static_cast<int32_t>(tri.get_type())}; },
        "VUZ::CTriangulation_Parser::ExportTriangulationTriType");
    return 0;
    VUZ_FRAME_END
}

int32_t CTriangulation_Parser::ImportTriangulationTriType(std::istream& in, CTriangulation* t, int version) const
{
    return ReadBlock(in, "VUZ::CTriangulation_Parser::ImportTriangulationTriType",
                     [t, version](vuv::CBlockReader& reader) {
        // Type records are 4 bytes wide in version 1 too; the version only decides whether a count
        // word comes first.
        return ReadPerTriangle(reader, *t, version, 4,
                               [](const unsigned char* p, CTriangle& tri) { tri.set_type(vuv::Load<int32_t>(p)); });
    });
}

// ---- vertex data (16, read only) ----

int32_t CTriangulation_Parser::ImportTriangulationVertexData(std::istream& in, CTriangulation* t) const
{
    return ReadBlock(in, "VUZ::CTriangulation_Parser::ImportTriangulationVertexData", [t](vuv::CBlockReader& reader) {
        const int n = reader.Count(kVertexRecordBytes);
        CheckPointResize(reader, *t, n);
        t->CheckSpace(n, t->GetNumTris());
        // Allocated after the point count is settled, because the loop below writes an entry for
        // each of the n points.
        t->AllocPtx();
        reader.ReadRecords(n, kVertexRecordBytes, [t](const unsigned char* p, int i) {
            CPoint3f& q = t->get_Pts(i);
            q.x = vuv::Load<float>(p);
            q.y = vuv::Load<float>(p + 4);
            q.z = vuv::Load<float>(p + 8);
            const int32_t tag = vuv::Load<int32_t>(p + 24);
            // i2 is written for every point, so marks left from an earlier load do not survive.
            // Only these two tags give 1.
            t->get_Ptx(i).i2 = (tag == -65536 || tag == -332465) ? 1 : 0;
        });
        // Covers the coordinates, which were written through a reference and not through the
        // notifying setter.
        NotifyPoints(*t);
        return 0;
    });
}

} // namespace VUZ
