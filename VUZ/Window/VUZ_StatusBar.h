// The status bar of the main window: nine panes (command state, layer, recording, debug text or
// progress bar, the mouse's X, Y and Z, processor and memory bars). Texts may be set from any
// thread; the progress bar lives under the bar's own lock since workers report progress.
#pragma once

#include <cstdint>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "platform/win/win_window.h"

namespace platform::win {
class StatusBarCtrl;
class ProgressCtrl;
} // namespace platform::win

namespace VUZ {

class VUZ_API CZPK_StatusBar {
public:
    static constexpr int kId = 4010;
    static constexpr int kPanes = 9;

    CZPK_StatusBar();
    ~CZPK_StatusBar();
    CZPK_StatusBar(const CZPK_StatusBar&) = delete;
    CZPK_StatusBar& operator=(const CZPK_StatusBar&) = delete;

    void Initialise();
    void OnSize();
    void SetPane1(const CZPK_String& text) { SetPane(0, text); }
    void SetPane2(const CZPK_String& text) { SetPane(1, text); }
    void SetPane3(const CZPK_String& text) { SetPane(2, text); }
    void SetPane4(const CZPK_String& text) { SetPane(3, text); }
    void SetCoordX(const CZPK_String& text) { SetPane(4, text); }
    void SetCoordY(const CZPK_String& text) { SetPane(5, text); }
    void SetCoordZ(const CZPK_String& text) { SetPane(6, text); }
    // A second call while a bar is shown changes nothing.
    void ShowProgressBar(int32_t minimum, int32_t maximum, int32_t step);
    void StepProgressBar();
    void RemoveProgressBar();
    void SetProcessorBar(int position);
    void SetMemoryBar(int position);
    void DestroyStatusBar();

    // The right edges of the nine panes for a client width.
    static CZPK_Array<int> PaneEdges(int width);

    platform::win::HWND GetHwnd() const;
    platform::win::HWND GetProgressHwnd();

private:
    void SetPane(int pane, const CZPK_String& text);
    void DeleteBars();

    CRITICAL_SECTION m_Lock;
    platform::win::StatusBarCtrl* m_pStatusBar = nullptr;
    platform::win::ProgressCtrl* m_pProgressBar = nullptr;
    platform::win::ProgressCtrl* m_pProcessorBar = nullptr;
    platform::win::ProgressCtrl* m_pMemoryBar = nullptr;
};

} // namespace VUZ
