// The peer of a sweep cell: the open libraries' operation that matches the row's command, run on
// the corpus mesh read as the sweep reads it and judged by the sweep's own judge, so that its
// figure can stand beside ours. Decimation: OpenMesh's quadric decimater with its normal-flip
// guard, to the vertices the row's percentage leaves, with the two-sided distance to the input;
// Fill Holes: CGAL's triangulate, refine and fair of the hole the row names (the longest boundary
// loop); Smooth All: CGAL's mean-curvature shape smoothing, as many steps as the row asks.
//
//   sweep_peer ROW MESH.stl   prints "verdict<TAB>figure": ok, WRONG with what broke, or refused
//                             with why the peer could not run (could not take the mesh, threw)
//   sweep_peer --rows         the rows that have a peer, one a line
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "testing/mesh_peers.h"
#include "testing/sweep/sweep_judge.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/border.h>
#include <CGAL/Polygon_mesh_processing/smooth_shape.h>
#include <CGAL/Polygon_mesh_processing/triangulate_hole.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

using mesh_peers::PeerRun;
using vuz_test::IndexedMesh;
using PeerMesh = CGAL::Surface_mesh<CGAL::Exact_predicates_inexact_constructions_kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

struct sVerdict {
    std::string verdict, figure;
};

void Quiet(VUZ::CZPK_String) {}

// What the peer is given and the row it stands beside.
struct sCase {
    const sweep::sSweepRow& row;
    const IndexedMesh& input;
    sweep::sMeshFacts facts;
    int holdable = 0; // the input's faces with three different corners: those a peer's mesh can hold
};

int HoldableFaces(const IndexedMesh& m)
{
    int n = 0;
    for (const auto& f : m.faces)
        n += f[0] >= 0 && f[1] >= 0 && f[2] >= 0 && f[0] != f[1] && f[1] != f[2] && f[0] != f[2];
    return n;
}

int FirstAnswer(const sCase& c)
{
    const std::vector<std::string> answers = c.row.answers(c.facts);
    return answers.empty() ? 0 : std::atoi(answers.front().c_str());
}

std::string Fixed(double v, int digits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// A peer whose mesh left out faces it could hold would run on another mesh than ours.
sVerdict NotTaken(const sCase& c, int taken)
{
    return {"refused", "its mesh takes " + std::to_string(taken) + " of " + std::to_string(c.holdable) +
                           " triangles: the others meet at a non-manifold edge or corner"};
}

// The peer's result judged as the row's cells are; `note` follows the figure.
sVerdict Judged(const sCase& c, const PeerRun& run, bool sameTriangles, const std::string& note = "")
{
    if (run.facesTaken < c.holdable)
        return NotTaken(c, run.facesTaken);
    const vuz_test::Soundness allowed = vuz_test::CheckSoundness(c.input, true);
    const std::string broken = sweep::BrokenPromise(c.row, run.mesh, sameTriangles, {c.input, c.input, allowed});
    const std::string figure = broken.empty() ? note : note.empty() ? broken : broken + "; " + note;
    return {broken.empty() ? "ok" : "WRONG", figure};
}

sVerdict Decimate(const sCase& c)
{
    const int n = static_cast<int>(c.input.points.size());
    const int target = n - static_cast<int>(n * static_cast<double>(FirstAnswer(c)) / 100.0);
    const PeerRun run = mesh_peers::OpenMeshQuadric(c.input, target);
    const mesh_peers::TwoSided d = mesh_peers::DistanceBetween(c.input, run.mesh);
    return Judged(c, run, false,
                  std::to_string(run.mesh.points.size()) + " vertices left, Hausdorff " + Fixed(d.hausdorff, 3) +
                      "%, mean " + Fixed(d.mean, 4) + "% of the diagonal");
}

// CGAL's mesh of the case's input, or the refusal when it cannot hold every face.
std::optional<sVerdict> TakeInput(const sCase& c, PeerMesh* m, PeerRun* run)
{
    run->facesTaken = mesh_peers::ToSurfaceMesh(c.input, m);
    if (run->facesTaken < c.holdable)
        return NotTaken(c, run->facesTaken);
    return std::nullopt;
}

sVerdict FillHole(const sCase& c)
{
    PeerMesh m;
    PeerRun run;
    if (const std::optional<sVerdict> refused = TakeInput(c, &m, &run))
        return *refused;
    std::vector<PeerMesh::Halfedge_index> cycles;
    PMP::extract_boundary_cycles(m, std::back_inserter(cycles));
    PeerMesh::Halfedge_index longest;
    std::size_t most = 0;
    for (const auto h : cycles) {
        std::size_t edges = 0;
        for (const auto e : CGAL::halfedges_around_face(h, m)) {
            (void)e;
            ++edges;
        }
        if (edges > most) {
            most = edges;
            longest = h;
        }
    }
    if (most == 0)
        return {"refused", "no hole"};
    std::vector<PeerMesh::Face_index> faces;
    std::vector<PeerMesh::Vertex_index> vertices;
    const bool faired = std::get<0>(
        PMP::triangulate_refine_and_fair_hole(m, longest, std::back_inserter(faces), std::back_inserter(vertices)));
    run.mesh = mesh_peers::FromSurfaceMesh(m);
    return Judged(c, run, false,
                  std::to_string(most) + " edges, " + std::to_string(faces.size()) + " triangles" +
                      (faired ? "" : ", not faired"));
}

sVerdict Smooth(const sCase& c)
{
    PeerMesh m;
    PeerRun run;
    if (const std::optional<sVerdict> refused = TakeInput(c, &m, &run))
        return *refused;
    // The flow's time is an area: on a regular mesh, a move to the neighbours' centre (one of our
    // steps) is the curvature flow over a quarter of the edge squared.
    const double time = c.facts.meanEdge * c.facts.meanEdge / 4;
    PMP::smooth_shape(m, time, CGAL::parameters::number_of_iterations(static_cast<unsigned>(FirstAnswer(c))));
    run.mesh = mesh_peers::FromSurfaceMesh(m);
    // Every face taken in order: the result holds the input's triangles, only their points moved.
    const bool same = run.facesTaken == static_cast<int>(c.input.faces.size());
    return Judged(c, run, same);
}

struct sPeer {
    const char* command;
    sVerdict (*run)(const sCase&);
};

const sPeer kPeers[] = {
    {"TrianglesModifyDecimate", &Decimate},
    {"TrianglesModifyFillHoles", &FillHole},
    {"TrianglesModifySmoothAll", &Smooth},
};

const sPeer* PeerOf(const sweep::sSweepRow& row)
{
    for (const sPeer& p : kPeers)
        if (row.command == p.command)
            return &p;
    return nullptr;
}

sVerdict Run(const std::string& rowId, const std::string& path)
{
    const sweep::sSweepRow* row = nullptr;
    for (const sweep::sSweepRow& r : sweep::SweepRows())
        if (r.id == rowId)
            row = &r;
    if (!row || !PeerOf(*row))
        return {"refused", "no peer for " + rowId};
    VUZ::CTriangulation read(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    try {
        if (!VUZ::CTriangulationParser().ReadSTLFile(path.c_str(), &read))
            return {"refused", "the corpus file cannot be read"};
    } catch (const std::exception& e) {
        return {"refused", std::string("the reader: ") + e.what()};
    }
    const IndexedMesh input = vuz_test::ToIndexed(read);
    const sCase c{*row, input, sweep::FactsOf(input), HoldableFaces(input)};
    try {
        return PeerOf(*row)->run(c);
    } catch (const std::bad_alloc&) {
        return {"WRONG", "ran out of memory"};
    } catch (const std::exception& e) {
        // CGAL's failures name the expression, then the header's file and line: the words end there.
        std::string what = e.what();
        what = what.substr(0, what.find("\nFile:"));
        for (char& ch : what)
            if (ch == '\n' || ch == '\t')
                ch = ' ';
        return {"refused", "threw: " + what.substr(0, 140)};
    }
}

} // namespace

int main(int argc, char** argv)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::Output.InstallCallback_Warning(&Quiet);
    VUZ::Output.InstallCallback_Error(&Quiet);
    if (argc == 2 && std::string(argv[1]) == "--rows") {
        for (const sweep::sSweepRow& r : sweep::SweepRows())
            if (PeerOf(r))
                std::printf("%s\n", r.id.c_str());
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: sweep_peer ROW MESH.stl | sweep_peer --rows\n");
        return 2;
    }
    const sVerdict v = Run(argv[1], argv[2]);
    std::printf("%s\t%s\n", v.verdict.c_str(), v.figure.c_str());
    return 0;
}
