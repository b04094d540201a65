/*
 * Checks the base64 encoder and the default transport end to end, by reading back the files it
 * leaves in the outbox. Each transport test points XDG_DATA_HOME at a fresh folder named after the
 * process id and removes it at the end. That works although the transport is shared by the whole
 * process, because the outbox path is looked up anew for each message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mapi/mail_transport.h"

namespace {

namespace fs = std::filesystem;
namespace pm = platform::mapi;

TEST(MailOutbox, Base64OfEveryRemainder)
{
    // Lengths 0 to 3 cover no input, both padded endings and one full group.
    EXPECT_EQ(pm::Base64(""), "");
    EXPECT_EQ(pm::Base64("f"), "Zg==");
    EXPECT_EQ(pm::Base64("fo"), "Zm8=");
    EXPECT_EQ(pm::Base64("foo"), "Zm9v");
    // The length is given because the text holds a NUL. The byte 0xFF shows that a high bit does
    // not spread into neighbouring digits.
    EXPECT_EQ(pm::Base64(std::string("\xff\x00\x10", 3)), "/wAQ");
}

TEST(MailOutbox, TheDefaultTransportWritesOneMessageFile)
{
    const fs::path data = fs::temp_directory_path() / ("mapi_" + std::to_string(getpid()));
    // Leftovers of an aborted run with the same process id would upset the file count below.
    fs::remove_all(data);
    fs::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Four bytes make one full group and one byte over, so the encoded text must end in "==".
    std::ofstream(data / "Data.zip", std::ios::binary) << "PK\x03\x04";
    pm::MapiMessage m;
    m.subject = "Results";
    m.noteText = "line 1\nline 2\n\n";
    m.recipients.push_back({pm::MAPI_TO, "svc@example.org", "SMTP:svc@example.org"});
    m.files.push_back({-1, (data / "Data.zip").string(), "Data.zip"});
    auto transport = pm::MailTransport();
    ASSERT_TRUE(transport->Load());
    pm::LHANDLE session = 0;
    ASSERT_EQ(transport->Logon(pm::MAPI_LOGON_UI | pm::MAPI_NEW_SESSION, &session), pm::SUCCESS_SUCCESS);
    EXPECT_EQ(transport->SendMail(session, m), pm::SUCCESS_SUCCESS);
    EXPECT_EQ(transport->Logoff(session), pm::SUCCESS_SUCCESS);
    int files = 0;
    std::string text;
    // With more than one file, text would hold just the last one read; the count is checked before
    // the text counts for anything.
    for (const auto& e : fs::directory_iterator(pm::OutboxFolder())) {
        ++files;
        std::ifstream in(e.path(), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(files, 1);
    EXPECT_NE(text.find("To: \"svc@example.org\" <svc@example.org>\r\n"), std::string::npos);
    EXPECT_NE(text.find("Subject: Results\r\n"), std::string::npos);
    // The first blank line ends the part's header. The bare line feeds of noteText must come out
    // as CRLF, its empty last line included.
    EXPECT_NE(text.find("\r\n\r\nline 1\r\nline 2\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("filename=\"Data.zip\"\r\n\r\nUEsDBA==\r\n"), std::string::npos);

    // The same message with an unreadable attachment must give the attachment error, not the
    // general failure.
    m.files[0].pathName = (data / "missing.zip").string();
    EXPECT_EQ(transport->SendMail(session, m), pm::MAPI_E_ATTACHMENT_NOT_FOUND);
    fs::remove_all(data);
}

// A message may carry case data: only its owner reads it, and an attachment that is no file
// (a FIFO nobody writes) is refused at once rather than waited on.
TEST(MailOutbox, AMessageIsPrivateAndAnAttachmentMustBeAFile)
{
    const fs::path data = fs::temp_directory_path() / ("mapi_fifo_" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would hang
    // the test here.
    ASSERT_EQ(mkfifo((data / "Data.zip").c_str(), 0600), 0);
    pm::MapiMessage m;
    m.subject = "Results";
    m.recipients.push_back({pm::MAPI_TO, "svc@example.org", "SMTP:svc@example.org"});
    m.files.push_back({-1, (data / "Data.zip").string(), "Data.zip"});
    auto transport = pm::MailTransport();
    pm::LHANDLE session = 0;
    ASSERT_EQ(transport->Logon(pm::MAPI_LOGON_UI | pm::MAPI_NEW_SESSION, &session), pm::SUCCESS_SUCCESS);
    EXPECT_EQ(transport->SendMail(session, m), pm::MAPI_E_ATTACHMENT_NOT_FOUND);

    // Without the attachment the same message goes through, which shows that the refusal came from
    // the FIFO alone.
    m.files.clear();
    ASSERT_EQ(transport->SendMail(session, m), pm::SUCCESS_SUCCESS);
    std::vector<fs::path> sent(fs::directory_iterator(pm::OutboxFolder()), fs::directory_iterator());
    ASSERT_EQ(sent.size(), 1u); // no temporary beside it
    // Masking with perms::all leaves the permission bits, which must be exactly 0600.
    EXPECT_EQ(fs::status(sent[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    fs::remove_all(data);
}

} // namespace
