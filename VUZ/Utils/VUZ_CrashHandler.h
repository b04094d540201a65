// What a host that has caught a fatal error calls: the library saves the open calls' debug
// strings and recorded entities, and a readme with the message and the call stack, into a dated
// folder of the dump root, then reports the message as the handler type says.
//
// Dump folder: <dump root>/__vuz__/debug/<computer>_date_YYYY-MM-DD_time_hh-mm-ss/, each folder
// private (0700). The computer name is Info's, with "..", "/" and "\" made "_" ("unknown" when empty).
#pragma once

#include <string>

#include "VUZ/Misc/VUZ_Export.h"

// 0 (at load): show the message; 1: keep it as the exception string; other values: neither.
VUZ_API void SetGlobalHandlerType(int type);
VUZ_API void SetExceptionString(const char* text);
// Valid until the string is next set.
VUZ_API const char* GetExceptionString();
VUZ_API void HandleException(const char* message);

namespace VUZ {

// The dump folder's leaf for a computer name and local time.
VUZ_API std::string CrashFolderName(const char* computerName, int year, int month, int day, int hour, int minute,
                                    int second);

} // namespace VUZ
