#include "VUZ/Renderers/VUZ_DrawingExt.h"

#include <GL/gl.h>

namespace VUZ {

void CDrawingExt::CIn3DSpace::DrawPrincipalAxis(CMatrix4 m)
{
    glLineWidth(1.0f);
    glPushMatrix();
    glDisable(GL_LIGHTING);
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

void CDrawingExt::CIn3DSpace::DrawRotationSphere() {}

void CDrawingExt::CIn3DSpace::DrawSnagLine(CPoint3f&, CPoint3f&) {}

void CDrawingExt::CIn3DSpace::DrawOrigin(double) {}

void CDrawingExt::CIn3DSpace::DrawSnapGrid(double, double, CPoint3f, CZPK_Points&) {}

void CDrawingExt::COnScreen::DrawClippingPlanes(double, double) {}

} // namespace VUZ
