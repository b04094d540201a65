// The patch checks against an index of the mesh read once: the answers of a reading of every mesh
// triangle, for patches anywhere over the mesh and for mesh triangles of every size, after
// triangles are appended to the mesh and taken in, and for an index that no longer reads the mesh;
// and a filler that closes every hole of a scan one after the other leaves what a fresh filler for
// each hole leaves.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_PatchCrossings.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/mesh_digest.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace patch_checks_index_test {
namespace {

using namespace VUZ;
using namespace tri_test;
using patch_crossings::Corners;

struct sPatch {
    std::vector<Corners> tris;
    std::vector<CPoint3f> newPts;
    std::vector<int> group;
};

std::vector<Corners> MeshCorners(const CTriangulation& mesh)
{
    std::vector<Corners> corners;
    const CPoint3f* base = mesh.get_Pts();
    for (int t = 0; t < mesh.GetNumTris(); ++t) {
        const CTriangle& x = mesh.get_Tris(t);
        corners.push_back({static_cast<int>(x.get_pt1() - base), static_cast<int>(x.get_pt2() - base),
                           static_cast<int>(x.get_pt3() - base)});
    }
    return corners;
}

// The crossings with every mesh triangle tested.
std::vector<char> CrossingOfEveryTriangle(const CTriangulation& mesh, const sPatch& p)
{
    std::vector<Corners> corners = MeshCorners(mesh);
    const int first = static_cast<int>(corners.size()), np = mesh.GetNumPts();
    corners.insert(corners.end(), p.tris.begin(), p.tris.end());
    const auto at = [&](int i) -> const CPoint3f& {
        return i < np ? mesh.get_Pts()[i] : p.newPts[static_cast<std::size_t>(i - np)];
    };
    std::vector<char> crossing(p.tris.size(), 0);
    ForEachCrossing(
        corners, at, [first](int t) { return t >= first; },
        [&](int t, int u) {
            if (!p.group.empty() && t >= first && u >= first &&
                p.group[static_cast<std::size_t>(t - first)] == p.group[static_cast<std::size_t>(u - first)])
                return;
            for (const int k : {t, u})
                if (k >= first)
                    crossing[static_cast<std::size_t>(k - first)] = 1;
        });
    return crossing;
}

// The faces of each side by position over every mesh triangle and the patch triangles of the
// group; a patch triangle on a mesh face's positions, with a repeated position or without area.
std::vector<char> OverusedOfEveryTriangle(const CTriangulation& mesh, const sPatch& p)
{
    using Key = std::array<float, 3>;
    const int np = mesh.GetNumPts();
    const auto key = [&](int i) {
        const CPoint3f& q = i < np ? mesh.get_Pts()[i] : p.newPts[static_cast<std::size_t>(i - np)];
        return Key{q.x, q.y, q.z};
    };
    const auto side = [](Key a, Key b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
    const auto face = [](std::array<Key, 3> f) {
        std::sort(f.begin(), f.end());
        return f;
    };
    std::map<std::pair<Key, Key>, int> uses;
    std::set<std::array<Key, 3>> faces;
    for (const Corners& c : MeshCorners(mesh)) {
        for (int k = 0; k < 3; ++k)
            if (key(c[k]) != key(c[(k + 1) % 3]))
                ++uses[side(key(c[k]), key(c[(k + 1) % 3]))];
        faces.insert(face({key(c[0]), key(c[1]), key(c[2])}));
    }
    const auto groupOf = [&](std::size_t t) { return p.group.empty() ? 0 : p.group[t]; };
    std::map<std::pair<int, std::pair<Key, Key>>, int> own;
    for (std::size_t t = 0; t < p.tris.size(); ++t)
        for (int k = 0; k < 3; ++k)
            if (key(p.tris[t][k]) != key(p.tris[t][(k + 1) % 3]))
                ++own[{groupOf(t), side(key(p.tris[t][k]), key(p.tris[t][(k + 1) % 3]))}];
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < np; ++i)
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], static_cast<double>(mesh.get_Pts()[i].v(j)));
            hi[j] = std::max(hi[j], static_cast<double>(mesh.get_Pts()[i].v(j)));
        }
    const double diagonal2 = (hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                             (hi[2] - lo[2]) * (hi[2] - lo[2]);
    std::vector<char> bad(p.tris.size(), 0);
    for (std::size_t t = 0; t < p.tris.size(); ++t) {
        const Corners& c = p.tris[t];
        const auto point = [&](int i) {
            return i < np ? mesh.get_Pts()[i] : p.newPts[static_cast<std::size_t>(i - np)];
        };
        const CFoldGuard::Vec n = CFoldGuard::Normal(point(c[0]), point(c[1]), point(c[2]));
        bool wrong = std::sqrt(CFoldGuard::Dot(n, n)) / 2 <= 1e-12 * diagonal2 ||
                     faces.count(face({key(c[0]), key(c[1]), key(c[2])})) > 0;
        for (int k = 0; k < 3 && !wrong; ++k) {
            const Key a = key(c[k]), b = key(c[(k + 1) % 3]);
            const auto m = uses.find(side(a, b));
            wrong = a == b || (m == uses.end() ? 0 : m->second) + own[{groupOf(t), side(a, b)}] > 2;
        }
        bad[t] = wrong;
    }
    return bad;
}

// A bumpy plate of n x n cells of side `cell` with tetrahedra of sizes from a tenth of a cell to
// half the plate through it, and one long sliver across it.
Mesh BumpyPlateWithSpikes(int n, float cell, std::mt19937& random)
{
    Mesh m = Grid(n, n);
    for (CPoint3f& q : m.pts)
        q = P(q.x * cell, q.y * cell, 0.2f * cell * std::sin(q.x * 0.7f) * std::cos(q.y * 0.9f));
    std::uniform_real_distribution<float> along(0.0f, n * cell), share(0.0f, 1.0f);
    for (int k = 0; k < 40; ++k) {
        const float size = cell * std::pow(10.0f, -1.0f + 3.0f * share(random)) / 2;
        const float x = along(random), y = along(random);
        const int base = static_cast<int>(m.pts.size());
        m.pts.push_back(P(x - size, y - size, -size));
        m.pts.push_back(P(x + size, y - size, -size));
        m.pts.push_back(P(x, y + size, -size));
        m.pts.push_back(P(x, y, size));
        for (const Tri& t : std::vector<Tri>{{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}})
            m.tris.push_back({base + t[0], base + t[1], base + t[2]});
    }
    const int base = static_cast<int>(m.pts.size());
    m.pts.push_back(P(-cell, 0.3f * n * cell, 0.05f * cell));
    m.pts.push_back(P((n + 1) * cell, 0.7f * n * cell, 0.05f * cell));
    m.pts.push_back(P(0.5f * n * cell, 0.5f * n * cell, -0.3f * cell));
    m.tris.push_back({base, base + 1, base + 2});
    return m;
}

// Patch triangles over the whole plate, in groups of four: new points from `lowest` to a cell above
// it, corners on plate points, new points on plate points' positions (sides and faces the plate
// has by position) and triangles with a repeated position.
sPatch PatchesOver(const CTriangulation& mesh, int n, float cell, float lowest, std::mt19937& random)
{
    sPatch p;
    const int np = mesh.GetNumPts();
    std::uniform_int_distribution<int> plate(0, (n + 1) * (n + 1) - 1), kind(0, 3);
    std::uniform_real_distribution<float> lift(lowest, cell), near(-2 * cell, 2 * cell);
    const auto fresh = [&](const CPoint3f& q) {
        p.newPts.push_back(q);
        return np + static_cast<int>(p.newPts.size()) - 1;
    };
    for (int t = 0; t < 400; ++t) {
        const int a = plate(random), g = t / 4;
        const CPoint3f& q = mesh.get_Pts()[a];
        Corners c{};
        switch (kind(random)) {
        case 0: // anywhere, crossing what it meets
            c = {fresh(P(q.x + near(random), q.y + near(random), lift(random))),
                 fresh(P(q.x + near(random), q.y + near(random), lift(random))),
                 fresh(P(q.x + near(random), q.y + near(random), lift(random)))};
            break;
        case 1: // on a plate point
            c = {a, fresh(P(q.x + cell, q.y + 0.5f * cell, lift(random))), fresh(P(q.x, q.y + cell, lift(random)))};
            break;
        case 2: // a plate cell's positions, as new points, or the cell's side with a point above
            c = {fresh(q), fresh(mesh.get_Pts()[std::min(a + 1, np - 1)]),
                 kind(random) < 2 ? fresh(mesh.get_Pts()[std::min(a + n + 1, np - 1)])
                                  : fresh(P(q.x, q.y, q.z + cell))};
            break;
        default: // a repeated position
            c = {a, fresh(q), fresh(P(q.x + cell, q.y, lift(random)))};
            break;
        }
        p.tris.push_back(c);
        p.group.push_back(g);
    }
    return p;
}

// Appends the mesh's points and triangles in place, as a fill appends its patch.
void Append(CTriangulation& mesh, const Mesh& more)
{
    const int np = mesh.GetNumPts(), nt = mesh.GetNumTris();
    mesh.CheckSpace(np + static_cast<int>(more.pts.size()), nt + static_cast<int>(more.tris.size()));
    CPoint3f* pts = mesh.get_Pts();
    for (std::size_t i = 0; i < more.pts.size(); ++i)
        pts[np + static_cast<int>(i)] = more.pts[i];
    for (std::size_t t = 0; t < more.tris.size(); ++t) {
        CTriangle& x = mesh.get_Tris(nt + static_cast<int>(t));
        x.set_pt1(pts + np + more.tris[t][0]);
        x.set_pt2(pts + np + more.tris[t][1]);
        x.set_pt3(pts + np + more.tris[t][2]);
    }
}

void ExpectAnswersOfEveryTriangle(const patch_crossings::CMeshIndex& index, const CTriangulation& mesh, const sPatch& p)
{
    const std::vector<char> crossing = CrossingOfEveryTriangle(mesh, p), overused = OverusedOfEveryTriangle(mesh, p);
    // The fixture has both answers both ways.
    EXPECT_NE(std::count(crossing.begin(), crossing.end(), 1), 0);
    EXPECT_NE(std::count(crossing.begin(), crossing.end(), 0), 0);
    EXPECT_NE(std::count(overused.begin(), overused.end(), 1), 0);
    EXPECT_NE(std::count(overused.begin(), overused.end(), 0), 0);
    EXPECT_EQ(patch_crossings::Crossing(index, mesh, p.tris, p.newPts, p.group), crossing);
    EXPECT_EQ(patch_crossings::Overused(index, mesh, p.tris, p.newPts, p.group), overused);
    EXPECT_EQ(patch_crossings::Crossing(mesh, p.tris, p.newPts, p.group), crossing);
    EXPECT_EQ(patch_crossings::Overused(mesh, p.tris, p.newPts, p.group), overused);
}

TEST(PatchChecksIndex, AnswersAsEveryTriangleReadForPatchesAllOverThePlate)
{
    struct sCase {
        const char* name;
        int n;
        float cell;
    };
    // A few cells, and about a scan's 200k triangles at a scan's spacing.
    for (const sCase c : {sCase{"small plate", 12, 1.0f}, sCase{"scan-sized plate", 316, 0.05f}}) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        Work mesh;
        Build(mesh, BumpyPlateWithSpikes(c.n, c.cell, random), false);
        const patch_crossings::CMeshIndex index(mesh);
        ASSERT_TRUE(index.Reads(mesh));
        ExpectAnswersOfEveryTriangle(index, mesh, PatchesOver(mesh, c.n, c.cell, -c.cell, random));
    }
}

TEST(PatchChecksIndex, TakesInAppendedTrianglesAndIsNotUsedOnceTheMeshChanged)
{
    const int n = 12;
    std::mt19937 random(11);
    Work mesh;
    Build(mesh, Grid(n, n), false);
    patch_crossings::CMeshIndex index(mesh);
    // Spikes and a long sliver appended after the mesh was read, where the patches will be.
    Mesh more = BumpyPlateWithSpikes(n, 1.0f, random);
    const int plate = (n + 1) * (n + 1);
    more.pts.erase(more.pts.begin(), more.pts.begin() + plate);
    more.tris.erase(more.tris.begin(), more.tris.begin() + 2 * n * n);
    for (Tri& t : more.tris)
        for (int& i : t)
            i -= plate;
    Append(mesh, more);
    EXPECT_FALSE(index.Reads(mesh));
    // Above the flat plate: what they cross is mostly what was appended.
    const sPatch p = PatchesOver(mesh, n, 1.0f, 0.02f, random);
    // Not taken in: the index is not used and the mesh is read whole.
    EXPECT_EQ(patch_crossings::Crossing(index, mesh, p.tris, p.newPts, p.group), CrossingOfEveryTriangle(mesh, p));
    index.Add(mesh);
    EXPECT_TRUE(index.Reads(mesh));
    ExpectAnswersOfEveryTriangle(index, mesh, p);
}

// The sample die split once (797k triangles) as the application reads it from its file: eight
// drop-outs of more than five sides, as in a scan.
void SampleDie(CTriangulation& t)
{
    CTriangulation built(kNoList);
    sample_die::Build(built, 1);
    const std::string path = "/tmp/vuz_patch_checks_index_test_" + std::to_string(::getpid()) + ".stl";
    ASSERT_TRUE(CTriangulationParser().WriteSTLFile(path.c_str(), built, nullptr));
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(path.c_str(), &t));
    std::remove(path.c_str());
}

// Every hole filled, each found again by its first rim point in the mesh the last fill left, by
// one filler or by a fresh one per hole; the holes closed.
int FillEveryHole(CTriangulation& mesh, bool oneFiller)
{
    CTriangulationFillHole shared;
    std::set<std::array<float, 3>> tried;
    int closed = 0;
    for (;;) {
        CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
        mesh.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
        int next = -1;
        for (int k = 0; k < loops.Count() && next < 0; ++k) {
            const CPoint3f& q = mesh.get_Pts(loops[k].ptIndices[0]);
            if (tried.insert({q.x, q.y, q.z}).second)
                next = k;
        }
        if (next < 0)
            return closed;
        CTriangulationFillHole own;
        closed += (oneFiller ? shared : own).FillHole(loops[next], 4, 4, &mesh, false) ? 1 : 0;
    }
}

TEST(PatchChecksIndex, OneFillerForEveryHoleOfAScanLeavesWhatAFillerPerHoleLeaves)
{
    vuz_test::OutputCapture out;
    Work one, each;
    SampleDie(one);
    each.Copy(one);
    EXPECT_EQ(FillEveryHole(one, true), 8);
    EXPECT_EQ(FillEveryHole(each, false), 8);
    EXPECT_EQ(vuz_test::TriangulationDigest(one), vuz_test::TriangulationDigest(each));
}

} // namespace
} // namespace patch_checks_index_test
