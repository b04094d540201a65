// Synthetic dies for the dental generators' tests and benchmarks: a cylinder of radius 3 standing
// on z = 0 (open there), 4 high, closed by a hemispherical dome, normals outward. Points come in
// rings from the open rim upwards (the rim ring first), `kDieSteps` points per ring, the apex last.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace vuz_test {

constexpr int kDieSteps = 72;          // 5 degrees per step
constexpr float kDieRadius = 3.0f;
constexpr float kDieWall = 4.0f;       // height of the cylinder part
constexpr float kDieRingStep = 0.25f;  // ring spacing on the wall

struct sDieOptions {
    float radius = kDieRadius;
    // A circular groove in the dome: radii [grooveInner, grooveOuter] sunk by grooveDepth.
    float grooveInner = 0.0f;
    float grooveOuter = 0.0f;
    float grooveDepth = 0.0f;
    // Each point pushed out along its XY direction (a wax-up over the die).
    float offset = 0.0f;
    // Without it the dome ends in a small open hole instead of an apex.
    bool closedTop = true;
};

// The (rho, z) profile from the rim upwards.
inline std::vector<std::pair<float, float>> DieProfile(const sDieOptions& o)
{
    std::vector<std::pair<float, float>> prof;
    const int wallRings = static_cast<int>(kDieWall / kDieRingStep);
    for (int k = 0; k <= wallRings; ++k)
        prof.emplace_back(o.radius, k * kDieRingStep);
    const int domeRings = 16;
    for (int k = 1; k < domeRings; ++k) {
        const double phi = k * (std::numbers::pi / 2) / domeRings;
        const float rho = static_cast<float>(o.radius * std::cos(phi));
        const float z = static_cast<float>(kDieWall + o.radius * std::sin(phi));
        const bool groove = o.grooveDepth > 0.0f;
        if (groove && rho < o.grooveOuter && prof.back().first >= o.grooveOuter) {
            const auto zAt = [&](float r) { return static_cast<float>(kDieWall + std::sqrt(o.radius * o.radius - r * r)); };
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

inline void MakeDie(VUZ::CTriangulation& mesh, const sDieOptions& o = {})
{
    using VUZ::CPoint3f;
    const std::vector<std::pair<float, float>> prof = DieProfile(o);
    const int rings = static_cast<int>(prof.size());
    std::vector<CPoint3f> pts;
    for (const auto& [rho, z] : prof)
        for (int s = 0; s < kDieSteps; ++s) {
            const double a = s * 2.0 * std::numbers::pi / kDieSteps;
            const float r = rho + o.offset;
            pts.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), z);
        }
    std::vector<int> idx;
    for (int k = 0; k + 1 < rings; ++k)
        for (int s = 0; s < kDieSteps; ++s) {
            const int s1 = (s + 1) % kDieSteps;
            const int a = k * kDieSteps + s, b = k * kDieSteps + s1;
            const int c = (k + 1) * kDieSteps + s1, d = (k + 1) * kDieSteps + s;
            idx.insert(idx.end(), {a, b, c, a, c, d});
        }
    if (o.closedTop) {
        const int apex = static_cast<int>(pts.size());
        pts.emplace_back(0.0f, 0.0f, kDieWall + o.radius + (o.offset > 0 ? o.offset : 0.0f));
        const int top = (rings - 1) * kDieSteps;
        for (int s = 0; s < kDieSteps; ++s)
            idx.insert(idx.end(), {top + s, top + (s + 1) % kDieSteps, apex});
    }
    mesh.Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                     idx.data());
}

// A closed ring of n points of the radius at height z, starting on +x, counter-clockwise, the
// first point repeated at the end.
inline void MakeCircle(VUZ::CPointSet& ps, float radius, float z, int n = kDieSteps)
{
    for (int s = 0; s <= n; ++s) {
        const double a = (s % n) * 2.0 * std::numbers::pi / n;
        ps.Modify.AddPoint(VUZ::CPoint3f(static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), z),
                           s == 0);
    }
}

} // namespace vuz_test
