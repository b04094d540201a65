/*
 * Checks a stroke font from its built-in table and its file loader through to drawn text. A glyph
 * is a flat list of x,y pairs in which -64,0 lifts the pen between strokes and -64,64 closes the
 * glyph. The loader cases share one font object and depend on their order, because a refused file
 * must leave the earlier glyphs in place. Drawing cases read OpenGL feedback as lines in text
 * coordinates, and the last one compares pixels. A table for the 2D predicates sits in between,
 * independent of the font.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/Renderers/tests/render_fixture.h"

using namespace VUZ;
using namespace render_test;

namespace {

std::vector<int> Values(const CFontGlyph& g)
{
    std::vector<int> v;
    for (int i = 0; i < g.m_iCount; ++i)
        v.push_back(static_cast<int>(g.m_Strokes[i]));
    return v;
}

// Builds a font file in memory: the number of fonts, the records per font, then the records font
// by font. A record of just -1 has no margins or strokes, while a count of 0 is still followed by
// its two margins.
struct FileWriter {
    std::vector<uint8_t> bytes;
    void Put(int v)
    {
        // Going through int16_t keeps the bits of a negative number, and the split puts the low
        // byte first: -64 becomes C0 FF.
        const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    // One record in the file's form: y pointing down.
    void Glyph(int left, int right, const std::vector<int>& upValues)
    {
        Put(static_cast<int>(upValues.size()));
        Put(left);
        Put(right);
        // Odd places hold y and are negated, so a test can give strokes with y up and expect the
        // same numbers back after loading. The closing -64, 64 is therefore stored as -64, -64.
        for (size_t i = 0; i < upValues.size(); ++i)
            Put(i % 2 ? -upValues[i] : upValues[i]);
    }
    std::string Save(const char* name) const
    {
        const std::string path = ::testing::TempDir() + name;
        // The stream is a temporary that ends with this statement, so the file is flushed and
        // closed before the path is handed out.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

// Line segments a glyph draws: points of a stroke less one, summed over its strokes.
size_t SegmentsOf(const CFontGlyph& g)
{
    // A run counts the points since the last pen lift and adds run - 1 segments; a single point
    // adds none. The built-in A has three runs of two points, so 1 + 1 + 1 = 3.
    size_t n = 0;
    int run = 0;
    for (int i = 0; i + 1 < g.m_iCount; i += 2) {
        if (g.m_Strokes[i] == -64.0f || g.m_Strokes[i + 1] == -64.0f) {
            n += run > 1 ? run - 1 : 0;
            run = 0;
        } else {
            ++run;
        }
    }
    return n + (run > 1 ? run - 1 : 0);
}

} // namespace

TEST(FontVectorTable, BuiltInGlyphsAndLayout)
{
    CFont_Vector f;
    EXPECT_EQ(f.GetGlyphCount(), 0);
    f.LoadFontDefault();
    ASSERT_EQ(f.GetGlyphCount(), 128);
    struct Known {
        int code, count, left, right;
        std::vector<int> values;
    };
    const Known known[] = {
        {33, 18, -5, 5, {0, 12, 0, -2, -64, 0, 0, -7, -1, -8, 0, -9, 1, -8, 0, -7, -64, 64}},
        {49, 10, -10, 10, {-4, 8, -2, 9, 1, 12, 1, -9, -64, 64}},
        {65, 18, -9, 9, {0, 12, -8, -9, -64, 0, 0, 12, 8, -9, -64, 0, -5, -2, 5, -2, -64, 64}},
        {120, 12, -8, 9, {-5, 5, 6, -9, -64, 0, 6, 5, -5, -9, -64, 64}},
        {76, 12, -8, 9, {-4, 12, -4, -9, -64, 0, -4, -9, 8, -9, -64, 64}},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.code);
        const CFontGlyph* g = f.GetGlyph(k.code);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->m_iCount, k.count);
        EXPECT_EQ(g->m_fLeft, k.left);
        EXPECT_EQ(g->m_fRight, k.right);
        EXPECT_EQ(Values(*g), k.values);
    }
    // The size the table must have: one leading value, a count for each of the 128 glyphs, then
    // two margins and the strokes for those that draw something. A glyph without strokes costs its
    // -1 alone.
    int total = 1 + 128;
    for (int c = 0; c < 128; ++c) {
        const CFontGlyph* g = f.GetGlyph(c);
        const bool none = c <= 32 || c == 34 || c == 127;
        EXPECT_EQ(g->m_iCount == -1, none) << c;
        if (none)
            continue;
        total += 2 + g->m_iCount;
        ASSERT_GE(g->m_iCount, 4) << c;
        EXPECT_EQ(g->m_iCount % 2, 0) << c;
        EXPECT_NE(g->m_Strokes[0], -64.0f) << c;
        EXPECT_NE(g->m_Strokes[1], -64.0f) << c;
        EXPECT_EQ(g->m_Strokes[g->m_iCount - 2], -64.0f) << c;
        EXPECT_EQ(g->m_Strokes[g->m_iCount - 1], 64.0f) << c;
    }
    EXPECT_EQ(total, 2879);
    EXPECT_EQ(kFontVectorDefaultCount, 2879);
    EXPECT_EQ(f.GetGlyph(128), nullptr);
    EXPECT_EQ(f.GetGlyph(-1), nullptr);
}

TEST(FontVectorFile, LoadsTheChosenFontAndRefusesBadFiles)
{
    FileWriter w;
    w.Put(2); // fonts
    w.Put(3); // records per font
    w.Put(-1);
    w.Glyph(-2, 2, {0, 0, 1, 1, -64, 64});
    w.Put(-1);
    // The second font starts here. Records differ in length, so finding it means walking the first
    // font's 1, 9 and 1 values.
    w.Put(-1);
    w.Put(0);
    w.Put(-3);
    w.Put(3);
    w.Glyph(-1, 1, {5, 6, -64, 0, 7, 8, -64, 64});
    const std::string two = w.Save("two_fonts.fnt");

    CFont_Vector f;
    f.LoadFontDefault();
    // Fonts count from 0, so 2 is already past the end. A bad index returns 2 and a file that
    // cannot be opened returns 1; both keep the 128 built-in glyphs.
    EXPECT_EQ(f.LoadFontFromFile(const_cast<char*>(two.c_str()), 2), 2);
    EXPECT_EQ(f.LoadFontFromFile(const_cast<char*>(two.c_str()), -1), 2);
    EXPECT_EQ(f.GetGlyphCount(), 128);
    EXPECT_EQ(f.LoadFontFromFile(const_cast<char*>((two + ".missing").c_str()), 0), 1);
    EXPECT_EQ(f.GetGlyphCount(), 128);

    ASSERT_EQ(f.LoadFontFromFile(const_cast<char*>(two.c_str()), 1), 0);
    ASSERT_EQ(f.GetGlyphCount(), 3);
    EXPECT_EQ(f.GetGlyph(0)->m_iCount, -1);
    EXPECT_EQ(f.GetGlyph(1)->m_iCount, 0);
    EXPECT_EQ(f.GetGlyph(1)->m_fLeft, -3.0f);
    EXPECT_EQ(Values(*f.GetGlyph(2)), (std::vector<int>{5, 6, -64, 0, 7, 8, -64, 64}));

    // Cut inside the last glyph, and an odd count: refused, the loaded glyphs stay.
    FileWriter cut = w;
    // Drops two values, the closing pair of the second font's last glyph. Font 0 is complete in
    // the cut file, yet asking for it must fail: damage in another font counts too.
    cut.bytes.resize(cut.bytes.size() - 4);
    EXPECT_EQ(f.LoadFontFromFile(const_cast<char*>(cut.Save("cut.fnt").c_str()), 0), 1);
    FileWriter odd;
    odd.Put(1);
    odd.Put(1);
    odd.Put(3);
    odd.Put(0);
    odd.Put(0);
    odd.Put(1);
    odd.Put(2);
    odd.Put(3);
    EXPECT_EQ(f.LoadFontFromFile(const_cast<char*>(odd.Save("odd.fnt").c_str()), 0), 1);
    EXPECT_EQ(f.GetGlyphCount(), 3);
    EXPECT_EQ(Values(*f.GetGlyph(2)), (std::vector<int>{5, 6, -64, 0, 7, 8, -64, 64}));
}

TEST(Predicates2D, TableOfCasesInBothForms)
{
    struct Orient {
        int a[2], b[2], c[2];
        int want;
    };
    // The sign is that of (b - a) x (c - a): c = (0, 1) gives 1 * 1 - 0 * 0 = 1, a left turn.
    // Points on one line give 0 and do not count as left.
    const Orient orient[] = {{{0, 0}, {1, 0}, {0, 1}, 1}, {{0, 0}, {1, 0}, {0, -1}, -1}, {{0, 0}, {1, 0}, {2, 0}, 0}};
    for (const Orient& o : orient) {
        EXPECT_EQ(Orientation2D(o.a, o.b, o.c), o.want);
        EXPECT_EQ(Orientation2D(o.a[0], o.a[1], o.b[0], o.b[1], o.c[0], o.c[1]), o.want);
        EXPECT_EQ(IsLeft2D(o.a, o.b, o.c), o.want == 1);
        EXPECT_EQ(IsLeft2D(o.a[0], o.a[1], o.b[0], o.b[1], o.c[0], o.c[1]), o.want == 1);
    }
    struct Cross {
        int p1[2], p2[2], q1[2], q2[2];
        bool want;
    };
    // The first pair crosses at (1, 1), inside both segments. In the second, one segment merely
    // starts on the other, and such a touch is no crossing.
    const Cross cross[] = {{{0, 0}, {2, 2}, {0, 2}, {2, 0}, true}, {{0, 0}, {2, 2}, {1, 1}, {3, 0}, false}};
    for (const Cross& c : cross) {
        EXPECT_EQ(SegmentsCross2D(c.p1, c.p2, c.q1, c.q2), c.want);
        EXPECT_EQ(SegmentsCross2D(c.p1[0], c.p1[1], c.p2[0], c.p2[1], c.q1[0], c.q1[1], c.q2[0], c.q2[1]), c.want);
    }
    struct On {
        int p[2];
        bool want;
    };
    const int a[2] = {0, 0}, b[2] = {4, 0};
    const On on[] = {{{4, 0}, true}, {{5, 0}, false}, {{2, 1}, false}};
    for (const On& o : on) {
        EXPECT_EQ(PointOnSegment2D(a, b, o.p), o.want);
        EXPECT_EQ(PointOnSegment2D(0, 0, 4, 0, o.p[0], o.p[1]), o.want);
    }
}

class FontDrawing : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        font.LoadFontDefault();
    }
    CFont_Vector font;
};

TEST_F(FontDrawing, OneLetterStrokesAndCentredText)
{
    const auto lines = Only(Capture([&] { font.PrintStringOpenGL("A", 1.0f, 0.0f, 0.0f, FONT_JUSTIFY_LEFT, nullptr); }),
                            FbPrim::LINE);
    ASSERT_EQ(lines.size(), 3u);
    // Left justification puts the glyph's left margin, -9, at the start x, so 9 is added to each
    // x: the apex 0 lands at 9, the feet -8 and 8 at 1 and 17.
    const float want[3][4] = {{9, 12, 1, -9}, {9, 12, 17, -9}, {4, -2, 14, -2}};
    for (int i = 0; i < 3; ++i) {
        ExpectAt(lines[i].v[0], want[i][0], want[i][1]);
        ExpectAt(lines[i].v[1], want[i][2], want[i][3]);
    }

    // A, space, A centred on 0: the apexes (centre lines) at -16 and 16.
    const auto centred = Only(
        Capture([&] { font.PrintStringOpenGL("A A", 1.0f, 0.0f, 0.0f, FONT_JUSTIFY_CENTRE, nullptr); }), FbPrim::LINE);
    // Each A is 18 wide and the space 14, 50 in all, so the text starts at -25 and the first apex
    // lies at -25 + 9 = -16. Index 3 opens the second A.
    ASSERT_EQ(centred.size(), 6u);
    ExpectAt(centred[0].v[0], -16.0f, 12.0f);
    ExpectAt(centred[3].v[0], 16.0f, 12.0f);
    // Codes outside the table are skipped without advance; the double quote has no width.
    const auto skipped = Only(
        Capture([&] { font.PrintStringOpenGL("\x80\"A", 1.0f, 0.0f, 0.0f, FONT_JUSTIFY_LEFT, nullptr); }),
        FbPrim::LINE);
    ASSERT_EQ(skipped.size(), 3u);
    ExpectAt(skipped[0].v[0], 9.0f, 12.0f);
}

TEST_F(FontDrawing, StrokesIntoAPointSet)
{
    CPointSet out(nullptr);
    out.Modify.AddPoint(CPoint3f(100, 100, 100), true);
    const auto drawn = Capture([&] { font.PrintStringOpenGL("1", 1.0f, 0.0f, 0.0f, FONT_JUSTIFY_LEFT, &out); });
    EXPECT_TRUE(drawn.empty());
    ASSERT_EQ(out.GetNumSec(), 1);
    const CPointSet_Section& s = out.GetSection(0);
    ASSERT_EQ(s.GetNumPts(), 4);
    // The left margin of this glyph is -10, so x grows by 10: -4, -2, 1, 1 become 6, 8, 11, 11.
    const float want[4][2] = {{6, 8}, {8, 9}, {11, 12}, {11, -9}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.get_Pts(i).x, want[i][0]);
        EXPECT_EQ(s.get_Pts(i).y, want[i][1]);
        EXPECT_EQ(s.get_Pts(i).z, 0.0f);
    }
    font.PrintStringOpenGL("A", 1.0f, 0.0f, 0.0f, FONT_JUSTIFY_LEFT, &out);
    // Three sections, not four: a call replaces what the point set held instead of adding to it.
    ASSERT_EQ(out.GetNumSec(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(out.GetSection(k).GetNumPts(), 2);

    // An empty text warns and leaves the point set alone.
    const int lines = app.Lines();
    font.PrintStringOpenGL("", 1.0f, 0.0f, 0.0f, FONT_JUSTIFY_LEFT, &out);
    EXPECT_EQ(out.GetNumSec(), 3);
    ASSERT_EQ(app.Lines(), lines + 1);
    EXPECT_NE(app.Line(lines).find("No text to display!"), std::string::npos);
}

TEST_F(FontDrawing, ParagraphAdvanceAndLongWords)
{
    EXPECT_EQ(font.PrintParagraphOpenGL("", 0.001f, -1.0f, 1.0f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(font.PrintParagraphOpenGL("fits", 0.001f, -1.0f, 1.0f, 0.5f), -0.1f);
    // A glyph W is 24 units wide: margins narrower than it (and equal to it) still move on.
    for (float width : {10.0f, 24.0f, 0.0f, -5.0f}) {
        SCOPED_TRACE(width);
        std::vector<FbPrim> drawn;
        float r = 0.0f;
        drawn = Capture([&] { r = font.PrintParagraphOpenGL("WWW", 1.0f, 0.0f, width, 0.0f); });
        // Three breaks of -0.07, one for each W, plus the closing -0.1. A margin too narrow for a
        // glyph must neither loop forever nor lose a letter, hence the segment count below.
        EXPECT_NEAR(r, -0.31f, 1e-6f);
        EXPECT_EQ(Only(drawn, FbPrim::LINE).size(), 3 * SegmentsOf(*font.GetGlyph('W')));
    }
    // Words wrap at the space before the one that overflows; the space is not drawn.
    float r = font.PrintParagraphOpenGL("AA AA AA", 1.0f, 0.0f, 50.0f, 0.0f);
    // AA takes 36, and AA, space, AA would take 36 + 14 + 36 = 86, more than 50, so there are
    // three lines and two breaks.
    EXPECT_NEAR(r, -0.07f * 2 - 0.1f, 1e-6f);
    // A long word after a short one: the short one keeps its line, the long one is split.
    r = font.PrintParagraphOpenGL("A AAAA", 1.0f, 0.0f, 40.0f, 0.0f);
    EXPECT_NEAR(r, -0.07f * 2 - 0.1f, 1e-6f);
}

namespace {

// The lit pixels of the 200 x 200 frame, one flag a pixel.
std::vector<bool> LitPixels()
{
    glFinish();
    platform::gl::SelectBackBufferForRead();
    std::vector<unsigned char> rgb(200 * 200 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 200, 200, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<bool> lit(200 * 200);
    for (std::size_t i = 0; i < lit.size(); ++i)
        lit[i] = rgb[3 * i] > 60;
    return lit;
}

} // namespace

// Names and numbers on screen: each glyph drawn after another draws every pixel it draws
// alone, whatever stroke ended the one before it (a two-point stroke, a long one).
TEST_F(FontDrawing, EveryNameGlyphDrawsAllItsStrokesAfterAnyOther)
{
    const std::string glyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._";
    constexpr float kScale = 0.01f, kX = -0.6f;
    std::string lost;
    for (const char before : {'T', '-', 'o', '1'}) {
        // Places the second glyph where the pair's own layout would: after a 1, (10 + 10) * 0.01 =
        // 0.2, which is 20 pixels on.
        const float advance = (font.GetGlyph(before)->m_fRight - font.GetGlyph(before)->m_fLeft) * kScale;
        for (const char c : glyphs) {
            // Each alone in a frame of its own, the two frames overlaid.
            UnitSquareView();
            font.PrintStringOpenGL(std::string(1, before).c_str(), kScale, kX, 0.0f, FONT_JUSTIFY_LEFT, nullptr);
            std::vector<bool> apart = LitPixels();
            UnitSquareView();
            font.PrintStringOpenGL(std::string(1, c).c_str(), kScale, kX + advance, 0.0f, FONT_JUSTIFY_LEFT, nullptr);
            const std::vector<bool> second = LitPixels();
            // Pixels lit in either frame. The exact comparison below also catches extra pixels,
            // such as a line joining the two glyphs.
            for (std::size_t i = 0; i < apart.size(); ++i)
                apart[i] = apart[i] || second[i];
            UnitSquareView();
            font.PrintStringOpenGL((std::string(1, before) + c).c_str(), kScale, kX, 0.0f, FONT_JUSTIFY_LEFT, nullptr);
            const std::vector<bool> together = LitPixels();
            if (apart != together)
                lost += std::string(" ") + before + c;
        }
    }
    EXPECT_EQ(lost, "") << "pairs drawn unlike their glyphs alone";
}
