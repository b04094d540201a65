#include "VUZ/Commands/Import/ScriptReader.h"

namespace VUZ {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitScriptWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n)
            break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < n && line[i] != '"')
                word += line[i++];
            if (i < n)
                ++i; // the closing quote also ends the word
        } else {
            while (i < n && !IsBlank(line[i]))
                word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool CScriptReader::NextLine(std::vector<std::string>* words)
{
    while (!m_bEnded) {
        std::string line;
        bool gotAny = false;
        bool newline = false;
        char c;
        while (static_cast<int>(line.size()) < kMaxLineLength && m_in.get(c)) {
            gotAny = true;
            if (c == '\n') {
                newline = true;
                break;
            }
            line += c;
        }
        if (!newline && static_cast<int>(line.size()) == kMaxLineLength && m_in.peek() == '\n') {
            m_in.get(c);
            newline = true;
        }
        if (!gotAny) {
            m_bEnded = true;
            return false;
        }
        ++m_iLine;
        if (!newline) {
            m_bEnded = true;
            // A line longer than the limit runs not at all: cut, it would name what it does not.
            if (static_cast<int>(line.size()) == kMaxLineLength && m_in.peek() != std::char_traits<char>::eof()) {
                m_bTooLong = true;
                return false;
            }
        }
        if (!line.empty() && line.back() == '\r' && (newline || m_in.eof()))
            line.pop_back();
        std::size_t start = 0;
        while (start < line.size() && IsBlank(line[start]))
            ++start;
        std::string_view rest(line.data() + start, line.size() - start);
        if (rest.size() <= 2 || rest[0] == '\'')
            continue;
        *words = SplitScriptWords(rest);
        if (words->empty())
            continue;
        return true;
    }
    return false;
}

} // namespace VUZ
