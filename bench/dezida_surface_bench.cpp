// Surfacing a raster scan of about 100,000 points over a sphere cap of 10 mm radius (lines about
// 0.03 mm apart), with a step length of 0.07, an accuracy of 0.001 and an offset of 0.5; and the
// duplicate removal and re-entrancy colouring of a mesh that spans a full arch's box (60 x 60 x 30
// mm, whose 0.1 mm triangle index would be 864 MB as a dense grid), with the heap they take.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/tests/ScanFixtures.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>

namespace {

namespace F = scan_fixtures;

void BM_GenerateRasterCap(benchmark::State& state)
{
    auto set = F::RasterCap(10.0f, 5.0f, 316, 316);
    for (auto _ : state) {
        F::G::CSurface surface;
        bool stopped = false;
        F::G::ESurfacingError error = F::G::eSurfacingErrorNone;
        const F::HRESULT hr = surface.Generate(set.get(), -20.0f, 0.5f, 0.07f, 0.001f, false, &stopped, &error);
        if (hr < 0) {
            state.SkipWithError("surfacing failed");
            break;
        }
        state.counters["vertices"] = double(surface.GetMesh().GetVertices().GetElementCount());
        state.counters["triangles"] = double(surface.GetMesh().GetTriangles().GetElementCount());
    }
    state.counters["points"] = double(set->GetPoints().GetElementCount());
}
BENCHMARK(BM_GenerateRasterCap)->Unit(benchmark::kSecond)->Iterations(1);

size_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// A wavy sheet of k x k quads over 60 x 60 mm, 30 mm high from its lowest to its highest corner.
void FillArchSheet(F::G::CMesh& mesh, int k)
{
    for (int j = 0; j <= k; ++j)
        for (int i = 0; i <= k; ++i) {
            const float x = 60.0f * float(i) / float(k), y = 60.0f * float(j) / float(k);
            mesh.AddVertex({x, y, 15.0f + 15.0f * std::sin(x * 0.05f) * std::cos(y * 0.05f)}, {0, 0, 1});
        }
    auto at = [k](int i, int j) { return uint32_t(j * (k + 1) + i); };
    for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i) {
            mesh.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), -1, -1, -1);
            mesh.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), -1, -1, -1);
        }
}

// The triangle index that duplicate removal and re-entrancy build over the mesh's box in 0.1 mm
// cells, in its sparse form: the heap it holds while it lives, against the dense grid's pointers.
void BM_TriangleIndexFullArch(benchmark::State& state)
{
    F::G::CMesh mesh(10000, 10000, 10000, 10000, 10000, 10000);
    FillArchSheet(mesh, int(state.range(0)));
    CPoint3<float> lo, hi;
    mesh.GetBoundingBox(&lo, &hi);
    using Index = F::G::CTriangleVolumetricIndex;
    const uint32_t nx = F::G::CVolumetricIndex::CountCovering(hi.x - lo.x, 0.1f);
    const uint32_t ny = F::G::CVolumetricIndex::CountCovering(hi.y - lo.y, 0.1f);
    const uint32_t nz = F::G::CVolumetricIndex::CountCovering(hi.z - lo.z, 0.1f);
    for (auto _ : state) {
        const size_t before = HeapInUse();
        Index index(lo, 0.1f, nx, ny, nz);
        index.UseSparseCells();
        if (index.Initialise() < 0 || index.AddTriangleArray(mesh.GetTriangles(), mesh.GetVertices()) < 0) {
            state.SkipWithError("index failed");
            break;
        }
        state.counters["heap_MB"] = double(HeapInUse() - before) / 1e6;
        state.counters["cell_table_MB"] = double(index.GetCellTableBytes()) / 1e6;
    }
    state.counters["dense_grid_MB"] = double(uint64_t(nx) * ny * nz * sizeof(void*)) / 1e6;
    state.counters["triangles"] = double(mesh.GetTriangles().GetElementCount());
}
BENCHMARK(BM_TriangleIndexFullArch)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RemoveDuplicatesFullArch(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        F::G::CSurface surface;
        FillArchSheet(surface.GetMesh(), int(state.range(0)));
        state.ResumeTiming();
        if (surface.RemoveDuplicateTriangles() < 0) {
            state.SkipWithError("duplicate removal failed");
            break;
        }
    }
}
BENCHMARK(BM_RemoveDuplicatesFullArch)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReentrancyFullArch(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        F::G::CSurface surface;
        FillArchSheet(surface.GetMesh(), int(state.range(0)));
        CDynamicArray<F::V3> directions;
        directions.AddElement({0, 0, -1});
        state.ResumeTiming();
        if (surface.DetReentrancy(directions, 0xFFFF0000u, 0xFF00FF00u) < 0) {
            state.SkipWithError("re-entrancy failed");
            break;
        }
    }
}
BENCHMARK(BM_ReentrancyFullArch)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
