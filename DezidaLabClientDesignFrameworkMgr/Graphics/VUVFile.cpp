// Reading VUV files: the whole file in one buffer, the header checked, then the index walked with
// one current object. Every entry, count, payload and text must lie inside the file.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ReadFile.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFormat.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace Tavimore::Dezida::Graphics {

namespace {

using namespace vuv_format;
constexpr const char* kUnit = "VUVFile";
#define FILE_FN(op) DEZIDA_FN("CWMQFile", op)

const char* const kPastEnd = "A data block runs past the end of the file.";

// The file's bytes with the checks every block read makes.
class Blocks {
public:
    Blocks(CWMQFile& file, const unsigned char* data, uint64_t size) : m_file(file), m_data(data), m_size(size) {}

    // Errors are recorded on the file object and not on the object being filled, because a failed
    // read deletes that object and the caller only has the file to ask.
    HRESULT Err(HRESULT hr, const char* message, const char* op) { return Fail(m_file, hr, message, kUnit, op); }

    // The count at offset and the address of the count x elementSize payload behind it (extra
    // bytes for a terminating zero). Blocks may not claim more bytes together than the file holds,
    // so entries that share one block cannot multiply it.
    HRESULT Payload(uint32_t offset, uint64_t elementSize, uint64_t extra, uint32_t& count,
                    const unsigned char*& payload)
    {
        // Widened to 64 bits, since an offset of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits and
        // pass.
        if (uint64_t(offset) + 4 > m_size)
            return Err(E_FAIL, kPastEnd, FILE_FN("ReadDataBlock"));
        count = GetU32(m_data + offset);
        // A 32-bit count times the small element sizes used here cannot overflow 64 bits. A count
        // of 10 with 12-byte elements gives 120 bytes, to which the claim below adds 4 for the
        // count itself.
        const uint64_t bytes = (uint64_t(count) + extra) * elementSize;
        // The subtraction cannot go below zero, because the first test has shown that offset + 4
        // lies within the file.
        if (bytes > m_size - offset - 4)
            return Err(E_FAIL, kPastEnd, FILE_FN("ReadDataBlock"));
        // The total runs over all objects of one read. In a file of 1000 bytes, two entries that
        // name the same 600-byte block claim 1200 together, so the second one fails.
        m_claimed += 4 + bytes;
        if (m_claimed > m_size)
            return Err(E_FAIL, "The data blocks claim more bytes than the file holds.", FILE_FN("ReadDataBlock"));
        payload = m_data + offset + 4;
        return S_OK;
    }
    // A text of count characters (8 or 16 bits) and its zero; copied up to the first zero.
    template <class TChar>
    HRESULT Text(uint32_t offset, std::basic_string<TChar>& out)
    {
        uint32_t count;
        const unsigned char* p;
        if (HRESULT hr = Payload(offset, sizeof(TChar), 1, count, p); Failed(hr))
            return hr;
        out.clear();
        // The stored count leaves out the terminating zero, so count + 1 characters are examined,
        // which is the extra element asked of Payload. With a count of 3, characters 0 to 3 are
        // read; an earlier zero cuts the text short, and no zero among them is an error.
        for (uint64_t i = 0; i <= count; ++i) {
            TChar c;
            // Copied bytewise because a block may start at any offset, which need not be aligned
            // for 16-bit characters.
            std::memcpy(&c, p + sizeof(TChar) * i, sizeof(TChar));
            if (c == 0)
                return S_OK;
            out.push_back(c);
        }
        return Err(E_FAIL, kPastEnd, FILE_FN("ReadDataBlock"));
    }

private:
    CWMQFile& m_file;
    const unsigned char* m_data;
    uint64_t m_size;
    uint64_t m_claimed = 0;
};

template <class Set>
Set* NewSet(uint32_t step = 1000)
{
    // A failed allocation throws; the handler in AddBlock turns that into E_OUTOFMEMORY.
    return new Set(0, step);
}

// Reads a text block and gives it to the object as its name. A null failure text means that the
// caller adds its own message, so none is added here.
HRESULT Name(CWMQObject& o, Blocks& b, uint32_t offset, const char* failure)
{
    std::string name;
    HRESULT hr = b.Text(offset, name);
    if (!Failed(hr)) {
        hr = o.AssignName(name.c_str());
        // The object's latest message is copied to the file's description, where it outlives the
        // object; the empty test guards the call to back().
        if (Failed(hr))
            b.Err(hr, o.GetEntries().empty() ? "" : o.GetEntries().back().message.c_str(), FILE_FN("AssignName"));
    }
    if (Failed(hr) && failure)
        return b.Err(hr, failure, FILE_FN("AddBlockToObject"));
    return hr;
}

// Splits the word list into one connection list per point (count, then that many indices).
template <class Adjacency>
HRESULT SplitAdjacency(Adjacency& into, const unsigned char* words, uint32_t w, Blocks& b)
{
    // Counted in 32-bit words, as w is, and held in 64 bits so that the byte offsets below cannot
    // wrap.
    uint64_t at = 0;
    while (at < w) {
        const uint32_t k = GetU32(words + 4 * at);
        // After the count word, w - at - 1 words are left; at is below w here, so this cannot go
        // under zero.
        if (k > w - at - 1)
            return b.Err(E_FAIL, "A connection list runs past the end of its data block.", FILE_FN("ReadDataBlock"));
        auto* list = new CDynamicArray<unsigned int>(0, 5);
        // Stored before it is filled, so that an exception during filling does not lose the list.
        into.AddElement(list);
        list->AddElementsFromBytes(words + 4 * (at + 1), k);
        // Steps over the count and its indices. The words 2 7 9 1 4 give the list {7, 9}, then at
        // = 3 gives {4}, and at = 5 ends the loop. A count of 0 still adds an empty list and moves
        // on by one word, which keeps list numbers in step with point numbers.
        at += 1 + uint64_t(k);
    }
    return S_OK;
}

// Code 1 opens a new point set, and codes 2 and 8 fill the vectors and the vertex status of the
// latest set. A set's parts share one index across the three arrays, so those must grow together.
HRESULT PointSetBlock(CWMQObject& o, Blocks& b, uint32_t code, uint32_t offset)
{
    uint32_t n;
    const unsigned char* p;
    HRESULT hr;
    switch (code) {
    case 1:
        // The payload is checked before any array grows, so a refused block leaves the three
        // arrays equally long.
        if (hr = b.Payload(offset, 12, 0, n, p); Failed(hr))
            return hr;
        o.m_PointSets.AddElement(NewSet<CWMQPoints>());
        o.m_PointSets[o.m_PointSets.GetElementCount() - 1]->AddElementsFromBytes(p, n);
        o.m_VectorSets.AddElement(NewSet<CWMQVectors>());
        o.m_VertStatusSets.AddElement(NewSet<CWMQVertStatusSet>());
        return S_OK;
    case 2:
    case 8: {
        const uint32_t last = o.m_PointSets.GetElementCount();
        // Needs an opened set and equal lengths, since last - 1 indexes whichever array the code
        // selects.
        if (last == 0 || o.m_VectorSets.GetElementCount() != last || o.m_VertStatusSets.GetElementCount() != last)
            return b.Err(E_FAIL, "A primary block has not preceeded this block.", FILE_FN("AddPointSetBlock"));
        if (hr = b.Payload(offset, code == 2 ? 12 : 4, 0, n, p); Failed(hr))
            return hr;
        if (code == 2)
            o.m_VectorSets[last - 1]->AddElementsFromBytes(p, n);
        else
            o.m_VertStatusSets[last - 1]->AddElementsFromBytes(p, n);
        return S_OK;
    }
    case 3:
    case 4:
    case 5:
    // These known codes fail the read, whereas the unknown ones under default are passed over.
    case 6: return b.Err(E_FAIL, "Not yet supported.", FILE_FN("AddPointSetBlock"));
    case 7: return Name(o, b, offset, nullptr);
    default: return S_OK;
    }
}

HRESULT TriangulationBlock(CWMQObject& o, Blocks& b, uint32_t code, uint32_t offset)
{
    uint32_t n;
    const unsigned char* p;
    HRESULT hr;
    // An object keeps its sets either as points or as vertices, so one term is always 0 and the
    // sum is both the number of sets and the index of the next one.
    const uint32_t sets = o.m_PointSets.GetElementCount() + o.m_VertexSets.GetElementCount();
    switch (code) {
    case 1:
    case 16:
        // Code 1 is refused once vertex sets exist and code 16 once point sets exist; the index
        // arithmetic with sets depends on this.
        if ((code == 1 ? o.m_VertexSets.GetElementCount() : o.m_PointSets.GetElementCount()) != 0)
            return b.Err(E_FAIL, "Verts and points should not be mixed within the same object.",
                         FILE_FN("AddTriangulationBlock"));
        if (hr = b.Payload(offset, code == 1 ? 12 : 28, 0, n, p); Failed(hr))
            return hr;
        if (code == 1) {
            o.m_PointSets.AddElement(NewSet<CWMQPoints>());
            // sets was taken before the array grew, so it now names the new element: with two sets
            // present it is 2, the third one.
            o.m_PointSets[sets]->AddElementsFromBytes(p, n);
        } else {
            o.m_VertexSets.AddElement(NewSet<CWMQVertices>());
            o.m_VertexSets[sets]->AddElementsFromBytes(p, n);
        }
        // Empty companions are added for every kind of later block, so that each of those finds
        // its place at the same index even when others never come.
        o.m_TriangleSets.AddElement(NewSet<CWMQTriangles>());
        o.m_TriangleAdjacencySets.AddElement(NewSet<CWMQTriangleAdjacency>());
        o.m_PPAdjacencySets.AddElement(NewSet<CWMQPPAdjacency>());
        o.m_PTAdjacencySets.AddElement(NewSet<CWMQPTAdjacency>());
        o.m_VertStatusSets.AddElement(NewSet<CWMQVertStatusSet>());
        o.m_TriangleStatusSets.AddElement(NewSet<CWMQTriangleStatusSet>());
        return S_OK;
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 17: {
        // Besides comparing the lengths, this refuses sets == 0, for which sets - 1 would wrap
        // round.
        const bool parallel = sets > 0 && o.m_TriangleSets.GetElementCount() == sets &&
                              o.m_TriangleAdjacencySets.GetElementCount() == sets &&
                              o.m_PPAdjacencySets.GetElementCount() == sets &&
                              o.m_PTAdjacencySets.GetElementCount() == sets &&
                              o.m_VertStatusSets.GetElementCount() == sets &&
                              o.m_TriangleStatusSets.GetElementCount() == sets;
        if (!parallel)
            return b.Err(E_FAIL, "A primary block has not preceeded this block.", FILE_FN("AddTriangulationBlock"));
        const uint32_t k = sets - 1;
        // Codes 2 and 3 carry records of 12 bytes and the rest 4-byte words. For codes 4 and 5, n
        // is therefore the number of words, counts included, which is what SplitAdjacency expects.
        if (hr = b.Payload(offset, code == 2 || code == 3 ? 12 : 4, 0, n, p); Failed(hr))
            return hr;
        switch (code) {
        case 2: o.m_TriangleSets[k]->AddElementsFromBytes(p, n); break;
        case 3: o.m_TriangleAdjacencySets[k]->AddElementsFromBytes(p, n); break;
        case 4: return SplitAdjacency(*o.m_PPAdjacencySets[k], p, n, b);
        case 5: return SplitAdjacency(*o.m_PTAdjacencySets[k], p, n, b);
        case 8: o.m_TriangleStatusSets[k]->AddElementsFromBytes(p, n); break;
        // Only code 17 gets here, as the outer cases let no other through.
        default: o.m_VertStatusSets[k]->AddElementsFromBytes(p, n); break;
        }
        return S_OK;
    }
    case 6:
    case 7: return b.Err(E_FAIL, "Not yet supported.", FILE_FN("AddTriangulationBlock"));
    case 9: return Name(o, b, offset, "Failed to assign the name of the triangulation object.");
    default: return S_OK;
    }
}

HRESULT TextBlock(CWMQObject& o, Blocks& b, uint32_t code, uint32_t offset)
{
    HRESULT hr;
    if (code == 1) {
        std::string t;
        if (hr = b.Text(offset, t); Failed(hr))
            return hr;
        // The extra character takes the terminating zero, which the copy from c_str() includes.
        auto* copy = new char[t.size() + 1];
        std::memcpy(copy, t.c_str(), t.size() + 1);
        o.m_ASCIITexts.AddElement(copy);
        return S_OK;
    }
    if (code == 2) {
        std::u16string t;
        if (hr = b.Text(offset, t); Failed(hr))
            return hr;
        auto* copy = new char16_t[t.size() + 1];
        std::memcpy(copy, t.c_str(), 2 * (t.size() + 1));
        o.m_UnicodeTexts.AddElement(copy);
        return S_OK;
    }
    if (code == 3)
        return Name(o, b, offset, "Failed to assign the name of the text object.");
    return S_OK;
}

// The kinds of one record: code 1 carries records of recordSize bytes, which add(p, n) takes, and
// code 2 the object's name; other codes are passed over.
template <class TAdd>
HRESULT OneRecordBlock(CWMQObject& o, Blocks& b, uint32_t code, uint32_t offset, uint32_t recordSize,
                       const char* nameFailure, TAdd add)
{
    if (code == 1) {
        uint32_t n;
        const unsigned char* p;
        if (HRESULT hr = b.Payload(offset, recordSize, 0, n, p); Failed(hr))
            return hr;
        return add(p, n);
    }
    if (code == 2)
        return Name(o, b, offset, nameFailure);
    return S_OK;
}

HRESULT VectorBlock(CWMQObject& o, Blocks& b, uint32_t code, uint32_t offset)
{
    return OneRecordBlock(o, b, code, offset, 12, "Failed to assign the name of the vector object.",
                          [&](const unsigned char* p, uint32_t n) {
                              // Each block of code 1 opens another vector set and does not extend
                              // the previous one.
                              o.m_VectorSets.AddElement(NewSet<CWMQVectors>());
                              o.m_VectorSets[o.m_VectorSets.GetElementCount() - 1]->AddElementsFromBytes(p, n);
                              return S_OK;
                          });
}

HRESULT AttributeBlock(CWMQObject& o, Blocks& b, uint32_t code, uint32_t offset)
{
    return OneRecordBlock(o, b, code, offset, 1, "Failed to assign the name of the attribute object.",
                          [&](const unsigned char* p, uint32_t n) {
                              // The value keeps the name that the start entry assigned.
                              const std::string name = o.GetName() ? o.GetName() : "";
                              // The name goes in as a copy, because GetName's pointer belongs to
                              // the object that this call changes. An object without a name passes
                              // null, so it does not end up with an empty one.
                              const HRESULT hr = o.CreateAttributeObject(p, n, o.GetName() ? name.c_str() : nullptr);
                              if (Failed(hr)) {
                                  // The object's whole error list is moved over to the file, since
                                  // the object itself is deleted when the read fails.
                                  for (const CErrorImpl::Entry& e : o.GetEntries())
                                      b.Err(hr, e.message.c_str(), e.function.c_str());
                                  return b.Err(hr, "Failed to assign the attribute to the current object.",
                                               FILE_FN("AddAttributeBlock"));
                              }
                              return S_OK;
                          });
}

// Sends a block to the handler for the object's kind. This is the one place where exceptions from
// the handlers' allocations are caught, so they can use plain new and strings without handling
// failure themselves.
HRESULT AddBlock(CWMQObject& o, Blocks& b, uint32_t code, uint32_t offset)
{
    struct Kind {
        HRESULT (*add)(CWMQObject&, Blocks&, uint32_t, uint32_t);
        const char* failure;
    };
    // Ordered by m_eType, with kind 1 at index 0. kKindNames and the start failure texts in
    // ReadFromBuffer follow the same order, so a new kind needs an entry in each, and the range
    // test below has to grow with them.
    static const Kind kinds[] = {
        {PointSetBlock, "Failed to add the point set block."},
        {TriangulationBlock, "Failed to add the triangulation data block."},
        {TextBlock, "Failed to add the text data block."},
        {VectorBlock, "Failed to add the vector block."},
        {AttributeBlock, "Failed to add the attribute block."},
    };
    const int32_t kind = o.m_eType;
    if (kind < 1 || kind > 5)
        return b.Err(E_FAIL, "Undefined object.", FILE_FN("AddBlockToObject"));
    HRESULT hr;
    try {
        hr = kinds[kind - 1].add(o, b, code, offset);
    } catch (const std::bad_alloc&) {
        hr = b.Err(E_OUTOFMEMORY, "Failed to allocate memory.", FILE_FN("AddBlockToObject"));
    }
    if (Failed(hr))
        return b.Err(hr, kinds[kind - 1].failure, FILE_FN("AddBlockToObject"));
    return S_OK;
}

const char* const kKindNames[] = {"point", "triangulation", "text", "vector", "attribute"};

} // namespace

// The array owns its objects. Emptying it after the deletes leaves no dangling pointers, so a
// second call finds nothing to do.
void DeleteWMQObjects(CDynamicArray<CWMQObject*>& objects)
{
    for (CWMQObject* o : objects)
        delete o;
    objects.RemoveAll(false);
}

CWMQFile::CWMQFile() = default;
CWMQFile::~CWMQFile() = default;

// Checks the header, then walks the index as a small state machine: a start entry opens an object,
// data entries fill it and an end entry closes it. On success the caller owns the objects in the
// array; on failure the array is empty.
HRESULT CWMQFile::ReadFromBuffer(const unsigned char* data, uint64_t size, CDynamicArray<CWMQObject*>* pObjects)
{
    ClearDescription();
    if (!pObjects)
        return Fail(*this, E_POINTER, "pObjects must not be null.", kUnit, FILE_FN("ReadFromStream"));
    // Happens before the data is looked at, so objects from an earlier read are gone even when
    // this one fails.
    DeleteWMQObjects(*pObjects);
    // Has to come before the header fields at bytes 20 and 24 are read.
    if (!data || size < kHeaderSize)
        return Fail(*this, E_FAIL, "File is of an unexpected size.", kUnit, FILE_FN("ReadFromStream"));

    // The header.
    const uint32_t entries = GetU32(data + 20), indexOffset = GetU32(data + 24);
    const char* invalid = nullptr;
    if (std::memcmp(data, kSignature, sizeof kSignature) != 0)
        invalid = "The expected signature is not in place.";
    else if (indexOffset < kHeaderSize)
        invalid = "The location of the data index blocks must be beyond the file header.";
    else if (uint64_t(indexOffset) + kEntrySize * entries > size)
        invalid = "The data index blocks run past the end of the file.";
    if (invalid) {
        Fail(*this, E_FAIL, invalid, kUnit, FILE_FN("ValidateHeader"));
        return Fail(*this, E_FAIL, "Failed to validate the file header.", kUnit, FILE_FN("Read"));
    }

    Blocks blocks(*this, data, size);
    // The object now open, or null between objects. It only refers to an element of pObjects,
    // which does the owning.
    CWMQObject* current = nullptr;
    HRESULT hr = S_OK;
    for (uint32_t i = 0; i < entries && !Failed(hr); ++i) {
        const unsigned char* e = data + indexOffset + kEntrySize * i;
        const uint32_t type = GetU32(e), code = GetU32(e + 4), offset = GetU32(e + 8);
        if (type == kData) {
            if (!current)
                hr = Fail(*this, E_FAIL, "Unexpected internal block encountered.", kUnit, FILE_FN("ReadFromStream"));
            else if (Failed(AddBlock(*current, blocks, code, offset)))
                hr = Fail(*this, E_FAIL, "Failed to add the supplied internal data block.", kUnit,
                          FILE_FN("ReadFromStream"));
        } else if (type <= 10) {
            // Types come in pairs, the odd one starting an object and the even one ending it: 5
            // and 6 both give kind 3, text.
            const int32_t kind = int32_t((type + 1) / 2);
            const char* what = kKindNames[kind - 1];
            if (type % 2 == 1) {
                // Objects do not nest, so a start is refused while another object is open.
                if (current) {
                    hr = Fail(*this, E_FAIL, ("Unexpected " + std::string(what) + " start block encountered.").c_str(),
                              kUnit, FILE_FN("ReadFromStream"));
                    break;
                }
                current = new (std::nothrow) CWMQObject(nullptr);
                if (!current) {
                    hr = Fail(*this, E_OUTOFMEMORY, "Allocation of the new CWMQObject failed.", kUnit,
                              FILE_FN("ReadFromStream"));
                    break;
                }
                // Must be set before AddBlock is called, which picks its handler by this type.
                current->m_eType = CWMQObject::EWMQObjectType(kind);
                try {
                    pObjects->AddElement(current);
                } catch (const std::bad_alloc&) {
                    // The object did not get into the array, so the cleanup after the loop could
                    // not reach it.
                    delete current;
                    hr = Fail(*this, E_OUTOFMEMORY, "Allocation of the new CWMQObject failed.", kUnit,
                              FILE_FN("ReadFromStream"));
                    break;
                }
                // A start entry can bring the object's first block with it; code 0 means that it
                // brings none.
                if (code != 0 && Failed(AddBlock(*current, blocks, code, offset))) {
                    static const char* const startFailures[] = {
                        "Failed to add the starting point set data block to the new object",
                        "Failed to add the starting point set data block to the new object",
                        "Failed to add the text set data block to the new object",
                        "Failed to add the vector set data block to the new object",
                        "Failed to add the attribute data block to the new object"};
                    hr = Fail(*this, E_FAIL, startFailures[kind - 1], kUnit, FILE_FN("ReadFromStream"));
                }
            } else {
                if (!current)
                    hr = Fail(*this, E_FAIL, ("Unexpected " + std::string(what) + " end block encountered.").c_str(),
                              kUnit, FILE_FN("ReadFromStream"));
                // Closing only drops the reference; the finished object stays in the array.
                current = nullptr;
            }
        }
    }
    if (Failed(hr)) {
        // The read is all or nothing: objects completed before the failure are deleted as well.
        DeleteWMQObjects(*pObjects);
        return Fail(*this, E_FAIL, "Failed to read from stream.", kUnit, FILE_FN("Read"));
    }
    return S_OK;
}

HRESULT CWMQFile::Read(const char* lpszPath, CDynamicArray<CWMQObject*>* pObjects)
{
    ClearDescription();
    if (!pObjects)
        return Fail(*this, E_POINTER, "pObjects must not be null.", kUnit, FILE_FN("Read"));
    if (!lpszPath)
        return Fail(*this, E_POINTER, "lpszPath must not be null.", kUnit, FILE_FN("Read"));
    // Done before the file is opened, so a file that cannot be opened also leaves the array empty.
    DeleteWMQObjects(*pObjects);

    uint64_t size = 0;
    std::string refusal;
    std::FILE* f = OpenFileToRead(lpszPath, &size, &refusal);
    if (!f)
        return Fail(*this, E_FAIL, refusal.c_str(), kUnit, FILE_FN("Read"));
    // Closes the file on each of the early returns below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
    if (size < kHeaderSize)
        return Fail(*this, E_FAIL, "File is of an unexpected size.", kUnit, FILE_FN("Read"));
    // The non-throwing form gives null when the size cannot be met, so a huge file ends in an
    // error and not in an exception.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
    if (!buffer)
        return Fail(*this, E_FAIL, "Failed to allocate the stream buffer.", kUnit, FILE_FN("Read"));
    // A short read is refused, because the checks on the blocks trust size to be the number of
    // valid bytes.
    if (std::fread(buffer.get(), 1, size, f) != size)
        return Fail(*this, E_FAIL, "The number characters read does not match the size of the file.", kUnit,
                    FILE_FN("Read"));
    // The buffer now holds everything, so the file is closed before the parsing starts.
    closer.reset();
    // The buffer is freed when this returns, so nothing kept in the objects may point into it. The
    // description and the array are cleared a second time there, which has no effect on either.
    return ReadFromBuffer(buffer.get(), size, pObjects);
}

} // namespace Tavimore::Dezida::Graphics
