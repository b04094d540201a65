// A whole coping construction on the synthetic die (cylinder of radius 3 with a domed top) at
// growing resolutions: about 6k, 50k and 200k triangles.
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/Externals/Dental/CopingGenerator.h"
#include "testing/meshes/dental_fixtures.h"

#include <benchmark/benchmark.h>

namespace {

void Quiet(VUZ::CZPK_String) {}

void BM_ConstructCoping(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    const int scale = static_cast<int>(state.range(0));
    dental_test::DieShape shape;
    shape.around = 64 * scale;
    shape.wallRings = 16 * scale;
    shape.domeRings = 30 * scale;
    VUZ::CTriangulation die(static_cast<dental_test::THeader*>(nullptr));
    dental_test::MakeDie(die, shape);
    VUZ::CPointSet margin(static_cast<dental_test::PHeader*>(nullptr));
    dental_test::MakeMargin(margin, shape);
    for (auto _ : state) {
        VUZ::CCopingGenerator g;
        g.SetPrepModel(&die);
        g.SetMarginLine(&margin);
        benchmark::DoNotOptimize(g.ConstructCoping());
    }
    state.counters["triangles"] = die.GetNumTris();
}
BENCHMARK(BM_ConstructCoping)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
