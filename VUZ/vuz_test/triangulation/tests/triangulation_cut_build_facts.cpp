// The facts behind the cut, smoothing, stitching, point-exchange and construction tests: every cut
// against the suite's own classification of the source's triangles and its area, the stitched
// bodies' boxes, the reversed grid rebuilt here, the lines of the point-to-triangle relation and
// the meshes built from point sets against their points; each case ends with the test's digests.
#include <filesystem>
#include <map>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_shape_facts.h"

namespace triangulation_cut_build_facts {
namespace {

namespace tf = triangulation_facts;

using namespace triangulation_shape_facts;
using tf::CPointSet;

// The digest of a triangulation without points or triangles.
constexpr char kEmptyDigest[] = "0xd98c1dd404b2008f980980e97e42f8ec";

// The cast gives the null argument the type of a list header, so the constructor taking one is
// chosen. The caller owns the set and it dies with the pointer.
std::unique_ptr<CPointSet> WorkingPoints()
{
    return std::make_unique<CPointSet>(static_cast<VUZ::CParallelLinkListHeader<CPointSet>*>(nullptr));
}

// The parts hold the source's area between them.
void ExpectAreaKept(const CTriangulation& source, std::initializer_list<const CTriangulation*> parts)
{
    // The sum is divided by the source's area, so 1e-3 is a relative tolerance: for an area of 500
    // the parts may miss by 0.5. A source of zero area gives infinity or NaN, and the check fails.
    double sum = 0.0;
    for (const CTriangulation* p : parts)
        sum += Area(*p);
    EXPECT_NEAR(sum / Area(source), 1.0, 1e-3);
}

// Every point of the mesh on the side of the plane through the origin with the normal; sign +1 or
// -1, within tol.
void ExpectSide(const CTriangulation& m, CPoint3f normal, double sign, double tol)
{
    // The dot product is a distance only for a unit normal, which tol relies on. With normal (0,
    // 0, 1), sign -1 and tol 1e-4, a point at z = 0.00005 passes and one at z = 0.001 fails. A
    // mesh without points passes, so callers must catch that case by other checks.
    for (int i = 0; i < m.GetNumPts(); ++i) {
        const CPoint3f p = m.get_Pts(i);
        EXPECT_GE(sign * (double(p.x) * normal.x + double(p.y) * normal.y + double(p.z) * normal.z), -tol)
            << m.GetName().GetString() << " " << i;
    }
}

// Calls of the function since load (its accumulator's count).
int Calls(const char* function)
{
    // The count runs on across tests, so a caller takes it before and after a step and uses the
    // difference. Without a matching accumulator the answer is 0, which keeps that difference
    // right when the function is first called in between.
    VUZ::CEntityListAll<VUZ::CDebug> all;
    for (int i = 0; i < all.Size(); ++i)
        if (all[i]->GetDebugType() == VUZ::DEBUG_ACCUMULATOR && all[i]->GetFunctionName() == VUZ::CZPK_String(function))
            return all[i]->GetCalls();
    return 0;
}

// Below the cutter's open end: x between its last point's (9.965) and 10, y below 0.
bool InCutterGapShadow(double x, double y) { return x > 9.95 && x < 10.05 && y < 0.0; }

// The clipping torus and its cutter as the test builds them.
struct sClipInputs {
    // Both members are built by their initialisers before the constructor body fills them, and
    // both belong to this struct, so it must outlive each use of the raw pointers taken from it.
    std::unique_ptr<CTriangulation> torus = tf::Working();
    std::unique_ptr<CPointSet> cutter = WorkingPoints();
    sClipInputs()
    {
        // The ring lies in the plane z = 0 about the z axis. With radii 10 and 2 its points are
        // between 8 and 12 from that axis, so a circle of radius 10 runs through the middle of the
        // tube.
        torus->Create.Torus(CPoint3f(), CPoint3f(0, 0, 1), 10.0f, 2.0f, 0.2f);
        const double pi = 4.0 * std::atan(1.0), r = std::sqrt(100.0);
        // The steps 0, 0.1, ... 6.2 stay below 2 pi = 6.283, which makes 63 points. The last lies
        // at about (9.965, -0.831), and no point repeats the first, so the outline is left open
        // there.
        for (double t = 0.0; t <= 2.0 * pi; t += 0.1)
            cutter->Modify.AddPoint(float(r * std::cos(t)), float(r * std::sin(t)), 0.0f, false);
    }
};

} // namespace

// Each clip type is called directly and its two results are compared with a classification by
// triangle centre; then the registered test is run and what it leaves behind is compared with the
// same torus, cutter and digests.
TEST(TriangulationCuts, ClippingPassesSplitTheTorusByTheCentresOrLeaveBothResultsEmpty)
{
    using Segment = VUZ::CTriangulation_Segment;
    const sClipInputs in;
    // The gap shadow and the margin used further down hold only for this exact outline, so the
    // test stops here if its point count differs.
    ASSERT_EQ(in.cutter->GetNumPts(), 63);
    ASSERT_EQ(in.cutter->GetNumSec(), 1);
    struct sPass {
        int type;
        float size;
        const char* first;
        const char* second;
    };
    // The cylinder stands last because the registered test's remaining results are compared with
    // the cylinder digests at the end. Type 2 is the pass that gets a size, its radius of 10.
    const sPass passes[] = {
        {3, 0.0f, tf::refs::kClipCutterFirst, tf::refs::kClipCutterSecond},
        {0, 0.0f, tf::refs::kClipPlaneYFirst, tf::refs::kClipPlaneYSecond},
        {1, 0.0f, tf::refs::kClipPlaneXFirst, tf::refs::kClipPlaneXSecond},
        {2, 10.0f, tf::refs::kClipCylinderFirst, tf::refs::kClipCylinderSecond},
    };
    const tf::CTriangulation& torus = *in.torus;
    for (const sPass& pass : passes) {
        SCOPED_TRACE(pass.type);
        // Fresh results for each pass keep the digests from depending on what an earlier pass left
        // in them.
        auto first = tf::Working(), second = tf::Working();
        // Every pass gets the same origin, directions and cutter, so the type and the size alone
        // make the difference between the four splits.
        const bool split = torus.Segment.ByClipping(Segment::EClippingType(pass.type), VUZ::CPoint3f(),
                                                    VUZ::CPoint3f(1, 0, 0), VUZ::CPoint3f(0, 1, 0), pass.size,
                                                    in.cutter.get(), first.get(), second.get());
        for (auto* part : {first.get(), second.get()}) {
            // The tag keeps the recorded values apart, for example pass_3_first_points and
            // pass_3_second_points.
            const std::string tag = "pass_" + std::to_string(pass.type) + (part == first.get() ? "_first" : "_second");
            testing::Test::RecordProperty(tag + "_points", part->GetNumPts());
            testing::Test::RecordProperty(tag + "_triangles", part->GetNumTris());
        }
        if (!split) {
            // Nothing separated: both results as they were, empty.
            EXPECT_EQ(first->GetNumTris() + first->GetNumPts() + second->GetNumTris() + second->GetNumPts(), 0);
            // The digest covers more than the counts. As the pass's own references are compared
            // below in either branch, an unsplit pass can succeed only if both of its references
            // are the empty digest.
            EXPECT_EQ(tf::Digest(first.get()), kEmptyDigest);
            EXPECT_EQ(tf::Digest(second.get()), kEmptyDigest);
        } else {
            for (auto* part : {first.get(), second.get()}) {
                // The three analytic shapes must give fully sound parts; the cutter pass alone
                // goes on to the itemised check.
                if (pass.type != 3) {
                    tf::ExpectSound(part);
                    continue;
                }
                // The cutter is open between its last point (t = 6.2) and its first: rays from
                // centres below that gap cross it once less, and the strip they form may leave a
                // triangle without neighbours there; nothing else is amiss.
                VUZ::CTriangleCheckerResults r;
                // The findings are needed by category here, so that isolated triangles can be
                // placed one by one while every other category must stay empty.
                part->Analyse.CheckIntegrity(&r);
                for (int k = 0; k < r.m_TrisWithoutNeighbours.Count(); ++k) {
                    const VUZ::CPoint3f centre = part->TrisCoM[r.m_TrisWithoutNeighbours[k]];
                    EXPECT_TRUE(InCutterGapShadow(centre.x, centre.y)) << centre.x << " " << centre.y;
                }
                testing::Test::RecordProperty(std::string("cutter_pass_isolated_triangles"),
                                              r.m_TrisWithoutNeighbours.Count());
                // Counts cannot be negative, so one sum of zero proves that each of these
                // categories is empty.
                EXPECT_EQ(r.m_DegenerateTris.Count() + r.m_UnusedVertices.Count() + r.m_InvalidNeighbours.Count() +
                              r.m_DuplicateTris.Count() + r.m_NonMatchNeighbours.Count() +
                              r.m_MisMatchNeighbourPoints.Count() + r.m_UnConnectedEdges.Count(),
                          0);
            }
            ExpectAreaKept(torus, {first.get(), second.get()});
            // The first result takes the triangles whose centre passes the shape's test.
            std::multiset<tf::sTriKey> kept, rest;
            // The expected split is worked out from the torus alone, without looking at the
            // results, so an error in the clipping cannot hide in the expectation.
            for (int t = 0; t < torus.GetNumTris(); ++t) {
                const auto c = tf::CornerPoints(torus, t);
                // The cast of the first corner makes the whole sum double, which keeps rounding of
                // the centre far below the margins used here.
                const double x = (double(c[0].x) + c[1].x + c[2].x) / 3, y = (double(c[0].y) + c[1].y + c[2].y) / 3;
                const double r = std::hypot(x, y);
                // The cutter pass keeps the outside in the first result, the reverse of the
                // cylinder. A centre at (9, 0.5) has r = 9.01: it is kept in pass 2 and belongs to
                // the rest in passes 0, 1 and 3. This flag hides the inputs of the same name until
                // the loop body ends.
                bool in = pass.type == 0 ? y < 0 : pass.type == 1 ? x < 0 : pass.type == 2 ? r < 10.0 : r > 10.0;
                // Centres within rounding of the shape are not classified here, nor, for the
                // cutter, those between its chords and the circle or below its open end.
                const double margin = pass.type == 3 ? 0.02 : 1e-4;
                // Cutter points are 0.1 radians apart, so a chord dips at most 10 * (1 - cos 0.05)
                // = 0.0125 inside the circle, and 0.02 covers that. The other shapes are exact and
                // need room for rounding only.
                if (std::abs(pass.type == 0 ? y : pass.type == 1 ? x : r - 10.0) < margin)
                    continue;
                // The margin does not cover this strip: a centre at (10, -1) has r = 10.05, well
                // clear of the circle, yet its ray can pass through the opening.
                if (pass.type == 3 && InCutterGapShadow(x, y))
                    continue;
                (in ? kept : rest).insert(tf::Key(c));
            }
            // Each classified triangle must be found exactly once on its own side. The total below
            // then accounts for the skipped ones: wherever they went, none may be lost or added.
            const auto firstKeys = tf::Keys(*first), secondKeys = tf::Keys(*second);
            for (const auto& k : kept)
                EXPECT_EQ(firstKeys.count(k), 1u);
            for (const auto& k : rest)
                EXPECT_EQ(secondKeys.count(k), 1u);
            EXPECT_EQ(firstKeys.size() + secondKeys.size(), size_t(torus.GetNumTris()));
        }
        EXPECT_EQ(tf::Digest(first.get()), pass.first);
        EXPECT_EQ(tf::Digest(second.get()), pass.second);
    }
    // An emptied result has the digest of a fresh one.
    auto reset = tf::Working();
    // The copy fills the mesh first, so the reset has real points and triangles to remove;
    // resetting a new mesh would prove nothing.
    reset->Copy(torus);
    reset->Reset();
    EXPECT_EQ(tf::Digest(reset.get()), kEmptyDigest);

    // The row leaves the last pass's results, unnamed.
    tf::SessionRun run("SegmentByClippingPlane_000");
    auto* original = run.Need<tf::CTriangulation>("Original Triangulation");
    auto* cutter = run.Need<tf::CPointSet>("Cutter");
    // Equal digests show that the registered test starts from the same torus, which is what lets
    // the digests of the direct calls be expected from it too.
    EXPECT_EQ(tf::Digest(original), tf::Digest(in.torus.get()));
    EXPECT_EQ(tf::Digest(cutter), tf::Digest(in.cutter.get()));
    const auto all = run.All<tf::CTriangulation>();
    // The three are the original and the two results of one pass. The count must hold before
    // entries 1 and 2 are read below.
    ASSERT_EQ(all.size(), 3u);
    for (int k = 1; k < 3; ++k)
        EXPECT_EQ(std::string(all[k]->GetName().GetString()).rfind("Triangulation-", 0), 0u);
    EXPECT_EQ(tf::Digest(all[1]), tf::refs::kClipCylinderFirst);
    EXPECT_EQ(tf::Digest(all[2]), tf::refs::kClipCylinderSecond);
    EXPECT_EQ(run.Count("Test passed: CTriangulation_tests::SegmentByClippingPlane_000"), 8);
}

// The registered test is run twice with dumps switched on. Neither round may raise a failure or an
// exception, and both must leave the same set of file names behind.
TEST(TriangulationCuts, ClippingRowWithDumpsRunsEveryCheckAndWritesEachDumpOnce)
{
    using command_test::CommandHarness;
    command_test::CommandHarness h(true);
    vuz_test::TestDumpRoot dumps(true, true, "vuz_clipping_dumps_");
    std::vector<std::string> written;
    // The second round finds the files of the first already in place. A dump written under a new
    // name would lengthen the list and show up in the comparison.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        vuz_test::NewEntities made;
        CommandHarness::ClearOutput();
        // Both counters are global and keep running, so they are read before the command and
        // compared afterwards instead of being expected to be zero.
        const int32_t failures = VUZ::TestFailureCount.load();
        const int32_t exceptions = VUZ::CommandExceptionCount();
        ASSERT_TRUE(h.Run("TestsCTriangulationSegmentByClippingPlane_000"));
        EXPECT_EQ(VUZ::CommandExceptionCount(), exceptions);
        EXPECT_EQ(VUZ::TestFailureCount.load(), failures);
        EXPECT_EQ(CommandHarness::Tests(), command_test::Lines{});
        EXPECT_EQ(vuz_test::TestRows::Count("Test passed: CTriangulation_tests::SegmentByClippingPlane_000"), 8);
        // Only an empty result's dump is refused, and it is said so.
        for (const std::string& e : CommandHarness::Errors())
            EXPECT_EQ(e.rfind("Unable to write reference dump", 0), 0u) << e;
        std::vector<std::string> files;
        for (const auto& f : std::filesystem::directory_iterator(dumps.root))
            files.push_back(f.path().filename().string());
        // Directory iteration has no fixed order, so without sorting two equal sets of files could
        // compare as different.
        std::sort(files.begin(), files.end());
        if (round == 0)
            written = files;
        else
            EXPECT_EQ(files, written);
    }
    // Two rounds that wrote nothing would also agree with each other, so the list must hold
    // something for the comparison to count.
    EXPECT_FALSE(written.empty());
}

// The cut is checked from three sides: the parts add up to the sphere's area, each part's points
// keep to their side of the radius, and the digests match.
TEST(TriangulationCuts, CylinderCutSplitsTheSphereAtRadiusTwoAboutTheYAxis)
{
    tf::SessionRun run("SegmentByCylinder_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* inside = run.Sound("TrianglesInsideCylinder");
    auto* outside = run.Sound("TrianglesOutsideCylinder");
    EXPECT_EQ(tf::Digest(original), tf::refs::kSphere5);
    ExpectAreaKept(*original, {inside, outside});
    // The distance from the y axis is taken in x and z alone. Points made by the cut lie on the
    // radius and may belong to both parts, so both loops allow 1e-4 across it: 2.00005 is accepted
    // inside and 1.99995 outside.
    for (int i = 0; i < inside->GetNumPts(); ++i)
        EXPECT_LE(std::hypot(inside->get_Pts(i).x, inside->get_Pts(i).z), 2.0 + 1e-4) << i;
    for (int i = 0; i < outside->GetNumPts(); ++i)
        EXPECT_GE(std::hypot(outside->get_Pts(i).x, outside->get_Pts(i).z), 2.0 - 1e-4) << i;
    EXPECT_EQ(tf::Digest(inside), tf::refs::kSegmentByCylinderInside);
    EXPECT_EQ(tf::Digest(outside), tf::refs::kSegmentByCylinderOutside);
}

// One loop serves open and closed cuts. Open parts must keep the torus's area, while closed ones
// must exceed it because of their caps, and the number of rings left open depends on which closing
// step was used.
TEST(TriangulationCuts, PlaneCutsKeepTheirSidesAndOnlyThePlainCloseLeavesARingOpen)
{
    struct sCut {
        const char* member;
        const char *upper, *lower;
        VUZ::CPoint3f normal;
        bool closed;
        const char *upperRef, *lowerRef;
    };
    // The first two entries name the same registered test, which leaves four parts from two
    // different planes. Each entry runs it anew, so no entry depends on another.
    const sCut cuts[] = {
        {"SegmentByPlane_000", "SegmentedUpper", "SegmentedLower", VUZ::CPoint3f(0, 1, 0), false,
         tf::refs::kSegmentedUpper, tf::refs::kSegmentedLower},
        {"SegmentByPlane_000", "SegmentedClosedUpper", "SegmentedClosedLower", VUZ::CPoint3f(0, 0, 1), true,
         tf::refs::kSegmentedClosedUpper, tf::refs::kSegmentedClosedLower},
        {"SegmentByPlane_001", "SegmentedUpperClosed", "SegmentedLowerClosed", VUZ::CPoint3f(0, 1, 0), true,
         tf::refs::kSegmentedUpperClosed, tf::refs::kSegmentedLowerClosed},
    };
    auto torus = tf::Working();
    torus->Create.Torus(VUZ::CPoint3f(0, 0, 0), VUZ::CPoint3f(0, 0, 1), 10.0f, 3.0f, 0.2f);
    // This area serves the closed cuts in every run; the digest comparison in the loop shows that
    // each run's original is this same torus.
    const double torusArea = triangulation_shape_facts::Area(*torus);
    for (const sCut& c : cuts) {
        SCOPED_TRACE(c.upper);
        tf::SessionRun run(c.member);
        auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
        auto* upper = run.Need<tf::CTriangulation>(c.upper);
        auto* lower = run.Need<tf::CTriangulation>(c.lower);
        EXPECT_EQ(tf::Digest(original), tf::Digest(torus.get()));
        tf::ExpectSound(upper);
        tf::ExpectSound(lower);
        ExpectSide(*upper, c.normal, 1.0, 1e-4);
        ExpectSide(*lower, c.normal, -1.0, 1e-4);
        if (c.closed) {
            // The surface is split without loss and every cap adds to it, so the sum must be
            // strictly greater than the torus alone.
            EXPECT_GT(triangulation_shape_facts::Area(*upper) + triangulation_shape_facts::Area(*lower), torusArea);
            for (auto* part : {upper, lower}) {
                // Every loop closed by the general step; the plain one caps only the first loop
                // of each part, and the cut at z = 0 leaves two, the inner and the outer ring.
                const int open = tf::OpenSides(*part);
                if (std::string(c.member) == "SegmentByPlane_001") {
                    EXPECT_EQ(open, 0);
                    continue;
                }
                // This also guards the ring check below. With no open side, lo and hi would keep
                // their start values, and their difference of about -1e9 would pass as one ring.
                EXPECT_GT(open, 0);
                const auto sides = tf::Sides(*part);
                double lo = 1e9, hi = 0;
                // A side that occurs once in the multiset belongs to a single triangle and is
                // therefore open. Sides shared by two triangles occur twice and are passed over.
                for (const auto& side : sides)
                    if (sides.count(side) == 1)
                        for (int i : {side.first, side.second}) {
                            const VUZ::CPoint3f p = part->get_Pts(i);
                            EXPECT_NEAR(p.z, 0.0, 1e-4);
                            lo = std::min(lo, std::hypot(double(p.x), double(p.y)));
                            hi = std::max(hi, std::hypot(double(p.x), double(p.y)));
                        }
                // One ring: all its points at one distance from the axis (7 or 13).
                EXPECT_LT(hi - lo, 0.1);
                // The recorded distance tells which of the two rings stayed open, about 7 for the
                // inner and about 13 for the outer one.
                testing::Test::RecordProperty(std::string(part->GetName().GetString()) + "_open_ring",
                                              std::to_string(lo));
            }
        } else {
            // An open cut adds no caps, so the parts must match the original's area, and the cut
            // itself has to show as open sides.
            ExpectAreaKept(*original, {upper, lower});
            EXPECT_GT(tf::OpenSides(*upper), 0);
        }
        EXPECT_EQ(tf::Digest(lower), c.lowerRef);
        EXPECT_EQ(tf::Digest(upper), c.upperRef);
    }
}

// By the comparison here, the mesh named TrianglesAboveErrorValue holds the triangles whose three
// corner errors are all below 2, and the other mesh holds the rest. Go by this when changing
// either, not by the names.
TEST(TriangulationCuts, ErrorCutSendsTrianglesWithAllCornersBelowTwoToTheFirstResult)
{
    tf::SessionRun run("SegmentErrorValue_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* vector = run.Need<VUZ::CVector>("VectorSphere");
    auto* first = run.Sound("TrianglesAboveErrorValue");
    auto* second = run.Sound("TrianglesBelowErrorValue");
    const VUZ::CPoint3f centre(4.5f, 5.0f, 0.0f);
    // The cast to float brings the radius to single precision before it is compared with the
    // stored errors.
    const double radius = float(std::sqrt(12.5));
    EXPECT_EQ(VUZ::CPoint3f(vector->m_Origin), centre);
    EXPECT_NEAR(vector->m_dMagnitude, std::sqrt(12.5), 1e-6);
    // The loop below reads through this array, so a missing one has to end the test here.
    ASSERT_NE(original->get_Error(), nullptr);
    // The error is the signed distance to the sphere's surface, negative inside it. A point 5 away
    // from the centre has 5 - 3.536 = 1.464 and counts as below 2; the limit is reached at 5.536.
    for (int i = 0; i < original->GetNumPts(); ++i)
        EXPECT_NEAR(original->get_Error(i), tf::Dist(original->get_Pts(i), centre) - radius, 1e-5) << i;
    ExpectAreaKept(*original, {first, second});
    std::multiset<tf::sTriKey> low, high;
    for (int t = 0; t < original->GetNumTris(); ++t) {
        const auto c = tf::Corners(*original, t);
        // One corner at 2 or more is enough to send the whole triangle to the other result: errors
        // 1.5, 1.9 and 2.0 give false, since the comparison is strict.
        bool below = true;
        for (int k : c)
            below = below && original->get_Error(k) < 2.0;
        (below ? low : high).insert(tf::Key(tf::CornerPoints(*original, t)));
    }
    // Whole multisets are compared, so the cut must pass triangles on uncut, with none lost,
    // doubled or placed in both results.
    EXPECT_EQ(tf::Keys(*first), low);
    EXPECT_EQ(tf::Keys(*second), high);
    EXPECT_EQ(tf::Digest(first), tf::refs::kTrianglesAboveErrorValue);
    EXPECT_EQ(tf::Digest(second), tf::refs::kTrianglesBelowErrorValue);
}

TEST(TriangulationCuts, EachPointHasALineToTheCentreOfEveryTriangleUsingIt)
{
    tf::SessionRun run("ShowPointsToTris_000");
    auto* original = run.Sound("OriginalTriangulation");
    auto* lines = run.Need<VUZ::CLineSet>("PointsToTriangleLines");
    ASSERT_EQ(original->GetNumTris(), 162);
    // Each corner of each triangle gives one line, so 162 triangles need 486, and a point shared
    // by six triangles starts six of them.
    EXPECT_EQ(lines->GetNumLines(), 3 * original->GetNumTris());
    // Multisets make the comparison independent of the order of the lines while still counting
    // repeats. The coordinates are compared exactly, without a tolerance.
    std::multiset<std::array<float, 6>> expected, got;
    for (int t = 0; t < original->GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(*original, t);
        // The centre comes from the mesh's own table. Working it out again here could differ in
        // the last bit and break the exact comparison.
        const VUZ::CPoint3f centre = original->TrisCoM[t];
        for (const VUZ::CPoint3f& p : c)
            expected.insert({p.x, p.y, p.z, centre.x, centre.y, centre.z});
    }
    for (int i = 0; i < lines->GetNumLines(); ++i) {
        const auto& l = lines->get_Lines(i);
        got.insert({l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(tf::Digest(lines), tf::refs::kPointsToTriangleLines);
}

TEST(TriangulationSmoothing, RingSmoothedCubesStayInsideTheCubeBesideTheMovedOriginal)
{
    tf::SessionRun run("SmoothUsingRecursionDepth_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* within = run.Need<tf::CTriangulation>("SmoothedUsingRecursionDepth");
    auto* ring = run.Need<tf::CTriangulation>("SmoothedUsingOnlyRecursionDepth");
    auto cube = tf::Working();
    cube->Create.Cuboid(VUZ::CPoint3f(-1, -1, -1), VUZ::CPoint3f(1, 1, 1), 2);
    // The entries follow the order of the meshes in the loop below, and k steps through both
    // together. Taking the shift away brings each cube back to the origin, where one bound of 1
    // serves all three.
    const VUZ::CPoint3f shift[] = {VUZ::CPoint3f(-2, 0, 0), VUZ::CPoint3f(0, 0, 0), VUZ::CPoint3f(0, -2, 0)};
    int k = 0;
    for (auto* t : {original, within, ring}) {
        SCOPED_TRACE(t->GetName().GetString());
        tf::ExpectSound(t);
        EXPECT_EQ(t->GetRenderType(), VUZ::RENDER_SOLID);
        // Equal sides show that smoothing moves points only and leaves the way triangles join them
        // as it was.
        EXPECT_EQ(tf::Sides(*t), tf::Sides(*cube));
        for (int i = 0; i < t->GetNumPts(); ++i) {
            const VUZ::CPoint3f p = t->get_Pts(i) - shift[k];
            for (float v : {p.x, p.y, p.z})
                EXPECT_LE(std::abs(v), 1.0f + 1e-5f) << i;
            // Only the original must match the fresh cube point by point; the smoothed ones may
            // move their points anywhere within it.
            if (k == 0) {
                EXPECT_LT(tf::Dist(p, cube->get_Pts(i)), 1e-5) << i;
            }
        }
        ++k;
    }
    // The two smoothing modes must lead to different shapes, or the second mesh would test nothing
    // of its own.
    EXPECT_NE(tf::Digest(within), tf::Digest(ring));
    EXPECT_EQ(tf::Digest(within), tf::refs::kSmoothedUsingRecursionDepth);
    EXPECT_EQ(tf::Digest(ring), tf::refs::kSmoothedUsingOnlyRecursionDepth);
}

TEST(TriangulationStitching, IntersectionAndUnionOfTheSpheresAreClosedAndSpanTheirBoxes)
{
    tf::SessionRun run("Stitching_000");
    auto* sphere1 = run.Need<tf::CTriangulation>("Triangulation1");
    // Only the presence of the second sphere is required; the shapes of both results are checked
    // through their boxes.
    run.Need<tf::CTriangulation>("Triangulation2");
    auto* intersection = run.Need<tf::CTriangulation>("IntersectionTriangulation");
    auto* united = run.Need<tf::CTriangulation>("UnionTriangulation");
    EXPECT_EQ(tf::Digest(sphere1), tf::refs::kSphere5);
    struct sBody {
        tf::CTriangulation* mesh;
        double lo, hi;
    };
    // On each axis the bounds are those of two spheres of radius 5 about 0 and 3, spanning -5 to 5
    // and -2 to 8. The overlap is then -2 to 5 and the union -5 to 8. A faceted sphere may fall
    // short of its radius, hence the 0.1.
    for (const sBody& b : {sBody{intersection, -2.0, 5.0}, sBody{united, -5.0, 8.0}}) {
        SCOPED_TRACE(b.mesh->GetName().GetString());
        tf::ExpectSound(b.mesh);
        EXPECT_EQ(tf::OpenSides(*b.mesh), 0);
        const auto box = triangulation_shape_facts::Box(*b.mesh);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(box.lo[k], b.lo, 0.1) << k;
            EXPECT_NEAR(box.hi[k], b.hi, 0.1) << k;
        }
    }
    EXPECT_EQ(tf::Digest(intersection), tf::refs::kIntersectionTriangulation);
    EXPECT_EQ(tf::Digest(united), tf::refs::kUnionTriangulation);
}

TEST(TriangulationPointExchange, ReversedGridIsTheGridRenumberedBackwards)
{
    const int before = Calls("VUZ::CTriangulation_Modify::SwapPoints");
    tf::SessionRun run("SwapPoints_000");
    // The figure is 100 * 99 / 2, the number of pairs among the grid's 100 points.
    EXPECT_EQ(Calls("VUZ::CTriangulation_Modify::SwapPoints") - before, 4950);
    auto* swapped = run.Sound("OriginalTriangulation");
    // The grid rebuilt here: point i takes point 99 - i, every corner follows its point.
    auto grid = tf::Working();
    CTestingSupport::Tris_CreateTestObject_000(grid.get(), 10);
    ASSERT_EQ(grid->GetNumPts(), 100);
    // All points are copied before any is written. Reversing in place would read overwritten
    // values: point 0 takes point 99 first, and point 99 would then get its own value back.
    std::vector<VUZ::CPoint3f> points;
    for (int i = 0; i < 100; ++i)
        points.push_back(grid->get_Pts(i));
    // The corners are noted as indices before the triangles are changed, as each new corner is
    // derived from the old index.
    std::vector<std::array<int, 3>> corners;
    for (int t = 0; t < grid->GetNumTris(); ++t)
        corners.push_back(tf::Corners(*grid, t));
    for (int i = 0; i < 100; ++i)
        grid->get_Pts(i) = points[99 - i];
    // Triangles refer to their corners by pointer into the point array, so a new corner is set as
    // base plus index: a corner at point 3 moves to base + 96.
    VUZ::CPoint3f* base = grid->get_Pts();
    for (int t = 0; t < grid->GetNumTris(); ++t)
        for (int k = 0; k < 3; ++k)
            grid->get_Tris(t).set_pt(k, base + (99 - corners[t][k]));
    EXPECT_EQ(tf::Digest(swapped), tf::Digest(grid.get()));
    EXPECT_EQ(tf::Digest(swapped), tf::refs::kSwapPoints);
}

TEST(TriangulationConstruction, RegularGridRowsBecomeTriangleStrips)
{
    tf::SessionRun run("TriangulateRegularMesh_000");
    auto* points = run.Need<tf::CPointSet>("RegularPointSet");
    auto* mesh = run.Sound("TriangulatedMesh");
    EXPECT_EQ(points->GetNumSec(), 5);
    EXPECT_EQ(tf::Digest(points), "0x8b35c22e7ea702fdda8f9d4647a70a09");
    ASSERT_EQ(mesh->GetNumPts(), 100);
    // Five rows of 20 points leave 4 * 19 = 76 cells of two triangles each, which makes 152.
    EXPECT_EQ(mesh->GetNumTris(), 152);
    // The mesh must keep the order of the set, because the rows and columns below are worked out
    // from the point indices.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(mesh->get_Pts(i), points->get_Pts(i)) << i;
    // Each triangle joins neighbouring columns of two neighbouring rows.
    for (int t = 0; t < mesh->GetNumTris(); ++t) {
        const auto c = tf::Corners(*mesh, t);
        // The list form of minmax returns values, not references into the temporary list. Triangle
        // 0, 1, 20 has rows 0 to 1 and columns 0 to 1; one joining 19 and 20 would span columns 0
        // to 19 and fail.
        const auto [rlo, rhi] = std::minmax({c[0] / 20, c[1] / 20, c[2] / 20});
        const auto [clo, chi] = std::minmax({c[0] % 20, c[1] % 20, c[2] % 20});
        EXPECT_EQ(rhi - rlo, 1) << t;
        EXPECT_EQ(chi - clo, 1) << t;
    }
    EXPECT_EQ(tf::Digest(points), tf::refs::kRegularPointSet);
    EXPECT_EQ(tf::Digest(mesh), tf::refs::kTriangulatedMesh);
}

TEST(TriangulationConstruction, WaveFrontAndLevelSetMeshesLieHalfAUnitOffTheHemispherePoints)
{
    auto cloud = std::make_unique<tf::CPointSet>(static_cast<VUZ::CParallelLinkListHeader<tf::CPointSet>*>(nullptr));
    // The cloud is built here with its own call, and the digest comparison in the loop shows that
    // each run used the same one, so distances to it are valid for both meshes.
    CTestingSupport::Pts_CreateHemisphere(cloud.get(), 5.0, 6);
    const auto cloudPoints = triangulation_shape_facts::Points(*cloud);
    struct sBuild {
        const char* member;
        const char* ref;
        double tol;
    };
    // The two ways of building differ in precision, so each has its own tolerance: 1e-4 for the
    // first and 0.05 for the second.
    for (const sBuild& b : {sBuild{"TrisAndOffset_000", tf::refs::kTrisAndOffset, 1e-4},
                            sBuild{"TrisLevelSet_000", tf::refs::kTrisLevelSet, 0.05}}) {
        SCOPED_TRACE(b.member);
        tf::SessionRun run(b.member);
        auto* points = run.Need<tf::CPointSet>("PointSet");
        auto* mesh = run.Sound("Triangulation");
        EXPECT_EQ(tf::Digest(points), tf::Digest(cloud.get()));
        testing::Test::RecordProperty(std::string(b.member) + "_points", mesh->GetNumPts());
        testing::Test::RecordProperty(std::string(b.member) + "_triangles", mesh->GetNumTris());
        // The largest deviation from 0.5 is kept, in either direction. A mesh point 0.47 from the
        // cloud gives 0.03, which passes for the level set row and fails for the other.
        double worst = 0.0;
        for (int i = 0; i < mesh->GetNumPts(); ++i)
            worst = std::max(worst,
                             std::abs(triangulation_shape_facts::CloudDistance(mesh->get_Pts(i), cloudPoints) - 0.5));
        testing::Test::RecordProperty(std::string(b.member) + "_worst_offset_error", std::to_string(worst));
        EXPECT_LT(worst, b.tol);
        EXPECT_EQ(tf::Digest(mesh), b.ref);
    }
}

} // namespace triangulation_cut_build_facts
