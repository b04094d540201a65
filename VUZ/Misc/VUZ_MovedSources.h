// The one table of sources that moved and keep the location name their failures were always
// reported under (stored outputs and the texts tests pin carry it). VUZ_SOURCE_FILE reads it:
// a row's first name is where the file is now, the second the name it reports, both as location
// texts name files (relative to the VUZ folder, without extension).
#pragma once

namespace VUZ::detail {

struct SMovedSource {
    const char* now;
    const char* reported;
};

inline constexpr SMovedSource kMovedSources[] = {
    // the readers the import command once held
    {"Support/General/Parsers/ModelFileReader", "Commands/Import/Import"},
    // the commands that moved up to the shell from Utils/
    {"System/VUZ_AppUtils", "Utils/VUZ_AppUtils"},
};

} // namespace VUZ::detail
