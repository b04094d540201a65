// A plane cut of a generated three-unit bridge wax-up through a connector, both sides closed by
// refined caps: the cut, the two loops, the caps' flat triangulation, refinement and edge
// breaking, and the joins. Meshes of 50k and 200k triangles: the cost should grow linearly.
#include "DUD_UravadADA/WaxBridgeTools.h"
#include "testing/meshes/addin_meshes.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>

namespace {

void Quiet(VUZ::CZPK_String) {}

void BM_SegmentMeshAndCap(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    dental_test::BridgeShape shape;
    shape.cell = static_cast<float>(state.range(0)) / 1000.0f;
    VUZ::CTriangulation mesh(static_cast<addin_test::TriHeader*>(nullptr));
    dental_test::MakeBridgeWaxUp(mesh, shape);
    RuraraZuvoda::CWaxBridgeTools tool;
    tool.UnlockIfCreator();
    for (auto _ : state) {
        VUZ::CTriangulation front(static_cast<addin_test::TriHeader*>(nullptr));
        VUZ::CTriangulation back(static_cast<addin_test::TriHeader*>(nullptr));
        benchmark::DoNotOptimize(tool.SegmentMeshAndCap(&mesh, VUZ::CPoint3f(-2.5f, 0.0f, 0.0f),
                                                        VUZ::CPoint3f(1.0f, 0.0f, 0.0f), &front, &back));
    }
    state.counters["tris"] = mesh.GetNumTris();
}
BENCHMARK(BM_SegmentMeshAndCap)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
