#include "VUZ/Support/General/Parsers/FileSearch.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

using namespace VUZ;
namespace fs = std::filesystem;

namespace {

// Every report of one search, in order.
struct Log {
    std::vector<std::string> lines;
    std::string root;
    void File(const char* tag, sFileArgs& a)
    {
        std::string folder = a.folder.GetString();
        if (folder.rfind(root, 0) == 0)
            folder = folder.substr(root.size());
        lines.push_back(std::string(tag) + " " + folder + a.name.GetString());
    }
    void TxtFile(sFileArgs& a) { File("txt", a); }
    void BFile(sFileArgs& a) { File("b", a); }
    void Dir(sDirArgs& a) { lines.push_back(std::string(a.entering ? "enter " : "leave ") + a.folder.GetString()); }
    void Throw(sFileArgs& a)
    {
        File("throw", a);
        throw std::bad_alloc();
    }
};

class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vuz_file_search_" + std::to_string(getpid()));
        fs::remove_all(m_root);
        for (const char* d : {".SVN", "sub/deep/.svn", "third_party", "zz"})
            fs::create_directories(m_root / d);
        for (const char* f : {"b.txt", "a.STL", ".SVN/x.txt", "sub/c.TXT", "sub/deep/.svn/y.txt", "third_party/z.txt"})
            std::ofstream(m_root / f) << "x";
        m_log.root = m_root.string() + "/";
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
    Log m_log;
};

} // namespace

TEST_F(FileSearchTest, WalksFilesBeforeSubfoldersDepthFirst)
{
    CFileSearch search;
    // Filter callbacks stay the creator's.
    CCallBack_Args<Log, sFileArgs> txt(&m_log, &Log::TxtFile), b(&m_log, &Log::BFile);
    search.CreateFilter("*.txt", &txt);
    search.CreateFilter("b*", &b);
    search.DirNotify(new CCallBack_Args<Log, sDirArgs>(&m_log, &Log::Dir));
    ASSERT_EQ(search.FindFiles(m_root.c_str()), 0);
    const std::vector<std::string> expected = {
        "txt b.txt",
        "b b.txt",    // the root's files, once per filter
        "enter .SVN", // under the root: entered, never searched
        "enter sub",
        "txt sub/c.TXT", // letter case ignored
        "enter sub/deep", "enter sub/deep/.svn", "txt sub/deep/.svn/y.txt", "leave sub/deep/.svn",
        "leave sub/deep", "leave sub",           "enter third_party",       "enter zz",
        "leave zz",
    };
    EXPECT_EQ(m_log.lines, expected);
    // The filter callbacks stay ours; the directory callback is the search's.
}

TEST_F(FileSearchTest, FoldersMissingRootsAndTheWorkingFolder)
{
    {
        CFileSearch search;
        auto* cb = new CCallBack_Args<Log, sFileArgs>(&m_log, &Log::TxtFile);
        search.CreateFilter("*", cb);
        ASSERT_EQ(search.FindDirectories((m_root / "sub").c_str()), 0);
        const std::vector<std::string> folders = {"txt sub/.",           "txt sub/..",          "txt sub/deep",
                                                  "txt sub/deep/.",      "txt sub/deep/..",     "txt sub/deep/.svn",
                                                  "txt sub/deep/.svn/.", "txt sub/deep/.svn/.."};
        EXPECT_EQ(m_log.lines, folders);
        delete cb;
    }

    m_log.lines.clear();
    CFileSearch search;
    CCallBack_Args<Log, sFileArgs> cb(&m_log, &Log::TxtFile);
    search.CreateFilter("*.*", &cb);
    {
        vuz_test::OutputCapture out;
        const std::string missing = (m_root / "nowhere").string();
        EXPECT_EQ(search.FindFiles(missing.c_str()), 1);
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Invalid source directory " + missing);
        EXPECT_EQ(search.FindFiles(std::string(300, 'a').c_str()), 1);
    }
    EXPECT_TRUE(m_log.lines.empty());

    // An empty root searches the working folder.
    const fs::path before = fs::current_path();
    fs::current_path(m_root / "zz");
    std::ofstream(m_root / "zz" / "only.dat") << "x";
    const int result = search.FindFiles("");
    fs::current_path(before);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(m_log.lines.size(), 1u);
    EXPECT_EQ(m_log.lines[0], "txt zz/only.dat");
}

TEST_F(FileSearchTest, OutOfMemoryEndsTheSearchAtOnce)
{
    CFileSearch search;
    CCallBack_Args<Log, sFileArgs> cb(&m_log, &Log::Throw);
    search.CreateFilter("*.*", &cb);
    search.DirNotify(new CCallBack_Args<Log, sDirArgs>(&m_log, &Log::Dir));
    const auto t = vuz_test::Catch([&] { search.FindFiles(m_root.c_str()); });
    EXPECT_EQ(t.reason, ZPK_ALLOCATION_FAILURE);
    ASSERT_EQ(m_log.lines.size(), 1u);
    EXPECT_EQ(m_log.lines[0], "throw a.STL");

    // The filters can be replaced and the search runs again.
    search.ResetFilters();
    m_log.lines.clear();
    EXPECT_EQ(search.FindFiles(m_root.c_str()), 0);
    EXPECT_EQ(m_log.lines.front(), "enter .SVN");
}
