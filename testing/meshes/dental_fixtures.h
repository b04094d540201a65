// Shared meshes of the dental generator tests and benchmarks, all surfaces of revolution about +z
// with outward normals, open at their flat cut at z = 0:
// - the coping die (`MakeDie`): a cylinder with a half-ellipse dome, its grooved and waxed
//   variants, a margin circle on it, and a small cap with one open rim;
// - the bridge wax-up (`MakeBridgeWaxUp`): domes fused on a common base into one closed solid,
//   the units of a full wax-up side by side along x;
// - the ring die (`MakeRingDie`): a cylinder of radius 3, 4 high, closed by a hemispherical dome,
//   whose points come in rings of `kRingDieSteps` from the open rim upwards (the rim ring first),
//   the apex last, so that tests can name a point by its ring and step.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"

#include <cmath>
#include <utility>
#include <vector>

namespace dental_test {

using THeader = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;
using PHeader = VUZ::CParallelLinkListHeader<VUZ::CPointSet>;

constexpr double kPi = 3.14159265358979323846;

// A ring of `around` points for every profile point (r, z), starting on +x, counter-clockwise,
// consecutive rings joined by two triangles a step. With a pole, the last profile point is not a
// ring but the apex on the axis, joined to the last ring by a fan.
inline tri_test::MeshData RevolutionData(const std::vector<std::pair<double, double>>& prof, int around,
                                         bool pole = true)
{
    tri_test::MeshData m;
    const int rings = static_cast<int>(prof.size()) - (pole ? 1 : 0);
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < around; ++i) {
            const double t = 2.0 * kPi * i / around;
            m.pts.emplace_back(static_cast<float>(prof[j].first * std::cos(t)),
                               static_cast<float>(prof[j].first * std::sin(t)), static_cast<float>(prof[j].second));
        }
    const auto id = [around](int j, int i) { return j * around + (i % around); };
    for (int j = 0; j + 1 < rings; ++j)
        for (int i = 0; i < around; ++i) {
            m.tris.push_back({id(j, i), id(j, i + 1), id(j + 1, i + 1)});
            m.tris.push_back({id(j, i), id(j + 1, i + 1), id(j + 1, i)});
        }
    if (pole) {
        m.pts.emplace_back(0.0f, 0.0f, static_cast<float>(prof.back().second));
        const int apex = rings * around;
        for (int i = 0; i < around; ++i)
            m.tris.push_back({id(rings - 1, i), id(rings - 1, i + 1), apex});
    }
    return m;
}

// A closed circle of n points (first point repeated at the end) at height z, starting on +x,
// counter-clockwise; what the set held before is gone.
inline void MakeCircle(VUZ::CPointSet& ps, float radius, float z, int n)
{
    ps.Reset();
    for (int i = 0; i <= n; ++i) {
        const double t = 2.0 * kPi * (i % n) / n;
        ps.Modify.AddPoint(VUZ::CPoint3f(static_cast<float>(radius * std::cos(t)), static_cast<float>(radius * std::sin(t)), z),
                           i == 0);
    }
}

// ---- The coping die ----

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

// ---- The ring die ----

constexpr int kRingDieSteps = 72;        // 5 degrees per step
constexpr float kRingDieRadius = 3.0f;
constexpr float kRingDieWall = 4.0f;     // height of the cylinder part
constexpr float kRingDieStep = 0.25f;    // ring spacing on the wall

struct RingDieShape {
    float radius = kRingDieRadius;
    // A circular groove in the dome: radii [grooveInner, grooveOuter] sunk by grooveDepth.
    float grooveInner = 0.0f;
    float grooveOuter = 0.0f;
    float grooveDepth = 0.0f;
    // Each point pushed out along its XY direction (a wax-up over the die).
    float offset = 0.0f;
    // Without it the dome ends in a small open hole instead of an apex.
    bool closedTop = true;
};

// The rings' (rho, z) from the rim upwards, before the offset; the groove's walls are rings too.
inline std::vector<std::pair<float, float>> RingDieProfile(const RingDieShape& o)
{
    std::vector<std::pair<float, float>> prof;
    const int wallRings = static_cast<int>(kRingDieWall / kRingDieStep);
    for (int k = 0; k <= wallRings; ++k)
        prof.emplace_back(o.radius, k * kRingDieStep);
    const int domeRings = 16;
    for (int k = 1; k < domeRings; ++k) {
        const double phi = k * (kPi / 2) / domeRings;
        const float rho = static_cast<float>(o.radius * std::cos(phi));
        const float z = static_cast<float>(kRingDieWall + o.radius * std::sin(phi));
        const bool groove = o.grooveDepth > 0.0f;
        if (groove && rho < o.grooveOuter && prof.back().first >= o.grooveOuter) {
            const auto zAt = [&](float r) { return static_cast<float>(kRingDieWall + std::sqrt(o.radius * o.radius - r * r)); };
            prof.emplace_back(o.grooveOuter, zAt(o.grooveOuter));
            prof.emplace_back(o.grooveOuter, zAt(o.grooveOuter) - o.grooveDepth);
            for (int m = 1; m < 6; ++m) {
                const float r = o.grooveOuter - (o.grooveOuter - o.grooveInner) * m / 6.0f;
                prof.emplace_back(r, zAt(r) - o.grooveDepth);
            }
            prof.emplace_back(o.grooveInner, zAt(o.grooveInner) - o.grooveDepth);
            prof.emplace_back(o.grooveInner, zAt(o.grooveInner));
        }
        if (groove && rho <= o.grooveOuter && rho >= o.grooveInner)
            continue;
        prof.emplace_back(rho, z);
    }
    return prof;
}

inline void MakeRingDie(VUZ::CTriangulation& mesh, const RingDieShape& o = {})
{
    std::vector<std::pair<double, double>> prof;
    for (const auto& [rho, z] : RingDieProfile(o))
        prof.emplace_back(rho + o.offset, z);
    if (o.closedTop)
        prof.emplace_back(0.0, kRingDieWall + o.radius + (o.offset > 0 ? o.offset : 0.0f));
    tri_test::MeshData m = RevolutionData(prof, kRingDieSteps, o.closedTop);
    std::vector<int> idx;
    for (const tri_test::Tri& t : m.tris)
        idx.insert(idx.end(), t.begin(), t.end());
    mesh.Create.FromPointsAndIndices(static_cast<int>(m.pts.size()), static_cast<int>(m.tris.size()), m.pts.data(),
                                     idx.data());
}

// ---- The bridge wax-up ----

struct BridgeShape {
    int units = 3;          // domes along x, centred at (spacing * (k - (units - 1) / 2), 0)
    float spacing = 5.0f;
    float domeRadius = 2.6f;
    float domeHeight = 2.0f;
    float base = 1.0f;      // height of the common base
    float halfWidth = 3.0f; // the solid spans y in [-halfWidth, halfWidth] at the domes' centres,
    float waist = 0.5f;     // narrowing by twice this much midway between them
    float margin = 2.5f;    // and reaches this far beyond the outer domes along x
    float cell = 0.25f;
};

// The height of the bridge's top surface at (x, y).
inline double BridgeHeight(const BridgeShape& s, double x, double y)
{
    double z = s.base;
    for (int k = 0; k < s.units; ++k) {
        const double cx = s.spacing * (k - (s.units - 1) / 2.0);
        const double q = ((x - cx) * (x - cx) + y * y) / (s.domeRadius * s.domeRadius);
        if (q < 1.0)
            z += s.domeHeight * std::sqrt(1.0 - q);
    }
    return z;
}

inline double BridgeDomeCentre(const BridgeShape& s, int k) { return s.spacing * (k - (s.units - 1) / 2.0); }

// Half the solid's width at x: narrowest midway between the domes.
inline double BridgeHalfWidth(const BridgeShape& s, double x)
{
    const double phase = 2.0 * kPi * (x - BridgeDomeCentre(s, 0)) / s.spacing;
    return s.halfWidth - s.waist + s.waist * std::cos(phase);
}

// A closed solid: the height field over a grid of cells, a flat bottom at z = 0 and four walls,
// outward normals. Top points first (row by row from -y), then the bottom's.
inline void MakeBridgeWaxUp(VUZ::CTriangulation& t, const BridgeShape& s = BridgeShape())
{
    const double x0 = BridgeDomeCentre(s, 0) - s.domeRadius - s.margin;
    const double x1 = -x0;
    const int nx = static_cast<int>(std::lround((x1 - x0) / s.cell));
    const int ny = static_cast<int>(std::lround(2.0 * s.halfWidth / s.cell));
    tri_test::MeshData m;
    for (int level = 0; level < 2; ++level)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                const double x = x0 + (x1 - x0) * i / nx;
                const double y = BridgeHalfWidth(s, x) * (-1.0 + 2.0 * j / ny);
                m.pts.emplace_back(static_cast<float>(x), static_cast<float>(y),
                                   level == 0 ? static_cast<float>(BridgeHeight(s, x, y)) : 0.0f);
            }
    const int layer = (nx + 1) * (ny + 1);
    const auto id = [nx](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            m.tris.push_back({a, b, c});
            m.tris.push_back({a, c, d});
            m.tris.push_back({layer + a, layer + c, layer + b});
            m.tris.push_back({layer + a, layer + d, layer + c});
        }
    std::vector<int> ring; // the border, counter-clockwise from above
    for (int i = 0; i < nx; ++i)
        ring.push_back(id(i, 0));
    for (int j = 0; j < ny; ++j)
        ring.push_back(id(nx, j));
    for (int i = nx; i > 0; --i)
        ring.push_back(id(i, ny));
    for (int j = ny; j > 0; --j)
        ring.push_back(id(0, j));
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const int p = ring[k], q = ring[(k + 1) % ring.size()];
        m.tris.push_back({layer + p, layer + q, q});
        m.tris.push_back({layer + p, q, p});
    }
    tri_test::Build(t, m);
}

} // namespace dental_test
