#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/zip/zip_writer.h"
#include "platform/zip/tests/zip_entries.h"

namespace {

namespace fs = std::filesystem;

std::string EntryText(const fs::path& archive, const std::string& name)
{
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    std::string text;
    if (zip_file_t* f = z ? zip_fopen(z, name.c_str(), 0) : nullptr) {
        char buffer[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    if (z)
        zip_close(z);
    return text;
}

class ZipWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("zipw_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ZipWriterTest, FilesAreTakenWhenAddedAndAnUnreadableOneFailsAlone)
{
    std::ofstream(dir / "a.txt") << std::string(10000, 'a');
    std::ofstream(dir / "old.zip") << "not an archive";
    platform::zip::ZipWriter zip;
    ASSERT_TRUE(zip.Create((dir / "old.zip").string()));
    ASSERT_TRUE(zip.AddFile((dir / "a.txt").string(), "x/a.txt"));
    std::ofstream(dir / "a.txt") << "changed later";
    EXPECT_FALSE(zip.AddFile((dir / "missing.txt").string(), "missing.txt"));
    EXPECT_TRUE(zip.AddFolderEntry("x/sub/"));
    ASSERT_TRUE(zip.Close());
    EXPECT_EQ(zip_test::ArchiveEntries(dir / "old.zip"), (std::set<std::string>{"x/a.txt", "x/sub/"}));
    EXPECT_EQ(EntryText(dir / "old.zip", "x/a.txt"), std::string(10000, 'a'));
    EXPECT_LT(fs::file_size(dir / "old.zip"), 1000u) << "deflated";
}

TEST_F(ZipWriterTest, AnArchiveInAMissingFolderFails)
{
    platform::zip::ZipWriter zip;
    if (zip.Create((dir / "no" / "a.zip").string())) {
        std::ofstream(dir / "a.txt") << "a";
        zip.AddFile((dir / "a.txt").string(), "a.txt");
        EXPECT_FALSE(zip.Close());
    }
    EXPECT_FALSE(fs::exists(dir / "no" / "a.zip"));
    EXPECT_FALSE(zip.AddFolderEntry("x/"));
}

} // namespace
