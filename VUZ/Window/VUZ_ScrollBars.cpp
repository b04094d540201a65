#include "VUZ/Window/VUZ_ScrollBars.h"

#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_event.h"

namespace VUZ {

namespace win = platform::win;

win::RECT CZPK_ScrollBars::Placement(Bar bar, const win::RECT& c)
{
    const int t = kThickness;
    switch (bar) {
    case H0: return {c.left + 30, c.top + 35, c.right - 95 - (c.left + 30), t};
    case H1: return {c.left + 30, c.top + 65, c.right - 95 - (c.left + 30), t};
    case V0: return {c.right - 30, c.top + 60, t, c.bottom - 50 - (c.top + 60)};
    case V1:
    default: return {c.right - 60, c.top + 60, t, c.bottom - 50 - (c.top + 60)};
    }
}

void CZPK_ScrollBars::Place(Bar bar)
{
    win::HWND frame = CZPK_Window::GetFrame();
    win::HWND hwnd = m_Bars[bar].load();
    if (!frame || !hwnd)
        return;
    win::RECT client;
    win::GetClientRect(frame, &client);
    const win::RECT r = Placement(bar, client);
    win::MoveWindow(hwnd, r.left, r.top, r.right, r.bottom, true);
}

void CZPK_ScrollBars::CreateScroll(Bar bar)
{
    win::HWND frame = CZPK_Window::GetFrame();
    if (!frame || m_Bars[bar].load())
        return;
    // The control belongs to the window thread; the caller holds no entity or viewport lock.
    win::RunOnWindowThread([&]() -> intptr_t {
        const uint32_t style = win::WS_CHILD | win::WS_VISIBLE | (bar <= H1 ? win::SBS_HORZ : win::SBS_VERT);
        win::HWND hwnd = win::CreateWindowExA(0, "SCROLLBAR", "", style, 0, 0, 10, 10, frame, kId, nullptr, nullptr);
        if (!hwnd)
            return 0;
        win::SetScrollRange(hwnd, win::SB_CTL, 0, kRangeMax, false);
        win::SetScrollPos(hwnd, win::SB_CTL, kStart, true);
        m_Bars[bar].store(hwnd);
        Place(bar);
        return 0;
    });
}

void CZPK_ScrollBars::DeleteScroll(Bar bar)
{
    win::HWND hwnd = m_Bars[bar].exchange(nullptr);
    m_CallBacks[bar].store(nullptr);
    if (!hwnd)
        return;
    // Posted: a tool's destructor may run inside the entity-access lock while the window thread
    // waits for that lock to draw.
    win::PostToWindowThread([hwnd] { win::DestroyWindow(hwnd); });
}

void CZPK_ScrollBars::SetScrollPos(Bar bar, int position)
{
    if (win::HWND hwnd = m_Bars[bar].load())
        win::SetScrollPos(hwnd, win::SB_CTL, position, true);
}

int CZPK_ScrollBars::GetScrollPos(Bar bar) const
{
    win::HWND hwnd = m_Bars[bar].load();
    return hwnd ? win::GetScrollPos(hwnd, win::SB_CTL) : -1;
}

void CZPK_ScrollBars::HorScrollChange(unsigned code, int position, win::HWND bar)
{
    ScrollChange(H0, code, position, bar);
}

void CZPK_ScrollBars::VerScrollChange(unsigned code, int position, win::HWND bar)
{
    ScrollChange(V0, code, position, bar);
}

void CZPK_ScrollBars::ScrollChange(Bar first, unsigned code, int position, win::HWND hwnd)
{
    if (!hwnd)
        return;
    for (int b = first; b <= first + 1; ++b) {
        if (m_Bars[b].load() != hwnd)
            continue;
        const int p = win::GetScrollPos(hwnd, win::SB_CTL);
        const int limit = win::GetScrollLimit(hwnd);
        int value;
        switch (static_cast<int>(code)) {
        case win::SB_THUMBTRACK: value = position; break;
        case win::SB_LINEUP: value = p > 0 ? p - 1 : p; break;
        case win::SB_LINEDOWN: value = p < limit ? p + 1 : p; break;
        case win::SB_PAGEUP: value = p - 10 > 0 ? p - 10 : 0; break;
        case win::SB_PAGEDOWN: value = p + 10 < limit ? p + 10 : limit; break;
        case win::SB_THUMBPOSITION: win::SetScrollPos(hwnd, win::SB_CTL, position, true); return;
        default: return;
        }
        if (CallBack callback = m_CallBacks[b].load())
            callback(value);
        return;
    }
}

void CZPK_ScrollBars::OnSize()
{
    for (int b = H0; b <= V1; ++b)
        Place(static_cast<Bar>(b));
}

void CZPK_ScrollBars::Forget()
{
    for (int b = H0; b <= V1; ++b) {
        m_Bars[b].store(nullptr);
        m_CallBacks[b].store(nullptr);
    }
}

} // namespace VUZ
