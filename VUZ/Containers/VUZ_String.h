// CZPK_String, the library's text type: a CZPK_Array<char> (no fields of its own, no
// terminator in the characters) with text operations. Copies are deep. An index outside the text
// throws ZPK_INDEX_OUT_OF_RANGE from the character array's checked access ("VUZ::CZPK_Array<char>::operator []").
#pragma once

#include <cstdarg>
#include <iosfwd>

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class VUZ_API CZPK_String : public CZPK_Array<char> {
    using Base = CZPK_Array<char>;

public:
    // ---- construction and assignment ----
    CZPK_String() noexcept = default;
    CZPK_String(const CZPK_String& other) : Base(other) { Terminate(); }
    // From a NUL-terminated text; null gives an empty text.
    CZPK_String(const char* text);
    // The n characters at text (NULs included).
    CZPK_String(const char* text, int n);
    // Decimal text ("%d", "%u", "%ld", "%lu").
    CZPK_String(int value);
    CZPK_String(unsigned int value);
    CZPK_String(long value);
    CZPK_String(unsigned long value);
    // "%.16lf" with every trailing '0' removed (the point stays): 2.5 -> "2.5", 1 -> "1.", 0 -> "0.".
    CZPK_String(double value);
    ~CZPK_String() override;

    CZPK_String& operator=(const CZPK_String& other);
    CZPK_String& operator=(const char* text);
    CZPK_String& operator=(int value);
    CZPK_String& operator=(double value);
    // Replaces the contents with the C text; returns a copy of the result.
    CZPK_String Set(const char* text);

    // ---- access ----
    int Length() const noexcept { return Count(); }
    // The raw characters (not terminated; null for an empty text without a block).
    char* GetBuffer() noexcept { return m_pData ? m_pData + m_iStartOffset : nullptr; }
    const char* GetBuffer() const noexcept { return m_pData ? m_pData + m_iStartOffset : nullptr; }
    // NUL-terminated view: every change writes the terminator just past the last character (the
    // length stays), so that readers on several threads write nothing; valid until the text
    // next changes.
    const char* GetString() const;
    operator const char*() const { return GetString(); }
    // Exactly n NUL characters (n <= 0: empty).
    void PreAllocate(int n);
    // Cuts the text at its first NUL; none: ZPK_INVALID_OPERATION, parameter "CZPK_String",
    // message "No NULL character found" ("VUZ::CZPK_String::Compress").
    void Compress();

    // ---- comparison ----
    bool operator==(const CZPK_String& other) const noexcept;
    bool operator==(const char* text) const noexcept;
    bool operator!=(const CZPK_String& other) const noexcept { return !(*this == other); }
    bool operator!=(const char* text) const noexcept { return !(*this == text); }
    // Case-insensitive equality (tolower of both sides); changes neither side.
    bool operator^=(const CZPK_String& other) const;
    bool operator^=(const char* text) const;

    // ---- concatenation ----
    CZPK_String operator+(const CZPK_String& other) const;
    CZPK_String operator+(const char* text) const;
    CZPK_String operator+(int value) const;
    CZPK_String operator+(double value) const;
    CZPK_String& operator+=(const CZPK_String& other);
    CZPK_String& operator+=(const char* text);
    CZPK_String& operator+=(int value);
    CZPK_String& operator+=(double value);

    // ---- case and character classes ----
    void ToLower();
    void ToUpper();
    CZPK_String GetLower() const;
    CZPK_String GetUpper() const;
    // Every character passes isalpha / isalnum / is '0'...'9'; true for an empty text.
    bool IsAlpha() const;
    bool IsAlphaNumeric() const;
    bool IsNumeric() const;

    // ---- searching and editing ----
    // First position >= start where sub occurs, or -1; start < 0 or > Length(): ZPK_INDEX_OUT_OF_RANGE
    // ("VUZ::CZPK_String::Find"). An empty sub is found at start.
    int Find(const CZPK_String& sub, int start = 0) const;
    // Last position where sub occurs, or -1; an empty sub is found at Length().
    int FindReverse(const CZPK_String& sub) const;
    void Insert(int position, const char& c) { Base::Insert(position, c); }
    void Insert(int position, const CZPK_String& s) { Base::Insert(position, s); }
    void Remove(int position, int n) { Base::Remove(position, n); }
    // Replaces every occurrence (searching on after the inserted text); returns the count.
    // An empty search text changes nothing and returns 0.
    int Replace(const CZPK_String& old, const CZPK_String& with);
    // Replace(s, "").
    int Remove(const CZPK_String& s);

    // ---- extraction ----
    // The n characters from start (ZPK_INDEX_OUT_OF_RANGE when the range leaves the text); n <= 0: empty.
    CZPK_String Extract(int start, int n) const;
    // Text before the first (last) occurrence of sep, sep included when keep; no sep: whole text.
    CZPK_String Extract_UptoFirst(CZPK_String sep, bool keep) const;
    CZPK_String Extract_UptoLast(CZPK_String sep, bool keep) const;
    // Text after the first (last) occurrence of sep, sep included in front when keep; no sep: whole.
    CZPK_String Extract_AfterFirst(CZPK_String sep, bool keep) const;
    CZPK_String Extract_AfterLast(CZPK_String sep, bool keep) const;

    // ---- trimming and padding (blanks: space and horizontal tab) ----
    int TrimWhiteSpace_Leading();
    int TrimWhiteSpace_Trailing();
    int TrimWhiteSpace();
    // Pads to exactly n characters at the front (back) by repeating pad; returns n - old length, or 0
    // when the text already has n or more characters or pad is empty.
    int Padding_Front(int n, const CZPK_String& pad);
    int Padding_Back(int n, const CZPK_String& pad);

    // ---- tokens and lines ----
    // The non-empty pieces between characters of delimiters, in order.
    CZPK_Array<CZPK_String> Tokenise(const CZPK_String& delimiters) const;
    // Moves the next token (blank-separated, or a double-quoted phrase) into token; an all-blank
    // text throws ZPK_INDEX_OUT_OF_RANGE from the character array's checked access.
    CZPK_String& operator>>(CZPK_String& token);
    // Replaces the contents with one line of the stream (at most 4095 characters).
    void GetLine(std::istream& in);
    // Writes the characters to the file (truncating when overwrite, else appending); a file that
    // cannot be opened is skipped silently.
    void WriteToFile(CZPK_String fileName, bool overwrite) const;

    // ---- numbers and formatting ----
    int GetInt() const;
    double GetDouble() const;
    // Replaces the contents with the formatted text (measured first: no length limit); a format
    // that cannot be measured throws ZPK_INDEX_OUT_OF_RANGE from the character array's checked access.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);

    // Every resize goes through here: the terminator follows the new last character.
    void CheckSpace(int n) override;

private:
    void Append(const char* text, int n);
    // Writes the terminator behind the last character, growing the block by one slot when full.
    void Terminate();
};

// text + string.
VUZ_API CZPK_String operator+(const char* text, const CZPK_String& s);

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CZPK_String, "class VUZ::CZPK_String")

extern template class VUZ::CZPK_Array_Base<VUZ::CZPK_String>;
extern template class VUZ::CZPK_Array<VUZ::CZPK_String>;

#include "VUZ/Misc/VUZ_Exception.h"
