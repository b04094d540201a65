// The tool bar of the main window: one button per shown command with a bitmap, and separators
// that never follow one another.
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_window.h"

namespace platform::win {
class ToolBarCtrl;
}

namespace VUZ {

class VUZ_API CZPK_ToolBar {
public:
    static constexpr int kId = 4000;
    static constexpr int kBitmap = 106;
    static constexpr int kImages = 19;

    CZPK_ToolBar() = default;
    ~CZPK_ToolBar();
    CZPK_ToolBar(const CZPK_ToolBar&) = delete;
    CZPK_ToolBar& operator=(const CZPK_ToolBar&) = delete;

    void Initialise();
    // The strip keeps its height and spans the main window's client width (after every resize).
    void OnSize();
    void AddButton(int commandId, int imageIndex, const CZPK_String& toolTip);
    void AddSeparator();
    // The separator flag keeps its value.
    void RemoveAllButtons();
    platform::win::HWND GetHwnd() const;
    // Destroys the control; the next Initialise starts afresh.
    void Destroy();

private:
    platform::win::ToolBarCtrl* m_pToolBar = nullptr;
    bool m_bSeparator = false;
};

} // namespace VUZ
