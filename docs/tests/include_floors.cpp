/*
 * Reads the layering rules from the tables of a Markdown map and checks quoted includes against
 * them. ReadMap turns the text into floors, allowed exceptions and deliverables, and throws when a
 * needed table or cell is absent. ProductIncludes then uses the deliverables' folders to collect
 * includes from the tree, and Check and UnusedAllowed judge that list without touching the disk.
 * Paths are compared as text by their beginnings, so they must be relative to the root and use
 * forward slashes.
 */
#include "docs/tests/include_floors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace house {

namespace {

namespace fs = std::filesystem;

// A carriage return is taken off the end as well, so a table row from a file with CRLF line ends
// still closes with its bar.
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The cells of a table row "| a | b | c |"; empty for a line that is no row.
std::vector<std::string> Cells(const std::string& line)
{
    const std::string t = Trim(line);
    std::vector<std::string> cells;
    if (t.size() < 2 || t.front() != '|' || t.back() != '|')
        return cells;
    std::string cell;
    // The loop runs between the two outer bars, and the last cell has no bar of its own left, so
    // it is added afterwards. "| a |  |" gives "a" and an empty cell. A row therefore has at least
    // one cell, which lets callers read cells[0].
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += t[i];
        }
    }
    cells.push_back(Trim(cell));
    return cells;
}

// Takes the names between backticks and drops the text around them: "`a/`, `b/` and more" gives
// "a/" and "b/". A name is never empty, so callers may use back() on it.
std::vector<std::string> Quoted(const std::string& cell)
{
    std::vector<std::string> names;
    static const std::regex code("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), code); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

// Recognises the dashed line between a table's header and its body.
bool IsRule(const std::vector<std::string>& cells)
{
    return !cells.empty() && cells[0].find("---") != std::string::npos;
}

// The body rows of every table whose first header cell is HEAD.
std::vector<std::vector<std::string>> Table(const std::vector<std::string>& lines, const std::string& head)
{
    // A line that is no row ends the table. Outside a matching table each row is tried as a
    // header, so rows of other tables are passed over unless their first cell is HEAD, and several
    // tables with that head are joined.
    std::vector<std::vector<std::string>> rows;
    bool in = false;
    for (const std::string& line : lines) {
        const auto cells = Cells(line);
        if (cells.empty()) {
            in = false;
            continue;
        }
        if (!in) {
            in = cells[0] == head;
            continue;
        }
        if (!IsRule(cells))
            rows.push_back(cells);
    }
    return rows;
}

// True when path begins with row. "VUZ/Misc/" holds all below that folder, and a row without a
// slash also holds longer names that start alike, such as a file's .h and .cpp.
bool Holds(const std::string& row, const std::string& path) { return path.compare(0, row.size(), row) == 0; }

// A file that cannot be opened reads as empty and so yields no includes.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both ends must match the same row; a folder row covers everything below it.
bool Allowed(const Map& map, const Include& inc)
{
    for (const AllowedRow& a : map.allowed)
        if (Holds(a.from, inc.file) && Holds(a.to, inc.target))
            return true;
    return false;
}

// Compares addresses to see whether both are the same deliverable, so the two must come from the
// same map. Links count only as listed: if A links B and B links C, A does not thereby link C.
bool Links(const Deliverable& from, const Deliverable& to)
{
    return &from == &to || std::find(from.links.begin(), from.links.end(), to.name) != from.links.end();
}

} // namespace

Map ReadMap(const std::string& markdown)
{
    std::vector<std::string> lines;
    std::istringstream in(markdown);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    Map map;
    for (const auto& cells : Table(lines, "Floor")) {
        if (cells.size() < 2)
            throw std::runtime_error("floor row without its folders: | " + cells[0] + " |");
        // used stays 0 when no number can be read, whether stoi threw or not, and the check below
        // turns that into one message for the map's editor.
        std::size_t used = 0;
        int floor = 0;
        try {
            floor = std::stoi(cells[0], &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // Floors start at 1 because FloorOf returns 0 for a path without a floor.
        if (used == 0 || floor < 1)
            throw std::runtime_error("floor row without a floor number: | " + cells[0] + " |");
        const auto paths = Quoted(cells[1]);
        if (paths.empty())
            throw std::runtime_error("floor " + cells[0] + " names no folder");
        // A row with several folders becomes one entry for each, all on the same floor.
        for (const std::string& p : paths)
            map.floors.push_back({floor, p});
    }
    for (const auto& cells : Table(lines, "From")) {
        const auto from = cells.size() > 0 ? Quoted(cells[0]) : std::vector<std::string>{};
        const auto to = cells.size() > 1 ? Quoted(cells[1]) : std::vector<std::string>{};
        // An exception has to name one source, one target and a reason. An empty third cell is
        // refused like an absent one.
        if (from.size() != 1 || to.size() != 1 || cells.size() < 3 || cells[2].empty())
            throw std::runtime_error("allowed include needs one `from`, one `to` and its reason: | " +
                                     (cells.empty() ? std::string() : cells[0]) + " |");
        map.allowed.push_back({from[0], to[0], cells[2]});
    }
    const auto delivered = Table(lines, "Deliverable");
    for (const auto& cells : delivered) {
        const auto name = Quoted(cells[0]);
        std::string folder;
        // Of the names in the cell only those ending in a slash are folders, and the last of them
        // is taken.
        for (const std::string& q : cells.size() > 1 ? Quoted(cells[1]) : std::vector<std::string>{})
            if (q.back() == '/')
                folder = q;
        if (name.size() != 1 || folder.empty() || cells.size() < 3)
            throw std::runtime_error("deliverable row without its name, folder or links: | " + cells[0] + " |");
        map.deliverables.push_back({name[0], folder, Quoted(cells[2])});
    }
    // Only the names of deliverables count as links (the others are platform archives and stand-ins).
    for (Deliverable& d : map.deliverables)
        std::erase_if(d.links, [&](const std::string& l) {
            // Done after all rows are read, since a deliverable may link one that stands further
            // down in the table.
            return std::none_of(map.deliverables.begin(), map.deliverables.end(),
                                [&](const Deliverable& o) { return o.name == l; });
        });
    // A renamed header makes Table return nothing, which would otherwise look like a map without
    // rules.
    if (map.floors.empty())
        throw std::runtime_error("the map has no floor table (| Floor | Folders | ...)");
    if (map.deliverables.empty())
        throw std::runtime_error("the map has no deliverables' table (| Deliverable | ...)");
    return map;
}

// The longest matching row wins, whatever the order of the table, so a file's own row overrules
// its folder's. Of two equally long matches the first stays. The result is 0 when nothing matches.
int FloorOf(const Map& map, const std::string& path)
{
    int floor = 0;
    std::size_t best = 0;
    for (const FloorRow& r : map.floors)
        if (Holds(r.path, path) && r.path.size() > best) {
            best = r.path.size();
            floor = r.floor;
        }
    return floor;
}

// Returns the first match in the table's order, or null for a path outside all deliverables. The
// pointer leads into map and is valid only as long as its list is unchanged.
const Deliverable* DeliverableOf(const Map& map, const std::string& path)
{
    for (const Deliverable& d : map.deliverables)
        if (Holds(d.folder, path))
            return &d;
    return nullptr;
}

std::vector<Include> ProductIncludes(const std::string& root, const Map& map)
{
    // The platform folder is scanned in addition to the folders that the map lists.
    std::vector<std::string> tops{"platform/"};
    for (const Deliverable& d : map.deliverables)
        tops.push_back(d.folder);
    // The directive must begin the line apart from blanks, so "  #  include  \"a.h\"" matches and
    // a line starting with "//" does not. Includes in angle brackets are left out.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::vector<std::string> kinds{".h", ".hpp", ".cpp", ".c", ".inl", ".inc"};
    const fs::path base(root);
    std::vector<Include> found;
    for (const std::string& top : tops) {
        // A folder that is not there is skipped, which lets a tree with only a few of the folders
        // be checked.
        if (!fs::is_directory(base / top))
            continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(base / top); it != fs::recursive_directory_iterator(); ++it) {
            // Tests may include across floors, so their folders are not entered.
            if (it->is_directory() && it->path().filename() == "tests") {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() &&
                std::find(kinds.begin(), kinds.end(), it->path().extension().string()) != kinds.end())
                files.push_back(it->path());
        }
        // Directory iteration has no fixed order; sorting makes the findings come out the same on
        // each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            const std::string rel = f.lexically_relative(base).generic_string();
            std::istringstream text(Slurp(f));
            int n = 0;
            for (std::string line; std::getline(text, line);) {
                ++n;
                std::smatch m;
                if (!std::regex_search(line, m, include))
                    continue;
                std::string target = m[1].str();
                // A target is first looked up from the root, then beside the including file. From
                // VUZ/Misc/probe.cpp, "../Window/probe_w.h" becomes "VUZ/Window/probe_w.h". If
                // neither exists, the text stays as written.
                if (!fs::exists(base / target) && fs::exists(f.parent_path() / target))
                    target = (f.parent_path() / target).lexically_normal().lexically_relative(base).generic_string();
                found.push_back({rel, n, target});
            }
        }
    }
    return found;
}

std::vector<Finding> Check(const Map& map, const std::vector<Include>& includes)
{
    std::vector<Finding> findings;
    for (const Include& inc : includes) {
        const std::string where = inc.file + ":" + std::to_string(inc.line);
        const Deliverable* from = DeliverableOf(map, inc.file);
        const Deliverable* to = DeliverableOf(map, inc.target);
        // The link rule comes first and applies only when both ends belong to deliverables. An
        // include that breaks it is not tested for floors, so it gives one finding, not two.
        if (from && to && !Links(*from, *to)) {
            findings.push_back({where, inc.target + " is in " + to->name + ", which " + from->name + " does not link"});
            continue;
        }
        const int a = FloorOf(map, inc.file);
        const int b = FloorOf(map, inc.target);
        // Only climbing is a breach: floor 2 including floor 9 is reported, while 9 including 2,
        // or a file of the same floor, is not. An end without a floor has 0 and passes.
        if (a > 0 && b > a && !Allowed(map, inc))
            findings.push_back(
                {where, "floor " + std::to_string(a) + " includes " + inc.target + " of floor " + std::to_string(b)});
    }
    return findings;
}

std::vector<AllowedRow> UnusedAllowed(const Map& map, const std::vector<Include>& includes)
{
    std::vector<AllowedRow> unused;
    for (const AllowedRow& a : map.allowed) {
        const bool used = std::any_of(includes.begin(), includes.end(), [&](const Include& inc) {
            const int from = FloorOf(map, inc.file);
            // Matching the row is not enough; the include must really climb. When floors are moved
            // so that it no longer does, the row is returned as unused.
            return Holds(a.from, inc.file) && Holds(a.to, inc.target) && from > 0 && FloorOf(map, inc.target) > from;
        });
        if (!used)
            unused.push_back(a);
    }
    return unused;
}

} // namespace house
