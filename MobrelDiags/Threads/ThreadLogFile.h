// The program's log: "Log.txt" written by one thread, so that entries of different threads never
// interleave and no writer waits for the disk. Each entry is a header line
// "[HH:MM:SS dd/mm/YYYY] title:-", the text, and one empty line. One call writes one entry: each
// line of a text after its first, and a first line starting with "[", is indented by two blanks;
// a NUL is written "\0" and a line break in a title "\n" or "\r". The file is opened and closed
// for every entry, and each "\n" reaches the disk as "\r\n". An entry whose file cannot be
// opened is lost without a report.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "MobrelDiags/Threads/MessageThread.h"

// owned: the receiver deletes the flags and the payload; else it sets done and the sender,
// which waits for it, owns both.
struct CompletionFlags {
    bool owned = false;
    std::atomic<bool> done{false};
};

struct LogOpenRequest {
    std::string path;
    int keepContents = 0;  // 0: the file starts empty
    bool announce = false; // writes "Log File Opened" / "File=" + path
    CompletionFlags* flags = nullptr;
};

struct LogEntry {
    std::string title;
    std::string text;
    CompletionFlags* flags = nullptr;
};

// The text that WriteEntry appends for one entry, before the line-break conversion.
std::string FormatLogEntry(const std::string& time, const std::string& title, const std::string& text);
// Each "\n" as "\r\n", as a file written in text mode holds it.
std::string ToTextMode(const std::string& text);

class CThreadLogFile : public MessageThread {
public:
    CThreadLogFile();
    ~CThreadLogFile() override;

    void OpenLog(const LogOpenRequest& request);
    void WriteEntry(const std::string& title, const std::string& text);

protected:
    void OnMessage(uintptr_t code, intptr_t payload) override;
    void OnDiscard(uintptr_t code, intptr_t payload) override;
    void ReportSlowJoin() override;

private:
    std::string logPath;
    int keepContents = 0;
};

// The front that every thread writes through.
class CLogWriter {
public:
    // Starts the thread and waits until it has opened the log.
    explicit CLogWriter(LogOpenRequest& request);
    ~CLogWriter();
    CLogWriter(const CLogWriter&) = delete;
    CLogWriter& operator=(const CLogWriter&) = delete;

    // Returns at once; the thread writes the entry.
    void Write(const std::string& title, const std::string& text);
    // Returns when every entry that this thread wrote before is in the file.
    void Flush();
    // Quits the thread (100 ms pause) and waits for it to end.
    void Close();

private:
    std::unique_ptr<CThreadLogFile> thread;
};
