/*
 * Draws the main window's scene with OpenGL and keeps the state that the render thread and the
 * interface thread share. RequestRedraw only signals an event; ThreadEntryPoint waits for it and
 * calls ForceRedraw, which leads through Redraw and Draw to DrawSceneChecked and DrawScene.
 * ReadFrame joins the same chain at DrawSceneChecked to copy a picture out for a capture. The
 * viewport section is held around all use of the GL context, and the entity access section is
 * taken inside it. Initialise has to prepare the context and the event before it starts the
 * thread, and Uninitialise stops the thread before it frees what frames use.
 */
#include "VUZ/Viewport/VUZ_Viewport.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <atomic>
#include <exception>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Renderers/VUZ_DrawingExt.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_MinMaxBox.h"
#include "VUZ/Viewport/VUZ_UnseenFrames.h"
#include "VUZ/Viewport/VUZ_ViewportCapture.h"
#include "VUZ/Viewport/VUZ_ViewportInput.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_event.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"

namespace VUZ {

namespace pw = platform::win;
namespace pg = platform::gl;

pg::HGLRC CZPK_Viewport::m_hRC = nullptr;

using detail::CurrentContext;
using detail::WindowDC;

namespace {

// One counter per thread, so GetFrameCount tells a caller how many frames its own thread has
// begun, not the total.
thread_local int t_framesBegun = 0;

// Atomic, because one thread may set it while the render thread is reading it for a frame.
std::atomic<bool> g_drawUnseenFrames{true};

// A frame of the window that no one can see: the headless back-end's, when a host turned them off.
bool FrameUnseen()
{
    return !g_drawUnseenFrames.load() && platform::CurrentBackend() == platform::Backend::Headless;
}

// Frames are drawn with the model-view matrix current and left at identity.
void ModelViewIdentity()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// GL transforms a light's position by the model-view matrix current at the call, so the caller
// loads the identity first.
void Light(GLenum light, const GLfloat ambient[4], const GLfloat diffuse[4], const GLfloat position[4])
{
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_POSITION, position);
}

} // namespace

void SetDrawUnseenFrames(bool draw) { g_drawUnseenFrames.store(draw); }

bool DrawsUnseenFrames() { return g_drawUnseenFrames.load(); }

// ---- render settings ----

void CViewport_Render::RequestRedraw()
{
    if (!Viewport.ViewportExists())
        return;
    ++m_iRedrawRequests;
    // Setting an event that is already set changes nothing, so several requests made before the
    // render thread wakes give one frame.
    Viewport.SignalRedraw();
}

// Draws on the calling thread and returns when the frame is finished or refused, unlike
// RequestRedraw.
void CViewport_Render::ForceRedraw()
{
    if (!Viewport.ViewportExists())
        return;
    SectionGuard lock(Viewport.GetViewportLock());
    Viewport.Redraw();
}

void CViewport_Render::SetAnnotationText(const CZPK_String& text)
{
    if (!Viewport.ViewportExists())
        return;
    std::lock_guard<std::mutex> lock(m_textLock);
    Viewport.m_State.set_annotation_text(text);
}

CZPK_String CViewport_Render::GetAnnotationText() const
{
    // Returns a copy made under the lock, so DrawAnnotation can work on its text while another
    // thread sets a new one.
    std::lock_guard<std::mutex> lock(m_textLock);
    return Viewport.m_State.get_annotation_text();
}

EBackGroundColour CViewport_Render::GetBackgroundColour() const
{
    if (!Viewport.ViewportExists())
        return BACKGROUND_FADED;
    return static_cast<EBackGroundColour>(m_iBackground.load());
}

void CViewport_Render::SetBackgroundColour(int colour)
{
    if (Viewport.ViewportExists())
        m_iBackground.store(colour);
}

void CViewport_Render::SetDocumentFriendly()
{
    if (!Viewport.ViewportExists())
        return;
    Viewport.m_Switches.m_ClippingPlanes.SwitchOff();
    Viewport.m_Switches.m_Menu.SwitchOff();
    SetBackgroundColour(BACKGROUND_WHITE);
}

void CViewport_Render::SetDefaultView()
{
    if (!Viewport.ViewportExists())
        return;
    Viewport.m_Switches.m_Menu.SwitchOn();
    SetBackgroundColour(BACKGROUND_FADED);
}

void MakeColourCubePalette(sPaletteEntry entries[256])
{
    static const uint8_t kRG[8] = {0, 36, 72, 109, 145, 182, 218, 255};
    static const uint8_t kB[4] = {0, 85, 170, 255};
    // The low three bits of the index choose red, the next three green and the top two blue. Entry
    // 74 is 64 + 8 + 2, so red takes level 2 (72), green level 1 (36) and blue level 1 (85).
    for (int i = 0; i < 256; ++i) {
        entries[i].red = kRG[i & 7];
        entries[i].green = kRG[(i >> 3) & 7];
        entries[i].blue = kB[(i >> 6) & 3];
        entries[i].flags = 0;
    }
}

// ---- life ----

CZPK_Viewport::CZPK_Viewport()
{
    InitializeCriticalSection(&m_csViewport.section);
}

CZPK_Viewport::~CZPK_Viewport()
{
    // The thread must be gone before the section is deleted, since each frame enters it.
    ExitThread();
    DeleteCriticalSection(&m_csViewport.section);
}

int CZPK_Viewport::Initialise()
{
    m_State.set_hStd_Cur(reinterpret_cast<uintptr_t>(pw::LoadCursorA(nullptr, pw::IDC_ARROW)));
    const pw::HINSTANCE instance = vuz_app.GetMainHinst();
    m_State.set_hPan_Cur(reinterpret_cast<uintptr_t>(pw::LoadCursorA(instance, 111)));
    m_State.set_hRot_Cur(reinterpret_cast<uintptr_t>(pw::LoadCursorA(instance, 113)));
    m_State.set_hZoom_Cur(reinterpret_cast<uintptr_t>(pw::LoadCursorA(instance, 1025)));
    m_State.set_hModify_Cur(reinterpret_cast<uintptr_t>(pw::LoadCursorA(instance, 156)));
    m_State.set_hDel_Cur(reinterpret_cast<uintptr_t>(pw::LoadCursorA(instance, 1045)));

    m_State.set_switch_zoom(ReadIniLong(IniKey::SwitchZoom) != 0);
    // The first index is 0 for the bottom of the faded background and 1 for the top, the second is
    // the colour channel. DrawBackground reads them back the same way for the normal view.
    m_State.Set_fade_col(0, 0, ReadIniFloat(IniKey::ColourBottomR));
    m_State.Set_fade_col(0, 1, ReadIniFloat(IniKey::ColourBottomG));
    m_State.Set_fade_col(0, 2, ReadIniFloat(IniKey::ColourBottomB));
    m_State.Set_fade_col(1, 0, ReadIniFloat(IniKey::ColourTopR));
    m_State.Set_fade_col(1, 1, ReadIniFloat(IniKey::ColourTopG));
    m_State.Set_fade_col(1, 2, ReadIniFloat(IniKey::ColourTopB));

    const auto standard = reinterpret_cast<pw::HCURSOR>(m_State.get_hStd_Cur());
    if (pw::GetCursor() != standard)
        pw::SetCursor(standard);

    {
        WindowDC dc(vuz_app.GetMainHwnd());
        pg::PixelFormat request;
        request.size = 40;
        request.version = 1;
        request.flags = pg::PFD_DOUBLEBUFFER | pg::PFD_SUPPORT_OPENGL;
        request.pixelType = pg::PFD_TYPE_RGBA;
        request.colorBits = 24;
        request.alphaBits = 0;
        request.depthBits = 32;
        request.stencilBits = 0;
        request.layerType = pg::PFD_MAIN_PLANE;
        // A window's pixel format has to be set before a GL context can be created on its device
        // context.
        const pg::PixelFormat described = pg::SetupPixelFormat(dc.dc, request);

        m_bWindowMode.store(true);
        m_State.set_window_mode(true);
        if ((described.flags & pg::PFD_NEED_PALETTE) != 0)
            SetupLogicalPalette();

        // The context is class-wide and Uninitialise does not delete it, so a second Initialise
        // uses the first one again. A failure here only warns, and start-up goes on.
        if (m_hRC == nullptr) {
            SectionGuard lock(&m_csViewport);
            m_hRC = pg::CreateContext(dc.dc);
            if (m_hRC == nullptr)
                Output.Warning("Unable to create rendering context");
        }
    }

    m_State.Get_previous_views().Reset();
    m_State.Get_previous_views().SetMaxStackSize(50);
    OnSize();
    Reset();

    m_State.set_f5(false);
    m_State.set_f6(false);
    m_State.set_f7(false);
    m_State.set_f8(false);
    m_State.set_f9(false);
    m_State.set_selection_window(false);
    m_State.set_zoom_window(false);
    m_State.set_modify_entity(false);
    m_State.set_last_x(-1);
    m_State.set_last_y(-1);
    SetViewType(VIEW_NORMAL);
    m_State.set_bTumble(false);
    m_State.set_bZoom(false);
    m_State.set_bPan(false);
    m_State.set_bRotate(false);
    m_State.set_bSelect(false);
    m_State.set_bAltKeyPressed(false);
    m_State.set_hide_nonselect(false);
    m_State.set_record_view_count(0);
    SetBackgroundColour(BACKGROUND_FADED);
    m_Switches.m_ErrorScale.SwitchOff();
    delete m_State.get_pMouseCrossHair();
    m_State.set_pMouseCrossHair(nullptr);
    m_bFrameFailureReported.store(false);
    ViewportCapture.ResetCaptureCount();
    ViewportCapture.SetCaptureScale(1.0f);
    // Captures get their pixels through this callback, which draws a fresh frame at the size they
    // ask for.
    CViewport_Capture::SetFrameReader(
        [](int width, int height, unsigned char* rgb) { return Viewport.ReadFrame(width, height, rgb); });

    // Created before the thread starts, because the thread's loop waits on it from its first turn.
    m_hRedrawEvent.store(pw::CreateEvent(false, false));
    BeginThread();
    LoadFont();
    return 0;
}

void CZPK_Viewport::Uninitialise()
{
    m_bWindowMode.store(false);
    m_State.set_window_mode(false);
    // Frames use the font and the cross hair freed below, so no frame may still be running when
    // they go.
    ExitThread();
    delete m_pFont;
    m_pFont = nullptr;
    // The cast gives delete the real type, so that the right destructor runs.
    delete static_cast<pw::CRectTracker*>(m_State.get_pTrack());
    m_State.set_pTrack(nullptr);
    delete static_cast<pw::RECT*>(m_State.get_pLastTrackRect());
    m_State.set_pLastTrackRect(nullptr);
    m_State.set_hPalette(0);
    delete m_State.get_pMouseCrossHair();
    m_State.set_pMouseCrossHair(nullptr);
    // Held while the handle is swapped for null and closed, so SignalRedraw on another thread
    // either sets the live event or finds null and does nothing. Without it the event could be
    // closed between that method's load and its SetEvent.
    std::lock_guard<std::mutex> lock(m_eventLock);
    if (pw::HANDLE event = m_hRedrawEvent.exchange(nullptr))
        pw::CloseHandle(event);
}

void CZPK_Viewport::SignalRedraw()
{
    std::lock_guard<std::mutex> lock(m_eventLock);
    if (pw::HANDLE event = m_hRedrawEvent.load())
        pw::SetEvent(event);
}

void CZPK_Viewport::Reset()
{
    if (!ViewportExists())
        return;
    delete static_cast<pw::CRectTracker*>(m_State.get_pTrack());
    m_State.set_pTrack(nullptr);
    delete static_cast<pw::RECT*>(m_State.get_pLastTrackRect());
    m_State.set_pLastTrackRect(nullptr);
    m_Orientation.ZoomSetIncrement(0.03);
    m_State.set_menu_zoom(1.0);
    m_State.set_menu_pan_x(0.0);
    m_State.set_menu_pan_y(0.0);
    ResetScale();
    m_State.set_coord(CPoint3f(0.0f, 0.0f, 0.0f));
    m_Orientation.Reset();
    m_Switches.ResetAll();
}

void CZPK_Viewport::LoadFont()
{
    delete m_pFont;
    m_pFont = new CFont_Vector();
    m_pFont->LoadFontDefault();
}

void CZPK_Viewport::SetupLogicalPalette() {}

void CZPK_Viewport::QueryNewPalette(pw::HWND) {}

void CZPK_Viewport::PaletteChanged(uintptr_t, pw::HWND) {}

uint32_t CZPK_Viewport::ThreadEntryPoint()
{
    if (!ViewportExists())
        return static_cast<uint32_t>(-1);
    // A queue of its own, so that the stop's quit message has somewhere to go.
    pw::MSG msg;
    pw::PeekMessageA(&msg, nullptr, 0, 0, pw::PM_NOREMOVE);
    // A result of 1 stands for the redraw event and gives one frame; any other result ends the
    // loop and the thread with it.
    while (WaitForObject(GetRedrawEvent(), 0) == 1)
        ForceRedraw();
    return 0;
}

// ---- the drawing chain ----

void CZPK_Viewport::OnSize()
{
    if (!ViewportExists())
        return;
    const pw::HWND window = vuz_app.GetMainHwnd();
    {
        SectionGuard lock(&m_csViewport);
        pw::RECT rect;
        // If the window's size cannot be read, the last known size stays and is applied again
        // below.
        if (pw::GetClientRect(window, &rect)) {
            m_iScreenX = rect.right - rect.left;
            m_iScreenY = rect.bottom - rect.top;
            m_State.set_screen_x(m_iScreenX);
            m_State.set_screen_y(m_iScreenY);
        }
        WindowDC dc(window);
        CurrentContext current(dc.dc, m_hRC);
        if (current.ok)
            SetViewport(m_State.get_screen_x(), m_State.get_screen_y());
    }
    // Comes after the block, so the context and device context taken there are released before
    // Redraw takes its own.
    Redraw();
}

int CZPK_Viewport::GetFrameCount() const
{
    return t_framesBegun;
}

void CZPK_Viewport::Redraw()
{
    if (!ViewportExists())
        return;
    SectionGuard lock(&m_csViewport);
    // Counted before anything can refuse the frame, so the count also includes frames that Draw
    // leaves undrawn.
    ++t_framesBegun;
    WindowDC dc(vuz_app.GetMainHwnd());
    if (dc.dc != nullptr)
        Draw(dc.window, dc.dc);
}

void CZPK_Viewport::Draw(pw::HWND window, pw::HDC dc)
{
    // These refusals stand here and not in DrawScene, which ReadFrame also uses. A capture
    // therefore still gets its picture while interactive drawing is off.
    if (!ViewportExists() || m_Switches.m_Interactive.IsOff() || FrameUnseen())
        return;
    // Redraw already holds this section; a critical section may be entered again by the thread
    // that owns it.
    SectionGuard lock(&m_csViewport);
    pw::RECT rect;
    if (!pw::GetClientRect(window, &rect))
        return;
    CurrentContext current(dc, m_hRC);
    if (!current.ok)
        return;
    // Needed for every frame, because ReadFrame leaves the projection, the GL viewport and the
    // stored screen size at the capture's dimensions.
    SetViewport(rect.right - rect.left, rect.bottom - rect.top);
    bool drawn;
    {
        // Held for the drawing only and released before the swap, which needs no entities.
        detail::EntityAccessGuard access;
        drawn = DrawSceneChecked();
    }
    // A frame that failed part-way is not swapped in, so the window keeps the last one shown.
    if (drawn)
        pg::SwapBuffers(dc);
}

bool CZPK_Viewport::ReadFrame(int width, int height, unsigned char* rgb)
{
    if (!ViewportExists() || width < 1 || height < 1 || rgb == nullptr)
        return false;
    // The viewport section comes first and entity access second, as in Draw. Taking them in the
    // opposite order here could leave the two threads waiting for each other.
    SectionGuard lock(&m_csViewport);
    detail::EntityAccessGuard access;
    WindowDC dc(vuz_app.GetMainHwnd());
    CurrentContext current(dc.dc, m_hRC);
    if (!current.ok || !pg::EnsureBackBuffer(dc.dc, width, height))
        return false;
    SetViewport(width, height);
    if (!DrawSceneChecked())
        return false;
    // Read without a swap, so the captured picture is not shown in the window.
    ReadCapturePixels(width, height, rgb);
    // An error still pending after the read refuses the picture, although rgb may already have
    // been written to.
    return glGetError() == GL_NO_ERROR;
}

bool CZPK_Viewport::DrawSceneChecked()
{
    // The stack depths before the frame, which tell the clean-up below how far to unwind. The
    // starting values are GL's own depths for empty stacks.
    GLint matrices = 1, attributes = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &matrices);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attributes);
    CZPK_String failure;
    try {
        DrawScene();
        // A completed frame allows the next failure to be reported again.
        m_bFrameFailureReported.store(false);
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // The frame stopped part-way: close an open primitive and unwind what it pushed, so the
    // next frame starts from the same GL state.
    glEnd();
    // glPopMatrix works on the stack of the current matrix mode, and a drawing call may have left
    // another mode selected.
    glMatrixMode(GL_MODELVIEW);
    // If PrintText throws inside DrawAnnotation, the matrix depth is 3 against 1 at the start and
    // the attribute depth 1 against 0, so two matrices and one attribute group are popped.
    for (GLint depth = 0; glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth), depth > matrices;)
        glPopMatrix();
    for (GLint depth = 0; glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth), depth > attributes;)
        glPopAttrib();
    // DrawEntities enables this plane outside any attribute push, so the pops above do not turn it
    // off.
    glDisable(GL_CLIP_PLANE0);
    ModelViewIdentity();
    // Empties the error state, to which the glEnd above adds when no primitive was open. Otherwise
    // the next frame would report errors that belong to this one.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Once until a frame completes: an entity that fails on every frame would report each redraw.
    if (!m_bFrameFailureReported.exchange(true))
        Output.Error("Frame drawing stopped - %s", failure.GetString());
    return false;
}

void CZPK_Viewport::SetViewport(int width, int height)
{
    if (!ViewportExists())
        return;
    m_State.set_screen_x(width);
    m_State.set_screen_y(height);

    static const GLfloat kAmbient[4] = {0.05f, 0.05f, 0.05f, 1.0f};
    static const GLfloat kDiffuse0[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat kSpecular0[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    static const GLfloat kPosition0[4] = {0.0f, 0.0f, 120.0f, 1.0f};
    static const GLfloat kDiffuse12[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    static const GLfloat kPosition1[4] = {120.0f, 120.0f, 120.0f, 1.0f};
    static const GLfloat kPosition2[4] = {0.0f, 60.0f, 120.0f, 1.0f};
    // With the identity loaded, the light positions are fixed relative to the viewer and do not
    // turn with the model.
    ModelViewIdentity();
    Light(GL_LIGHT0, kAmbient, kDiffuse0, kPosition0);
    glLightfv(GL_LIGHT0, GL_SPECULAR, kSpecular0);
    Light(GL_LIGHT1, kAmbient, kDiffuse12, kPosition1);
    Light(GL_LIGHT2, kAmbient, kDiffuse12, kPosition2);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glDisable(GL_LIGHT2);

    // An empty side (a minimised window) counts as one pixel, so the ratio stays finite.
    m_dAspectRatio = static_cast<double>(width < 1 ? 1 : width) / (height < 1 ? 1 : height);
    // The shorter side spans -1 to 1 and the longer one grows with the ratio. A window of 1600 by
    // 800 gives a = 2 and x from -2 to 2; 800 by 1600 gives a = 0.5 and y from -2 to 2.
    // DrawBackground and DrawEntityTree rely on these bounds.
    const double a = m_dAspectRatio;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (a > 1.0)
        glOrtho(-a, a, -1.0, 1.0, -1000.0, 1000.0);
    else
        glOrtho(-1.0, 1.0, -1.0 / a, 1.0 / a, -1000.0, 1000.0);

    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    // Only a warning: glViewport itself cuts a larger size down to the limit.
    if (width > largest[0] || height > largest[1])
        Output.Warning("Viewport dimensions are out of range");
    glViewport(0, 0, width, height);
    // Also selects the model-view matrix again; later transforms would otherwise be multiplied
    // into the projection.
    ModelViewIdentity();
}

// GL applies the last transform given to a vertex first: a point is moved by the pan, then zoomed,
// rotated and scaled to the screen. With pan -1 and zoom 2, x = 3 becomes 4 before the rotation.
// DrawCrossHair repeats the pan, zoom and rotation by hand, so a change of order here has to be
// made there too.
void CZPK_Viewport::RotateScaleTranslate()
{
    glScaled(GetScaleX(), GetScaleY(), 1.0);
    double zoom = 1.0;
    CPoint3f pan(0.0f, 0.0f, 0.0f);
    CMatrix4 r;
    m_Orientation.Snapshot(&zoom, &pan, &r); // one view, whatever the interface thread sets meanwhile
    glMultMatrixd(&r.m[0][0]);
    glScaled(zoom, zoom, zoom);
    glTranslatef(pan.x, pan.y, pan.z);
}

void CZPK_Viewport::InitialiseFrameBuffer()
{
    if (!ViewportExists())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    DrawBackground();
    if (m_Switches.m_UCS.IsOn()) {
        CMatrix4 r = m_Orientation.GetRotationMatrix();
        CDrawingExt::CIn3DSpace::DrawPrincipalAxis(r);
    }
    // Runs before DrawScene applies the view, so this method applies the parts of the view it
    // needs itself.
    DrawManipulation();
}

void CZPK_Viewport::DrawBackground()
{
    const int background = GetBackgroundColour();
    if (background == BACKGROUND_FADED) {
        GLfloat bottom[3], top[3];
        switch (GetViewType()) {
        case VIEW_NORMAL:
            for (int c = 0; c < 3; ++c) {
                bottom[c] = m_State.Get_fade_col(0, c);
                top[c] = m_State.Get_fade_col(1, c);
            }
            break;
        case VIEW_HIDDEN:
            bottom[0] = bottom[1] = 0.0f;
            bottom[2] = 0.3f;
            top[0] = top[1] = 0.4f;
            top[2] = 0.7f;
            break;
        // Other view types, such as the help view, get a flat background in the current GL colour.
        // The query returns four components, hence the larger array.
        default: {
            GLfloat current[4];
            glGetFloatv(GL_CURRENT_COLOR, current);
            for (int c = 0; c < 3; ++c)
                bottom[c] = top[c] = current[c];
            break;
        }
        }
        // Half the width and height of the visible area, matching the projection: a = 2 gives 2 by
        // 1, and a = 0.5 gives 1 by 2.
        const double a = m_dAspectRatio;
        const double x = a > 1.0 ? a : 1.0;
        const double y = a > 1.0 ? 1.0 : 1.0 / a;
        glBegin(GL_QUADS);
        glColor3fv(bottom);
        // The projection ends at a depth of -1000, so this quad lies just inside the far end and
        // the scene is drawn in front of it.
        glVertex3d(-x, -y, -999.0);
        glVertex3d(x, -y, -999.0);
        glColor3fv(top);
        glVertex3d(x, y, -999.0);
        glVertex3d(-x, y, -999.0);
        glEnd();
        return;
    }
    // Stays negative for a number that is none of the known backgrounds, which leaves the black
    // from InitialiseFrameBuffer.
    GLfloat grey = -1.0f;
    if (background == BACKGROUND_BLACK)
        grey = 0.0f;
    else if (background == BACKGROUND_WHITE)
        grey = 1.0f;
    else if (background == BACKGROUND_GREY)
        grey = 0.8f;
    if (grey >= 0.0f) {
        glClearColor(grey, grey, grey, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void CZPK_Viewport::DrawManipulation()
{
    const CMatrix4 r = m_Orientation.GetRotationMatrix();
    // Applies the rotation without the view's zoom and pan, so the sphere keeps its size on the
    // screen while the model is zoomed.
    auto sphere = [&r](double scale, const CPoint3f* origin) {
        glPushMatrix();
        glMultMatrixd(&r.m[0][0]);
        if (origin != nullptr)
            glTranslatef(origin->x, origin->y, origin->z);
        glScaled(scale, scale, scale);
        CDrawingExt::CIn3DSpace::DrawRotationSphere();
        glPopMatrix();
    };
    // Both screen positions are first turned into points of the model, so the line is drawn under
    // the full view transform.
    auto snag = [this](int fromX, int fromY) {
        CPoint3f from, to;
        m_Orientation.GetNormThroughXY(fromX, fromY, &from, nullptr);
        m_Orientation.GetNormThroughXY(m_State.get_cur_pos_x(), m_State.get_cur_pos_y(), &to, nullptr);
        glPushMatrix();
        RotateScaleTranslate();
        CDrawingExt::CIn3DSpace::DrawSnagLine(from, to);
        glPopMatrix();
    };
    // The first flag that is set decides, so zooming comes before turning and turning before
    // panning. When not zooming from the centre, the line runs from screen row 0 straight to the
    // cursor in the same column.
    if (m_State.get_bZoom()) {
        sphere(m_State.get_rot_sph_scale(), nullptr);
        if (m_Switches.m_ZoomFromCentre.IsOn())
            snag(m_State.get_rot_pos_x(), m_State.get_rot_pos_y());
        else
            snag(m_State.get_cur_pos_x(), 0);
    } else if (m_State.get_bTumble() || m_State.get_bRotate()) {
        sphere(1.0, nullptr);
        snag(m_State.get_rot_pos_x(), m_State.get_rot_pos_y());
    } else if (m_State.get_bPan()) {
        const CPoint3f origin = m_State.get_rot_sph_origin();
        sphere(1.0, &origin);
    }
}

void CZPK_Viewport::DrawScene()
{
    if (!ViewportExists() || pw::IsIconic(vuz_app.GetMainHwnd()))
        return;
    InitialiseFrameBuffer();
    m_ErrorScale.Update();
    if (m_Switches.m_ErrorScale.IsOn())
        CErrorScaleRenderer::Render(&m_ErrorScale, static_cast<int>(GetBackgroundColour()));

    // Taken once and used for both the entities and the tree, so the two show the same list within
    // a frame.
    CEntityListDrawn<CRealEntity> snapshot;
    glPushMatrix();
    RotateScaleTranslate();
    const double zoom = m_Orientation.ZoomGetZoom();
    if (m_Switches.m_Origin.IsOn())
        CDrawingExt::CIn3DSpace::DrawOrigin(zoom);

    DrawEntities(snapshot);
    // The pin stays in scope until imp_Render has returned.
    if (COperationPin operation = COperation::PinnedCurrent())
        operation->imp_Render();

    const int background = GetBackgroundColour();
    const bool dark = background == BACKGROUND_FADED || background == BACKGROUND_BLACK;
    const bool light = background == BACKGROUND_WHITE || background == BACKGROUND_GREY;
    // The overlay colour contrasts with the background. A background number that is neither dark
    // nor light leaves the colour that is current.
    if (m_Switches.m_ClippingPlanes.IsOn()) {
        if (dark)
            glColor3f(1.0f, 0.9f, 0.2f);
        else if (light)
            glColor3f(0.0f, 0.0f, 0.0f);
        CDrawingExt::COnScreen::DrawClippingPlanes(zoom, m_dAspectRatio);
    }
    if (m_Switches.m_SnapPoints.IsOn()) {
        if (dark)
            glColor3f(0.9f, 0.9f, 0.9f);
        else if (light)
            glColor3f(0.1f, 0.1f, 0.1f);
        CDrawingExt::CIn3DSpace::DrawSnapGrid(zoom, m_dAspectRatio, m_Orientation.PanGetPan(),
                                              m_State.GetSnapPoints());
    } else {
        // With the switch off the list is emptied, so GetSnapPoints returns false and sketched
        // points are no longer snapped.
        m_State.GetSnapPoints().Clear();
    }
    DrawAnnotation();
    DrawCrossHair();
    DrawEntityTree(snapshot);

    glPopMatrix();
    // Drawn after the pop, so the help is not panned, zoomed or turned with the model.
    if (GetViewType() == VIEW_HELP)
        if (HelpDrawer help = GetHelpDrawer())
            help();
    glFlush();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        Output.Error("OpenGL rendering error - %s", reinterpret_cast<const char*>(gluErrorString(error)));
}

void CZPK_Viewport::DrawEntities(CEntityListDrawn<CRealEntity>& snapshot)
{
    const EViewType type = GetViewType();
    // While one of these is on, entities are drawn through RenderMoving in place of Render.
    const bool moving = m_State.get_bTumble() || m_State.get_bZoom() || m_State.get_bPan() || m_State.get_f5() ||
                        m_State.get_f6() || m_State.get_f9();
    glEnable(GL_CLIP_PLANE0);
    if (type == VIEW_NORMAL || type == VIEW_HIDDEN) {
        for (int i = 0; i < snapshot.Size(); ++i) {
            CRealEntity* e = snapshot[i];
            // The comparison serves both views: the normal view skips hidden entities, and the
            // hidden view skips those that are not hidden.
            if (e == nullptr || !e->IsLayerVisable() || e->IsHidden() != (type == VIEW_HIDDEN))
                continue;
            if (moving)
                e->RenderMoving();
            else
                e->Render();
        }
    }
    glDisable(GL_CLIP_PLANE0);
}

void CZPK_Viewport::DrawAnnotation()
{
    const CZPK_String text = GetAnnotationText();
    if (text.Length() == 0)
        return;
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    // Without the depth test the text covers the model whatever its depth; the pop at the end
    // restores the test and the colour.
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    // Drops the view transform, so the text is placed in the projection's own units and stays put
    // when the model moves.
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor3f(0.8f, 0.8f, 0.8f);
    glLineWidth(2.0f);
    float y = 0.8f;
    if (m_dAspectRatio <= 1.0)
        y = static_cast<float>(y * m_dAspectRatio);
    PrintText(text, 0.002f, 0.0f, y, 1);
    glPopMatrix();
    glPopAttrib();
}

void CZPK_Viewport::DrawCrossHair()
{
    const CPoint3f* cross = m_State.get_pMouseCrossHair();
    if (cross == nullptr)
        return;
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    // The centre is transformed by hand and drawn under the identity, so the cross follows its
    // model point while its arms stay 0.02 long at every zoom and rotation.
    const CPoint3f at = ((*cross + m_Orientation.PanGetPan()) * static_cast<float>(m_Orientation.ZoomGetZoom())) *
                        m_Orientation.GetRotationMatrix();
    glTranslatef(at.x, at.y, at.z);
    glColor3f(0.8f, 0.8f, 0.8f);
    glBegin(GL_LINES);
    glVertex2f(-0.02f, 0.0f);
    glVertex2f(0.02f, 0.0f);
    glVertex2f(0.0f, -0.02f);
    glVertex2f(0.0f, 0.02f);
    glEnd();
    glPopMatrix();
}

void CZPK_Viewport::DrawEntityTree(CEntityListDrawn<CRealEntity>& snapshot)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    const double a = m_dAspectRatio;
    const double menuZoom = m_State.get_menu_zoom();
    const double panX = m_State.get_menu_pan_x();
    const double panY = m_State.get_menu_pan_y();
    // Counts named entities only, so null and unnamed ones leave no gap in the tree.
    int row = 0;
    for (int i = 0; i < snapshot.Size(); ++i) {
        CRealEntity* e = snapshot[i];
        if (e == nullptr || e->GetName().Length() == 0)
            continue;
        // Rows start near the top left corner and go down by 0.05 times the menu zoom. With a = 2,
        // no pan and menu zoom 1, x is -1.7 and the rows lie at y = 0.85, 0.80, 0.75.
        const double x = a > 1.0 ? panX - 0.85 * a : panX - 0.85;
        const double y = (a > 1.0 ? panY + 0.85 : panY + 0.85 / a) - row * 0.05 * menuZoom;
        // Stored even when the menu is off; only the drawing depends on the switch.
        e->SetTreePosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(menuZoom));
        if (m_Switches.m_Menu.IsOn())
            RenderTreeItem(e);
        ++row;
    }
    glPopAttrib();
}

void CZPK_Viewport::RenderTreeItem(CRealEntity* entity)
{
    if (!ViewportExists() || entity == nullptr)
        return;
    // Selection is tested first, so an entity that is both selected and hidden shows in red.
    if (entity->IsSelected())
        glColor3f(0.8f, 0.0f, 0.0f);
    else if (entity->IsHidden())
        glColor3f(0.0f, 0.8f, 0.0f);
    else
        glColor3f(0.8f, 0.8f, 0.8f);
    glLineWidth(1.0f);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glLoadIdentity();
    // From its row's start at the left: centred there, a long name would run off the view.
    PrintText(entity->GetName(), entity->GetTreePositionS() * 0.0015f, entity->GetTreePositionX(),
              entity->GetTreePositionY(), FONT_JUSTIFY_LEFT);
    glPopMatrix();
}

void CZPK_Viewport::PrintText(const CZPK_String& text, float size, float x, float y, int justify)
{
    // Initialise already draws a frame through OnSize before it loads the font, so text is left
    // out until there is one.
    if (m_pFont)
        m_pFont->PrintStringOpenGL(text, size, x, y, static_cast<EFont_Justify>(justify), nullptr);
}

// ---- boxes, snap points, input ----

namespace {

// Widens the box by each entity that is not null, leaving out hidden ones on request. False means
// that nothing was added.
template <class List>
bool AddVisible(List& list, CMinMaxBox* box, bool skipHidden)
{
    bool any = false;
    for (int i = 0; i < list.Size(); ++i) {
        CRealEntity* e = list[i];
        if (e == nullptr || (skipHidden && e->IsHidden()))
            continue;
        box->Add(e->GetMin(), e->GetMax());
        any = true;
    }
    return any;
}

} // namespace

bool CZPK_Viewport::RecalcMinMaxBox(CMinMaxBox* box, bool selectedOnly)
{
    if (!ViewportExists())
        return false;
    SectionGuard lock(vuz_app.GetExtentLock());
    box->Reset();
    bool any;
    // A selected entity counts even when it is hidden, while the box of the whole model leaves
    // hidden ones out.
    if (selectedOnly) {
        CEntityListSelected<CRealEntity> list;
        any = AddVisible(list, box, false);
    } else {
        CEntityList<CRealEntity> list;
        any = AddVisible(list, box, true);
    }
    // Done whether or not anything was added, so only the result tells the caller if the box
    // describes any entity.
    box->WidenFlatAxes(0.5f);
    return any;
}

bool CZPK_Viewport::GetSnapPoints(CZPK_Points* out)
{
    if (!ViewportExists() || out == nullptr)
        return false;
    // Frames refill or clear the list inside this section, so the copy below cannot meet a
    // half-written one. When there are no points, out is left untouched.
    SectionGuard lock(&m_csViewport);
    if (m_State.GetSnapPoints().Count() == 0)
        return false;
    *out = m_State.GetSnapPoints();
    return true;
}

void CZPK_Viewport::Note(uint32_t message, int x, int y, uintptr_t flags)
{
    std::lock_guard<std::mutex> lock(m_inputLock);
    m_lastInput.message = message;
    m_lastInput.x = x;
    m_lastInput.y = y;
    m_lastInput.flags = flags;
    // Goes up with each message, so a reader can tell two identical inputs in a row apart.
    ++m_lastInput.count;
}

sViewportInput CZPK_Viewport::GetLastInput() const
{
    std::lock_guard<std::mutex> lock(m_inputLock);
    // Copied under the lock, so all fields belong to the same message.
    return m_lastInput;
}

} // namespace VUZ
