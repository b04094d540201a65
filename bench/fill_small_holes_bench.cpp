// Closing every small hole of a mesh (`FillSmallHoles`, no point set): the sample die as read from
// its STL file (199,184 triangles, eight drop-outs of three to five edges); a messy scan of about
// 126,000 triangles with thousands of needles, zero-area triangles, fins and doubled triangles,
// long open slits and drop-outs of all sizes; and a band of 20,000 drop-outs each touching the next
// at a corner (one loop passing 20,000 points twice). Beside the die, when Debian's CGAL is
// installed: its border-cycle finding over the whole mesh plus its hole triangulation of the
// loops of at most five edges, on the same mesh in CGAL's half-edge form.
//
// Each result is folded into counters (its digest, open sides, triangles), so that two builds can
// be shown to give the same mesh.
#include <benchmark/benchmark.h>

#include "VUZ/Entities/Triangulation/tests/messy_scan.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"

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

// The die through its STL file, as the application reads it: corners welded, neighbours linked.
const VUZ::CTriangulation& SampleDie()
{
    static VUZ::CTriangulation* die = [] {
        VUZ::CTriangulation built(static_cast<Header*>(nullptr));
        sample_die::Build(built);
        const std::string path = "/tmp/vuz_fill_small_holes_bench_" + std::to_string(::getpid()) + ".stl";
        auto* read = new VUZ::CTriangulation(static_cast<Header*>(nullptr));
        VUZ::CTriangulationParser parser;
        if (!parser.WriteSTLFile(path.c_str(), built, "Sample preparation die") ||
            !parser.ReadSTLFile(path.c_str(), read))
            std::fprintf(stderr, "sample die: the STL round trip failed\n");
        std::remove(path.c_str());
        return read;
    }();
    return *die;
}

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

void BM_Peer_CgalBorderCyclesAndTriangulateHole_SampleDie(benchmark::State& state)
{
    const VUZ::CTriangulation& die = SampleDie();
    PeerMesh input;
    std::vector<PeerMesh::Vertex_index> v;
    for (int i = 0; i < die.GetNumPts(); ++i) {
        const VUZ::CPoint3f& p = die.get_Pts(i);
        v.push_back(input.add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
    }
    const VUZ::CPoint3f* base = die.get_Pts();
    for (int i = 0; i < die.GetNumTris(); ++i) {
        const VUZ::CTriangle& t = die.get_Tris(i);
        input.add_face(v[t.get_pt1() - base], v[t.get_pt2() - base], v[t.get_pt3() - base]);
    }
    PeerMesh work;
    std::size_t filled = 0, added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work = input;
        filled = added = 0;
        state.ResumeTiming();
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
            added += faces.size();
            ++filled;
        }
        benchmark::DoNotOptimize(added);
    }
    state.counters["triangles_before"] = static_cast<double>(input.number_of_faces());
    state.counters["holes_filled"] = static_cast<double>(filled);
    state.counters["triangles_added"] = static_cast<double>(added);
}
BENCHMARK(BM_Peer_CgalBorderCyclesAndTriangulateHole_SampleDie)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
