/*
 * Turns formulas and literal coordinates into points and hands them to the Create and Modify calls
 * of the entity being filled. AddRing supplies the rings of the cone, the sphere and the
 * hemisphere mesh, CurveFromFourPoints the four-point curves, and ExtrudedArc both cylinders.
 * Composite objects are built in stages: Working entities hold the net, grid or curves, and the
 * target is created from them afterwards. No state is kept between calls, but the starting content
 * of the target matters: the cone, sphere, noise and line fixtures work on what it already holds,
 * while the point grid and point hemisphere reset it first.
 */
#include "VUZ/vuz_test/TestingSupport.h"

#include <cmath>

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Types/VUZ_Constants.h"

using VUZ::CLineSet;
using VUZ::CNURBS_Curve;
using VUZ::CNURBS_Surface;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using VUZ::Working;

namespace {

// Coordinates are worked out in double and narrowed to float once, here. Narrowing earlier could
// change the last bit of a point and with it the digests.
CPoint3f Pt(double x, double y, double z)
{
    return CPoint3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// One ring of points rho (cos t, sin t) at height z, t = 0, step, ... <= last.
void AddRing(CPointSet* ps, double rho, double z, double step, double last, bool newSection)
{
    // The last point falls short of the bound when the step does not divide it: step 0.1 up to 2
    // pi ends at about 6.2, so a ring does not repeat its first point.
    for (double t = 0.0; t <= last; t += step) {
        ps->Modify.AddPoint(static_cast<float>(rho * std::cos(t)), static_cast<float>(rho * std::sin(t)),
                            static_cast<float>(z), newSection);
        // Only the first point may open a section; the rest of the ring must join it.
        newSection = false;
    }
}

void CurveFromFourPoints(CNURBS_Curve* curve, CPoint3f a, CPoint3f b, CPoint3f c, CPoint3f d)
{
    // The array is sized up front because the four points are assigned by index, not appended.
    VUZ::CZPK_Array<CPoint3f> points(4);
    points[0] = a;
    points[1] = b;
    points[2] = c;
    points[3] = d;
    curve->Create.FromFourPoints(points, 3);
}

// Extruded 10 along Y: the circle of radius 2 about Y through 40 points over the arc angle.
void ExtrudedArc(CNURBS_Surface* s, double arc, bool close)
{
    Working<CPointSet> circle;
    circle->Create.PitchCircleDiameter(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0), CPoint3f(1, 0, 0), 2.0, 40, arc);
    Working<CNURBS_Curve> curve;
    curve->Create.InterpolateScan(circle->GetSection(0), 3, 0);
    // Closing has to come before the extrusion, which takes the curve as it then stands. The half
    // turn must skip it to stay open.
    if (close)
        curve->Modify.Close();
    s->Create.Extruded(*curve, CPoint3f(0, 0, 0), CPoint3f(0, 10, 0), 4);
}

} // namespace

void CTestingSupport::Pts_CreateCone(CPointSet* ps, double a, double h)
{
    // h = 0 would divide by zero and add a ring of NaN points.
    if (h <= 0.0)
        return;
    // The square of the radius falls linearly with z, so the profile is a parabola: a = 2 and h =
    // 5 give a radius of 1.41 at z = 0 and 1 at z = 2.5.
    for (double z = 0.0; z <= h; z += 0.1)
        AddRing(ps, std::sqrt(a - (z * a) / h), z, 0.1, VUZ::TwoPi, false);
}

void CTestingSupport::Pts_CreateSphere(CPointSet* ps, double r)
{
    // True for r below -0.005, where the loop would add no ring either. r = 0 passes and gives one
    // ring of 63 points at the origin.
    if (r + 0.01 < -r)
        return;
    // The 0.01 of slack keeps the top ring when the repeated additions land just above r. For r =
    // 4 that makes 81 rings, 5103 points.
    for (double z = -r; z <= r + 0.01; z += 0.1) {
        // On a ring at or just past a pole the difference can come out slightly negative; using 0
        // then keeps the square root from giving NaN.
        const double rho2 = r * r - z * z;
        AddRing(ps, rho2 > 0.0 ? std::sqrt(rho2) : 0.0, z, 0.1, VUZ::TwoPi, false);
    }
}

void CTestingSupport::Pts_CreateHemisphere(CPointSet* ps, double r, int splits)
{
    Working<CTriangulation> sphere;
    sphere->Create.Sphere(CPoint3f(0, 0, 0), static_cast<float>(r), splits);
    ps->Reset();
    ps->CheckSpace(1, 0, 1);
    // The mesh's point count is the upper bound of what the loop can keep, so it serves as the
    // memory step.
    ps->GetSection(0).SetMemStep(sphere->GetNumPts());
    for (int i = 0; i < sphere->GetNumPts(); ++i) {
        const CPoint3f p = sphere->get_Pts(i);
        // Points exactly on the equator are kept, and the kept points stay in the order of the
        // mesh.
        if (p.z >= 0.0f)
            ps->Modify.AddPoint(p, false);
    }
}

void CTestingSupport::Pts_CreateGrid(CPointSet* ps, int n, int m, float dx, float dy, bool swap)
{
    ps->Reset();
    // The section count goes first here, the reverse of this method's own parameter order, where n
    // is the points per section.
    ps->CheckSpace(m, n, 1);
    for (int i = 0; i < m; ++i) {
        VUZ::CPointSet_Section& section = ps->GetSection(i);
        for (int j = 0; j < n; ++j)
            section.set_Pts(j, swap ? Pt(i * static_cast<double>(dx), j * static_cast<double>(dy), 0)
                                    : Pt(j * static_cast<double>(dx), i * static_cast<double>(dy), 0));
    }
}

void CTestingSupport::Pts_AddNoiseToXYZ(CPointSet* ps, double step)
{
    // The first section is read next, so a set without sections has to leave here.
    if (ps->GetNumSec() == 0)
        return;
    // Taken from the first section alone and applied to all of them, even where their lengths
    // differ.
    const int half = ps->GetSection(0).GetNumPts() / 2;
    // Declared outside the section loop, so the offset carries over from one section to the next
    // instead of restarting at 0.
    double n = 0.0;
    for (int s = 0; s < ps->GetNumSec(); ++s) {
        VUZ::CPointSet_Section& section = ps->GetSection(s);
        for (int j = 0; j < section.GetNumPts(); j += 2) {
            const CPoint3f p = section.get_Pts(j);
            // The constants move points even with step 0: the first one shifts by (0.3, 0.6, 0.2).
            section.set_Pts(j, Pt(p.x + (n + 0.1) * 3.0, p.y + 2 * (n + 0.3), p.z + (n + 0.2)));
            // The test uses the point index, not the number of points moved. With 10 points half
            // is 5, so n rises after points 0, 2 and 4 and falls after 6 and 8, leaving the
            // section one step higher than it began.
            n = j < half ? n + step : n - step;
        }
    }
}

void CTestingSupport::AddLines(CLineSet* ls, int n)
{
    // All lines are parallel, along (10, 10, 10), and are added to those already in the set; n <=
    // 0 adds none.
    for (int i = 0; i < n; ++i)
        ls->Modify.AddLine(Pt(i, 0, 0), Pt(i + 10, 10, 10));
}

void CTestingSupport::LineSet_CreatePattern(CLineSet* ls)
{
    Working<CPointSet> sphere;
    Pts_CreateSphere(sphere.Get(), 5.0);
    ls->Create.FromPointSet(*sphere);
}

void CTestingSupport::Curv_CreateTestObject_000(CNURBS_Curve* curve, float sx, float sy, float sz)
{
    CurveFromFourPoints(curve, CPoint3f(sx, sy, sz), CPoint3f(20 * sx, 20 * sy, sz), CPoint3f(40 * sx, sy, 20 * sz),
                        CPoint3f(60 * sx, 20 * sy, sz));
}

void CTestingSupport::Curv_CreateTestObject_001(CNURBS_Curve* curve, float sx, float sy, float sz, int degree)
{
    Working<CPointSet> net;
    // The first four points are those of Curv_CreateTestObject_000. A NURBS curve needs at least
    // degree + 1 control points, so six of them allow a degree of at most 5.
    const CPoint3f points[] = {CPoint3f(sx, sy, sz),           CPoint3f(20 * sx, 20 * sy, sz),
                               CPoint3f(40 * sx, sy, 20 * sz), CPoint3f(60 * sx, 20 * sy, sz),
                               CPoint3f(80 * sx, sy, sz),      CPoint3f(100 * sx, 20 * sy, sz)};
    for (const CPoint3f& p : points)
        net->Modify.AddPoint(p, false);
    curve->Create.FromCtrlNet(*net, degree);
}

void CTestingSupport::Curv_CreateTestObject_002(CNURBS_Curve* curve)
{
    CurveFromFourPoints(curve, Pt(1.5, -1.5, -5), Pt(3.5, 2.5, 3), Pt(4.5, 0.5, 5), Pt(14.5, -3.5, -3));
}

void CTestingSupport::Surf_CreateTestObject_000(CNURBS_Surface* s, float sx, float sy, float sz)
{
    Working<CNURBS_Curve> first;
    CurveFromFourPoints(first.Get(), Pt(10.5 * sx, -10.5 * sy, -50 * sz), Pt(20.5 * sx, 12.5 * sy, 23 * sz),
                        Pt(40.5 * sx, 80.7 * sy, 140 * sz), Pt(140.5 * sx, -30.5 * sy, -30 * sz));
    Working<CNURBS_Curve> second;
    CurveFromFourPoints(second.Get(), Pt(20.5 * sx, -30.5 * sy, -80 * sz), Pt(40.5 * sx, 50.5 * sy, 70 * sz),
                        Pt(50.5 * sx, 20.5 * sy, 300 * sz), Pt(130.5 * sx, -90.5 * sy, -60.5 * sz));
    // Both curves come from four points at degree 3, so the two sides match in structure.
    s->Create.FromTwoCurves(*first, *second);
}

void CTestingSupport::Surf_CreateTestObject_001(CNURBS_Surface* s)
{
    Working<CPointSet> net;
    for (const CPoint3f& p : {Pt(-1, 0, 1), Pt(-0.5, 1, 1), Pt(0.5, -1, 1), Pt(1, 0, 1)})
        net->Modify.AddPoint(p, false);
    Working<CNURBS_Curve> curves[4];
    for (int i = 0; i < 4; ++i) {
        // The net keeps its rotation, so curve i is turned by i times 90 degrees. The end points
        // lie on corners of the square x, z = -1 or 1, which a quarter turn maps onto each other,
        // so neighbouring curves meet there.
        if (i > 0)
            net->Modify.RotateY(90 * VUZ::DegToRad);
        curves[i]->Create.FromCtrlNet(*net, 3);
    }
    s->Create.FromFourCurves(*curves[0], *curves[1], *curves[2], *curves[3]);
    s->Modify.RebuildSurfaceInUV(14, 14);
    s->Modify.ReparameteriseU(0.0, 1.0);
    s->Modify.ReparameteriseV(0.0, 1.0);
    // Rotations about different axes do not commute; swapping these two would leave the surface in
    // another pose.
    s->Modify.RotateX(30 * VUZ::DegToRad);
    s->Modify.RotateZ(30 * VUZ::DegToRad);
}

void CTestingSupport::Surf_CreateTestObject_002(CNURBS_Surface* s)
{
    // Only the corner (0, 10, 10) is lifted, so the four corners do not lie in one plane and the
    // patch is twisted.
    s->Create.FromFourPoints(CPoint3f(0, 0, 0), CPoint3f(10, 0, 0), CPoint3f(0, 10, 10), CPoint3f(10, 10, 0), 8, 3,
                             true);
}

void CTestingSupport::Surf_CreateTestObject_003(CNURBS_Surface* s)
{
    Working<CPointSet> profilePoints;
    for (const CPoint3f& p :
         {Pt(-1.1284, -0.0739937, 0), Pt(-1.11831, -0.164804, 0), Pt(-0.257339, -0.477595, 0.659815),
          Pt(0.0729803, -0.427145, -0.400315), Pt(0.126126, -0.565042, 0)})
        profilePoints->Modify.AddPoint(p, false);
    Working<CPointSet> railPoints;
    for (const CPoint3f& p : {Pt(-0.610448, -0.215254, 0), Pt(0.0857654, 0.726483, 0), Pt(1.14013, 0.858799, 0),
                              Pt(2.75112, 0.153992, 0), Pt(2.91695, -1.40961, 0), Pt(2.01077, -1.50438, 0)})
        railPoints->Modify.AddPoint(p, false);
    Working<CNURBS_Curve> profile;
    profile->Create.FromCtrlNet(*profilePoints, 3);
    Working<CNURBS_Curve> rail;
    rail->Create.FromCtrlNet(*railPoints, 3);
    s->Create.SweptOnOneRail(*profile, *rail);
    s->Modify.ReparameteriseU(0.0, 1.0);
    s->Modify.ReparameteriseV(0.0, 1.0);
}

void CTestingSupport::Surf_CreateCylinder(CNURBS_Surface* s) { ExtrudedArc(s, VUZ::TwoPi, true); }

void CTestingSupport::Surf_CreateHalfCylinder(CNURBS_Surface* s) { ExtrudedArc(s, VUZ::Pi, false); }

void CTestingSupport::Tris_CreateHemisphere(CTriangulation* t, double r)
{
    Working<CPointSet> rings;
    // Starting 0.01 above the pole gives the first ring a real radius, about 0.28 for r = 4,
    // instead of seven coincident points. Each ring opens its own section, so the sections form a
    // regular grid; r = 4 gives 16 of them.
    for (double z = -(r - 0.01); z <= r; z += 0.5)
        AddRing(rings.Get(), std::sqrt(r * r - z * z), z, 0.5, VUZ::Pi, true);
    t->Create.FromRegularPointsSet(*rings);
}

void CTestingSupport::Tris_CreateTestObject_000(CTriangulation* t, int n)
{
    Working<CPointSet> grid;
    grid->CheckSpace(n, n, 1);
    // The height is an integer division, cast to float only afterwards: i = j = 9 gives 81 / 19 =
    // 4, not 4.26. The divisor is at least 1.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            grid->GetSection(i).set_Pts(j, Pt(i, j, static_cast<float>((i * j) / (i + j + 1))));
    t->Create.FromRegularPointsSet(*grid);
}

void CTestingSupport::Tris_CreateTestObject_001(CTriangulation* t)
{
    Working<CPointSet> grid;
    // With swap, x grows by 0.4 per section and y by 0.1 per point, so the grid spans 1.6 by 0.8.
    Pts_CreateGrid(grid.Get(), 9, 5, 0.4f, 0.1f, true);
    t->Create.FromRegularPointsSet(*grid);
}

void CTestingSupport::Tris_CreateTestObject_002(CTriangulation* t)
{
    Working<CPointSet> steps;
    steps->CheckSpace(10, 10, 1);
    for (int i = 0; i < 10; ++i) {
        VUZ::CPointSet_Section& section = steps->GetSection(i);
        // Both points of a pair share x and y, so the section drops straight down by 1 at y = 0,
        // 2, ... 8 and climbs back to z = 0 over the 2 units to the next pair.
        for (int j = 0; j < 10; j += 2) {
            section.set_Pts(j, Pt(i, j, 0));
            section.set_Pts(j + 1, Pt(i, j, -1));
        }
    }
    t->Create.FromRegularPointsSet(*steps);
}

// The bound is strict, and decimals may be fractional: with 3, 1.0 and 1.0004 match but 1.0 and
// 1.002 do not. Two equal infinities give false, because their difference is NaN.
bool CTestingSupport::DoubleCompare(double a, double b, double decimals)
{
    return std::fabs(a - b) < std::pow(10.0, -decimals); // false for NaN
}
