// Stroke font: glyphs as pen strokes in font units, drawn as OpenGL line strips at any scale or
// collected into a point set (one section per stroke); and the integer 2-D segment predicates.
#pragma once

#include <cstdint>
#include <memory>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CPointSet;

enum EFont_Justify : int32_t { FONT_JUSTIFY_LEFT = 0, FONT_JUSTIFY_CENTRE = 1, FONT_JUSTIFY_RIGHT = 2 };

// The built-in table: the slot count, then per code the value count (-1: no glyph) and, for a
// glyph, left, right and its (x, y) values.
extern VUZ_API const int16_t kFontVectorDefault[];
extern VUZ_API const int kFontVectorDefaultCount;

// One code's glyph: (x, y) pairs, (-64, 0) lifts the pen and (-64, 64) ends the glyph.
struct VUZ_API CFontGlyph {
    int16_t m_iCount = -1;
    float m_fLeft = 0.0f;
    float m_fRight = 0.0f;
    CZPK_Array<float> m_Strokes;
};

class VUZ_API CFont_Vector {
public:
    CFont_Vector() = default;
    ~CFont_Vector() = default;
    CFont_Vector(const CFont_Vector&) = delete;
    CFont_Vector& operator=(const CFont_Vector&) = delete;

    void LoadFontDefault();
    // 0 loaded; 1 the file cannot be opened or holds fewer values than its counts announce (or an
    // odd count); 2 the index is negative or not below the file's font count. On 1 and 2 the
    // glyphs stay as they were.
    int LoadFontFromFile(const char* path, int fontIndex);
    // The same on bytes in memory.
    int LoadFontFromBuffer(const uint8_t* data, size_t size, int fontIndex);

    void PrintCharOpenGL(int code, float scale, float x, float y, CPointSet* out);
    void PrintStringOpenGL(const CZPK_String& text, float scale, float x, float y, EFont_Justify justify,
                           CPointSet* out);
    float PrintParagraphOpenGL(const char* text, float scale, float left, float right, float top);

    int GetGlyphCount() const { return m_iCount; }
    // Null for a code outside the table.
    const CFontGlyph* GetGlyph(int code) const;

private:
    // right - left of the code's glyph; 0 without one.
    float Advance(int code) const;

    int m_iCount = 0;
    std::unique_ptr<CFontGlyph[]> m_pGlyphs;
};

} // namespace VUZ
