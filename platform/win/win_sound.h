// Stand-in for the Win32 default system beep (MessageBeep): rings the terminal bell on standard error.
#pragma once

#include "platform/win/win_api.h"

namespace platform::win {

PLATFORM_WIN_API void MessageBeep(unsigned int type);

} // namespace platform::win
