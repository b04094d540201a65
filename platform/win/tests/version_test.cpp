/*
 * Builds version blocks for files in a scratch directory, for the library and for the running
 * program, and reads them back through the size, load and query calls. ProductVersion folds a
 * failure of any of those steps into "-", so a test can tell "no version" from a real one by
 * comparing strings.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/win_version.h"

namespace {

namespace pw = platform::win;
namespace fs = std::filesystem;

// The product version of a file's block through the Win32 steps; "-" without a block.
std::string ProductVersion(const std::string& file)
{
    const uint32_t size = pw::GetFileVersionInfoSize(file.c_str());
    if (size == 0)
        return "-";
    std::vector<char> block(size);
    if (!pw::GetFileVersionInfo(file.c_str(), size, block.data()))
        return "-";
    const void* value = nullptr;
    uint32_t length = 0;
    // The translation entry is one language and code page pair, two 16-bit words, hence the length
    // of 4.
    if (!pw::VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length != 4)
        return "-";
    const auto* pair = static_cast<const uint16_t*>(value);
    char key[64];
    // The words 0x0409 and 0x04b0 print as "040904b0"; the zero padding matters because the key is
    // matched as text.
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\ProductVersion", pair[0], pair[1]);
    if (std::strcmp(key, "\\StringFileInfo\\040904b0\\ProductVersion") != 0)
        return "-";
    if (!pw::VerQueryValue(block.data(), key, &value, &length))
        return "-";
    // The value points into the block, so it is copied into the returned string before the block
    // goes.
    return static_cast<const char*>(value);
}

TEST(VersionBlocks, SidecarsGiveOtherFilesTheirVersion)
{
    const fs::path dir = fs::temp_directory_path() / ("win_ver_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The temporary streams close at the end of their statements, so the contents are on disk
    // before they are read.
    std::ofstream(dir / "VXUSB.exe") << "program";
    std::ofstream(dir / "Plain.exe") << "program";
    std::ofstream(dir / "VXUSB.exe.version") << "2.3.1\r\nsecond line\n";
    EXPECT_EQ(ProductVersion((dir / "VXUSB.exe").string()), "2.3.1");
    EXPECT_EQ(ProductVersion((dir / "Plain.exe").string()), "-");
    EXPECT_EQ(ProductVersion((dir / "Missing.exe").string()), "-");
    EXPECT_EQ(platform::win::GetProductVersion((dir / "VXUSB.exe").c_str()), "2.3.1");
    EXPECT_EQ(platform::win::GetProductVersion((dir / "Plain.exe").c_str()), "");
    fs::remove_all(dir);
}

TEST(VersionBlocks, TheLibraryAndTheProgramKeepTheirOwn)
{
    const std::string library = ProductVersion("vuz.dll");
    EXPECT_NE(library, "-");
    char self[4096];
    ASSERT_GT(pw::GetModuleFileName(nullptr, self, sizeof self), 0u);
    platform::test::SetProgramVersion("9.8.7.6");
    EXPECT_EQ(ProductVersion(self), "9.8.7.6");
    // A null version takes the override back, after which the program reports the library's
    // version again.
    platform::test::SetProgramVersion(nullptr);
    EXPECT_EQ(ProductVersion(self), library) << "this test links the layer: its own module";
}

} // namespace
