// Triangulation growth across a block move (the one index round trip it costs) and the
// point-to-triangle distance over a scan-sized mesh.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A grid mesh of about `tris` triangles, neighbours linked.
void MakeGrid(VUZ::CTriangulation& t, int tris)
{
    // Finds the smallest side whose 2 * side * side reaches tris, so the mesh is never smaller
    // than asked: 2,000,000 gives side 1000 exactly, while 1,000,000 gives 708 and 1,002,528
    // triangles.
    int side = 1;
    while (2 * side * side < tris)
        ++side;
    const int w = side + 1;
    // Must come before get_Pts and get_Tris: growing can move the block, and the raw pointers p
    // and s taken below would then point into the old one.
    t.CheckSpace(w * w, 2 * side * side);
    VUZ::CPoint3f* p = t.get_Pts();
    for (int j = 0; j < w; ++j)
        for (int i = 0; i < w; ++i)
            p[j * w + i].RawSet(VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(j),
                                              0.01f * static_cast<float>((i * 7 + j * 3) % 11)));
    VUZ::CTriangle* s = t.get_Tris();
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int c = j * side + i;
            // Cell c owns slots 2c and 2c + 1, so a neighbour's address follows from its cell
            // number alone and can be linked before its corners are set.
            VUZ::CTriangle& lo = s[2 * c];
            VUZ::CTriangle& up = s[2 * c + 1];
            lo.RawSetPt1(p + j * w + i);
            lo.RawSetPt2(p + j * w + i + 1);
            lo.RawSetPt3(p + (j + 1) * w + i);
            up.RawSetPt1(p + j * w + i + 1);
            up.RawSetPt2(p + (j + 1) * w + i + 1);
            up.RawSetPt3(p + (j + 1) * w + i);
            // Link k lies across the side from point k to the next one. For lo these are the
            // bottom side, the diagonal and the left side; sides on the grid's rim get null.
            lo.set_t1(j > 0 ? &s[2 * ((j - 1) * side + i) + 1] : nullptr);
            lo.set_t2(&up);
            lo.set_t3(i > 0 ? &s[2 * (c - 1) + 1] : nullptr);
            up.set_t1(i + 1 < side ? &s[2 * (c + 1)] : nullptr);
            up.set_t2(j + 1 < side ? &s[2 * ((j + 1) * side + i)] : nullptr);
            up.set_t3(&lo);
        }
    }
}

// 2M triangles grown past their block: conversion to indices, the move, and back.
void BM_GrowthAcrossBlockMove(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs a fresh mesh, because one that has already grown would have the larger
        // block and might not move again.
        auto t = std::make_unique<VUZ::CTriangulation>(nullptr);
        MakeGrid(*t, 2000000);
        const int p = t->GetNumPts(), n = t->GetNumTris();
        state.ResumeTiming();
        t->CheckSpace(p + 5000, n + 5000);
        benchmark::DoNotOptimize(t->get_Tris());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000000);
}
BENCHMARK(BM_GrowthAcrossBlockMove)->Unit(benchmark::kMillisecond)->Iterations(3);

// Growth within the capacity: no conversion at all.
void BM_GrowthWithinCapacity(benchmark::State& state)
{
    VUZ::CTriangulation t(nullptr);
    MakeGrid(t, 2000000);
    const int p = t.GetNumPts(), n = t.GetNumTris();
    bool up = true;
    for (auto _ : state) {
        t.CheckSpace(p + (up ? 1000 : 0), n + (up ? 1000 : 0));
        up = !up;
    }
}
BENCHMARK(BM_GrowthWithinCapacity)->Unit(benchmark::kMicrosecond);

void BM_PointToTriangleSq(benchmark::State& state)
{
    VUZ::CTriangulation t(nullptr);
    MakeGrid(t, 1000000);
    const VUZ::CTriangle* s = t.get_Tris();
    const int n = t.GetNumTris();
    // Over the grid's interior, which spans 0 to 708 in x and y, and above its heights of 0 to
    // 0.10, so the distances range from about 2 to several hundred.
    const VUZ::CPoint3f q(350.3f, 410.7f, 2.0f);
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += VUZ::CDistance::PointToTriangleSq(q, s[i], nullptr, nullptr);
        // The sum is handed over so that the compiler can't drop the distance loop as unused work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PointToTriangleSq)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
