// A reference-dump root of the test's own ($VUZ_DUMP_ROOT, made or left absent) and the dump
// switch, both restored when the fixture ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "VUZ/System/Globals.h"

namespace vuz_test {

struct TestDumpRoot {
    std::filesystem::path root;
    std::string old;
    bool oldSwitch;
    explicit TestDumpRoot(bool dumps = true, bool make = true, const char* tag = "vuz_dumps_")
    {
        namespace fs = std::filesystem;
        // The process id keeps test processes running side by side apart; two fixtures with the
        // same tag in one process would share the directory.
        root = fs::temp_directory_path() / (tag + std::to_string(getpid()));
        fs::remove_all(root);
        if (make) {
            fs::create_directories(root);
            fs::permissions(root, fs::perms::owner_all);
        }
        // The value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty old makes the destructor unset the variable.
        if (const char* r = std::getenv("VUZ_DUMP_ROOT"))
            old = r;
        setenv("VUZ_DUMP_ROOT", root.c_str(), 1);
        oldSwitch = VUZ::DumpTestReferences.exchange(dumps);
    }
    ~TestDumpRoot()
    {
        if (old.empty())
            unsetenv("VUZ_DUMP_ROOT");
        else
            setenv("VUZ_DUMP_ROOT", old.c_str(), 1);
        VUZ::DumpTestReferences.store(oldSwitch);
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // A copy would restore the settings and delete the directory a second time.
    TestDumpRoot(const TestDumpRoot&) = delete;
    TestDumpRoot& operator=(const TestDumpRoot&) = delete;
    // Counts direct entries only, without descending; an absent root gives 0.
    int Files() const
    {
        int n = 0;
        if (std::filesystem::exists(root))
            for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(root))
                ++n;
        return n;
    }
};

} // namespace vuz_test
