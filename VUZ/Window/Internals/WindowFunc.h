// The main window's procedure and its command workers.
#pragma once

#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_window.h"

namespace VUZ {

VUZ_API platform::win::LRESULT WindowFunc(platform::win::HWND window, uint32_t message, platform::win::WPARAM w,
                                          platform::win::LPARAM l);

// The index of the last command chosen from the menu (0 at load).
VUZ_API int GetLastCommandIndex();
VUZ_API void SetLastCommandIndexForTests(int index);
// Command workers that have not finished their call.
VUZ_API int GetLiveCommandWorkerCount();
// Runs Execute(index) of the translator on a new command worker.
VUZ_API void SpawnCommandWorker(class CCommandTranslator* translator, int index);

} // namespace VUZ
