// Decimation on real meshes: the closed CAD gear with its long thin faces and the 199k-triangle
// sample die stay one sound surface near the input at every percentage, and a collapse that would
// fold a face over, flatten it or join the surface to itself is refused.
#include "decimation_oracle.h"
#include "mesh_test_support.h"

#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/beside_test.h"
#include "testing/mesh_soundness.h"
#include "testing/one_processor.h"

#include <unistd.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace decimation_shape_test {

using namespace VUZ;
using namespace mesh_test;

namespace {

std::unique_ptr<CTriangulation> Read(const char* path)
{
    auto t = NewTriangulation();
    EXPECT_TRUE(CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(path).c_str(), t.get()));
    return t;
}

std::unique_ptr<CTriangulation> Gear() { return Read(GEAR_STL); }

// The die as the host imports it: written as STL and read back, which welds it and links its
// neighbours.
std::unique_ptr<CTriangulation> Die()
{
    auto built = NewTriangulation();
    sample_die::Build(*built);
    const std::string path = "/tmp/vuz_decimation_shape_test_" + std::to_string(::getpid()) + ".stl";
    auto t = NewTriangulation();
    CTriangulationParser parser;
    EXPECT_TRUE(parser.WriteSTLFile(path.c_str(), *built, nullptr) && parser.ReadSTLFile(path.c_str(), t.get()));
    std::remove(path.c_str());
    return t;
}

struct sDecimated {
    std::unique_ptr<CTriangulation> mesh;
    CTriMesh::sDecimationOutcome outcome;
    int verticesBefore = 0;
    int verticesAfter = 0;
};

std::string Hex(const sMD5CheckSumValue& d)
{
    char text[40];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", d.A, d.B, d.C, d.D);
    return text;
}

// The library's decimation, or the plain one the tests hold it to.
sDecimated Decimated(const CTriangulation& in, float percent, bool oracle = false, std::string* digest = nullptr)
{
    sDecimated d;
    auto m = NewMesh();
    m->ConvertFrom(&in);
    d.verticesBefore = m->GetNumVertices();
    d.outcome = oracle ? OracleDecimation(*m, percent) : m->Decimation(percent);
    if (digest)
        *digest = Hex(m->GetCRC());
    EXPECT_TRUE(m->IsMeshnetSane());
    d.verticesAfter = m->GetNumVertices();
    d.mesh = NewTriangulation();
    m->ConvertTo(d.mesh.get());
    return d;
}

// Each triangle split in four at its sides' midpoints, shared by the triangles beside it: the
// surface stays where it was, flat faces flat and rims on their lines.
Shape Subdivided(const Shape& in)
{
    Shape s = in;
    s.tris.clear();
    std::map<std::pair<int, int>, int> middle;
    auto mid = [&](int a, int b) {
        const auto key = std::minmax(a, b);
        auto it = middle.find(key);
        if (it != middle.end())
            return it->second;
        const int m = s.NumPts();
        for (int k = 0; k < 3; ++k)
            s.xyz.push_back(0.5f * (s.xyz[3 * a + k] + s.xyz[3 * b + k]));
        middle.emplace(key, m);
        return m;
    };
    for (int t = 0; t < in.NumTris(); ++t) {
        const int a = in.tris[3 * t], b = in.tris[3 * t + 1], c = in.tris[3 * t + 2];
        const int ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
        s.tris.insert(s.tris.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
    }
    return s;
}

// A box of 40 x 30 x 10 with a bore of radius 8 through it along z: flat faces, sharp rims and a
// faceted bore, the outline and the bore sampled at the same angles (the outline's corners among
// them), each face made of long thin triangles as a CAD export has them.
Shape BoredBox()
{
    constexpr int kAround = 16;
    constexpr float kPi = 3.14159265f;
    Shape s;
    for (float z : {0.0f, 10.0f})
        for (int i = 0; i < kAround; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kAround;
            const float c = std::cos(a), d = std::sin(a);
            const float t = std::min(20.0f / std::max(std::fabs(c), 1e-6f), 15.0f / std::max(std::fabs(d), 1e-6f));
            const float ox = i % 4 == 2 ? (c > 0 ? 20.0f : -20.0f) : t * c,
                        oy = i % 4 == 2 ? (d > 0 ? 15.0f : -15.0f) : t * d;
            s.xyz.insert(s.xyz.end(), {ox, oy, z, 8.0f * c, 8.0f * d, z});
        }
    auto outer = [](int level, int i) { return 2 * (level * kAround + i % kAround); };
    auto inner = [&](int level, int i) { return outer(level, i) + 1; };
    for (int i = 0; i < kAround; ++i) {
        const int j = i + 1;
        s.tris.insert(s.tris.end(), {outer(1, i), outer(1, j), inner(1, j), outer(1, i), inner(1, j), inner(1, i)});
        s.tris.insert(s.tris.end(), {outer(0, i), inner(0, j), outer(0, j), outer(0, i), inner(0, i), inner(0, j)});
        s.tris.insert(s.tris.end(), {outer(0, i), outer(0, j), outer(1, j), outer(0, i), outer(1, j), outer(1, i)});
        s.tris.insert(s.tris.end(), {inner(0, i), inner(1, j), inner(0, j), inner(0, i), inner(1, i), inner(1, j)});
    }
    return s;
}

// The unit cube, each square split along its diagonal from its first corner; with cornersOfThree
// the diagonals miss the corners at the origin and at (1, 1, 1), which three faces then surround.
Shape Cube(bool cornersOfThree = false)
{
    Shape s;
    for (int k = 0; k < 8; ++k)
        s.xyz.insert(s.xyz.end(),
                     {static_cast<float>(k & 1), static_cast<float>((k >> 1) & 1), static_cast<float>((k >> 2) & 1)});
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const int missing[6][4] = {{2, 3, 1, 0}, {5, 7, 6, 4}, {1, 5, 4, 0}, {6, 7, 3, 2}, {4, 6, 2, 0}, {3, 7, 5, 1}};
    for (const auto& q : cornersOfThree ? missing : quads)
        s.tris.insert(s.tris.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    return s;
}

// The shape moved by (dx, dy, dz) after scaling by (sx, sy, sz), added to `to` as a part of its own.
void AddPart(Shape& to, const Shape& part, const float (&scale)[3], const float (&move)[3])
{
    const int base = to.NumPts();
    for (int i = 0; i < part.NumPts(); ++i)
        for (int k = 0; k < 3; ++k)
            to.xyz.push_back(part.xyz[static_cast<size_t>(3 * i + k)] * scale[k] + move[k]);
    for (int32_t c : part.tris)
        to.tris.push_back(base + c);
}

} // namespace

// Sheets that lie near one another without being joined, as stacked plates and a letter's strokes
// do: waved, and bent into a ridge, each twice with a gap of a four-hundredth of the diagonal.
// Where the surface is curved a collapse may move it by more than the gap: none, and no removal of
// a vertex of valence three, may push one sheet through the other. The collapses the crossings
// turn away send the loop to others on the same waves, each within the reach of the faces as they
// stand: every point left still lies within a hundredth of the diagonal of the sheets as they were.
TEST(TriMeshDecimationShape, NoRemovalPushesOneSheetThroughAnotherNearIt)
{
    struct Case {
        const char* name;
        Shape sheet;
    };
    const Case cases[] = {
        {"waved", Grid(30, 30, [](int i, int j) { return 0.5f * std::sin(0.7f * i) * std::cos(0.5f * j); })},
        {"bent", Grid(30, 30, [](int i, int) { return 1.5f * std::sin(0.3f * i); })},
    };
    for (const Case& c : cases) {
        Shape stacked;
        AddPart(stacked, c.sheet, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
        AddPart(stacked, c.sheet, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.1f});
        auto input = TriangulationOf(stacked);
        const vuz_test::IndexedMesh before = vuz_test::ToIndexed(*input);
        ASSERT_EQ(vuz_test::CheckSoundness(before).selfIntersectingPairs, 0) << c.name;
        for (float percent : {50.0f, 90.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(percent) + "%");
            const sDecimated d = Decimated(*input, percent);
            const vuz_test::IndexedMesh after = vuz_test::ToIndexed(*d.mesh);
            const vuz_test::Soundness s = vuz_test::CheckSoundness(after);
            EXPECT_TRUE(s.Sound()) << s;
            EXPECT_EQ(s.selfIntersectingPairs, 0) << s;
            EXPECT_LT(vuz_test::DeviationFrom(after, before).relative, 0.01);
            // Here the test costs no removal: every one asked has a place that crosses nothing.
            EXPECT_EQ(d.outcome.removed, d.outcome.asked);
        }
    }
}

// Closed CAD parts with more points than their shape needs: half of them go and every point left
// stays on the part's faces (flat faces flat, rims on their lines), the result sound.
TEST(TriMeshDecimationShape, CadPartsKeepTheirFacesAndRims)
{
    struct Case {
        const char* name;
        Shape shape;
    };
    const Case cases[] = {
        {"cube", Subdivided(Subdivided(Subdivided(Cube())))},
        {"box with a bore", Subdivided(Subdivided(BoredBox()))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = TriangulationOf(c.shape);
        const vuz_test::IndexedMesh before = vuz_test::ToIndexed(*input);
        ASSERT_EQ(vuz_test::CheckSoundness(before).selfIntersectingPairs, 0);
        const sDecimated d = Decimated(*input, 50.0f);
        EXPECT_EQ(d.outcome.removed, d.outcome.asked);
        EXPECT_EQ(d.verticesAfter, d.verticesBefore - d.verticesBefore / 2);
        const vuz_test::IndexedMesh after = vuz_test::ToIndexed(*d.mesh);
        const vuz_test::Soundness s = vuz_test::CheckSoundness(after);
        EXPECT_TRUE(s.Sound()) << s;
        EXPECT_EQ(s.boundaryEdges, 0) << s;
        EXPECT_EQ(s.selfIntersectingPairs, 0) << s;
        const vuz_test::Deviation dev = vuz_test::DeviationFrom(after, before);
        EXPECT_LE(dev.relative, 1e-6) << dev.maxDistance;
        EXPECT_EQ(dev.flippedFaces, 0);
    }
}

// Each collapse turns the faces round it a little, and two neighbours turned towards each other by
// collapses apart could meet folded, one lying back on the other (on the CSG part at 80% and 90%):
// no collapse leaves more folded sides round it than it found.
TEST(TriMeshDecimationShape, NoCollapseFoldsAFaceOntoItsNeighbour)
{
    const std::unique_ptr<CTriangulation> csg = Read(CSG_STL);
    const std::unique_ptr<CTriangulation> gear = Gear();
    for (const CTriangulation* mesh : {csg.get(), gear.get()}) {
        const vuz_test::IndexedMesh input = vuz_test::ToIndexed(*mesh);
        ASSERT_GT(input.faces.size(), 2000u);
        const int had = vuz_test::FoldedSides(input);
        for (float percent : {50.0f, 80.0f, 90.0f}) {
            SCOPED_TRACE(std::to_string(input.faces.size()) + " triangles at " + std::to_string(percent) + "%");
            const sDecimated d = Decimated(*mesh, percent);
            EXPECT_GT(d.outcome.removed, 0);
            EXPECT_LE(vuz_test::FoldedSides(vuz_test::ToIndexed(*d.mesh)), had);
        }
    }
}

// Taking out a vertex that three faces surround leaves the triangle of its neighbours, which may
// cut a corner off: it is judged as a collapse is, by the same measure of the surface's change in
// the passes that have one and by the same fold guard in every pass. A point inside a flat
// triangle goes in the first pass; a low bump only in the last; a spike or a corner of a cube,
// whose neighbours' triangle lies farther from it than a collapse may reach, never; nor a point of
// a thin fan whose long triangle would stand up, turned by more than a collapse may turn a face.
TEST(TriMeshDecimationShape, TheRemovalOfAVertexThreeFacesSurroundIsJudgedAsACollapse)
{
    using Access = CTriMeshTestAccess;
    // The point at (2, 1, height) inside the triangle (0, 0), (4, 0), (2, 3), with a face beyond
    // one side so that the three faces are not all there is.
    auto fan = [](float height) {
        Shape s;
        s.xyz = {0, 0, 0, 4, 0, 0, 2, 3, 0, 2, 1, height, 2, -2, 0};
        s.tris = {0, 1, 3, 1, 2, 3, 2, 0, 3, 1, 0, 4};
        return s;
    };
    // B (0, 0), C (1, 0) and v (0.5, 0.003) in the plane z = 0, A above the side B-C, so that the
    // triangle (A, B, C) stands at 65 degrees to (v, B, C); the face beyond B-C reaches far enough
    // that A lies within a collapse's reach of that plane.
    Shape thin;
    thin.xyz = {0, 0, 0, 1, 0, 0, 0.5f, 0.008f, 0.017f, 0.5f, 0.003f, 0, 0.5f, -3, 0};
    thin.tris = {3, 2, 0, 2, 3, 1, 3, 0, 1, 1, 0, 4};
    struct Case {
        const char* name;
        Shape shape;
        float at[3]; // the vertex three faces surround
        decltype(Access::kOk) first, last;
    };
    const Case cases[] = {
        {"point inside a flat triangle", fan(0.0f), {2, 1, 0}, Access::kOk, Access::kOk},
        {"low bump", fan(0.01f), {2, 1, 0.01f}, Access::kOffSurface, Access::kOk},
        {"spike", fan(1.0f), {2, 1, 1}, Access::kOffSurface, Access::kFold},
        {"corner of a cube", Cube(true), {0, 0, 0}, Access::kOffSurface, Access::kFold},
        {"corner of a subdivided cube", Subdivided(Cube(true)), {1, 1, 1}, Access::kOffSurface, Access::kFold},
        {"thin fan", thin, {0.5f, 0.003f, 0}, Access::kOffSurface, Access::kFold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = MeshOf(c.shape);
        ASSERT_TRUE(m->UpdateTriangles());
        CVertex* v = nullptr;
        for (CVertex* x : Vertices(*m))
            if (x->point->x == c.at[0] && x->point->y == c.at[1] && x->point->z == c.at[2])
                v = x;
        ASSERT_NE(v, nullptr);
        Access::ValenceThreeFan three;
        ASSERT_TRUE(Access::FanOfThree(*m, v, three));
        EXPECT_EQ(Access::RemovalRefusal(*m, three, 0), c.first);
        EXPECT_EQ(Access::RemovalRefusal(*m, three, Access::kSurfacePasses - 1), c.last);
    }
}

TEST(TriMeshDecimationShape, RealMeshesStaySoundAndNearTheInput)
{
    struct Case {
        const char* name;
        std::unique_ptr<CTriangulation> mesh;
        bool crossings; // self-intersections are counted where the mesh is small enough
        // At half the vertices, no vertex of either surface lies farther from the other than this
        // share of the diagonal: the changes the collapses made add up within the passes' bounds.
        double atHalf;
    };
    Case cases[] = {{"gear", Gear(), true, 1e-3}, {"sample die", Die(), true, 3.5e-4}};
    for (Case& c : cases) {
        const vuz_test::IndexedMesh input = vuz_test::ToIndexed(*c.mesh);
        const vuz_test::Soundness s0 = vuz_test::CheckSoundness(input, c.crossings);
        ASSERT_GT(s0.faces, 2000) << c.name;
        for (float percent : {10.0f, 30.0f, 50.0f, 90.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(percent) + "%");
            const sDecimated d = Decimated(*c.mesh, percent);
            const vuz_test::IndexedMesh result = vuz_test::ToIndexed(*d.mesh);
            const vuz_test::Soundness s = vuz_test::CheckSoundness(result, c.crossings && percent >= 30.0f);
            EXPECT_EQ(s.nonManifoldEdges, 0) << s;
            EXPECT_EQ(s.duplicateFaces, 0) << s;
            EXPECT_EQ(s.misorientedEdges, 0) << s;
            EXPECT_LE(s.degenerateFaces, s0.degenerateFaces) << s;
            if (s.selfIntersectingPairs >= 0) {
                EXPECT_LE(s.selfIntersectingPairs, s0.selfIntersectingPairs) << s;
            }
            const vuz_test::Deviation dev = vuz_test::DeviationFrom(result, input);
            EXPECT_LT(dev.relative, 0.01) << dev.maxDistance;
            EXPECT_EQ(dev.flippedFaces, 0);
            if (percent == 50.0f) {
                EXPECT_LE(dev.relative, c.atHalf);
                EXPECT_LE(vuz_test::DeviationFrom(input, result).relative, c.atHalf);
            }
            // What was removed is what the outcome says; fewer than asked only for a reason.
            EXPECT_EQ(d.verticesBefore - d.verticesAfter, d.outcome.removed);
            EXPECT_GT(d.outcome.removed, 0);
            EXPECT_LE(d.outcome.removed, d.outcome.asked);
            // The gear's flat faces and rims keep enough points that every collapse asked, up to
            // half of them, has a place that keeps the surface.
            if (std::string(c.name) == "gear" && percent <= 50.0f) {
                EXPECT_EQ(d.outcome.removed, d.outcome.asked);
            }
            EXPECT_EQ(d.outcome.asked, static_cast<int>(d.verticesBefore * static_cast<double>(percent) / 100.0));
        }
    }
}

TEST(TriMeshDecimationShape, TheCollapseKeepsTheLinkAndTheFacesSides)
{
    using Access = CTriMeshTestAccess;
    // A triangular bipyramid: the ends of an equator edge share a third equator vertex besides the
    // apexes, so collapsing it would join two edges into one; the ends of an edge to an apex share
    // only the third corners of its faces.
    Shape bipyramid;
    bipyramid.xyz = {0, 0, 1, 0, 0, -1, 1, 0, 0, -0.5f, 0.866f, 0, -0.5f, -0.866f, 0};
    bipyramid.tris = {0, 2, 3, 0, 3, 4, 0, 4, 2, 1, 3, 2, 1, 4, 3, 1, 2, 4};
    auto m = MeshOf(bipyramid);
    ASSERT_TRUE(m->IsMeshnetSane());
    int equator = 0;
    for (CHalfEdge* h : HalfEdges(*m)) {
        const bool onEquator = h->vertex->point->z == 0.0f && h->GetEnd()->point->z == 0.0f;
        equator += onEquator ? 1 : 0;
        EXPECT_EQ(Access::CollapseKeepsLink(*m, h), !onEquator);
        CHalfEdge* unused = nullptr;
        if (onEquator) {
            EXPECT_FALSE(m->CanCollapseEdge(h, unused));
        }
    }
    EXPECT_EQ(equator, 6);

    // An inner edge between two boundary vertices would pinch the surface: a strip one cell wide
    // has only such inner edges.
    auto strip = MeshOf(FlatGrid(5, 2));
    int across = 0;
    for (CHalfEdge* h : HalfEdges(*strip))
        if (h->face && h->twin && h->twin->face) {
            ++across;
            EXPECT_EQ(Access::CollapseRefusal(*strip, h), Access::kLink);
        }
    EXPECT_GT(across, 0);

    // A flat fan with a dent: moving the centre onto the far vertex turns a face over.
    Shape dent;
    dent.xyz = {0, 0, 0, 2, 0, 0, 0.3f, 0.3f, 0, 0, 2, 0, -1, 0, 0, 0, -1, 0};
    dent.tris = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 1};
    auto fan = MeshOf(dent);
    CVertex* centre = nullptr;
    CVertex* far = nullptr;
    for (CVertex* x : Vertices(*fan)) {
        if (x->point->x == 0.0f && x->point->y == 0.0f)
            centre = x;
        if (x->point->x == 2.0f)
            far = x;
    }
    ASSERT_TRUE(centre && far);
    EXPECT_EQ(Access::CollapseRefusal(*fan, centre->GetEdgeTo(far)), Access::kFold);
    CHalfEdge* unused = nullptr;
    EXPECT_FALSE(fan->CanCollapseEdge(centre->GetEdgeTo(far), unused));

    // The same fan raised into a tent: the place the collapse gives lies off the faces' planes by
    // more than the mesh's tolerance, and the collapse is refused.
    Shape tent = dent;
    tent.xyz[2] = 1.0f;
    auto peak = MeshOf(tent);
    int refused = 0;
    for (CVertex* x : Vertices(*peak))
        if (x->point->z == 1.0f)
            for (CHalfEdge* h : HalfEdges(*peak))
                if (h->vertex == x)
                    refused += Access::CollapseRefusal(*peak, h) == Access::kFold ? 1 : 0;
    EXPECT_GT(refused, 0);
}

// The results on the real meshes are the recorded ones: how fast the loop finds its next entry
// must not change which collapses it makes.
TEST(TriMeshDecimationShape, RealMeshResultsAreTheRecordedOnes)
{
    const std::unique_ptr<CTriangulation> gear = Gear();
    const std::unique_ptr<CTriangulation> die = Die();
    struct Case {
        const char* name;
        const CTriangulation& mesh;
        float percent;
        const char* digest;
    };
    const Case cases[] = {
        {"gear", *gear, 50.0f, "446f6d677c2590b58080221763421d77"},
        {"sample die", *die, 50.0f, "1486d389f46aafccb5dff49f6d1467c4"},
    };
    // The die has vertices enough for its costs to be found in parts on threads of their own: one
    // processor, two and all give the same (0: all).
    for (const Case& c : cases)
        vuz_test::OnProcessorCounts({0, 1, 2}, [&](int processors) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.percent) + "% on " +
                         (processors ? std::to_string(processors) : std::string("all")) + " processors");
            std::string digest;
            Decimated(c.mesh, c.percent, false, &digest);
            EXPECT_EQ(digest, c.digest);
        });
}

// The loop that resumes at its front and judges a failed vertex again only once its neighbourhood
// changed takes the same collapses, in the same order, as the loop that restarts from the cheapest
// entry after each removal and judges every entry again.
TEST(TriMeshDecimationShape, FrontTakesTheCollapsesOfTheRestartingLoop)
{
    const std::unique_ptr<CTriangulation> gear = Gear();
    struct Case {
        const char* name;
        const CTriangulation& mesh;
        std::vector<float> percents;
    };
    // The plain loop judges every entry again after each removal, which on the die takes too long.
    const Case cases[] = {{"gear", *gear, {10.0f, 50.0f, 99.0f}}};
    for (const Case& c : cases) {
        for (float percent : c.percents) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(percent) + "%");
            std::string fast, reference;
            const sDecimated a = Decimated(c.mesh, percent, false, &fast);
            const sDecimated b = Decimated(c.mesh, percent, true, &reference);
            EXPECT_EQ(fast, reference);
            EXPECT_EQ(a.outcome.removed, b.outcome.removed);
            EXPECT_EQ(a.outcome.refused, b.outcome.refused);
        }
    }
}

} // namespace decimation_shape_test
