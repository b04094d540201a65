#include <gtest/gtest.h>

#include <string>

#include "VUZ/Support/General/Parsers/VUVParser_IMP.h"
#include "testing/shell_home.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "platform/ini/ini_file.h"

using namespace VUZ;

namespace {

std::string Value(const shell_test::ShellHome& home, const char* file, const char* section, const char* key)
{
    char buf[2048];
    platform::ini::GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf,
                                            home.File((std::string(file) + ".ini").c_str()).c_str());
    return buf;
}

} // namespace

TEST(CIni, PathIsHomeBaseNameAndExtension)
{
    shell_test::ShellHome home;
    EXPECT_EQ(std::string(CIni::GetPath("halvo").GetString()), home.File("halvo.ini"));
    // A path beyond the 260-character buffer is refused, and reading gives the default unwritten.
    const std::string longName(300, 'n');
    EXPECT_EQ(CIni::GetPath(longName.c_str()).Length(), 0);
    EXPECT_EQ(CIni::GetLong(longName.c_str(), "S", "K", 42), 42);
    EXPECT_FLOAT_EQ(CIni::GetFloat(longName.c_str(), "S", "K", "0.25"), 0.25f);
}

TEST(CIni, GettersReadAndWriteBack)
{
    shell_test::ShellHome home;
    home.Write("halvo.ini", "[A]\nLong=0012\nFloat=0.500\nText=abc\nNeg=-3x\n");
    struct Case {
        const char* key;
        bool isLong;
        const char* defaultText;
        double expected;
        const char* stored;
    } cases[] = {
        {"Long", true, "5", 12, "12"},
        {"Neg", true, "5", -3, "-3"},
        {"Missing", true, "7", 7, "7"},
        {"Float", false, "1.0", 0.5, "0.500"},
        {"Text", false, "1.0", 0.0, "abc"},
        {"MissingF", false, "0.000", 0.0, "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.isLong)
            EXPECT_EQ(CIni::GetLong("halvo", "A", c.key, std::atoi(c.defaultText)), static_cast<int32_t>(c.expected));
        else
            EXPECT_FLOAT_EQ(CIni::GetFloat("halvo", "A", c.key, c.defaultText), static_cast<float>(c.expected));
        EXPECT_EQ(Value(home, "halvo", "A", c.key), c.stored);
    }
    EXPECT_STREQ(CIni::GetString("halvo", "B", "S", "dflt").GetString(), "dflt");
    EXPECT_EQ(Value(home, "halvo", "B", "S"), "dflt");
}

TEST(CIni, SettersAndLongValues)
{
    shell_test::ShellHome home;
    CIni::SetLong("halvo", "A", "L", -7);
    EXPECT_EQ(Value(home, "halvo", "A", "L"), "-7");
    CIni::SetFloat("halvo", "A", "F", 0.1f);
    EXPECT_EQ(Value(home, "halvo", "A", "F"), platform::ini::GcvtText(static_cast<double>(0.1f), 8));
    CIni::SetString("halvo", "A", "S", "x y");
    EXPECT_EQ(Value(home, "halvo", "A", "S"), "x y");

    // A value of 2000 characters reads as its first 1023, which are then stored.
    CIni::SetString("halvo", "A", "Big", std::string(2000, 'v').c_str());
    EXPECT_EQ(CIni::GetString("halvo", "A", "Big", "").Length(), 1023);
    EXPECT_EQ(Value(home, "halvo", "A", "Big").size(), 1023u);
}

TEST(CIni, UnwritableFileChangesNothing)
{
    shell_test::ShellHome home;
    home.Write("halvo.ini", "[A]\nL=4\n");
    std::filesystem::permissions(home.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(home.path.c_str(), W_OK) == 0) {
        std::filesystem::permissions(home.path, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "the folder stays writable (privileged user)";
    }
    EXPECT_EQ(CIni::GetLong("halvo", "A", "M", 9), 9);
    CIni::SetLong("halvo", "A", "L", 5);
    std::filesystem::permissions(home.path, std::filesystem::perms::owner_all);
    EXPECT_EQ(home.Read("halvo.ini"), "[A]\nL=4\n");
}

TEST(IniKeyTable, DefaultsAndFiles)
{
    shell_test::ShellHome home;
    // The coping keys live in their own file; the default text is written as it stands.
    EXPECT_FLOAT_EQ(ReadIniFloat(IniKey::BallooningExtraThickness), 0.0f);
    EXPECT_EQ(Value(home, "CopingParams", "Ballooning", "ExtraThickness"), "0.000");
    EXPECT_FLOAT_EQ(ReadIniFloat(IniKey::CollarExpansionIters), 0.0f);
    EXPECT_EQ(Value(home, "CopingParams", "CollarSmoothing", "ExpansionIters"), "0");
    EXPECT_FLOAT_EQ(ReadIniFloat(IniKey::MaximumIterations), 5e5f);
    EXPECT_EQ(Value(home, "halvo", "TrisAndOffset", "MaximumIterations"), "5e5");
    // The container key defaults are the container's own.
    EXPECT_STREQ(GetIniKey(IniKey::VUVDefaultKey).defaultText, kVUVDefaultKeyText);
    EXPECT_STREQ(GetIniKey(IniKey::VUVCipherIV).defaultText, kVUVCipherIVText);
}

TEST(IniKeyTable, VUVKeySettingsComeFromTheIni)
{
    {
        shell_test::ShellHome home;
        const sVUVKeySettings def = ReadVUVKeySettings();
        EXPECT_STREQ(def.defaultKey.GetKey(), kVUVDefaultKeyText);
        EXPECT_EQ(Value(home, "halvo", "Application", "VUVDefaultKey"), kVUVDefaultKeyText);
        EXPECT_EQ(Value(home, "halvo", "Application", "VUVCipherIV"), kVUVCipherIVText);
    }
    shell_test::ShellHome home;
    home.Write("halvo.ini", "[Application]\nVUVDefaultKey=site key\nVUVCipherIV=0001020304050607\n");
    const sVUVKeySettings own = ReadVUVKeySettings();
    EXPECT_STREQ(own.defaultKey.GetKey(), "site key");
    EXPECT_EQ(own.iv[7], 7);
}
