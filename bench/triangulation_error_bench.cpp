// Errors of one triangulation against another: a refined sphere against a copy moved by 0.05.
#include <benchmark/benchmark.h>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

void BM_ErrorFromTriangulation(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::CTriangulation a(static_cast<Header*>(nullptr)), b(static_cast<Header*>(nullptr));
    a.Create.Sphere(VUZ::CPoint3f(0, 0, 0), 5.0f, static_cast<int>(state.range(0)));
    b.Copy(a);
    // The shift is 1% of the radius: surfaces lie about 0.05 apart where the sphere faces along x
    // and almost touch around the circle x = 0.
    b.Modify.Translate(0.05, 0.0, 0.0);
    for (auto _ : state) {
        a.Analyse.ErrorFromTriangulation(b);
        benchmark::DoNotOptimize(a.get_Error());
    }
    state.counters["triangles"] = a.GetNumTris();
    // Removes the silent callback again once the timing is over.
    VUZ::Output.InstallCallback_ShowText(nullptr);
}
// Levels 6 and 8 give 32,768 and 524,288 triangles, a factor of 16.
BENCHMARK(BM_ErrorFromTriangulation)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
