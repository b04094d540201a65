// The modeless layer manager and its owner. At most one manager is open; its window and every
// handler belong to the window thread, whatever thread asks for it or reports a layer change.
#pragma once

#include <atomic>
#include <cstdint>

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

class CLayer;

// The list, the six buttons and "Done" on dialog template 207. The rows carry their layers as
// item data and are rebuilt whenever anything changes: the dialog keeps no layer data of its own.
class VUZ_API CManageLayersDlg : public platform::win::Dialog {
public:
    static constexpr int kTemplate = 207;
    static constexpr int kList = 1127;
    static constexpr int kNew = 1133;
    static constexpr int kMakeCurrent = 1121;
    static constexpr int kShow = 1132;
    static constexpr int kHide = 1052;
    static constexpr int kDelete = 1045;
    static constexpr int kMoveSelected = 1135;

    // The close callback is not owned; it runs when "Done" or Escape ends the manager.
    explicit CManageLayersDlg(ICallBack_Args<bool>* closeCallBack);

    void FillLayerList();
    void UpdateButtons();
    // The layer of the first selected row; null when none is selected or its layer has gone.
    CLayer* GetSelectedLayer() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, uint32_t code, platform::win::HWND control) override;
    bool OnNotify(const platform::win::NMHDR* header, intptr_t* result) override;

    void OnNew();
    void OnMakeCurrent();
    void OnShow();
    void OnHide();
    void OnDelete();
    void OnMoveSelected();
    void OnClickList(const platform::win::NMHDR* header, intptr_t* result);
    void OnDblClickList(const platform::win::NMHDR* header, intptr_t* result);
    void OnEndLabelEdit(const platform::win::NMHDR* header, intptr_t* result);

private:
    platform::win::ListCtrl List() const;
    // The layer a row shows; null for no row or a layer destroyed since the list was built.
    CLayer* LayerOfRow(int row) const;
    void Refuse(const char* text);
    void Close();

    ICallBack_Args<bool>* m_pCloseCallBack;
};

class VUZ_API CManageLayersDlgWrapper {
public:
    // Opens the layer manager unless one is open (then nothing happens); from any thread.
    static void ShowDialog();
    // Rebuilds the open manager's list on the window thread; from any thread, under any lock.
    static void UpdateDialog();
    // The open manager's window; null when none is open.
    static platform::win::HWND GetDialogWindow();

    virtual ~CManageLayersDlgWrapper();
    CManageLayersDlgWrapper(const CManageLayersDlgWrapper&) = delete;
    CManageLayersDlgWrapper& operator=(const CManageLayersDlgWrapper&) = delete;

private:
    CManageLayersDlgWrapper();
    // On the window thread: a new owner with its dialog's window created.
    static void* CreateLayerDialog_MainThread();

    void DestroyWindowRedirect(bool& destroyed);
    bool DestroyWindow();
    bool ShowWindow();
    void UpdateLayerList();

    CManageLayersDlg* m_pDialog;
    CCallBack_Args<CManageLayersDlgWrapper, bool> m_CloseCallBack;

    static std::atomic<CManageLayersDlgWrapper*> s_pOwner;
};

} // namespace VUZ
