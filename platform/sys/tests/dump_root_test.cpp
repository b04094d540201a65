#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/sys/dump_root.h"
#include "platform/sys/system_drive.h"

namespace fs = std::filesystem;

namespace {

class DumpFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("dump_test_" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base);
        unsetenv("VUZ_DUMP_ROOT");
        setenv("XDG_STATE_HOME", base.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("VUZ_DUMP_ROOT");
        fs::remove_all(base);
    }
    static unsigned Mode(const std::string& p)
    {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0xFFFF;
    }
    fs::path base;
};

} // namespace

TEST_F(DumpFolder, PrivateFolderUnderStateHome)
{
    const std::string root = platform::sys::DumpRoot();
    EXPECT_EQ(root, (base / "vuz" / "dump").string() + "/");
    EXPECT_EQ(Mode(root), 0700u);
    EXPECT_EQ(platform::sys::DumpRoot(), root); // a second call finds it

    const std::string file = platform::sys::DumpPath("c:\\temp\\__vuz__\\debug\\exception.txt");
    EXPECT_EQ(file, root + "__vuz__/debug/exception.txt");
    EXPECT_EQ(Mode(root + "__vuz__/debug"), 0700u);
    EXPECT_EQ(platform::sys::DumpPath("C:\\Temp\\execTimes.txt"), root + "execTimes.txt");
    EXPECT_EQ(platform::sys::DumpPath("c:\\temp\\..\\escape.txt"), "");

    setenv("VUZ_DUMP_ROOT", (base / "explicit").c_str(), 1);
    EXPECT_EQ(platform::sys::DumpRoot(), (base / "explicit").string() + "/");
    EXPECT_EQ(Mode((base / "explicit").string()), 0700u);
}

TEST_F(DumpFolder, FollowsNoPlantedLink)
{
    const fs::path elsewhere = base / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(base / "vuz");
    ::chmod((base / "vuz").c_str(), 0700);
    fs::create_directory_symlink(elsewhere, base / "vuz" / "dump");
    EXPECT_EQ(platform::sys::DumpRoot(), "");

    fs::remove(base / "vuz" / "dump");
    const std::string root = platform::sys::DumpRoot();
    ASSERT_FALSE(root.empty());
    fs::create_directory_symlink(elsewhere, fs::path(root) / "__vuz__");
    EXPECT_EQ(platform::sys::DumpPath("c:\\temp\\__vuz__\\debug\\x.txt"), "");
    fs::create_symlink(elsewhere / "target.txt", fs::path(root) / "planted.txt");
    EXPECT_EQ(platform::sys::DumpPath("c:\\temp\\planted.txt"), "");
    EXPECT_TRUE(fs::is_empty(elsewhere));

    // A folder open to others is not ours to dump into.
    fs::remove(fs::path(root) / "__vuz__");
    fs::remove(fs::path(root) / "planted.txt");
    ::chmod(root.c_str(), 0755);
    EXPECT_EQ(platform::sys::DumpRoot(), "");
}

TEST(SystemDrive, FromItsVariableElseTheDataFolder)
{
    const char* old = std::getenv("VUZ_SYSTEM_DRIVE");
    const std::string saved = old ? old : "";
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    setenv("VUZ_SYSTEM_DRIVE", "/tmp/drive/", 1);
    EXPECT_EQ(platform::sys::SystemDriveRoot(), "/tmp/drive");
    EXPECT_EQ(platform::sys::WindowsDir(), "/tmp/drive/Windows");
    unsetenv("VUZ_SYSTEM_DRIVE");
    setenv("XDG_DATA_HOME", "/tmp/data", 1);
    EXPECT_EQ(platform::sys::SystemDriveRoot(), "/tmp/data/vuz/drive");
    if (!saved.empty())
        setenv("VUZ_SYSTEM_DRIVE", saved.c_str(), 1);
    if (savedData.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}
