// The host program as a user meets it on messy input and with the usual mistakes: a step that
// fails fails the run, a file that is not what its name says is refused in plain words, nothing
// hangs headless, a missing file stops the run before it starts, the terminal shows each line
// once and folds floods, and the view's names can be read. Each run's exit code, lines and files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "VUZ/Utils/VUZ_Image.h"
#include "outside/host/tests/host_run.h"
#include "testing/beside_test.h"
#include "testing/container_count.h"

namespace mistakes_test {

namespace {

namespace fs = std::filesystem;
using namespace host_test;

int ContainerEntities(const fs::path& path) { return vuz_test::ContainerEntityCount(path.c_str()); }

} // namespace

// Each test works in a folder of its own below one for the suite, beside a small closed mesh.
class Mistakes : public host_test::FolderPerTest {
protected:
    void SetUp() override
    {
        FolderPerTest::SetUp();
        Write(folder / "tetra.stl", BinaryStl(Tetrahedron()));
    }

    // The host headless with --batch in the folder, on the files named.
    sHostRun Batch(std::vector<std::string> files, const sRunOptions& options = {}) const
    {
        files.insert(files.begin(), {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch"});
        return RunIn(folder, files, options);
    }
    // A job of the given lines in the folder, run after the files named.
    sHostRun Job(const std::vector<std::string>& files, const std::string& lines, const sRunOptions& options = {}) const
    {
        Write(folder / "job.csf", "SetSleepInterval 0\n" + lines);
        std::vector<std::string> all = files;
        all.push_back("job.csf");
        return Batch(all, options);
    }
};

// 1. The writer an ending picks finds nothing of its kind: an error that says so, nothing
// written. A container by type holds every selected entity, as one of all.
TEST_F(Mistakes, ExportByTypeSaysWhatTheEndingWritesAndWhatIsSelected)
{
    const sHostRun run = Job({"tetra.stl"}, "EditSelectAllTriangles\nFileExportByType x.ply\nFileExportByType x.obj\n"
                                            "FileExportByType x.asc\nFileExportByType x.vuv\nFileExportAll all.vuv\n");
    EXPECT_EQ(run.exitCode, 1);
    // An ending no writer takes is named as such, with the endings that are written.
    for (const char* ending : {"ply", "obj"})
        EXPECT_NE(run.err.find(std::string("Error - Nothing exported to x.") + ending +
                               ": no writer takes the ending \"" + ending +
                               "\" (the endings written are vuv (any kind), tri, stl and raw (triangulations), bin, "
                               "dat, asc, asd and cut (point sets) and igs and nrb (NURBS)), and the selection holds "
                               "1 triangulation\n"),
                  std::string::npos)
            << run.err;
    EXPECT_NE(run.err.find("Error - Nothing exported to x.asc: the ending \"asc\" writes point sets as an ASC point "
                           "file, and the selection holds 1 triangulation\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("Errors: 3, warnings: 0\n"), std::string::npos) << run.out;
    for (const char* name : {"x.ply", "x.obj", "x.asc"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_EQ(ContainerEntities(folder / "x.vuv"), 1);
    EXPECT_EQ(ContainerEntities(folder / "all.vuv"), 1);

    // Nothing selected, a container by type says so too.
    const sHostRun none = Job({"tetra.stl"}, "FileExportByType none.vuv\n");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("Error - Nothing exported to none.vuv: the ending \"vuv\" writes every selected entity "
                            "into a container, and the selection holds nothing\n"),
              std::string::npos)
        << none.err;
    EXPECT_FALSE(fs::exists(folder / "none.vuv"));
}

// 2, 3. Files that are not what their name says: refused by name and why, nothing imported and
// nothing made of them; the library's location goes to the error log only. A binary STL cut
// short is read as far as it goes, and counts as an error.
// A scan that is a large sparse file of zeros, as a disc image copied under a scan's name: refused
// at once from its first bytes, in little memory, whatever reader its name picks.
TEST_F(Mistakes, ALargeFileOfZerosIsRefusedFromItsFirstBytes)
{
    sRunOptions options;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    options.memoryLimit = std::size_t(1) << 30; // a third of the file
#endif
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"image.stl", "not an STL file: it holds no facet"},
        {"image.dat", "not a point file: line 1 is no text: it holds a zero byte"},
        {"image.igs", "not an IGES file: line 1 is no text: it holds a zero byte"},
        {"image.asd", "not a point file: line 1 is no text: it holds a zero byte"},
        {"image.tri", "block 1 holds no point and no triangle"},
        {"image.nrb", "not a NURBS file: line 1 is no text: it holds a zero byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(folder / c.name, "");
        fs::resize_file(folder / c.name, std::uintmax_t(3) << 30);
        const sHostRun run = Job({c.name}, "EditSelectAllTriangles\nFileExportByType result.stl\n", options);
        fs::remove(folder / c.name);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Error - nothing was imported from " + (folder / c.name).string() + ": " + c.error +
                               "; the job stops\n"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(fs::exists(folder / "result.stl"));
    }
}

// A scan too large for the memory the run may have (ulimit -v): a failed import in words, named at
// start-up or by the script, and the job stops there.
TEST_F(Mistakes, AScanTooLargeForTheMemoryIsAFailedImport)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory takes no address-space limit";
#else
    // 20 million facets of zeros, as a binary file lays them out (sparse: it takes no disc).
    constexpr std::uintmax_t kFacets = 20000000;
    Write(folder / "huge.stl", std::string(80, ' '));
    {
        std::ofstream out(folder / "huge.stl", std::ios::binary | std::ios::app);
        const uint32_t count = static_cast<uint32_t>(kFacets);
        out.write(reinterpret_cast<const char*>(&count), 4);
    }
    fs::resize_file(folder / "huge.stl", 84 + 50 * kFacets);
    sRunOptions options;
    options.memoryLimit = std::size_t(1536) << 20;
    for (const bool inScript : {false, true}) {
        SCOPED_TRACE(inScript ? "named by the script" : "named at start-up");
        const std::string lines = inScript ? "FileImport huge.stl\nEditSelectAllTriangles\nFileExportByType r.stl\n"
                                           : "EditSelectAllTriangles\nFileExportByType r.stl\n";
        const sHostRun run = Job(
            inScript ? std::vector<std::string>{"tetra.stl"} : std::vector<std::string>{"huge.stl"}, lines, options);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Error - nothing was imported from "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("huge.stl: not enough memory for reading it; the job stops\n"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "r.stl"));
    }
    fs::remove(folder / "huge.stl");
#endif
}

TEST_F(Mistakes, FilesThatAreNotWhatTheirNameSays)
{
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (uint32_t i = 0, r = 1; i < 20000; ++i) {
        r = r * 214013u + 2531011u;
        png += static_cast<char>(r >> 16);
    }
    const std::string ply = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                            "property float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
                            "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    const std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const std::string text = "This is a note about the scan, not the scan itself: the scan of the upper jaw is on "
                             "the other disc, with the bite registration.\n";
    const std::string off = "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
    const std::string facet =
        "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nendloop\nendfacet\n";
    const std::string quad =
        "solid q\n" + facet +
        "facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 0 0.5 0\nvertex 0 1 0\nvertex 1 0 0\n"
        "endloop\nendfacet\nendsolid q\n";
    const std::string pair =
        "solid p\nfacet normal 0 0 1\nouter loop\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\n" + facet +
        "endsolid p\n";
    // A strip of 1000 facets cut in its 601st: a file cut short. (With half its facets or fewer
    // it would not count as an STL file.)
    std::vector<Facet> strip;
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i);
        strip.push_back({x, 0, 0, x + 1, 0, 0, x, 1, 0});
    }
    const std::string cut = BinaryStl(strip).substr(0, 84 + 50 * 600 + 17);
    // Text STL files with numbers the binary reader could not hold, or written with a decimal
    // comma; point and IGES files of zeros (a disc image named .dat) or with no point at all.
    const auto textStl = [](const char* x) {
        return "solid s\nfacet normal 0 0 1\nouter loop\nvertex " + std::string(x) +
               " 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid s\n";
    };
    const std::string zeros(5000, '\0');
    const struct {
        const char* name;
        std::string bytes;
        const char* error; // after "Error - nothing was imported from <path>: ", or the whole error line's start
        int triangles;     // imported; -1 none
    } cases[] = {
        {"picture.stl", png, "not an STL file: ", -1},
        {"model.stl", ply, "not an STL file: it claims ", -1},
        {"mesh.stl", obj, "not an STL file: it holds no text facet and is too short for a binary one (32 bytes)", -1},
        {"note.stl", text, "not an STL file: it claims ", -1},
        {"empty.stl", "", "not an STL file: the file is empty", -1},
        {"quad.stl", quad, "not an STL file: facet 2 has 4 vertices", -1},
        {"pair.stl", pair, "not an STL file: facet 1 has 2 vertices", -1},
        {"model.ply", ply, "no reader takes a name ending \"ply\"", -1},
        {"mesh.obj", obj, "no reader takes a name ending \"obj\"", -1},
        {"mesh.off", off, "no reader takes a name ending \"off\"", -1},
        {"cut.stl", cut, "STL file cut short: it holds 600 of 1000 facets", -1},
        {"comma.stl", textStl("0,5"), "line 4: '0,5' is not a number: the decimal mark is a point", -1},
        {"nan.stl", textStl("nan"), "not an STL file: facet 1 has the coordinate nan, beyond the range of +-1e9", -1},
        {"inf.stl", textStl("-inf"), "not an STL file: facet 1 has the coordinate -inf, beyond the range of +-1e9", -1},
        {"far.stl", textStl("1e20"), "not an STL file: facet 1 has the coordinate 1e20, beyond the range of +-1e9", -1},
        {"comma.dat", "1,5 2,25 3,75\n", "line 1: '1,5' is not a number: the decimal mark is a point", -1},
        {"zeros.dat", zeros, "not a point file: line 1 is no text: it holds a zero byte", -1},
        {"zeros.igs", zeros, "not an IGES file: line 1 is no text: it holds a zero byte", -1},
        {"zeros.stl", zeros, "not an STL file: it holds no facet", -1},
        {"words.dat", "x y z\nno numbers here\n", "it holds no point", -1},
        {"lines.igs", "IGES file with no parameter line" + std::string(40, ' ') + "S      1\n",
         "it holds no curve, no surface and no points", -1},
        // The other point, triangle and NURBS files: zeros, a text of another kind, a claim
        // beyond the file, records that are none.
        {"zeros.asd", zeros, "not a point file: line 1 is no text: it holds a zero byte", -1},
        {"note.asd", text, "not a point file: line 1 holds 'This', which is no coordinate", -1},
        {"comma.asd", "X1,5 Y2,25 Z3,75\n", "line 1: 'X1,5' is not a number: the decimal mark is a point", -1},
        {"short.bin", "12345678901", "it holds no point", -1},
        {"nan.bin", std::string("\0\0\xc0\x7f\0\0\0\0\0\0\0\0", 12),
         "not a point file: point 1 has the coordinate nan, which is no number a point holds", -1},
        {"zeros.tri", zeros, "block 1 holds no point and no triangle", -1},
        {"claim.tri", std::string("\xe8\x03\0\0\xe8\x03\0\0\0\0\0\0", 12),
         "block 1 claims 1000 points and 1000 triangles (36000 bytes), and the file holds 4 more", -1},
        {"note.tri", text,
         "block 1 claims 1936287828 points and 544434464 triangles (36301881072 bytes), and the file holds 120 more",
         -1},
        {"zeros.nrb", zeros, "not a NURBS file: line 1 is no text: it holds a zero byte", -1},
        {"note.nrb", text, "it holds no NURBS surface and no curve", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(folder / c.name, c.bytes);
        fs::remove(folder / "kestrane_error.log");
        const sHostRun run = Job({c.name}, "EditSelectAllTriangles\nFileExportByType result.stl\n");
        EXPECT_EQ(run.exitCode, 1);
        const std::string all = run.out + run.err;
        if (c.error) {
            // One line, and the job stops there: nothing of it runs.
            EXPECT_NE(run.err.find("Error - nothing was imported from " + (folder / c.name).string() + ": " + c.error),
                      std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find("; the job stops\n"), std::string::npos) << run.err;
            EXPECT_EQ(Occurrences(run.err, "Error - "), 1) << run.err;
            EXPECT_EQ(run.out.find("EditSelectAllTriangles"), std::string::npos) << run.out;
            EXPECT_EQ(all.find("Number of triangles"), std::string::npos) << all;
            EXPECT_FALSE(fs::exists(folder / "result.stl"));
        } else {
            EXPECT_NE(run.err.find("Error - STL file cut short: it holds 600 of 1000 facets\n"), std::string::npos)
                << run.err;
            EXPECT_NE(run.out.find("Number of triangles = " + std::to_string(c.triangles) + "\n"), std::string::npos)
                << run.out;
            EXPECT_TRUE(fs::exists(folder / "result.stl"));
        }
        EXPECT_EQ(all.find("Exception"), std::string::npos) << all;
        EXPECT_EQ(all.find(" IN "), std::string::npos) << all;
        EXPECT_EQ(all.find("No entities in current view"), std::string::npos) << all;
        const std::string log = FileText(folder / "kestrane_error.log");
        if (std::strstr(c.name, ".stl") && c.error) {
            EXPECT_NE(log.find("VUZ::CTriangulationParser::ReadSTLFile IN Support/General/Parsers/TriangulationParser"),
                      std::string::npos)
                << log;
        }
        fs::remove(folder / "result.stl");
    }
}

// 4. A step that refuses its input counts as an error; its words stay the command's.
TEST_F(Mistakes, ARefusedStepFailsTheRun)
{
    const sHostRun run = Job({"tetra.stl"},
                             "EditSelectAllTriangles\nTrianglesModifyDecimate abc\nEditSelectAllTriangles\n"
                             "TrianglesModifyDecimate 150\nTrianglesAnalyseComputeArea\n");
    EXPECT_EQ(run.exitCode, 1);
    for (const char* line : {"Cannot decimate the mesh: the percentage \"abc\" is not a number (1 - 99)\n",
                             "Cannot decimate the mesh: the percentage 150 is outside 1 - 99\n"}) {
        EXPECT_EQ(Occurrences(run.out, std::string("\n") + line), 1) << run.out;
        EXPECT_EQ(Occurrences(run.err, line), 1) << run.err;
    }
    EXPECT_NE(run.out.find("Area of triangulation = "), std::string::npos); // the job went on
    EXPECT_NE(run.out.find("Errors: 2, warnings: 0\n"), std::string::npos) << run.out;
}

// 5. Headless nobody could close the about box: it answers at once, logged as a message box.
TEST_F(Mistakes, TheAboutBoxDoesNotWaitHeadless)
{
    const sRunOptions limit{"", false, 60};
    const sHostRun batch = Job({"tetra.stl"}, "HelpAbout\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n",
                               limit);
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_NE(batch.err.find("[box] "), std::string::npos) << batch.err;
    EXPECT_NE(batch.err.find("Terms of use"), std::string::npos) << batch.err;
    EXPECT_NE(batch.err.find(" -> OK\n"), std::string::npos) << batch.err;
    EXPECT_NE(batch.out.find("Area of triangulation = "), std::string::npos);
    EXPECT_NE(batch.out.find("Errors: 0, warnings: 0\n"), std::string::npos) << batch.out;

    // From standard input, with a scripted answer.
    Write(folder / "commands.txt", "HelpAbout\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n");
    Write(folder / "answers.txt", "Cancel\n");
    const sHostRun typed = RunIn(
        folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--answers", "answers.txt", "tetra.stl"},
        sRunOptions{(folder / "commands.txt").string(), false, 60});
    EXPECT_EQ(typed.exitCode, 0) << typed.err;
    EXPECT_NE(typed.err.find(" -> Cancel\n"), std::string::npos) << typed.err;
    EXPECT_NE(typed.out.find("HelpAbout took = "), std::string::npos) << typed.out;
}

// 6. A file that is not there stops the run before anything runs or is written; the files of a
// job go beside the scan, never into the folder of its script.
TEST_F(Mistakes, AMissingFileStopsTheRunBeforeItStarts)
{
    const fs::path examples = folder / "examples";
    fs::create_directories(examples);
    fs::copy_file(fs::path(suite_testing::BesideTest(VUZ_EXAMPLES_DIR)) / "scan_job.csf", examples / "scan_job.csf");
    Write(folder / "scans" / "tetra.stl", BinaryStl(Tetrahedron()));
    const std::vector<std::string> before = FilesIn(folder);
    const sHostRun missing = Batch({"not_there.stl", "examples/scan_job.csf"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "vuz_host: no such file: not_there.stl\n");
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(FilesIn(folder), before);
    EXPECT_EQ(FilesIn(examples), std::vector<std::string>{"scan_job.csf"});
    EXPECT_EQ(FilesIn(folder / "scans"), std::vector<std::string>{"tetra.stl"});

    // A job named before the scan runs first, on nothing, and fails; what it writes goes to the
    // scan's folder all the same, and so it does in the usual order.
    Write(examples / "job.csf", "SetSleepInterval 0\nEditSelectAllTriangles\nFileExportByType result.stl\n"
                                "ViewCaptureSetExtents 64 48\nViewCaptureViewport\n");
    const sHostRun early = Batch({"examples/job.csf", "scans/tetra.stl"});
    EXPECT_EQ(early.exitCode, 1);
    EXPECT_EQ(FilesIn(folder / "scans"),
              (std::vector<std::string>{"capture-0000.png", "kestrane_error.log", "tetra.stl"}));
    const sHostRun usual = Batch({"scans/tetra.stl", "examples/job.csf"});
    EXPECT_EQ(usual.exitCode, 0) << usual.err;
    EXPECT_TRUE(fs::exists(folder / "scans" / "result.stl"));
    EXPECT_EQ(FilesIn(examples), (std::vector<std::string>{"job.csf", "scan_job.csf"}));
    EXPECT_EQ(FilesIn(folder), before);
}

// A scan or a job that is a FIFO, a link to /dev/zero or a device, and an answers file that is a
// FIFO: refused at once by what they are (a reader would wait, or read for ever), nothing written.
TEST_F(Mistakes, InputsThatAreNoRegularFilesAreRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo((folder / "scan_fifo.stl").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "scan_zero.stl");
    fs::create_symlink("/dev/null", folder / "job_null.csf");
    const std::vector<std::string> before = FilesIn(folder);
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {{"scan_fifo.stl", "a FIFO"}, {"scan_zero.stl", "a device"}, {"job_null.csf", "a device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sRunOptions quick;
        quick.seconds = 30;
        const sHostRun run = Batch({"tetra.stl", c.name}, quick);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find((folder / c.name).string() + " is not a regular file (" + c.kind + ")"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FilesIn(folder), before);
    }
    sRunOptions quick;
    quick.seconds = 30;
    const sHostRun answers = RunIn(
        folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--answers", "scan_fifo.stl", "tetra.stl"},
        quick);
    EXPECT_EQ(answers.exitCode, 2);
    EXPECT_EQ(
        answers.err.rfind(
            "vuz_host: cannot read the answers file scan_fifo.stl: scan_fifo.stl is not a regular file (a FIFO)\n", 0),
        0u)
        << answers.err;
    EXPECT_EQ(FilesIn(folder), before);
}

// A bad scan named first (read at start-up) or later (read on the host's idle pass) goes through
// the one door: the same line, the job stopped there, the run failed.
TEST_F(Mistakes, ABadScanIsSaidTheSameWhereverItIsNamed)
{
    Write(folder / "bad.stl", "solid b\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\n"
                              "endsolid b\n");
    const std::string line = "Error - nothing was imported from " + (folder / "bad.stl").string() +
                             ": not an STL file: facet 1 has 2 vertices; the job stops\n";
    const std::vector<std::string> orders[] = {{"bad.stl", "tetra.stl"}, {"tetra.stl", "bad.stl"}};
    for (const std::vector<std::string>& files : orders) {
        SCOPED_TRACE(files.front());
        const sHostRun run = Job(files, "TrianglesAnalyseComputeArea\n");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(Occurrences(run.err, line), 1) << run.err;
        EXPECT_EQ(Occurrences(run.err, "Error - "), 1) << run.err;
        EXPECT_EQ(run.out.find("Area of triangulation"), std::string::npos) << run.out; // the job stopped
        EXPECT_EQ((run.out + run.err).find(" IN "), std::string::npos);
    }
}

// 7. The view's names: one under another at the top left, none over another.
TEST_F(Mistakes, EntityNamesStandOneUnderAnotherAtTheTopLeft)
{
    const sHostRun run = Job({"tetra.stl", "tetra.stl", "tetra.stl"},
                             "ViewCaptureSetExtents 640 480\nViewCaptureViewport\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    CImage picture;
    ASSERT_TRUE(picture.Load((folder / "capture-0000.png").c_str(), IMAGE_PNG));
    // Rows with the names' grey left of the meshes, in bands of consecutive rows.
    std::vector<int> rows;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < 120; ++x)
            if (picture.GetPixel(x, y) == 0xCCCCCC) {
                rows.push_back(y);
                break;
            }
    std::vector<std::pair<int, int>> bands;
    for (int y : rows) {
        if (bands.empty() || y > bands.back().second + 1)
            bands.emplace_back(y, y);
        else
            bands.back().second = y;
    }
    // The picture's rows go from the bottom up.
    ASSERT_EQ(bands.size(), 3u) << "names drawn over one another";
    for (const auto& band : bands) {
        EXPECT_LT(band.second - band.first, 20);
        EXPECT_GT(band.first, 480 * 3 / 4) << "a name below the top quarter";
    }
}

// 8. A library that is not an add-in is refused in those words.
TEST_F(Mistakes, ALibraryThatIsNoAddinIsRefused)
{
    const sHostRun run = RunIn(folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch", "--addin",
                                        "libz.so.1", "tetra.stl"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "vuz_host: libz.so.1 is not an add-in: it has no GetAddinType\n");
    EXPECT_EQ(run.out, "");
}

// The warnings a text shows of one kind: the lines printed, and those the fold lines count.
struct sWarnings {
    int shown = 0, folds = 0, folded = 0;
};
sWarnings WarningsOf(const std::string& text, const std::string& warning)
{
    sWarnings w;
    std::istringstream in(text);
    const std::string fold = warning + " \u2026 and ";
    for (std::string line; std::getline(in, line);) {
        if (line == warning)
            ++w.shown;
        else if (line.rfind(fold, 0) == 0 && line.size() > fold.size()) {
            ++w.folds;
            w.folded += std::stoi(line.substr(fold.size()));
            EXPECT_EQ(line.substr(line.size() - 13), " more like it") << line;
        }
    }
    return w;
}

// The warnings of a run's closing line; -1 without one.
int WarningsCounted(const std::string& out)
{
    const std::size_t at = out.rfind(", warnings: ");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 12));
}

// 9. Where standard error is standard output's terminal each line shows once; a flood of one
// warning is folded after ten a command in the echo, and every one is counted.
TEST_F(Mistakes, EachLineOnceAndFloodsFolded)
{
    std::vector<Facet> facets(40, Facet{0, 0, 0, 0, 0, 0, 1, 0, 0}); // degenerate: two corners one point
    facets.push_back({0, 0, 0, 1, 0, 0, 0, 1, 0});
    Write(folder / "messy.stl", BinaryStl(facets));
    const std::string lines = "EditSelectAllTriangles\nFileExportByType out.stl\nFileExportByType x.ply\n";
    const std::string error = "Error - Nothing exported to x.ply: ";
    const std::string warning = "Warning - Bad triangle in triangulation";
    const sHostRun terminal = Job({"messy.stl"}, lines, sRunOptions{"", true, 120});
    EXPECT_EQ(terminal.exitCode, 1);
    EXPECT_EQ(Occurrences(terminal.out, error), 1) << terminal.out;
    // Every warning is counted (the export's 40, and as many again where the view takes the
    // normals); ten a command are shown, the rest are in the fold lines.
    const int counted = WarningsCounted(terminal.out);
    EXPECT_GE(counted, 40);
    const sWarnings t = WarningsOf(terminal.out, warning);
    EXPECT_GE(t.folds, 1);
    EXPECT_LE(t.shown, 10 * t.folds + 10);
    EXPECT_EQ(t.shown + t.folded, counted) << terminal.out;
    EXPECT_LT(terminal.out.rfind(warning + " \u2026"), terminal.out.find("FileExportByType took = "));

    // Standard error apart: its lines there too, folded the same way.
    const sHostRun apart = Job({"messy.stl"}, lines);
    EXPECT_EQ(Occurrences(apart.err, error), 1) << apart.err;
    const sWarnings e = WarningsOf(apart.err, warning);
    EXPECT_GE(e.folds, 1);
    EXPECT_EQ(e.shown + e.folded, WarningsCounted(apart.out)) << apart.err;
}

// 13. A bad option value and a missing answers file are refused with the usage; the sample
// scan's writer takes --help.
TEST_F(Mistakes, BadOptionValuesAreRefusedWithTheUsage)
{
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"--size", "abc"}, "vuz_host: --size takes the client size as WxH, e.g. 1280x800, not abc\n"},
        {{"--size", "0x600"}, "vuz_host: --size takes the client size as WxH, e.g. 1280x800, not 0x600\n"},
        {{"--answers", "missing.txt"}, "vuz_host: cannot read the answers file missing.txt\n"},
        {{"--answers", "."}, "vuz_host: cannot read the answers file .: . is not a regular file (a folder)\n"},
        {{"--answers", "/dev/zero"},
         "vuz_host: cannot read the answers file /dev/zero: /dev/zero is not a regular file (a device)\n"},
        {{"--size"}, "vuz_host: option --size needs a value\n"},
        {{"--no-such-option"}, "vuz_host: unknown option --no-such-option\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--headless", "--batch"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.front());
        const sHostRun run = RunIn(folder, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.rfind(c.why, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("usage: vuz_host"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
    const sHostRun help = RunIn(folder, {suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Exit codes:"), std::string::npos);

    const std::vector<std::string> before = FilesIn(folder);
    const sHostRun sample = RunIn(folder, {suite_testing::BesideTest(VUZ_SAMPLE_SCAN_PROGRAM), "--help"});
    EXPECT_EQ(sample.exitCode, 0);
    EXPECT_EQ(sample.out.rfind("usage: make_sample_scan [--split N] OUT.stl\n", 0), 0u) << sample.out;
    EXPECT_EQ(FilesIn(folder), before);
    EXPECT_EQ(RunIn(folder, {suite_testing::BesideTest(VUZ_SAMPLE_SCAN_PROGRAM)}).exitCode, 2);
    for (const char* count : {"4", "-1", "x", ""}) {
        const sHostRun split = RunIn(folder,
                                     {suite_testing::BesideTest(VUZ_SAMPLE_SCAN_PROGRAM), "--split", count, "die.stl"});
        EXPECT_EQ(split.exitCode, 2) << count;
        EXPECT_EQ(split.err, "--split takes a count from 0 to 3, not \"" + std::string(count) + "\"\n");
    }
    EXPECT_EQ(FilesIn(folder), before);

    // A header that claims 2^31 facets: refused, and the run ends with 1.
    std::string header(80, 'x');
    header += std::string("\0\0\0\x80", 4) + std::string(100, '\0');
    Write(folder / "claims_too_much.stl", header);
    const sHostRun hostile = Batch({"claims_too_much.stl"});
    EXPECT_EQ(hostile.exitCode, 1);
    EXPECT_NE(hostile.err.find("not an STL file: its facet count is negative"), std::string::npos) << hostile.err;
}

} // namespace mistakes_test
