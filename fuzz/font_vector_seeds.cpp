// Seeds of font_vector_fuzz: the built-in font written in the file's form (y pointing down), alone
// and as the second of two fonts, each behind its index byte.
#include "fuzz_support.h"

#include "VUZ/Renderers/VUZ_FontVector.h"

namespace {

void Put(std::string& s, int v)
{
    const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    s.push_back(static_cast<char>(u & 0xFF));
    s.push_back(static_cast<char>(u >> 8));
}

void PutFont(std::string& s, const VUZ::CFont_Vector& font)
{
    for (int c = 0; c < font.GetGlyphCount(); ++c) {
        const VUZ::CFontGlyph* g = font.GetGlyph(c);
        Put(s, g->m_iCount);
        if (g->m_iCount == -1)
            continue;
        Put(s, static_cast<int>(g->m_fLeft));
        Put(s, static_cast<int>(g->m_fRight));
        for (int i = 0; i < g->m_iCount; ++i)
            Put(s, static_cast<int>(i % 2 ? -g->m_Strokes[i] : g->m_Strokes[i]));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    VUZ::CFont_Vector font;
    font.LoadFontDefault();
    for (int fonts : {1, 2}) {
        std::string s(1, static_cast<char>(fonts - 1));
        Put(s, fonts);
        Put(s, font.GetGlyphCount());
        for (int f = 0; f < fonts; ++f)
            PutFont(s, font);
        vuz_fuzz::WriteSeed(argv[1], "fonts" + std::to_string(fonts), s);
    }
    return 0;
}
