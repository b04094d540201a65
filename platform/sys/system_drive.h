// Stand-in for the Windows folder and its drive (GetWindowsDirectory and the drive part of its
// path): a folder of this user's data that plays the system drive.
#pragma once
#include <string>

#define PLATFORM_SYS_API __attribute__((visibility("default")))

namespace platform::sys {

// $VUZ_SYSTEM_DRIVE, else $XDG_DATA_HOME/vuz/drive, else $HOME/.local/share/vuz/drive;
// without a trailing "/".
PLATFORM_SYS_API std::string SystemDriveRoot();
// SystemDriveRoot() + "/Windows", the folder that holds "Win.ini".
PLATFORM_SYS_API std::string WindowsDir();

} // namespace platform::sys
