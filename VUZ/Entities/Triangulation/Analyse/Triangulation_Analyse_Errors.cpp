// Per-point errors of a triangulation against primitives, another triangulation and a surface.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <cmath>

namespace VUZ {

namespace {

constexpr const char* kTimeLabel = "Time taken for error analysis = ";

// Widened before multiplying: the product of two floats fits a double exactly, so only the sums
// can round.
double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// Makes the error array and stores f(p) for every point in index order.
template <class F>
void StoreErrors(CTriangulation& tri, F f)
{
    // The mesh changes from here on, so callers do their argument checks before calling.
    tri.AllocErr();
    const int n = tri.GetNumPts();
    const CPoint3f* pts = tri.get_Pts();
    for (int i = 0; i < n; ++i)
        tri.set_Error(i, f(pts[i]));
}

void CheckRadius(float r, const char* function, const char* name, long line)
{
    // Both limits are accepted, and the negated form also refuses NaN. The caller passes its own
    // name and line, so the error points to the method that was called and not to this helper.
    if (!(r >= 1.0e-6f && r <= 1.0e9f))
        detail::ThrowParam(ZPK_PARAMETER_OUT_OF_RANGE, function, name, "Parameter out of range", VUZ_SOURCE_FILE, line,
                           VUZ_SOURCE_STAMP);
}

} // namespace

void CTriangulation_Analyse::ErrorFromPoint(CPoint3f point) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ErrorFromPoint")
    StoreErrors(m_triangulation, [&](const CPoint3f& p) { return PointDistance(p, point); });
    VUZ_FRAME_END
}

void CTriangulation_Analyse::ErrorFromLine(CPoint3f ptOnLine, CPoint3f lineDirection) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Analyse::ErrorFromLine";
    VUZ_FRAME_BEGIN(kFunc)
    if (!CMisc::IsValidDirection(lineDirection))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "lineDirection", "Invalid direction");
    StoreErrors(m_triangulation,
                [&](const CPoint3f& p) { return CDistance::PointToLine(p, ptOnLine, lineDirection, nullptr); });
    VUZ_FRAME_END
}

void CTriangulation_Analyse::ErrorFromLine(const CLine3f& line) const
{
    // The line's direction is checked in the overload this hands over to.
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ErrorFromLine")
    ErrorFromLine(line.get_PtOnLine(), line.get_Direction());
    VUZ_FRAME_END
}

void CTriangulation_Analyse::ErrorFromPlane(const CPlane3f& plane) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ErrorFromPlane")
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f n = plane.GetNormal();
    // Dividing by n . n gives the true distance for a unit normal. With n = (0, 0, 2), a point 3
    // above the origin gets 6 / 4 = 1.5.
    const double nn = Dot(n, n);
    StoreErrors(m_triangulation, [&](const CPoint3f& p) { return Dot(p - o, n) / nn; });
    VUZ_FRAME_END
}

void CTriangulation_Analyse::ErrorFromSphere(CPoint3f centre, float sphere_radius) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Analyse::ErrorFromSphere";
    VUZ_FRAME_BEGIN(kFunc)
    CheckRadius(sphere_radius, kFunc, "sphere_radius", __LINE__);
    const double r = sphere_radius;
    // Negative inside the sphere: at 4.5 from the centre with radius 5 the error is -0.5.
    StoreErrors(m_triangulation, [&](const CPoint3f& p) { return PointDistance(p, centre) - r; });
    VUZ_FRAME_END
}

void CTriangulation_Analyse::ErrorFromCylinder(CPoint3f axisPoint, CPoint3f cylinderAxisDirection,
                                               float cylinder_radius) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Analyse::ErrorFromCylinder";
    VUZ_FRAME_BEGIN(kFunc)
    if (!CMisc::IsValidDirection(cylinderAxisDirection))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "cylinderAxisDirection", "Invalid direction");
    // Comes after the axis check, so a call with both arguments bad reports the axis.
    CheckRadius(cylinder_radius, kFunc, "cylinder_radius", __LINE__);
    const double r = cylinder_radius;
    // Negative inside the cylinder, which has no end caps: the distance is to the infinite axis,
    // however far along it the point lies.
    StoreErrors(m_triangulation, [&](const CPoint3f& p) {
        return CDistance::PointToLine(p, axisPoint, cylinderAxisDirection, nullptr) - r;
    });
    VUZ_FRAME_END
}

void CTriangulation_Analyse::ErrorFromTriangulation(const CTriangulation& other) const
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Analyse::ErrorFromTriangulation";
    VUZ_FRAME_BEGIN(kFunc)
    // Checked before the error array is made, so a refused call leaves this mesh as it was.
    if (other.GetNumPts() < 1)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
    CTriangulation& tri = m_triangulation;
    tri.AllocErr();
    // Every triangle is a candidate: a walk from the nearest vertex's triangles can stop on a
    // triangle whose neighbours are all farther while another part of the mesh is nearer.
    const CTriangle* targetTris = other.GetNumTris() > 0 ? other.get_Tris() : nullptr;
    // The tree is handed the other mesh's own triangle array, and the indices it returns are used
    // on that array below, so the other mesh must not change during the loop.
    const CTriangleBoxTree tree(targetTris, other.GetNumTris());
    CDiagnostics clock;
    const int n = tri.GetNumPts();
    Output.ShowProgressBar(0, n, 1);
    const bool signedErrors = tri.IsSignedErrors();
    const CPoint3f* pts = tri.get_Pts();
    // No earlier answer yet for the first point.
    int hint = -1;
    for (int i = 0; i < n; ++i) {
        const CPoint3f& p = pts[i];
        // Mesh points come in runs of neighbours: the last answer bounds the next search.
        hint = tree.FindNearest(p, nullptr, hint);
        // These values stay when the search finds no triangle, as with another mesh that has
        // points but no triangles. The error is then 1e9 whether or not signed errors are wanted.
        double bestSigned = 1.0e9;
        double bestAbs = 1.0e9;
        if (hint >= 0) {
            // The search yields only an index; the distance is taken here, with the sign that this
            // one triangle gives.
            bestSigned = CDistance::PointToTriangle(p, targetTris[hint], nullptr, nullptr);
            bestAbs = std::fabs(bestSigned);
        }
        tri.set_Error(i, signedErrors ? bestSigned : bestAbs);
        Output.StepProgressBar();
    }
    clock.ShowClock(kTimeLabel);
    Output.RemoveProgressBar();
    VUZ_FRAME_END
}

void CTriangulation_Analyse::ErrorFromSurface(const CNURBS_Surface& surface) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ErrorFromSurface")
    CTriangulation& tri = m_triangulation;
    const int n = tri.GetNumPts();
    if (n < 1)
        return;
    // The errors are worked out on a temporary point set of the vertices and then copied back.
    Working<CPointSet> vertices;
    tri.Extract.Vertices(vertices.Get());
    CDiagnostics clock;
    vertices->Analyse.ErrorFromSurface(surface);
    const CPointSet_Section* head = vertices->GetHead();
    // Made only after the point set's errors are complete, so an exception from that step leaves
    // this mesh's error array alone.
    tri.AllocErr();
    // The copy goes by position: it relies on Vertices putting vertex i at place i of the head
    // section.
    for (int i = 0; i < n; ++i)
        tri.set_Error(i, head->get_Err(i));
    clock.ShowClock(kTimeLabel);
    VUZ_FRAME_END
}

} // namespace VUZ
