// A bridge of 14 units and 13 connectors joined as a balanced tree of pairwise stitches: the heap
// read after each pass (vuz_test::HeapInUse) stays near that of the first, as every pass frees
// the meshes of the pass before it. Each unit is an upright closed cylinder, each connector a
// closed bar along x into its two neighbours, of about the given number of triangles each.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "ZerevaRovo/FinalFramework.h"
#include "testing/allocation_meter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

std::unique_ptr<VUZ::CTriangulation> NewMesh()
{
    return std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr));
}

void BM_FinalFrameworkStitch(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    const double triangles = static_cast<double>(state.range(0));
    // A closed cylinder of area A in triangles of about the size s has A / (0.433 s^2) of them:
    // units of radius 1.5 and height 3 (A = 42.4), bars of radius 0.6 and length 2 (A = 9.8).
    const float unitSize = static_cast<float>(std::sqrt(42.4 / (0.433 * triangles)));
    const float size = static_cast<float>(std::sqrt(9.8 / (0.433 * triangles)));
    std::vector<std::unique_ptr<VUZ::CTriangulation>> owned;
    std::vector<VUZ::CTriangulation*> list;
    for (int i = 0; i < 14; ++i) {
        const float x = 4.0f * static_cast<float>(i);
        owned.push_back(NewMesh());
        owned.back()->Create.Cylinder(VUZ::CPoint3f(x, 0.0f, 0.0f), VUZ::CPoint3f(x, 0.0f, 3.0f), 1.5f, unitSize);
        list.push_back(owned.back().get());
        if (i == 13)
            break;
        owned.push_back(NewMesh());
        owned.back()->Create.Cylinder(VUZ::CPoint3f(x + 1.0f, 0.013f, 1.521f), VUZ::CPoint3f(x + 3.0f, 0.013f, 1.521f),
                                      0.6f, size);
        owned.back()->Modify.SetAllTypes(6);
        list.push_back(owned.back().get());
    }
    double inputTris = 0.0;
    for (const VUZ::CTriangulation* t : list)
        inputTris += t->GetNumTris();
    std::vector<long long> held;
    int finalTris = 0;
    for (auto _ : state) {
        held.clear();
        const long long base = vuz_test::HeapInUse();
        auto merged = RuraraZuvoda::Dovezuze::StitchUnitsPairwise(
            list, [&](int, std::size_t) { held.push_back(vuz_test::HeapInUse() - base); });
        finalTris = merged->GetNumTris();
        benchmark::DoNotOptimize(finalTris);
    }
    state.counters["meshes"] = static_cast<double>(list.size());
    state.counters["mean_input_tris"] = inputTris / static_cast<double>(list.size());
    state.counters["final_tris"] = finalTris;
    state.counters["passes"] = static_cast<double>(held.size());
    if (!held.empty()) {
        state.counters["pass1_MB"] = static_cast<double>(held[0]) / 1048576.0;
        state.counters["max_pass_MB"] = static_cast<double>(*std::max_element(held.begin(), held.end())) / 1048576.0;
    }
    VUZ::Output.InstallCallback_ShowText(nullptr);
    VUZ::Output.InstallCallback_Warning(nullptr);
    VUZ::Output.InstallCallback_DebugOut(nullptr);
}
BENCHMARK(BM_FinalFrameworkStitch)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
