// The viewport in the main window. This form carries window mode, the settings its
// initialisation reads, the redraw request, the annotation text, the recording switch and the
// input members the window procedure calls; drawing and the render thread come with the
// renderers.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Viewport/VUZ_ErrorScale.h"
#include "platform/win/win_window.h"

namespace VUZ {

namespace detail {
struct CProcessObjects;
}

// The render settings; the redraw calls work on the one viewport.
class VUZ_API CViewport_Render {
public:
    // In window mode: one more frame is asked for; returns at once.
    void RequestRedraw();
    // In window mode: the annotation drawn at the top of every frame.
    void SetAnnotationText(const CZPK_String& text);
    CZPK_String GetAnnotationText() const;
    // Frames asked for since load.
    int GetRedrawRequests() const { return m_iRedrawRequests.load(); }
    // 0 normal, 1 hidden entities, 2 help.
    int GetViewType() const { return m_iViewType.load(); }
    void SetViewType(int type) { m_iViewType.store(type); }

protected:
    CViewport_Render() = default;

private:
    std::atomic<int> m_iRedrawRequests{0};
    std::atomic<int> m_iViewType{0};
    mutable std::mutex m_textLock;
    CZPK_String m_annotationText;
};

// The last input a member of the viewport received (the members are otherwise empty here).
struct sViewportInput {
    uint32_t message = 0; // WM_ of the event, WM_KEYDOWN / WM_KEYUP for keys
    int x = 0;
    int y = 0;
    uintptr_t flags = 0; // key and button flags, the key for key events
    int count = 0;       // events received since load
};

class VUZ_API CZPK_Viewport : public CViewport_Render {
public:
    CZPK_Viewport(const CZPK_Viewport&) = delete;
    CZPK_Viewport& operator=(const CZPK_Viewport&) = delete;

    // Reads [Viewport] SwitchZoom and the six background colours, enters window mode; 0.
    int Initialise();
    void Uninitialise();
    bool ViewportExists() const { return m_bWindowMode.load(); }
    void Reset() {}
    void OnSize();

    void LButtonDn(int x, int y, uintptr_t flags) { Note(0x0201u, x, y, flags); }
    void LButtonUp(int x, int y, uintptr_t flags) { Note(0x0202u, x, y, flags); }
    void RButtonDn(int x, int y, uintptr_t flags) { Note(0x0204u, x, y, flags); }
    void RButtonUp(int x, int y, uintptr_t flags) { Note(0x0205u, x, y, flags); }
    void MouseMove(int x, int y, uintptr_t flags) { Note(0x0200u, x, y, flags); }
    void MouseWheel(int x, int y, uintptr_t flags) { Note(0x020Au, x, y, flags); }
    void KeyDn(uintptr_t key, platform::win::HWND) { Note(0x0100u, 0, 0, key); }
    void KeyUp(uintptr_t key, platform::win::HWND) { Note(0x0101u, 0, 0, key); }
    void QueryNewPalette(platform::win::HWND) {}
    void PaletteChanged(uintptr_t, platform::win::HWND) {}

    sViewportInput GetLastInput() const;

    // The script-recording switch.
    bool IsRecording() const { return m_bRecording.load(); }
    void SetRecording(bool on) { m_bRecording.store(on); }

    CErrorScale& GetErrorScale() { return m_ErrorScale; }

    // Settings of the last Initialise.
    bool GetSwitchZoom() const { return m_bSwitchZoom; }
    const float* GetFadeColour(int which) const { return m_fadeColour[which & 1]; }
    int GetScreenX() const { return m_iScreenX; }
    int GetScreenY() const { return m_iScreenY; }

private:
    friend struct detail::CProcessObjects;
    CZPK_Viewport() = default;
    void Note(uint32_t message, int x, int y, uintptr_t flags);

    std::atomic<bool> m_bWindowMode{false};
    std::atomic<bool> m_bRecording{false};
    bool m_bSwitchZoom = false;
    float m_fadeColour[2][3] = {};
    int m_iScreenX = 0;
    int m_iScreenY = 0;
    CErrorScale m_ErrorScale;
    mutable std::mutex m_inputLock;
    sViewportInput m_lastInput;
};

extern VUZ_API CZPK_Viewport& Viewport;

} // namespace VUZ
