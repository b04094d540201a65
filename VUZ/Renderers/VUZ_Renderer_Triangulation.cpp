/*
 * Draws triangulations as wireframe, lit solid or both, and as a thinned cloud of centres while a
 * large one is being moved. RenderSolid sets the light, blend and material state first and then
 * picks one of three passes: error colours, plain triangles or depth-sorted transparent ones.
 * These passes rely on that state and should not be called without it. The wireframe and solid
 * passes draw only triangles whose flag is set.
 */
#include <GL/gl.h>

#include <vector>

#include "VUZ/Algorithms/VUZ_QuickSort.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Renderers/VUZ_RendererSupport.h"
#include "VUZ/Renderers/VUZ_Renderers.h"

namespace VUZ {

namespace {

// The corner order gives the winding, which decides whether GL treats the triangle as front or
// back.
void Corners(const CTriangle& tri)
{
    Vertex(*tri.get_pt1());
    Vertex(*tri.get_pt2());
    Vertex(*tri.get_pt3());
}

void DisplayColour(const CTriangle& tri)
{
    const CZPK_Colour& c = tri.GetTriShow().m_colour;
    glColor3f(c.r, c.g, c.b);
}

void Normal(const CPoint3f& n) { glNormal3f(n.x, n.y, n.z); }

// Errors are stored per point, not per corner, so the corner pointer is first turned into its
// point index.
void CornerErrorColour(CTriangulation* t, const CPoint3f* corner)
{
    ErrorColour(t->get_Error(t->Analyse.GetPointIndex(corner)));
}

void Material(GLenum face, const float m[4]) { glMaterialfv(face, GL_AMBIENT_AND_DIFFUSE, m); }

} // namespace

void CRenderer_Triangulation::Render(CTriangulation* t)
{
    if (t == nullptr || t->GetNumTris() == 0)
        return;
    switch (t->GetRenderType()) {
    case RENDER_WIREFRAME:
        // Error values, when there are any, replace the display colours of the lines.
        if (t->get_Error() != nullptr)
            RenderWireframeErrors(t);
        else
            RenderWireframe(t);
        break;
    case RENDER_SOLID: RenderSolid(t); break;
    case RENDER_SOLID_WIREFRAME: RenderSolidWireframe(t); break;
    default: break;
    }
}

void CRenderer_Triangulation::RenderMoving(CTriangulation* t)
{
    if (t == nullptr || t->GetNumTris() == 0)
        return;
    const int n = t->GetNumTris();
    // Below the limit the full picture is drawn. At exactly 300000 triangles the step of 5 leaves
    // 60000 points.
    if (n < kMovingThinning) {
        Render(t);
        return;
    }
    glDisable(GL_LIGHTING);
    glPointSize(1.0f);
    glBegin(GL_POINTS);
    for (int i = 0; i < n; i += 5) {
        DisplayColour(t->get_Tris(i));
        Vertex(t->TrisCoM[i]);
    }
    glEnd();
}

namespace {
// Loops of the flagged triangles: orange when selected, else error colours per corner or the
// display colour.
void WireframeLoops(CTriangulation* t, bool errors)
{
    // Width is set before the loops because GL does not accept it inside glBegin.
    glLineWidth(static_cast<float>(t->GetRenderSize()));
    glDisable(GL_LIGHTING);
    const bool selected = t->IsSelected();
    for (int i = 0; i < t->GetNumTris(); ++i) {
        const CTriangle& tri = t->get_Tris(i);
        if (!tri.get_flag())
            continue;
        glBegin(GL_LINE_LOOP);
        if (selected)
            glColor3f(1.0f, 0.4f, 0.0f);
        else if (!errors)
            DisplayColour(tri);
        // GL_LINE_LOOP closes itself, so three vertices give all three edges. Error colours are
        // set per corner and can differ along an edge; selection overrides them.
        for (const CPoint3f* p : {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()}) {
            if (errors && !selected)
                CornerErrorColour(t, p);
            Vertex(*p);
        }
        glEnd();
    }
}
} // namespace

void CRenderer_Triangulation::RenderWireframe(CTriangulation* t) { WireframeLoops(t, false); }

void CRenderer_Triangulation::RenderWireframeErrors(CTriangulation* t) { WireframeLoops(t, true); }

void CRenderer_Triangulation::RenderSolid(CTriangulation* t)
{
    glShadeModel(GL_SMOOTH);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Two-sided lighting lets back faces use their own material, with the normal reversed.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const GLfloat specular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 70.0f);
    if (t->IsTransparent()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_BLEND);
    }
    // One buffer serves both faces, so the back material must be handed to GL before the front one
    // overwrites it.
    float m[4];
    t->GetMatBack(m);
    Material(GL_BACK, m);
    if (t->IsSelected())
        t->GetSelectMatFront(m);
    else
        t->GetDisplayMatFront(m);
    Material(GL_FRONT, m);
    // Errors win over transparency unless the entity is selected; a selected one shows its
    // selection material through the plain or the sorted pass.
    if (t->get_Error() != nullptr && !t->IsSelected())
        RenderErrors(t);
    else if (!t->IsTransparent())
        RenderTriangles(t);
    else
        RenderTransparent(t);
    // RenderTransparent leaves lighting on and RenderTriangles may leave colour tracking on; both
    // end here, so later drawing does not inherit them.
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
}

void CRenderer_Triangulation::RenderSolidWireframe(CTriangulation* t)
{
    // The lines follow the surface and use the plain wireframe even when errors exist, since the
    // solid pass already shows those.
    RenderSolid(t);
    RenderWireframe(t);
}

namespace {
// The lit walk over the flagged triangles that both solid passes share; the pass colours the corners.
template <class Corners_>
void LitFlaggedTriangles(CTriangulation* t, Corners_ corners)
{
    glEnable(GL_LIGHTING);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < t->GetNumTris(); ++i) {
        const CTriangle& tri = t->get_Tris(i);
        if (!tri.get_flag())
            continue;
        // One normal serves all three corners, giving flat shading per triangle. It must come
        // before the vertices, which take the normal current when they are sent. The callback has
        // to send exactly three vertices.
        Normal(t->TrisNms[i]);
        corners(tri);
    }
    glEnd();
    glDisable(GL_LIGHTING);
}
} // namespace

void CRenderer_Triangulation::RenderTriangles(CTriangulation* t)
{
    const bool colours = t->IsTriangleColours();
    if (colours) {
        // The tracking mode is chosen before it is enabled; enabling first would at once apply the
        // current colour to whichever material the old mode named. With tracking on, glColor
        // replaces the material RenderSolid set.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    LitFlaggedTriangles(t, [colours](const CTriangle& tri) {
        if (colours)
            DisplayColour(tri);
        Corners(tri);
    });
}

void CRenderer_Triangulation::RenderErrors(CTriangulation* t)
{
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    LitFlaggedTriangles(t, [t](const CTriangle& tri) {
        // A triangle not marked for showing is drawn in neutral grey instead of its error colours.
        // Otherwise smooth shading blends the three corner colours across the face.
        if (tri.GetTriShow().m_bShow) {
            for (const CPoint3f* p : {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()}) {
                CornerErrorColour(t, p);
                Vertex(*p);
            }
        } else {
            glColor3f(0.4f, 0.4f, 0.4f);
            Corners(tri);
        }
    });
    glDisable(GL_COLOR_MATERIAL);
}

// Sorts by descending depth: for depths 2 and 5 the result is 1, placing the 5 first. Equal depths
// give 0.
int CRenderer_Triangulation::CompareDist(const CTriangle* a, const CTriangle* b)
{
    const float ka = a->GetTriShow().m_depth, kb = b->GetTriShow().m_depth;
    if (kb > ka)
        return 1;
    if (kb < ka)
        return -1;
    return 0;
}

// The caller supplies room for one pointer per triangle. Besides filling that array, this
// overwrites m_depth in each triangle, which CompareDist then reads.
void CRenderer_Triangulation::SortFarthestFirst(CTriangulation* t, CTriangle** order)
{
    const int n = t->GetNumTris();
    const CPoint3f nv = Viewport.GetOrientation().GetNormalToScreen();
    const CPoint3f c = t->GetCenMass();
    const double nx = nv.x, ny = nv.y, nz = nv.z;
    const double nn = nx * nx + ny * ny + nz * nz;
    for (int i = 0; i < n; ++i) {
        CTriangle& tri = t->get_Tris(i);
        order[i] = &tri;
        const CPoint3f com = t->TrisCoM[i];
        // The offset from the centre of mass is projected on the screen normal and divided by the
        // normal's squared length. With centre 0, normal (0, 0, 2) and com (0, 0, 3) the key is 6
        // / 4 = 1.5. The differences are taken in double, and only the result is narrowed to
        // float.
        const double key = ((com.x - static_cast<double>(c.x)) * nx + (com.y - static_cast<double>(c.y)) * ny +
                            (com.z - static_cast<double>(c.z)) * nz) /
                           nn;
        tri.GetTriShow().m_depth = static_cast<float>(key);
    }
    // Without the test, an empty set would pass -1 as the last index.
    if (n > 0)
        QuickSort(order, 0, n - 1, &CompareDist);
}

void CRenderer_Triangulation::RenderTransparent(CTriangulation* t)
{
    // Blending depends on the drawing order, so the pointers are sorted for the current view on
    // each call while the triangles themselves stay in place.
    std::vector<CTriangle*> order(static_cast<size_t>(t->GetNumTris()));
    SortFarthestFirst(t, order.data());
    glBegin(GL_TRIANGLES);
    for (CTriangle* tri : order) {
        if (!tri->get_flag())
            continue;
        // After sorting, the loop position no longer matches the triangle number, so the normal is
        // looked up by the triangle's pointer.
        Normal(t->TrisNms[tri]);
        Corners(*tri);
    }
    glEnd();
}

} // namespace VUZ
