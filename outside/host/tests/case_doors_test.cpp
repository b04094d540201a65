// A case folder from outside with its job, its answers file or the lines it types: the names its
// dialogs are answered with, and the names its job gives alone, write only inside the case (the
// script's folder, or the scan's); a name that climbs out, or leads out through a link, is refused
// in words and nothing is written there. A recording quotes every word, so that it reads back as
// the words it was given and never as more than one command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "outside/host/tests/host_run.h"
#include "testing/beside_test.h"

namespace case_doors_test {

namespace {

namespace fs = std::filesystem;
using host_test::BinaryStl;
using host_test::FilesIn;
using host_test::FileText;
using host_test::RunIn;
using host_test::sHostRun;
using host_test::sRunOptions;
using host_test::Write;

// Every "{OUT}" and "{CASE}" of the text as the folders' full names.
std::string Placed(std::string text, const fs::path& out, const fs::path& caseFolder)
{
    for (const auto& [mark, folder] : {std::pair{"{OUT}", out}, std::pair{"{CASE}", caseFolder}})
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, std::string(mark).size(), folder.string());
    return text;
}

} // namespace

// The user's home, where the job is started from, holds the user's own files and the case folder
// an archive brought; a folder outside holds more of the user's files.
class CaseDoors : public host_test::FolderPerTest {
protected:
    void SetUp() override
    {
        FolderPerTest::SetUp();
        home = folder / "home";
        caseFolder = home / "case";
        out = folder / "outside";
        Write(caseFolder / "scan.stl", BinaryStl(host_test::Tetrahedron()));
        for (const fs::path& file :
             {home / ".bashrc", home / "notes.txt", home / "Documents" / "crown.stl", out / "result.stl"})
            Write(file, "the user's " + file.filename().string() + "\n");
        fs::create_directory_symlink(out, caseFolder / "shared");
    }
    // The user's files, as they were.
    void ExpectTheUsersFilesWhole() const
    {
        for (const fs::path& file :
             {home / ".bashrc", home / "notes.txt", home / "Documents" / "crown.stl", out / "result.stl"})
            EXPECT_EQ(FileText(file), "the user's " + file.filename().string() + "\n") << file;
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{"result.stl"});
        EXPECT_EQ(FilesIn(home / "Documents"), std::vector<std::string>{"crown.stl"});
    }
    std::string Host() const { return suite_testing::BesideTest(VUZ_HOST_PROGRAM); }
    fs::path home, caseFolder, out;
};

// A job's dialogs answered from the case's answers file: a name outside the case, or through its
// link out, or climbing out of it, is refused with the dialog and the name, and nothing is written
// there; a name inside is written, and a recording there reads back as the commands it recorded.
TEST_F(CaseDoors, DialogAnswersOfAJobWriteOnlyInsideTheCase)
{
    const struct {
        const char* job;
        const char* answers;
        const char* refused; // the name in the refusal; none when all is written
        const char* written; // a file of the case the run leaves
    } cases[] = {
        {"ViewScriptingNewTestScript\nEditSelectAllTriangles\n", "{HOME}/.bashrc\n", "{HOME}/.bashrc", nullptr},
        {"ViewExport\n", "{HOME}/';touch${IFS}PWNED;# view.zod\n", "{HOME}/';touch${IFS}PWNED;# view.zod", nullptr},
        {"ViewExport\n", "{CASE}/shared/view.zod\n", "{CASE}/shared/view.zod", nullptr},
        {"ViewExport\n", "{CASE}/../Documents/crown.stl\n", "{CASE}/../Documents/crown.stl", nullptr},
        {"ViewExport\n", "shared/../../notes.txt\n", "shared/../../notes.txt", nullptr},
        {"ViewScriptingNewTestScript\nViewExport\nEditSelectAllTriangles\n",
         "{CASE}/recorded.csf\n{CASE}/a view;# x.zod\n", nullptr, "recorded.csf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const auto placed = [&](const char* text) {
            std::string t = Placed(text, out, caseFolder);
            for (std::size_t at; (at = t.find("{HOME}")) != std::string::npos;)
                t.replace(at, 6, home.string());
            return t;
        };
        Write(caseFolder / "job.csf", "SetSleepInterval 0\n" + std::string(c.job));
        Write(caseFolder / "answers.txt", placed(c.answers));
        const sHostRun run = RunIn(
            home, {Host(), "--headless", "--batch", "--answers", "case/answers.txt", "case/scan.stl", "case/job.csf"});
        ExpectTheUsersFilesWhole();
        EXPECT_FALSE(fs::exists(home / "PWNED"));
        if (c.refused) {
            EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
            EXPECT_NE(run.err.find("Error - Export dialog's answer outside the script's folder refused: " +
                                   placed(c.refused) + "\n"),
                      std::string::npos)
                << run.err;
            std::vector<std::string> left = FilesIn(caseFolder);
            std::erase(left, "kestrane_error.log"); // where the library found the fault, for the developer
            EXPECT_EQ(left, (std::vector<std::string>{"answers.txt", "job.csf", "scan.stl", "shared"}));
            continue;
        }
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_TRUE(fs::exists(caseFolder / "a view;# x.zod"));
        // The recording: its header, then each command with its answer as one quoted word.
        const std::string recorded = FileText(caseFolder / c.written);
        EXPECT_NE(
            recorded.find("\nViewExport \"" + caseFolder.string() + "/a view;# x.zod\"\nEditSelectAllTriangles\n"),
            std::string::npos)
            << recorded;
        fs::remove(caseFolder / c.written);
        fs::remove(caseFolder / "a view;# x.zod");
        fs::remove(caseFolder / "kestrane_error.log");
    }
}

// Lines typed to a headless run, or piped from a case: a dialog's answer stays in the scan's
// folder; with no scan, in the working folder.
TEST_F(CaseDoors, TypedAnswersWriteOnlyInTheScansFolder)
{
    Write(home / "typed.txt", "ViewExport " + (out / "view.zod").string() +
                                  "\nViewExport ../view.zod\n"
                                  "ViewExport view.zod\n");
    const sHostRun run = RunIn(home, {Host(), "--headless", "case/scan.stl"},
                               sRunOptions{(home / "typed.txt").string(), false, 60});
    ExpectTheUsersFilesWhole();
    EXPECT_NE(run.err.find("Error - Export dialog's answer outside the scan's folder refused: " +
                           (out / "view.zod").string() + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Error - Export dialog's answer outside the scan's folder refused: ../view.zod\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(home / "view.zod"));
    EXPECT_TRUE(fs::exists(caseFolder / "view.zod"));
}

// A job run alone, from the user's home: its plain names are the case's own, and a name that
// climbs to the home or leads out of the case by a link is refused, whatever folder it was
// started from; the user's files stay.
TEST_F(CaseDoors, AJobRunAloneChangesOnlyItsOwnFolder)
{
    Write(caseFolder / "job.csf", "SetSleepInterval 0\nFileImport scan.stl\nEditSelectAllTriangles\n"
                                  "FileExportByType ../Documents/crown.stl\nFileExportByType shared/result.stl\n"
                                  "FileRemove ../notes.txt\nFileRemove ../.bashrc\nFileRemove notes.txt\n"
                                  "FileExportByType result.stl\n");
    const sHostRun run = RunIn(home, {Host(), "--headless", "--batch", "case/job.csf"});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    ExpectTheUsersFilesWhole();
    for (const char* refused : {"Error - FileExportByType outside the script's folder refused: ../Documents/crown.stl",
                                "Error - FileExportByType outside the script's folder refused: shared/result.stl",
                                "Warning - FileRemove outside the script's folder refused: ../notes.txt",
                                "Warning - FileRemove outside the script's folder refused: ../.bashrc"})
        EXPECT_NE(run.err.find(std::string(refused) + "\n"), std::string::npos) << refused << "\n" << run.err;
    // The plain name is the case's.
    EXPECT_GT(fs::file_size(caseFolder / "result.stl"), 84u);
}

// A name from outside with line breaks and terminal escapes is shown escaped: it writes no line of
// its own (no false "Errors:" or "Files written:" before the true ones) and drives no terminal.
TEST_F(CaseDoors, NamesInTheOutputCannotForgeLines)
{
    const std::string forged = "scan\nErrors: 0, warnings: 0\nFiles written: ok\x1b[2J.stl";
    const std::string shown = "scan\\nErrors: 0, warnings: 0\\nFiles written: ok\\x1b[2J.stl";
    fs::copy_file(caseFolder / "scan.stl", caseFolder / forged);
    Write(caseFolder / "job.csf", "SetSleepInterval 0\nEditSelectAllTriangles\nFileExportByType ../a\rb.stl\n");
    const struct {
        std::string name;
        std::string line; // of the output, as shown
        int exitCode;
    } cases[] = {
        {"case/" + forged, "Reading file: " + caseFolder.string() + "/" + shown + "\n", 1},
        {"case/missing\n" + forged, "vuz_host: no such file: case/missing\\n" + shown + "\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const sHostRun run = RunIn(home, {Host(), "--headless", "--batch", c.name, "case/job.csf"});
        EXPECT_EQ(run.exitCode, c.exitCode);
        const std::string all = run.out + run.err;
        EXPECT_NE(all.find(c.line), std::string::npos) << all;
        EXPECT_EQ(all.find('\x1b'), std::string::npos) << all;
        EXPECT_EQ(all.find('\r'), std::string::npos) << all;
        EXPECT_EQ(host_test::Occurrences(all, "\nErrors: "), c.line.rfind("vuz_host", 0) == 0 ? 0 : 1) << all;
        EXPECT_EQ(all.find("\nFiles written"), std::string::npos) << all;
    }
}

// The folder a job writes into is tried before any work: one that cannot be written, or whose lock
// name leads out by a link, ends the run at once with the system's cause. A file size limit ends
// no run unsaid: the write that passes it fails with its cause.
TEST_F(CaseDoors, FailedWritesSayTheirCause)
{
    Write(caseFolder / "job.csf", "SetSleepInterval 0\nEditSelectAllTriangles\nFileExportByType result.stl\n");
    fs::create_symlink(out / "result.stl", caseFolder / ".vuz_host.lock");
    const sHostRun linked = RunIn(home, {Host(), "--headless", "--batch", "case/scan.stl", "case/job.csf"});
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_EQ(linked.err, "vuz_host: cannot write to " + caseFolder.string() + ": Too many levels of symbolic links\n");
    EXPECT_EQ(linked.out, "");
    ExpectTheUsersFilesWhole();
    fs::remove(caseFolder / ".vuz_host.lock");

    // Eight blocks of 512 bytes, room for the run's own output: a scan of 100 facets writes more.
    std::vector<host_test::Facet> strip;
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>(i);
        strip.push_back({x, 0, 0, x + 1, 0, 0, x, 1, 0});
    }
    Write(caseFolder / "scan.stl", BinaryStl(strip));
    const sHostRun limited = RunIn(home, {"/bin/sh", "-c",
                                          "ulimit -f 8; exec \"$0\" --headless --batch case/scan.stl "
                                          "case/job.csf",
                                          Host()});
    EXPECT_EQ(limited.exitCode, 1) << limited.out << limited.err;
    EXPECT_NE(limited.err.find("Error - Unable to write output file result.stl: File too large\n"), std::string::npos)
        << limited.err;
    EXPECT_NE(limited.out.find("\nErrors: 1, "), std::string::npos) << limited.out;
    EXPECT_FALSE(fs::exists(caseFolder / "result.stl"));

    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes in a folder without write permission";
    fs::permissions(caseFolder, fs::perms::owner_write, fs::perm_options::remove);
    const sHostRun readOnly = RunIn(home, {Host(), "--headless", "--batch", "case/scan.stl", "case/job.csf"});
    fs::permissions(caseFolder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readOnly.exitCode, 1);
    EXPECT_EQ(readOnly.err, "vuz_host: cannot write to " + caseFolder.string() + ": Permission denied\n");
    EXPECT_EQ(readOnly.out, "");
}

} // namespace case_doors_test
