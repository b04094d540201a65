// Surfaces of the synthetic scans: where their vertices lie, their indices, orientation, edge
// snapping, duplicate removal, re-entrancy colouring, seeds and the argument checks.
#include "testing/meshes/dezida_scan_sets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace surface_test {
namespace {

using namespace scan_fixtures;

// With these two values the infill pitch comes to about 0.0632, so a vertex of the one-set
// surfaces may be at most about 0.564 from its nearest scan point (offset, pitch and a slack of
// 0.001).
constexpr float kOffset = 0.5f;
constexpr float kAccuracy = 0.001f;

// True if an entry's message equals the text exactly; a partial match does not count, and an
// object without entries gives false. Entries of earlier calls on the same object are searched
// too, so a check proves something about the latest call only if no earlier one could have left
// the same message.
bool Has(const CErrorImpl& object, const std::string& message)
{
    for (const CErrorImpl::Entry& e : object.GetEntries())
        if (e.message == message)
            return true;
    return false;
}

// The three results of one run, which have to be read together: hr is 0 as well when the observer
// stopped the run or when the infill met too large a gap, and only stopped and error tell those
// cases from a finished mesh.
struct Generated {
    HRESULT hr = 0;
    bool stopped = false;
    G::ESurfacingError error = G::eSurfacingErrorNone;
};

// Runs the surfacing with the shared offset and accuracy and leaves the mesh in the caller's
// surface. Mind the order: here the step comes before the height, while CSurface::Generate takes
// the height first and the step after the offset. Nothing is asserted, so callers check hr
// themselves.
Generated Generate(G::CSurface& surface, G::CScanSet& set, float step, float height, bool reverse = false)
{
    Generated g;
    g.hr = surface.Generate(&set, height, kOffset, step, kAccuracy, reverse, &g.stopped, &g.error);
    return g;
}

using Key = std::tuple<float, float, float>;
// Exact coordinates as a tuple, which gives points the ordering that std::sort and std::set need.
// Two vertices with different indices but equal coordinates get equal keys.
Key KeyOf(const P3& p) { return {p.x, p.y, p.z}; }

// A fixture's scan set surfaced with the step and bottom height; the digest only where one is recorded.
struct SurfaceCase {
    const char* name;
    // A factory and not a finished set, so each case builds its own set when its turn comes and
    // nothing carries over from one case to the next.
    std::function<std::unique_ptr<G::CScanSet>()> make;
    float step;
    float height;
    bool reverse = false;
    uint64_t digest = 0;
};

// Generate returns 0 with a mesh whose interior vertices lie in the surfacing box and within
// R + pitch of a scan point, whose indices are in range, whose triangles are all distinct and
// which has no holes.
TEST(DezidaSurfaceFixtures, MeshesLieOnTheOffsetSurface)
{
    const SurfaceCase cases[] = {
        {"raster cap", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.1f, -5.0f},
        // Longer steps leave nodes stuck where the end walls' inner creases run into the side and
        // bottom bands; those notches belong to the open edge.
        {"raster cap, step 0.15", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.15f, -5.0f},
        {"raster cap, step 0.18", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.18f, -5.0f},
        {"raster cap, step 0.2", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.2f, -5.0f},
        {"raster cap, step 0.21", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.21f, -5.0f},
        {"quad patch", [] { return QuadPatch(2.0f, 30, 60); }, 0.1f, -5.0f},
        {"quad patch, long steps", [] { return QuadPatch(2.0f, 30, 60); }, 0.15f, -5.0f},
        {"grid", [] { return GridCap(2.0f, 30, 60); }, 0.1f, -5.0f},
        {"spiral", [] { return SpiralDome(2.0f, 0.2f, 0.1f); }, 0.1f, 0.0f},
        {"turnover pebble", [] { return TurnoverPebble(4.5f, 0.6f, 0.5f); }, 0.2f, -5.0f},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = c.make();
        G::CSurface surface;
        const Generated g = Generate(surface, *set, c.step, c.height);
        std::string text;
        // The error text is fetched before the assertion so that a failing case prints the reason
        // and not just the code.
        surface.Errors().GetDescription(text);
        ASSERT_EQ(g.hr, 0) << text;
        const G::CMesh& mesh = surface.GetMesh();
        const uint32_t nv = mesh.GetVertices().GetElementCount();
        // A return of 0 alone does not prove that there is a mesh, since a stopped run or a gap
        // error returns 0 with an empty one. Without this check the loops below would pass over
        // nothing.
        ASSERT_GT(mesh.GetTriangles().GetElementCount(), 0u);
        // The scan points the surface was grown over: the set prepared as generation prepares it.
        float pitch = 0;
        // Has to use the same offset and accuracy as the run above, because the pitch sets both
        // the infill of the prepared copy and the distance allowed at the end. Here it is sqrt(8 *
        // 0.5 * 0.001 - 4 * 0.001^2), about 0.0632.
        ASSERT_EQ(surface.CalculateInfillPitch(kOffset, kAccuracy, &pitch), 0);
        G::CScanSet* raw = nullptr;
        ASSERT_EQ(set->GetCopy(&raw), 0);
        // The copy belongs to the caller, so it is taken into a unique_ptr as soon as GetCopy has
        // succeeded. Working on a copy keeps the plane move and the infill away from the fixture's
        // own set.
        std::unique_ptr<G::CScanSet> prepared(raw);
        // The shift depends on the step: 0.7 for a step of 0.1 and 0.9 for 0.2. It comes before
        // the infill, so the infill works on the moved plane; spiral sets skip it.
        if (prepared->GetScanSetType() != G::eScanSetSpiral)
            prepared->MoveBottomPlane(2.0f * c.step + kOffset);
        // An observer that never stops the infill, so the copy is filled to the end.
        struct Ask : G::CScanSetObserver {
            bool ShouldContinue() override { return true; }
        } ask;
        prepared->SetObserver(&ask);
        bool stopped = false;
        G::ESurfacingError error{};
        ASSERT_EQ(prepared->Infill(pitch, 1.25f, 1e-5f, &stopped, &error), 0);
        P3 lo, hi;
        ASSERT_EQ(prepared->GetSurfacingBoundingBox(kOffset, &lo, &hi), 0);
        // Vertices on an open edge, which the box and distance checks at the end leave out: those
        // checks hold for interior vertices only.
        std::set<uint32_t> onEdge;
        std::map<std::pair<uint32_t, uint32_t>, int> edgeUses;
        std::set<std::vector<Key>> seen;
        for (const G::CTriangle& t : mesh.GetTriangles()) {
            // Checked with ASSERT because the indices are used to read the vertex array just
            // below, where one out of range would read past its end.
            ASSERT_LT(t.a, nv);
            ASSERT_LT(t.b, nv);
            ASSERT_LT(t.c, nv);
            std::vector<Key> k = {KeyOf(mesh.GetVertices()[t.a].position), KeyOf(mesh.GetVertices()[t.b].position),
                                  KeyOf(mesh.GetVertices()[t.c].position)};
            // Sorting drops the order of the corners, so the same three positions count as a
            // duplicate even when rotated, wound the other way or reached through other vertex
            // indices.
            std::sort(k.begin(), k.end());
            EXPECT_TRUE(seen.insert(k).second);
            for (auto [u, v] : {std::pair{t.a, t.b}, {t.b, t.c}, {t.c, t.a}})
                ++edgeUses[{std::min(u, v), std::max(u, v)}];
        }
        // No holes: the open edges run round the surface once (a closed one has none), and every
        // vertex is in a triangle.
        std::map<uint32_t, std::vector<uint32_t>> openAt;
        for (const auto& [edge, uses] : edgeUses)
            if (uses == 1) {
                // Both directions are stored, so the walk below can go on from either end of the
                // edge.
                onEdge.insert(edge.first);
                onEdge.insert(edge.second);
                openAt[edge.first].push_back(edge.second);
                openAt[edge.second].push_back(edge.first);
            }
        // On a simple border a vertex has exactly two open neighbours, one on each side. Four
        // would mean that two borders touch there.
        for (const auto& [v, ends] : openAt)
            EXPECT_EQ(ends.size(), 2u) << "open edges meet at vertex " << v;
        // A closed surface has no open edges and skips the walk. The walk also needs a start
        // vertex with two neighbours, as it leaves by one and comes back by the other.
        if (!openAt.empty() && openAt.begin()->second.size() == 2) {
            size_t loop = 0;
            // Follows the border from the first vertex until it returns there, counting the steps.
            // A single border of 4 vertices takes 3 steps back to the start, so loop + 1 is 4. If
            // there were a second border, the walk would still close on its own one and the count
            // would fall short of openAt.size().
            for (uint32_t from = openAt.begin()->first, at = openAt.begin()->second[0]; at != openAt.begin()->first; ++loop) {
                const std::vector<uint32_t>& ends = openAt[at];
                // Of the two neighbours, takes the one the walk did not just come from; otherwise
                // it would step back and forth on one edge.
                const uint32_t next = ends[0] == from ? ends[1] : ends[0];
                from = std::exchange(at, next);
                // Ends a walk that never gets back to its start; the count is then too large and
                // the check below fails instead of the test hanging.
                if (loop > openAt.size())
                    break;
            }
            EXPECT_EQ(loop + 1, openAt.size()) << "the open edges form more than one loop";
        }
        std::set<uint32_t> used;
        for (const G::CTriangle& t : mesh.GetTriangles())
            used.insert({t.a, t.b, t.c});
        // The indices were found to be below nv above, so equal counts mean that each vertex is
        // used by some triangle.
        EXPECT_EQ(used.size(), nv) << "vertices in no triangle";
        const CDynamicArray<P3>& points = prepared->GetPoints();
        for (uint32_t v = 0; v < nv; ++v) {
            if (onEdge.count(v))
                continue;
            const P3& p = mesh.GetVertices()[v].position;
            EXPECT_TRUE(p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z);
            // The upper bound for interior vertices: offset plus pitch plus a slack of 0.001 for
            // rounding, about 0.564. It only means something if the points were prepared just as
            // in the run, with the same shift and pitch.
            EXPECT_LE(NearestDistance(p, points), kOffset + pitch + 1e-3f);
        }
    }
}

// Every vertex, triangle and neighbour of the fixtures' surfaces, as the surfacing made them when
// these digests were recorded: a faster search or node choice must leave them bit for bit.
TEST(DezidaSurfaceFixtures, SurfacesKeepTheirRecordedDigests)
{
    const SurfaceCase cases[] = {
        {"raster cap", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.1f, -5.0f, false, 0x3929eaced7bc2563ull},
        {"raster cap, reversed", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.1f, -5.0f, true, 0x2033c58903c905bfull},
        {"raster cap, step 0.2", [] { return RasterCap(10.0f, 2.0f, 30, 60); }, 0.2f, -5.0f, false, 0x0eeaed7333636cacull},
        {"quad patch", [] { return QuadPatch(2.0f, 30, 60); }, 0.1f, -5.0f, false, 0x995b452f3b9c5fecull},
        {"grid", [] { return GridCap(2.0f, 30, 60); }, 0.1f, -5.0f, false, 0xf2e02a1c02ec2cc1ull},
        {"spiral", [] { return SpiralDome(2.0f, 0.2f, 0.1f); }, 0.1f, 0.0f, false, 0x3fdabb309657643eull},
        {"turnover pebble", [] { return TurnoverPebble(4.5f, 0.6f, 0.5f); }, 0.2f, -5.0f, false, 0xe2cd533c5b6cb0eaull},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = c.make();
        G::CSurface surface;
        ASSERT_EQ(Generate(surface, *set, c.step, c.height, c.reverse).hr, 0);
        // On a mismatch the digest that was found is printed in hex, the form in which the table
        // holds the recorded ones.
        EXPECT_EQ(MeshDigest(surface.GetMesh()), c.digest) << std::hex << MeshDigest(surface.GetMesh());
    }
    auto small = CurveDome(0.5f);
    auto large = CurveDome(1.5f);
    bool stopped = false;
    G::ESurfacingError error{};
    G::CSurface surface;
    // Covers the path with two scan sets as well. Each set is followed by its own stylus radius,
    // 0.5 for the small and 1.5 for the large one, so the pairs must not be mixed up.
    ASSERT_EQ(surface.GenerateFromTwoScanSets(small.get(), 0.5f, large.get(), 1.5f, 0.15f, 0.15f, -5.0f, 0.001f, false,
                                              &stopped, &error),
              0);
    EXPECT_EQ(MeshDigest(surface.GetMesh()), 0x716f7e712ac2b6d2ull) << std::hex << MeshDigest(surface.GetMesh());
}

// Compares the two meshes index by index, so the reversed run must also give vertices and
// triangles in the same order, not merely the same shape. Swapping first and last turns (1, 2, 3)
// into (3, 2, 1), which is the opposite winding and agrees with the negated normals.
TEST(DezidaSurface, ReverseGivesTheSamePositionsWithFirstAndLastSwapped)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<G::CScanSet>()> make;
        float height;
    };
    const Case cases[] = {
        {"quad patch", [] { return QuadPatch(2.0f, 20, 40); }, -5.0f},
        {"raster cap", [] { return RasterCap(10.0f, 2.0f, 20, 40); }, -5.0f},
        {"grid", [] { return GridCap(2.0f, 20, 40); }, -5.0f},
        {"spiral", [] { return SpiralDome(2.0f, 0.2f, 0.1f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = c.make();
        G::CSurface forward, backward;
        ASSERT_EQ(Generate(forward, *set, 0.15f, c.height).hr, 0);
        ASSERT_EQ(Generate(backward, *set, 0.15f, c.height, true).hr, 0);
        const G::CMesh& a = forward.GetMesh();
        const G::CMesh& b = backward.GetMesh();
        ASSERT_GT(a.GetTriangles().GetElementCount(), 0u);
        ASSERT_EQ(a.GetVertices().GetElementCount(), b.GetVertices().GetElementCount());
        ASSERT_EQ(a.GetTriangles().GetElementCount(), b.GetTriangles().GetElementCount());
        for (uint32_t v = 0; v < a.GetVertices().GetElementCount(); ++v) {
            // Exact equality without a tolerance: reversing may not shift a position by even one
            // rounding step.
            EXPECT_EQ(a.GetVertices()[v].position, b.GetVertices()[v].position);
            EXPECT_EQ(a.GetVertices()[v].normal, -b.GetVertices()[v].normal);
        }
        for (uint32_t t = 0; t < a.GetTriangles().GetElementCount(); ++t) {
            const G::CTriangle& x = a.GetTriangles()[t];
            const G::CTriangle& y = b.GetTriangles()[t];
            EXPECT_EQ(x, G::CTriangle(y.c, y.b, y.a));
        }
    }
}

TEST(DezidaSurface, ArgumentChecksAndInfillPitch)
{
    G::CSurface surface;
    // Failures are negative HRESULT values, so the refusals are tested with "less than 0". One
    // surface serves all three refusals here, which works because each looks for a different
    // message.
    EXPECT_LT(surface.SetObserver(nullptr), 0);
    EXPECT_TRUE(Has(surface.Errors(), "pObserver must not be null."));
    auto set = QuadPatch(1.0f, 5, 5);
    bool stopped = false;
    G::ESurfacingError error{};
    EXPECT_LT(surface.Generate(set.get(), 0, kOffset, 0.1f, kAccuracy, false, nullptr, &error), 0);
    EXPECT_TRUE(Has(surface.Errors(), "pStoppedByObserver cannot be null."));
    EXPECT_LT(surface.Generate(set.get(), 0, kOffset, 0.1f, kAccuracy, false, &stopped, nullptr), 0);
    EXPECT_TRUE(Has(surface.Errors(), "pSurfacingError cannot be null."));
    struct Case {
        float r, e;
        const char* message; // null: the pitch
    };
    for (Case c : {Case{0.5f, 0.001f, nullptr}, Case{0.5f, 0.0f, "SurfaceAccuracy is zero or less."},
                   Case{0.5f, -1.0f, "SurfaceAccuracy is zero or less."},
                   Case{0.5f, 0.5f, "OffsetDistance is less than or equal to OffsetDistance."}}) {
        // A new surface for each case, because two cases expect the same message and an entry left
        // by the first would let the second pass.
        G::CSurface s;
        // Starts at a value that no valid pitch can have, so a call that returns 0 without writing
        // the result fails the comparison below.
        float pitch = -1;
        const HRESULT hr = s.CalculateInfillPitch(c.r, c.e, &pitch);
        if (c.message) {
            EXPECT_LT(hr, 0);
            EXPECT_TRUE(Has(s.Errors(), c.message));
        } else {
            EXPECT_EQ(hr, 0);
            // Two spheres of radius R whose centres are d apart meet in a notch R - sqrt(R^2 -
            // d^2/4) deep. Setting that depth to the accuracy e gives d = sqrt(8Re - 4e^2); for R
            // = 0.5 and e = 0.001 this is sqrt(0.003996), about 0.0632.
            EXPECT_NEAR(pitch, std::sqrt(8.0 * 0.5 * 0.001 - 4.0 * 1e-6), 1e-6);
        }
    }
}

TEST(DezidaSurface, InfillErrorsAndStopsLeaveTheMeshEmpty)
{
    {
        // Windings two apart: a gap too large for the spiral's infill.
        auto spiral = SpiralDome(3.0f, 2.0f, 0.1f);
        G::CSurface surface;
        const Generated g = Generate(surface, *spiral, 0.1f, 0.0f);
        // A gap that is too large is no failure of the call: the HRESULT stays 0 and the error
        // code alone reports it.
        EXPECT_EQ(g.hr, 0);
        EXPECT_EQ(g.error, G::eSurfacingErrorGapTooLarge);
        EXPECT_EQ(surface.GetMesh().GetVertices().GetElementCount(), 0u);
    }
    {
        auto set = QuadPatch(2.0f, 20, 40);
        G::CSurface surface;
        SurfaceRecorder observer(0);
        // The observer has to be set before Generate, which then reports the stop through its flag
        // while still returning 0.
        ASSERT_EQ(surface.SetObserver(&observer), 0);
        const Generated g = Generate(surface, *set, 0.1f, -5.0f);
        EXPECT_EQ(g.hr, 0);
        EXPECT_TRUE(g.stopped);
        EXPECT_EQ(surface.GetMesh().GetTriangles().GetElementCount(), 0u);
        EXPECT_EQ(set->GetPoints().GetElementCount(), 20u * 40u); // the caller's set is untouched
    }
}

// A raster whose first seed looks away from the scan.
class SeededRaster : public G::CRasterScanSet {
public:
    // Makes the copy a SeededRaster again, so that the extra seed is also there when the surfacing
    // works on a copy. The new object is handed out before it is filled, so the caller owns it
    // even when FillCopy fails.
    HRESULT GetCopy(G::CScanSet** pp) override
    {
        auto* copy = new SeededRaster;
        *pp = copy;
        const HRESULT hr = FillCopy(copy);
        copy->SetPickPoints(GetPickPoints());
        return hr;
    }
    HRESULT GetIntersectionParams(CDynamicArray<P3>* pSeeds, CDynamicArray<V3>* pDirections) override
    {
        // Added before the base class adds its own, so this seed comes first in the list. Seeds
        // and directions are matched by index, so one of each has to be added.
        pSeeds->AddElement({0, 0, -0.6f});
        pDirections->AddElement({0, 0, -1});
        return G::CRasterScanSet::GetIntersectionParams(pSeeds, pDirections);
    }
};

TEST(DezidaSurface, AFailedSeedLeavesNothingInTheMesh)
{
    SeededRaster set;
    // Takes the same cap numbers as the plain raster below, so that the extra seed is what the
    // comparison tests.
    AddSections(set, CapLines(10.0f, 2.0f, 30, 60));
    set.ScanSetComplete();
    set.SetPickPoints(Pick({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}}));
    G::CSurface single, seeded;
    auto plain = RasterCap(10.0f, 2.0f, 30, 60);
    ASSERT_EQ(Generate(single, *plain, 0.1f, -5.0f).hr, 0);
    ASSERT_EQ(Generate(seeded, set, 0.1f, -5.0f).hr, 0);
    EXPECT_EQ(seeded.GetMesh().GetTriangles().GetElementCount(), single.GetMesh().GetTriangles().GetElementCount());
    // The vertex count matters as much as the triangle count: vertices left over from the failed
    // seed would show up here even if its triangles were gone.
    EXPECT_EQ(seeded.GetMesh().GetVertices().GetElementCount(), single.GetMesh().GetVertices().GetElementCount());
}

// Appends the points in order, so in an empty mesh a point's place in the list is its vertex
// index, which is what the triangles in the tests below rely on. All of them get the normal (0, 0,
// 1).
void AddVertices(G::CMesh& mesh, const std::vector<P3>& points)
{
    for (const P3& p : points)
        mesh.AddVertex(p, {0, 0, 1});
}

// The last three arguments of AddTriangle are the neighbours, with -1 for none; the third one
// belongs to the edge from the last corner back to the first. Triangle 1 (1, 3, 2) meets triangle
// 0 on its edge 2-1, and triangle 3 (3, 5, 2) meets triangle 1 on its edge 2-3.
TEST(DezidaSurface, DuplicateTrianglesGoWithTheirConnections)
{
    G::CSurface surface;
    G::CMesh& mesh = surface.GetMesh();
    AddVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 2, 0}});
    mesh.AddTriangle(0, 1, 2, -1, -1, -1); // 0
    mesh.AddTriangle(1, 3, 2, -1, -1, 0);  // 1: shares two vertices with 0, kept
    mesh.AddTriangle(4, 1, 2, -1, -1, -1); // 2: same positions as 0 through vertex 4
    mesh.AddTriangle(3, 5, 2, -1, -1, 1);  // 3
    ASSERT_EQ(surface.RemoveDuplicateTriangles(), 0);
    // Both triangles of the duplicate pair go, not just the second: 0 and 2 are removed, while 1
    // and 3 stay in their order and become 0 and 1. The connections have to shrink along with
    // them, as they are matched to the triangles by index.
    ASSERT_EQ(mesh.GetTriangles().GetElementCount(), 2u);
    ASSERT_EQ(mesh.GetConnections().GetElementCount(), 2u);
    EXPECT_EQ(mesh.GetTriangles()[0], G::CTriangle(1, 3, 2));
    EXPECT_EQ(mesh.GetTriangles()[1], G::CTriangle(3, 5, 2));
    // Triangle 1's link to the removed 0 is gone; 3's link to 1 became a link to 0.
    for (int e = 0; e < 3; ++e)
        EXPECT_NE(mesh.GetConnections()[0][e], 0);
    EXPECT_EQ(mesh.GetConnections()[1][2], 0);
}

TEST(DezidaSurface, ReentrancyColoursVerticesUnderAnOverhang)
{
    G::CSurface surface;
    G::CMesh& mesh = surface.GetMesh();
    // A mushroom: a cap at z = 2 over a short stem whose top vertex 4 stands under it.
    AddVertices(mesh, {{-1, -1, 2}, {1, -1, 2}, {1, 1, 2}, {-1, 1, 2}, {0, 0, 1}, {0.2f, 0, 0}, {0, 0.2f, 0}});
    mesh.AddTriangle(0, 1, 2, -1, -1, -1);
    mesh.AddTriangle(0, 2, 3, -1, -1, -1);
    mesh.AddTriangle(4, 5, 6, -1, -1, -1);
    CDynamicArray<V3> directions;
    directions.AddElement({0, 0, -1});
    constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;
    // The first colour is for vertices with something over them against the direction, the second
    // for the others. Straight up from vertex 4 the cap is met at (0, 0, 2), exactly on the edge
    // 0-2 that its two triangles share, so a hit on an edge has to count. Vertex 2 is a corner of
    // the cap with nothing above it.
    ASSERT_EQ(surface.DetReentrancy(directions, kRed, kGreen), 0);
    EXPECT_EQ(mesh.GetVertices()[4].colour, kRed);
    EXPECT_EQ(mesh.GetVertices()[2].colour, kGreen);
    EXPECT_EQ(directions[0].z, -1.0f); // taken by value
}

TEST(DezidaSurface, LineTriangleTestIncludesItsEdges)
{
    const P3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    struct Case {
        P3 from;
        bool hit;
    };
    // The sloping side of the triangle is x + y = 1. The point (0.5, 0.5) lies right on it and is
    // a hit, while (0.6, 0.6) with a sum of 1.2 is well beyond the tolerance of 0.001. The last
    // two points lie 0.1 outside the sides x = 0 and y = 0.
    for (Case k : {Case{{0.2f, 0.2f, 5}, true}, Case{{0.5f, 0.5f, 5}, true}, Case{{0.6f, 0.6f, 5}, false},
                   Case{{-0.1f, 0.2f, 5}, false}, Case{{0.2f, -0.1f, 5}, false}}) {
        const CLine3<float> line(k.from, {0, 0, -1});
        EXPECT_EQ(G::CSurface::LineHitsTriangle(line, a, b, c, 0.001f), k.hit) << k.from.x << "," << k.from.y;
    }
    // A line in the triangle's plane is no hit.
    EXPECT_FALSE(G::CSurface::LineHitsTriangle(CLine3<float>({0.2f, 0.2f, 0}, {1, 0, 0}), a, b, c, 0.001f));
}

TEST(DezidaSurface, EdgeSnappingOntoPlanesOrFlat)
{
    G::CSurface surface;
    G::CMesh& mesh = surface.GetMesh();
    AddVertices(mesh, {{0, 0, 0.5f}, {1, 0, 0.2f}, {0, 1, 0.3f}});
    // The edge is a list of vertex indices; SmoothEdges moves those vertices in the mesh itself,
    // so each step below starts from the positions the step before has left.
    CDynamicArray<unsigned int> edge;
    for (unsigned v : {0u, 1u, 2u})
        edge.AddElement(v);
    // No planes: flat to the lowest edge z.
    ASSERT_EQ(surface.SmoothEdges(edge, 1.0f), 0);
    // The heights were 0.5, 0.2 and 0.3, so all three vertices come down to 0.2.
    for (uint32_t v = 0; v < 3; ++v)
        EXPECT_EQ(mesh.GetVertices()[v].position.z, 0.2f);
    // A plane with its smooth flag clear leaves the vertices nearest to it where they are.
    mesh.GetVertices()[0].position.x = 0.4f;
    // Planes and smooth flags are two lists matched by index, so each plane added needs its flag.
    surface.GetTerminationPlanes().AddElement(CPlane3<float>({-3, 0, 0}, {1, 0, 0}));
    surface.GetSmoothPlaneFlags().AddElement(false);
    ASSERT_EQ(surface.SmoothEdges(edge, 1.0f), 0);
    // Vertex 0 was moved to 0.4 so that this check can tell the cases apart: with the flag set it
    // ends up at 0, as shown below.
    EXPECT_EQ(mesh.GetVertices()[0].position.x, 0.4f);
    surface.GetSmoothPlaneFlags()[0] = true;
    ASSERT_EQ(surface.SmoothEdges(edge, 1.0f), 0);
    // The vertices had x = 0.4, 1 and 0 and all end at 0, the value of the one nearest to the
    // plane. They are levelled parallel to the plane and not moved onto it, which would give x =
    // -3.
    for (uint32_t v = 0; v < 3; ++v)
        EXPECT_EQ(mesh.GetVertices()[v].position.x, 0.0f);
}

} // namespace
} // namespace surface_test

namespace surface_two_sets_test {
namespace {

using namespace scan_fixtures;

// A dome scanned with styli of radius 0.5 and 1.5: the surface of the small stylus's points, grown
// with the large stylus's surface as extra points, lies on the spheres of radius 0.5 (never inside
// one) and inside the box of both prepared scans.
TEST(DezidaSurfaceTwoStyli, TwoCurveScansOfADomeMakeOneSurface)
{
    auto small = CurveDome(0.5f);
    auto large = CurveDome(1.5f);
    const auto smallPoints = small->GetPoints().GetElementCount();
    // Starts as true so that the check below proves that the call has cleared it.
    bool stopped = true;
    G::ESurfacingError error{};
    G::CSurface surface;
    const HRESULT hr = surface.GenerateFromTwoScanSets(small.get(), 0.5f, large.get(), 1.5f, 0.15f, 0.15f, -5.0f,
                                                       0.001f, false, &stopped, &error);
    std::string text;
    surface.Errors().GetDescription(text);
    ASSERT_EQ(hr, 0) << text;
    EXPECT_FALSE(stopped);
    EXPECT_EQ(small->GetPoints().GetElementCount(), smallPoints); // the caller's sets are untouched
    const G::CMesh& mesh = surface.GetMesh();
    ASSERT_GT(mesh.GetTriangles().GetElementCount(), 100u);
    for (const G::CTriangle& t : mesh.GetTriangles())
        ASSERT_TRUE(t.a < mesh.GetVertices().GetElementCount() && t.b < mesh.GetVertices().GetElementCount() &&
                    t.c < mesh.GetVertices().GetElementCount());
    // The prepared copies, as generation prepares them.
    P3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    CDynamicArray<P3> smallPrepared;
    // The two sets are prepared differently: only the large stylus's copy has its bottom plane
    // moved, by 2 * 0.15 + 1.5 = 1.8, and is stitched to it.
    for (auto [set, stylus, stitch] : {std::tuple{small.get(), 0.5f, false}, std::tuple{large.get(), 1.5f, true}}) {
        G::CScanSet* raw = nullptr;
        ASSERT_EQ(set->GetCopy(&raw), 0);
        std::unique_ptr<G::CScanSet> copy(raw);
        if (stitch)
            copy->MoveBottomPlane(2.0f * 0.15f + 1.5f);
        copy->SetStitchToBottomPlane(stitch);
        struct Ask : G::CScanSetObserver {
            bool ShouldContinue() override { return true; }
        } ask;
        copy->SetObserver(&ask);
        float pitch = 0;
        // Each stylus has its own pitch: about 0.0632 for the radius 0.5 and 0.1095 for 1.5.
        ASSERT_EQ(surface.CalculateInfillPitch(stylus, 0.001f, &pitch), 0);
        bool s = false;
        G::ESurfacingError e{};
        ASSERT_EQ(copy->Infill(pitch, 1.25f, 1e-5f, &s, &e), 0);
        P3 a, b;
        ASSERT_EQ(copy->GetBoundingBox(&a, &b), 0);
        // Widens the box to hold both copies, since the surface may reach to where either scan
        // does.
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
        // Only the small stylus's points are kept, as the distance check below is about its
        // spheres. They are taken out here because the copy is deleted at the end of this pass.
        if (!stitch)
            smallPrepared = copy->GetPoints();
    }
    for (const G::CVertex& v : mesh.GetVertices()) {
        const P3& p = v.position;
        EXPECT_TRUE(p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z);
        // A lower bound, unlike the check for a single set: no vertex may be nearer than 0.499 to
        // a small stylus point, that is, inside its sphere apart from rounding. Vertices on the
        // open edge are not left out here.
        EXPECT_GE(NearestDistance(p, smallPrepared), 0.5f - 1e-3f);
    }
}

// A stop is no error on the path with two sets either: the call returns 0, the flag is set and no
// vertices are left behind.
TEST(DezidaSurfaceTwoStyli, AStopInTheFirstInfillLeavesTheMeshEmpty)
{
    auto small = CurveDome(0.5f);
    auto large = CurveDome(1.5f);
    bool stopped = false;
    G::ESurfacingError error{};
    G::CSurface cancelled;
    SurfaceRecorder no(0);
    ASSERT_EQ(cancelled.SetObserver(&no), 0);
    EXPECT_EQ(cancelled.GenerateFromTwoScanSets(small.get(), 0.5f, large.get(), 1.5f, 0.15f, 0.15f, -5.0f, 0.001f,
                                                false, &stopped, &error),
              0);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(cancelled.GetMesh().GetVertices().GetElementCount(), 0u);
}

} // namespace
} // namespace surface_two_sets_test
