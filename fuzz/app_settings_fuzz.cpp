// The application's settings: any halvo.ini text, then every key of the table read through CIni.
// A getter writes back what it read, so a second read gives the same value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Utils/VUZ_Ini.h"

namespace {

// Sets up one temporary home folder per process, on the first call, and writes each input there as
// halvo.ini. The target then reads the keys twice through the getter of their kind and traps if
// the two values differ.
const std::string& Home()
{
    static const std::string home = [] {
        // mkdtemp replaces the X's in place, so this must be a writable array.
        char folder[] = "/tmp/vuz_settings_fuzz_XXXXXX";
        const char* made = mkdtemp(folder);
        if (!made)
            std::abort();
        VUZ::Info.SetHomeDir(made);
        return std::string(made) + "/";
    }();
    return home;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Home() + "halvo.ini";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    for (int id = 0; id < VUZ::IniKey::Count; ++id) {
        const auto key = static_cast<VUZ::IniKey::Id>(id);
        // Keys that name a file are passed over; the comparison covers just those with a null
        // file.
        if (VUZ::GetIniKey(key).file != nullptr)
            continue;
        switch (VUZ::GetIniKey(key).kind) {
        case VUZ::sIniKey::Long:
            if (VUZ::ReadIniLong(key) != VUZ::ReadIniLong(key))
                __builtin_trap();
            break;
        case VUZ::sIniKey::Float: {
            const float a = VUZ::ReadIniFloat(key);
            const float b = VUZ::ReadIniFloat(key);
            // NaN differs from itself, so two NaN reads count as equal.
            if (a != b && !(a != a && b != b))
                __builtin_trap();
            break;
        }
        case VUZ::sIniKey::String:
            if (VUZ::ReadIniString(key) != VUZ::ReadIniString(key))
                __builtin_trap();
            break;
        }
    }
    // The getters write to this file too; removing it keeps their values out of the next input's
    // run, even if its fopen fails.
    std::remove(path.c_str());
    return 0;
}
