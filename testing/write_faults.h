// Faults every file writer must survive, run over a table of writers with one harness: a full
// disc (a child whose file size limit is below the file's size, SIGXFSZ ignored), a crash (the same
// child left to SIGXFSZ's default action, so the kernel kills it mid-write), two runs at once (two
// processes writing one name over and over) and links (the final name a link to a file outside,
// or to one that does not exist). Each case asserts that the old file is byte for byte what it was,
// that nothing but the final name stays in the folder (no partial file, no temporary after the
// writer's next run), that what stands under the name is whole output of one run, and that a
// failure was told (the writer's answer; its table checks the error was reported).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/in_child.h"

namespace write_faults {

struct Writer {
    const char* name;     // shown in failures: "STL"
    const char* fileName; // the final name in the case folder: "out.stl"
    // Writes variant 0 or 1 (different content) to path. True when it says it wrote the file;
    // false only when it failed and told the user so as an error.
    std::function<bool(const std::string& path, int variant)> write;
    // A settings file keeps the lines it finds (read through a link too): under a link, only that
    // nothing outside is written is checked, not the bytes.
    bool keepsWhatItFinds = false;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void PutBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Folder {
    std::filesystem::path path;
    explicit Folder(const char* what)
    {
        std::string t = (std::filesystem::temp_directory_path() / (std::string("wf_") + what + "_XXXXXX")).string();
        path = mkdtemp(t.data());
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

using testing_child::InChild;

// The child's file size limit: below the output's size.
inline void LimitFileSize(std::size_t bytes, bool ignoreSignal)
{
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
}

inline void CheckAll(const Writer& w)
{
    SCOPED_TRACE(w.name);
    const std::string file = w.fileName;
    // The two outputs, written in a folder of their own.
    std::string out[2];
    {
        Folder ref("ref");
        for (int v = 0; v < 2; ++v) {
            ASSERT_TRUE(w.write(ref / file, v));
            out[v] = ReadBytes(ref / file);
        }
        ASSERT_NE(out[0], out[1]) << "the variants must differ";
        ASSERT_GE(out[0].size(), 4096u) << "too small to be cut by a size limit";
        ASSERT_EQ(ref.Names(), std::vector<std::string>{file});
    }
    const std::string& fresh = out[0];
    const std::string& old = out[1];
    const std::size_t limit = fresh.size() / 2;

    { // A full disc: the write fails, is told, and the old file stays.
        SCOPED_TRACE("full disc");
        Folder dir("full");
        PutBytes(dir / file, old);
        const int status = InChild([&] {
            LimitFileSize(limit, true);
            return w.write(dir / file, 0) ? 0 : 3;
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "status " << status;
        EXPECT_EQ(ReadBytes(dir / file), old);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{file});
    }
    { // A crash mid-write: the old file stays; the next run leaves only its whole output.
        SCOPED_TRACE("killed mid-write");
        Folder dir("crash");
        PutBytes(dir / file, old);
        const int status = InChild([&] {
            LimitFileSize(limit, false);
            w.write(dir / file, 0);
            return 0;
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        EXPECT_EQ(ReadBytes(dir / file), old);
        EXPECT_TRUE(w.write(dir / file, 0));
        EXPECT_EQ(ReadBytes(dir / file), fresh);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{file});
    }
    { // Two runs at once: each output is whole, from one run or the other.
        SCOPED_TRACE("two runs at once");
        Folder dir("two");
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> runs;
        for (int v = 0; v < 2; ++v) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                close(gate[1]);
                char c;
                while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
                }
                bool ok = true;
                for (int i = 0; i < 6; ++i)
                    ok = w.write(dir / file, v) && ok;
                _exit(ok ? 0 : 1);
            }
            runs.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]); // both start together
        for (pid_t pid : runs) {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        const std::string now = ReadBytes(dir / file);
        EXPECT_TRUE(now == out[0] || now == out[1]) << now.size() << " bytes";
        EXPECT_EQ(dir.Names(), std::vector<std::string>{file});
    }
    { // Links under the final name: replaced, never followed out of the folder.
        SCOPED_TRACE("links");
        Folder outside("outside");
        Folder dir("links");
        const std::string target = outside / "target";
        PutBytes(target, "a file of the user's\n");
        for (const std::string& to : {target, outside / "missing"}) {
            std::filesystem::remove(dir / file);
            std::filesystem::create_symlink(to, dir / file);
            EXPECT_TRUE(w.write(dir / file, 0));
            struct stat st {};
            ASSERT_EQ(lstat((dir / file).c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            if (!w.keepsWhatItFinds) {
                EXPECT_EQ(ReadBytes(dir / file), fresh);
            }
        }
        EXPECT_EQ(ReadBytes(target), "a file of the user's\n");
        EXPECT_EQ(outside.Names(), std::vector<std::string>{"target"});
        EXPECT_EQ(dir.Names(), std::vector<std::string>{file});
    }
}

} // namespace write_faults
