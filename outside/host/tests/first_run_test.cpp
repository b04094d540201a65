// The host program as a new user runs it: the shipped sample job headless from a folder of its own
// with relative names, and the runs that must end with exit code 1.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "VUZ/Utils/VUZ_Image.h"
#include "outside/host/tests/host_run.h"
#include "testing/beside_test.h"
#include "testing/mesh_soundness.h"

namespace {

namespace fs = std::filesystem;
using host_test::LastCount;
using host_test::RunIn;
using host_test::sHostRun;

} // namespace

class FirstRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = fs::temp_directory_path() / ("vuz_first_run_" + std::to_string(getpid()));
        fs::remove_all(s_folder);
        fs::create_directories(s_folder);
        s_scanWritten = RunIn(s_folder, {suite_testing::BesideTest(VUZ_SAMPLE_SCAN_PROGRAM), "sample_die.stl"}).exitCode == 0;
        fs::copy_file(fs::path(suite_testing::BesideTest(VUZ_EXAMPLES_DIR)) / "scan_job.csf", s_folder / "scan_job.csf");
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        fs::remove_all(s_folder, ec);
        fs::remove_all(s_folder.string() + ".run", ec);
    }
    void SetUp() override { ASSERT_TRUE(s_scanWritten); }

    // A job of the given lines beside the scan, run after it.
    static sHostRun RunJob(const std::string& name, const std::string& lines)
    {
        std::ofstream(s_folder / name) << "SetSleepInterval 0\n" << lines;
        return RunIn(s_folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch", "sample_die.stl", name});
    }

    static std::filesystem::path s_folder;
    static bool s_scanWritten;
};

std::filesystem::path FirstRun::s_folder;
bool FirstRun::s_scanWritten = false;

TEST_F(FirstRun, SampleJobWritesTheMeshAndThePicture)
{
    const sHostRun run =
        RunIn(s_folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch", "sample_die.stl", "scan_job.csf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Errors: 0, warnings: 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("TrianglesModifyDecimate took = "), std::string::npos);

    // The written mesh reads back with the counts the job printed last.
    VUZ::CTriangulation mesh;
    ASSERT_TRUE(VUZ::CTriangulationParser().ReadSTLFile((s_folder / "scan_job_result.stl").c_str(), &mesh));
    EXPECT_EQ(mesh.GetNumTris(), LastCount(run.out, "Number of triangles"));
    EXPECT_EQ(mesh.GetNumPts(), LastCount(run.out, "Number of points"));
    EXPECT_LT(mesh.GetNumTris(), LastCount(run.out.substr(0, run.out.find("Decimate")), "Number of triangles"));

    // The picture has the size the job set and shows something.
    CImage picture;
    ASSERT_TRUE(picture.Load((s_folder / "capture-0000.png").c_str(), IMAGE_PNG));
    EXPECT_EQ(picture.GetWidth(), 640);
    EXPECT_EQ(picture.GetHeight(), 480);
    const uint32_t corner = picture.GetPixel(0, 0);
    bool varied = false;
    for (int y = 0; y < 480 && !varied; y += 4)
        for (int x = 0; x < 640 && !varied; x += 4)
            varied = picture.GetPixel(x, y) != corner;
    EXPECT_TRUE(varied);
}

// The die split once (797k triangles): its drop-outs have more sides than Fill Small Holes closes,
// and the job's Fill Holes closes each of them from the set Fill Small Holes left.
TEST_F(FirstRun, SampleJobClosesTheDropOutsOfADenserScan)
{
    const fs::path folder = s_folder.string() + "_denser";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(s_folder / "scan_job.csf", folder / "scan_job.csf");
    ASSERT_EQ(RunIn(folder, {suite_testing::BesideTest(VUZ_SAMPLE_SCAN_PROGRAM), "--split", "1", "die.stl"}).exitCode,
              0);
    const sHostRun run = RunIn(
        folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch", "die.stl", "scan_job.csf"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Holes found: 8, filled: 0, skipped for size: 8"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Holes named by the point set: 8, filled: 8, left open: 0"), std::string::npos) << run.out;
    VUZ::CTriangulation mesh;
    ASSERT_TRUE(VUZ::CTriangulationParser().ReadSTLFile((folder / "scan_job_result.stl").c_str(), &mesh));
    const vuz_test::Soundness result = vuz_test::CheckSoundness(mesh);
    EXPECT_TRUE(result.Sound()) << result;
    EXPECT_EQ(result.boundaryEdges, 0) << result;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove_all(folder.string() + ".run", ec);
}

// Two labs' stations on one shared case folder: one run writes to it at a time. While another run
// holds the folder a run ends at once, having done nothing; asked to wait, it runs after the other
// and says which of the other's results it replaces; a lock left by a run that died is taken over.
TEST_F(FirstRun, OneRunAtATimeWritesToACaseFolder)
{
    const fs::path folder = s_folder.string() + "_twice";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"sample_die.stl", "scan_job.csf"})
        fs::copy_file(s_folder / name, folder / name);
    const std::string lockFile = (folder / ".vuz_host.lock").string();
    const auto job = [&](const char* runName, bool wait) {
        host_test::sRunOptions options;
        options.runName = runName;
        std::vector<std::string> args = {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch"};
        if (wait)
            args.push_back("--wait");
        args.insert(args.end(), {"sample_die.stl", "scan_job.csf"});
        return RunIn(folder, args, options);
    };
    // Another run holds the folder (this test, as a run would).
    {
        const int held = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(held, 0);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        const std::string pid = std::to_string(getpid());
        ASSERT_EQ(write(held, pid.data(), pid.size()), static_cast<ssize_t>(pid.size()));
        const sHostRun refused = job("refused", false);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.err, "vuz_host: another run is writing to " + folder.string() + " (process " + pid + ")\n");
        EXPECT_EQ(refused.out, "");
        EXPECT_FALSE(fs::exists(folder / "scan_job_result.stl"));
        // The waiting run starts now; the holder writes a result, then lets go.
        sHostRun waited;
        std::thread waiting([&] { waited = job("waited", true); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::ofstream(folder / "scan_job_result.stl") << "the other run's result";
        unlink(lockFile.c_str());
        close(held);
        waiting.join();
        EXPECT_EQ(waited.exitCode, 0) << waited.err;
        EXPECT_NE(waited.out.find("Warning - scan_job_result.stl was written by another run since this run started; "
                                  "this run replaces it\n"),
                  std::string::npos)
            << waited.out;
        EXPECT_NE(waited.out.find("Errors: 0, warnings: 1\n"), std::string::npos) << waited.out;
    }
    // A lock file whose run died: taken over, and gone at the end of the run that took it.
    std::ofstream(lockFile) << "999999999\n";
    const sHostRun after = job("after", false);
    EXPECT_EQ(after.exitCode, 0) << after.err;
    EXPECT_NE(after.out.find("Errors: 0, warnings: 0\n"), std::string::npos) << after.out;
    VUZ::CTriangulation mesh;
    ASSERT_TRUE(VUZ::CTriangulationParser().ReadSTLFile((folder / "scan_job_result.stl").c_str(), &mesh));
    EXPECT_EQ(mesh.GetNumTris(), LastCount(after.out, "Number of triangles"));
    EXPECT_TRUE(vuz_test::CheckSoundness(mesh).Sound());
    for (const std::string& name : host_test::FilesIn(folder))
        EXPECT_TRUE(name == "sample_die.stl" || name == "scan_job.csf" || name == "scan_job_result.stl" ||
                    (name.rfind("capture-", 0) == 0 && name.size() == 16 && name.substr(12) == ".png"))
            << name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    for (const char* run : {".refused", ".waited", ".after"})
        fs::remove_all(folder.string() + run, ec);
}

TEST_F(FirstRun, FailedStepsEndWithOneAndSayWhy)
{
    struct sCase {
        const char* what;
        const char* lines;
        const char* onStderr;
        const char* laterOnStdout; // shows the job went on; null when the job ends there
    } const cases[] = {
        {"a command on a selection it cannot use", "TrianglesAnalyseComputeArea\nEditSelectAllTriangles\n"
                                                   "TrianglesAnalyseComputeArea\n",
         "Entity requirements and order:", "Area of triangulation = "},
        {"a command that does not exist", "EditSelectAllTriangles\nTrianglesNoSuchCommand\nTrianglesAnalyseComputeArea\n",
         "Unknown command in import script - TrianglesNoSuchCommand", nullptr},
        {"an export into a folder that does not exist",
         "EditSelectAllTriangles\nFileExportByType no_such_folder/out.stl\nTrianglesAnalyseComputeArea\n",
         "Error - Unable to open output file no_such_folder/out.stl", "Area of triangulation = "},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.what);
        const sHostRun run = RunJob("failing.csf", c.lines);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.onStderr), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("Errors: 1, warnings: 0\n"), std::string::npos) << run.out;
        if (c.laterOnStdout)
            EXPECT_NE(run.out.find(c.laterOnStdout), std::string::npos) << run.out;
        else
            EXPECT_EQ(run.out.find("Area of triangulation = "), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists(s_folder / "no_such_folder"));
}

TEST_F(FirstRun, HeadlessWithoutBatchTakesCommandsAndAnswersFromItsInput)
{
    std::ofstream(s_folder / "commands.txt") << "EditSelectAllTriangles\nTrianglesModifySmoothAll\n1\n"
                                                "TrianglesAnalyseComputeArea\n";
    const fs::path script = s_folder / "feed.sh";
    std::ofstream(script) << "exec \"$1\" --headless sample_die.stl < commands.txt\n";
    const sHostRun run = RunIn(s_folder, {"/bin/sh", script.string(), suite_testing::BesideTest(VUZ_HOST_PROGRAM)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Please enter the number of iterations required: 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Area of triangulation = "), std::string::npos) << run.out;
}

// The lab's chain as a user runs it: the sample job (holes filled, smoothed, decimated), then the
// design example's coping on its result: a closed coping. On the raw scan, whose drop-outs reach
// above the margin, the example refuses in words and writes nothing.
TEST_F(FirstRun, SampleJobResultTakesAClosedCoping)
{
    const sHostRun job =
        RunIn(s_folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch", "sample_die.stl", "scan_job.csf"});
    ASSERT_EQ(job.exitCode, 0) << job.err;
    const std::string coping = suite_testing::BesideTest(VUZ_CORE_COPING_PROGRAM);
    const sHostRun run = RunIn(s_folder, {coping, "scan_job_result.stl", "coping"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    VUZ::CTriangulation mesh;
    ASSERT_TRUE(VUZ::CTriangulationParser().ReadSTLFile((s_folder / "coping" / "design_core_coping.stl").c_str(), &mesh));
    const std::size_t said = run.out.find("Coping: ");
    ASSERT_NE(said, std::string::npos) << run.out;
    EXPECT_EQ(mesh.GetNumTris(), std::stoi(run.out.substr(said + 8)));
    const vuz_test::Soundness s = vuz_test::CheckSoundness(mesh, false);
    EXPECT_EQ(s.boundaryEdges, 0) << s;
    EXPECT_TRUE(s.Sound()) << s;

    const sHostRun raw = RunIn(s_folder, {coping, "sample_die.stl", "raw"});
    EXPECT_EQ(raw.exitCode, 1);
    EXPECT_NE(raw.err.find("The die has 3 holes inside the margin line: fill the die's holes before making the coping\n"
                           "The design core refused the coping: the coping generator could not build a coping on this "
                           "die (error 26)\n"),
              std::string::npos)
        << raw.err;
    EXPECT_FALSE(fs::exists(s_folder / "raw" / "design_core_coping.stl"));
}
