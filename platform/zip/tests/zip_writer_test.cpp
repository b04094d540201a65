#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "platform/zip/zip_writer.h"
#include "platform/zip/tests/zip_entries.h"
#include "testing/write_faults.h"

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

// A full disc, a crash, two packs at once and a link under the name leave the old archive or a whole
// new one, and a failed write is told.
TEST(ZipWriteFaults, AnArchiveIsWholeOrTheOldOne)
{
    // Bytes that do not deflate, so the archive is as large as its entry.
    const fs::path sources = fs::temp_directory_path() / ("zipw_src_" + std::to_string(getpid()));
    fs::create_directories(sources);
    for (int v = 0; v < 2; ++v) {
        std::mt19937 random(static_cast<unsigned>(v + 1));
        std::string bytes(64 * 1024, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        std::ofstream(sources / std::to_string(v), std::ios::binary) << bytes;
    }
    const write_faults::Writer pack = {"data pack", "Data.zip", [&](const std::string& path, int v) {
                                           platform::zip::ZipWriter zip;
                                           return zip.Create(path) &&
                                                  zip.AddFile((sources / std::to_string(v)).string(), "Log.txt") &&
                                                  zip.Close();
                                       }};
    write_faults::CheckAll(pack);
    fs::remove_all(sources);
}

} // namespace
