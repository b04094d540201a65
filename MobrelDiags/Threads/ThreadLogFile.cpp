#include "MobrelDiags/Threads/ThreadLogFile.h"

#include "platform/file/file_write.h"

#include <cstdio>
#include <ctime>

#include "platform/win/win_thread.h"

namespace {

enum LogCode : uintptr_t { kOpen = 0, kEntry = 1, kBarrier = 2 };

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return {};
    char buffer[128];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%H:%M:%S %d/%m/%Y", &local);
    return std::string(buffer, n);
}

// Completes the flags of a handled message: deletes them and the payload when owned.
template <typename Payload>
void Complete(CompletionFlags* flags, Payload* payload)
{
    if (flags == nullptr)
        return;
    if (flags->owned) {
        delete flags;
        delete payload;
    } else {
        flags->done = true;
    }
}

void WaitDone(const CompletionFlags& flags)
{
    while (!flags.done.load())
        platform::win::Sleep(10);
}

} // namespace

namespace {

constexpr const char* kContinuation = "  ";

// A NUL would end the entry early; CR and LF in a title would end its header line.
void AppendEscaped(std::string& out, char c)
{
    if (c == '\0')
        out += "\\0";
    else if (c == '\r')
        out += "\\r";
    else if (c == '\n')
        out += "\\n";
    else
        out += c;
}

// The text with every line after its first indented (the first too when it starts with "["), so
// that no line of it reads as the header of another entry; CR LF, a lone CR and LF are each one
// line break, and a NUL is written "\0". A line break that ends the text stays as it is.
std::string BodyOf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    if (!text.empty() && text.front() == '[')
        out += kContinuation;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            AppendEscaped(out, c);
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out += '\n';
        if (i + 1 < text.size())
            out += kContinuation;
    }
    return out;
}

} // namespace

std::string FormatLogEntry(const std::string& time, const std::string& title, const std::string& text)
{
    std::string entry = "[" + time + "] ";
    for (char c : title)
        AppendEscaped(entry, c);
    entry += ":-\n";
    const std::string body = BodyOf(text);
    if (body.empty())
        entry += "\n";
    else if (body.back() == '\n')
        entry += body + "\n";
    else
        entry += body + "\n\n";
    return entry;
}

std::string ToTextMode(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

CThreadLogFile::CThreadLogFile() : MessageThread("CThreadLogFile") {}

CThreadLogFile::~CThreadLogFile() { Stop(); }

void CThreadLogFile::OpenLog(const LogOpenRequest& request)
{
    logPath = request.path;
    keepContents = request.keepContents;
    // A new log replaces the old one; a log that is a link is replaced, never followed.
    if (keepContents == 0)
        platform::file::WriteWholeFile(logPath, "");
    if (request.announce)
        WriteEntry("Log File Opened", "File=" + logPath);
}

void CThreadLogFile::WriteEntry(const std::string& title, const std::string& text)
{
    const std::string time = LocalTimeText();
    // Appended in one write; a log that became a link is refused.
    platform::file::AppendText(logPath, ToTextMode(FormatLogEntry(time, title, text)));
}

void CThreadLogFile::OnMessage(uintptr_t code, intptr_t payload)
{
    switch (code) {
    case kOpen: {
        auto* request = reinterpret_cast<LogOpenRequest*>(payload);
        if (request == nullptr)
            return;
        OpenLog(*request);
        Complete(request->flags, request);
        break;
    }
    case kEntry: {
        auto* entry = reinterpret_cast<LogEntry*>(payload);
        if (entry == nullptr)
            return;
        WriteEntry(entry->title, entry->text);
        Complete(entry->flags, entry);
        break;
    }
    case kBarrier: Complete(reinterpret_cast<CompletionFlags*>(payload), static_cast<int*>(nullptr)); break;
    default: break;
    }
}

void CThreadLogFile::OnDiscard(uintptr_t code, intptr_t payload)
{
    // Entries that come after the end are lost, as when the file cannot be opened; waiters
    // are released and owned records freed.
    if (code == kEntry) {
        auto* entry = reinterpret_cast<LogEntry*>(payload);
        if (entry != nullptr)
            Complete(entry->flags, entry);
    } else if (code == kOpen) {
        auto* request = reinterpret_cast<LogOpenRequest*>(payload);
        if (request != nullptr)
            Complete(request->flags, request);
    } else if (code == kBarrier) {
        Complete(reinterpret_cast<CompletionFlags*>(payload), static_cast<int*>(nullptr));
    }
}

void CThreadLogFile::ReportSlowJoin()
{
    // The log cannot carry its own delay.
    std::fprintf(stderr, "[diags] the log thread has not ended within 4 s; waiting on\n");
}

CLogWriter::CLogWriter(LogOpenRequest& request) : thread(std::make_unique<CThreadLogFile>())
{
    CompletionFlags flags;
    request.flags = &flags;
    if (thread->CreateSuspended()) {
        thread->Resume();
        if (thread->Post(kOpen, reinterpret_cast<intptr_t>(&request)))
            WaitDone(flags);
    }
    request.flags = nullptr;
}

CLogWriter::~CLogWriter() { Close(); }

void CLogWriter::Write(const std::string& title, const std::string& text)
{
    if (!thread)
        return;
    auto* entry = new LogEntry{title, text, new CompletionFlags};
    entry->flags->owned = true;
    if (!thread->Post(kEntry, reinterpret_cast<intptr_t>(entry))) {
        delete entry->flags;
        delete entry;
    }
}

void CLogWriter::Flush()
{
    if (!thread)
        return;
    CompletionFlags flags;
    if (thread->Post(kBarrier, reinterpret_cast<intptr_t>(&flags)))
        WaitDone(flags);
}

void CLogWriter::Close()
{
    if (!thread)
        return;
    thread->Stop();
    thread.reset();
}
