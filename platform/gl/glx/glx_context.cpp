/*
 * Creates, binds, swaps and destroys a GLX context over one shared display connection, opened on
 * first use and never closed here. Create takes the visual that the X11 window code reports,
 * because a context can only be bound to a drawable it is compatible with.
 */
#include "platform/gl/glx/glx_context.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>

#include "platform/win/x11/x11_display.h"

namespace platform::gl::glx {

struct GlxContext {
    GLXContext context = nullptr;
};

namespace {

std::mutex& DisplayLock()
{
    // Never freed, so it stays usable while static objects are destroyed at exit.
    static auto* m = new std::mutex;
    return *m;
}

Display* GlDisplay()
{
    static Display* dpy = nullptr;
    std::lock_guard<std::mutex> g(DisplayLock());
    // A failed open is not remembered; the next call tries again.
    if (dpy == nullptr)
        dpy = XOpenDisplay(nullptr);
    return dpy;
}

} // namespace

GlxContext* Create()
{
    Display* dpy = GlDisplay();
    const unsigned long visualId = platform::win::x11::GlVisualId();
    if (dpy == nullptr || visualId == 0)
        return nullptr;
    XVisualInfo want{};
    want.visualid = visualId;
    int count = 0;
    XVisualInfo* vi = XGetVisualInfo(dpy, VisualIDMask, &want, &count);
    if (vi == nullptr)
        return nullptr;
    // glXGetConfig returns 0 on success. A single-buffered visual is refused because
    // glXSwapBuffers has no effect on it.
    int doubleBuffered = 0;
    if (glXGetConfig(dpy, vi, GLX_DOUBLEBUFFER, &doubleBuffered) != 0 || !doubleBuffered) {
        XFree(vi);
        return nullptr;
    }
    // Direct rendering is asked for first, then a context that renders through the X server.
    GLXContext c = glXCreateContext(dpy, vi, nullptr, True);
    if (c == nullptr)
        c = glXCreateContext(dpy, vi, nullptr, False);
    XFree(vi);
    if (c == nullptr)
        return nullptr;
    auto* r = new GlxContext;
    r->context = c;
    return r;
}

void Destroy(GlxContext* context)
{
    if (context == nullptr)
        return;
    glXDestroyContext(GlDisplay(), context->context);
    delete context;
}

bool MakeCurrent(GlxContext* context, unsigned long drawable)
{
    Display* dpy = GlDisplay();
    if (dpy == nullptr)
        return false;
    if (context == nullptr || drawable == 0)
        return glXMakeCurrent(dpy, None, nullptr) == True;
    return glXMakeCurrent(dpy, drawable, context->context) == True;
}

bool Swap(GlxContext* context, unsigned long drawable)
{
    if (context == nullptr || drawable == 0)
        return false;
    glXSwapBuffers(GlDisplay(), drawable);
    return true;
}

void* ProcAddress(const char* name)
{
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

} // namespace platform::gl::glx
