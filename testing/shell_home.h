// A home and working folder of its own for tests of the application shell.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "VUZ/Misc/VUZ_Info.h"

namespace shell_test {

// Both the home setting and the working folder belong to the whole process, so overlapping objects
// must end in the reverse order of their making.
struct ShellHome {
    std::filesystem::path path;
    std::string oldHome;
    std::filesystem::path oldCwd;

    ShellHome()
    {
        // The process id keeps parallel test processes apart, and the object's address keeps two
        // live objects of one process apart.
        path = std::filesystem::temp_directory_path() /
               ("vuz_shell_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(path);
        oldHome = VUZ::Info.GetHomeDir();
        oldCwd = std::filesystem::current_path();
        VUZ::Info.SetHomeDir(path.string().c_str());
        std::filesystem::current_path(path);
    }
    ~ShellHome()
    {
        VUZ::Info.SetHomeDir(oldHome.c_str());
        // The error_code forms keep the destructor from throwing. The working folder moves back
        // before the tree is removed, so the process does not stand in a deleted folder.
        std::error_code ec;
        std::filesystem::current_path(oldCwd, ec);
        std::filesystem::remove_all(path, ec);
    }
    ShellHome(const ShellHome&) = delete;
    ShellHome& operator=(const ShellHome&) = delete;

    std::string File(const char* name) const { return (path / name).string(); }
    bool Exists(const char* name) const { return std::filesystem::exists(path / name); }
    std::string Read(const char* name) const
    {
        // A missing file reads as an empty string; Exists tells the two apart.
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const char* name, const std::string& text) const
    {
        std::ofstream out(File(name), std::ios::binary);
        out << text;
    }
};

} // namespace shell_test
