/*
 * Holds INI text as two parallel lists, line bodies and line ends, and answers lookups by scanning
 * them from the top; nothing is indexed or cached between calls. The profile functions load the
 * file afresh for a lookup, and a write runs Load, Set and Save under one mutex. SectionOf and
 * KeyOf decide for reading and editing alike what counts as a header or a key, so a change in them
 * moves both. The number functions at the end stand apart from the document and print and read in
 * a private "C" locale.
 */
#include "platform/ini/ini_file.h"
#include "platform/file/file_write.h"

#include <fcntl.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace platform::ini {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s)
{
    // A text of blanks alone ends with a == b and gives an empty string. CR is not a blank here,
    // so it survives trimming.
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && IsBlank(s[a]))
        ++a;
    while (b > a && IsBlank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

bool SectionOf(const std::string& line, std::string* name)
{
    const std::string t = Trim(line);
    if (t.empty() || t[0] != '[')
        return false;
    // An unclosed header still counts: "[A" names section "A". With a bracket, close - 1 is the
    // length between the two: "[ab]" has close = 3 and takes 2 characters.
    const std::size_t close = t.find(']');
    *name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

bool KeyOf(const std::string& line, std::string* key, std::string* value)
{
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    // The first '=' splits the line, so a value may itself hold '='.
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    *key = Trim(t.substr(0, eq));
    if (value) {
        std::string v = Trim(t.substr(eq + 1));
        // One matching pair of quotes comes off after the outer blanks, so blanks inside the
        // quotes survive. The size check keeps a lone quote from serving as both ends of a pair.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        *value = v;
    }
    return true;
}

// A value the reader would change (edge blanks, its own quotes, or a last CR, which it takes for
// the line's end) is stored quoted, so what is written reads back as it was.
std::string Stored(const char* value)
{
    const std::string v(value);
    // The same test as in KeyOf, and it must change with it: KeyOf strips one pair, so a value
    // with its own quotes needs a second pair around it.
    const bool quotedLook = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (!v.empty() && (IsBlank(v.front()) || IsBlank(v.back()) || v.back() == '\r' || quotedLook))
        return "\"" + v + "\"";
    return v;
}

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

locale_t CLocale()
{
    // Made once on first use and kept for the life of the process, so callers must not free it.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// Copies names, each ended by a NUL, and a final NUL, within size.
uint32_t CopyList(const std::vector<std::string>& names, char* buffer, uint32_t size)
{
    if (size < 2) {
        if (size == 1)
            buffer[0] = '\0';
        return 0;
    }
    // Each name needs its own NUL and the list one more, so characters stop two short of size:
    // with size 4, "abc" becomes a, b, NUL, NUL and 3 is returned.
    uint32_t at = 0;
    for (const std::string& n : names) {
        for (char c : n) {
            if (at + 2 >= size)
                break;
            buffer[at++] = c;
        }
        if (at + 2 > size)
            break;
        buffer[at++] = '\0';
        if (at + 1 >= size)
            break;
    }
    buffer[at < size ? at : size - 1] = '\0';
    return at;
}

} // namespace

void Document::Parse(const char* text, std::size_t size)
{
    m_lines.clear();
    m_ends.clear();
    std::size_t start = 0;
    while (start < size) {
        const void* lf = std::memchr(text + start, '\n', size - start);
        const std::size_t next = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1 : size;
        // The bytes from body to next are the line end: for "x=y\r\n" body is 3 and next is 5.
        std::size_t body = lf ? next - 1 : next;
        while (body > start && text[body - 1] == '\r')
            --body;
        m_lines.emplace_back(text + start, body - start);
        m_ends.emplace_back(text + body, next - body);
        start = next;
    }
}

std::string Document::Text() const
{
    std::string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i];
        // A last line without LF gets one when lines were added after it.
        out += m_ends[i].find('\n') == std::string::npos && i + 1 < m_lines.size() ? m_ends[i] + "\n" : m_ends[i];
    }
    return out;
}

void Document::Insert(std::size_t at, std::string line)
{
    // Index i in m_lines belongs to index i in m_ends, so both must grow together. m_ends is not
    // shifted yet, so at - 1 still names the end of the line before.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    // A new line ends as the one before it does, so a CRLF file stays CRLF.
    std::string end = at > 0 && m_ends[at - 1].find('\n') != std::string::npos ? m_ends[at - 1] : "\n";
    m_ends.insert(m_ends.begin() + static_cast<std::ptrdiff_t>(at), std::move(end));
}

void Document::Erase(std::size_t from, std::size_t to)
{
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(from),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(to));
    m_ends.erase(m_ends.begin() + static_cast<std::ptrdiff_t>(from), m_ends.begin() + static_cast<std::ptrdiff_t>(to));
}

// value is overwritten by each key tried in the section, so on false it may hold another key's
// text; callers use it only on true. The first match wins, and a section that appears twice is
// searched in both places.
bool Document::Find(const char* section, const char* key, std::string* value) const
{
    if (section == nullptr || key == nullptr)
        return false;
    bool in = false;
    std::string name;
    std::string k;
    for (const std::string& l : m_lines) {
        if (SectionOf(l, &name)) {
            in = Same(name, section);
        } else if (in && KeyOf(l, &k, value) && Same(k, key)) {
            return true;
        }
    }
    return false;
}

void Document::Set(const char* section, const char* key, const char* value)
{
    if (section == nullptr)
        return;
    std::string name;
    std::size_t header = m_lines.size();
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (SectionOf(m_lines[i], &name) && Same(name, section)) {
            header = i;
            break;
        }
    // Removing from a section that is not there changes nothing. Otherwise the header goes in
    // first, as the key line takes its line end from it.
    if (header == m_lines.size()) {
        if (key == nullptr || value == nullptr)
            return;
        Insert(m_lines.size(), "[" + std::string(section) + "]");
        Insert(m_lines.size(), std::string(key) + "=" + Stored(value));
        return;
    }
    // The section runs to the next header or the last line; end is one past it.
    std::size_t end = header + 1;
    while (end < m_lines.size() && !SectionOf(m_lines[end], &name))
        ++end;
    if (key == nullptr) {
        Erase(header, end);
        return;
    }
    std::string k;
    for (std::size_t i = header + 1; i < end; ++i) {
        // The file's spelling of the key is kept, but blanks around it go: MULTITHREAD set to 0 on
        // "  MultiThread = 1" gives "MultiThread=0". m_ends is left alone, so the line keeps its
        // end.
        if (KeyOf(m_lines[i], &k, nullptr) && Same(k, key)) {
            if (value == nullptr)
                Erase(i, i + 1);
            else
                m_lines[i] = k + "=" + Stored(value);
            return;
        }
    }
    if (value == nullptr)
        return;
    // The new key goes after the last line that is not blank, so blank lines before the next
    // header stay there. With the header at 1, a key at 2, a blank at 3 and end 4, at becomes 3.
    std::size_t at = header + 1;
    for (std::size_t i = header + 1; i < end; ++i)
        if (!Trim(m_lines[i]).empty())
            at = i + 1;
    Insert(at, std::string(key) + "=" + Stored(value));
}

std::vector<std::string> Document::Sections() const
{
    std::vector<std::string> out;
    std::string name;
    for (const std::string& l : m_lines)
        if (SectionOf(l, &name))
            out.push_back(name);
    return out;
}

std::vector<std::string> Document::Keys(const char* section) const
{
    std::vector<std::string> out;
    if (section == nullptr)
        return out;
    bool in = false;
    std::string name;
    std::string k;
    for (const std::string& l : m_lines) {
        if (SectionOf(l, &name))
            in = Same(name, section);
        else if (in && KeyOf(l, &k, nullptr))
            out.push_back(k);
    }
    return out;
}

bool Load(const char* path, Document& doc)
{
    // Emptied before any return, so a failed load leaves no older contents with the caller.
    doc = Document();
    if (path == nullptr)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    doc.Parse(text.data(), text.size());
    return true;
}

bool Save(const char* path, const Document& doc)
{
    if (path == nullptr || *path == '\0')
        return false;
    platform::file::AtomicFile file;
    if (!file.Open(path))
        return false;
    struct stat st {};
    // The old file's mode must be on the new one before Commit puts it in place. The mask drops
    // the file-type bits of st_mode.
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode))
        fchmod(fileno(file.Stream()), st.st_mode & 07777);
    return file.Write(doc.Text()) && file.Commit();
}

uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                                  uint32_t size, const char* path)
{
    if (buffer == nullptr || size == 0)
        return 0;
    Document doc;
    // The result is not needed: a missing file leaves doc empty, and the lookups then give the
    // default or an empty list.
    Load(path, doc);
    if (section == nullptr)
        return CopyList(doc.Sections(), buffer, size);
    if (key == nullptr)
        return CopyList(doc.Keys(section), buffer, size);
    std::string value;
    if (!doc.Find(section, key, &value))
        value = defaultValue ? defaultValue : "";
    // Callers see a C string: a stray NUL in the file ends the value.
    value.resize(std::strlen(value.c_str()));
    // size is at least 1 here, so size - 1 cannot wrap; the byte held back is for the NUL.
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<uint32_t>(n);
}

int32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t defaultValue, const char* path)
{
    Document doc;
    Load(path, doc);
    std::string value;
    // The default is for a missing key alone; a value without a leading number gives 0.
    if (!doc.Find(section, key, &value))
        return defaultValue;
    return ParseProfileInt(value.c_str());
}

bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* path)
{
    if (section == nullptr || path == nullptr)
        return false;
    // Read, change, replace as one step: two threads writing different keys both land.
    static std::mutex s_write;
    std::lock_guard<std::mutex> g(s_write);
    Document doc;
    Load(path, doc);
    doc.Set(section, key, value);
    return Save(path, doc);
}

int32_t ParseProfileInt(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    unsigned base = 10;
    // The sign comes before the prefix, so "-0x10" is -16. p[1] is read only when p[0] is '0', so
    // the test never passes the ending NUL.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == '0' && (p[1] == 'o' || p[1] == 'O')) {
        base = 8;
        p += 2;
    } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
        base = 2;
        p += 2;
    }
    uint32_t v = 0; // wraps like the platform's 32-bit reading
    for (;; ++p) {
        unsigned d;
        if (*p >= '0' && *p <= '9')
            d = static_cast<unsigned>(*p - '0');
        else if (*p >= 'a' && *p <= 'f')
            d = static_cast<unsigned>(*p - 'a' + 10);
        else if (*p >= 'A' && *p <= 'F')
            d = static_cast<unsigned>(*p - 'A' + 10);
        else
            break;
        // A digit too large for the base ends the number like any other character: "0b102" gives
        // 2.
        if (d >= base)
            break;
        v = v * base + d;
    }
    // Negated while unsigned, so the lowest int32_t needs no signed overflow: 7 becomes
    // 4294967289, which casts to -7.
    return static_cast<int32_t>(negative ? 0u - v : v);
}

std::string GcvtText(double value, int digits)
{
    if (digits < 1)
        digits = 1;
    if (digits > 40)
        digits = 40;
    char buf[128];
    // uselocale switches this thread alone, where setlocale would change the whole process; the
    // old locale goes back right after the print.
    const locale_t before = uselocale(CLocale());
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    uselocale(before);
    std::string s = buf;
    if (s.find_first_of("0123456789") == std::string::npos)
        return s; // inf, nan
    // The point belongs before the exponent, so the text is split at 'e': 1e-5 prints as "1e-05"
    // and becomes "1.e-05".
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const std::string exponent = e == std::string::npos ? "" : s.substr(e);
    if (mantissa.find('.') == std::string::npos)
        mantissa += '.';
    return mantissa + exponent;
}

int _gcvt_s(char* buffer, std::size_t size, double value, int digits)
{
    if (buffer == nullptr || size == 0)
        return EINVAL;
    // Set first, so the error returns below leave an empty string.
    buffer[0] = '\0';
    if (digits < 1)
        return EINVAL;
    const std::string s = GcvtText(value, digits);
    if (s.size() + 1 > size)
        return ERANGE;
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return 0;
}

double atof(const char* text)
{
    if (text == nullptr)
        return 0.0;
    // No end pointer is asked for, so text after the number is dropped unnoticed: "-1.5x" gives
    // -1.5.
    return strtod_l(text, nullptr, CLocale());
}

} // namespace platform::ini
