// Tolerance tests, index wrapping, triangle measures, circle and sphere fits, the error colour ramp.
// Nothing here throws: failures show as false, NaN or an unchanged output.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdarg>
#include <cstdint>

namespace VUZ {

// Result of the point-in-triangle tests.
enum EPntTri : int32_t {
    EPntTri_Inside = 0, // inside the triangle's zone
    EPntTri_Corner = 1, // bitwise equal to a corner
    EPntTri_Edge = 2,   // on an edge, strictly between its corners
    EPntTri_Outside = 3,
};

class VUZ_API CMisc {
public:
    static double CalcPI();
    static double Square(double x) { return x * x; }
    static double SquareSigned(double x) { return x * std::fabs(x); }
    static double Cube(double x) { return x * x * x; }
    static double StepFunction(double x) { return x > 0.0 ? x : 0.0; }
    // Inclusive; false for NaN.
    static bool IsZero(double x, double tol) { return -tol <= x && x <= tol; }
    static bool IsInRange(double x, double lo, double hi) { return lo <= x && x <= hi; }
    static bool IsValidDirection(const CPoint3f& v) { return !(v.x == 0.0f && v.y == 0.0f && v.z == 0.0f); }
    // Same direction only: opposite vectors are not parallel.
    static bool AreParallel(const CPoint3f& a, const CPoint3f& b);
    // a + b truncated toward zero.
    static int FloatToInt(float a, float b) { return static_cast<int>(static_cast<double>(a) + b); }
    static int DoubleToInt(double a, double b) { return static_cast<int>(a + b); }
    // Sizes must be positive.
    static int WrapArrayIndex(int i, int n)
    {
        while (i < 0)
            i += n;
        return i % n;
    }
    static int Convert2DTo1DIndexAndWrap(int i, int j, int w, int h)
    {
        return WrapArrayIndex(i, w) * h + WrapArrayIndex(j, h);
    }

    static double CalcAreaOfTriangle(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c);
    static double CalcPerimeterOfTriangle(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c);
    // a + s (c - a) + t (b - c).
    static CPoint3f CalcPointOnTriangle(float s, float t, const CPoint3f& a, const CPoint3f& b, const CPoint3f& c);
    static EPntTri IsPointOutsideTriangleZone(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c,
                                              const CPoint3f& p);
    // As the zone test for a point near the triangle's plane, else outside: its height over the
    // plane within 1e-6 times twice the area over the mean length of the two edges at a.
    static EPntTri IsPointOutsideTriangle(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, const CPoint3f& p);
    // Projection onto the plane of a unit normal; returns the distance moved.
    static double ProjectPointToPlane(const CPoint3f& p, const CPoint3f& origin, const CPoint3f& normal, CPoint3f* out);

    // False (outputs untouched) for collinear points.
    static bool CircumCircle(const CPoint2f& a, const CPoint2f& b, const CPoint2f& c, CPoint2f* centre,
                             double* radiusSquared);
    static bool CircumSphere(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, CPoint3f* centre,
                             double* radiusSquared);
    // result: centre u, v and radius.
    static void BestFitCircle(int n, const CPoint2f* points, double* result);
    // result: centre x, y, z and radius.
    static void BestFitSphere(int n, const CPoint3f* points, double* result);

    // Blue at min through cyan, green and yellow to red at max.
    static void MapValueToColour(float value, float min, float max, CPoint3f* colour);

    // Formats into a buffer of 128 characters; longer texts are cut at 127.
    static int FormatShort(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static int FormatShortV(char* buffer, const char* format, va_list args);
    static constexpr int FormatShortSize = 128;
};

} // namespace VUZ
