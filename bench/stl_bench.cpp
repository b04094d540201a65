// STL reading with welding and the neighbour rebuild: a 1M-facet binary file written from a grid
// mesh, a 3,528-facet binary file, text files of 180,000 and 1,352 facets in the usual layout; the
// neighbour rebuild alone on the same grids; the sample die at three scan sizes, binary and text,
// with the result's digest and the growth exponent. Beside them the same files read by an open asset-import library
// without post-processing (a triangle soup), when Debian's is installed.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "bench/die_sizes.h"
#include "bench/raw_grid_cells.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#include <benchmark/benchmark.h>

#ifdef VUZ_PEER_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

#include <cstdio>
#include <cstring>
#include <vector>
#include <string>
#include <unistd.h>

namespace {

constexpr int kSide = 708;         // 2 * 708^2 = 1,002,528 facets
constexpr int kSmallSide = 42;     // 3,528 facets
constexpr int kTextSide = 300;     // 180,000 facets
constexpr int kSmallTextSide = 26; // 1,352 facets

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*;

void MakeGrid(VUZ::CTriangulation& t, int side = kSide)
{
    const int w = side + 1;
    t.CheckSpace(w * w, 2 * side * side);
    VUZ::CPoint3f* p = t.get_Pts();
    for (int j = 0; j < w; ++j)
        for (int i = 0; i < w; ++i)
            p[j * w + i].RawSet(
                VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(j), 0.25f * static_cast<float>(i % 3)));
    int n = 0;
    bench_mesh::SetRawGridCells(p, side, t.get_Tris(), n);
}

std::string Path() { return "/tmp/vuz_stl_bench_" + std::to_string(::getpid()) + ".stl"; }

void Quiet()
{
    auto drop = [](VUZ::CZPK_String) {};
    VUZ::Output.InstallCallback_ShowText(drop);
    VUZ::Output.InstallCallback_Warning(drop);
}

void BM_WriteBinaryStl(benchmark::State& state)
{
    Quiet();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t);
    const std::string path = Path();
    for (auto _ : state)
        benchmark::DoNotOptimize(VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), t, nullptr));
    state.SetItemsProcessed(state.iterations() * t.GetNumTris());
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteBinaryStl)->Unit(benchmark::kMillisecond);

// The mesh as a text file, six decimals a coordinate as most writers give them.
void WriteText(const VUZ::CTriangulation& t, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "solid grid\n");
    for (int i = 0; i < t.GetNumTris(); ++i) {
        std::fprintf(f, "  facet normal 0.000000e+00 0.000000e+00 1.000000e+00\n    outer loop\n");
        for (int k = 0; k < 3; ++k) {
            const VUZ::CPoint3f& p = *t.get_Tris(i).get_pt(k);
            std::fprintf(f, "      vertex %e %e %e\n", p.x, p.y, p.z);
        }
        std::fprintf(f, "    endloop\n  endfacet\n");
    }
    std::fprintf(f, "endsolid grid\n");
    std::fclose(f);
}

void ReadBack(benchmark::State& state, const std::string& path, int facets)
{
    for (auto _ : state) {
        VUZ::CTriangulation back(static_cast<Header>(nullptr));
        benchmark::DoNotOptimize(VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), &back));
    }
    state.SetItemsProcessed(state.iterations() * facets);
    std::remove(path.c_str());
}

void BM_ReadBinaryStl(benchmark::State& state)
{
    Quiet();
    const int side = static_cast<int>(state.range(0));
    const std::string path = Path();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t, side);
    VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), t, "\xff binary");
    ReadBack(state, path, t.GetNumTris());
}
BENCHMARK(BM_ReadBinaryStl)->Arg(kSide)->Arg(kSmallSide)->Unit(benchmark::kMillisecond);

void BM_ReadTextStl(benchmark::State& state)
{
    Quiet();
    const std::string path = Path();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t, static_cast<int>(state.range(0)));
    WriteText(t, path);
    ReadBack(state, path, t.GetNumTris());
}
BENCHMARK(BM_ReadTextStl)->Arg(kTextSide)->Arg(kSmallTextSide)->Unit(benchmark::kMillisecond);

// Yardsticks: the same files read into a bare triangle soup (nine floats a facet, no weld, no
// neighbours), as the plainest reader would.
void BM_PlainBinarySoup(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::string path = Path();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t, side);
    VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), t, "\xff binary");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        unsigned char head[84];
        benchmark::DoNotOptimize(std::fread(head, 1, 84, f));
        uint32_t n;
        std::memcpy(&n, head + 80, 4);
        std::vector<unsigned char> raw(50 * static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(std::fread(raw.data(), 50, n, f));
        std::fclose(f);
        std::vector<float> soup(9 * static_cast<std::size_t>(n));
        for (uint32_t i = 0; i < n; ++i)
            std::memcpy(&soup[9 * static_cast<std::size_t>(i)], &raw[50 * static_cast<std::size_t>(i) + 12], 36);
        benchmark::DoNotOptimize(soup.data());
    }
    state.SetItemsProcessed(state.iterations() * t.GetNumTris());
    std::remove(path.c_str());
}
BENCHMARK(BM_PlainBinarySoup)->Arg(kSide)->Arg(kSmallSide)->Unit(benchmark::kMillisecond);

void BM_PlainTextSoup(benchmark::State& state)
{
    const std::string path = Path();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t, static_cast<int>(state.range(0)));
    WriteText(t, path);
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "r");
        std::vector<float> soup;
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            const char* v = std::strstr(line, "vertex");
            if (!v)
                continue;
            char* at = const_cast<char*>(v + 6);
            for (int k = 0; k < 3; ++k)
                soup.push_back(std::strtof(at, &at));
        }
        std::fclose(f);
        benchmark::DoNotOptimize(soup.data());
    }
    state.SetItemsProcessed(state.iterations() * t.GetNumTris());
    std::remove(path.c_str());
}
BENCHMARK(BM_PlainTextSoup)->Arg(kTextSide)->Arg(kSmallTextSide)->Unit(benchmark::kMillisecond);

#ifdef VUZ_PEER_ASSIMP
// The peer's plain read: one importer kept over the runs, no post-processing steps, so its
// mesh is the soup it reads (three vertices and a face a facet).
void PeerRead(benchmark::State& state, const std::string& path, int facets)
{
    Assimp::Importer importer;
    for (auto _ : state) {
        const aiScene* scene = importer.ReadFile(path, 0);
        if (!scene || scene->mNumMeshes == 0 || scene->mMeshes[0]->mNumFaces != static_cast<unsigned>(facets)) {
            state.SkipWithError("the peer did not read the file");
            break;
        }
        benchmark::DoNotOptimize(scene->mMeshes[0]->mVertices);
        importer.FreeScene();
    }
    state.SetItemsProcessed(state.iterations() * facets);
    std::remove(path.c_str());
}

void BM_PeerReadBinaryStl(benchmark::State& state)
{
    const std::string path = Path();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t, static_cast<int>(state.range(0)));
    VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), t, "\xff binary");
    PeerRead(state, path, t.GetNumTris());
}
BENCHMARK(BM_PeerReadBinaryStl)->Arg(kSide)->Arg(kSmallSide)->Unit(benchmark::kMillisecond);

void BM_PeerReadTextStl(benchmark::State& state)
{
    const std::string path = Path();
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t, static_cast<int>(state.range(0)));
    WriteText(t, path);
    PeerRead(state, path, t.GetNumTris());
}
BENCHMARK(BM_PeerReadTextStl)->Arg(kTextSide)->Arg(kSmallTextSide)->Unit(benchmark::kMillisecond);
#endif

// The neighbour rebuild alone, as every reader of unlinked triangles ends with it.
void BM_ReComputeAdjacency(benchmark::State& state)
{
    VUZ::CTriangulation t(static_cast<Header>(nullptr));
    MakeGrid(t, static_cast<int>(state.range(0)));
    for (auto _ : state)
        t.Modify.ReComputeAdjacency();
    state.SetItemsProcessed(state.iterations() * t.GetNumTris());
}
BENCHMARK(BM_ReComputeAdjacency)->Arg(kSide)->Arg(kSmallSide)->Unit(benchmark::kMillisecond);

// The die as a scanner writes it, read whole; beside it, in the same rounds, the peer's plain read
// of the same file. The digest of what was read shows a change of the reader left its result alone.
void DieRead(benchmark::State& state, bench_die::SGrowth& growth, bool text)
{
    Quiet();
    const int levels = static_cast<int>(state.range(0));
    const VUZ::CTriangulation& die = bench_die::Die(levels);
    const std::string path = Path();
    if (text)
        WriteText(die, path);
    else
        VUZ::CTriangulationParser().WriteSTLFile(path.c_str(), die, nullptr);
    std::vector<double> ours, ratio;
    uint64_t digest = 0;
    for (auto _ : state) {
        VUZ::CTriangulation back(static_cast<Header>(nullptr));
        ours.push_back(bench_die::Seconds([&] { VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), &back); }));
#ifdef VUZ_PEER_ASSIMP
        Assimp::Importer importer;
        const double peer = bench_die::Seconds([&] { benchmark::DoNotOptimize(importer.ReadFile(path, 0)); });
        if (!importer.GetScene() ||
            importer.GetScene()->mMeshes[0]->mNumFaces != static_cast<unsigned>(die.GetNumTris())) {
            state.SkipWithError("the peer did not read the file");
            break;
        }
        ratio.push_back(ours.back() / peer);
#endif
        digest = vuz_test::TriangulationDigest(back);
    }
    std::remove(path.c_str());
    growth.Record(state, levels, die.GetNumTris(), ours, ratio, digest);
}

bench_die::SGrowth g_dieRead;

void BM_DieReadBinaryStl(benchmark::State& state) { DieRead(state, g_dieRead, false); }
BENCHMARK(BM_DieReadBinaryStl)->DenseRange(0, 2)->Iterations(7)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool g_dieReadReported = g_dieRead.RegisterReport("BM_DieReadGrowth");

// The same die as a text file in the usual layout (six decimals a coordinate: the digest is that of
// the rounded corners): the text scanner and the same weld.
bench_die::SGrowth g_dieReadText;

void BM_DieReadTextStl(benchmark::State& state) { DieRead(state, g_dieReadText, true); }
BENCHMARK(BM_DieReadTextStl)->DenseRange(0, 2)->Iterations(5)->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool g_dieReadTextReported = g_dieReadText.RegisterReport("BM_DieReadTextGrowth");

} // namespace

BENCHMARK_MAIN();
