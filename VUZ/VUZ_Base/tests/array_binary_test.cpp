// binary form (with the mended Import and Export), checksum and dump.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "containers_test_support.h"
#include "test_types.h"

using namespace VUZ;
using vuz_test::Elements;

namespace {

// Taking ints lets a byte such as 0xF0 be written without a narrowing error, and push_back keeps
// the zero bytes at which a string built from a plain literal would end.
std::string Bytes(std::initializer_list<int> b)
{
    std::string s;
    for (int x : b)
        s.push_back(static_cast<char>(x));
    return s;
}

// A stream that cannot seek (like a pipe): tellg gives -1.
class PipeBuf : public std::streambuf {
public:
    // The get area is set once to the whole of m_data. Underflow is not overridden, so reading
    // past the last byte gives end of file.
    explicit PipeBuf(std::string data) : m_data(std::move(data))
    {
        char* p = m_data.data();
        setg(p, p, p + m_data.size());
    }

protected:
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(-1); }

private:
    // Owns the bytes that the get pointers refer to, so it must not change after construction.
    std::string m_data;
};

CZPK_Array<double> Doubles(std::initializer_list<double> v)
{
    CZPK_Array<double> a;
    for (double x : v)
        a.PushBack(x);
    return a;
}

} // namespace

// The element types of Import: refused at compile time for types with a virtual table or owned
// storage; their instantiations still compile (CZPK_Array<CZPK_String> is instantiated by the library).
template <class T>
concept CanImport = requires(CZPK_Array<T> a, std::istream& in)
{
    // True just when the call is well formed. A refusal has to be a constraint on the declaration
    // of Import; an assertion inside its body would not turn the concept false.
    a.Import(in);
};
static_assert(CanImport<double>);
static_assert(CanImport<long>);
static_assert(CanImport<void*>);
static_assert(CanImport<vuz_test::Point>);
static_assert(CanImport<vuz_test::Neighbour>);
static_assert(!CanImport<CZPK_String>);
static_assert(!CanImport<vuz_test::WithVtable>);
static_assert(!CanImport<CZPK_Array<double>>);
// Explicit instantiation compiles each member whose constraints hold, called or not, so the rest
// of the class must work for an element type that Import refuses.
template class VUZ::CZPK_Array_Base<vuz_test::WithVtable>;

TEST(ArrayBinary, ExportThreeDoubles)
{
    const CZPK_Array<double> a = Doubles({1.0, 2.0, 3.0});
    std::ostringstream out;
    EXPECT_TRUE(a.Export(out));
    // A four-byte count, low byte first, then the raw doubles: 1.0 is six zero bytes, F0, 3F.
    // Size: 4 + 3 * 8 = 28.
    const std::string expected = Bytes(
        {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x08, 0x40});
    EXPECT_EQ(out.str().size(), 28u);
    EXPECT_EQ(out.str(), expected);
}

TEST(ArrayBinary, ExportLiveElementsOnly)
{
    CZPK_Array<double> a = Doubles({8.0, 9.0, 1.0, 2.0, 3.0});
    // The live elements now start at the third slot. Both the export and the checksum must begin
    // there and not at the start of the block, or a and b would differ.
    a.PopFront(2);
    CZPK_Array<double> b = Doubles({1.0, 2.0, 3.0});
    std::ostringstream oa, ob;
    a.Export(oa);
    b.Export(ob);
    EXPECT_EQ(oa.str(), ob.str());
    EXPECT_EQ(a.GetCRC(), b.GetCRC());
}

TEST(ArrayBinary, ExportEmptyAndFailedStream)
{
    const CZPK_Array<int> e;
    std::ostringstream out;
    // The count goes out before the element pointer is asked for, so the stream already holds four
    // zero bytes when GetArray throws.
    EXPECT_VUZ_THROW(e.Export(out), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<int>::GetArray");
    EXPECT_EQ(out.str(), Bytes({0, 0, 0, 0}));
    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    const CZPK_Array<double> a = Doubles({1.0});
    EXPECT_FALSE(a.Export(bad)); // mended: a failed stream gives false
}

TEST(ArrayBinary, ImportReplacesContents)
{
    // Ten elements to begin with, so a result of three shows that Import replaces and does not
    // append.
    CZPK_Array<double> a(10);
    std::istringstream in(
        Bytes({0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x08, 0x40}) +
        "tail");
    EXPECT_TRUE(a.Import(in));
    EXPECT_EQ(Elements(a), (std::vector<double>{1.0, 2.0, 3.0}));
    // Just 4 + 24 bytes are consumed; whatever follows the array in the stream stays there for the
    // next reader.
    EXPECT_EQ(in.tellg(), 28);
}

TEST(ArrayBinary, ImportCountZeroEmpties)
{
    CZPK_Array<double> a(5);
    std::istringstream in(Bytes({0, 0, 0, 0}));
    // A count of zero throws from GetArray, as Export does for an empty array, but the old five
    // elements are gone by then. This differs from the refusals below, which keep the contents.
    EXPECT_VUZ_THROW(a.Import(in), ZPK_NULL_PARAMETER, "VUZ::CZPK_Array_Base<double>::GetArray");
    EXPECT_EQ(a.Count(), 0);
}

TEST(ArrayBinary, ImportRefusals)
{
    struct Case {
        const char* name;
        std::string data;
    };
    // The first two fail on the count itself: 0x3B9ACA00 is 1,000,000,000, and four FF bytes are
    // -1 as a signed 32-bit value. The last two end before the four count bytes are complete.
    const Case cases[] = {
        {"1,000,000,000", Bytes({0x00, 0xCA, 0x9A, 0x3B})},
        {"FF FF FF FF", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"two bytes", Bytes({0x01, 0x00})},
        {"empty stream", std::string()},
    };
    for (const Case& c : cases) {
        CZPK_Array<double> a = Doubles({4.0, 5.0});
        // An unchanged block address shows that the refusal came before any reallocation of the
        // array.
        const intptr_t block = a.GetMinPtr();
        std::istringstream in(c.data);
        const auto caught = vuz_test::CatchVUZ([&] { a.Import(in); });
        EXPECT_EQ(caught.reason, ZPK_GENERAL) << c.name;
        EXPECT_EQ(vuz_test::FunctionOf(caught), "VUZ::CZPK_Array_Base<double>::Import") << c.name;
        EXPECT_EQ(vuz_test::FileOf(caught), "VUZ_Base/Containers/Array/VUZ_Array_Base") << c.name;
        EXPECT_NE(caught.text.find("General Exception: Unhandled Exception!"), std::string::npos);
        EXPECT_EQ(Elements(a), (std::vector<double>{4.0, 5.0})) << c.name;
        EXPECT_EQ(a.GetMinPtr(), block) << c.name;
    }
}

TEST(ArrayBinary, CountBoundary)
{
    // 999,999,999 passes the count test: the refusal comes from the data check (the second place).
    CZPK_Array<char> a;
    a.PushBack('x');
    // 0x3B9AC9FF is 999,999,999, one below the refused count, while just three data bytes follow.
    std::istringstream big(Bytes({0xFF, 0xC9, 0x9A, 0x3B, 1, 2, 3}));
    const auto data = vuz_test::CatchVUZ([&] { a.Import(big); });
    std::istringstream over(Bytes({0x00, 0xCA, 0x9A, 0x3B, 1, 2, 3}));
    const auto count = vuz_test::CatchVUZ([&] { a.Import(over); });
    EXPECT_EQ(data.reason, ZPK_GENERAL);
    EXPECT_EQ(count.reason, ZPK_GENERAL);
    // Both refusals carry the same reason, so the differing line is what tells the two checks
    // apart.
    EXPECT_NE(vuz_test::LineOf(data), vuz_test::LineOf(count));
    EXPECT_EQ(Elements(a), std::vector<char>{'x'});
}

TEST(ArrayBinary, ShortDataKeepsOldElementsAndCapacity)
{
    CZPK_Array<double> a = Doubles({7.0, 8.0, 9.0, 10.0});
    const int capacity = a.GetCapacity();
    std::string data = Bytes({0x03, 0, 0, 0});
    // Three doubles need 24 bytes. These 20 hold two whole elements and half of the third, so a
    // partial read must not reach the array.
    data += std::string(20, '\x11');
    // Pass 0 reads through the pipe, pass 1 through a seekable stream. The array is shared by both
    // passes, so the second also starts from what the first refusal left behind.
    for (int seekable = 0; seekable < 2; ++seekable) {
        PipeBuf pipe(data);
        std::istream piped(&pipe);
        std::istringstream file(data);
        std::istream& in = seekable ? static_cast<std::istream&>(file) : piped;
        const auto c = vuz_test::CatchVUZ([&] { a.Import(in); });
        EXPECT_EQ(c.reason, ZPK_GENERAL) << seekable;
        EXPECT_EQ(vuz_test::FunctionOf(c), "VUZ::CZPK_Array_Base<double>::Import");
        EXPECT_EQ(Elements(a), (std::vector<double>{7.0, 8.0, 9.0, 10.0})) << seekable;
        EXPECT_EQ(a.GetCapacity(), capacity);
    }
}

TEST(ArrayBinary, HugeCountInShortStreamAllocatesNothingLarge)
{
    // 60,000,000 doubles announced (480 MB), 8 bytes delivered.
    std::string data = Bytes({0x00, 0x87, 0x93, 0x03}); // 0x03938700 = 60,000,000
    data += std::string(8, '\x22');
    for (int seekable = 0; seekable < 2; ++seekable) {
        CZPK_Array<double> a = Doubles({1.5});
        PipeBuf pipe(data);
        std::istream piped(&pipe);
        std::istringstream file(data);
        std::istream& in = seekable ? static_cast<std::istream&>(file) : piped;
        // Reset after the array and both streams are built, so their own allocations do not count
        // towards the maximum.
        ResetLargestAllocationRequest();
        const auto c = vuz_test::CatchVUZ([&] { a.Import(in); });
        EXPECT_EQ(c.reason, ZPK_GENERAL) << seekable;
        // The bound is 1 MiB, against 480,000,000 bytes if the announced count were believed. A
        // pipe cannot tell its length, so memory may grow only with the data that really arrives.
        EXPECT_LE(GetLargestAllocationRequest(), std::size_t(1) << 20) << seekable;
        if (seekable) {
            // Refused before reading: only the exception's texts were allocated.
            EXPECT_LT(GetLargestAllocationRequest(), std::size_t(4096));
        }
        EXPECT_EQ(Elements(a), std::vector<double>{1.5});
    }
}

TEST(ArrayBinary, NonSeekableStreamImportsInPieces)
{
    CZPK_Array<int> src;
    for (int i = 0; i < 700000; ++i) // 2.8 MB: three pieces
        src.PushBack(i * 3);
    std::ostringstream out;
    ASSERT_TRUE(src.Export(out));
    PipeBuf pipe(out.str());
    std::istream in(&pipe);
    CZPK_Array<int> dst;
    EXPECT_TRUE(dst.Import(in));
    ASSERT_EQ(dst.Count(), 700000);
    // The last element lies in the last piece; the checksum below covers the joins between the
    // pieces.
    EXPECT_EQ(dst[699999], 699999 * 3);
    EXPECT_EQ(dst.GetCRC(), src.GetCRC());
}

TEST(ArrayBinary, UserAssignmentTypeImports)
{
    CZPK_Array<vuz_test::Point> a;
    a.PushBack(vuz_test::Point(1, 2, 3));
    a.PushBack(vuz_test::Point(4, 5, 6));
    std::ostringstream out;
    a.Export(out);
    // Each Point is written as 12 raw bytes after the four-byte count.
    EXPECT_EQ(out.str().size(), 4u + 2 * 12);
    CZPK_Array<vuz_test::Point> b(7);
    std::istringstream in(out.str());
    EXPECT_TRUE(b.Import(in));
    ASSERT_EQ(b.Count(), 2);
    EXPECT_TRUE(b[0] == vuz_test::Point(1, 2, 3));
    EXPECT_TRUE(b[1] == vuz_test::Point(4, 5, 6));
}

TEST(ArrayBinary, IntFormIsLittleEndian)
{
    CZPK_Array<int> a;
    a.PushBack(-2);
    std::ostringstream out;
    a.Export(out);
    EXPECT_EQ(out.str(), Bytes({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

// ---- GetCRC ----

TEST(ArrayChecksum, EmptyArrayIsTheEmptyMessage)
{
    // Unlike Export, GetCRC accepts an empty array and gives the checksum of zero bytes.
    CZPK_Array<double> a;
    EXPECT_TRUE(a.GetCRC().ToString() == "0xd98c1dd404b2008f980980e97e42f8ec");
    CZPK_Array<char> abc;
    abc.PushBack('a');
    abc.PushBack('b');
    abc.PushBack('c');
    EXPECT_TRUE(abc.GetCRC().ToString() == "0x98500190b04fd23c7d3f96d6727fe128");
}

TEST(ArrayChecksum, EqualLiveElementsGiveEqualChecksums)
{
    CZPK_Array<int> a;
    for (int i = 0; i < 300; ++i)
        a.PushBack(i);
    a.PopFront(120);
    CZPK_Array<int> b;
    b.SetMemStep(7);
    for (int i = 120; i < 300; ++i)
        b.PushBack(i);
    // These two checks make sure the layouts really differ: a starts at a front offset and b grew
    // with a step of 7. Without them the equal checksums would prove little.
    ASSERT_NE(a.GetStartOffset(), b.GetStartOffset());
    ASSERT_NE(a.GetCapacity(), b.GetCapacity());
    EXPECT_EQ(a.GetCRC(), b.GetCRC());
    b[0] = -1;
    EXPECT_FALSE(a.GetCRC() == b.GetCRC());
}

TEST(ArrayChecksum, TrackerBalancedAfterChecksum)
{
    // Both baselines are taken before the array exists and compared while it is still alive, so
    // neither its block nor the checksum's work may leave an entry. The address sum also notices a
    // release that balances the count but names another address.
    const int live = MemoryTracker.GetLiveCount();
    const uintptr_t sum = MemoryTracker.GetAddressSum();
    CZPK_Array<double> a(100000);
    (void)a.GetCRC();
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(MemoryTracker.GetAddressSum(), sum);
}

// ---- DebugOut ----

namespace {
// Global because the callback is a plain function pointer and cannot carry a target of its own.
std::vector<std::string> g_debugLines;
void CaptureDebug(CZPK_String text) { g_debugLines.emplace_back(text.GetString()); }
} // namespace

TEST(ArrayDump, DebugOutWritesTwoLines)
{
    CZPK_Array<int> a(5);
    // Five elements plus the default memory step of 100.
    ASSERT_EQ(a.GetCapacity(), 105);
    g_debugLines.clear();
    Output.InstallCallback_DebugOut(&CaptureDebug);
    a.DebugOut();
    // Removed before the checks: a failing ASSERT returns at once and would leave the callback
    // installed for later tests.
    Output.InstallCallback_DebugOut(nullptr);
    ASSERT_EQ(g_debugLines.size(), 2u);
    EXPECT_EQ(g_debugLines[0], "Number of elements in array: 5");
    EXPECT_EQ(g_debugLines[1], "Number of elements allocated in memory: 105");
}

TEST(ArrayBinary, BoolElementsAreZeroOrOne)
{
    CZPK_Array<bool> a;
    const bool kept[2] = {true, false};
    a.Copy(2, kept);
    // Any other byte would be a bool that reads back undefined.
    for (int bad : {2, 0x80, 0xFF}) {
        // The bad byte sits between two valid ones, and the count is 3 where the array holds 2.
        // All bytes must therefore be checked before the old elements are replaced.
        std::stringstream in(Bytes({3, 0, 0, 0, 1, bad, 0}));
        const auto caught = vuz_test::CatchVUZ([&] { a.Import(in); });
        EXPECT_EQ(caught.reason, ZPK_GENERAL) << bad;
        EXPECT_EQ(vuz_test::FunctionOf(caught), "VUZ::CZPK_Array_Base<bool>::Import") << caught.text;
        ASSERT_EQ(a.Count(), 2);
        EXPECT_TRUE(a[0]);
        EXPECT_FALSE(a[1]);
    }
    std::stringstream in(Bytes({3, 0, 0, 0, 1, 0, 1}));
    EXPECT_TRUE(a.Import(in));
    ASSERT_EQ(a.Count(), 3);
    EXPECT_TRUE(a[0] && !a[1] && a[2]);
}
