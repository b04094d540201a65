// scripts/run.sh and scripts/build.sh as a user calls them, also through a symbolic link to the
// checkout: a built tree is run at once, without a build step or the package check; --help builds
// nothing; the build configures with the checkout's real paths. Stand-ins for dpkg-query (the
// package check) and, where a build is asked for, cmake on the path record each call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "outside/host/tests/host_run.h"
#include "testing/beside_test.h"

namespace run_script_test {

namespace fs = std::filesystem;
using host_test::FileText;
using host_test::RunIn;
using host_test::sHostRun;

class RunScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fs::temp_directory_path() / ("vuz_run_script_" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "bin");
        fs::create_directories(base / "work");
        source = fs::canonical(fs::path(suite_testing::BesideTest(VUZ_EXAMPLES_DIR)) / "..");
        build = fs::canonical(fs::path(suite_testing::BesideTest(VUZ_HOST_PROGRAM)).parent_path() / ".." / "..");
        link = base / "checkout";
        fs::create_directory_symlink(source, link);
        Recorder(base / "bin" / "dpkg-query", "exit 1");
    }
    // A program of that name that records its call and then does the rest.
    void Recorder(const fs::path& path, const char* rest) const
    {
        std::ofstream(path) << "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" << (base / "calls").string() << "'\n"
                            << rest << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(base, ec);
        fs::remove_all(base.string() + ".run", ec);
    }

    // bash with the stand-in cmake first on the path; BUILD_DIR as given.
    sHostRun Bash(const std::vector<std::string>& args, const fs::path& buildDir) const
    {
        std::vector<std::string> all = {"/usr/bin/env", "PATH=" + (base / "bin").string() + ":" + getenv("PATH"),
                                        "BUILD_DIR=" + buildDir.string(), "bash"};
        all.insert(all.end(), args.begin(), args.end());
        return RunIn(base / "work", all);
    }
    std::string Calls() const { return FileText(base / "calls"); }

    fs::path base, source, build, link;
};

TEST_F(RunScript, ABuiltTreeRunsWithoutABuildStepAlsoThroughALink)
{
    // The build folder as the link reaches it, where it lies in the checkout.
    const fs::path relative = build.lexically_relative(source);
    const fs::path viaLink = !relative.empty() && *relative.begin() != ".." ? link / relative : build;
    const fs::path host = build / "outside" / "host" / "vuz_host";
    const auto hostTime = fs::last_write_time(host);
    const auto manifestTime = fs::last_write_time(build / "build.ninja");
    for (const fs::path& folder : {build, viaLink}) {
        SCOPED_TRACE(folder.string());
        const sHostRun run = Bash({(link / "scripts" / "run.sh").string(), "--version"}, folder);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        // Only the program's own line: no build step, no configuration, no package check.
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
        EXPECT_NE(run.out.find(" (built "), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Calls(), "");
        EXPECT_EQ(fs::last_write_time(host), hostTime);
        EXPECT_EQ(fs::last_write_time(build / "build.ninja"), manifestTime);
    }
}

TEST_F(RunScript, HelpBuildsNothing)
{
    // Built: the script's usage, then vuz_host's.
    const sHostRun built = Bash({(link / "scripts" / "run.sh").string(), "--help"}, build);
    EXPECT_EQ(built.exitCode, 0) << built.err;
    EXPECT_NE(built.out.find("usage: scripts/run.sh"), std::string::npos) << built.out;
    EXPECT_NE(built.out.find("usage: vuz_host"), std::string::npos) << built.out;
    // Not built: the usage all the same, and still no build.
    const sHostRun bare = Bash({(link / "scripts" / "run.sh").string(), "--help"}, base / "no_build");
    EXPECT_EQ(bare.exitCode, 0) << bare.err;
    EXPECT_NE(bare.out.find("usage: scripts/run.sh"), std::string::npos) << bare.out;
    EXPECT_EQ(Calls(), "");
    EXPECT_FALSE(fs::exists(base / "no_build"));
}

TEST_F(RunScript, TheBuildConfiguresWithTheRealPaths)
{
    Recorder(base / "bin" / "cmake", "exit 0");
    fs::create_directories(base / "out");
    fs::create_directory_symlink(base / "out", base / "out_link");
    const sHostRun run = Bash({(link / "scripts" / "build.sh").string()}, base / "out_link");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string calls = Calls();
    EXPECT_NE(calls.find("cmake -S " + source.string() + " -B " + fs::canonical(base / "out").string() + " "),
              std::string::npos)
        << calls;
    EXPECT_EQ(calls.find(link.string()), std::string::npos) << calls;
    EXPECT_NE(calls.find("cmake --build " + fs::canonical(base / "out").string()), std::string::npos) << calls;
}

// A DISPLAY that cannot be opened: said in one line, then the sample job runs headless with its
// closing lines. (A copy of the script in a checkout of its own, whose build step does nothing,
// so that the job writes below the test's folder.)
TEST_F(RunScript, ADisplayThatCannotBeOpenedIsSaidAndTheJobRunsHeadless)
{
    const fs::path checkout = base / "own_checkout";
    fs::create_directories(checkout / "scripts");
    fs::create_directories(checkout / "examples");
    fs::copy_file(source / "scripts" / "run.sh", checkout / "scripts" / "run.sh");
    fs::copy_file(source / "examples" / "scan_job.csf", checkout / "examples" / "scan_job.csf");
    Recorder(checkout / "scripts" / "build.sh", "exit 0");
    const std::string script = (checkout / "scripts" / "run.sh").string();
    const sHostRun run = Bash({"-c", "DISPLAY=:987 exec bash \"$0\"", script}, build);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(host_test::Occurrences(run.err, "cannot open the display :987"), 1) << run.err;
    EXPECT_NE(run.out.find("\nErrors: 0, warnings: 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Files written: " + (checkout / "out" / "capture-0000.png").string() + " " +
                           (checkout / "out" / "scan_job_result.stl").string()),
              std::string::npos)
        << run.out;
}

} // namespace run_script_test
