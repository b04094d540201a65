// Vector products, direction helpers and angles (radians).
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPlane3f;

class VUZ_API CVectorOps {
public:
    // Each component computed in double from the float inputs, stored as float.
    static CPoint3f Cross(const CPoint3f& a, const CPoint3f& b);
    static CPoint3d Cross(const CPoint3d& a, const CPoint3d& b);
    // Products and sum in double, x first.
    static double Dot(const CPoint3f& a, const CPoint3f& b);
    static double Dot(const CPoint3d& a, const CPoint3d& b);
    static CPoint3f GetVectorDirection(const CPoint3f& a, const CPoint3f& b);
    // Unit normal of the triangle a, b, c (right-hand rule).
    static CPoint3f GetVectorNormal(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c);
    // One value per line, truncating the file.
    static void DumpVector(const char* path, const int* values, int n);
    static void DumpVector(const char* path, const float* values, int n);
    static void DumpVector(const char* path, const double* values, int n);
};

class VUZ_API CAngle {
public:
    static double DotProdToRadians(double c);
    static double FromTwoVecs(const CPoint3f& a, const CPoint3f& b);
    static double FromTwoVecs(const CPoint3d& a, const CPoint3d& b);
    // The angle at the middle point b.
    static double FromThreePoints(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c);
    static double FromThreePoints(const CPoint3d& a, const CPoint3d& b, const CPoint3d& c);
    // v measured from ref1 through the half-plane of ref2, in [0, 2 pi].
    static double FromReference(const CPoint3f& v, const CPoint3f& ref1, const CPoint3f& ref2);
    // From vec1 to vec2 about the plane's normal, counter-clockwise, in [0, 2 pi).
    static double FromTwoVecsInPlane(const CPoint3f& vec1, const CPoint3f& vec2, const CPlane3f& plane);
};

} // namespace VUZ
