/*
 * Turns a mesh into the bytes of the raw dump and decodes triangle records from them. Each
 * triangle is first copied into a plain record with indices in place of pointers, then packed at
 * fixed offsets. Encoding and decoding share one walk over the fields, so the two cannot drift
 * apart in order or padding. WriteRawDump builds each section in one reused buffer and writes it
 * in one call.
 */
#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cstring>
#include <ostream>
#include <vector>

namespace VUZ {

namespace {

// x86-64 is little-endian: a value's bytes in memory are its stored form.
template <class V>
unsigned char* Put(unsigned char* p, V v)
{
    // Limits values to the plain widths the format uses, so a whole struct of another size cannot
    // be stored by mistake.
    static_assert(sizeof(V) == 1 || sizeof(V) == 2 || sizeof(V) == 4 || sizeof(V) == 8);
    std::memcpy(p, &v, sizeof(V));
    return p + sizeof(V);
}

// The counterpart of Put. The width comes from the type of v, so changing a field's type in the
// record moves every field after it in the file.
template <class V>
const unsigned char* Get(const unsigned char* p, V& v)
{
    std::memcpy(&v, p, sizeof(V));
    return p + sizeof(V);
}

int32_t PointRef(const CTriangulation& tri, const CPoint3f* p) { return p ? tri.Analyse.GetPointIndex(p) : -1; }

int32_t TriangleRef(const CTriangulation& tri, const CTriangle* t) { return t ? tri.Analyse.GetTriangleIndex(t) : -1; }

// The triangle record's fields in their stored order, each handed to field(p, value), which stores
// or loads it and returns the position after it; the padding bytes are stepped over.
template <class Record, class Ptr, class Field>
void WalkRawTriangleRecord(Record& r, Ptr p, Field field)
{
    // Offsets that result from this walk: corners 0, neighbours 12, status 24, type 28, user data
    // 32, vector 36, label 48, colour 52, distance 64.
    for (int k = 0; k < 3; ++k)
        p = field(p, r.pt[k]);
    for (int k = 0; k < 3; ++k)
        p = field(p, r.t[k]);
    p = field(p, r.status);
    p = field(p, r.type);
    p = field(p, r.userData);
    for (int k = 0; k < 3; ++k)
        p = field(p, r.exVec[k]);
    p = field(p, r.exLabel);
    for (int k = 0; k < 3; ++k)
        p = field(p, r.colour[k]);
    p = field(p, r.distance);
    p = field(p, r.renderError);
    // The byte before this is at offset 68; skipping 69 to 71 puts the flag at 72.
    p += 3; // padding
    p = field(p, r.flag);
    p += 1; // padding
    // At offset 74 after one more padding byte, ending at 76, which is kRawTriangleBytes. The
    // returned position is no longer needed.
    field(p, r.word);
}

} // namespace

sRawTriangleRecord MakeRawTriangleRecord(const CTriangulation& tri, int i)
{
    const CTriangle& t = tri.get_Tris(i);
    sRawTriangleRecord r;
    for (int k = 0; k < 3; ++k) {
        r.pt[k] = PointRef(tri, k == 0 ? t.get_pt1() : k == 1 ? t.get_pt2() : t.get_pt3());
        r.t[k] = TriangleRef(tri, k == 0 ? t.get_t1() : k == 1 ? t.get_t2() : t.get_t3());
    }
    r.status = t.get_status();
    r.type = t.get_type();
    // Cut down in unsigned steps to the low half: 0x100000005 is stored as 5, so pointers that
    // differ only in the upper half look the same in the dump.
    r.userData = static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(t.get_userData())));
    const CTriangleEx& ex = t.GetTriEx();
    r.exVec[0] = ex.m_vec.x;
    r.exVec[1] = ex.m_vec.y;
    r.exVec[2] = ex.m_vec.z;
    r.exLabel = ex.m_label;
    const CTriDisplay& show = t.GetTriShow();
    r.colour[0] = show.m_colour.r;
    r.colour[1] = show.m_colour.g;
    r.colour[2] = show.m_colour.b;
    r.distance = show.m_depth;
    // Stored as 0 or 1 from m_bShow; distance above likewise comes from m_depth.
    r.renderError = show.m_bShow ? 1 : 0;
    r.flag = t.get_flag() ? 1 : 0;
    return r;
}

void EncodeRawTriangleRecord(const sRawTriangleRecord& r, unsigned char out[kRawTriangleBytes])
{
    // The walk steps over the padding without writing it. WriteRawDump reuses its buffer, so
    // without this the padding would keep bytes of the points written before.
    std::memset(out, 0, kRawTriangleBytes);
    WalkRawTriangleRecord(r, out, [](unsigned char* p, auto v) { return Put(p, v); });
}

sRawTriangleRecord DecodeRawTriangleRecord(const unsigned char in[kRawTriangleBytes])
{
    sRawTriangleRecord r;
    // Takes each field by reference so that Get can fill it; padding in the input is ignored.
    WalkRawTriangleRecord(r, in, [](const unsigned char* p, auto& v) { return Get(p, v); });
    return r;
}

// Two floats and three words take 20 bytes, the three points 36 and the last word 4, which makes
// 60.
void EncodeRawPointEx(const CPointEx& e, unsigned char out[kRawPointExBytes])
{
    unsigned char* p = out;
    p = Put(p, e.f1);
    p = Put(p, e.f2);
    p = Put(p, e.i1);
    p = Put(p, e.i2);
    p = Put(p, e.i3);
    for (const CPoint3f* q : {&e.p1, &e.p2, &e.p3}) {
        p = Put(p, q->x);
        p = Put(p, q->y);
        p = Put(p, q->z);
    }
    Put(p, e.i4);
}

bool WriteRawDump(const CTriangulation& tri, std::ostream& out)
{
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    // Shared by all sections; each one sets its size anew before filling it.
    std::vector<unsigned char> buf;

    buf.resize(static_cast<std::size_t>(np) * kRawPointBytes);
    for (int i = 0; i < np; ++i) {
        const CPoint3f& q = tri.get_Pts(i);
        unsigned char* p = buf.data() + static_cast<std::size_t>(i) * kRawPointBytes;
        p = Put(p, q.x);
        p = Put(p, q.y);
        Put(p, q.z);
    }
    out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size()));

    // 2 triangles make 152 bytes here.
    buf.resize(static_cast<std::size_t>(nt) * kRawTriangleBytes);
    for (int i = 0; i < nt; ++i)
        EncodeRawTriangleRecord(MakeRawTriangleRecord(tri, i),
                                buf.data() + static_cast<std::size_t>(i) * kRawTriangleBytes);
    out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size()));

    // Nothing in the file marks whether this section is present, so a reader has to know it from
    // the mesh.
    if (tri.get_Ptx()) {
        buf.resize(static_cast<std::size_t>(np) * kRawPointExBytes);
        for (int i = 0; i < np; ++i)
            EncodeRawPointEx(tri.get_Ptx(i), buf.data() + static_cast<std::size_t>(i) * kRawPointExBytes);
        out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    }
    if (tri.get_Error()) {
        buf.resize(static_cast<std::size_t>(np) * 8);
        for (int i = 0; i < np; ++i)
            Put(buf.data() + static_cast<std::size_t>(i) * 8, tri.get_Error(i));
        out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    }

    auto& self = const_cast<CTriangulation&>(tri);
    if (self.PtsToPts.IsComputed()) {
        // Row lengths vary, so entries are appended to an emptied buffer. Rows of 2 and 3 entries
        // become 20 bytes with no separator or count between them.
        buf.clear();
        for (int i = 0; i < self.PtsToPts.Count(); ++i) {
            const CPtsToPts_Element& row = self.PtsToPts[i];
            for (int k = 0; k < row.Count(); ++k) {
                unsigned char b[4];
                Put(b, PointRef(tri, row[k]));
                buf.insert(buf.end(), b, b + 4);
            }
        }
        out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    }
    if (self.PtsToTris.IsComputed()) {
        buf.clear();
        for (int i = 0; i < self.PtsToTris.Count(); ++i) {
            const CPtsToTris_Element& row = self.PtsToTris[i];
            for (int k = 0; k < row.Count(); ++k) {
                unsigned char b[4];
                Put(b, TriangleRef(tri, row[k]));
                buf.insert(buf.end(), b, b + 4);
            }
        }
        out.write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size()));
    }
    // One test at the end is enough: a failed stream stays failed and ignores later writes.
    return static_cast<bool>(out);
}

} // namespace VUZ
