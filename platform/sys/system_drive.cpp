#include "platform/sys/system_drive.h"

#include <cstdlib>

namespace platform::sys {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string SystemDriveRoot()
{
    std::string drive = Env("VUZ_SYSTEM_DRIVE");
    if (drive.empty()) {
        std::string data = Env("XDG_DATA_HOME");
        if (data.empty())
            data = Env("HOME") + "/.local/share";
        drive = data + "/vuz/drive";
    }
    return WithoutTrailingSlash(drive);
}

std::string WindowsDir() { return SystemDriveRoot() + "/Windows"; }

} // namespace platform::sys
