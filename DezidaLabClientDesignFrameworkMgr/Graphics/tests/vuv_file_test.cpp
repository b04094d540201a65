// VUV objects and files: layouts written, objects read back, and damaged files refused.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/VUVFile.h"
#include "dezida_scratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace dezida_test;

// Owns the objects of a list.
struct ObjectList {
    CDynamicArray<G::CWMQObject*> items{0, 4};
    // Runs also when an ASSERT leaves the test early. The list deletes its objects, so anything
    // added must come from new and must not be deleted elsewhere.
    ~ObjectList() { G::DeleteWMQObjects(items); }
    // The returned pointer is for filling the object in; the list keeps ownership.
    G::CWMQObject* Add(G::CWMQObject::EWMQObjectType type, const char* name = nullptr)
    {
        auto* o = new G::CWMQObject(name);
        o->m_eType = type;
        items.AddElement(o);
        return o;
    }
};

// One index record as stored: three 32-bit values, 12 bytes.
struct Entry {
    uint32_t type, code, offset;
};

// Reads the raw index without going through CWMQFile, so the writer is checked independently of
// the reader. The header holds the entry count at byte 20 and the index position at byte 24. With
// the index at 100, entry 1 has its type at 112, its code at 116 and its offset at 120.
std::vector<Entry> Index(const std::string& file)
{
    std::vector<Entry> out;
    const uint32_t n = U32At(file, 20), at = U32At(file, 24);
    for (uint32_t i = 0; i < n; ++i)
        out.push_back({U32At(file, at + 12 * i), U32At(file, at + 12 * i + 4), U32At(file, at + 12 * i + 8)});
    return out;
}

// The set is allocated here and handed to an object, which releases it with its other sets.
G::CWMQPoints* Points(std::initializer_list<CPoint3<float>> pts)
{
    auto* s = new G::CWMQPoints(0, 1000);
    for (const auto& p : pts)
        s->AddElement(p);
    return s;
}

// The 28-byte header alone.
std::string Header(uint32_t entries, uint32_t indexOffset)
{
    // Starting from zeros leaves bytes 11 to 15 after the 11 letters as zero; the checks below
    // depend on byte 11 being zero.
    std::string h(28, '\0');
    std::memcpy(h.data(), "TavimoreVUV", 11);
    PutU32At(h, 16, 2);
    PutU32At(h, 20, entries);
    PutU32At(h, 24, indexOffset);
    return h;
}

// Read takes a path, so the bytes go through a scratch file that each call writes again under the
// same name. The file object is passed in so that the caller can look at its entries afterwards.
G::HRESULT ReadBytes(const std::string& bytes, ObjectList& into, G::CWMQFile& file)
{
    const std::string path = ScratchPath("bytes.vuv");
    Spill(path, bytes);
    return file.Read(path.c_str(), &into.items);
}

TEST(DezidaVuvFile, HeaderChecks)
{
    G::CWMQFile file;
    ObjectList list;
    // Offset 28 is the lowest one accepted, directly after the header. An index of no entries is a
    // valid file with no objects.
    EXPECT_EQ(ReadBytes(Header(0, 28), list, file), G::S_OK);
    EXPECT_EQ(list.items.GetElementCount(), 0u);

    std::string other = Header(0, 28);
    // Byte 13 and the value at byte 16 may differ without the file being refused. Byte 11, changed
    // further down, may not: the signature check includes the zero after the letters.
    other[13] = 'x';
    PutU32At(other, 16, 3);
    EXPECT_EQ(ReadBytes(other, list, file), G::S_OK);

    EXPECT_EQ(ReadBytes(Header(0, 27), list, file), G::E_FAIL);
    // The inner cause comes first and the step that failed because of it second. The later checks
    // of entry 0 on this same object rely on each Read starting with an empty entry list.
    ASSERT_EQ(file.GetEntries().size(), 2u);
    EXPECT_EQ(file.GetEntries()[0].message, "The location of the data index blocks must be beyond the file header.");
    EXPECT_EQ(file.GetEntries()[1].message, "Failed to validate the file header.");
    EXPECT_EQ(file.GetEntries()[1].function, "Tavimore::Dezida::Graphics::CWMQFile::Read");
    EXPECT_EQ(file.GetEntries()[1].source, "VUVFile");

    std::string bad = Header(0, 28);
    bad[11] = 'x';
    EXPECT_EQ(ReadBytes(bad, list, file), G::E_FAIL);
    EXPECT_EQ(file.GetEntries()[0].message, "The expected signature is not in place.");
    // One byte short of a header. The bytes are all zero, so the signature is wrong too, yet the
    // size is what gets reported: it is checked first.
    EXPECT_EQ(ReadBytes(std::string(27, '\0'), list, file), G::E_FAIL);
    EXPECT_EQ(file.GetEntries()[0].message, "File is of an unexpected size.");

    // One entry of type 2, a point end, with no start before it. The 28 + 12 = 40 bytes hold the
    // whole index, so the failure comes from the order of blocks and not from the size.
    std::string endOnly = Header(1, 28);
    endOnly += std::string(12, '\0');
    PutU32At(endOnly, 28, 2);
    EXPECT_EQ(ReadBytes(endOnly, list, file), G::E_FAIL);
    EXPECT_EQ(file.GetEntries()[0].message, "Unexpected point end block encountered.");
    EXPECT_EQ(file.GetEntries().back().message, "Failed to read from stream.");

    EXPECT_EQ(file.Read(nullptr, &list.items), G::E_POINTER);
    EXPECT_EQ(file.GetEntries()[0].message, "lpszPath must not be null.");
    EXPECT_EQ(file.Read(ScratchPath("none.vuv").c_str(), nullptr), G::E_POINTER);
    EXPECT_EQ(file.GetEntries()[0].message, "pObjects must not be null.");
}

TEST(DezidaVuvFile, PointSetsWriteTheirBlocksInOrder)
{
    ObjectList out;
    G::CWMQObject* o = out.Add(G::CWMQObject::POINT_SET, "scan");
    o->m_PointSets.AddElement(Points({{1, 2, 3}}));
    o->m_PointSets.AddElement(Points({{4, 5, 6}, {7, 8, 9}}));
    o->m_VectorSets.AddElement(new G::CWMQVectors(0, 10));
    // Only the second vector set gets values. The first one and both status sets stay empty, to
    // show what the writer does with empty sets beside filled point sets.
    o->m_VectorSets.AddElement(new G::CWMQVectors(0, 10));
    o->m_VectorSets[1]->AddElement(CVector3<float>(0, 0, 1));
    o->m_VectorSets[1]->AddElement(CVector3<float>(0, 1, 0));
    o->m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 10));
    o->m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 10));
    G::CWMQObject* unnamed = out.Add(G::CWMQObject::VECTOR);
    unnamed->m_VectorSets.AddElement(new G::CWMQVectors(0, 10));
    unnamed->m_VectorSets[0]->AddElement(CVector3<float>(1, 1, 1));

    G::CWMQFile file;
    const std::string path = ScratchPath("points.vuv");
    ASSERT_EQ(file.Write(path.c_str(), &out.items), G::S_OK);
    const std::string bytes = Slurp(path);
    ASSERT_GE(bytes.size(), 28u);
    EXPECT_EQ(bytes.substr(0, 16), std::string("TavimoreVUV\0\0\0\0\0", 16));
    EXPECT_EQ(U32At(bytes, 16), 2u);
    const std::vector<Entry> index = Index(bytes);
    ASSERT_EQ(index.size(), 8u);
    EXPECT_EQ(U32At(bytes, 24) + 12u * 8u, bytes.size()) << "the index ends the file";
    // Entries 0 to 4 are the named point set: start, two point blocks, one vector block, end.
    // Entries 5 to 7 are the unnamed vector object: start, one block, end. Empty sets get no
    // entry. Data blocks all have type 0, and their code depends on the object: vectors are 2
    // inside a point set but 1 in a vector object.
    const uint32_t types[] = {1, 0, 0, 0, 2, 7, 0, 8};
    const uint32_t codes[] = {7, 1, 1, 2, 0, 0, 1, 0};
    for (size_t i = 0; i < index.size(); ++i) {
        EXPECT_EQ(index[i].type, types[i]) << i;
        EXPECT_EQ(index[i].code, codes[i]) << i;
    }
    EXPECT_EQ(index[0].offset, 28u);
    // The stored length of 4 leaves out the terminating zero, which is still written, so the name
    // takes 4 + 5 bytes.
    EXPECT_EQ(U32At(bytes, 28), 4u);
    EXPECT_EQ(bytes.substr(32, 5), std::string("scan\0", 5));
    // Without a name the start entry has no block to point to, and its offset is 0.
    EXPECT_EQ(index[5].offset, 0u);
    // A point block begins with its count.
    EXPECT_EQ(U32At(bytes, index[2].offset), 2u);

    ObjectList in;
    ASSERT_EQ(file.Read(path.c_str(), &in.items), G::S_OK);
    ASSERT_EQ(in.items.GetElementCount(), 2u);
    const G::CWMQObject* r = in.items[0];
    EXPECT_EQ(r->m_eType, G::CWMQObject::POINT_SET);
    EXPECT_STREQ(r->GetName(), "scan");
    ASSERT_EQ(r->m_PointSets.GetElementCount(), 2u);
    // Only one vector block was in the file, but the reader gives each point set its own vector
    // and status set, empty where nothing was stored. This keeps slot 1 of the vectors paired with
    // slot 1 of the points.
    ASSERT_EQ(r->m_VectorSets.GetElementCount(), 2u);
    ASSERT_EQ(r->m_VertStatusSets.GetElementCount(), 2u);
    EXPECT_EQ(r->m_VectorSets[0]->GetElementCount(), 0u);
    ASSERT_EQ(r->m_PointSets[1]->GetElementCount(), 2u);
    EXPECT_EQ((*r->m_PointSets[1])[1], CPoint3<float>(7, 8, 9));
    EXPECT_EQ((*r->m_VectorSets[1])[1], CVector3<float>(0, 1, 0));
    // No name reads back as null, not as an empty string.
    EXPECT_EQ(in.items[1]->GetName(), nullptr);
    EXPECT_EQ((*in.items[1]->m_VectorSets[0])[0], CVector3<float>(1, 1, 1));

    // Rewritten, the objects give the same bytes.
    const std::string again = ScratchPath("points2.vuv");
    // The empty sets that the reader added must not turn into blocks when written again.
    ASSERT_EQ(file.Write(again.c_str(), &in.items), G::S_OK);
    EXPECT_EQ(Slurp(again), bytes);
}

TEST(DezidaVuvFile, AttributesKeepTheirName)
{
    ObjectList out;
    G::CWMQObject* o = out.Add(G::CWMQObject::ATTRIBUTE);
    ASSERT_EQ(o->CreateAttributeObject(0x01020304u, "ScanType"), G::S_OK);
    G::CWMQFile file;
    const std::string path = ScratchPath("attr.vuv");
    ASSERT_EQ(file.Write(path.c_str(), &out.items), G::S_OK);
    const std::string bytes = Slurp(path);
    const std::vector<Entry> index = Index(bytes);
    ASSERT_EQ(index.size(), 3u);
    // An attribute object has its own start and end types, 9 and 10, around a single data block.
    // That block holds the size in bytes, 4, and then the value.
    EXPECT_EQ(index[0].type, 9u);
    EXPECT_EQ(index[0].code, 2u);
    EXPECT_EQ(index[1].code, 1u);
    EXPECT_EQ(U32At(bytes, index[1].offset), 4u);
    EXPECT_EQ(U32At(bytes, index[1].offset + 4), 0x01020304u);
    EXPECT_EQ(index[2].type, 10u);

    ObjectList in;
    ASSERT_EQ(file.Read(path.c_str(), &in.items), G::S_OK);
    ASSERT_EQ(in.items.GetElementCount(), 1u);
    EXPECT_STREQ(in.items[0]->GetName(), "ScanType");
    unsigned int v = 0;
    // The value is read into a type of the size it was created with.
    ASSERT_EQ(in.items[0]->GetAttribute(&v), G::S_OK);
    EXPECT_EQ(v, 0x01020304u);
}

TEST(DezidaVuvFile, TriangulationsAndTextsRoundTrip)
{
    ObjectList out;
    G::CWMQObject* t = out.Add(G::CWMQObject::TRIANGULATION, "surface");
    auto* verts = new G::CWMQVertices(0, 10);
    verts->AddElement(G::CVertex(0, 0, 0, 0, 0, 1, 0xFF0000FFu));
    verts->AddElement(G::CVertex(1, 0, 0, 0, 0, 1, 0xFFEEEEEEu));
    verts->AddElement(G::CVertex(0, 1, 0, 0, 1, 0, 0x12345678u));
    verts->AddElement(G::CVertex(1, 1, 0, 1, 0, 0, 0xFFEEEEEEu));
    t->m_VertexSets.AddElement(verts);
    auto* tris = new G::CWMQTriangles(0, 10);
    tris->AddElement(G::CTriangle(0, 1, 3));
    tris->AddElement(G::CTriangle(0, 3, 2));
    t->m_TriangleSets.AddElement(tris);
    auto* adj = new G::CWMQTriangleAdjacency(0, 10);
    // Each slot names the triangle across one edge, with -1 for none. Triangles (0, 1, 3) and (0,
    // 3, 2) share the edge between 0 and 3, which is the third edge of the first and the first
    // edge of the second, so the neighbour stands in the last slot here and in the first slot of
    // the next line.
    adj->AddElement(G::CConnection(-1, -1, 1));
    adj->AddElement(G::CConnection(0, -1, -1));
    t->m_TriangleAdjacencySets.AddElement(adj);
    auto* pp = new G::CWMQPPAdjacency(0, 10);
    for (unsigned v = 0; v < 4; ++v) {
        // List v holds the values 0 to v - 1, so the lengths are 0, 1, 2 and 3. The differing
        // lengths, one of them zero, show whether the reader keeps the borders between lists.
        auto* list = new G::CWMQPPConnection(0, 5);
        for (unsigned k = 0; k < v; ++k)
            list->AddElement(k);
        pp->AddElement(list);
    }
    t->m_PPAdjacencySets.AddElement(pp);
    t->m_PTAdjacencySets.AddElement(new G::CWMQPTAdjacency(0, 10));
    auto* status = new G::CWMQVertStatusSet(0, 10);
    for (unsigned v = 0; v < 4; ++v)
        status->AddElement(v * 3);
    t->m_VertStatusSets.AddElement(status);
    G::CWMQObject* text = out.Add(G::CWMQObject::TEXT);
    // The texts belong to the object, so each needs its own array from new with room for the zero:
    // five letters and one more here, three and one more below. Both copy functions return the
    // destination, which is what gets added.
    text->m_ASCIITexts.AddElement(strcpy(new char[6], "first"));
    text->m_UnicodeTexts.AddElement(std::char_traits<char16_t>::copy(new char16_t[4], u"\u00e9t\u00e9", 4));

    G::CWMQFile file;
    const std::string path = ScratchPath("mesh.vuv");
    ASSERT_EQ(file.Write(path.c_str(), &out.items), G::S_OK);
    const std::vector<Entry> index = Index(Slurp(path));
    std::vector<uint32_t> codes;
    for (const Entry& e : index)
        if (e.type == 0)
            codes.push_back(e.code);
    // Five blocks for the five filled sets of the triangulation, then two for the texts; the empty
    // adjacency set has none. Code 2 appears in both objects, so a code means something only
    // together with the object's type.
    EXPECT_EQ(codes, (std::vector<uint32_t>{16, 2, 3, 17, 4, 1, 2}));

    ObjectList in;
    ASSERT_EQ(file.Read(path.c_str(), &in.items), G::S_OK);
    ASSERT_EQ(in.items.GetElementCount(), 2u);
    const G::CWMQObject* r = in.items[0];
    EXPECT_STREQ(r->GetName(), "surface");
    ASSERT_EQ(r->m_VertexSets.GetElementCount(), 1u);
    // Comparing the memory covers each field of the four vertices, the packed last value included.
    EXPECT_EQ(std::memcmp(r->m_VertexSets[0]->GetData(), verts->GetData(), 4 * sizeof(G::CVertex)), 0);
    EXPECT_EQ((*r->m_TriangleSets[0])[1], G::CTriangle(0, 3, 2));
    EXPECT_EQ((*r->m_TriangleAdjacencySets[0])[0], G::CConnection(-1, -1, 1));
    EXPECT_EQ((*r->m_VertStatusSets[0])[3], 9u);
    ASSERT_EQ(r->m_PPAdjacencySets[0]->GetElementCount(), 4u);
    EXPECT_EQ((*r->m_PPAdjacencySets[0])[3]->GetElementCount(), 3u);
    EXPECT_EQ((*(*r->m_PPAdjacencySets[0])[3])[2], 2u);
    // The empty set that was not written comes back as an empty set, and the next line finds a
    // triangle status set that was never added: the reader supplies both.
    EXPECT_EQ(r->m_PTAdjacencySets[0]->GetElementCount(), 0u);
    EXPECT_EQ(r->m_TriangleStatusSets.GetElementCount(), 1u);
    EXPECT_STREQ(in.items[1]->m_ASCIITexts[0], "first");
    // Building the string stops at the first zero, so this also checks that the terminator was
    // restored.
    EXPECT_EQ(std::u16string(in.items[1]->m_UnicodeTexts[0]), u"\u00e9t\u00e9");
}

TEST(DezidaVuvFile, WritersRefuseEmptyObjects)
{
    G::CWMQFile file;
    const std::string path = ScratchPath("refused.vuv");
    ObjectList none;
    EXPECT_EQ(file.Write(path.c_str(), &none.items), G::E_FAIL);
    EXPECT_EQ(file.GetEntries()[0].message, "An VUV file must contain data blocks.");
    EXPECT_EQ(file.GetEntries().back().message, "Failed to allocate the write stream.");

    ObjectList empty;
    G::CWMQObject* o = empty.Add(G::CWMQObject::POINT_SET);
    // An empty companion set is simply left out, but an object whose own point set is empty is
    // refused.
    o->m_PointSets.AddElement(new G::CWMQPoints(0, 10));
    o->m_VectorSets.AddElement(new G::CWMQVectors(0, 10));
    o->m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 10));
    EXPECT_EQ(file.Write(path.c_str(), &empty.items), G::E_FAIL);
    EXPECT_EQ(file.GetEntries()[0].message, "Point count should not be 0.");
    EXPECT_EQ(file.GetEntries()[1].message, "Failed to get the point set write details.");
    // The write details are gathered before the file is created, so a refused write leaves nothing
    // on disk.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(file.Write(nullptr, &empty.items), G::E_POINTER);
    EXPECT_EQ(file.GetEntries()[0].message, "lpszPath must not be null.");

    ObjectList undefined;
    undefined.Add(G::CWMQObject::UNDEFINED);
    EXPECT_EQ(file.Write(path.c_str(), &undefined.items), G::E_FAIL);
    EXPECT_EQ(file.GetEntries()[0].message, "Undefined object.");
}

// Damaged copies of one good file: each fails, leaves the list empty and reads nothing outside.
TEST(DezidaVuvFile, DamagedFilesFailCleanly)
{
    ObjectList out;
    G::CWMQObject* t = out.Add(G::CWMQObject::TRIANGULATION, "mesh");
    t->m_PointSets.AddElement(Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    t->m_TriangleSets.AddElement(new G::CWMQTriangles(0, 4));
    t->m_TriangleSets[0]->AddElement(G::CTriangle(0, 1, 2));
    t->m_TriangleAdjacencySets.AddElement(new G::CWMQTriangleAdjacency(0, 4));
    auto* pp = new G::CWMQPPAdjacency(0, 4);
    pp->AddElement(new G::CWMQPPConnection(0, 5));
    // The adjacency block is then a list count of 1, a length of 1 and the value 1, at offsets 0,
    // 4 and 8; one of the cases below changes the length.
    pp->GetElement(0)->AddElement(1);
    t->m_PPAdjacencySets.AddElement(pp);
    t->m_PTAdjacencySets.AddElement(new G::CWMQPTAdjacency(0, 4));
    t->m_VertStatusSets.AddElement(new G::CWMQVertStatusSet(0, 4));
    G::CWMQFile file;
    const std::string path = ScratchPath("good.vuv");
    ASSERT_EQ(file.Write(path.c_str(), &out.items), G::S_OK);
    const std::string good = Slurp(path);
    const std::vector<Entry> index = Index(good);
    // The four sets added empty have no entries, so the fixed positions used below depend on
    // exactly this list of filled sets.
    ASSERT_EQ(index.size(), 5u); // start, points, triangles, pp adjacency, end
    const uint32_t indexAt = U32At(good, 24);

    struct Damage {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::vector<Damage> cases;
    {
        std::string b = good;
        // The index ends the file, so claiming 6 entries instead of 5 reaches 12 bytes past the
        // end.
        PutU32At(b, 20, 6);
        cases.push_back({"index past the end", b, "The data index blocks run past the end of the file."});
    }
    {
        std::string b = good;
        // The first value of the block is the point count; 1000 points of 12 bytes are far more
        // than the file holds.
        PutU32At(b, index[1].offset, 1000);
        cases.push_back({"block count past the end", b, "A data block runs past the end of the file."});
    }
    {
        std::string b = good;
        // The offset is the third value of the 12-byte entry 2, hence the 8. Two bytes before the
        // end there is not even room for the 4-byte count.
        PutU32At(b, indexAt + 12 * 2 + 8, uint32_t(good.size() - 2));
        cases.push_back({"block offset past the end", b, "A data block runs past the end of the file."});
    }
    {
        std::string b = good;
        // The name block is a 4-byte length, the four letters of the name and the zero, which is
        // therefore at byte 8.
        b[index[0].offset + 4 + 4] = 'x'; // the name's zero
        cases.push_back({"name without its zero", b, "A data block runs past the end of the file."});
    }
    {
        std::string b = good;
        PutU32At(b, index[3].offset + 4, 2); // the list claims two indices, the block holds one
        cases.push_back(
            {"adjacency longer than its block", b, "A connection list runs past the end of its data block."});
    }
    {
        std::string b = good;
        // Type 1 opens a point set while the triangulation from entry 0 is still open. Code 0 in
        // the next line marks a start without a name.
        PutU32At(b, indexAt + 12 * 4, 1); // a second start instead of the end
        PutU32At(b, indexAt + 12 * 4 + 4, 0);
        cases.push_back({"two starts", b, "Unexpected point start block encountered."});
    }
    for (const Damage& d : cases) {
        ObjectList in;
        in.Add(G::CWMQObject::TEXT); // the caller's old contents go
        EXPECT_EQ(ReadBytes(d.bytes, in, file), G::E_FAIL) << d.what;
        EXPECT_EQ(in.items.GetElementCount(), 0u) << d.what;
        ASSERT_FALSE(file.GetEntries().empty()) << d.what;
        // Entry 0 is the innermost cause. Asserting that the list is not empty keeps this access
        // valid.
        EXPECT_EQ(file.GetEntries()[0].message, d.message) << d.what;
    }
}

TEST(DezidaVuvObject, AttributesAndDelete)
{
    G::CWMQObject o("first");
    // The attribute is kept as raw bytes: 0x3F800000 is the bit pattern of 1.0f, so reading it as
    // a float gives 1. The new name also replaces the one given to the constructor.
    ASSERT_EQ(o.CreateAttributeObject(0x3F800000u, "size"), G::S_OK);
    float f = 0;
    ASSERT_EQ(o.GetAttribute(&f), G::S_OK);
    EXPECT_EQ(f, 1.0f);
    EXPECT_STREQ(o.GetName(), "size");
    // A second call replaces the value, the size and the name; a null name clears it.
    ASSERT_EQ(o.CreateAttributeObject(short(7), nullptr), G::S_OK);
    EXPECT_EQ(o.GetName(), nullptr);
    EXPECT_EQ(o.GetAttributeSize(), 2u);
    unsigned int wide = 0xABCDu;
    // Two stored bytes cannot fill four, so the call fails and must leave the caller's variable as
    // it was.
    EXPECT_EQ(o.GetAttribute(&wide), G::E_FAIL);
    EXPECT_EQ(o.GetEntries().back().message, "The attribute is smaller than the requested type.");
    EXPECT_EQ(wide, 0xABCDu);
    short s = 0;
    ASSERT_EQ(o.GetAttribute(&s), G::S_OK);
    EXPECT_EQ(s, 7);
    // The cast selects the double overload. The 2-byte attribute is too small for a double as
    // well, but the null pointer is what is reported, so it is checked first.
    EXPECT_EQ(o.GetAttribute(static_cast<double*>(nullptr)), G::E_POINTER);
    EXPECT_EQ(o.CreateAttributeObject(nullptr, 4, "x"), G::E_POINTER);
    EXPECT_EQ(o.GetEntries().back().message, "pValue must not be null.");

    o.m_eType = G::CWMQObject::TRIANGULATION;
    auto* pp = new G::CWMQPPAdjacency(0, 1000);
    for (int i = 0; i < 3; ++i) {
        pp->AddElement(new G::CWMQPPConnection(0, 5));
        pp->GetElement(uint32_t(i))->AddElement(unsigned(i));
    }
    o.m_PPAdjacencySets.AddElement(pp);
    o.m_PointSets.AddElement(Points({{1, 1, 1}}));
    // Empties the sets together with their nested lists and drops the attribute, but keeps the
    // type, so the object can be filled again as the same kind.
    ASSERT_EQ(o.Delete(), G::S_OK);
    EXPECT_EQ(o.m_PPAdjacencySets.GetElementCount(), 0u);
    EXPECT_EQ(o.m_PointSets.GetElementCount(), 0u);
    EXPECT_EQ(o.GetAttributeSize(), 0u);
    EXPECT_EQ(o.m_eType, G::CWMQObject::TRIANGULATION);
    // Deleting an object that is already empty is a success.
    EXPECT_EQ(o.Delete(), G::S_OK);
}

} // namespace
