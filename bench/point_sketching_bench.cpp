// One press of the point deletion and of the smoothing, and one bar change of the cross
// section, over a point set of two million points in 1000 sections.
#include <benchmark/benchmark.h>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Viewport/VUZ_PointOperations.h"

using namespace VUZ;

namespace {

constexpr int kSections = 1000;
constexpr int kPerSection = 2000;

CPointSet* MakeSelected()
{
    auto* p = new CPointSet(kPerSection, kSections, 0x201);
    for (int s = 0; s < kSections; ++s) {
        CPointSet_Section& section = p->GetSection(s);
        for (int i = 0; i < kPerSection; ++i)
            section.get_Pts(i) = CPoint3f(static_cast<float>(i) * 0.01f, static_cast<float>(s) * 0.01f, 0.0f);
    }
    p->OnModify();
    p->SetSelected(true);
    p->UnlockIfCreator();
    return p;
}

// Runs step once per iteration with the tool started on a fresh point set.
template <class Op, class Step>
void Run(benchmark::State& state, Step step)
{
    CPointSet* points = MakeSelected();
    auto* op = new Op;
    op->Start();
    int i = 0;
    for (auto _ : state)
        step(op, i++);
    COperation::DestroyCurrent();
    delete points;
    state.SetItemsProcessed(state.iterations() * kSections * kPerSection);
}

template <class Op>
void Press(benchmark::State& state)
{
    Run<Op>(state, [](Op* op, int i) {
        op->LButtonDown(0, 0, CPoint3f(static_cast<float>(i % 2000) * 0.01f, 5.0f, 10.0f), CPoint3f(0.0f, 0.0f, -1.0f));
    });
}

void DeletionPress(benchmark::State& state) { Press<CPointsDeleteBySketching>(state); }
void SmoothingPress(benchmark::State& state) { Press<CPointsSmoothBySketching>(state); }

void CrossSectionBarChange(benchmark::State& state)
{
    Run<CPointsViewCrossSection>(state, [](CPointsViewCrossSection*, int i) {
        CPointsViewCrossSection::OnV0Scroll((i * 37) % 1000);
    });
}

} // namespace

BENCHMARK(DeletionPress)->Unit(benchmark::kMillisecond);
BENCHMARK(SmoothingPress)->Unit(benchmark::kMillisecond);
BENCHMARK(CrossSectionBarChange)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
