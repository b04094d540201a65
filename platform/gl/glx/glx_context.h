// The GLX side of the rendering-context stand-in under the X11 back-end: a legacy (compatibility)
// context on a double-buffered TrueColor visual, made current on a window's GL drawable, whose
// SwapBuffers is glXSwapBuffers. It uses a display connection of its own, so that the render
// thread never reads the window thread's events.
#pragma once

namespace platform::gl::glx {

struct GlxContext;

// Null when the display or a context on the drawables' visual cannot be had.
GlxContext* Create();
void Destroy(GlxContext* context);
// drawable 0 (or context null) makes nothing current on the calling thread.
bool MakeCurrent(GlxContext* context, unsigned long drawable);
bool Swap(GlxContext* context, unsigned long drawable);
void* ProcAddress(const char* name);

} // namespace platform::gl::glx
