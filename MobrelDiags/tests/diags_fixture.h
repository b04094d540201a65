// Fresh folders for one diagnostics test: XDG_RUNTIME_DIR, XDG_DATA_HOME and VUZ_REGISTRY_ROOT
// point into a private temporary folder, which holds a work folder for the test's own files; and
// the controller installation's folder as the registry gives it.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/registry/registry.h"

namespace diags_test {

inline std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWhole(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The archive entry of a file: its folder's name and its own.
inline std::string ArchiveEntryOf(const std::filesystem::path& path)
{
    const std::filesystem::path p = path.lexically_normal();
    return (p.parent_path().filename() / p.filename()).string();
}

// The controller's HomeDir in the registry (under VUZ_REGISTRY_ROOT); false when its key cannot be made.
inline bool SetControllerHome(const std::string& home = "C:\\Vexmar")
{
    namespace pr = platform::reg;
    pr::HKEY key = nullptr;
    if (pr::RegCreateKeyExA(pr::HKEY_LOCAL_MACHINE, "SOFTWARE\\Tavimore\\VEXMAR_CONTROLLER\\VxUsb", 0, nullptr, 0,
                            pr::KEY_WRITE, nullptr, &key, nullptr) != pr::ERROR_SUCCESS)
        return false;
    pr::RegSetValueExA(key, "HomeDir", 0, pr::REG_SZ, reinterpret_cast<const uint8_t*>(home.c_str()),
                       static_cast<uint32_t>(home.size() + 1));
    pr::RegCloseKey(key);
    return true;
}

class DiagsFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("diags_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        for (const char* sub : {"run", "data", "registry", "work"})
            std::filesystem::create_directories(root / sub);
        std::filesystem::permissions(root / "run", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("VUZ_REGISTRY_ROOT", (root / "registry").c_str(), 1);
        work = root / "work";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    std::filesystem::path work;
};

} // namespace diags_test
