// The transcribed name lists of the menus (data/menu_*.txt), read beside this source, and the
// popups of the menu bar they belong to.
#pragma once

#include "VUZ/Commands/tests/command_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace command_test {

namespace detail {
// The folder of a source (this one unless given): __FILE__ as the compiler was given it, absolute
// or relative to the build folder, two levels above this test's executable.
inline std::string SourceFolder(std::string file = __FILE__)
{
    if (file[0] != '/') {
        char exe[4096];
        const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string dir = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
        dir = dir.substr(0, dir.find_last_of('/'));
        file = dir + "/../../" + file;
    }
    return file.substr(0, file.find_last_of('/') + 1);
}

} // namespace detail

// One name per line; "\t" stands for a tab. The lists lie in data/ beside the folder's sources.
inline std::vector<std::string> ReadNames(const char* file, const std::string& folder = detail::SourceFolder())
{
    const std::string path = folder + "data/" + file;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        for (std::size_t p; (p = line.find("\\t")) != std::string::npos;)
            line.replace(p, 2, "\t");
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

// A popup of the menu bar, titled as the bar shows it, and the file of its transcribed names.
struct MenuNames {
    const char* popup;
    const char* file;
};
inline constexpr MenuNames kPointsMenu{"&Points", "menu_names_points.txt"};
inline constexpr MenuNames kVectorsMenu{"&Vectors", "menu_names_vectors.txt"};
inline constexpr MenuNames kTransformMenu{"T&ransform", "menu_names_transform.txt"};
inline constexpr MenuNames kViewMenu{"&View", "menu_names_view.txt"};
inline constexpr MenuNames kTrianglesMenu{"&Triangles", "menu_names_triangles.txt"};
inline constexpr MenuNames kCurvesMenu{"&Curves", "menu_names_curves.txt"};
inline constexpr MenuNames kSurfacesMenu{"&Surfaces", "menu_names_surfaces.txt"};

// The index of a menu's first row: the row the first transcribed name gives.
inline int FirstRow(const std::vector<std::string>& names) { return CommandHarness::Find(names.front().c_str()); }

// The command item lines of a menu dump below the top-level popup, at any depth; empty when the
// popup is missing.
inline std::vector<std::string> MenuItemLines(const std::string& dump, const std::string& popup)
{
    std::vector<std::string> items;
    const std::string head = "popup \"" + popup + "\"\n";
    std::size_t at = dump.find(head);
    if (at == std::string::npos)
        return items;
    at += head.size();
    while (at < dump.size() && dump[at] == ' ') {
        const std::size_t end = dump.find('\n', at);
        const std::string line = dump.substr(at, end - at);
        if (line.find("item \"") != std::string::npos)
            items.push_back(line);
        at = end + 1;
    }
    return items;
}

} // namespace command_test
