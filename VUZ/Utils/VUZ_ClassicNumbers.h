// Numbers in files are written and read with a point for the decimal mark and no grouping, whatever
// locale the host program has set: a guard holds the calling thread in the C locale for its scope
// (for printf, strtod and scanf and their kin), and streams are imbued with the classic locale.
#pragma once

#include <clocale>
#include <ios>
#include <locale>

#include <locale.h>

namespace VUZ {

// The C locale, made once.
inline locale_t ClassicCLocale()
{
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The calling thread in the C locale until the scope ends; guards nest.
class CClassicNumbers {
public:
    CClassicNumbers() : m_before(ClassicCLocale() ? ::uselocale(ClassicCLocale()) : static_cast<locale_t>(nullptr)) {}
    ~CClassicNumbers()
    {
        if (m_before)
            ::uselocale(m_before);
    }
    CClassicNumbers(const CClassicNumbers&) = delete;
    CClassicNumbers& operator=(const CClassicNumbers&) = delete;

private:
    locale_t m_before;
};

// A stream that reads or writes numbers as files hold them.
inline void ImbueClassic(std::ios& stream) { stream.imbue(std::locale::classic()); }

} // namespace VUZ
