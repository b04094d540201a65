// Shared meshes of the dental generator tests: a synthetic die (a cylinder with a domed top, open
// at its flat cut at z = 0), its grooved and waxed variants, a margin circle on it and a small cap
// with one open rim. All are surfaces of revolution about +z with outward normals.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Triangulation/tests/triangulation_test_meshes.h"

#include <cmath>
#include <utility>
#include <vector>

namespace dental_test {

using THeader = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;
using PHeader = VUZ::CParallelLinkListHeader<VUZ::CPointSet>;

struct DieShape {
    float radius = 3.0f;
    float wallHeight = 3.0f;  // the cylinder from the cut at z = 0
    float domeHeight = 2.0f;  // half-ellipse on top
    int around = 64;          // points per ring
    int wallRings = 16;       // rings up the wall (the cut ring included)
    int domeRings = 30;       // rings over the dome before the pole
    float offset = 0.0f;      // outward along the profile normal (a wax-up)
    float grooveDepth = 0.0f; // a circular groove in the dome ...
    float grooveRadius = 1.5f; // ... centred at this distance from the axis ...
    float grooveHalfWidth = 0.25f; // ... this wide on each side
};

constexpr double kPi = 3.14159265358979323846;

// The profile (r, z) from the cut up to the pole (r = 0 last).
inline std::vector<std::pair<double, double>> DieProfile(const DieShape& s)
{
    std::vector<std::pair<double, double>> prof;
    for (int j = 0; j < s.wallRings; ++j)
        prof.emplace_back(s.radius, s.wallHeight * j / s.wallRings);
    for (int j = 0; j <= s.domeRings; ++j) {
        const double phi = 0.5 * kPi * j / s.domeRings;
        double r = s.radius * std::cos(phi);
        if (j == s.domeRings)
            r = 0.0;
        double z = s.wallHeight + s.domeHeight * std::sin(phi);
        if (s.grooveDepth > 0.0f && std::fabs(r - s.grooveRadius) <= s.grooveHalfWidth)
            z -= s.grooveDepth;
        prof.emplace_back(r, z);
    }
    if (s.offset != 0.0f) {
        // Along the profile's outward normal (dz, -dr); the cut ring stays at z = 0 and the pole
        // on the axis.
        std::vector<std::pair<double, double>> moved(prof.size());
        for (std::size_t k = 0; k < prof.size(); ++k) {
            const auto& a = prof[k == 0 ? 0 : k - 1];
            const auto& b = prof[k + 1 < prof.size() ? k + 1 : k];
            double nr = b.second - a.second, nz = -(b.first - a.first);
            const double len = std::sqrt(nr * nr + nz * nz);
            nr /= len;
            nz /= len;
            moved[k] = {prof[k].first + s.offset * nr, prof[k].second + s.offset * nz};
            if (k == 0)
                moved[k].second = 0.0;
            if (k + 1 == prof.size())
                moved[k].first = 0.0;
        }
        prof = moved;
    }
    return prof;
}

// Rings of `around` points for every profile point but the last, then the pole.
inline tri_test::MeshData RevolutionData(const std::vector<std::pair<double, double>>& prof, int around)
{
    tri_test::MeshData m;
    const int rings = static_cast<int>(prof.size()) - 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < around; ++i) {
            const double t = 2.0 * kPi * i / around;
            m.pts.emplace_back(static_cast<float>(prof[j].first * std::cos(t)),
                               static_cast<float>(prof[j].first * std::sin(t)), static_cast<float>(prof[j].second));
        }
    m.pts.emplace_back(0.0f, 0.0f, static_cast<float>(prof.back().second));
    const int pole = rings * around;
    const auto id = [around](int j, int i) { return j * around + (i % around); };
    for (int j = 0; j + 1 < rings; ++j)
        for (int i = 0; i < around; ++i) {
            m.tris.push_back({id(j, i), id(j, i + 1), id(j + 1, i + 1)});
            m.tris.push_back({id(j, i), id(j + 1, i + 1), id(j + 1, i)});
        }
    for (int i = 0; i < around; ++i)
        m.tris.push_back({id(rings - 1, i), id(rings - 1, i + 1), pole});
    return m;
}

// The die: 64 x 46 rings, about 5 800 triangles.
inline void MakeDie(VUZ::CTriangulation& t, const DieShape& s = DieShape())
{
    tri_test::Build(t, RevolutionData(DieProfile(s), s.around));
}

// The die with a groove of 0.3 in its dome.
inline void MakeGroovedDie(VUZ::CTriangulation& t)
{
    DieShape s;
    s.grooveDepth = 0.3f;
    MakeDie(t, s);
}

// The die offset outward by 0.8.
inline void MakeWaxUp(VUZ::CTriangulation& t, float offset = 0.8f)
{
    DieShape s;
    s.offset = offset;
    MakeDie(t, s);
}

// A closed circle of n points (first point repeated at the end) at height z.
inline void MakeCircle(VUZ::CPointSet& ps, float radius, float z, int n)
{
    ps.Reset();
    for (int i = 0; i <= n; ++i) {
        const double t = 2.0 * kPi * (i % n) / n;
        ps.Modify.AddPoint(VUZ::CPoint3f(static_cast<float>(radius * std::cos(t)), static_cast<float>(radius * std::sin(t)), z),
                           i == 0);
    }
}

// The margin on the die's wall, 0.5 above the cut: 211 points (indices 0 ... 210) and the closing one.
inline void MakeMargin(VUZ::CPointSet& ps, const DieShape& s = DieShape())
{
    MakeCircle(ps, s.radius, 0.5f, 211);
}

// A hemisphere of radius 1 about the origin, open along its rim in z = 0.
inline void MakeUnitCap(VUZ::CTriangulation& t, int around = 32, int rings = 12)
{
    std::vector<std::pair<double, double>> prof;
    for (int j = 0; j <= rings; ++j) {
        const double phi = 0.5 * kPi * j / rings;
        prof.emplace_back(j == rings ? 0.0 : std::cos(phi), std::sin(phi));
    }
    tri_test::Build(t, RevolutionData(prof, around));
}

} // namespace dental_test
