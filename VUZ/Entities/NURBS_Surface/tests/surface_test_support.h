// Small surfaces for the surface tests.
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"

#include <functional>
#include <memory>
#include <vector>

namespace surface_test {

// nu x nv control points of the given orders on clamped uniform knots over [0, 1]; point (u, v)
// at the Cartesian position at(u, v) with weight w(u, v), stored homogeneous.
inline void Build(
    VUZ::CNURBS_Surface& s, int nu, int nv, int orderU, int orderV, const std::function<VUZ::CPoint3d(int, int)>& at,
    const std::function<double(int, int)>& w = [](int, int) { return 1.0; })
{
    s.CheckSpace(static_cast<unsigned>(nu), static_cast<unsigned>(nv), static_cast<unsigned>(orderU),
                 static_cast<unsigned>(orderV));
    for (int v = 0; v < nv; ++v)
        for (int u = 0; u < nu; ++u) {
            const VUZ::CPoint3d p = at(u, v);
            const double wt = w(u, v);
            s.set_CtrlPts(u, v, VUZ::CCtrlPoint(p.x * wt, p.y * wt, p.z * wt, wt));
        }
}

// The flat bilinear patch on [x0, x1] x [y0, y1] at height z, n x n control points of order 2.
inline void FlatPatch(VUZ::CNURBS_Surface& s, int n, double x0, double x1, double y0, double y1, double z)
{
    Build(s, n, n, 2, 2,
          [&](int u, int v) { return VUZ::CPoint3d(x0 + (x1 - x0) * u / (n - 1), y0 + (y1 - y0) * v / (n - 1), z); });
}

// Sets knot vector values (by Set, so that the cache hears of them).
inline void SetKnots(VUZ::CNURBS_KnotVector& k, const std::vector<double>& values)
{
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        k.Set(i, values[static_cast<std::size_t>(i)]);
}

// An entity outside every list, deleted with the pointer.
template <class T>
std::unique_ptr<T> Loose()
{
    return std::make_unique<T>(static_cast<VUZ::CParallelLinkListHeader<T>*>(nullptr));
}

} // namespace surface_test
