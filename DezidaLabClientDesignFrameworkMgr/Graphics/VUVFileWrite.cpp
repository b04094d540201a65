// Writing VUV files: the exact size first, then one buffer, then one write. Sizing and writing
// walk the same rules (Sink), so the size computed is the size written.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFormat.h"
#include "platform/file/file_write.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace Tavimore::Dezida::Graphics {

namespace {

using namespace vuv_format;
constexpr const char* kUnit = "VUVFile";
#define FILE_FN(op) DEZIDA_FN("CWMQFile", op)

template <class Set>
const Set* SetAt(const CDynamicArray<Set*>& sets, uint32_t k)
{
    return k < sets.GetElementCount() ? sets[k] : nullptr;
}

template <class Set>
uint32_t CountAt(const CDynamicArray<Set*>& sets, uint32_t k)
{
    const Set* s = SetAt(sets, k);
    return s ? s->GetElementCount() : 0u;
}

template <class Adjacency>
uint64_t AdjacencyWords(const Adjacency* a)
{
    uint64_t words = 0;
    if (a)
        for (const auto* list : *a)
            words += 1 + (list ? list->GetElementCount() : 0u);
    return words;
}

template <class Char>
uint64_t TextLength(const Char* t)
{
    uint64_t n = 0;
    while (t[n])
        ++n;
    return n;
}

// Counts entries and bytes while sizing; fills the buffer while writing.
class Sink {
public:
    explicit Sink(CWMQFile& file) : m_file(file) {}
    Sink(CWMQFile& file, unsigned char* buffer, uint64_t indexOffset)
        : m_file(file), m_buf(buffer), m_index(indexOffset)
    {}

    uint64_t entries = 0;
    uint64_t bytes = 0;

    HRESULT Err(HRESULT hr, const char* message, const char* op) { return Fail(m_file, hr, message, kUnit, op); }

    void Entry(uint32_t type, uint32_t code, uint32_t offset)
    {
        ++entries;
        if (m_buf) {
            PutU32(m_buf + m_index, type);
            PutU32(m_buf + m_index + 4, code);
            PutU32(m_buf + m_index + 8, offset);
            m_index += kEntrySize;
        }
    }
    // The start entry, with the name data first when named.
    void Start(int32_t kind, const char* name)
    {
        if (!name) {
            Entry(StartType(kind), 0, 0);
            return;
        }
        const uint64_t n = std::strlen(name);
        Entry(StartType(kind), NameCode(kind), uint32_t(m_data));
        if (m_buf) {
            PutU32(m_buf + m_data, uint32_t(n));
            std::memcpy(m_buf + m_data + 4, name, n + 1);
        }
        Advance(4 + n + 1);
    }
    HRESULT Block(uint32_t code, uint64_t count, const void* payload, uint64_t size)
    {
        if (count == 0)
            return Err(E_INVALIDARG, "Count must not be equal to 0.", FILE_FN("WriteDataBlock"));
        if (size == 0)
            return Err(E_INVALIDARG, "ByteCount must not be equal to 0.", FILE_FN("WriteDataBlock"));
        Entry(kData, code, uint32_t(m_data));
        if (m_buf) {
            PutU32(m_buf + m_data, uint32_t(count));
            std::memcpy(m_buf + m_data + 4, payload, size);
        }
        Advance(4 + size);
        return S_OK;
    }
    // Point-to-point and point-to-triangle adjacency, flattened into one word list.
    template <class Adjacency>
    HRESULT AdjacencyBlock(uint32_t code, const Adjacency& a)
    {
        const uint64_t words = AdjacencyWords(&a);
        if (words == 0)
            return Err(E_INVALIDARG, "Count must not be equal to 0.", FILE_FN("WriteDataBlock"));
        Entry(kData, code, uint32_t(m_data));
        if (m_buf) {
            PutU32(m_buf + m_data, uint32_t(words));
            unsigned char* at = m_buf + m_data + 4;
            for (const auto* list : a) {
                const uint32_t k = list ? list->GetElementCount() : 0u;
                PutU32(at, k);
                if (k)
                    std::memcpy(at + 4, list->GetData(), 4 * uint64_t(k));
                at += 4 + 4 * uint64_t(k);
            }
        }
        Advance(4 + 4 * words);
        return S_OK;
    }

private:
    void Advance(uint64_t n)
    {
        m_data += n;
        bytes += n;
    }

    CWMQFile& m_file;
    unsigned char* m_buf = nullptr;
    uint64_t m_index = 0;
    uint64_t m_data = kHeaderSize;
};

HRESULT PointSet(const CWMQObject& o, Sink& s)
{
    const uint32_t n = o.m_PointSets.GetElementCount();
    if (n == 0)
        return s.Err(E_FAIL, "Point Set objects should contain point sets.", FILE_FN("GetPointSetWriteDetails"));
    if (o.m_VectorSets.GetElementCount() != n)
        return s.Err(E_FAIL, "The vector set count should match the point set count.",
                     FILE_FN("GetPointSetWriteDetails"));
    if (o.m_VertStatusSets.GetElementCount() != n)
        return s.Err(E_FAIL, "The status set count should match the point set count.",
                     FILE_FN("GetPointSetWriteDetails"));
    for (uint32_t k = 0; k < n; ++k) {
        const CWMQPoints* p = o.m_PointSets[k];
        if (!p || p->GetElementCount() == 0)
            return s.Err(E_FAIL, "Point count should not be 0.", FILE_FN("GetPointSetWriteDetails"));
        HRESULT hr = s.Block(1, p->GetElementCount(), p->GetData(), 12ull * p->GetElementCount());
        if (const CWMQVectors* v = o.m_VectorSets[k]; !Failed(hr) && v && v->GetElementCount())
            hr = s.Block(2, v->GetElementCount(), v->GetData(), 12ull * v->GetElementCount());
        if (const CWMQVertStatusSet* st = o.m_VertStatusSets[k]; !Failed(hr) && st && st->GetElementCount())
            hr = s.Block(8, st->GetElementCount(), st->GetData(), 4ull * st->GetElementCount());
        if (Failed(hr))
            return hr;
    }
    return S_OK;
}

HRESULT Triangulation(const CWMQObject& o, Sink& s)
{
    const uint32_t np = o.m_PointSets.GetElementCount(), nv = o.m_VertexSets.GetElementCount();
    if (np && nv)
        return s.Err(E_FAIL, "A triangulation object may not contain points and verts.",
                     FILE_FN("GetTriangulationWriteDetails"));
    if (!np && !nv)
        return s.Err(E_FAIL, "A triangulation object must contain points or verts.",
                     FILE_FN("GetTriangulationWriteDetails"));
    const bool points = np != 0;
    const uint32_t n = points ? np : nv;
    const char* of = points ? " Set Count must match point set count." : " Set Count must match vertex set count.";
    const struct {
        const char* what;
        uint32_t count;
    } secondary[] = {{"Triangle", o.m_TriangleSets.GetElementCount()},
                     {"Adjacency", o.m_TriangleAdjacencySets.GetElementCount()},
                     {"PPAdjacency", o.m_PPAdjacencySets.GetElementCount()},
                     {"PTAdjacency", o.m_PTAdjacencySets.GetElementCount()},
                     {"Vert Status", o.m_VertStatusSets.GetElementCount()}};
    for (const auto& sec : secondary)
        if (sec.count != n)
            return s.Err(E_FAIL, (std::string(sec.what) + of).c_str(), FILE_FN("GetTriangulationWriteDetails"));
    for (uint32_t k = 0; k < n; ++k) {
        HRESULT hr;
        if (points) {
            const CWMQPoints* p = o.m_PointSets[k];
            if (!p || p->GetElementCount() == 0)
                return s.Err(E_FAIL, "A point set should not be empty.", FILE_FN("GetTriangulationWriteDetails"));
            hr = s.Block(1, p->GetElementCount(), p->GetData(), 12ull * p->GetElementCount());
        } else {
            const CWMQVertices* v = o.m_VertexSets[k];
            if (!v || v->GetElementCount() == 0)
                return s.Err(E_FAIL, "A vertex set should not be empty.", FILE_FN("GetTriangulationWriteDetails"));
            hr = s.Block(16, v->GetElementCount(), v->GetData(), 28ull * v->GetElementCount());
        }
        if (const CWMQTriangles* t = o.m_TriangleSets[k]; !Failed(hr) && t && t->GetElementCount())
            hr = s.Block(2, t->GetElementCount(), t->GetData(), 12ull * t->GetElementCount());
        if (const CWMQTriangleAdjacency* a = o.m_TriangleAdjacencySets[k]; !Failed(hr) && a && a->GetElementCount())
            hr = s.Block(3, a->GetElementCount(), a->GetData(), 12ull * a->GetElementCount());
        if (const CWMQVertStatusSet* st = o.m_VertStatusSets[k]; !Failed(hr) && st && st->GetElementCount())
            hr = s.Block(17, st->GetElementCount(), st->GetData(), 4ull * st->GetElementCount());
        if (const CWMQPPAdjacency* pp = o.m_PPAdjacencySets[k]; !Failed(hr) && pp && pp->GetElementCount())
            hr = s.AdjacencyBlock(4, *pp);
        if (const CWMQPTAdjacency* pt = o.m_PTAdjacencySets[k]; !Failed(hr) && pt && pt->GetElementCount())
            hr = s.AdjacencyBlock(5, *pt);
        if (Failed(hr))
            return s.Err(hr, "Failed to get the triangulation seconday details.",
                         FILE_FN("GetTriangulationWriteDetails"));
    }
    return S_OK;
}

HRESULT Text(const CWMQObject& o, Sink& s)
{
    if (o.m_ASCIITexts.GetElementCount() == 0 && o.m_UnicodeTexts.GetElementCount() == 0)
        return s.Err(E_FAIL, "Text object must contain text.", FILE_FN("GetTextWriteDetails"));
    for (const char* t : o.m_ASCIITexts) {
        if (!t)
            return s.Err(E_POINTER, "A text must not be null.", FILE_FN("GetTextWriteDetails"));
        const uint64_t c = TextLength(t);
        if (HRESULT hr = s.Block(1, c, t, c + 1); Failed(hr))
            return hr;
    }
    for (const char16_t* t : o.m_UnicodeTexts) {
        if (!t)
            return s.Err(E_POINTER, "A text must not be null.", FILE_FN("GetTextWriteDetails"));
        const uint64_t c = TextLength(t);
        if (HRESULT hr = s.Block(2, c, t, (c + 1) * 2); Failed(hr))
            return hr;
    }
    return S_OK;
}

// One object: start entry, blocks, end entry.
HRESULT WriteObject(const CWMQObject* o, Sink& s)
{
    if (!o)
        return s.Err(E_POINTER, "An object must not be null.", FILE_FN("GetObjectWriteDetails"));
    const int32_t kind = o->m_eType;
    if (kind == CWMQObject::UNDEFINED)
        return s.Err(E_FAIL, "Undefined object.", FILE_FN("GetObjectWriteDetails"));
    if (kind < CWMQObject::POINT_SET || kind > CWMQObject::ATTRIBUTE)
        return s.Err(E_FAIL, "Unsupported object type.", FILE_FN("GetObjectWriteDetails"));
    s.Start(kind, o->GetName());
    HRESULT hr = S_OK;
    switch (kind) {
    case CWMQObject::POINT_SET:
        if (hr = PointSet(*o, s); Failed(hr))
            return s.Err(hr, "Failed to get the point set write details.", FILE_FN("GetObjectWriteDetails"));
        break;
    case CWMQObject::TRIANGULATION:
        if (hr = Triangulation(*o, s); Failed(hr))
            return s.Err(hr, "Failed to get the triangulation write details.", FILE_FN("GetObjectWriteDetails"));
        break;
    case CWMQObject::TEXT:
        if (hr = Text(*o, s); Failed(hr))
            return s.Err(hr, "Failed to get the text write details.", FILE_FN("GetObjectWriteDetails"));
        break;
    case CWMQObject::VECTOR:
        for (const CWMQVectors* v : o->m_VectorSets) {
            if (!v || v->GetElementCount() == 0)
                return s.Err(E_FAIL, "Each vector set within a vector object must contain vectors.",
                             FILE_FN("GetObjectWriteDetails"));
            if (hr = s.Block(1, v->GetElementCount(), v->GetData(), 12ull * v->GetElementCount()); Failed(hr))
                return hr;
        }
        break;
    default:
        if (hr = s.Block(1, o->GetAttributeSize(), o->GetAttributeValue(), o->GetAttributeSize()); Failed(hr))
            return hr;
        break;
    }
    s.Entry(EndType(kind), 0, 0);
    return S_OK;
}

} // namespace

HRESULT CWMQFile::Write(const char* lpszPath, CDynamicArray<CWMQObject*>* pObjects)
{
    ClearDescription();
    if (!pObjects)
        return Fail(*this, E_POINTER, "pObjects must not be null.", kUnit, FILE_FN("Write"));
    if (!lpszPath)
        return Fail(*this, E_POINTER, "lpszPath must not be null.", kUnit, FILE_FN("Write"));

    // Sizing (AllocateWriteStream).
    Sink sizes(*this);
    HRESULT hr = S_OK;
    for (const CWMQObject* o : *pObjects)
        if (Failed(WriteObject(o, sizes))) {
            hr = Fail(*this, E_FAIL, "Failed to get the write details for the current object.", kUnit,
                      FILE_FN("AllocateWriteStream"));
            break;
        }
    if (!Failed(hr) && sizes.bytes == 0)
        hr = Fail(*this, E_FAIL, "An VUV file must contain data blocks.", kUnit, FILE_FN("AllocateWriteStream"));
    if (!Failed(hr) && sizes.entries == 0)
        hr = Fail(*this, E_FAIL, "An VUV file must contain data index blocks.", kUnit, FILE_FN("AllocateWriteStream"));
    const uint64_t total = kHeaderSize + sizes.bytes + kEntrySize * sizes.entries;
    if (!Failed(hr) && total > std::numeric_limits<uint32_t>::max())
        hr = Fail(*this, E_FAIL, "The file would not fit the 32-bit offsets of the format.", kUnit,
                  FILE_FN("AllocateWriteStream"));
    std::unique_ptr<unsigned char[]> buffer;
    if (!Failed(hr)) {
        buffer.reset(new (std::nothrow) unsigned char[total]);
        if (!buffer)
            hr = Fail(*this, E_OUTOFMEMORY, "Failed to allocate write stream.", kUnit, FILE_FN("AllocateWriteStream"));
    }
    if (Failed(hr))
        return Fail(*this, hr, "Failed to allocate the write stream.", kUnit, FILE_FN("Write"));
    std::memset(buffer.get(), 0, kHeaderSize);
    std::memcpy(buffer.get(), kSignature, sizeof kSignature);
    PutU32(buffer.get() + 16, kVersion);
    PutU32(buffer.get() + 20, uint32_t(sizes.entries));
    PutU32(buffer.get() + 24, uint32_t(kHeaderSize + sizes.bytes));

    Sink out(*this, buffer.get(), kHeaderSize + sizes.bytes);
    for (const CWMQObject* o : *pObjects)
        if (hr = WriteObject(o, out); Failed(hr))
            return hr;

    // A temporary beside the file, renamed over it once whole: the old file stays on any failure.
    platform::file::AtomicFile f;
    if (!f.Open(lpszPath))
        return FailBecause(*this, "Failed to open the requested file.", f.Error(), kUnit, FILE_FN("Write"));
    if (!f.Write(buffer.get(), size_t(total)) || !f.Commit())
        return FailBecause(*this, "Failed to write the entire file.", f.Error(), kUnit, FILE_FN("Write"));
    return S_OK;
}

} // namespace Tavimore::Dezida::Graphics
