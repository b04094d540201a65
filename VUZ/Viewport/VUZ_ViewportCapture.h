// Capture of the 3-D view to PNG files: numbered automatic names, a given name, or, for
// regression runs, a comparison with the file an earlier run stored.
//
// The viewport's part is one function, installed with SetFrameReader: under the viewport lock
// and then the entity-access lock it makes the rendering context current on the main window's
// device context, grows the back buffer to at least width x height
// (platform::gl::EnsureBackBuffer), sets the viewport to width x height, draws the scene, reads
// the frame with ReadCapturePixels and releases the context. Without a reader a capture writes
// nothing.
#pragma once

#include <cstdint>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CViewport_Capture {
public:
    // Fills rgb (width x height x 3 bytes, bottom row first) with a frame of that size; false
    // when no frame could be drawn.
    using FrameReader = bool (*)(int width, int height, unsigned char* rgb);
    static void SetFrameReader(FrameReader reader);
    static FrameReader GetFrameReader();

    // Operations that need the viewport do nothing (or give -1) before it exists.
    void SetCaptureScale(float scale);
    void SetCaptureWH(int width, int height);
    int32_t GetCaptureWidth() const;
    int32_t GetCaptureHeight() const;
    void SetCaptureFile(const CZPK_String& name);
    void ResetCaptureCount() { m_iCaptureCounter = 0; }
    void Capture();
    void CaptureScreen(const CZPK_String& name);

    int32_t GetCaptureCount() const { return m_iCaptureCounter; }
    float GetCaptureScale() const { return m_fCaptureScale; }
    // The size of a capture of a W x H client area; a scale above 1 warns and is set back to 1.
    void CaptureSize(int clientWidth, int clientHeight, int* width, int* height);

private:
    int32_t m_iCaptureWidth = 0;
    int32_t m_iCaptureHeight = 0;
    int32_t m_iCaptureCounter = 0;
    float m_fCaptureScale = 1.0f;
    CZPK_String m_sCaptureFile;
};

// The one capture object of the viewport.
extern VUZ_API CViewport_Capture& ViewportCapture;

// Reads the current context's back buffer into rgb: pack alignment 1, RGB bytes, rows from the bottom.
VUZ_API void ReadCapturePixels(int width, int height, unsigned char* rgb);

// True when both files open and hold the same bytes; a difference is shown as plain text.
VUZ_API bool CompareFiles(const CZPK_String& reference, const CZPK_String& candidate);

} // namespace VUZ
