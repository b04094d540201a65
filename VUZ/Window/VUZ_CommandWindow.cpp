#include "VUZ/Window/VUZ_CommandWindow.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "VUZ/System/Globals.h"
#include "VUZ/Window/VUZ_Clipboard.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/sys/process.h"
#include "platform/win/win_event.h"
#include "platform/win/win_input.h"
#include "platform/win/win_thread.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

namespace VUZ {

namespace win = platform::win;

namespace {

constexpr const char* kClassName = "CommandWindow";
constexpr const char* kCommandPrompt = "Command: ";
constexpr uint32_t kClassStyle = 0x0001u | 0x0002u | 0x0008u; // vertical and horizontal redraw, double clicks
constexpr win::COLORREF kGrey = win::RGB(192, 192, 192);
constexpr win::COLORREF kRed = win::RGB(255, 50, 50);

} // namespace

CZPK_CommandWindow::CZPK_CommandWindow() : m_Prompt(kCommandPrompt) {}

CZPK_CommandWindow::~CZPK_CommandWindow() = default;

win::HWND CZPK_CommandWindow::Initialise(HWND parent)
{
    m_hParent = parent;
    win::WNDCLASSEXA wc;
    wc.style = kClassStyle;
    wc.lpfnWndProc = &CZPK_CommandWindow::WindowProc;
    wc.hInstance = vuz_app.GetMainHinst();
    wc.hCursor = win::LoadCursorA(nullptr, win::IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (win::RegisterClassExA(&wc) == 0)
        return nullptr;

    win::RECT client, rect;
    win::GetClientRect(parent, &client);
    GetSizeRect(client, &rect);
    HWND window = win::CreateWindowExA(win::WS_EX_TOOLWINDOW | win::WS_EX_ACCEPTFILES, kClassName, "",
                                       win::WS_CHILD | win::WS_DLGFRAME | win::WS_THICKFRAME | win::WS_VSCROLL,
                                       rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, 0,
                                       vuz_app.GetMainHinst(), nullptr);
    if (!window) {
        win::UnregisterClassA(kClassName);
        return nullptr;
    }
    {
        SectionGuard lock(&m_Lock);
        m_hWnd = window;
        m_Prompt = kCommandPrompt;
        m_bWaitCancelled = false;
    }
    win::ShowWindow(window, win::SW_SHOW);
    return window;
}

void CZPK_CommandWindow::FreeInstance()
{
    HWND window;
    {
        SectionGuard lock(&m_Lock);
        window = m_hWnd;
        m_hWnd = nullptr;
    }
    if (window) {
        win::DestroyWindow(window);
        win::UnregisterClassA(kClassName);
        // Its WM_DESTROY posted a quit for a loop that has ended already.
        win::MSG msg;
        win::PeekMessageA(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE);
    }
}

void CZPK_CommandWindow::Show()
{
    if (m_hWnd)
        win::ShowWindow(m_hWnd, win::SW_SHOW);
}

void CZPK_CommandWindow::Hide()
{
    if (m_hWnd)
        win::ShowWindow(m_hWnd, win::SW_HIDE);
}

void CZPK_CommandWindow::GetSizeRect(const win::RECT& client, win::RECT* rect) const
{
    const int w = client.right - client.left;
    const int h = client.bottom - client.top - 100;
    rect->left = client.left + m_iLeft * w / 100;
    rect->right = client.right - m_iRight * w / 100;
    rect->top = client.top + m_iTop * h / 100 + 70;
    rect->bottom = client.bottom - m_iBottom * h / 100;
}

void CZPK_CommandWindow::SetPosition()
{
    if (!m_hWnd)
        return;
    win::RECT client, rect;
    win::GetClientRect(m_hParent, &client);
    GetSizeRect(client, &rect);
    win::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                      win::SWP_SHOWWINDOW);
}

// ---- histories ----

namespace {
std::atomic<CZPK_CommandWindow::LineObserver> g_observer{nullptr};
} // namespace

void CZPK_CommandWindow::SetLineObserver(LineObserver observer) { g_observer.store(observer); }

void CZPK_CommandWindow::Observe(eObserved kind, const char* text)
{
    if (const LineObserver observer = g_observer.load())
        observer(kind, text ? text : "");
}

void CZPK_CommandWindow::AddHistory(History& history, const char* text)
{
    SectionGuard lock(&m_Lock);
    // A long run's lines would take memory without end: past the bound the oldest tenth goes, and
    // the first time that happens the window says so.
    if (history.Count() >= kHistoryLines) {
        history.PopFront(kHistoryLines / 10);
        if (!m_bHistoryCut) {
            m_bHistoryCut = true;
            char note[128];
            std::snprintf(note, sizeof note, "(The command window keeps its last %d lines: older lines are dropped)",
                          kHistoryLines);
            history.PushBack(CZPK_String(note));
            if (&history == &m_CommandHistory)
                Observe(eObserved::Line, note);
        }
    }
    history.PushBack(CZPK_String(text));
    ResetScrollRangeAndPos();
    if (&history == &m_CommandHistory)
        Observe(eObserved::Line, text);
}

CZPK_String CZPK_CommandWindow::Join(const History& history)
{
    CZPK_String all;
    for (int i = 0; i < history.Count(); ++i) {
        all += history[i];
        all += "\r\n";
    }
    return all;
}

CZPK_String CZPK_CommandWindow::GetHistory()
{
    SectionGuard lock(&m_Lock);
    return Join(Shown());
}

CZPK_String CZPK_CommandWindow::GetHistory_Command()
{
    SectionGuard lock(&m_Lock);
    return Join(m_CommandHistory);
}

CZPK_String CZPK_CommandWindow::GetHistory_Debug()
{
    SectionGuard lock(&m_Lock);
    return Join(m_DebugHistory);
}

CZPK_String CZPK_CommandWindow::GetHistory_Command(int line)
{
    SectionGuard lock(&m_Lock);
    return m_CommandHistory[line];
}

CZPK_String CZPK_CommandWindow::GetHistory_Debug(int line)
{
    SectionGuard lock(&m_Lock);
    return m_DebugHistory[line];
}

int CZPK_CommandWindow::GetHistoryCount_Command() const
{
    SectionGuard lock(&m_Lock);
    return m_CommandHistory.Count();
}

int CZPK_CommandWindow::GetHistoryCount_Debug() const
{
    SectionGuard lock(&m_Lock);
    return m_DebugHistory.Count();
}

int CZPK_CommandWindow::GetHistoryCount()
{
    SectionGuard lock(&m_Lock);
    return Shown().Count();
}

void CZPK_CommandWindow::ClearHistory_Command()
{
    {
        SectionGuard lock(&m_Lock);
        m_CommandHistory.Reset();
        ResetScrollRangeAndPos();
    }
    Repaint();
}

void CZPK_CommandWindow::ClearHistory_Debug()
{
    {
        SectionGuard lock(&m_Lock);
        m_DebugHistory.Reset();
        ResetScrollRangeAndPos();
    }
    Repaint();
}

void CZPK_CommandWindow::ToggleDisplayMode()
{
    SectionGuard lock(&m_Lock);
    m_iDisplayMode = m_iDisplayMode == 0 ? 1 : 0;
    ResetScrollRangeAndPos();
}

CZPK_String CZPK_CommandWindow::GetPrompt()
{
    SectionGuard lock(&m_Lock);
    return m_Prompt;
}

CZPK_String CZPK_CommandWindow::GetInputLine()
{
    SectionGuard lock(&m_Lock);
    return m_InputLine;
}

void CZPK_CommandWindow::ResetScrollRangeAndPos()
{
    SectionGuard lock(&m_Lock);
    const int count = Shown().Count();
    m_ScrollInfo.cbSize = sizeof m_ScrollInfo;
    m_ScrollInfo.fMask = win::SIF_RANGE | win::SIF_POS | win::SIF_DISABLENOSCROLL;
    m_ScrollInfo.nMin = 0;
    m_ScrollInfo.nMax = count;
    m_ScrollInfo.nPos = count;
    if (m_hWnd)
        win::SetScrollInfo(m_hWnd, win::SB_VERT, &m_ScrollInfo, true);
    m_iScrollOffset = 0;
}

// ---- printing and painting ----

void CZPK_CommandWindow::Print(const CZPK_String& text, int channel)
{
    if (!m_hWnd || text.Length() == 0)
        return;
    if (text.Length() == 1 && text.GetBuffer()[0] == '\b') {
        SectionGuard lock(&m_Lock);
        if (m_CommandHistory.Count() > 0)
            m_CommandHistory.PopBack();
        ResetScrollRangeAndPos();
        return;
    }
    if (channel != 0 && channel != 1)
        return;
    bool shown;
    {
        SectionGuard lock(&m_Lock);
        History& history = channel == 0 ? m_CommandHistory : m_DebugHistory;
        const char* p = text.GetBuffer();
        const char* end = p + text.Length();
        while (p < end) {
            const char* q = p;
            while (q < end && *q != '\n')
                ++q;
            AddHistory(history, CZPK_String(p, static_cast<int>(q - p)).GetString());
            p = q < end ? q + 1 : q;
        }
        shown = channel == m_iDisplayMode;
    }
    if (shown)
        Repaint();
}

void CZPK_CommandWindow::Repaint()
{
    HWND window = m_hWnd;
    if (!window)
        return;
    // A paint of its own: the record of what the window shows is the newest frame only.
    win::PAINTSTRUCT paint;
    win::HDC dc = win::BeginPaint(window, &paint);
    if (dc)
        Redraw(dc);
    win::EndPaint(window, &paint);
}

namespace {

// Tabs as blanks up to the next column of eight: the window's font draws a tab as a glyph.
CZPK_String ExpandTabs(const CZPK_String& line)
{
    const char* text = line.GetString();
    if (!std::strchr(text, '\t'))
        return line;
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p != '\t') {
            out += *p;
            continue;
        }
        out.append(8 - out.size() % 8, ' ');
    }
    return CZPK_String(out.c_str());
}

} // namespace

void CZPK_CommandWindow::Redraw(win::HDC dc)
{
    if (!m_hWnd)
        return;
    SectionGuard lock(&m_Lock);
    win::RECT rect;
    win::GetClientRect(m_hWnd, &rect);
    rect.top += 2;
    rect.left += 1;
    rect.right -= 1;
    rect.bottom -= 1;

    win::HFONT font = win::CreateFontA(16, 6, 0, 0, 400, 0, 0, 0, 1 /* default character set */, 0, 0, 0,
                                       0x30 /* modern family, default pitch */, "Arial");
    win::HBRUSH brush = win::CreateSolidBrush(kGrey);
    win::HGDIOBJ oldFont = win::SelectObject(dc, font);
    const win::COLORREF oldBk = win::SetBkColor(dc, kGrey);
    win::FillRect(dc, &rect, brush);

    const CZPK_String input = m_Prompt + ShownInput();
    win::TextOutA(dc, rect.left, rect.bottom - 16, input.GetString(), input.Length());

    const History& history = Shown();
    int y = rect.bottom - 16;
    for (int i = history.Count() - m_iScrollOffset - 1; i >= 0; --i) {
        if (y < rect.top)
            break;
        y -= 18;
        const CZPK_String line = ExpandTabs(history[i]);
        win::TextOutA(dc, rect.left, y, line.GetString(), line.Length());
    }

    if (m_iDisplayMode == 1) {
        win::SetBkColor(dc, kRed);
        win::TextOutA(dc, rect.right - 50, rect.top, "DEBUG", 5);
    }

    win::SetBkColor(dc, oldBk);
    win::SelectObject(dc, oldFont);
    win::DeleteObject(font);
    win::DeleteObject(brush);
}

// ---- input ----

void CZPK_CommandWindow::AppendInputLine(const CZPK_String& text)
{
    {
        SectionGuard lock(&m_Lock);
        m_InputLine += text;
    }
    Repaint();
}

void CZPK_CommandWindow::OnChar(uint32_t character)
{
    // The clipboard's keys run outside the window's lock: a paste appends to the input line.
    if (character == 24 || character == 3 || character == 22) {
        if (character == 24)
            CClipboard::Cut();
        else if (character == 3)
            CClipboard::Copy(false);
        else
            CClipboard::Paste();
        return;
    }
    {
        SectionGuard lock(&m_Lock);
        switch (character) {
        case 13:
            m_EnteredLine = m_InputLine;
            AddHistory(m_CommandHistory, (m_Prompt + ShownInput()).GetString());
            m_bMasked = false;
            m_Prompt = kCommandPrompt;
            m_InputLine = "";
            vuz_app.SetPromptActive(false);
            break;
        case 8:
            if (m_InputLine.Length() > 0)
                m_InputLine.PopBack();
            break;
        case 27: break;
        default: {
            const char c = static_cast<char>(character & 0xFFu);
            m_InputLine += CZPK_String(&c, 1);
            break;
        }
        }
    }
    Repaint();
}

void CZPK_CommandWindow::OnVScroll(int code, int position)
{
    bool changed = false;
    {
        SectionGuard lock(&m_Lock);
        const int count = Shown().Count();
        if (code == win::SB_LINEUP) {
            if (m_iScrollOffset < count) {
                ++m_iScrollOffset;
                changed = true;
            }
        } else if (code == win::SB_LINEDOWN) {
            if (m_iScrollOffset > 0) {
                --m_iScrollOffset;
                changed = true;
            }
        } else if (code == win::SB_THUMBTRACK) {
            m_iScrollOffset = count - position;
            changed = true;
        }
        if (changed) {
            m_ScrollInfo.fMask = win::SIF_POS;
            m_ScrollInfo.nPos = count - m_iScrollOffset;
        }
    }
    if (!changed)
        return;
    Repaint();
    win::SetScrollInfo(m_hWnd, win::SB_VERT, &m_ScrollInfo, true);
}

void CZPK_CommandWindow::DumpToEditor()
{
    const CZPK_String all = GetHistory();
    // The editor opens only what was written whole.
    if (WriteOutputFile("output.txt", std::string_view(all.GetBuffer() ? all.GetBuffer() : "",
                                                       static_cast<std::size_t>(std::max(0, all.Length())))))
        platform::sys::OpenInEditor("output.txt");
}

// ---- waiting for a line ----

CZPK_String CZPK_CommandWindow::ShownInput() const
{
    if (!m_bMasked)
        return m_InputLine;
    CZPK_String stars;
    for (int i = 0; i < m_InputLine.Length(); ++i)
        stars += "*";
    return stars;
}

CZPK_String CZPK_CommandWindow::GetString(const CZPK_String& prompt, bool masked)
{
    if (!m_hWnd)
        return CZPK_String();
    {
        SectionGuard lock(&m_Lock);
        m_Prompt = prompt;
        m_InputLine = "";
        m_bWaitCancelled = false;
        m_bMasked = masked;
        // Open for typing only once the line is cleared: what is typed as soon as the prompt is
        // seen belongs to this answer.
        vuz_app.SetPromptActive(true);
    }
    Repaint();

    auto ended = [this] {
        bool cancelled;
        {
            SectionGuard lock(&m_Lock);
            cancelled = m_bWaitCancelled;
        }
        return cancelled || vuz_app.IsEnding() || !win::IsWindow(m_hWnd);
    };
    bool cut = false;
    if (win::GetCurrentThreadId() == win::GetWindowThreadId(m_hWnd)) {
        // The window thread: typed characters arrive through this loop.
        win::MSG msg;
        while (vuz_app.IsPromptActive() && !ended()) {
            if (win::GetMessageA(&msg, nullptr, 0, 0) == 0) {
                win::PostQuitMessage(static_cast<int>(msg.wParam));
                cut = true;
                break;
            }
            win::TranslateMessage(&msg);
            win::DispatchMessageA(&msg);
        }
    } else {
        while (vuz_app.IsPromptActive() && !ended())
            win::Sleep(50);
    }
    if (vuz_app.IsPromptActive() && (cut || ended()))
        cut = true;

    CZPK_String result;
    {
        SectionGuard lock(&m_Lock);
        if (!cut)
            result = m_EnteredLine;
        m_EnteredLine = "";
        if (cut)
            m_Prompt = kCommandPrompt;
        if (cut && masked) // a half-typed key is not left on show
            m_InputLine = "";
        m_bMasked = false;
    }
    if (cut)
        vuz_app.SetPromptActive(false);
    if (!masked)
        vuz_app.PushArgument(result);
    return result;
}

void CZPK_CommandWindow::CancelWait()
{
    SectionGuard lock(&m_Lock);
    m_bWaitCancelled = true;
}

// ---- window procedure ----

win::LRESULT CZPK_CommandWindow::WindowProc(HWND window, uint32_t message, win::WPARAM w, win::LPARAM l)
{
    CZPK_CommandWindow& self = Window.GetCommandWindow();
    switch (message) {
    case win::WM_PAINT: {
        win::PAINTSTRUCT paint;
        win::HDC dc = win::BeginPaint(window, &paint);
        if (dc)
            self.Redraw(dc);
        win::EndPaint(window, &paint);
        return 0;
    }
    case win::WM_SIZE:
        if (w == 0 && l == 0)
            self.SetPosition();
        return 0;
    case win::WM_CHAR: self.OnChar(static_cast<uint32_t>(w)); return 0;
    case win::WM_VSCROLL: self.OnVScroll(win::LoWord(w), win::HiWord(w)); return 0;
    case win::WM_LBUTTONDBLCLK: self.DumpToEditor(); return 0;
    case win::WM_RBUTTONDOWN:
        self.ToggleDisplayMode();
        self.Repaint();
        return 0;
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_RBUTTONUP:
    case win::WM_KEYDOWN:
    case win::WM_SYSKEYDOWN:
    case win::WM_CLOSE: return 0;
    case win::WM_DESTROY: win::PostQuitMessage(0); return 0;
    default: return win::DefWindowProcA(window, message, w, l);
    }
}

} // namespace VUZ
