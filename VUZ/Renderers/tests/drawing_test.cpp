/*
 * Checks the drawing helpers by capturing the primitives they send to OpenGL and comparing counts,
 * positions and colours. Capture runs a drawing call and Only keeps one kind of primitive; Strip
 * then turns line segments into an outline that is easy to compare. Several tests depend on state
 * outside the call, such as the snap grid key, the client size or the GL stacks, and set or read
 * it explicitly. Expected geometry is either worked out by hand or built with the same library
 * routine the helper is compared against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Renderers/VUZ_DrawingExt.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/Renderers/tests/render_fixture.h"
#include "VUZ/Types/VUZ_Matrix4.h"

using namespace VUZ;
using namespace render_test;
using D3 = CDrawingExt::CIn3DSpace;
using DS = CDrawingExt::COnScreen;

namespace {

// The vertices of consecutive line segments as one strip (each segment's end is the next start).
std::vector<std::pair<float, float>> Strip(const std::vector<FbPrim>& lines)
{
    // Only the first segment adds its start, so 4 segments give 5 points and no segments give an
    // empty list. The starts of later segments are not compared with the previous end.
    std::vector<std::pair<float, float>> v;
    for (const FbPrim& l : lines) {
        if (v.empty())
            v.emplace_back(l.v[0].x, l.v[0].y);
        v.emplace_back(l.v[1].x, l.v[1].y);
    }
    return v;
}

} // namespace

using Drawing = RenderFixture;

TEST_F(Drawing, AngleConstantsAndRasterAlphabet)
{
    // Exact comparison works because both sides scale the same atan value by a power of two, which
    // does not round.
    EXPECT_EQ(VUZ_2PI, 8.0 * std::atan(1.0));
    EXPECT_EQ(VUZ_PI, 4.0 * std::atan(1.0));
    EXPECT_EQ(VUZ_DEG2RAD, VUZ_PI / 180.0);
    const uint8_t space[13] = {};
    const uint8_t bang[13] = {0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
    const uint8_t A[13] = {0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xff, 0xc3, 0xc3, 0xc3, 0x66, 0x3c, 0x18};
    const uint8_t g[13] = {0x7e, 0xc3, 0x03, 0x03, 0x7f, 0xc3, 0xc3, 0xc3, 0x7e, 0x00, 0x00, 0x00, 0x00};
    // The table starts at character code 32, so a glyph's index is its code minus 32: 'A' is 65
    // and sits at entry 33.
    EXPECT_EQ(0, std::memcmp(kRasterAlphabet[0], space, 13));
    EXPECT_EQ(0, std::memcmp(kRasterAlphabet['!' - 32], bang, 13));
    EXPECT_EQ(0, std::memcmp(kRasterAlphabet['A' - 32], A, 13));
    EXPECT_EQ(0, std::memcmp(kRasterAlphabet['g' - 32], g, 13));

    // Raster text advances 10 pixels a character, unknown codes included.
    glRasterPos2f(0, 0);
    const auto bitmaps = Only(Capture([] { D3::DrawTextA("a\tb", CPoint3f(0, 0, 0), 0.0, 0.0); }), FbPrim::BITMAP);
    ASSERT_EQ(bitmaps.size(), 3u);
    // From the first to the third character are two advances, 2 x 10 = 20 pixels, so the tab in
    // the middle has to advance like a letter.
    EXPECT_NEAR(bitmaps[2].v[0].x - bitmaps[0].v[0].x, 20.0f, 1e-3f);
}

TEST_F(Drawing, SnapGridScaleSpacingAndList)
{
    CZPK_Points points;
    // The grid remembers the zoom its list was filled for across calls; the reset makes this test
    // independent of earlier drawing.
    D3::ResetSnapGridKey();
    auto pts = Only(Capture([&] { D3::DrawSnapGrid(4.0, 1.0, CPoint3f(0, 0, 0), points); }), FbPrim::POINT);
    // s = 2, g = 0.025, n = 12: 24 x 24 points from -0.3.
    ASSERT_EQ(pts.size(), 576u);
    ASSERT_EQ(points.Count(), 576);
    // The window starts at -12 x 0.025 = -0.3. The second entry differs from the first by one step
    // in y, so y runs fastest in the list.
    EXPECT_FLOAT_EQ(points[0].x, -0.3f);
    EXPECT_FLOAT_EQ(points[1].y, -0.275f);
    EXPECT_EQ(D3::GetSnapGridKey(), 4.0);

    // The same zoom with another pan draws a shifted window and keeps the list.
    pts = Only(Capture([&] { D3::DrawSnapGrid(4.0, 1.0, CPoint3f(0.05f, 0, 0), points); }), FbPrim::POINT);
    ASSERT_EQ(pts.size(), 576u);
    // The pan of 0.05 is two grid steps, which moves the drawn window to -0.35, while the list,
    // filled at the same zoom, still starts at -0.3.
    EXPECT_NEAR(pts[0].v[0].x, -0.3f - 2 * 0.025f, 1e-5f);
    EXPECT_FLOAT_EQ(points[0].x, -0.3f);

    D3::ResetSnapGridKey();
    Capture([&] { D3::DrawSnapGrid(1.0, 1.0, CPoint3f(0, 0, 0), points); });
    // At zoom 1 there are 50 x 50 points. The 49 steps from -1.25 to 1.2 make the spacing 2.45 /
    // 49 = 0.05.
    ASSERT_EQ(points.Count(), 2500);
    EXPECT_FLOAT_EQ(points[0].x, -1.25f);
    EXPECT_FLOAT_EQ(points[2499].x, 1.2f);
}

TEST_F(Drawing, SnapGridWithoutAUsableZoomDrawsNothing)
{
    // Each of these sent the scale search into an endless loop.
    const double inf = std::numeric_limits<double>::infinity();
    // Besides zero, negative and non-finite values, two finite zooms of extreme size are covered.
    // The last two cases keep a good zoom of 4 and spoil only the aspect, so the zoom alone cannot
    // tell them from the valid call.
    const struct {
        double zoom, aspect;
    } cases[] = {{0.0, 1.0},   {-2.0, 1.0},   {inf, 1.0}, {std::nan(""), 1.0},
                 {1e300, 1.0}, {1e-300, 1.0}, {4.0, 0.0}, {4.0, inf}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        CZPK_Points points;
        points.PushBack(CPoint3f(1, 2, 3));
        D3::ResetSnapGridKey();
        // A valid grid is drawn first so that a filled list and a remembered zoom are there for
        // the bad call to clear.
        Capture([&] { D3::DrawSnapGrid(4.0, 1.0, CPoint3f(0, 0, 0), points); });
        EXPECT_TRUE(Only(Capture([&] { D3::DrawSnapGrid(c.zoom, c.aspect, CPoint3f(0, 0, 0), points); }), FbPrim::POINT)
                        .empty());
        EXPECT_EQ(points.Count(), 0);
        // The next usable zoom fills the list again, even the one drawn before.
        Capture([&] { D3::DrawSnapGrid(4.0, 1.0, CPoint3f(0, 0, 0), points); });
        // This zoom equals the one used before the bad call. Had its key survived, the list would
        // count as up to date and stay empty.
        EXPECT_EQ(points.Count(), 576);
    }
}

TEST_F(Drawing, ClippingPlanesLabelTheCircleDiameter)
{
    const auto all = Only(Capture([] { DS::DrawClippingPlanes(2.0, 1.0); }), FbPrim::LINE);
    CFont_Vector font;
    font.LoadFontDefault();
    // The expected label is drawn with the vector font itself, so the test does not depend on how
    // many strokes the glyphs have.
    const auto label = Only(Capture([&] {
                                font.PrintStringOpenGL("Circle Dia. 0.500", 0.0012f, -0.95f, 0.03f, FONT_JUSTIFY_LEFT,
                                                       nullptr);
                            }),
                            FbPrim::LINE);
    // The label comes first, followed by two lines and then 72 segments; the index arithmetic
    // below relies on this order.
    ASSERT_EQ(all.size(), label.size() + 2 + 72);
    for (size_t i = 0; i < label.size(); ++i) {
        ExpectAt(all[i].v[0], label[i].v[0].x, label[i].v[0].y, 1e-5f);
        ExpectAt(all[i].v[1], label[i].v[1].x, label[i].v[1].y, 1e-5f);
    }
    // The first of the 72 segments starts on the x axis at 0.5.
    ExpectAt(all[label.size() + 2].v[0], 0.5f, 0.0f, 1e-5f);
}

TEST_F(Drawing, OnScreenAspectCorrection)
{
    // Each call captures afresh, so the same rectangle is drawn again under the client size set
    // just before it.
    auto rect = [] { return Strip(Only(Capture([] { DS::DrawRectOnScreen(0, 0, 1, 1, true); }), FbPrim::LINE)); };
    using V = std::vector<std::pair<float, float>>;
    SetClientSize(200, 100);
    // With correction on, the longer side is stretched: 200 x 100 doubles x, 100 x 200 doubles y,
    // and a square window changes nothing.
    EXPECT_EQ(rect(), (V{{0, 0}, {0, 1}, {2, 1}, {2, 0}, {0, 0}}));
    SetClientSize(100, 200);
    EXPECT_EQ(rect(), (V{{0, 0}, {0, 2}, {1, 2}, {1, 0}, {0, 0}}));
    SetClientSize(200, 200);
    EXPECT_EQ(rect(), (V{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    SetClientSize(200, 100);
    // The same wide window with correction off keeps the unit square, which shows that the flag
    // and not the window size causes the stretch.
    EXPECT_EQ(Strip(Only(Capture([] { DS::DrawRectOnScreen(0, 0, 1, 1, false); }), FbPrim::LINE)),
              (V{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    SetClientSize(200, 200);

    // A rounded rectangle of radius 0: 88 vertices, the plain outline with repeated corners.
    const V round = Strip(Only(Capture([] { DS::DrawRoundedRectOnScreen(0, 0, 2, 1, 0, false); }), FbPrim::LINE));
    ASSERT_EQ(round.size(), 88u);
    // Only a vertex that differs from the last kept one by more than 1e-5 in x or y is kept, so
    // the repeated corners collapse and five points remain: four corners and the return to the
    // start.
    V corners;
    for (const auto& p : round)
        if (corners.empty() || std::abs(corners.back().first - p.first) > 1e-5f ||
            std::abs(corners.back().second - p.second) > 1e-5f)
            corners.push_back(p);
    ASSERT_EQ(corners.size(), 5u);
    const float want[5][2] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(corners[i].first, want[i][0], 1e-5f) << i;
        EXPECT_NEAR(corners[i].second, want[i][1], 1e-5f) << i;
    }

    // Arcs and circles with too few steps draw nothing.
    EXPECT_TRUE(Capture([] { DS::DrawCircleOnScreen(0, 0, 1, 0, false); }).empty());
    // The 8 steps give 8 segments.
    EXPECT_EQ(Only(Capture([] { DS::DrawCircleOnScreen(0, 0, 1, 8, false); }), FbPrim::LINE).size(), 8u);
}

TEST_F(Drawing, CylinderGenerators)
{
    const CPoint3f a(0, 0, 0), b(0, 0, 2), ref(1, 0, 0);
    const auto lines = Only(Capture([&] { D3::DrawCylinder(a, b, ref, 1.0f, 4, false); }), FbPrim::LINE);
    // Two rings of 180 segments come first and the 4 generators last, which is why the generators
    // are read from index 360 on.
    ASSERT_EQ(lines.size(), 180u + 180u + 4u);
    // A separately built circle of 180 points serves as the reference for where the generators
    // stand.
    CPointSet ring(nullptr);
    ring.Create.PitchCircleDiameter(a, CPoint3f(0, 0, 1), ref, 1.0, 180, VUZ_2PI);
    // Four generators spread over 180 ring points stand 180 / 4 = 45 points apart.
    const int at[4] = {0, 45, 90, 135};
    for (int k = 0; k < 4; ++k) {
        const FbPrim& g = lines[360 + k];
        ExpectAt(g.v[0], ring.GetSection(0).get_Pts(at[k]).x, ring.GetSection(0).get_Pts(at[k]).y, 1e-4f);
        // The axis runs along z, so both ends of a generator have the same x and y and are
        // compared with the same ring point.
        ExpectAt(g.v[1], ring.GetSection(0).get_Pts(at[k]).x, ring.GetSection(0).get_Pts(at[k]).y, 1e-4f);
    }
    // n is clamped to 1 ... 180.
    EXPECT_EQ(Only(Capture([&] { D3::DrawCylinder(a, b, ref, 1.0f, 500, false); }), FbPrim::LINE).size(), 540u);
    EXPECT_EQ(Only(Capture([&] { D3::DrawCylinder(a, b, ref, 1.0f, 0, false); }), FbPrim::LINE).size(), 361u);
}

TEST_F(Drawing, BitmapTextWithoutFontOrTextLeavesTheStacks)
{
    // The depths are read before and after the calls. A push left without its pop on an early
    // return would show up as a difference.
    GLint model0 = 0, attrib0 = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &model0);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attrib0);
    EXPECT_TRUE(Capture([] { DS::DrawTextUsingFontBitmap(0, 0, 0.015f, "text", "", false); }).empty());
    EXPECT_TRUE(Capture([] { DS::DrawTextUsingFontBitmap(0, 0, 0.015f, "", "DejaVu Sans", false); }).empty());
    EXPECT_TRUE(Capture([] { DS::DrawTextUsingFont(0, 0, 0.015f, "", "", false); }).empty());
    GLint model = 0, attrib = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &model);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &attrib);
    EXPECT_EQ(model, model0);
    EXPECT_EQ(attrib, attrib0);
    EXPECT_EQ(CFont_Bitmap::LogicalHeight(0.015 * 55.5556), -10);
}

TEST_F(Drawing, PrincipalAxisAndOrigin)
{
    CMatrix4 m;
    // Row 3 holds the translation, so the axes should start at x = 1. The first one ends at 1.2,
    // which fixes its length at 0.2.
    m.m[3][0] = 1.0; // translation row
    const auto axes = Only(Capture([&] { D3::DrawPrincipalAxis(m); }), FbPrim::LINE);
    ASSERT_EQ(axes.size(), 3u);
    ExpectAt(axes[0].v[0], 1.0f, 0.0f);
    ExpectAt(axes[0].v[1], 1.2f, 0.0f);
    // Colour follows axis order: red, green, blue.
    ExpectColour(axes[0].v[0], 1, 0, 0);
    ExpectColour(axes[1].v[1], 0, 1, 0);
    ExpectColour(axes[2].v[1], 0, 0, 1);
    GLfloat width = 0;
    // Reads the width left behind by the call, since later lines would be drawn with it.
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 1.0f);

    const auto origin = Only(Capture([] { D3::DrawOrigin(2.0); }), FbPrim::LINE);
    ASSERT_EQ(origin.size(), 3u);
    ExpectAt(origin[0].v[1], 0.1f, 0.0f);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
}
