// One press of the triangle deletion and of the loop extraction over a grid of half a million
// triangles, and one mouse move of the control-mesh editor on a surface of 40 x 40 control points.
#include <benchmark/benchmark.h>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/meshes/triangulation_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_ModifyByControlMesh.h"
#include "VUZ/Viewport/VUZ_TrianglesSketch.h"

using namespace VUZ;

namespace {

constexpr int kSide = 500;

CTriangulation* SelectedGrid()
{
    // The caller gets a bare pointer. Press frees the mesh at its end through the entity list, not
    // through this pointer.
    auto* t = new CTriangulation;
    tri_test::Build(*t, tri_test::Grid(kSide, kSide, {}));
    t->SetSelected(true);
    t->UnlockIfCreator();
    return t;
}

// Times LButtonDown of the tool Op. One tool and one starting mesh serve the whole loop, so a
// press meets whatever the earlier presses left.
template <class Op>
void Press(benchmark::State& state)
{
    CTriangulation* t = SelectedGrid();
    // Read before the first press, so the reported rate refers to the starting size even if
    // presses change the mesh.
    const int triangles = t->GetNumTris();
    auto* op = new Op;
    op->Start();
    int i = 0;
    for (auto _ : state) {
        // The press point moves through 50 places, x = 250.3 to 299.3 at y = 250.6, and then
        // repeats. The ray starts at height 10 and points straight down.
        const float x = static_cast<float>(kSide / 2 + (i++ % 50));
        benchmark::DoNotOptimize(op->LButtonDown(0, 0, CPoint3f(x + 0.3f, kSide / 2 + 0.6f, 10.0f),
                                                 CPoint3f(0.0f, 0.0f, -1.0f)));
    }
    // The tool is ended before the entities are deleted, so it is not left holding a mesh that is
    // gone.
    COperation::DestroyCurrent();
    {
        // Declared ahead of both lists, so it is released after them.
        detail::EntityAccessGuard guard;
        CEntityList<CPointSet> made;
        // Counting down keeps the remaining indices valid if a delete takes its entity out of the
        // list.
        for (int k = made.Size() - 1; k >= 0; --k)
            delete made[k];
        CEntityList<CTriangulation> meshes;
        for (int k = meshes.Size() - 1; k >= 0; --k)
            delete meshes[k];
    }
    state.SetItemsProcessed(state.iterations() * triangles);
}

void TrianglesDeletePress(benchmark::State& state) { Press<CTrianglesDeleteBySketching>(state); }
void TrianglesLoopPress(benchmark::State& state) { Press<CTrianglesExtractLoopBySelection>(state); }

void SurfaceControlMeshMove(benchmark::State& state)
{
    auto* s = new CNURBS_Surface;
    s->CheckSpace(40, 40, 4, 4);
    // Control point (i, j) sits at x = i, y = j, z = 0 with weight 1. The 40 x 40 points are the
    // 1600 items counted per move below.
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j)
            s->set_CtrlPts(i, j, CCtrlPoint(i, j, 0.0, 1.0));
    s->SetSelected(true);
    s->UnlockIfCreator();
    auto* op = COperation::Launch<CSurfaceModifyByControlMesh>();
    op->Start();
    for (auto _ : state)
        benchmark::DoNotOptimize(op->MouseMove(0, 0, CPoint3f(), CPoint3f()));
    // Same order as in Press: the operation ends first, then the surface is deleted under the
    // guard.
    COperation::DestroyCurrent();
    {
        detail::EntityAccessGuard guard;
        delete s;
    }
    state.SetItemsProcessed(state.iterations() * 1600);
}

} // namespace

BENCHMARK(TrianglesDeletePress)->Unit(benchmark::kMillisecond);
BENCHMARK(TrianglesLoopPress)->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceControlMeshMove)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
