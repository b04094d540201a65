// The Win32 numbers the application uses: window messages, virtual keys, mouse-key flags,
// scroll requests, message-box styles and answers, show commands, menu and control flags.
// The values are the platform's own so that stored scripts and tables keep their meaning.
#pragma once
#include <cstdint>

namespace platform::win {

// Window messages.
constexpr uint32_t WM_NULL = 0x0000u;
constexpr uint32_t WM_CREATE = 0x0001u;
constexpr uint32_t WM_DESTROY = 0x0002u;
constexpr uint32_t WM_MOVE = 0x0003u;
constexpr uint32_t WM_SIZE = 0x0005u;
constexpr uint32_t WM_ACTIVATE = 0x0006u;
constexpr uint32_t WM_SETFOCUS = 0x0007u;
constexpr uint32_t WM_KILLFOCUS = 0x0008u;
constexpr uint32_t WM_ENABLE = 0x000Au;
constexpr uint32_t WM_SETTEXT = 0x000Cu;
constexpr uint32_t WM_PAINT = 0x000Fu;
constexpr uint32_t WM_CLOSE = 0x0010u;
constexpr uint32_t WM_QUIT = 0x0012u;
constexpr uint32_t WM_ERASEBKGND = 0x0014u;
constexpr uint32_t WM_SHOWWINDOW = 0x0018u;
constexpr uint32_t WM_SETCURSOR = 0x0020u;
constexpr uint32_t WM_COPYDATA = 0x004Au;
constexpr uint32_t WM_NOTIFY = 0x004Eu;
constexpr uint32_t WM_KEYDOWN = 0x0100u;
constexpr uint32_t WM_KEYUP = 0x0101u;
constexpr uint32_t WM_CHAR = 0x0102u;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104u;
constexpr uint32_t WM_SYSKEYUP = 0x0105u;
constexpr uint32_t WM_INITDIALOG = 0x0110u;
constexpr uint32_t WM_COMMAND = 0x0111u;
constexpr uint32_t WM_TIMER = 0x0113u;
constexpr uint32_t WM_HSCROLL = 0x0114u;
constexpr uint32_t WM_VSCROLL = 0x0115u;
constexpr uint32_t WM_ENTERIDLE = 0x0121u;
constexpr uint32_t WM_MOUSEMOVE = 0x0200u;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201u;
constexpr uint32_t WM_LBUTTONUP = 0x0202u;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203u;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204u;
constexpr uint32_t WM_RBUTTONUP = 0x0205u;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206u;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207u;
constexpr uint32_t WM_MBUTTONUP = 0x0208u;
constexpr uint32_t WM_MOUSEWHEEL = 0x020Au;
constexpr uint32_t WM_CAPTURECHANGED = 0x0215u;
constexpr uint32_t WM_DROPFILES = 0x0233u;
constexpr uint32_t WM_QUERYNEWPALETTE = 0x030Fu;
constexpr uint32_t WM_PALETTECHANGED = 0x0311u;
constexpr uint32_t WM_USER = 0x0400u;
constexpr uint32_t WM_APP = 0x8000u;
// The two private messages of the main window: run a function on the window thread.
constexpr uint32_t WM_RUN_AND_RETURN = WM_USER + 1100u;    // 2124
constexpr uint32_t WM_RUN_WITH_ARGUMENT = WM_USER + 1101u; // 2125

constexpr int WHEEL_DELTA = 120;

// WM_SIZE kinds.
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;

// Virtual keys.
constexpr uint32_t VK_LBUTTON = 0x01u;
constexpr uint32_t VK_RBUTTON = 0x02u;
constexpr uint32_t VK_MBUTTON = 0x04u;
constexpr uint32_t VK_BACK = 0x08u;
constexpr uint32_t VK_TAB = 0x09u;
constexpr uint32_t VK_RETURN = 0x0Du;
constexpr uint32_t VK_SHIFT = 0x10u;
constexpr uint32_t VK_CONTROL = 0x11u;
constexpr uint32_t VK_MENU = 0x12u;
constexpr uint32_t VK_CAPITAL = 0x14u;
constexpr uint32_t VK_ESCAPE = 0x1Bu;
constexpr uint32_t VK_SPACE = 0x20u;
constexpr uint32_t VK_PRIOR = 0x21u;
constexpr uint32_t VK_NEXT = 0x22u;
constexpr uint32_t VK_END = 0x23u;
constexpr uint32_t VK_HOME = 0x24u;
constexpr uint32_t VK_LEFT = 0x25u;
constexpr uint32_t VK_UP = 0x26u;
constexpr uint32_t VK_RIGHT = 0x27u;
constexpr uint32_t VK_DOWN = 0x28u;
constexpr uint32_t VK_INSERT = 0x2Du;
constexpr uint32_t VK_DELETE = 0x2Eu;
constexpr uint32_t VK_ADD = 0x6Bu;
constexpr uint32_t VK_SUBTRACT = 0x6Du;
constexpr uint32_t VK_F1 = 0x70u;

// Key and button flags of mouse messages.
constexpr uintptr_t MK_LBUTTON = 0x0001u;
constexpr uintptr_t MK_RBUTTON = 0x0002u;
constexpr uintptr_t MK_SHIFT = 0x0004u;
constexpr uintptr_t MK_CONTROL = 0x0008u;
constexpr uintptr_t MK_MBUTTON = 0x0010u;

// Scroll requests, bars and scroll-information masks.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr uint32_t SIF_RANGE = 0x1u;
constexpr uint32_t SIF_PAGE = 0x2u;
constexpr uint32_t SIF_POS = 0x4u;
constexpr uint32_t SIF_DISABLENOSCROLL = 0x8u;
constexpr uint32_t SIF_TRACKPOS = 0x10u;
constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Message boxes.
constexpr uint32_t MB_OK = 0x0u;
constexpr uint32_t MB_OKCANCEL = 0x1u;
constexpr uint32_t MB_YESNO = 0x4u;
constexpr uint32_t MB_ICONINFORMATION = 0x40u;
constexpr uint32_t MB_TYPEMASK = 0xFu;
constexpr uint32_t MB_ICONMASK = 0xF0u;
constexpr uint32_t MB_OK_BEEP = 0xFFFFFFFFu;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Window styles.
constexpr uint32_t WS_OVERLAPPED = 0x00000000u;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000u;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr uint32_t WS_THICKFRAME = 0x00040000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_HSCROLL = 0x00100000u;
constexpr uint32_t WS_VSCROLL = 0x00200000u;
constexpr uint32_t WS_DLGFRAME = 0x00400000u;
constexpr uint32_t WS_BORDER = 0x00800000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_MAXIMIZE = 0x01000000u;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000u;
constexpr uint32_t WS_DISABLED = 0x08000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_MINIMIZE = 0x20000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                         WS_MAXIMIZEBOX;
constexpr uint32_t WS_EX_ACCEPTFILES = 0x00000010u;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080u;
constexpr uint32_t SBS_HORZ = 0x0u;
constexpr uint32_t SBS_VERT = 0x1u;
constexpr uint32_t PBS_SMOOTH = 0x1u;
constexpr uint32_t PBS_VERTICAL = 0x4u;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// SetWindowPos.
constexpr uint32_t SWP_NOSIZE = 0x0001u;
constexpr uint32_t SWP_NOMOVE = 0x0002u;
constexpr uint32_t SWP_NOZORDER = 0x0004u;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040u;

// Menus.
constexpr uint32_t MF_STRING = 0x0000u;
constexpr uint32_t MF_GRAYED = 0x0001u;
constexpr uint32_t MF_DISABLED = 0x0002u;
constexpr uint32_t MF_CHECKED = 0x0008u;
constexpr uint32_t MF_POPUP = 0x0010u;
constexpr uint32_t MF_BYCOMMAND = 0x0000u;
constexpr uint32_t MF_BYPOSITION = 0x0400u;
constexpr uint32_t MF_SEPARATOR = 0x0800u;
constexpr uint32_t MFT_STRING = 0x0000u;
constexpr uint32_t MFT_SEPARATOR = 0x0800u;
constexpr uint32_t MFS_ENABLED = 0x0000u;
constexpr uint32_t MFS_GRAYED = 0x0003u;
constexpr uint32_t MFS_CHECKED = 0x0008u;
constexpr uint32_t MIIM_STATE = 0x0001u;
constexpr uint32_t MIIM_ID = 0x0002u;
constexpr uint32_t MIIM_SUBMENU = 0x0004u;
constexpr uint32_t MIIM_TYPE = 0x0010u;
constexpr uint32_t MIIM_DATA = 0x0020u;
constexpr uint32_t MIIM_STRING = 0x0040u;
constexpr uint32_t MIIM_FTYPE = 0x0100u;

// Tool bars.
constexpr uint8_t TBSTATE_ENABLED = 0x04u;
constexpr uint8_t TBSTYLE_BUTTON = 0x00u;
constexpr uint8_t TBSTYLE_SEP = 0x01u;
constexpr uint32_t TBSTYLE_TOOLTIPS = 0x0100u;
constexpr uint32_t CCS_BOTTOM = 0x0003u;

// Notifications.
constexpr uint32_t BN_CLICKED = 0u;
constexpr uint32_t NM_CLICK = static_cast<uint32_t>(-2);
constexpr uint32_t NM_DBLCLK = static_cast<uint32_t>(-3);
constexpr uint32_t LVN_ENDLABELEDITA = static_cast<uint32_t>(-100 - 6);

// List views.
constexpr int LVCFMT_LEFT = 0;
constexpr uint32_t LVS_REPORT = 0x0001u;
constexpr uint32_t LVS_SHOWSELALWAYS = 0x0008u;
constexpr uint32_t LVS_EDITLABELS = 0x0200u;
constexpr uint32_t LVIS_SELECTED = 0x0002u;

// File dialogs.
constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002u;
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004u;
constexpr uint32_t OFN_ALLOWMULTISELECT = 0x00000200u;
constexpr uint32_t OFN_EXPLORER = 0x00080000u;

// Standard cursors.
constexpr uintptr_t IDC_ARROW = 32512u;
constexpr uintptr_t IDC_CROSS = 32515u;
constexpr uintptr_t IDC_WAIT = 32514u;

// Thread priorities.
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;

// Word halves of message parameters. Positions are signed halves: a captured pointer left of or
// above the client area arrives negative.
constexpr uint16_t LoWord(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFFu); }
constexpr uint16_t HiWord(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFFu); }
constexpr uintptr_t MakeWParam(uint32_t low, uint32_t high)
{
    return static_cast<uintptr_t>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr intptr_t MakeLParam(int x, int y)
{
    return static_cast<intptr_t>(
        static_cast<uint32_t>((static_cast<uint32_t>(x) & 0xFFFFu) | ((static_cast<uint32_t>(y) & 0xFFFFu) << 16)));
}
constexpr int GetXLParam(intptr_t l) { return static_cast<int16_t>(LoWord(static_cast<uintptr_t>(l))); }
constexpr int GetYLParam(intptr_t l) { return static_cast<int16_t>(HiWord(static_cast<uintptr_t>(l))); }
constexpr int GetWheelDelta(uintptr_t w) { return static_cast<int16_t>(HiWord(w)); }

} // namespace platform::win
