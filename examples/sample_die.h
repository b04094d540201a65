// The sample scan of the shipped job: a preparation die as a scanner would see it, a closed
// surface of revolution (flat base, straight side, a margin step, a tapered stump and a rounded top)
// with radial scanner noise and small holes (drop-outs of three to five edges) cut into its side:
// 99,602 points and about 200,000 triangles, the same every time. make_sample_scan writes it; the
// benchmarks that surface or mesh its points take them from here.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "VUZ/Solvers/VUZ_Random.h"

namespace sample_die {

inline constexpr int kAround = 400; // points on a ring
inline constexpr int kRings = 251;  // rings from the bottom pole to the top pole
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kNoise = 0.008; // mm, radial

struct sRZ {
    double r, z;
};

// The profile from the bottom centre to the top, as a polyline; the top is a quarter ellipse.
inline std::vector<sRZ> Profile()
{
    std::vector<sRZ> p = {{0.0, 0.0}, {5.0, 0.0}, {5.0, 6.0}, {4.3, 6.25}, {3.2, 11.0}};
    for (int i = 1; i <= 40; ++i) {
        const double a = 0.5 * kPi * i / 40;
        p.push_back({3.2 * std::cos(a), 11.0 + 1.8 * std::sin(a)});
    }
    return p;
}

// kRings points spaced evenly along the profile by length.
inline std::vector<sRZ> Rings(const std::vector<sRZ>& profile)
{
    std::vector<double> at(profile.size(), 0.0);
    for (std::size_t i = 1; i < profile.size(); ++i)
        at[i] = at[i - 1] + std::hypot(profile[i].r - profile[i - 1].r, profile[i].z - profile[i - 1].z);
    std::vector<sRZ> rings;
    std::size_t k = 1;
    for (int i = 0; i < kRings; ++i) {
        const double s = at.back() * i / (kRings - 1);
        while (k + 1 < profile.size() && at[k] < s)
            ++k;
        const double t = at[k] > at[k - 1] ? (s - at[k - 1]) / (at[k] - at[k - 1]) : 0.0;
        rings.push_back({profile[k - 1].r + t * (profile[k].r - profile[k - 1].r),
                         profile[k - 1].z + t * (profile[k].z - profile[k - 1].z)});
    }
    rings.front() = profile.front();
    rings.back() = profile.back();
    rings.back().r = 0.0;
    return rings;
}

// A drop-out in the band of quads above ring `ring`, starting at quad `quad`: each quad is split
// into a lower (a) and an upper (b) triangle, and the band runs b(i), a(i), b(i + 1), ...; so one
// a leaves a hole of three edges, a quad one of four, b a b one of five.
struct sHole {
    int ring, quad, edges;
};
inline constexpr sHole kHoles[] = {{40, 10, 4},   {70, 150, 3},  {95, 260, 5}, {120, 55, 4},
                                   {150, 330, 5}, {175, 200, 3}, {60, 300, 4}, {140, 120, 4}};

inline bool Dropped(int ring, int quad, bool upper)
{
    for (const sHole& h : kHoles) {
        if (ring != h.ring)
            continue;
        if (h.edges == 3 && quad == h.quad && !upper)
            return true;
        if (h.edges == 4 && quad == h.quad)
            return true;
        if (h.edges == 5 && (quad == h.quad || (quad == h.quad + 1 && upper)))
            return true;
    }
    return false;
}

struct sPoint {
    float x, y, z;
};

// The bottom pole, kAround on each inner ring, the top pole.
inline std::vector<sPoint> Points()
{
    const std::vector<sRZ> rings = Rings(Profile());
    std::vector<sPoint> pts;
    VUZ::vuz_srand(104);
    pts.push_back({0.0f, 0.0f, 0.0f});
    for (int j = 1; j + 1 < kRings; ++j)
        for (int i = 0; i < kAround; ++i) {
            const double a = 2.0 * kPi * i / kAround;
            const double r = rings[j].r + kNoise * (2.0 * VUZ::vuz_rand() / 32767.0 - 1.0);
            pts.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)),
                           static_cast<float>(rings[j].z)});
        }
    pts.push_back({0.0f, 0.0f, static_cast<float>(rings.back().z)});
    return pts;
}

// Three point indices a triangle, outward normals (counter-clockwise seen from outside).
inline std::vector<int> Corners()
{
    const int top = 1 + (kRings - 2) * kAround;
    const auto id = [](int ring, int i) { return 1 + (ring - 1) * kAround + (i % kAround); };
    std::vector<int> corners;
    const auto add = [&](int a, int b, int c) { corners.insert(corners.end(), {a, b, c}); };
    for (int i = 0; i < kAround; ++i)
        add(0, id(1, i + 1), id(1, i));
    for (int j = 1; j + 2 < kRings; ++j)
        for (int i = 0; i < kAround; ++i) {
            if (!Dropped(j, i, false))
                add(id(j, i), id(j, i + 1), id(j + 1, i + 1));
            if (!Dropped(j, i, true))
                add(id(j, i), id(j + 1, i + 1), id(j + 1, i));
        }
    for (int i = 0; i < kAround; ++i)
        add(top, id(kRings - 2, i), id(kRings - 2, i + 1));
    return corners;
}

// Splits every triangle 1-to-4 at its edge midpoints, levels times, sharing each midpoint between
// the edge's two triangles: the same surface at 4x, 16x ... the triangles, as a denser scan of the
// same die (about 800k triangles at one level, 3.2M at two). Orientation is kept.
inline void Split(std::vector<sPoint>& pts, std::vector<int>& corners, int levels)
{
    for (int level = 0; level < levels; ++level) {
        std::unordered_map<std::uint64_t, int> mid;
        mid.reserve(corners.size());
        const auto midpoint = [&](int a, int b) {
            const std::uint64_t key = a < b ? (std::uint64_t(a) << 32 | std::uint32_t(b))
                                            : (std::uint64_t(b) << 32 | std::uint32_t(a));
            const auto found = mid.find(key);
            if (found != mid.end())
                return found->second;
            const int at = static_cast<int>(pts.size());
            pts.push_back({0.5f * (pts[a].x + pts[b].x), 0.5f * (pts[a].y + pts[b].y), 0.5f * (pts[a].z + pts[b].z)});
            mid.emplace(key, at);
            return at;
        };
        std::vector<int> out;
        out.reserve(corners.size() * 4);
        for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
            const int a = corners[t], b = corners[t + 1], c = corners[t + 2];
            const int ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            out.insert(out.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
        corners.swap(out);
    }
}

} // namespace sample_die
