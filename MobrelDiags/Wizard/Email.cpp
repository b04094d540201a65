#include "MobrelDiags/Wizard/Email.h"

#include "MobrelDiags/DiagsApp.h"
#include "platform/ini/ini_file.h"
#include "platform/mapi/mail_transport.h"
#include "platform/sys/system_drive.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace pm = platform::mapi;

namespace {

constexpr const char* kSentinel = "DEFAULT INI VALUE";

bool IsAtomChar(char c)
{
    static constexpr char kSigns[] = "!#$%&'*+-/=?^_`{|}~";
    return std::isalnum(static_cast<unsigned char>(c)) || (c != '\0' && std::strchr(kSigns, c) != nullptr);
}

// Dot-separated runs of characters that pass, none empty.
template <typename Pass>
bool DotSeparated(const std::string& text, Pass pass)
{
    if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string::npos)
        return false;
    return std::all_of(text.begin(), text.end(), [&](char c) { return c == '.' || pass(c); });
}

bool Send(const CCustData& record)
{
    const std::string ini = TheApp().IniPath();
    std::string address;
    std::string subject;
    CDiagsApp::ReadIniString("EMail", "Address", address, ini);
    CDiagsApp::ReadIniString("EMail", "Subject", subject, ini);
    if (!IsOneEmailAddress(address)) {
        // Anything but one plain address would add recipients or header lines to the mail.
        DiagLog("EMail", "Address=" + address + " of " + ini + " is not one e-mail address; nothing was sent");
        platform::win::MessageBoxA(nullptr, kBadAddressText, "MobrelDiags", platform::win::MB_OK);
        return false;
    }
    const std::shared_ptr<pm::IMailTransport> mail = pm::MailTransport();
    if (!mail->Load())
        return false;
    pm::LHANDLE session = 0;
    if (mail->Logon(pm::MAPI_LOGON_UI | pm::MAPI_NEW_SESSION, &session) != pm::SUCCESS_SUCCESS)
        return false;
    pm::MapiMessage message;
    message.subject = subject;
    message.noteText = EmailNoteText(record);
    message.recipients.push_back({pm::MAPI_TO, address, "SMTP:" + address});
    message.files.push_back({-1, record.dataFile, AttachmentName(record.dataFile)});
    const bool sent = mail->SendMail(session, message) == pm::SUCCESS_SUCCESS;
    mail->Logoff(session);
    return sent;
}

} // namespace

bool IsEmailAvailable()
{
    std::string folder = platform::sys::WindowsDir();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    char value[260];
    platform::ini::GetPrivateProfileStringA("Mail", "MAPI", kSentinel, value, sizeof value,
                                            (folder + "Win.ini").c_str());
    return std::string(value) != kSentinel && value[0] != '\0';
}

bool IsOneEmailAddress(const std::string& address)
{
    const std::size_t at = address.find('@');
    if (address.size() > 254 || at == std::string::npos || address.find('@', at + 1) != std::string::npos)
        return false;
    const std::string local = address.substr(0, at);
    const std::string domain = address.substr(at + 1);
    if (local.size() > 64 || !DotSeparated(local, IsAtomChar) || domain.find('.') == std::string::npos)
        return false;
    const bool labelChars = DotSeparated(
        domain, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
    // No label starts or ends with a hyphen.
    return labelChars && domain.front() != '-' && domain.back() != '-' && domain.find("-.") == std::string::npos &&
           domain.find(".-") == std::string::npos;
}

std::string AttachmentName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string EmailNoteText(const CCustData& r)
{
    return "Scanner Serial Number : " + r.serialNumber + "\nContact Name : " + r.contactName +
           "\nCompany Name : " + r.companyName + "\nCompany Address : " + r.companyAddress +
           "\nCountry : " + r.country + "\nTelephone : " + r.telephone + "\nEMail : " + r.email +
           "\nSoftware Path : " + r.machinesFolder + "\n\n";
}

void SendDataByEmail(CCustData& record)
{
    if (!record.shipByEmail)
        return;
    bool sent = false;
    try {
        sent = Send(record);
    } catch (...) {
        sent = false;
    }
    record.mailSent = sent;
    if (!sent)
        platform::win::MessageBoxA(nullptr,
                                   "Unable to use installed email system please re-run the wizard\n and select to "
                                   "\"Ship By File\".",
                                   "MobrelDiags", platform::win::MB_OK);
}
