// The stroke-font file (CFont_Vector::LoadFontFromFile). The first byte picks the font index.
// Promise: no crash or hang; a heap peak within a small multiple of the input; the result is 0, 1
// or 2; a refused file leaves the loaded glyphs as they were; a loaded one holds only records of
// count -1 or an even count with as many values.
#include "fuzz_support.h"

#include "VUZ/Renderers/VUZ_FontVector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (!vuz_fuzz::Start(size, 1))
        return 0;
    const int index = static_cast<int8_t>(data[0]) % 4;
    const char* path = vuz_fuzz::InputFile("font", data + 1, size - 1);
    VUZ::CFont_Vector font;
    font.LoadFontDefault();
    int result;
    {
        vuz_fuzz::Budget budget(size);
        result = font.LoadFontFromFile(const_cast<char*>(path), index);
    }
    vuz_fuzz::Require(result >= 0 && result <= 2, "the result is 0, 1 or 2");
    if (result != 0) {
        vuz_fuzz::Require(font.GetGlyphCount() == 128 && font.GetGlyph('A')->m_iCount == 18,
                          "a refused file leaves the glyphs");
        return 0;
    }
    for (int c = 0; c < font.GetGlyphCount(); ++c) {
        const VUZ::CFontGlyph* g = font.GetGlyph(c);
        vuz_fuzz::Require(g->m_iCount == -1 || (g->m_iCount >= 0 && g->m_iCount % 2 == 0), "counts are -1 or even");
        if (g->m_iCount > 0)
            vuz_fuzz::Require(g->m_Strokes.Count() == g->m_iCount, "as many values as the count");
    }
    return 0;
}
