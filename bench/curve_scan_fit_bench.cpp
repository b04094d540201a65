// Scan fits and knot work on scan sizes.
#include <benchmark/benchmark.h>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cmath>

namespace {

// Swallows the library's messages, so that printing them does not add to the measured times.
void Quiet(VUZ::CZPK_String) {}

// One section of n points along a wavy line.
void Scan(VUZ::CPointSet& ps, int n)
{
    // Only the first point passes true, which starts the section; the rest are added to it. For
    // 3000 points x runs from 0 to 29.99.
    for (int i = 0; i < n; ++i)
        ps.Modify.AddPoint(VUZ::CPoint3f(0.01f * i, std::sin(0.013f * i), 0.2f * std::cos(0.007f * i)), i == 0);
}

} // namespace

// The scan is made once outside the loop, while each pass fits a new curve, so no pass starts from
// an earlier result. The time covers the curve's construction and destruction as well as the fit.
static void BM_InterpolateScan(benchmark::State& state)
{
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    VUZ::CPointSet ps(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    Scan(ps, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        VUZ::CNURBS_Curve c(nullptr);
        c.Create.InterpolateScan(*ps.GetHead(), 3, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(c.GetNumCtrl());
    }
    // Output is shared by the whole program, so the callback is taken out again once the loop is
    // done.
    VUZ::Output.InstallCallback_DebugOut(nullptr);
}
// The three runs use the same 3000 points and differ only in the last argument of InterpolateScan,
// so their times show the cost of that argument.
BENCHMARK(BM_InterpolateScan)->Args({3000, 0})->Args({3000, 2})->Args({3000, 4})->Unit(benchmark::kMillisecond);

static void BM_ApproximateScan(benchmark::State& state)
{
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    VUZ::CPointSet ps(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    Scan(ps, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        VUZ::CNURBS_Curve c(nullptr);
        // Reading the control point count afterwards gives the benchmark a result to hold on to.
        c.Create.ApproximateScan(*ps.GetHead(), 200, 3, false);
        benchmark::DoNotOptimize(c.GetNumCtrl());
    }
    VUZ::Output.InstallCallback_DebugOut(nullptr);
}
BENCHMARK(BM_ApproximateScan)->Arg(5000)->Unit(benchmark::kMillisecond);

static void BM_RebuildAndElevate(benchmark::State& state)
{
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::CPointSet ps(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    Scan(ps, 2000);
    VUZ::CNURBS_Curve fitted(nullptr);
    // This fit is only the input and is not timed. Rebuild and ElevateDegree change a curve in
    // place, so each pass works on its own copy and fitted stays as it is; the copying is part of
    // the time.
    fitted.Create.ApproximateScan(*ps.GetHead(), 300, 3, false);
    for (auto _ : state) {
        VUZ::CNURBS_Curve c(nullptr);
        c.Copy(fitted);
        // The order matters for the measurement: the degree is raised on the rebuilt curve, not on
        // the fitted one.
        c.Modify.Rebuild(150);
        c.Modify.ElevateDegree();
        benchmark::DoNotOptimize(c.GetNumCtrl());
    }
    VUZ::Output.InstallCallback_DebugOut(nullptr);
    VUZ::Output.InstallCallback_ShowText(nullptr);
}
BENCHMARK(BM_RebuildAndElevate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
