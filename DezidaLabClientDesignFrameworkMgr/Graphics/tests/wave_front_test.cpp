// The wave front: where its vertices lie, its node choice and progression rules, the hole-danger
// test, the surface search, stitching and the limited kinds.
#include "testing/meshes/dezida_scan_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace wave_front_test {
namespace {

using namespace scan_fixtures;
using Node = G::CWaveFrontNode;

constexpr float kStep = 0.2f;
constexpr float kRadius = 0.5f;

bool HasMessage(const CErrorImpl& object, const std::string& message)
{
    for (const CErrorImpl::Entry& e : object.GetEntries())
        if (e.message == message)
            return true;
    return false;
}

// A front over an empty (or given) point index in [-5, 5]^3.
struct Front {
    explicit Front(FrontRecorder& recorder, CDynamicArray<P3>* points = nullptr)
        : front(-100.0f, kRadius, kStep, &recorder)
    {
        EXPECT_EQ(front.Initialise(-5, -5, -5, 5, 5, 5, 100000), 0);
        if (points) {
            EXPECT_EQ(front.AddScanPoints(*points), 0);
        }
        front.SetLimitingBox({-5, -5, -5}, {5, 5, 5});
    }
    // n nodes on a circle of the given radius in the plane z = 0, counter-clockwise, normal +z.
    std::vector<Node*> Ring(int n, float radius)
    {
        std::vector<Node*> nodes;
        for (int i = 0; i < n; ++i) {
            auto* node = new Node;
            node->vertexIndex = uint32_t(i);
            const double a = 2.0 * M_PI * i / n;
            node->point = {float(radius * std::cos(a)), float(radius * std::sin(a)), 0.0f};
            node->normal = {0.0f, 0.0f, 1.0f};
            nodes.push_back(node);
        }
        for (int i = 0; i < n; ++i) {
            nodes[i]->prev = nodes[(i + n - 1) % n];
            nodes[i]->next = nodes[(i + 1) % n];
        }
        for (Node* node : nodes)
            front.CalculateNodeAngle(node);
        front.SetOrigin(nodes[0]);
        return nodes;
    }
    G::CWaveFront front;
};

// A front over one scan point at the origin, whose surface is the sphere of kRadius about it.
struct OnePointFront {
    CDynamicArray<P3> points = AtOrigin();
    FrontRecorder recorder;
    Front f{recorder, &points};

    static CDynamicArray<P3> AtOrigin()
    {
        CDynamicArray<P3> origin;
        origin.AddElement({0, 0, 0});
        return origin;
    }
    // The search straight up from below the sphere; whether it found the surface.
    bool SearchUpFromBelow(P3* pHit)
    {
        bool found = false;
        EXPECT_EQ(f.front.FindSurfacePointUsingVolIndex({0, 0, -3}, {0, 0, 1}, pHit, &found), 0);
        return found;
    }
};

float Reach2()
{
    const float reach = 1.5f * kStep;
    return reach * reach;
}

// ---- where vertices lie ----

TEST(DezidaWaveFrontFixtures, EveryVertexLiesAtTheOffsetFromTheNearestScanPoint)
{
    std::vector<std::unique_ptr<G::CScanSet>> sets;
    sets.push_back(RasterCap(10.0f, 2.0f, 20, 40));
    sets.push_back(SpiralDome(2.0f, 0.2f, 0.1f));
    sets.push_back(GridCap(2.0f, 20, 40));
    sets.push_back(TurnoverBox(1.5f, 1.0f, 0.2f));
    sets.push_back(QuadPatch(2.0f, 20, 40));
    for (auto& set : sets) {
        SCOPED_TRACE(set->GetScanSetType());
        CDynamicArray<P3> points(set->GetPoints());
        FrontRecorder recorder;
        G::CWaveFront front(-0.3f, kRadius, kStep, &recorder);
        ASSERT_EQ(front.Initialise(-4, -4, -4, 4, 4, 4, 600), 0);
        ASSERT_EQ(front.AddScanPoints(points), 0);
        front.SetLimitingBox({-4, -4, -4}, {4, 4, 4});
        bool stopped = false;
        front.ConstructAndProgressWaveFront({0.1f, 0.05f, -3.0f}, {0, 0, 1}, false, &stopped);
        ASSERT_GE(recorder.points.size(), 7u);
        for (const P3& p : recorder.points)
            EXPECT_NEAR(NearestDistance(p, points), kRadius, 1e-3f);
    }
}

TEST(DezidaWaveFront, BoxesWhoseExtentsAreWholeCellsHoldTheirOwnPoints)
{
    // Points on the upper faces of a box of 1 x 1 x 0.5: every count is floor(extent / 0.5) + 1.
    CDynamicArray<P3> points;
    for (const P3& p : {P3{0, 0, 0}, P3{1, 1, 0.5f}, P3{1, 0, 0.5f}})
        points.AddElement(p);
    FrontRecorder recorder;
    G::CWaveFront front(-100.0f, kRadius, kStep, &recorder);
    ASSERT_EQ(front.Initialise(0, 0, 0, 1, 1, 0.5f, 100), 0);
    EXPECT_EQ(front.AddScanPoints(points), 0);
}

// ---- construction ----

TEST(DezidaWaveFront, ConstructionChecksAndTheLimitingBox)
{
    CDynamicArray<P3> points = OnePointFront::AtOrigin();
    FrontRecorder recorder;
    {
        Front f(recorder, &points);
        EXPECT_LT(f.front.ConstructAndProgressWaveFront({0, 0, -3}, {0, 0, 1}, false, nullptr), 0);
        EXPECT_TRUE(HasMessage(f.front, "pOutStoppedByObserver cannot be null."));
    }
    {
        Front f(recorder, &points);
        f.front.SetLimitingBox({1, 1, 1}, {2, 2, 2});
        bool stopped = true;
        EXPECT_LT(f.front.ConstructAndProgressWaveFront({0, 0, -3}, {0, 0, 1}, false, &stopped), 0);
        EXPECT_FALSE(stopped);
        EXPECT_TRUE(HasMessage(f.front, "Point being added is not within the limiting bounding box"));
    }
    {
        FrontRecorder none;
        G::CWaveFront empty(-100.0f, kRadius, kStep, &none);
        ASSERT_EQ(empty.Initialise(-5, -5, -5, 5, 5, 5, 100), 0);
        bool stopped = false;
        EXPECT_LT(empty.ConstructAndProgressWaveFront({0, 0, -3}, {0, 0, 1}, false, &stopped), 0);
        EXPECT_TRUE(HasMessage(empty, "No scan points available for initialisation."));
    }
}

TEST(DezidaWaveFront, StoppedAfterTheFirstStepIsSuccessWithoutFinishing)
{
    auto set = RasterCap(10.0f, 2.0f, 20, 40);
    CDynamicArray<P3> points(set->GetPoints());
    // Answers false once the hexagon has grown by a triangle.
    struct StopAfterHexagon : FrontRecorder {
        bool ShouldContinue() override { return triangles.size() <= 6; }
    } recorder;
    Front f(recorder, &points);
    bool stopped = false;
    EXPECT_EQ(f.front.ConstructAndProgressWaveFront({0, 0, -3}, {0, 0, 1}, false, &stopped), 0);
    EXPECT_TRUE(stopped);
    // One node progressed: its own triangles and those of at most three levels of recursion.
    EXPECT_GT(recorder.triangles.size(), 6u);
    EXPECT_LE(recorder.triangles.size(), 14u);
    EXPECT_EQ(recorder.progressReports, 0); // no smoothing, stitching or final report
}

TEST(DezidaWaveFront, ReversedOrientationNegatesNormalsAndSwapsWinding)
{
    auto set = RasterCap(10.0f, 2.0f, 20, 40);
    CDynamicArray<P3> points(set->GetPoints());
    FrontRecorder forward, backward;
    Front a(forward, &points), b(backward, &points);
    bool stopped = false;
    a.front.ConstructAndProgressWaveFront({0, 0, -3}, {0, 0, 1}, false, &stopped);
    b.front.ConstructAndProgressWaveFront({0, 0, -3}, {0, 0, 1}, true, &stopped);
    ASSERT_EQ(forward.points.size(), backward.points.size());
    ASSERT_EQ(forward.triangles.size(), backward.triangles.size());
    for (size_t i = 0; i < forward.points.size(); ++i) {
        EXPECT_EQ(forward.points[i], backward.points[i]);
        EXPECT_EQ(forward.normals[i], -backward.normals[i]);
    }
    for (size_t i = 0; i < forward.triangles.size(); ++i) {
        const auto& t = forward.triangles[i];
        const auto& u = backward.triangles[i];
        EXPECT_EQ(t.a, u.c);
        EXPECT_EQ(t.b, u.b);
        EXPECT_EQ(t.c, u.a);
        EXPECT_EQ(t.n1, u.n2);
        EXPECT_EQ(t.n2, u.n1);
    }
}

// ---- node choice and progression rules ----

TEST(DezidaWaveFront, NodeChoiceTakesTheFirstSmallestAngleAndSkipsTerminations)
{
    FrontRecorder recorder;
    Front f(recorder);
    std::vector<Node*> ring = f.Ring(8, 1.0f);
    const float angles[8] = {3, 2, 1, 1, 0.5f, 3, 3, 3};
    for (int i = 0; i < 8; ++i)
        ring[i]->angle = angles[i];
    ring[4]->termination = true;
    ring[6]->progressable = false;
    Node* chosen = nullptr;
    bool unprogressable = false, found = false;
    ASSERT_EQ(f.front.FindNextNodeToProgress(&chosen, &unprogressable, &found), 0);
    EXPECT_TRUE(found);
    EXPECT_TRUE(unprogressable);
    EXPECT_EQ(chosen, ring[2]);
}

// Nodes left stuck between termination nodes end the front as part of its edge only while the
// termination nodes around each run are closer than 3 L (the edge smoothing's reach).
TEST(DezidaWaveFront, StuckNodesBetweenTerminationsCloseToEachOtherAreEdgeNotches)
{
    struct Case {
        const char* name;
        float radius;         // of a ring of 12 nodes
        bool stuckNextToFree; // node 3 stays progressable and not terminated
        bool anyTermination;
        bool notch;
    };
    const Case cases[] = {
        {"run of two, bounds 0.42 apart", 0.3f, false, true, true},
        {"run of two, bounds 0.71 apart", 0.5f, false, true, false},
        {"stuck next to a free node", 0.3f, true, true, false},
        {"no termination at all", 0.3f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontRecorder recorder;
        Front f(recorder);
        std::vector<Node*> ring = f.Ring(12, c.radius);
        for (int i = 0; i < 12; ++i)
            ring[i]->termination = c.anyTermination && i != 1 && i != 2;
        ring[1]->progressable = ring[2]->progressable = false;
        if (c.stuckNextToFree)
            ring[3]->termination = false;
        EXPECT_EQ(f.front.StuckNodesAreEdgeNotches(), c.notch);
    }
}

TEST(DezidaWaveFront, SingleProgressionNeedsASharpAngleAndCloseNeighbours)
{
    struct Case {
        const char* name;
        float angle;
        float nd2Scale; // of reach squared
        unsigned depth;
        bool closed;
    };
    const Case cases[] = {
        {"sharp and close", 1.5f, 0.5f, 0, true},
        {"exactly a right angle", 1.5707964f, 0.5f, 0, false},
        {"neighbours exactly at reach", 1.5f, 1.0f, 0, false},
        {"depth three does nothing", 1.0f, 0.5f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontRecorder recorder;
        Front f(recorder);
        std::vector<Node*> ring = f.Ring(8, 1.0f);
        Node* n = ring[3];
        n->angle = c.angle;
        n->neighbourDistanceSquared = c.nd2Scale == 1.0f ? Reach2() : Reach2() * c.nd2Scale;
        bool progressed = !c.closed;
        ASSERT_EQ(f.front.ProgressWaveFrontNode(n, &progressed, c.depth), 0);
        EXPECT_EQ(progressed, c.closed);
        EXPECT_EQ(recorder.triangles.size(), c.closed ? 1u : 0u);
        if (c.closed) {
            EXPECT_EQ(ring[2]->next, ring[4]);
            EXPECT_EQ(ring[4]->prev, ring[2]);
            delete n;
        } else {
            EXPECT_EQ(n->progressable, c.depth >= 3);
        }
    }
}

TEST(DezidaWaveFront, SmallFrontsNearANodeAreInDangerOfEnclosingAHole)
{
    for (auto [n, radius, danger] : {std::tuple{5, 0.05f, true}, std::tuple{6, 0.05f, false},
                                     std::tuple{8, 1.0f, false}}) {
        SCOPED_TRACE(n);
        FrontRecorder recorder;
        Front f(recorder);
        std::vector<Node*> ring = f.Ring(n, radius);
        bool inDanger = false;
        ASSERT_EQ(f.front.InDangerOfEnclosingHoleInWaveFront(ring[0], &inDanger), 0);
        EXPECT_EQ(inDanger, danger);
    }
}

// A front whose second new-point search sees no scan points at all.
class BlindOnSecondSearch : public G::CWaveFront {
public:
    using G::CWaveFront::CWaveFront;
    ~BlindOnSecondSearch() override
    {
        if (m_blind)
            std::swap(m_index, m_empty);
        delete m_empty;
    }
    void BeforeNewPointSearch(Node*) override
    {
        if (++searches == 2) {
            m_empty = new G::CPointVolumetricIndex(m_index->GetOrigin(), m_index->GetCellSize(), m_index->GetXCount(),
                                                   m_index->GetYCount(), m_index->GetZCount());
            m_empty->Initialise();
            std::swap(m_index, m_empty);
            m_runs.stale = true; // the searches read the index's points afresh
            m_blind = true;
        }
    }
    int searches = 0;

private:
    G::CPointVolumetricIndex* m_empty = nullptr;
    bool m_blind = false;
};

// N at the origin of a front over a flat surface, its predecessor P close by and its successor X
// at the given angle round from P: N places a new point, its copy tries to progress against it,
// and N itself then finds nothing (the second search sees no points). What the attempt made is
// given back; the triangle the surface already had stays.
TEST(DezidaWaveFront, AFailedRecursionGivesBackWhatItMade)
{
    struct Case {
        const char* name;
        float degrees; // N's front angle
        const char* log;
    };
    const Case cases[] = {
        // The copy closes against the new point: that triangle and the point go back.
        {"copy closed", 150.0f, "vtTV"},
        // The copy is too wide to close and finds no point of its own: only the point goes back.
        {"copy closed nothing", 200.0f, "vV"},
    };
    // Spheres over the plane z = 0; the surface seen from below lies at z = -0.5.
    CDynamicArray<P3> points;
    for (int i = -40; i <= 40; ++i)
        for (int j = -40; j <= 40; ++j)
            points.AddElement({0.05f * i, 0.05f * j, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontRecorder recorder;
        recorder.triangles.push_back({7, 8, 9, -1, -1}); // the surface's own, made before
        BlindOnSecondSearch front(-100.0f, kRadius, kStep, &recorder);
        ASSERT_EQ(front.Initialise(-3, -3, -3, 3, 3, 3, 1000), 0);
        ASSERT_EQ(front.AddScanPoints(points), 0);
        front.SetLimitingBox({-3, -3, -3}, {3, 3, 3});
        const double a = c.degrees * M_PI / 180.0;
        const std::vector<std::pair<float, float>> xy = {
            {0, 0}, {float(0.4 * std::cos(a)), float(0.4 * std::sin(a))}, {-1, 1.2f}, {1.2f, 1.2f}, {1.2f, -0.5f}, {0.1f, 0}};
        std::vector<Node*> ring;
        for (size_t i = 0; i < xy.size(); ++i) {
            auto* n = new Node;
            n->vertexIndex = uint32_t(100 + i);
            n->point = {xy[i].first, xy[i].second, -0.5f};
            n->normal = {0, 0, 1};
            ring.push_back(n);
        }
        for (size_t i = 0; i < ring.size(); ++i) {
            ring[i]->next = ring[(i + 1) % ring.size()];
            ring[i]->prev = ring[(i + ring.size() - 1) % ring.size()];
        }
        for (Node* n : ring)
            front.CalculateNodeAngle(n);
        front.SetOrigin(ring[1]);
        Node* N = ring[0];
        Node* P = ring[5];
        P->triangleIndex = 42;
        ASSERT_NEAR(N->angle, float(a), 1e-3f);
        bool progressed = true;
        ASSERT_EQ(front.ProgressWaveFrontNode(N, &progressed, 0), 0);
        EXPECT_FALSE(progressed);
        EXPECT_EQ(front.searches, 2);
        EXPECT_EQ(recorder.log, c.log);
        ASSERT_EQ(recorder.triangles.size(), 1u);
        EXPECT_EQ(recorder.triangles[0].a, 7u);
        EXPECT_TRUE(recorder.points.empty());
        EXPECT_EQ(P->next, N);
        EXPECT_EQ(N->prev, P);
        EXPECT_EQ(P->triangleIndex, 42);
        EXPECT_EQ(front.GetVertexCount(), 0u);
        EXPECT_FALSE(N->progressable);
    }
}

TEST(DezidaWaveFront, VertexRemovalRenumbersTheFront)
{
    FrontRecorder recorder;
    Front f(recorder);
    std::vector<Node*> ring = f.Ring(6, 1.0f);
    ASSERT_EQ(f.front.VertexRemoved(10), 0);
    EXPECT_EQ(ring[5]->vertexIndex, 5u);
    ASSERT_EQ(f.front.VertexRemoved(9), 0);
    EXPECT_LT(f.front.VertexRemoved(2), 0);
    EXPECT_TRUE(HasMessage(f.front, "A Node contains the vertex removed."));
}

// ---- search ----

TEST(DezidaWaveFrontSearch, RayHitsCollisionsAndDegenerateDirections)
{
    OnePointFront sphere;
    Front& f = sphere.f;
    P3 hit;
    ASSERT_TRUE(sphere.SearchUpFromBelow(&hit));
    EXPECT_NEAR(hit.z, -0.5f, 1e-5f);
    // From inside the sphere the near crossing lies behind the origin.
    bool found = true;
    ASSERT_EQ(f.front.FindSurfacePointUsingVolIndex({0, 0, 0.1f}, {0, 0, 1}, &hit, &found), 0);
    EXPECT_FALSE(found);
    const float nan = std::nanf("");
    for (V3 d : {V3{nan, nan, nan}, V3{0, 0, 0}}) {
        found = true;
        ASSERT_EQ(f.front.FindSurfacePointUsingVolIndex({0, 0, -3}, d, &hit, &found), 0);
        EXPECT_FALSE(found);
    }
    // A ray from outside the index that never enters it finds nothing (the walk itself has no
    // cell to start from and fails).
    for (V3 d : {V3{0, 0, -1}, V3{1, 0, 0}}) {
        found = true;
        ASSERT_EQ(f.front.FindSurfacePointUsingVolIndex({0, 0, -6}, d, &hit, &found), 0);
        EXPECT_FALSE(found);
    }
    bool collides = true;
    ASSERT_EQ(f.front.PointCollidesWithSurface({0.5f, 0, 0}, &collides), 0);
    EXPECT_FALSE(collides);
    ASSERT_EQ(f.front.PointCollidesWithSurface({0.49f, 0, 0}, &collides), 0);
    EXPECT_TRUE(collides);
}

TEST(DezidaWaveFrontSearch, RotationSweepHalvesTheRemainingAngle)
{
    FrontRecorder recorder;
    Front f(recorder);
    std::vector<float> tested;
    f.front.SetSweepRecorder(&tested);
    Node node;
    node.normal = {0, 0, 1};
    P3 point;
    V3 normal;
    bool valid = true;
    const float c = 1.0f, s = 0.0f;
    const float oneDegree = 0.017453292f, wide = 1.5707964f;
    ASSERT_EQ(f.front.FindSurfacePointWithNormalUsingRotation(&node, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, &c, &s,
                                                              &oneDegree, &point, &normal, &valid),
              0);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(tested.empty());
    ASSERT_EQ(f.front.FindSurfacePointWithNormalUsingRotation(&node, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, &c, &s, &wide,
                                                              &point, &normal, &valid),
              0);
    const std::vector<float> expected = {0, 45, 67.5f, 78.75f, 84.375f, 87.1875f, 88.59375f};
    ASSERT_EQ(tested.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(tested[i], expected[i], 1e-3f);
}

TEST(DezidaWaveFrontSearch, NormalFromThreeHitsPointsIntoTheSpheres)
{
    OnePointFront sphere;
    Front& f = sphere.f;
    P3 hit;
    sphere.SearchUpFromBelow(&hit);
    const float c = std::cos(0.02f), s = std::sin(0.02f);
    bool valid = false;
    V3 normal;
    ASSERT_EQ(f.front.FindSurfaceNormalAtPoint({0, 0, -3}, {0, 0, 1}, &c, &s, &valid, &normal), 0);
    ASSERT_TRUE(valid);
    EXPECT_NEAR(normal.z, 1.0f, 1e-3f);
}

// ---- stitching ----

TEST(DezidaWaveFrontStitching, FrontsOfElevenNodesOrFewerHaveNoSplitPair)
{
    for (auto [n, pair] : {std::pair{11, false}, std::pair{12, true}}) {
        FrontRecorder recorder;
        Front f(recorder);
        std::vector<Node*> ring = f.Ring(n, 1.0f);
        Node* a = nullptr;
        Node* b = nullptr;
        ASSERT_EQ(f.front.FindClosestNonAdjPairOnWaveFront(ring[0], &a, &b), 0);
        EXPECT_EQ(a != nullptr, pair) << n;
    }
}

TEST(DezidaWaveFrontStitching, EarsUpToOneHundredAndTwentyDegrees)
{
    for (auto [angle, progressed] : {std::pair{2.0943952f, true}, std::pair{2.0943954f, false}}) {
        FrontRecorder recorder;
        Front f(recorder);
        std::vector<Node*> ring = f.Ring(8, 0.1f);
        for (Node* n : ring)
            n->angle = angle;
        // Run as a split-off front: the front's own origin is swapped out meanwhile.
        Node* origin = f.front.GetOrigin();
        f.front.SetOrigin(nullptr);
        bool any = !progressed;
        ASSERT_EQ(f.front.SingleProgressAsMuchAsPossible(&origin, 9 * kStep * kStep, &any), 0);
        EXPECT_EQ(f.front.GetOrigin(), nullptr);
        f.front.SetOrigin(origin);
        EXPECT_EQ(any, progressed) << angle;
        EXPECT_EQ(recorder.triangles.empty(), !progressed);
    }
}

TEST(DezidaWaveFrontStitching, TerminationNodesFailAndSplitsCollapse)
{
    {
        FrontRecorder recorder;
        Front f(recorder);
        std::vector<Node*> ring = f.Ring(8, 0.1f);
        ring[3]->termination = true;
        EXPECT_LT(f.front.StitchUnprogressableNodes(), 0);
        EXPECT_TRUE(HasMessage(f.front, "Unable to set nodes to be progressable."));
    }
    {
        // A round front splits into two halves whose join rebuilds it: the run still ends.
        FrontRecorder recorder;
        Front f(recorder);
        f.Ring(16, 0.25f);
        ASSERT_EQ(f.front.StitchUnprogressableNodes(), 0);
        EXPECT_NE(f.front.GetOrigin(), nullptr);
    }
    {
        // Nodes too far apart to stitch: a pass without progress ends the loop.
        FrontRecorder recorder;
        Front f(recorder);
        f.Ring(16, 3.0f);
        ASSERT_EQ(f.front.StitchUnprogressableNodes(), 0);
        EXPECT_NE(f.front.GetOrigin(), nullptr);
        EXPECT_TRUE(recorder.triangles.empty());
    }
}

// ---- limited kinds ----

TEST(DezidaLimitedWaveFront, PlanesTerminateWithinReach)
{
    FrontRecorder recorder;
    G::CPlaneLimitedWaveFront front(-100.0f, kRadius, kStep, &recorder);
    Node node;
    node.point = {0, 0, 1.5f * kStep};
    EXPECT_FALSE(front.IsTerminationNode(&node)); // no planes
    front.AddPlane(CPlane3<float>({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(front.IsTerminationNode(&node));
    node.point.z = 0.29f;
    EXPECT_TRUE(front.IsTerminationNode(&node));
}

TEST(DezidaLimitedWaveFront, PolygonWindingAndHeightLimit)
{
    FrontRecorder recorder;
    G::SLimitingPolygon outline;
    for (auto [x, y] : {std::pair{0.f, 0.f}, {4.f, 0.f}, {4.f, 1.f}, {2.f, 1.f}, {2.f, 3.f}, {0.f, 3.f}})
        outline.pairs.AddElement({x, y});
    outline.maxX = 4;
    outline.maxY = 3;
    G::CPolygonLimitedWaveFront plain(1.0f, kRadius, kStep, false, false, &recorder);
    plain.SetPolygon(outline);
    struct Case {
        float x, y;
        bool terminated;
    };
    // (3, 1) lies on a horizontal edge: that edge and the two touching it do not count.
    for (Case c : {Case{1, 1, false}, Case{3, 1, false}, Case{3, 2, true}, Case{5, 1, true}, Case{-0.1f, 1, true}}) {
        Node node;
        node.point = {c.x, c.y, 0};
        EXPECT_EQ(plain.IsTerminationNode(&node), c.terminated) << c.x << "," << c.y;
    }
    G::CPolygonLimitedWaveFront limited(1.0f, kRadius, kStep, true, false, &recorder);
    limited.SetPolygon(outline);
    Node outside;
    outside.point = {5, 1, 1.0f};
    EXPECT_FALSE(limited.IsTerminationNode(&outside));
    outside.point.z = 0.99f;
    EXPECT_TRUE(limited.IsTerminationNode(&outside));
    // The stylus offset tests the node moved by R along its horizontal normal.
    G::CPolygonLimitedWaveFront offset(1.0f, kRadius, kStep, false, true, &recorder);
    offset.SetPolygon(outline);
    Node edge;
    edge.point = {0.3f, 2, 0};
    edge.normal = {-1, 0, 0};
    EXPECT_TRUE(offset.IsTerminationNode(&edge));
}

} // namespace
} // namespace wave_front_test
