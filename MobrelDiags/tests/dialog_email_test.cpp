#include <gtest/gtest.h>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/Wizard/ActionDialog.h"
#include "MobrelDiags/Wizard/Email.h"
#include "diags_fixture.h"
#include "platform/mapi/mail_transport.h"
#include "platform/win/Constants.h"
#include "platform/win/win_event.h"
#include "platform/win/win_test.h"

namespace {

namespace fs = std::filesystem;
namespace pm = platform::mapi;
namespace pw = platform::win;

struct ActionCase {
    const char* left;
    const char* middle;
    const char* right;
    const char* answer; // null: none scripted
    int result;
};

TEST(DiagsActionDialog, ButtonsAnswerByTheirNumbers)
{
    const ActionCase cases[] = {
        {"", "OK", "", "OK", 2},    {"", "OK", "", nullptr, 2},    {"No", "", "Yes", "Yes", 1},
        {"No", "", "Yes", "No", 3}, {"No", "", "Yes", nullptr, 3}, {"No", "", "Yes", "Cancel", -1},
        {"", "OK", "", "Yes", -1},  {"", "", "", nullptr, -1},
    };
    for (const ActionCase& c : cases) {
        platform::test::ClearAnswers();
        platform::test::ClearMessageBoxLog();
        if (c.answer != nullptr)
            platform::test::PushAnswer(c.answer);
        CActionDialog dialog("Title", nullptr, "Text");
        dialog.SetLeftButton(c.left);
        dialog.SetMiddleButton(c.middle);
        dialog.SetRightButton(c.right);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.left << c.middle << c.right << (c.answer ? c.answer : "-");
        EXPECT_EQ(dialog.GetResult(), c.result);
        ASSERT_EQ(platform::test::MessageBoxLog().size(), 1u);
        EXPECT_EQ(platform::test::MessageBoxLog()[0].caption, "Title");
    }
}

TEST(DiagsActionDialog, LabelledButtonsShowAndEscapeCloses)
{
    for (bool labelled : {false, true}) {
        CActionDialog dialog("Title", nullptr, "Line 1\r\nLine 2");
        if (labelled) {
            dialog.SetLeftButton("No");
            dialog.SetRightButton("Maybe");
            dialog.SetRightButton("Yes");
        }
        RegisterDiagsTemplates();
        ASSERT_TRUE(dialog.Create(CActionDialog::kTemplate, nullptr));
        dialog.ShowWindow(pw::SW_SHOW);
        char text[64];
        pw::GetWindowTextA(dialog.GetDlgItem(CActionDialog::kTextEdit), text, sizeof text);
        EXPECT_STREQ(text, "Line 1\r\nLine 2");
        EXPECT_EQ(pw::IsWindowVisible(dialog.GetDlgItem(CActionDialog::kRightButton)), labelled);
        EXPECT_FALSE(pw::IsWindowVisible(dialog.GetDlgItem(CActionDialog::kMiddleButton)));
        if (labelled) {
            pw::GetWindowTextA(dialog.GetDlgItem(CActionDialog::kRightButton), text, sizeof text);
            EXPECT_STREQ(text, "Yes") << "a later label replaces the earlier";
        }
        pw::SendMessageA(dialog.GetSafeHwnd(), pw::WM_KEYDOWN, pw::VK_ESCAPE, 0);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
        EXPECT_EQ(dialog.GetResult(), -1);
    }
}

// A mail system that records what it is handed and can refuse.
class RecordingMail : public pm::IMailTransport {
public:
    bool load = true;
    uint32_t logonResult = pm::SUCCESS_SUCCESS;
    uint32_t sendResult = pm::SUCCESS_SUCCESS;
    uint32_t logonFlags = 0;
    int sends = 0;
    int logoffs = 0;
    pm::MapiMessage message;

    bool Load() override { return load; }
    uint32_t Logon(uint32_t flags, pm::LHANDLE* session) override
    {
        logonFlags = flags;
        *session = 7;
        return logonResult;
    }
    uint32_t SendMail(pm::LHANDLE session, const pm::MapiMessage& m) override
    {
        EXPECT_EQ(session, 7u);
        ++sends;
        message = m;
        return sendResult;
    }
    uint32_t Logoff(pm::LHANDLE) override
    {
        ++logoffs;
        return 0;
    }
};

class DiagsEmail : public diags_test::DiagsFolders {
protected:
    void SetUp() override
    {
        DiagsFolders::SetUp();
        setenv("VUZ_SYSTEM_DRIVE", (root / "drive").c_str(), 1);
        TheApp().programFolder = (work / "Prog").string();
        diags_test::WriteWhole(TheApp().IniPath(), "[EMail]\nAddress=service@example.org\nSubject=Diagnostics\n");
        record.dataFile = (work / "Prog" / "Data.zip").string();
        record.serialNumber = "123456";
        record.contactName = "Ann";
        record.companyName = "Lab";
        record.companyAddress = "1 Road";
        record.country = "UK";
        record.telephone = "0123";
        record.email = "ann@example.org";
        record.machinesFolder = work.string();
        mail = std::make_shared<RecordingMail>();
        pm::SetMailTransport(mail);
        platform::test::ClearMessageBoxLog();
    }
    void TearDown() override
    {
        pm::SetMailTransport(nullptr);
        unsetenv("VUZ_SYSTEM_DRIVE");
        DiagsFolders::TearDown();
    }
    CCustData record;
    std::shared_ptr<RecordingMail> mail;
};

TEST_F(DiagsEmail, AMailSystemIsAnyMapiValue)
{
    const fs::path winIni = root / "drive" / "Windows" / "Win.ini";
    EXPECT_FALSE(IsEmailAvailable());
    diags_test::WriteWhole(winIni, "[Mail]\nMAPI=0\n");
    EXPECT_TRUE(IsEmailAvailable());
    diags_test::WriteWhole(winIni, "[Mail]\nMAPI=\n");
    EXPECT_FALSE(IsEmailAvailable());
    diags_test::WriteWhole(winIni, "[Mail]\nOther=1\n");
    EXPECT_FALSE(IsEmailAvailable());
}

TEST_F(DiagsEmail, TheMessageCarriesTheRecordAndTheArchive)
{
    SendDataByEmail(record);
    EXPECT_TRUE(record.mailSent);
    EXPECT_EQ(mail->logonFlags, 3u);
    EXPECT_EQ(mail->logoffs, 1);
    ASSERT_EQ(mail->message.recipients.size(), 1u);
    EXPECT_EQ(mail->message.recipients[0].name, "service@example.org");
    EXPECT_EQ(mail->message.recipients[0].address, "SMTP:service@example.org");
    EXPECT_EQ(mail->message.subject, "Diagnostics");
    ASSERT_EQ(mail->message.files.size(), 1u);
    EXPECT_EQ(mail->message.files[0].fileName, "Data.zip");
    EXPECT_EQ(mail->message.files[0].position, -1);
    EXPECT_EQ(mail->message.noteText,
              "Scanner Serial Number : 123456\nContact Name : Ann\nCompany Name : Lab\nCompany Address : 1 Road\n"
              "Country : UK\nTelephone : 0123\nEMail : ann@example.org\nSoftware Path : " +
                  work.string() + "\n\n");
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());
    EXPECT_EQ(AttachmentName("Data.zip"), "Data.zip");
}

TEST_F(DiagsEmail, RefusalsLeaveTheMailUnsentAndSaySo)
{
    const char* box = "Unable to use installed email system please re-run the wizard\n and select to \"Ship By File\".";
    for (int way = 0; way < 3; ++way) {
        mail->load = way != 0;
        mail->logonResult = way == 1 ? pm::MAPI_E_LOGIN_FAILURE : pm::SUCCESS_SUCCESS;
        mail->sendResult = way == 2 ? pm::MAPI_E_FAILURE : pm::SUCCESS_SUCCESS;
        platform::test::ClearMessageBoxLog();
        record.mailSent = true;
        SendDataByEmail(record);
        EXPECT_FALSE(record.mailSent) << way;
        ASSERT_EQ(platform::test::MessageBoxLog().size(), 1u);
        EXPECT_EQ(platform::test::MessageBoxLog()[0].text, box);
    }
    EXPECT_EQ(mail->sends, 1) << "only the last way got as far as sending";
    record.shipByEmail = false;
    record.mailSent = false;
    platform::test::ClearMessageBoxLog();
    SendDataByEmail(record);
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());
}

TEST_F(DiagsEmail, AnAddressThatIsNotOnePlainAddressSendsNothing)
{
    const char* box = "Unable to use installed email system please re-run the wizard\n and select to \"Ship By File\".";
    const char* hostile[] = {"a@x.org>, <b@y.org",
                             "a@x.org,b@y.org",
                             "a@x.org;b@y.org",
                             "<a@x.org>",
                             "Ann <a@x.org>",
                             "a b@x.org",
                             "a@x.org b@y.org",
                             "a@b@x.org",
                             "a@x.org\rBcc: b@y.org",
                             "\"a\"@x.org",
                             "",
                             "a@",
                             "@x.org",
                             "a@org",
                             "a..b@x.org",
                             "a@-x.org",
                             "a@x..org"};
    for (const char* address : hostile) {
        SCOPED_TRACE(address);
        diags_test::WriteWhole(TheApp().IniPath(), std::string("[EMail]\nAddress=") + address + "\nSubject=S\n");
        platform::test::ClearMessageBoxLog();
        mail->logonFlags = 0;
        mail->sends = 0;
        record.mailSent = true;
        SendDataByEmail(record);
        EXPECT_FALSE(record.mailSent);
        EXPECT_EQ(mail->logonFlags, 0u) << "no logon";
        EXPECT_EQ(mail->sends, 0);
        ASSERT_EQ(platform::test::MessageBoxLog().size(), 2u);
        EXPECT_EQ(platform::test::MessageBoxLog()[0].text, kBadAddressText);
        EXPECT_EQ(platform::test::MessageBoxLog()[1].text, box);
    }
    // Line breaks cannot come through the ini reader; the check refuses them all the same.
    for (const char* address : {"a@x.org\nBcc: b@y.org", "a@x.org\r\n", "a@x.org\n"})
        EXPECT_FALSE(IsOneEmailAddress(address)) << address;
    EXPECT_FALSE(IsOneEmailAddress(std::string("a@x.org\0b@y.org", 15))) << "a NUL";
    for (const char* address : {"service@example.org", "first.last+diags@mail.example.co.uk", "a_b-c@x-y.org"})
        EXPECT_TRUE(IsOneEmailAddress(address)) << address;
}

TEST_F(DiagsEmail, TheDefaultMailGoesToTheOutbox)
{
    pm::SetMailTransport(nullptr);
    diags_test::WriteWhole(record.dataFile, "PK");
    SendDataByEmail(record);
    EXPECT_TRUE(record.mailSent);
    int files = 0;
    for (const auto& e : fs::directory_iterator(pm::OutboxFolder())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

} // namespace
