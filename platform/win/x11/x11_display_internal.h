// What the pieces of the Xlib back-end share: the records of our windows on the display (top-level
// windows, child windows and controls, menu popups, message boxes), the map from X windows back to
// them, and the back-end class itself. One X11Display serves the program (g_display, set by Start);
// the maps of its records are guarded by its recursive lock. Private to platform/win/x11: the
// window layer sees only x11_display.h.
#pragma once
#include "platform/win/x11/x11_display.h"
#include "platform/win/x11/x11_fields.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/Constants.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_display.h"
#include "platform/win/win_event.h"
#include "platform/win/win_file_browser.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"
#include "platform/win/win_propsheet.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace platform::win::x11::impl {

// A top-level window of ours on the display.
struct TopLevel {
    HWND hwnd = nullptr;
    Window frame = 0;
    Window strip = 0;  // menu captions
    Window client = 0; // the GL drawable and the client area
    int width = 0;     // client size last told to the window layer
    int height = 0;
    bool mapped = false;
    bool hidden = true; // unmapped by us, not iconified
    std::string captions; // what the strip shows
    // A dialog: no strip, its template's dialog units scaled by the font.
    bool dialog = false;
    double sx = 1.0;
    double sy = 1.0;
};

// A child window of ours (command window, tool bar, status bar, scroll bars, progress bars,
// dialog controls).
enum class Kind { Painted, Toolbar, StatusBar, ProgressBar, ScrollBar, PushButton, Label, List, Edit, Combo, Radio, Plain };
struct Child {
    HWND hwnd = nullptr;
    Window xw = 0;
    TopLevel* top = nullptr;
    Kind kind = Kind::Plain;
    std::string shown; // what the last drawing of a control showed; the display thread's own
    // Set from any thread (a move, a new text, an invalidation): the next look redraws the control.
    std::atomic<bool> stale{false};
    void MarkStale() { stale.store(true, std::memory_order_relaxed); }
    // Scroll-bar drag.
    bool dragging = false;
    int dragOffset = 0;
    // List rows: the last click, for double clicks and for the second click that edits.
    int lastRow = -1;
    unsigned long lastClick = 0;
};

// An open menu popup; popups[0] hangs from the strip, each next one is a cascade.
struct MenuRow {
    std::string text;
    std::string key; // after the caption's tab
    int keyWidth = 0;
    uint32_t id = 0;
    HMENU sub = nullptr;
    bool separator = false;
    bool disabled = false;
    int top = 0;
    int height = 0;
};
struct Popup {
    HMENU menu = nullptr;
    Window xw = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int keysRight = 0; // the right edge of the key column
    std::vector<MenuRow> rows;
};

// A message box on the screen.
struct Box {
    Window xw = 0;
    std::vector<std::string> lines;
    struct Choice {
        const char* text;
        int id;
        int x, y, width, height;
    };
    std::vector<Choice> choices;
    int escape = 0; // the answer of Escape and the close box
    int result = 0;
    bool done = false;
    bool entry = false; // a line the user types into, below the text
    std::string typed;
};

struct FilesBox; // the browsing file dialog, x11_display_files.cpp

enum class Role { Frame, Strip, Client, Child, Popup, Tip, Box, DropList, Files };

struct Target {
    TopLevel* top = nullptr;
    Role role = Role::Frame;
    Child* child = nullptr;
    Box* box = nullptr;
    FilesBox* files = nullptr;
};

constexpr int kDoubleClickMs = 500;
constexpr int kTipDelayMs = 500;
constexpr int kArrow = 12; // scroll-bar arrow and thumb length

struct Atoms {
    Atom protocols = 0, deleteWindow = 0, wmState = 0, netWmState = 0, maxVert = 0, maxHorz = 0, activeWindow = 0,
         netWmName = 0, utf8 = 0, netWmPid = 0;
    // Drag and drop.
    Atom dndAware = 0, dndEnter = 0, dndPosition = 0, dndStatus = 0, dndDrop = 0, dndFinished = 0, dndLeave = 0,
         dndSelection = 0, dndCopy = 0, dndTypeList = 0, uriList = 0, dndProperty = 0;
};

// The drag over one of our windows, from XdndEnter to its drop or leave.
struct Drag {
    Window source = 0;
    Window target = 0;
    bool uris = false; // the source offers text/uri-list
};

// Window-layer mouse-key flags (MK_*) of an X button and modifier state.
uintptr_t Buttons(unsigned state);

class X11Display final : public detail::DisplayBackend {
public:
    bool Open();

    Display* Dpy() const { return m_dpy; }
    unsigned long VisualId() const { return m_visual.visual ? m_visual.visualid : 0; }
    int RowHeight() const { return m_font ? m_font->ascent + m_font->descent + 4 : 16; }
    int StripHeight() const { return m_font ? m_font->ascent + m_font->descent + 6 : 19; }

    uint32_t DisplayThread() const override { return m_thread.load(std::memory_order_acquire); }

    void Pump() override;
    void AddFilter(EventFilter f);
    bool Filtered(XEvent& e);
    void Wait(int timeoutMs) override;

    void Flush() { Sent(); }

    void Wake() override;
    void Created(HWND window) override;
    void Destroying(HWND window) override;
    void Shown(HWND window, int command) override;
    void Placed(HWND window) override;
    void Retitled(HWND window) override;
    void Invalidated(HWND window) override;
    void Painted(HWND window, size_t firstOp) override;
    void CaptureChanged(HWND holder) override;
    void CursorChanged(const void* cursor) override;
    void PointerMoved(int x, int y) override;

    bool TranslatesKeys() const override { return true; }

    bool AskBox(const char* caption, const char* text, uint32_t kind, int* result) override;
    bool AskLine(const char* caption, const std::vector<std::string>& lines, std::string* typed) override;
    std::vector<std::string> BoxText();
    bool AskFile(const char* caption, FileBrowser& browser, bool* chosen) override;
    FileDialogView FilesView();

    // Shows the box modally on this thread, serving the thread's other messages meanwhile.
    bool RunBox(const char* caption, Box& b, int* result);
    // A dialog window of the size over the owner's frame, centred on the screen, not yet shown.
    Window DialogWindow(TopLevel* owner, const char* caption, int width, int height, long events);
    // Maps and activates the window and serves the thread's messages until done.
    void ShowModal(Window w, const bool& done);
    // Shows the record's dialog window modally as the target's, the innermost record of its kind
    // meanwhile (one asked while another is open stands over it), and destroys the window.
    template <class Record>
    void RunDialog(TopLevel* owner, const char* caption, int width, int height, Target target, Record*& innermost,
                   Record& record)
    {
        record.xw = DialogWindow(owner, caption, width, height,
                                 ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask);
        Record* outer = &record;
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_targets[record.xw] = target;
            std::swap(outer, innermost);
        }
        ShowModal(record.xw, record.done);
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_targets.erase(record.xw);
            innermost = outer;
        }
        XDestroyWindow(m_dpy, record.xw);
        XFlush(m_dpy);
    }

    // Both are asked from the render thread while the interface thread may destroy the window:
    // the record is read under the lock that guards its deletion.
    unsigned long WindowOf(HWND window);

    unsigned long Drawable(HWND window);
    std::vector<ScreenItem> CaptionsOnScreen(HWND window);
    std::vector<std::vector<ScreenItem>> PopupsOnScreen();
    unsigned long Frame(HWND window);

private:
    static unsigned Positive(int v) { return v > 0 ? static_cast<unsigned>(v) : 1u; }

    unsigned long GreyPixel();

    // A TrueColor visual of 24 bits for the GL drawables; the GL stand-in makes its GLX context
    // on it (Mesa offers double-buffered GLX configurations on every such visual).
    void ChooseVisual();

    Cursor CursorFor(const void* cursor);
    void SetUtf8Name(Window w, const char* title);
    // The frame's process id, for the window manager.
    void SetPid(Window frame);
    // Registers the top level, and its frame, menu strip (when it has one) and client as targets
    // of events.
    void Adopt(HWND window, TopLevel* t);
    void MapAndActivate(TopLevel* t);
    void Activate(Window w);
    void BoxEvent(Box* b, XEvent& e);
    void FilesEvent(FilesBox* f, XEvent& e);
    void FilesKey(FilesBox* f, XKeyEvent& k);
    void FilesPress(FilesBox* f, const XButtonEvent& b);
    void DrawFiles(FilesBox* f);

    // ---- drops of files

    void SendDnd(Window to, Atom type, long a, long b, long c, long d, long e4);
    bool DragMessage(TopLevel* t, const XClientMessageEvent& m);
    void Dropped(TopLevel* t, const XSelectionEvent& n);
    void StateRequest(TopLevel* t, long action, Atom first, Atom second);

    // Sends what was asked; the display thread looks again.
    void Sent();

    // X calls from another thread may read events into the queue: the display thread looks again.
    void Woke();

    TopLevel* Find(HWND window);

    // The top-level window that a window lies in.
    TopLevel* TopOf(HWND window);

    bool Lookup(Window w, Target* out);

    // Where pointer input goes: the capture holder when it lies on this display, else the window.
    HWND PointerTarget(HWND window);

    void Translate(XEvent& e);
    void Button(HWND hwnd, const XButtonEvent& b, bool doubleClicks);
    void Key(HWND hwnd, XEvent& e);
    void Resized(TopLevel* t, int width, int height);
    void Mapped(TopLevel* t, bool mapped);

    // The pointer grab ended without a release: the capture holder hears it lost the capture.
    void LoseGrab();

    // ---- child windows

    static unsigned long Pixel(uint32_t colourRef);
    static long long NowMs();
    Child* FindChild(HWND window);
    static bool Visible(HWND window);
    static uint32_t Style(HWND window);
    void CreateChild(HWND window);
    void Replay(Window xw, GC gc, const gdi::DrawOp& op, bool onGl);

    struct Bar {
        int minimum = 0, maximum = 0, position = 0;
        int length = 0;     // along the bar
        int thickness = 0;  // across it
        bool vertical = true;
    };

    static Bar ReadBar(HWND window, int which, int width, int height, bool vertical);
    static int ThumbStart(const Bar& b);
    static int PositionAt(const Bar& b, int thumbStart);

    // The request of a press at p along the bar; -1 on the thumb (a drag starts).
    static int HitCode(const Bar& b, int p);

    void DrawBar(Window xw, GC gc, const Bar& b, int offset);

    // The thin bar of a window's own vertical scroll bar, along its right edge.
    static constexpr int kOwnBar = 8;
    void DrawOwnScrollBar(Child* c, GC gc);

    // A scroll request as the bar's owner hears it: a control's to its parent, a window's own to it.
    static void SendScroll(HWND target, int which, int code, int position);

    void ScrollPress(Child* c, HWND target, int which, const Bar& b, int p, bool down);
    void ScrollDrag(Child* c, HWND target, int which, const Bar& b, int p);
    void ChildEvent(Child* c, XEvent& e);

    // ---- dialogs

    struct Size {
        int width = 0;
        int height = 0;
    };

    Size SizeOf(Child* c);

    // The window's rectangle in its parent, in pixels (a dialog's controls are in dialog units).
    RECT PixelRect(TopLevel* t, HWND window);

    // A dialog of a main window stays over it; a dialog without one (a wizard) is the program's
    // window and its thread serves the display.
    void CreateDialogTop(HWND window);

    struct ListLayout {
        int rowHeight = 0;
        std::vector<int> columnLeft; // pixel left edge of each column, and the right end last
    };

    ListLayout LayoutOf(Child* c, const ListCtrl& l);
    void ListClick(Child* c, const XButtonEvent& b);
    void StartEdit(Child* list, int row);
    void EndEdit(bool keep);
    Child* FirstList(TopLevel* t);
    void DialogKey(TopLevel* t, XEvent& e);
    void DrawDialogControl(Child* c, GC gc, const Size& size, const std::string& text, bool enabled);
    std::string DialogLook(Child* c, std::string* text, bool* enabled);

    // ---- fields: edits, combo boxes and radio buttons

    static uint32_t NotifyCode(const Child* c) { return c->kind == Kind::Combo ? CBN_EDITCHANGE : EN_CHANGE; }

    FieldLook FieldLookOf(Child* c, const std::string& text, bool enabled);

    // Whether the field takes keys: enabled, and an edit not read-only.
    bool Typeable(Child* c);

    void SetFocusTo(Child* c);
    void FieldPress(Child* c, const XButtonEvent& b, bool down);

    // The dialog's controls of the kinds, read under the lock and used outside it.
    std::vector<Child*> ChildrenOf(TopLevel* t, std::initializer_list<Kind> kinds);

    // Enter presses the dialog's default button: a wizard's Finish or Next, else OK.
    void PressDefault(TopLevel* t);

    // The next (or, backwards, the previous) field of the dialog in reading order takes the keys.
    void MoveFocus(TopLevel* t, bool backwards);

    // A key for the field that has the focus: characters go in at the end, Backspace takes the
    // last one off, Enter breaks the line of a multi-line edit; the parent hears of each change.
    void FieldKey(Child* c, XKeyEvent& k, KeySym sym);

    void OpenDrop(Child* combo);
    void CloseDropLocked();
    void CloseDrop();
    void DrawDrop();

    // The entry becomes the combo box's choice and its parent hears of it.
    void Choose(int index);

    void DropEvent(XEvent& e);

    // Keys while the list is open: Up and Down move the choice, Enter takes it, Escape closes.
    bool DropKey(KeySym sym);

    // ---- controls drawn from their models

    void RefreshControls();
    void DrawControl(Child* c);

    // 16-pixel images of our own: a face colour per image and a mark that tells them apart.
    void DrawToolButton(Window xw, GC gc, const detail::ToolbarButtonView& b);

    void ToolbarClick(Child* c, int x, int y);

    // ---- tool tips

    void TrackTip(Child* c, int x, int y, int rootX, int rootY);
    void ShowTip();
    void DrawTip();
    void HideTip();
    void HideTipLocked();

    // ---- menus

    struct Caption {
        int left = 0;
        int right = 0;
        int index = 0;
        std::string text;
    };

    std::vector<Caption> Captions(HMENU menu);
    static std::string Shown(const std::string& text);
    void StripClick(TopLevel* t, int x);
    void OpenPopup(HMENU menu, int x, int y);
    void DrawPopup(Popup* p);
    void PopupEvent(XEvent& e);
    void ClosePopupsAbove(size_t level);
    void CloseMenus();
    void CloseMenusLocked();
    void DrawStrip(TopLevel* t);

    Display* m_dpy = nullptr;
    int m_wake[2] = {-1, -1};
    Atoms m_atoms;
    XFontStruct* m_font = nullptr;
    bool m_detectableRepeat = false;
    XVisualInfo m_visual{};
    std::atomic<uint32_t> m_thread{0};
    std::recursive_mutex m_lock;
    std::map<HWND, TopLevel*> m_tops;
    std::map<Window, Target> m_targets;
    std::map<unsigned, Cursor> m_cursors;
    std::map<HWND, Child*> m_children;
    std::vector<EventFilter> m_filters;
    Drag m_drag;
    HWND m_grabbed = nullptr;
    Box* m_box = nullptr; // the innermost open box
    FilesBox* m_files = nullptr; // the open file dialog
    // Double clicks.
    HWND m_lastPressWindow = nullptr;
    Time m_lastPressTime = 0;
    int m_lastPressX = 0;
    int m_lastPressY = 0;
    // Menus.
    std::vector<Popup*> m_popups;
    TopLevel* m_menuTop = nullptr;
    int m_openCaption = -1;
    // The edit field or combo box that takes the keys, and the open drop-down list.
    Child* m_focus = nullptr;
    struct DropList {
        Child* combo = nullptr;
        Window xw = 0;
        int width = 0;
        std::vector<std::string> entries;
    } m_drop;
    // The in-place edit of a list row's name.
    Child* m_editList = nullptr;
    int m_editRow = -1;
    std::string m_editText;
    // The tool tip.
    Window m_tip = 0;
    Child* m_tipOwner = nullptr;
    int m_tipIndex = -1;
    std::string m_tipText;
    int m_tipX = 0;
    int m_tipY = 0;
    long long m_tipDue = 0;
};

extern X11Display* g_display;

} // namespace platform::win::x11::impl
