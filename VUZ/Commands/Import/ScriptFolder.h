// Where a running script may change files: a name it removes or writes must lie in the script's
// own folder or in the working folder (where the first import of a scan moved it), with "..",
// and the links of the folders on the way, resolved. A case folder comes from outside (an archive,
// a share): a name in it that climbs out, or a folder link in it that leads out, is refused.
#pragma once

#include <filesystem>
#include <string>

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// The path with its links and ".." resolved; a last component that is a link stays itself, as
// removing it removes the link alone and writing it replaces the link.
VUZ_API std::filesystem::path ResolvedScriptPath(const std::filesystem::path& path);

// Whether path (resolved) lies below folder (resolved), not being the folder itself.
VUZ_API bool LiesBelow(const std::filesystem::path& path, const std::filesystem::path& folder);

// Whether name lies in folder or in the working folder.
VUZ_API bool ScriptMayChange(const std::string& name, const std::filesystem::path& scriptFolder);

// While alive, the folder of the script that runs (the innermost of nested scripts).
class VUZ_API CScriptFolderScope {
public:
    explicit CScriptFolderScope(const std::filesystem::path& folder);
    ~CScriptFolderScope();
    CScriptFolderScope(const CScriptFolderScope&) = delete;
    CScriptFolderScope& operator=(const CScriptFolderScope&) = delete;
};

// A name a command of a running script is about to write: true when no script runs or it may
// change the name; otherwise the refusal is told as an error of the step, in the words of
// FileRemove's: "COMMAND outside the script's folder refused: NAME".
VUZ_API bool ScriptMayWrite(const char* command, const std::string& name);

} // namespace VUZ
