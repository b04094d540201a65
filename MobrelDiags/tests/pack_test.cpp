/*
 * Runs CThreadFilePack over a scratch folder tree and checks what reaches the results folder, the
 * log, the customer record and Data.zip. The fixture points the shared application object at a
 * program folder and one machine folder beside it; a test then writes the ini lists and the source
 * files, calls Pack() and reads the outcome from disk. Pack() returns after the thread has
 * reported its end, so the checks see finished files. The mode flags, the page recorder, the
 * record and the log outlast a single pack, and tests that pack more than once reset what they
 * need between runs.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <set>
#include <thread>

#include "MobrelDiags/ModeSwitches.h"
#include "MobrelDiags/Threads/ThreadFilePack.h"
#include "page_fixture.h"
#include "platform/zip/tests/zip_entries.h"

namespace {

namespace fs = std::filesystem;
using diags_test::PageRecord;
using diags_test::PageRecorder;
using diags_test::ReadWhole;
using diags_test::WriteWhole;

// A name with a NUL inside, as a controller might report it.
std::string WithNul(const std::string& before, const std::string& after) { return before + '\0' + after; }

// Counts line ends, not lines: "a\r\nb" gives 1, and a bare "\n" is not counted. The search
// resumes two characters on, past the pair just found.
int CountLines(const std::string& text)
{
    int lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

class DiagsPack : public diags_test::DiagsPage {
protected:
    void SetUp() override
    {
        DiagsPage::SetUp();
        // Has to be set again after each Reset() of the recorder, as the tests that pack several
        // times do.
        PageRecorder::Get().SetPackPage(true);
        machines = work / "Machines";
        machine = machines / "123456";
        fs::create_directories(machine);
        CDiagsApp& app = TheApp();
        // The program folder lies beside the machine folder, and the results lie inside it. The
        // paths with ".." in the tests depend on this nesting.
        app.programFolder = (machines / "Prog").string();
        app.controllerFolder = "/opt/controller";
        app.resultsFolder = app.programFolder + "/MobrelDiagsResults";
        // The application object is shared, and the test for public mode fills this in.
        app.logFolder.clear();
        // Also creates the program folder above it, and must come before the log is opened inside.
        fs::create_directories(app.resultsFolder);
        OpenLog(Results() / "Log.txt");
        // The machines folder and the serial number together name the folder that the machine and
        // stylus files are taken from.
        record.machinesFolder = machines.string();
        record.serialNumber = "123456";
        record.controllerVersion = "4.1";
        record.configVersion = "7";
        ModeFlags = 0;
    }
    void TearDown() override
    {
        ModeFlags = 0;
        DiagsPage::TearDown();
    }
    void Ini(const std::string& text) { WriteWhole(TheApp().IniPath(), text); }
    fs::path Results() const { return TheApp().resultsFolder; }
    // Runs one pack to its end, as the page does.
    void Pack()
    {
        // The thread is created suspended so that it has its page and record before it runs. It
        // fills in the record through the pointer, so the record must outlive the pack. A failed
        // ASSERT leaves only this function, and the calling test carries on with its own checks.
        CThreadFilePack pack;
        pack.SetTarget(Page(), &record);
        ASSERT_TRUE(pack.CreateSuspended());
        pack.Resume();
        pack.Post(0, 0);
        ASSERT_TRUE(PageRecorder::Get().WaitEnded());
        pack.StopFromPage();
    }

    fs::path machines;
    fs::path machine;
    CCustData record;
};

TEST_F(DiagsPack, CopiesTheListedFilesAndRefusesToLeaveTheResults)
{
    // The Mac list is read from the machine folder and the System list from the program folder.
    // Each list is numbered from 1 and ends at the first key that is absent or empty, so d.cfg and
    // never.txt must stay behind although both files exist.
    Ini("[Data Pack Mac]\nFile 1=a.cfg\nFile 2=sub/b.cfg\nFile 4=d.cfg\n"
        "[Data Pack System]\nFile 1=../escape.txt\nFile 2=missing.txt\nFile 3=\nFile 4=never.txt\n");
    WriteWhole(machine / "a.cfg", "A");
    WriteWhole(machine / "sub" / "b.cfg", "B");
    WriteWhole(machine / "d.cfg", "D");
    WriteWhole(fs::path(TheApp().programFolder) / "../escape.txt", "outside");
    WriteWhole(fs::path(TheApp().programFolder) / "never.txt", "N");
    // The copy of "../escape.txt" would land one level above the results, exactly here. The
    // different content shows whether it was overwritten.
    WriteWhole(fs::path(TheApp().programFolder) / "escape.txt", "kept");
    // Made beforehand, so the copy of sub/b.cfg does not depend on the pack creating the folder.
    fs::create_directories(Results() / "sub");
    Pack();
    EXPECT_EQ(ReadWhole(Results() / "a.cfg"), "A");
    EXPECT_EQ(ReadWhole(Results() / "sub" / "b.cfg"), "B");
    EXPECT_FALSE(fs::exists(Results() / "d.cfg")) << "the list ends at the absent key 3";
    EXPECT_FALSE(fs::exists(Results() / "never.txt")) << "the list ends at the empty key 3";
    EXPECT_EQ(ReadWhole(fs::path(TheApp().programFolder) / "escape.txt"), "kept");
    const std::string log = LogText();
    EXPECT_NE(log.find("Data Pack:-\r\nNot packed: " + TheApp().programFolder + "/../escape.txt\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("Not packed: " + TheApp().programFolder + "/missing.txt\r\n"), std::string::npos);
    // Entries that are refused or not found are logged and skipped; they do not fail the pack.
    EXPECT_TRUE(record.packed);
    EXPECT_EQ(record.dataFile, (Results() / "Data.zip").string());
}

TEST_F(DiagsPack, StylusFilesAndTheNewestLog)
{
    // A stylus entry is a stem and not a file name: S1 brings S1.stc, each S1_*.res and one
    // S1_*.log.
    Ini("[Data Pack Styli]\nFile 1=S1\n");
    WriteWhole(machine / "S1.stc", "stc");
    WriteWhole(machine / "S1_a.res", "r1");
    WriteWhole(machine / "S1_b.res", "r2");
    WriteWhole(machine / "S1_old.log", "old");
    // Keeps the two write times apart, so that "newest" has a clear answer on file systems with
    // coarse time stamps.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    WriteWhole(machine / "S1_new.log", "new");
    WriteWhole(machine / "S2_x.res", "other stylus");
    Pack();
    EXPECT_TRUE(fs::exists(Results() / "S1.stc"));
    EXPECT_TRUE(fs::exists(Results() / "S1_a.res"));
    EXPECT_TRUE(fs::exists(Results() / "S1_b.res"));
    EXPECT_FALSE(fs::exists(Results() / "S2_x.res"));
    EXPECT_TRUE(fs::exists(Results() / "S1_new.log"));
    EXPECT_FALSE(fs::exists(Results() / "S1_old.log"));
}

TEST_F(DiagsPack, AnEmptyFirstLogGivesWayToTheSecond)
{
    Ini("[Data Pack Styli]\nFile 1=S1\n");
    WriteWhole(machine / "S1_p.log", "p");
    WriteWhole(machine / "S1_q.log", "q");
    std::vector<fs::path> order;
    // The order of a directory listing is unspecified, so the test reads it instead of assuming
    // that p comes before q.
    for (const auto& e : fs::directory_iterator(machine))
        order.push_back(e.path());
    // The first listed becomes the newest, and empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    fs::remove(order[0]);
    WriteWhole(order[0], "");
    std::vector<fs::path> again;
    // Re-creating a file can move it in the listing. The case needs the empty file to be both
    // first and newest, so any other order skips the test.
    for (const auto& e : fs::directory_iterator(machine))
        again.push_back(e.path());
    if (again != order)
        GTEST_SKIP() << "this file system lists a re-created file elsewhere";
    Pack();
    // The newest log is empty, so the older one with content must be taken instead.
    EXPECT_TRUE(fs::exists(Results() / order[1].filename()));
    EXPECT_FALSE(fs::exists(Results() / order[0].filename()));
}

TEST_F(DiagsPack, SupportDataLinesAndTheProgramVersion)
{
    Ini("[Application]\nProgram Name=VXUSB.exe\n[EMail]\nPack Time=12\n");
    WriteWhole(fs::path(TheApp().programFolder) / "VXUSB.exe", "program");
    // The version is read from a file beside the program, and its line end must not reach the
    // support data.
    WriteWhole(fs::path(TheApp().programFolder) / "VXUSB.exe.version", "2.3.1\n");
    record.contactName = "Ann";
    record.email = "ann@example.org";
    Pack();
    const std::string support = ReadWhole(Results() / "SupportData.txt");
    EXPECT_EQ(CountLines(support), 12);
    EXPECT_EQ(support.rfind("Software Path : " + TheApp().programFolder +
                                "\r\nController Path : /opt/controller\r\n"
                                "VXUSB.exe Version : 2.3.1\r\nVexmar Controller Version : 4.1\r\n"
                                "Vexmar Controller Configuration Version : 7\r\nScanner Serial Number : 123456\r\n"
                                "Contact Name : Ann\r\n",
                            0),
              0u)
        << support;
    EXPECT_NE(support.find("EMail : ann@example.org\r\n"), std::string::npos);
    const std::vector<PageRecord> records = PageRecorder::Get().Records();
    // Guards the fixed positions read below: the first two records and the last two.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().code, 1u);
    // The first record carries the Pack Time from the ini, 12.
    EXPECT_EQ(records.front().value, 12);
    EXPECT_EQ(records[1].code, 2u);
    EXPECT_EQ(records[1].text, (Results() / "SupportData.txt").string());
    EXPECT_EQ(records[records.size() - 2].code, 0u);
    // Progress has to reach 100 before the closing record, whose value of 1 goes with a pack that
    // succeeded.
    EXPECT_EQ(records[records.size() - 2].value, 100);
    EXPECT_EQ(records.back().value, 1);

    fs::remove(fs::path(TheApp().programFolder) / "VXUSB.exe.version");
    ModeFlags = ModeDezida;
    // Clears the records of the first pack, so that the wait in Pack() concerns the second one.
    PageRecorder::Get().Reset();
    PageRecorder::Get().SetPackPage(true);
    record.packed = false;
    Pack();
    const std::string dezida = ReadWhole(Results() / "SupportData.txt");
    // This mode writes 6 lines instead of 12. The version line stays even when the version file is
    // gone, with nothing after the colon.
    EXPECT_EQ(CountLines(dezida), 6);
    EXPECT_NE(dezida.find("\r\nVXUSB.exe Version : \r\n"), std::string::npos);
}

TEST_F(DiagsPack, TheArchiveHoldsTheResultsButNeverItself)
{
    // An archive left by an earlier pack lies among the files to be packed and must not become an
    // entry of the new one.
    WriteWhole(Results() / "Data.zip", "an old archive");
    WriteWhole(Results() / "results", "calibration");
    fs::create_directories(Results() / "sub");
    Pack();
    const std::set<std::string> entries = zip_test::ArchiveEntries(Results() / "Data.zip");
    // The whole set is compared, so an extra entry fails as well. A folder without files still
    // gets an entry, marked by a trailing slash.
    const std::set<std::string> expected = {
        diags_test::ArchiveEntryOf(Results() / "Log.txt"), diags_test::ArchiveEntryOf(Results() / "SupportData.txt"),
        diags_test::ArchiveEntryOf(Results() / "results"), diags_test::ArchiveEntryOf(Results() / "sub") + "/"};
    EXPECT_EQ(entries, expected);
}

TEST_F(DiagsPack, TheLogFolderJoinsTheArchiveInPublicMode)
{
    const fs::path logFolder = work / "drive" / "Users/Public/Tavimore/Dezida/Log";
    TheApp().logFolder = logFolder.string();
    // The results folder lies inside the log folder, so its files could be reached by two ways.
    // Results() reads the setting at each call and follows this change.
    TheApp().resultsFolder = (logFolder / "MobrelDiagsResults").string();
    fs::create_directories(Results());
    WriteWhole(logFolder / "Scan.log", "scan");
    WriteWhole(Results() / "results", "r");
    ModeFlags = ModeDezida2;
    Pack();
    const std::set<std::string> entries = zip_test::ArchiveEntries(Results() / "Data.zip");
    EXPECT_EQ(entries.count(diags_test::ArchiveEntryOf(logFolder / "Scan.log")), 1u);
    EXPECT_EQ(entries.count(diags_test::ArchiveEntryOf(Results() / "results")), 1u);
    // The results folder gets no folder entry of its own, though the files in it are packed.
    EXPECT_EQ(entries.count(diags_test::ArchiveEntryOf(Results()) + "/"), 0u);
}

// Names typed on the customer page, reported by the controller or read from the ini pick one
// machine folder and the stylus files in it; a name with a folder in it reaches nothing.
TEST_F(DiagsPack, ASerialNumberOrStylusNameWithAFolderInItCopiesNothing)
{
    const fs::path outside = work / "Outside";
    // The names match what the two lists ask for, so any file taken from this folder would show up
    // in the results.
    for (const char* name : {"a.cfg", "S1.stc", "S1_x.res", "S1_y.log"})
        WriteWhole(outside / name, "outside");
    WriteWhole(machine / "a.cfg", "A");
    Ini("[Data Pack Mac]\nFile 1=a.cfg\n[Data Pack Styli]\nFile 1=S1\n");
    const std::string outsideName = outside.string();
    // Covers a parent folder, an absolute path, a drive prefix, backslashes, a NUL before the path
    // and an empty name. Those with a backslash or drive prefix are refused even where the file
    // system takes them as plain names.
    const std::string serials[] = {"../Outside",
                                   "..",
                                   "123456/../../Outside",
                                   outsideName,
                                   "C:Outside",
                                   "123456\\..\\..\\Outside",
                                   WithNul("123456", "/../../Outside"),
                                   ""};
    for (const std::string& serial : serials) {
        SCOPED_TRACE(serial);
        // A fresh log for each name, so that a line from an earlier round cannot satisfy the
        // search.
        OpenLog(Results() / "Log.txt");
        record.serialNumber = serial;
        record.packed = false;
        PageRecorder::Get().Reset();
        PageRecorder::Get().SetPackPage(true);
        Pack();
        for (const char* name : {"a.cfg", "S1.stc", "S1_x.res", "S1_y.log"})
            EXPECT_FALSE(fs::exists(Results() / name)) << name;
        // The name with a NUL is left out of the log check; for it only the absence of copies is
        // tested.
        if (serial.find('\0') == std::string::npos) {
            EXPECT_NE(LogText().find("Not packed: " + machines.string() + "/" + serial + " (invalid parameter)\r\n"),
                      std::string::npos);
        }
        EXPECT_TRUE(record.packed);
    }

    // Back to a valid machine folder, so that only the stylus name can cause the refusal.
    record.serialNumber = "123456";
    const std::string styli[] = {"../../Outside/S1",  "..",  "sub/S1", "..\\..\\Outside\\S1",
                                 outsideName + "/S1", "C:S1"};
    for (const std::string& stylus : styli) {
        SCOPED_TRACE(stylus);
        fs::remove(Results() / "a.cfg");
        OpenLog(Results() / "Log.txt");
        Ini("[Data Pack Styli]\nFile 1=" + stylus + "\n");
        record.packed = false;
        PageRecorder::Get().Reset();
        PageRecorder::Get().SetPackPage(true);
        Pack();
        for (const char* name : {"S1.stc", "S1_x.res", "S1_y.log"})
            EXPECT_FALSE(fs::exists(Results() / name)) << name;
        const std::string log = LogText();
        EXPECT_NE(log.find("Not packed: " + machine.string() + "/" + stylus + " (invalid parameter)\r\n"),
                  std::string::npos)
            << log;
    }
}

// A link in the results folder neither takes a copy out of it nor brings a file from outside
// into the archive; the archive names nothing of the folders above the pack's own.
TEST_F(DiagsPack, LinksStayInsideTheResultsAndEntriesNameNoHomeFolder)
{
    const fs::path outside = work / "Outside";
    WriteWhole(outside / "victim.cfg", "victim");
    WriteWhole(outside / "secret.txt", "secret");
    WriteWhole(machine / "a.cfg", "A");
    WriteWhole(Results() / "inner.txt", "inner");
    // Stands where the copy of a.cfg is to go. A copy that followed the link would overwrite
    // victim.cfg outside the results.
    fs::create_symlink(outside / "victim.cfg", Results() / "a.cfg");
    fs::create_symlink(outside / "secret.txt", Results() / "secret.txt");
    fs::create_directory_symlink(outside, Results() / "outdir");
    // Points to a file within the results, so this link is allowed and gets an entry like a plain
    // file.
    fs::create_symlink(Results() / "inner.txt", Results() / "inner_link.txt");
    // Where a backslash is an ordinary character this is a single file in the results, but an
    // unpacker elsewhere could take the name for a path that leads upwards.
    WriteWhole(Results() / "sub\\..\\..\\evil.txt", "a name an unpacker reads as a path");
    Ini("[Data Pack Mac]\nFile 1=a.cfg\n");
    Pack();
    EXPECT_EQ(ReadWhole(outside / "victim.cfg"), "victim");
    const std::set<std::string> entries = zip_test::ArchiveEntries(Results() / "Data.zip");
    // Entry names begin at the results folder's own name, with none of the scratch folders above
    // it.
    const std::set<std::string> expected = {"MobrelDiagsResults/Log.txt", "MobrelDiagsResults/SupportData.txt",
                                            "MobrelDiagsResults/inner.txt", "MobrelDiagsResults/inner_link.txt"};
    EXPECT_EQ(entries, expected);
    const std::string log = LogText();
    for (const char* name : {"secret.txt", "outdir", "a.cfg", "sub\\..\\..\\evil.txt"})
        EXPECT_NE(log.find("Not packed: " + (Results() / name).string() + "\r\n"), std::string::npos) << name;
    // a.cfg is logged twice under different paths: here as the source that was not copied, and
    // above as the link that was not archived.
    EXPECT_NE(log.find("Not packed: " + (machine / "a.cfg").string() + "\r\n"), std::string::npos);
}

TEST_F(DiagsPack, AnUnwritableSupportFileIsReportedAndThePackGoesOn)
{
    // A folder under the file's name makes opening it for writing fail.
    fs::create_directories(Results() / "SupportData.txt");
    // Emptied first, so that the single box counted below belongs to this pack.
    platform::test::ClearMessageBoxLog();
    Pack();
    const auto boxes = platform::test::MessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error :- Unable to open data file");
    EXPECT_TRUE(record.packed);
    EXPECT_TRUE(fs::exists(Results() / "Data.zip"));
}

// An archive that cannot be put in place fails the pack, says why in the log and leaves what
// stood under the name and no temporary beside it.
TEST_F(DiagsPack, AnArchiveThatCannotBeReplacedFailsThePackAndKeepsTheOld)
{
    // Makes Data.zip a folder with a file in it, which a finished archive cannot replace.
    WriteWhole(Results() / "Data.zip" / "kept", "old");
    Pack();
    EXPECT_FALSE(record.packed);
    EXPECT_EQ(ReadWhole(Results() / "Data.zip" / "kept"), "old");
    for (const auto& entry : fs::directory_iterator(Results())) {
        const std::string name = entry.path().filename().string();
        // Passes the old name itself and any name that does not start with it; something like
        // "Data.zip" with a suffix would be a leftover temporary.
        EXPECT_TRUE(name == "Data.zip" || name.rfind("Data.zip", 0) != 0) << name;
    }
    // The log is still open, so its buffered lines must be written out before the file is read.
    TheApp().log->Flush();
    const std::string log = ReadWhole(Results() / "Log.txt");
    // Matches only the start of the reason, so the rest of its wording may vary.
    EXPECT_NE(log.find("Not packed: " + (Results() / "Data.zip").string() + " (cannot"), std::string::npos) << log;
}

} // namespace
