// Hot paths at scan sizes (about 250k and 1M triangles): neighbour links from indices, the
// half-edge build both ways in and from indices through the triangulation, welding a triangle
// soup, the sphere, and the digest per byte.
// Rates are given per triangle (or per byte) so that the two sizes compare directly.
#include "bench/curved_grid.h"

#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using VUZ::CParallelLinkListHeader;
using VUZ::CPoint3f;
using VUZ::CTriangulation;
using VUZ::CTriMesh;

void Quiet(VUZ::CZPK_String) {}

using Grid = bench_mesh::CurvedGrid;

// Grid sides for about 250k and 1M triangles.
constexpr int kSmall = 355;
constexpr int kLarge = 708;

void PerTriangle(benchmark::State& state, int tris)
{
    state.counters["tris"] = tris;
    state.counters["time/tri"] = benchmark::Counter(
        static_cast<double>(tris), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::unique_ptr<CTriangulation> NewTriangulation()
{
    return std::make_unique<CTriangulation>(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
}

std::unique_ptr<CTriMesh> NewMesh()
{
    return std::make_unique<CTriMesh>(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr));
}

void BM_FromPointsAndIndices(benchmark::State& state)
{
    Grid g(static_cast<int>(state.range(0)));
    auto t = NewTriangulation();
    for (auto _ : state) {
        t->Create.FromPointsAndIndices(g.NumPts(), g.NumTris(), g.pts.data(), g.tris.data());
        benchmark::DoNotOptimize(t->GetNumTris());
    }
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_FromPointsAndIndices)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// ScratchPopulate then ConvertFrom into a fresh mesh: the two ways into the half-edge form.
void BM_HalfEdgeBuild(benchmark::State& state)
{
    Grid g(static_cast<int>(state.range(0)));
    auto t = NewTriangulation();
    t->Create.FromPointsAndIndices(g.NumPts(), g.NumTris(), g.pts.data(), g.tris.data());
    for (auto _ : state) {
        auto a = NewMesh();
        a->ScratchPopulate(g.xyz.data(), g.NumPts(), g.tris.data(), g.NumTris());
        auto b = NewMesh();
        b->ConvertFrom(t.get());
        benchmark::DoNotOptimize(a->GetNumFaces() + b->GetNumFaces());
    }
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_HalfEdgeBuild)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// Index arrays to a half-edge mesh through the triangulation: its neighbour links, then ConvertFrom,
// with both kept alive as a caller keeps them.
void BM_IndicesToHalfEdge(benchmark::State& state)
{
    Grid g(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto t = NewTriangulation();
        t->Create.FromPointsAndIndices(g.NumPts(), g.NumTris(), g.pts.data(), g.tris.data());
        auto m = NewMesh();
        m->ConvertFrom(t.get());
        benchmark::DoNotOptimize(m->GetNumFaces());
    }
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_IndicesToHalfEdge)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_ScratchPopulate(benchmark::State& state)
{
    Grid g(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto m = NewMesh();
        m->ScratchPopulate(g.xyz.data(), g.NumPts(), g.tris.data(), g.NumTris());
        benchmark::DoNotOptimize(m->GetNumFaces());
    }
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_ScratchPopulate)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_ConvertFrom(benchmark::State& state)
{
    Grid g(static_cast<int>(state.range(0)));
    auto t = NewTriangulation();
    t->Create.FromPointsAndIndices(g.NumPts(), g.NumTris(), g.pts.data(), g.tris.data());
    for (auto _ : state) {
        auto m = NewMesh();
        m->ConvertFrom(t.get());
        benchmark::DoNotOptimize(m->GetNumFaces());
    }
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_ConvertFrom)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Resident memory a built half-edge mesh holds (MiB), beside the time of the build.
void BM_HalfEdgeMemory(benchmark::State& state)
{
    Grid g(static_cast<int>(state.range(0)));
    double mib = 0.0;
    for (auto _ : state) {
        const long before = ResidentBytes();
        auto m = NewMesh();
        m->ScratchPopulate(g.xyz.data(), g.NumPts(), g.tris.data(), g.NumTris());
        mib = static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(m->GetNumFaces());
    }
    state.counters["MiB"] = mib;
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_HalfEdgeMemory)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(1);

// A soup: three points of its own per triangle; the rebuild welds it back into the grid.
void BM_WeldSoup(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    Grid g(static_cast<int>(state.range(0)));
    std::vector<CPoint3f> soup;
    std::vector<int32_t> own;
    soup.reserve(g.tris.size());
    for (int32_t i : g.tris) {
        own.push_back(static_cast<int32_t>(soup.size()));
        soup.push_back(g.pts[static_cast<size_t>(i)]);
    }
    auto t = NewTriangulation();
    for (auto _ : state) {
        state.PauseTiming();
        t->Create.FromPointsAndIndices(static_cast<int>(soup.size()), g.NumTris(), soup.data(), own.data());
        state.ResumeTiming();
        VUZ::CRebuildConnectivity().RebuildConnectivity(t.get());
        benchmark::DoNotOptimize(t->GetNumPts());
    }
    state.counters["points left"] = t->GetNumPts();
    PerTriangle(state, g.NumTris());
}
BENCHMARK(BM_WeldSoup)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// 7 passes make 131k triangles, 8 passes 524k, 9 passes about 2M.
void BM_SpherePasses(benchmark::State& state)
{
    auto t = NewTriangulation();
    for (auto _ : state) {
        t->Create.Sphere(CPoint3f(1, 2, 3), 5.0f, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(t->GetNumTris());
    }
    PerTriangle(state, t->GetNumTris());
}
BENCHMARK(BM_SpherePasses)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

std::vector<unsigned char> Message(size_t bytes)
{
    std::vector<unsigned char> m(bytes);
    uint32_t x = 12345;
    for (unsigned char& b : m) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<unsigned char>(x >> 24);
    }
    return m;
}

constexpr size_t kDigestBytes = size_t(256) << 20;

// The whole message handed over at once, then the digest: the compression alone (a long message
// is compressed as it is appended, so timing the digest of a held one would time only its tail).
void BM_DigestCalculate(benchmark::State& state)
{
    const std::vector<unsigned char> m = Message(kDigestBytes);
    for (auto _ : state) {
        VUZ::CMD5CheckSum sum;
        sum.Append(m.data(), static_cast<int>(m.size()));
        benchmark::DoNotOptimize(sum.CalculateCheckSum());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kDigestBytes));
}
BENCHMARK(BM_DigestCalculate)->Unit(benchmark::kMillisecond);

// Appending the message in 64 KiB pieces, then the digest.
void BM_DigestAppend(benchmark::State& state)
{
    const std::vector<unsigned char> m = Message(kDigestBytes);
    constexpr int kPiece = 64 << 10;
    for (auto _ : state) {
        VUZ::CMD5CheckSum sum;
        for (size_t at = 0; at < m.size(); at += kPiece)
            sum.Append(m.data() + at, kPiece);
        benchmark::DoNotOptimize(sum.CalculateCheckSum());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kDigestBytes));
}
BENCHMARK(BM_DigestAppend)->Unit(benchmark::kMillisecond);

// The same bytes through OpenSSL's MD5, the peer of both figures above.
void BM_DigestOpenSSL(benchmark::State& state)
{
    const std::vector<unsigned char> m = Message(kDigestBytes);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(m.data(), m.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest[0]);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kDigestBytes));
}
BENCHMARK(BM_DigestOpenSSL)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
