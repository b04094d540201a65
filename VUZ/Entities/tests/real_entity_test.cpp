// Real entities: construction on the current layer, deletion into the recycle layer, selection,
// render settings, properties, placement, the transform entity's slots and the VUV blocks.
#include "VUZ/Entities/Transform/Transform.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Entities/tests/entities_test_support.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>
#include <string>

using namespace VUZ;
using namespace entities_test;

namespace {

// Checks CRealEntity through Dot, a small concrete entity whose geometry is one point, so the base
// class does nearly all the work under test. Each Dot records its address here when destroyed,
// which lets the deletion tests follow it from its layer to the recycle layer to its end. The
// block tests write an entity's shared settings to a stream with an index of kinds and offsets,
// then import them through that index into another Dot. Damaged input must leave both the entity
// and the read position as they were.
std::set<const void*> g_gone;

// A point-like geometric entity: its centre is its one point.
class Dot : public CRealEntity {
public:
    Dot() = default;
    // This form, called with null, gives a Dot that is in no entity list and on no layer, so it
    // can live on the stack without a fixture.
    explicit Dot(void* p) : CRealEntity(p) {}
    // A hand-written copy constructor has to name each member, so m_p is copied explicitly;
    // without that the copy would fall back to the default point.
    Dot(const Dot& other) : CRealEntity(other), m_p(other.m_p) {}
    ~Dot() override { g_gone.insert(this); }

    // The base class cannot reach m_p, so a placement function that moves the Dot must have come
    // through here.
    void Transform(const CMatrix4& m) override { m_p = m_p * m; }
    CPoint3f GetCenMass() override { return m_p; }
    // The box reaches one unit to each side of the point, which gives it a size of 2 on each axis
    // and the point as its centre.
    CPoint3f GetMin() override { return m_p - 1.0f; }
    CPoint3f GetMax() override { return m_p + 1.0f; }
    void Render() override {}
    void RenderMoving() override {}
    void ImportVUV(std::istream&, sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) override {}

    CPoint3f m_p{1.0f, 2.0f, 3.0f};
};

std::string Bytes(const std::ostringstream& s) { return s.str(); }

// The communal blocks of from, written and every one read back into into.
void ReadBack(Dot& from, Dot& into)
{
    // One stream serves both directions, since the offsets in the index are positions in the
    // stream they were written to.
    std::stringstream s;
    CZPK_Array<sVUV_IndexBlock> index;
    from.ExportCommunalBlocks(s, &index);
    for (int i = 0; i < index.Count(); ++i)
        into.ImportCommunalBlocks(s, index[i]);
}

// Appends v as four bytes, lowest first, whatever the byte order of the host: 3 becomes 03 00 00
// 00 and 0x40000000 becomes 00 00 00 40.
void PutLE(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

class RealEntityTest : public RecycleLayerFixture {
protected:
    void SetUp() override
    {
        RecycleLayerFixture::SetUp();
        // The set is cleared because the heap reuses addresses, and a new Dot could otherwise
        // match one destroyed in an earlier test.
        g_gone.clear();
    }
};

} // namespace

TEST_F(RealEntityTest, NewEntityDefaults)
{
    Dot* d = new Dot();
    EXPECT_EQ(d->GetLayer(), current);
    EXPECT_TRUE(InList<CRealEntity>(d));
    // A new entity reports the all-ones pointer as its lock holder, not null, so a plain null test
    // does not describe this state.
    EXPECT_EQ(d->LockedBy(), reinterpret_cast<const void*>(-1));
    EXPECT_FALSE(d->IsSelected());
    EXPECT_TRUE(d->IsSelectable());
    EXPECT_FALSE(d->IsHidden());
    EXPECT_EQ(d->GetRenderSize(), 1);
    float m[4];
    d->GetDisplayMatFront(m);
    EXPECT_EQ(std::vector<float>(m, m + 4), (std::vector<float>{0.2f, 0.7f, 0.3f, 0.5f}));
    d->GetSelectMatFront(m);
    EXPECT_EQ(std::vector<float>(m, m + 4), (std::vector<float>{0.7f, 0.2f, 0.2f, 0.7f}));
    d->GetMatBack(m);
    EXPECT_EQ(std::vector<float>(m, m + 4), (std::vector<float>{0.6f, 0.6f, 0.6f, 0.7f}));
    d->GetMatTransparent(m);
    EXPECT_EQ(std::vector<float>(m, m + 4), (std::vector<float>{0.8f, 0.8f, 0.8f, 0.6f}));
    d->SetColour(0.1f, 0.2f, 0.3f);
    d->GetDisplayMatFront(m);
    // SetColour replaces the first three values and leaves the fourth, 0.5, as it was.
    EXPECT_EQ(std::vector<float>(m, m + 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f}));

    Dot* loose = new Dot(nullptr);
    EXPECT_EQ(loose->GetLayer(), nullptr);
    EXPECT_FALSE(InList<CRealEntity>(loose));
    EXPECT_FALSE(InList<CEntity>(loose));
    delete loose;
    delete d;
    EXPECT_EQ(current->GetEntityCount(), 0);
}

TEST_F(RealEntityTest, DeleteGoesThroughTheRecycleLayer)
{
    Dot* d = new Dot();
    // The first Delete only moves the entity to the recycle layer; the second, made while it is
    // there, destroys it.
    d->Delete();
    EXPECT_EQ(d->GetLayer(), recycler);
    EXPECT_EQ(current->GetEntityCount(), 0);
    EXPECT_FALSE(g_gone.count(d));
    d->Delete();
    EXPECT_TRUE(g_gone.count(d));
    EXPECT_EQ(recycler->GetEntityCount(), 0);

    // The recycler keeps the last ten deleted entities.
    std::vector<Dot*> dots;
    for (int i = 0; i < 11; ++i) {
        dots.push_back(new Dot());
        dots.back()->Delete();
    }
    EXPECT_EQ(recycler->GetEntityCount(), 10);
    // The eleventh deletion pushes the first entity out of the recycler. Its pointer now dangles
    // and is only compared, never followed.
    EXPECT_TRUE(g_gone.count(dots[0]));
    EXPECT_FALSE(g_gone.count(dots[1]));
}

TEST(RealEntity, DeleteWithoutRecycleLayer)
{
    // A recycle layer left set by another test would change the path taken by Delete, so the test
    // stops here if there is one.
    ASSERT_EQ(CLayer::GetRecycleLayer(), nullptr);
    g_gone.clear();
    CLayer layer(nullptr);
    Dot* onLayer = new Dot(nullptr);
    onLayer->SetLayer(&layer);
    // With no recycle layer the first Delete just takes the entity off its layer and leaves it
    // alive, so the caller still has to dispose of it.
    onLayer->Delete();
    EXPECT_FALSE(g_gone.count(onLayer));
    EXPECT_EQ(onLayer->GetLayer(), nullptr);
    EXPECT_EQ(layer.GetEntityCount(), 0);
    onLayer->Delete(); // now on no layer: destroyed
    EXPECT_TRUE(g_gone.count(onLayer));
}

TEST(RealEntity, SelectionAndVisibility)
{
    Dot d(nullptr);
    d.SetSelectable(false);
    // While the entity is not selectable, all three ways of selecting it are ignored without an
    // error.
    d.SetSelected(true);
    d.Select();
    d.InvertSelect();
    EXPECT_FALSE(d.IsSelected());
    d.SetSelectable(true);
    d.SetSelected(true);
    EXPECT_TRUE(d.IsSelected());
    d.Hide();
    EXPECT_TRUE(d.IsHidden());
    EXPECT_FALSE(d.IsSelected());
    EXPECT_FALSE(d.IsVisable());
    d.Show();
    EXPECT_TRUE(d.IsVisable());
    // Inverting gives selected, which shows that Show did not bring back the selection dropped by
    // Hide.
    d.InvertSelect();
    EXPECT_TRUE(d.IsSelected());
    d.Deselect();
    EXPECT_FALSE(d.IsSelected());
}

TEST(RealEntity, RenderSize)
{
    struct Case {
        float in;
        int shown;
    };
    // Zero, negative and NaN sizes fall back to 1. Other values are cut to a whole number when
    // read, so 2.7 shows as 2, and 0.001, being positive, is accepted and shows as 0.
    const Case cases[] = {{0.0f, 1}, {-3.0f, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}, {2.7f, 2}, {1e-3f, 0}};
    for (const Case& c : cases) {
        Dot d(nullptr);
        d.SetRenderSize(c.in);
        EXPECT_EQ(d.GetRenderSize(), c.shown) << c.in;
    }
    // The file keeps the whole number.
    Dot d(nullptr);
    d.SetRenderSize(2.7f);
    d.SetRenderDetails(true);
    d.SetRenderType(RENDER_SOLID_WIREFRAME);
    Dot back(nullptr);
    ReadBack(d, back);
    EXPECT_EQ(back.GetRenderSize(), 2);
    EXPECT_TRUE(back.GetRenderDetails());
    EXPECT_EQ(back.GetRenderType(), RENDER_SOLID_WIREFRAME);
}

TEST(RealEntity, PropertiesText)
{
    Dot d(nullptr);
    OutputCapture out;
    d.Properties(true);
    // The extents come from the box around (1, 2, 3), so X runs from 0 to 2. The lines must match
    // in order and to the last space.
    const std::vector<std::string> expected = {
        "  Extents:",
        "    X: min = 0.000000, max = 2.000000 - diff = 2.000000",
        "    Y: min = 1.000000, max = 3.000000 - diff = 2.000000",
        "    Z: min = 2.000000, max = 4.000000 - diff = 2.000000",
        "  Centre of mass",
        "    X = 1.000000, Y = 2.000000, Z = 3.000000",
    };
    EXPECT_EQ(out.shown, expected);
}

TEST(RealEntity, PlacementThroughTransform)
{
    Dot d(nullptr);
    d.TranslateToOrgin();
    EXPECT_EQ(d.m_p, CPoint3f(0.0f, 0.0f, 0.0f));
    d.m_p = CPoint3f(4.0f, -2.0f, 8.0f);
    // The box runs from (3, -3, 7) to (5, -1, 9), so its centre (4, -2, 8) is moved to the origin.
    d.CentreBoundingBox();
    EXPECT_EQ(d.m_p, CPoint3f(0.0f, 0.0f, 0.0f));
    d.m_p = CPoint3f(4.0f, -2.0f, 8.0f);
    // The angle is random, so the check has to hold for any angle: the axis passes through the
    // Dot's centre, which therefore stays put apart from float rounding.
    d.RandomRotationAboutAxis(CPoint3f(0.3f, 0.5f, 1.0f));
    EXPECT_NEAR(d.m_p.x, 4.0f, 1e-5);
    EXPECT_NEAR(d.m_p.y, -2.0f, 1e-5);
    EXPECT_NEAR(d.m_p.z, 8.0f, 1e-5);
}

TEST(RealEntity, CopyIsANewEntityWithTheSettings)
{
    CLayer layer(nullptr);
    Dot source(nullptr);
    source.SetLayer(&layer);
    source.SetName("src");
    source.SetRenderSize(3.0f);
    source.SetSelected(true);
    source.SetColour(0.5f, 0.5f, 0.5f);
    source.SetTreePosition(7.5f, 8.5f, 9.5f);
    Dot copy(source);
    // The source is in no list, but its copy is entered in both, and it takes over the settings
    // without the layer.
    EXPECT_TRUE(InList<CEntity>(&copy));
    EXPECT_TRUE(InList<CRealEntity>(&copy));
    EXPECT_EQ(copy.GetLayer(), nullptr);
    EXPECT_EQ(copy.LockedBy(), reinterpret_cast<const void*>(-1));
    EXPECT_EQ(copy.GetRenderSize(), 3);
    EXPECT_TRUE(copy.IsSelected());
    // Tree positions are cut to whole numbers when read: 7.5 gives 7 and 9.5 gives 9.
    EXPECT_EQ(copy.GetTreeX(), 7);
    EXPECT_EQ(copy.GetTreeS(), 9);
    EXPECT_EQ(Str(copy.GetName()), "src");
    source.SetLayer(nullptr);
}

TEST(TransformEntity, TrivialSlots)
{
    // The counter is shared by the whole process, so it is reset to make the numbers in the names
    // predictable.
    CParallelLinkListElement<CTransform>::ResetEntityNumber();
    CTransform* t = new CTransform();
    EXPECT_EQ(Str(t->GetName()), "Transform-000");
    EXPECT_FALSE(t->IsRenamed());
    // A transform entity reports this one far-off point as centre, minimum and maximum, and moving
    // or scaling it changes nothing.
    const CPoint3f marker(1.0e12f, 1.0e12f, 1.0e12f);
    EXPECT_EQ(t->GetCenMass(), marker);
    EXPECT_EQ(t->GetMin(), marker);
    EXPECT_EQ(t->GetMax(), marker);
    CMatrix4 m;
    m.Translate(1.0, 2.0, 3.0);
    t->Transform(m);
    t->Scale(2.0, 2.0, 2.0);
    t->Translate(5.0, 5.0, 5.0);
    t->Render();
    t->RenderMoving();
    EXPECT_EQ(t->GetCenMass(), marker);
    EXPECT_EQ(t->GetMin(), marker);
    EXPECT_TRUE(t->SetRenderType(RENDER_WIREFRAME)); // keeps the default setter
    delete t;

    CTransform loose(nullptr);
    EXPECT_EQ(loose.GetName().Length(), 0);
    EXPECT_FALSE(InList<CTransform>(&loose));
    CTransform next;
    EXPECT_EQ(Str(next.GetName()), "Transform-001"); // the header form takes no number
}

// ---- VUV blocks ----

TEST(CommunalBlocks, ExportIsByteExactAndImportsBack)
{
    Dot d(nullptr);
    d.SetName("Die");
    const unsigned char meta[5] = {1, 2, 3, 0xFE, 0xFF};
    d.SetMetaData(meta, 5);
    d.SetRenderType(RENDER_SOLID);
    d.SetRenderSize(2.0f);
    d.SetRenderDetails(true);

    std::ostringstream out;
    out << "HEAD"; // the blocks start behind other data: offsets are stream positions
    CZPK_Array<sVUV_IndexBlock> index;
    d.ExportCommunalBlocks(out, &index);

    std::string expected = "HEAD";
    // The name block is a length without the terminator, the text and then a zero byte, 4 + 3 + 1
    // = 8 bytes.
    PutLE(expected, 3);
    expected += std::string("Die") + '\0';
    // The render block is the type in four bytes, one byte for the details flag and the size as a
    // raw float, 9 bytes in all.
    PutLE(expected, 3);
    expected.push_back('\1');
    PutLE(expected, 0x40000000); // 2.0f
    PutLE(expected, 5);
    expected.append(reinterpret_cast<const char*>(meta), 5);
    EXPECT_EQ(Bytes(out), expected);

    ASSERT_EQ(index.Count(), 3);
    const uint32_t kinds[3] = {VUV_BLOCK_NAME, VUV_BLOCK_RENDER, VUV_BLOCK_METADATA};
    // Each offset is the one before plus its block's length, starting behind the four bytes of
    // HEAD: 4 + 8 = 12 and 12 + 9 = 21.
    const uint32_t offsets[3] = {4, 12, 21};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(index[i].code, 0u);
        EXPECT_EQ(index[i].kind, kinds[i]);
        EXPECT_EQ(index[i].offset, offsets[i]);
    }

    std::istringstream in(expected);
    // Position 2 is neither the start nor the beginning of a block, so a reader that fails to
    // restore it is noticed.
    in.seekg(2);
    Dot back(nullptr);
    for (int i = 0; i < 3; ++i) {
        back.ImportCommunalBlocks(in, index[i]);
        EXPECT_EQ(in.tellg(), std::streampos(2)); // read position restored
    }
    EXPECT_EQ(Str(back.GetName()), "Die");
    // An imported name counts as given by the user, not as a default.
    EXPECT_TRUE(back.IsRenamed());
    ASSERT_EQ(back.GetMetaDataSize(), 5);
    EXPECT_EQ(std::memcmp(back.GetMetaData(), meta, 5), 0);
    EXPECT_EQ(back.GetRenderType(), RENDER_SOLID);
    EXPECT_EQ(back.GetRenderSize(), 2);
    EXPECT_TRUE(back.GetRenderDetails());
}

TEST(CommunalBlocks, OnlyOwnNamesAndPresentMetaDataAreWritten)
{
    Dot d(nullptr);
    std::ostringstream out;
    CZPK_Array<sVUV_IndexBlock> index;
    d.ExportCommunalBlocks(out, &index);
    // With no name set and no metadata, just the render block remains, 4 + 1 + 4 = 9 bytes.
    ASSERT_EQ(index.Count(), 1);
    EXPECT_EQ(index[0].kind, VUV_BLOCK_RENDER);
    EXPECT_EQ(out.str().size(), 9u);
}

TEST(CommunalBlocks, KindsThatReadANameAndKindsThatReadNothing)
{
    std::string file;
    PutLE(file, 4);
    file += "Pin";
    file.push_back('7');
    file.push_back('\0');
    std::istringstream in(file);
    // Kinds 7 and 9 are read exactly like a name block.
    for (uint32_t kind : {7u, 9u, VUV_BLOCK_NAME}) {
        Dot d(nullptr);
        sVUV_IndexBlock b{0, kind, 0};
        d.ImportCommunalBlocks(in, b);
        EXPECT_EQ(Str(d.GetName()), "Pin7") << kind;
    }
    Dot d(nullptr);
    sVUV_IndexBlock none{0, 0, 0};
    d.ImportCommunalBlocks(in, none);
    EXPECT_EQ(d.GetName().Length(), 0);

    OutputCapture capture;
    in.seekg(3);
    sVUV_IndexBlock unknown{0, 0x12345678, 0};
    // An unknown kind is not an error: it raises a warning, changes nothing and leaves the read
    // position at 3, so an import can go on to the next block.
    d.ImportCommunalBlocks(in, unknown);
    EXPECT_EQ(capture.warnings, (std::vector<std::string>{"Unknown data type in VUV object"}));
    EXPECT_EQ(in.tellg(), std::streampos(3));
    EXPECT_EQ(d.GetName().Length(), 0);
}

TEST(CommunalBlocks, LongNameRoundTrips)
{
    Dot d(nullptr);
    std::string name(5000, 'x');
    // The running alphabet makes lost or shifted pieces visible, which a string of equal letters
    // would not.
    for (std::size_t i = 0; i < name.size(); ++i)
        name[i] = static_cast<char>('a' + i % 26);
    d.SetName(CZPK_String(name.c_str()));
    std::stringstream s;
    CZPK_Array<sVUV_IndexBlock> index;
    d.ExportCommunalBlocks(s, &index);
    Dot back(nullptr);
    // The name block is written first, so it is entry 0 of the index.
    back.ImportCommunalBlocks(s, index[0]);
    EXPECT_EQ(Str(back.GetName()), name);
}

// Blocks that do not fit the stream are refused whole: ZPK_GENERAL, nothing changed, read position
// restored.
TEST(CommunalBlocks, DamagedBlocksAreRefused)
{
    struct Case {
        const char* what;
        uint32_t kind;
        std::string bytes;
        uint32_t offset;
    };
    const auto le = [](uint32_t v) {
        std::string s;
        PutLE(s, v);
        return s;
    };
    // Lengths are read as signed, so 0xFFFFFFFF means -1 and 0xFFFFFFF0 means -16. The other cases
    // claim more than is there, such as 10 characters with 3 present or 5 of the 9 render bytes,
    // or start beyond the end.
    const std::vector<Case> cases = {
        {"name longer than the stream", VUV_BLOCK_NAME, le(10) + "abc", 0},
        {"negative name length", VUV_BLOCK_NAME, le(0xFFFFFFFF) + "abc", 0},
        {"truncated name length", VUV_BLOCK_NAME, "ab", 0},
        {"name offset beyond the stream", VUV_BLOCK_NAME, le(1) + "a", 100},
        {"meta data larger than the stream", VUV_BLOCK_METADATA, le(1000) + "xyz", 0},
        {"negative meta-data size", VUV_BLOCK_METADATA, le(0xFFFFFFF0), 0},
        {"meta-data offset beyond the stream", VUV_BLOCK_METADATA, le(1) + "a", 9},
        {"truncated render settings", VUV_BLOCK_RENDER, le(3) + "\1", 0},
        {"render offset beyond the stream", VUV_BLOCK_RENDER, std::string(9, '\0'), 10},
    };
    for (const Case& c : cases) {
        Dot d(nullptr);
        // All settings get values that differ from the defaults, so a block applied in part before
        // the refusal would show up below.
        d.SetName("kept");
        d.SetMetaData("old", 3);
        d.SetRenderSize(4.0f);
        d.SetRenderType(RENDER_WIREFRAME);
        std::istringstream in(c.bytes);
        in.seekg(1);
        sVUV_IndexBlock b{0, c.kind, c.offset};
        const Thrown t = Catch([&] { d.ImportCommunalBlocks(in, b); });
        EXPECT_TRUE(t.thrown) << c.what;
        EXPECT_EQ(t.reason, ZPK_GENERAL) << c.what;
        // A short read sets the stream's error bits, and tellg returns -1 while the stream is
        // failed; the import must clear them before it restores the position.
        EXPECT_TRUE(in.good()) << c.what;
        EXPECT_EQ(in.tellg(), std::streampos(1)) << c.what;
        EXPECT_EQ(Str(d.GetName()), "kept") << c.what;
        EXPECT_EQ(d.GetMetaDataSize(), 3) << c.what;
        EXPECT_EQ(std::memcmp(d.GetMetaData(), "old", 3), 0) << c.what;
        EXPECT_EQ(d.GetRenderSize(), 4) << c.what;
        EXPECT_EQ(d.GetRenderType(), RENDER_WIREFRAME) << c.what;
    }
}

TEST(CommunalBlocks, EmptyMetaDataBlockFailsWithReasonZero)
{
    std::string bytes;
    PutLE(bytes, 0);
    std::istringstream in(bytes);
    Dot d(nullptr);
    d.SetMetaData("old", 3);
    sVUV_IndexBlock b{0, VUV_BLOCK_METADATA, 0};
    // The count is taken with the old metadata in place, so a buffer leaked by the failed import,
    // or the old one freed, would change it.
    const int32_t live = MemoryTracker.GetLiveCount();
    const Thrown t = Catch([&] { d.ImportCommunalBlocks(in, b); });
    EXPECT_TRUE(t.thrown);
    // An empty metadata block gives a different reason from the damaged blocks above, and the old
    // three bytes stay.
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(d.GetMetaDataSize(), 3);
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(in.tellg(), std::streampos(0));
}

TEST(RealEntity, EveryRenderSizeHeldCanBeWritten)
{
    const int top = static_cast<int>(CRealEntity::kMaxRenderSize);
    struct Case {
        float in;
        int shown;
    };
    // Sizes above the limit, infinity included, are held at the limit, because converting a float
    // beyond the int range is undefined in C++. 1e9 lies below it and passes unchanged.
    const Case cases[] = {{2.9e23f, top},
                          {std::numeric_limits<float>::infinity(), top},
                          {3e9f, top},
                          {CRealEntity::kMaxRenderSize, top},
                          {1e9f, 1000000000}};
    for (const Case& c : cases) {
        // The setter, and the settings block as another program might have written it.
        Dot set(nullptr);
        set.SetRenderSize(c.in);
        EXPECT_EQ(set.GetRenderSize(), c.shown) << c.in;

        std::string block;
        PutLE(block, RENDER_WIREFRAME);
        block.push_back('\1');
        uint32_t bits;
        // Copying the bits puts the float into the block unaltered, so infinity also reaches the
        // importer, which must apply the same limit as the setter.
        std::memcpy(&bits, &c.in, 4);
        PutLE(block, bits);
        std::istringstream in(block);
        Dot read(nullptr);
        sVUV_IndexBlock b{0, VUV_BLOCK_RENDER, 0};
        read.ImportCommunalBlocks(in, b);
        EXPECT_EQ(read.GetRenderSize(), c.shown) << c.in;

        // Written and read again, the size is the same.
        Dot back(nullptr);
        ReadBack(read, back);
        EXPECT_EQ(back.GetRenderSize(), c.shown) << c.in;
    }
}
