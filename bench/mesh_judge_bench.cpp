// The judgement of many small results against one input, as the sweep's judge makes it after a
// segmentation that leaves one region per face: each face of a 160 x 160 bumpy grid (51,200 faces)
// as a mesh of its own, checked for crossings and measured against the grid indexed once. The
// second run takes 5,000 long thin faces (a fan of slivers), each spanning many cells of its own
// grid. An index of the input built anew for each result makes the first run take minutes.
#include "testing/mesh_soundness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

vuz_test::IndexedMesh BumpyGrid(int cells)
{
    vuz_test::IndexedMesh m;
    const int side = cells + 1;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const double x = 0.1 * i, y = 0.1 * j;
            m.points.push_back({x, y, 2 * std::sin(0.7 * x) * std::cos(0.5 * y) + 0.5 * std::sin(2.3 * x + 1.1 * y)});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            m.faces.push_back({a, b, d});
            m.faces.push_back({a, d, c});
        }
    return m;
}

// A disc of `n` slivers round one centre, radius 10, each starting with its short side (a grid
// sizes its cells by the first sides).
vuz_test::IndexedMesh SliverFan(int n)
{
    vuz_test::IndexedMesh m;
    m.points.push_back({0, 0, 0});
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        m.points.push_back({10 * std::cos(t), 10 * std::sin(t), 0});
    }
    for (int i = 0; i < n; ++i)
        m.faces.push_back({1 + i, 1 + (i + 1) % n, 0});
    return m;
}

void JudgeEachFace(benchmark::State& state, const vuz_test::IndexedMesh& input)
{
    for (auto _ : state) {
        const vuz_test::SurfaceIndex surface(input);
        double worst = 0;
        int crossing = 0;
        for (const auto& f : input.faces) {
            vuz_test::IndexedMesh one;
            one.points = {input.points[f[0]], input.points[f[1]], input.points[f[2]]};
            one.faces = {{0, 1, 2}};
            crossing += vuz_test::CheckSoundness(one).selfIntersectingPairs;
            worst = std::max(worst, vuz_test::DeviationFrom(one, surface).relative);
        }
        benchmark::DoNotOptimize(worst);
        benchmark::DoNotOptimize(crossing);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(input.faces.size()));
}

void BM_JudgeOneFaceRegionsOfAGrid(benchmark::State& state) { JudgeEachFace(state, BumpyGrid(160)); }
void BM_JudgeOneFaceRegionsOfAFan(benchmark::State& state) { JudgeEachFace(state, SliverFan(5000)); }

BENCHMARK(BM_JudgeOneFaceRegionsOfAGrid)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JudgeOneFaceRegionsOfAFan)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
