/*
 * Turns a message into MIME text and stores it as one .eml file in an outbox folder. MailTransport
 * hands out a process-wide transport, made on first use and guarded by g_lock, and
 * SetMailTransport swaps it. With the default one a caller logs on for a non-zero session, then
 * SendMail formats through FormatMessage and Base64, makes the folders and writes the file. The
 * outbox path is worked out from the environment on each send, so a changed variable takes effect
 * with the next message.
 */
#include "platform/mapi/mail_transport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "platform/file/file_read.h"
#include "platform/file/file_write.h"

namespace platform::mapi {

namespace {

// An attachment is read whole and encoded in memory; a larger one is refused as unreadable.
constexpr std::uint64_t kMaxAttachmentBytes = std::uint64_t(256) << 20;

// Folders on the way made 0700.
bool MakeFolders(const std::string& path)
{
    // The search starts past the root slash, and a part is made only where a slash follows it, so
    // the path must end in "/" for its last folder to be made. A part that is already there
    // (EEXIST) counts as made.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

std::string Address(const std::string& recipient)
{
    return recipient.rfind("SMTP:", 0) == 0 ? recipient.substr(5) : recipient;
}

std::string Crlf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed that has its carriage return in the input stays as it is: "a\nb" becomes
        // "a\r\nb", while "a\r\nb" is unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

class OutboxTransport : public IMailTransport {
public:
    bool Load() override { return true; }
    uint32_t Logon(uint32_t, LHANDLE* session) override
    {
        if (session == nullptr)
            return MAPI_E_FAILURE;
        *session = ++m_sessions;
        return SUCCESS_SUCCESS;
    }
    uint32_t SendMail(LHANDLE session, const MapiMessage& message) override
    {
        // Logon hands out numbers from 1 up, so 0 is a session that no logon gave.
        if (session == 0)
            return MAPI_E_LOGIN_FAILURE;
        std::string text;
        // Formatting comes first, so an unreadable attachment ends the call before a folder or
        // file is made.
        if (!FormatMessage(message, &text))
            return MAPI_E_ATTACHMENT_NOT_FOUND;
        const std::string folder = OutboxFolder();
        if (!MakeFolders(folder))
            return MAPI_E_FAILURE;
        // Two messages sent within one second differ by the running count, two processes by their
        // id.
        const std::string path = folder + std::to_string(std::time(nullptr)) + "-" + std::to_string(getpid()) + "-" +
                                 std::to_string(++m_messages) + ".eml";
        // Private: a message may carry the lab's case data.
        return platform::file::WriteWholeFile(path, text, nullptr, platform::file::AtomicFile::Access::Private)
                   ? SUCCESS_SUCCESS
                   : MAPI_E_FAILURE;
    }
    uint32_t Logoff(LHANDLE) override { return SUCCESS_SUCCESS; }

private:
    std::atomic<LHANDLE> m_sessions{0};
    std::atomic<unsigned> m_messages{0};
};

std::mutex g_lock;
std::shared_ptr<IMailTransport> g_transport;

} // namespace

std::string Base64(const std::string& bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Each byte passes through uint8_t first: where char is signed, 0xFF would widen to all
        // ones and spoil the digits above it.
        const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8) |
                           static_cast<uint8_t>(bytes[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    // One byte left gives two digits and two pads: "f" is 0x66, v is 0x660000, its top six-bit
    // groups are 25 and 32, hence "Zg==".
    if (i + 1 == bytes.size()) {
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

bool FormatMessage(const MapiMessage& message, std::string* text)
{
    const std::string boundary = "=_mapi_outbox_boundary";
    std::string to;
    for (const MapiRecipDesc& r : message.recipients)
        to += (to.empty() ? "" : ", ") + ("\"" + r.name + "\" <" + Address(r.address) + ">");
    char date[64];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
    std::string out = "Date: " + std::string(date) + "\r\nTo: " + to + "\r\nSubject: " + message.subject +
                      "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + Crlf(message.noteText) + "\r\n";
    for (const MapiFileDesc& f : message.files) {
        std::string bytes;
        // *text is assigned only after the last attachment, so a failed read leaves the caller's
        // string untouched.
        if (!platform::file::ReadWholeFile(f.pathName, &bytes, kMaxAttachmentBytes))
            return false;
        const std::string name = f.fileName.empty() ? f.pathName : f.fileName;
        out += "--" + boundary + "\r\nContent-Type: application/octet-stream; name=\"" + name +
               "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" + name +
               "\"\r\n\r\n";
        const std::string encoded = Base64(bytes);
        // MIME allows at most 76 base64 characters on a line. An empty attachment adds no line at
        // all.
        for (std::size_t at = 0; at < encoded.size(); at += 76)
            out += encoded.substr(at, 76) + "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    *text = out;
    return true;
}

std::string OutboxFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is passed over as if unset, so the outbox does not depend on the
    // working folder here.
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "/tmp") + "/.local/share";
    }
    return base + "/vuz/outbox/";
}

std::shared_ptr<IMailTransport> MailTransport()
{
    std::lock_guard<std::mutex> lock(g_lock);
    // Also reached after SetMailTransport(nullptr), which is how the outbox transport comes back.
    // The returned pointer shares ownership, so a caller may go on using its transport after
    // another is installed.
    if (!g_transport)
        g_transport = std::make_shared<OutboxTransport>();
    return g_transport;
}

void SetMailTransport(std::shared_ptr<IMailTransport> transport)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_transport = std::move(transport);
}

} // namespace platform::mapi
