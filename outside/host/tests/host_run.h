// Runs of the host program as a user starts them, for the host's tests: a folder of its own
// with a fresh home and settings beside it, standard input from a file or empty, standard error
// apart or in standard output's file, and a time limit, so that a run that hangs fails its test;
// a folder for each test, and the small binary STL files the tests write into it.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace host_test {

namespace fs = std::filesystem;

struct sHostRun {
    int exitCode = -1;
    std::string out, err;
};

// How a run is started: standard input from a file (else empty), standard error into standard
// output's file (as a terminal shows both), a time limit that ends a run that hangs.
struct sRunOptions {
    std::string input;
    bool oneFile = false;
    unsigned seconds = 120;
    // Names the run's own folder beside the case folder, so that runs at once keep apart.
    std::string runName = "run";
    // Bytes of address space the run may take (ulimit -v); 0 leaves the limit as it is.
    std::size_t memoryLimit = 0;
};

inline std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program in the folder with a fresh home and settings below it (kept beside the
// folder, so that a folder's listing shows only what the run wrote).
inline sHostRun RunIn(const fs::path& folder, const std::vector<std::string>& args, const sRunOptions& options = {})
{
    const fs::path base = folder.parent_path() / (folder.filename().string() + "." + options.runName);
    fs::create_directories(base);
    const fs::path out = base / "run.out", err = base / "run.err";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        const int in = open(options.input.empty() ? "/dev/null" : options.input.c_str(), O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = options.oneFile ? o : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        if (options.memoryLimit > 0) {
            const rlimit limit{options.memoryLimit, options.memoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        alarm(options.seconds); // a run that hangs ends, and its test fails, instead of waiting for ever
        for (const char* dir : {"home", "config", "state", "runtime"})
            fs::create_directories(base / ".env" / dir);
        setenv("VUZ_HOME", (base / ".env/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (base / ".env/config").c_str(), 1);
        setenv("XDG_STATE_HOME", (base / ".env/state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (base / ".env/runtime").c_str(), 1);
        unsetenv("DISPLAY");
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    sHostRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = FileText(out);
    run.err = options.oneFile ? std::string() : FileText(err);
    return run;
}

// How many times the text occurs in the other.
inline int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The names of the files directly in the folder.
inline std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The last value a line "<label> = N" of the text gave; -1 without one.
inline int LastCount(const std::string& text, const std::string& label)
{
    const std::regex line(label + " = ([0-9]+)");
    int value = -1;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
        value = std::stoi((*it)[1]);
    return value;
}

inline void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

using Facet = std::array<float, 9>;

// A binary STL of the facets, with a plain header and no normals.
inline std::string BinaryStl(const std::vector<Facet>& facets)
{
    std::string s = "made by the host's tests";
    s.resize(80, '\0');
    const auto put = [&s](const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); };
    const uint32_t count = static_cast<uint32_t>(facets.size());
    put(&count, 4);
    for (const Facet& f : facets) {
        const float normal[3] = {0, 0, 0};
        put(normal, 12);
        put(f.data(), 36);
        s.append(2, '\0');
    }
    return s;
}

// A closed tetrahedron of edge a, outward (volume a^3 / 6), or turned inside out.
inline std::vector<Facet> Tetrahedron(float a = 1, bool inward = false)
{
    std::vector<Facet> f = {{0, 0, 0, 0, a, 0, a, 0, 0},
                            {0, 0, 0, a, 0, 0, 0, 0, a},
                            {0, 0, 0, 0, 0, a, 0, a, 0},
                            {a, 0, 0, 0, a, 0, 0, 0, a}};
    if (inward)
        for (Facet& t : f)
            for (int k = 0; k < 3; ++k)
                std::swap(t[3 + k], t[6 + k]);
    return f;
}

// Each test works in a folder of its own, below one for the suite that goes with the suite.
class FolderPerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        Root() = fs::temp_directory_path() / ("vuz_" + suite + "_" + std::to_string(getpid()));
        fs::remove_all(Root());
        fs::create_directories(Root());
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    }
    void SetUp() override
    {
        folder = Root() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder);
    }
    static fs::path& Root()
    {
        static fs::path root;
        return root;
    }
    fs::path folder;
};

} // namespace host_test
