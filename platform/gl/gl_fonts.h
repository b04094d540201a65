// Stand-in for the GDI font and WGL font-list calls (CreateFontA with a face name and height,
// wglUseFontBitmapsA, wglUseFontOutlinesA with WGL_FONT_POLYGONS). The face is matched with
// fontconfig and rendered with FreeType; outlines are filled with the GLU tessellator.
#pragma once
#include <cstdint>
#include <string>

#include "platform/win/win_api.h"

namespace platform::gl {

// The metrics the outline call reports per glyph, in em units.
struct GlyphMetricsFloat {
    float blackBoxX = 0;
    float blackBoxY = 0;
    float originX = 0; // upper-left corner of the black box
    float originY = 0;
    float cellIncX = 0;
    float cellIncY = 0;
};

// What a logical font height resolves to: the FreeType pixel size and the cell height
// (ascender - descender) in pixels.
struct BitmapFontSize {
    int pixelSize = 0;
    int cellHeight = 0;
};

// With a context current: lists base .. base+255 draw codes 0-255 (Latin-1) as glBitmap
// glyphs that advance the raster position by the glyph's advance. height < 0: em height of
// |height| pixels; height > 0: cell height; 0: the size fontconfig gives the match.
// False when fontconfig or FreeType fail; the caller then deletes its lists.
PLATFORM_WIN_API bool BuildBitmapFontLists(const std::string& face, int height, uint32_t base);
// The size BuildBitmapFontLists would use; pixelSize 0 on failure.
PLATFORM_WIN_API BitmapFontSize ResolveBitmapFontSize(const std::string& face, int height);
// With a context current: lists base .. base+255 draw filled glyphs one em high and
// translate by the advance. metrics, when given, holds 256 entries.
PLATFORM_WIN_API bool BuildOutlineFontLists(const std::string& face, uint32_t base, GlyphMetricsFloat* metrics);

} // namespace platform::gl

namespace platform::test {
// Makes the font builders fail as a FreeType error would.
PLATFORM_WIN_API void FailFontLibrary(bool fail);
} // namespace platform::test
