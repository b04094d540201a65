// Walks a folder tree from a root and reports, through one callback per file-name filter, the
// files (or the folders) whose names match. A directory callback, when set, hears when the walk
// enters and leaves each folder below the root. ".svn" and "third_party" directly under the root
// are never walked into.
//
// Paths use '/'. Patterns take * and ? and ignore letter case; "*.*" matches every name. Each
// listing is taken in name order, so every run reports in one order: the files of a folder before
// its subfolders, depth first.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <string>
#include <vector>

namespace VUZ {

struct VUZ_API sFileArgs {
    CZPK_String folder; // the folder searched, ending with '/'
    CZPK_String name;   // the matching entry, without folder
};

struct VUZ_API sDirArgs {
    CZPK_String folder; // relative to the root, no trailing '/'
    bool entering = false;
};

// A pattern and its callback. Copies share the callback; only SetFilter deletes one (the one it
// replaces).
class VUZ_API CFileFilter {
public:
    CFileFilter() = default;
    CFileFilter(const char* text, ICallBack_Args<sFileArgs>* callback) : m_Filter(text), m_pCallBack(callback) {}

    void SetFilter(const char* text, ICallBack_Args<sFileArgs>* callback);
    const char* GetFilter() const { return m_Filter.GetString(); }
    void CallFunction(const char* folder, const char* name);
    void CallFunction(sFileArgs& args);

private:
    CZPK_String m_Filter;
    ICallBack_Args<sFileArgs>* m_pCallBack = nullptr;
};

class VUZ_API CFileSearch {
public:
    CFileSearch() = default;
    ~CFileSearch();
    CFileSearch(const CFileSearch&) = delete;
    CFileSearch& operator=(const CFileSearch&) = delete;

    // Filters apply in the order they were created; their callbacks stay their creator's.
    void CreateFilter(const char* text, ICallBack_Args<sFileArgs>* callback);
    void ResetFilters();
    // Owned by the search from here (the previous one is deleted).
    void DirNotify(ICallBack_Args<sDirArgs>* callback);

    // An empty root searches the working folder. 0 when the root was walked; 1, with the warning
    // "Invalid source directory %s", when it is no folder or is longer than 260 characters. Out
    // of memory: ZPK_ALLOCATION_FAILURE at once, nothing further reported.
    int FindFiles(const char* root);
    int FindDirectories(const char* root);

private:
    int Find(const char* root, bool files);
    bool CheckDirExists(const std::string& folder) const;
    int SearchDirectory(const std::string& path);
    int RecurseDirectory(const std::string* relative);

    bool m_bFindFiles = false;
    bool m_bFindDirectories = false;
    std::string m_Root;
    ICallBack_Args<sDirArgs>* m_pDirCallBack = nullptr;
    std::vector<CFileFilter> m_Filters;
};

} // namespace VUZ
