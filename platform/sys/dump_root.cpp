#include "platform/sys/dump_root.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::sys {

namespace {

std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

// Walks from fd through the parts, making missing folders; the parts from `strictFrom` on must be
// private folders of ours, reached without links. Returns the final fd or -1.
int WalkFolders(int fd, const std::vector<std::string>& parts, std::size_t strictFrom)
{
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "." || p == "..") {
            close(fd);
            return -1;
        }
        if (mkdirat(fd, p.c_str(), 0700) != 0 && errno != EEXIST) {
            close(fd);
            return -1;
        }
        // Folders above ours (a home folder, say) may be reached through links; ours never.
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (i >= strictFrom ? O_NOFOLLOW : 0);
        const int next = openat(fd, p.c_str(), flags);
        close(fd);
        if (next < 0)
            return -1;
        if (i >= strictFrom) {
            struct stat st {};
            if (fstat(next, &st) != 0 || st.st_uid != getuid() || (st.st_mode & 077) != 0) {
                close(next);
                return -1;
            }
        }
        fd = next;
    }
    return fd;
}

} // namespace

std::string DumpRoot()
{
    std::string base;
    std::vector<std::string> own; // the folders of ours below the base
    if (const char* r = std::getenv("VUZ_DUMP_ROOT"); r != nullptr && r[0] == '/') {
        base = r;
    } else if (const char* s = std::getenv("XDG_STATE_HOME"); s != nullptr && s[0] == '/') {
        base = s;
        own = {"vuz", "dump"};
    } else if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') {
        base = std::string(h) + "/.local/state";
        own = {"vuz", "dump"};
    } else {
        return "";
    }
    // The base's own folders may be shared ones (the home folder); its last part and ours may not.
    std::vector<std::string> parts = Split(base);
    const std::size_t strictFrom = own.empty() ? (parts.empty() ? 0 : parts.size() - 1) : parts.size();
    parts.insert(parts.end(), own.begin(), own.end());
    if (parts.empty())
        return "";
    const int root = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return "";
    const int fd = WalkFolders(root, parts, strictFrom);
    if (fd < 0) {
        std::fprintf(stderr, "[dump] no private dump folder under %s\n", base.c_str());
        return "";
    }
    close(fd);
    std::string out;
    for (const std::string& p : parts)
        out += "/" + p;
    return out + "/";
}

std::string DumpPath(const char* windowsPath)
{
    if (windowsPath == nullptr)
        return "";
    std::string rest = windowsPath;
    static const char kTemp[] = "c:\\temp\\";
    if (strncasecmp(rest.c_str(), kTemp, sizeof kTemp - 1) == 0)
        rest = rest.substr(sizeof kTemp - 1);
    const std::string root = DumpRoot();
    if (root.empty())
        return "";
    std::vector<std::string> parts = Split(rest);
    if (parts.empty())
        return "";
    const std::string leaf = parts.back();
    const bool trailing = !rest.empty() && (rest.back() == '\\' || rest.back() == '/');
    if (!trailing)
        parts.pop_back();
    if (leaf == "." || leaf == "..")
        return "";
    const int start = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (start < 0)
        return "";
    const int fd = WalkFolders(start, parts, 0);
    if (fd < 0)
        return "";
    // A planted link in place of the file is refused as well.
    struct stat st {};
    const bool planted = !trailing && fstatat(fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    close(fd);
    if (planted)
        return "";
    std::string out = root;
    for (const std::string& p : parts)
        out += p + "/";
    if (!trailing)
        out += leaf;
    return out;
}

} // namespace platform::sys
