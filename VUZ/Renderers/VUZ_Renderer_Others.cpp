/*
 * Draws NURBS curves and surfaces, line sets, vectors and half-edge meshes with immediate-mode
 * OpenGL, and registers draw functions in per-type callback tables. InstallRenderers fills a
 * static and a moving slot for each entity type; the function in a slot takes the entity, reads
 * its geometry and render flags, and issues the GL commands directly. A null entity draws nothing.
 * GL state carries over from one drawing to the next, so lighting is switched explicitly before
 * geometry is sent. Knot lines of a surface are built first and then drawn under the surface's
 * cache lock.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Renderers/VUZ_DrawingExt.h"
#include "VUZ/Renderers/VUZ_RendererSupport.h"
#include "VUZ/Renderers/VUZ_Renderers.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"

namespace VUZ {

namespace {

// Sets the current colour only, which is legal between glBegin and glEnd; LineSetSegments relies
// on that. With lighting on and no colour material the current colour has no effect, so solid
// surfaces go through Material instead.
void SelectedOr(bool selected, float r, float g, float b)
{
    if (selected)
        glColor3f(1.0f, 0.0f, 0.0f);
    else
        glColor3f(r, g, b);
}

// GL copies the four values during the call, so a caller can refill the same array for the other
// face.
void Material(GLenum face, const float m[4]) { glMaterialfv(face, GL_AMBIENT_AND_DIFFUSE, m); }

} // namespace

// ---- NURBS curve ------------------------------------------------------------------------------

void CRenderer_NURBS_Curve::Render(CNURBS_Curve* c)
{
    if (c == nullptr)
        return;
    const int knots = c->GetNumKnots();
    const int ctrl = c->GetCtrlPtArray().Count();
    // A curve is drawn only when its counts agree: 4 control points of order 4 need 8 knots. The
    // check also keeps the knot index in the loop below, which runs up to ctrl, inside the knot
    // array.
    if (knots == 0 || knots != ctrl + c->GetOrder())
        return;
    const bool selected = c->IsSelected();
    SelectedOr(selected, 1.0f, 1.0f, 1.0f);
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<float>(c->GetRenderSize()));
    if (c->GetRenderType() != RENDER_SOLID)
        return;
    CRenderer_PointSet::RenderSections(c->Extract.GetRenderMesh());
    if (!c->GetRenderDetails())
        return;
    // Half the length of a knot tick: with 100 units between GetMin() and GetMax(), s is 2 and
    // each tick is 4 long.
    const float s = (c->GetMax() - c->GetMin()).Mag() / 50.0f;
    glBegin(GL_LINES);
    // Visits just the knots that bound the curve's domain. Degree 3 with 7 control points gives k
    // = 3 to 7, five ticks; a repeated knot draws its tick again at the same place.
    for (int k = c->GetDegree(); k <= ctrl; ++k) {
        const double u = c->get_Knots(k);
        // This runs between glBegin and glEnd, where GL accepts little besides vertex data, so the
        // evaluation must not issue other GL commands.
        const CPoint3f p = c->Analyse.ComputePoint(u);
        CPoint3f n;
        c->Analyse.ComputeNormal(u, 0, &n);
        Vertex(p + n * s);
        Vertex(p - n * s);
    }
    glEnd();
    // From here on the colours are fixed: the control polygon and its points look the same whether
    // or not the curve is selected.
    glColor3f(0.0f, 0.8f, 0.2f);
    glLineWidth(1.0f);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < ctrl; ++i)
        Vertex(c->get_CtrlPts(i).GetCartesianPt());
    glEnd();
    glPointSize(5.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_POINTS);
    for (int i = 0; i < ctrl; ++i)
        Vertex(c->get_CtrlPts(i).GetCartesianPt());
    glEnd();
}

// ---- NURBS surface ----------------------------------------------------------------------------

void CRenderer_NURBS_Surface::Render(CNURBS_Surface* s)
{
    if (s == nullptr || s->GetNumKnotsU() <= 0 || s->GetNumKnotsV() <= 0)
        return;
    const bool selected = s->IsSelected();
    if (s->GetRenderType() == RENDER_WIREFRAME) {
        glLineWidth(static_cast<float>(s->GetRenderSize()));
        glDisable(GL_LIGHTING);
        glDisable(GL_AUTO_NORMAL);
        glDisable(GL_NORMALIZE);
        SelectedOr(selected, 1.0f, 1.0f, 1.0f);
        // The getters build what is missing; the drawing then holds the cache lock and draws only
        // what the cache holds at that moment.
        s->Cache.GetKnotLinesU();
        s->Cache.GetKnotLinesV();
        // Lives to the end of this branch, so both sets are drawn under one hold of the lock.
        CNURBS_Surface_Cache::KnotLineAccess lines(s->Cache);
        CRenderer_PointSet::RenderSections(static_cast<const CPointSet*>(lines.GetKnotLinesU()));
        CRenderer_PointSet::RenderSections(static_cast<const CPointSet*>(lines.GetKnotLinesV()));
    } else if (s->GetRenderType() == RENDER_SOLID) {
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        // The model-view matrix may scale, which would change the length of the normals and with
        // it the brightness; GL brings them back to unit length.
        glEnable(GL_NORMALIZE);
        // Back faces are lit with the reversed normal and the GL_BACK material set below; without
        // this they would take the front material.
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        float m[4];
        s->GetMatBack(m);
        Material(GL_BACK, m);
        if (selected)
            s->GetSelectMatFront(m);
        else
            s->GetDisplayMatFront(m);
        Material(GL_FRONT, m);
        const CPointSet* mesh = s->Extract.GetRenderMesh();
        const bool flipped = s->IsNormalsReversed();
        // The normal goes first because glVertex takes the normal current at that moment. A row
        // without normals keeps whichever was set last.
        auto corner = [](const CPointSet_Section& row, int i) {
            if (const CPoint3f* nms = row.get_Nms())
                glNormal3f(nms[i].x, nms[i].y, nms[i].z);
            Vertex(row.get_Pts(i));
        };
        // Each pair of neighbouring rows makes one strip, so 5 rows give 4 strips; a null mesh or
        // a single row draws nothing.
        for (int j = 0; mesh != nullptr && j + 1 < mesh->GetNumSec(); ++j) {
            const CPointSet_Section& a = mesh->GetSection(j);
            const CPointSet_Section& b = mesh->GetSection(j + 1);
            // Rows may differ in length; the longer one is cut so that neither is read past its
            // end.
            const int n = std::min(a.GetNumPts(), b.GetNumPts());
            glBegin(GL_QUAD_STRIP);
            for (int i = 0; i < n; ++i) {
                // The order sets the winding, and so which side takes the GL_FRONT material: b0,
                // a0, b1, a1 normally, a0, b0, a1, b1 for reversed normals.
                if (!flipped) {
                    corner(b, i);
                    corner(a, i);
                } else {
                    corner(a, i);
                    corner(b, i);
                }
            }
            glEnd();
        }
    }
    // GL keeps an error until it is read, so one reported here may come from an earlier call
    // outside this function.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        Output.Error("OpenGL rendering error - %s", reinterpret_cast<const char*>(gluErrorString(error)));
    // The solid branch leaves lighting on, while the details and edges below use plain colours.
    // Both are drawn whatever the render type.
    glDisable(GL_LIGHTING);
    if (s->GetRenderDetails())
        RenderDetails(s);
    if (s->IsFitEdgeClamp())
        RenderFixedCtrlPoints(s);
}

void CRenderer_NURBS_Surface::RenderDetails(CNURBS_Surface* s)
{
    const int upU = s->GetUpperIndexU(), upV = s->GetUpperIndexV();
    // Rows (along U) and columns (along V) of the control net.
    auto net = [&](bool rows, float r, float g, float b) {
        glColor3f(r, g, b);
        glLineWidth(1.0f);
        // The upper indices are the last valid ones, hence <=. With upU = 3 and upV = 2 the rows
        // pass draws 3 strips of 4 points, the columns pass 4 strips of 3.
        for (int outer = 0; outer <= (rows ? upV : upU); ++outer) {
            glBegin(GL_LINE_STRIP);
            for (int inner = 0; inner <= (rows ? upU : upV); ++inner)
                Vertex((rows ? s->get_CtrlPts(inner, outer) : s->get_CtrlPts(outer, inner)).GetCartesianPt());
            glEnd();
        }
    };
    net(true, 0.4f, 0.6f, 0.8f);
    net(false, 0.7f, 0.8f, 0.2f);
    glPointSize(4.0f);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_POINTS);
    for (int j = 0; j <= upV; ++j)
        for (int i = 0; i <= upU; ++i)
            Vertex(s->get_CtrlPts(i, j).GetCartesianPt());
    glEnd();
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    SelectedOr(s->IsSelected(), 1.0f, 1.0f, 0.0f);
    const double u0 = s->GetStartU(), u1 = s->GetEndU(), v0 = s->GetStartV(), v1 = s->GetEndV();
    // Marks the corner where both parameters start. The "u" label then sits halfway along the edge
    // v = v0 and the "v" label halfway along u = u0: a U range of 2 to 6 puts "u" at 4.
    CDrawingExt::CIn3DSpace::DrawCircle2D(s->Analyse.ComputePointAtUV(u0, v0, nullptr), 0.02, 4);
    const CPoint3f pu = s->Analyse.ComputePointAtUV(u0 + (u1 - u0) * 0.5, v0, nullptr);
    CDrawingExt::CIn3DSpace::DrawLine2D(pu, 0.02, 0.02);
    CDrawingExt::CIn3DSpace::DrawTextA("u", pu, 0.02, 0.02);
    const CPoint3f pv = s->Analyse.ComputePointAtUV(u0, v0 + (v1 - v0) * 0.5, nullptr);
    CDrawingExt::CIn3DSpace::DrawLine2D(pv, 0.02, 0.02);
    CDrawingExt::CIn3DSpace::DrawTextA("v", pv, 0.02, 0.02);
}

// What it draws are the first and last knot lines in each open direction, not control points. A
// closed or periodic direction has no free edge and is skipped.
void CRenderer_NURBS_Surface::RenderFixedCtrlPoints(CNURBS_Surface* s)
{
    glDisable(GL_LIGHTING);
    glLineWidth(3.0f);
    glColor3f(0.0f, 1.0f, 1.0f);
    const bool openV = !s->IsClosedV() && !s->IsPeriodicInV();
    const bool openU = !s->IsClosedU() && !s->IsPeriodicInU();
    // Index of the last knot line, equal to the number of knot spans: upper index 3 with order 4
    // gives 3 + 2 - 4 = 1, so sections 0 and 1 are the two edges.
    const int lastV = s->GetUpperIndexV() + 2 - s->GetOrderV();
    const int lastU = s->GetUpperIndexU() + 2 - s->GetOrderU();
    // Requested before KnotLineAccess takes the lock, and only for a direction that will be drawn.
    if (openV)
        s->Cache.GetKnotLinesU();
    if (openU)
        s->Cache.GetKnotLinesV();
    int missing = 0;
    {
        // Under the cache lock only reads of the handed-out knot lines and GL calls; a missing
        // line is reported once the lock is released.
        CNURBS_Surface_Cache::KnotLineAccess lines(s->Cache);
        // A null set is passed over silently; only a section index outside an existing set counts
        // as missing.
        auto draw = [&](const CPointSet* set, int section) {
            if (set == nullptr)
                return;
            if (section < 0 || section >= set->GetNumSec()) {
                ++missing;
                return;
            }
            CRenderer_PointSet::RenderSection(set, section);
        };
        if (openV) {
            draw(lines.GetKnotLinesU(), 0);
            draw(lines.GetKnotLinesU(), lastV);
        }
        if (openU) {
            draw(lines.GetKnotLinesV(), 0);
            draw(lines.GetKnotLinesV(), lastU);
        }
    }
    // One message per missing line, at most four: two edges in each of two directions.
    for (int i = 0; i < missing; ++i)
        Output.Error("section index out of bounds");
}

// ---- line set ---------------------------------------------------------------------------------

namespace {
// Draws every step-th line starting with the first. The step must be at least 1, or the loop would
// not advance.
void LineSetSegments(CLineSet* l, int step)
{
    glDisable(GL_LIGHTING);
    // Set before glBegin, since GL rejects a width change inside the pair; the colour may change
    // per line.
    glLineWidth(static_cast<float>(l->GetRenderSize()));
    if (l->GetRenderType() != RENDER_SOLID)
        return;
    const bool selected = l->IsSelected();
    const int n = l->GetNumLines();
    glBegin(GL_LINES);
    for (int i = 0; i < n; i += step) {
        const CLineSegment3f& s = l->get_Lines(i);
        SelectedOr(selected, s.colour.r, s.colour.g, s.colour.b);
        Vertex(s.start);
        Vertex(s.end);
    }
    glEnd();
}
} // namespace

void CRenderer_LineSet::Render(CLineSet* l)
{
    if (l != nullptr)
        LineSetSegments(l, 1);
}

void CRenderer_LineSet::RenderMoving(CLineSet* l)
{
    if (l == nullptr)
        return;
    const int n = l->GetNumLines();
    // From the threshold on, the step grows with the set so that at most 100000 lines are drawn:
    // 250000 lines, if thinned, give 250000 / 100000 + 1 = 3, which leaves 83334.
    LineSetSegments(l, n < kMovingThinning ? 1 : n / 100000 + 1);
}

// ---- vector -----------------------------------------------------------------------------------

void CRenderer_Vector::Render(CVector* v)
{
    if (v == nullptr)
        return;
    const bool selected = v->IsSelected();
    glDisable(GL_LIGHTING);
    SelectedOr(selected, 1.0f, 1.0f, 0.0f);
    const CPoint3f origin = v->Extract.GetStartPoint();
    const CPoint3f direction(v->GetDirection());
    if (v->GetRenderType() == RENDER_SOLID) {
        glLineWidth(1.0f);
        CDrawingExt::CIn3DSpace::DrawCircle2D(origin, 0.01, 20);
        // The view scale alters the drawn length only; the label below prints the unscaled
        // magnitude. Magnitude 5 at scale 0.1 draws a unit direction 0.5 long, labelled 5.000.
        const CPoint3f end(v->GetOrigin() + v->GetDirection() * (v->GetMagnitude() * v->GetViewScale()));
        glLineWidth(static_cast<float>(v->GetRenderSize()));
        CDrawingExt::CIn3DSpace::DrawLine(origin, end);
    }
    if (v->IsAnnotated()) {
        CZPK_String text;
        text.Format("%.3f", v->GetMagnitude());
        CDrawingExt::CIn3DSpace::DrawTextA(text, origin, 0.02, 0.02);
    }
    if (!v->IsViewPlane())
        return;
    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    // With lighting on, glColor acts only through colour material. The tracked parameters are
    // chosen before the enable, because enabling at once copies the current colour into them.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    if (selected)
        glColor4f(1.0f, 1.0f, 0.0f, 0.4f);
    else
        glColor4f(1.0f, 0.0f, 0.0f, 0.4f);
    // Half the side of the plane, which shrinks in model units as the zoom grows: zoom 2 gives
    // 0.25, a side of 0.5.
    const float h = static_cast<float>(0.5 / Viewport.GetOrientation().ZoomGetZoom());
    CMatrix4 r;
    // Rotation that carries the z axis onto the vector's direction, so a square laid out in x and
    // y ends up perpendicular to the vector.
    CQuaternion(CPoint3f(0.0f, 0.0f, 1.0f), direction).ConvertToMatrix(&r);
    const CPoint3f o = origin;
    // Offsets the corner in the xy plane, then rotates it about the origin point rather than about
    // the world origin: subtract o, rotate, add o back.
    auto corner = [&](float dx, float dy) {
        const CPoint3f c(o.x + dx, o.y + dy, o.z);
        return ((c - o) * r) + o;
    };
    const CPoint3f c0 = corner(-h, h), c1 = corner(h, h), c2 = corner(h, -h), c3 = corner(-h, -h);
    glBegin(GL_TRIANGLES);
    // Set once, this normal applies to all six vertices; the two triangles share the diagonal
    // c0-c2.
    glNormal3f(direction.x, direction.y, direction.z);
    for (const CPoint3f* p : {&c0, &c1, &c2, &c0, &c2, &c3})
        Vertex(*p);
    glEnd();
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

// ---- half-edge mesh ---------------------------------------------------------------------------

void CRenderer_TriMesh::Render(CTriMesh* m)
{
    if (m == nullptr)
        return;
    glDisable(GL_LIGHTING);
    glLineWidth(static_cast<float>(m->GetRenderSize()));
    SelectedOr(m->IsSelected(), 1.0f, 1.0f, 0.0f);
    glBegin(GL_POINTS);
    CSingleObjects_Iterator<CPoint3f> points(&m->GetPointPool());
    for (CPoint3f* p = points.First(); p != nullptr; p = points.Next())
        Vertex(*p);
    glEnd();
    CSingleObjects_Iterator<CTriFace> faces(&m->GetFacePool());
    // Each face draws its own outline, so an edge shared by two faces is drawn twice.
    for (CTriFace* f = faces.First(); f != nullptr; f = faces.Next()) {
        glBegin(GL_LINE_LOOP);
        // A break in the chain leaves e2 null and the face sends no vertices. Just the first three
        // half-edges are used, and one without a vertex or point is left out.
        CHalfEdge* e0 = f->edge;
        CHalfEdge* e1 = e0 ? e0->next : nullptr;
        CHalfEdge* e2 = e1 ? e1->next : nullptr;
        if (e2 != nullptr)
            for (CHalfEdge* e : {e0, e1, e2})
                if (e->vertex != nullptr && e->vertex->point != nullptr)
                    Vertex(*e->vertex->point);
        glEnd();
    }
}

// ---- the table --------------------------------------------------------------------------------

void InstallRenderers()
{
    // The slots belong to the entity type in the template argument. The static and moving
    // functions of a type can share a signature, as the line set's do, so the compiler would not
    // notice a swap.
    CRenderCallbacks<CPointSet>::InstallCallback_Static(&CRenderer_PointSet::Render);
    CRenderCallbacks<CPointSet>::InstallCallback_Moving(&CRenderer_PointSet::RenderMoving);
    CRenderCallbacks<CNURBS_Surface>::InstallCallback_Static(&CRenderer_NURBS_Surface::Render);
    CRenderCallbacks<CNURBS_Surface>::InstallCallback_Moving(&CRenderer_NURBS_Surface::RenderMoving);
    CRenderCallbacks<CVector>::InstallCallback_Static(&CRenderer_Vector::Render);
    CRenderCallbacks<CVector>::InstallCallback_Moving(&CRenderer_Vector::RenderMoving);
    CRenderCallbacks<CTriangulation>::InstallCallback_Static(&CRenderer_Triangulation::Render);
    CRenderCallbacks<CTriangulation>::InstallCallback_Moving(&CRenderer_Triangulation::RenderMoving);
    CRenderCallbacks<CNURBS_Curve>::InstallCallback_Static(&CRenderer_NURBS_Curve::Render);
    CRenderCallbacks<CNURBS_Curve>::InstallCallback_Moving(&CRenderer_NURBS_Curve::RenderMoving);
    CRenderCallbacks<CLineSet>::InstallCallback_Static(&CRenderer_LineSet::Render);
    // This slot is what puts the thinning into effect; with Render here, large line sets would be
    // drawn in full while moving.
    CRenderCallbacks<CLineSet>::InstallCallback_Moving(&CRenderer_LineSet::RenderMoving);
    CRenderCallbacks<CTriMesh>::InstallCallback_Static(&CRenderer_TriMesh::Render);
    CRenderCallbacks<CTriMesh>::InstallCallback_Moving(&CRenderer_TriMesh::RenderMoving);
}

} // namespace VUZ
