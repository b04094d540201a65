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
#include "VUZ/Viewport/VUZ_ViewportOrientation.h"
#include "VUZ/Viewport/VUZ_ViewportState.h"
#include "platform/win/win_window.h"

namespace VUZ {

namespace detail {
struct CProcessObjects;
}

class CMinMaxBox;


// The render settings; the redraw calls work on the one viewport.
class VUZ_API CViewport_Render {
public:
    // In window mode: one more frame is asked for; returns at once.
    void RequestRedraw();
    // In window mode: one frame drawn on the calling thread before it returns.
    void ForceRedraw();
    // In window mode: the annotation drawn at the top of every frame.
    void SetAnnotationText(const CZPK_String& text);
    CZPK_String GetAnnotationText() const;
    // Frames asked for since load.
    int GetRedrawRequests() const { return m_iRedrawRequests.load(); }
    // 0 normal, 1 hidden entities, 2 help.
    int GetViewType() const { return m_iViewType.load(); }
    void SetViewType(int type) { m_iViewType.store(type); }
    double GetScaleX() const { return m_dScaleX; }
    double GetScaleY() const { return m_dScaleY; }
    void SetScaleX(double s) { m_dScaleX = s; }
    void SetScaleY(double s) { m_dScaleY = s; }
    void ResetScale() { m_dScaleX = m_dScaleY = 1.0; }
    // Client width over height; 1 before the window has a size.
    double GetAspectRatio() const { return m_dAspectRatio; }

protected:
    CViewport_Render() = default;

private:
    std::atomic<int> m_iRedrawRequests{0};
    std::atomic<int> m_iViewType{0};
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;

protected:
    double m_dAspectRatio = 1.0;

private:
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
    // Zoom increment 0.03 and the orientation's reset.
    void Reset();
    void OnSize();
    // Draws one frame on the calling thread (frame drawing is still to come: counts frames).
    void Redraw();
    int GetFrameCount() const { return m_iFrames.load(); }
    // The box of the visible, not hidden entities, or of the selected ones; false for none.
    bool RecalcMinMaxBox(CMinMaxBox* box, bool selectedOnly);

    CViewport_Orientation& GetOrientation() { return m_Orientation; }
    CViewport_State& GetState() { return m_State; }
    CViewport_Switches& GetSwitches() { return m_Switches; }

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
    bool IsRecording() const { return m_Switches.m_Recording.IsOn(); }
    void SetRecording(bool on)
    {
        if (on != m_Switches.m_Recording.IsOn())
            m_Switches.m_Recording.Toggle();
    }

    CErrorScale& GetErrorScale() { return m_ErrorScale; }

    // Settings of the last Initialise.
    bool GetSwitchZoom() const { return m_State.get_switch_zoom(); }
    float GetFadeColour(int which, int column) const { return m_State.Get_fade_col(which, column); }
    int GetScreenX() const { return m_iScreenX; }
    int GetScreenY() const { return m_iScreenY; }

private:
    friend struct detail::CProcessObjects;
    CZPK_Viewport() = default;
    void Note(uint32_t message, int x, int y, uintptr_t flags);

    std::atomic<bool> m_bWindowMode{false};
    int m_iScreenX = 0;
    int m_iScreenY = 0;
    CErrorScale m_ErrorScale;
    CViewport_Orientation m_Orientation;
    CViewport_State m_State;
    CViewport_Switches m_Switches;
    std::atomic<int> m_iFrames{0};
    std::recursive_mutex m_ViewportLock;
    mutable std::mutex m_inputLock;
    sViewportInput m_lastInput;
};

extern VUZ_API CZPK_Viewport& Viewport;

} // namespace VUZ
