/*
 * Decides whether a running script, or a file name given as an answer, may change a path. The name
 * is resolved, then compared with the innermost script's folder, the scan folder or the working
 * folder. Scopes push and pop the script folders; g_lock guards that stack and the scan folder,
 * and is held only to copy or change them.
 */
#include "VUZ/System/VUZ_ScriptFolder.h"

#include <mutex>
#include <vector>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace fs = std::filesystem;

namespace {

std::mutex g_lock;
std::vector<fs::path> g_folders; // of the running scripts, the innermost last
fs::path g_scanFolder;           // resolved; empty when the run was given no scan

bool MayChange(const fs::path& target, const fs::path& scriptFolder, const fs::path& scanFolder)
{
    // An empty folder has no components, so LiesBelow would accept any non-empty path against it;
    // an unset scan folder is ruled out first.
    return LiesBelow(target, scriptFolder) || (!scanFolder.empty() && LiesBelow(target, scanFolder));
}

bool Refused(const char* command, const char* folder, const std::string& name)
{
    const CZPK_CommandWindow::CFailedStep failedStep;
    Output.Error("%s outside the %s refused: %s", command, folder, PrintableText(name).c_str());
    return false;
}

} // namespace

fs::path ResolvedScriptPath(const fs::path& path)
{
    std::error_code ec;
    const fs::path whole = fs::absolute(path, ec);
    const fs::path name = whole.filename();
    // These endings name a folder, so the whole path is resolved: "/a/b/.." becomes "/a". Joined
    // to its parent unresolved, it would count as below "/a/b".
    if (name.empty() || name == "." || name == "..")
        return fs::weakly_canonical(whole, ec);
    return fs::weakly_canonical(whole.parent_path(), ec) / name;
}

// Compares whole components, not text: for the folder "/a/b", "/a/b/c" passes, while "/a/bc" and
// "/a/b" itself fail.
bool LiesBelow(const fs::path& path, const fs::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end())
            break; // a folder given with its closing separator
        if (p == path.end() || *p != *f)
            return false;
    }
    return p != path.end();
}

void SetScanFolder(const fs::path& folder)
{
    std::error_code ec;
    const fs::path resolved = folder.empty() ? fs::path() : fs::weakly_canonical(fs::absolute(folder, ec), ec);
    const std::lock_guard<std::mutex> guard(g_lock);
    g_scanFolder = resolved;
}

fs::path ScanFolder()
{
    const std::lock_guard<std::mutex> guard(g_lock);
    return g_scanFolder;
}

bool ScriptMayChange(const std::string& name, const fs::path& scriptFolder)
{
    return MayChange(ResolvedScriptPath(name), scriptFolder, ScanFolder());
}

CScriptFolderScope::CScriptFolderScope(const fs::path& folder)
{
    const std::lock_guard<std::mutex> guard(g_lock);
    g_folders.push_back(folder);
}

CScriptFolderScope::~CScriptFolderScope()
{
    const std::lock_guard<std::mutex> guard(g_lock);
    if (!g_folders.empty())
        g_folders.pop_back();
}

bool ScriptMayWrite(const char* command, const std::string& name)
{
    // Copied out so that the lock is released before ScriptMayChange takes it again through
    // ScanFolder; one thread cannot lock a std::mutex twice.
    fs::path folder;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        if (g_folders.empty())
            return true;
        folder = g_folders.back();
    }
    return ScriptMayChange(name, folder) || Refused(command, "script's folder", name);
}

bool AnsweredNameMayWrite(const char* command, const std::string& name)
{
    fs::path script, scan;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        if (!g_folders.empty())
            script = g_folders.back();
        scan = g_scanFolder;
    }
    const fs::path target = ResolvedScriptPath(name);
    // A script's folder or the scan counts while a script runs, the scan alone without one, and
    // the working folder when neither is set.
    if (!script.empty())
        return MayChange(target, script, scan) || Refused(command, "script's folder", name);
    if (!scan.empty())
        return LiesBelow(target, scan) || Refused(command, "scan's folder", name);
    std::error_code ec;
    const fs::path working = fs::weakly_canonical(fs::current_path(ec), ec);
    return LiesBelow(target, working) || Refused(command, "working folder", name);
}

} // namespace VUZ
