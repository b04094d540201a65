// Stand-in for the Win32 menus (CreateMenu, CreatePopupMenu, AppendMenuA, InsertMenuItemA,
// RemoveMenu, GetMenuItemCount, SetMenu, DrawMenuBar, DestroyMenu), the common controls the shell
// uses (tool bar with tool tips, status bar, progress bars) through the window framework's
// wrapper members, and the scroll bars (SetScrollRange, SetScrollPos, GetScrollPos,
// SetScrollInfo, GetScrollInfo, the wrapper's GetScrollLimit). Headless: models behind a lock.
#pragma once
#include <cstdint>
#include <string>

#include "platform/win/win_api.h"
#include "platform/win/win_window.h"

namespace platform::win {

struct MENUITEMINFOA {
    uint32_t fMask = 0;
    uint32_t fType = 0;
    uint32_t fState = 0;
    uint32_t wID = 0;
    HMENU hSubMenu = nullptr;
    uintptr_t dwItemData = 0;
    const char* dwTypeData = nullptr;
    uint32_t cch = 0;
};

PLATFORM_WIN_API HMENU CreateMenu();
PLATFORM_WIN_API HMENU CreatePopupMenu();
// Destroys the menu and its popups.
PLATFORM_WIN_API bool DestroyMenu(HMENU menu);
// MF_STRING (with MF_GRAYED, MF_DISABLED, MF_CHECKED), MF_POPUP (idOrPopup is the popup) or
// MF_SEPARATOR.
PLATFORM_WIN_API bool AppendMenuA(HMENU menu, uint32_t flags, uintptr_t idOrPopup, const char* text);
// item -1 with byPosition appends.
PLATFORM_WIN_API bool InsertMenuItemA(HMENU menu, int item, bool byPosition, const MENUITEMINFOA* info);
// Removes an item without destroying its popup.
PLATFORM_WIN_API bool RemoveMenu(HMENU menu, uint32_t position, uint32_t flags);
// -1 for a bad menu.
PLATFORM_WIN_API int GetMenuItemCount(HMENU menu);
PLATFORM_WIN_API bool GetMenuItemInfoA(HMENU menu, int item, bool byPosition, MENUITEMINFOA* info, std::string* text);
PLATFORM_WIN_API HMENU GetSubMenu(HMENU menu, int position);
PLATFORM_WIN_API bool SetMenu(HWND window, HMENU menu);
PLATFORM_WIN_API HMENU GetMenu(HWND window);
PLATFORM_WIN_API bool DrawMenuBar(HWND window);
PLATFORM_WIN_API bool IsMenu(HMENU menu);

struct TBBUTTON {
    int iBitmap = 0;
    int idCommand = 0;
    uint8_t fsState = 0;
    uint8_t fsStyle = 0;
    uintptr_t dwData = 0;
    intptr_t iString = 0;
};

// The tool tips of a tool bar (created with TBSTYLE_TOOLTIPS).
class PLATFORM_WIN_API ToolTipCtrl {
public:
    explicit ToolTipCtrl(HWND window = nullptr) : m_hWnd(window) {}
    HWND m_hWnd;
    bool AddTool(HWND owner, const char* text, const RECT* rect, uintptr_t id);
    int GetToolCount() const;
};

class PLATFORM_WIN_API ToolBarCtrl {
public:
    HWND m_hWnd = nullptr;
    bool Create(uint32_t style, const RECT& rect, HWND parent, int id);
    // Adds count images of a bitmap resource; returns the index of the first, -1 on failure.
    int AddBitmap(int count, uintptr_t bitmapId);
    bool AddButtons(int count, const TBBUTTON* buttons);
    bool DeleteButton(int index);
    int GetButtonCount() const;
    // Buttons are 24 x 22 pixels and separators 8 wide, from the left.
    bool GetItemRect(int index, RECT* rect) const;
    // Null without TBSTYLE_TOOLTIPS.
    ToolTipCtrl* GetToolTips();
    bool DestroyWindow();

private:
    ToolTipCtrl m_tips;
};

class PLATFORM_WIN_API StatusBarCtrl {
public:
    HWND m_hWnd = nullptr;
    static constexpr int kHeight = 20;
    // Lies along the bottom of the parent's client area, its whole width.
    bool Create(uint32_t style, const RECT& rect, HWND parent, int id);
    // Right edges of the panes; -1 reaches the right border.
    bool SetParts(int count, const int* rightEdges);
    int GetParts() const;
    bool SetText(const char* text, int pane, int type);
    std::string GetText(int pane) const;
    // A pane's rectangle in the status bar's client area.
    bool GetRect(int pane, RECT* rect) const;
    bool MoveWindow(int x, int y, int width, int height, bool repaint = true);
    bool DestroyWindow();
};

class PLATFORM_WIN_API ProgressCtrl {
public:
    HWND m_hWnd = nullptr;
    bool Create(uint32_t style, const RECT& rect, HWND parent, int id);
    void SetRange(int low, int high);
    int SetStep(int step);
    // Advances by the step and returns the position before; past the top it starts again at the bottom.
    int StepIt();
    int SetPos(int position);
    int GetPos() const;
    void GetRange(int& low, int& high) const;
    bool DestroyWindow();
};

struct SCROLLINFO {
    uint32_t cbSize = sizeof(SCROLLINFO);
    uint32_t fMask = 0;
    int nMin = 0;
    int nMax = 0;
    uint32_t nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// bar: SB_CTL on a scroll-bar control, SB_HORZ or SB_VERT on a window's own bars.
PLATFORM_WIN_API bool SetScrollRange(HWND window, int bar, int minimum, int maximum, bool redraw);
PLATFORM_WIN_API bool GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
// Returns the position before; 0 for a dead window.
PLATFORM_WIN_API int SetScrollPos(HWND window, int bar, int position, bool redraw);
PLATFORM_WIN_API int GetScrollPos(HWND window, int bar);
PLATFORM_WIN_API int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool redraw);
PLATFORM_WIN_API bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// The largest position of a control: maximum - (page - 1) with a page, else maximum.
PLATFORM_WIN_API int GetScrollLimit(HWND bar);

} // namespace platform::win
