// A job as the user runs it through the host, with the mistakes of a first use: an import that
// fails stops the job there and writes nothing (an output never replaces an input), scripts
// that import themselves or nest too deep end with the chain named, "Pause" is refused where no
// one could resume it, short and misspelt lines are refused with their line, standard input
// answers prompts and file dialogs, File > Exit asks before it goes, and the measurements say
// what they mean on the mesh at hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "outside/host/tests/host_run.h"

#include <regex>
#include "testing/beside_test.h"

namespace job_test {

namespace {

namespace fs = std::filesystem;
using namespace host_test;

} // namespace

class Job : public host_test::FolderPerTest {
protected:
    void SetUp() override
    {
        FolderPerTest::SetUp();
        Write(folder / "tetra.stl", BinaryStl(Tetrahedron(1)));
    }
    std::vector<std::string> Host(std::vector<std::string> args) const
    {
        args.insert(args.begin(), suite_testing::BesideTest(VUZ_HOST_PROGRAM));
        return args;
    }
    sHostRun Batch(std::vector<std::string> files, const sRunOptions& options = {}) const
    {
        files.insert(files.begin(), {"--headless", "--batch"});
        return RunIn(folder, Host(files), options);
    }
    // The script of the given lines, written under the name, with no wait between commands.
    void Script(const std::string& name, const std::string& lines) const
    {
        Write(folder / name, "SetSleepInterval 0\n" + lines);
    }
    // Standard input of the given lines to a headless run without --batch.
    sHostRun Typed(const std::vector<std::string>& args, const std::string& lines) const
    {
        Write(folder / "typed.txt", lines);
        std::vector<std::string> all = {"--headless"};
        all.insert(all.end(), args.begin(), args.end());
        return RunIn(folder, Host(all), sRunOptions{(folder / "typed.txt").string(), false, 60});
    }
};

// A file the job cannot import, named on the command line or by FileImport: one line, exit 1,
// nothing after it runs and nothing is written; a picture given by mistake stays as it was.
TEST_F(Job, AFailedImportStopsTheJob)
{
    const std::string picture = "\x89PNG\r\n\x1a\n" + std::string(65000, 'p');
    Write(folder / "out" / "capture-0000.png", picture);
    Write(folder / "empty.stl", "");
    Script("job.csf", "EditSelectAllTriangles\nTrianglesAnalyseComputeArea\nFileExportByType result.stl\n"
                      "ViewCaptureSetExtents 64 48\nViewCaptureViewport\n");
    Script("imports.csf", "FileImport missing.stl\nEditSelectAllTriangles\nFileExportByType result.stl\n");
    Script("outer.csf", "FileImport imports.csf\nEditSelectAllTriangles\nFileExportByType outer.stl\n");
    const struct {
        std::vector<std::string> files;
        std::string failed; // the file named in the line
        std::string why;
    } cases[] = {
        {{"empty.stl", "job.csf"}, "empty.stl", "not an STL file: the file is empty"},
        {{"out/capture-0000.png", "job.csf"}, "out/capture-0000.png", "no reader takes a name ending \"png\""},
        {{"tetra.stl", "imports.csf"}, "missing.stl", "the file cannot be read"},
        {{"tetra.stl", "outer.csf"}, "missing.stl", "the file cannot be read"},
        {{"empty.stl", "tetra.stl", "job.csf"}, "empty.stl", "not an STL file: the file is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.front() + " " + c.files.back());
        const std::vector<std::string> before = FilesIn(folder);
        const sHostRun run = Batch(c.files);
        EXPECT_EQ(run.exitCode, 1);
        const std::string shown = c.failed == "missing.stl" ? c.failed : (folder / c.failed).string();
        EXPECT_NE(run.err.find("Error - nothing was imported from " + shown + ": " + c.why + "; the job stops\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(Occurrences(run.err, "Error - "), 1) << run.err;
        EXPECT_EQ(run.out.find("EditSelectAllTriangles"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("This command will"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Errors: 1, warnings: 0\n"), std::string::npos) << run.out;
        // The error log keeps where the reader refused the file, in the refusal's own words.
        EXPECT_EQ(FileText(folder / "kestrane_error.log").find("Null parameter"), std::string::npos);
        std::vector<std::string> after = FilesIn(folder);
        std::erase(after, "kestrane_error.log"); // the reader's location, for the developer
        std::vector<std::string> expected = before;
        std::erase(expected, "kestrane_error.log");
        EXPECT_EQ(after, expected);
        std::vector<std::string> out = FilesIn(folder / "out");
        std::erase(out, "kestrane_error.log");
        EXPECT_EQ(out, std::vector<std::string>{"capture-0000.png"});
        EXPECT_EQ(FileText(folder / "out" / "capture-0000.png"), picture);
    }
}

// An export over a file the run read is refused; the input stays whole.
TEST_F(Job, AnOutputNeverReplacesAnInput)
{
    const std::string scan = FileText(folder / "tetra.stl");
    Script("job.csf", "EditSelectAllTriangles\nFileExportByType tetra.stl\nFileExportByType copy.stl\n");
    const sHostRun run = Batch({"tetra.stl", "job.csf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Error - Nothing exported to tetra.stl: this run read that file, and an export never "
                           "replaces its input\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(FileText(folder / "tetra.stl"), scan);
    EXPECT_TRUE(fs::exists(folder / "copy.stl"));
    // A script's export says where it writes.
    EXPECT_NE(run.out.find("Exporting triangles to copy.stl\n"), std::string::npos) << run.out;
}

// A script that imports itself, two that import each other, and a chain deeper than 16: an
// error that names the chain, exit 1, no crash; nothing after the failed line runs.
TEST_F(Job, ScriptsThatNestEndWithTheChainNamed)
{
    Script("self.csf", "FileImport self.csf\nEditSelectAllTriangles\nFileExportByType self.stl\n");
    Script("a.csf", "FileImport b.csf\nFileExportByType a.stl\n");
    Script("b.csf", "FileImport a.csf\nFileExportByType b.stl\n");
    for (int i = 0; i < 17; ++i)
        Script("deep" + std::to_string(i) + ".csf", "FileImport deep" + std::to_string(i + 1) + ".csf\n");
    Script("deep17.csf", "EditSelectAllTriangles\nFileExportByType deep.stl\n");
    std::string deepChain;
    for (int i = 0; i <= 16; ++i)
        deepChain += (i ? " -> deep" : "deep") + std::to_string(i) + ".csf";
    const struct {
        const char* script;
        std::string line;
    } cases[] = {
        {"self.csf", "nothing was imported from self.csf: the script would import itself (self.csf -> self.csf)"},
        {"a.csf", "nothing was imported from a.csf: the script would import itself (a.csf -> b.csf -> a.csf)"},
        {"deep0.csf", "nothing was imported from deep16.csf: scripts nest no deeper than 16 (" + deepChain + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const sHostRun run = Batch({"tetra.stl", c.script}, sRunOptions{"", false, 60});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("Error - " + c.line + "; the job stops\n"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("Errors: 1, warnings: 0\n"), std::string::npos) << run.out;
        for (const char* written : {"self.stl", "a.stl", "b.stl", "deep.stl"})
            EXPECT_FALSE(fs::exists(folder / written)) << written;
    }
}

// Lines a script cannot run are refused with the script's name and line, one error each, and so
// are the answers a line leaves out or gives as no number; "Pause" in a --batch run would never
// end, so it is refused and the job goes on.
TEST_F(Job, RefusedLinesNameTheirLine)
{
    const struct {
        std::string lines;
        const char* refusal;
        int exitCode;
        bool goesOn;
    } cases[] = {
        {"EditSelectAllTriangles\nFileImport\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 3: FileImport needs a file name; the script stops\n", 1, false},
        {"EditSelectAllTriangles\n   TrianglesModifyDecimat 50\nTrianglesAnalyseComputeArea\n",
         "Unknown command in import script - TrianglesModifyDecimat (line 3 of job.csf)", 1, false},
        {"SimLButtonD 1 2\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 2: SimLButtonD needs three numbers, the point x y z; the script stops\n", 1, false},
        // A line too long to be read whole does not run cut.
        {"EditSelectAllTriangles\nFileExportByType " + std::string(1100, 'x') + ".stl\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 3: the line is longer than 999 bytes; the script stops\n", 1, false},
        // A prompt or a dialog's name the line leaves out, in a run where nobody can type it.
        {"EditSelectAllTriangles\nTrianglesModifyDecimate\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 3: TrianglesModifyDecimate needs the Decimation percentage (1 - 99); the script "
         "stops\n",
         1, false},
        {"EditSelectAllTriangles\nFileExportByType\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 3: FileExportByType needs the name of the file to write; the script stops\n", 1, false},
        {"ViewCaptureSetExtents 640\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 2: ViewCaptureSetExtents needs the capture height; the script stops\n", 1, false},
        // A number that is none is refused as the step's error; the script goes on.
        {"EditSelectAllTriangles\nTrianglesModifySmoothAll abc\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 3: TrianglesModifySmoothAll refused: \"abc\" is not a number (Please enter the number "
         "of iterations required)\n",
         1, true},
        {"EditSelectAllTriangles\nTrianglesModifySmoothAll \"2 3\"\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n",
         "Error - job.csf, line 3: TrianglesModifySmoothAll refused: \"2 3\" is not a number (Please enter the number "
         "of iterations required)\n",
         1, true},
        {"Pause\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n",
         "Warning - job.csf, line 2: Pause refused, as nobody can resume a script in a --batch run; the script goes "
         "on\n",
         0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        Script("job.csf", c.lines);
        const sHostRun run = Batch({"tetra.stl", "job.csf"}, sRunOptions{"", false, 60});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE((run.out + run.err).find(c.refusal), std::string::npos) << run.out << run.err;
        EXPECT_EQ(run.out.find("Area of triangulation") != std::string::npos, c.goesOn) << run.out;
        EXPECT_EQ((run.out + run.err).find("Index out of range"), std::string::npos);
        EXPECT_EQ((run.out + run.err).find("Location - "), std::string::npos);
        EXPECT_EQ((run.out + run.err).find("Null parameter"), std::string::npos);
        if (c.exitCode == 1) {
            EXPECT_NE(run.out.find("Errors: 1, warnings: 0\n"), std::string::npos) << run.out;
        }
    }
}

// Words of a line that its command does not take are warned with the line, and the job goes on
// with what the command did take; they are never carried to the next line's command, and a line
// whose words are all taken is not warned.
TEST_F(Job, WordsALineLeavesAreWarnedAndEndWithIt)
{
    const struct {
        const char* lines;
        std::vector<std::string> said; // in the command window, in this order
        int exitCode;
    } cases[] = {
        {"EditSelectAllTriangles\nTrianglesModifySmoothAll 2 3\nViewCaptureSetExtents 640 480\n",
         {"Please enter the number of iterations required: 2\n",
          "Warning - job.csf, line 3: the words '3' were not used\n", "Enter the capture height: 480\n", "Errors: 0, "},
         0},
        // A command that asks nothing: its words go, and the next line's prompt is the next line's.
        {"EditSelectAllTriangles junk \"two words\"\nTrianglesModifySmoothAll\n",
         {"Warning - job.csf, line 2: the words 'junk', 'two words' were not used\n",
          "Error - job.csf, line 3: TrianglesModifySmoothAll needs the number of iterations required; the script "
          "stops\n",
          "Errors: 1, warnings: 1\n"},
         1},
        {"EditSelectAllTriangles\nTrianglesAnalyseComputeArea \"\x1b[2J\"\n",
         {"Area of triangulation", "Warning - job.csf, line 3: the words '\\x1b[2J' were not used\n"},
         0},
        // A command that refuses its selection asks nothing: its words are left by that, and its
        // refusal (a failed step) says why.
        {"EditSelectAllPoints\nTrianglesModifySmoothAll 2\nEditSelectAllTriangles\nTrianglesModifySmoothAll 1 2\n",
         {"Entity requirements and order:", "Please enter the number of iterations required: 1\n",
          "Warning - job.csf, line 5: the words '2' were not used\n"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        Script("job.csf", c.lines);
        const sHostRun run = Batch({"tetra.stl", "job.csf"}, sRunOptions{"", false, 60});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        std::size_t at = 0;
        for (const std::string& text : c.said) {
            at = run.out.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << " in\n" << run.out;
        }
        EXPECT_EQ(Occurrences(run.out, "were not used"), 1) << run.out;
    }
}

// Standard input answers a command's file dialog on its own line or on the next one, as a
// script line does; an empty line cancels the dialog.
TEST_F(Job, StandardInputAnswersFileDialogs)
{
    const sHostRun run = Typed({"tetra.stl"}, "EditSelectAllTriangles\nFileExportByType out.stl\n"
                                              "EditSelectAllTriangles\nFileExportByType\nnext.stl\n"
                                              "EditSelectAllTriangles\nFileExportByType\n\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Exporting triangles to out.stl\n"), std::string::npos) << run.out;
    EXPECT_GT(fs::file_size(folder / "out.stl"), 84u);
    EXPECT_GT(fs::file_size(folder / "next.stl"), 84u);
    EXPECT_EQ(Occurrences(run.err, "[box] Export: *.vuv;*.tri;*.stl;*.raw -> Cancel"), 1) << run.err;
}

// File > Exit counts as busy, so it asks first; headless the answer comes from --answers or is
// No, which keeps the application running.
TEST_F(Job, FileExitAsksAndNoKeepsTheApplication)
{
    const std::string lines = "FileExit\nEditSelectAllTriangles\nTrianglesAnalyseComputeArea\n";
    const sHostRun no = Typed({"tetra.stl"}, lines);
    EXPECT_EQ(no.exitCode, 0) << no.err;
    EXPECT_NE(no.err.find("[box] Note: The application is busy - are you sure you want to exit? -> No\n"),
              std::string::npos)
        << no.err;
    EXPECT_NE(no.out.find("Area of triangulation = "), std::string::npos) << no.out;
    EXPECT_EQ(no.out.find("Waiting for script"), std::string::npos) << no.out;

    Write(folder / "yes.txt", "Yes\n");
    const sHostRun yes = Typed({"--answers", "yes.txt", "tetra.stl"}, lines);
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    EXPECT_NE(yes.err.find("are you sure you want to exit? -> Yes\n"), std::string::npos) << yes.err;
    EXPECT_EQ(yes.out.find("Area of triangulation = "), std::string::npos) << yes.out;
}

// Export messages name the ending the name has, none when it has none.
TEST_F(Job, ExportMessagesNameTheEndingTheNameHas)
{
    Script("job.csf", "EditSelectAllTriangles\nFileExportByType noext\n");
    const sHostRun run = Batch({"tetra.stl", "job.csf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Error - Nothing exported to noext: the name has no ending (the endings written are vuv"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("\"ext\""), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "noext"));
}

// The volume with six significant digits in millimetres and in metres, and what it means on an
// open mesh and on one turned inside out.
TEST_F(Job, VolumeSaysWhatItMeans)
{
    std::vector<Facet> open = Tetrahedron(1);
    open.pop_back();
    const struct {
        const char* name;
        std::vector<Facet> facets;
        const char* line;
    } cases[] = {
        {"mm.stl", Tetrahedron(10), "Volume of the triangulation = 166.667 mm^3\n"},
        {"metres.stl", Tetrahedron(0.0166f), "Volume of the triangulation = 7.62383e-07 mm^3\n"},
        {"inward.stl", Tetrahedron(1, true),
         "Volume of the triangulation = -0.166667 mm^3 (negative: the normals point inward)\n"},
        {"open.stl", open, " mm^3 (the mesh is open, with 3 open edges: it encloses no volume)\n"},
    };
    Script("job.csf", "EditSelectAllTriangles\nTrianglesAnalyseComputeVolume\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(folder / c.name, BinaryStl(c.facets));
        const sHostRun run = Batch({c.name, "job.csf"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

// The integrity check shows ten findings of a kind and counts the rest, on a mesh of many
// repeated facets; a duplicate is a triangle on the same three corners, never one that shares an
// edge alone; the findings are a warning of the run, and a sound mesh's report says what it checked.
TEST_F(Job, TheIntegrityCheckFoldsItsFindings)
{
    std::vector<Facet> facets = Tetrahedron(1);
    for (int i = 0; i < 40; ++i)
        facets.push_back(facets[0]);
    Write(folder / "repeats.stl", BinaryStl(facets));
    Script("job.csf", "EditSelectAllTriangles\nTrianglesAnalyseCheckConsistencyFull\n");
    const sHostRun run = Batch({"repeats.stl", "job.csf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Facet 0 and its 40 copies: 40 duplicates, ten of them shown; the tetrahedron's other faces
    // (1, 2, 3) share an edge with them and are none.
    EXPECT_EQ(Occurrences(run.out, " is a duplicate of triangle "), 10) << run.out;
    EXPECT_NE(run.out.find(" more like it\n"), std::string::npos) << run.out;
    const std::regex duplicate("Triangle ([0-9]+) is a duplicate of triangle ([0-9]+)\\.");
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), duplicate); it != std::sregex_iterator(); ++it)
        for (int k : {1, 2})
            EXPECT_TRUE(std::stoi((*it)[k]) == 0 || std::stoi((*it)[k]) >= 4) << it->str();
    EXPECT_EQ(Occurrences(run.out, " does not point back "), 10) << run.out;
    EXPECT_NE(run.out.find("Warning - The consistency check of Triangulation-000 found 40 duplicate triangles, 120 bad "
                           "neighbour links\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Errors: 0, warnings: 1\n"), std::string::npos) << run.out;

    // A sound closed mesh: no findings, and the report says what "no errors" covers.
    const sHostRun sound = Batch({"tetra.stl", "job.csf"});
    EXPECT_EQ(sound.exitCode, 0) << sound.err;
    EXPECT_NE(sound.out.find("  There are no errors in this Triangle Set\n  Checked: degenerate triangles, neighbour "
                             "links and open edges that meet, duplicate triangles; not checked: crossing faces and "
                             "orientation\n"),
              std::string::npos)
        << sound.out;
    EXPECT_NE(sound.out.find("Errors: 0, warnings: 0\n"), std::string::npos) << sound.out;
}

// A DISPLAY that cannot be opened is said in one line, and the run goes on headless.
TEST_F(Job, ADisplayThatCannotBeOpenedIsSaid)
{
    Script("job.csf", "EditSelectAllTriangles\nTrianglesAnalyseComputeArea\n");
    const std::vector<std::string> args = {
        "/usr/bin/env", "-u",        "CI",     "DISPLAY=:987", suite_testing::BesideTest(VUZ_HOST_PROGRAM),
        "--batch",      "tetra.stl", "job.csf"};
    const sHostRun run = RunIn(folder, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Occurrences(run.err, "[platform] cannot open the display :987: running headless\n"), 1) << run.err;
    EXPECT_NE(run.out.find("Area of triangulation = "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Errors: 0, warnings: 0\n"), std::string::npos) << run.out;
}

} // namespace job_test
