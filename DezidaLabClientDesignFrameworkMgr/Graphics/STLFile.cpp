/*
 * Converts between a CMesh and the binary STL layout of a header, a triangle count and fixed-size
 * facet records. Read loads the whole file into memory, closes it and hands the bytes to one of
 * two stream readers, which both go through CheckStream before they touch a record. The welding
 * reader first measures the box of all vertices, sizes a grid over it and then sends each corner
 * through AddVertexWithUnification. Write and Read clear the description at their start, while the
 * other methods only append to it.
 */
#include "DezidaLabClientDesignFrameworkMgr/Graphics/STLFile.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ReadFile.h"

#include "platform/file/file_write.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace Tavimore::Dezida::Graphics {

namespace {

constexpr const char* kUnit = "STLFile";
#define STL_FN(op) DEZIDA_FN("CSTLFile", op)
// 80 header bytes and a 4-byte triangle count.
constexpr uint64_t kHeader = 84;
// A normal of 12 bytes, three corners of 12 bytes each and 2 closing bytes: 12 + 36 + 2.
constexpr uint64_t kRecord = 50;

// Copies bytes instead of casting the pointer, because records are not aligned for floats: the
// first corner of the second facet starts at 84 + 50 + 12 = 146, no multiple of 4. CPoint3<float>
// has to be exactly three packed floats.
CPoint3<float> PointAt(const unsigned char* p)
{
    CPoint3<float> v;
    std::memcpy(&v, p, 12);
    return v;
}

// A text STL file opens with "solid" and a name, then its first "facet" line.
bool LooksLikeText(const unsigned char* p, uint64_t size)
{
    // The view carries its length, so the search needs no terminating zero and stays within the
    // stream. A binary header may also begin with "solid", hence the second test for "facet".
    const std::string_view text(reinterpret_cast<const char*>(p), std::min<uint64_t>(size, 1000));
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && text.substr(start, 5) == "solid" &&
           text.find("facet", start + 5) != std::string_view::npos;
}

// The range of coordinates read, as the modelling library's STL reader has it: finite, within 1e9.
constexpr float kCoordinateLimit = 1e9f;

// The first coordinate of the file beyond the range, in the user's words; empty when there is none.
std::string FirstOutOfRange(const unsigned char* pStream, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        for (int k = 0; k < 9; ++k) {
            // Skips the header and the facet's normal; the nine floats of the three corners follow
            // from there.
            float v;
            std::memcpy(&v, pStream + kHeader + kRecord * i + 12 + 4 * k, 4);
            // Written as a negated <= so that a NaN, for which every ordered comparison is false,
            // is caught along with infinities and large values.
            if (!(std::fabs(v) <= kCoordinateLimit)) {
                char text[120];
                std::snprintf(text, sizeof text, "Facet %u has the coordinate %g, beyond the range of +-1e9.", i + 1,
                              double(v));
                return text;
            }
        }
    return std::string();
}

// The weld compares exactly equal positions only, so its cells may grow without changing what
// welds: from the given size they double until the cell keys of the box fit the hashed grid.
float WeldCellSize(float cellSize, const CPoint3<float>& lo, const CPoint3<float>& hi, uint32_t counts[3])
{
    // Needs a finite box, so FirstOutOfRange has to pass first. On return, counts belongs to the
    // size returned. A box of 100 a side at 0.1 has about 1000 cells per axis, 1e9 in all, and
    // passes at once. One of 2e9 a side doubles up to 1638.4, about 1.2 million per axis; at 819.2
    // the product would still be about 1.5e19, above 2^63.
    for (;; cellSize *= 2.0f) {
        counts[0] = CVolumetricIndex::CountCovering(hi.x - lo.x, cellSize);
        counts[1] = CVolumetricIndex::CountCovering(hi.y - lo.y, cellSize);
        counts[2] = CVolumetricIndex::CountCovering(hi.z - lo.z, cellSize);
        const bool each = counts[0] < (1u << 31) && counts[1] < (1u << 31) && counts[2] < (1u << 31);
        // Three counts just below 2^31 multiply to nearly 2^93, which would overflow 64 bits, so
        // the product is formed in 128.
        if (each && static_cast<unsigned __int128>(counts[0]) * counts[1] * counts[2] < (uint64_t(1) << 63))
            return cellSize;
    }
}

} // namespace

CSTLFile::CSTLFile() = default;
CSTLFile::~CSTLFile() = default;

HRESULT CSTLFile::Write(const char* lpszPath, const CMesh& mesh)
{
    ClearDescription();
    if (!lpszPath)
        return Fail(*this, E_POINTER, "lpszPath must not be null.", kUnit, STL_FN("Write"));
    const CDynamicArray<CVertex>& verts = mesh.GetVertices();
    const CDynamicArray<CTriangle>& tris = mesh.GetTriangles();
    // All indices are checked before the file is opened, so a broken mesh leaves the disk
    // untouched.
    for (const CTriangle& t : tris)
        if (t.a >= verts.GetElementCount() || t.b >= verts.GetElementCount() || t.c >= verts.GetElementCount())
            return Fail(*this, E_FAIL, "A triangle refers to a vertex that does not exist.", kUnit, STL_FN("Write"));
    // A temporary beside the file, renamed over it once whole: the old file stays on any failure.
    platform::file::AtomicFile f;
    if (!f.Open(lpszPath))
        return FailBecause(*this, "Failed to open the requested file.", f.Error(), kUnit, STL_FN("Write"));
    // A failed write is kept by the file: the rest is skipped and Commit tells the cause.
    const unsigned char header[80] = {};
    // A mesh without triangles still gives a complete file of 84 bytes with a count of 0.
    const uint32_t count = tris.GetElementCount();
    bool writing = f.Write(header, 80) && f.Write(&count, 4);
    for (const CTriangle& t : tris) {
        if (!writing)
            break;
        const CPoint3<float>&A = verts[t.a].position, &B = verts[t.b].position, &C = verts[t.c].position;
        // The cross product points to the side from which A, B, C run anticlockwise. For (0,0,0),
        // (1,0,0), (0,1,0) it is (-1,1,0) * (-1,0,0) = (0,0,1).
        CVector3<float> normal = (C - B) * (A - B);
        normal.Normalise();
        const uint16_t packing = 0;
        writing = f.Write(&normal, 12) && f.Write(&A, 12) && f.Write(&B, 12) && f.Write(&C, 12) && f.Write(&packing, 2);
    }
    if (!f.Commit())
        return FailBecause(*this, "Failed to write the entire file.", f.Error(), kUnit, STL_FN("Write"));
    return S_OK;
}

HRESULT CSTLFile::Read(const char* lpszPath, CMesh* pMesh, bool bWeld)
{
    ClearDescription();
    if (!lpszPath || !pMesh)
        return Fail(*this, E_POINTER, lpszPath ? "pMesh must not be null." : "lpszPath must not be null.", kUnit,
                    STL_FN("Read"));
    uint64_t size = 0;
    std::string refusal;
    std::FILE* f = OpenFileToRead(lpszPath, &size, &refusal);
    if (!f)
        return Fail(*this, E_FAIL, refusal.c_str(), kUnit, STL_FN("Read"));
    // Closes the file on each early return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    if (size == 0)
        return Fail(*this, E_FAIL, "The file was empty.", kUnit, STL_FN("Read"));
    if (size < kHeader)
        return Fail(*this, E_FAIL, "The file is of an invalid size.", kUnit, STL_FN("Read"));
    // The size test matters where size_t is narrower than 64 bits and would cut the size short.
    // The nothrow form turns a failed allocation into a null that is reported below instead of an
    // exception.
    std::unique_ptr<unsigned char[]> buffer(size <= SIZE_MAX ? new (std::nothrow) unsigned char[size] : nullptr);
    if (!buffer)
        return Fail(*this, E_FAIL, "Failed to allocate the stream buffer.", kUnit, STL_FN("Read"));
    // A file that became shorter after its size was taken ends up here.
    if (std::fread(buffer.get(), 1, size, f) != size)
        return Fail(*this, E_FAIL, "The number characters read does not match the size of the file.", kUnit,
                    STL_FN("Read"));
    // The bytes are all in memory, so the file need not stay open while the mesh is built.
    closer.reset();
    const HRESULT hr = bWeld ? ReadFromStreamWithUnification(buffer.get(), size, pMesh)
                             : ReadFromStreamWithoutUnification(buffer.get(), size, pMesh);
    if (Failed(hr))
        return Fail(*this, hr, "Failed to read from stream.", kUnit, STL_FN("Read"));
    return hr;
}

// Sets count only when the header is present; a stream reader may then walk count records without
// testing bounds again.
HRESULT CSTLFile::CheckStream(const unsigned char* pStream, uint64_t streamSize, CMesh* pMesh, const char* op,
                              uint32_t& count)
{
    if (!pStream)
        return Fail(*this, E_POINTER, "pStream must not be null.", kUnit, op);
    if (!pMesh)
        return Fail(*this, E_POINTER, "pMesh must not be null.", kUnit, op);
    if (streamSize < kHeader)
        return Fail(*this, E_FAIL, "The file is of an invalid size.", kUnit, op);
    std::memcpy(&count, pStream + 80, 4);
    // kRecord is 64 bits wide, so even the largest count, giving about 2.1e11 bytes, does not
    // overflow. Two facets need 184 bytes; extra bytes after the last record are accepted.
    if (kHeader + kRecord * count > streamSize)
        return Fail(*this, E_FAIL,
                    LooksLikeText(pStream, streamSize) ? "The file is a text STL file; only binary STL files are read."
                                                       : "The triangle count does not match the size of the file.",
                    kUnit, op);
    return S_OK;
}

// Each facet gets three vertices of its own that carry the facet's normal from the file. If memory
// runs out, the facets added so far stay in the mesh.
HRESULT CSTLFile::ReadFromStreamWithoutUnification(const unsigned char* pStream, uint64_t streamSize, CMesh* pMesh)
{
    uint32_t n = 0;
    if (HRESULT hr = CheckStream(pStream, streamSize, pMesh, STL_FN("ReadFromStreamWithoutUnification"), n); Failed(hr))
        return hr;
    try {
        for (uint32_t i = 0; i < n; ++i) {
            const unsigned char* r = pStream + kHeader + kRecord * i;
            CVector3<float> normal;
            std::memcpy(&normal, r, 12);
            uint32_t idx[3];
            // Corners are stored last to first, so the first facet in an empty mesh gets idx = {2,
            // 1, 0}. The triangle still lists them in file order, which keeps its winding.
            for (int v = 2; v >= 0; --v)
                pMesh->AddVertex(PointAt(r + 12 + 12 * v), normal, &idx[v], kVertexColour);
            pMesh->GetTriangles().AddElement(CTriangle(idx[0], idx[1], idx[2]));
        }
    } catch (const std::bad_alloc&) {
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory.", kUnit,
                    STL_FN("ReadFromStreamWithoutUnification"));
    }
    return S_OK;
}

HRESULT CSTLFile::ReadFromStreamWithUnification(const unsigned char* pStream, uint64_t streamSize, CMesh* pMesh)
{
    const char* op = STL_FN("ReadFromStreamWithUnification");
    uint32_t n = 0;
    if (HRESULT hr = CheckStream(pStream, streamSize, pMesh, op, n); Failed(hr))
        return hr;
    // The box below starts from the first corner, which a stream without facets does not have.
    if (n == 0)
        return S_OK;
    CPoint3<float> lo = PointAt(pStream + kHeader + 12), hi = lo;
    for (uint32_t i = 0; i < n; ++i)
        for (int v = 0; v < 3; ++v) {
            const CPoint3<float> p = PointAt(pStream + kHeader + kRecord * i + 12 + 12 * v);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    // Refused before the mesh changes: a coordinate no grid cell holds, as the library's reader does.
    if (const std::string why = FirstOutOfRange(pStream, n); !why.empty())
        return Fail(*this, E_FAIL, why.c_str(), kUnit, op);
    // A hashed grid holds only the cells that vertices fall in: its memory follows the facets, not
    // the box (a dense grid of 0.1 cells over a 100 mm cube is a billion cells).
    uint32_t counts[3];
    const float cellSize = WeldCellSize(m_cellSize, lo, hi, counts);
    CIndexVolumetricIndex index(lo, cellSize, counts[0], counts[1], counts[2]);
    index.UseSparseCells();
    if (HRESULT hr = index.Initialise(); Failed(hr)) {
        // The index is a local object, so its own account of the failure is copied before it goes
        // out of scope.
        AppendDescription(index);
        return Fail(*this, hr, "Failed to initialise the volumetric index.", kUnit, op);
    }
    static const char* const kVertFailures[] = {"Failed to add vert1.", "Failed to add vert2.", "Failed to add vert3."};
    try {
        for (uint32_t i = 0; i < n; ++i) {
            const unsigned char* r = pStream + kHeader + kRecord * i;
            uint32_t idx[3];
            for (int v = 0; v < 3; ++v) {
                const CPoint3<float> p = PointAt(r + 12 + 12 * v);
                // A failure here ends the read but leaves the vertices and triangles already added
                // in the mesh.
                if (HRESULT hr = AddVertexWithUnification(p.x, p.y, p.z, &index, pMesh, &idx[v]); Failed(hr))
                    return Fail(*this, hr, kVertFailures[v], kUnit, op);
            }
            // A facet with coinciding corners keeps its triangle, with an index repeated, so the
            // triangle count matches the file.
            pMesh->GetTriangles().AddElement(CTriangle(idx[0], idx[1], idx[2]));
        }
    } catch (const std::bad_alloc&) {
        return Fail(*this, E_OUTOFMEMORY, "Failed to allocate memory.", kUnit, op);
    }
    // Replaces the (0,0,1) that each new vertex was given; the normals stored in the file are not
    // used by this reader.
    pMesh->CalculateVertexNormalsUsingTriangles();
    return S_OK;
}

// Compares against vertices filed in pVolIndex, not against the whole mesh. Read builds a new
// index each time, so vertices that the mesh held before are not welded to the new ones.
HRESULT CSTLFile::AddVertexWithUnification(float x, float y, float z, CIndexVolumetricIndex* pVolIndex, CMesh* pMesh,
                                           uint32_t* pIndex)
{
    const char* op = STL_FN("AddVertexWithUnification");
    if (!pVolIndex)
        return Fail(*this, E_POINTER, "pVolIndex must not be null.", kUnit, op);
    if (!pMesh)
        return Fail(*this, E_POINTER, "pMesh must not be null.", kUnit, op);
    if (!pIndex)
        return Fail(*this, E_POINTER, "pIndex must not be null.", kUnit, op);
    const CPoint3<float> p(x, y, z);
    CIndexVolumetricIndex::Cell* cell = nullptr;
    if (HRESULT hr = pVolIndex->GetCell(p, &cell); Failed(hr)) {
        AppendDescription(pVolIndex);
        return Fail(*this, hr, "Failed to get the desired cell.", kUnit, op);
    }
    const CDynamicArray<CVertex>& verts = pMesh->GetVertices();
    // A null cell means there is no candidate to compare, and the position is added as new.
    if (cell)
        for (unsigned int v : *cell)
            if (v < verts.GetElementCount()) {
                const CPoint3<float>& q = verts[v].position;
                // Equality is exact, with no tolerance, except that 0 and -0 compare equal and
                // therefore weld; the vertex stored first keeps its sign.
                if (q.x == x && q.y == y && q.z == z) {
                    *pIndex = v;
                    return S_OK;
                }
            }
    pMesh->AddVertex(p, CVector3<float>(0, 0, 1), kVertexColour);
    *pIndex = verts.GetElementCount() - 1;
    // Filing comes after adding because the index to file is the place the vertex has just taken
    // in the mesh.
    if (HRESULT hr = pVolIndex->AddIndex(p, *pIndex); Failed(hr)) {
        AppendDescription(pVolIndex);
        return Fail(*this, hr, "Failed to add the index of the new vert.", kUnit, op);
    }
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
