#include "platform/win/win_file_browser.h"

#include <dirent.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::win {

namespace {

std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string Canonical(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

FileBrowser::FileBrowser(bool open, std::vector<std::pair<std::string, std::string>> types, const std::string& folder,
                         const std::string& name, const std::string& defaultExtension)
    : m_open(open), m_types(std::move(types)), m_name(name), m_defaultExtension(defaultExtension)
{
    if (m_types.empty())
        m_types.emplace_back("All files", "*");
    std::string start = folder;
    if (start.empty() || start[0] != '/') {
        char buffer[PATH_MAX];
        const std::string here = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
        start = start.empty() ? here : here + "/" + start;
    }
    m_folder = Canonical(start);
    Read();
}

bool FileBrowser::Matches(const std::string& name, const std::string& patterns)
{
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos)
            end = patterns.size();
        const std::string p = Trimmed(patterns.substr(start, end - start));
        if (p == "*" || p == "*.*" || (!p.empty() && ::fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0))
            return true;
        start = end + 1;
    }
    return false;
}

void FileBrowser::Read()
{
    m_entries.clear();
    m_selected = -1;
    DIR* dir = ::opendir(m_folder.c_str());
    if (dir == nullptr) {
        m_error = "Cannot read the folder " + m_folder + ": " + std::strerror(errno);
        return;
    }
    const std::string& patterns = m_types[static_cast<std::size_t>(m_type)].second;
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat st {};
        if (::stat(PathOf(name).c_str(), &st) != 0)
            continue; // a dangling link
        Entry e;
        e.name = name;
        e.folder = S_ISDIR(st.st_mode);
        e.size = static_cast<uint64_t>(st.st_size);
        e.modified = st.st_mtime;
        if (e.folder || (S_ISREG(st.st_mode) && Matches(name, patterns)))
            m_entries.push_back(std::move(e));
    }
    ::closedir(dir);
    Order();
}

void FileBrowser::Order()
{
    auto byName = [](const Entry& a, const Entry& b) {
        const int c = ::strcasecmp(a.name.c_str(), b.name.c_str());
        return c != 0 ? c < 0 : a.name < b.name;
    };
    std::stable_sort(m_entries.begin(), m_entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.folder != b.folder)
            return a.folder; // folders first, whichever way the rest runs
        const Entry& x = m_descending ? b : a;
        const Entry& y = m_descending ? a : b;
        if (m_sort == SortKey::Size && !a.folder && x.size != y.size)
            return x.size < y.size;
        if (m_sort == SortKey::Date && x.modified != y.modified)
            return x.modified < y.modified;
        return byName(x, y);
    });
}

void FileBrowser::ChooseType(int index)
{
    if (index < 0 || index >= static_cast<int>(m_types.size()))
        return;
    m_type = index;
    m_error.clear();
    Read();
}

void FileBrowser::SortBy(SortKey key)
{
    m_descending = m_sort == key && !m_descending;
    m_sort = key;
    const std::string marked = m_selected >= 0 ? m_entries[static_cast<std::size_t>(m_selected)].name : "";
    Order();
    m_selected = -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!marked.empty() && m_entries[i].name == marked)
            m_selected = static_cast<int>(i);
}

std::string FileBrowser::PathOf(const std::string& name) const
{
    if (!name.empty() && name[0] == '/')
        return name;
    return (m_folder == "/" ? "" : m_folder) + "/" + name;
}

void FileBrowser::Click(int row)
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    m_selected = row;
    m_error.clear();
    const Entry& e = m_entries[static_cast<std::size_t>(row)];
    if (!e.folder)
        m_name = e.name;
}

FileBrowser::Outcome FileBrowser::Activate(int row)
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return Outcome::Stays;
    const Entry e = m_entries[static_cast<std::size_t>(row)];
    if (e.folder) {
        Enter(PathOf(e.name));
        return Outcome::Stays;
    }
    m_name = e.name;
    return Confirm();
}

bool FileBrowser::Enter(const std::string& folder)
{
    const std::string path = Canonical(PathOf(folder));
    if (!IsFolder(path))
        return false;
    m_folder = path;
    m_error.clear();
    Read();
    return true;
}

bool FileBrowser::Up()
{
    if (m_folder == "/")
        return false;
    const std::size_t slash = m_folder.find_last_of('/');
    const std::string child = m_folder.substr(slash + 1);
    Enter(slash == 0 ? "/" : m_folder.substr(0, slash));
    // The folder just left stays marked, so that going back in is one key away.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].folder && m_entries[i].name == child)
            m_selected = static_cast<int>(i);
    return true;
}

void FileBrowser::SetName(const std::string& name)
{
    m_name = name;
    m_error.clear();
    if (name.empty())
        return;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name.rfind(name, 0) == 0) {
            m_selected = static_cast<int>(i);
            return;
        }
}

bool FileBrowser::Complete()
{
    if (m_name.empty() || m_name.find('/') != std::string::npos)
        return false;
    std::string common;
    int matches = 0;
    bool folder = false;
    for (const Entry& e : m_entries) {
        if (e.name.rfind(m_name, 0) != 0)
            continue;
        if (matches++ == 0) {
            common = e.name;
            folder = e.folder;
        } else {
            std::size_t n = 0;
            while (n < common.size() && n < e.name.size() && common[n] == e.name[n])
                ++n;
            common.resize(n);
        }
    }
    if (matches == 0)
        return false;
    SetName(matches == 1 && folder ? common + "/" : common);
    return true;
}

FileBrowser::Outcome FileBrowser::Confirm()
{
    m_error.clear();
    const std::string typed = Trimmed(m_name);
    if (typed.empty()) {
        if (m_selected >= 0 && m_entries[static_cast<std::size_t>(m_selected)].folder)
            return Activate(m_selected);
        m_error = "Type a file name or choose a file from the list.";
        return Outcome::Stays;
    }
    std::string path = PathOf(typed);
    if (IsFolder(path)) {
        Enter(path);
        m_name.clear();
        return Outcome::Stays;
    }
    const std::size_t slash = path.find_last_of('/');
    const bool hasExtension = path.find('.', slash + 1) != std::string::npos;
    if (m_open) {
        if (!Exists(path) && !hasExtension && !m_defaultExtension.empty()) {
            const std::string withExtension = path + (m_defaultExtension[0] == '.' ? "" : ".") + m_defaultExtension;
            if (Exists(withExtension))
                path = withExtension;
        }
        if (!Exists(path)) {
            m_error = "There is no file " + Quoted(typed) + ": check the name and the folder.";
            return Outcome::Stays;
        }
        if (::access(path.c_str(), R_OK) != 0) {
            m_error = "Cannot open " + Quoted(typed) + ": " + std::strerror(errno);
            return Outcome::Stays;
        }
    } else {
        const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        if (!IsFolder(folder)) {
            m_error = "Cannot save in " + folder + ": there is no such folder.";
            return Outcome::Stays;
        }
        if (::access(folder.c_str(), W_OK | X_OK) != 0) {
            m_error = "Cannot save in " + folder + ": " + std::strerror(errno);
            return Outcome::Stays;
        }
    }
    m_chosen = path;
    return Outcome::Chosen;
}

std::string FileBrowser::SizeText(uint64_t bytes)
{
    char text[32];
    if (bytes < 1024)
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    else if (bytes < 1024ull * 1024)
        std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>((bytes + 1023) / 1024));
    else
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string FileBrowser::DateText(std::time_t when)
{
    std::tm local{};
    char text[32];
    if (::localtime_r(&when, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0)
        return "";
    return text;
}

} // namespace platform::win
