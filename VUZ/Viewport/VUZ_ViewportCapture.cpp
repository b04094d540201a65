/*
 * Turns one frame of the 3-D view into a PNG file. Capture works out the size, checks that enough
 * memory is left, has the installed reader fill an RGB buffer, copies that into an image with red
 * and blue swapped, and saves it under a given or a numbered name. The settings live in the one
 * ViewportCapture object and are ignored until the viewport exists, so a reader must be installed
 * and the viewport created before a capture can write anything.
 */
#include "VUZ/Viewport/VUZ_ViewportCapture.h"

#include <GL/gl.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Utils/VUZ_FileStream.h"
#include "VUZ/Utils/VUZ_Image.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"
#include "platform/gl/gl_context.h"
#include "platform/win/win_system.h"
#include "platform/win/win_window.h"

namespace VUZ {

namespace {

// Null until a reader is installed. It is atomic so that one thread may install a reader while
// another captures.
std::atomic<CViewport_Capture::FrameReader> g_reader{nullptr};

const char* Text(const CZPK_String& s) { return s.Length() > 0 ? s.GetString() : ""; }

// A result of 0 means failure, and one of the buffer's size or more means the path did not fit;
// both fall back to ".".
std::string CurrentFolder()
{
    char buffer[4096] = {};
    const uint32_t n = platform::win::GetCurrentDirectoryA(sizeof buffer, buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string(".");
}

// Room for the frame's buffers (colour, depth, the read-back, the rasteriser's tiles) and the
// scene's vertices on their way through the pipeline: reserved and given back at once.
bool HasDrawingRoom(int width, int height)
{
    constexpr std::size_t kPipelineRoom = std::size_t(192) << 20;
    // The cast comes first, so the product is formed in size_t, not int. A 1920 x 1080 frame adds
    // 33,177,600 bytes to the fixed 192 MiB.
    const std::size_t room = kPipelineRoom + std::size_t(16) * static_cast<std::size_t>(width) * height;
    void* probe = std::malloc(room);
    if (probe == nullptr)
        return false;
    std::free(probe);
    return true;
}

} // namespace

// Bound to a heap object, so no static destructor ends it at exit and code that runs late in
// shutdown can still use it.
CViewport_Capture& ViewportCapture = *new CViewport_Capture;

void CViewport_Capture::SetFrameReader(FrameReader reader) { g_reader.store(reader); }

CViewport_Capture::FrameReader CViewport_Capture::GetFrameReader() { return g_reader.load(); }

void CViewport_Capture::SetCaptureScale(float scale)
{
    if (!Viewport.ViewportExists())
        return;
    m_fCaptureScale = scale;
    // CaptureSize prefers an explicit size, so a size left in place here would hide the new scale.
    m_iCaptureWidth = m_iCaptureHeight = 0;
}

void CViewport_Capture::SetCaptureWH(int width, int height)
{
    if (!Viewport.ViewportExists())
        return;
    m_iCaptureWidth = width;
    m_iCaptureHeight = height;
    m_fCaptureScale = 1.0f;
}

int32_t CViewport_Capture::GetCaptureWidth() const { return Viewport.ViewportExists() ? m_iCaptureWidth : -1; }

int32_t CViewport_Capture::GetCaptureHeight() const { return Viewport.ViewportExists() ? m_iCaptureHeight : -1; }

void CViewport_Capture::SetCaptureFile(const CZPK_String& name)
{
    if (Viewport.ViewportExists())
        m_sCaptureFile = name;
}

void CViewport_Capture::CaptureScreen(const CZPK_String& name)
{
    SetCaptureFile(name);
    Capture();
    SetCaptureFile(CZPK_String(""));
}

// An explicit size wins, but only if both sides are non-zero; otherwise the scale decides. Scaled
// sides are truncated: a 1000 x 801 client area at 0.5 gives 500 x 400.
void CViewport_Capture::CaptureSize(int clientWidth, int clientHeight, int* width, int* height)
{
    if (m_iCaptureWidth != 0 && m_iCaptureHeight != 0) {
        *width = m_iCaptureWidth;
        *height = m_iCaptureHeight;
    } else if (m_fCaptureScale < 1.0f) {
        *width = static_cast<int>(clientWidth * m_fCaptureScale);
        *height = static_cast<int>(clientHeight * m_fCaptureScale);
    } else if (m_fCaptureScale == 1.0f) {
        *width = clientWidth;
        *height = clientHeight - 28;
    } else {
        Output.Warning("Over sized image capture currently unsupported");
        // Storing the reset makes the warning appear once for each oversized setting, not at each
        // capture.
        m_fCaptureScale = 1.0f;
        *width = clientWidth;
        *height = clientHeight;
    }
}

void CViewport_Capture::Capture()
{
    if (!Viewport.ViewportExists())
        return;
    platform::win::RECT client{};
    platform::win::GetClientRect(vuz_app.GetMainHwnd(), &client);
    int w = 0, h = 0;
    CaptureSize(client.right - client.left, client.bottom - client.top, &w, &h);
    // Loaded once, so the null test and the call below use the same function even if another is
    // installed meanwhile.
    const FrameReader reader = g_reader.load();
    // The byte count w * h * 3 is formed in int further down, so the 64-bit test must come first.
    // A 30000 x 30000 frame has 900,000,000 pixels, above the limit of 715,827,882, and is dropped
    // without a message.
    if (w <= 0 || h <= 0 || reader == nullptr || static_cast<int64_t>(w) * h > INT32_MAX / 3)
        return;
    // The rasteriser does not survive running out of memory part-way through a frame: a capture
    // that would leave it too little is refused as an error before it draws.
    if (!HasDrawingRoom(w, h)) {
        Output.Error("Cannot capture the view: too little memory is left to draw a %d x %d frame", w, h);
        return;
    }
    unsigned char* buffer = nullptr;
    try {
        Alloc1D(buffer, w * h * 3);
    } catch (...) {
        Output.Error("Cannot capture the view: too little memory is left to draw a %d x %d frame", w, h);
        return;
    }
    const bool drawn = reader(w, h, buffer);
    if (!drawn) {
        // The buffer is a raw allocation, so each way out from here on has to free it.
        Free1D(buffer);
        Output.Error("Cannot capture the view: the frame could not be drawn");
        return;
    }
    CImage image;
    if (drawn && image.Create(w, h, 24) != nullptr) {
        for (int y = 0; y < h; ++y) {
            const unsigned char* in = buffer + static_cast<std::size_t>(3) * y * w;
            uint8_t* row = image.GetBits(y);
            for (int x = 0; x < w; ++x) {
                // The frame holds R, G, B and the image row takes B, G, R: a pixel 10, 20, 30 is
                // stored as 30, 20, 10. Row y goes to GetBits(y), so no flip happens here.
                row[3 * x] = in[3 * x + 2];
                row[3 * x + 1] = in[3 * x + 1];
                row[3 * x + 2] = in[3 * x];
            }
        }
    }
    Free1D(buffer);
    if (!image.IsValid())
        return;

    // A given name ends the capture here: the counter stays as it was and no comparison is made.
    if (m_sCaptureFile.Length() > 0) {
        if (!image.Save(Text(m_sCaptureFile), IMAGE_PNG))
            Output.Error("Unable to write image file %s", Text(m_sCaptureFile));
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "capture-%.4d.png", static_cast<int>(m_iCaptureCounter));
    // Counted before the save, so a failed write uses up its number too. Counter 7 gives
    // capture-0007.png.
    ++m_iCaptureCounter;
    if (!vuz_app.IsCaptureCompare()) {
        const std::string path = CurrentFolder() + "/" + name;
        if (image.Save(name, IMAGE_PNG))
            Output.ShowText("Image captured to file: %s", path.c_str());
        else
            Output.Error("Unable to write image file %s", path.c_str());
        return;
    }
    std::string compare = name;
    // The 4 is the length of ".png": capture-0007.png becomes capture-0007_compare.png.
    compare.insert(compare.size() - 4, "_compare");
    if (!image.Save(compare.c_str(), IMAGE_PNG))
        Output.Error("Unable to write image file %s", compare.c_str());
    // The numbered file is the reference and is only read. The new image is deleted on a match and
    // stays on disk after a mismatch, to be looked at.
    if (CompareFiles(CZPK_String(name), CZPK_String(compare.c_str()))) {
        Output.DebugOut("Image comparison success - %s.", name);
        std::remove(compare.c_str());
    } else {
        CZPK_Input::MsgBoxOk(CZPK_String("Image comparison failure - see output window for details."),
                             CZPK_String("Note"));
    }
}

void ReadCapturePixels(int width, int height, unsigned char* rgb)
{
    platform::gl::SelectBackBufferForRead();
    // OpenGL pads rows to 4 bytes by default. A row 5 pixels wide takes 15 bytes here and would
    // take 16 there, running past a buffer of width x height x 3.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

bool CompareFiles(const CZPK_String& reference, const CZPK_String& candidate)
{
    std::stringstream a, b;
    const int la = ReadFileToStream(reference, a);
    const int lb = ReadFileToStream(candidate, b);
    // Lengths are compared first, so one missing file is reported as a difference in length.
    if (la != lb) {
        Output.ShowText("File lengths differ %s %s", Text(reference), Text(candidate));
        return false;
    }
    // A file that cannot be opened never matches, not even another missing one.
    if (la < 0)
        return false;
    const std::string sa = a.str(), sb = b.str();
    if (sa != sb) {
        Output.ShowText("File contents differ %s %s", Text(reference), Text(candidate));
        return false;
    }
    return true;
}

} // namespace VUZ
