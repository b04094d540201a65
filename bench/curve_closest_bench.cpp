// Evaluation and closest-parameter queries on a cubic jaw curve of 30 control points: 1M calls each.
// The first query of a changed curve builds its point mesh and search structure; later ones only
// search and refine.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kCtrl = 30;
constexpr int kOrder = 4;
constexpr int kCalls = 1000000;

// A horseshoe of about 50 x 45 units, clamped uniform knots on [0, 1].
void JawCurve(VUZ::CNURBS_Curve& c)
{
    c.CheckSpace(kCtrl, kOrder);
    const int spans = kCtrl - kOrder + 1;
    for (int i = 0; i < kCtrl + kOrder; ++i) {
        const int j = i - (kOrder - 1);
        c.set_Knots(i, j <= 0 ? 0.0 : (j >= spans ? 1.0 : static_cast<double>(j) / spans));
    }
    for (int i = 0; i < kCtrl; ++i) {
        const double a = 3.14159265358979 * (0.1 + 0.8 * i / (kCtrl - 1));
        c.set_CtrlPts(i, VUZ::CCtrlPoint(25.0 * std::cos(a), 45.0 * std::sin(a), 2.0 * std::sin(3 * a), 1.0));
    }
}

// Query points scattered round the arch, a few units off it.
std::vector<VUZ::CPoint3f> Queries(int n)
{
    std::vector<VUZ::CPoint3f> q(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double a = 3.14159265358979 * (0.1 + 0.8 * ((i * 7919) % n) / n);
        const double r = 1.0 + 0.1 * ((i * 31) % 7 - 3);
        q[static_cast<std::size_t>(i)] = VUZ::CPoint3f(static_cast<float>(25.0 * r * std::cos(a)),
                                                       static_cast<float>(45.0 * r * std::sin(a)), 1.0f);
    }
    return q;
}

void BM_ComputePoint(benchmark::State& state)
{
    VUZ::CNURBS_Curve c(nullptr);
    JawCurve(c);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kCalls; ++i)
            sum += c.Analyse.ComputePoint(static_cast<double>(i) / (kCalls - 1)).x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ComputePoint)->Unit(benchmark::kMillisecond);

// The first query after a change: mesh and search structure built, then one search.
void BM_ClosestU_FirstQuery(benchmark::State& state)
{
    VUZ::CNURBS_Curve c(nullptr);
    JawCurve(c);
    const VUZ::CPoint3f p(0.0f, 40.0f, 0.0f);
    for (auto _ : state) {
        state.PauseTiming();
        c.Cache.OnModify();
        state.ResumeTiming();
        benchmark::DoNotOptimize(c.Analyse.ComputeClosestUToPoint(p));
    }
}
BENCHMARK(BM_ClosestU_FirstQuery)->Unit(benchmark::kMillisecond);

void BM_ClosestU_Repeated(benchmark::State& state)
{
    VUZ::CNURBS_Curve c(nullptr);
    JawCurve(c);
    const std::vector<VUZ::CPoint3f> q = Queries(1000);
    c.Analyse.ComputeClosestUToPoint(q[0]);
    for (auto _ : state) {
        float sum = 0.0f;
        for (int i = 0; i < kCalls; ++i)
            sum += c.Analyse.ComputeClosestUToPoint(q[static_cast<std::size_t>(i % 1000)]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ClosestU_Repeated)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
