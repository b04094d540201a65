// Evaluation and sample-started closest-(u, v) queries on a bicubic 20 x 20 surface: the first
// closest query builds the registration mesh and its search structure; later ones only search and
// refine.
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kCtrl = 20;

void Surface(VUZ::CNURBS_Surface& s)
{
    s.CheckSpace(kCtrl, kCtrl, 4, 4);
    for (int v = 0; v < kCtrl; ++v)
        for (int u = 0; u < kCtrl; ++u)
            s.set_CtrlPts(u, v, VUZ::CCtrlPoint(u * 2.0, v * 2.0, 3.0 * std::sin(u * 0.4) * std::cos(v * 0.3), 1.0));
}

void BM_ComputePointAtUV(benchmark::State& state)
{
    VUZ::CNURBS_Surface s(nullptr);
    Surface(s);
    const bool normal = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        VUZ::CPoint3f n;
        const double u = (i % 997) / 996.0, v = ((i * 7) % 991) / 990.0;
        benchmark::DoNotOptimize(s.Analyse.ComputePointAtUV(u, v, normal ? &n : nullptr));
        ++i;
    }
}
BENCHMARK(BM_ComputePointAtUV)->Arg(0)->Arg(1);

void BM_ComputeClosestUV(benchmark::State& state)
{
    VUZ::CNURBS_Surface s(nullptr);
    Surface(s);
    std::vector<VUZ::CPoint3f> q;
    for (int i = 0; i < 1000; ++i) {
        const double u = ((i * 7919) % 1000) / 999.0, v = ((i * 31) % 1000) / 999.0;
        q.push_back(s.Analyse.ComputePointAtUV(u, v, nullptr) + VUZ::CPoint3f(0.1f, -0.2f, 0.5f));
    }
    s.Analyse.ComputeClosestUV(q[0]); // builds the registration mesh outside the timing
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.Analyse.ComputeClosestUV(q[i % q.size()]));
        ++i;
    }
}
BENCHMARK(BM_ComputeClosestUV);

} // namespace

BENCHMARK_MAIN();
