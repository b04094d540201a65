// Closing every small hole of a mesh (`FillSmallHoles`, no point set): the sample die as read from
// its STL file (199,184 triangles, eight drop-outs of three to five edges); a messy scan of about
// 126,000 triangles with thousands of needles, zero-area triangles, fins and doubled triangles,
// long open slits and drop-outs of all sizes; and a band of 20,000 drop-outs each touching the next
// at a corner (one loop passing 20,000 points twice). Beside the die, when Debian's CGAL is
// installed: its border-cycle finding over the whole mesh plus its hole triangulation of the
// loops of at most five edges, on the same mesh in CGAL's half-edge form; at the three scan sizes
// (199k, 797k, 3.19M) both run in each round, with the median of the per-round ratios and the
// growth exponents.
//
// Each result is folded into counters (its digest, open sides, triangles) or, at the scan sizes,
// the label, so that two builds can be shown to give the same mesh.
#include <benchmark/benchmark.h>

#include "bench/die_sizes.h"
#include "testing/meshes/messy_scan.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"

#ifdef VUZ_PEER_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/border.h>
#include <CGAL/Polygon_mesh_processing/triangulate_hole.h>
#include <CGAL/Surface_mesh.h>
#endif

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

struct QuietOutput {
    QuietOutput()
    {
        VUZ::Output.InstallCallback_ShowText(&Quiet);
        VUZ::Output.InstallCallback_Warning(&Quiet);
    }
    ~QuietOutput()
    {
        VUZ::Output.InstallCallback_ShowText(nullptr);
        VUZ::Output.InstallCallback_Warning(nullptr);
    }
};

// The die split 1-to-4 levels times through its STL file, as the application reads it: corners
// welded, neighbours linked; built once per size.
const VUZ::CTriangulation& ImportedDie(int levels)
{
    static VUZ::CTriangulation* dies[bench_die::kLevels] = {};
    VUZ::CTriangulation*& die = dies[levels];
    if (!die) {
        const std::string path = "/tmp/vuz_fill_small_holes_bench_" + std::to_string(::getpid()) + ".stl";
        die = new VUZ::CTriangulation(static_cast<Header*>(nullptr));
        VUZ::CTriangulationParser parser;
        if (!parser.WriteSTLFile(path.c_str(), bench_die::Die(levels), "Sample preparation die") ||
            !parser.ReadSTLFile(path.c_str(), die))
            std::fprintf(stderr, "sample die: the STL round trip failed\n");
        std::remove(path.c_str());
    }
    return *die;
}

const VUZ::CTriangulation& SampleDie() { return ImportedDie(0); }

VUZ::CTriangulation* Linked(messy_scan::Data data)
{
    auto* t = new VUZ::CTriangulation(static_cast<Header*>(nullptr));
    messy_scan::Build(*t, data);
    return t;
}

const VUZ::CTriangulation& MessyScan()
{
    static const VUZ::CTriangulation* scan = Linked(messy_scan::Make(245));
    return *scan;
}

// 20,000 drop-outs touching at corners: one loop passing 20,000 points twice, nested.
const VUZ::CTriangulation& TouchingChain()
{
    static const VUZ::CTriangulation* chain = Linked(messy_scan::TouchingChain(20000));
    return *chain;
}

// The mesh's digest (points, corners, links, colours) with every triangle's type, status and
// flag, folded to 48 bits.
double ResultDigest(const VUZ::CTriangulation& t)
{
    const VUZ::sMD5CheckSumValue crc = t.Debug.GetCRC();
    std::uint64_t h = 1469598103934665603ull;
    const auto fold = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (std::uint32_t w : {crc.A, crc.B, crc.C, crc.D})
        fold(w);
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const VUZ::CTriangle& x = t.get_Tris(i);
        fold(static_cast<std::uint32_t>(x.get_type()) ^ (static_cast<std::uint64_t>(x.get_status()) << 32));
        fold(x.get_flag());
    }
    return static_cast<double>(h & 0xFFFFFFFFFFFFull);
}

void FillSmallHoles(benchmark::State& state, const VUZ::CTriangulation& input)
{
    QuietOutput quiet;
    VUZ::CTriangulation work(static_cast<Header*>(nullptr));
    for (auto _ : state) {
        state.PauseTiming();
        work.Copy(input);
        state.ResumeTiming();
        work.Modify.FillSmallHoles(nullptr);
        benchmark::DoNotOptimize(work.GetNumTris());
    }
    state.counters["triangles_before"] = input.GetNumTris();
    state.counters["triangles_added"] = work.GetNumTris() - input.GetNumTris();
    state.counters["open_sides_before"] = input.Analyse.ComputeNumberOfOpenEdges();
    state.counters["open_sides_after"] = work.Analyse.ComputeNumberOfOpenEdges();
    state.counters["result_digest48"] = ResultDigest(work);
}

void BM_FillSmallHoles_SampleDie(benchmark::State& state) { FillSmallHoles(state, SampleDie()); }
BENCHMARK(BM_FillSmallHoles_SampleDie)->Unit(benchmark::kMillisecond);

void BM_FillSmallHoles_MessyScan(benchmark::State& state) { FillSmallHoles(state, MessyScan()); }
BENCHMARK(BM_FillSmallHoles_MessyScan)->Unit(benchmark::kMillisecond);

void BM_FillSmallHoles_TouchingChain(benchmark::State& state) { FillSmallHoles(state, TouchingChain()); }
BENCHMARK(BM_FillSmallHoles_TouchingChain)->Unit(benchmark::kMillisecond);

#ifdef VUZ_PEER_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using PeerMesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

PeerMesh PeerOf(const VUZ::CTriangulation& die)
{
    PeerMesh mesh;
    std::vector<PeerMesh::Vertex_index> v;
    for (int i = 0; i < die.GetNumPts(); ++i) {
        const VUZ::CPoint3f& p = die.get_Pts(i);
        v.push_back(mesh.add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
    }
    const VUZ::CPoint3f* base = die.get_Pts();
    for (int i = 0; i < die.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = die.get_Tris(i);
        mesh.add_face(v[t.get_pt1() - base], v[t.get_pt2() - base], v[t.get_pt3() - base]);
    }
    return mesh;
}

struct PeerFilled {
    std::size_t holes = 0, triangles = 0;
};

// The border cycles of the whole mesh, and each of at most five edges triangulated.
PeerFilled PeerFillSmallHoles(PeerMesh& work)
{
    PeerFilled filled;
    std::vector<PeerMesh::Halfedge_index> cycles;
    PMP::extract_boundary_cycles(work, std::back_inserter(cycles));
    for (PeerMesh::Halfedge_index h : cycles) {
        std::size_t edges = 0;
        for (PeerMesh::Halfedge_index e : CGAL::halfedges_around_face(h, work)) {
            (void)e;
            ++edges;
        }
        if (edges > 5)
            continue;
        std::vector<PeerMesh::Face_index> faces;
        PMP::triangulate_hole(work, h, std::back_inserter(faces));
        filled.triangles += faces.size();
        ++filled.holes;
    }
    return filled;
}

void BM_Peer_CgalBorderCyclesAndTriangulateHole_SampleDie(benchmark::State& state)
{
    const PeerMesh input = PeerOf(SampleDie());
    PeerMesh work;
    PeerFilled filled;
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        state.ResumeTiming();
        filled = PeerFillSmallHoles(work);
        benchmark::DoNotOptimize(filled.triangles);
    }
    state.counters["triangles_before"] = static_cast<double>(input.number_of_faces());
    state.counters["holes_filled"] = static_cast<double>(filled.holes);
    state.counters["triangles_added"] = static_cast<double>(filled.triangles);
}
BENCHMARK(BM_Peer_CgalBorderCyclesAndTriangulateHole_SampleDie)->Unit(benchmark::kMillisecond);
#endif

bench_die::SGrowth g_dieSizes;

// The die at 199k, 797k and 3.19M triangles (Arg: splits), ours and, where it is installed, the
// peer in the same round on fresh copies; the label is the digest of our result's raw dump.
void BM_FillSmallHoles_DieSizes(benchmark::State& state)
{
    QuietOutput quiet;
    const int levels = static_cast<int>(state.range(0));
    const VUZ::CTriangulation& die = ImportedDie(levels);
    VUZ::CTriangulation work(static_cast<Header*>(nullptr));
#ifdef VUZ_PEER_CGAL
    const PeerMesh peerInput = PeerOf(die);
    PeerMesh peer;
#endif
    std::vector<double> ours, ratio;
    for (auto _ : state) {
        work.Copy(die);
        ours.push_back(bench_die::Seconds([&] { work.Modify.FillSmallHoles(nullptr); }));
#ifdef VUZ_PEER_CGAL
        peer = peerInput;
        PeerFilled filled;
        ratio.push_back(ours.back() / bench_die::Seconds([&] { filled = PeerFillSmallHoles(peer); }));
        state.counters["peer_triangles_added"] = static_cast<double>(filled.triangles);
#endif
    }
    state.counters["triangles_added"] = work.GetNumTris() - die.GetNumTris();
    g_dieSizes.Record(state, levels, die.GetNumTris(), ours, ratio, vuz_test::TriangulationDigest(work));
}
BENCHMARK(BM_FillSmallHoles_DieSizes)->DenseRange(0, 2)->Iterations(11)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool g_dieSizesReported = g_dieSizes.RegisterReport("BM_FillSmallHoles_DieSizesGrowth");

} // namespace

BENCHMARK_MAIN();
