// Helpers the viewport's input members share (not exported).
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Types/VUZ_Points.h"
#include "platform/gl/gl_context.h"
#include "platform/win/win_gdi.h"

namespace VUZ {

class CZPK_Viewport;

namespace detail {

// The main window's device context for a scope.
struct WindowDC {
    explicit WindowDC(platform::win::HWND w) : window(w), dc(w != nullptr ? platform::win::GetDC(w) : nullptr) {}
    ~WindowDC()
    {
        if (dc != nullptr)
            platform::win::ReleaseDC(window, dc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    platform::win::HWND window;
    platform::win::HDC dc;
};

// The rendering context current on this thread for a scope.
struct CurrentContext {
    CurrentContext(platform::win::HDC dc, platform::gl::HGLRC rc)
        : ok(rc != nullptr && platform::gl::MakeCurrent(dc, rc))
    {}
    ~CurrentContext()
    {
        if (ok)
            platform::gl::MakeCurrent(nullptr);
    }
    CurrentContext(const CurrentContext&) = delete;
    CurrentContext& operator=(const CurrentContext&) = delete;
    bool ok;
};

// Appends one line to the script file (opened for appending, closed after the line).
void AppendScriptLine(const CZPK_String& line);

// The world direction of a pixel offset (dx, dy) in the current view: the view offset
// (dx, -dy, 0) over the pixel scale, turned back by the view rotation.
CPoint3f PixelOffsetToWorld(CZPK_Viewport& viewport, double dx, double dy);

} // namespace detail
} // namespace VUZ
