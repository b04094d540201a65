#include <mutex>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/Tests/ConnectionTest.h"
#include "MobrelDiags/Tests/MechanismTest.h"
#include "MobrelDiags/Tests/ProbeTest.h"
#include "MobrelDiags/Wizard/ActionDialog.h"
#include "MobrelDiags/Wizard/Pages.h"
#include "platform/win/Constants.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_event.h"

namespace pw = platform::win;

namespace {

constexpr uintptr_t kTimer = 1;
constexpr int kColumnRight = 1; // LVCFMT_RIGHT

std::mutex g_factoryLock;
DiagTestFactory g_factory;

DiagTestPtr MakeTest(int index)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    if (g_factory)
        return g_factory(index);
    // The tests that have a build; the others are skipped.
    switch (index) {
    case 0: return DiagTestPtr(new CConnectionTest);
    case 1: return DiagTestPtr(new CMechanismTest);
    case 2: return DiagTestPtr(new CProbeTest);
    default: return DiagTestPtr();
    }
}

} // namespace

void SetDiagTestFactory(DiagTestFactory factory)
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    g_factory = std::move(factory);
}

CPageDiagProgress::~CPageDiagProgress() { m_test.reset(); }

bool CPageDiagProgress::OnInitDialog()
{
    pw::ListCtrl list(GetDlgItem(1015));
    list.InsertColumn(0, "Test", pw::LVCFMT_LEFT, 210);
    list.InsertColumn(1, "Status", kColumnRight, 210);
    m_images.Create(16, 16, pw::ILC_COLOR24, 5, 0);
    for (uintptr_t bitmap : {139u, 145u, 138u, 140u, 146u})
        m_images.Add(bitmap);
    list.SetImageList(&m_images, pw::LVSIL_SMALL);
    const pw::RECT overall{7, 124, 307, 136};
    const pw::RECT step{7, 154, 307, 166};
    m_overall.Create(pw::WS_CHILD | pw::WS_VISIBLE, overall, GetSafeHwnd(), 1016);
    m_step.Create(pw::WS_CHILD | pw::WS_VISIBLE, step, GetSafeHwnd(), 1017);
    const char* keys[3] = {"Connection Test", "Mechanism Test", "Probe Test"};
    const std::string ini = TheApp().IniPath();
    for (int i = 0; i < 3; ++i) {
        CDiagsApp::ReadIniBool("Perform Tests", keys[i], m_enabled[i], ini);
        if (m_enabled[i]) {
            const int row = list.InsertItem(list.GetItemCount(), TestNames[i]);
            list.SetItemText(row, 1, "");
            list.SetItemData(row, kWaiting);
            list.SetItemImage(row, kWaiting);
            m_rows.push_back({i, kWaiting});
        }
    }
    return true;
}

bool CPageDiagProgress::OnSetActive()
{
    SetButtons(0);
    m_overall.SetRange(0, 100);
    m_overall.SetPos(0);
    m_step.SetRange(0, 100);
    m_step.SetPos(0);
    if (!m_started) {
        m_started = true;
        m_running = true;
        StartNext(0);
    } else if (!m_running) {
        SetButtons(pw::PSWIZB_NEXT);
    }
    return true;
}

bool CPageDiagProgress::OnQueryCancel()
{
    TheApp().allTestsPassed = false;
    return true;
}

void CPageDiagProgress::SetImage(int test, int image)
{
    pw::ListCtrl list(GetDlgItem(1015));
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].test == test) {
            m_rows[r].image = image;
            list.SetItemData(static_cast<int>(r), static_cast<uintptr_t>(image));
            list.SetItemImage(static_cast<int>(r), image);
        }
}

bool CPageDiagProgress::StepShown() const
{
    return pw::IsWindowVisible(GetDlgItem(1023)) && pw::IsWindowVisible(m_step.m_hWnd);
}

void CPageDiagProgress::ShowStep(bool show)
{
    pw::ShowWindow(GetDlgItem(1023), show ? pw::SW_SHOW : pw::SW_HIDE);
    pw::ShowWindow(m_step.m_hWnd, show ? pw::SW_SHOW : pw::SW_HIDE);
}

void CPageDiagProgress::StartNext(int from)
{
    for (int i = from; i < 3; ++i) {
        if (!m_enabled[i])
            continue;
        m_current = i;
        m_lastStep.clear();
        SetItemText(1022, TestNames[i]);
        SetImage(i, kRunning);
        m_test.reset();
        m_test = MakeTest(i);
        if (!m_test) {
            // A test this build does not have.
            SetImage(i, kNotRun);
            DiagReport(std::string(TestNames[i]) + ": not run");
            continue;
        }
        DiagReport(std::string(TestNames[i]) + " started");
        m_test->Start(Sheet() ? Sheet()->GetSafeHwnd() : nullptr, GetSafeHwnd());
        return;
    }
    FinishRun();
}

void CPageDiagProgress::EndTest(bool passed)
{
    pw::KillTimer(GetSafeHwnd(), kTimer);
    if (m_current == 0 && m_test) {
        m_record->serialNumber = m_test->serialNumber;
        m_record->controllerVersion = m_test->controllerVersion;
        m_record->configVersion = m_test->configVersion;
    }
    SetImage(m_current, passed ? kPassed : kFailed);
    DiagReport(std::string(TestNames[m_current]) + (passed ? ": passed" : ": failed"));
    if (passed)
        StartNext(m_current + 1);
    else
        FinishRun();
}

void CPageDiagProgress::FinishRun()
{
    for (Row& row : m_rows)
        if (row.image == kWaiting) {
            SetImage(row.test, kNotRun);
            DiagReport(std::string(TestNames[row.test]) + ": not run");
        }
    ShowStep(false);
    m_overall.SetPos(0);
    m_step.SetPos(0);
    SetItemText(1022, TestNames[5]);
    m_running = false;
    SetButtons(pw::PSWIZB_NEXT);
}

void CPageDiagProgress::TakeProgress(ProgressStep& step)
{
    pw::KillTimer(GetSafeHwnd(), kTimer);
    m_last = {step.fallbackPosition, step.overallFrom, step.overallTo, step.stepFrom, step.stepTo, step.seconds};
    if (m_last.overallTo < 1) {
        m_overall.SetPos(m_last.fallbackPosition);
        ShowStep(false);
    } else {
        m_overall.SetPos(
            static_cast<int>(m_last.overallFrom + (m_last.overallTo - m_last.overallFrom) * 0.01 * m_last.stepFrom));
        m_step.SetPos(m_last.stepFrom);
        SetItemText(1023, step.label);
        ShowStep(true);
        if (step.label != m_lastStep) {
            m_lastStep = step.label;
            DiagReport("  " + step.label + " ...");
        }
        if (m_last.seconds > 0) {
            m_ticks = 0;
            m_perTick = (m_last.stepTo - m_last.stepFrom) / (m_last.seconds * 10.0);
            pw::SetTimer(GetSafeHwnd(), kTimer, 100, nullptr);
        }
    }
    step.done = true;
}

void CPageDiagProgress::OnTimerTick()
{
    ++m_ticks;
    double position = m_ticks * m_perTick + m_last.stepFrom;
    if (position >= m_last.stepTo) {
        position = m_last.stepTo;
        pw::KillTimer(GetSafeHwnd(), kTimer);
    }
    m_overall.SetPos(static_cast<int>(m_last.overallFrom + (m_last.overallTo - m_last.overallFrom) * 0.01 * position));
    m_step.SetPos(static_cast<int>(position));
}

bool CPageDiagProgress::OnWindowMessage(uint32_t message, pw::WPARAM w, pw::LPARAM l, pw::LRESULT* result)
{
    *result = 0;
    if (message == pw::WM_TIMER && w == kTimer) {
        OnTimerTick();
        return true;
    }
    if (message != pw::WM_APP)
        return false;
    switch (w) {
    case kPageBox: {
        std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(l));
        if (text)
            pw::MessageBoxA(GetSafeHwnd(), text->c_str(), "MobrelDiags", pw::MB_OK);
        break;
    }
    case kPagePrompt:
        if (auto* prompt = reinterpret_cast<PromptRequest*>(l)) {
            pw::MessageBoxA(GetSafeHwnd(), prompt->text.c_str(), "MobrelDiags", pw::MB_OK);
            prompt->done = true;
        }
        break;
    case kPageAction:
        if (auto* action = reinterpret_cast<ActionRequest*>(l)) {
            CActionDialog dialog(action->text, GetSafeHwnd(), action->instructions);
            if (action->buttons == 2) {
                dialog.SetRightButton("Yes");
                dialog.SetLeftButton("No");
            } else {
                dialog.SetMiddleButton("OK");
            }
            dialog.DoModal();
            action->result = dialog.GetResult();
            action->done = true;
        }
        break;
    case kPageEnded: EndTest(l != 0); break;
    case kPageProgress:
        if (auto* step = reinterpret_cast<ProgressStep*>(l))
            TakeProgress(*step);
        break;
    default: break;
    }
    return true;
}
