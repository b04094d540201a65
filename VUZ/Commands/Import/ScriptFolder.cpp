#include "VUZ/Commands/Import/ScriptFolder.h"

#include <mutex>
#include <vector>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

namespace fs = std::filesystem;

namespace {

std::mutex g_lock;
std::vector<fs::path> g_folders; // of the running scripts, the innermost last

} // namespace

fs::path ResolvedScriptPath(const fs::path& path)
{
    std::error_code ec;
    const fs::path whole = fs::absolute(path, ec);
    const fs::path name = whole.filename();
    if (name.empty() || name == "." || name == "..")
        return fs::weakly_canonical(whole, ec);
    return fs::weakly_canonical(whole.parent_path(), ec) / name;
}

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

bool ScriptMayChange(const std::string& name, const fs::path& scriptFolder)
{
    std::error_code ec;
    const fs::path target = ResolvedScriptPath(name);
    const fs::path working = fs::weakly_canonical(fs::current_path(ec), ec);
    return LiesBelow(target, scriptFolder) || LiesBelow(target, working);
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
    fs::path folder;
    {
        const std::lock_guard<std::mutex> guard(g_lock);
        if (g_folders.empty())
            return true;
        folder = g_folders.back();
    }
    if (ScriptMayChange(name, folder))
        return true;
    const CZPK_CommandWindow::CFailedStep failedStep;
    Output.Error("%s outside the script's folder refused: %s", command, name.c_str());
    return false;
}

} // namespace VUZ
