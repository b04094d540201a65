// Radio buttons and combo boxes of the window layer: a check per button, a list of entries and
// a choice per combo box, kept as control models beside the window's own text.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/win_dialogs.h"
#include "platform/win/win_internal.h"

namespace platform::win {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// A button without this model reads as unchecked, the same as a fresh model.
struct CheckModel : detail::ControlModel {
    uint32_t check = BST_UNCHECKED;
};

// chosen is -1 or a valid index into entries; adding and clearing entries keep it so.
struct ComboModel : detail::ControlModel {
    std::vector<std::string> entries;
    int chosen = -1;
};

// The control's model of the type, made on first use; null for a dead window or one that
// carries another model.
template <class M>
std::shared_ptr<M> ModelFor(HWND window)
{
    if (auto m = detail::ModelAs<M>(window))
        return m;
    if (!IsWindow(window) || detail::ModelOf(window) != nullptr)
        return nullptr;
    auto m = std::make_shared<M>();
    detail::SetModel(window, m);
    // Read back from the window instead of returning m, so the caller gets the model the window
    // really holds.
    return detail::ModelAs<M>(window);
}

uint32_t StyleOf(HWND window)
{
    std::lock_guard<std::mutex> g(detail::WindowLock());
    HWND__* o = detail::LiveLocked(window);
    return o ? o->style : 0u;
}

bool IsRadioStyle(uint32_t style)
{
    // The type is a number in the masked bits, not a set of flags, so it is compared whole.
    const uint32_t type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

} // namespace

bool IsRadioButton(HWND button) { return IsWindow(button) && IsRadioStyle(StyleOf(button)); }

bool IsAutoRadioButton(HWND button)
{
    return IsWindow(button) && (StyleOf(button) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// Stores the check as given and leaves the other radio buttons alone; CheckRadioOf is the call
// that clears them.
bool CheckDlgButton(HWND dialog, int id, uint32_t check)
{
    auto m = ModelFor<CheckModel>(GetDlgItem(dialog, id));
    if (!m)
        return false;
    Guard g(detail::ControlLock());
    m->check = check;
    return true;
}

uint32_t IsDlgButtonChecked(HWND dialog, int id)
{
    // A pure read: unlike CheckDlgButton it creates no model.
    auto m = detail::ModelAs<CheckModel>(GetDlgItem(dialog, id));
    Guard g(detail::ControlLock());
    return m ? m->check : BST_UNCHECKED;
}

// Checks one radio button and unchecks the other radio children of its parent. The handles are
// gathered first and the window lock is released, because it is a plain mutex and ModelFor calls
// back into the window layer. A radio button that dies in between gets no model and is skipped.
bool CheckRadioOf(HWND button)
{
    const HWND parent = GetParent(button);
    if (parent == nullptr || !IsRadioButton(button))
        return false;
    std::vector<HWND> radios;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        for (HWND w : detail::AllWindowsLocked())
            if (w->parent == parent && IsRadioStyle(w->style) && (w->style & WS_CHILD))
                radios.push_back(w);
    }
    for (HWND w : radios)
        if (auto m = ModelFor<CheckModel>(w)) {
            Guard g(detail::ControlLock());
            m->check = w == button ? BST_CHECKED : BST_UNCHECKED;
        }
    return true;
}

int ComboBox::AddString(const char* text)
{
    auto m = ModelFor<ComboModel>(m_hWnd);
    if (!m || text == nullptr)
        return -1;
    Guard g(detail::ControlLock());
    auto at = m->entries.end();
    // A sorted box inserts after equal entries, comparing bytes, so capitals come before small
    // letters.
    if (StyleOf(m_hWnd) & CBS_SORT)
        at = std::upper_bound(m->entries.begin(), m->entries.end(), std::string(text));
    const int index = static_cast<int>(at - m->entries.begin());
    m->entries.insert(at, text);
    // The choice follows its entry: with "a" and "c" and "c" chosen at 1, adding "b" returns 1 and
    // moves the choice to 2.
    if (m->chosen >= index)
        ++m->chosen;
    return index;
}

void ComboBox::ResetContent()
{
    if (auto m = ModelFor<ComboModel>(m_hWnd)) {
        Guard g(detail::ControlLock());
        m->entries.clear();
        m->chosen = -1;
    }
}

int ComboBox::GetCount() const
{
    auto m = detail::ModelAs<ComboModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->entries.size()) : 0;
}

std::string ComboBox::GetLBText(int index) const
{
    auto m = detail::ModelAs<ComboModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || index < 0 || index >= static_cast<int>(m->entries.size()))
        return {};
    return m->entries[static_cast<std::size_t>(index)];
}

// An index out of range clears the choice, returns -1 and leaves the window's text alone.
// Otherwise the entry is copied under the lock and set as window text after the lock is released,
// so no window code runs while it is held.
int ComboBox::SetCurSel(int index)
{
    auto m = ModelFor<ComboModel>(m_hWnd);
    if (!m)
        return -1;
    std::string text;
    {
        Guard g(detail::ControlLock());
        if (index < 0 || index >= static_cast<int>(m->entries.size())) {
            m->chosen = -1;
            return -1;
        }
        m->chosen = index;
        text = m->entries[static_cast<std::size_t>(index)];
    }
    SetWindowTextA(m_hWnd, text.c_str());
    return index;
}

int ComboBox::GetCurSel() const
{
    auto m = detail::ModelAs<ComboModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? m->chosen : -1;
}

} // namespace platform::win
