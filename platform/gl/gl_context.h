// Stand-in for the WGL pixel-format and rendering-context calls (ChoosePixelFormat,
// SetPixelFormat, DescribePixelFormat, wglCreateContext, wglMakeCurrent, wglDeleteContext,
// SwapBuffers). Headless: one Mesa context (EGL surfaceless, or OSMesa as fallback or with
// VUZ_GL=osmesa) renders into a frame-buffer object per window that stands in for its back
// buffer; SwapBuffers copies the client part into the window's front image. Under the X11
// back-end the context is GLX's on the window's own double buffer (platform/gl/glx).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_api.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_window.h"

namespace platform::gl {

using platform::win::HDC;
using platform::win::HWND;

constexpr uint32_t PFD_DOUBLEBUFFER = 0x01;
constexpr uint32_t PFD_DRAW_TO_WINDOW = 0x04;
constexpr uint32_t PFD_SUPPORT_OPENGL = 0x20;
constexpr uint32_t PFD_NEED_PALETTE = 0x80;
constexpr uint8_t PFD_TYPE_RGBA = 0;
constexpr uint8_t PFD_MAIN_PLANE = 0;

// The fields of a pixel-format request that the library fills in and reads back.
struct PixelFormat {
    uint16_t size = 40;
    uint16_t version = 1;
    uint32_t flags = PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL;
    uint8_t pixelType = PFD_TYPE_RGBA;
    uint8_t colorBits = 24;
    uint8_t alphaBits = 0;
    uint8_t depthBits = 32;
    uint8_t stencilBits = 0;
    uint8_t layerType = PFD_MAIN_PLANE;
};

// Chooses, sets and describes the format in one go; returns what the context gives
// (never the need-palette flag). A request of the wrong size or version gives size 0.
PLATFORM_WIN_API PixelFormat SetupPixelFormat(HDC dc, const PixelFormat& request);

struct Context;
using HGLRC = Context*;

// The one rendering context; null when neither back-end could make one.
PLATFORM_WIN_API HGLRC CreateContext(HDC dc);
PLATFORM_WIN_API bool DeleteContext(HGLRC context);
// Makes the context current on the calling thread with the window's back buffer bound,
// sized to the client area when that changed.
PLATFORM_WIN_API bool MakeCurrent(HDC dc, HGLRC context);
// Makes no context current on the calling thread.
PLATFORM_WIN_API bool MakeCurrent(std::nullptr_t);
// Copies the client-sized bottom-left part of the back buffer into the front image.
PLATFORM_WIN_API bool SwapBuffers(HDC dc);
// With the context current on dc: grows the back buffer to at least width x height.
PLATFORM_WIN_API bool EnsureBackBuffer(HDC dc, int width, int height);
// glReadBuffer of the current back buffer: its colour attachment, GL_BACK on an X window.
PLATFORM_WIN_API void SelectBackBufferForRead();
// "egl", "osmesa" or "glx" once a context exists, else "".
PLATFORM_WIN_API std::string BackendName();

} // namespace platform::gl

namespace platform::test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // bottom row first, as glReadPixels gives it
};
// The window's last swapped frame, and how many frames it has seen.
PLATFORM_WIN_API Image FrontImage(platform::win::HWND window);
PLATFORM_WIN_API int FrameCount(platform::win::HWND window);
// The back buffer's allocated size (0 x 0 when none).
PLATFORM_WIN_API void BackBufferSize(platform::win::HWND window, int* width, int* height);

} // namespace platform::test
