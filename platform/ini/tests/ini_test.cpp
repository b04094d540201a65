/*
 * Tests the INI functions through their public calls on real files, and the number texts beside
 * them. The fixture gives each test its own folder and one settings path in it, and moves raw
 * bytes through binary streams so that line ends compare exactly. Writes are checked both by
 * reading the key back and against the bytes on disk, as a value may read well while the lines
 * around it have changed. The last test hands a writer to the shared checks in
 * testing/write_faults.h.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ini/ini_file.h"
#include "testing/write_faults.h"

namespace ini = platform::ini;
namespace fs = std::filesystem;

namespace {

class IniFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep test processes that run side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("ini_test_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "halvo.ini").string();
    }
    void TearDown() override
    {
        // One test takes write permission off the folder; giving it back here lets remove_all work
        // even when that test stopped early.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string Read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Get(const char* section, const char* key, const char* def = "DEF", uint32_t size = 1024) const
    {
        // Filled with a byte that is not NUL, so the check on buf[n] proves that the call itself
        // wrote the end.
        std::string buf(size, '\x7f');
        const uint32_t n = ini::GetPrivateProfileStringA(section, key, def, buf.data(), size, path.c_str());
        EXPECT_EQ(buf[n], '\0');
        return std::string(buf.data(), n);
    }
    fs::path dir;
    std::string path;
};

} // namespace

TEST_F(IniFile, ReadsAsThePlatformDoes)
{
    // Mixed case, loose blanks, quotes, a key ahead of the first section and a line without '='
    // share one file, so each lookup must pass over the rest.
    Write("orphan=1\r\n; a comment\r\n[Application]\r\n  MultiThread =  0  \r\nName=\"quoted value\"\r\n"
          "[viewport]\r\nSwitchZoom=1\r\nnot a key\r\n");
    EXPECT_EQ(Get("application", "multithread"), "0");
    EXPECT_EQ(Get("APPLICATION", "name"), "quoted value");
    EXPECT_EQ(Get("Viewport", "SwitchZoom"), "1");
    EXPECT_EQ(Get("Application", "orphan"), "DEF"); // keys before any section are nobody's
    EXPECT_EQ(Get("Application", "Missing"), "DEF");
    EXPECT_EQ(Get("Nowhere", "MultiThread", nullptr), "");

    // Covers leading zeros, which do not mean octal, then signs, the three prefixes, a stop at the
    // first odd character and wrapping: 4294967297 is 2^32 + 1 and gives 1.
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"0012", 12}, {"abc", 0},   {"", 0},    {"  -7", -7}, {"+42x", 42},     {"0x1F", 31},
                 {"0o17", 15}, {"0b101", 5}, {"2.9", 2}, {"-1.5", -1}, {"4294967297", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ini::ParseProfileInt(c.text), c.value) << c.text;
    EXPECT_EQ(ini::GetPrivateProfileIntA("Application", "MultiThread", 5, path.c_str()), 0);
    EXPECT_EQ(ini::GetPrivateProfileIntA("Application", "Missing", 5, path.c_str()), 5);
    // The key is there but its text starts with no digit, so the result is 0 and not the default
    // 5.
    EXPECT_EQ(ini::GetPrivateProfileIntA("Application", "Name", 5, path.c_str()), 0);

    // Lists of sections and keys, NUL-separated.
    char list[64];
    const uint32_t n = ini::GetPrivateProfileStringA(nullptr, nullptr, "", list, sizeof list, path.c_str());
    // "Application" and its NUL take 12 bytes, "viewport" and its NUL 9, which makes 21; the
    // list's final NUL is not counted. The explicit length carries the string past its first NUL.
    EXPECT_EQ(std::string(list, n), std::string("Application\0viewport\0", 21));
}

TEST_F(IniFile, CutsAtTheCallersBuffer)
{
    // Longer than the buffers it is read into, so size - 1 characters come back: 1023 of 1024, 99
    // of 100.
    const std::string value(2000, 'v');
    ASSERT_TRUE(ini::WritePrivateProfileStringA("Application", "Long", value.c_str(), path.c_str()));
    EXPECT_EQ(Get("Application", "Long", "", 1024).size(), 1023u);
    EXPECT_EQ(Get("Application", "Long", "", 100).size(), 99u);
    EXPECT_EQ(Get("Application", "Missing", "default", 4), "def");
    char one = 'x';
    EXPECT_EQ(ini::GetPrivateProfileStringA("Application", "Long", "", &one, 1, path.c_str()), 0u);
    EXPECT_EQ(one, '\0');
}

TEST_F(IniFile, WhatIsWrittenReadsBackTheSame)
{
    // Edge blanks, a matching pair of quotes and a last CR must be stored quoted; a lone quote, an
    // open quote and a CR in the middle read back without it.
    for (const char* value :
         {"plain", " lead", "trail ", "\tboth\t", "\"quoted\"", "'single'", "\"", "\"open", "", "cr\r", "mid\rdle"}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(ini::WritePrivateProfileStringA("Application", "Key", value, path.c_str()));
        EXPECT_EQ(Get("Application", "Key"), value);
        ASSERT_TRUE(ini::WritePrivateProfileStringA("Other", "Key", value, path.c_str()));
        EXPECT_EQ(Get("Other", "Key"), value);
    }
    // A stray NUL ends the value; the text before it, written back, reads the same, also when it
    // ends in a CR, which would otherwise pass for part of the line's end.
    for (const std::string& text :
         {std::string("[Application]\nKey=5A \0\0 6E\n", 27), std::string("[Application]\nKey=/W\r\0a\n", 24)}) {
        Write(text);
        const std::string first = Get("Application", "Key");
        // "[Application]\n" is 14 characters and "Key=" 4, so the value starts at 18. The first
        // text reads as "5A " with its blank, because trimming comes before the cut at the NUL.
        EXPECT_EQ(first, text.substr(18, first.size()));
        ASSERT_TRUE(ini::WritePrivateProfileStringA("Application", "Key", first.c_str(), path.c_str()));
        EXPECT_EQ(Get("Application", "Key"), first);
    }
}

TEST_F(IniFile, WritesInPlaceKeepingTheRest)
{
    Write("; settings\r\n[Application]\r\nMultiThread=1\r\n\r\n[Viewport]\r\nSwitchZoom=0\r\n");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(ini::WritePrivateProfileStringA("application", "MULTITHREAD", "0", path.c_str()));
    ASSERT_TRUE(ini::WritePrivateProfileStringA("Application", "RecycleCount", "10", path.c_str()));
    ASSERT_TRUE(ini::WritePrivateProfileStringA("BackgroundColour", "ColourTopR", "0.4", path.c_str()));
    // RecycleCount lands above the blank line that closes its section, and the new section takes
    // CRLF from the line before it.
    EXPECT_EQ(Read(), "; settings\r\n[Application]\r\nMultiThread=0\r\nRecycleCount=10\r\n\r\n[Viewport]\r\n"
                      "SwitchZoom=0\r\n[BackgroundColour]\r\nColourTopR=0.4\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The write puts a new file in place of the old, so 0640 is there only because Save carries
    // the mode over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Removing a key and a section.
    ASSERT_TRUE(ini::WritePrivateProfileStringA("Application", "RecycleCount", nullptr, path.c_str()));
    ASSERT_TRUE(ini::WritePrivateProfileStringA("Viewport", nullptr, nullptr, path.c_str()));
    // The blank line stays, since it lies before the [Viewport] header and so belongs to
    // Application.
    EXPECT_EQ(Read(), "; settings\r\n[Application]\r\nMultiThread=0\r\n\r\n[BackgroundColour]\r\nColourTopR=0.4\r\n");
}

TEST_F(IniFile, AWriteChangesOnlyItsOwnLineWhateverTheLineEnds)
{
    // CR CR LF, CR LF, LF and a last line without any end, in one file.
    const std::string text = "[A\r\r\nKey=v\r\r\n[B]\r\nOld=1\r\nx=y\nLast=z\r";
    Write(text);
    EXPECT_EQ(Get("A", "Key"), "v");
    EXPECT_EQ(Get("B", "Last"), "z");
    ASSERT_TRUE(ini::WritePrivateProfileStringA("B", "Old", "2", path.c_str()));
    EXPECT_EQ(Read(), "[A\r\r\nKey=v\r\r\n[B]\r\nOld=2\r\nx=y\nLast=z\r");
    ASSERT_TRUE(ini::WritePrivateProfileStringA("B", "New", "3", path.c_str()));
    // "Last=z" had only a CR behind it, so Text adds the LF once a line follows. The new line
    // finds no LF to copy and takes a plain one.
    EXPECT_EQ(Read(), "[A\r\r\nKey=v\r\r\n[B]\r\nOld=2\r\nx=y\nLast=z\r\nNew=3\n");
    EXPECT_EQ(Get("A", "Key"), "v");
    EXPECT_EQ(Get("B", "Last"), "z");
    EXPECT_EQ(Get("B", "x"), "y");

    ini::Document doc;
    doc.Parse(text.data(), text.size());
    EXPECT_EQ(doc.Text(), text);
}

TEST_F(IniFile, WritersOfDifferentKeysAllLand)
{
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            // t * 10 + i gives keys 0 to 39 with none shared. A write based on a stale read would
            // drop another thread's key, and its lookup below would give 0.
            for (int i = 0; i < 10; ++i)
                ini::WritePrivateProfileStringA("Application", ("Key" + std::to_string(t * 10 + i)).c_str(), "1",
                                                path.c_str());
        });
    for (auto& w : writers)
        w.join();
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(ini::GetPrivateProfileIntA("Application", ("Key" + std::to_string(k)).c_str(), 0, path.c_str()), 1)
            << k;
}

TEST_F(IniFile, BadFilesAndFolders)
{
    const std::string missing = (dir / "none.ini").string();
    char buf[16];
    EXPECT_EQ(ini::GetPrivateProfileStringA("A", "B", "dflt", buf, sizeof buf, missing.c_str()), 4u);
    EXPECT_STREQ(buf, "dflt");
    EXPECT_EQ(ini::GetPrivateProfileIntA("A", "B", 9, missing.c_str()), 9);

    // A new file in a folder we may write.
    ASSERT_TRUE(ini::WritePrivateProfileStringA("RuntimeTests", "DumpVUV", "1", missing.c_str()));
    EXPECT_EQ(ini::GetPrivateProfileIntA("runtimetests", "dumpvuv", 0, missing.c_str()), 1);

    // A folder that cannot be: the write fails and leaves nothing behind.
    Write("[A]\nB=1\n");
    // path is a file, so nothing can be created beneath it.
    EXPECT_FALSE(ini::WritePrivateProfileStringA("A", "B", "2", (path + "/inner.ini").c_str()));
    EXPECT_EQ(Read(), "[A]\nB=1\n");
}

TEST_F(IniFile, WriteProtectedFolderStaysUntouched)
{
    // Permission bits do not stop root, so the writes below would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    Write("[A]\nB=1\n");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ini::WritePrivateProfileStringA("A", "B", "2", path.c_str()));
    EXPECT_FALSE(ini::WritePrivateProfileStringA("A", "C", "2", (dir / "new.ini").string().c_str()));
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(Read(), "[A]\nB=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1); // no temporary left
}

TEST(NumberTexts, GcvtAndAtof)
{
    // 0.1f widened to double is 0.10000000149..., which 8 digits bring back to 0.1. 1e-5 is too
    // small and 2.5e10 too large for its 3 digits to print plainly, so both take an exponent.
    struct Case {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {static_cast<double>(0.1f), 8, "0.1"},
        {1.0, 8, "1."},
        {-7.25, 8, "-7.25"},
        {123456789.0, 8, "1.2345679e+08"},
        {0.0, 8, "0."},
        {1e-5, 8, "1.e-05"},
        {0.15, 8, "0.15"},
        {500000.0, 8, "500000."},
        {2.5e10, 3, "2.5e+10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini::GcvtText(c.value, c.digits), c.text) << c.value;

    char small[4];
    // "123456." is 7 characters and needs 8 bytes with its NUL.
    EXPECT_EQ(ini::_gcvt_s(small, sizeof small, 123456.0, 8), ERANGE);
    EXPECT_STREQ(small, "");
    char buf[32];
    EXPECT_EQ(ini::_gcvt_s(buf, sizeof buf, 0.5, 8), 0);
    EXPECT_STREQ(buf, "0.5");
    EXPECT_EQ(ini::_gcvt_s(nullptr, 4, 1.0, 8), EINVAL);

    // A comma locale changes neither direction.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale may overwrite the text before points to. The
    // locale is process-wide and must be put back for other tests.
    const std::string saved = before ? before : "C";
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(ini::atof("0.500"), 0.5);
    EXPECT_DOUBLE_EQ(ini::atof("  5e5"), 500000.0);
    EXPECT_DOUBLE_EQ(ini::atof("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ini::atof("-1.5x"), -1.5);
    EXPECT_EQ(ini::GcvtText(-7.25, 8), "-7.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!comma)
        std::printf("(no comma locale installed: the locale half ran in C)\n");
}

namespace ini_write_faults {

// The settings file is replaced whole or not at all: a full disc, a crash, two programs saving at
// once and a link under its name leave a whole file (testing/write_faults.h).
TEST(IniWriteFaults, ASavedSettingsFileIsWholeOrTheOldOne)
{
    const write_faults::Writer settings = {"ini file", "halvo.ini",
                                           [](const std::string& path, int v) {
                                               // The two values have the same length and differ in
                                               // every character, so a mix of them can be told from
                                               // either.
                                               const std::string value(6000, v == 0 ? 'a' : 'b');
                                               return ini::WritePrivateProfileStringA("Scan", "Path", value.c_str(),
                                                                                      path.c_str()) != 0;
                                           },
                                           true};
    write_faults::CheckAll(settings);
}

} // namespace ini_write_faults
