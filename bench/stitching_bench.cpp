// The union of two crossing closed cylinders of about 100k triangles each (and of 200k each): only
// the band where they overlap enters the grid, so the time follows the band, not the meshes.
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

struct Pair {
    VUZ::CTriangulation a{static_cast<Header*>(nullptr)};
    VUZ::CTriangulation b{static_cast<Header*>(nullptr)};
};

// A of radius 5 along z, B of radius 3 along x right through it, both 20 long; the triangle size
// scales with the wanted count.
void MakePair(Pair& p, int triangles)
{
    const float size = static_cast<float>(0.125 * std::sqrt(100000.0 / triangles));
    p.a.Create.Cylinder(VUZ::CPoint3f(0.0f, 0.0f, -10.0f), VUZ::CPoint3f(0.0f, 0.0f, 10.0f), 5.0f, size);
    p.b.Create.Cylinder(VUZ::CPoint3f(-10.0f, 0.013f, 0.021f), VUZ::CPoint3f(10.0f, 0.013f, 0.021f), 3.0f,
                        size * 0.74f);
}

void BM_StitchUnion(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    Pair p;
    MakePair(p, static_cast<int>(state.range(0)));
    int result = 0;
    int triangles = 0;
    for (auto _ : state) {
        VUZ::CTriangulation out(static_cast<Header*>(nullptr));
        VUZ::CStitching s;
        s.SetIgnoreTriStatus(1);
        s.SetTerminateTriStatus(5);
        result = s.StitchTriangulations(p.a, p.b, VUZ::STITCH_EXTERNAL, &out, true, 3, 20);
        triangles = out.GetNumTris();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["first_tris"] = p.a.GetNumTris();
    state.counters["second_tris"] = p.b.GetNumTris();
    state.counters["result"] = result;
    state.counters["out_tris"] = triangles;
    VUZ::Output.InstallCallback_ShowText(nullptr);
    VUZ::Output.InstallCallback_Warning(nullptr);
    VUZ::Output.InstallCallback_DebugOut(nullptr);
}
BENCHMARK(BM_StitchUnion)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
