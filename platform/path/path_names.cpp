/*
 * Decides whether a name may be joined to a folder without leaving it. Two tests look at the text
 * alone, LiesInside resolves real paths and links, and NamedInside needs both to agree.
 */
#include "platform/path/path_names.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::path {

namespace {

bool HasDrive(std::string_view name)
{
    // For a shorter name c is 0, so name[1] is not read.
    const char c = name.size() >= 2 ? name[0] : 0;
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && name[1] == ':';
}

bool Resolved(const std::string& text, fs::path& out)
{
    if (text.find('\0') != std::string::npos)
        return false;
    std::error_code ec;
    // Made absolute first, since weakly_canonical may leave a path relative when none of it
    // exists.
    const fs::path full = fs::absolute(text.empty() ? fs::path(".") : fs::path(text), ec);
    if (ec)
        return false;
    out = fs::weakly_canonical(full, ec);
    return !ec;
}

} // namespace

bool IsSinglePart(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos && !HasDrive(name);
}

bool IsRelativeBelow(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos || HasDrive(name) || name[0] == '/' ||
        name[0] == '\\')
        return false;
    // "a\..\b" yields "a" and then "..", which refuses it; "a..b" is one part and passes.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t stop = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, stop - start) == "..")
            return false;
        start = stop + 1;
    }
    return true;
}

bool LiesInside(const std::string& folder, const std::string& path)
{
    fs::path root, target;
    if (!Resolved(folder, root) || !Resolved(path, target))
        return false;
    auto r = root.begin(), t = target.begin();
    // Comparing whole parts keeps "/a/folderx" out of "/a/folder". A trailing slash shows up as an
    // empty last part and ends the walk.
    for (; r != root.end() && !r->empty(); ++r, ++t)
        if (t == target.end() || *r != *t)
            return false;
    return t != target.end() && !t->empty();
}

bool NamedInside(const std::string& folder, const std::string& recordFolder, const std::string& name)
{
    return IsRelativeBelow(name) && recordFolder.find('\0') == std::string::npos &&
           LiesInside(folder, (fs::path(recordFolder) / name).string());
}

} // namespace platform::path
