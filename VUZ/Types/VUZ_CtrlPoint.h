// Homogeneous control point of NURBS curves and surfaces: weighted (w X, w Y, w Z) and weight w.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <iosfwd>

namespace VUZ {

class CMatrix4;

namespace detail {
// Looks the address up in the range record of tracked CCtrlPoint arrays and marks a hit modified.
VUZ_API void NotifyCtrlPoint(const void* address);
} // namespace detail

class VUZ_API CCtrlPoint : public CPoint3d {
public:
    double w;

    // The weight starts at 0, an invalid state: callers set it before use.
    CCtrlPoint() : CPoint3d(), w(0.0) {}
    CCtrlPoint(const CCtrlPoint&) = default;
    // Plain store, no notice.
    CCtrlPoint(double X, double Y, double Z, double W) : CPoint3d(X, Y, Z), w(W) {}

    CCtrlPoint& operator=(const CCtrlPoint& p)
    {
        x = p.x;
        y = p.y;
        z = p.z;
        w = p.w;
        Notify();
        return *this;
    }
    // An unweighted control point.
    CCtrlPoint& operator=(const CPoint3d& p)
    {
        x = p.x;
        y = p.y;
        z = p.z;
        w = 1.0;
        Notify();
        return *this;
    }

    VUZ_NOTIFIED_COORDINATE(double, x)
    VUZ_NOTIFIED_COORDINATE(double, y)
    VUZ_NOTIFIED_COORDINATE(double, z)
    VUZ_NOTIFIED_COORDINATE(double, w)
    void RawSetX(double a) { x = a; }
    void RawSetY(double a) { y = a; }
    void RawSetZ(double a) { z = a; }
    void RawSetW(double a) { w = a; }
    void RawSet(const CPoint3d& p, double W)
    {
        x = p.x;
        y = p.y;
        z = p.z;
        w = W;
    }
    double& ref_x() { return x; }
    double& ref_y() { return y; }
    double& ref_z() { return z; }
    double& ref_w() { return w; }

    CCtrlPoint operator*(double s) const { return CCtrlPoint(s * x, s * y, s * z, s * w); }
    CCtrlPoint operator/(double s) const { return CCtrlPoint(x / s, y / s, z / s, w / s); }
    CCtrlPoint operator+(const CCtrlPoint& p) const { return CCtrlPoint(x + p.x, y + p.y, z + p.z, w + p.w); }
    CCtrlPoint operator-(const CCtrlPoint& p) const { return CCtrlPoint(x - p.x, y - p.y, z - p.z, w - p.w); }
    // Transforms the Cartesian point and keeps the weight.
    CCtrlPoint& operator*=(const CMatrix4& m);
    CCtrlPoint operator*(const CMatrix4& m) const;

    // Refuse a weight of exactly 0 (ZPK_INVALID_PARAMETER).
    void Validate() const;
    // (x/w, y/w, z/w) with float precision.
    CPoint3d GetCartesianPt() const;
    double CalcDist4DFrom(const CCtrlPoint& p) const;
    // -1 when this point's value is the larger, +1 when the other's, 0 within the tolerance.
    int Compare(const CCtrlPoint& other, double tolerance) const;

    // The Cartesian points compared numerically.
    bool operator==(const CCtrlPoint& p) const
    {
        return CPoint3d(x / w, y / w, z / w) == CPoint3d(p.x / p.w, p.y / p.w, p.z / p.w);
    }
    bool operator!=(const CCtrlPoint& p) const { return !(*this == p); }

private:
    void Notify() const { detail::NotifyCtrlPoint(this); }
};

VUZ_API std::ostream& operator<<(std::ostream& os, const CCtrlPoint& p);
VUZ_API std::istream& operator>>(std::istream& is, CCtrlPoint& p);

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CCtrlPoint, "class VUZ::CCtrlPoint")
