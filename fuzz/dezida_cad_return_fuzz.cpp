// The lab client's CAD return-record reader (InputFileObject::Read) over outside bytes, as the
// scan framework manager reads it before deleting a framework's CAD files or loading the
// framework it names.
// Promise: no crash, hang or sanitizer finding; a read record writes and reads back unchanged
// (where its texts are ones XML can carry); a name the manager would follow lies inside the
// framework folder and holds no NUL.
#include "fuzz_core.h"

#include "outside/labclient/LabClient.h"
#include "platform/path/path_names.h"

#include <filesystem>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    namespace CAD = Dezida::LabClient::CADComms;
    vuz_fuzz::HeapMeter::Install();
    std::optional<CAD::InputFileObject> record;
    {
        vuz_fuzz::Budget budget(size, 64);
        record = CAD::InputFileObject::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    if (!record)
        return 0;
    // A folder that does not exist: nothing on the way is a link, so what is inside shows lexically.
    const std::string folder = "/nonexistent_vuz_fuzz/framework";
    for (const std::string* name : {&record->FrameworkFile, &record->CoMFile, &record->CurveFile}) {
        if (!platform::path::NamedInside(folder, record->DataDirectory, *name))
            continue;
        vuz_fuzz::Require((record->DataDirectory + *name).find('\0') == std::string::npos,
                          "a followed name holds no NUL");
        const std::filesystem::path joined = (std::filesystem::path(record->DataDirectory) / *name).lexically_normal();
        const std::filesystem::path rest = joined.lexically_relative(folder);
        vuz_fuzz::Require(!rest.empty() && *rest.begin() != ".." && rest != ".",
                          "a followed name lies inside the folder");
    }
    const auto back = CAD::InputFileObject::Read(record->Write());
    vuz_fuzz::Require(back.has_value(), "a written record reads back");
    bool plain = true;
    auto check = [&](const std::string& s) {
        for (unsigned char c : s)
            plain = plain && c >= 0x20;
        // Leading and trailing blanks of element text survive; a text of blanks alone may not.
        plain = plain && (s.empty() || s.find_first_not_of(" \t\r\n") != std::string::npos);
    };
    for (const std::string* s : {&record->DataDirectory, &record->FrameworkFile, &record->DesignedByDezida,
                                 &record->CoMFile, &record->CurveFile})
        check(*s);
    for (const auto& u : record->Units) {
        check(u.CoMFile);
        check(u.CurveFile);
    }
    if (plain)
        vuz_fuzz::Require(*back == *record, "a written record reads back unchanged");
    return 0;
}
