// Where the shell's debug dumps and test reports go in place of the shared "c:\temp\" folder:
// a private folder of this user, made 0700 and never reached through a symbolic link.
#pragma once

#include <string>

#define PLATFORM_SYS_API __attribute__((visibility("default")))

namespace platform::sys {

// $VUZ_DUMP_ROOT, else $XDG_STATE_HOME/vuz/dump, else $HOME/.local/state/vuz/dump; made when
// missing, ends in "/". Empty when the folder is a link, not ours, open to others or cannot be made.
PLATFORM_SYS_API std::string DumpRoot();

// The dump-root path of a "c:\temp\..." path: the rest kept, with "/" for "\"; the folders on the
// way are made 0700 and may not be links. Empty when refused ("..", links, no dump root).
PLATFORM_SYS_API std::string DumpPath(const char* windowsPath);

} // namespace platform::sys
