// The fixed inputs of the built-in tests: point clouds, noise, line patterns, standard curves,
// surfaces and triangulations, and one tolerance comparison.
//
// The tests' reference digests are digests of results built from these inputs, so each fixture
// gives exactly the same points in the same order and makes the same calls with the same
// arguments every time. A fixture fills the entity it is given and never names, locks, unlocks or
// deletes it; its working entities are in no list and are gone when it returns, also when an
// operation it calls throws (the exception then passes on). Steps of 0.1 or 0.5 are doubles grown
// by repeated addition and compared with their bound after each addition.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {
class CPointSet;
class CLineSet;
class CNURBS_Curve;
class CNURBS_Surface;
class CTriangulation;
} // namespace VUZ

class VUZ_API CTestingSupport {
public:
    // Rings z = 0, 0.1, ... <= h of radius sqrt(a - z a / h), 63 points each (t = 0 ... 6.2),
    // appended to the last section. h <= 0 adds nothing.
    static void Pts_CreateCone(VUZ::CPointSet* ps, double a, double h);
    // Rings z = -r, -r + 0.1, ... <= r + 0.01 of 63 points on the sphere of radius r, appended.
    static void Pts_CreateSphere(VUZ::CPointSet* ps, double r);
    // Empties ps, then one section of the points with z >= 0 of a sphere mesh of that many splits.
    static void Pts_CreateHemisphere(VUZ::CPointSet* ps, double r, int splits);
    // Empties ps, then m sections of n points: point j of section i at (j dx, i dy, 0), or at
    // (i dx, j dy, 0) with swap.
    static void Pts_CreateGrid(VUZ::CPointSet* ps, int n, int m, float dx, float dy, bool swap);
    // Moves every even-numbered point of every section by a running offset that rises by step
    // in the first half of the first section's count and falls by step after it.
    static void Pts_AddNoiseToXYZ(VUZ::CPointSet* ps, double step);

    // n lines (i, 0, 0) to (i + 10, 10, 10).
    static void AddLines(VUZ::CLineSet* ls, int n);
    // The lines joining the points of Pts_CreateSphere(5.0).
    static void LineSet_CreatePattern(VUZ::CLineSet* ls);

    // Four scaled control points, degree 3.
    static void Curv_CreateTestObject_000(VUZ::CNURBS_Curve* curve, float sx, float sy, float sz);
    // Six scaled control points of the given degree.
    static void Curv_CreateTestObject_001(VUZ::CNURBS_Curve* curve, float sx, float sy, float sz, int degree);
    // Four fixed control points, degree 3.
    static void Curv_CreateTestObject_002(VUZ::CNURBS_Curve* curve);

    // The ruled surface between two scaled curves.
    static void Surf_CreateTestObject_000(VUZ::CNURBS_Surface* s, float sx, float sy, float sz);
    // The patch of four quarter-turned copies of one curve, rebuilt, reparameterised to [0, 1] and
    // turned 30 degrees about X and about Z.
    static void Surf_CreateTestObject_001(VUZ::CNURBS_Surface* s);
    // The four-corner patch of 8 x 8 control points, degree 3.
    static void Surf_CreateTestObject_002(VUZ::CNURBS_Surface* s);
    // A profile swept along a rail, reparameterised to [0, 1].
    static void Surf_CreateTestObject_003(VUZ::CNURBS_Surface* s);
    // The closed circle of radius 2 about Y interpolated through 40 points, extruded 10 along Y.
    static void Surf_CreateCylinder(VUZ::CNURBS_Surface* s);
    // The same over half a turn, open.
    static void Surf_CreateHalfCylinder(VUZ::CNURBS_Surface* s);

    // Half rings (y >= 0, 7 points) from z = -(r - 0.01) in steps of 0.5, triangulated.
    static void Tris_CreateHemisphere(VUZ::CTriangulation* t, double r);
    // n sections of n points (i, j, (i j) div (i + j + 1)), triangulated.
    static void Tris_CreateTestObject_000(VUZ::CTriangulation* t, int n);
    // The 9 x 5 grid of Pts_CreateGrid(9, 5, 0.4, 0.1, swapped), triangulated.
    static void Tris_CreateTestObject_001(VUZ::CTriangulation* t);
    // Ten sections of ten points in pairs at z = 0 and z = -1, triangulated: a stepped surface.
    static void Tris_CreateTestObject_002(VUZ::CTriangulation* t);

    // |a - b| < 10^-decimals; false when either is NaN.
    static bool DoubleCompare(double a, double b, double decimals);
};
