// A bridge of 14 units and 13 connectors joined as a balanced tree of pairwise stitches, the pairs
// of a pass on two threads and, beside it, on one: the heap read after each pass
// (vuz_test::HeapInUse) stays near that of the first, as every pass frees the meshes of the pass
// before it. Each unit is an upright closed cylinder, each connector a closed bar along x into its
// two neighbours, of about the given number of triangles each.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "ZerevaRovo/FinalFramework.h"
#include "testing/allocation_meter.h"
#include "testing/meshes/cylinder_bridge.h"
#include "testing/mesh_digest.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void Quiet(VUZ::CZPK_String) {}

// threads: as StitchUnitsPairwise takes it (1: every pair on the calling thread).
void StitchBridge(benchmark::State& state, int threads)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    const auto owned = vuz_test::CylinderBridge(14, static_cast<double>(state.range(0)));
    std::vector<VUZ::CTriangulation*> list;
    for (const auto& mesh : owned)
        list.push_back(mesh.get());
    double inputTris = 0.0;
    for (const VUZ::CTriangulation* t : list)
        inputTris += t->GetNumTris();
    std::vector<long long> held;
    int finalTris = 0;
    std::unique_ptr<VUZ::CTriangulation> merged;
    for (auto _ : state) {
        merged.reset();
        held.clear();
        const long long base = vuz_test::HeapInUse();
        merged = RuraraZuvoda::Dovezuze::StitchUnitsPairwise(
            list, [&](int, std::size_t) { held.push_back(vuz_test::HeapInUse() - base); }, threads);
        finalTris = merged->GetNumTris();
        benchmark::DoNotOptimize(finalTris);
    }
    // The mesh itself, so that a faster stitch is seen to give the same one.
    const uint64_t digest = merged ? vuz_test::TriangulationDigest(*merged) : 0;
    state.counters["meshes"] = static_cast<double>(list.size());
    state.counters["mean_input_tris"] = inputTris / static_cast<double>(list.size());
    state.counters["final_tris"] = finalTris;
    state.counters["passes"] = static_cast<double>(held.size());
    if (!held.empty()) {
        state.counters["pass1_MB"] = static_cast<double>(held[0]) / 1048576.0;
        state.counters["max_pass_MB"] = static_cast<double>(*std::max_element(held.begin(), held.end())) / 1048576.0;
    }
    char label[32];
    std::snprintf(label, sizeof label, "mesh %016llx", static_cast<unsigned long long>(digest));
    state.SetLabel(label);
    VUZ::Output.InstallCallback_ShowText(nullptr);
    VUZ::Output.InstallCallback_Warning(nullptr);
    VUZ::Output.InstallCallback_DebugOut(nullptr);
}
// The pairs of a pass on two threads where the process may use two processors, as in a design.
void BM_FinalFrameworkStitch(benchmark::State& state) { StitchBridge(state, 2); }
// The same stitches one after another, for the threads' share of the time.
void BM_FinalFrameworkStitchOneThread(benchmark::State& state) { StitchBridge(state, 1); }

BENCHMARK(BM_FinalFrameworkStitch)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FinalFrameworkStitchOneThread)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
