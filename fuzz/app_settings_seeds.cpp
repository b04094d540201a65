// Seeds of app_settings_fuzz: ini files written by CIni's own setters and getters.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Utils/VUZ_Ini.h"

// Lets the settings code produce its own ini file in a temporary home folder and copies it to the
// output folder at two moments: after reading the keys, and after three values are changed. The
// second seed therefore builds on the first.
int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    char folder[] = "/tmp/vuz_settings_seeds_XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    // Must come before the first read or set, which would otherwise work on another home folder.
    VUZ::Info.SetHomeDir(folder);
    const std::filesystem::path ini = std::filesystem::path(folder) / "halvo.ini";

    // The defaults of every key, as a fresh start leaves them.
    for (int id = 0; id < VUZ::IniKey::Count; ++id) {
        const auto key = static_cast<VUZ::IniKey::Id>(id);
        if (VUZ::GetIniKey(key).kind == VUZ::sIniKey::Long)
            VUZ::ReadIniLong(key);
        else if (VUZ::GetIniKey(key).kind == VUZ::sIniKey::Float)
            VUZ::ReadIniFloat(key);
        else
            VUZ::ReadIniString(key);
    }
    // Relies on the reads above having written their defaults back, since copy_file throws if the
    // ini file doesn't exist.
    std::filesystem::copy_file(ini, out / "defaults.ini", std::filesystem::copy_options::overwrite_existing);

    VUZ::CIni::SetLong("halvo", "Application", "ErrorScalePrecision", -7);
    VUZ::CIni::SetFloat("halvo", "BackgroundColour", "ColourTopR", 0.1f);
    VUZ::CIni::SetString("halvo", "Application", "VUVDefaultKey", "site key");
    std::filesystem::copy_file(ini, out / "changed.ini", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(folder);
    return 0;
}
