// Splitting a mesh into its connected regions: the command around the operation (selection,
// display of each region, the source's destruction, the release of the regions) should cost no
// more than one further pass over the mesh, from 20,000 to 1,000,000 triangles.
#include "VUZ/Commands/GUI_Handlers/GUI_Triangulation.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

// Empties the model between rounds, taking the source and the regions alike. The cached grids must
// outlive this, which is why Grid makes them with a null list header.
void DestroyAll()
{
    VUZ::detail::EntityAccessGuard lock;
    VUZ::CEntityListAll<VUZ::CRealEntity> all;
    for (int i = 0; i < all.Size(); ++i)
        delete all[i];
}

// side x side unit cells of two linked triangles, cut into two pieces by a missing column.
void MakeGrid(VUZ::CTriangulation& t, int side)
{
    VUZ::CHaltUpdate halt;
    const int w = side + 1;
    const int gap = side / 2;
    // One column of cells is left out, hence side - 1: side 100 gives 19,800 triangles. All points
    // stay in use, since those on both edges of the gap belong to the cells beside it.
    t.CheckSpace(w * w, 2 * (side - 1) * side);
    VUZ::CPoint3f* p = t.get_Pts();
    for (int k = 0; k < w * w; ++k)
        p[k].RawSet(VUZ::CPoint3f(static_cast<float>(k % w), static_cast<float>(k / w), 0.0f));
    VUZ::CTriangle* s = t.get_Tris();
    std::unordered_map<uint64_t, int> sides;
    // Packs a directed side into one number, start point in the high half and end point in the low
    // half, so a to b and b to a have different keys.
    const auto key = [](int a, int b) { return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b); };
    int n = 0;
    int corners[3];
    const auto add = [&](int a, int b, int c) {
        corners[0] = a;
        corners[1] = b;
        corners[2] = c;
        s[n].RawSetPt1(p + a);
        s[n].RawSetPt2(p + b);
        s[n].RawSetPt3(p + c);
        // Records the three sides in the triangle's own winding. All triangles wind the same way,
        // so no directed side occurs twice and no entry is overwritten.
        for (int k = 0; k < 3; ++k)
            sides[key(corners[k], corners[(k + 1) % 3])] = n;
        ++n;
    };
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            if (i == gap)
                continue;
            add(j * w + i, j * w + i + 1, (j + 1) * w + i);
            add(j * w + i + 1, (j + 1) * w + i + 1, (j + 1) * w + i);
        }
    // Linking waits for a second pass because a neighbour may be added after the triangle that
    // needs it.
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            const int a = static_cast<int>(s[i].get_pt(k) - p);
            const int b = static_cast<int>(s[i].get_pt((k + 1) % 3) - p);
            // The neighbour runs along the shared side in the opposite direction. With side 100,
            // the first triangle (0, 1, 101) has side 1 to 101 and finds 101 to 1 in triangle (1,
            // 102, 101). Sides on the rim or the gap find nothing and get null.
            const auto it = sides.find(key(b, a));
            s[i].set_t(k, it == sides.end() ? nullptr : s + it->second);
        }
}

const VUZ::CTriangulation& Grid(int side)
{
    static std::unordered_map<int, VUZ::CTriangulation*> made;
    // A size not seen before inserts a null pointer here, and the reference lets the new mesh be
    // stored straight into the map. Meshes are kept until the program ends.
    VUZ::CTriangulation*& t = made[side];
    if (!t) {
        t = new VUZ::CTriangulation(static_cast<Header*>(nullptr));
        MakeGrid(*t, side);
    }
    return *t;
}

void BM_ConnectedRegionsOperation(benchmark::State& state)
{
    const VUZ::CTriangulation& grid = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto* source = new VUZ::CTriangulation;
        // Works on a copy because DestroyAll clears the model after each round, while the grid is
        // needed again.
        source->Copy(grid);
        source->UnlockIfCreator();
        state.ResumeTiming();
        {
            // The list goes out of scope before the clock stops, so its destruction is part of the
            // measured time.
            VUZ::CZPK_ObjectList<VUZ::CTriangulation> regions(0);
            source->Segment.ConnectedRegions(&regions);
            benchmark::DoNotOptimize(regions.Count());
            state.counters["regions"] = regions.Count();
        }
        state.PauseTiming();
        DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * grid.GetNumTris());
}

void BM_ConnectedRegionsCommand(benchmark::State& state)
{
    const VUZ::CTriangulation& grid = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto* source = new VUZ::CTriangulation;
        source->Copy(grid);
        source->SetSelected(true);
        source->UnlockIfCreator();
        state.ResumeTiming();
        VUZ::GUI_Triangulation().SegmentConnectedRegions();
        state.PauseTiming();
        // Read before DestroyAll, which would empty the list. It counts the triangulations in the
        // model, so it shows the two pieces only if the source is already gone.
        state.counters["regions"] = VUZ::CParallelLinkListElement<VUZ::CTriangulation>::m_GlobalListHeader.m_count;
        DestroyAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * grid.GetNumTris());
}

// Sides 100 and 710 give 19,800 and 1,006,780 triangles; the items rate divides by these counts,
// so equal rates mean linear growth.
BENCHMARK(BM_ConnectedRegionsOperation)->Arg(100)->Arg(710)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectedRegionsCommand)->Arg(100)->Arg(710)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
