// The lines and words of a command script: at most 999 characters a line (a longer one ends the
// script before it, and says so), a carriage return before the line feed dropped, leading blanks and tabs removed,
// lines of two characters or fewer and apostrophe comments skipped. Words are separated by blanks
// and tabs; a word that begins with a double quote runs to the next one (the quotes dropped), or
// to the end of the line when it is not closed.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

VUZ_API std::vector<std::string> SplitScriptWords(std::string_view line);

class VUZ_API CScriptReader {
public:
    static constexpr int kMaxLineLength = 999;

    explicit CScriptReader(std::istream& in) : m_in(in) {}

    // The words of the next line that is not skipped; false at the end of the script, or at a line
    // longer than kMaxLineLength (TooLong, with LineNumber its number).
    bool NextLine(std::vector<std::string>* words);
    bool TooLong() const { return m_bTooLong; }
    // The number of the line NextLine gave last, counted from 1 (skipped lines included).
    int LineNumber() const { return m_iLine; }

private:
    std::istream& m_in;
    bool m_bEnded = false;
    bool m_bTooLong = false;
    int m_iLine = 0;
};

} // namespace VUZ
