// The unit reducer on a generated unit of about 200,000 vertices (a dome of radius 5 over the
// limiting dome of radius 4.9): its construction, which builds the closest-triangle map, and one
// reduction by 0.05 (pull and five smoothing passes).
#include <memory>
#include <vector>

#include "DUD_UravadADA/UnitReduction.h"
#include "testing/meshes/addin_meshes.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>

namespace {

void Quiet(VUZ::CZPK_String) {}

constexpr int kAround = 400;
constexpr int kRings = 500;

struct Unit {
    VUZ::CTriangulation unit{static_cast<addin_test::TriHeader*>(nullptr)};
    VUZ::CPointSet limiting{static_cast<addin_test::PtsHeader*>(nullptr)};
    Unit()
    {
        addin_test::MakeDome(unit, 5.0, kAround, kRings);
        VUZ::CTriangulation limit(static_cast<addin_test::TriHeader*>(nullptr));
        addin_test::MakeDome(limit, 4.9, kAround, kRings);
        addin_test::PointsOf(limit, limiting);
    }
};

Unit& SharedUnit()
{
    static Unit* u = new Unit;
    return *u;
}

void BM_ReducerConstruction(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    Unit& u = SharedUnit();
    for (auto _ : state) {
        RuraraZuvoda::CUnitReduction reducer(u.unit, u.limiting, true);
        benchmark::DoNotOptimize(reducer.GetNumFixed());
    }
    state.counters["vertices"] = u.unit.GetNumPts();
}
BENCHMARK(BM_ReducerConstruction)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReduceUnit(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    Unit& u = SharedUnit();
    const RuraraZuvoda::CUnitReduction reducer(u.unit, u.limiting, true);
    std::vector<VUZ::CPoint3f> out(static_cast<std::size_t>(reducer.GetNumVertices()));
    for (auto _ : state)
        benchmark::DoNotOptimize(reducer.ReduceUnit(0.05, std::span<VUZ::CPoint3f>(out)));
    state.counters["vertices"] = reducer.GetNumVertices();
}
BENCHMARK(BM_ReduceUnit)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
