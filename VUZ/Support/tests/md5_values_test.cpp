#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/tests/test_types.h"

using namespace VUZ;

namespace {

// Three floats with a user-provided assignment (as the point types have): still raw bytes.
using Tri = vuz_test::Point;

struct Record60 {
    unsigned char bytes[60];
};

std::string Text(const sMD5CheckSumValue& v)
{
    char buf[sMD5CheckSumValue::kTextSize];
    return v.ToText(buf);
}

template <class T>
concept Appendable = requires(CMD5CheckSum& c, const T& v)
{
    c.Append(v);
};

} // namespace

static_assert(Appendable<bool> && Appendable<int16_t> && Appendable<int32_t> && Appendable<uint32_t> &&
              Appendable<float> && Appendable<double> && Appendable<Tri> && Appendable<Record60>);
// 32-bit widths must be written as int32_t on purpose; addresses never go into a checksum
static_assert(!Appendable<long> && !Appendable<unsigned long> && !Appendable<int*> && !Appendable<const char*>);

TEST(ChecksumValues, SizesAndDigests)
{
    struct Case {
        const char* what;
        void (*append)(CMD5CheckSum&);
        int bytes;
    } cases[] = {
        {"bool", [](CMD5CheckSum& c) { c.Append(true); }, 1},
        {"int16", [](CMD5CheckSum& c) { c.Append(int16_t(-2)); }, 2},
        {"int32", [](CMD5CheckSum& c) { c.Append(int32_t(7)); }, 4},
        {"double", [](CMD5CheckSum& c) { c.Append(2.5); }, 8},
        {"three floats", [](CMD5CheckSum& c) { c.Append(Tri(1, 2, 3)); }, 12},
        {"record", [](CMD5CheckSum& c) { c.Append(Record60{}); }, 60},
    };
    for (const Case& k : cases) {
        CMD5CheckSum c;
        k.append(c);
        EXPECT_EQ(c.GetLength(), k.bytes) << k.what;
    }

    CMD5CheckSum zeros;
    zeros.Append(Record60{});
    // the variant digest (56-63 bytes mod 64 carry no extra block)
    EXPECT_EQ(Text(zeros.CalculateCheckSum()), "0xee0990c199444679acf1171a0574fed2");
    EXPECT_NE(Text(zeros.CalculateCheckSum()), "0x71a702a327310eee0a0f95b8497ed167");

    // a value appends the same bytes as the array checksum of it
    CZPK_Array<Tri> tris;
    tris.PushBack(Tri(1.5f, -2.0f, 3.25f));
    tris.PushBack(Tri(0.0f, 4.0f, -0.5f));
    CMD5CheckSum c;
    c.Append(Tri(1.5f, -2.0f, 3.25f));
    c.Append(Tri(0.0f, 4.0f, -0.5f));
    EXPECT_EQ(Text(c.CalculateCheckSum()), Text(tris.GetCRC()));
}

TEST(ChecksumValues, GrowthRule)
{
    CMD5CheckSum c;
    EXPECT_EQ(c.GetCapacity(), 512);
    for (int i = 0; i < 63; ++i) {
        const int used = c.GetLength();
        c.Append(double(i));
        // grows only when used + 8 > 503
        EXPECT_EQ(c.GetCapacity(), used + 8 > 503 ? 1024 : 512) << "before " << used;
    }
    // later growth doubles: still a multiple of 512 with 9 bytes free
    for (int i = 0; i < 2000; ++i)
        c.Append(double(i));
    EXPECT_EQ(c.GetCapacity() % 512, 0);
    EXPECT_GE(c.GetCapacity() - c.GetLength(), 9);
    EXPECT_EQ(c.GetCapacity(), 32768); // 16504 bytes used
}
