/*
 * Tests the file readers and writers against a real file system, each test in a temporary folder
 * of its own. Most checks compare the target's content and the folder's full listing, so a
 * leftover temporary shows up as an extra name. Two tests fork a child, one to run into a file
 * size limit and one to be killed in the middle of a write, because neither can be done to the
 * test process itself. The last tests feed the readers a FIFO, a device, a folder and an oversized
 * file.
 */
#include "platform/file/file_read.h"
#include "platform/file/file_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace file_write_test {
namespace {

namespace fs = std::filesystem;
using platform::file::AtomicFile;

// Makes a new folder and removes it with its content when the test ends, also when an ASSERT
// returns early.
struct Folder {
    fs::path path;
    Folder()
    {
        // mkdtemp replaces the X's in place, so it needs a string that may be written to.
        std::string t = (fs::temp_directory_path() / "file_write_XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    // Sorted because a directory is listed in no fixed order. Names that start with a dot are
    // included, which is how the tests see temporaries.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A missing file reads as "", the same as an empty one.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary object that ends with the statement, so the text is flushed and closed
// before the next step looks at the file.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AtomicFile, ReplacesTheOldFileOnlyWhenCommitted)
{
    Folder dir;
    const std::string target = dir / "out.stl";
    Put(target, "old");
    {
        AtomicFile f;
        ASSERT_TRUE(f.Open(target));
        ASSERT_TRUE(f.Write("new"));
        EXPECT_EQ(Read(target), "old");
        // The target and its temporary.
        EXPECT_EQ(dir.Names().size(), 2u);
    } // dropped uncommitted
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.stl"});

    AtomicFile f;
    ASSERT_TRUE(f.Open(target));
    // Prints past Write, so only Commit can notice an error on this path.
    std::fputs("printed", f.Stream());
    ASSERT_TRUE(f.Commit()) << f.Error();
    EXPECT_EQ(Read(target), "printed");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.stl"});
}

// Any name a folder holds can be written, up to the longest (255 bytes), and two long names that
// differ only at their end keep their temporaries apart.
TEST(AtomicFile, EveryLegalNameIsWritten)
{
    Folder dir;
    // 225 is the longest name kept whole in the temporary's name and 226 the first that is cut;
    // 255 is the longest a folder takes.
    for (const std::size_t length : {1u, 200u, 225u, 226u, 238u, 254u, 255u}) {
        SCOPED_TRACE(length);
        // For the long names the two letters lie beyond the 216 bytes that are kept, so only the
        // digest tells the pair apart.
        for (const char last : {'a', 'b'}) {
            std::string name(length, 'n');
            name.back() = last;
            AtomicFile f;
            ASSERT_TRUE(f.Open(dir / name)) << f.Error();
            EXPECT_TRUE(platform::file::IsTemporaryOf(dir / name, fs::path(f.TempPath()).filename().string()));
            ASSERT_TRUE(f.Write(name));
            ASSERT_TRUE(f.Commit()) << f.Error();
            EXPECT_EQ(Read(dir / name), name);
        }
    }
    // Seven lengths times two last letters, with no temporary left over.
    EXPECT_EQ(dir.Names().size(), 14u);
    const std::string a(255, 'x');
    std::string b = a;
    b.back() = 'y';
    AtomicFile fa, fb;
    ASSERT_TRUE(fa.Open(dir / a));
    ASSERT_TRUE(fb.Open(dir / b));
    // Both names start with the same 216 x's. Without the digest, a sweep for one could take the
    // other's temporary.
    EXPECT_FALSE(platform::file::IsTemporaryOf(dir / b, fs::path(fa.TempPath()).filename().string()));
}

TEST(AtomicFile, ALinkUnderTheFinalNameIsReplacedNotFollowed)
{
    Folder dir;
    const std::string outside = dir / "outside.txt";
    Put(outside, "keep");
    fs::create_directory(dir.path / "case");
    const std::string target = dir / "case/result.stl";
    fs::create_symlink(outside, target);
    std::string error;
    // The rename replaces the link itself, so the file it pointed to must keep its text.
    ASSERT_TRUE(platform::file::WriteWholeFile(target, "mine", &error)) << error;
    EXPECT_EQ(Read(outside), "keep");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(Read(target), "mine");
}

TEST(AtomicFile, AFullDiscFailsInWordsAndKeepsTheOldFile)
{
    Folder dir;
    const std::string target = dir / "big.raw";
    Put(target, "old good file");
    // A size limit holds for the whole process and a lowered hard limit cannot normally be raised
    // again, so a child takes it on.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process; when it is ignored, the write fails with
        // an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        AtomicFile f;
        if (!f.Open(target))
            _exit(3);
        const std::string block(1000, 'x');
        // 100 blocks of 1000 bytes go far past the 4096 allowed. The results are ignored on
        // purpose: Commit has to report the failure by itself.
        for (int i = 0; i < 100; ++i)
            f.Write(block);
        const bool committed = f.Commit();
        const bool words = f.Error().find("cannot write") != std::string::npos &&
                           f.Error().find("big.raw") != std::string::npos;
        // 0 is the wanted outcome, 1 a commit that should have failed, 2 a message without the
        // expected words, and 3 above an Open that failed. _exit runs no destructors, so the clean
        // listing checked by the parent shows that Commit removed the temporary.
        _exit(committed ? 1 : words ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(target), "old good file");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"big.raw"});
}

TEST(AtomicFile, AWriterKilledMidWriteLeavesTheOldFileAndTheNextRunSweepsItsTemporary)
{
    Folder dir;
    const std::string target = dir / "coping.stl";
    Put(target, "old");
    // The child sends one byte once its data is flushed. The parent waits for it, so that the kill
    // comes when the temporary surely exists.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile f;
        f.Open(target);
        f.Write(std::string(100000, 'y'));
        std::fflush(f.Stream());
        (void)!write(ready[1], "k", 1);
        // Holds the file open and uncommitted until the signal comes. SIGKILL cannot be caught, so
        // no destructor removes the temporary.
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(child, SIGKILL);
    // The child must be reaped here: a zombie still answers kill(pid, 0), and the sweep below
    // would take it for a live writer.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(Read(target), "old");
    ASSERT_EQ(dir.Names().size(), 2u);
    // The temporary sorts first because "." comes before "c".
    EXPECT_TRUE(platform::file::IsTemporaryOf(target, dir.Names()[0]));

    ASSERT_TRUE(platform::file::WriteWholeFile(target, "next"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"coping.stl"});
    EXPECT_EQ(Read(target), "next");
}

TEST(AtomicFile, KeyFilesArePrivateAndOthersFollowTheUmask)
{
    Folder dir;
    // With umask 022 a mode of 0666 becomes 0644, while 0600 loses nothing. The umask belongs to
    // the whole process, so the old one is put back.
    const mode_t old = umask(022);
    ASSERT_TRUE(platform::file::WriteWholeFile(dir / "shared", "s"));
    ASSERT_TRUE(platform::file::WriteWholeFile(dir / "key", "k", nullptr, AtomicFile::Access::Private));
    umask(old);
    struct stat st {};
    stat((dir / "shared").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    stat((dir / "key").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, AMissingFolderIsAnErrorInWords)
{
    std::string error;
    EXPECT_FALSE(platform::file::WriteWholeFile("/nonexistent-folder/x.stl", "x", &error));
    // The sweep passes over a folder that it cannot open, so the error comes from creating the
    // temporary, yet the message names the target.
    EXPECT_NE(error.find("cannot write /nonexistent-folder/x.stl"), std::string::npos) << error;
}

TEST(AppendFile, RefusesALinkAndAppendsToARealLog)
{
    Folder dir;
    const std::string victim = dir / "bashrc";
    Put(victim, "safe\n");
    const std::string log = dir / "error.log";
    fs::create_symlink(victim, log);
    std::string error;
    EXPECT_FALSE(platform::file::AppendText(log, "evil\n", &error));
    EXPECT_EQ(Read(victim), "safe\n");
    // With the link gone the first append creates the log, and the second must add to it.
    fs::remove(log);
    ASSERT_TRUE(platform::file::AppendText(log, "one\n"));
    ASSERT_TRUE(platform::file::AppendText(log, "two\n"));
    EXPECT_EQ(Read(log), "one\ntwo\n");
    struct stat st {};
    stat(log.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RegularRead, RefusesWhatIsNoRegularFileBeforeReading)
{
    Folder dir;
    const std::string fifo = dir / "scan.stl";
    // Nothing ever opens the FIFO for writing, so an open that blocked would hang the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = dir / "zero.stl";
    // Links are followed when reading, so this one has to be refused for the device behind it.
    fs::create_symlink("/dev/zero", zero);
    struct Case {
        std::string path;
        const char* says;
    } cases[] = {{fifo, "(a FIFO)"}, {zero, "(a device)"}, {dir.path.string(), "(a folder)"}, {dir / "none", "cannot read"}};
    for (const Case& c : cases) {
        std::string bytes, error;
        EXPECT_FALSE(platform::file::ReadWholeFile(c.path, &bytes, 1 << 20, &error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(RegularRead, ReadsAtMostTheLimit)
{
    Folder dir;
    Put(dir / "answers", std::string(2000, 'a'));
    std::string bytes, error;
    EXPECT_FALSE(platform::file::ReadWholeFile(dir / "answers", &bytes, 1000, &error));
    EXPECT_NE(error.find("too large"), std::string::npos);
    // A limit equal to the size is still allowed.
    ASSERT_TRUE(platform::file::ReadWholeFile(dir / "answers", &bytes, 2000, &error));
    EXPECT_EQ(bytes.size(), 2000u);
}

} // namespace
} // namespace file_write_test
