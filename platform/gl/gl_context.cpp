/*
 * Creates an OpenGL context through GLX, EGL or OSMesa and drives it with device-context calls:
 * CreateContext picks the backend, MakeCurrent ties it to a window on the calling thread, and
 * SwapBuffers ends a frame. With EGL and OSMesa, drawing goes to a framebuffer object kept for
 * each window, and a swap copies it into the image that FrontImage returns. GLX draws to the
 * window and turns to a framebuffer object only when EnsureBackBuffer needs more than the client
 * area. Buffers, images and the context share one State under a mutex; what is current is kept per
 * thread.
 */
#include "platform/gl/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/gl/glx/glx_context.h"
#include "platform/win/x11/x11_display.h"

namespace platform::gl {

enum class Backend { Egl, OsMesa, Glx };

// backend tells which handles count. After a failed EGL attempt, display and egl can still hold
// destroyed handles while OSMesa is in use, so test backend and not the handles.
struct Context {
    Backend backend = Backend::Egl;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext egl = EGL_NO_CONTEXT;
    OSMesaContext osmesa = nullptr;
    glx::GlxContext* glx = nullptr;
    // Must live as long as the context, since OSMesa keeps the address it is given when made
    // current.
    uint8_t osmesaPixel[4] = {};
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
};

namespace {

struct BackBuffer {
    GLuint fbo = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    // Size of the storage, which can be larger than the client area after EnsureBackBuffer.
    int width = 0;
    int height = 0;
    int clientWidth = -1; // client size at the last make-current
    int clientHeight = -1;
    bool bound = false; // under GLX: drawing goes to the buffer object, not the window
};

struct FrontState {
    platform::test::Image image;
    // Counts swaps. Under GLX image stays empty, because no pixels are read back there.
    int frames = 0;
};

struct State {
    std::mutex lock; // leaf: never held across a call into the window layer
    std::map<HWND, BackBuffer> buffers;
    std::map<HWND, FrontState> fronts;
    Context* context = nullptr;
};

// Allocated once and never deleted, so it stays usable while static objects are destroyed at exit.
State& Shared()
{
    static auto* s = new State;
    return *s;
}

thread_local Context* t_current = nullptr;
thread_local HWND t_window = nullptr;

bool WantOsMesa()
{
    const char* v = std::getenv("VUZ_GL");
    return v != nullptr && std::strcmp(v, "osmesa") == 0;
}

// Asks the loader of the backend in c, so c.backend must be set before the first call.
template <class F>
bool Resolve(Context& c, F& slot, const char* name)
{
    void* p = c.backend == Backend::Egl   ? reinterpret_cast<void*>(eglGetProcAddress(name))
              : c.backend == Backend::Glx ? glx::ProcAddress(name)
                                          : reinterpret_cast<void*>(OSMesaGetProcAddress(name));
    slot = reinterpret_cast<F>(p);
    return p != nullptr;
}

// Stops at the first missing entry point and leaves the later slots as they were, so a context
// that fails here must not be used.
bool ResolveFbo(Context& c)
{
    return Resolve(c, c.genFramebuffers, "glGenFramebuffers") && Resolve(c, c.bindFramebuffer, "glBindFramebuffer") &&
           Resolve(c, c.deleteFramebuffers, "glDeleteFramebuffers") &&
           Resolve(c, c.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Resolve(c, c.checkFramebufferStatus, "glCheckFramebufferStatus") &&
           Resolve(c, c.genRenderbuffers, "glGenRenderbuffers") &&
           Resolve(c, c.bindRenderbuffer, "glBindRenderbuffer") &&
           Resolve(c, c.renderbufferStorage, "glRenderbufferStorage");
}

bool CreateEgl(Context& c)
{
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getDisplay == nullptr)
        return false;
    EGLDisplay dpy = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor))
        return false;
    // EGL starts out with OpenGL ES as its current API, and eglCreateContext makes a context for
    // whichever API is bound.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(dpy);
        return false;
    }
    // Without an entry for it, EGL_SURFACE_TYPE asks for window support. The 0 drops that demand,
    // since no surface is ever made here.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1)
        config = nullptr; // EGL_KHR_no_config_context
    // The compatibility profile keeps the fixed-function calls, which a core profile leaves out.
    const EGLint contextAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        eglTerminate(dpy);
        return false;
    }
    c.backend = Backend::Egl;
    c.display = dpy;
    c.egl = ctx;
    if (!ResolveFbo(c)) {
        eglDestroyContext(dpy, ctx);
        eglTerminate(dpy);
        return false;
    }
    return true;
}

bool CreateOsMesa(Context& c)
{
    // 24 depth bits, no stencil, no accumulation buffer and no shared context.
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (ctx == nullptr)
        return false;
    c.backend = Backend::OsMesa;
    c.osmesa = ctx;
    if (!ResolveFbo(c)) {
        OSMesaDestroyContext(ctx);
        return false;
    }
    return true;
}

bool CreateGlx(Context& c)
{
    c.glx = glx::Create();
    if (c.glx == nullptr)
        return false;
    c.backend = Backend::Glx;
    if (!ResolveFbo(c)) {
        glx::Destroy(c.glx);
        c.glx = nullptr;
        return false;
    }
    return true;
}

// Makes c current, or releases this thread's context when c is null. The release reads t_current
// to learn the backend, so callers clear t_current only afterwards. A GLX context does not come
// here to be made current, because it needs a drawable; MakeCurrent does that itself.
bool BindApi(Context* c)
{
    if (c == nullptr) {
        if (t_current == nullptr)
            return true;
        if (t_current->backend == Backend::Glx)
            return glx::MakeCurrent(nullptr, 0);
        bool ok = t_current->backend == Backend::Egl
                      ? eglMakeCurrent(t_current->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE
                      : OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0) == GL_TRUE;
        return ok;
    }
    if (c->backend == Backend::Egl)
        return eglMakeCurrent(c->display, EGL_NO_SURFACE, EGL_NO_SURFACE, c->egl) == EGL_TRUE;
    // OSMesa wants a buffer; a 1 x 1 one, the frame-buffer object takes every draw.
    return OSMesaMakeCurrent(c->osmesa, c->osmesaPixel, GL_UNSIGNED_BYTE, 1, 1) == GL_TRUE;
}

// With the context current: (re)allocates the buffer's storage at width x height.
bool Allocate(Context& c, BackBuffer& b, int width, int height)
{
    // A window can have an empty client area, but an attachment of size 0 leaves the framebuffer
    // incomplete.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (b.fbo == 0) {
        c.genFramebuffers(1, &b.fbo);
        c.genRenderbuffers(1, &b.colour);
        c.genRenderbuffers(1, &b.depth);
    }
    // New storage has undefined content, so a change of size loses the picture, while an unchanged
    // size keeps it.
    if (b.width != width || b.height != height) {
        c.bindRenderbuffer(GL_RENDERBUFFER, b.colour);
        c.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        c.bindRenderbuffer(GL_RENDERBUFFER, b.depth);
        c.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        c.bindRenderbuffer(GL_RENDERBUFFER, 0);
        b.width = width;
        b.height = height;
    }
    // Runs even when the size is unchanged, because a caller also relies on Allocate to bind the
    // object and point drawing and reading at it.
    c.bindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    c.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
    c.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return c.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void ClientSize(HWND window, int* w, int* h)
{
    platform::win::RECT r{};
    platform::win::GetClientRect(window, &r);
    *w = r.right - r.left;
    *h = r.bottom - r.top;
}

} // namespace

// Of the request only size and version are checked; the answer is the same fixed format whatever
// else was asked. A size of 0 in the result means refusal.
PixelFormat SetupPixelFormat(HDC dc, const PixelFormat& request)
{
    PixelFormat got;
    if (platform::win::WindowFromDC(dc) == nullptr || request.size != 40 || request.version != 1) {
        got.size = 0;
        return got;
    }
    got.flags = PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW;
    got.pixelType = PFD_TYPE_RGBA;
    got.colorBits = 24;
    got.alphaBits = 8;
    got.depthBits = 24;
    got.stencilBits = 0;
    got.layerType = PFD_MAIN_PLANE;
    return got;
}

HGLRC CreateContext(HDC dc)
{
    if (platform::win::WindowFromDC(dc) == nullptr)
        return nullptr;
    // The 0 keeps a value that the user has already set. It has to come before the context is
    // created, when the driver is chosen.
    setenv("GALLIUM_DRIVER", "llvmpipe", 0); // reproducible pixels
    auto* c = new Context;
    // Under X the context draws into the window's own double buffer.
    bool ok = platform::win::x11::Active() ? CreateGlx(*c) : (!WantOsMesa() && CreateEgl(*c)) || CreateOsMesa(*c);
    if (!ok) {
        delete c;
        return nullptr;
    }
    std::lock_guard<std::mutex> g(Shared().lock);
    Shared().context = c;
    return c;
}

bool DeleteContext(HGLRC c)
{
    // A context that is current on this thread has to be released first.
    if (c == nullptr || c == t_current)
        return false;
    State& s = Shared();
    {
        std::lock_guard<std::mutex> g(s.lock);
        // Compares the pointer before anything is read through it, so a second call with a context
        // already deleted returns false without touching freed memory.
        if (s.context != c)
            return false;
        s.context = nullptr;
        // Only the records are dropped. The fronts stay, so FrontImage and FrameCount still answer
        // after the context is gone.
        s.buffers.clear(); // the context's objects go with it
    }
    if (c->backend == Backend::Glx) {
        glx::Destroy(c->glx);
    } else if (c->backend == Backend::Egl) {
        eglDestroyContext(c->display, c->egl);
    } else {
        OSMesaDestroyContext(c->osmesa);
    }
    delete c;
    return true;
}

bool MakeCurrent(std::nullptr_t)
{
    // glFlush needs a current context.
    if (t_current != nullptr)
        glFlush();
    bool ok = BindApi(nullptr);
    t_current = nullptr;
    t_window = nullptr;
    return ok;
}

// A null dc or context means release. A dc without a window fails and leaves what was current in
// place.
bool MakeCurrent(HDC dc, HGLRC c)
{
    if (dc == nullptr || c == nullptr)
        return MakeCurrent(nullptr);
    HWND window = platform::win::WindowFromDC(dc);
    if (window == nullptr)
        return false;
    if (c->backend == Backend::Glx) {
        if (!glx::MakeCurrent(c->glx, platform::win::x11::DrawableOf(window)))
            return false;
        t_current = c;
        t_window = window;
        std::lock_guard<std::mutex> g(Shared().lock);
        BackBuffer& b = Shared().buffers[window];
        // Making the window current ends the detour through the buffer object: drawing returns to
        // the window's own back buffer until EnsureBackBuffer asks for more again.
        if (b.bound) {
            c->bindFramebuffer(GL_FRAMEBUFFER, 0);
            b.bound = false;
        }
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        return true;
    }
    if (!BindApi(c))
        return false;
    t_current = c;
    t_window = window;
    int cw = 0, ch = 0;
    ClientSize(window, &cw, &ch);
    State& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    BackBuffer& b = s.buffers[window];
    // Storage enlarged by EnsureBackBuffer survives as long as the client size is the same. With a
    // 640 x 480 client enlarged to 800 x 600, another make-current keeps 800 x 600; after the
    // window becomes 700 x 500, the storage is set to 700 x 500.
    int w = b.width, h = b.height;
    if (b.fbo == 0 || cw != b.clientWidth || ch != b.clientHeight) {
        w = cw;
        h = ch;
        b.clientWidth = cw;
        b.clientHeight = ch;
    }
    return Allocate(*c, b, w, h);
}

// Makes sure that at least width x height can be drawn. dc must belong to the window that is
// current on this thread.
bool EnsureBackBuffer(HDC dc, int width, int height)
{
    HWND window = platform::win::WindowFromDC(dc);
    if (t_current == nullptr || window == nullptr || window != t_window)
        return false;
    State& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    BackBuffer& b = s.buffers[window];
    if (t_current->backend == Backend::Glx) {
        int cw = 0, ch = 0;
        ClientSize(window, &cw, &ch);
        // Once the buffer object is in use it stays so, even for a smaller request, or a frame
        // begun in it would be split between two targets.
        if (width <= cw && height <= ch && !b.bound)
            return true; // the window's back buffer holds it
        b.bound = true;
    }
    // Grows each side by itself and never shrinks: 640 x 480 asked for 800 x 300 becomes 800 x
    // 480.
    int w = width > b.width ? width : b.width;
    int h = height > b.height ? height : b.height;
    return Allocate(*t_current, b, w, h);
}

void SelectBackBufferForRead()
{
    if (t_current == nullptr)
        return;
    // Stays false for EGL and OSMesa, where the colour attachment is the only place that holds the
    // picture.
    bool window = false;
    if (t_current->backend == Backend::Glx) {
        std::lock_guard<std::mutex> g(Shared().lock);
        auto it = Shared().buffers.find(t_window);
        window = it == Shared().buffers.end() || !it->second.bound;
    }
    glReadBuffer(window ? GL_BACK : GL_COLOR_ATTACHMENT0);
}

bool SwapBuffers(HDC dc)
{
    HWND window = platform::win::WindowFromDC(dc);
    if (t_current == nullptr || window == nullptr || window != t_window)
        return false;
    int cw = 0, ch = 0;
    ClientSize(window, &cw, &ch);
    State& s = Shared();
    if (t_current->backend == Backend::Glx) {
        {
            std::lock_guard<std::mutex> g(s.lock);
            ++s.fronts[window].frames;
        }
        return glx::Swap(t_current->glx, platform::win::x11::DrawableOf(window));
    }
    std::lock_guard<std::mutex> g(s.lock);
    BackBuffer& b = s.buffers[window];
    // The window may have been resized since the last make-current, so the copy is cut to what the
    // storage holds: a client of 800 x 600 over 640 x 480 storage gives a 640 x 480 image.
    cw = cw < b.width ? cw : b.width;
    ch = ch < b.height ? ch : b.height;
    FrontState& f = s.fronts[window];
    f.image.width = cw;
    f.image.height = ch;
    f.image.rgba.assign(static_cast<size_t>(cw) * ch * 4, 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    // The image has no padding between rows. With an alignment of 8, a row of 3 pixels would take
    // 16 bytes instead of 12 and run past the end of the vector. The caller's setting is put back
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL returns the bottom row first, and the image keeps that order.
    glReadPixels(0, 0, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, f.image.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    ++f.frames;
    return true;
}

std::string BackendName()
{
    State& s = Shared();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.context == nullptr)
        return "";
    if (s.context->backend == Backend::Glx)
        return "glx";
    return s.context->backend == Backend::Egl ? "egl" : "osmesa";
}

} // namespace platform::gl

namespace platform::test {

// Returns a copy taken under the lock, so a later swap does not change it. A window that has not
// been swapped gives an empty image.
Image FrontImage(platform::win::HWND window)
{
    auto& s = platform::gl::Shared();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.fronts.find(window);
    return it == s.fronts.end() ? Image{} : it->second.image;
}

int FrameCount(platform::win::HWND window)
{
    auto& s = platform::gl::Shared();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.fronts.find(window);
    return it == s.fronts.end() ? 0 : it->second.frames;
}

// Reports the storage, not the client area. It gives 0 x 0 for a window without a record, and
// under GLX until a buffer object has been needed.
void BackBufferSize(platform::win::HWND window, int* width, int* height)
{
    auto& s = platform::gl::Shared();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.buffers.find(window);
    *width = it == s.buffers.end() ? 0 : it->second.width;
    *height = it == s.buffers.end() ? 0 : it->second.height;
}

} // namespace platform::test
