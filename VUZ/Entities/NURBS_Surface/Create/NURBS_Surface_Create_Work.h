// Shared pieces of the surface creators: flags, knot writing and the checks of curve inputs.
// Internal to the creation family.
#pragma once

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"

#include <vector>

#define VUZ_SURFACE_CREATE(name) "VUZ::CNURBS_Surface_Create::" name

namespace VUZ::surface_create {

inline void SetFlags(CNURBS_Surface_Base& s, bool closedU, bool closedV, bool nonRational, bool periodicU,
                     bool periodicV)
{
    s.SetClosedU(closedU);
    s.SetClosedV(closedV);
    s.SetNonRational(nonRational);
    s.SetPeriodicInU(periodicU);
    s.SetPeriodicInV(periodicV);
}

// As many values as the vector holds, one notice for all.
inline void WriteKnots(CNURBS_KnotVector& k, const std::vector<double>& values)
{
    for (int i = 0; i < k.Count(); ++i)
        k[i] = values.at(static_cast<std::size_t>(i));
    k.SetModified();
}

inline void CopyKnots(CNURBS_KnotVector& k, const CNURBS_KnotVector& from)
{
    for (int i = 0; i < k.Count(); ++i)
        k[i] = from[i];
    k.SetModified();
}

// n + p + 1 clamped uniform knots on [0, 1]: p + 1 zeros, (k - p) / (n - p), p + 1 ones.
inline std::vector<double> ClampedUniform(int n, int p)
{
    std::vector<double> t(static_cast<std::size_t>(n + p + 1));
    for (int k = 0; k <= n + p; ++k)
        t[static_cast<std::size_t>(k)] = k <= p ? 0.0 : (k >= n ? 1.0 : static_cast<double>(k - p) / (n - p));
    return t;
}

inline void CheckClamped(const CNURBS_Curve& c, const char* where, const char* param)
{
    if (c.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, param, "Curve is unclamped");
}

inline void CheckProfile(const CNURBS_Curve& profile, const char* where)
{
    if (profile.GetCtrlPtArray().Count() == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "profile", "No control points in profile");
}

// The ruled net between two compatible curves: row 0 from a, row order - 1 from b, the rows
// between blended at the V Greville abscissae given (one per row).
void BuildRuled(CNURBS_Surface& s, const CNURBS_Curve& a, const CNURBS_Curve& b, const std::vector<double>& g);

} // namespace VUZ::surface_create
