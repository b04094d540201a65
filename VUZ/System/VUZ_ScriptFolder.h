// Where a run may change files by names that come from outside: a script's words, a dialog's
// answer from an answers file or standard input. While a script runs, a name it removes or writes
// must lie in the script's own folder or in the scan's folder (the folder of the first scan the
// run was given, where the working folder was moved); a name answered with no script running
// must lie in the scan's folder, or in the working folder when no scan was given. "..", and the
// links of the folders on the way, are resolved first: a case folder comes from outside (an
// archive, a share), and a name in it that climbs out, or a folder link in it that leads out, is
// refused. The working folder a job's caller stands in widens nothing.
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

// The folder of the scan the run was given first (the working folder moved there); empty (the
// default) when the run was given none.
VUZ_API void SetScanFolder(const std::filesystem::path& folder);
VUZ_API std::filesystem::path ScanFolder();

// Whether name lies in the script's folder or in the scan's folder.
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

// A name a save dialog took from an answers file or standard input: while a script runs, as
// ScriptMayWrite; otherwise it must lie in the scan's folder, or the working folder when the run
// has no scan ("COMMAND outside the working folder refused: NAME").
VUZ_API bool AnsweredNameMayWrite(const char* command, const std::string& name);

} // namespace VUZ
