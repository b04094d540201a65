// Small helpers the renderers share (not exported).
#pragma once

#include <GL/gl.h>

#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

inline void Vertex(const CPoint3f& p) { glVertex3f(p.x, p.y, p.z); }
// Control points are drawn in single precision.
inline void Vertex(const CPoint3d& p) { Vertex(CPoint3f(p)); }

// The colour of a value on the viewport's error scale, read without a lock.
inline void ErrorColour(double value)
{
    double r, g, b;
    Viewport.GetErrorScale().CalcColour(value, r, g, b);
    glColor3f(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

} // namespace VUZ
