#include "VUZ/Utils/VUZ_MemoryStream.h"

#include <gtest/gtest.h>

#include <string>

using VUZ::CMemoryStream;

TEST(MemoryStream, WritesOverwritesAndReadsBack)
{
    CMemoryStream s;
    s.write("abcdef", 6);
    s.seekp(2);
    s.write("XY", 2);
    s.seekp(0, std::ios::end);
    s.put('g');
    EXPECT_EQ(static_cast<std::streamoff>(s.tellp()), 7);
    char buf[8] = {};
    s.seekg(1);
    s.read(buf, 4);
    EXPECT_EQ(std::string(buf, 4), "bXYe");
    EXPECT_EQ(static_cast<std::streamoff>(s.tellg()), 5);
    s.read(buf, 4); // only two bytes left
    EXPECT_EQ(s.gcount(), 2);
    EXPECT_TRUE(s.eof());
    s.clear();
    s.seekg(8); // beyond the end
    EXPECT_TRUE(s.fail());
    s.clear();
    EXPECT_EQ(s.Take(), "abXYefg");
    EXPECT_EQ(s.Take(), "");
}

TEST(MemoryStream, AViewIsReadInPlaceAndNeverWritten)
{
    const std::string bytes = "0123456789";
    CMemoryStream s(bytes.data(), bytes.size());
    s.seekg(-3, std::ios::end);
    char buf[3];
    s.read(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "789");
    s.clear();
    s.write("zz", 2);
    EXPECT_TRUE(s.fail());
    EXPECT_EQ(bytes, "0123456789");
}
