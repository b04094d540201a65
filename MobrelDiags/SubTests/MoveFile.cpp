#include "MobrelDiags/SubTests/MoveFile.h"

#include <vector>

#include "platform/ini/ini_file.h"

namespace {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

bool ParseMoveLine(const std::string& line, MoveLine& out)
{
    std::vector<std::string> tokens;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = line.find(',', at);
        tokens.push_back(Trim(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    int count = 0;
    if (tokens[0] == "Move")
        count = 3;
    else if (tokens[0] == "Circle")
        count = 9;
    else
        return false;
    out = MoveLine{};
    out.circle = count == 9;
    for (int i = 0; i < count && i + 1 < static_cast<int>(tokens.size()); ++i)
        out.values[i] = platform::ini::atof(tokens[static_cast<std::size_t>(i) + 1].c_str());
    return true;
}

bool MoveFileReader::Next(MoveLine& out)
{
    std::string line;
    while (std::getline(m_in, line))
        if (ParseMoveLine(line, out))
            return true;
    return false;
}
