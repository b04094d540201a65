// The floors of the map (docs/ARCHITECTURE.md) read from its own tables, and the check that holds
// every quoted include of product code to them: no include of a higher floor unless the map allows
// it with a reason, and no include of a deliverable that the including one does not link.
#pragma once

#include <string>
#include <vector>

namespace house {

struct FloorRow {
    int floor = 0;
    std::string path; // a folder ("VUZ/Misc/") or one file's path without or with its extension
};

struct AllowedRow {
    std::string from; // path prefix of the including file
    std::string to;   // path prefix of the included file
    std::string why;
};

struct Deliverable {
    std::string name;
    std::string folder;             // "VUZ/"
    std::vector<std::string> links; // the deliverables it links
};

struct Map {
    std::vector<FloorRow> floors;
    std::vector<AllowedRow> allowed;
    std::vector<Deliverable> deliverables;
};

// Reads the floor table ("| Floor | Folders | ...") and the allowed includes ("| From | To | Why |")
// of the layers section, and the deliverables' table ("| Deliverable | ... | Links ... |"). Throws
// std::runtime_error naming what is missing when a table is absent or a row cannot be read.
Map ReadMap(const std::string& markdown);

// The floor of a path by its longest matching row; 0 when no row holds it.
int FloorOf(const Map& map, const std::string& path);
// The deliverable whose folder holds the path; null for none (platform, stand-ins).
const Deliverable* DeliverableOf(const Map& map, const std::string& path);

struct Include {
    std::string file; // relative to the root
    int line = 0;
    std::string target; // relative to the root when found there or beside the file; as written otherwise
};

// Every #include "..." of the product files below root: the deliverables' folders and platform/,
// without tests/ folders.
std::vector<Include> ProductIncludes(const std::string& root, const Map& map);

struct Finding {
    std::string where; // "file:line"
    std::string text;
};

// The includes that climb to a higher floor without an allowed row, or reach a deliverable the
// including one does not link.
std::vector<Finding> Check(const Map& map, const std::vector<Include>& includes);

// The allowed rows that no include uses any more.
std::vector<AllowedRow> UnusedAllowed(const Map& map, const std::vector<Include>& includes);

} // namespace house
