// Message boxes, dialogs on a template and the colour chooser of the stand-in. Boxes and choosers
// take the next scripted answer when there is one, else ask the desktop back-end, else take their
// default; every outcome is logged. The test hooks fill the script, read the log and press a
// dialog's buttons. File dialogs are in win_file_dialog.cpp, list views in win_list_ctrl.cpp.
#include "platform/win/win_dialogs_internal.h"
#include "platform/file/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <memory>
#include <map>
#include <mutex>

#include "platform/win/win_display.h"
#include "platform/win/win_event.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace platform::win {

namespace {

// One lock guards both members: answers leave the queue from the front, while outcomes pile up in
// the log until it is cleared.
struct Answers {
    std::mutex lock;
    std::deque<std::string> queue;
    std::vector<platform::test::BoxRecord> log;
};

Answers& Script()
{
    // Allocated on first use and never freed, so boxes shown during static destruction still find
    // it.
    static auto* a = new Answers;
    return *a;
}

// The empty check and the pop share one lock, so two threads cannot take the same answer. An empty
// string is an answer too, which is why the bool, not the text, tells whether there was one.
bool TakeAnswer(std::string& out)
{
    std::lock_guard<std::mutex> g(Script().lock);
    if (Script().queue.empty())
        return false;
    out = Script().queue.front();
    Script().queue.pop_front();
    return true;
}

void Log(const std::string& caption, const std::string& text, const std::string& answer)
{
    std::fprintf(stderr, "[box] %s: %s -> %s\n", caption.c_str(), text.c_str(), answer.c_str());
    std::lock_guard<std::mutex> g(Script().lock);
    Script().log.push_back(platform::test::BoxRecord{caption, text, answer});
}

const char* AnswerText(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDYES: return "Yes";
    default: return "No";
    }
}

// Done has id 1, which is IDOK, so Dialog::Procedure sends its click to OnOK; the other buttons
// reach OnCommand.
const ControlTemplate kLayerControls[] = {
    {1127, "SysListView32", "", 5, 5, 250, 120, WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS},
    {1133, "BUTTON", "New", 5, 130, 45, 14, WS_VISIBLE},
    {1121, "BUTTON", "Make Current", 55, 130, 60, 14, WS_VISIBLE},
    {1132, "BUTTON", "Show", 120, 130, 40, 14, WS_VISIBLE},
    {1052, "BUTTON", "Hide", 167, 130, 40, 14, WS_VISIBLE},
    {1045, "BUTTON", "Delete", 210, 130, 45, 14, WS_VISIBLE},
    {1135, "BUTTON", "Move Selected", 5, 150, 110, 14, WS_VISIBLE},
    {1, "BUTTON", "Done", 120, 150, 135, 14, WS_VISIBLE},
};

const ControlTemplate kAboutControls[] = {
    {1002, "STATIC", "", 10, 7, 550, 307, WS_VISIBLE},
    {1, "BUTTON", "OK", 493, 319, 67, 14, WS_VISIBLE},
};

const DialogTemplate kTemplates[] = {
    {207, "Manage Layers", 263, 172, WS_POPUP | WS_CAPTION | WS_SYSMENU, kLayerControls,
     static_cast<int>(std::size(kLayerControls))},
    {195, "", 570, 341, WS_POPUP | WS_CAPTION, kAboutControls, static_cast<int>(std::size(kAboutControls))},
};

const char kDialogClass[] = "#32770";

void EnsureDialogClass()
{
    // Several threads may create their first dialog at once; the flag lets one of them register
    // the class while the others wait.
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXA c;
        c.lpszClassName = kDialogClass;
        // Serves the messages that arrive while CreateWindowExA is still running, before Create
        // installs Dialog::Procedure on the window.
        c.lpfnWndProc = [](HWND w, uint32_t m, WPARAM wp, LPARAM lp) -> LRESULT {
            return DefWindowProcA(w, m, wp, lp);
        };
        RegisterClassExA(&c);
    });
}

} // namespace

int MessageBoxA(HWND, const char* text, const char* caption, uint32_t type)
{
    const uint32_t kind = type & MB_TYPEMASK;
    // The default is the most cautious button the box has: Cancel for MB_OKCANCEL, No for
    // MB_YESNO, and OK where nothing else is offered.
    int result = kind == MB_OK ? IDOK : (kind == MB_OKCANCEL ? IDCANCEL : IDNO);
    std::string a;
    if (TakeAnswer(a)) {
        int wanted = 0;
        if (a == "OK")
            wanted = IDOK;
        else if (a == "Cancel")
            wanted = IDCANCEL;
        else if (a == "Yes")
            wanted = IDYES;
        else if (a == "No")
            wanted = IDNO;
        // The answer must name a button of this box. "Yes" for an MB_OKCANCEL box does not fit, so
        // the result stays IDCANCEL; unknown text leaves wanted at 0, which fits no box. The
        // answer is used up either way, and the desktop is not asked instead.
        const bool fits = (kind == MB_OK && wanted == IDOK) ||
                          (kind == MB_OKCANCEL && (wanted == IDOK || wanted == IDCANCEL)) ||
                          (kind == MB_YESNO && (wanted == IDYES || wanted == IDNO));
        if (fits)
            result = wanted;
        else
            std::fprintf(stderr, "[box] answer \"%s\" does not fit the box; default taken\n", a.c_str());
    } else if (detail::DisplayBackend* d = detail::Display()) {
        // On the desktop the user answers; a worker waits while the window thread shows the box.
        const intptr_t shown = RunOnWindowThread([&]() -> intptr_t {
            // -1 marks a box that got no answer; the test for a positive value below then keeps
            // the default.
            int r = 0;
            return d->AskBox(caption ? caption : "", text ? text : "", kind, &r) ? r : -1;
        });
        if (shown > 0)
            result = static_cast<int>(shown);
    }
    Log(caption ? caption : "", text ? text : "", AnswerText(result));
    return result;
}

std::mutex g_templateLock;
std::vector<const DialogTemplate*> g_programTemplates;

// Built-in templates are searched first, so a program template with id 207 or 195 is not reached.
// Among registered ones the search runs backwards, so the latest registration of an id wins.
const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& t : kTemplates)
        if (t.id == id)
            return &t;
    std::lock_guard<std::mutex> g(g_templateLock);
    for (auto it = g_programTemplates.rbegin(); it != g_programTemplates.rend(); ++it)
        if ((*it)->id == id)
            return *it;
    return nullptr;
}

// Keeps just the pointer: the template, with its control array and strings, must stay valid for as
// long as dialogs may be created from it.
bool RegisterDialogTemplate(const DialogTemplate* dialogTemplate)
{
    if (dialogTemplate == nullptr)
        return false;
    std::lock_guard<std::mutex> g(g_templateLock);
    g_programTemplates.push_back(dialogTemplate);
    return true;
}

// With a null pointer the answer is still taken from the queue and dropped.
bool TakeScriptedAnswer(std::string* answer)
{
    std::string a;
    if (!TakeAnswer(a))
        return false;
    if (answer != nullptr)
        *answer = a;
    return true;
}

void LogScriptedBox(const std::string& caption, const std::string& text, const std::string& answer)
{
    Log(caption, text, answer);
}

Dialog::~Dialog()
{
    // WM_DESTROY clears m_hWnd, so a dialog that was already closed has nothing left to do here.
    if (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        {
            // With userData null, Procedure passes WM_DESTROY to DefWindowProcA and does not touch
            // this object. The lock ends with the block because Procedure takes the same
            // non-recursive mutex during the destruction.
            std::lock_guard<std::mutex> g(detail::WindowLock());
            if (HWND__* o = detail::LiveLocked(m_hWnd))
                o->userData = nullptr; // no virtual calls during destruction
        }
        win::DestroyWindow(m_hWnd);
    }
}

// Fails while the object still has a window, so one Dialog serves one window at a time; after that
// window is destroyed it can be created again.
bool Dialog::Create(int templateId, HWND parent)
{
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (t == nullptr || m_hWnd != nullptr || (parent != nullptr && !IsWindow(parent)))
        return false;
    EnsureDialogClass();
    HWND w = CreateWindowExA(0, kDialogClass, t->caption, t->style, 0, 0, t->width, t->height, parent, templateId,
                             nullptr, nullptr);
    if (w == nullptr)
        return false;
    {
        // Procedure and object pointer are set under one lock, so Procedure cannot run for this
        // window with the pointer still missing.
        std::lock_guard<std::mutex> g(detail::WindowLock());
        if (HWND__* o = detail::LiveLocked(w)) {
            o->proc = &Dialog::Procedure;
            o->userData = this;
        }
    }
    // Set before the children exist and before OnInitDialog, which can therefore already use
    // GetDlgItem and the other members that work on m_hWnd.
    m_hWnd = w;
    m_result = 0;
    for (int i = 0; i < t->controlCount; ++i) {
        const ControlTemplate& c = t->controls[i];
        // A control that cannot be created is skipped and Create still succeeds, so GetDlgItem may
        // find nothing for its id.
        HWND child = CreateWindowExA(0, c.className, c.text, c.style | WS_CHILD, c.x, c.y, c.width, c.height, w, c.id,
                                     nullptr, nullptr);
        // The list view gets its empty model here, ahead of OnInitDialog, so that the override can
        // fill it.
        if (child != nullptr && std::strcmp(c.className, "SysListView32") == 0)
            detail::SetModel(child, std::make_shared<detail::ListModel>());
    }
    OnInitDialog();
    return true;
}

HWND Dialog::GetDlgItem(int id) const { return win::GetDlgItem(m_hWnd, id); }

bool Dialog::ShowWindow(int command) { return win::ShowWindow(m_hWnd, command); }

bool Dialog::IsWindowVisible() const { return win::IsWindowVisible(m_hWnd); }

bool Dialog::SetWindowText(const char* text) { return SetWindowTextA(m_hWnd, text); }

bool Dialog::DestroyWindow() { return m_hWnd != nullptr && win::DestroyWindow(m_hWnd); }

void Dialog::EndDialog(int result)
{
    // Stored before the window goes, since the modal loop returns m_result as soon as it sees the
    // window gone.
    m_result = result;
    DestroyWindow();
    // A click that a desktop back-end fed while the modal loop waited for a message ended the
    // dialog: the loop wakes and sees it gone.
    if (detail::Display() != nullptr)
        PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
}

int Dialog::RunModalLoop()
{
    MSG m;
    // Checked again after each message, because a handler run by DispatchMessageA may have ended
    // the dialog. The null filter below also lets messages for the thread's other windows through,
    // so they keep working meanwhile.
    while (m_hWnd != nullptr && IsWindow(m_hWnd)) {
        // True just while GetMessageA waits; WM_DESTROY reads it to decide whether the loop needs
        // a message to wake it.
        m_bInLoop = true;
        const int got = GetMessageA(&m, nullptr, 0, 0);
        m_bInLoop = false;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(m.wParam)); // the application's quit: leave it for the outer loop
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return m_result;
}

LRESULT Dialog::Procedure(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    Dialog* d = nullptr;
    {
        // The lock covers just the lookup. The handlers below may create or destroy windows, which
        // takes this lock again and would deadlock if it were still held.
        std::lock_guard<std::mutex> g(detail::WindowLock());
        if (HWND__* o = detail::LiveLocked(window))
            d = static_cast<Dialog*>(o->userData);
    }
    if (d == nullptr)
        return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        // The low word holds the control id, the high word the notification code, and lParam the
        // control's handle, as PressButton packs them.
        const int id = LoWord(wParam);
        const uint32_t code = HiWord(wParam);
        if (id == IDOK && code == BN_CLICKED)
            d->OnOK();
        else if (id == IDCANCEL && code == BN_CLICKED)
            d->OnCancel();
        else
            d->OnCommand(id, code, reinterpret_cast<HWND>(lParam));
        return 0;
    }
    case WM_NOTIFY: {
        // What OnNotify stores here goes back to the sender as the message's result; an override
        // that leaves it alone answers 0.
        intptr_t result = 0;
        d->OnNotify(reinterpret_cast<const NMHDR*>(lParam), &result);
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            d->OnCancel();
        else if (wParam == VK_RETURN)
            d->OnOK();
        return 0;
    case WM_CLOSE: d->OnCancel(); return 0;
    case WM_DESTROY:
        // Ends the modal loop and lets the object be created again; the handle must not be used
        // after this.
        d->m_hWnd = nullptr;
        // A destruction run inside GetMessage (sent by another thread) returns nothing: wake the loop.
        if (d->m_bInLoop)
            PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
        return 0;
    default: {
        LRESULT result = 0;
        // A true return means the override has dealt with the message and its result stands;
        // otherwise default handling follows.
        if (d->OnWindowMessage(message, wParam, lParam, &result))
            return result;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    }
}

// The last error is errno itself: each thread has its own, and a C library call that fails in
// between may replace the value.
uint32_t GetLastError() { return static_cast<uint32_t>(errno); }

void SetLastError(uint32_t code) { errno = static_cast<int>(code); }

uint32_t FormatMessageA(uint32_t code, char* buffer, uint32_t size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    char text[256];
    // Uses the form of strerror_r that returns the text, which may lie outside the local buffer;
    // so the returned pointer is read, not the array.
    const char* s = strerror_r(static_cast<int>(code), text, sizeof text);
    // Cuts the text to fit and always terminates it: a size of 5 stores at most four characters,
    // and the return value counts those stored.
    std::snprintf(buffer, size, "%s", s);
    return static_cast<uint32_t>(std::strlen(buffer));
}

} // namespace platform::win

namespace platform::test {

using namespace platform::win;

void PushAnswer(const std::string& answer)
{
    std::lock_guard<std::mutex> g(Script().lock);
    Script().queue.push_back(answer);
}

// Each line becomes one answer, added behind those already queued. A blank line counts as well: a
// message box given it falls back to its default. If the file cannot be read, the queue stays as
// it was.
bool LoadAnswers(const char* path, std::string* error)
{
    std::string bytes;
    if (!platform::file::ReadWholeFile(path ? path : "", &bytes, kLargestAnswersFile, error))
        return false;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        // Without this, a file with CRLF line ends would give "OK\r", which matches no button.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        PushAnswer(line);
    }
    return true;
}

void ClearAnswers()
{
    std::lock_guard<std::mutex> g(Script().lock);
    Script().queue.clear();
}

// Returns a copy made under the lock, so the caller can go through it while other threads keep
// logging.
std::vector<BoxRecord> MessageBoxLog()
{
    std::lock_guard<std::mutex> g(Script().lock);
    return Script().log;
}

void ClearMessageBoxLog()
{
    std::lock_guard<std::mutex> g(Script().lock);
    Script().log.clear();
}

bool PressButton(HWND button)
{
    HWND parent = GetParent(button);
    if (parent == nullptr || !IsWindowEnabled(button))
        return false;
    // An automatic radio button takes the check before its parent hears of the click.
    if (IsAutoRadioButton(button))
        CheckRadioOf(button);
    // Sent, not posted: the parent's handler has finished by the time this returns, and the button
    // may be gone by then.
    SendMessageA(parent, WM_COMMAND, MakeWParam(static_cast<uint32_t>(GetDlgCtrlID(button)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return true;
}

} // namespace platform::test

// ---- colour chooser ----

namespace platform::win {

// Takes exactly three numbers from 0 to 255, separated by any run of blanks and commas: "255, 128
// 0" gives red 255, green 128, blue 0. The colour is written on success alone.
bool ParseColourAnswer(const std::string& answer, COLORREF* colour)
{
    int channels[3];
    int count = 0;
    std::size_t i = 0;
    const auto separator = [&answer](std::size_t at) { return answer[at] == ' ' || answer[at] == ','; };
    while (i < answer.size()) {
        if (separator(i)) {
            ++i;
            continue;
        }
        // Refuses a fourth number as well as signs, letters and other characters.
        if (count == 3 || answer[i] < '0' || answer[i] > '9')
            return false;
        int value = 0;
        // At most three digits: no number of a channel is longer, and nothing can overflow.
        for (int digits = 0; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i, ++digits) {
            // A fourth digit fails even after leading zeros, so "0255" is refused while "025"
            // reads as 25.
            if (digits == 3)
                return false;
            value = value * 10 + (answer[i] - '0');
        }
        // Catches 256 to 999, and a number that runs straight into another character, such as
        // "12x".
        if (value > 255 || (i < answer.size() && !separator(i)))
            return false;
        channels[count++] = value;
    }
    if (count != 3)
        return false;
    if (colour)
        *colour = RGB(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                      static_cast<uint8_t>(channels[2]));
    return true;
}

ColorDialog::ColorDialog(COLORREF initial, uint32_t flags, HWND) : m_colour(initial), m_flags(flags) {}

// A scripted answer settles the matter even when it is no colour: the desktop is asked just when
// the queue is empty. On Cancel m_colour keeps its earlier value.
int ColorDialog::DoModal()
{
    std::string a;
    COLORREF chosen = 0;
    bool answered = TakeAnswer(a);
    if (!answered) {
        // On the desktop the user types the colour.
        if (detail::DisplayBackend* d = detail::Display()) {
            char now[64];
            std::snprintf(now, sizeof now, "Now: %d %d %d", GetRValue(m_colour), GetGValue(m_colour),
                          GetBValue(m_colour));
            const std::vector<std::string> lines = {"Red, green and blue, 0 to 255 each:", now};
            answered = RunOnWindowThread([&]() -> intptr_t { return d->AskLine("Color", lines, &a) ? 1 : 0; }) != 0;
        }
    }
    const bool ok = answered && ParseColourAnswer(a, &chosen);
    // "Cancel" and an empty answer are ordinary ways to decline, so they bring no warning.
    if (!ok && !a.empty() && a != "Cancel")
        std::fprintf(stderr, "[box] answer \"%s\" is no colour; Cancel taken\n", a.c_str());
    if (!ok) {
        Log("Color", "", "Cancel");
        return IDCANCEL;
    }
    m_colour = chosen;
    // The longest text, "255 255 255", needs 12 bytes with its terminator. Logged in this form, a
    // colour can be queued again as an answer.
    char shown[16];
    std::snprintf(shown, sizeof shown, "%d %d %d", GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    Log("Color", "", shown);
    return IDOK;
}

} // namespace platform::win
