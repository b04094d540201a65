// The OpenGL viewport in the main window: its one rendering context, the render thread that
// draws a frame whenever one is asked for, the frame drawing, the settings its initialisation
// reads, and the input members the window procedure calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Thread.h"
#include "VUZ/Viewport/VUZ_ErrorScale.h"
#include "VUZ/Viewport/VUZ_ViewportOrientation.h"
#include "VUZ/Viewport/VUZ_ViewportState.h"
#include "platform/gl/gl_context.h"
#include "platform/win/win_window.h"

namespace VUZ {

namespace detail {
struct CProcessObjects;
}

class CMinMaxBox;
class CFont_Vector;
class CRealEntity;
template <class T>
class CEntityListDrawn;

enum EViewType : int32_t { VIEW_NORMAL = 0, VIEW_HIDDEN = 1, VIEW_HELP = 2 };
enum EBackGroundColour : int32_t { BACKGROUND_FADED = 0, BACKGROUND_BLACK = 1, BACKGROUND_WHITE = 2, BACKGROUND_GREY = 3 };

// The render settings; the redraw calls work on the one viewport.
class VUZ_API CViewport_Render {
public:
    // In window mode: wakes the render thread for one more frame; returns at once.
    void RequestRedraw();
    // In window mode: one frame drawn on the calling thread before it returns.
    void ForceRedraw();
    // In window mode: the annotation drawn at the top of every frame (kept in the state).
    void SetAnnotationText(const CZPK_String& text);
    CZPK_String GetAnnotationText() const;
    // Frames asked for with RequestRedraw since load, in window mode.
    int GetRedrawRequests() const { return m_iRedrawRequests.load(); }
    EViewType GetViewType() const { return static_cast<EViewType>(m_iViewType.load()); }
    void SetViewType(int type) { m_iViewType.store(type); }
    // What a frame in the help view (type 2) draws in page space, installed by whoever enters help
    // mode; the library draws nothing of the help by itself. Null: nothing.
    using HelpDrawer = void (*)();
    void SetHelpDrawer(HelpDrawer drawer) { m_pfnHelpDrawer.store(drawer); }
    HelpDrawer GetHelpDrawer() const { return m_pfnHelpDrawer.load(); }
    // 0 without the viewport; setting is ignored then.
    EBackGroundColour GetBackgroundColour() const;
    void SetBackgroundColour(int colour);
    double GetScaleX() const { return m_dScaleX; }
    double GetScaleY() const { return m_dScaleY; }
    void SetScaleX(double s) { m_dScaleX = s; }
    void SetScaleY(double s) { m_dScaleY = s; }
    void ResetScale() { m_dScaleX = m_dScaleY = 1.0; }
    // Client width over height of the last SetViewport; 1 before the window has a size.
    double GetAspectRatio() const { return m_dAspectRatio; }
    // White background without clipping planes and entity names, for pictures in documents.
    void SetDocumentFriendly();
    // Faded background with entity names.
    void SetDefaultView();

protected:
    CViewport_Render() = default;

private:
    std::atomic<int> m_iRedrawRequests{0};
    std::atomic<int> m_iViewType{0};
    std::atomic<HelpDrawer> m_pfnHelpDrawer{nullptr};
    std::atomic<int> m_iBackground{0};
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;

protected:
    // Written by the frame, read by picking on other threads.
    std::atomic<double> m_dAspectRatio{1.0};
    mutable std::mutex m_textLock;
};

// One entry of the logical palette of displays that need one.
struct sPaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};
// The 256 entries of the 3-3-2 colour cube: red from bits 0-2, green 3-5, blue 6-7.
VUZ_API void MakeColourCubePalette(sPaletteEntry entries[256]);

// The last input a member of the viewport received (the members are otherwise empty here).
struct sViewportInput {
    uint32_t message = 0; // WM_ of the event, WM_KEYDOWN / WM_KEYUP for keys
    int x = 0;
    int y = 0;
    uintptr_t flags = 0; // key and button flags, the key for key events
    int count = 0;       // events received since load
};

class VUZ_API CZPK_Viewport : public CThreadBasedClass, public CViewport_Render {
public:
    CZPK_Viewport(const CZPK_Viewport&) = delete;
    CZPK_Viewport& operator=(const CZPK_Viewport&) = delete;

    // Settings, pixel format and context, previous-view limit, reset, redraw event, render
    // thread and font; enters window mode; 0.
    int Initialise();
    // Leaves window mode, ends the render thread and frees what Initialise made (the context stays).
    void Uninitialise();
    bool ViewportExists() const { return m_bWindowMode.load(); }
    // Zoom increment 0.03, menu zoom and pan, display scales, coordinate, orientation, switches.
    void Reset();
    void LoadFont();
    // The context is TrueColor: no palette is ever needed, so these stay inert.
    void SetupLogicalPalette();
    void QueryNewPalette(platform::win::HWND window);
    void PaletteChanged(uintptr_t changer, platform::win::HWND window);

    virtual void OnSize();
    // One frame on the calling thread, in window mode.
    void Redraw();
    void Draw(platform::win::HWND window, platform::win::HDC dc);
    // Projection, lights and GL viewport for a client area; the context must be current.
    virtual void SetViewport(int width, int height);
    // Multiplies the current matrix by the view transform.
    void RotateScaleTranslate();
    // One frame into the back buffer; the caller holds the viewport lock, the entity-access
    // section and the current context, and swaps.
    void DrawScene();
    // Clear, background, axes and manipulation feedback.
    void InitialiseFrameBuffer();
    // One entity's name in the entity tree.
    void RenderTreeItem(CRealEntity* entity);

    // Draws the scene at width x height off the window's update cycle and reads it back as RGB
    // bytes, rows from the bottom, pack alignment 1, into rgb (width * height * 3 bytes). Takes
    // the viewport lock and the entity-access section; false without viewport, context or pixels.
    bool ReadFrame(int width, int height, unsigned char* rgb);

    // Frames begun by Redraw on the calling thread.
    int GetFrameCount() const;
    // The box of the visible, not hidden entities, or of the selected ones; false for none.
    bool RecalcMinMaxBox(CMinMaxBox* box, bool selectedOnly);
    // Copies the points of the last drawn snap grid; false without viewport or points.
    bool GetSnapPoints(CZPK_Points* out);

    CViewport_Orientation& GetOrientation() { return m_Orientation; }
    CViewport_State& GetState() { return m_State; }
    CViewport_Switches& GetSwitches() { return m_Switches; }
    // Guards the rendering context and every frame; re-entrant for its owner.
    CRITICAL_SECTION* GetViewportLock() { return &m_csViewport; }
    // The auto-reset event that wakes the render thread (null outside window mode).
    platform::win::HANDLE GetRedrawEvent() const { return m_hRedrawEvent.load(); }
    // Null when the context could not be made.
    static platform::gl::HGLRC GetRenderingContext() { return m_hRC; }

    // Picking and the rubber band. A handled press keeps the viewport lock and the pointer
    // capture until its release.
    void LButtonDn(int x, int y, uintptr_t flags);
    void LButtonUp(int x, int y, uintptr_t flags);
    void RButtonDn(int x, int y, uintptr_t flags);
    void RButtonUp(int x, int y, uintptr_t flags);
    // Picks in the w x h region centred on (x, y); true when an entity was hit. The caller holds
    // the viewport lock and the entity-access section.
    bool ProcessSelection(int x, int y, int w, int h, bool toggle);
    // Activates the first help link in the region; always false.
    bool ProcessSelectionHelp(int x, int y, int w, int h);
    // The pick test of one entity with the pick matrices loaded: 1 hit, 0 none, -1 without window mode.
    int RenderForSelection(CRealEntity* entity);
    // True from a press the viewport handled to its release.
    bool IsPressOpen() const { return m_bPressOpen.load(); }
    // The pointer capture went away during a press: the press is released at the last position.
    void CaptureLost();

    // Navigation with the function keys, the mouse and the wheel.
    void KeyDn(uintptr_t key, platform::win::HWND window);
    void KeyUp(uintptr_t key, platform::win::HWND window);
    void MouseMove(int x, int y, uintptr_t flags);
    void MouseWheel(int x, int y, uintptr_t flags);
    // Arms the rubber-band zoom for the next press.
    void StartWindowZoom();

    sViewportInput GetLastInput() const;

    // The script-recording switch.
    bool IsRecording() const { return m_Switches.m_Recording.IsOn(); }
    void SetRecording(bool on)
    {
        if (on)
            m_Switches.m_Recording.SwitchOn();
        else
            m_Switches.m_Recording.SwitchOff();
    }

    CErrorScale& GetErrorScale() { return m_ErrorScale; }

    // Settings of the last Initialise.
    bool GetSwitchZoom() const { return m_State.get_switch_zoom(); }
    float GetFadeColour(int which, int column) const { return m_State.Get_fade_col(which, column); }
    int GetScreenX() const { return m_iScreenX; }
    int GetScreenY() const { return m_iScreenY; }

protected:
    uint32_t ThreadEntryPoint() override;

private:
    friend struct detail::CProcessObjects;
    friend class CViewport_Render;
    CZPK_Viewport();
    ~CZPK_Viewport() override;
    void Note(uint32_t message, int x, int y, uintptr_t flags);
    // Zooms onto a normalised band (the release of a zoom band).
    void WindowZoom(const platform::win::RECT& band);
    // Ends an open press: drag flag, capture and viewport lock.
    void ClosePress();
    // Releases the pointer unless a press or a key manipulation still needs it.
    void ReleaseCaptureIfIdle();
    // The manipulation of the held function keys for a move to (x, y); false for the zoom stop.
    bool Manipulate(int& x, int& y, uintptr_t flags);
    // Transforms every selected real entity by core about cen_rot, or about each one's own centre.
    void TransformSelected(const CMatrix4& core, bool ownCentre);
    // Sets the redraw event unless Uninitialise has closed it (the two never overlap).
    void SignalRedraw();
    // DrawScene that gives the frame up on an exception: GL stacks back to where the frame
    // began, one error report until a frame completes. False when the frame was given up.
    bool DrawSceneChecked();
    void DrawBackground();
    void DrawManipulation();
    void DrawEntities(CEntityListDrawn<CRealEntity>& snapshot);
    void DrawAnnotation();
    void DrawCrossHair();
    void DrawEntityTree(CEntityListDrawn<CRealEntity>& snapshot);
    // Stroke-font text in the current transform.
    void PrintText(const CZPK_String& text, float size, float x, float y, int justify);

    static platform::gl::HGLRC m_hRC;

    std::atomic<platform::win::HANDLE> m_hRedrawEvent{nullptr};
    std::mutex m_eventLock;
    CFont_Vector* m_pFont = nullptr;
    CRITICAL_SECTION m_csViewport;
    std::atomic<bool> m_bWindowMode{false};
    std::atomic<bool> m_bFrameFailureReported{false};
    // Written by OnSize under the viewport lock, read without it.
    std::atomic<int> m_iScreenX{0};
    std::atomic<int> m_iScreenY{0};
    CErrorScale m_ErrorScale;
    CViewport_Orientation m_Orientation;
    CViewport_State m_State;
    CViewport_Switches m_Switches;
    mutable std::mutex m_inputLock;
    sViewportInput m_lastInput;
    std::atomic<bool> m_bPressOpen{false};
    int m_iLastX = 0; // the last position of a press, a move or a release
    int m_iLastY = 0;
};

extern VUZ_API CZPK_Viewport& Viewport;

} // namespace VUZ
