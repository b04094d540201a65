/*
 * Draws point sets with immediate-mode OpenGL. Render turns lighting off, sets a base colour and
 * hands over to one drawing style chosen by the render type, then optionally lays direction
 * needles on top. The styles share the GL current colour: selection is shown in red, otherwise
 * each point may override the colour from its section's data. RenderSections and RenderSection
 * bypass the styles and draw bare segments in whatever colour and width the caller has set.
 */
#include <GL/gl.h>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Renderers/VUZ_DrawingExt.h"
#include "VUZ/Renderers/VUZ_RendererSupport.h"
#include "VUZ/Renderers/VUZ_Renderers.h"

namespace VUZ {

namespace {

// The first per-point colour the section has: its colour, its error, its velocity. False when it
// has none, and the current colour stays.
bool PointColour(const CPointSet_Section& s, int i)
{
    // The overload without an index yields the array pointer, so a null test tells whether the
    // section carries that data before any element is read.
    if (s.get_Col() != nullptr) {
        const CPoint3f& c = s.get_Col(i);
        glColor3f(c.x, c.y, c.z);
        return true;
    }
    if (s.get_Err() != nullptr) {
        ErrorColour(s.get_Err(i));
        return true;
    }
    if (s.get_Vel() != nullptr) {
        ErrorColour(s.get_Vel(i));
        return true;
    }
    return false;
}

// Green rises from 0 to (n-1)/n while blue stays 1: with n = 4, point 3 gets green 0.75. n must
// not be 0; the callers pass i from inside a loop up to n.
void Gradient(int i, int n) { glColor3f(0.0f, static_cast<float>(i) / static_cast<float>(n), 1.0f); }

// GL_LINES takes vertices in pairs, so inner points are sent twice: 4 points give 3 segments.
// Testing i + 1 lets a section of 0 or 1 points draw nothing. The point status is not looked at
// here.
void SectionSegments(const CPointSet_Section& s)
{
    glBegin(GL_LINES);
    for (int i = 0; i + 1 < s.GetNumPts(); ++i) {
        Vertex(s.get_Pts(i));
        Vertex(s.get_Pts(i + 1));
    }
    glEnd();
}

// The array needs an entry for each point of the section. A needle is as long as its stored
// direction, since nothing is normalised here.
void Needles(const CPointSet_Section& s, const CPoint3f* directions)
{
    glBegin(GL_LINES);
    for (int i = 0; i < s.GetNumPts(); ++i) {
        const CPoint3f& p = s.get_Pts(i);
        Vertex(p);
        Vertex(p + directions[i]);
    }
    glEnd();
}

void RenderPoints(CPointSet* ps, bool selected)
{
    // The size has to be set before glBegin, because GL rejects glPointSize between glBegin and
    // glEnd.
    glPointSize(static_cast<float>(ps->GetRenderSize()));
    glBegin(GL_POINTS);
    for (int k = 0; k < ps->GetNumSec(); ++k) {
        const CPointSet_Section& s = ps->GetSection(k);
        for (int i = 0; i < s.GetNumPts(); ++i) {
            // A non-zero status hides the point.
            if (s.GetStatus(i) != 0)
                continue;
            if (!selected)
                PointColour(s, i);
            Vertex(s.get_Pts(i));
        }
    }
    glEnd();
}

void RenderSectionLines(CPointSet* ps, bool selected, bool joinSections)
{
    const float size = static_cast<float>(ps->GetRenderSize());
    for (int k = 0; k < ps->GetNumSec(); ++k) {
        const CPointSet_Section& s = ps->GetSection(k);
        const int n = s.GetNumPts();
        if (n == 0)
            continue;
        // A line strip with one vertex draws nothing, so a lone point is shown as a GL point of
        // the same size.
        if (n == 1) {
            glPointSize(size);
            glBegin(GL_POINTS);
            if (!selected)
                PointColour(s, 0);
            Vertex(s.get_Pts(0));
            glEnd();
            continue;
        }
        glLineWidth(1.0f);
        // The green marker shows where the section starts. It goes out at width 1 before the
        // section's own width is set, and outside the glBegin pair of the strip.
        glColor3f(0.0f, 1.0f, 0.0f);
        CDrawingExt::CIn3DSpace::DrawCircle2D(s.get_Pts(0), 0.01, 4);
        glLineWidth(size);
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < n; ++i) {
            // A hidden point does not break the strip: its neighbours are joined directly. With
            // point 1 of 0, 1, 2 hidden, a single segment runs from 0 to 2.
            if (s.GetStatus(i) != 0)
                continue;
            if (selected)
                glColor3f(1.0f, 0.0f, 0.0f);
            else if (!PointColour(s, i))
                Gradient(i, n);
            Vertex(s.get_Pts(i));
        }
        glEnd();
    }
    // The thin grey line links the first points of the non-empty sections, in section order.
    if (joinSections && ps->GetNumSec() > 1) {
        glLineWidth(1.0f);
        glColor3f(0.7f, 0.7f, 0.7f);
        glBegin(GL_LINE_STRIP);
        for (int k = 0; k < ps->GetNumSec(); ++k)
            if (ps->GetSection(k).GetNumPts() > 0)
                Vertex(ps->GetSection(k).get_Pts(0));
        glEnd();
    }
}

void RenderStrips(CPointSet* ps, bool selected)
{
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    const GLfloat back[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    const GLfloat frontSelected[4] = {0.8f, 0.2f, 0.2f, 1.0f};
    const GLfloat front[4] = {0.2f, 0.8f, 0.5f, 1.0f};
    glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, back);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, selected ? frontSelected : front);
    // Called for each vertex just before it is sent, because glVertex picks up the colour current
    // at that moment.
    auto colour = [&](const CPointSet_Section& s, int i, int n) {
        if (selected)
            glColor3f(1.0f, 0.0f, 0.0f);
        else if (s.get_Col() != nullptr)
            glColor3f(s.get_Col(i).x, s.get_Col(i).y, s.get_Col(i).z);
        else
            Gradient(i, n);
    };
    try {
        // Each strip spans two neighbouring sections, so three sections give two strips and a
        // single section gives none.
        for (int k = 0; k + 1 < ps->GetNumSec(); ++k) {
            const CPointSet_Section& A = ps->GetSection(k);
            const CPointSet_Section& B = ps->GetSection(k + 1);
            const int n = A.GetNumPts();
            if (n == 0)
                continue;
            glBegin(GL_QUAD_STRIP);
            // The first section sets the count: 3 points against 5 give three vertex pairs, that
            // is two quads, and the extra two are ignored. Sending B before A fixes the winding;
            // swapping them would exchange the front and back materials.
            for (int i = 0; i < n; ++i) {
                // A shorter second section throws here (ZPK_INDEX_OUT_OF_RANGE); the strip is closed first.
                const CPoint3f b = B.get_Pts(i);
                colour(B, i, n);
                Vertex(b);
                colour(A, i, n);
                Vertex(A.get_Pts(i));
            }
            glEnd();
        }
    } catch (...) {
        // GL must leave the open glBegin before other state calls are accepted, hence glEnd ahead
        // of glDisable. The exception then goes on to the caller.
        glEnd();
        glDisable(GL_LIGHTING);
        throw;
    }
    glDisable(GL_LIGHTING);
}

void RenderDetails(CPointSet* ps)
{
    glLineWidth(1.0f);
    glColor3f(0.5f, 0.5f, 1.0f);
    for (int k = 0; k < ps->GetNumSec(); ++k) {
        const CPointSet_Section& s = ps->GetSection(k);
        // The first array takes precedence and the second is a fallback; a section with neither
        // gets no needles.
        if (const CPoint3f* nms = s.get_Nms())
            Needles(s, nms);
        else if (const CPoint3f* cnm = s.get_CNm())
            Needles(s, cnm);
    }
}

} // namespace

void CRenderer_PointSet::Render(CPointSet* ps)
{
    if (ps == nullptr || ps->GetNumPts() == 0)
        return;
    const bool selected = ps->IsSelected();
    // Lighting is off for the styles that rely on plain glColor; RenderStrips switches it on for
    // itself and off again at its end.
    glDisable(GL_LIGHTING);
    if (selected)
        glColor3f(1.0f, 0.0f, 0.0f);
    else
        glColor3f(0.0f, 1.0f, 1.0f);
    switch (ps->GetRenderType()) {
    case RENDER_POINTS: RenderPoints(ps, selected); break;
    case RENDER_POLYLINES: RenderSectionLines(ps, selected, false); break;
    case RENDER_POLYLINES_AND_FIRST_POINTS: RenderSectionLines(ps, selected, true); break;
    case RENDER_SOLID: RenderStrips(ps, selected); break;
    default: break;
    }
    // Independent of the render type, so a type that draws nothing above can still show its
    // needles.
    if (ps->GetRenderDetails())
        RenderDetails(ps);
}

void CRenderer_PointSet::RenderMoving(CPointSet* ps) { Render(ps); }

void CRenderer_PointSet::RenderSections(const CPointSet* ps)
{
    if (ps == nullptr || ps->GetNumPts() == 0)
        return;
    glDisable(GL_LIGHTING);
    for (int k = 0; k < ps->GetNumSec(); ++k)
        SectionSegments(ps->GetSection(k));
}

void CRenderer_PointSet::RenderSection(const CPointSet* ps, int section)
{
    if (ps == nullptr)
        return;
    // Negative indices are reported as well, before GetSection is reached.
    if (section < 0 || section >= ps->GetNumSec()) {
        Output.Error("section index out of bounds");
        return;
    }
    SectionSegments(ps->GetSection(section));
}

} // namespace VUZ
