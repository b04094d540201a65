// The diagnostics program's ini readers on any file text: every reader on every key found,
// and on keys that are absent; a target that is not found must keep its value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "MobrelDiags/DiagsApp.h"
#include "platform/ini/ini_file.h"

// Writes the input to a file for the CDiagsApp readers and parses the same bytes in memory to
// learn which sections and keys to ask for. Targets start at known values; for strings, doubles
// and points, a false result with a changed target traps. The other calls have their results
// ignored and only exercise the code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so one process reuses and overwrites a single file, while the process id keeps
    // parallel runs apart.
    static const std::string path = "/tmp/diags_ini_fuzz." + std::to_string(getpid()) + ".ini";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    platform::ini::Document doc;
    doc.Parse(reinterpret_cast<const char*>(data), size);
    for (const std::string& section : doc.Sections()) {
        std::vector<std::string> keys = doc.Keys(section.c_str());
        // Gives a section without keys one round as well; an input without sections calls no
        // reader.
        keys.push_back("no such key");
        for (const std::string& key : keys) {
            const char* s = section.c_str();
            const char* k = key.c_str();
            std::string text = "unchanged";
            bool missing = false;
            if (!CDiagsApp::ReadIniString(s, k, text, path) && text != "unchanged")
                __builtin_trap();
            (void)CDiagsApp::ReadIniString(s, k, text, missing, path);
            (void)CDiagsApp::IniKeyExists(s, k, path);
            double d = 1.0;
            if (!CDiagsApp::ReadIniDouble(s, k, d, path) && d != 1.0)
                __builtin_trap();
            int n = 3;
            (void)CDiagsApp::ReadIniInt(s, k, n, path);
            bool b = true;
            (void)CDiagsApp::ReadIniBool(s, k, b, path);
            CMaPoint p(1, 2, 3);
            // The values matter only after a failed read, since a key that is found may hold
            // anything.
            if (!CDiagsApp::ReadIniPoint(s, k, p, path) && (p.x() != 1 || p.y() != 2 || p.z() != 3))
                __builtin_trap();
            double v[3] = {4, 5, 6};
            (void)CDiagsApp::ReadIniVector(s, k, v, path);
        }
    }
    return 0;
}
