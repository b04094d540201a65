// One bar change of the part-of views and of the triangle cross section: each walks every point
// or triangle once (two million points; a grid of two million triangles, whose cross section
// reads the cached centres).
#include <benchmark/benchmark.h>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Viewport/VUZ_ScrollBarViews.h"

using namespace VUZ;

namespace {

constexpr int kSide = 1000;

CPointSet* SelectedPoints()
{
    auto* p = new CPointSet(2 * kSide, kSide, 0x201);
    for (int s = 0; s < kSide; ++s)
        for (int i = 0; i < 2 * kSide; ++i)
            p->GetSection(s).get_Pts(i) = CPoint3f(static_cast<float>(i), static_cast<float>(s), 0.0f);
    p->OnModify();
    p->SetSelected(true);
    p->UnlockIfCreator();
    return p;
}

// kSide x kSide squares of two triangles on a slope, so that a slab cuts a band of them.
CTriangulation* SelectedGrid()
{
    auto* t = new CTriangulation;
    const int w = kSide + 1;
    t->CheckSpace(w * w, 2 * kSide * kSide);
    for (int j = 0; j < w; ++j)
        for (int i = 0; i < w; ++i)
            t->set_Pts(j * w + i, CPoint3f(static_cast<float>(i), static_cast<float>(j), static_cast<float>(i + j)));
    CPoint3f* pts = t->get_Pts();
    int k = 0;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const int a = j * w + i;
            const int corners[2][3] = {{a, a + 1, a + w + 1}, {a, a + w + 1, a + w}};
            for (const auto& c : corners) {
                for (int m = 0; m < 3; ++m)
                    t->get_Tris(k).set_pt(m, pts + c[m]);
                ++k;
            }
        }
    t->SetSelected(true);
    t->UnlockIfCreator();
    return t;
}

template <class Op, class Entity>
void Run(benchmark::State& state, Entity* entity, int items, void (*change)(int))
{
    auto* op = new Op;
    op->Start();
    int i = 0;
    for (auto _ : state)
        change((i++ * 37) % 1000);
    COperation::DestroyCurrent();
    delete entity;
    state.SetItemsProcessed(state.iterations() * items);
}

void PointsPartOfBarChange(benchmark::State& state)
{
    Run<CPointsViewPartOf>(state, SelectedPoints(), 2 * kSide * kSide, &CPointsViewPartOf::OnV0Scroll);
}

void TrianglesPartOfBarChange(benchmark::State& state)
{
    Run<CTrianglesViewPartOf>(state, SelectedGrid(), 2 * kSide * kSide, &CTrianglesViewPartOf::OnH0Scroll);
}

void TrianglesCrossSectionBarChange(benchmark::State& state)
{
    Run<CTrianglesViewCrossSection>(state, SelectedGrid(), 2 * kSide * kSide, &CTrianglesViewCrossSection::OnV0Scroll);
}

} // namespace

BENCHMARK(PointsPartOfBarChange)->Unit(benchmark::kMillisecond);
BENCHMARK(TrianglesPartOfBarChange)->Unit(benchmark::kMillisecond);
BENCHMARK(TrianglesCrossSectionBarChange)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
