#include "VUZ/Containers/VUZ_String.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <string>
#include <string_view>

#include "VUZ/Misc/VUZ_Exception.h"
#include "platform/file/file_write.h"

namespace VUZ {

namespace {

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// ZPK_INDEX_OUT_OF_RANGE from the character array's checked access (its location), whatever this text holds.
[[noreturn]] void ThrowCharIndex()
{
    const CZPK_Array<char> none;
    (void)none[0];
    throw 0; // not reached: the access above throws
}

} // namespace

// ---- construction and assignment ----

CZPK_String::CZPK_String(const char* text)
{
    if (text)
        Append(text, static_cast<int>(std::strlen(text)));
}

CZPK_String::CZPK_String(const char* text, int n)
{
    if (text && n > 0)
        Append(text, n);
}

CZPK_String::CZPK_String(int value) { Format("%d", value); }

CZPK_String::CZPK_String(unsigned int value) { Format("%u", value); }

CZPK_String::CZPK_String(long value) { Format("%ld", value); }

CZPK_String::CZPK_String(unsigned long value) { Format("%lu", value); }

namespace {

// "%.16lf" of the value first rounded to 17 significant digits, so that every further digit is 0
// (23.012345678901 gives 23.0123456789009990, not the stored value's exact expansion). Values
// whose 17 digits reach past the 16 decimals, and those that are not finite, print as they are.
bool FormatSeventeenDigits(double value, std::string& out)
{
    if (!std::isfinite(value))
        return false;
    char e[40];
    std::snprintf(e, sizeof e, "%.16e", value);
    const char* p = e;
    std::string sign;
    if (*p == '-') {
        sign = "-";
        ++p;
    }
    std::string digits(1, p[0]);
    digits.append(p + 2, 16);
    const int point = std::atoi(p + 19) + 1; // digits before the decimal point
    std::string whole, fraction;
    if (point <= 0)
        return false;
    if (point >= 17) {
        whole = digits + std::string(static_cast<std::size_t>(point - 17), '0');
    } else {
        whole = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    fraction.resize(16, '0');
    out = sign + whole + "." + fraction;
    return true;
}

} // namespace

CZPK_String::CZPK_String(double value)
{
    std::string text;
    if (FormatSeventeenDigits(value, text))
        Format("%s", text.c_str());
    else
        Format("%.16lf", value);
    int n = Length();
    while (n > 0 && m_pData[m_iStartOffset + n - 1] == '0')
        --n;
    CheckSpace(n);
}

CZPK_String::~CZPK_String() {}

CZPK_String& CZPK_String::operator=(const CZPK_String& other)
{
    Base::operator=(other);
    return *this;
}

CZPK_String& CZPK_String::operator=(const char* text)
{
    if (text && IsInRange(static_cast<const void*>(text))) {
        const CZPK_String copy(text);
        return *this = copy;
    }
    CheckSpace(0);
    if (text)
        Append(text, static_cast<int>(std::strlen(text)));
    return *this;
}

CZPK_String& CZPK_String::operator=(int value) { return *this = CZPK_String(value); }

CZPK_String& CZPK_String::operator=(double value) { return *this = CZPK_String(value); }

CZPK_String CZPK_String::Set(const char* text)
{
    *this = text;
    return *this;
}

void CZPK_String::Append(const char* text, int n)
{
    if (n <= 0)
        return;
    if (IsInRange(static_cast<const void*>(text))) {
        const CZPK_String copy(text, n); // the growth may release the block that holds it
        Append(copy.GetBuffer(), n);
        return;
    }
    const int s = Length();
    CheckSpace(s + n);
    std::memcpy(m_pData + m_iStartOffset + s, text, static_cast<std::size_t>(n));
}

// ---- access ----

const char* CZPK_String::GetString() const { return m_pData ? m_pData + m_iStartOffset : ""; }

void CZPK_String::CheckSpace(int n)
{
    Base::CheckSpace(n);
    Terminate();
}

void CZPK_String::Terminate()
{
    if (!m_pData)
        return;
    if (m_iEnd >= m_iCapacity) {
        // No slot behind the last character: grow by one and give the slot back to the raw storage.
        const int n = Length();
        Base::CheckSpace(n + 1);
        m_iEnd -= 1;
    }
    m_pData[m_iEnd] = '\0';
}

void CZPK_String::PreAllocate(int n)
{
    CheckSpace(0);
    if (n > 0)
        CheckSpace(n);
}

void CZPK_String::Compress()
{
    const int n = Length();
    const char* p = GetBuffer();
    const void* nul = p ? std::memchr(p, '\0', static_cast<std::size_t>(n)) : nullptr;
    if (!nul)
        VUZ_THROW_P(ZPK_INVALID_OPERATION, "VUZ::CZPK_String::Compress", "CZPK_String", "No NULL character found");
    CheckSpace(static_cast<int>(static_cast<const char*>(nul) - p));
}

// ---- comparison ----

bool CZPK_String::operator==(const CZPK_String& other) const noexcept
{
    const int n = Length();
    if (n != other.Length())
        return false;
    return n == 0 || std::memcmp(GetBuffer(), other.GetBuffer(), static_cast<std::size_t>(n)) == 0;
}

bool CZPK_String::operator==(const char* text) const noexcept
{
    const std::size_t m = text ? std::strlen(text) : 0;
    const int n = Length();
    if (static_cast<std::size_t>(n) != m)
        return false;
    return n == 0 || std::memcmp(GetBuffer(), text, m) == 0;
}

bool CZPK_String::operator^=(const CZPK_String& other) const { return GetLower() == other.GetLower(); }

bool CZPK_String::operator^=(const char* text) const { return *this ^= CZPK_String(text); }

// ---- concatenation ----

CZPK_String CZPK_String::operator+(const CZPK_String& other) const
{
    CZPK_String r(*this);
    r += other;
    return r;
}

CZPK_String CZPK_String::operator+(const char* text) const
{
    CZPK_String r(*this);
    r += text;
    return r;
}

CZPK_String CZPK_String::operator+(int value) const { return *this + CZPK_String(value); }

CZPK_String CZPK_String::operator+(double value) const { return *this + CZPK_String(value); }

CZPK_String& CZPK_String::operator+=(const CZPK_String& other)
{
    if (&other == this) {
        const CZPK_String copy(other);
        Append(copy.GetBuffer(), copy.Length());
    } else {
        Append(other.GetBuffer(), other.Length());
    }
    return *this;
}

CZPK_String& CZPK_String::operator+=(const char* text)
{
    if (text)
        Append(text, static_cast<int>(std::strlen(text)));
    return *this;
}

CZPK_String& CZPK_String::operator+=(int value) { return *this += CZPK_String(value); }

CZPK_String& CZPK_String::operator+=(double value) { return *this += CZPK_String(value); }

CZPK_String operator+(const char* text, const CZPK_String& s)
{
    CZPK_String r(text);
    r += s;
    return r;
}

// ---- case and character classes ----

void CZPK_String::ToLower()
{
    char* p = GetBuffer();
    for (int i = 0; i < Length(); ++i)
        p[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
}

void CZPK_String::ToUpper()
{
    char* p = GetBuffer();
    for (int i = 0; i < Length(); ++i)
        p[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[i])));
}

CZPK_String CZPK_String::GetLower() const
{
    CZPK_String r(*this);
    r.ToLower();
    return r;
}

CZPK_String CZPK_String::GetUpper() const
{
    CZPK_String r(*this);
    r.ToUpper();
    return r;
}

bool CZPK_String::IsAlpha() const
{
    const char* p = GetBuffer();
    for (int i = 0; i < Length(); ++i)
        if (!std::isalpha(static_cast<unsigned char>(p[i])))
            return false;
    return true;
}

bool CZPK_String::IsAlphaNumeric() const
{
    const char* p = GetBuffer();
    for (int i = 0; i < Length(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(p[i])))
            return false;
    return true;
}

bool CZPK_String::IsNumeric() const
{
    const char* p = GetBuffer();
    for (int i = 0; i < Length(); ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    return true;
}

// ---- searching and editing ----

int CZPK_String::Find(const CZPK_String& sub, int start) const
{
    const int n = Length();
    if (start < 0 || start > n)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CZPK_String::Find");
    const int m = sub.Length();
    if (m == 0)
        return start;
    const char* p = GetBuffer();
    const char* q = sub.GetBuffer();
    for (int i = start; i + m <= n; ++i)
        if (p[i] == q[0] && std::memcmp(p + i, q, static_cast<std::size_t>(m)) == 0)
            return i;
    return -1;
}

int CZPK_String::FindReverse(const CZPK_String& sub) const
{
    const int n = Length();
    const int m = sub.Length();
    if (m == 0)
        return n;
    const char* p = GetBuffer();
    const char* q = sub.GetBuffer();
    for (int i = n - m; i >= 0; --i)
        if (p[i] == q[0] && std::memcmp(p + i, q, static_cast<std::size_t>(m)) == 0)
            return i;
    return -1;
}

int CZPK_String::Replace(const CZPK_String& old, const CZPK_String& with)
{
    if (old.Length() == 0)
        return 0;
    const CZPK_String what(old); // either may be this text itself
    const CZPK_String by(with);
    int count = 0;
    int pos = Find(what, 0);
    while (pos != -1) {
        Base::Remove(pos, what.Length());
        if (by.Length() > 0)
            Base::Insert(pos, by);
        ++count;
        const int next = pos + by.Length();
        if (next > Length())
            break;
        pos = Find(what, next);
    }
    return count;
}

int CZPK_String::Remove(const CZPK_String& s) { return Replace(s, CZPK_String()); }

// ---- extraction ----

CZPK_String CZPK_String::Extract(int start, int n) const
{
    if (n <= 0)
        return CZPK_String();
    const int len = Length();
    if (start < 0)
        (void)(*this)[start]; // ZPK_INDEX_OUT_OF_RANGE from the character array's checked access
    if (static_cast<int64_t>(start) + n > len)
        (void)(*this)[start > len ? start : len];
    return CZPK_String(GetBuffer() + start, n);
}

CZPK_String CZPK_String::Extract_UptoFirst(CZPK_String sep, bool keep) const
{
    const int pos = Find(sep, 0);
    if (pos < 0)
        return *this;
    return Extract(0, pos + (keep ? sep.Length() : 0));
}

CZPK_String CZPK_String::Extract_UptoLast(CZPK_String sep, bool keep) const
{
    const int pos = FindReverse(sep);
    if (pos < 0)
        return *this;
    const int n = pos + (keep ? sep.Length() : 0);
    return Extract(0, n < Length() ? n : Length());
}

CZPK_String CZPK_String::Extract_AfterFirst(CZPK_String sep, bool keep) const
{
    const int pos = Find(sep, 0);
    if (pos < 0)
        return *this;
    const int start = keep ? pos : pos + sep.Length();
    return Extract(start, Length() - start);
}

CZPK_String CZPK_String::Extract_AfterLast(CZPK_String sep, bool keep) const
{
    const int pos = FindReverse(sep);
    if (pos < 0)
        return *this;
    const int start = keep ? pos : pos + sep.Length();
    return Extract(start, Length() - start);
}

// ---- trimming and padding ----

int CZPK_String::TrimWhiteSpace_Leading()
{
    const char* p = GetBuffer();
    int k = 0;
    while (k < Length() && IsBlank(p[k]))
        ++k;
    if (k > 0)
        PopFront(k);
    return k;
}

int CZPK_String::TrimWhiteSpace_Trailing()
{
    const char* p = GetBuffer();
    const int n = Length();
    int k = 0;
    while (k < n && IsBlank(p[n - 1 - k]))
        ++k;
    if (k > 0)
        PopBack(k);
    return k;
}

int CZPK_String::TrimWhiteSpace()
{
    const int a = TrimWhiteSpace_Leading();
    return a + TrimWhiteSpace_Trailing();
}

int CZPK_String::Padding_Front(int n, const CZPK_String& pad)
{
    const int before = Length();
    if (before >= n || pad.Length() == 0)
        return 0;
    const CZPK_String p(pad);
    while (Length() < n)
        Base::Insert(0, p);
    Base::Remove(0, Length() - n);
    return n - before;
}

int CZPK_String::Padding_Back(int n, const CZPK_String& pad)
{
    const int before = Length();
    if (before >= n || pad.Length() == 0)
        return 0;
    const CZPK_String p(pad);
    while (Length() < n)
        *this += p;
    CheckSpace(n);
    return n - before;
}

// ---- tokens and lines ----

CZPK_Array<CZPK_String> CZPK_String::Tokenise(const CZPK_String& delimiters) const
{
    CZPK_Array<CZPK_String> tokens;
    const char* p = GetBuffer();
    const char* d = delimiters.GetBuffer();
    const int nd = delimiters.Length();
    const int n = Length();
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        const bool cut = i == n || (nd > 0 && std::memchr(d, p[i], static_cast<std::size_t>(nd)) != nullptr);
        if (!cut)
            continue;
        if (i > start)
            tokens.PushBack(CZPK_String(p + start, i - start));
        start = i + 1;
    }
    return tokens;
}

CZPK_String& CZPK_String::operator>>(CZPK_String& token)
{
    token = CZPK_String();
    TrimWhiteSpace_Leading();
    if (Length() == 0)
        (void)(*this)[0]; // ZPK_INDEX_OUT_OF_RANGE from the character array's checked access
    const char* p = GetBuffer();
    const int n = Length();
    if (p[0] == '"') {
        int end = 1;
        while (end < n && p[end] != '"')
            ++end;
        token = CZPK_String(p + 1, end - 1);
        PopFront(end < n ? end + 1 : n);
    } else {
        int end = 0;
        while (end < n && !IsBlank(p[end]))
            ++end;
        token = CZPK_String(p, end);
        PopFront(end);
    }
    TrimWhiteSpace_Leading();
    return *this;
}

void CZPK_String::GetLine(std::istream& in)
{
    char line[4096];
    line[0] = '\0';
    in.getline(line, sizeof line);
    line[sizeof line - 1] = '\0';
    *this = line;
}

void CZPK_String::WriteToFile(CZPK_String fileName, bool overwrite) const
{
    if (!fileName.GetString())
        return;
    const std::string_view text(GetBuffer() ? GetBuffer() : "", static_cast<std::size_t>(std::max(0, Length())));
    if (overwrite)
        platform::file::WriteWholeFile(fileName.GetString(), text);
    else if (!text.empty())
        platform::file::AppendText(fileName.GetString(), text);
}

// ---- numbers and formatting ----

int CZPK_String::GetInt() const { return std::atoi(GetString()); }

double CZPK_String::GetDouble() const { return std::atof(GetString()); }

void CZPK_String::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    try {
        FormatV(format, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

void CZPK_String::FormatV(const char* format, va_list args)
{
    if (!format)
        ThrowCharIndex();
    char small[512];
    va_list measure;
    va_copy(measure, args);
    const int n = std::vsnprintf(small, sizeof small, format, measure);
    va_end(measure);
    if (n < 0)
        ThrowCharIndex();
    if (static_cast<std::size_t>(n) < sizeof small) {
        CheckSpace(0);
        Append(small, n);
        return;
    }
    // Longer texts: format into a block of their measured length (the arguments may be this text).
    char* block = static_cast<char*>(vuz_new(static_cast<std::size_t>(n) + 1));
    if (!block)
        VUZ_THROW(ZPK_ALLOCATION_FAILURE, "VUZ::CZPK_String::Format");
    std::vsnprintf(block, static_cast<std::size_t>(n) + 1, format, args);
    try {
        CheckSpace(0);
        Append(block, n);
    } catch (...) {
        vuz_del(block);
        throw;
    }
    vuz_del(block);
}

} // namespace VUZ
