// The drawing functions of the drawable entity kinds, installed into the entities' render slots
// at start-up. Each renderer is a class of static functions without state; they run inside the
// scene drawing with the viewport's rendering context current.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPointSet;
class CTriangulation;
class CTriangle;
class CNURBS_Curve;
class CNURBS_Surface;
class CLineSet;
class CVector;
class CTriMesh;

class VUZ_API CRenderer_PointSet {
public:
    static void Render(CPointSet* ps);
    static void RenderMoving(CPointSet* ps);
    // Every section as line segments in the current colour and width; lighting off.
    static void RenderSections(const CPointSet* ps);
    // One section; an index not below the section count writes "section index out of bounds".
    static void RenderSection(const CPointSet* ps, int section);
};

class VUZ_API CRenderer_Triangulation {
public:
    static void Render(CTriangulation* t);
    // From this many triangles on, the moving view draws every fifth centre.
    static constexpr int kMovingThinning = 300000;
    static void RenderMoving(CTriangulation* t);

private:
    // Tests and benchmarks reach the sort through this.
    friend struct CRenderer_TriangulationAccess;
    static void RenderWireframe(CTriangulation* t);
    static void RenderWireframeErrors(CTriangulation* t);
    static void RenderSolid(CTriangulation* t);
    static void RenderSolidWireframe(CTriangulation* t);
    static void RenderTriangles(CTriangulation* t);
    static void RenderErrors(CTriangulation* t);
    static void RenderTransparent(CTriangulation* t);
    // Sort keys of the transparent pass, into each triangle's display record; then the sort.
    static void SortFarthestFirst(CTriangulation* t, CTriangle** order);
    static int CompareDist(const CTriangle* a, const CTriangle* b);
};

class VUZ_API CRenderer_NURBS_Curve {
public:
    static void Render(CNURBS_Curve* c);
    static void RenderMoving(CNURBS_Curve* c) { Render(c); }
};

class VUZ_API CRenderer_NURBS_Surface {
public:
    static void Render(CNURBS_Surface* s);
    static void RenderMoving(CNURBS_Surface* s) { Render(s); }
    static void RenderDetails(CNURBS_Surface* s);
    static void RenderFixedCtrlPoints(CNURBS_Surface* s);
};

class VUZ_API CRenderer_LineSet {
public:
    static void Render(CLineSet* l);
    // From this many segments on, the moving view draws about 100 000 of them.
    static constexpr int kMovingThinning = 500000;
    static void RenderMoving(CLineSet* l);
};

class VUZ_API CRenderer_Vector {
public:
    static void Render(CVector* v);
    static void RenderMoving(CVector* v) { Render(v); }
};

class VUZ_API CRenderer_TriMesh {
public:
    static void Render(CTriMesh* m);
    static void RenderMoving(CTriMesh* m) { Render(m); }
};

// Fills the render slots of the seven drawable classes.
VUZ_API void InstallRenderers();

} // namespace VUZ
