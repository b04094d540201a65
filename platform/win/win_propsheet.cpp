/*
 * Runs property pages as a wizard in one dialog with Back, Next, Finish and Cancel. DoModal
 * creates the sheet and its first page, then pumps messages until the window is gone. Clicks and
 * PSM_PRESSBUTTON messages both end in Press, which asks the active page before it changes pages
 * or ends the sheet through End. Under the headless backend an empty queue makes the loop press a
 * button itself. The sheet does not own its pages: they must outlive it, because its destructor
 * still visits them.
 */
#include "platform/win/win_propsheet.h"

#include <iterator>

#include "platform/win/Constants.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_event.h"
#include "platform/win/win_thread.h"

namespace platform::win {

namespace {

// Back, Next and Finish lack WS_VISIBLE and stay hidden until UpdateButtons first runs in DoModal.
const ControlTemplate kSheetControls[] = {
    {ID_WIZBACK, "BUTTON", "< Back", 150, 230, 50, 14, 0},
    {ID_WIZNEXT, "BUTTON", "Next >", 200, 230, 50, 14, 0},
    {ID_WIZFINISH, "BUTTON", "Finish", 200, 230, 50, 14, 0},
    {IDCANCEL, "BUTTON", "Cancel", 260, 230, 50, 14, WS_VISIBLE},
    {0, "STATIC", "", 0, 222, 320, 2, WS_VISIBLE}, // the line between the page and the buttons
};

const DialogTemplate kSheetTemplate_ = {kSheetTemplate,
                                        "",
                                        320,
                                        250,
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        kSheetControls,
                                        static_cast<int>(std::size(kSheetControls))};

void EnsureSheetTemplate()
{
    // A static initialiser runs once, so the template is registered a single time however many
    // sheets are opened.
    static const bool registered = RegisterDialogTemplate(&kSheetTemplate_);
    (void)registered;
}

} // namespace

PropertySheet::PropertySheet(const char* caption, HWND parent, int firstPage)
    : m_caption(caption ? caption : ""), m_parent(parent), m_first(firstPage)
{}

PropertySheet::~PropertySheet()
{
    for (PropertyPage* p : m_pages)
        if (p->GetSafeHwnd() != nullptr)
            p->DestroyWindow();
}

// The order of the calls is the order of the wizard, and null is ignored. The link back to the
// sheet is set here.
void PropertySheet::AddPage(PropertyPage* page)
{
    if (page == nullptr)
        return;
    page->m_sheet = this;
    m_pages.push_back(page);
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void PropertySheet::SetWizardButtons(uint32_t flags)
{
    // With a window the flags are posted, so they apply only when the message loop reaches them,
    // not when this call returns.
    if (GetSafeHwnd() != nullptr)
        PostMessageA(GetSafeHwnd(), PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
    else
        m_buttons = flags;
}

bool PropertySheet::OnInitDialog()
{
    SetWindowText(m_caption.c_str());
    return true;
}

bool PropertySheet::Activate(int index)
{
    PropertyPage* page = GetPage(index);
    if (page == nullptr)
        return false;
    if (PropertyPage* old = GetActivePage(); old != nullptr && old->GetSafeHwnd() != nullptr)
        old->ShowWindow(SW_HIDE);
    // Set before the page's window is created and OnSetActive runs, so code called from there
    // finds the new index.
    m_active = index;
    // A page gets its window on its first visit. Leaving only hides it, so its controls keep their
    // contents when the user comes back.
    if (page->GetSafeHwnd() == nullptr && !page->Create(page->TemplateId(), GetSafeHwnd()))
        return false;
    page->ShowWindow(SW_SHOW);
    return page->OnSetActive();
}

void PropertySheet::UpdateButtons()
{
    const std::pair<int, uint32_t> buttons[] = {
        {ID_WIZBACK, PSWIZB_BACK}, {ID_WIZNEXT, PSWIZB_NEXT}, {ID_WIZFINISH, PSWIZB_FINISH}};
    for (const auto& [id, flag] : buttons) {
        HWND b = GetDlgItem(id);
        const bool on = (m_buttons & flag) != 0;
        // Finish stands where Next does: it shows when on, and hides Next, which else shows.
        const bool finish = (m_buttons & PSWIZB_FINISH) != 0;
        // Back is always shown and at most disabled. With PSWIZB_BACK and PSWIZB_FINISH set, Back
        // and Finish are shown and enabled, and Next is hidden.
        const bool shown = id == ID_WIZFINISH ? finish : id == ID_WIZNEXT ? !finish : true;
        win::ShowWindow(b, shown ? SW_SHOW : SW_HIDE);
        EnableWindow(b, on);
    }
}

void PropertySheet::End(int outcome)
{
    // Kept in the sheet because DoModal returns it after the window has gone.
    m_outcome = outcome;
    EndDialog(outcome);
}

void PropertySheet::Press(int button)
{
    PropertyPage* page = GetActivePage();
    switch (button) {
    case PSBTN_CANCEL:
        // Cancel asks only OnQueryCancel, and without an active page it ends the sheet at once.
        if (page == nullptr || page->OnQueryCancel())
            End(IDCANCEL);
        return;
    case PSBTN_FINISH:
        // OnKillActive comes first; if it refuses, OnWizardFinish is not called. Either refusal
        // keeps the sheet open.
        if (page != nullptr && (!page->OnKillActive() || !page->OnWizardFinish()))
            return;
        End(ID_WIZFINISH);
        return;
    case PSBTN_NEXT:
    case PSBTN_BACK: {
        if (page == nullptr)
            return;
        const bool next = button == PSBTN_NEXT;
        // A nonzero answer from the page means stay. OnKillActive is asked only once the page has
        // agreed to move.
        if ((next ? page->OnWizardNext() : page->OnWizardBack()) != 0 || !page->OnKillActive())
            return;
        // With three pages, Next on index 2 gives 3 and ends the sheet; Back on index 0 gives -1
        // and changes no page.
        const int target = m_active + (next ? 1 : -1);
        if (target >= GetPageCount()) {
            // Next on the last page ends the wizard like Finish.
            End(ID_WIZFINISH);
            return;
        }
        if (target >= 0)
            Activate(target);
        return;
    }
    default: return;
    }
}

bool PropertySheet::OnCommand(int id, uint32_t code, HWND)
{
    if (code != BN_CLICKED)
        return false;
    // The flag is tested as well as the id, so a click on a button that is off goes unhandled.
    if (id == ID_WIZBACK && (m_buttons & PSWIZB_BACK))
        Press(PSBTN_BACK);
    else if (id == ID_WIZNEXT && (m_buttons & PSWIZB_NEXT))
        Press(PSBTN_NEXT);
    else if (id == ID_WIZFINISH && (m_buttons & PSWIZB_FINISH))
        Press(PSBTN_FINISH);
    else
        return false;
    return true;
}

// Goes through Press so that the page can refuse.
void PropertySheet::OnCancel() { Press(PSBTN_CANCEL); }

bool PropertySheet::OnWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (message == PSM_SETWIZBUTTONS) {
        m_buttons = static_cast<uint32_t>(lParam);
        UpdateButtons();
        return true;
    }
    if (message == PSM_PRESSBUTTON) {
        // Presses without looking at m_buttons, unlike OnCommand.
        Press(static_cast<int>(wParam));
        return true;
    }
    return false;
}

// Takes one step per call. Finish goes before Next; with neither on, the page may supply input
// itself, and if it does not, the sheet is cancelled.
void PropertySheet::DriveHeadless()
{
    PropertyPage* page = GetActivePage();
    if (page == nullptr) {
        Press(PSBTN_CANCEL);
        return;
    }
    if (page->IsBusy()) {
        // A short pause keeps the loop from spinning while the page is busy; messages are looked
        // at again afterwards.
        Sleep(5);
        return;
    }
    if (m_buttons & PSWIZB_FINISH)
        Press(PSBTN_FINISH);
    else if (m_buttons & PSWIZB_NEXT)
        Press(PSBTN_NEXT);
    else if (!page->OnHeadlessInput())
        Press(PSBTN_CANCEL);
}

int PropertySheet::DoModal()
{
    EnsureSheetTemplate();
    // The result if the window goes away by any path other than End.
    m_outcome = IDCANCEL;
    if (m_pages.empty() || !Create(kSheetTemplate, m_parent))
        return IDCANCEL;
    ShowWindow(SW_SHOW);
    // Starts with Back, Next and Finish off. Flags that a page sets in OnSetActive are posted and
    // take effect in the loop below.
    m_buttons = 0;
    UpdateButtons();
    if (!Activate(m_first < GetPageCount() ? m_first : 0))
        m_outcome = IDCANCEL;
    const bool headless = CurrentBackend() == Backend::Headless;
    MSG m;
    while (GetSafeHwnd() != nullptr && IsWindow(GetSafeHwnd())) {
        bool got = true;
        // Polls instead of waiting, since an empty queue is the cue for DriveHeadless; GetMessageA
        // would block there.
        if (headless)
            got = PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
        else
            GetMessageA(&m, nullptr, 0, 0);
        if (!got) {
            DriveHeadless();
            continue;
        }
        if (m.message == WM_QUIT) {
            // This loop has taken the quit message out of the queue, so it is posted again for the
            // loop that called DoModal.
            PostQuitMessage(static_cast<int>(m.wParam));
            m_outcome = IDCANCEL;
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    for (PropertyPage* p : m_pages)
        if (p->GetSafeHwnd() != nullptr)
            p->DestroyWindow();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
    return m_outcome;
}

} // namespace platform::win
