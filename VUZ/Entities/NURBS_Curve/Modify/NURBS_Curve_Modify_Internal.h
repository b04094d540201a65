// Shared by the sources of CNURBS_Curve_Modify only: the trace names of the family and the working
// copy of a curve (knots and homogeneous control points) that the algorithms change and write back once.
#pragma once

#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_InFrame.h"

namespace VUZ {

#define VUZ_MODIFY_NAME(op) "VUZ::CNURBS_Curve_Modify::" op

namespace {

// A homogeneous point of the working arrays, in double or in float.
template <class T>
struct HPt {
    T x = 0, y = 0, z = 0, w = 0;
    HPt() = default;
    HPt(T X, T Y, T Z, T W) : x(X), y(Y), z(Z), w(W) {}
    template <class S>
    explicit HPt(const HPt<S>& o)
        : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)), z(static_cast<T>(o.z)), w(static_cast<T>(o.w))
    {}
    HPt operator+(const HPt& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    HPt operator-(const HPt& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    HPt operator*(T s) const { return {x * s, y * s, z * s, w * s}; }
    HPt operator/(T s) const { return {x / s, y / s, z / s, w / s}; }
    double Dist(const HPt& o) const
    {
        const T a[4] = {x, y, z, w}, b[4] = {o.x, o.y, o.z, o.w};
        return CDistance::Distance4D(a, b);
    }
};
using DPt = HPt<double>;
using FPt = HPt<float>;

// The curve's data as the algorithms change it.
struct sCurveData {
    int order = 0;
    std::vector<double> U;
    std::vector<DPt> P;
    int p() const { return order - 1; }
    int n() const { return static_cast<int>(P.size()); }
    int m() const { return static_cast<int>(U.size()); }
};

inline sCurveData Read(const CNURBS_Curve& c)
{
    sCurveData d;
    d.order = c.GetOrder();
    d.U.resize(static_cast<std::size_t>(c.GetNumKnots()));
    for (int i = 0; i < c.GetNumKnots(); ++i)
        d.U[i] = c.get_Knots(i);
    d.P.resize(static_cast<std::size_t>(c.GetNumCtrl()));
    for (int i = 0; i < c.GetNumCtrl(); ++i) {
        const CCtrlPoint& q = c.get_CtrlPts(i);
        d.P[i] = DPt(q.x, q.y, q.z, q.w);
    }
    return d;
}

// Sizes the curve to the data and writes it; one cache notice.
inline void Write(CNURBS_Curve& c, const sCurveData& d)
{
    c.CheckSpace(static_cast<unsigned>(d.n()), static_cast<unsigned>(d.order));
    CNURBS_KnotVector& U = c.GetKnotVector();
    for (int i = 0; i < d.m(); ++i)
        U[i] = d.U[i];
    for (int i = 0; i < d.n(); ++i) {
        CCtrlPoint& q = c.get_CtrlPts(i);
        q.RawSet(CPoint3d(d.P[i].x, d.P[i].y, d.P[i].z), d.P[i].w);
    }
    c.Cache.OnModify();
}

} // namespace

} // namespace VUZ
