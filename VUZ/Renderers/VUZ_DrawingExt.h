// Static OpenGL drawing functions of the viewport's frame: the principal axes, the rotation
// sphere, snag lines, the origin, the snap grid and the clipping planes. They draw into the
// current context and must run on the thread that holds it.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class VUZ_API CDrawingExt {
public:
    class VUZ_API CIn3DSpace {
    public:
        // Three 0.2-long axes (red X, green Y, blue Z) under m; leaves line width 1, lighting
        // off and the colour blue.
        static void DrawPrincipalAxis(CMatrix4 m);
        static void DrawRotationSphere();
        static void DrawSnagLine(CPoint3f& a, CPoint3f& b);
        static void DrawOrigin(double zoom);
        static void DrawSnapGrid(double zoom, double aspect, CPoint3f pan, CZPK_Points& points);
    };

    class VUZ_API COnScreen {
    public:
        static void DrawClippingPlanes(double zoom, double aspect);
    };
};

} // namespace VUZ
