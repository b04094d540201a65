// The facts behind the point-set extraction tests: boxes, sections, every n-th point or scan,
// extremes, subsets, random points, closest points, fitted shapes and scans along an axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_extraction_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

} // namespace

// The plain box is compared corner by corner with the extent of the set. The oriented box has no
// such simple expectation, so its edges are used as a coordinate frame in which every point of the
// cone must fall between 0 and 1.
TEST(PointSetExtractionFacts, BoxCornersAreTheExtentOfTheCone)
{
    Session s;
    MemberRun run(s, "ExtractBoundingBoxPts_000");
    CPointSet* points = run.Need<CPointSet>("Points");
    CPointSet* box = run.Need<CPointSet>("BoundingBoxPoints");
    const CPoint3f lo = points->GetMin(), hi = points->GetMax();
    const auto corners = Points(box);
    ASSERT_EQ(corners.size(), 8u);
    EXPECT_EQ(corners.front(), lo);
    // The three bits of k choose the low or high value for x, y and z. For k = 5, binary 101, the
    // corner is (hi.x, lo.y, hi.z). Only the first corner's place in the list is fixed; the others
    // may come in any order.
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(Contains(corners, CPoint3f(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z))) << k;
    EXPECT_TRUE(Contains(corners, hi));
    EXPECT_EQ(Digest(box), refs::kExtractBoundingBoxPts_000);

    // The oriented box of the turned cone holds every point of it.
    MemberRun turned(s, "ExtractOrientedBoundingBoxPts_000");
    CPointSet* cone = turned.Need<CPointSet>("Points");
    CPointSet* obb = turned.Need<CPointSet>("OrientedBoundingBoxPts");
    const auto c = Points(obb);
    ASSERT_EQ(c.size(), 8u);
    // This relies on the corner order of the oriented box: entries 1, 2 and 4 must be the
    // neighbours of entry 0 along its three edges. Taking entry 3, for example, would give a
    // diagonal if the order follows the same bit pattern.
    const CPoint3f o = c[0], s1 = Minus(c[1], o), s2 = Minus(c[2], o), s3 = Minus(c[4], o);
    for (const CPoint3f& e : {s1, s2, s3}) {
        const double len2 = Dot(e, e);
        // A flat box would have an edge of length zero, and the division below would be
        // meaningless.
        ASSERT_GT(len2, 0.0);
        for (const CPoint3f& p : Points(cone)) {
            // The projection onto the edge as a fraction of its length: 0 at the corner o, 1 at
            // the opposite face. With an edge of length 2 and a point 1 along it, the dot product
            // is 2, len2 is 4 and t is 0.5.
            const double t = Dot(Minus(p, o), e) / len2;
            EXPECT_GE(t, -1e-4);
            EXPECT_LE(t, 1 + 1e-4);
        }
    }
    // The tolerance is scaled by both edge lengths, so it limits the cosine of the angle to 1e-4
    // whatever the size of the box.
    EXPECT_NEAR(Dot(s1, s2), 0.0, 1e-4 * std::sqrt(Dot(s1, s1) * Dot(s2, s2)));
    EXPECT_EQ(Digest(obb), refs::kExtractOrientedBoundingBoxPts_000);
}

// Every expectation is picked by index from a grid built here with the same helper, so points are
// compared exactly and in order, without tolerances.
TEST(PointSetExtractionFacts, SamplesOfTheGridKeepTheirPoints)
{
    Session s;
    std::string nth[2];
    int k = 0;
    for (const char* member : {"ExtractEveryNth_000", "ExtractEveryNth_001"}) {
        MemberRun run(s, member);
        // The first member leaves its result in a set of its own; for the second, the input set
        // itself must hold the reduced points. Both are held to the same list and, after the loop,
        // to the same digest.
        CPointSet* e = run.Need<CPointSet>(k == 0 ? "ExtractedPoints" : "InputPoints");
        auto grid = WorkingSet();
        CTestingSupport::Pts_CreateGrid(grid.get(), 9, 9, 0.1f, 0.1f, true);
        std::vector<CPoint3f> want;
        // Points 0, 3 and 6 of each of the 9 sections give 27. As 3 divides the section length of
        // 9, counting through all 81 points without a restart at each section would pick the same
        // ones.
        for (int sec = 0; sec < 9; ++sec)
            for (int i = 0; i < 9; i += 3)
                want.push_back(grid->GetSection(sec).get_Pts(i));
        EXPECT_EQ(e->GetNumSec(), 1) << member;
        EXPECT_EQ(Points(e), want) << member;
        EXPECT_EQ(want.size(), 27u);
        nth[k++] = Digest(e);
    }
    EXPECT_EQ(nth[0], nth[1]);
    EXPECT_EQ(nth[0], refs::kExtractEveryNth);

    auto grid = WorkingSet();
    CTestingSupport::Pts_CreateGrid(grid.get(), 9, 9, 0.1f, 0.1f, true);
    MemberRun scans(s, "ExtractEveryNthScan_000");
    CPointSet* e = scans.Need<CPointSet>("ExtractedPoints");
    ASSERT_EQ(e->GetNumSec(), 3);
    // Extracted scans 0, 1 and 2 are scans 0, 3 and 6 of the grid, each with all its points.
    for (int sec = 0; sec < 3; ++sec)
        EXPECT_EQ(SectionPoints(e, sec), SectionPoints(grid.get(), 3 * sec)) << sec;
    EXPECT_EQ(Digest(e), refs::kExtractEveryNthScan_000);

    MemberRun subset(s, "ExtractSubset_000");
    CPointSet* sub = subset.Need<CPointSet>("SubsetPoints");
    ASSERT_EQ(sub->GetNumSec(), 9 / 3);
    // The step of 3 applies in both directions here: point 2 of subset section 1 is point 6 of
    // grid section 3.
    for (int sec = 0; sec < 3; ++sec) {
        const auto pts = SectionPoints(sub, sec);
        ASSERT_EQ(pts.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pts[i], grid->GetSection(3 * sec).get_Pts(3 * i));
    }
    EXPECT_EQ(Digest(sub), refs::kExtractSubset_000);

    MemberRun ends(s, "ExtractScanStartAndEnd_000");
    CPointSet* se = ends.Need<CPointSet>("ExtractedPoints");
    auto small = WorkingSet();
    CTestingSupport::Pts_CreateGrid(small.get(), 5, 5, 0.1f, 0.1f, true);
    // All five starts come first and then all five ends, not start and end in pairs. The vectors
    // are compared in order, so the two loops cannot be merged.
    std::vector<CPoint3f> want;
    for (int sec = 0; sec < 5; ++sec)
        want.push_back(small->GetSection(sec).get_Pts(0));
    for (int sec = 0; sec < 5; ++sec)
        want.push_back(small->GetSection(sec).get_Pts(4));
    EXPECT_EQ(Points(se), want);
    EXPECT_EQ(Digest(se), refs::kExtractScanStartAndEnd_000);
}

TEST(PointSetExtractionFacts, CrossSectionAndPlanePointsLieOnTheirPlanes)
{
    Session s;
    MemberRun cut(s, "ExtractCrossSection_000");
    CPointSet* section = cut.Need<CPointSet>("CrossSection");
    // Without this an empty section would pass, because the loop below would check nothing.
    ASSERT_GT(section->GetNumPts(), 0);
    for (const CPoint3f& p : Points(section)) {
        // The cut lies in the plane x = 0, and the next check keeps its points within a distance
        // of 4 from the origin.
        EXPECT_NEAR(p.x, 0.0, 1e-5);
        EXPECT_LE(Dist(p, CPoint3f(0, 0, 0)), 4.0 + 1e-4);
    }
    EXPECT_EQ(Digest(section), refs::kExtractCrossSection_000);

    // The circle is checked, not the extraction: the 100 points of radius 5 across the axis.
    MemberRun plane(s, "ExtractPointsOnPlane_000");
    CPointSet* initial = plane.Need<CPointSet>("InitialPts");
    CPointSet* onPlane = plane.Need<CPointSet>("PlanePts");
    ASSERT_EQ(initial->GetNumPts(), 100);
    // With a unit normal the dot product below is the distance from the plane through the origin,
    // so 1e-5 is a length. Here (0.5, 0.5, 0) becomes about (0.7071, 0.7071, 0).
    const CPoint3f axis = CPoint3f(0.5f, 0.5f, 0.0f).GetNormalised();
    for (const CPoint3f& p : Points(initial)) {
        EXPECT_NEAR(Dist(p, CPoint3f(0, 0, 0)), 5.0, 1e-5);
        EXPECT_NEAR(Dot(p, axis), 0.0, 1e-5);
    }
    EXPECT_EQ(Points(onPlane), Points(initial)); // the circle lies in the plane
    EXPECT_EQ(Digest(initial), refs::kExtractPointsOnPlane_000);
}

// The expected point is found by a plain scan over the cone for each axis and direction, then
// compared with the single point the run extracted.
TEST(PointSetExtractionFacts, ExtremesAreTheFirstOfTheirKind)
{
    SessionRun run("ExtractLowerHigherPoints_000");
    CPointSet* cone = run.Need<CPointSet>("Points");
    const auto pts = Points(cone);
    // The lowest z and the highest x share one reference, because both searches end at the first
    // point of the cone. The order of the rows matters: digests[2] and digests[3] below refer to
    // these two.
    const struct {
        const char* name;
        int axis;
        bool highest;
        const char* reference;
    } cases[] = {{"LowestXPoint", 0, false, refs::kLowestXPoint},   {"LowestYPoint", 1, false, refs::kLowestYPoint},
                 {"LowestZPoint", 2, false, refs::kConeFirstPoint}, {"HighestXPoint", 0, true, refs::kConeFirstPoint},
                 {"HighestYPoint", 1, true, refs::kHighestYPoint},  {"HighestZPoint", 2, true, refs::kHighestZPoint}};
    std::string digests[6];
    int k = 0;
    for (const auto& c : cases) {
        auto at = [&](const CPoint3f& p) { return Coord(p, c.axis); };
        std::size_t best = 0;
        // The strict comparisons keep the earliest point among equals. For lowest z with heights
        // 3, 1, 1 the scan stays at index 1; with <= it would move on to index 2 and expect
        // another point.
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (c.highest ? at(pts[i]) > at(pts[best]) : at(pts[i]) < at(pts[best]))
                best = i;
        CPointSet* e = run.Need<CPointSet>(c.name);
        EXPECT_EQ(Points(e), std::vector<CPoint3f>{pts[best]}) << c.name;
        digests[k++] = Digest(e);
        EXPECT_EQ(Digest(e), c.reference) << c.name;
    }
    EXPECT_EQ(Points(run.Named<CPointSet>("LowestZPoint")), std::vector<CPoint3f>{pts[0]});
    EXPECT_EQ(digests[2], digests[3]);
}

TEST(PointSetExtractionFacts, PrincipalAxesRunThroughTheCentreOfMass)
{
    Session s;
    MemberRun one(s, "ExtractPrincipal_000");
    CPointSet* cone = one.Need<CPointSet>("Points");
    VUZ::CVector* v = one.Need<VUZ::CVector>("PrincipalAxis");
    // The centre is kept by value and used again for the second run below, so both members have to
    // start from the same cone.
    const CPoint3f c = cone->GetCenMass(), axis = cone->Extract.PrincipalAxis(0);
    EXPECT_NEAR(v->GetOrigin().x, c.x, 1e-6);
    EXPECT_NEAR(v->GetOrigin().y, c.y, 1e-6);
    EXPECT_NEAR(v->GetOrigin().z, c.z, 1e-6);
    EXPECT_NEAR(v->GetMagnitude(), Dist(axis, c), 1e-5);
    EXPECT_NEAR(std::fabs(axis.z), 1.0, 1e-3); // the cone spreads most along its height
    EXPECT_EQ(Digest(v), refs::kExtractPrincipal_000);

    MemberRun three(s, "ExtractPrincipalAxes_000");
    VUZ::CLineSet* lines = three.Need<VUZ::CLineSet>("PrincipalAxes");
    ASSERT_EQ(lines->GetNumLines(), 3);
    for (int i = 0; i < 3; ++i) {
        const VUZ::CLineSegment3f& l = lines->get_Lines(i);
        const CPoint3f d = Minus(l.end, l.start);
        const CPoint3f toCentre = Minus(c, l.start);
        const double len = std::sqrt(Dot(d, d));
        // The length is squared and divided by below, so a line of length zero has to stop the
        // test here.
        ASSERT_GT(len, 0.0);
        // The centre of mass lies on the line.
        const double t = Dot(toCentre, d) / (len * len);
        EXPECT_LE(Dist(c, CPoint3f(l.start.x + d.x * t, l.start.y + d.y * t, l.start.z + d.z * t)), 1e-4) << i;
    }
    EXPECT_EQ(Digest(lines), refs::kExtractPrincipalAxes_000);
}

// Whatever the generator's state: ten distinct points of the cone. The row's digest depends on the
// rows run before it and is compared only by the full run.
TEST(PointSetExtractionFacts, RandomPointsAreTenDistinctPointsOfTheCone)
{
    // The cone is built directly, outside any application, and serves as the list of allowed
    // points for both the seeded draws and the menu run.
    const auto cone = WorkingCone();
    const auto all = Points(cone.get());
    for (int seed : {1, 7, 1000000, 123456789}) {
        // Reseeding before each draw makes every pass repeatable on its own, whatever was drawn
        // earlier.
        VUZ::CRandom::SeedRandom(seed);
        auto picked = WorkingSet();
        cone->Extract.RandomPoints(10, picked.get());
        const auto pts = Points(picked.get());
        ASSERT_EQ(pts.size(), 10u) << seed;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            EXPECT_TRUE(Contains(all, pts[i])) << seed;
            // Each point is compared with those before it, 45 pairs for ten points. The test is by
            // position, so two different indices with equal coordinates would count as a repeat.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(pts[i] == pts[j]) << seed;
        }
    }
    // The row from the menu: its own check may differ here, the generator having moved on.
    Session s;
    // Declared before the run, so that Of can be asked afterwards for the entities the run added.
    vuz_test::NewEntities made;
    ASSERT_TRUE(s.h.Run("TestsCPointSetExtractRandom_000"));
    std::vector<CPointSet*> sets = made.Of<CPointSet>();
    // Two sets are expected, the input and then the extracted points, and the code below reads the
    // second by its position.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(std::string(sets[1]->GetName().GetString()), "ExtractedPoints");
    const auto pts = Points(sets[1]);
    ASSERT_EQ(pts.size(), 10u);
    for (const CPoint3f& p : pts)
        EXPECT_TRUE(Contains(all, p));
}

TEST(PointSetExtractionFacts, ClosestPointsLieOnTheMovedCopy)
{
    SessionRun run("ExtractClosestPts_000");
    CPointSet* input = run.Need<CPointSet>("InputPoints");
    CPointSet* closest = run.Need<CPointSet>("ClosestPoints");
    // The list is compared whole, so the moved copy must not remain in the model as a third set.
    EXPECT_EQ(UnlockedNames(run), (std::vector<std::string>{"InputPoints", "ClosestPoints"}));
    auto moved = WorkingSet();
    moved->Copy(*input);
    // The target is rebuilt from the input with the translation before the rotation; the other
    // order would give a different set of points.
    moved->Modify.Translate(1.5, 1.9, 1.2);
    VUZ::CMatrix4 m;
    m.Rotate(0.4, 0.3, 0.1);
    moved->Modify.Transform(m);
    const auto target = Points(moved.get());
    const auto pts = Points(closest);
    ASSERT_EQ(pts.size(), std::size_t(input->GetNumPts()));
    const auto from = Points(input);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        double best = 1e30;
        for (const CPoint3f& q : target)
            best = std::min(best, Dist(from[i], q));
        // Result i must belong to input point i. Comparing distances instead of positions accepts
        // either of two equally near points, and the check after it makes sure that the result
        // really is a point of the moved copy.
        EXPECT_NEAR(Dist(from[i], pts[i]), best, 1e-5) << i;
        EXPECT_TRUE(Contains(target, pts[i])) << i;
    }
    EXPECT_EQ(Digest(closest), refs::kExtractClosestPts_000);
}

TEST(PointSetExtractionFacts, FittedShapesPassAndScansAreRunsOfEqualZ)
{
    Session s;
    {
        MemberRun run(s, "ExtractCircle_000");
        // The member judges its own fit and reports it as a debug message, so the test looks for
        // that text instead of fitting the shape again.
        EXPECT_TRUE(run.Debugged("ExtractCircle_000 test passed"));
        EXPECT_EQ(UnlockedNames(run), std::vector<std::string>{"InputPoints"});
    }
    {
        MemberRun run(s, "ExtractSphere_000");
        EXPECT_TRUE(run.Debugged("ExtractSphere_000 test passed"));
    }
    MemberRun run(s, "ScansInXYZ_000");
    CPointSet* input = run.Need<CPointSet>("InputPoints");
    VUZ::CZPK_ObjectList<CPointSet> scans(0);
    // Axis 2 is z, as the comparison of the heights below shows.
    input->Extract.ScansInXYZ(2, &scans);
    // Only the first four scans have references, so more are allowed but fewer would make GetAt
    // run past the end.
    ASSERT_GE(scans.Count(), 4);
    const auto& expected = refs::kScansInXYZ;
    for (int i = 0; i < 4; ++i) {
        const auto pts = Points(scans.GetAt(i));
        // The loop compares with pts[0], which an empty scan does not have.
        ASSERT_FALSE(pts.empty());
        for (const CPoint3f& p : pts)
            EXPECT_EQ(p.z, pts[0].z) << "scan " << i;
        EXPECT_EQ(Digest(scans.GetAt(i)), expected[i]) << i;
    }
}

} // namespace pointset_extraction_facts
