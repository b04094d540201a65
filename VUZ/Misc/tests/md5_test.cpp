/*
 * Checks CMD5CheckSum against OpenSSL's MD5, then the check function that compares a digest with
 * an expected text. The digest equals the standard one unless 56 to 63 bytes remain in the last
 * block; for those lengths a reference is built from single block transforms. Other tests split
 * messages into pieces, follow the growth and release of the buffer, and force refusals that must
 * leave the message intact. The last group swaps handlers into the global Output and puts the
 * saved copy back after each test. The define has to precede the OpenSSL header to have an effect
 * on it.
 */
#define OPENSSL_SUPPRESS_DEPRECATED // MD5_Transform: the one-block reference of the length rule
#include <openssl/md5.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Allocation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Misc/VUZ_Output.h"

using namespace VUZ;

namespace {

// Builds a repeatable text of small letters. The term i / 26 shifts each run of 26: position 0
// gives 'a', while position 26 gives (182 + 1) % 26 = 1, a 'b'. Neighbouring runs therefore
// differ, and bytes that are lost or put in the wrong place change the digest.
std::string Message(int length)
{
    std::string m(static_cast<size_t>(length), '\0');
    for (int i = 0; i < length; ++i)
        m[static_cast<size_t>(i)] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return m;
}

uint32_t LE32(const unsigned char* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign. The bytes 01 02 00 00 give 0x0201, which is 513.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// RFC 1321 digest, its bytes read as four little-endian words.
sMD5CheckSumValue Rfc1321(const std::string& m)
{
    unsigned char d[MD5_DIGEST_LENGTH];
    MD5(reinterpret_cast<const unsigned char*>(m.data()), m.size(), d);
    sMD5CheckSumValue v;
    v.A = LE32(d);
    v.B = LE32(d + 4);
    v.C = LE32(d + 8);
    v.D = LE32(d + 12);
    return v;
}

// Digests the message from a single Append. The tests that append in pieces use this as their
// yardstick.
sMD5CheckSumValue Digest(const std::string& m)
{
    CMD5CheckSum sum;
    sum.Append(m.data(), static_cast<int>(m.size()));
    return sum.CalculateCheckSum();
}

std::string Text(const sMD5CheckSumValue& v)
{
    // The buffer is local, but the return value is a std::string with its own copy of the
    // characters.
    char text[sMD5CheckSumValue::kTextSize];
    return v.ToText(text);
}

} // namespace

TEST(MD5CheckSum, KnownTexts)
{
    EXPECT_EQ(Text(Digest("")), "0xd98c1dd404b2008f980980e97e42f8ec");
    // The text shows the four words as numbers, so the bytes of each group of eight digits are
    // reversed against the usual MD5 notation: the digest of "abc" usually begins 90015098, which
    // reads here as 98500190.
    EXPECT_EQ(Text(Digest("abc")), "0x98500190b04fd23c7d3f96d6727fe128");
    EXPECT_STREQ(Digest("abc").ToString().GetString(), "0x98500190b04fd23c7d3f96d6727fe128");
}

TEST(MD5CheckSum, EqualsRfc1321UnlessTheLastBlockHoldsMoreThan55Bytes)
{
    // The remainders by 64 are at most 55 here, for example 119 - 64 = 55 and 503 - 448 = 55. The
    // standard padding needs one marker byte and eight length bytes, and 55 + 1 + 8 just fills the
    // block.
    for (int length : {0, 1, 3, 54, 55, 64, 65, 119, 128, 503, 1000, 5000}) {
        SCOPED_TRACE(length);
        EXPECT_EQ(Digest(Message(length)), Rfc1321(Message(length)));
    }
    // From a remainder of 56 on the standard needs one more block, which this class does not add,
    // so the digests must differ. 120 and 504 both leave 56, 127 leaves 63.
    for (int length : {56, 57, 63, 120, 127, 504, 1016}) {
        SCOPED_TRACE(length);
        EXPECT_NE(Digest(Message(length)), Rfc1321(Message(length)));
    }
}

// Lengths 56 to 63 mod 64: the last block is the first 56 bytes of its part of the message followed by
// the bit length, and no block follows.
TEST(MD5CheckSum, LongRemainderOverwritesItsLastBytesWithTheLength)
{
    for (int length : {56, 60, 63, 64 + 56, 64 * 3 + 63}) {
        SCOPED_TRACE(length);
        const std::string m = Message(length);
        // The bytes in complete blocks: 120 gives 64, and 255 gives 192 with 63 left over.
        const int whole = length - length % 64;
        MD5_CTX ctx;
        MD5_Init(&ctx);
        for (int offset = 0; offset < whole; offset += 64)
            MD5_Transform(&ctx, reinterpret_cast<const unsigned char*>(m.data()) + offset);
        unsigned char last[64];
        // At least 56 bytes remain for these lengths, so the copy stays inside the message.
        // Whatever follows them, seven bytes for a remainder of 63, does not enter the digest, and
        // no marker byte is set.
        std::memcpy(last, m.data() + whole, 56);
        const uint64_t bits = uint64_t(length) * 8;
        // Stores the bit length with its lowest byte first: 60 bytes are 480 bits, 0x1E0, stored
        // as E0 01 and six zeros.
        for (int i = 0; i < 8; ++i)
            last[56 + i] = static_cast<unsigned char>(bits >> (8 * i));
        MD5_Transform(&ctx, last);
        const sMD5CheckSumValue v = Digest(m);
        // After the last block the state words of the context are the digest itself, so they are
        // compared without any finishing call.
        EXPECT_EQ(v.A, ctx.A);
        EXPECT_EQ(v.B, ctx.B);
        EXPECT_EQ(v.C, ctx.C);
        EXPECT_EQ(v.D, ctx.D);
    }
}

TEST(MD5CheckSum, PiecesGiveTheDigestOfTheWhole)
{
    const std::string m = Message(3000);
    CMD5CheckSum bytes, doubles, mixed;
    for (char c : m)
        bytes.Append(&c, 1);
    // 3000 is a multiple of 8, so the last piece ends exactly at the end of the message.
    for (size_t i = 0; i < m.size(); i += 8)
        doubles.Append(m.data() + i, 8);
    // The pieces add up to the whole, 7 + 1500 + 0 + 1493 = 3000; the first shifts all later ones
    // off the block boundaries, and the empty one must change nothing.
    mixed.Append(m.data(), 7);
    mixed.Append(m.data() + 7, 1500);
    mixed.Append(m.data() + 1507, 0);
    mixed.Append(m.data() + 1507, 1493);
    const sMD5CheckSumValue whole = Digest(m);
    EXPECT_EQ(bytes.CalculateCheckSum(), whole);
    EXPECT_EQ(doubles.CalculateCheckSum(), whole);
    EXPECT_EQ(mixed.CalculateCheckSum(), whole);
    EXPECT_EQ(mixed.CalculateCheckSum(), whole); // the padding leaves the message as it was
    mixed.Append("z", 1);
    EXPECT_EQ(mixed.CalculateCheckSum(), Digest(m + "z"));
}

// Messages longer than the buffer, in pieces that straddle blocks, the direct-compression size and
// the buffer's end: every split gives the digest of the whole.
TEST(MD5CheckSum, LongMessagesInAnyPiecesGiveTheDigestOfTheWhole)
{
    const std::string m = Message(3 * CMD5CheckSum::kWindow + 1000); // 1000 mod 64 = 40: a plain digest
    const sMD5CheckSumValue expected = Rfc1321(m);
    // Ties the single Append to the standard first, so that a failure further down points at the
    // splitting.
    ASSERT_EQ(Digest(m), expected);
    // Piece lengths, repeated in turn until the message is used up; the last piece is cut to what
    // is left.
    const std::vector<std::vector<int>> patterns = {
        {1023, 1024, 1025, 7, 64, 63},
        {CMD5CheckSum::kWindow - 5, 10, 1},
        {3, CMD5CheckSum::kWindow + 100},
        {100000},
        {1},
    };
    for (size_t p = 0; p < patterns.size(); ++p) {
        SCOPED_TRACE(p);
        CMD5CheckSum sum;
        size_t at = 0;
        for (size_t k = 0; at < m.size(); ++k) {
            const int piece = static_cast<int>(std::min<size_t>(patterns[p][k % patterns[p].size()], m.size() - at));
            sum.Append(m.data() + at, piece);
            at += static_cast<size_t>(piece);
            // Taken after the third piece, with the pattern {1} after three bytes; the appends
            // that follow must go on as if no digest had been asked for.
            if (k == 2) { // a digest part way leaves the message as it was
                EXPECT_EQ(sum.CalculateCheckSum(), Digest(m.substr(0, at)));
            }
        }
        EXPECT_EQ(sum.GetLength(), static_cast<int>(m.size()));
        EXPECT_EQ(sum.CalculateCheckSum(), expected);
    }
}

TEST(MD5CheckSum, BufferGrowsByWholeStepsKeepingNineBytesFree)
{
    CMD5CheckSum sum;
    EXPECT_EQ(sum.GetCapacity(), 512);
    const double value = 1.0;
    // 62 values of 8 bytes make 496. The next would make 504, more than the 503 that leave nine of
    // 512 bytes free, and so the buffer grows by one step.
    for (int i = 0; i < 62; ++i)
        sum.Append(&value, 8);
    EXPECT_EQ(sum.GetLength(), 496);
    EXPECT_EQ(sum.GetCapacity(), 512); // 496 + 8 > 503 only at the next one
    sum.Append(&value, 8);
    EXPECT_EQ(sum.GetCapacity(), 1024);

    struct Case {
        int bytes;
        int capacity;
    };
    // From an empty buffer: step * (bytes / step + 1) more when bytes > 503.
    for (const Case& c : {Case{503, 512}, Case{504, 1024}, Case{511, 1024}, Case{512, 1536}, Case{2000, 2560}}) {
        SCOPED_TRACE(c.bytes);
        CMD5CheckSum s;
        const std::string m = Message(c.bytes);
        s.Append(m.data(), c.bytes);
        EXPECT_EQ(s.GetCapacity(), c.capacity);
        EXPECT_EQ(s.CalculateCheckSum(), Digest(m));
    }
}

TEST(MD5CheckSum, ResetAndFreeStartOver)
{
    const std::string m = Message(700);
    CMD5CheckSum sum;
    sum.Append(m.data(), 700);
    // 700 bytes have made the buffer grow; Reset has to bring back the first size as well as the
    // empty message.
    sum.Reset();
    EXPECT_EQ(sum.GetLength(), 0);
    EXPECT_EQ(sum.GetCapacity(), 512);
    EXPECT_EQ(Text(sum.CalculateCheckSum()), "0xd98c1dd404b2008f980980e97e42f8ec");

    sum.Append(m.data(), 700);
    sum.Free();
    sum.Free(); // released once only
    EXPECT_EQ(Text(sum.CalculateCheckSum()), "0xd98c1dd404b2008f980980e97e42f8ec");
    sum.Append("abc", 3);
    EXPECT_EQ(Text(sum.CalculateCheckSum()), "0x98500190b04fd23c7d3f96d6727fe128");
}

TEST(MD5CheckSum, BuffersAreCountedByTheMemoryTracker)
{
    // The tracker serves the whole process, so the test compares with its state at the start. The
    // address sum also reveals a release booked for a different block, which the count alone would
    // miss.
    const int32_t live = MemoryTracker.GetLiveCount();
    const uintptr_t sum = MemoryTracker.GetAddressSum();
    {
        CMD5CheckSum a;
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live + 1);
        const std::string m = Message(5000);
        a.Append(m.data(), 5000); // grown through a new block
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live + 1);
        a.Reset();
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live + 1);
        a.Free();
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
        // After Free this append needs a new buffer, which the destructor must give back for the
        // count to return to its start.
        a.Append("x", 1);
    }
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    EXPECT_EQ(MemoryTracker.GetAddressSum(), sum);
}

TEST(MD5CheckSum, RefusedAppendLeavesTheMessageUnchanged)
{
    struct Case {
        const void* data;
        int bytes;
        bool failAllocation;
        EZPKExceptionReason reason;
        const char* location;
    };
    const std::string big = Message(600);
    const Case cases[] = {
        {"abc", -1, false, ZPK_INDEX_OUT_OF_RANGE, "VUZ::CMD5CheckSum::Append IN Misc/VUZ_MD5CheckSum @ "},
        {nullptr, 4, false, ZPK_NULL_PARAMETER, "VUZ::CMD5CheckSum::Append IN Misc/VUZ_MD5CheckSum @ "},
        {big.data(), 600, true, ZPK_ALLOCATION_FAILURE, "VUZ::Realloc1D IN VUZ_Base/Memory/MemoryAllocation @ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        CMD5CheckSum sum;
        sum.Append("abc", 3);
        // Armed only after the object exists and holds its three bytes, because the constructor
        // allocates too. 3 + 600 bytes exceed 503, so the append must allocate and meets the
        // failure.
        if (c.failAllocation)
            SetAllocationFailureCountdown(0);
        try {
            sum.Append(c.data, c.bytes);
            ADD_FAILURE() << "no exception";
        } catch (const CZPK_Exception& e) {
            EXPECT_EQ(e.GetReasonCode(), c.reason);
            EXPECT_NE(std::strstr(e.what(), c.location), nullptr) << e.what();
        }
        // Ends the forced failure before the checks and the next case allocate again.
        SetAllocationFailureCountdown(-1);
        EXPECT_EQ(sum.GetLength(), 3);
        EXPECT_EQ(sum.GetCapacity(), 512);
        EXPECT_EQ(Text(sum.CalculateCheckSum()), "0x98500190b04fd23c7d3f96d6727fe128");
    }
    CMD5CheckSum sum;
    sum.Append(nullptr, 0); // nothing to copy: accepted
    EXPECT_EQ(sum.GetLength(), 0);
}

namespace {

std::vector<std::string> g_debugTexts;
std::vector<std::string> g_testTexts;
// Atomic because the thread test raises it from eight threads at once. The two vectors above have
// no lock, so their handlers serve only the test with a single thread.
std::atomic<int> g_failureTexts{0};

void RecordDebug(CZPK_String text) { g_debugTexts.emplace_back(text.GetString()); }
void RecordTest(CZPK_String text) { g_testTexts.emplace_back(text.GetString()); }
void CountTest(CZPK_String) { ++g_failureTexts; }

class CheckMD5CRCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = Output;
        g_debugTexts.clear();
        g_testTexts.clear();
        Output.InstallCallback_DebugOut(RecordDebug);
        Output.InstallCallback_Test(RecordTest);
    }
    void TearDown() override { Output = m_saved; }

    CZPK_Output m_saved;
};

} // namespace

TEST_F(CheckMD5CRCTest, MatchPassesAndMismatchCountsAFailure)
{
    const sMD5CheckSumValue abc = Digest("abc");
    // The failure counter is shared by the process and is not reset, so only its increase is
    // compared.
    const int32_t failures = TestFailureCount.load();

    EXPECT_TRUE(CheckMD5CRC("0x98500190b04fd23c7d3f96d6727fe128", abc, "file.cpp", 12, "abc"));
    EXPECT_EQ(TestFailureCount.load(), failures);
    ASSERT_EQ(g_debugTexts.size(), 1u);
    EXPECT_EQ(g_debugTexts[0], "Test passed: abc");
    EXPECT_TRUE(g_testTexts.empty());

    struct Case {
        const char* expected;
        const char* shown; // as the failure text quotes it
    };
    // Upper-case digits of the same value count as a mismatch, so the comparison is one of texts
    // and not of numbers. A null expectation is treated and quoted like an empty one.
    for (const Case& c : {Case{"0x98500190B04FD23C7D3F96D6727FE128", "0x98500190B04FD23C7D3F96D6727FE128"},
                          Case{"0xd98c1dd404b2008f980980e97e42f8ec", "0xd98c1dd404b2008f980980e97e42f8ec"},
                          Case{"", ""}, Case{nullptr, ""}}) {
        SCOPED_TRACE(c.shown);
        g_testTexts.clear();
        const int32_t before = TestFailureCount.load();
        // The debugger text arrives on standard error in this build, so the capture encloses just
        // the one call.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CheckMD5CRC(c.expected, abc, "file.cpp", 12, "abc"));
        const std::string debugger = testing::internal::GetCapturedStderr();
        EXPECT_EQ(TestFailureCount.load(), before + 1);
        ASSERT_EQ(g_testTexts.size(), 1u);
        EXPECT_EQ(g_testTexts[0], std::string("Test failed (abc): CRC mis-match (") + c.shown +
                                      " != 0x98500190b04fd23c7d3f96d6727fe128)");
        EXPECT_EQ(debugger, "file.cpp(12) : Test failed: CRC mis-match (abc)\n"
                            "\tnew value = 0x98500190b04fd23c7d3f96d6727fe128\n");
    }
}

TEST_F(CheckMD5CRCTest, FailureCountIsExactAcrossThreads)
{
    Output.InstallCallback_Test(CountTest);
    g_failureTexts = 0;
    const sMD5CheckSumValue abc = Digest("abc");
    const int32_t before = TestFailureCount.load();
    constexpr int kThreads = 8;
    constexpr int kChecks = 200;
    testing::internal::CaptureStderr(); // the debugger lines
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            // "0x0" cannot equal a full digest text, so all 8 * 200 = 1600 checks fail; an
            // increment lost between threads would leave a total below that.
            for (int i = 0; i < kChecks; ++i)
                CheckMD5CRC("0x0", abc, "file.cpp", i, "threads");
        });
    for (std::thread& t : threads)
        t.join();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(TestFailureCount.load(), before + kThreads * kChecks);
    EXPECT_EQ(g_failureTexts.load(), kThreads * kChecks);
}
