// What the application does with each report of the output channel: the twelve handlers it
// installs at start-up, the show switches that mute them during test runs, and the error log.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// The error log in the current folder: one line per error, appended.
constexpr const char* kErrorLogFile = "kestrane_error.log";

VUZ_API void SetShowTextOutput(bool on);
VUZ_API void SetShowWarningOutput(bool on);
VUZ_API void SetShowErrorOutput(bool on);
VUZ_API void SetShowTestOutput(bool on);

// Installs the twelve handlers into Output, in the channel's order.
VUZ_API void InstallOutputHandlers();

// Appends a line to the error log alone: the details of a failure (the library exception's
// location) whose plain words the command window shows. Nothing before the handlers are installed.
VUZ_API void AppendErrorLog(const char* text);

} // namespace VUZ
