#include "VUZ/Window/VUZ_StatusBar.h"

#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_sync.h"

namespace VUZ {

namespace win = platform::win;

namespace {

win::ProgressCtrl* NewBar(uint32_t style, const win::RECT& rect, win::HWND parent)
{
    auto* bar = new win::ProgressCtrl;
    if (!bar->Create(win::WS_CHILD | win::WS_VISIBLE | style, rect, parent, 1)) {
        delete bar;
        return nullptr;
    }
    return bar;
}

void DeleteBar(win::ProgressCtrl*& bar)
{
    if (bar) {
        bar->DestroyWindow();
        delete bar;
        bar = nullptr;
    }
}

} // namespace

CZPK_StatusBar::CZPK_StatusBar() { win::InitializeCriticalSection(&m_Lock.section); }

CZPK_StatusBar::~CZPK_StatusBar()
{
    DestroyStatusBar();
    DeleteBars();
    DeleteBar(m_pProgressBar);
    win::DeleteCriticalSection(&m_Lock.section);
}

win::HWND CZPK_StatusBar::GetHwnd() const { return m_pStatusBar ? m_pStatusBar->m_hWnd : nullptr; }

win::HWND CZPK_StatusBar::GetProgressHwnd()
{
    SectionGuard lock(&m_Lock);
    return m_pProgressBar ? m_pProgressBar->m_hWnd : nullptr;
}

CZPK_Array<int> CZPK_StatusBar::PaneEdges(int width)
{
    CZPK_Array<int> edges;
    const int fixed[] = {100, 200, 300};
    for (int e : fixed)
        edges.PushBack(e);
    const int fromRight[] = {320, 240, 160, 80, 40, 0};
    for (int e : fromRight)
        edges.PushBack(width - e);
    return edges;
}

void CZPK_StatusBar::Initialise()
{
    win::HWND frame = CZPK_Window::GetFrame();
    if (m_pStatusBar || !frame)
        return;
    auto* bar = new win::StatusBarCtrl;
    win::RECT rect;
    if (!bar->Create(win::WS_CHILD | win::WS_VISIBLE | win::CCS_BOTTOM, rect, frame, kId)) {
        delete bar;
        return;
    }
    m_pStatusBar = bar;
    win::ShowWindow(m_pStatusBar->m_hWnd, win::SW_SHOW);
}

void CZPK_StatusBar::OnSize()
{
    win::HWND frame = CZPK_Window::GetFrame();
    if (!m_pStatusBar || !frame)
        return;
    win::RECT client;
    win::GetClientRect(frame, &client);
    const int height = win::StatusBarCtrl::kHeight;
    m_pStatusBar->MoveWindow(0, client.bottom - height, client.right - client.left, height);
    win::RECT own;
    win::GetClientRect(m_pStatusBar->m_hWnd, &own);
    CZPK_Array<int> edges = PaneEdges(own.right - own.left);
    m_pStatusBar->SetParts(edges.Count(), edges.GetArray());
    DeleteBars();
    win::RECT pane;
    if (m_pStatusBar->GetRect(7, &pane))
        m_pProcessorBar = NewBar(win::PBS_SMOOTH | win::PBS_VERTICAL, pane, m_pStatusBar->m_hWnd);
    if (m_pStatusBar->GetRect(8, &pane))
        m_pMemoryBar = NewBar(win::PBS_SMOOTH | win::PBS_VERTICAL, pane, m_pStatusBar->m_hWnd);
    for (win::ProgressCtrl* bar : {m_pProcessorBar, m_pMemoryBar})
        if (bar)
            bar->SetRange(0, 100);
}

void CZPK_StatusBar::SetPane(int pane, const CZPK_String& text)
{
    if (m_pStatusBar)
        m_pStatusBar->SetText(text.GetString(), pane, 0);
}

void CZPK_StatusBar::ShowProgressBar(int32_t minimum, int32_t maximum, int32_t step)
{
    SectionGuard lock(&m_Lock);
    if (m_pProgressBar || !m_pStatusBar)
        return;
    win::RECT pane;
    if (!m_pStatusBar->GetRect(3, &pane))
        return;
    m_pProgressBar = NewBar(0, pane, m_pStatusBar->m_hWnd);
    if (!m_pProgressBar)
        return;
    m_pProgressBar->SetRange(minimum, maximum);
    m_pProgressBar->SetStep(step);
}

void CZPK_StatusBar::StepProgressBar()
{
    SectionGuard lock(&m_Lock);
    if (m_pProgressBar)
        m_pProgressBar->StepIt();
}

void CZPK_StatusBar::RemoveProgressBar()
{
    SectionGuard lock(&m_Lock);
    DeleteBar(m_pProgressBar);
}

void CZPK_StatusBar::SetProcessorBar(int position)
{
    if (m_pProcessorBar)
        m_pProcessorBar->SetPos(position);
}

void CZPK_StatusBar::SetMemoryBar(int position)
{
    if (m_pMemoryBar)
        m_pMemoryBar->SetPos(position);
}

void CZPK_StatusBar::DeleteBars()
{
    DeleteBar(m_pProcessorBar);
    DeleteBar(m_pMemoryBar);
}

void CZPK_StatusBar::DestroyStatusBar()
{
    if (m_pStatusBar) {
        {
            SectionGuard lock(&m_Lock);
            DeleteBar(m_pProgressBar);
        }
        DeleteBars();
        m_pStatusBar->DestroyWindow();
        delete m_pStatusBar;
        m_pStatusBar = nullptr;
    }
}

} // namespace VUZ
