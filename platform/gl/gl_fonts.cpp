/*
 * Turns a font face name into 256 OpenGL display lists, recorded either as mono bitmaps or as
 * filled polygons. Each builder opens a Face for the length of the call: fontconfig finds the
 * file, FreeType loads it, and both handles go away on return. The bitmap path sets a pixel size
 * and records one glBitmap per glyph. The outline path works in unscaled font units, flattens
 * curves into Contours, and lets the GLU tessellator emit triangles into the open list. A glyph
 * that fails to load still gets a list; only failures before the glyph loop make a builder return
 * false.
 */
#include "platform/gl/gl_fonts.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <vector>

namespace platform::gl {

namespace {

// Read when a Face is constructed; while set, the face stays null and the callers take their
// normal failure path.
std::atomic<bool> g_fail{false};

struct FontFile {
    std::string path;
    int index = 0;
    double pixelSize = 0;
};

// Nearest match of the face name, as the platform's font mapper picks one.
bool MatchFace(const std::string& face, FontFile* out)
{
    static std::mutex lock; // fontconfig's default configuration is not thread-safe to build
    std::lock_guard<std::mutex> g(lock);
    if (!FcInit())
        return false;
    // The name is read in fontconfig's pattern syntax, so "Sans-12" means family Sans at size 12,
    // not a family called "Sans-12".
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face.c_str()));
    if (pattern == nullptr)
        return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return false;
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
    if (ok) {
        // The string belongs to match, so it is copied before match is destroyed.
        out->path = reinterpret_cast<const char*>(file);
        // A collection file holds several faces, and the index selects the matched one.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &out->index) != FcResultMatch)
            out->index = 0;
        if (FcPatternGetDouble(match, FC_PIXEL_SIZE, 0, &out->pixelSize) != FcResultMatch)
            out->pixelSize = 12;
    }
    FcPatternDestroy(match);
    return ok;
}

// One FreeType library and face for the length of one build.
class Face {
public:
    // Failure shows only as a null get(), which callers must test before SetHeight. The conditions
    // run in order, so FreeType is not started when no file matched.
    explicit Face(const std::string& name)
    {
        if (g_fail || !MatchFace(name, &m_file) || FT_Init_FreeType(&m_lib) != 0)
            return;
        if (FT_New_Face(m_lib, m_file.path.c_str(), m_file.index, &m_face) != 0)
            m_face = nullptr;
    }
    ~Face()
    {
        // FT_Done_FreeType also frees faces still open, so the face must be released first.
        if (m_face)
            FT_Done_Face(m_face);
        if (m_lib)
            FT_Done_FreeType(m_lib);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face get() const { return m_face; }
    const FontFile& file() const { return m_file; }

    // Negative: em height in pixels; positive: cell height; 0: fontconfig's pixel size.
    bool SetHeight(int height)
    {
        // A width of 0 means the same as the height: -12 gives an em of 12 by 12 pixels.
        if (height < 0)
            return FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(-height)) == 0;
        if (height == 0)
            return FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(std::lround(m_file.pixelSize))) == 0;
        // This request type scales the face so that ascender minus descender fills the height. The
        // height is in 1/64 pixel, so 24 becomes 1536.
        FT_Size_RequestRec req{};
        req.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
        req.height = static_cast<FT_Long>(height) * 64;
        return FT_Request_Size(m_face, &req) == 0;
    }

private:
    FT_Library m_lib = nullptr;
    FT_Face m_face = nullptr;
    FontFile m_file;
};

// A glyph's mono bitmap as glBitmap wants it: bottom row first, rows byte-aligned.
std::vector<GLubyte> BottomUpRows(const FT_Bitmap& bm)
{
    const int pitch = std::abs(bm.pitch);
    std::vector<GLubyte> rows(static_cast<size_t>(pitch) * bm.rows);
    for (unsigned r = 0; r < bm.rows; ++r) {
        // r counts rows from the top. A positive pitch stores the top row first, so the copy
        // reverses the order; a negative pitch already stores the bottom row first. With 3 rows
        // and a pitch of 2, the top row lands at byte 4 in both cases.
        const unsigned char* src = bm.pitch >= 0 ? bm.buffer + static_cast<size_t>(r) * pitch
                                                 : bm.buffer + static_cast<size_t>(bm.rows - 1 - r) * pitch;
        std::copy(src, src + pitch, rows.begin() + static_cast<size_t>(bm.rows - 1 - r) * pitch);
    }
    return rows;
}

// Flattened outline contours in em units.
struct Contours {
    std::vector<std::vector<GLdouble>> loops; // x, y, z triples
    // Font units to em units: with 2048 units per em, x = 1024 is stored as 0.5.
    double scale = 1;
    // The pen position in unscaled font units. FreeType passes a curve's control and end points
    // but not its start, so every callback must update this.
    FT_Vector last{};

    // Appends to the newest loop, so MoveTo must have opened one.
    void Add(double x, double y)
    {
        auto& l = loops.back();
        l.push_back(x * scale);
        l.push_back(y * scale);
        l.push_back(0);
    }
};

constexpr int kCurveSteps = 8;

// Starts a new contour. Like the other callbacks it returns 0, as any other value would stop the
// decomposition.
int MoveTo(const FT_Vector* to, void* user)
{
    auto* c = static_cast<Contours*>(user);
    c->loops.emplace_back();
    c->Add(to->x, to->y);
    c->last = *to;
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    auto* c = static_cast<Contours*>(user);
    c->Add(to->x, to->y);
    c->last = *to;
    return 0;
}

int ConicTo(const FT_Vector* ctrl, const FT_Vector* to, void* user)
{
    auto* c = static_cast<Contours*>(user);
    const FT_Vector p0 = c->last;
    // Starts at 1 because the start point is already in the loop, and ends at t = 1, exactly on
    // the end point. From (0,0) by control (100,200) to (200,0), step 4 has t = 0.5 and adds
    // (100,100).
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps, s = 1 - t;
        c->Add(s * s * p0.x + 2 * s * t * ctrl->x + t * t * to->x, s * s * p0.y + 2 * s * t * ctrl->y + t * t * to->y);
    }
    c->last = *to;
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* c = static_cast<Contours*>(user);
    const FT_Vector p0 = c->last;
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps, s = 1 - t;
        // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        const double a = s * s * s, b = 3 * s * s * t, d = 3 * s * t * t, e = t * t * t;
        c->Add(a * p0.x + b * c1->x + d * c2->x + e * to->x, a * p0.y + b * c1->y + d * c2->y + e * to->y);
    }
    c->last = *to;
    return 0;
}

// Vertices the tessellator makes at crossings live until the polygon ends.
thread_local std::deque<std::vector<GLdouble>>* t_combined = nullptr;

void GLAPIENTRY Combine(GLdouble coords[3], void* [4], GLfloat[4], void** out)
{
    // The tessellator keeps this pointer and passes it to Vertex later, so the coordinates must
    // outlive the callback.
    t_combined->push_back({coords[0], coords[1], coords[2]});
    *out = t_combined->back().data();
}

// These three forward to immediate mode, so the triangles are recorded in whichever list is being
// compiled.
void GLAPIENTRY Begin(GLenum type) { glBegin(type); }
void GLAPIENTRY Vertex(void* v) { glVertex3dv(static_cast<const GLdouble*>(v)); }
void GLAPIENTRY End() { glEnd(); }

// Compiles the filled contours into the open list.
void TessellateInto(GLUtesselator* tess, Contours& contours)
{
    std::deque<std::vector<GLdouble>> combined;
    t_combined = &combined;
    gluTessBeginPolygon(tess, nullptr);
    for (auto& loop : contours.loops) {
        gluTessBeginContour(tess);
        // The same pointer serves as position and as the data given back to Vertex, so the loops
        // must not change before gluTessEndPolygon.
        for (size_t i = 0; i + 2 < loop.size(); i += 3)
            gluTessVertex(tess, &loop[i], &loop[i]);
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    t_combined = nullptr;
}

} // namespace

BitmapFontSize ResolveBitmapFontSize(const std::string& face, int height)
{
    Face f(face);
    if (f.get() == nullptr || !f.SetHeight(height))
        return {};
    const FT_Size_Metrics& m = f.get()->size->metrics;
    // The metrics are in 1/64 pixel: ascender 896 and descender -256 give a cell of 18.
    return {static_cast<int>(m.y_ppem), static_cast<int>(std::lround((m.ascender - m.descender) / 64.0))};
}

// Both failure returns come before the first glNewList, so false means that no list was changed.
bool BuildBitmapFontLists(const std::string& face, int height, uint32_t base)
{
    Face f(face);
    if (f.get() == nullptr || !f.SetHeight(height))
        return false;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // bitmaps are captured with the state at compile time
    for (uint32_t code = 0; code < 256; ++code) {
        glNewList(base + code, GL_COMPILE);
        if (FT_Load_Char(f.get(), code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
            const FT_GlyphSlot g = f.get()->glyph;
            const FT_Bitmap& bm = g->bitmap;
            std::vector<GLubyte> rows = BottomUpRows(bm);
            const GLfloat advance = static_cast<GLfloat>(g->advance.x) / 64.0f;
            // The origin is measured from the bitmap's lower-left corner: 10 rows with bitmap_top
            // 7 put 3 rows below the baseline. A blank glyph such as the space passes no bits but
            // still advances.
            glBitmap(static_cast<GLsizei>(bm.width), static_cast<GLsizei>(bm.rows),
                     static_cast<GLfloat>(-g->bitmap_left),
                     static_cast<GLfloat>(static_cast<int>(bm.rows) - g->bitmap_top), advance, 0,
                     rows.empty() ? nullptr : rows.data());
        }
        glEndList();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return true;
}

bool BuildOutlineFontLists(const std::string& face, uint32_t base, GlyphMetricsFloat* metrics)
{
    Face f(face);
    if (f.get() == nullptr || f.get()->units_per_EM == 0)
        return false;
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return false;
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&Begin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&Vertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&End));
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<_GLUfuncptr>(&Combine));
    // Contours that overlap in the same direction stay filled, while one running the opposite way
    // cuts a hole, as in an "O".
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    // Every vertex has z = 0, so the tessellator need not work out the plane itself.
    gluTessNormal(tess, 0, 0, 1);
    const double em = 1.0 / f.get()->units_per_EM;
    // Zeroed shift and delta hand the coordinates to the callbacks unchanged.
    FT_Outline_Funcs funcs{};
    funcs.move_to = &MoveTo;
    funcs.line_to = &LineTo;
    funcs.conic_to = &ConicTo;
    funcs.cubic_to = &CubicTo;
    for (uint32_t code = 0; code < 256; ++code) {
        Contours contours;
        contours.scale = em;
        GlyphMetricsFloat gm;
        // Unscaled loading needs no SetHeight and gives metrics in font units, which em converts
        // below.
        if (FT_Load_Char(f.get(), code, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0) {
            const FT_GlyphSlot g = f.get()->glyph;
            if (g->format == FT_GLYPH_FORMAT_OUTLINE)
                FT_Outline_Decompose(&g->outline, &funcs, &contours);
            gm.blackBoxX = static_cast<float>(g->metrics.width * em);
            gm.blackBoxY = static_cast<float>(g->metrics.height * em);
            gm.originX = static_cast<float>(g->metrics.horiBearingX * em);
            gm.originY = static_cast<float>(g->metrics.horiBearingY * em);
            gm.cellIncX = static_cast<float>(g->advance.x * em);
        }
        glNewList(base + code, GL_COMPILE);
        if (!contours.loops.empty())
            TessellateInto(tess, contours);
        // Stays in the current matrix after the list ends, which places the next glyph of a
        // string.
        glTranslatef(gm.cellIncX, 0, 0);
        glEndList();
        if (metrics)
            metrics[code] = gm;
    }
    gluDeleteTess(tess);
    return true;
}

} // namespace platform::gl

namespace platform::test {
void FailFontLibrary(bool fail) { platform::gl::g_fail = fail; }
} // namespace platform::test
