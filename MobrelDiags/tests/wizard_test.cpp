/*
 * Runs the whole diagnostics program in-process, and some of its wizard pages alone, against
 * temporary folders, a test registry and simulated windows. The run tests prepare the ini file,
 * the controller home and any dialog answers first, then start the application with a command line
 * and judge it by exit code, message boxes and the files left in the results folder. The page
 * tests create a single page under a parent dialog and call its handlers directly. Application
 * settings, environment variables and the message queue are shared across the process, so the
 * fixtures set or clear the ones they depend on.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/ModeSwitches.h"
#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/Wizard/ActionDialog.h"
#include "MobrelDiags/Wizard/Pages.h"
#include "diags_fixture.h"
#include "platform/mapi/mail_transport.h"
#include "platform/registry/registry.h"
#include "platform/win/Constants.h"
#include "platform/win/win_event.h"
#include "platform/win/win_named_mutex.h"
#include "platform/win/win_test.h"
#include "platform/zip/tests/zip_entries.h"

namespace {

namespace fs = std::filesystem;
namespace pr = platform::reg;
namespace pw = platform::win;
using diags_test::ReadWhole;
using diags_test::WriteWhole;

int CountCrlf(const std::string& text)
{
    int n = 0;
    // The search resumes two characters on, past the whole pair, so each line end is counted once.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

class DiagsRun : public diags_test::DiagsFolders {
protected:
    // The base class goes first because the paths below are built from its folders. The
    // environment variables must be set before Run starts the application.
    void SetUp() override
    {
        DiagsFolders::SetUp();
        program = work / "Machines" / "Prog";
        results = program / "MobrelDiagsResults";
        setenv("MOBRELDIAGS_HOME", program.c_str(), 1);
        setenv("VUZ_SYSTEM_DRIVE", (root / "drive").c_str(), 1);
        // All three tests are switched off, so by default a run passes through the wizard without
        // starting any. Cases that need a test overwrite this file.
        WriteWhole(program / "MobrelDiags.ini",
                   "[Perform Tests]\nConnection Test=false\nMechanism Test=false\nProbe Test=false\n"
                   "[EMail]\nAddress=service@example.org\nSubject=Diagnostics\n");
        platform::test::ClearAnswers();
        platform::test::ClearMessageBoxLog();
        // Messages left in the queue by an earlier test would otherwise be handled by the next
        // run.
        pw::MSG m;
        while (pw::PeekMessage(&m, pw::PM_REMOVE)) {
        }
    }
    // Undoes what outlives the fixture: the application object's report switch, the test factory,
    // the environment and the mode flags.
    void TearDown() override
    {
        TheApp().reportProgress = false;
        SetDiagTestFactory(nullptr);
        unsetenv("MOBRELDIAGS_HOME");
        unsetenv("VUZ_SYSTEM_DRIVE");
        ModeFlags = 0;
        DiagsFolders::TearDown();
    }
    // Returns void because ASSERT_TRUE leaves its function with a plain return.
    void SetHomeDir() { ASSERT_TRUE(diags_test::SetControllerHome()); }
    // Starts and ends the application as a process would. The program name is inserted before any
    // pointer is taken, since inserting moves the strings that argv points into.
    int Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "MobrelDiags");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        TheApp().InitInstance(static_cast<int>(argv.size()), argv.data());
        // Keeps the low byte, as a process exit status does, so an exit code of -1 is seen as 255.
        return TheApp().ExitInstance() & 0xFF;
    }
    // The whole text must match; part of a message is not enough.
    bool BoxShown(const std::string& text) const
    {
        for (const auto& b : platform::test::MessageBoxLog())
            if (b.text == text)
                return true;
        return false;
    }

    fs::path program;
    fs::path results;
};

TEST_F(DiagsRun, IntegratedRunPacksTheResults)
{
    SetHomeDir();
    WriteWhole(results / "old.txt", "old");
    WriteWhole(results / "keep" / "inner.txt", "inner");
    EXPECT_EQ(Run({"/dezida"}), 0);
    // Files at the top of the results folder are cleared at the start, while subfolders and their
    // contents stay.
    EXPECT_FALSE(fs::exists(results / "old.txt"));
    EXPECT_TRUE(fs::exists(results / "keep" / "inner.txt"));
    const std::string log = ReadWhole(results / "Log.txt");
    // The match at offset 20 means that exactly twenty characters, the opening bracket included,
    // stand before the closing one.
    EXPECT_EQ(log.find("] Log Opened by :-\r\n" + LoadDiagString(1208) + "\r\n\r\n"), 20u) << log;
    EXPECT_EQ(CountCrlf(ReadWhole(results / "SupportData.txt")), 6);
    const std::set<std::string> entries = zip_test::ArchiveEntries(results / "Data.zip");
    // Comparing whole sets also shows what is absent: "keep" is packed as a bare folder entry,
    // without its inner.txt.
    EXPECT_EQ(entries, (std::set<std::string>{diags_test::ArchiveEntryOf(results / "Log.txt"),
                                              diags_test::ArchiveEntryOf(results / "SupportData.txt"),
                                              diags_test::ArchiveEntryOf(results / "keep") + "/"}));
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());
}

TEST_F(DiagsRun, OrdinaryRunTakesTheCustomerAndMailsTheArchive)
{
    SetHomeDir();
    // This setting makes the run see a mail system, which the mailing step needs.
    WriteWhole(root / "drive" / "Windows" / "Win.ini", "[Mail]\nMAPI=1\n");
    // A six-digit folder beside the program folder offers its name as a serial number, so the
    // first answer below can choose it.
    fs::create_directories(work / "Machines" / "123456");
    // The answers are queued before the run, each giving a control number and the text for it. The
    // text may contain blanks, as "1 Road" does.
    for (const char* line : {"Text 1024 123456", "Text 1025 Ann", "Text 1026 Lab", "Text 1027 1 Road", "Text 1028 UK",
                             "Text 1029 0123", "Text 1030 ann@example.org"})
        platform::test::PushAnswer(line);
    EXPECT_EQ(Run({}), 0);
    const std::string support = ReadWhole(results / "SupportData.txt");
    // Six lines more than the integrated run writes, which takes no customer data.
    EXPECT_EQ(CountCrlf(support), 12);
    EXPECT_NE(support.find("Company Address : 1 Road\r\n"), std::string::npos);
    int mails = 0;
    for (const auto& e : fs::directory_iterator(platform::mapi::OutboxFolder())) {
        (void)e;
        ++mails;
    }
    EXPECT_EQ(mails, 1);
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());
}

// Either of the two names is enough to stop a start, so each is held on its own.
TEST_F(DiagsRun, AHeldGuardEndsTheStartSilently)
{
    SetHomeDir();
    WriteWhole(results / "Log.txt", "earlier run");
    for (const char* name : {"DezidaNamedMutex", "LunderNamedMutex"}) {
        pw::NamedMutex held;
        bool existed = true;
        ASSERT_TRUE(held.Create(name, &existed));
        EXPECT_FALSE(existed);
        EXPECT_EQ(Run({"/dezida"}), 0);
        // The old log is untouched, so the guard is checked before the results folder is cleared.
        EXPECT_EQ(ReadWhole(results / "Log.txt"), "earlier run");
        EXPECT_TRUE(platform::test::MessageBoxLog().empty());
    }
}

TEST_F(DiagsRun, WithoutAControllerTheWizardEndsAtOnceAndTheRunFails)
{
    // SetHomeDir is left out on purpose: without it no controller is found.
    EXPECT_EQ(Run({"/dezida"}), 1) << "nothing was tested";
    EXPECT_TRUE(BoxShown("Unable to detect any scanning machine controller installation on this system"));
    EXPECT_FALSE(fs::exists(results / "Data.zip"));
}

TEST_F(DiagsRun, RegistrationSwitchesOnlyRegister)
{
    pr::HKEY key = nullptr;
    const char* idKey = "AppID\\{D6E8EC71-AB2B-477D-9448-5DD0A27F1BE4}";
    EXPECT_EQ(Run({"/RegServer"}), 0);
    ASSERT_EQ(pr::RegOpenKeyExA(pr::HKEY_CLASSES_ROOT, idKey, 0, pr::KEY_READ, &key), pr::ERROR_SUCCESS);
    char value[64] = {};
    uint32_t size = sizeof value;
    EXPECT_EQ(pr::RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<uint8_t*>(value), &size),
              pr::ERROR_SUCCESS);
    EXPECT_STREQ(value, "Selbrin");
    pr::RegCloseKey(key);
    EXPECT_FALSE(fs::exists(results)) << "no wizard";
    // The switch is also accepted with a dash and in small letters.
    EXPECT_EQ(Run({"-unregserver"}), 0);
    EXPECT_EQ(pr::RegOpenKeyExA(pr::HKEY_CLASSES_ROOT, idKey, 0, pr::KEY_READ, &key), pr::ERROR_FILE_NOT_FOUND);
    // This switch returns success without opening the wizard, so no results folder appears.
    EXPECT_EQ(Run({"/Embedding"}), 0);
    EXPECT_FALSE(fs::exists(results));
}

// A test that presses the wizard's Cancel as soon as it starts.
class CancellingTest : public CDiagTest {
public:
    void Start(pw::HWND w, pw::HWND p) override
    {
        wizard = w;
        page = p;
        // The message is posted, not sent, so Start returns before the wizard handles the button.
        pw::PostMessageA(w, pw::PSM_PRESSBUTTON, pw::PSBTN_CANCEL, 0);
    }
    void Begin() override {}
    void OnScannerStatus(int) override {}
};

TEST_F(DiagsRun, CancelDuringTheTestsFailsTheRun)
{
    SetHomeDir();
    WriteWhole(program / "MobrelDiags.ini", "[Perform Tests]\nConnection Test=true\n");
    // The factory ignores the number it is given and supplies the cancelling test for whatever is
    // asked.
    SetDiagTestFactory([](int) { return DiagTestPtr(new CancellingTest); });
    TheApp().reportProgress = true;
    // Capturing begins just before the run and ends right after it, so the report compared below
    // holds only what the run printed.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"/dezida"}), 255);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists(results / "Data.zip"));
    EXPECT_EQ(report, "Connection Test started\n"
                      "Verdict: FAILED (a test failed or the run was cancelled)\n"
                      "Log: " +
                          (results / "Log.txt").string() +
                          "\n"
                          "Results: " +
                          results.string() +
                          "\n"
                          "Data pack: none written\n");
}

TEST_F(DiagsRun, AThrownStepEndsTheRunInOrderAndFails)
{
    SetHomeDir();
    WriteWhole(program / "MobrelDiags.ini", "[Perform Tests]\nConnection Test=true\n");
    // The exception comes from creating the test, inside a wizard step. The run has to catch it,
    // show the box and still return exit code 1.
    SetDiagTestFactory([](int) -> DiagTestPtr { throw std::runtime_error("no test"); });
    EXPECT_EQ(Run({"/dezida"}), 1);
    EXPECT_TRUE(BoxShown("A serious error has occured. The application will now close."));
    EXPECT_NE(ReadWhole(results / "Log.txt").find("Log Opened by "), std::string::npos)
        << "the log was closed in order";
}

class DiagsPages : public diags_test::DiagsFolders {
protected:
    // The templates are registered before the parent dialog is created from one of them. The
    // folders are set by hand because these tests never start the application.
    void SetUp() override
    {
        DiagsFolders::SetUp();
        RegisterDiagsTemplates();
        TheApp().programFolder = (work / "Prog").string();
        TheApp().resultsFolder = (work / "Prog" / "MobrelDiagsResults").string();
        ASSERT_TRUE(parent.Create(CActionDialog::kTemplate, nullptr));
    }
    CActionDialog parent{"", nullptr, ""};
};

TEST_F(DiagsPages, ProgressRecordsMoveTheBars)
{
    struct Case {
        int overallFrom, overallTo, stepFrom, stepTo, seconds;
        int overallAfter, stepAfter; // once every tick has come
        bool shown;
        int ticks;
    };
    // In the first case the bars reach their ends, 50 and 100, within twelve ticks. With 0 seconds
    // nothing moves: the step bar stays at 20 and the overall bar at 10 + (50 - 10) * 20 / 100 =
    // 18. With an empty overall range the fallback position 7 is used and the step bar is hidden.
    const Case cases[] = {
        {10, 50, 0, 100, 1, 50, 100, true, 12},
        {10, 50, 20, 100, 0, 18, 20, true, 5},
        {0, 0, 0, 100, 1, 7, 0, false, 0},
    };
    CCustData record;
    for (const Case& c : cases) {
        CPageDiagProgress page(&record);
        ASSERT_TRUE(page.Create(135, parent.GetSafeHwnd()));
        page.ShowWindow(pw::SW_SHOW);
        parent.ShowWindow(pw::SW_SHOW);
        ProgressStep step;
        step.fallbackPosition = 7;
        step.label = "Moving";
        step.overallFrom = c.overallFrom;
        step.overallTo = c.overallTo;
        step.stepFrom = c.stepFrom;
        step.stepTo = c.stepTo;
        step.seconds = c.seconds;
        page.TakeProgress(step);
        // The record is marked done as soon as it has been taken, before the bars have finished
        // moving.
        EXPECT_TRUE(step.done.load());
        for (int i = 0; i < c.ticks; ++i)
            page.OnTimerTick();
        EXPECT_EQ(page.OverallPosition(), c.overallAfter) << c.overallTo << " " << c.seconds;
        EXPECT_EQ(page.StepPosition(), c.stepAfter) << c.overallTo << " " << c.seconds;
        EXPECT_EQ(page.StepShown(), c.shown);
    }
}

TEST_F(DiagsPages, NoTestsFinishAtOnce)
{
    CCustData record;
    CPageDiagProgress page(&record);
    ASSERT_TRUE(page.Create(135, parent.GetSafeHwnd()));
    EXPECT_EQ(page.RowCount(), 0);
    // With no rows to work through, activating the page must finish it at once, without leaving
    // the wizard busy.
    page.OnSetActive();
    EXPECT_FALSE(page.IsBusy());
    char text[32];
    pw::GetWindowTextA(page.GetDlgItem(1022), text, sizeof text);
    EXPECT_STREQ(text, "Finished");
}

TEST_F(DiagsPages, TheProgressListShowsItsStatusPictures)
{
    WriteWhole(work / "Prog" / "MobrelDiags.ini", "[Perform Tests]\nConnection Test=true\nProbe Test=true\n");
    CCustData record;
    CPageDiagProgress page(&record);
    ASSERT_TRUE(page.Create(135, parent.GetSafeHwnd()));
    pw::ListCtrl list(page.GetDlgItem(1015));
    // Compares addresses: the list must use the page's own image list, not a copy.
    ASSERT_EQ(list.GetImageList(pw::LVSIL_SMALL), &page.Images());
    const pw::ImageList& images = page.Images();
    EXPECT_EQ(images.GetImageCount(), 5);
    EXPECT_EQ(images.Width(), 16);
    EXPECT_EQ(images.Flags(), pw::ILC_COLOR24);
    // Waiting, running, passed, failed, not run: the bitmaps 139, 145, 138, 140, 146.
    int width = 0, height = 0;
    std::vector<uint32_t> passed;
    // The pixels are compared with the source bitmap, so pictures loaded in the wrong order would
    // be noticed even though the count is right.
    ASSERT_TRUE(pw::FindBitmap(138, &width, &height, &passed));
    EXPECT_EQ(images.Pixels(CPageDiagProgress::kPassed), passed);
    EXPECT_NE(images.Pixels(CPageDiagProgress::kFailed), passed);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemImage(0), CPageDiagProgress::kWaiting);
    EXPECT_EQ(list.GetItemImage(1), CPageDiagProgress::kWaiting);
}

TEST_F(DiagsPages, APackWithoutItsDurationStartsNoTimer)
{
    CCustData record;
    record.packed = true;
    CPageDataPack page(&record);
    ASSERT_TRUE(page.Create(147, parent.GetSafeHwnd()));
    pw::LRESULT r = 0;
    // A first parameter of 1 starts the bar with the second as its duration, and 0 sets the
    // position directly. A start with duration 0 is ignored, 40 then sets the bar to 40, and a
    // start with duration 2 runs the timer and puts the bar back to 0.
    page.OnWindowMessage(pw::WM_APP, 1, 0, &r);
    EXPECT_FALSE(page.TimerRunning());
    page.OnWindowMessage(pw::WM_APP, 0, 40, &r);
    EXPECT_EQ(page.BarPosition(), 40);
    page.OnWindowMessage(pw::WM_APP, 1, 2, &r);
    EXPECT_TRUE(page.TimerRunning());
    EXPECT_EQ(page.BarPosition(), 0);
    // The page has to fall back to shipping by file, in both the record and the buttons, when mail
    // cannot be used.
    page.OnSetActive();
    EXPECT_FALSE(page.EmailEnabled()) << "no mail system";
    EXPECT_FALSE(record.shipByEmail);
    EXPECT_EQ(pw::IsDlgButtonChecked(page.GetSafeHwnd(), CPageDataPack::kShipByFile), pw::BST_CHECKED);
    EXPECT_EQ(pw::IsDlgButtonChecked(page.GetSafeHwnd(), CPageDataPack::kShipByEmail), pw::BST_UNCHECKED);
}

TEST_F(DiagsPages, TheSerialNumbersOfTheMachinesFolderFillTheComboBox)
{
    // Only folders with six-digit names count: five and seven digits are passed over, and so is
    // the file 222222. The list comes out sorted, although 654321 is created first.
    for (const char* name : {"654321", "123456", "12345", "1234567"})
        fs::create_directories(work / name);
    WriteWhole(work / "222222", "a file, no machine");
    CCustData record;
    CPageCustData page(&record);
    ASSERT_TRUE(page.Create(146, parent.GetSafeHwnd()));
    page.OnSetActive();
    pw::ComboBox box(page.GetDlgItem(1024));
    ASSERT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetLBText(0), "123456");
    EXPECT_EQ(box.GetLBText(1), "654321");
    EXPECT_TRUE(pw::IsWindowEnabled(box.m_hWnd));

    // A known serial number is the only entry, chosen and fixed.
    record.serialNumber = "777777";
    // Activating the page again rebuilds the list, so the two earlier entries must go. The known
    // number needs no folder of its own.
    page.OnSetActive();
    ASSERT_EQ(box.GetCount(), 1);
    EXPECT_EQ(box.GetCurSel(), 0);
    EXPECT_EQ(box.GetLBText(0), "777777");
    EXPECT_FALSE(pw::IsWindowEnabled(box.m_hWnd));
}

} // namespace
