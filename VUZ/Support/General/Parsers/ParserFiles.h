// Small file helpers shared by the plain model-file readers and writers: an owned C stream,
// the size of an open file, whole lines with LF or CR LF ends (read no further than a limit), a
// line that is no text, and keywords without case.
#pragma once

#include "platform/file/file_read.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace VUZ::parser_files {

class CFile {
public:
    // A stream opened for reading takes a regular file only (a FIFO or a device would never end).
    CFile(const char* path, const char* mode)
        : m_f(!path                ? nullptr
              : mode[0] == 'r'     ? platform::file::OpenRegular(path)
                                   : std::fopen(path, mode))
    {
    }
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    explicit operator bool() const { return m_f != nullptr; }
    std::FILE* Get() const { return m_f; }
    void Close()
    {
        if (m_f)
            std::fclose(m_f);
        m_f = nullptr;
    }

private:
    std::FILE* m_f;
};

// Bytes from the current position to the end; the position is kept.
inline int64_t BytesLeft(std::FILE* f)
{
    const long at = std::ftell(f);
    if (at < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(f);
    std::fseek(f, at, SEEK_SET);
    return end > at ? static_cast<int64_t>(end - at) : 0;
}

// One line without its end (LF, CR LF); false at the end of the file with nothing read. A line
// longer than `limit` characters is cut to `limit` and *cut tells; the rest of it stays unread
// (a reader stops there: a file without line ends is never read to its end).
inline bool ReadLine(std::FILE* f, std::string& line, std::size_t limit, bool* cut = nullptr)
{
    line.clear();
    bool any = false, over = false;
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        if (line.size() == limit) {
            over = true;
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r' && !over)
        line.pop_back();
    if (cut)
        *cut = over;
    return any;
}

// Why a line read from a text file is no text ("it holds a zero byte", "it holds the control byte
// 0x01"), or empty when it is: a binary file named as a text one. Tabs, form feeds and the like pass.
inline std::string NoTextLine(const std::string& line)
{
    for (const char ch : line) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == 0)
            return "it holds a zero byte";
        if ((c < 0x20 && (c < '\t' || c > '\r')) || c == 0x7F) {
            char text[48];
            std::snprintf(text, sizeof text, "it holds the control byte 0x%02x", c);
            return text;
        }
    }
    return std::string();
}

// Keywords and column names of the text formats compare without regard to case.
inline bool EqualsNoCase(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace VUZ::parser_files
