// The area, unit normal and centre of one triangle from its corner positions, in exactly the
// arithmetic of CMisc::CalcAreaOfTriangle, CVectorOps::GetVectorNormal and
// CTriangle::ComputeCentreOfMass (which are written over these): float differences, the cross
// product's components in double stored as float, the magnitude's sum in double. The steps keep
// their values in plain float vectors, as a CPoint3f temporary asks the range records for a
// tracked array on every store, and a loop over a scan's millions of triangles paid for that more
// than for its sums.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

#include <cmath>

namespace VUZ::tri_measure {

struct SVec {
    float x, y, z;
};

inline SVec Diff(const Point3f& a, const Point3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

// Each component in double from the float inputs, stored as float (CPoint3f::Cross).
inline SVec Cross(const SVec& a, const SVec& b)
{
    const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
    return {static_cast<float>(ay * bz - az * by), static_cast<float>(az * bx - ax * bz),
            static_cast<float>(ax * by - ay * bx)};
}

// CPoint3f::Mag: the squares summed in double, rounded to float, then its root.
inline float Mag(const SVec& v)
{
    return std::sqrt(static_cast<float>(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
                                        static_cast<double>(v.z) * v.z));
}

inline double Area(const Point3f& a, const Point3f& b, const Point3f& c)
{
    return 0.5 * Mag(Cross(Diff(b, a), Diff(c, a)));
}

// (b - a) x (c - a) made unit; a zero product stays zero (CPoint3f::Normalise).
inline SVec UnitNormal(const Point3f& a, const Point3f& b, const Point3f& c)
{
    const SVec n = Cross(Diff(b, a), Diff(c, a));
    const float m = Mag(n);
    if (m == 0.0f)
        return n;
    return {n.x / m, n.y / m, n.z / m};
}

// Of three positions with float x, y and z: the points themselves or copies of them.
template <class P>
inline SVec Centre(const P& a, const P& b, const P& c)
{
    return {(a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f};
}

// The point of v, stored without a notice: the result is a value, in no array yet.
inline CPoint3f AsPoint(const SVec& v)
{
    CPoint3f p;
    p.x = v.x;
    p.y = v.y;
    p.z = v.z;
    return p;
}

} // namespace VUZ::tri_measure
