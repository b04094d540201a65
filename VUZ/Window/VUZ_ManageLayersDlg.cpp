/*
 * Shows a modeless window that lists the layers and lets the user create, rename, show, hide and
 * delete them or move selected entities onto one. Rows carry raw layer pointers, which LayerOfRow
 * checks against the list of live layers before a handler uses them. Handlers that change layers
 * rebuild the rows afterwards, and changes made elsewhere arrive through UpdateDialog, which posts
 * one rebuild at a time. A static pointer names the wrapper that owns the open dialog. Closing
 * goes from the dialog through a callback to the wrapper, which destroys the window at once and
 * itself later.
 */
#include "VUZ/Window/VUZ_ManageLayersDlg.h"

#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_event.h"

namespace VUZ {

namespace win = platform::win;

namespace {

// A running tool holds entities that deleting a layer or moving onto the recycle layer may
// destroy: end it first, as a menu command does.
void CancelCurrentOperation()
{
    if (COperationPin op = COperation::PinnedCurrent())
        op->imp_OnCancel();
}

// Under the entity-access lock.
bool IsLiveLayer(const CLayer* layer)
{
    // Compares addresses only and never reads through layer, so a pointer to a deleted layer may
    // be passed in.
    for (CParallelLinkListElement<CLayer>* p = CParallelLinkListElement<CLayer>::m_GlobalListHeader.m_pFirst; p;
         p = p->GetNext())
        if (p->GetPtr() == layer)
            return true;
    return false;
}

// True from the posting of a rebuild until that rebuild starts; reports made in between are
// covered by it.
std::atomic<bool> g_refreshPending{false};

} // namespace

// ---- the dialog ----

CManageLayersDlg::CManageLayersDlg(ICallBack_Args<bool>* closeCallBack) : m_pCloseCallBack(closeCallBack) {}

win::ListCtrl CManageLayersDlg::List() const
{
    return win::ListCtrl(GetDlgItem(kList));
}

bool CManageLayersDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    win::ListCtrl list = List();
    list.InsertColumn(0, "Layer", win::LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Visible", win::LVCFMT_LEFT, 60);
    list.InsertColumn(2, "Status", win::LVCFMT_LEFT, 60);
    list.InsertColumn(3, "Entities", win::LVCFMT_LEFT, 60);
    // The columns have to exist first, since the fill writes texts into columns 1 to 3.
    FillLayerList();
    return true;
}

void CManageLayersDlg::FillLayerList()
{
    win::ListCtrl list = List();
    list.DeleteAllItems();
    // Held from before the layers are collected until the function returns, so the names, counts
    // and pointers in the rows belong to one state.
    detail::EntityAccessGuard lock;
    CEntityList<CLayer> layers;
    const CLayer* current = CLayer::GetCurrentLayer();
    for (int i = 0; i < layers.Size(); ++i) {
        CLayer* layer = layers[i];
        list.InsertItem(i, layer->GetName().GetString());
        list.SetItemText(i, 1, layer->IsVisible() ? "Yes" : "No");
        list.SetItemText(i, 2, layer == current ? "Current" : "");
        CZPK_String count;
        count.Format("%d", layer->GetEntityCount());
        list.SetItemText(i, 3, count.GetString());
        // The row keeps the bare pointer and does not own the layer. It can outlive the layer, so
        // read it back through LayerOfRow.
        list.SetItemData(i, reinterpret_cast<uintptr_t>(layer));
    }
    list.RedrawItems(0, layers.Size() - 1);
    list.UpdateWindow();
    // Deleting the rows dropped the selection, so the buttons must be set again.
    UpdateButtons();
}

// Making current and moving need exactly one target layer, while the others work on several. With
// three rows selected, Delete, Show and Hide are on, and Make Current and Move are off.
void CManageLayersDlg::UpdateButtons()
{
    const int selected = List().GetSelectedCount();
    const auto enable = [this](int id, bool on) { win::EnableWindow(GetDlgItem(id), on); };
    enable(kNew, true);
    enable(kMakeCurrent, selected == 1);
    enable(kDelete, selected >= 1);
    enable(kShow, selected >= 1);
    enable(kHide, selected >= 1);
    enable(kMoveSelected, selected == 1);
}

// Returns null for a row out of range or a layer that no longer exists. The lock covers only the
// check, so code that must rely on the layer afterwards takes the lock and checks again, as
// OnDelete does.
CLayer* CManageLayersDlg::LayerOfRow(int row) const
{
    const win::ListCtrl list = List();
    if (row < 0 || row >= list.GetItemCount())
        return nullptr;
    auto* layer = reinterpret_cast<CLayer*>(list.GetItemData(row));
    detail::EntityAccessGuard lock;
    return IsLiveLayer(layer) ? layer : nullptr;
}

CLayer* CManageLayersDlg::GetSelectedLayer() const
{
    // Starting from -1 finds the first selected row. With nothing selected the search gives -1,
    // which LayerOfRow turns into null.
    return LayerOfRow(List().GetNextSelectedItem(-1));
}

void CManageLayersDlg::Refuse(const char* text)
{
    win::MessageBoxA(GetSafeHwnd(), text, "Error", win::MB_OK);
}

bool CManageLayersDlg::OnCommand(int id, uint32_t code, win::HWND)
{
    if (code != win::BN_CLICKED)
        return false;
    switch (id) {
    case kNew:
        OnNew();
        return true;
    case kMakeCurrent:
        OnMakeCurrent();
        return true;
    case kShow:
        OnShow();
        return true;
    case kHide:
        OnHide();
        return true;
    case kDelete:
        OnDelete();
        return true;
    case kMoveSelected:
        OnMoveSelected();
        return true;
    default:
        return false;
    }
}

bool CManageLayersDlg::OnNotify(const win::NMHDR* header, intptr_t* result)
{
    *result = 0;
    // Control numbers decide here: notifications from anything but the layer list are left
    // unhandled.
    if (header == nullptr || header->idFrom != static_cast<uintptr_t>(kList))
        return false;
    switch (header->code) {
    case win::NM_CLICK:
        OnClickList(header, result);
        return true;
    case win::NM_DBLCLK:
        OnDblClickList(header, result);
        return true;
    case win::LVN_ENDLABELEDITA:
        OnEndLabelEdit(header, result);
        return true;
    default:
        return false;
    }
}

// OK and Cancel do the same, because each button's change is applied at once and nothing is left
// to confirm or undo.
void CManageLayersDlg::OnOK()
{
    Close();
}

void CManageLayersDlg::OnCancel()
{
    Close();
}

void CManageLayersDlg::Close()
{
    // The Show button can make the recycle layer visible; closing hides it again.
    if (CLayer* recycler = CLayer::GetRecycleLayer())
        recycler->SetVisible(false);
    // Without a callback only the window goes, and the object stays with whoever created it.
    if (m_pCloseCallBack == nullptr) {
        DestroyWindow();
        return;
    }
    // Filled in by the callback but not read here, since this object may be gone by then.
    bool destroyed = false;
    // The owner may release this dialog: nothing of it is touched afterwards.
    m_pCloseCallBack->Invoke(destroyed);
}

void CManageLayersDlg::OnNew()
{
    auto* layer = new CLayer;
    layer->UnlockIfCreator();
    // The pointer is not kept: the refill collects the layers itself.
    FillLayerList();
}

void CManageLayersDlg::OnMakeCurrent()
{
    CLayer* layer = GetSelectedLayer();
    if (layer == nullptr)
        return;
    if (layer == CLayer::GetRecycleLayer()) {
        Refuse("Unable to make recycler the current layer");
        return;
    }
    layer->SetCurrentLayer();
    // Keeps the current layer visible, the same rule for which OnHide refuses to hide it.
    layer->SetVisible(true);
    Viewport.ForceRedraw();
    Output.ShowText("Current layer changed to %s", layer->GetName().GetString());
    FillLayerList();
}

void CManageLayersDlg::OnShow()
{
    const win::ListCtrl list = List();
    for (int row = list.GetNextSelectedItem(-1); row != -1; row = list.GetNextSelectedItem(row))
        if (CLayer* layer = LayerOfRow(row))
            layer->SetVisible(true);
    // Refilled only after the loop, because the fill deletes the rows and the selection that the
    // loop walks.
    FillLayerList();
    Viewport.ForceRedraw();
}

void CManageLayersDlg::OnHide()
{
    const win::ListCtrl list = List();
    for (int row = list.GetNextSelectedItem(-1); row != -1; row = list.GetNextSelectedItem(row)) {
        CLayer* layer = LayerOfRow(row);
        if (layer == nullptr)
            continue;
        // Only this row is refused; the other selected layers are still hidden.
        if (layer == CLayer::GetCurrentLayer())
            Refuse("Unable to hide the current layer");
        else
            layer->SetVisible(false);
    }
    FillLayerList();
    Viewport.ForceRedraw();
}

void CManageLayersDlg::OnDelete()
{
    // The rows as they were when the button was pressed: the deletions refresh the list.
    std::vector<CLayer*> layers;
    const win::ListCtrl list = List();
    // Rows without a live layer give null entries, which the loop below skips.
    for (int row = list.GetNextSelectedItem(-1); row != -1; row = list.GetNextSelectedItem(row))
        layers.push_back(LayerOfRow(row));
    bool cancelled = false;
    for (CLayer* layer : layers) {
        if (layer == nullptr)
            continue;
        if (layer == CLayer::GetRecycleLayer()) {
            Refuse("Unable to delete the recycler layer");
            continue;
        }
        if (layer == CLayer::GetCurrentLayer()) {
            Refuse("Unable to delete the current layer");
            continue;
        }
        // The tool is ended once, and only when a layer is really up for deletion. Selecting just
        // the current and recycle layers leaves it running.
        if (!cancelled) {
            CancelCurrentOperation();
            cancelled = true;
        }
        // Taken afresh for each layer, after the cancel, so no message box above opens while this
        // guard is held.
        detail::EntityAccessGuard lock;
        // The pointers were collected before the message boxes, the cancel and the earlier
        // deletions, so each is checked again under the lock.
        if (!IsLiveLayer(layer))
            continue;
        // Outright, not into the recycle layer.
        CEntityListAll<CRealEntity> all;
        // The entities go before their layer, so none of them is left pointing to a deleted one.
        for (int i = 0; i < all.Size(); ++i)
            if (CRealEntity* e = all[i]; e != nullptr && e->GetLayer() == layer)
                delete e;
        delete layer;
    }
    FillLayerList();
    Viewport.ForceRedraw();
}

void CManageLayersDlg::OnMoveSelected()
{
    if (CLayer* target = GetSelectedLayer()) {
        // Comes before the selection is collected, so the list below shows what is left after the
        // tool has ended.
        CancelCurrentOperation();
        CEntityListSelected<CRealEntity> selected;
        // Entities already on the target stay put: the recycle layer may evict them as others
        // arrive, so they must not be visited after the first move.
        std::vector<CRealEntity*> moving;
        // With five entities selected and two of them already on the target, three are collected
        // and moved.
        for (int i = 0; i < selected.Size(); ++i)
            if (CRealEntity* e = selected[i]; e != nullptr && e->GetLayer() != target)
                moving.push_back(e);
        for (CRealEntity* e : moving)
            e->SetLayer(target);
    }
    FillLayerList();
    Viewport.ForceRedraw();
}

void CManageLayersDlg::OnClickList(const win::NMHDR*, intptr_t* result)
{
    UpdateButtons();
    *result = 0;
}

void CManageLayersDlg::OnDblClickList(const win::NMHDR*, intptr_t* result)
{
    // Acts on the first selected row and not on the row named in the notification.
    OnMakeCurrent();
    *result = 0;
}

void CManageLayersDlg::OnEndLabelEdit(const win::NMHDR* header, intptr_t* result)
{
    *result = 0;
    // The end-of-edit notification carries this larger structure, which begins with the header, so
    // the cast holds only for that code.
    const auto* info = reinterpret_cast<const win::NMLVDISPINFOA*>(header);
    // The edited row, not merely the first selected one: with several rows selected they differ.
    CLayer* layer = LayerOfRow(info->item.iItem);
    // When the edited row has no live layer, the first selected one is renamed.
    if (layer == nullptr)
        layer = GetSelectedLayer();
    if (layer != nullptr && layer == CLayer::GetRecycleLayer()) {
        Refuse("Unable to rename the recycle layer");
        return;
    }
    // A null text means that the edit was cancelled, so the name stays.
    if (layer != nullptr && info->item.pszText != nullptr) {
        const char* name = info->item.pszText;
        // The list of layers lives only in the block below and is gone before the message box or
        // the rename.
        bool taken = false;
        {
            // Every layer, locked or not: a layer some snapshot holds still owns its name.
            CEntityListAll<CLayer> all;
            // The layer itself is left out, so confirming an unchanged name is not refused as a
            // duplicate.
            for (int i = 0; i < all.Size() && !taken; ++i)
                if (CLayer* other = all[i]; other != nullptr && other != layer && (other->GetName() ^= name))
                    taken = true;
        }
        if (taken) {
            Refuse("Layer name already exists");
        } else {
            layer->SetName(name);
            // The status bar is changed only when the renamed layer is the current one.
            if (layer == CLayer::GetCurrentLayer())
                Window.GetStatusBar().SetPane2(layer->GetName());
        }
    }
    // Result 0: the list drops its own edited label and shows the name as it now is.
    FillLayerList();
}

// ---- the owner ----

std::atomic<CManageLayersDlgWrapper*> CManageLayersDlgWrapper::s_pOwner{nullptr};

CManageLayersDlgWrapper::CManageLayersDlgWrapper()
    : m_pDialog(nullptr), m_CloseCallBack(this, &CManageLayersDlgWrapper::DestroyWindowRedirect)
{
    // The dialog holds a pointer to this object's callback member, so the wrapper must outlive the
    // dialog.
    m_pDialog = new CManageLayersDlg(&m_CloseCallBack);
    if (!m_pDialog->Create(CManageLayersDlg::kTemplate, vuz_app.GetMainHwnd())) {
        delete m_pDialog;
        m_pDialog = nullptr;
    }
    // Registered even when the window could not be created. ShowWindow then returns false, and the
    // next ShowDialog deletes this owner and makes another.
    s_pOwner.store(this);
}

CManageLayersDlgWrapper::~CManageLayersDlgWrapper()
{
    CManageLayersDlgWrapper* self = this;
    // Clears the pointer only while it still names this object. A closed owner is deleted later,
    // and a new one may have registered in between. The exchange writes to its first argument on
    // failure, hence the local copy.
    s_pOwner.compare_exchange_strong(self, nullptr);
    // The dialog's destructor ends a window that is still there.
    delete m_pDialog;
    m_pDialog = nullptr;
}

void* CManageLayersDlgWrapper::CreateLayerDialog_MainThread()
{
    return new CManageLayersDlgWrapper;
}

void CManageLayersDlgWrapper::ShowDialog()
{
    // The owner is only ever read and replaced on the window thread.
    win::RunOnWindowThread([]() -> intptr_t {
        if (CManageLayersDlgWrapper* owner = s_pOwner.load()) {
            // A manager with a window is left as it is and no second one is made.
            if (owner->m_pDialog != nullptr && owner->m_pDialog->GetSafeHwnd() != nullptr)
                return 0;
            // Its window went with its parent: that manager is closed.
            delete owner;
        }
        auto* owner = static_cast<CManageLayersDlgWrapper*>(CreateLayerDialog_MainThread());
        owner->ShowWindow();
        return 0;
    });
}

void CManageLayersDlgWrapper::UpdateDialog()
{
    // Only compared with null here and not followed, because this may run on another thread than
    // the one that deletes the owner.
    if (s_pOwner.load() == nullptr)
        return;
    // Layer changes are reported under layer locks and in bursts: one rebuild, later, on the
    // window thread, where no lock of the reporter is held.
    if (g_refreshPending.exchange(true))
        return;
    win::PostToWindowThread([] {
        // Cleared before the rebuild, so a change reported while the rows are being filled posts
        // another one instead of being lost.
        g_refreshPending.store(false);
        // Read again, since the manager may have been closed after the post.
        if (CManageLayersDlgWrapper* owner = s_pOwner.load())
            owner->UpdateLayerList();
    });
}

win::HWND CManageLayersDlgWrapper::GetDialogWindow()
{
    // The handle travels as an integer through the window thread's result; it is null when no
    // manager is open.
    return reinterpret_cast<win::HWND>(win::RunOnWindowThread([]() -> intptr_t {
        CManageLayersDlgWrapper* owner = s_pOwner.load();
        return owner != nullptr && owner->m_pDialog != nullptr
                   ? reinterpret_cast<intptr_t>(owner->m_pDialog->GetSafeHwnd())
                   : 0;
    }));
}

void CManageLayersDlgWrapper::DestroyWindowRedirect(bool& destroyed)
{
    // By the time this returns true, the dialog whose Close called it has been deleted.
    destroyed = DestroyWindow();
    if (destroyed) {
        // Not from inside its own callback: the owner goes once the handler has returned.
        win::PostToWindowThread([this] { delete this; });
    }
}

bool CManageLayersDlgWrapper::DestroyWindow()
{
    CManageLayersDlgWrapper* self = this;
    // Unregistered before the window is torn down, so a rebuild or a ShowDialog arriving meanwhile
    // does not find this owner.
    s_pOwner.compare_exchange_strong(self, nullptr);
    if (m_pDialog == nullptr || !m_pDialog->DestroyWindow())
        return false;
    delete m_pDialog;
    m_pDialog = nullptr;
    return true;
}

bool CManageLayersDlgWrapper::ShowWindow()
{
    if (m_pDialog == nullptr)
        return false;
    return m_pDialog->ShowWindow(win::SW_SHOW);
}

void CManageLayersDlgWrapper::UpdateLayerList()
{
    // The window can be gone while the owner is still registered; there is nothing to fill then.
    if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr)
        m_pDialog->FillLayerList();
}

} // namespace VUZ
