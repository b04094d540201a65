// The mesh soundness checker the mesh tests judge results by: a sound tetrahedron passes, and each
// fault it is there to find is found.
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace soundness_checker_test {

namespace {

vuz_test::IndexedMesh Tetra()
{
    vuz_test::IndexedMesh m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.faces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
    return m;
}

} // namespace

TEST(MeshSoundnessChecker, FindsEachFault)
{
    const vuz_test::Soundness sound = vuz_test::CheckSoundness(Tetra());
    EXPECT_TRUE(sound.Sound()) << sound;
    EXPECT_EQ(sound.boundaryEdges, 0);
    EXPECT_EQ(sound.selfIntersectingPairs, 0);
    EXPECT_NEAR(sound.volume, 1.0 / 6.0, 1e-12);

    struct Case {
        const char* name;
        vuz_test::IndexedMesh mesh;
        int vuz_test::Soundness::*count;
        int expected;
    };
    vuz_test::IndexedMesh fin = Tetra(); // a third face on edge 0-1
    fin.points.push_back({0.5, -1, 0});
    fin.faces.push_back({0, 1, 4});
    vuz_test::IndexedMesh doubled = Tetra();
    doubled.faces.push_back({0, 1, 3});
    vuz_test::IndexedMesh turned = Tetra();
    turned.faces[2] = {1, 3, 2};
    vuz_test::IndexedMesh crossing; // two triangles through each other, no corner shared
    crossing.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, -1}, {0.5, 0.5, 1}, {3, 3, 0}};
    crossing.faces = {{0, 1, 2}, {3, 4, 5}};
    vuz_test::IndexedMesh flat = Tetra();
    flat.points.push_back({0.5, 0.5, 0});
    flat.faces.push_back({1, 2, 4});
    const std::vector<Case> cases = {
        {"non-manifold edge", fin, &vuz_test::Soundness::nonManifoldEdges, 1},
        {"duplicate", doubled, &vuz_test::Soundness::duplicateFaces, 1},
        {"misoriented face", turned, &vuz_test::Soundness::misorientedEdges, 3},
        {"crossing pair", crossing, &vuz_test::Soundness::selfIntersectingPairs, 1},
        {"degenerate face", flat, &vuz_test::Soundness::degenerateFaces, 1},
    };
    for (const Case& c : cases) {
        const vuz_test::Soundness s = vuz_test::CheckSoundness(c.mesh);
        EXPECT_EQ(s.*c.count, c.expected) << c.name << ": " << s;
        EXPECT_FALSE(s.Sound()) << c.name;
    }

    // Beside itself the tetrahedron lies at distance 0 with no face turned; a copy with one face
    // turned over and moved out by a tenth of the diagonal shows both.
    const vuz_test::Deviation same = vuz_test::DeviationFrom(Tetra(), Tetra());
    EXPECT_EQ(same.maxDistance, 0.0);
    EXPECT_EQ(same.flippedFaces, 0);
    vuz_test::IndexedMesh moved = Tetra();
    moved.faces[0] = {0, 1, 2};
    moved.points[3] = {0, 0, 1 + 0.1 * std::sqrt(3.0)};
    const vuz_test::Deviation off = vuz_test::DeviationFrom(moved, Tetra());
    EXPECT_NEAR(off.relative, 0.1, 1e-9);
    EXPECT_EQ(off.flippedFaces, 1);
}

// Points moved, faces kept: a face turns over against the face it was, not against the input face
// nearest where it went. A thin slab's top drawn 70% of the way down comes nearer the bottom face,
// which faces the other way, and is still the top facing up; a tetrahedron's apex pushed through
// its base turns the three faces round it.
TEST(MeshSoundnessChecker, TurnsAreJudgedAgainstTheFaceItWas)
{
    vuz_test::IndexedMesh slab;
    const double h = 0.1;
    slab.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, h}, {1, 0, h}, {1, 1, h}, {0, 1, h}};
    slab.faces = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                  {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    ASSERT_TRUE(vuz_test::CheckSoundness(slab).Sound());
    vuz_test::IndexedMesh thinned = slab;
    for (int i = 4; i < 8; ++i)
        thinned.points[i][2] = 0.3 * h;
    vuz_test::IndexedMesh pushed = Tetra();
    pushed.points[3] = {0.2, 0.2, -1};
    const struct {
        const char* name;
        vuz_test::IndexedMesh result, input;
        int nearest, own;
    } cases[] = {
        {"thin slab thinned", thinned, slab, 2, 0},
        {"apex through the base", pushed, Tetra(), 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(vuz_test::CheckSoundness(c.result, false).Sound()) << c.name;
        EXPECT_EQ(vuz_test::DeviationFrom(c.result, c.input).flippedFaces, c.nearest) << c.name;
        EXPECT_EQ(vuz_test::TurnedAgainstOwn(c.result, c.input), c.own) << c.name;
    }
    vuz_test::IndexedMesh fewer = Tetra();
    fewer.faces.pop_back();
    EXPECT_EQ(vuz_test::TurnedAgainstOwn(fewer, Tetra()), -1) << "other faces: no face to judge against";
}

} // namespace soundness_checker_test

namespace soundness_checker_test {

namespace {

// Every face into four at its side midpoints, shared sides sharing their midpoint: a refinement
// that keeps the surface, and with it every fault, cut into pieces.
vuz_test::IndexedMesh Refined(const vuz_test::IndexedMesh& m)
{
    vuz_test::IndexedMesh out;
    out.points = m.points;
    std::map<std::pair<int, int>, int> mid;
    const auto at = [&](int a, int b) {
        const auto it = mid.emplace(std::pair{std::min(a, b), std::max(a, b)}, int(out.points.size()));
        if (it.second)
            out.points.push_back({(m.points[a][0] + m.points[b][0]) / 2, (m.points[a][1] + m.points[b][1]) / 2,
                                  (m.points[a][2] + m.points[b][2]) / 2});
        return it.first->second;
    };
    for (const auto& f : m.faces) {
        const int ab = at(f[0], f[1]), bc = at(f[1], f[2]), ca = at(f[2], f[0]);
        out.faces.insert(out.faces.end(), {{bc, ca, ab}, {f[0], ab, ca}, {ab, f[1], bc}, {ca, bc, f[2]}});
    }
    return out;
}

} // namespace

// A refinement of a faulty mesh raises the counts of its faults, each cut into pieces: none of
// them is new against the mesh it came from. A fault the refinement did not find is.
TEST(MeshSoundnessChecker, TellsTheReferencesOwnFaultsCutIntoPiecesFromNewOnes)
{
    using vuz_test::IndexedMesh;
    const struct {
        const char* name;
        IndexedMesh (*faulty)();
        int vuz_test::Soundness::*count;
        int vuz_test::NewFaults::*fresh;
    } cases[] = {
        {"a fin on an edge",
         [] {
             IndexedMesh m = Tetra();
             m.points.push_back({1, 1, -1});
             m.faces.push_back({0, 1, 4});
             return m;
         },
         &vuz_test::Soundness::nonManifoldEdges, &vuz_test::NewFaults::nonManifoldEdges},
        {"a face turned against its neighbours",
         [] {
             IndexedMesh m = Tetra();
             m.faces[0] = {0, 1, 2};
             return m;
         },
         &vuz_test::Soundness::misorientedEdges, &vuz_test::NewFaults::misorientedEdges},
        {"a face twice",
         [] {
             IndexedMesh m = Tetra();
             m.faces.push_back(m.faces[2]);
             return m;
         },
         &vuz_test::Soundness::duplicateFaces, &vuz_test::NewFaults::duplicateFaces},
        {"a face without area",
         [] {
             IndexedMesh m = Tetra();
             m.points.push_back({0.5, 0, 0});
             m.faces.push_back({0, 4, 1});
             return m;
         },
         &vuz_test::Soundness::degenerateFaces, &vuz_test::NewFaults::degenerateFaces},
        {"two faces of one corner through each other",
         [] {
             IndexedMesh m;
             m.points = {{0, 0, 0}, {2, -1, 0}, {2, 1, 0}, {1, 0, -1}, {1.5, 0, 1}};
             m.faces = {{0, 1, 2}, {0, 3, 4}};
             return m;
         },
         &vuz_test::Soundness::selfIntersectingPairs, &vuz_test::NewFaults::crossingPairs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedMesh input = c.faulty();
        const IndexedMesh refined = Refined(input);
        const vuz_test::Soundness was = vuz_test::CheckSoundness(input), is = vuz_test::CheckSoundness(refined);
        EXPECT_GT(is.*c.count, was.*c.count) << is;
        const vuz_test::NewFaults fresh = vuz_test::FaultsNotIn(refined, input);
        EXPECT_EQ(fresh.*c.fresh, 0);
        // The same fault made by the operation, on the sound tetrahedron, is new.
        EXPECT_GT(vuz_test::FaultsNotIn(refined, Refined(Tetra())).*c.fresh, 0);
    }
}

// The mesh with points at one place made one, as the sweep welds its meshes.
vuz_test::IndexedMesh WeldedByPlace(const vuz_test::IndexedMesh& m)
{
    vuz_test::IndexedMesh out;
    std::map<std::array<double, 3>, int> at;
    std::vector<int> to(m.points.size());
    for (std::size_t i = 0; i < m.points.size(); ++i) {
        const auto it = at.emplace(m.points[i], int(out.points.size()));
        if (it.second)
            out.points.push_back(m.points[i]);
        to[i] = it.first->second;
    }
    for (const auto& f : m.faces)
        out.faces.push_back({to[f[0]], to[f[1]], to[f[2]]});
    return out;
}

// A face of a real scan 62 nanometres wide over half a millimetre, 2.8 mm from the origin, its
// middle corner raised by `raise`; and the piece of it above a plane across its two long sides, as
// single precision places both crossings at one point: a piece with two corners at one place.
vuz_test::IndexedMesh NarrowFace(double raise)
{
    vuz_test::IndexedMesh m;
    m.points = {{-0.375573814f, 2.83919573f, 1.90029001f},
                {-0.300946087f, 2.56519651f, 2.0492053f + raise},
                {-0.226318359f, 2.29119754f, 2.19812059f}};
    m.faces = {{0, 1, 2}};
    return m;
}

vuz_test::IndexedMesh NarrowFaceCut()
{
    vuz_test::IndexedMesh m = NarrowFace(0);
    m.points[0] = {-0.363255799f, 2.79396963f, 1.92486989f};
    m.faces = {{0, 1, 2}, {0, 1, 0}};
    return m;
}

// Where the input's faces met already, the refinement's pieces can meet along edges run by three
// faces or more, or come out without area by their size alone or by a face too narrow for single
// precision: the input's, so no new fault. The same pieces against an input where the faces did
// not meet, or whose face had area or width enough, are.
TEST(MeshSoundnessChecker, TakesPiecesWhereTheInputsFacesMetAsTheInputs)
{
    using vuz_test::IndexedMesh;
    // A square split along its diagonal, and a fin whose side lies on the square across it.
    IndexedMesh square;
    square.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    square.faces = {{0, 1, 2}, {0, 2, 3}};
    IndexedMesh fin = square;
    fin.points.insert(fin.points.end(), {{1, 0, 0}, {1, 2, 0}, {1, 1, 1}});
    fin.faces.push_back({4, 5, 6});
    // Two sheets across one another along a line, the second's far corner a rounding off the first's:
    // the midpoints of the two sides rounded to one point.
    const double off = 1e-9;
    IndexedMesh sheets;
    sheets.points = {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, -1, 0}, {2, 0, off}, {1, 0, 1}, {1, 0, -1}};
    sheets.faces = {{0, 1, 2}, {1, 0, 3}, {0, 4, 5}, {4, 0, 6}};
    IndexedMesh rounded = Refined(sheets);
    for (auto& p : rounded.points)
        if (p[0] == 1 && p[1] == 0 && p[2] == off / 2)
            p[2] = 0;
    IndexedMesh first = sheets;
    first.faces.resize(2);
    // A sliver of twice the least area the checker takes as some, beside a face: its quarters have
    // half of it; against a sliver of eight times as much, such quarters would have lost their shape.
    const auto sliver = [](double area) {
        IndexedMesh m;
        m.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, -area / 0.5, 0}};
        m.faces = {{0, 1, 2}, {1, 0, 3}};
        return m;
    };
    const double least = 1e-12 * 2; // of the square of the diagonal, here 2
    const struct {
        const char* name;
        IndexedMesh result, input, unmet;
        int vuz_test::Soundness::*count;
        int vuz_test::NewFaults::*fresh;
    } cases[] = {
        {"a side laid on another's face", WeldedByPlace(Refined(fin)), fin, square,
         &vuz_test::Soundness::nonManifoldEdges, &vuz_test::NewFaults::nonManifoldEdges},
        {"sides a rounding apart", WeldedByPlace(rounded), sheets, first, &vuz_test::Soundness::nonManifoldEdges,
         &vuz_test::NewFaults::nonManifoldEdges},
        {"a sliver near the least area", Refined(sliver(2 * least)), sliver(2 * least), sliver(8 * least),
         &vuz_test::Soundness::degenerateFaces, &vuz_test::NewFaults::degenerateFaces},
        {"two sides of a face narrower than a float cut at one point", NarrowFaceCut(), NarrowFace(0), NarrowFace(1e-3),
         &vuz_test::Soundness::degenerateFaces, &vuz_test::NewFaults::degenerateFaces},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(vuz_test::CheckSoundness(c.input).*c.count, 0);
        ASSERT_GT(vuz_test::CheckSoundness(c.result).*c.count, 0);
        EXPECT_EQ(vuz_test::FaultsNotIn(c.result, c.input).*c.fresh, 0);
        EXPECT_GT(vuz_test::FaultsNotIn(c.result, c.unmet).*c.fresh, 0);
    }
}

// Removing a face from an edge of three can leave two that run the same way: the input's faces as
// they were, so no new fault; the same two faces made by turning a sound one are.
TEST(MeshSoundnessChecker, TakesTwoFacesLeftOfANonManifoldEdgeAsTheInputsFault)
{
    vuz_test::IndexedMesh fin = Tetra();
    fin.points.push_back({1, 1, -1});
    fin.faces.push_back({0, 1, 4});
    vuz_test::IndexedMesh removed = fin;
    removed.faces.erase(removed.faces.begin()); // {0, 2, 1}, the one face running 1 -> 0
    ASSERT_GT(vuz_test::CheckSoundness(removed).misorientedEdges, 0);
    EXPECT_EQ(vuz_test::FaultsNotIn(removed, fin).misorientedEdges, 0);
    vuz_test::IndexedMesh turned = Tetra();
    turned.faces[0] = {0, 1, 2};
    EXPECT_GT(vuz_test::FaultsNotIn(turned, Tetra()).misorientedEdges, 0);
}

// A square made twice, split along each diagonal, the halves facing apart: every edge has two
// faces, but the faces lie on each other. Cut into pieces, the pieces of the two splits meet at the
// square's centre along the same lines (as the sweep's welded meshes have them): the input's
// overlap, not a new fault; the same pieces against the square made once are new.
TEST(MeshSoundnessChecker, TakesEdgesOfPiecesOfFacesThatLieOnEachOtherAsTheInputs)
{
    vuz_test::IndexedMesh twice;
    twice.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    twice.faces = {{0, 1, 2}, {0, 2, 3}, {1, 0, 3}, {1, 3, 2}};
    const vuz_test::IndexedMesh pieces = WeldedByPlace(Refined(twice));
    ASSERT_EQ(vuz_test::CheckSoundness(twice).nonManifoldEdges, 0);
    ASSERT_GT(vuz_test::CheckSoundness(pieces).nonManifoldEdges, 0);
    EXPECT_EQ(vuz_test::FaultsNotIn(pieces, twice).nonManifoldEdges, 0);
    vuz_test::IndexedMesh once = twice;
    once.faces.resize(2);
    EXPECT_GT(vuz_test::FaultsNotIn(pieces, once).nonManifoldEdges, 0);
}

// A registration moves a box whose sides run through corners of other faces (and slivers without
// area along them): rounded to single precision, the moved corners fall off those sides and the
// faces that touched cross. Judged against the mesh it moved, face by face, that is the box's; a
// face pushed through one it did not touch, with or without area, is new.
TEST(MeshSoundnessChecker, TakesCrossingsOfFacesThatMetBeforeTheyMovedAsTheInputs)
{
    using vuz_test::IndexedMesh;
    // A sliver along the box's edge, a side face whose side runs along the edge, and a top face
    // with two corners on it; `away` moves the top face off the edge.
    const auto box = [](double away) {
        IndexedMesh m;
        m.points = {{-1.95, 0, 1.65},
                    {-1.95, 0.65625, 1.65},
                    {-1.95, 0.875, 1.65},
                    {-1.95, 1.75, 1.24375},
                    {-1.95, 1.75, 1.65},
                    {-1.49375 + away, 0.4375, 1.65},
                    {-1.95 + away, 0.4375, 1.65},
                    {-1.95 + away, 0.21875, 1.65}};
        for (auto& p : m.points)
            for (double& x : p)
                x = float(x);
        m.faces = {{0, 1, 2}, {3, 0, 4}, {5, 6, 7}};
        return m;
    };
    IndexedMesh moved = box(0);
    moved.points = {{-1.46246457f, -0.0146707464f, 1.62804735f}, {-1.46789575f, 0.641556442f, 1.62733614f},
                    {-1.46970594f, 0.860298753f, 1.62709928f},   {-1.47245395f, 1.73486531f, 1.21992624f},
                    {-1.47694671f, 1.73526835f, 1.6261512f},     {-1.00987899f, 0.426594913f, 1.63261521f},
                    {-1.46608531f, 0.422814012f, 1.62757325f},   {-1.464275f, 0.204071641f, 1.62781036f}};
    ASSERT_EQ(vuz_test::CheckSoundness(box(0)).selfIntersectingPairs, 0);
    ASSERT_EQ(vuz_test::CheckSoundness(box(0)).degenerateFaces, 1);
    ASSERT_EQ(vuz_test::CheckSoundness(moved).selfIntersectingPairs, 2);
    const struct {
        const char* name;
        IndexedMesh input;
        int fresh;
    } cases[] = {
        {"faces that touched", box(0), 0},
        {"faces a hundredth apart", box(0.01), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vuz_test::MovedFrom from{c.input, vuz_test::ReferenceFaults::Within(c.input, 1e-6)};
        EXPECT_EQ(vuz_test::FaultsNotIn(moved, vuz_test::ReferenceFaults(c.input), &from).crossingPairs, c.fresh);
        // Without the mesh it moved, the moved faces lie within none of the input's.
        EXPECT_EQ(vuz_test::FaultsNotIn(moved, c.input).crossingPairs, 2);
    }
    // The top face's corners on the edge pushed past the side face, the rest left: the faces that
    // touched now cross because one moved against the other, which is the command's doing.
    IndexedMesh pushed = box(0);
    for (int i : {6, 7})
        pushed.points[i] = {float(-1.96), pushed.points[i][1], float(1.6)};
    ASSERT_GT(vuz_test::CheckSoundness(pushed).selfIntersectingPairs, 0);
    const IndexedMesh touching = box(0);
    const vuz_test::MovedFrom from{touching, vuz_test::ReferenceFaults::Within(touching, 1e-6)};
    EXPECT_EQ(vuz_test::FaultsNotIn(pushed, vuz_test::ReferenceFaults(touching), &from).crossingPairs,
              vuz_test::CheckSoundness(pushed).selfIntersectingPairs);
}

// A mesh of a few faces is weighed pair by pair, without the buckets a larger one is sorted into:
// the same pairs cross either way, shown by the faces alone and beside many far-off ones.
TEST(MeshSoundnessChecker, CountsTheSameCrossingsInFewFacesAsAmongMany)
{
    using vuz_test::IndexedMesh;
    const auto mesh = [](std::vector<std::array<double, 3>> points, std::vector<std::array<int, 3>> faces) {
        IndexedMesh m;
        m.points = std::move(points);
        m.faces = std::move(faces);
        return m;
    };
    const struct {
        const char* name;
        IndexedMesh faces;
        int crossing;
    } cases[] = {
        {"two triangles through each other",
         mesh({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, -1}, {0.5, 0.5, 1}, {3, 3, 0}}, {{0, 1, 2}, {3, 4, 5}}), 1},
        {"a long thin face through a small one across many cells",
         mesh({{0, 0, 0}, {100, 0.01, 0}, {100, 0, 0.01}, {50, -1, -1}, {50, 1, -1}, {50, 0, 1}},
              {{0, 1, 2}, {3, 4, 5}}),
         1},
        {"faces touching, not crossing",
         mesh({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, 0}, {0.5, 0.5, 1}, {1, 0.5, 1}}, {{0, 1, 2}, {3, 4, 5}}), 0},
        {"faces of one corner",
         mesh({{0, 0, 0}, {2, -1, 0}, {2, 1, 0}, {1, 0, -1}, {1.5, 0, 1}}, {{0, 1, 2}, {0, 3, 4}}), 0},
        {"faces apart",
         mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {{0, 1, 2}, {3, 4, 5}}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexedMesh many = c.faces;
        for (int i = 0; i < 40; ++i) {
            const int first = int(many.points.size());
            const double x = 1000 + 3 * i;
            many.points.insert(many.points.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
            many.faces.push_back({first, first + 1, first + 2});
        }
        EXPECT_EQ(vuz_test::CheckSoundness(c.faces).selfIntersectingPairs, c.crossing);
        EXPECT_EQ(vuz_test::CheckSoundness(many).selfIntersectingPairs, c.crossing);
    }
}

} // namespace soundness_checker_test
