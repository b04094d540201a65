// The measuring steps of the shipped scan job on the sample die as the host imports it, at 199k,
// 797k and 3.19M triangles: area, volume, extent and centre (what the short properties print), one
// pass of smoothing and the binary STL file. Each reports its result's digest (the value's bits,
// the smoothed points, the file's bytes) and its growth exponent; where an open mesh library is
// present (VUZ_PEER_OPENMESH) its pass over the same mesh runs beside ours in every round, and
// ours/peer is the median of the rounds' ratios. The steps of one size run together, so that one
// size's peer mesh is held at a time.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "bench/die_sizes.h"

#include <benchmark/benchmark.h>

#if VUZ_PEER_OPENMESH
#include <OpenMesh/Core/IO/MeshIO.hh>
#include <OpenMesh/Core/Mesh/TriMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Smoother/JacobiLaplaceSmootherT.hh>
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

constexpr int kRounds = 5;

void Quiet(VUZ::CZPK_String) {}

uint64_t Fold(uint64_t h, const void* data, std::size_t n)
{
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

constexpr uint64_t kFnvStart = 14695981039346656037ull;

std::string ScratchFile(const char* what)
{
    return "/tmp/scan_steps_bench_" + std::to_string(::getpid()) + "_" + what + ".stl";
}

uint64_t FileDigest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Fold(kFnvStart, bytes.data(), bytes.size());
}

// A working copy of the imported die, made again for a step that changes it.
std::unique_ptr<VUZ::CTriangulation> CopyOfDie(int levels)
{
    auto t = std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr));
    t->Copy(bench_die::ImportedDie(levels));
    return t;
}

#if VUZ_PEER_OPENMESH
using PeerMesh = OpenMesh::TriMesh_ArrayKernelT<>;

// The die of one size in the peer's mesh, its points and triangles in our order.
PeerMesh& PeerDie(int levels)
{
    static std::unique_ptr<PeerMesh> mesh;
    static int made = -1;
    if (made != levels) {
        mesh.reset();
        mesh = std::make_unique<PeerMesh>();
        std::vector<PeerMesh::VertexHandle> v;
        bench_die::HandOver(
            bench_die::ImportedDie(levels),
            [&](float x, float y, float z) { v.push_back(mesh->add_vertex(PeerMesh::Point(x, y, z))); },
            [&](std::size_t a, std::size_t b, std::size_t c) { mesh->add_face(v[a], v[b], v[c]); });
        made = levels;
    }
    return *mesh;
}
#endif

using Prepare = std::function<std::unique_ptr<VUZ::CTriangulation>(int)>;
using Ours = std::function<void(VUZ::CTriangulation&)>;
using Digest = std::function<uint64_t(VUZ::CTriangulation&)>;

// One step: ours(t) on a mesh that prepare(levels) hands out each round, then digest(t) of what it
// made (only ours is timed); peer(levels) beside it when the library is present.
struct SStep {
    const char* name;
    Prepare prepare;
    Ours ours;
    Digest digest;
    std::function<void(int)> peer;
    bench_die::SGrowth growth;
};

// Reads a block larger than the last-level cache, so that a timed pass finds there what another
// step left, as in the job, and not the copy that prepare has just written.
void Evict()
{
    static std::vector<uint64_t> other(std::size_t{64} << 17, 1); // 64 MB
    uint64_t sum = 0;
    for (const uint64_t v : other)
        sum += v;
    benchmark::DoNotOptimize(sum);
}

void RunStep(benchmark::State& state, SStep& step, int levels)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    std::vector<double> seconds, ratio;
    uint64_t digest = 0;
    int tris = 0;
    for (auto _ : state) {
        const std::unique_ptr<VUZ::CTriangulation> t = step.prepare(levels);
        tris = t->GetNumTris();
        Evict();
        const double ours = bench_die::Seconds([&] { step.ours(*t); });
        seconds.push_back(ours);
        digest = step.digest(*t);
        if (!step.peer)
            continue;
        Evict();
        ratio.push_back(ours / bench_die::Seconds([&] { step.peer(levels); }));
    }
    VUZ::Output.InstallCallback_ShowText(nullptr);
    step.growth.Record(state, levels, tris, seconds, ratio, digest);
}

SStep Step(const char* name, Ours ours, Digest digest, Prepare prepare = CopyOfDie)
{
    SStep s;
    s.name = name;
    s.prepare = std::move(prepare);
    s.ours = std::move(ours);
    s.digest = std::move(digest);
    return s;
}

std::vector<SStep>& Steps()
{
    static std::vector<SStep> steps = [] {
        std::vector<SStep> s;
        // The values ours found, for their digest.
        static std::vector<float> kept;
        const Digest values = [](VUZ::CTriangulation&) {
            return Fold(kFnvStart, kept.data(), sizeof(float) * kept.size());
        };
        // Each round has a fresh copy, whose extent and centre are not yet known.
        s.push_back(Step(
            "BM_DieArea", [](VUZ::CTriangulation& t) { kept = {t.Analyse.ComputeArea()}; }, values));
        // The extent known beforehand, as in the job, whose properties came first.
        s.push_back(Step(
            "BM_DieVolume", [](VUZ::CTriangulation& t) { kept = {t.Analyse.ComputeVolume()}; }, values,
            [](int levels) {
                auto t = CopyOfDie(levels);
                (void)t->GetMin();
                return t;
            }));
        s.push_back(Step(
            "BM_DieExtentAndCentre",
            [](VUZ::CTriangulation& t) {
                const VUZ::CPoint3f lo = t.GetMin(), hi = t.GetMax(), c = t.GetCenMass();
                kept = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, c.x, c.y, c.z};
            },
            values));
        s.push_back(Step(
            "BM_DieSmoothOnce", [](VUZ::CTriangulation& t) { t.Modify.Smooth(1, false); },
            [](VUZ::CTriangulation& t) {
                return Fold(kFnvStart, t.get_Pts(), sizeof(VUZ::CPoint3f) * static_cast<std::size_t>(t.GetNumPts()));
            }));
        s.push_back(Step(
            "BM_DieWriteStl",
            [](VUZ::CTriangulation& t) {
                VUZ::CTriangulationParser().WriteSTLFile(ScratchFile("ours").c_str(), t, nullptr);
            },
            [](VUZ::CTriangulation&) {
                const std::string path = ScratchFile("ours");
                const uint64_t d = FileDigest(path);
                std::remove(path.c_str());
                return d;
            }));
#if VUZ_PEER_OPENMESH
        s[0].peer = [](int levels) {
            const PeerMesh& m = PeerDie(levels);
            double area = 0.0;
            for (const auto f : m.faces())
                area += m.calc_face_area(f);
            benchmark::DoNotOptimize(area);
        };
        s[1].peer = [](int levels) {
            const PeerMesh& m = PeerDie(levels);
            double zmin = 1e30;
            for (const auto v : m.vertices())
                zmin = std::min(zmin, static_cast<double>(m.point(v)[2]));
            double volume = 0.0;
            for (const auto f : m.faces()) {
                PeerMesh::Point p[3];
                int k = 0;
                for (const auto v : m.fv_range(f))
                    p[k++] = m.point(v);
                const double a =
                    ((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0])) / 2;
                volume += (m.calc_face_centroid(f)[2] - zmin) * a;
            }
            benchmark::DoNotOptimize(volume);
        };
        s[2].peer = [](int levels) {
            const PeerMesh& m = PeerDie(levels);
            PeerMesh::Point lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f), sum(0, 0, 0);
            for (const auto v : m.vertices()) {
                lo.minimize(m.point(v));
                hi.maximize(m.point(v));
                sum += m.point(v);
            }
            benchmark::DoNotOptimize(lo);
            benchmark::DoNotOptimize(hi);
            benchmark::DoNotOptimize(sum);
        };
        s[3].peer = [](int levels) {
            PeerMesh& m = PeerDie(levels);
            m.request_vertex_normals();
            m.request_face_normals();
            m.update_normals();
            OpenMesh::Smoother::JacobiLaplaceSmootherT<PeerMesh> smoother(m);
            smoother.initialize(OpenMesh::Smoother::SmootherT<PeerMesh>::Tangential_and_Normal,
                                OpenMesh::Smoother::SmootherT<PeerMesh>::C0);
            smoother.smooth(1);
        };
        s[4].peer = [](int levels) {
            const std::string path = ScratchFile("peer");
            OpenMesh::IO::write_mesh(PeerDie(levels), path, OpenMesh::IO::Options::Binary);
            std::remove(path.c_str());
        };
#endif
        return s;
    }();
    return steps;
}

// Every step at one size, then the next size; the growth reports last.
[[maybe_unused]] const bool g_registered = [] {
    for (int levels = 0; levels < bench_die::kLevels; ++levels)
        for (SStep& step : Steps())
            benchmark::RegisterBenchmark((std::string(step.name) + "/" + std::to_string(levels)).c_str(),
                                         [&step, levels](benchmark::State& state) { RunStep(state, step, levels); })
                ->Iterations(kRounds)
                ->Unit(benchmark::kMillisecond);
    for (SStep& step : Steps())
        step.growth.RegisterReport((std::string(step.name) + "Growth").c_str());
    return true;
}();

} // namespace

BENCHMARK_MAIN();
