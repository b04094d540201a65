// Stand-in for the Win32 painting and GDI calls the shell uses (BeginPaint, EndPaint,
// InvalidateRect, GetDC, ReleaseDC, CreateFontA, CreateSolidBrush, SetBkColor, SetTextColor,
// FillRect, TextOutA, SelectObject, DeleteObject, the palette calls, StretchDIBits) and the
// rubber band of the window framework (CRectTracker). Headless: nothing is shown; a device
// context records what is drawn on its window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_api.h"
#include "platform/win/win_window.h"

namespace platform::gdi {

using platform::win::RECT;

struct DrawOp {
    enum Kind { Fill, Text, Frame };
    Kind kind = Fill;
    RECT rect;           // Fill, Frame
    uint32_t colour = 0; // Fill: the brush colour
    int x = 0;           // Text
    int y = 0;
    std::string text;
    uint32_t fg = 0;     // Text: text colour
    uint32_t bg = 0;     // Text: background colour
    bool dotted = false; // Frame
};
using DrawOps = std::vector<DrawOp>;

} // namespace platform::gdi

namespace platform::win {

struct HDC__;
using HDC = HDC__*;
using HGDIOBJ = void*;
using HFONT = void*;
using HPALETTE = void*;
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    bool fErase = false;
    RECT rcPaint;
};

// Marks the window for one WM_PAINT (the rectangle is not kept: the whole client area).
PLATFORM_WIN_API bool InvalidateRect(HWND window, const RECT* rect, bool erase);
// Validates the window, clears its recorded drawing and gives a context that records.
PLATFORM_WIN_API HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
PLATFORM_WIN_API bool EndPaint(HWND window, const PAINTSTRUCT* paint);
// A context that adds to the window's recorded drawing.
PLATFORM_WIN_API HDC GetDC(HWND window);
PLATFORM_WIN_API int ReleaseDC(HWND window, HDC dc);
// The window of a live context; null for a released or unknown one.
PLATFORM_WIN_API HWND WindowFromDC(HDC dc);

PLATFORM_WIN_API HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, uint32_t italic,
                                   uint32_t underline, uint32_t strikeOut, uint32_t charSet, uint32_t outPrecision,
                                   uint32_t clipPrecision, uint32_t quality, uint32_t pitchAndFamily, const char* face);
PLATFORM_WIN_API HBRUSH CreateSolidBrush(COLORREF colour);
PLATFORM_WIN_API bool DeleteObject(HGDIOBJ object);
// Returns the object of the same kind selected before (null on failure).
PLATFORM_WIN_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Return the colour before, CLR_INVALID for a bad context.
PLATFORM_WIN_API COLORREF SetBkColor(HDC dc, COLORREF colour);
PLATFORM_WIN_API COLORREF SetTextColor(HDC dc, COLORREF colour);
PLATFORM_WIN_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
PLATFORM_WIN_API bool TextOutA(HDC dc, int x, int y, const char* text, int length);

// Palettes do nothing on a true-colour display.
PLATFORM_WIN_API HPALETTE SelectPalette(HDC dc, HPALETTE palette, bool background);
PLATFORM_WIN_API unsigned RealizePalette(HDC dc);

// Copies nothing headless; returns the number of lines (the source height).
PLATFORM_WIN_API int StretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                                   int srcHeight, const void* bits, const void* info, uint32_t usage, uint32_t rop);

// The rubber band: a rectangle drawn dotted or solid on a window; drawing records a frame.
class PLATFORM_WIN_API CRectTracker {
public:
    enum StyleFlags { solidLine = 1, dottedLine = 2 };
    CRectTracker() = default;
    CRectTracker(const RECT& rect, int style) : m_rect(rect), m_nStyle(style) {}
    RECT m_rect;
    int m_nStyle = dottedLine;
    void Draw(HDC dc) const;
    // Draws a tracking rectangle on the window's context.
    void DrawTrackerRect(const RECT* rect, HWND clipTo, HDC dc, HWND window) const;
};

} // namespace platform::win
