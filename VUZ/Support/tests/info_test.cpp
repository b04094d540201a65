#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "VUZ/Misc/VUZ_Info.h"
#include "platform/win/win_system.h"
#include "platform/win/win_version.h"

using namespace VUZ;

namespace {

// A copy of this program started with VUZ_PRINT_HOME_DIR set prints its home directory and ends.
struct PrintHomeDirWhenAsked {
    PrintHomeDirWhenAsked()
    {
        if (std::getenv("VUZ_PRINT_HOME_DIR") != nullptr) {
            std::printf("%s\n", Info.GetHomeDir());
            std::fflush(stdout);
            _exit(0);
        }
    }
} s_printHomeDir;

} // namespace

TEST(LibraryInfo, ApplicationNames)
{
    struct Case {
        const char* version;
        const char* name;
    } cases[] = {
        {"2.2.9999.9999", "VUZ Interface - version 2.2.9999 : build 9999"},
        {"2.2.0.0", "VUZ Interface - version 2.2.0"},
        {"", "VUZ Interface - version "},
        {"7", "VUZ Interface - version  : build 7"}, // no '.': the version part is empty
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CZPK_Info::BuildApplicationName(c.version).GetString(), c.name) << c.version;

    // A long text is cut to the 48-character split buffer, never overrun.
    std::string longText(200, '1');
    longText[100] = '.';
    const std::string name = CZPK_Info::BuildApplicationName(longText.c_str()).GetString();
    EXPECT_EQ(name, "VUZ Interface - version  : build " + std::string(47, '1'));
}

TEST(LibraryInfo, FilledAtLoad)
{
    EXPECT_STREQ(Info.GetAppIniFile(), "halvo");
    EXPECT_STREQ(Info.GetScriptFilename(), "");
    EXPECT_FALSE(Info.IsDevelopmentMachine());
    EXPECT_GT(std::strlen(Info.GetCompName()), 0u);
    EXPECT_EQ(std::string(Info.GetBuildTimeDate()).rfind("Build time and date:  ", 0), 0u);
    EXPECT_NE(std::string(Info.GetBuildTimeDate()).find(" on "), std::string::npos);

    // The library's own module carries the build's product version, four dotted numbers.
    const std::string version = Info.GetApplicationVersion();
    int a, b, c, d;
    char tail;
    EXPECT_EQ(std::sscanf(version.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &tail), 4) << version;
    EXPECT_STREQ(Info.GetApplicationName(), CZPK_Info::BuildApplicationName(version.c_str()).GetString());

    // Other files carry none.
    CZPK_String other("not empty");
    CZPK_Info::GetApplicationVersion(other, nullptr);
    EXPECT_EQ(other.Length(), 0);
    CZPK_Info::GetApplicationVersion(other, "/no/such/file.dll");
    EXPECT_EQ(other.Length(), 0);
    CZPK_Info::GetApplicationVersion(other, "vuz.dll");
    EXPECT_EQ(std::string(other.GetString()), version);
}

TEST(LibraryInfo, HomeDirectoryWithBlank)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vuz info " + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path copy = dir / "services copy";
    fs::copy_file("/proc/self/exe", copy, fs::copy_options::overwrite_existing);
    fs::permissions(copy, fs::perms::owner_all);

    const std::string command = "VUZ_PRINT_HOME_DIR=1 '" + copy.string() + "'";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[4096] = {};
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    fs::remove_all(dir);
    ASSERT_TRUE(got);
    std::string home(line);
    if (!home.empty() && home.back() == '\n')
        home.pop_back();
    EXPECT_EQ(home, dir.string() + "/");
}

TEST(LibraryInfo, HomeDirectoryFromEnvironment)
{
    for (const char* home : {"/opt/vuz home", "/opt/vuz home/"}) {
        const std::string command = std::string("VUZ_PRINT_HOME_DIR=1 VUZ_HOME='") + home + "' /proc/" +
                                    std::to_string(getpid()) + "/exe";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[4096] = {};
        const bool got = std::fgets(line, sizeof line, p) != nullptr;
        pclose(p);
        ASSERT_TRUE(got);
        EXPECT_STREQ(line, "/opt/vuz home/\n") << home;
    }
}

TEST(LibraryInfo, LibraryModuleByItsWindowsName)
{
    const platform::win::HMODULE module = platform::win::GetModuleHandleA("VUZ.dll");
    ASSERT_NE(module, nullptr);
    char path[4096];
    ASSERT_GT(platform::win::GetModuleFileName(module, path, sizeof path), 0u);
    EXPECT_NE(std::string(path).find("libVUZ.so"), std::string::npos) << path;
}
