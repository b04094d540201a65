#include "VUZ/Utils/VUZ_ClassicNumbers.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/Triangulation/TriangleWalk.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/ParserFiles.h"
#include "VUZ/Support/General/Parsers/TriangulationParser_IMP.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VUZ {

namespace {

using parser_files::CFile;
using triangulation_parser::CCornerWeld;
using triangulation_parser::kFlip;
using triangulation_parser::NotifyBulk;
using triangulation_parser::TextCorners;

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

// A file's bytes in memory as far as a reader asks for them: its size and first bytes are known
// before any of the rest is read, so that a file is read no further than what it claims allows.
// A large stretch is mapped, a small one read (for a small one, reading costs less than mapping and
// unmapping). The read buffer of a small file is kept for the thread's next file: freeing it shrank
// the heap, and growing it again cost more than the read.
class CFileBytes {
    static constexpr std::size_t kMapFrom = std::size_t(1) << 20;

    struct SSpare {
        std::unique_ptr<unsigned char[]> block;
        std::size_t room = 0;
    };
    static SSpare& Spare()
    {
        static thread_local SSpare spare;
        return spare;
    }

public:
    explicit CFileBytes(const char* path)
    {
        // Only a regular file is read (opened without waiting, so that a FIFO is refused, not
        // waited on), and never more than the size it has: a file without end cannot grow the copy.
        m_fd = path ? ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
        if (m_fd < 0)
            return;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        m_fileSize = static_cast<std::size_t>(st.st_size);
    }
    ~CFileBytes()
    {
        Release();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;

    bool Opened() const { return m_fd >= 0; }
    std::size_t FileSize() const { return m_fileSize; }

    // Up to room bytes from the start into to; the count read.
    std::size_t Peek(unsigned char* to, std::size_t room) const
    {
        std::size_t got = 0;
        while (got < room) {
            const ssize_t n = ::pread(m_fd, to + got, room - got, static_cast<off_t>(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }

    // The first count bytes of the file (no more than it holds) in Data(); a second call for as
    // many or fewer keeps what is there.
    void Load(std::size_t count)
    {
        const std::size_t expect = std::min(count, m_fileSize);
        if (m_loaded && expect <= m_size)
            return;
        Release();
        m_loaded = true;
        if (expect == 0)
            return;
        if (expect >= kMapFrom) {
            void* map = ::mmap(nullptr, expect, PROT_READ, MAP_PRIVATE | MAP_POPULATE, m_fd, 0);
            if (map != MAP_FAILED) {
                m_map = static_cast<const unsigned char*>(map);
                m_size = expect;
                ::madvise(map, m_size, MADV_SEQUENTIAL);
                return;
            }
        }
        // Read into a buffer of the size asked, not cleared first: only the bytes read are used.
        // The thread's spare serves where it is large enough; a read nested in this one would find
        // it taken and make its own.
        m_room = std::max<std::size_t>(expect, 4096);
        SSpare& spare = Spare();
        if (spare.block && spare.room >= m_room) {
            m_copy = std::move(spare.block);
            m_room = spare.room;
            spare.room = 0;
        } else {
            m_copy.reset(new unsigned char[m_room]);
        }
        while (m_size < expect) {
            const ssize_t got = ::pread(m_fd, m_copy.get() + m_size, expect - m_size, static_cast<off_t>(m_size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            m_size += static_cast<std::size_t>(got);
        }
    }
    const unsigned char* Data() const { return m_map ? m_map : m_copy.get(); }
    std::size_t Size() const { return m_size; }

private:
    void Release()
    {
        SSpare& spare = Spare();
        if (m_copy && m_room <= kMapFrom + 1 && m_room > spare.room) {
            spare.block = std::move(m_copy);
            spare.room = m_room;
        }
        m_copy.reset();
        m_room = 0;
        if (m_map)
            ::munmap(const_cast<unsigned char*>(m_map), m_size);
        m_map = nullptr;
        m_size = 0;
        m_loaded = false;
    }

    int m_fd = -1;
    std::size_t m_fileSize = 0;
    bool m_loaded = false;
    const unsigned char* m_map = nullptr;
    std::size_t m_size = 0;
    std::unique_ptr<unsigned char[]> m_copy;
    std::size_t m_room = 0;
};

// A file of exactly the binary layout (header, count, 50 bytes a facet) is binary, as every file the
// writer makes is; otherwise a byte with its top bit set within the first 1000 makes it binary.
// data holds the file's first bytes (all of them, or the first 1000), size is the file's.
bool LooksBinary(const unsigned char* data, std::size_t probed, std::size_t size)
{
    if (probed >= kStlHeader + 4) {
        const uint32_t count = LoadLE<uint32_t>(data + kStlHeader);
        if (static_cast<int64_t>(size) == kStlHeader + 4 + int64_t(kStlFacet) * count)
            return true;
    }
    const std::size_t n = std::min<std::size_t>(probed, kDetectBytes);
    for (std::size_t i = 0; i < n; ++i)
        if (data[i] & 0x80)
            return true;
    return false;
}

// What the reader makes of a file named as an STL file that is none: nothing is read, and the
// failure says why in the user's terms. Files without any facet keep the reason of an empty read.
[[noreturn]] void NotAnStlFile(EZPKExceptionReason reason, const char* path, const char* func, const std::string& why)
{
    VUZ_THROW_P(reason, func, path, ("not an STL file: " + why).c_str());
}

// The bits of a coordinate beyond the library's range (1e9) or not finite, sign left out.
constexpr uint32_t kCoordinateLimitBits = 0x4E6E6B28u; // 1e9f

// The facets a binary reading takes, from the header (data, the file's first bytes) and the file's
// size: the count when the file holds them all. Refused as no STL file when the count is not
// positive or claims more than twice the facets the file could hold; the reason of a refused count
// is the caller's (a text file without a facet keeps the reason of an empty read). Between the
// two the file is cut short: refused as well, the facets it holds being no whole scan.
int32_t BinaryFacets(const unsigned char* data, std::size_t size, const char* path, const char* func,
                     EZPKExceptionReason refusal)
{
    if (size < kStlHeader + 4)
        NotAnStlFile(ZPK_NULL_PARAMETER, path, func,
                     size == 0 ? std::string("the file is empty")
                               : "it holds no text facet and is too short for a binary one (" + std::to_string(size) +
                                     " bytes)");
    const int32_t count = LoadLE<int32_t>(data + kStlHeader);
    if (count < 0)
        NotAnStlFile(refusal, path, func, "its facet count is negative");
    if (count == 0)
        NotAnStlFile(ZPK_NULL_PARAMETER, path, func, "it holds no facet");
    const int64_t whole = static_cast<int64_t>(size - kStlHeader - 4) / kStlFacet;
    if (count > 2 * whole)
        NotAnStlFile(refusal, path, func,
                     "it claims " + std::to_string(count) + " facets, and its size holds " + std::to_string(whole));
    if (whole < count)
        VUZ_THROW_P(
            ZPK_GENERAL, func, path,
            ("STL file cut short: it holds " + std::to_string(whole) + " of " + std::to_string(count) + " facets")
                .c_str());
    return count;
}

// Shows the header as text when it is plain 7-bit text up to its first zero.
void ShowBinaryHeader(const unsigned char* data)
{
    int len = 0;
    bool plain = true;
    for (; len < kStlHeader && data[len] != 0; ++len)
        plain = plain && (data[len] & 0x80) == 0;
    if (plain)
        Output.ShowText("STL file header text: %s",
                        PrintableText(std::string(reinterpret_cast<const char*>(data), len)).c_str());
}

// The first facet of a binary file with a coordinate beyond the range, and that coordinate.
std::string FirstFacetOutOfRange(const unsigned char* data, int32_t facets)
{
    for (int32_t f = 0; f < facets; ++f)
        for (int k = 0; k < 9; ++k) {
            const float v = LoadLE<float>(data + kStlHeader + 4 + 12 + std::size_t(f) * kStlFacet + 4 * k);
            if (!(std::fabs(v) <= 1e9f)) {
                char text[96];
                std::snprintf(text, sizeof text, "facet %d has the coordinate %g, beyond the range of +-1e9", f + 1,
                              static_cast<double>(v));
                return text;
            }
        }
    return std::string();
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
    CFileBytes file(path);
    if (!file.Opened())
        return false;
    if (!target)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pTriangulation", "Null Pointer");
    // The first bytes and the size decide what the file is, and how much of it is read: a binary
    // file no more than its count claims, a text one (no zero byte among its first) to its end.
    const std::size_t size = file.FileSize();
    unsigned char probe[kDetectBytes];
    const std::size_t probed = file.Peek(probe, sizeof probe);
    if (probed < std::min(size, sizeof probe))
        VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "the file could not be read");
    const bool binaryByBytes = LooksBinary(probe, probed, size);
    const bool mayBeText = !binaryByBytes && std::memchr(probe, 0, probed) == nullptr;
    const auto readText = [&] {
        file.Load(size);
        return TextCorners(reinterpret_cast<const char*>(file.Data()), file.Size(), path, vuz_frame_name_);
    };
    std::size_t corners = 0;
    std::unique_ptr<CCornerWeld> weld;
    // A file that is no text STL is read as binary: by its layout, its top bits, or because the
    // text holds no facet. One whose binary reading makes no sense either is refused.
    std::vector<CPoint3f> text;
    if (mayBeText)
        text = readText();
    if (text.empty()) {
        const EZPKExceptionReason refusal = binaryByBytes ? ZPK_GENERAL : ZPK_NULL_PARAMETER;
        try {
            const int32_t facets = BinaryFacets(probe, size, path, vuz_frame_name_, refusal);
            file.Load(kStlHeader + 4 + std::size_t(kStlFacet) * static_cast<std::size_t>(facets));
            const unsigned char* data = file.Data();
            if (file.Size() < kStlHeader + 4 + std::size_t(kStlFacet) * static_cast<std::size_t>(facets))
                VUZ_THROW_P(ZPK_GENERAL, vuz_frame_name_, path, "the file could not be read to its end");
            corners = 3 * static_cast<std::size_t>(facets);
            weld = std::make_unique<CCornerWeld>(corners);
            const bool beyond = weld->AddAll(data + kStlHeader + 4 + 12, kStlFacet, static_cast<std::size_t>(facets),
                                             kCoordinateLimitBits);
            if (beyond)
                NotAnStlFile(refusal, path, vuz_frame_name_, FirstFacetOutOfRange(data, facets));
            ShowBinaryHeader(data);
        } catch (const CZPK_Exception&) {
            // A text file whose name or header has bytes with the top bit set reads as text.
            if (!binaryByBytes)
                throw;
            weld.reset();
            text = readText();
            if (text.empty())
                throw;
        }
    }
    if (!weld) {
        corners = text.size();
        weld = std::make_unique<CCornerWeld>(corners);
        static_assert(sizeof(CPoint3f) == 12, "a corner's words lie one after the other");
        // The text reader refused every coordinate beyond the range already.
        weld->AddAll(reinterpret_cast<const unsigned char*>(text.data()), 3 * sizeof(CPoint3f), corners / 3, ~kFlip);
    }
    weld->Store(corners, target);
    target->SetRenderType(RENDER_SOLID);
    target->UnlockIfCreator();
    ReportCounts(*target);
    clock.ShowClock("STL import took = ");
    return true;
    VUZ_FRAME_END
}

bool CTriangulationParser::WriteSTLFile(const char* path, const CTriangulation& source, const char* header)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::WriteSTLFile")
    COutputFile f;
    if (!f.Open(path))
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
    const CTriangle* tris = nt > 0 ? source.get_Tris() : nullptr;
    for (int i = 0; i < nt; ++i) {
        tri_walk::AskAhead(tris, i, nt);
        const CTriangle& tri = tris[i];
        const CPoint3f* corner[3] = {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()};
        // The normal, the corners (the origin for a missing one) and two zero bytes.
        float record[12] = {};
        if (corner[0] && corner[1] && corner[2]) {
            // ComputeNormal's value, taken from it where it warns: on a repeated corner.
            const bool repeated = corner[0] == corner[1] || corner[1] == corner[2] || corner[2] == corner[0];
            const CPoint3f nm = repeated
                                    ? tri.ComputeNormal()
                                    : tri_measure::AsPoint(tri_measure::UnitNormal(*corner[0], *corner[1], *corner[2]));
            record[0] = nm.x;
            record[1] = nm.y;
            record[2] = nm.z;
        }
        for (int k = 0; k < 3; ++k)
            if (corner[k]) {
                record[3 + 3 * k] = corner[k]->x;
                record[4 + 3 * k] = corner[k]->y;
                record[5 + 3 * k] = corner[k]->z;
            }
        // The floats as StoreLE lays them out, one after the other.
        char facet[kStlFacet] = {};
        std::memcpy(facet, record, sizeof record);
        out.append(facet, kStlFacet);
        if (out.size() >= static_cast<std::size_t>(kChunk) * kStlFacet) {
            if (!f.Write(out))
                break; // Commit tells why
            out.clear();
        }
    }
    // The old file stays under the name unless the whole new one was written.
    f.Write(out); // a failed write is kept by the file and told by Commit
    return f.Commit();
    VUZ_FRAME_END
}

bool CTriangulationParser::ReadRAWFile(const char* path, CTriangulation* target)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulationParser::ReadRAWFile")
    const CClassicNumbers classic;
    // A regular file only: a FIFO or a device would never end.
    if (!path || !platform::file::IsRegularFile(path))
        return false;
    std::ifstream in(path);
    if (!in)
        return false;
    ImbueClassic(in);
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
    const CClassicNumbers classic;
    COutputFileStream out;
    if (!out.Open(path))
        return false;
    for (int i = 0; i < source.GetNumTris(); ++i) {
        const CTriangle& tri = source.get_Tris(i);
        for (int k = 0; k < 3; ++k) {
            const CPoint3f p = CornerOrOrigin(tri.get_pt(k));
            out << p.x << ' ' << p.y << ' ' << p.z << (k < 2 ? ' ' : '\n');
        }
    }
    return out.Commit();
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
    // leaves both as they were. A block's counts are held to the bytes the file has left before
    // its data is read, so that no more is read or taken than the file holds.
    const int64_t size = parser_files::BytesLeft(f.Get());
    struct SBlock {
        int32_t np, nt;
        std::vector<unsigned char> bytes;
        const unsigned char* data;
    };
    std::vector<SBlock> blocks;
    const auto refuse = [&](EZPKExceptionReason reason, const std::string& why) {
        VUZ_THROW_P(reason, vuz_frame_name_, path, why.c_str());
    };
    for (int64_t at = 0; at < size;) {
        const int64_t left = size - at;
        const std::string block = "block " + std::to_string(blocks.size() + 1);
        unsigned char counts[8];
        if (left < 8 || std::fread(counts, 1, 8, f.Get()) != 8)
            refuse(ZPK_GENERAL, block + " is cut short: its counts run past the end of the file");
        const int32_t np = LoadLE<int32_t>(counts), nt = LoadLE<int32_t>(counts + 4);
        const std::string claim = block + " claims " + std::to_string(np) + " points and " + std::to_string(nt) +
                                  " triangles";
        if (np < 0 || nt < 0)
            refuse(ZPK_GENERAL, claim + ", which no block holds");
        // Eight zero bytes are no block: a file of zeros, or zeros behind the last block.
        if (np == 0 && nt == 0) {
            if (blocks.empty())
                refuse(ZPK_GENERAL, block + " holds no point and no triangle");
            Output.Warning("%s, %s holds no point and no triangle; reading stops there", PrintableText(path).c_str(),
                           block.c_str());
            break;
        }
        const int64_t bytes = 12 * static_cast<int64_t>(np) + 24 * static_cast<int64_t>(nt);
        if (bytes > left - 8)
            refuse(ZPK_GENERAL, claim + " (" + std::to_string(bytes) + " bytes), and the file holds " +
                                    std::to_string(left - 8) + " more");
        SBlock b{np, nt, std::vector<unsigned char>(static_cast<std::size_t>(bytes)), nullptr};
        if (bytes > 0 && std::fread(b.bytes.data(), 1, b.bytes.size(), f.Get()) != b.bytes.size())
            refuse(ZPK_GENERAL, "the file could not be read to its end");
        b.data = b.bytes.data();
        const unsigned char* p = b.data + 12 * static_cast<int64_t>(np);
        for (int32_t i = 0; i < nt; ++i, p += 24)
            for (int k = 0; k < 6; ++k) {
                const int32_t v = LoadLE<int32_t>(p + 4 * k);
                if (k < 3 ? v < 0 || v >= np : v < -1 || v >= nt)
                    refuse(ZPK_INDEX_OUT_OF_RANGE, block + ": triangle " + std::to_string(i + 1) + " names " +
                                                       (k < 3 ? "point " : "triangle ") + std::to_string(v) +
                                                       ", and the block holds " + std::to_string(k < 3 ? np : nt) +
                                                       (k < 3 ? " points" : " triangles"));
            }
        blocks.push_back(std::move(b));
        at += 8 + bytes;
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
            t->UnlockIfCreator();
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
    COutputFile f;
    if (!f.Open(path))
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
    f.Write(out); // a failed write is kept by the file and told by Commit
    return f.Commit();
    VUZ_FRAME_END
}

} // namespace VUZ
