// Immediate-mode drawing helpers of the viewport, the renderers and the interactive operations.
// CIn3DSpace draws in the current model-view transform (or at the screen position of a world
// point); COnScreen draws in view coordinates with an identity model-view matrix. Every member
// needs the viewport's rendering context current on the calling thread.
#pragma once

#include <cstdint>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CMatrix4;
class CZPK_Points;

// 2 pi, pi and pi / 180, set when the library loads.
extern VUZ_API const double VUZ_2PI;
extern VUZ_API const double VUZ_PI;
extern VUZ_API const double VUZ_DEG2RAD;

// The raster alphabet: codes 32-126, 13 rows of 8 pixels each, bottom row first.
extern VUZ_API const uint8_t kRasterAlphabet[95][13];

// Display lists of a system font's glyphs (codes 0-255 at base + code), made for one call.
class VUZ_API CFont_Bitmap {
public:
    // An empty name makes no lists. Height of the logical font: trunc(-12 * factor).
    CFont_Bitmap(const CZPK_String& face, double factor);
    ~CFont_Bitmap();
    CFont_Bitmap(const CFont_Bitmap&) = delete;
    CFont_Bitmap& operator=(const CFont_Bitmap&) = delete;
    unsigned int GetBase() const { return m_uiBase; }
    static int LogicalHeight(double factor);

protected:
    CFont_Bitmap() = default;
    unsigned int m_uiBase = 0;
};

// The same with filled outlines one em high (logical height -12 whatever the size).
class VUZ_API CFont_Outline : public CFont_Bitmap {
public:
    explicit CFont_Outline(const CZPK_String& face);
};

class VUZ_API CDrawingExt {
public:
    static void SetColour(float r, float g, float b);
    static void SetLineWidth(float w);

    class VUZ_API CIn3DSpace {
    public:
        static void DrawLine(CPoint3f a, CPoint3f b);
        static void DrawLine2D(CPoint3f p, double dx, double dy);
        static void DrawTextA(const CZPK_String& text, CPoint3f p, double dx, double dy);
        static void DrawCircle2D(CPoint3f p, double r, int n);
        static void DrawPrincipalAxis(const CMatrix4& m);
        static void DrawSnagLine(const CPoint3f& a, const CPoint3f& b);
        static void DrawBox(CPoint3f a, CPoint3f b);
        static void DrawOrigin(double zoom);
        static void DrawSnapGrid(double zoom, double aspect, CPoint3f pan, CZPK_Points& points);
        static void DrawCircle(CPoint3f centre, CPoint3f axis, CPoint3f reference, float r, int n);
        static void DrawCylinder(CPoint3f a, CPoint3f b, CPoint3f reference, float r, int n, bool solid);
        static void DrawRotationSphere();

        // The zoom of the last grid drawing (0 when none); the list is refilled only when it changes.
        static double GetSnapGridKey();
        static void ResetSnapGridKey();
    };

    class VUZ_API COnScreen {
    public:
        static void DrawClippingPlanes(double zoom, double aspect);
        static void DrawPointOnScreen(float x, float y, bool aspect);
        static void DrawLineOnScreen(float x1, float y1, float x2, float y2, bool aspect);
        static void DrawRectOnScreen(float x, float y, float w, float h, bool aspect);
        static void DrawEllipseOnScreen(float cx, float cy, double rx, double ry, double angle, int n, bool aspect);
        static void DrawCircularArcOnScreen(float cx, float cy, double r, double start, double sweep, int n,
                                            bool aspect);
        static void DrawCircleOnScreen(float cx, float cy, double r, int n, bool aspect);
        static void DrawRoundedRectOnScreen(float x, float y, float w, float h, float r, bool aspect);
        static void DrawTextUsingFontBitmap(float x, float y, float size, const CZPK_String& text,
                                            const CZPK_String& font, bool aspect);
        static void DrawTextUsingFont(float x, float y, float size, const CZPK_String& text, const CZPK_String& font,
                                      bool aspect);
    };
};

} // namespace VUZ
