// The facts behind the integrity, healing, error-statistics and extraction tests: the verdicts of
// the two checks, the healed meshes, the scaled statistics, the neighbour rings and the cross
// sections; each case ends with the digests of what it checked against the test's constants.
#include <algorithm>
#include <map>
#include <queue>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_integrity_facts {
namespace {

namespace tf = triangulation_facts;

// The points within depth edge steps of the seeds, by a breadth-first search over the sides.
std::set<int> WithinSteps(const VUZ::CTriangulation& m, const std::vector<int>& seeds, int depth)
{
    // The search gives each point its smallest number of edge steps from the nearest seed. With
    // depth 0 only the seeds come back.
    auto next = tf::PointNeighbours(m);
    std::map<int, int> dist;
    std::queue<int> q;
    // All seeds start together at distance 0, so the rings grow around every seed at once. A seed
    // named twice is queued once, because emplace refuses a key that is already there.
    for (int sd : seeds)
        if (dist.emplace(sd, 0).second)
            q.push(sd);
    while (!q.empty()) {
        const int p = q.front();
        q.pop();
        // A point at the full depth stays in the result but is not expanded. With depth 4, a point
        // four steps away is kept and its neighbours at five steps are never entered.
        if (dist[p] == depth)
            continue;
        // The queue hands points out in order of distance, so the first distance stored for a
        // point is its smallest and a later emplace leaves it alone.
        for (int n : next[p])
            if (dist.emplace(n, dist[p] + 1).second)
                q.push(n);
    }
    // No filter is needed here, since a point gets a distance only when it lies within depth.
    std::set<int> out;
    for (const auto& [p, d] : dist)
        out.insert(p);
    return out;
}

// Runs one cross-section member and checks every section point against the plane x + y =
// planeOffset. A failed ASSERT leaves only this helper, so a caller goes on with its next section.
void ExpectCrossSection(const char* member, double planeOffset, bool clipped, const char* reference)
{
    tf::SessionRun run(member);
    auto* section = run.Need<VUZ::CPointSet>("OrderedCrossSection");
    auto* normals = run.Need<VUZ::CLineSet>("CrossSectionNormals");
    run.Need<tf::CTriangulation>("Triangulation");
    // Without this bound the loop below would pass on an empty section with nothing checked.
    ASSERT_GT(section->GetNumPts(), 1);
    EXPECT_EQ(section->GetNumSec(), 1);
    EXPECT_EQ(normals->GetNumLines(), section->GetNumPts());
    for (int i = 0; i < section->GetNumPts(); ++i) {
        const VUZ::CPoint3f& p = section->get_Pts(i);
        // The sum is formed in double, so adding the two floats brings no further float rounding
        // into the comparison.
        EXPECT_NEAR(double(p.x) + p.y, planeOffset, 1e-5) << i;
        // The clipping plane through (7.5, 2.5, 0) facing (-1, 1, 0) keeps y - x >= -5.
        if (clipped) {
            // The side test is (p - (7.5, 2.5, 0)) . (-1, 1, 0) >= 0, which is -(x - 7.5) + (y -
            // 2.5) = y - x + 5 >= 0.
            EXPECT_GE(double(p.y) - p.x, -5.0 - 1e-5) << i;
        }
        // This only rules out a missing or vanishing normal; it does not demand unit length.
        EXPECT_GT(tf::Norm(section->get_Nms(i)), 0.1) << i;
    }
    EXPECT_EQ(tf::Digest(section), reference);
    if (clipped) {
        EXPECT_NE(run.Named<VUZ::CVector>("CrossSectionPlaneNormal"), nullptr);
        EXPECT_NE(run.Named<VUZ::CVector>("ClippingPlaneNormal"), nullptr);
    } else {
        EXPECT_NE(run.Named<VUZ::CVector>("PlaneNormal"), nullptr);
    }
}

} // namespace

TEST(TriangulationIntegrity, HemisphereIsSoundAndBothChecksFindThePlantedFault)
{
    // Both member runs below share this session, and the braces around each one end the first run
    // before the second starts.
    tf::Session s;
    auto hemisphere = tf::Working();
    CTestingSupport::Tris_CreateHemisphere(hemisphere.get(), 4.0);
    EXPECT_EQ(hemisphere->GetNumPts(), 112);
    EXPECT_EQ(hemisphere->GetNumTris(), 180);
    tf::ExpectSound(hemisphere.get());
    VUZ::CTriangleCheckerResults duplicates;
    hemisphere->Analyse.CheckForDuplicateTris(&duplicates);
    EXPECT_TRUE(duplicates.GetCheckStatus());
    // The hemisphere is open at its rim, so a sound mesh here still has sides that belong to one
    // triangle only.
    EXPECT_GT(tf::OpenSides(*hemisphere), 0);

    {
        tf::MemberRun run(s, "CheckIntegrity_000");
        EXPECT_TRUE(run.Debugged("Test passed: No problems found with either triangulation"));
        auto* sound = run.Need<tf::CTriangulation>("Triangulation");
        auto* broken = run.Need<tf::CTriangulation>("TriangulationWithErrors");
        // One link differs, and it now names a triangle that does not share that side.
        EXPECT_NE(broken->get_Tris(0).get_t1() - broken->get_Tris(), sound->get_Tris(0).get_t1() - sound->get_Tris());
        // The comparison starts at 1 because triangle 0 is the one whose link was changed.
        for (int t = 1; t < sound->GetNumTris(); ++t)
            EXPECT_EQ(tf::Corners(*broken, t), tf::Corners(*sound, t));
    }
    {
        tf::MemberRun run(s, "CheckForDuplicateTris_000");
        EXPECT_TRUE(run.Debugged("Test passed: Duplicate found in triangulation"));
        auto* doubled = run.Need<tf::CTriangulation>("TriangulationWithDuplicate");
        EXPECT_EQ(tf::Corners(*doubled, 0), tf::Corners(*doubled, 1));
    }
}

TEST(TriangulationIntegrity, HealedPatchIsSoundWithoutZeroAreaTriangles)
{
    tf::SessionRun run("Heal_000");
    auto* healed = run.Named<tf::CTriangulation>("Healed Tris");
    // Both meshes must have been shown before healed is dereferenced below.
    ASSERT_TRUE(healed && run.Named<tf::CTriangulation>("Tris with degeneracies"));
    tf::ExpectSound(healed);
    VUZ::CTriangleCheckerResults duplicates;
    healed->Analyse.CheckForDuplicateTris(&duplicates);
    EXPECT_TRUE(duplicates.GetCheckStatus());
    for (int t = 0; t < healed->GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(*healed, t);
        const double ux = c[1].x - c[0].x, uy = c[1].y - c[0].y, uz = c[1].z - c[0].z;
        const double vx = c[2].x - c[0].x, vy = c[2].y - c[0].y, vz = c[2].z - c[0].z;
        // The cross product of two sides is as long as twice the area. Corners (0,0,0), (1,0,0)
        // and (2,0,0) give u = (1,0,0), v = (2,0,0) and a length of 0, which fails.
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        EXPECT_GT(std::sqrt(nx * nx + ny * ny + nz * nz), 0.0) << t;
    }
    EXPECT_EQ(tf::Digest(healed), tf::refs::kHeal_000);
}

TEST(TriangulationIntegrity, HealedDoubledDiscHoldsEachTriangleOnce)
{
    tf::SessionRun run("Heal_001");
    auto* healed = run.Sound("Healed Tris");
    auto* doubled = run.Need<tf::CTriangulation>("Tris with duplicate tris");
    auto disc = tf::Working();
    disc->Create.Circle(VUZ::CPoint3f(0, 0, 0), VUZ::CPoint3f(0, 0, 1), 5.0f, 2.0f, nullptr);
    EXPECT_EQ(doubled->GetNumTris(), 2 * disc->GetNumTris());
    VUZ::CTriangleCheckerResults duplicates;
    healed->Analyse.CheckForDuplicateTris(&duplicates);
    EXPECT_TRUE(duplicates.GetCheckStatus());
    // The keys are compared as multisets, so a triangle still present twice and a triangle lost in
    // healing both show, while the order of the triangles does not matter.
    EXPECT_EQ(tf::Keys(*healed), tf::Keys(*disc));
    EXPECT_EQ(tf::Digest(healed), tf::refs::kHeal_001);
}

TEST(TriangulationErrorStats, StatisticsScaleWithTheErrors)
{
    tf::SessionRun run("ErrorStats_000");
    const auto boxes = run.All<tf::CTriangulation>();
    ASSERT_EQ(boxes.size(), 1u);
    tf::CTriangulation* box = boxes[0];
    tf::ExpectSound(box);
    // The error array must exist before the loop reads it by index.
    ASSERT_NE(box->get_Error(), nullptr);
    for (int i = 0; i < box->GetNumPts(); ++i)
        EXPECT_NEAR(box->get_Error(i), 10.0 * tf::Norm(box->get_Pts(i)), 1e-12) << i;
    int passed = 0;
    // The prefix matches only comparisons that passed on the updated statistics, and each match
    // adds 1. One failed comparison therefore leaves the count below 6.
    for (const std::string& d : run.out.debug)
        passed += d.starts_with("Test passed: Test_Equal (updatedStats.");
    EXPECT_EQ(passed, 6);
    // The corner at the origin: 0 written with "%.16lf" and its trailing zeros dropped.
    EXPECT_TRUE(run.Debugged("Test passed: Test_Equal (updatedStats.GetMinError() (0.) == 10.0f * "
                             "initialStats.GetMinError() (0.), tolerance: 0.000001)"));
    EXPECT_EQ(tf::Digest(box), tf::refs::kErrorStats);
}

TEST(TriangulationExtraction, NeighbourPointsAreTheFourStepRingsOfTheSeeds)
{
    tf::SessionRun run("ExtractNeighborPointIndices_000");
    auto* sphere = run.Sound("Triangulation");
    auto* points = run.Need<VUZ::CPointSet>("Points_Neighbor");
    // The untouched sphere.
    EXPECT_EQ(sphere->GetNumPts(), 4 * 1024 + 2);
    // The counts fit a closed surface: 8192 triangles have 3 * 8192 / 2 = 12288 edges, and 4098 -
    // 12288 + 8192 = 2.
    EXPECT_EQ(sphere->GetNumTris(), 8 * 1024);
    for (int i = 0; i < sphere->GetNumPts(); ++i)
        EXPECT_NEAR(tf::Norm(sphere->get_Pts(i)), 5.0, 1e-5) << i;
    ASSERT_EQ(points->GetNumSec(), 1);
    // Points are found again by exact float position, so the listed points must equal the sphere's
    // bit for bit.
    std::map<std::array<float, 3>, int> index;
    for (int i = 0; i < sphere->GetNumPts(); ++i)
        index[{sphere->get_Pts(i).x, sphere->get_Pts(i).y, sphere->get_Pts(i).z}] = i;
    std::vector<int> listed;
    for (int i = 0; i < points->GetNumPts(); ++i) {
        const VUZ::CPoint3f& p = points->get_Pts(i);
        // The lookup below would insert a missing position with index 0 and make a stranger pass
        // for point 0, hence the check first.
        ASSERT_TRUE(index.count({p.x, p.y, p.z})) << i;
        listed.push_back(index[{p.x, p.y, p.z}]);
    }
    // The iterator begin() + 4 below is valid only with at least four entries.
    ASSERT_GE(listed.size(), 4u);
    EXPECT_EQ(std::vector<int>(listed.begin(), listed.begin() + 4), (std::vector<int>{1500, 150, 2500, 3200}));
    const std::set<int> unique(listed.begin(), listed.end());
    // A set drops repeats, so equal sizes mean that no point is listed twice. The set comparison
    // that follows could not show that.
    EXPECT_EQ(unique.size(), listed.size());
    EXPECT_EQ(unique, WithinSteps(*sphere, {1500, 150, 2500, 3200}, 4));
    EXPECT_EQ(tf::Digest(sphere), tf::refs::kSphere5);
    EXPECT_EQ(tf::Digest(points), tf::refs::kExtractNeighborPoints);
}

TEST(TriangulationExtraction, CrossSectionsLieOnTheirPlanesWithNormals)
{
    ExpectCrossSection("ExtractOrderedCrossSection_000", 6.0, false, tf::refs::kOrderedCrossSection_000);
    // With x + y = 7 the clipping condition y - x >= -5 becomes x <= 6, so the section keeps only
    // the part with y >= 1.
    ExpectCrossSection("ExtractOrderedCrossSection_001", 7.0, true, tf::refs::kOrderedCrossSection_001);
}

} // namespace triangulation_integrity_facts
