#include "VUZ/Support/General/Parsers/FileSearch.h"

#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>

namespace VUZ {

namespace {

constexpr std::size_t kMaxPath = 260;

struct Entry {
    std::string name;
    bool folder;
};

// The entries of one folder in name order, "." and ".." included. false when the folder cannot
// be listed; a listing that stops early or cannot be closed writes its message.
bool List(const std::string& folder, std::vector<Entry>& out, const char* closeMessage, int* errors)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(dir);
        if (!e) {
            if (errno != 0)
                std::puts("Error whilst finding next file");
            break;
        }
        bool isFolder;
        if (e->d_type == DT_DIR) {
            isFolder = true;
        } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            isFolder = stat((folder + "/" + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        } else {
            isFolder = false;
        }
        out.push_back(Entry{e->d_name, isFolder});
    }
    if (closedir(dir) != 0) {
        std::puts(closeMessage);
        if (errors)
            ++*errors;
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return true;
}

bool Matches(const char* pattern, const std::string& name)
{
    if (std::string(pattern) == "*.*")
        return true;
    return fnmatch(pattern, name.c_str(), FNM_CASEFOLD) == 0;
}

} // namespace

void CFileFilter::SetFilter(const char* text, ICallBack_Args<sFileArgs>* callback)
{
    m_Filter = text;
    if (m_pCallBack != callback)
        delete m_pCallBack;
    m_pCallBack = callback;
}

void CFileFilter::CallFunction(const char* folder, const char* name)
{
    sFileArgs args;
    args.folder = folder;
    args.name = name;
    CallFunction(args);
}

void CFileFilter::CallFunction(sFileArgs& args)
{
    if (m_pCallBack)
        m_pCallBack->Invoke(args);
}

CFileSearch::~CFileSearch() { delete m_pDirCallBack; }

void CFileSearch::CreateFilter(const char* text, ICallBack_Args<sFileArgs>* callback)
{
    m_Filters.emplace_back(text, callback);
}

void CFileSearch::ResetFilters() { m_Filters.clear(); }

void CFileSearch::DirNotify(ICallBack_Args<sDirArgs>* callback)
{
    if (m_pDirCallBack != callback)
        delete m_pDirCallBack;
    m_pDirCallBack = callback;
}

int CFileSearch::FindFiles(const char* root)
{
    VUZ_FRAME_BEGIN("VUZ::CFileSearch::FindFiles")
    return Find(root, true);
    VUZ_FRAME_END
}

int CFileSearch::FindDirectories(const char* root)
{
    VUZ_FRAME_BEGIN("VUZ::CFileSearch::FindDirectories")
    return Find(root, false);
    VUZ_FRAME_END
}

int CFileSearch::Find(const char* root, bool files)
{
    struct Flag {
        bool& flag;
        explicit Flag(bool& f) : flag(f) { flag = true; }
        ~Flag() { flag = false; }
    } flag(files ? m_bFindFiles : m_bFindDirectories);
    try {
        if (root && *root) {
            m_Root = root;
        } else {
            char cwd[kMaxPath + 1];
            m_Root = getcwd(cwd, sizeof cwd) ? cwd : "";
        }
        while (m_Root.size() > 1 && m_Root.back() == '/')
            m_Root.pop_back();
        if (m_Root.size() > kMaxPath || !CheckDirExists(m_Root)) {
            Output.Warning("Invalid source directory %s", m_Root.c_str());
            return 1;
        }
        RecurseDirectory(nullptr);
        return 0;
    } catch (const std::bad_alloc&) {
        // Everything gathered is released on the way out; no further callback runs.
        std::puts("Memory allocation failure - causing termination");
        throw;
    }
}

bool CFileSearch::CheckDirExists(const std::string& folder) const
{
    std::vector<Entry> entries;
    return List(folder, entries, "Error closing directory search handle", nullptr) && !entries.empty();
}

int CFileSearch::RecurseDirectory(const std::string* relative)
{
    if (m_pDirCallBack && relative) {
        sDirArgs args;
        args.folder = relative->c_str();
        args.entering = true;
        m_pDirCallBack->Invoke(args);
    }
    if (relative && (strcasecmp(relative->c_str(), ".svn") == 0 || strcasecmp(relative->c_str(), "third_party") == 0))
        return 0;
    const std::string path = m_Root + (m_Root == "/" ? "" : "/") + (relative ? *relative + "/" : std::string());
    SearchDirectory(path);

    int errors = 0;
    std::vector<Entry> entries;
    List(path, entries, "Error closing directory search handle prior to recursion", &errors);
    std::vector<std::string> subfolders;
    for (const Entry& e : entries)
        if (e.folder && e.name != "." && e.name != "..")
            subfolders.push_back(relative ? *relative + "/" + e.name : e.name);
    entries.clear();
    for (const std::string& sub : subfolders)
        errors += RecurseDirectory(&sub);

    if (m_pDirCallBack && relative) {
        sDirArgs args;
        args.folder = relative->c_str();
        args.entering = false;
        m_pDirCallBack->Invoke(args);
    }
    return errors;
}

int CFileSearch::SearchDirectory(const std::string& path)
{
    int errors = 0;
    std::vector<Entry> entries;
    bool listed = false;
    for (CFileFilter& filter : m_Filters) {
        if (!listed) {
            List(path, entries, "Error closing search handle", &errors);
            listed = true;
        }
        for (const Entry& e : entries) {
            if (!Matches(filter.GetFilter(), e.name))
                continue;
            if ((m_bFindFiles && !e.folder) || (m_bFindDirectories && e.folder))
                filter.CallFunction(path.c_str(), e.name.c_str());
        }
    }
    return errors ? 1 : 0;
}

} // namespace VUZ
