#include "VUZ/Window/VUZ_ToolBar.h"

#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_controls.h"

namespace VUZ {

namespace win = platform::win;

CZPK_ToolBar::~CZPK_ToolBar() { Destroy(); }

void CZPK_ToolBar::Destroy()
{
    if (m_pToolBar) {
        m_pToolBar->DestroyWindow();
        delete m_pToolBar;
        m_pToolBar = nullptr;
    }
    m_bSeparator = false;
}

win::HWND CZPK_ToolBar::GetHwnd() const { return m_pToolBar ? m_pToolBar->m_hWnd : nullptr; }

void CZPK_ToolBar::Initialise()
{
    win::HWND frame = CZPK_Window::GetFrame();
    if (m_pToolBar || !frame)
        return;
    win::RECT client;
    win::GetClientRect(frame, &client);
    auto* bar = new win::ToolBarCtrl;
    if (!bar->Create(win::WS_CHILD | win::TBSTYLE_TOOLTIPS, client, frame, kId)) {
        delete bar;
        return;
    }
    m_pToolBar = bar;
    m_pToolBar->AddBitmap(kImages, kBitmap);
    if (!m_bSeparator) {
        win::TBBUTTON sep;
        sep.fsStyle = win::TBSTYLE_SEP;
        m_pToolBar->AddButtons(1, &sep);
        m_bSeparator = true;
    }
    win::ShowWindow(m_pToolBar->m_hWnd, win::SW_SHOW);
}

void CZPK_ToolBar::OnSize()
{
    win::HWND frame = CZPK_Window::GetFrame();
    if (!m_pToolBar || !frame)
        return;
    win::RECT client, own;
    win::GetClientRect(frame, &client);
    win::GetClientRect(m_pToolBar->m_hWnd, &own);
    win::MoveWindow(m_pToolBar->m_hWnd, 0, 0, client.right - client.left, own.bottom - own.top, true);
}

void CZPK_ToolBar::AddButton(int commandId, int imageIndex, const CZPK_String& toolTip)
{
    if (!m_pToolBar)
        return;
    m_bSeparator = false;
    win::TBBUTTON button;
    button.iBitmap = imageIndex;
    button.idCommand = commandId;
    button.fsState = win::TBSTATE_ENABLED;
    button.fsStyle = win::TBSTYLE_BUTTON;
    m_pToolBar->AddButtons(1, &button);
    win::RECT rect;
    m_pToolBar->GetItemRect(m_pToolBar->GetButtonCount() - 1, &rect);
    if (win::ToolTipCtrl* tips = m_pToolBar->GetToolTips())
        tips->AddTool(m_pToolBar->m_hWnd, toolTip.GetString(), &rect, static_cast<uintptr_t>(commandId));
}

void CZPK_ToolBar::AddSeparator()
{
    if (!m_pToolBar || m_bSeparator)
        return;
    win::TBBUTTON sep;
    sep.fsStyle = win::TBSTYLE_SEP;
    m_pToolBar->AddButtons(1, &sep);
    m_bSeparator = true;
}

void CZPK_ToolBar::RemoveAllButtons()
{
    if (!m_pToolBar)
        return;
    while (m_pToolBar->GetButtonCount() > 0)
        m_pToolBar->DeleteButton(0);
}

} // namespace VUZ
