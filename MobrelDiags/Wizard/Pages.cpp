#include "MobrelDiags/Wizard/Pages.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "MobrelDiags/DiagsApp.h"
#include "MobrelDiags/ModeSwitches.h"
#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/Wizard/Email.h"
#include "platform/win/Constants.h"
#include "platform/win/win_event.h"

namespace fs = std::filesystem;
namespace pw = platform::win;

namespace {

constexpr uintptr_t kTimer = 1;
const int kCustFields[] = {1025, 1026, 1027, 1028, 1029, 1030};

} // namespace

void CDiagsPage::SetButtons(uint32_t flags)
{
    if (Sheet() != nullptr)
        Sheet()->SetWizardButtons(flags);
}

void CDiagsPage::SetItemText(int id, const std::string& text) { pw::SetWindowTextA(GetDlgItem(id), text.c_str()); }

std::string CDiagsPage::ItemText(int id) const
{
    std::string text(4096, '\0');
    const int n = pw::GetWindowTextA(GetDlgItem(id), text.data(), static_cast<int>(text.size()));
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

std::string SendFileText(int startText, const CCustData& record)
{
    std::string address;
    CDiagsApp::ReadIniString("EMail", "Address", address, TheApp().IniPath());
    return LoadDiagString(startText) + "\"" + address + "\".\n\n" + record.dataFile;
}

bool CPageWelcome::OnSetActive()
{
    SetButtons(pw::PSWIZB_NEXT);
    SetItemText(1010, LoadDiagString((ModeFlags & ModeDezida) ? 1210 : 1203));
    return true;
}

// ---- customer data ----

bool CPageCustData::OnSetActive()
{
    m_record->machinesFolder = fs::path(TheApp().programFolder).parent_path().string();
    m_serials.clear();
    pw::HWND combo = GetDlgItem(1024);
    pw::ComboBox box(combo);
    box.ResetContent();
    if (!m_record->serialNumber.empty()) {
        m_serials.push_back(m_record->serialNumber);
        box.AddString(m_record->serialNumber.c_str());
        box.SetCurSel(0);
        pw::EnableWindow(combo, false);
    } else {
        std::error_code ec;
        for (fs::directory_iterator it(m_record->machinesFolder, ec), stop; !ec && it != stop; it.increment(ec))
            if (it->is_directory(ec) && it->path().filename().string().size() == 6)
                m_serials.push_back(it->path().filename().string());
        std::sort(m_serials.begin(), m_serials.end());
        for (const std::string& serial : m_serials)
            box.AddString(serial.c_str());
        pw::EnableWindow(combo, true);
    }
    Update();
    return true;
}

void CPageCustData::Update()
{
    CCustData& r = *m_record;
    r.contactName = ItemText(1025);
    r.companyName = ItemText(1026);
    r.companyAddress = ItemText(1027);
    r.country = ItemText(1028);
    r.telephone = ItemText(1029);
    r.email = ItemText(1030);
    r.serialNumber = ItemText(1024);
    bool complete = !r.serialNumber.empty();
    for (int id : kCustFields)
        complete = complete && !ItemText(id).empty();
    SetButtons(complete ? pw::PSWIZB_NEXT : 0);
}

bool CPageCustData::OnCommand(int id, uint32_t code, pw::HWND)
{
    const bool edit = std::find(std::begin(kCustFields), std::end(kCustFields), id) != std::end(kCustFields);
    if ((edit && code == pw::EN_CHANGE) || (id == 1024 && (code == pw::CBN_SELCHANGE || code == pw::CBN_EDITCHANGE))) {
        Update();
        return true;
    }
    return false;
}

bool CPageCustData::OnHeadlessInput()
{
    // "Text <control id> <value>": the user types the value into the control.
    std::string answer;
    if (!pw::TakeScriptedAnswer(&answer) || answer.rfind("Text ", 0) != 0)
        return false;
    std::istringstream in(answer.substr(5));
    int id = 0;
    if (!(in >> id) ||
        (id != 1024 && std::find(std::begin(kCustFields), std::end(kCustFields), id) == std::end(kCustFields)))
        return false;
    std::string value;
    std::getline(in >> std::ws, value);
    if (id == 1024 && !pw::IsWindowEnabled(GetDlgItem(1024)))
        return false;
    SetItemText(id, value);
    Update();
    return true;
}

// ---- data pack ----

CPageDataPackBase::~CPageDataPackBase() { StopPack(); }

bool CPageDataPackBase::OnInitDialog()
{
    const pw::RECT bar{7, 20, 307, 34};
    m_bar.Create(pw::WS_CHILD | pw::WS_VISIBLE, bar, GetSafeHwnd(), 1016);
    return true;
}

bool CPageDataPackBase::OnSetActive()
{
    SetButtons(m_record->packed ? pw::PSWIZB_NEXT : 0);
    m_bar.SetRange(0, 100);
    ChooseShipping();
    if (!m_record->packed && !m_pack) {
        m_pack = std::make_unique<CThreadFilePack>();
        if (m_pack->CreateSuspended()) {
            m_pack->SetTarget(GetSafeHwnd(), m_record);
            m_pack->Resume();
            m_packing = m_pack->Post(0, 0);
        }
    }
    return true;
}

void CPageDataPackBase::StopPack()
{
    if (m_pack) {
        m_pack->StopFromPage();
        m_pack.reset();
    }
    m_packing = false;
    if (m_timer && GetSafeHwnd() != nullptr)
        pw::KillTimer(GetSafeHwnd(), kTimer);
    m_timer = false;
}

bool CPageDataPackBase::OnKillActive()
{
    StopPack();
    return true;
}

bool CPageDataPackBase::OnQueryCancel()
{
    StopPack();
    return true;
}

bool CPageDataPackBase::OnWindowMessage(uint32_t message, pw::WPARAM w, pw::LPARAM l, pw::LRESULT* result)
{
    *result = 0;
    if (message == pw::WM_TIMER && w == kTimer) {
        ++m_ticks;
        const double position = m_ticks * m_perTick;
        if (position >= 100.0) {
            m_bar.SetPos(100);
            pw::KillTimer(GetSafeHwnd(), kTimer);
            m_timer = false;
        } else {
            m_bar.SetPos(static_cast<int>(position));
        }
        return true;
    }
    if (message != pw::WM_APP)
        return false;
    switch (w) {
    case 0:
        m_bar.SetPos(static_cast<int>(l));
        pw::KillTimer(GetSafeHwnd(), kTimer);
        m_timer = false;
        break;
    case 1:
        m_bar.SetPos(0);
        m_ticks = 0;
        // Without an expected duration the bar moves by the pack's own positions only.
        if (l > 0) {
            m_perTick = 100.0 / (static_cast<double>(l) * 10.0);
            pw::SetTimer(GetSafeHwnd(), kTimer, 100, nullptr);
            m_timer = true;
        }
        break;
    case 2:
        if (auto* prompt = reinterpret_cast<PromptRequest*>(l)) {
            SetItemText(1031, prompt->text);
            prompt->done = true;
        }
        break;
    case 3:
        m_packing = false;
        if (l != 0)
            SetButtons(pw::PSWIZB_NEXT);
        else if (Sheet() != nullptr)
            pw::PostMessageA(Sheet()->GetSafeHwnd(), pw::PSM_PRESSBUTTON, pw::PSBTN_CANCEL, 0);
        break;
    default: break;
    }
    return true;
}

void CPageDataPack::ChooseShipping()
{
    const bool available = IsEmailAvailable();
    if (available && m_record->shipByEmail) {
        m_email = true;
        m_emailEnabled = true;
    } else {
        m_email = false;
        if (!available) {
            m_emailEnabled = false;
            m_record->shipByEmail = false;
        }
    }
    pw::EnableWindow(GetDlgItem(kShipByEmail), m_emailEnabled);
    ShowShipping();
}

void CPageDataPack::ShowShipping()
{
    pw::CheckDlgButton(GetSafeHwnd(), kShipByEmail, m_email ? pw::BST_CHECKED : pw::BST_UNCHECKED);
    pw::CheckDlgButton(GetSafeHwnd(), kShipByFile, m_email ? pw::BST_UNCHECKED : pw::BST_CHECKED);
}

bool CPageDataPack::OnCommand(int id, uint32_t code, pw::HWND)
{
    if (code != pw::BN_CLICKED || (id != kShipByEmail && id != kShipByFile))
        return false;
    if (id == kShipByEmail && !m_emailEnabled)
        return true;
    m_email = id == kShipByEmail;
    m_record->shipByEmail = m_email;
    ShowShipping();
    return true;
}

void CPageDataPack_Dezida::ChooseShipping() { m_record->shipByEmail = false; }

// ---- e-mail warning and end ----

bool CPageEmailWarning::OnSetActive()
{
    if (m_record->shipByEmail) {
        SetButtons(pw::PSWIZB_BACK | pw::PSWIZB_NEXT);
        SetItemText(1032, LoadDiagString(1204));
    } else {
        SetButtons(pw::PSWIZB_BACK | pw::PSWIZB_FINISH);
        SetItemText(1032, (ModeFlags & ModeDezida) ? LoadDiagString(1211) : SendFileText(1205, *m_record));
    }
    return true;
}

int CPageEmailWarning::OnWizardNext()
{
    SendDataByEmail(*m_record);
    return 0;
}

bool CPageFinished::OnSetActive()
{
    SetButtons(pw::PSWIZB_FINISH);
    SetItemText(1009, m_record->mailSent ? LoadDiagString(1206) : SendFileText(1207, *m_record));
    return true;
}
