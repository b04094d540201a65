/*
 * Draws lines, circles, boxes, cylinders, a snap grid and text with immediate-mode OpenGL, either
 * in the model's space or flat on the window. Callers need a current context. Window drawing
 * mostly runs inside OnScreen, which swaps in an identity model-view and restores the saved state,
 * while AtScreenPoint anchors flat drawing at a projected model point. Several model-space members
 * change lighting, line width or colour and leave them changed, so the order of calls matters to
 * what is drawn next. The snap grid also keeps the zoom of its last drawing between calls.
 */
#include "VUZ/Renderers/VUZ_DrawingExt.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/gl/gl_fonts.h"

namespace VUZ {

// atan(1) is a quarter of pi, so 8 times it is a full turn and 4 times it a half. VUZ_DEG2RAD is
// computed from VUZ_PI and must stay below it.
const double VUZ_2PI = 8.0 * std::atan(1.0);
const double VUZ_PI = 4.0 * std::atan(1.0);
const double VUZ_DEG2RAD = VUZ_PI / 180.0;

// One row per character code from 32 to 126, found at code - 32, so code 65 is row 33. Each of the
// 13 bytes is a line of eight pixels, and glBitmap takes the bottom line first. The row order and
// the range test in DrawTextA must change together.
const uint8_t kRasterAlphabet[95][13] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 32
    {0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}, // 33
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x36, 0x36, 0x36}, // 34
    {0x00, 0x00, 0x00, 0x66, 0x66, 0xff, 0x66, 0x66, 0xff, 0x66, 0x66, 0x00, 0x00}, // 35
    {0x00, 0x00, 0x18, 0x7e, 0xff, 0x1b, 0x1f, 0x7e, 0xf8, 0xd8, 0xff, 0x7e, 0x18}, // 36
    {0x00, 0x00, 0x0e, 0x1b, 0xdb, 0x6e, 0x30, 0x18, 0x0c, 0x76, 0xdb, 0xd8, 0x70}, // 37
    {0x00, 0x00, 0x7f, 0xc6, 0xcf, 0xd8, 0x70, 0x70, 0xd8, 0xcc, 0xcc, 0x6c, 0x38}, // 38
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x1c, 0x0c, 0x0e}, // 39
    {0x00, 0x00, 0x0c, 0x18, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x18, 0x0c}, // 40
    {0x00, 0x00, 0x30, 0x18, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x18, 0x30}, // 41
    {0x00, 0x00, 0x00, 0x00, 0x99, 0x5a, 0x3c, 0xff, 0x3c, 0x5a, 0x99, 0x00, 0x00}, // 42
    {0x00, 0x00, 0x00, 0x18, 0x18, 0x18, 0xff, 0xff, 0x18, 0x18, 0x18, 0x00, 0x00}, // 43
    {0x00, 0x00, 0x30, 0x18, 0x1c, 0x1c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 44
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00}, // 45
    {0x00, 0x00, 0x00, 0x38, 0x38, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 46
    {0x00, 0x60, 0x60, 0x30, 0x30, 0x18, 0x18, 0x0c, 0x0c, 0x06, 0x06, 0x03, 0x03}, // 47
    {0x00, 0x00, 0x3c, 0x66, 0xc3, 0xe3, 0xf3, 0xdb, 0xcf, 0xc7, 0xc3, 0x66, 0x3c}, // 48
    {0x00, 0x00, 0x7e, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x78, 0x38, 0x18}, // 49
    {0x00, 0x00, 0xff, 0xc0, 0xc0, 0x60, 0x30, 0x18, 0x0c, 0x06, 0x03, 0xe7, 0x7e}, // 50
    {0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x07, 0x7e, 0x07, 0x03, 0x03, 0xe7, 0x7e}, // 51
    {0x00, 0x00, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0xff, 0xcc, 0x6c, 0x3c, 0x1c, 0x0c}, // 52
    {0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x07, 0xfe, 0xc0, 0xc0, 0xc0, 0xc0, 0xff}, // 53
    {0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xc7, 0xfe, 0xc0, 0xc0, 0xc0, 0xe7, 0x7e}, // 54
    {0x00, 0x00, 0x30, 0x30, 0x30, 0x30, 0x18, 0x0c, 0x06, 0x03, 0x03, 0x03, 0xff}, // 55
    {0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xe7, 0x7e, 0xe7, 0xc3, 0xc3, 0xe7, 0x7e}, // 56
    {0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x03, 0x7f, 0xe7, 0xc3, 0xc3, 0xe7, 0x7e}, // 57
    {0x00, 0x00, 0x00, 0x38, 0x38, 0x00, 0x00, 0x38, 0x38, 0x00, 0x00, 0x00, 0x00}, // 58
    {0x00, 0x00, 0x30, 0x18, 0x1c, 0x1c, 0x00, 0x00, 0x1c, 0x1c, 0x00, 0x00, 0x00}, // 59
    {0x00, 0x00, 0x06, 0x0c, 0x18, 0x30, 0x60, 0xc0, 0x60, 0x30, 0x18, 0x0c, 0x06}, // 60
    {0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00}, // 61
    {0x00, 0x00, 0x60, 0x30, 0x18, 0x0c, 0x06, 0x03, 0x06, 0x0c, 0x18, 0x30, 0x60}, // 62
    {0x00, 0x00, 0x18, 0x00, 0x00, 0x18, 0x18, 0x0c, 0x06, 0x03, 0xc3, 0xc3, 0x7e}, // 63
    {0x00, 0x00, 0x3f, 0x60, 0xcf, 0xdb, 0xd3, 0xdd, 0xc3, 0x7e, 0x00, 0x00, 0x00}, // 64
    {0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xff, 0xc3, 0xc3, 0xc3, 0x66, 0x3c, 0x18}, // 65
    {0x00, 0x00, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe}, // 66
    {0x00, 0x00, 0x7e, 0xe7, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xe7, 0x7e}, // 67
    {0x00, 0x00, 0xfc, 0xce, 0xc7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc7, 0xce, 0xfc}, // 68
    {0x00, 0x00, 0xff, 0xc0, 0xc0, 0xc0, 0xc0, 0xfc, 0xc0, 0xc0, 0xc0, 0xc0, 0xff}, // 69
    {0x00, 0x00, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xfc, 0xc0, 0xc0, 0xc0, 0xff}, // 70
    {0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xcf, 0xc0, 0xc0, 0xc0, 0xc0, 0xe7, 0x7e}, // 71
    {0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xff, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3}, // 72
    {0x00, 0x00, 0x7e, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x7e}, // 73
    {0x00, 0x00, 0x7c, 0xee, 0xc6, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06}, // 74
    {0x00, 0x00, 0xc3, 0xc6, 0xcc, 0xd8, 0xf0, 0xe0, 0xf0, 0xd8, 0xcc, 0xc6, 0xc3}, // 75
    {0x00, 0x00, 0xff, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0}, // 76
    {0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xdb, 0xff, 0xff, 0xe7, 0xc3}, // 77
    {0x00, 0x00, 0xc7, 0xc7, 0xcf, 0xcf, 0xdf, 0xdb, 0xfb, 0xf3, 0xf3, 0xe3, 0xe3}, // 78
    {0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xe7, 0x7e}, // 79
    {0x00, 0x00, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe}, // 80
    {0x00, 0x00, 0x3f, 0x6e, 0xdf, 0xdb, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0x66, 0x3c}, // 81
    {0x00, 0x00, 0xc3, 0xc6, 0xcc, 0xd8, 0xf0, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe}, // 82
    {0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x07, 0x7e, 0xe0, 0xc0, 0xc0, 0xe7, 0x7e}, // 83
    {0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0xff}, // 84
    {0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3}, // 85
    {0x00, 0x00, 0x18, 0x3c, 0x3c, 0x66, 0x66, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3}, // 86
    {0x00, 0x00, 0xc3, 0xe7, 0xff, 0xff, 0xdb, 0xdb, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3}, // 87
    {0x00, 0x00, 0xc3, 0x66, 0x66, 0x3c, 0x3c, 0x18, 0x3c, 0x3c, 0x66, 0x66, 0xc3}, // 88
    {0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3c, 0x3c, 0x66, 0x66, 0xc3}, // 89
    {0x00, 0x00, 0xff, 0xc0, 0xc0, 0x60, 0x30, 0x7e, 0x0c, 0x06, 0x03, 0x03, 0xff}, // 90
    {0x00, 0x00, 0x3c, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x3c}, // 91
    {0x00, 0x03, 0x03, 0x06, 0x06, 0x0c, 0x0c, 0x18, 0x18, 0x30, 0x30, 0x60, 0x60}, // 92
    {0x00, 0x00, 0x3c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x3c}, // 93
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc3, 0x66, 0x3c, 0x18}, // 94
    {0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // 95
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x38, 0x30, 0x70}, // 96
    {0x00, 0x00, 0x7f, 0xc3, 0xc3, 0x7f, 0x03, 0xc3, 0x7e, 0x00, 0x00, 0x00, 0x00}, // 97
    {0x00, 0x00, 0xfe, 0xc3, 0xc3, 0xc3, 0xc3, 0xfe, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0}, // 98
    {0x00, 0x00, 0x7e, 0xc3, 0xc0, 0xc0, 0xc0, 0xc3, 0x7e, 0x00, 0x00, 0x00, 0x00}, // 99
    {0x00, 0x00, 0x7f, 0xc3, 0xc3, 0xc3, 0xc3, 0x7f, 0x03, 0x03, 0x03, 0x03, 0x03}, // 100
    {0x00, 0x00, 0x7f, 0xc0, 0xc0, 0xfe, 0xc3, 0xc3, 0x7e, 0x00, 0x00, 0x00, 0x00}, // 101
    {0x00, 0x00, 0x30, 0x30, 0x30, 0x30, 0x30, 0xfc, 0x30, 0x30, 0x30, 0x33, 0x1e}, // 102
    {0x7e, 0xc3, 0x03, 0x03, 0x7f, 0xc3, 0xc3, 0xc3, 0x7e, 0x00, 0x00, 0x00, 0x00}, // 103
    {0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xfe, 0xc0, 0xc0, 0xc0, 0xc0}, // 104
    {0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x00, 0x00, 0x18, 0x00}, // 105
    {0x38, 0x6c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x0c, 0x00, 0x00, 0x0c, 0x00}, // 106
    {0x00, 0x00, 0xc6, 0xcc, 0xf8, 0xf0, 0xd8, 0xcc, 0xc6, 0xc0, 0xc0, 0xc0, 0xc0}, // 107
    {0x00, 0x00, 0x7e, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x78}, // 108
    {0x00, 0x00, 0xdb, 0xdb, 0xdb, 0xdb, 0xdb, 0xdb, 0xfe, 0x00, 0x00, 0x00, 0x00}, // 109
    {0x00, 0x00, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0xfc, 0x00, 0x00, 0x00, 0x00}, // 110
    {0x00, 0x00, 0x7c, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0x7c, 0x00, 0x00, 0x00, 0x00}, // 111
    {0xc0, 0xc0, 0xc0, 0xfe, 0xc3, 0xc3, 0xc3, 0xc3, 0xfe, 0x00, 0x00, 0x00, 0x00}, // 112
    {0x03, 0x03, 0x03, 0x7f, 0xc3, 0xc3, 0xc3, 0xc3, 0x7f, 0x00, 0x00, 0x00, 0x00}, // 113
    {0x00, 0x00, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xe0, 0xfe, 0x00, 0x00, 0x00, 0x00}, // 114
    {0x00, 0x00, 0xfe, 0x03, 0x03, 0x7e, 0xc0, 0xc0, 0x7f, 0x00, 0x00, 0x00, 0x00}, // 115
    {0x00, 0x00, 0x1c, 0x36, 0x30, 0x30, 0x30, 0x30, 0xfc, 0x30, 0x30, 0x30, 0x00}, // 116
    {0x00, 0x00, 0x7e, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0xc6, 0x00, 0x00, 0x00, 0x00}, // 117
    {0x00, 0x00, 0x18, 0x3c, 0x3c, 0x66, 0x66, 0xc3, 0xc3, 0x00, 0x00, 0x00, 0x00}, // 118
    {0x00, 0x00, 0xc3, 0xe7, 0xff, 0xdb, 0xc3, 0xc3, 0xc3, 0x00, 0x00, 0x00, 0x00}, // 119
    {0x00, 0x00, 0xc3, 0x66, 0x3c, 0x18, 0x3c, 0x66, 0xc3, 0x00, 0x00, 0x00, 0x00}, // 120
    {0xc0, 0x60, 0x60, 0x30, 0x18, 0x3c, 0x66, 0x66, 0xc3, 0x00, 0x00, 0x00, 0x00}, // 121
    {0x00, 0x00, 0xff, 0x60, 0x30, 0x18, 0x0c, 0x06, 0xff, 0x00, 0x00, 0x00, 0x00}, // 122
    {0x00, 0x00, 0x0f, 0x18, 0x18, 0x18, 0x38, 0xf0, 0x38, 0x18, 0x18, 0x18, 0x0f}, // 123
    {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}, // 124
    {0x00, 0x00, 0xf0, 0x18, 0x18, 0x18, 0x1c, 0x0f, 0x1c, 0x18, 0x18, 0x18, 0xf0}, // 125
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x8f, 0xf1, 0x60, 0x00, 0x00, 0x00}, // 126
};

namespace {

// Zoom of the last snap grid drawn. A drawable grid has a zoom above 0, so 0 never matches one and
// forces the points to be stored anew.
double g_snapGridKey = 0.0;

// Vertex in view coordinates, corrected once for the window's aspect when asked.
void ScreenVertex(double x, double y, bool aspect)
{
    const double a = Viewport.GetAspectRatio();
    // The coordinate along the longer side of the window is stretched: at aspect 1.5 an x of 0.4
    // becomes 0.6, and at 0.5 a y of 0.4 becomes 0.8. The other coordinate stays.
    if (aspect && a != 1.0) {
        if (a > 1.0)
            x *= a;
        else
            y *= 1.0 / a;
    }
    glVertex3d(x, y, 0.0);
}

// The frame of the on-screen members: attributes saved, no depth test, identity model-view,
// lighting off; restored on every path.
template <class Draw>
void OnScreen(Draw draw)
{
    // These two groups hold the colour and the enable flags, including depth test and lighting.
    // Line width is in neither, so a width set by draw outlasts the call.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    // The mode must be chosen before the push, or another matrix stack would be pushed and
    // cleared.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    try {
        draw();
    } catch (...) {
        // The matrix and attribute stacks are of limited depth, so both are popped before the
        // exception goes on to the caller.
        glPopMatrix();
        glPopAttrib();
        throw;
    }
    glPopMatrix();
    glPopAttrib();
}

// Identity model-view translated to the screen position of p.
template <class Draw>
void AtScreenPoint(const CPoint3f& p, Draw draw)
{
    // The point is projected with the view's orientation before the model-view is cleared. What
    // draw emits is then an offset from that point along the window's axes, however the model is
    // turned. The pop follows draw directly, so draw has to return normally.
    const CPoint3f q = Viewport.GetOrientation().TransformToScreen(p);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(q.x, q.y, q.z);
    draw();
    glPopMatrix();
}

// Each byte of the text calls the list numbered base plus its code, so code 65 calls base + 65.
// The base must therefore start a run of 256 lists. Saving the list state keeps the caller's own
// list base intact.
void CallTextLists(unsigned int base, const CZPK_String& text)
{
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(text.Length(), GL_UNSIGNED_BYTE, text.GetString());
    glPopAttrib();
}

} // namespace

// ---- display-list fonts -----------------------------------------------------------------------

int CFont_Bitmap::LogicalHeight(double factor) { return static_cast<int>(-12.0 * factor); }

CFont_Bitmap::CFont_Bitmap(const CZPK_String& face, double factor)
{
    if (face.Length() == 0)
        return;
    // One list for each possible byte value, so that no character of a text can reach outside the
    // block.
    m_uiBase = glGenLists(256);
    if (m_uiBase != 0 && !platform::gl::BuildBitmapFontLists(face.GetString(), LogicalHeight(factor), m_uiBase)) {
        // A failed build gives the lists back and sets the base to 0, the value by which the
        // drawing members know that there is no font.
        glDeleteLists(m_uiBase, 256);
        m_uiBase = 0;
    }
}

CFont_Outline::CFont_Outline(const CZPK_String& face)
{
    // An empty face name ends here, before any list is reserved.
    if (face.Length() == 0)
        return;
    m_uiBase = glGenLists(256);
    // The builder fills one entry per glyph. Nothing here reads them, so they go when the
    // constructor returns.
    platform::gl::GlyphMetricsFloat metrics[256];
    if (m_uiBase != 0 && !platform::gl::BuildOutlineFontLists(face.GetString(), m_uiBase, metrics)) {
        glDeleteLists(m_uiBase, 256);
        m_uiBase = 0;
    }
}

CFont_Bitmap::~CFont_Bitmap()
{
    // Zero means no lists are owned. Otherwise the context that holds them has to be current when
    // the font goes.
    if (m_uiBase != 0)
        glDeleteLists(m_uiBase, 256);
}

// ---- CDrawingExt ------------------------------------------------------------------------------

void CDrawingExt::SetColour(float r, float g, float b) { glColor3f(r, g, b); }
void CDrawingExt::SetLineWidth(float w) { glLineWidth(w); }

void CDrawingExt::CIn3DSpace::DrawLine(CPoint3f a, CPoint3f b)
{
    glBegin(GL_LINES);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glEnd();
}

void CDrawingExt::CIn3DSpace::DrawLine2D(CPoint3f p, double dx, double dy)
{
    // dx and dy are added after the projection, so the line keeps its direction and length in the
    // window while the model turns.
    AtScreenPoint(p, [&] {
        glBegin(GL_LINES);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(dx, dy, 0.0);
        glEnd();
    });
}

void CDrawingExt::CIn3DSpace::DrawTextA(const CZPK_String& text, CPoint3f p, double dx, double dy)
{
    AtScreenPoint(p, [&] {
        // OpenGL fixes the colour and the validity of the raster position here. If the point is
        // clipped, the whole text stays undrawn.
        glRasterPos3d(dx, dy, 0.0);
        // The glyph lines are one byte long and tightly packed. With the default alignment of 4,
        // glBitmap would skip three bytes after each line. The setting stays in force after the
        // call.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const char* s = text.GetString();
        for (int i = 0; i < text.Length(); ++i) {
            // Plain char may be signed, so codes above 127 are made positive before the range
            // test. Each code moves the raster position by 10 pixels, an 8-pixel glyph and a gap
            // of 2; the empty bitmap does the move alone.
            const unsigned char c = static_cast<unsigned char>(s[i]);
            // Codes without a glyph still take their place.
            if (c >= 32 && c <= 126)
                glBitmap(8, 13, 0.0f, 0.0f, 10.0f, 0.0f, kRasterAlphabet[c - 32]);
            else
                glBitmap(0, 0, 0.0f, 0.0f, 10.0f, 0.0f, nullptr);
        }
    });
}

void CDrawingExt::CIn3DSpace::DrawCircle2D(CPoint3f p, double r, int n)
{
    glLineWidth(1.0f);
    // Returning here keeps n out of the division below. The line width has already been set by
    // then.
    if (n < 1)
        return;
    AtScreenPoint(p, [&] {
        glBegin(GL_LINE_STRIP);
        // The step i = n repeats the first point and closes the strip: n = 4 gives the angles 0, a
        // quarter, a half, three quarters and a full turn.
        for (int i = 0; i <= n; ++i) {
            const double t = i * VUZ_2PI / n;
            glVertex3d(r * std::cos(t), r * std::sin(t), 0.0);
        }
        glEnd();
    });
}

void CDrawingExt::CIn3DSpace::DrawPrincipalAxis(const CMatrix4& m)
{
    glLineWidth(1.0f);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    // OpenGL reads 16 consecutive doubles column by column, so m.m[0] supplies the first column.
    // The product applies on top of the current view, and the axes of length 0.2 are drawn in the
    // frame of m: x red, y green, z blue.
    glMultMatrixd(&m.m[0][0]);
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.2f, 0.0f, 0.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.2f, 0.0f);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, 0.2f);
    glEnd();
    glPopMatrix();
}

void CDrawingExt::CIn3DSpace::DrawSnagLine(const CPoint3f& a, const CPoint3f& b)
{
    // Lighting, width and colour are set for good, not saved, so a caller that needs other values
    // sets them after this call.
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    glColor3f(0.7f, 0.7f, 0.7f);
    glBegin(GL_LINE_STRIP);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glEnd();
}

void CDrawingExt::CIn3DSpace::DrawBox(CPoint3f a, CPoint3f b)
{
    VUZ_FRAME_BEGIN("VUZ::CDrawingExt::CIn3DSpace::DrawBox")
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    GLfloat saved[4];
    // Only the colour is saved and put back at the end. Lighting stays off, the width stays 1 and
    // polygons stay in line mode.
    glGetFloatv(GL_CURRENT_COLOR, saved);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(0.8f, 0.8f, 0.8f);
    // Eight vertices make three quads of a strip. The first strip covers the faces x = a.x, y =
    // b.y and x = b.x, and the second covers z = a.z, y = a.y and z = b.z. Together they are the
    // six faces, so the vertex order within a strip must be kept.
    const float strip1[8][3] = {{a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, a.z}, {a.x, b.y, b.z},
                                {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}};
    const float strip2[8][3] = {{a.x, b.y, a.z}, {b.x, b.y, a.z}, {a.x, a.y, a.z}, {b.x, a.y, a.z},
                                {a.x, a.y, b.z}, {b.x, a.y, b.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}};
    for (const auto* strip : {strip1, strip2}) {
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i < 8; ++i)
            glVertex3fv(strip[i]);
        glEnd();
    }
    glColor4fv(saved);
    VUZ_FRAME_END
}

void CDrawingExt::CIn3DSpace::DrawOrigin(double zoom)
{
    VUZ_FRAME_BEGIN("VUZ::CDrawingExt::CIn3DSpace::DrawOrigin")
    glLineWidth(2.0f);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    // The length falls as the zoom rises, 0.1 at zoom 2 and 0.4 at zoom 0.5, which cancels a view
    // scaled by the zoom. The zoom must not be 0.
    const double l = 0.2 / zoom;
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(l, 0.0, 0.0);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, l, 0.0);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, l);
    glEnd();
    glPopMatrix();
    VUZ_FRAME_END
}

double CDrawingExt::CIn3DSpace::GetSnapGridKey() { return g_snapGridKey; }
// Makes the next DrawSnapGrid store its points anew even if the zoom is the same.
void CDrawingExt::CIn3DSpace::ResetSnapGridKey() { g_snapGridKey = 0.0; }

void CDrawingExt::CIn3DSpace::DrawSnapGrid(double zoom, double aspect, CPoint3f pan, CZPK_Points& points)
{
    const float z = static_cast<float>(zoom);
    // A view file or a fit to a flat box can leave the zoom zero, negative or not finite (in
    // single precision too): the scale search below would never end. There is no grid then.
    if (!(z > 0.0f && std::isfinite(z) && aspect > 0.0 && std::isfinite(aspect))) {
        // Without a grid there must be no points left from an earlier zoom, and the zero key makes
        // the next drawable grid fill them again.
        points.Reset();
        g_snapGridKey = 0.0;
        return;
    }
    // s becomes a power of two between z / 2 and z. For z = 0.3, t goes 0.6, 1.2 and s ends at
    // 0.25; for z = 3, t goes 1.5, 0.75 and s ends at 2.
    double s = 1.0;
    if (z < 1.0f) {
        float t = 2.0f * z;
        while (t < 1.0f) {
            s /= 2.0;
            t *= 2.0f;
        }
        s /= 2.0;
    } else {
        float t = z / 2.0f;
        while (t > 1.0f) {
            s *= 2.0;
            t /= 2.0f;
        }
    }
    // Since s follows the zoom, the spacing times the zoom stays between 0.05 and 0.1, and the
    // grid gets neither too dense nor too sparse. At zoom 3 the spacing is 0.025.
    const double g = 0.05 / s;
    // n steps reach about 1.25 / zoom from the centre, and n lies between 12 and 25. At zoom 3
    // with s = 2 it is 16.
    const int n = static_cast<int>(25.0 * s / zoom);
    // The longer side of the window gets more steps: n = 16 gives nx = 24 at aspect 1.5, and ny =
    // 32 at aspect 0.5.
    int nx = n, ny = n;
    if (aspect > 1.0)
        nx = static_cast<int>(n * aspect);
    else
        ny = static_cast<int>(n / aspect);
    // The pan is cut to whole grid steps, so the dots stay on multiples of g and do not slide with
    // the view. A pan of 0.26 at s = 2 is 10.4 steps and counts as 10.
    const int px = static_cast<int>(pan.x * s / 0.05);
    const int py = static_cast<int>(pan.y * s / 0.05);

    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glPointSize(1.5f);
    glBegin(GL_POINTS);
    // Comparing doubles exactly works because the key is a plain copy of an earlier zoom. The pan
    // and the aspect are not part of the key, so after a change of these alone the dots are drawn
    // anew but the stored points are renewed only once ResetSnapGridKey was called.
    const bool refill = zoom != g_snapGridKey;
    if (refill) {
        points.Reset();
        // The step covers the whole grid, so the array need not grow again and again while it
        // fills: for nx = 24 and ny = 16 it is 1617, against 1536 points pushed.
        points.SetMemStep((2 * ny + 1) * (2 * nx + 1));
    }
    for (int i = -nx; i < nx; ++i)
        for (int j = -ny; j < ny; ++j) {
            // Subtracting the pan steps puts the block of dots around the point that the pan
            // brings to the centre.
            const CPoint3f p(static_cast<float>((i - px) * g), static_cast<float>((j - py) * g), 0.0f);
            glVertex3f(p.x, p.y, p.z);
            if (refill)
                points.PushBack(p);
        }
    glEnd();
    glPopAttrib();
    g_snapGridKey = zoom;
}

void CDrawingExt::CIn3DSpace::DrawCircle(CPoint3f centre, CPoint3f axis, CPoint3f reference, float r, int n)
{
    CPointSet ring(nullptr);
    ring.Create.PitchCircleDiameter(centre, axis, reference, r, n, VUZ_2PI);
    const CPointSet_Section* s = ring.GetHead();
    // Nothing is drawn without points, and the remainder below never divides by zero.
    if (s == nullptr || s->GetNumPts() == 0)
        return;
    glBegin(GL_LINE_STRIP);
    // One step more than there are points, with the index wrapped, closes the ring: four points
    // are visited as 0, 1, 2, 3, 0.
    for (int i = 0; i <= s->GetNumPts(); ++i) {
        const CPoint3f& p = s->get_Pts(i % s->GetNumPts());
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}

void CDrawingExt::CIn3DSpace::DrawCylinder(CPoint3f a, CPoint3f b, CPoint3f reference, float r, int n, bool solid)
{
    // n is held between 1 and 180 and sets only how many side lines the wire form gets. The rings
    // have 180 points in either form.
    VUZ_FRAME_BEGIN("VUZ::CDrawingExt::CIn3DSpace::DrawCylinder")
    n = n < 1 ? 1 : (n > 180 ? 180 : n);
    // The ends must differ, or the axis has no direction.
    CPoint3f axis = b - a;
    axis.Normalise();
    CPointSet ringA(nullptr), ringB(nullptr);
    // Both rings use the same axis, reference and count, so point i of one lies straight across
    // from point i of the other. The side strip and the side lines rely on this pairing.
    ringA.Create.PitchCircleDiameter(a, axis, reference, r, 180, VUZ_2PI);
    ringB.Create.PitchCircleDiameter(b, axis, reference, r, 180, VUZ_2PI);
    const CPointSet_Section& A = ringA.GetSection(0);
    const CPointSet_Section& B = ringB.GetSection(0);
    auto v = [](const CPoint3f& p) { glVertex3f(p.x, p.y, p.z); };
    if (solid) {
        glEnable(GL_LIGHTING);
        // Keeps the normals at unit length for lighting when the view matrix scales.
        glEnable(GL_NORMALIZE);
        // Chosen before the tracking is enabled, so that the current colour never overwrites a
        // different material property. Lighting, normalising and tracking stay on after the call.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i < 180; ++i) {
            // A new normal is set at even points only, so two neighbouring pairs share one. It is
            // perpendicular to both the side line and the chord to the next point.
            if (i % 2 == 0 && i < 179) {
                CPoint3f nm;
                nm.Cross(B.get_Pts(i) - A.get_Pts(i), A.get_Pts(i + 1) - A.get_Pts(i));
                nm.Normalise();
                glNormal3f(nm.x, nm.y, nm.z);
            }
            v(A.get_Pts(i));
            v(B.get_Pts(i));
        }
        // The last facet runs from point 179 back to point 0 and gets its own normal, since i + 1
        // would leave the ring.
        CPoint3f nm;
        nm.Cross(B.get_Pts(179) - A.get_Pts(179), A.get_Pts(0) - A.get_Pts(179));
        nm.Normalise();
        glNormal3f(nm.x, nm.y, nm.z);
        v(A.get_Pts(0));
        v(B.get_Pts(0));
        glEnd();
    } else {
        for (const CPointSet_Section* ring : {&A, &B}) {
            glBegin(GL_LINE_STRIP);
            for (int i = 0; i < 180; ++i)
                v(ring->get_Pts(i));
            v(ring->get_Pts(0));
            glEnd();
        }
        glBegin(GL_LINES);
        // The step is a whole number, so the count of lines can differ from n: n = 7 gives step 25
        // and 8 lines. The limits on n matter here, as 0 would divide by zero and anything over
        // 180 would give step 0 and an endless loop.
        for (int i = 0; i < 180; i += 180 / n) {
            v(A.get_Pts(i));
            v(B.get_Pts(i));
        }
        glEnd();
    }
    VUZ_FRAME_END
}

void CDrawingExt::CIn3DSpace::DrawRotationSphere()
{
    glLineWidth(1.0f);
    glDisable(GL_LIGHTING);
    const CPoint3f o(0.0f, 0.0f, 0.0f), X(1.0f, 0.0f, 0.0f), Y(0.0f, 1.0f, 0.0f), Z(0.0f, 0.0f, 1.0f);
    glColor3f(1.0f, 0.0f, 0.0f);
    // Each circle is coloured by the axis it turns about. The reference has to be a different
    // direction from that axis, which cycling through X, Y and Z ensures.
    DrawCircle(o, X, Y, 0.15f, 150);
    glColor3f(0.0f, 1.0f, 0.0f);
    DrawCircle(o, Y, Z, 0.15f, 150);
    glColor3f(0.0f, 0.0f, 1.0f);
    DrawCircle(o, Z, X, 0.15f, 150);
}

// ---- COnScreen --------------------------------------------------------------------------------

void CDrawingExt::COnScreen::DrawClippingPlanes(double zoom, double aspect)
{
    OnScreen([&] {
        glLineWidth(1.0f);
        CFont_Vector font;
        font.LoadFontDefault();
        CZPK_String label;
        // The circle below has diameter 1 in view units, which is 1 / zoom in the model: zoom 2 is
        // labelled 0.500.
        label.Format("Circle Dia. %.3f", 1.0 / zoom);
        font.PrintStringOpenGL(label, 0.0012f, static_cast<float>(aspect > 1.0 ? -0.95 * aspect : -0.95), 0.03f,
                               FONT_JUSTIFY_LEFT, nullptr);
        glBegin(GL_LINES);
        // The cross reaches 0.95 of the way to the window's edges. At aspect 1.5 the horizontal
        // line ends at 1.425, and at 0.5 the vertical one ends at 1.9.
        if (aspect > 1.0) {
            glVertex3d(-0.95 * aspect, 0.0, 0.0);
            glVertex3d(0.95 * aspect, 0.0, 0.0);
            glVertex3d(0.0, 0.95, 0.0);
            glVertex3d(0.0, -0.95, 0.0);
        } else {
            glVertex3d(-0.95, 0.0, 0.0);
            glVertex3d(0.95, 0.0, 0.0);
            glVertex3d(0.0, 0.95 / aspect, 0.0);
            glVertex3d(0.0, -0.95 / aspect, 0.0);
        }
        glEnd();
        glBegin(GL_LINE_STRIP);
        // 72 steps of 5 degrees make 360, so the last vertex closes the circle.
        for (int i = 0; i <= 72; ++i) {
            const double t = 5.0 * i * VUZ_DEG2RAD;
            glVertex3d(0.5 * std::cos(t), 0.5 * std::sin(t), 0.0);
        }
        glEnd();
    });
}

namespace {
// One batch of corrected vertices in the on-screen frame.
void ScreenBatch(GLenum mode, std::initializer_list<std::array<double, 2>> vertices, bool aspect)
{
    // The captured list lives only as long as the caller's expression. That is enough because
    // OnScreen runs the lambda before it returns.
    OnScreen([&] {
        glBegin(mode);
        for (const auto& v : vertices)
            ScreenVertex(v[0], v[1], aspect);
        glEnd();
    });
}
} // namespace

void CDrawingExt::COnScreen::DrawPointOnScreen(float x, float y, bool aspect)
{
    ScreenBatch(GL_POINTS, {{x, y}}, aspect);
}

void CDrawingExt::COnScreen::DrawLineOnScreen(float x1, float y1, float x2, float y2, bool aspect)
{
    ScreenBatch(GL_LINE_STRIP, {{x1, y1}, {x2, y2}}, aspect);
}

void CDrawingExt::COnScreen::DrawRectOnScreen(float x, float y, float w, float h, bool aspect)
{
    // The first corner is repeated at the end, since a line strip does not close itself.
    ScreenBatch(GL_LINE_STRIP, {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}, aspect);
}

void CDrawingExt::COnScreen::DrawEllipseOnScreen(float cx, float cy, double rx, double ry, double angle, int n,
                                                 bool aspect)
{
    // No attribute frame here: the depth test stays as it was and lighting stays off.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    if (n >= 1) {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= n; ++i) {
            const double t = i * VUZ_2PI / n;
            // u and v are measured along the ellipse's own axes, then turned by angle. The aspect
            // is corrected last, so the turn happens in undistorted coordinates. With rx = 0.5, a
            // quarter turn and t = 0, the vertex is 0.5 above the centre.
            const double u = rx * std::cos(t), v = ry * std::sin(t);
            ScreenVertex(cx + u * std::cos(angle) - v * std::sin(angle), cy + u * std::sin(angle) + v * std::cos(angle),
                         aspect);
        }
        glEnd();
    }
    glPopMatrix();
}

void CDrawingExt::COnScreen::DrawCircularArcOnScreen(float cx, float cy, double r, double start, double sweep, int n,
                                                     bool aspect)
{
    if (n < 1)
        return;
    OnScreen([&] {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= n; ++i) {
            // A negative sweep runs the other way. With start 0, a sweep of half a turn and n = 2,
            // the angles are 0, a quarter and a half turn.
            const double t = start + i * sweep / n;
            ScreenVertex(cx + r * std::cos(t), cy + r * std::sin(t), aspect);
        }
        glEnd();
    });
}

void CDrawingExt::COnScreen::DrawCircleOnScreen(float cx, float cy, double r, int n, bool aspect)
{
    // The full sweep brings the last vertex back to the first. A count below 1 is turned away by
    // the arc.
    DrawCircularArcOnScreen(cx, cy, r, 0.0, VUZ_2PI, n, aspect);
}

void CDrawingExt::COnScreen::DrawRoundedRectOnScreen(float x, float y, float w, float h, float r, bool aspect)
{
    OnScreen([&] {
        auto arc = [&](double cx, double cy, double from) {
            // 20 steps of pi / 40, or 4.5 degrees, make the quarter turn of one corner.
            for (int i = 0; i <= 20; ++i) {
                const double t = from + i * VUZ_PI / 40.0;
                ScreenVertex(cx + r * std::cos(t), cy + r * std::sin(t), aspect);
            }
        };
        glBegin(GL_LINE_STRIP);
        // The corners go counter-clockwise from the lower left, each arc starting where the
        // straight edge before it ended. r should not exceed half the shorter side, or the arcs
        // overlap.
        arc(x + r, y + r, VUZ_PI);
        ScreenVertex(x + w - r, y, aspect);
        arc(x + w - r, y + r, 1.5 * VUZ_PI);
        ScreenVertex(x + w, y + h - r, aspect);
        arc(x + w - r, y + h - r, 0.0);
        ScreenVertex(x + r, y + h, aspect);
        arc(x + r, y + h - r, 0.5 * VUZ_PI);
        // The first arc began at this point, so this edge closes the outline.
        ScreenVertex(x, y + r, aspect);
        glEnd();
    });
}

namespace {
// Same stretch as ScreenVertex, but written back into the arguments, because text needs a raster
// position or a translation and not a vertex. The text members pass their own by-value copies, so
// their callers see no change.
void AspectCorrect(float& x, float& y, bool aspect)
{
    const double a = Viewport.GetAspectRatio();
    if (aspect && a != 1.0) {
        if (a > 1.0)
            x = static_cast<float>(x * a);
        else
            y = static_cast<float>(y * (1.0 / a));
    }
}
} // namespace

void CDrawingExt::COnScreen::DrawTextUsingFontBitmap(float x, float y, float size, const CZPK_String& text,
                                                     const CZPK_String& fontName, bool aspect)
{
    OnScreen([&] {
        AspectCorrect(x, y, aspect);
        // The font is built for this one call and its lists go when the lambda ends, after the
        // text was drawn. A size of 0.1 gives a factor of about 5.556 and a logical height of -66.
        CFont_Bitmap font(fontName, size * 55.5556);
        // A font that could not be built, or an empty text, draws nothing.
        if (font.GetBase() != 0 && text.Length() > 0) {
            glRasterPos3f(x, y, 0.0f);
            CallTextLists(font.GetBase(), text);
        }
    });
}

void CDrawingExt::COnScreen::DrawTextUsingFont(float x, float y, float size, const CZPK_String& text,
                                               const CZPK_String& fontName, bool aspect)
{
    OnScreen([&] {
        AspectCorrect(x, y, aspect);
        const float k = 1.558f * size;
        // Scaling comes before the translation, so x and y are scaled as well: at size 0.5, k is
        // 0.779 and an x of 1 lands at 0.779. Swapping the two lines would move the text.
        glScalef(k, k, k);
        glTranslatef(x, y, 0.0f);
        CFont_Outline font(fontName);
        if (font.GetBase() != 0 && text.Length() > 0)
            CallTextLists(font.GetBase(), text);
    });
}

} // namespace VUZ
