#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/ParserFiles.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <string>
#include <vector>

namespace VUZ {

namespace {

using parser_files::CFile;
using parser_files::EqualsNoCase;

constexpr int kStlHeader = 80;
constexpr int kStlFacet = 50;
constexpr int kDetectBytes = 1000;

template <class V>
V LoadLE(const unsigned char* p)
{
    V v;
    std::memcpy(&v, p, sizeof(V));
    return v;
}

template <class V>
void StoreLE(std::string& out, V v)
{
    char b[sizeof(V)];
    std::memcpy(b, &v, sizeof(V));
    out.append(b, sizeof(V));
}

// A file of exactly the binary layout (header, count, 50 bytes a facet) is binary, as every file the
// writer makes is; otherwise a byte with its top bit set within the first 1000 makes it binary.
bool LooksBinary(std::FILE* f)
{
    unsigned char head[kStlHeader + 4];
    const int64_t size = parser_files::BytesLeft(f);
    if (size >= kStlHeader + 4 && std::fread(head, 1, sizeof head, f) == sizeof head) {
        const uint32_t count = LoadLE<uint32_t>(head + kStlHeader);
        if (size == kStlHeader + 4 + int64_t(kStlFacet) * count)
            return true;
    }
    std::rewind(f);
    for (int i = 0; i < kDetectBytes; ++i) {
        const int c = std::fgetc(f);
        if (c == EOF)
            return false;
        if (c & 0x80)
            return true;
    }
    return false;
}

void ReadBinaryFacets(std::FILE* f, const char* path, std::vector<STL_Point>& corners, const char* func)
{
    unsigned char head[kStlHeader + 4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    int len = 0;
    bool plain = true;
    for (; len < kStlHeader && head[len] != 0; ++len)
        plain = plain && (head[len] & 0x80) == 0;
    if (plain)
        Output.ShowText("STL file header text: %s", std::string(reinterpret_cast<const char*>(head), len).c_str());
    const int32_t count = got == sizeof head ? LoadLE<int32_t>(head + kStlHeader) : 0;
    if (count < 0)
        VUZ_THROW_P(ZPK_GENERAL, func, path, "Negative facet count");
    // Only the facets that are really in the file.
    const int64_t whole = parser_files::BytesLeft(f) / kStlFacet;
    int32_t n = count;
    if (whole < count) {
        n = static_cast<int32_t>(whole);
        Output.Warning("STL file holds %d of %d facets", n, count);
    }
    corners.resize(3 * static_cast<std::size_t>(n));
    constexpr int kChunk = 4096;
    std::vector<unsigned char> buf(static_cast<std::size_t>(kChunk) * kStlFacet);
    for (int32_t i = 0; i < n;) {
        const int32_t m = std::min<int32_t>(kChunk, n - i);
        std::memset(buf.data(), 0, buf.size());
        (void)std::fread(buf.data(), kStlFacet, static_cast<std::size_t>(m), f);
        for (int32_t j = 0; j < m; ++j, ++i) {
            const unsigned char* p = buf.data() + static_cast<std::size_t>(j) * kStlFacet + 12;
            for (int k = 0; k < 3; ++k, p += 12) {
                STL_Point& r = corners[3 * static_cast<std::size_t>(i) + k];
                r.first = false;
                r.pos.x = LoadLE<float>(p);
                r.pos.y = LoadLE<float>(p + 4);
                r.pos.z = LoadLE<float>(p + 8);
                r.facet = i;
                r.corner = k;
            }
        }
    }
}

void ReadTextFacets(const char* path, std::vector<STL_Point>& corners)
{
    std::ifstream in(path);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0)
        corners.reserve(static_cast<std::size_t>(size / 200));
    std::string word;
    int32_t f = 0;
    // Words longer than 127 characters come in pieces; none of them is "vertex".
    while (in >> std::setw(128) >> word) {
        if (!EqualsNoCase(word, "vertex"))
            continue;
        // A facet is its nine numbers; one short of them is no facet.
        STL_Point r[3];
        int k = 0;
        for (; k < 3; ++k) {
            if (!(in >> r[k].pos.x >> r[k].pos.y >> r[k].pos.z))
                break;
            r[k].first = false;
            r[k].facet = f;
            r[k].corner = k;
            if (k < 2 && !(in >> std::setw(128) >> word))
                break;
        }
        if (k < 3) {
            in.clear();
            continue;
        }
        corners.insert(corners.end(), r, r + 3);
        in >> std::setw(128) >> word;
        ++f;
    }
}

// The bit patterns of a corner, compared x, then y, then z as signed integers.
struct SKey {
    int32_t x, y, z;
    int32_t record;
    bool operator<(const SKey& o) const
    {
        if (x != o.x)
            return x < o.x;
        if (y != o.y)
            return y < o.y;
        return z < o.z;
    }
    bool SamePlace(const SKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

int32_t Bits(float f)
{
    int32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// Sends the point and triangle notices once after stores that send none.
void NotifyBulk(CTriangulation& t)
{
    if (t.GetNumPts() > 0)
        t.set_Pts(0, CPoint3f(t.get_Pts(0)));
    if (t.GetNumTris() > 0)
        t.get_Tris(0).set_pt1(t.get_Tris(0).get_pt1());
}

void SetCorner(CTriangle& tri, int k, CPoint3f* p)
{
    if (k == 0)
        tri.RawSetPt1(p);
    else if (k == 1)
        tri.RawSetPt2(p);
    else
        tri.RawSetPt3(p);
}

void Weld(std::vector<STL_Point>& corners, CTriangulation* target)
{
    const std::size_t n = corners.size();
    std::vector<SKey> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CPoint3f& p = corners[i].pos;
        keys[i] = {Bits(p.x), Bits(p.y), Bits(p.z), static_cast<int32_t>(i)};
    }
    std::sort(keys.begin(), keys.end());
    int distinct = 0;
    for (std::size_t i = 0; i < n; ++i) {
        corners[keys[i].record].first = i == 0 || !keys[i].SamePlace(keys[i - 1]);
        distinct += corners[keys[i].record].first ? 1 : 0;
    }
    const int facets = static_cast<int>(n / 3);
    target->Reset();
    target->CheckSpace(distinct, facets);
    CPoint3f* pts = target->get_Pts();
    CTriangle* tris = target->get_Tris();
    int u = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const STL_Point& r = corners[keys[i].record];
        if (r.first) {
            ++u;
            pts[u].x = r.pos.x;
            pts[u].y = r.pos.y;
            pts[u].z = r.pos.z;
        }
        SetCorner(tris[r.facet], r.corner, &pts[u]);
    }
    for (int i = 0; i < facets; ++i)
        for (int k = 0; k < 3; ++k)
            tris[i].set_t(k, nullptr);
    NotifyBulk(*target);
    target->Modify.ReComputeAdjacency();
}

void ReportCounts(const CTriangulation& t)
{
    Output.ShowText("  Number of points = %d", t.GetNumPts());
    Output.ShowText("  Number of triangles = %d", t.GetNumTris());
}

CPoint3f CornerOrOrigin(const CPoint3f* p) { return p ? *p : CPoint3f(0.0f, 0.0f, 0.0f); }

} // namespace

bool CTriangulationParser::ReadSTLFile(const char* path, CTriangulation* target)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::ReadSTLFile")
    CDiagnostics clock;
    bool binary;
    {
        CFile probe(path, "rb");
        if (!probe)
            return false;
        binary = LooksBinary(probe.Get());
    }
    CFile f(path, "rb");
    if (!f)
        return false;
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTriangulation", "Null Pointer");
    std::vector<STL_Point> corners;
    if (binary)
        ReadBinaryFacets(f.Get(), path, corners, vuz_frame_name_);
    else
        ReadTextFacets(path, corners);
    f.Close();
    if (corners.empty())
        VUZ_THROW(ZPK_NULL_PARAMETER, vuz_frame_name_);
    Weld(corners, target);
    target->SetRenderType(RENDER_SOLID);
    target->Unlock();
    ReportCounts(*target);
    clock.ShowClock("STL import took = ");
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::WriteSTLFile(const char* path, const CTriangulation& source, const char* header)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::WriteSTLFile")
    CFile f(path, "wb");
    if (!f)
        return false;
    char head[kStlHeader] = {};
    const char* text = header ? header : "STL created by VUZ";
    for (int i = 0; i < kStlHeader && text[i]; ++i)
        head[i] = text[i];
    std::string out(head, kStlHeader);
    const int nt = source.GetNumTris();
    StoreLE<int32_t>(out, nt);
    constexpr int kChunk = 4096;
    out.reserve(out.size() + static_cast<std::size_t>(std::min(nt, kChunk)) * kStlFacet);
    bool written = true;
    for (int i = 0; i < nt; ++i) {
        const CTriangle& tri = source.get_Tris(i);
        const CPoint3f nm = tri.get_pt1() && tri.get_pt2() && tri.get_pt3() ? tri.ComputeNormal() : CPoint3f(0.0f);
        for (const CPoint3f& p : {nm, CornerOrOrigin(tri.get_pt1()), CornerOrOrigin(tri.get_pt2()),
                                  CornerOrOrigin(tri.get_pt3())}) {
            StoreLE<float>(out, p.x);
            StoreLE<float>(out, p.y);
            StoreLE<float>(out, p.z);
        }
        StoreLE<uint16_t>(out, 0);
        if (out.size() >= static_cast<std::size_t>(kChunk) * kStlFacet) {
            written = written && std::fwrite(out.data(), 1, out.size(), f.Get()) == out.size();
            out.clear();
        }
    }
    written = written && std::fwrite(out.data(), 1, out.size(), f.Get()) == out.size();
    written = std::fflush(f.Get()) == 0 && written;
    f.Close();
    // A file cut short (a full disc) is not left under the name as if it were the mesh.
    if (!written)
        std::remove(path);
    return written;
    VUZ_FRAME_END
}

bool CTriangulationParser::ReadRAWFile(const char* path, CTriangulation* target)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::ReadRAWFile")
    std::ifstream in(path ? path : "");
    if (!in)
        return false;
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTriangulation", "Null Pointer");
    std::vector<CPoint3f> pts;
    pts.reserve(1000);
    while (in.good()) {
        float x, y, z;
        if (!(in >> x >> y >> z))
            break;
        pts.emplace_back(x, y, z);
    }
    const int nt = static_cast<int>(pts.size() / 3);
    if (pts.size() % 3 != 0)
        Output.Warning("Inconsistent point set");
    const int n = 3 * nt;
    // With no whole triangle the search structure refuses the count ("num").
    const CPoint3f none;
    CClosestPointLinked search(n > 0 ? pts.data() : &none, n, 0);
    std::vector<int32_t> number(static_cast<std::size_t>(n), -1);
    const CLinkedElement* sorted = search.GetElements();
    int u = 0;
    std::vector<int32_t> first; // file index of the first corner of each new point
    for (int pos = 0; pos < n; ++pos) {
        CLinkedElement* e = const_cast<CLinkedElement*>(&sorted[pos]);
        if (number[e->index] >= 0)
            continue;
        const CPoint3f p = pts[e->index];
        search.Remove(e);
        number[e->index] = u;
        first.push_back(e->index);
        while (CLinkedElement* same = search.FindIdenticalQuick(p.x, p.y, p.z, nullptr)) {
            search.Remove(same);
            number[same->index] = u;
        }
        ++u;
    }
    target->CheckSpace(u, nt);
    CPoint3f* out = target->get_Pts();
    for (int i = 0; i < u; ++i) {
        out[i].x = pts[first[i]].x;
        out[i].y = pts[first[i]].y;
        out[i].z = pts[first[i]].z;
    }
    CTriangle* tris = target->get_Tris();
    for (int i = 0; i < n; ++i)
        SetCorner(tris[i / 3], i % 3, &out[number[i]]);
    NotifyBulk(*target);
    target->Modify.ReComputeAdjacency();
    target->SetRenderType(RENDER_SOLID);
    ReportCounts(*target);
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::WriteRAWFile(const char* path, const CTriangulation& source)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::WriteRAWFile")
    std::ofstream out(path ? path : "", std::ios::trunc);
    if (!out)
        return false;
    for (int i = 0; i < source.GetNumTris(); ++i) {
        const CTriangle& tri = source.get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            const CPoint3f p = CornerOrOrigin(tri.get_pt(k));
            out << p.x << ' ' << p.y << ' ' << p.z << (k < 2 ? ' ' : '\n');
        }
    }
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::ReadBINFile(const char* path, CTriangulation* target)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::ReadBINFile")
    CFile f(path, "rb");
    if (!f)
        return false;
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTriangulation", "Null Pointer");
    // Every block is read and checked before the target or the model changes: a refused file
    // leaves both as they were.
    const int64_t size = parser_files::BytesLeft(f.Get());
    std::vector<unsigned char> file(static_cast<std::size_t>(size));
    if (size > 0 && std::fread(file.data(), 1, file.size(), f.Get()) != file.size())
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "Block runs past the end of the file");
    struct SBlock {
        int32_t np, nt;
        const unsigned char* data;
    };
    std::vector<SBlock> blocks;
    for (int64_t at = 0; at < size;) {
        const int64_t left = size - at;
        if (left < 8)
            VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "Block counts run past the end of the file");
        const unsigned char* counts = file.data() + at;
        const int32_t np = LoadLE<int32_t>(counts), nt = LoadLE<int32_t>(counts + 4);
        const int64_t bytes = 8 + 12 * static_cast<int64_t>(np) + 24 * static_cast<int64_t>(nt);
        if (np < 0 || nt < 0 || bytes > left)
            VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "Block runs past the end of the file");
        const unsigned char* p = counts + 8 + 12 * static_cast<int64_t>(np);
        for (int32_t i = 0; i < nt; ++i, p += 24)
            for (int k = 0; k < 6; ++k) {
                const int32_t v = LoadLE<int32_t>(p + 4 * k);
                if (k < 3 ? v < 0 || v >= np : v < -1 || v >= nt)
                    VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, vuz_frame_name_, path, "Block index outside its block");
            }
        blocks.push_back({np, nt, counts + 8});
        at += bytes;
    }
    // Nothing is refused from here on: the first block goes into the target, the others into
    // new model entities.
    int64_t sumPts = 0, sumTris = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const SBlock& blk = blocks[b];
        CTriangulation* t = b == 0 ? target : new CTriangulation();
        try {
            t->CheckSpace(blk.np, blk.nt);
        } catch (...) {
            if (b > 0)
                delete t;
            throw;
        }
        const unsigned char* p = blk.data;
        for (int i = 0; i < blk.np; ++i, p += 12) {
            CPoint3f& q = t->get_Pts()[i];
            q.x = LoadLE<float>(p);
            q.y = LoadLE<float>(p + 4);
            q.z = LoadLE<float>(p + 8);
        }
        for (int i = 0; i < blk.nt; ++i, p += 24) {
            CTriangle& tri = t->get_Tris(i);
            for (int k = 0; k < 3; ++k)
                SetCorner(tri, k, &t->get_Pts(LoadLE<int32_t>(p + 4 * k)));
            for (int k = 0; k < 3; ++k) {
                const int32_t v = LoadLE<int32_t>(p + 12 + 4 * k);
                tri.set_t(k, v == -1 ? nullptr : &t->get_Tris(v));
            }
        }
        NotifyBulk(*t);
        ReportCounts(*t);
        t->SetRenderType(RENDER_SOLID);
        if (b > 0)
            t->Unlock();
        sumPts += blk.np;
        sumTris += blk.nt;
    }
    Output.ShowText("  Number of points contained within the triangulation %d", static_cast<int>(sumPts));
    Output.ShowText("  Number of triangles imported %d", static_cast<int>(sumTris));
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::WriteBINFile(const char* path, const CTriangulation& source)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::WriteBINFile")
    CFile f(path, "wb");
    if (!f)
        return false;
    const int np = source.GetNumPts(), nt = source.GetNumTris();
    std::string out;
    out.reserve(8 + 12 * static_cast<std::size_t>(np) + 24 * static_cast<std::size_t>(nt));
    StoreLE<int32_t>(out, np);
    StoreLE<int32_t>(out, nt);
    for (int i = 0; i < np; ++i) {
        const CPoint3f& p = source.get_Pts(i);
        StoreLE<float>(out, p.x);
        StoreLE<float>(out, p.y);
        StoreLE<float>(out, p.z);
    }
    for (int i = 0; i < nt; ++i) {
        const CTriangle& tri = source.get_Tris(i);
        for (int k = 0; k < 3; ++k)
            StoreLE<int32_t>(out, source.Analyse.GetPointIndex(tri.get_pt(k)));
        for (int k = 0; k < 3; ++k) {
            const CTriangle* n = tri.get_t(k);
            StoreLE<int32_t>(out, n ? source.Analyse.GetTriangleIndex(n) : -1);
        }
    }
    std::fwrite(out.data(), 1, out.size(), f.Get());
    return true;
    VUZ_FRAME_END
}

} // namespace VUZ
