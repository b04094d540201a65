// Stand-in for the window framework's property sheet in wizard mode (CPropertySheet with
// CPropertyPage pages): Back, Next, Finish and Cancel, the buttons a page sets with
// PSM_SETWIZBUTTONS and the presses of PSM_PRESSBUTTON, page activation and leaving.
// The sheet is a dialog with the four buttons; the active page is a child dialog on its own
// template, created when first shown and kept until the sheet ends.
//
// Headless the sheet drives itself: whenever its queue is empty and the active page is not
// busy, it presses Finish or Next when enabled; else the page may take scripted input
// (OnHeadlessInput); a page that cannot go on gets Cancel. A WM_QUIT ends the modal loop as a
// cancel and is posted again for the loop outside.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win/win_dialogs.h"

namespace platform::win {

constexpr uint32_t PSM_PRESSBUTTON = WM_USER + 113;
constexpr uint32_t PSM_SETWIZBUTTONS = WM_USER + 112;
constexpr uint32_t PSWIZB_BACK = 0x1;
constexpr uint32_t PSWIZB_NEXT = 0x2;
constexpr uint32_t PSWIZB_FINISH = 0x4;
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_CANCEL = 5;
constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;
constexpr int kSheetTemplate = 0x7F01;

class PropertySheet;

class PLATFORM_WIN_API PropertyPage : public Dialog {
public:
    explicit PropertyPage(int templateId) : m_templateId(templateId) {}
    int TemplateId() const { return m_templateId; }
    PropertySheet* Sheet() const { return m_sheet; }

    // Activation; false keeps the page from showing.
    virtual bool OnSetActive() { return true; }
    // Leaving by Back, Next or Finish; false stays.
    virtual bool OnKillActive() { return true; }
    // Before Next or Back moves on: 0 goes on, -1 stays.
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    // Finish; false stays.
    virtual bool OnWizardFinish() { return true; }
    // The sheet's Cancel reached this active page; false keeps the sheet open.
    virtual bool OnQueryCancel() { return true; }
    // Headless: whether the page waits for work of its own (a worker, a timer).
    virtual bool IsBusy() const { return false; }
    // Headless: takes scripted input when it cannot go on; true when it took some.
    virtual bool OnHeadlessInput() { return false; }

private:
    friend class PropertySheet;
    int m_templateId;
    PropertySheet* m_sheet = nullptr;
};

class PLATFORM_WIN_API PropertySheet : public Dialog {
public:
    PropertySheet(const char* caption, HWND parent, int firstPage);
    ~PropertySheet() override;
    void AddPage(PropertyPage* page);
    void SetWizardMode() { m_wizard = true; }
    bool IsWizardMode() const { return m_wizard; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    PropertyPage* GetActivePage() const { return GetPage(m_active); }
    uint32_t WizardButtons() const { return m_buttons; }
    // Posts PSM_SETWIZBUTTONS to the sheet.
    void SetWizardButtons(uint32_t flags);
    // ID_WIZFINISH after Finish, IDCANCEL after Cancel or a quit.
    int DoModal();

    bool OnInitDialog() override;
    bool OnCommand(int id, uint32_t code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override;
    bool OnWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool Activate(int index);
    void Press(int button);
    void End(int outcome);
    void UpdateButtons();
    // One headless step on a settled sheet.
    void DriveHeadless();

    std::string m_caption;
    HWND m_parent;
    int m_first;
    bool m_wizard = false;
    std::vector<PropertyPage*> m_pages;
    int m_active = -1;
    uint32_t m_buttons = 0;
    int m_outcome = IDCANCEL;
};

} // namespace platform::win
