// The ridge lap of a pontic of 32,768 triangles (a refined ellipsoid) over a ridge sheet of
// 19,200 triangles: the widening, offset and drop with its four averaging and re-projection
// cycles, through one intersector built over the ridge part under the pontic.
#include "DUD_UravadADA/RidgeLap.h"
#include "testing/meshes/addin_meshes.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>

namespace {

void Quiet(VUZ::CZPK_String) {}

struct Case {
    VUZ::CTriangulation ridge{static_cast<addin_test::TriHeader*>(nullptr)};
    VUZ::CTriangulation pontic{static_cast<addin_test::TriHeader*>(nullptr)};
    Case()
    {
        addin_test::MakeRidge(ridge, 6.0f, 4.0f, 0.1f);
        addin_test::MakeEllipsoid(pontic, VUZ::CPoint3f(0.0f, 0.0f, 4.0f), VUZ::CPoint3f(2.5f, 2.0f, 3.0f), 6);
    }
};

void BM_RidgeLapPontic(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    static Case* c = new Case;
    RuraraZuvoda::CRidgeLap tool;
    tool.UnlockIfCreator();
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CTriangulation pontic(static_cast<addin_test::TriHeader*>(nullptr));
        pontic.Copy(c->pontic);
        state.ResumeTiming();
        benchmark::DoNotOptimize(tool.RidgeLapPontic(c->ridge, 0.2f, &pontic));
    }
    state.counters["pontic_tris"] = c->pontic.GetNumTris();
    state.counters["ridge_tris"] = c->ridge.GetNumTris();
}
BENCHMARK(BM_RidgeLapPontic)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
