// Stitching of two triangulations: result codes and what each leaves behind, union, intersection
// and split of two crossing closed cylinders, region choice, segment handles and hole closing.
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/mesh_digest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace VUZ {
struct CStitchingTestAccess {
    static ESurfaceType RegionType(CStitching& s, CTriangulation& region) { return s.GetRegionType(region); }
    static int Segments(const CStitching& s) { return s.m_numSegments; }
    static double GridCell(const CStitching& s) { return s.m_gridCell; }
    static bool HoldsWork(const CStitching& s)
    {
        return s.m_first || s.m_second || !s.m_segmentLists.empty() || !(s.m_boxMin == CPoint3f(0.0f)) ||
               !(s.m_boxMax == CPoint3f(0.0f));
    }
};
} // namespace VUZ

using namespace VUZ;
using namespace tri_test;
using Access = CStitchingTestAccess;

namespace {

constexpr float kRadiusA = 1.0f;
constexpr float kRadiusB = 0.6f;
constexpr float kOffY = 0.013f, kOffZ = 0.021f;

// A along z over [-2, 2]; B along x over [-2, 2], slightly off the axes so that no vertex lies on
// the other surface. B crosses A completely: two intersection loops.
void CylinderA(CTriangulation& t) { t.Create.Cylinder(P(0.0f, 0.0f, -2.0f), P(0.0f, 0.0f, 2.0f), kRadiusA, 0.25f); }
void CylinderB(CTriangulation& t) { t.Create.Cylinder(P(-2.0f, kOffY, kOffZ), P(2.0f, kOffY, kOffZ), kRadiusB, 0.2f); }

// Where the generated caps lie (their planes, measured from the meshes). The generator bevels the
// rims, so the depth tests take each cylinder shortened by half a unit at either end: the crossing
// lies well inside that.
double gCapA = 2.0, gCapB = 2.0;

// Depth of a point inside each cylinder (negative outside).
double DepthInA(const CPoint3f& p) { return std::fmin(kRadiusA - std::hypot(p.x, p.y), gCapA - 0.5 - std::fabs(p.z)); }
double DepthInB(const CPoint3f& p)
{
    return std::fmin(kRadiusB - std::hypot(p.y - kOffY, p.z - kOffZ), gCapB - 0.5 - std::fabs(p.x));
}

double Volume(const CTriangulation& t)
{
    double v = 0.0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& x = t.get_Tris(i);
        const CPoint3f &a = *x.get_pt1(), &b = *x.get_pt2(), &c = *x.get_pt3();
        v += (static_cast<double>(a.x) * (static_cast<double>(b.y) * c.z - static_cast<double>(b.z) * c.y) +
              static_cast<double>(a.y) * (static_cast<double>(b.z) * c.x - static_cast<double>(b.x) * c.z) +
              static_cast<double>(a.z) * (static_cast<double>(b.x) * c.y - static_cast<double>(b.y) * c.x)) /
             6.0;
    }
    return v;
}

int CountType(const CTriangulation& t, int type)
{
    int n = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        n += t.get_Tris(i).get_type() == type ? 1 : 0;
    return n;
}

bool AllVisible(const CTriangulation& t)
{
    for (int i = 0; i < t.GetNumTris(); ++i)
        if (!t.get_Tris(i).GetTriShow().m_bShow)
            return false;
    return true;
}

int Regions(CTriangulation& t)
{
    CZPK_ObjectList<CTriangulation> list(1);
    t.Segment.ConnectedRegionsPointConnectivity(&list);
    return list.Count();
}

CPoint3f Centre(const CTriangle& x)
{
    const CPoint3f &a = *x.get_pt1(), &b = *x.get_pt2(), &c = *x.get_pt3();
    return P((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f, (a.z + b.z + c.z) / 3.0f);
}

// The largest depth of a triangle centre (join triangles left out) inside the given cylinder.
double DeepestCentre(const CTriangulation& t, double (*depth)(const CPoint3f&))
{
    double worst = -1e9;
    for (int i = 0; i < t.GetNumTris(); ++i)
        if (t.get_Tris(i).get_type() != 7)
            worst = std::fmax(worst, depth(Centre(t.get_Tris(i))));
    return worst;
}

struct Crossing : ::testing::Test {
    Work a, b;
    vuz_test::OutputCapture capture;
    void SetUp() override
    {
        CylinderA(a);
        CylinderB(b);
        gCapA = gCapB = 0.0;
        for (int i = 0; i < a.GetNumPts(); ++i)
            gCapA = std::fmax(gCapA, std::fabs(a.get_Pts(i).z));
        for (int i = 0; i < b.GetNumPts(); ++i)
            gCapB = std::fmax(gCapB, std::fabs(b.get_Pts(i).x));
    }
};

TEST_F(Crossing, UnionIsOneClosedVisibleMeshWithTypedJoins)
{
    CStitching s;
    s.SetIgnoreTriStatus(1);
    s.SetTerminateTriStatus(5);
    Work out;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 3, 20), STITCH_OK);
    EXPECT_FALSE(Access::HoldsWork(s));
    EXPECT_EQ(out.Analyse.ComputeNumberOfOpenEdges(), 0);
    EXPECT_GT(CountType(out, 7), 0);
    EXPECT_TRUE(AllVisible(out));
    EXPECT_EQ(Regions(out), 1);
    // Nothing kept lies deep inside the other model; the smoothed join zone sinks a little.
    EXPECT_LT(DeepestCentre(out, DepthInA), 0.2);
    EXPECT_LT(DeepestCentre(out, DepthInB), 0.2);
}

TEST_F(Crossing, UnionAndIntersectionAddUpToBothVolumes)
{
    CStitching s;
    Work uni, inter;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &uni, true, 0, 0), STITCH_OK);
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_INTERNAL, &inter, true, 0, 0), STITCH_OK);
    EXPECT_EQ(uni.Analyse.ComputeNumberOfOpenEdges(), 0);
    EXPECT_EQ(inter.Analyse.ComputeNumberOfOpenEdges(), 0);
    const double va = Volume(a), vb = Volume(b), vu = Volume(uni), vi = Volume(inter);
    EXPECT_GT(vi, 0.0);
    EXPECT_LT(vi, vb);
    EXPECT_GT(vu, va);
    EXPECT_NEAR(vu + vi, va + vb, 0.03 * (va + vb));
    // Unsmoothed, every piece kept from a model lies outside the other one.
    EXPECT_LT(DeepestCentre(uni, DepthInA), 0.03);
    EXPECT_LT(DeepestCentre(uni, DepthInB), 0.03);
    // The intersection is the part of B inside A: its points lie within both.
    for (int i = 0; i < inter.GetNumPts(); ++i) {
        EXPECT_GT(DepthInA(inter.get_Pts(i)), -0.05);
        EXPECT_GT(DepthInB(inter.get_Pts(i)), -0.05);
    }
}

TEST_F(Crossing, TrueSplitKeepsTheFirstModelsOutsideAndLeavesItsHolesOpen)
{
    CStitching s;
    Work out;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_FIRST_EXTERNAL, &out, true, 0, 0), STITCH_OK);
    EXPECT_GT(out.Analyse.ComputeNumberOfOpenEdges(), 0);
    EXPECT_GT(CountType(out, 7), 0);
    EXPECT_LT(DeepestCentre(out, DepthInB), 0.05);
    // Nothing of B: every point not on a join band is on A's wall or caps.
    for (int i = 0; i < out.GetNumTris(); ++i) {
        const CTriangle& x = out.get_Tris(i);
        if (x.get_type() == 7)
            continue;
        EXPECT_LT(DepthInA(Centre(x)), 0.02) << i;
    }
    // The same split's inside part is the piece of A's wall within B.
    Work inside;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_FIRST_INTERNAL, &inside, true, 0, 0), STITCH_OK);
    EXPECT_GT(inside.GetNumTris(), 0);
    EXPECT_GT(DeepestCentre(inside, DepthInB), 0.0);
}

TEST_F(Crossing, EachIntersectingPairGivesOneSegmentHoweverManyCellsItShares)
{
    // Brute force over every pair of the two models.
    int pairs = 0;
    for (int i = 0; i < a.GetNumTris(); ++i)
        for (int j = 0; j < b.GetNumTris(); ++j) {
            CPoint3f p, q;
            pairs += CIntersect::TriangleToTriangle(a.get_Tris(i), b.get_Tris(j), &p, &q, false) ? 1 : 0;
        }
    ASSERT_GT(pairs, 0);
    CStitching s;
    Work out;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, false, 0, 0), STITCH_OK);
    EXPECT_EQ(Access::Segments(s), pairs);

    // Two large crossing triangles share many cells of the 0.1 grid but meet once.
    Work t, u;
    Build(t, Mesh{{P(-1, -1, 0), P(1, -1, 0), P(0, 1, 0)}, {{0, 1, 2}}});
    Build(u, Mesh{{P(0.1f, 0, -1), P(0.1f, 0.3f, 1), P(0.1f, -0.3f, 1)}, {{0, 1, 2}}});
    Work out2;
    EXPECT_EQ(s.StitchTriangulations(t, u, STITCH_EXTERNAL, &out2, false, 0, 0), STITCH_OPEN_EDGE_OR_TERMINATE);
    EXPECT_EQ(Access::Segments(s), 1);
}

// A model of a metre in millimetres would ask the 0.1 grid for billions of cells: the grid's cell
// grows with the box, and the same pairs meet, so the stitch a thousand times larger is the same.
TEST_F(Crossing, AModelAThousandTimesLargerStitchesTheSame)
{
    CStitching s;
    Work small;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &small, false, 0, 0), STITCH_OK);
    const int segments = Access::Segments(s);
    for (Work* m : {&a, &b}) {
        for (int i = 0; i < m->GetNumPts(); ++i)
            m->set_Pts(i, m->get_Pts(i) * 1000.0f);
        m->Cache.SetModified();
    }
    Work large;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &large, false, 0, 0), STITCH_OK);
    EXPECT_EQ(Access::Segments(s), segments);
    EXPECT_EQ(large.GetNumTris(), small.GetNumTris());
    EXPECT_NEAR(Volume(large), Volume(small) * 1e9, 1e-3 * Volume(small) * 1e9);
}

// In metres every triangle of both models would share one cell of the set size, and every pair
// of them would be tested: the cell follows the triangles' size, and the stitch is the same.
TEST_F(Crossing, AModelInMetresStitchesTheSameOnCellsOfItsOwnSize)
{
    CStitching s;
    Work mm;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &mm, false, 0, 0), STITCH_OK);
    const int segments = Access::Segments(s);
    for (Work* m : {&a, &b}) {
        for (int i = 0; i < m->GetNumPts(); ++i)
            m->set_Pts(i, m->get_Pts(i) * 0.001f);
        m->Cache.SetModified();
    }
    Work metres;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &metres, false, 0, 0), STITCH_OK);
    // Rounding in the smaller numbers may make a crossing pair meet at one point less.
    EXPECT_NEAR(Access::Segments(s), segments, 2);
    EXPECT_NEAR(Volume(metres), Volume(mm) * 1e-9, 1e-3 * Volume(mm) * 1e-9);
    EXPECT_EQ(metres.Analyse.ComputeNumberOfOpenEdges(), 0);
    // The cylinders' sides are about 0.2 mm long, so a cell of about two of them.
    EXPECT_LT(Access::GridCell(s), 0.001);
}

TEST_F(Crossing, IgnoredTrianglesAreNeverCut)
{
    b.Modify.SetAllTypes(1);
    CStitching s;
    s.SetIgnoreTriStatus(1);
    Work out;
    // Nothing is cut, so neither model has a region marked inside or outside.
    const auto t = vuz_test::Catch([&] { s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 0, 0); });
    EXPECT_TRUE(t.thrown);
    EXPECT_TRUE(t.Says("Error with new stitching algorithm. An exception will be thrown so the models can be "
                       "exported."));
    EXPECT_EQ(Access::Segments(s), 0);
    EXPECT_FALSE(Access::HoldsWork(s));
    EXPECT_EQ(out.GetNumTris(), 0);
    // Without the setting the same models are cut.
    CStitching plain;
    EXPECT_EQ(plain.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_OK);
    EXPECT_GT(Access::Segments(plain), 0);
}

TEST_F(Crossing, StaleExtraPointFieldsStitchLikeACleanCopy)
{
    Work stale;
    stale.Copy(a);
    stale.AllocPtx();
    for (int i = 0; i < stale.GetNumPts(); ++i) {
        stale.get_Ptx(i).i2 = 1;
        stale.get_Ptx(i).i4 = 1000 + i;
    }
    CStitching s;
    Work clean, dirty;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &clean, true, 3, 5), STITCH_OK);
    ASSERT_EQ(s.StitchTriangulations(stale, b, STITCH_EXTERNAL, &dirty, true, 3, 5), STITCH_OK);
    ASSERT_EQ(clean.GetNumPts(), dirty.GetNumPts());
    ASSERT_EQ(clean.GetNumTris(), dirty.GetNumTris());
    for (int i = 0; i < clean.GetNumPts(); ++i)
        EXPECT_TRUE(clean.get_Pts(i) == dirty.get_Pts(i)) << i;
    for (int i = 0; i < clean.GetNumTris(); ++i)
        EXPECT_EQ(Corners(clean, i), Corners(dirty, i)) << i;
    for (const CTriangulation* t : {&clean, &dirty}) {
        if (!t->get_Ptx())
            continue;
        for (int i = 0; i < t->GetNumPts(); ++i)
            EXPECT_EQ(t->get_Ptx(i).i4, 0) << i;
    }
}

// Models given up to the stitch serve as its working copies: every type gives the mesh that copies
// give, bit for bit, and the models are freed whatever the result.
TEST_F(Crossing, GivenUpModelsStitchLikeCopiedOnes)
{
    const auto givenUp = [](const CTriangulation& m) {
        auto t = std::make_unique<CTriangulation>(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        t->Copy(m);
        return t;
    };
    for (int type = STITCH_INTERNAL; type <= STITCH_SECOND_INTERNAL + 1; ++type) {
        CStitching s;
        s.SetTerminateTriStatus(5);
        Work copied, owned;
        // The output's own blocks are the only ones a stitch leaves behind.
        const int before = MemoryTracker.GetLiveCount();
        const EStitchingResult expected = s.StitchTriangulations(a, b, static_cast<EStitchType>(type), &copied, true, 3,
                                                                 5);
        const int outputBlocks = MemoryTracker.GetLiveCount() - before;
        const int live = MemoryTracker.GetLiveCount() + outputBlocks;
        auto first = givenUp(a), second = givenUp(b);
        EXPECT_EQ(s.StitchTriangulations(std::move(first), std::move(second), static_cast<EStitchType>(type), &owned,
                                         true, 3, 5),
                  expected)
            << type;
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live) << type;
        EXPECT_FALSE(Access::HoldsWork(s)) << type;
        EXPECT_EQ(vuz_test::TriangulationDigest(owned), vuz_test::TriangulationDigest(copied)) << type;
    }
    CStitching s;
    Work out;
    for (const bool firstMissing : {true, false}) {
        const int live = MemoryTracker.GetLiveCount();
        auto other = givenUp(a);
        const auto t = vuz_test::Catch([&] {
            if (firstMissing)
                s.StitchTriangulations(nullptr, std::move(other), STITCH_EXTERNAL, &out, true, 0, 0);
            else
                s.StitchTriangulations(std::move(other), nullptr, STITCH_EXTERNAL, &out, true, 0, 0);
        });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
        EXPECT_EQ(t.Param(), firstMissing ? "first" : "second");
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
    }
    EXPECT_EQ(out.GetNumTris(), 0);
}

TEST_F(Crossing, TerminateTypeAndOpenRimStopTheStitch)
{
    CStitching s;
    s.SetTerminateTriStatus(5);
    Work out;
    Work typed;
    typed.Copy(a);
    typed.Modify.SetAllTypes(5);
    EXPECT_EQ(s.StitchTriangulations(typed, b, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_OPEN_EDGE_OR_TERMINATE);
    // A sheet whose rim runs through A's wall.
    Work sheet;
    Mesh g = Grid(12, 4);
    for (CPoint3f& p : g.pts)
        p = P(p.x * 0.25f, p.y * 0.25f - 0.5f, 0.31f);
    Build(sheet, g);
    EXPECT_EQ(s.StitchTriangulations(a, sheet, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_OPEN_EDGE_OR_TERMINATE);
    EXPECT_EQ(out.GetNumTris(), 0);
    // Without the terminate type the typed model stitches.
    CStitching plain;
    EXPECT_EQ(plain.StitchTriangulations(typed, b, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_OK);
}

// Every early result leaves the output as it was and no working entity or block behind.
TEST_F(Crossing, EarlyResultsChangeNothing)
{
    Work empty, far;
    CylinderB(far);
    far.Modify.Translate(20.0, 0.0, 0.0);
    Work typed;
    typed.Copy(a);
    typed.Modify.SetAllTypes(5);
    struct Case {
        const char* name;
        const CTriangulation* first;
        const CTriangulation* second;
        int type;
        EStitchingResult result;
    } cases[] = {
        {"type 6 with an empty model", &empty, &b, 6, STITCH_BAD_TYPE},
        {"type 6", &a, &b, 6, STITCH_BAD_TYPE},
        {"negative type", &a, &b, -1, STITCH_BAD_TYPE},
        {"empty first", &empty, &b, 1, STITCH_EMPTY_MODEL},
        {"empty second", &a, &empty, 0, STITCH_EMPTY_MODEL},
        {"apart", &a, &far, 1, STITCH_NO_OVERLAP},
        {"terminate", &typed, &b, 1, STITCH_OPEN_EDGE_OR_TERMINATE},
    };
    for (const Case& c : cases) {
        CStitching s;
        s.SetTerminateTriStatus(5);
        Work out;
        Build(out, Tetra());
        const int live = MemoryTracker.GetLiveCount();
        EXPECT_EQ(s.StitchTriangulations(*c.first, *c.second, static_cast<EStitchType>(c.type), &out, true, 3, 20),
                  c.result)
            << c.name;
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live) << c.name;
        EXPECT_FALSE(Access::HoldsWork(s)) << c.name;
        EXPECT_EQ(out.GetNumPts(), 4) << c.name;
        EXPECT_EQ(out.GetNumTris(), 4) << c.name;
    }
    CStitching s;
    const int live = MemoryTracker.GetLiveCount();
    const auto t = vuz_test::Catch([&] { s.StitchTriangulations(a, b, STITCH_EXTERNAL, nullptr, true, 0, 0); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "output");
    EXPECT_EQ(MemoryTracker.GetLiveCount(), live);
}

// A model's box covers its flagged triangles only, so the first overlap pass sees the flags the
// caller left.
TEST_F(Crossing, TheFirstOverlapPassStartsFromTheCallersFlags)
{
    for (int i = 0; i < b.GetNumTris(); ++i) {
        CTriangle& x = b.get_Tris(i);
        x.set_flag(Centre(x).x > 1.5f);
    }
    b.Cache.OnTrisModify();
    CStitching s;
    Work out;
    EXPECT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_NO_OVERLAP);
    EXPECT_EQ(out.GetNumTris(), 0);
    b.Modify.SetAllFlags(true);
    EXPECT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_OK);
}

TEST_F(Crossing, ThePhasesAreTimedOnTheOutputChannel)
{
    CStitching s;
    Work out;
    capture.Clear();
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_OK);
    const char* labels[] = {"Time to find overlap region: ",           "Time to adjust overlap region: ",
                            "Time to populate overlap grid: ",         "Time to reset all triangle flags: ",
                            "Time to calculate all intersections: ",   "Time to tidy up: ",
                            "Time to check for termination tris: ",    "->Time to extract flagged tris: ",
                            "->Time to find required regions: ",       "Time to create surfaces: ",
                            "Time to rebuild connectivity: ",          "Time to close holes in triangulation: ",
                            "Time to smooth holes in triangulation: ", "Total Time: "};
    std::size_t from = 0;
    for (const char* label : labels) {
        const std::string head = std::string(label) + " ";
        std::size_t i = from;
        while (i < capture.shown.size() && capture.shown[i].rfind(head, 0) != 0)
            ++i;
        ASSERT_LT(i, capture.shown.size()) << label;
        EXPECT_NE(capture.shown[i].find(" seconds"), std::string::npos);
        from = i + 1;
    }
}

TEST(StitchRegions, MajorityDecidesTiesCountAsExternal)
{
    struct Case {
        int internal, external;
        ESurfaceType kind;
        bool warns;
    } cases[] = {
        {2, 2, SURFACE_EXTERNAL, true},  {3, 1, SURFACE_INTERNAL, true}, {0, 4, SURFACE_EXTERNAL, false},
        {4, 0, SURFACE_INTERNAL, false}, {1, 3, SURFACE_EXTERNAL, true}, {0, 0, SURFACE_UNDETERMINED, false},
    };
    for (const Case& c : cases) {
        Work region;
        Build(region, Cube());
        int t = 0;
        for (int k = 0; k < c.internal; ++k)
            region.get_Tris(t++).GetTriEx().m_label = 1;
        for (int k = 0; k < c.external; ++k)
            region.get_Tris(t++).GetTriEx().m_label = 2;
        vuz_test::OutputCapture capture;
        CStitching s;
        EXPECT_EQ(Access::RegionType(s, region), c.kind) << c.internal << "/" << c.external;
        if (c.warns) {
            ASSERT_EQ(capture.warnings.size(), 1u);
            EXPECT_EQ(capture.warnings[0], std::to_string(c.internal) + " triangles were marked internal, " +
                                               std::to_string(c.external) + " were marked external");
        } else {
            EXPECT_TRUE(capture.warnings.empty());
        }
    }
    Work none;
    CStitching s;
    EXPECT_EQ(Access::RegionType(s, none), SURFACE_UNDETERMINED);
}

// The cube with the triangles listed removed, relinked.
void CubeWithout(CTriangulation& t, std::vector<int> drop)
{
    Mesh m = Cube();
    for (auto it = drop.rbegin(); it != drop.rend(); ++it)
        m.tris.erase(m.tris.begin() + *it);
    Build(t, m);
}

TEST(StitchHoles, ThreeSidesGetOneTriangleMoreAFanAroundTheirMean)
{
    CStitching s;
    {
        Work t;
        CubeWithout(t, {0});
        s.CloseHolesInTriangulation(&t);
        EXPECT_EQ(t.GetNumPts(), 8);
        EXPECT_EQ(t.GetNumTris(), 12);
        EXPECT_EQ(t.Analyse.ComputeNumberOfOpenEdges(), 0);
        EXPECT_NEAR(Volume(t), 1.0, 1e-6);
    }
    {
        // Both triangles of the z = 0 face: a square hole.
        Work t;
        CubeWithout(t, {0, 1});
        s.CloseHolesInTriangulation(&t);
        EXPECT_EQ(t.GetNumPts(), 9);
        EXPECT_EQ(t.GetNumTris(), 14);
        EXPECT_TRUE(Near(t.get_Pts(8), P(0.5f, 0.5f, 0.0f)));
        EXPECT_EQ(t.Analyse.ComputeNumberOfOpenEdges(), 0);
        EXPECT_NEAR(std::fabs(Volume(t)), 1.0, 1e-6);
        EXPECT_EQ(Regions(t), 1);
    }
    {
        // Sides of edge triangles are not holes to close.
        Work t;
        CubeWithout(t, {0, 1});
        t.Modify.MarkEdgeTriangles();
        s.CloseHolesInTriangulation(&t);
        EXPECT_EQ(t.GetNumTris(), 10);
    }
    const auto t = vuz_test::Catch([&] { s.CloseHolesInTriangulation(nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "tri");
}

TEST(StitchHoles, HolesCloseOnlyForUnionAndIntersectionWithTheFlagSet)
{
    Work a, b;
    CylinderA(a);
    CylinderB(b);
    CStitching closing, open;
    open.SetCloseHoles(false);
    Work withHoles, closed;
    ASSERT_EQ(closing.StitchTriangulations(a, b, STITCH_EXTERNAL, &closed, true, 0, 0), STITCH_OK);
    ASSERT_EQ(open.StitchTriangulations(a, b, STITCH_EXTERNAL, &withHoles, true, 0, 0), STITCH_OK);
    EXPECT_EQ(closed.Analyse.ComputeNumberOfOpenEdges(), 0);
    // The setting survives the stitch and a Reset.
    open.Reset();
    Work again;
    ASSERT_EQ(open.StitchTriangulations(a, b, STITCH_EXTERNAL, &again, true, 0, 0), STITCH_OK);
    EXPECT_EQ(again.GetNumTris(), withHoles.GetNumTris());
}

} // namespace

namespace {

// Two unit cubes sharing only their corner (1, 1, 1), and two small octahedra, each piercing one
// triangle at that corner: both holes pass through the shared point.
void BowTie(CTriangulation& cubes, CTriangulation& pins)
{
    Mesh m = Cube();
    const int n = static_cast<int>(m.pts.size());
    int shared = -1;
    for (int i = 0; i < n; ++i)
        if (m.pts[i] == P(1, 1, 1))
            shared = i;
    std::vector<int> id(n);
    for (int i = 0; i < n; ++i) {
        if (m.pts[i] == P(0, 0, 0)) {
            id[i] = shared;
            continue;
        }
        id[i] = static_cast<int>(m.pts.size());
        m.pts.push_back(m.pts[i] + P(1, 1, 1));
    }
    const std::size_t tris = m.tris.size();
    for (std::size_t t = 0; t < tris; ++t)
        m.tris.push_back({id[m.tris[t][0]], id[m.tris[t][1]], id[m.tris[t][2]]});
    Build(cubes, m);
    Mesh o;
    for (const CPoint3f& c : {P(1.013f, 0.75f, 0.8f), P(1.2f, 1.25f, 1.011f)}) {
        Mesh e = Octahedron(0.05f);
        const int base = static_cast<int>(o.pts.size());
        for (const CPoint3f& p : e.pts)
            o.pts.push_back(p + c);
        for (const Tri& t : e.tris)
            o.tris.push_back({t[0] + base, t[1] + base, t[2] + base});
    }
    Build(pins, o);
}

TEST(StitchJoins, APointOnTwoCutLoopsStopsTheStitch)
{
    Work cubes, pins;
    BowTie(cubes, pins);
    vuz_test::OutputCapture capture;
    // The cubes lie outside the pins, so these types keep them and walk their cut loops.
    for (const EStitchType type : {STITCH_EXTERNAL, STITCH_FIRST_EXTERNAL}) {
        CStitching s;
        Work out;
        Build(out, Tetra());
        const int live = MemoryTracker.GetLiveCount();
        EXPECT_EQ(s.StitchTriangulations(cubes, pins, type, &out, false, 0, 0), STITCH_POINT_MET_TWICE) << type;
        EXPECT_EQ(MemoryTracker.GetLiveCount(), live) << type;
        EXPECT_FALSE(Access::HoldsWork(s)) << type;
        EXPECT_EQ(out.GetNumPts(), 4) << type;
        EXPECT_EQ(out.GetNumTris(), 4) << type;
    }
}

} // namespace

namespace {

// The unit cube of n by n squares a face, scaled, turned about x then y and moved.
void TurnedCube(Work& t, int n, float scale, double ax, double ay, CPoint3f at)
{
    Build(t, Cube(n));
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f p = t.get_Pts(i) * scale;
        const double y = p.y * std::cos(ax) - p.z * std::sin(ax), z = p.y * std::sin(ax) + p.z * std::cos(ax);
        const double x = p.x * std::cos(ay) + z * std::sin(ay), z2 = -p.x * std::sin(ay) + z * std::cos(ay);
        t.set_Pts(i, P(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z2)) + at);
    }
    t.Cache.SetModified();
}

} // namespace

// Faces of both models in one plane give cut curves the join cannot follow: the join surfaces lap
// over one another. The stitch says so and gives nothing.
TEST(StitchSoundness, FacesInOnePlaneAreRefusedInWordsAndTheOutputStays)
{
    Work a, b;
    Build(a, Cube(2));
    Build(b, Cube(2));
    b.Modify.Translate(0.3, 0.0, 0.0);
    for (const EStitchType type : {STITCH_EXTERNAL}) {
        vuz_test::OutputCapture capture;
        CStitching s;
        Work out;
        Build(out, Tetra());
        EXPECT_EQ(s.StitchTriangulations(a, b, type, &out, true, 0, 0), STITCH_UNSOUND) << type;
        EXPECT_FALSE(Access::HoldsWork(s));
        EXPECT_EQ(out.GetNumPts(), 4);
        EXPECT_EQ(out.GetNumTris(), 4);
        ASSERT_FALSE(capture.warnings.empty());
        EXPECT_NE(capture.warnings.back().find("the meshes were not stitched"), std::string::npos)
            << capture.warnings.back();
    }
    // Turned off the axes, the same cubes stitch into one sound closed mesh.
    TurnedCube(a, 2, 1.0f, 0.3, 0.2, P(0, 0, 0));
    TurnedCube(b, 2, 1.0f, 0.3, 0.2, P(0.3f, 0.11f, 0.07f));
    CStitching s;
    Work out;
    ASSERT_EQ(s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 0, 0), STITCH_OK);
    EXPECT_TRUE(SurfaceFaultsOf(out, false).None());
    EXPECT_EQ(out.Analyse.ComputeNumberOfOpenEdges(), 0);
}

// Faces that each reach across the whole box ask, at the set cell, for millions of cells each; the
// cell grows until the grid holds a bounded number of entries.
TEST(StitchGrid, LargeFacesEnterABoundedGrid)
{
    Work a, b;
    TurnedCube(a, 1, 60.0f, 0.5, 0.4, P(0, 0, 0));
    TurnedCube(b, 1, 60.0f, 0.5, 0.4, P(17.0f, 9.0f, 5.0f));
    CStitching s;
    Work out;
    const EStitchingResult r = s.StitchTriangulations(a, b, STITCH_EXTERNAL, &out, true, 0, 0);
    EXPECT_TRUE(r == STITCH_OK || r == STITCH_UNSOUND) << r;
    // The cells each face's box reaches, with one to spare on every side, far fewer than the over
    // 7 million of the cell that only bounds the grid's own cells (about 0.75).
    const double cell = Access::GridCell(s);
    double entries = 0;
    for (const Work* m : {&a, &b})
        for (int t = 0; t < m->GetNumTris(); ++t) {
            const CTriangle& x = m->get_Tris(t);
            double reach = 1;
            for (int k = 0; k < 3; ++k) {
                const float v[3] = {x.get_pt1()->v(k), x.get_pt2()->v(k), x.get_pt3()->v(k)};
                reach *= (std::fmax(v[0], std::fmax(v[1], v[2])) - std::fmin(v[0], std::fmin(v[1], v[2]))) / cell + 2;
            }
            entries += reach;
        }
    EXPECT_LT(entries, 1e5);
}
