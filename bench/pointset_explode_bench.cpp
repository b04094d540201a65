// Exploding a scan into one-point sets: each new set's creation and list insertion is constant
// time, so the time per point stays flat from 5,000 to 50,000 points.
#include "VUZ/Commands/GUI_Handlers/GUI_PointSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPerSection = 500;

void DestroyAll()
{
    VUZ::detail::EntityAccessGuard lock;
    VUZ::CEntityListAll<VUZ::CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        delete all[i];
}

void BM_ExplodeScan(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* scan = new VUZ::CPointSet;
        scan->CheckSpace(points / kPerSection, kPerSection, VUZ::PTS_DATA_PTS | VUZ::PTS_DATA_NMS);
        scan->SetSelected(true);
        scan->UnlockIfCreator();
        state.ResumeTiming();

        VUZ::GUI_PointSet().Explode();

        state.PauseTiming();
        DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_ExplodeScan)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
