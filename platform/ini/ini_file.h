// Stand-in for the Win32 private-profile files (GetPrivateProfileStringA, GetPrivateProfileIntA,
// WritePrivateProfileStringA) on full paths, and the C runtime's number texts the settings use
// (_gcvt_s, atof) without regard to the locale.
//
// Section and key names match ignoring case; blanks around names and values are dropped and so
// are a value's surrounding quotes; keys before any section are ignored; lines ";..." and every
// other line are kept as they stand. A new key goes at the end of its section, a new section at
// the end of the file. Each line is written back with the line end it was read with (LF, or LF after any run of
// CRs, or none at the file's end); new lines end as the line
// before them; a write goes through a temporary file
// renamed over the old one, whose permissions it keeps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define PLATFORM_INI_API __attribute__((visibility("default")))

namespace platform::ini {

// The lines of a file and the lookups on them.
class PLATFORM_INI_API Document {
public:
    // Splits text at LF; the CRs before it belong to the line end, not to the line.
    void Parse(const char* text, std::size_t size);
    std::string Text() const; // every line with its own end: unchanged text comes back byte for byte
    bool Find(const char* section, const char* key, std::string* value) const;
    // value null removes the key; key null removes the section.
    void Set(const char* section, const char* key, const char* value);
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const char* section) const;
    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    void Insert(std::size_t at, std::string line);
    void Erase(std::size_t from, std::size_t to);

    std::vector<std::string> m_lines;
    std::vector<std::string> m_ends; // one per line
};

// Reads the file; false (document empty) when it cannot be read.
PLATFORM_INI_API bool Load(const char* path, Document& doc);
// Writes through a temporary file in the same folder; false with the file untouched on failure.
PLATFORM_INI_API bool Save(const char* path, const Document& doc);

// The key's value, else the default, cut to size - 1 characters; returns the characters copied.
// A null key lists the section's keys and a null section the sections, each ended by a NUL.
PLATFORM_INI_API uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                                                   char* buffer, uint32_t size, const char* path);
// Blanks, an optional sign, "0x", "0o" or "0b", then digits up to the first other character;
// no digits give 0; a missing key gives the default.
PLATFORM_INI_API int32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t defaultValue,
                                               const char* path);
// value null removes the key, key null the section.
PLATFORM_INI_API bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                                 const char* path);

// The integer reading of GetPrivateProfileIntA on a text.
PLATFORM_INI_API int32_t ParseProfileInt(const char* text);
// The digits of printf "%.{digits}g", trailing fraction zeros dropped, the decimal point always
// kept ("1."), exponent as "e+NN". 0 on success, EINVAL or ERANGE (buffer too small, then "").
PLATFORM_INI_API int _gcvt_s(char* buffer, std::size_t size, double value, int digits);
PLATFORM_INI_API std::string GcvtText(double value, int digits);
// strtod in the "C" locale: the leading number of the text, 0 when none.
PLATFORM_INI_API double atof(const char* text);

} // namespace platform::ini
