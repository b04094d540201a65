// The sample die at the three scan sizes the pace is judged at (split 0, 1 and 2 times: about
// 199k, 797k and 3.19M triangles), each built once per process, as made and as the host imports
// it; the growth exponent between two sizes, with the digest of what each made.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/mesh_digest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench_die {

constexpr int kLevels = 3;

// Corners only, no neighbour links, as a scan arrives.
inline const VUZ::CTriangulation& Die(int levels)
{
    static std::unique_ptr<VUZ::CTriangulation> made[kLevels];
    std::unique_ptr<VUZ::CTriangulation>& m = made[levels];
    if (!m) {
        m = std::make_unique<VUZ::CTriangulation>(
            static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        sample_die::Build(*m, levels);
    }
    return *m;
}

// The same die welded and linked as the host imports it (written as STL and read back): its
// points in the weld's order, not the triangles'. Empty when the file could not be written or read.
inline const VUZ::CTriangulation& ImportedDie(int levels)
{
    static std::unique_ptr<VUZ::CTriangulation> made[kLevels];
    std::unique_ptr<VUZ::CTriangulation>& die = made[levels];
    if (!die) {
        const auto fresh = [] {
            return std::make_unique<VUZ::CTriangulation>(
                static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
        };
        die = fresh();
        const std::string path = "/tmp/bench_die_" + std::to_string(::getpid()) + ".stl";
        VUZ::CTriangulationParser parser;
        if (!parser.WriteSTLFile(path.c_str(), Die(levels), nullptr) || !parser.ReadSTLFile(path.c_str(), die.get()))
            die = fresh();
        std::remove(path.c_str());
    }
    return *die;
}

// Hands the die to a peer library: point(x, y, z) for each point in order, then
// triangle(a, b, c) with the corner indices of each triangle in order.
template <class Point, class Triangle>
void HandOver(const VUZ::CTriangulation& die, Point point, Triangle triangle)
{
    const VUZ::CPoint3f* base = die.get_Pts();
    for (int i = 0; i < die.GetNumPts(); ++i)
        point(base[i].x, base[i].y, base[i].z);
    for (int i = 0; i < die.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = die.get_Tris(i);
        triangle(static_cast<std::size_t>(t.get_pt1() - base), static_cast<std::size_t>(t.get_pt2() - base),
                 static_cast<std::size_t>(t.get_pt3() - base));
    }
}

// n^e between two sizes: e = log(t1 / t0) / log(n1 / n0).
inline double Exponent(double n0, double t0, double n1, double t1) { return std::log(t1 / t0) / std::log(n1 / n0); }

template <class F>
double Seconds(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Medians in seconds recorded by the per-size runs, for the growth report that runs after them.
struct SGrowth {
    double seconds[kLevels] = {};
    int triangles[kLevels] = {};

    // One size's runs: their median and, when the peer ran beside, the median of the per-round
    // ratios, as counters; the digest of the result as the label, exact.
    void Record(benchmark::State& state, int levels, int tris, const std::vector<double>& ours,
                const std::vector<double>& ratio, uint64_t digest)
    {
        seconds[levels] = Median(ours);
        triangles[levels] = tris;
        state.counters["triangles"] = tris;
        state.counters["ms"] = 1e3 * seconds[levels];
        if (!ratio.empty())
            state.counters["ours/peer"] = Median(ratio);
        char hex[24];
        std::snprintf(hex, sizeof hex, "digest %016llx", static_cast<unsigned long long>(digest));
        state.SetLabel(hex);
    }

    // A benchmark named name, run after the per-size ones, with "n^e 200k-800k" and
    // "n^e 800k-3.2M" where both ends were measured.
    bool RegisterReport(const char* name)
    {
        benchmark::RegisterBenchmark(name, [this](benchmark::State& state) {
            for (auto _ : state) {
            }
            if (seconds[0] > 0 && seconds[1] > 0)
                state.counters["n^e 200k-800k"] = Exponent(triangles[0], seconds[0], triangles[1], seconds[1]);
            if (seconds[1] > 0 && seconds[2] > 0)
                state.counters["n^e 800k-3.2M"] = Exponent(triangles[1], seconds[1], triangles[2], seconds[2]);
        })->Iterations(1);
        return true;
    }
};

} // namespace bench_die
