// Comparisons of surfaces for the modification tests.
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace surface_test {

inline std::vector<double> KnotValues(const VUZ::CNURBS_KnotVector& k)
{
    std::vector<double> out;
    for (int i = 0; i < k.Count(); ++i)
        out.push_back(k[i]);
    return out;
}

inline bool SamePoint(const VUZ::CCtrlPoint& a, const VUZ::CCtrlPoint& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The stored nets are equal bit for bit.
inline bool SameNet(const VUZ::CNURBS_Surface& a, const VUZ::CNURBS_Surface& b)
{
    return a.GetNumCtrl() == b.GetNumCtrl() &&
           (a.GetNumCtrl() == 0 ||
            std::memcmp(a.get_CtrlPts(), b.get_CtrlPts(), sizeof(VUZ::CCtrlPoint) * a.GetNumCtrl()) == 0);
}

// Orders, knots, net and the closed and periodic flags all equal.
inline bool SameBits(const VUZ::CNURBS_Surface& a, const VUZ::CNURBS_Surface& b)
{
    return a.GetOrderU() == b.GetOrderU() && a.GetOrderV() == b.GetOrderV() &&
           KnotValues(a.GetKnotVectorU()) == KnotValues(b.GetKnotVectorU()) &&
           KnotValues(a.GetKnotVectorV()) == KnotValues(b.GetKnotVectorV()) && a.IsClosedU() == b.IsClosedU() &&
           a.IsClosedV() == b.IsClosedV() && a.IsPeriodicInU() == b.IsPeriodicInU() &&
           a.IsPeriodicInV() == b.IsPeriodicInV() && SameNet(a, b);
}

// The largest difference of the stored components of equally sized nets.
inline double NetDeviation(const VUZ::CNURBS_Surface& a, const VUZ::CNURBS_Surface& b)
{
    double worst = 0.0;
    for (int j = 0; j < a.GetNumCtrlV(); ++j)
        for (int i = 0; i < a.GetNumCtrlU(); ++i) {
            const VUZ::CCtrlPoint& p = a.get_CtrlPts(i, j);
            const VUZ::CCtrlPoint& q = b.get_CtrlPts(i, j);
            worst = std::max(
                {worst, std::fabs(p.x - q.x), std::fabs(p.y - q.y), std::fabs(p.z - q.z), std::fabs(p.w - q.w)});
        }
    return worst;
}

// The largest distance between the two surfaces over a 13 x 13 grid of a's domain.
inline double Deviation(const VUZ::CNURBS_Surface& a, const VUZ::CNURBS_Surface& b)
{
    double worst = 0.0;
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 12; ++j) {
            const double u = a.GetStartU() + (a.GetEndU() - a.GetStartU()) * i / 12.0;
            const double v = a.GetStartV() + (a.GetEndV() - a.GetStartV()) * j / 12.0;
            const VUZ::CPoint3f d = a.Analyse.ComputePointAtUV(u, v, nullptr) -
                                    b.Analyse.ComputePointAtUV(u, v, nullptr);
            worst = std::max(worst, static_cast<double>(d.Mag()));
        }
    return worst;
}

} // namespace surface_test
