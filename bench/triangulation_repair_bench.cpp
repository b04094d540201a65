// "Remove Edge Triangles" against the three operations it is made of (flag, flip, copy of the
// flagged triangles): the command adds its selection, one new mesh and the destruction of the old
// one, so both grow alike from 20,000 to 200,000 triangles.
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using TriHeader = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void DestroyAll()
{
    VUZ::detail::EntityAccessGuard lock;
    VUZ::CEntityListAll<VUZ::CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        delete all[i];
}

// A square grid of about that many triangles, outside the model.
std::unique_ptr<VUZ::CTriangulation> Grid(int triangles)
{
    const int side = static_cast<int>(std::sqrt(triangles / 2.0));
    auto grid = std::make_unique<VUZ::CTriangulation>(static_cast<TriHeader*>(nullptr));
    tri_test::Build(*grid, tri_test::Grid(side, side, {}));
    return grid;
}

void BM_RemoveEdgeTrianglesCommand(benchmark::State& state)
{
    const auto grid = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto* mesh = new VUZ::CTriangulation;
        mesh->Copy(*grid);
        mesh->SetSelected(true);
        mesh->UnlockIfCreator();
        state.ResumeTiming();

        VUZ::GUI_Triangulation().RemoveEdgeTriangles();

        state.PauseTiming();
        DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * grid->GetNumTris());
}

void BM_RemoveEdgeTrianglesOperations(benchmark::State& state)
{
    const auto grid = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CTriangulation mesh(static_cast<TriHeader*>(nullptr));
        mesh.Copy(*grid);
        VUZ::CTriangulation kept(static_cast<TriHeader*>(nullptr));
        state.ResumeTiming();

        mesh.Modify.FlagEdgeTriangles();
        mesh.Modify.FlipFlags();
        mesh.Extract.FlaggedTriangles(&kept);
        benchmark::DoNotOptimize(kept.GetNumTris());
    }
    state.SetItemsProcessed(state.iterations() * grid->GetNumTris());
}

BENCHMARK(BM_RemoveEdgeTrianglesCommand)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveEdgeTrianglesOperations)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
