// The closest-point vector on scan-sized data: building it over 2M points, and 1M quick queries next
// to stored points, each from a binary search or from the query's previous answer as the hint (as a
// registration keeps one hint per point over its rounds). The hinted answers must equal the others.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using VUZ::CClosestPointVector;
using VUZ::CPoint3f;

constexpr int kBuildPoints = 2000000;
constexpr int kQueries = 1000000;

// A random cloud in a 40 mm box.
const std::vector<CPoint3f>& Random()
{
    static const std::vector<CPoint3f> pts = [] {
        std::mt19937 gen(2026);
        std::uniform_real_distribution<float> d(0.0f, 40.0f);
        std::vector<CPoint3f> v;
        v.reserve(kBuildPoints);
        for (int i = 0; i < kBuildPoints; ++i)
            v.emplace_back(d(gen), d(gen), d(gen));
        return v;
    }();
    return pts;
}

// A scan: 1000 lines of 1000 points, 0.04 mm apart, over a curved model surface.
const std::vector<CPoint3f>& Scan()
{
    static const std::vector<CPoint3f> pts = [] {
        std::vector<CPoint3f> v;
        v.reserve(kQueries);
        for (int line = 0; line < 1000; ++line)
            for (int i = 0; i < 1000; ++i) {
                const float x = 0.04f * i, y = 0.04f * line;
                v.emplace_back(x, y, 5.0f * std::sin(0.15f * x) * std::cos(0.1f * y));
            }
        return v;
    }();
    return pts;
}

// Queries next to the stored points (a registration round's points after a small motion).
std::vector<CPoint3f> Near(const std::vector<CPoint3f>& pts, int n)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> d(-0.01f, 0.01f);
    std::vector<CPoint3f> q;
    q.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const CPoint3f& p = pts[static_cast<std::size_t>(i) % pts.size()];
        q.emplace_back(p.x + d(gen), p.y + d(gen), p.z + d(gen));
    }
    return q;
}

void BM_Build2M(benchmark::State& state)
{
    const std::vector<CPoint3f>& pts = Random();
    for (auto _ : state) {
        CClosestPointVector v(pts.data(), kBuildPoints, 0);
        benchmark::DoNotOptimize(v.GetElements());
    }
    state.SetItemsProcessed(state.iterations() * kBuildPoints);
}
BENCHMARK(BM_Build2M)->Unit(benchmark::kMillisecond);

// data 0: the random cloud (2M stored points), 1: the scan (1M stored points); hinted 0 or 1.
void BM_Query1M(benchmark::State& state)
{
    const std::vector<CPoint3f>& pts = state.range(0) == 0 ? Random() : Scan();
    const bool hinted = state.range(1) != 0;
    static const CClosestPointVector* built[2] = {nullptr, nullptr};
    const CClosestPointVector*& v = built[state.range(0)];
    if (!v)
        v = new CClosestPointVector(pts.data(), static_cast<int>(pts.size()), 0);
    const std::vector<CPoint3f> queries = Near(pts, kQueries);
    std::vector<int> plain(kQueries), hints(kQueries, -1), answers(kQueries);
    for (int i = 0; i < kQueries; ++i) {
        plain[static_cast<std::size_t>(i)] = v->FindClosestQuick(queries[static_cast<std::size_t>(i)], nullptr);
        (void)v->FindClosestQuick(queries[static_cast<std::size_t>(i)], &hints[static_cast<std::size_t>(i)]);
    }
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            answers[k] = v->FindClosestQuick(queries[k], hinted ? &hints[k] : nullptr);
        }
        benchmark::DoNotOptimize(answers.data());
    }
    if (answers != plain)
        state.SkipWithError("hinted answers differ");
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_Query1M)
    ->ArgNames({"scan", "hint"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
