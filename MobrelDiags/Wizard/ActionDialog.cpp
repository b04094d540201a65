#include "MobrelDiags/Wizard/ActionDialog.h"

#include "platform/win/Constants.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_window.h"

namespace pw = platform::win;

namespace {} // namespace

CActionDialog::CActionDialog(std::string title, pw::HWND parent, std::string text)
    : m_title(std::move(title)), m_text(std::move(text)), m_parent(parent)
{}

bool CActionDialog::OnInitDialog()
{
    pw::SetWindowTextA(GetDlgItem(kTitleEdit), m_title.c_str());
    pw::SetWindowTextA(GetDlgItem(kTextEdit), m_text.c_str());
    const std::pair<int, const std::string*> buttons[] = {
        {kLeftButton, &m_left}, {kMiddleButton, &m_middle}, {kRightButton, &m_right}};
    for (const auto& [id, label] : buttons) {
        if (label->empty())
            continue;
        pw::SetWindowTextA(GetDlgItem(id), label->c_str());
        pw::ShowWindow(GetDlgItem(id), pw::SW_SHOW);
    }
    return true;
}

bool CActionDialog::OnCommand(int id, uint32_t, pw::HWND)
{
    const int number = id == kRightButton ? 1 : id == kMiddleButton ? 2 : id == kLeftButton ? 3 : 0;
    if (number == 0)
        return false;
    const std::string& label = number == 1 ? m_right : number == 2 ? m_middle : m_left;
    if (label.empty())
        return true; // hidden
    m_choice = number;
    EndDialog(number);
    return true;
}

void CActionDialog::OnCancel() { EndDialog(-1); }

int CActionDialog::ButtonFor(const std::string& label) const
{
    if (label.empty())
        return 0;
    if (label == m_right)
        return 1;
    if (label == m_middle)
        return 2;
    if (label == m_left)
        return 3;
    return 0;
}

int CActionDialog::AnswerFromScript()
{
    std::string answer;
    int number = -1;
    if (pw::TakeScriptedAnswer(&answer)) {
        number = answer == "Cancel" ? -1 : ButtonFor(answer);
        if (number == 0)
            number = -1;
    } else {
        number = !m_middle.empty() ? 2 : !m_left.empty() ? 3 : !m_right.empty() ? 1 : -1;
        answer = number == -1 ? "Cancel" : (number == 1 ? m_right : number == 2 ? m_middle : m_left);
    }
    pw::LogScriptedBox(m_title, m_text, answer);
    return number;
}

int CActionDialog::DoModal()
{
    RegisterDiagsTemplates();
    m_choice = -1;
    if (!Create(kTemplate, m_parent))
        return m_choice;
    const bool desktop = platform::CurrentBackend() == platform::Backend::X11;
    if (!desktop) {
        const int number = AnswerFromScript();
        if (number > 0)
            OnCommand(number == 1 ? kRightButton : number == 2 ? kMiddleButton : kLeftButton, pw::BN_CLICKED, nullptr);
        else
            OnCancel();
        return m_choice;
    }
    ShowWindow(pw::SW_SHOW);
    RunModalLoop();
    return m_choice;
}
