// Stand-in for Simple MAPI (MAPILogon, MAPISendMail, MAPILogoff loaded from "MAPI32.dll"): the
// message a program hands to the installed mail system. No mail leaves the machine: the default
// transport writes each message as an RFC 5322 file (attachments in base64) into
// $XDG_DATA_HOME/vuz/outbox/ and answers 0 (success). Tests install a transport of their own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#define PLATFORM_MAPI_API __attribute__((visibility("default")))

namespace platform::mapi {

using LHANDLE = uintptr_t;

constexpr uint32_t SUCCESS_SUCCESS = 0;
constexpr uint32_t MAPI_E_FAILURE = 2;
constexpr uint32_t MAPI_E_LOGIN_FAILURE = 3;
constexpr uint32_t MAPI_E_ATTACHMENT_NOT_FOUND = 11;
constexpr uint32_t MAPI_LOGON_UI = 0x1;
constexpr uint32_t MAPI_NEW_SESSION = 0x2;
constexpr uint32_t MAPI_TO = 1;

struct MapiRecipDesc {
    uint32_t recipClass = MAPI_TO;
    std::string name;
    std::string address; // "SMTP:" + the address
};

struct MapiFileDesc {
    int32_t position = -1;
    std::string pathName;
    std::string fileName;
};

struct MapiMessage {
    std::string subject;
    std::string noteText;
    std::vector<MapiRecipDesc> recipients;
    std::vector<MapiFileDesc> files;
};

class PLATFORM_MAPI_API IMailTransport {
public:
    virtual ~IMailTransport() = default;
    // Whether the mail library and its three entry points are there.
    virtual bool Load() = 0;
    virtual uint32_t Logon(uint32_t flags, LHANDLE* session) = 0;
    virtual uint32_t SendMail(LHANDLE session, const MapiMessage& message) = 0;
    virtual uint32_t Logoff(LHANDLE session) = 0;
};

// The transport in use; never null. Installing null puts the outbox transport back.
PLATFORM_MAPI_API std::shared_ptr<IMailTransport> MailTransport();
PLATFORM_MAPI_API void SetMailTransport(std::shared_ptr<IMailTransport> transport);

// The outbox folder of the default transport, with a trailing "/".
PLATFORM_MAPI_API std::string OutboxFolder();
// The message as the outbox file holds it (CRLF line ends); false when an attachment cannot be read.
PLATFORM_MAPI_API bool FormatMessage(const MapiMessage& message, std::string* text);
PLATFORM_MAPI_API std::string Base64(const std::string& bytes);

} // namespace platform::mapi
