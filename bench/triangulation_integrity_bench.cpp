// The integrity checks, the duplicate searches, smoothed normals and the reentrancy analysis on a
// refined sphere (8 x 4^splits triangles: 9 splits give about two million).
#include <benchmark/benchmark.h>

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

VUZ::CTriangulation& Sphere(int splits)
{
    static VUZ::CTriangulation* mesh = nullptr;
    static int made = -1;
    if (made != splits) {
        delete mesh;
        mesh = new VUZ::CTriangulation(static_cast<Header*>(nullptr));
        mesh->Create.Sphere(VUZ::CPoint3f(0, 0, 0), 5.0f, splits);
        made = splits;
    }
    return *mesh;
}

void BM_CheckTriangleAndDuplicates(benchmark::State& state)
{
    VUZ::CTriangulation& t = Sphere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        VUZ::CTriangleCheckerResults r;
        VUZ::CTriangulation_Analyse_Integrity checker;
        checker.CheckTriangle(t, &r);
        checker.CheckForDuplicates(t, &r);
        checker.CheckForDuplicateTris(t, &r);
        benchmark::DoNotOptimize(r.GetCheckStatus());
    }
    state.counters["triangles"] = t.GetNumTris();
}
BENCHMARK(BM_CheckTriangleAndDuplicates)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SmoothNormals30(benchmark::State& state)
{
    VUZ::CTriangulation& t = Sphere(static_cast<int>(state.range(0)));
    for (auto _ : state)
        t.Analyse.ComputeSmoothNormals(30, true, false);
    state.counters["triangles"] = t.GetNumTris();
}
BENCHMARK(BM_SmoothNormals30)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Reentrancy(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::CTriangulation& t = Sphere(static_cast<int>(state.range(0)));
    for (auto _ : state)
        t.Analyse.ComputeReentrancy(VUZ::CTriangulation_Analyse::MachinePosZ, 0.01f);
    state.counters["triangles"] = t.GetNumTris();
    VUZ::Output.InstallCallback_ShowText(nullptr);
}
BENCHMARK(BM_Reentrancy)->Arg(7)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
