/*
 * Computes an MD5 checksum over a mesh and checks a live mesh against a raw binary dump of it.
 * Both jobs turn point and triangle pointers into array indices first, so that results do not
 * depend on where the mesh lies in memory. The comparison reads the file front to back in the
 * order WriteRawDump wrote it and takes sizes and optional sections from the live mesh, because
 * the file has no header. Each section must therefore use up exactly its own bytes, even after a
 * difference, or the sections behind it would be read from the wrong place. Differences are
 * reported as text and never returned.
 */
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_CheckSumOutput.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace VUZ {

namespace {

// Null is tested before the lookup and becomes -1, which cannot be mistaken for index 0.
int32_t PointRef(const CTriangulation& tri, const CPoint3f* p) { return p ? tri.Analyse.GetPointIndex(p) : -1; }

int32_t TriangleRef(const CTriangulation& tri, const CTriangle* t) { return t ? tri.Analyse.GetTriangleIndex(t) : -1; }

// Reads up to n bytes; the rest of the buffer stays as it was (the caller zero-fills it). Returns the
// number of bytes read.
std::size_t ReadSome(std::FILE* f, unsigned char* out, std::size_t n) { return n ? std::fread(out, 1, n, f) : 0; }

// Compares representation, not value: 0.0f and -0.0f differ here, while two NaNs with the same
// bits are equal. That matches the byte-for-byte checks of the other sections.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

bool SameBits(const CPoint3f& a, const float (&b)[3])
{
    return SameBits(a.x, b[0]) && SameBits(a.y, b[1]) && SameBits(a.z, b[2]);
}

bool SameBits(const CPoint3f& a, const CPoint3f& b)
{
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// The normal and centre of a dumped triangle, its corners resolved in the live point array;
// false when a corner index does not resolve.
bool DumpedGeometry(const CTriangulation& tri, const sRawTriangleRecord& r, CPoint3f* normal, CPoint3f* centre)
{
    const int np = tri.GetNumPts();
    // A scratch triangle runs the same formulas as the live ones, so equal corners in equal order
    // give bit-equal results. Positions come from the live points, so a moved point shows up in
    // the point section and not here.
    CTriangle t;
    for (int k = 0; k < 3; ++k) {
        // Indices come from the file and may hold anything, -1 included, so they are checked
        // before they are used to form a pointer.
        if (r.pt[k] < 0 || r.pt[k] >= np)
            return false;
    }
    auto* pts = const_cast<CPoint3f*>(tri.get_Pts());
    t.RawSetPt1(pts + r.pt[0]);
    t.RawSetPt2(pts + r.pt[1]);
    t.RawSetPt3(pts + r.pt[2]);
    *normal = t.ComputeNormal();
    *centre = t.ComputeCentreOfMass();
    return true;
}

// Compares the rows of a computed neighbourhood table with the 4-byte entries that follow in the
// file; at the first difference the rest of the section is passed over.
template <class Table, class Ref>
bool RowsEqual(std::FILE* f, Table& table, Ref ref)
{
    // Once this is false no more entries are read; they are only counted, so that the file can be
    // moved past them in one step. With 10 entries and a difference at the third, 12 bytes have
    // been read and skip ends at 28, which together make the 40 bytes of the section.
    bool same = true;
    long skip = 0;
    for (int i = 0; i < table.Count(); ++i) {
        const auto& row = table[i];
        for (int k = 0; k < row.Count(); ++k) {
            if (!same) {
                skip += 4;
                continue;
            }
            unsigned char b[4] = {0, 0, 0, 0};
            int32_t stored = 0;
            // A short read counts as a difference, and the entries after it are counted as
            // skipped.
            if (std::fread(b, 1, 4, f) != 4) {
                same = false;
                continue;
            }
            std::memcpy(&stored, b, 4);
            if (stored != ref(row[k]))
                same = false;
        }
    }
    // Leaves the file at the start of the next section, which the point-to-triangle table needs
    // when it follows the point-to-point one.
    if (skip > 0)
        std::fseek(f, skip, SEEK_CUR);
    return same;
}

} // namespace

// The order of the Append calls is part of the result: moving a block changes the checksum of an
// unchanged mesh. For 4 points and 2 triangles without optional data it covers 48 bytes of points,
// 48 of indices and 24 of colours, 120 in all.
sMD5CheckSumValue CTriangulation_Debug::GetCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::GetCRC")
    const CTriangulation& tri = m_triangulation;
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    CMD5CheckSum crc;
    for (int i = 0; i < np; ++i) {
        const CPoint3f& p = tri.get_Pts(i);
        crc.Append(p.x);
        crc.Append(p.y);
        crc.Append(p.z);
    }
    for (int i = 0; i < nt; ++i) {
        const CTriangle& t = tri.get_Tris(i);
        crc.Append(PointRef(tri, t.get_pt1()));
        crc.Append(PointRef(tri, t.get_pt2()));
        crc.Append(PointRef(tri, t.get_pt3()));
        crc.Append(TriangleRef(tri, t.get_t1()));
        crc.Append(TriangleRef(tri, t.get_t2()));
        crc.Append(TriangleRef(tri, t.get_t3()));
    }
    // Optional data adds nothing when absent, not even a marker. Error values go in before the
    // extra point records here, the reverse of their order in the raw dump.
    if (tri.get_Error()) {
        for (int i = 0; i < np; ++i)
            crc.Append(tri.get_Error(i));
    }
    if (tri.get_Ptx()) {
        unsigned char rec[kRawPointExBytes];
        for (int i = 0; i < np; ++i) {
            // Encoded field by field into the dump's 60-byte form, so the checksum covers the
            // stored fields and not the in-memory layout of the class.
            EncodeRawPointEx(tri.get_Ptx(i), rec);
            crc.Append(rec, kRawPointExBytes);
        }
    }
    for (int i = 0; i < nt; ++i) {
        const CZPK_Colour& c = tri.get_Tris(i).GetTriShow().m_colour;
        crc.Append(c.r);
        crc.Append(c.g);
        crc.Append(c.b);
    }
    return crc.CalculateCheckSum();
    VUZ_FRAME_END
}

void CTriangulation_Debug::OutputCRC() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::OutputCRC")
    DebugOutCheckSum(GetCRC());
    VUZ_FRAME_END
}

// The sections must stay in the order of WriteRawDump. If the live mesh has gained or lost an
// optional part since the dump, all later sections are read at shifted positions: with error
// values in the file but none in the mesh, the neighbourhood tables would be compared with error
// bytes.
void CTriangulation_Debug::CoreDump_Compare_0(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::CoreDump_Compare_0")
    const CTriangulation& tri = m_triangulation;
    std::FILE* f = fileName ? std::fopen(fileName, "rb") : nullptr;
    if (!f) {
        Output.Warning("Unable to open debug file %s", fileName ? fileName : "");
        return;
    }
    // Closes the file on every way out of the function, including the exception from get_Pts(0)
    // below. It is created only after the null test, so fclose gets an open file.
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{f};

    Output.DebugOut("Comparing triangulation:");
    CHaltUpdate halt;
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    (void)tri.get_Pts(0); // a mesh without points has nothing to compare: ZPK_INDEX_OUT_OF_RANGE

    // Points, byte for byte.
    {
        std::vector<unsigned char> live(static_cast<std::size_t>(np) * kRawPointBytes);
        // Copies the point array as one block, which relies on CPoint3f being exactly three packed
        // floats in the order x, y, z, as the writer stores them.
        std::memcpy(live.data(), tri.get_Pts(), live.size());
        std::vector<unsigned char> stored(live.size(), 0);
        // The length is checked as well as the content, because the zero-filled tail left by a
        // short file could match points that really are zero.
        const bool whole = ReadSome(f, stored.data(), stored.size()) == stored.size();
        Output.DebugOut(whole && live == stored ? "  Triangulation points are identical"
                                                : "  Triangulation points differ");
    }

    // Triangles, field by field.
    {
        // All triangle records are read before any is compared, so the file position is already
        // past the section when the comparison loop stops early.
        std::vector<sRawTriangleRecord> stored(static_cast<std::size_t>(nt));
        std::vector<bool> present(static_cast<std::size_t>(nt), false);
        unsigned char rec[kRawTriangleBytes];
        for (int i = 0; i < nt; ++i) {
            // A partly read record counts as missing, and so do all records after it.
            if (std::fread(rec, 1, kRawTriangleBytes, f) != static_cast<std::size_t>(kRawTriangleBytes))
                break;
            stored[static_cast<std::size_t>(i)] = DecodeRawTriangleRecord(rec);
            present[static_cast<std::size_t>(i)] = true;
        }

        // CHECKS is the number of categories, and the order must match the rows of kLines below,
        // which are picked by the same index.
        enum { POINTS, TRIS, COLOURS, GEOMETRY, FLAGS, TYPES, STATUS, DISTANCES, MISC, CHECKS };
        bool differs[CHECKS] = {};
        for (int i = 0; i < nt; ++i) {
            const sRawTriangleRecord live = MakeRawTriangleRecord(tri, i);
            // The first missing record settles every category, since the file has ended and
            // nothing after it can match.
            if (!present[static_cast<std::size_t>(i)]) {
                for (bool& d : differs)
                    d = true;
                break;
            }
            const sRawTriangleRecord& s = stored[static_cast<std::size_t>(i)];
            const CTriangle& t = tri.get_Tris(i);
            if (std::memcmp(live.pt, s.pt, sizeof live.pt) != 0)
                differs[POINTS] = true;
            if (std::memcmp(live.t, s.t, sizeof live.t) != 0)
                differs[TRIS] = true;
            if (!SameBits(live.colour[0], s.colour[0]) || !SameBits(live.colour[1], s.colour[1]) ||
                !SameBits(live.colour[2], s.colour[2]))
                differs[COLOURS] = true;
            // Normals and centres are recomputed for each triangle, so this is skipped once one
            // difference is known.
            if (!differs[GEOMETRY]) {
                CPoint3f normal, centre;
                if (!DumpedGeometry(tri, s, &normal, &centre) || !SameBits(t.ComputeNormal(), normal) ||
                    !SameBits(t.ComputeCentreOfMass(), centre) || !SameBits(t.GetTriEx().m_vec, s.exVec))
                    differs[GEOMETRY] = true;
            }
            if (live.flag != s.flag)
                differs[FLAGS] = true;
            if (live.type != s.type)
                differs[TYPES] = true;
            if (live.status != s.status)
                differs[STATUS] = true;
            // Compared by value, unlike the colours: 0.0f equals -0.0f, and a NaN counts as
            // different even from itself.
            if (!(live.distance == s.distance))
                differs[DISTANCES] = true;
            if (live.renderError != s.renderError || live.userData != s.userData)
                differs[MISC] = true;
        }
        bool any = false;
        for (bool d : differs)
            any = any || d;
        if (!any) {
            Output.DebugOut("  Triangulation triangles are identical");
        } else {
            // Column 0 is the text for identical, column 1 for different. The table is only used
            // when at least one category differs, and then all nine lines are printed.
            static const char* const kLines[CHECKS][2] = {
                {"    Triangle pointers to points are identical", "    Triangle pointers to points differ"},
                {"    Triangle pointers to triangles are identical", "    Triangle pointers to triangles differ"},
                {"    Triangle colours are identical", "    Triangle colours differ"},
                {"    Triangle normals and cmass are identical", "    Triangle normals or cmass differ"},
                {"    Triangle flags are identical", "    Triangle flags differs"},
                {"    Triangle types are identical", "    Triangle types differs"},
                {"    Triangle status are identical", "    Triangle status differs"},
                {"    Triangle distances are identical", "    Triangle distances differ"},
                {"    Triangle render error and user data are identical",
                 "    Triangle render error or user data differs"},
            };
            Output.DebugOut("  Triangulation triangles differ");
            for (int c = 0; c < CHECKS; ++c)
                Output.DebugOut("%s", kLines[c][differs[c] ? 1 : 0]);
        }
    }

    if (tri.get_Ptx()) {
        std::vector<unsigned char> live(static_cast<std::size_t>(np) * kRawPointExBytes);
        // The live records go through the writer's own encoder, so both sides have the same layout
        // and can be compared as plain bytes.
        for (int i = 0; i < np; ++i)
            EncodeRawPointEx(tri.get_Ptx(i), live.data() + static_cast<std::size_t>(i) * kRawPointExBytes);
        std::vector<unsigned char> stored(live.size(), 0);
        const bool whole = ReadSome(f, stored.data(), stored.size()) == stored.size();
        Output.DebugOut(whole && live == stored ? "  Triangulation extended point data is identical"
                                                : "  Triangulation extended point data differs");
    }
    if (tri.get_Error()) {
        // Eight bytes per point, copied straight from the array; the writer stores the same values
        // one at a time.
        std::vector<unsigned char> live(static_cast<std::size_t>(np) * 8);
        std::memcpy(live.data(), tri.get_Error(), live.size());
        std::vector<unsigned char> stored(live.size(), 0);
        const bool whole = ReadSome(f, stored.data(), stored.size()) == stored.size();
        Output.DebugOut(whole && live == stored ? "  Triangulation error data is identical"
                                                : "  Triangulation error data differs");
    }

    auto& self = const_cast<CTriangulation&>(tri);
    // A table that is not computed has no section in the dump, so nothing may be read for it.
    if (self.PtsToPts.IsComputed()) {
        const bool same = RowsEqual(f, self.PtsToPts, [&](const CPoint3f* p) { return PointRef(tri, p); });
        Output.DebugOut(same ? "  Triangulation point to point pointers are identical"
                             : "  Triangulation point to point pointers differ");
    }
    if (self.PtsToTris.IsComputed()) {
        const bool same = RowsEqual(f, self.PtsToTris, [&](const CTriangle* t) { return TriangleRef(tri, t); });
        Output.DebugOut(same ? "  Triangulation point to triangle pointers are identical"
                             : "  Triangulation point to triangle pointers differ");
    }
    VUZ_FRAME_END
}

} // namespace VUZ
