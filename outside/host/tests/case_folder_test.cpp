// A case folder as it arrives from an archive or a share: its entries named as the job's outputs
// are links out of it, and its job names files beyond it. The sample job writes nothing outside
// the folder, says which names it refused, and fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "outside/host/tests/host_run.h"
#include "testing/beside_test.h"

namespace case_folder_test {
namespace {

namespace fs = std::filesystem;
using host_test::FilesIn;
using host_test::FileText;
using host_test::RunIn;
using host_test::sHostRun;

bool IsRegular(const fs::path& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TEST(CaseFolder, ALinkedCaseFolderHasNothingOutsideItWritten)
{
    const fs::path base = fs::temp_directory_path() / ("vuz_case_folder_" + std::to_string(getpid()));
    fs::remove_all(base);
    const fs::path outside = base / "outside", job = base / "case";
    fs::create_directories(outside / "shared");
    fs::create_directories(job);
    ASSERT_EQ(RunIn(job, {suite_testing::BesideTest(VUZ_SAMPLE_SCAN_PROGRAM), "sample_die.stl"}).exitCode, 0);
    std::ofstream(job / "scan_job.csf") << FileText(fs::path(suite_testing::BesideTest(VUZ_EXAMPLES_DIR)) /
                                                    "scan_job.csf")
                                        << "FileExportByType ../escaped.stl\n"
                                           "FileExportByType shared/escaped.vuv\n"
                                           "FileExportByType no_such_folder/result.stl\n";
    // The user's own files, and the links to them the case folder brought.
    const std::vector<std::string> theirs = {"result.stl", "picture.png", ".bashrc"};
    for (const std::string& name : theirs)
        std::ofstream(outside / name) << "the user's " << name << "\n";
    fs::create_symlink(outside / "result.stl", job / "scan_job_result.stl");
    fs::create_symlink(outside / "picture.png", job / "capture-0000.png");
    fs::create_symlink(outside / ".bashrc", job / "kestrane_error.log");
    fs::create_directory_symlink(outside / "shared", job / "shared");

    const sHostRun run = RunIn(
        job, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch", "sample_die.stl", "scan_job.csf"});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    for (const std::string& name : theirs)
        EXPECT_EQ(FileText(outside / name), "the user's " + name + "\n") << name;
    EXPECT_TRUE(fs::is_empty(outside / "shared"));
    EXPECT_FALSE(fs::exists(base / "escaped.stl"));
    EXPECT_EQ(FilesIn(outside), (std::vector<std::string>{".bashrc", "picture.png", "result.stl", "shared"}));
    // The outputs replaced the links in the folder, whole.
    EXPECT_TRUE(IsRegular(job / "scan_job_result.stl"));
    EXPECT_GT(fs::file_size(job / "scan_job_result.stl"), 84u);
    EXPECT_TRUE(IsRegular(job / "capture-0000.png"));
    // The names refused, and the log line that went to standard error instead of the link.
    EXPECT_NE(run.err.find("FileExportByType outside the script's folder refused: ../escaped.stl"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("FileExportByType outside the script's folder refused: shared/escaped.vuv"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Unable to open output file no_such_folder/result.stl"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Error log not written (cannot append to kestrane_error.log"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("Errors: 3, warnings: 0"), std::string::npos) << run.out;
    // Only the folder's own names: no temporary stays.
    for (const std::string& name : FilesIn(job))
        EXPECT_NE(name[0], '.') << name;

    std::error_code ec;
    fs::remove_all(base, ec);
}

} // namespace
} // namespace case_folder_test
