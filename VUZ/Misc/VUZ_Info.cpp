#include "VUZ/Misc/VUZ_Info.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/win_version.h"

namespace VUZ {

CZPK_Info Info;

namespace {

CZPK_String ComputerName()
{
    char buf[256] = {};
    if (const char* env = std::getenv("COMPUTERNAME"); env != nullptr && *env != '\0')
        std::snprintf(buf, sizeof buf, "%s", env);
    else if (gethostname(buf, sizeof buf - 1) != 0)
        buf[0] = '\0';
    buf[sizeof buf - 1] = '\0';
    return CZPK_String(buf);
}

CZPK_String HomeDirectory()
{
    // $VUZ_HOME first (tests and installed layouts), always ending in "/".
    if (const char* home = std::getenv("VUZ_HOME"); home != nullptr && *home != '\0') {
        std::string dir = home;
        if (dir.back() != '/')
            dir += '/';
        return CZPK_String(dir.c_str());
    }
    char path[4096];
    if (platform::win::GetModuleFileName(nullptr, path, sizeof path) == 0)
        return CZPK_String();
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return CZPK_String();
    slash[1] = '\0';
    return CZPK_String(path);
}

} // namespace

CZPK_Info::CZPK_Info()
{
    m_compName = ComputerName();
    m_appIniFile = "halvo";
    m_homeDir = HomeDirectory();
    GetApplicationVersion(m_appVersion, "vuz.dll");
    m_appName = BuildApplicationName(m_appVersion.GetString());
    char buf[128];
    std::snprintf(buf, sizeof buf, "Build time and date:  %s on %s", __TIME__, __DATE__);
    m_buildTimeDate = buf;
    m_developmentMachine = false;
}

void CZPK_Info::SetHomeDir(const char* folder)
{
    std::string dir = folder ? folder : "";
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    m_homeDir = dir.c_str();
}

void CZPK_Info::GetApplicationVersion(CZPK_String& version, const char* moduleFile)
{
    version = "";
    char file[260];
    if (moduleFile != nullptr)
        std::snprintf(file, sizeof file, "%s", moduleFile);
    else if (platform::win::GetModuleFileName(nullptr, file, sizeof file) == 0)
        return;

    uint32_t size = platform::win::GetFileVersionInfoSize(file);
    if (size == 0)
        return;
    std::vector<unsigned char> block(size);
    if (!platform::win::GetFileVersionInfo(file, size, block.data()))
        return;

    const void* value = nullptr;
    uint32_t length = 0;
    if (!platform::win::VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length) || length < 4)
        return;
    uint16_t pair[2];
    std::memcpy(pair, value, sizeof pair);

    char key[64];
    std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\ProductVersion", pair[0], pair[1]);
    if (!platform::win::VerQueryValue(block.data(), key, &value, &length) || value == nullptr)
        return;
    version = static_cast<const char*>(value);
}

CZPK_String CZPK_Info::BuildApplicationName(const char* version)
{
    // The split works on a 48-character copy; longer texts are cut, never overrun.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s", version ? version : "");
    const char* before = "";
    const char* after = buf;
    if (char* dot = std::strrchr(buf, '.'); dot != nullptr) {
        *dot = '\0';
        before = buf;
        after = dot + 1;
    }
    CZPK_String name("VUZ Interface - version ");
    name += before;
    if (*after != '\0' && std::strcmp(after, "0") != 0) {
        name += " : build ";
        name += after;
    }
    return name;
}

} // namespace VUZ
