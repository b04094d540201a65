// Stand-in for the Win32 message boxes (MessageBoxA), the open and save dialogs of the window
// framework (CFileDialog), its dialogs (CDialog on a compiled-in template) and list views
// (CListCtrl), and the error texts (GetLastError, FormatMessageA). Headless: boxes and file
// dialogs never block and answer from the scripted queue; dialogs are models that tests drive.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/win_api.h"
#include "platform/win/win_window.h"
#include "platform/win/win_gdi.h"

namespace platform::win {

// The next scripted answer, or the box's default with an empty queue: OK for MB_OK, Cancel for
// MB_OKCANCEL, No for MB_YESNO. Every box is logged (stderr and platform::test::MessageBoxLog).
PLATFORM_WIN_API int MessageBoxA(HWND owner, const char* text, const char* caption, uint32_t type);

class PLATFORM_WIN_API FileDialog {
public:
    using POSITION = std::size_t; // 0: no more paths
    // filter: "description|pattern|description|pattern||"; a last "|" may be missing.
    FileDialog(bool open, const char* defaultExtension = nullptr, const char* fileName = nullptr,
               uint32_t flags = 0, const char* filter = nullptr, HWND parent = nullptr);
    std::string m_initialFolder;
    std::string m_title;
    uint32_t m_flags;
    // IDOK when the scripted answer gives a path list, IDCANCEL otherwise. Without a scripted
    // answer the user chooses in the desktop's browsing dialog; IDCANCEL without a desktop.
    int DoModal();
    std::string GetPathName() const;
    // Extension of the first path, without the dot.
    std::string GetFileExt() const;
    POSITION GetStartPosition() const;
    std::string GetNextPathName(POSITION& position) const;
    // (description, pattern) pairs, in order.
    const std::vector<std::pair<std::string, std::string>>& Filters() const { return m_filters; }
    bool IsOpen() const { return m_open; }
    const std::string& DefaultExtension() const { return m_defExt; }
    // Whether the last DoModal took its paths from the scripted queue or the program's answer
    // source (an answers file, standard input) rather than from the user on the desktop.
    bool Answered() const { return m_answered; }

private:
    // The paths the user chose on the desktop; none when cancelled or without a desktop.
    std::vector<std::string> AskOnDesktop(const std::string& caption) const;

    bool m_open;
    std::string m_defExt;
    std::string m_fileName;
    std::vector<std::pair<std::string, std::string>> m_filters;
    std::vector<std::string> m_paths;
    bool m_answered = false;
};

// Parses a filter text (no length limit) into its pairs.
PLATFORM_WIN_API std::vector<std::pair<std::string, std::string>> ParseFileFilter(const char* filter);

// The controls of a dialog template.
struct ControlTemplate {
    int id;
    const char* className;
    const char* text;
    int x, y, width, height;
    uint32_t style;
};
struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    uint32_t style;
    const ControlTemplate* controls;
    int controlCount;
};
// The compiled-in templates 207 and 195, then those a program registered; null for others.
PLATFORM_WIN_API const DialogTemplate* FindDialogTemplate(int id);
// A program's own template (static data that outlives every dialog on it); a later
// registration of the same id replaces the earlier. False for null.
PLATFORM_WIN_API bool RegisterDialogTemplate(const DialogTemplate* dialogTemplate);

// The next scripted answer of the box and dialog queue (platform::test::PushAnswer); false when
// it is empty. Dialogs of a program that answer from the script take theirs here and log the
// outcome with LogScriptedBox, so that it reads back from platform::test::MessageBoxLog.
PLATFORM_WIN_API bool TakeScriptedAnswer(std::string* answer);
PLATFORM_WIN_API void LogScriptedBox(const std::string& caption, const std::string& text, const std::string& answer);
// Where a file dialog takes its answer when no scripted one is queued, before the desktop is
// asked: a program's own source (a headless host's standard input). The source fills the answer
// as a scripted one reads ("Cancel", or a tab-separated path list) and returns true, or returns
// false to leave the dialog to the desktop. Null removes it.
using DialogAnswerSource = bool (*)(const std::string& caption, std::string* answer);
PLATFORM_WIN_API void SetDialogAnswerSource(DialogAnswerSource source);

struct NMHDR {
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    uint32_t code = 0;
};
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
};
struct LVITEMA {
    uint32_t mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    uint32_t state = 0;
    uint32_t stateMask = 0;
    const char* pszText = nullptr; // null at the end of an edit: cancelled
    int cchTextMax = 0;
    intptr_t lParam = 0;
};
struct NMLVDISPINFOA {
    NMHDR hdr;
    LVITEMA item;
};

// A dialog on a template. Its window belongs to the creating thread; WM_COMMAND and WM_NOTIFY
// reach the virtual members. OK and Cancel end the dialog: its window is destroyed.
class PLATFORM_WIN_API Dialog {
public:
    Dialog() = default;
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Creates the window from the template (hidden unless the template says visible), its
    // controls, then calls OnInitDialog. False for an unknown template or parent.
    bool Create(int templateId, HWND parent);
    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetDlgItem(int id) const;
    bool ShowWindow(int command);
    bool IsWindowVisible() const;
    bool SetWindowText(const char* text);
    bool DestroyWindow();
    void EndDialog(int result);
    int Result() const { return m_result; }
    // Pumps the calling thread's messages until the dialog's window is destroyed, by whatever
    // thread; returns the result. A quit it takes is posted again for the outer loop.
    int RunModalLoop();

    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(1); }
    virtual void OnCancel() { EndDialog(2); }
    // A command of a control other than OK and Cancel; true when handled.
    virtual bool OnCommand(int, uint32_t, HWND) { return false; }
    virtual bool OnNotify(const NMHDR*, intptr_t* result)
    {
        *result = 0;
        return false;
    }
    // Any other message (WM_APP posts, WM_TIMER, ...); true when handled, with its result.
    virtual bool OnWindowMessage(uint32_t, WPARAM, LPARAM, LRESULT*) { return false; }

private:
    static LRESULT Procedure(HWND, uint32_t, WPARAM, LPARAM);
    HWND m_hWnd = nullptr;
    int m_result = 0;
    bool m_bInLoop = false; // blocked in RunModalLoop's GetMessage
};

// Bitmap resources of the program, registered by id: pixels 0x00RRGGBB, row after row.
PLATFORM_WIN_API void RegisterBitmap(uintptr_t id, int width, int height, std::vector<uint32_t> pixels);
// False for an id nobody registered.
PLATFORM_WIN_API bool FindBitmap(uintptr_t id, int* width, int* height, std::vector<uint32_t>* pixels);

constexpr uint32_t ILC_COLOR24 = 0x18;
constexpr int LVSIL_SMALL = 1;

// An image list: images of one size, cut from bitmap resources.
class PLATFORM_WIN_API ImageList {
public:
    bool Create(int cx, int cy, uint32_t flags, int initial, int grow);
    // A bitmap as wide as n images gives n images; returns the index of the first, -1 when the
    // bitmap is missing, shorter than one image or the list was not created.
    int Add(uintptr_t bitmapId);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    uint32_t Flags() const { return m_flags; }
    // The image's pixels; empty for an index out of range.
    std::vector<uint32_t> Pixels(int image) const;

private:
    int m_cx = 0;
    int m_cy = 0;
    uint32_t m_flags = 0;
    std::vector<std::vector<uint32_t>> m_images;
};

// A report-view list control. Rows and columns are a model; selection is per row.
class PLATFORM_WIN_API ListCtrl {
public:
    explicit ListCtrl(HWND window = nullptr) : m_hWnd(window) {}
    HWND m_hWnd;
    int InsertColumn(int column, const char* heading, int format = 0, int width = -1);
    int GetColumnCount() const;
    std::string GetColumnHeading(int column) const;
    int GetColumnWidth(int column) const;
    // Returns the row's index, -1 on failure.
    int InsertItem(int item, const char* text);
    bool SetItemText(int item, int subItem, const char* text);
    std::string GetItemText(int item, int subItem) const;
    bool SetItemData(int item, uintptr_t data);
    uintptr_t GetItemData(int item) const;
    // The list's small images (borrowed: the owner keeps the list alive); returns the one before.
    ImageList* SetImageList(ImageList* images, int kind);
    ImageList* GetImageList(int kind) const;
    // The row's image index; -1 for none.
    bool SetItemImage(int item, int image);
    int GetItemImage(int item) const;
    bool DeleteItem(int item);
    bool DeleteAllItems();
    int GetItemCount() const;
    bool SetItemSelected(int item, bool selected);
    bool IsItemSelected(int item) const;
    int GetSelectedCount() const;
    // The walk over selected rows: start with -1; -1 at the end.
    int GetNextSelectedItem(int after) const;
    bool RedrawItems(int first, int last);
    // Rows redrawn since creation (for tests).
    int RedrawCount() const;
    bool UpdateWindow();
};

// Buttons that hold a check (radio buttons), edits and combo boxes: their styles and the
// notifications they send their parent.
constexpr uint32_t BS_TYPEMASK = 0x000Fu;
constexpr uint32_t BS_RADIOBUTTON = 0x0004u;
constexpr uint32_t BS_AUTORADIOBUTTON = 0x0009u;
constexpr uint32_t BST_UNCHECKED = 0u;
constexpr uint32_t BST_CHECKED = 1u;
constexpr uint32_t ES_CENTER = 0x0001u;
constexpr uint32_t ES_MULTILINE = 0x0004u;
constexpr uint32_t ES_READONLY = 0x0800u;
constexpr uint32_t EN_CHANGE = 0x0300u;
constexpr uint32_t CBS_DROPDOWN = 0x0002u;
constexpr uint32_t CBS_SORT = 0x0100u;
constexpr uint32_t CBN_SELCHANGE = 1u;
constexpr uint32_t CBN_EDITCHANGE = 5u;

// True for a radio button, automatic or not.
PLATFORM_WIN_API bool IsRadioButton(HWND button);
PLATFORM_WIN_API bool IsAutoRadioButton(HWND button);
PLATFORM_WIN_API bool CheckDlgButton(HWND dialog, int id, uint32_t check);
PLATFORM_WIN_API uint32_t IsDlgButtonChecked(HWND dialog, int id);
// Checks the button and clears every other radio button of its parent, as a click on an
// automatic radio button does.
PLATFORM_WIN_API bool CheckRadioOf(HWND button);

// A combo box: a line of text and a list to choose it from. With CBS_SORT the list keeps its
// entries in order; choosing an entry puts it into the line, typing clears the choice.
class PLATFORM_WIN_API ComboBox {
public:
    explicit ComboBox(HWND window = nullptr) : m_hWnd(window) {}
    HWND m_hWnd;
    // The entry's index, -1 on failure.
    int AddString(const char* text);
    void ResetContent();
    int GetCount() const;
    std::string GetLBText(int index) const;
    // -1 clears the choice (the line keeps its text); returns the index, -1 when out of range.
    int SetCurSel(int index);
    int GetCurSel() const;
};

// errno of the calling thread, and its text.
PLATFORM_WIN_API uint32_t GetLastError();
PLATFORM_WIN_API void SetLastError(uint32_t code);
// Writes the system's text of the code (cut to size - 1); returns its length.
PLATFORM_WIN_API uint32_t FormatMessageA(uint32_t code, char* buffer, uint32_t size);

// ---- colour chooser ----
// Stand-in for the common colour dialog (CColorDialog over ChooseColorA). Headless it never blocks:
// the next scripted answer "r g b" (three whole numbers 0 to 255, blanks or commas between) is OK
// with that colour; "Cancel", any other answer or an empty queue is Cancel. Logged as a box
// with the caption "Color". On the desktop, without a scripted answer, the user types the three
// numbers into a box.
class PLATFORM_WIN_API ColorDialog {
public:
    explicit ColorDialog(COLORREF initial = 0, uint32_t flags = 0, HWND parent = nullptr);
    // IDOK or IDCANCEL; the colour changes only with IDOK.
    int DoModal();
    COLORREF GetColor() const { return m_colour; }
    uint32_t GetFlags() const { return m_flags; }

private:
    COLORREF m_colour;
    uint32_t m_flags;
};
// The 8-bit channels of a colour.
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c & 0xFFu); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>((c >> 8) & 0xFFu); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>((c >> 16) & 0xFFu); }
// The answer text of a colour ("r g b"); false when it is no colour.
PLATFORM_WIN_API bool ParseColourAnswer(const std::string& answer, COLORREF* colour);

} // namespace platform::win
