// The facts behind the curve tests that change a curve: knots, degree, ends, bounds, joins and
// splits. Each member runs from its menu row; each case ends with the checked digest against the
// constant the test holds.
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/vuz_test/nurbs_curve/tests/curve_checks_support.h"

namespace nc_modify_checks {
namespace {

using curve_test::Knots;
using nc_checks::At;
using nc_checks::Digest;
using nc_checks::Dist;
using nc_checks::ExpectNear;
using nc_checks::Member;
using nc_checks::MemberRun;
using nc_checks::OffCurve;
using nc_checks::Size;
using VUZ::CNURBS_Curve;
using VUZ::CPoint3f;
namespace refs = vuz_refs::nurbs_curve;

// 0 four times, then each of 10 to 90 the given number of times, then 100 four times.
std::vector<double> GridKnots(int times)
{
    // For a cubic on 0 to 100 the result has 8 + 9 * times entries: 8 for times 0, 17 for times 1,
    // 26 for times 2. The values are whole multiples of ten, so they are exact in double and the
    // tests can compare the vectors with ==.
    std::vector<double> k(4, 0.0);
    for (int i = 1; i <= 9 && times > 0; ++i)
        k.insert(k.end(), static_cast<std::size_t>(times), i * 10.0);
    k.insert(k.end(), 4, 100.0);
    return k;
}

// A working curve outside the model.
struct Working {
    // The cast gives the null pointer a type, which selects the constructor that takes a list
    // header; with null there, the curve is made without a list.
    CNURBS_Curve c{static_cast<VUZ::CParallelLinkListHeader<CNURBS_Curve>*>(nullptr)};
};

// The fixture curve is moved to the parameter range 0 to 100 so that its knots can be compared
// with GridKnots. This is the yardstick for the shape checks on inserted and removed knots.
Working Fixture000OnGrid()
{
    Working w;
    CTestingSupport::Curv_CreateTestObject_000(&w.c, 1.0f, 1.0f, 1.0f);
    w.c.Modify.Reparameterise(0.0, 100.0);
    return w;
}

// Tests build this curve afresh and compare its digest with the curve a member reports as its
// source, which shows that the member left that source alone.
Working Fixture001()
{
    Working w;
    CTestingSupport::Curv_CreateTestObject_001(&w.c, 1.0f, 1.0f, 1.0f, 4);
    return w;
}

// The two curves at 51 common parameters, b moved by the offset, within tol.
void ExpectSameShape(const CNURBS_Curve& a, const CNURBS_Curve& b, double tol, const char* what,
                     CPoint3f offset = CPoint3f(0, 0, 0))
{
    // Both curves are evaluated at the same u below, so their ranges have to agree exactly first.
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_EQ(a.GetStartU(), b.GetStartU()) << what;
    ASSERT_EQ(a.GetEndU(), b.GetEndU()) << what;
    double worst = 0;
    // The largest of the 51 distances is kept and tested once after the loop, so a bad curve gives
    // one message instead of up to 51.
    for (int i = 0; i <= 50; ++i) {
        const double u = At(a, i, 50);
        // The offset goes onto b, so it is the vector from b back to a. If b was drawn 5 lower in
        // Y than a, the caller passes (0, 5, 0).
        worst = std::max(worst, Dist(a.Analyse.ComputePoint(u), b.Analyse.ComputePoint(u) + offset));
    }
    EXPECT_LE(worst, tol) << what;
}

// Every end knot of the clamped curve repeated order times.
void ExpectClampedEnds(const CNURBS_Curve& c, const char* what)
{
    const std::vector<double> k = Knots(c);
    const int order = c.GetOrder();
    // Guards the indexing below: with at least 2 * order knots the two end runs lie inside the
    // vector and do not overlap. For order 4 that means 8 knots or more.
    ASSERT_GE(static_cast<int>(k.size()), 2 * order) << what;
    // Starts at 1 because the first and last knots are what the others are compared with. Order 4
    // compares indices 1 to 3 with index 0, and the three before the last with the last.
    for (int i = 1; i < order; ++i) {
        EXPECT_EQ(k[i], k[0]) << what << " start knot " << i;
        EXPECT_EQ(k[k.size() - 1 - i], k.back()) << what << " end knot " << i;
    }
}

} // namespace
} // namespace nc_modify_checks

// Insertion keeps the shape; the removals of inserted knots give it back with the fixture's knots.
TEST(CurveTestFacts, KnotInsertionAndRemovalKeepTheShape)
{
    using namespace nc_modify_checks;
    // Kept unchanged for the whole test; the knot changes below are compared with it, so errors
    // cannot build up from one case to the next.
    const Working grid = Fixture000OnGrid();
    // The tolerance grows with the curve, 1e-5 of its size. Size takes a non-const reference,
    // hence the cast on the const fixture.
    const double tol = 1e-5 * Size(const_cast<CNURBS_Curve&>(grid.c));

    // Each of 10 to 90 inserted once, then removed again by value.
    const struct {
        Member member;
        // The multiplicity expected for 10 to 90 once the member has run: 1 after the insertion
        // gives 17 knots, 0 after the removal gives back the 8 end knots.
        int times;
        const char* reference;
    } single[] = {{"InsertKnot_000", 1, refs::kInsertKnot_000}, {"RemoveKnot_000", 0, refs::kRemoveKnot_000}};
    for (const auto& c : single) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        auto* curve = run.Need<CNURBS_Curve>("Curve");
        // The knots are compared exactly, the shape within tol: insertion places a knot at the
        // given value but recomputes control points with rounding.
        EXPECT_EQ(Knots(*curve), GridKnots(c.times));
        ExpectSameShape(*curve, grid.c, tol, "shape");
        EXPECT_EQ(Digest(curve), c.reference);
    }

    // Nine removals at the index after the start knots: eight take 20 to 90, the ninth finds the
    // end knot there and leaves the curve as it is, saying that nothing went.
    {
        MemberRun run("RemoveKnotAtIndex_000");
        auto* original = run.Need<CNURBS_Curve>("OriginalCurve");
        auto* removed = run.Need<CNURBS_Curve>("Curve");
        // The starting curve carries the same digest as the InsertKnot_000 result, so the removals
        // begin from the 17-knot vector 0, 0, 0, 0, 10, 20 and so on.
        EXPECT_EQ(Digest(original), refs::kInsertKnot_000);
        // The index is order + 1 = 5, one past the knot 10 at index 4, which is why 10 survives.
        // Each removal shifts the next knot into place 5: first 20, then 30, up to 90, and after
        // eight of them 100 stands there.
        EXPECT_EQ(Knots(*removed), (std::vector<double>{0, 0, 0, 0, 10, 100, 100, 100, 100}));
        // The control points number the knots less the order: 9 - 4 = 5.
        EXPECT_EQ(removed->GetNumCtrl(), 5);
        // One message is expected for each of the nine calls. The size must be asserted before
        // back() is read, since back() on an empty vector is undefined.
        ASSERT_EQ(run.out.shown.size(), 9u);
        EXPECT_EQ(run.out.shown.back(), "0 Knots removed from the curve");
        // The same edit is replayed with eight removals instead of nine. Equal snapshots then
        // prove that the ninth call changed nothing, which the knot list alone would not show for
        // the control points.
        Working eight = Fixture000OnGrid();
        for (int i = 1; i <= 9; ++i)
            eight.c.Modify.InsertKnot(i * 10.0, 1);
        for (int i = 0; i < 8; ++i)
            eight.c.Modify.RemoveKnotAtIndex(eight.c.GetOrder() + 1);
        EXPECT_TRUE(curve_test::Snapshot(eight.c) == curve_test::Snapshot(*removed));
        EXPECT_EQ(Digest(removed), refs::kRemoveKnotAtIndex_000);
    }

    // Here the knots 10 to 90 are present twice, 26 knots in all. They add nothing to the shape,
    // so removing the redundant ones must lead back to the 8 end knots with the curve unchanged.
    MemberRun redundant("RemoveAllKnots_000");
    auto* doubled = redundant.Need<CNURBS_Curve>("CurveBeforeRemoval");
    auto* reduced = redundant.Need<CNURBS_Curve>("CurveAfterRemoval");
    EXPECT_EQ(Knots(*doubled), GridKnots(2));
    ExpectSameShape(*doubled, grid.c, tol, "doubled");
    EXPECT_EQ(Knots(*reduced), GridKnots(0));
    ExpectSameShape(*reduced, grid.c, tol, "redundant knots removed");
    EXPECT_EQ(Digest(reduced), refs::kRemoveAllKnots_000);

    // Lowering a multiplicity deletes a knot and a control point without recomputing the others.
    MemberRun lowered("RemoveKnotMultiplicities_000");
    auto* twice = lowered.Need<CNURBS_Curve>("CurveBeforeRemoval");
    auto* once = lowered.Need<CNURBS_Curve>("CurveAfterRemoval");
    // Both members must begin from the same doubled curve, so the two ways of removing knots can
    // be told apart by their results: GridKnots(0) above, GridKnots(1) here.
    EXPECT_EQ(Digest(twice), Digest(doubled));
    EXPECT_EQ(Knots(*once), GridKnots(1));
    // One control point goes with each of the nine knots that drop from double to single: 26 - 4 =
    // 22 before, 17 - 4 = 13 after. The shape is not compared here, because the remaining points
    // are not recomputed.
    EXPECT_EQ(once->GetNumCtrl(), twice->GetNumCtrl() - 9);
    EXPECT_EQ(Digest(twice), refs::kRemoveKnotMultiplicities_000_Before);
    EXPECT_EQ(Digest(once), refs::kRemoveKnotMultiplicities_000_After);
}

// Elevation keeps the shape exactly; reduction brings the degree back within the curve's tolerance.
TEST(CurveTestFacts, DegreeChangesReachTheirDegreeAndKeepTheShape)
{
    using namespace nc_modify_checks;
    const struct {
        Member member;
        int raisedBy;
        CPoint3f moved; // of the original beside it
        const char* reference;
    } elevations[] = {{"DegreeElevation_000", 1, CPoint3f(0, 5, 0), refs::kDegreeElevation_000},
                      {"DegreeElevation_001", 8, CPoint3f(0, 0, 1), refs::kDegreeElevation_001}};
    for (const auto& e : elevations) {
        SCOPED_TRACE(e.member);
        MemberRun run(e.member);
        auto* original = run.Need<CNURBS_Curve>("OriginalCurve");
        auto* elevated = run.Need<CNURBS_Curve>("ElevatedCurve");
        EXPECT_EQ(elevated->GetDegree(), original->GetDegree() + e.raisedBy);
        // The original is the first curve and the elevated one the second, so e.moved is added to
        // the elevated points: with (0, 5, 0) the elevated curve is expected 5 below the original
        // in Y.
        ExpectSameShape(*original, *elevated, 1e-5 * Size(*original), "elevated", e.moved);
        EXPECT_EQ(Digest(elevated), e.reference);
    }
    const struct {
        Member member;
        const char* reference;
    } reductions[] = {{"DegreeReduction_001", refs::kDegreeReduction_001},
                      {"DegreeReduction_002", refs::kDegreeReduction_002}};
    for (const auto& r : reductions) {
        SCOPED_TRACE(r.member);
        MemberRun run(r.member);
        auto* original = run.Need<CNURBS_Curve>("Original");
        auto* elevated = run.Need<CNURBS_Curve>("Elevated");
        auto* reduced = run.Need<CNURBS_Curve>("Reduced");
        // The member goes up by eight degrees and down again, so the reduced curve has to land on
        // the original degree, not merely below the elevated one.
        EXPECT_EQ(elevated->GetDegree(), original->GetDegree() + 8);
        EXPECT_EQ(reduced->GetDegree(), original->GetDegree());
        // The negative offsets undo the placing of the copies: the elevated curve lies 2 above the
        // original in Z and the reduced one 3 above.
        ExpectSameShape(*original, *elevated, 1e-5 * Size(*original), "elevated", CPoint3f(0, 0, -2));
        // Reduction is approximate, unlike elevation, so the allowance here is eight times the
        // curve's own tolerance, for eight degrees taken off, rather than a fraction of its size.
        ExpectSameShape(*original, *reduced, 8.0 * original->CalculateTolerance(), "reduced", CPoint3f(0, 0, -3));
        EXPECT_EQ(Digest(reduced), r.reference);
    }
}

// The closed results end where they start, the clamped ones carry order-fold end knots, and
// clamping or unclamping keeps the shape.
TEST(CurveTestFacts, ClampedClosedAndUnclampedEnds)
{
    using namespace nc_modify_checks;
    // An absolute distance, not scaled by the curve's size, used for the start and end points that
    // must meet.
    const double closeTol = 1e-5;
    // The flag picks the shape check: a closed result is judged by its ends meeting, the other by
    // comparison with the periodic curve, which also requires both to have the same start and end
    // parameters.
    for (const auto& [member, reference, closed] : {std::tuple{"Clamp_000", refs::kClamp_000, false},
                                                    std::tuple{"ClampClosed_000", refs::kClampClosed_000, true}}) {
        SCOPED_TRACE(member);
        MemberRun run(member);
        // Only the two curves stay: the profile, the axis and the surface were working entities.
        EXPECT_EQ(run.All<VUZ::CRealEntity>().size(), 2u);
        auto* periodic = run.Need<CNURBS_Curve>("Periodic");
        auto* clamped = run.Need<CNURBS_Curve>("Non-periodic(Clamped)");
        EXPECT_TRUE(periodic->IsPeriodic());
        EXPECT_FALSE(clamped->IsPeriodic());
        ExpectClampedEnds(*clamped, "clamped");
        if (closed)
            ExpectNear(clamped->Extract.StartPoint(), clamped->Extract.EndPoint(), closeTol, "closed");
        else
            ExpectSameShape(*clamped, *periodic, 1e-5 * Size(*periodic), "clamped");
        EXPECT_EQ(Digest(clamped), reference);
    }

    const Working fixture = Fixture001();
    MemberRun close("Close_000");
    auto* open = close.Need<CNURBS_Curve>("OriginalCurve");
    auto* shut = close.Need<CNURBS_Curve>("ClosedCurve");
    // Shows that closing worked on a copy and left the open curve equal to a fresh fixture. Digest
    // takes a non-const pointer, hence the cast.
    EXPECT_EQ(Digest(open), Digest(const_cast<CNURBS_Curve*>(&fixture.c)));
    ExpectNear(shut->Extract.StartPoint(), shut->Extract.EndPoint(), closeTol, "closed smoothly");
    ExpectClampedEnds(*shut, "closed smoothly");
    EXPECT_EQ(Digest(shut), refs::kClose_000);

    // The unclamped curve is compared with this fixture after the same two insertions. The values
    // are widened from float: double(0.3f) is about 0.300000012, a different knot from the double
    // 0.3.
    Working knotted = Fixture001();
    knotted.c.Modify.InsertKnot(double(0.3f), 1);
    knotted.c.Modify.InsertKnot(double(0.8f), 1);
    MemberRun unclamp("Unclamp_000");
    auto* free = unclamp.Need<CNURBS_Curve>("Curve-Unclamp");
    EXPECT_TRUE(free->IsPeriodic());
    // In a clamped curve knot 0 equals the knot at index degree, where the parameter range begins.
    // A difference between them shows that the start is really unclamped, beyond what the periodic
    // flag says.
    EXPECT_NE(free->get_Knots(0), free->get_Knots(free->GetDegree()));
    // Unclamping changes the knots outside the parameter range and the control points to match, so
    // the curve inside the range must still agree with the clamped one.
    ExpectSameShape(*free, knotted.c, 1e-5 * Size(knotted.c), "unclamped");
    EXPECT_EQ(Digest(free), refs::kUnclamp_000);

    MemberRun unclampClosed("UnclampClosed_000");
    auto* ring = unclampClosed.Need<CNURBS_Curve>("Curve");
    ExpectNear(ring->Extract.StartPoint(), ring->Extract.EndPoint(), closeTol, "unclamped and closed");
    EXPECT_EQ(Digest(ring), refs::kUnclampClosed_000);
}

// The restricted copies hold their control points inside [-1, 1] on the forced axes; the circles
// beside them are left whole.
TEST(CurveTestFacts, ForcedBoundsHoldOnTheirAxes)
{
    using namespace nc_modify_checks;
    MemberRun run("ForceBounds_000");
    // Each row names a circle, its restricted copy, the two axes that are forced, and the
    // directions spanning the circle's plane, from which the expected circle is rebuilt.
    const struct {
        const char* circle;
        const char* restricted;
        int axes[2]; // 0 x, 1 y, 2 z
        CPoint3f x, y;
        const char* reference;
    } cases[] = {
        {"XY-Circle", "XY-Circle-Restricted", {0, 1}, CPoint3f::PosX(), CPoint3f::PosY(), refs::kForceBounds_000_XY},
        {"YZ-Circle", "YZ-Circle-Restricted", {1, 2}, CPoint3f::PosY(), CPoint3f::PosZ(), refs::kForceBounds_000_YZ}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restricted);
        auto* circle = run.Need<CNURBS_Curve>(c.circle);
        auto* restricted = run.Need<CNURBS_Curve>(c.restricted);
        Working whole;
        // The radius is 2 and the limit 1, so the full circle reaches beyond the bounds on both
        // forced axes and there is something to clip.
        whole.c.Create.CircularArc(CPoint3f(0, 0, 0), c.x, c.y, 2.0f, 0.0f, 360.0f);
        EXPECT_EQ(Digest(circle), Digest(&whole.c));
        // The loop reads both curves at the same index, so the counts have to agree before it
        // starts.
        ASSERT_EQ(restricted->GetNumCtrl(), circle->GetNumCtrl());
        // Set when a forced coordinate differs from the circle's by more than 1e-6. The range
        // checks alone would also pass for a curve that was inside the bounds from the start.
        bool clipped = false;
        for (int i = 0; i < restricted->GetNumCtrl(); ++i) {
            const VUZ::CCtrlPoint &p = restricted->get_CtrlPts(i), &q = circle->get_CtrlPts(i);
            // Control points are stored multiplied by their weight, so the position is found by
            // dividing by w: x = 1 with w = 0.5 stands for position 2, which is out of bounds
            // although the stored 1 is not.
            const double got[3] = {p.x / p.w, p.y / p.w, p.z / p.w}, was[3] = {q.x / q.w, q.y / q.w, q.z / q.w};
            for (int axis : c.axes) {
                EXPECT_GE(got[axis], -1.0 - 1e-6) << i;
                EXPECT_LE(got[axis], 1.0 + 1e-6) << i;
                clipped = clipped || std::fabs(got[axis] - was[axis]) > 1e-6;
            }
            // Forcing the bounds may move a point but not alter its weight, so the weights are
            // compared exactly.
            EXPECT_EQ(p.w, q.w) << i;
        }
        EXPECT_TRUE(clipped);
        EXPECT_EQ(Digest(restricted), c.reference);
    }
}

// The pieces of a split meet at the split point and lie on the source, which stays as it was; the
// joins run from one far end to the other through the mean of the near ends.
TEST(CurveTestFacts, SplitAndMergedPiecesReproduceTheirSources)
{
    using namespace nc_modify_checks;
    MemberRun split("SplitAtU_000");
    auto* source = split.Need<CNURBS_Curve>("CurveToSplit");
    auto* below = split.Need<CNURBS_Curve>("CurveSectionBelowU");
    auto* above = split.Need<CNURBS_Curve>("CurveSectionAboveU");
    Working fixture = Fixture001();
    EXPECT_EQ(Digest(source), Digest(&fixture.c));
    const double tol = 1e-5 * Size(*source);
    // The point is taken from the source, not from a piece, so both pieces are measured against
    // the same independent value.
    const CPoint3f at = source->Analyse.ComputePoint(0.5);
    ExpectNear(below->Extract.StartPoint(), source->Extract.StartPoint(), tol, "below start");
    ExpectNear(below->Extract.EndPoint(), at, tol, "below end");
    ExpectNear(above->Extract.StartPoint(), at, tol, "above start");
    ExpectNear(above->Extract.EndPoint(), source->Extract.EndPoint(), tol, "above end");
    // The samples use the piece's own parameter range and are measured by distance to the source.
    // The check therefore holds however a piece is parameterised.
    for (CNURBS_Curve* piece : {below, above})
        for (int i = 0; i <= 50; ++i)
            EXPECT_LE(OffCurve(*source, piece->Analyse.ComputePoint(At(*piece, i, 50))), tol) << i;
    EXPECT_EQ(Digest(source), refs::kSplitAtU_000_Source);
    EXPECT_EQ(Digest(below), refs::kSplitAtU_000_Below);
    EXPECT_EQ(Digest(above), refs::kSplitAtU_000_Above);

    MemberRun merge("Merge_000");
    auto* first = merge.Need<CNURBS_Curve>("InputCurve1");
    auto* second = merge.Need<CNURBS_Curve>("InputCurve2");
    // The starts are the nearest ends: the join runs from the first's end to the second's.
    const CPoint3f farFirst = first->Extract.EndPoint(), farSecond = second->Extract.EndPoint();
    // These near ends need not coincide; the join replaces them by their midpoint. Starts at (0,
    // 0, 0) and (2, 0, 0) would have to be joined through (1, 0, 0).
    const CPoint3f s1 = first->Extract.StartPoint(), s2 = second->Extract.StartPoint();
    const CPoint3f mean((s1.x + s2.x) / 2, (s1.y + s2.y) / 2, (s1.z + s2.z) / 2);
    for (const auto& [name, reference] :
         {std::pair{"MergedCurve", refs::kMerge_000_Basic},
          std::pair{"MergedCurveWithoutMultiplicity", refs::kMerge_000_WithoutMultiplicity}}) {
        SCOPED_TRACE(name);
        auto* joined = merge.Need<CNURBS_Curve>(name);
        const double size = Size(*joined);
        const CPoint3f a = joined->Extract.StartPoint(), b = joined->Extract.EndPoint();
        // The joined curve may run either way, so both pairings of its ends with the two far ends
        // are tried and the better one counts. Adding the two distances makes both ends match in
        // the same pairing.
        EXPECT_LE(std::min(Dist(a, farFirst) + Dist(b, farSecond), Dist(a, farSecond) + Dist(b, farFirst)),
                  1e-5 * size);
        // The joined curve must pass near the midpoint. The allowance is a hundred times wider
        // than for the far ends.
        EXPECT_LE(OffCurve(*joined, mean), 1e-3 * size);
        EXPECT_EQ(Digest(joined), reference);
    }
}

// Smoothing moves only interior control points; rebuilding gives three uniform spans; each
// extrapolation adds a straight piece of length 10 along its end tangent and keeps the other end.
TEST(CurveTestFacts, SmoothedRebuiltAndExtrapolatedCurves)
{
    using namespace nc_modify_checks;
    MemberRun smooth("Smooth_000");
    auto* original = smooth.Need<CNURBS_Curve>("OriginalCurve");
    auto* smoothed = smooth.Need<CNURBS_Curve>("SmoothedCurve");
    const int n = original->GetNumCtrl();
    ASSERT_EQ(smoothed->GetNumCtrl(), n);
    EXPECT_EQ(Knots(*smoothed), Knots(*original));
    for (int i = 0; i < n; ++i) {
        const VUZ::CCtrlPoint& p = smoothed->get_CtrlPts(i);
        // The first and last control points must be untouched to the bit. They also have no
        // neighbour on one side, so the continue keeps the i - 1 and i + 1 below in range.
        if (i == 0 || i == n - 1) {
            const VUZ::CCtrlPoint& q = original->get_CtrlPts(i);
            EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << i;
            continue;
        }
        // The neighbours come from the original curve, so the expected value does not depend on
        // points already smoothed. Original x values 0, 3 and 9 give 4 for the middle point.
        const VUZ::CCtrlPoint &a = original->get_CtrlPts(i - 1), &b = original->get_CtrlPts(i),
                              &c = original->get_CtrlPts(i + 1);
        EXPECT_NEAR(p.x, (a.x + b.x + c.x) / 3, 1e-4) << i;
        EXPECT_NEAR(p.y, (a.y + b.y + c.y) / 3, 1e-4) << i;
        EXPECT_NEAR(p.z, (a.z + b.z + c.z) / 3, 1e-4) << i;
    }
    EXPECT_EQ(Digest(smoothed), refs::kSmooth_000);

    MemberRun rebuild("Rebuild_000");
    auto* rebuilt = rebuild.Need<CNURBS_Curve>("Curve");
    ASSERT_EQ(rebuilt->GetDegree(), 3);
    const std::vector<double> k = Knots(*rebuilt);
    // Three spans of a cubic need 4 + 2 + 4 = 10 knots. The assertion also protects the reads of
    // k[4] and k[5], the two interior knots.
    ASSERT_EQ(k.size(), 10u);
    ExpectClampedEnds(*rebuilt, "rebuilt");
    // Uniform spans put the interior knots at one and two thirds of the range: for 0 to 3 they
    // would be 1 and 2.
    EXPECT_NEAR(k[4], k[0] + (k.back() - k[0]) / 3, 1e-6);
    EXPECT_NEAR(k[5], k[0] + 2 * (k.back() - k[0]) / 3, 1e-6);
    EXPECT_EQ(Digest(rebuilt), refs::kRebuild_000);

    MemberRun extrapolate("Extrapolate_000");
    auto* source = extrapolate.Need<CNURBS_Curve>("OriginalCurve");
    const double tol = 1e-4 * Size(*source);
    const double length = source->Analyse.ComputeDistanceAlongCurve(0.001f, source->GetStartU(), source->GetEndU());
    for (const auto& [name, atEnd, reference] : {std::tuple{"ExtrapolateStart", false, refs::kExtrapolate_000_Start},
                                                 std::tuple{"ExtrapolateEnd", true, refs::kExtrapolate_000_End}}) {
        SCOPED_TRACE(name);
        auto* longer = extrapolate.Need<CNURBS_Curve>(name);
        const double u = atEnd ? source->GetEndU() : source->GetStartU();
        const CPoint3f t = source->Analyse.ComputeTangent(u).GetNormalised(), p = source->Analyse.ComputePoint(u);
        // The tangent points in the direction of rising u, so the new tip lies ahead of the end
        // but behind the start, hence the minus. It is normalised first so that the factor 10 is a
        // length.
        const CPoint3f tip = atEnd ? p + t * 10.0f : p - t * 10.0f;
        ExpectNear(atEnd ? longer->Extract.EndPoint() : longer->Extract.StartPoint(), tip, tol, "new end");
        // The opposite end from the one extended has to stay where the source has it.
        ExpectNear(atEnd ? longer->Extract.StartPoint() : longer->Extract.EndPoint(),
                   atEnd ? source->Extract.StartPoint() : source->Extract.EndPoint(), tol, "kept end");
        const double grown = longer->Analyse.ComputeDistanceAlongCurve(0.001f, longer->GetStartU(), longer->GetEndU());
        // The added piece contributes its full 10. The allowance is one hundredth of the source
        // length: a source of 200 must grow to 210, give or take 2.
        EXPECT_NEAR(grown, length + 10.0, 1e-2 * length);
        EXPECT_EQ(Digest(longer), reference);
    }
}

// The longest and shortest spans of the two-knot curve: the exact lengths on the debug channel,
// and the same spans found by measuring each one.
TEST(CurveTestFacts, KnotSpanExtremesPassTheirAssertions)
{
    using namespace nc_modify_checks;
    const struct {
        Member member;
        bool longest;
        double length;
        int span;
        std::vector<std::string> debug;
    } cases[] = {
        {"FindMaxLengthKnotSpan_000",
         true,
         37.195777893066406,
         4,
         {"Test passed: Assert(max == 37.195777893066406)", "Test passed: Assert(span_index == 4)"}},
        {"FindMinLengthKnotSpan_000",
         false,
         16.448595046997070,
         5,
         {"Test passed: Assert(min == 16.448595046997070)", "Test passed: Assert(span_index == 5)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        MemberRun run(c.member);
        // The expected lines are searched for anywhere in the debug output, so their order and
        // other messages between them do not matter.
        for (const std::string& line : c.debug)
            EXPECT_NE(std::find(run.out.debug.begin(), run.out.debug.end(), line), run.out.debug.end()) << line;
        auto* curve = run.Need<CNURBS_Curve>("Curve");
        // Five equal end knots mean degree 4, and 13 knots less order 5 leave 8 control points.
        // The non-empty spans start at indices 4 to 7.
        EXPECT_EQ(Knots(*curve), (std::vector<double>{0, 0, 0, 0, 0, double(0.3f), 0.5, double(0.8f), 1, 1, 1, 1, 1}));
        int best = -1;
        double bestLength = 0;
        // Runs over the spans of the parameter range only: index 4 is 0 to 0.3, the expected
        // longest, and index 5 is 0.3 to 0.5, the expected shortest. Starting lower would measure
        // empty spans, and one of those would win as the shortest.
        for (int i = curve->GetDegree(); i < curve->GetNumCtrl(); ++i) {
            const double len = curve->Analyse.ComputeDistanceAlongCurve(1e-6f, curve->get_Knots(i),
                                                                        curve->get_Knots(i + 1));
            // The first span is taken unconditionally because best is still -1. The strict
            // comparisons keep the lower index when two lengths are equal.
            if (best < 0 || (c.longest ? len > bestLength : len < bestLength)) {
                best = i;
                bestLength = len;
            }
        }
        EXPECT_EQ(best, c.span);
        // The length is compared exactly, so a change in how the distance is computed shows up
        // here even if the same span still wins.
        EXPECT_EQ(bestLength, c.length);
    }
}
