// The facts behind the merge and flag tests: the merged meshes against their inputs, and each
// flag pattern (carried in the triangle colours) against the suite's own selection by the
// operation's criterion; each case ends with the digests of what it checked against the
// test's constants.
#include <algorithm>
#include <functional>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_merge_flag_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CTriangulation;
using VUZ::CPoint3f;

// Each call builds a new mesh, which the caller owns.
std::unique_ptr<CTriangulation> Sphere()
{
    auto s = tf::Working();
    s->Create.Sphere(CPoint3f(0), 5.0f, 5);
    return s;
}

// The fixture 001 (subdivided twice when asked) and its copy turned 30 degrees about Y.
struct ListInputs {
    // Both meshes exist before the constructor's body runs, so the copy below has a target.
    std::unique_ptr<CTriangulation> t1 = tf::Working(), t2 = tf::Working();
    explicit ListInputs(bool subdivided)
    {
        CTestingSupport::Tris_CreateTestObject_001(t1.get());
        if (subdivided)
            t1->Modify.SubdivideTriangles(2);
        // The copy follows the subdivision, so both inputs have the same triangles in the same
        // order.
        t2->Copy(*t1);
        // 4 * atan(1) is pi, so the angle is 30 degrees in radians, about 0.5236. Points on the Y
        // axis stay where they are, which gives the two inputs their shared points.
        t2->Modify.RotateY(30.0 * 4.0 * std::atan(1.0) / 180.0);
    }
};

// The inputs of a list merge were moved by -1.7 along x after it.
void ExpectMovedInputs(tf::MemberRun& run, const ListInputs& in)
{
    // The run's inputs are compared with a fresh build, so in must have been made with the same
    // subdivision choice as the member's own inputs.
    const CTriangulation* moved[] = {run.Named<CTriangulation>("InputTriangulation1"),
                                     run.Named<CTriangulation>("InputTriangulation2")};
    const CTriangulation* unmoved[] = {in.t1.get(), in.t2.get()};
    for (int k = 0; k < 2; ++k) {
        ASSERT_NE(moved[k], nullptr);
        ASSERT_EQ(moved[k]->GetNumPts(), unmoved[k]->GetNumPts());
        for (int i = 0; i < moved[k]->GetNumPts(); ++i) {
            // Only x goes through a float subtraction and needs a tolerance; y and z were not
            // touched and must be equal to the bit.
            EXPECT_NEAR(moved[k]->get_Pts(i).x, unmoved[k]->get_Pts(i).x - 1.7, 1e-5) << k << " " << i;
            EXPECT_EQ(moved[k]->get_Pts(i).y, unmoved[k]->get_Pts(i).y) << k << " " << i;
            EXPECT_EQ(moved[k]->get_Pts(i).z, unmoved[k]->get_Pts(i).z) << k << " " << i;
        }
    }
}

// The colours are compared with ==, so a nearly equal shade counts as a mismatch.
const VUZ::CZPK_Colour kBlue(0, 0, 1), kGreen(0, 1, 0);

// Every triangle blue where the selection holds and green elsewhere, every flag set again.
void ExpectColours(const CTriangulation* m, const std::function<bool(int)>& selected, int* count = nullptr)
{
    // On a null mesh the helper returns here and leaves *count as the caller set it.
    ASSERT_NE(m, nullptr);
    int blue = 0;
    for (int t = 0; t < m->GetNumTris(); ++t) {
        const VUZ::CTriangle& tri = m->get_Tris(t);
        EXPECT_TRUE(tri.get_flag()) << t;
        const bool sel = selected(t);
        // A selected triangle adds 1, so the count follows the selection and not the colours
        // found.
        blue += sel;
        EXPECT_TRUE(tri.GetTriShow().m_colour == (sel ? kBlue : kGreen)) << "triangle " << t;
    }
    if (count)
        *count = blue;
}

// Takes the angle at each corner from the dot product of the two sides that meet there, and keeps
// the smallest.
double SmallestAngleDegrees(const std::array<CPoint3f, 3>& c)
{
    double smallest = 180.0;
    for (int k = 0; k < 3; ++k) {
        const CPoint3f& a = c[k];
        const CPoint3f& b = c[(k + 1) % 3];
        const CPoint3f& d = c[(k + 2) % 3];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = d.x - a.x, vy = d.y - a.y, vz = d.z - a.z;
        const double cosA = (ux * vx + uy * vy + uz * vz) /
                            (std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz));
        // Rounding can push the cosine just past 1, where acos would return NaN, so it is clamped
        // first. The factor 45 / atan(1) equals 180 / pi and turns radians into degrees.
        smallest = std::min(smallest, std::acos(std::clamp(cosA, -1.0, 1.0)) * 45.0 / std::atan(1.0));
    }
    return smallest;
}

// The mean of the corners: (0,0,0), (3,0,0) and (0,3,0) give (1,1,0).
CPoint3f Centre(const std::array<CPoint3f, 3>& c)
{
    return CPoint3f((c[0].x + c[1].x + c[2].x) / 3, (c[0].y + c[1].y + c[2].y) / 3, (c[0].z + c[1].z + c[2].z) / 3);
}

} // namespace

TEST(TriangulationMerge, SplitSphereMergesBackToItsCounts)
{
    tf::SessionRun run("MergeParts_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* part0 = run.Need<tf::CTriangulation>("Part0");
    auto* part1 = run.Need<tf::CTriangulation>("Part1");
    auto* merged = run.Sound("MergedParts");
    // The parts come in the order in which their type first occurs.
    const int firstType = original->get_Tris(0).get_type();
    for (int t = 0; t < part0->GetNumTris(); ++t)
        EXPECT_EQ(part0->get_Tris(t).get_type(), firstType) << t;
    // Every triangle goes to one part, so the triangle counts add up. The point counts add up to
    // more, because points on the cut are held by both parts.
    EXPECT_EQ(part0->GetNumTris() + part1->GetNumTris(), original->GetNumTris());
    EXPECT_GT(part0->GetNumPts() + part1->GetNumPts(), original->GetNumPts());
    // Equal counts show that the doubled points of the cut were joined again.
    EXPECT_EQ(merged->GetNumPts(), original->GetNumPts());
    EXPECT_EQ(merged->GetNumTris(), original->GetNumTris());
    // The keys are built from corner positions, so the merged mesh may number its points and order
    // its triangles differently.
    EXPECT_EQ(tf::Keys(*merged), tf::Keys(*original));
    EXPECT_EQ(tf::OpenSides(*merged), 0);
    EXPECT_EQ(tf::Digest(merged), tf::refs::kMergeParts_000);
}

TEST(TriangulationMerge, TrianglesAndTheirCornerPointsMergeAlike)
{
    tf::Session s;
    // The digests are kept as strings because each run, with its meshes, ends with its pass of the
    // loop.
    std::string digests[2];
    const char* members[] = {"MergeParts_001", "MergeParts_002"};
    for (int k = 0; k < 2; ++k) {
        tf::MemberRun run(s, members[k]);
        auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
        auto* merged = run.Sound("MergedTriangulation");
        EXPECT_EQ(merged->GetNumPts(), original->GetNumPts());
        EXPECT_EQ(tf::Keys(*merged), tf::Keys(*original));
        digests[k] = tf::Digest(merged);
    }
    // This compares the two ways of merging with each other, and the next line compares them with
    // the constant. Together they tell a difference between the two from a change common to both.
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(digests[0], tf::refs::kMergeParts_001_002);
}

TEST(TriangulationMerge, OrderedMergeKeepsBothInputsInListOrder)
{
    tf::SessionRun run("MergeOrdered_000");
    // The inputs are rebuilt here without subdivision, as the run's own were moved after the
    // merge.
    const ListInputs in(false);
    auto* merged = run.Sound("MergedTriangulation");
    const int n1 = in.t1->GetNumPts(), n2 = in.t2->GetNumPts();
    const int m1 = in.t1->GetNumTris(), m2 = in.t2->GetNumTris();
    // The rebuild joins the points both inputs hold (those on the Y axis): the first input's
    // points stay in order, the second one's others follow.
    std::set<std::array<float, 3>> rest;
    for (int i = 0; i < n2; ++i) {
        const VUZ::CPoint3f& p = in.t2->get_Pts(i);
        // The search uses exact equality, so only a point at the very same position counts as
        // shared; rest collects what the second input adds.
        if (std::find(in.t1->get_Pts(), in.t1->get_Pts() + n1, p) == in.t1->get_Pts() + n1)
            rest.insert({p.x, p.y, p.z});
    }
    // At least one point must be shared, or the joining would not be tested at all.
    EXPECT_LT(n1 + int(rest.size()), n1 + n2);
    ASSERT_EQ(merged->GetNumPts(), n1 + int(rest.size()));
    for (int i = 0; i < n1; ++i)
        EXPECT_EQ(merged->get_Pts(i), in.t1->get_Pts(i)) << i;
    // The added points are compared as a set, so their order is left open. As the total count is
    // already fixed, a point added twice would leave the set too small and show up.
    std::set<std::array<float, 3>> tail;
    for (int i = n1; i < merged->GetNumPts(); ++i)
        tail.insert({merged->get_Pts(i).x, merged->get_Pts(i).y, merged->get_Pts(i).z});
    EXPECT_EQ(tail, rest);
    ASSERT_EQ(merged->GetNumTris(), m1 + m2);
    for (int t = 0; t < m1; ++t)
        EXPECT_EQ(tf::CornerPoints(*merged, t), tf::CornerPoints(*in.t1, t)) << t;
    // Triangle t of the second input sits at m1 + t. Corners are compared by position, because the
    // joining gives the second input's points new indices.
    for (int t = 0; t < m2; ++t)
        EXPECT_EQ(tf::CornerPoints(*merged, m1 + t), tf::CornerPoints(*in.t2, t)) << t;
    tf::ExpectLinksShareSides(*merged);
    ExpectMovedInputs(run, in);
    EXPECT_EQ(tf::Digest(merged), tf::refs::kMergeOrdered);
}

TEST(TriangulationMerge, BasicMergeWeldsTheSharedPointsOfBothInputs)
{
    tf::SessionRun run("MergeBasic_000");
    const ListInputs in(true);
    auto* merged = run.Sound("MergedTriangulation");
    // Points at equal positions in both inputs (those on the Y axis) become one.
    std::set<std::array<float, 3>> positions;
    // Positions from both inputs go into one set, so its size is the number of points left once
    // equal positions are joined.
    for (const auto* m : {in.t1.get(), in.t2.get()})
        for (int i = 0; i < m->GetNumPts(); ++i)
            positions.insert({m->get_Pts(i).x, m->get_Pts(i).y, m->get_Pts(i).z});
    EXPECT_LT(int(positions.size()), in.t1->GetNumPts() + in.t2->GetNumPts());
    EXPECT_EQ(merged->GetNumPts(), int(positions.size()));
    // Joining points removes no triangle, so the triangle counts simply add up.
    EXPECT_EQ(merged->GetNumTris(), in.t1->GetNumTris() + in.t2->GetNumTris());
    ExpectMovedInputs(run, in);
    EXPECT_EQ(tf::Digest(merged), tf::refs::kMergeBasic);
}

TEST(TriangulationFlags, ExtractedTrianglesAreTheOnesStillFlagged)
{
    tf::SessionRun run("ExtractFlaggedTris_000");
    auto* grid = run.Need<tf::CTriangulation>("Triangulation");
    auto* flagged = run.Sound("FlaggedTriangles");
    auto fresh = tf::Working();
    // The unflagged grid is built anew, so that the kept triangles can be keyed without relying on
    // the run's own mesh.
    CTestingSupport::Tris_CreateTestObject_000(fresh.get(), 10);
    ASSERT_EQ(fresh->GetNumTris(), 162);
    EXPECT_EQ(grid->GetNumTris(), 162);
    std::multiset<tf::sTriKey> kept;
    int cleared = 0;
    for (int t = 0; t < 162; ++t) {
        // The index is cut into rows of 19, and rows and columns 2 to 7 form the cleared block.
        // Its first triangle is 2 * 19 + 2 = 40 and its last 7 * 19 + 7 = 140.
        const int r = t / 19, c = t % 19;
        const bool inBlock = r >= 2 && r <= 7 && c >= 2 && c <= 7;
        EXPECT_EQ(grid->get_Tris(t).get_flag(), !inBlock) << t;
        cleared += inBlock;
        if (!inBlock)
            kept.insert(tf::Key(tf::CornerPoints(*fresh, t)));
    }
    EXPECT_EQ(cleared, 36);
    // 162 triangles less the 6 * 6 = 36 cleared ones leave 126.
    EXPECT_EQ(flagged->GetNumTris(), 126);
    EXPECT_EQ(tf::Keys(*flagged), kept);
    EXPECT_EQ(tf::Digest(flagged), tf::refs::kExtractFlaggedTris);
}

TEST(TriangulationFlags, EdgeTrianglesAreTheOnesWithAMissingNeighbour)
{
    tf::SessionRun run("FlagEdgeTriangles_000");
    auto* grid = run.Sound("Triangulation");
    // A triangle with a side that no other triangle has is on the border of the grid.
    const auto sides = tf::Sides(*grid);
    // The side table is built once and captured by reference, so it must outlive every call of
    // this selection.
    auto open = [&](int t) { return tf::HasOpenSide(*grid, sides, t); };
    int blue = 0;
    ExpectColours(grid, open, &blue);
    // One triangle of each of the 32 border cells at least.
    EXPECT_GE(blue, 32);
    // A grid of 9 by 9 cells has 4 * 9 = 36 open sides. Each blue triangle owns at least one of
    // them, so there cannot be more than 36.
    EXPECT_LE(blue, 36);
    EXPECT_EQ(tf::Digest(grid), tf::refs::kFlagEdgeTriangles);
}

TEST(TriangulationFlags, NarrowTrianglesAreTheOnesWithAnAngleBelowFifteenDegrees)
{
    tf::SessionRun run("FlagLargeAspectRatioTriangles_000");
    auto* t = run.Sound("Triangulation");
    // The point set was a working one: only the triangulation is left.
    EXPECT_EQ(run.All<VUZ::CPointSet>().size(), 0u);
    EXPECT_EQ(t->GetNumPts(), 22);
    EXPECT_EQ(t->GetNumTris(), 20);
    int blue = 0;
    // The limit is strict: a triangle whose smallest angle is exactly 15 degrees counts as green.
    ExpectColours(
        t, [&](int i) { return SmallestAngleDegrees(tf::CornerPoints(*t, i)) < 15.0; }, &blue);
    // Both colours must occur; a pattern that flags nothing or everything would say little about
    // the criterion.
    EXPECT_GT(blue, 0);
    EXPECT_LT(blue, 20);
    EXPECT_EQ(tf::Digest(t), tf::refs::kFlagLargeAspectRatioTriangles);
}

TEST(TriangulationFlags, TrianglesFarFromTheCurveAreFlagged)
{
    tf::SessionRun run("FlagTrianglesInProximityOfCurve_000");
    auto* sphere = run.Sound("Sphere");
    auto* curve = run.Need<VUZ::CNURBS_Curve>("Curve");
    std::vector<VUZ::CPoint3f> samples;
    // The loop includes both ends and takes 20001 samples evenly spaced in the curve's parameter,
    // which is not the same as evenly spaced in length.
    for (int i = 0; i <= 20000; ++i)
        samples.push_back(
            curve->Analyse.ComputePoint(curve->GetStartU() + (curve->GetEndU() - curve->GetStartU()) * i / 20000.0));
    int near = 0, doubtful = 0;
    for (int t = 0; t < sphere->GetNumTris(); ++t) {
        const VUZ::CPoint3f c = Centre(tf::CornerPoints(*sphere, t));
        // d is the distance to the nearest sample, which can be slightly larger than the distance
        // to the curve itself.
        double d = 1e30;
        for (const VUZ::CPoint3f& p : samples)
            d = std::min(d, tf::Dist(c, p));
        // The flag is kept where the centre lies farther than 1.0 from the curve.
        if (std::abs(d - 1.0) < 2e-3) {
            // So close to the limit the sampling error could decide the side, so these triangles
            // are counted and not judged.
            ++doubtful;
            continue;
        }
        near += d <= 1.0;
        const bool far = d > 1.0;
        const bool blue = sphere->get_Tris(t).GetTriShow().m_colour == kBlue;
        EXPECT_EQ(blue, far) << "triangle " << t << " at " << d;
    }
    EXPECT_GT(near, 0);
    // The skipped triangles are limited, so that the band cannot swallow the test.
    EXPECT_LT(doubtful, 10);
    // The selection here is the colour itself, so this call adds only that every flag is set and
    // that whatever is not blue is green. The distances were judged in the loop above.
    ExpectColours(sphere, [&](int t) { return sphere->get_Tris(t).GetTriShow().m_colour == kBlue; });
    EXPECT_EQ(tf::Digest(sphere), tf::refs::kFlagTrianglesInProximityOfCurve);
}

TEST(TriangulationFlags, RegionCopiesAreFlaggedByTheirRectangles)
{
    tf::SessionRun run("FlagTrianglesInRegion_000");
    // The copies were shifted along x after flagging, so the rectangles are tested on an unshifted
    // sphere whose triangle t must match triangle t of each copy.
    const auto sphere = Sphere();
    // Kept unless all three corners lie on one side outside 0 .. 6 on one of the plane's axes.
    auto inside = [&](int t, int a0, int a1) {
        const auto c = tf::CornerPoints(*sphere, t);
        // Each axis is judged alone, so a triangle can be kept without touching the rectangle.
        // Corners (-3, 1), (1, -3) and (-3, -3) lie all on one side on neither axis and are kept,
        // although x + y never exceeds -2.
        for (int a : {a0, a1}) {
            bool below = true, above = true;
            for (const VUZ::CPoint3f& p : c) {
                // One corner at or above 0 clears below, and one at or below 6 clears above. A
                // corner exactly on the border therefore keeps the triangle on that axis.
                below &= p.v(a) < 0.0f;
                above &= p.v(a) > 6.0f;
            }
            if (below || above)
                return false;
        }
        return true;
    };
    // One row for each copy: its name, the two axes of its plane, its shift along x and its
    // reference digest.
    struct sCopy {
        const char* name;
        int a0, a1;
        float dx;
        const char* ref;
    };
    const sCopy copies[] = {{"XYFlagged", 0, 1, -11.0f, tf::refs::kFlagInXYRegion},
                            {"YZFlagged", 1, 2, 0.0f, tf::refs::kFlagInYZRegion},
                            {"XZFlagged", 0, 2, 11.0f, tf::refs::kFlagInXZRegion}};
    std::set<std::string> digests;
    for (const sCopy& c : copies) {
        auto* m = run.Need<tf::CTriangulation>(c.name);
        ASSERT_EQ(m->GetNumTris(), sphere->GetNumTris());
        tf::ExpectSound(m);
        int blue = 0;
        ExpectColours(
            m, [&](int t) { return inside(t, c.a0, c.a1); }, &blue);
        EXPECT_GT(blue, 0) << c.name;
        // The shift is checked on every 97th point only, which samples the whole index range.
        for (int i = 0; i < m->GetNumPts(); i += 97)
            EXPECT_NEAR(m->get_Pts(i).x, sphere->get_Pts(i).x + c.dx, 1e-5) << c.name << " " << i;
        EXPECT_EQ(tf::Digest(m), c.ref) << c.name;
        digests.insert(tf::Digest(m));
    }
    // Three different digests show that no copy repeats another.
    EXPECT_EQ(digests.size(), 3u);
    for (const char* outline : {"XYPlane", "YZPlane", "XZPlane"}) {
        auto* p = run.Need<VUZ::CPointSet>(outline);
        // Four corners and a fifth point equal to the first make a closed outline.
        EXPECT_EQ(p->GetNumPts(), 5);
        EXPECT_EQ(p->get_Pts(0), p->get_Pts(4));
    }
    EXPECT_NE(run.Named<VUZ::CPointSet>("CornerPoints"), nullptr);
}

TEST(TriangulationFlags, TrianglesFacingAwayFromTheVectorAreFlagged)
{
    tf::SessionRun run("FlagTrianglesOppositeVector_000");
    auto* sphere = run.Named<tf::CTriangulation>("Sphere");
    // Both objects must be there before the sphere is dereferenced.
    ASSERT_TRUE(sphere && run.Named<VUZ::CVector>("Vector"));
    tf::ExpectSound(sphere);
    int blue = 0;
    // A triangle faces away from (1, 1, 0) where the normal of its corners has a negative x + y;
    // the ones standing along the direction (x + y of 0) are left out: about half the sphere.
    ExpectColours(
        sphere,
        [&](int t) {
            const auto c = tf::CornerPoints(*sphere, t);
            const double ux = c[1].x - c[0].x, uy = c[1].y - c[0].y, uz = c[1].z - c[0].z;
            const double vx = c[2].x - c[0].x, vy = c[2].y - c[0].y, vz = c[2].z - c[0].z;
            // nx + ny is the dot product with (1, 1, 0), so nz is not needed. Only the sign
            // counts, so the normal stays unscaled, but it depends on the order of the corners: a
            // reversed triangle would change sides.
            const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz;
            return nx + ny < 0.0;
        },
        &blue);
    EXPECT_GT(blue, sphere->GetNumTris() / 3);
    EXPECT_LT(blue, sphere->GetNumTris() / 2 + 1);
    EXPECT_EQ(tf::Digest(sphere), tf::refs::kFlagTrianglesOppositeVector);
}

TEST(TriangulationFlags, FlippedHalvesHoldEverySphereTriangleOnce)
{
    tf::SessionRun run("FlipFlags_000");
    auto* sphere = run.Need<tf::CTriangulation>("OriginalSphere");
    std::vector<tf::CTriangulation*> halves;
    // The halves have no name to look up, so they are whatever triangulations the run holds
    // besides the original. Which one is upper depends on the order in which All returns them.
    for (auto* t : run.All<tf::CTriangulation>())
        if (t != sphere)
            halves.push_back(t);
    ASSERT_EQ(halves.size(), 2u);
    tf::CTriangulation* upper = halves[0];
    tf::CTriangulation* lower = halves[1];
    // The original must end with every flag set, although both halves were selected from its
    // triangles.
    for (int t = 0; t < sphere->GetNumTris(); ++t)
        EXPECT_TRUE(sphere->get_Tris(t).get_flag()) << t;
    // A triangle belongs to the upper half only if no corner is below z = 0. One with corners at
    // 0.1, 0.1 and -0.1 goes to the lower half, so no triangle is left out or counted twice.
    std::multiset<tf::sTriKey> expectUpper, expectLower;
    for (int t = 0; t < sphere->GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(*sphere, t);
        (c[0].z >= 0 && c[1].z >= 0 && c[2].z >= 0 ? expectUpper : expectLower).insert(tf::Key(c));
    }
    // The multisets are compared by position, so a triangle that is missing, doubled or in the
    // wrong half fails here.
    EXPECT_EQ(tf::Keys(*upper), expectUpper);
    EXPECT_EQ(tf::Keys(*lower), expectLower);
    EXPECT_EQ(upper->GetNumTris() + lower->GetNumTris(), sphere->GetNumTris());
    tf::ExpectSound(upper);
    tf::ExpectSound(lower);
    EXPECT_EQ(tf::Digest(upper), tf::refs::kFlipFlagsUpper);
    EXPECT_EQ(tf::Digest(lower), tf::refs::kFlipFlagsLower);
}

} // namespace triangulation_merge_flag_facts
