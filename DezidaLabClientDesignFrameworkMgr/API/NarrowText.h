// The controller's wide texts (scanner and stylus names) as the lab client's texts: ASCII kept,
// any other character written as '?'.
#pragma once

#include <string>

namespace Dezida::LabClient::API {

inline std::string NarrowText(const wchar_t* text)
{
    std::string out;
    for (; text && *text; ++text)
        out += *text < 0x80 ? char(*text) : '?';
    return out;
}

} // namespace Dezida::LabClient::API
