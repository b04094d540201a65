// The spiral: slicing infill, slice intersections, gap errors, the first-turn outline and copies.
#include "scan_set_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spiral_scan_set_test {
namespace {

using namespace scan_set_fixtures;

// Radians in one degree; the tests state angles in degrees.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Angles grow counterclockwise seen from +z, so clockwise paths pass negative degrees. The sums
// are done in double and narrowed to float once at the end.
P3 Polar(double radius, double degrees, float z)
{
    return {float(radius * std::cos(degrees * kDegree)), float(radius * std::sin(degrees * kDegree)), z};
}

// A clockwise path from radius r0 to the centre over the given turns, a point every step degrees.
std::vector<P3> Spiral(double r0, double turns, double step)
{
    std::vector<P3> out;
    // The radius falls linearly over n steps. Spiral(4.0, 2.0, 15.0) gives n = 48, hence 49
    // points, a drop of 2 per turn and a last point at the centre. The step must not exceed the
    // whole angle, or n is 0 and the radius becomes 0 / 0.
    const int n = int(turns * 360.0 / step);
    for (int k = 0; k <= n; ++k)
        out.push_back(Polar(r0 * (1.0 - double(k) / n), -step * k, 0.0f));
    return out;
}

void AddPath(G::CSpiralScanSet& set, const std::vector<P3>& path) { set.AddPoints(path.data(), unsigned(path.size())); }

// What one Infill call reports, together with how often it asked the observer whether to go on.
struct InfillResult {
    G::HRESULT hr;
    bool stopped;
    G::ESurfacingError error;
    int questions;
};

InfillResult RunInfill(G::CSpiralScanSet& set, float pitch, float maxGap, int yes = -1)
{
    RecordingObserver observer(yes);
    set.SetObserver(&observer);
    InfillResult r{};
    r.hr = set.Infill(pitch, maxGap, 1e-5f, &r.stopped, &r.error);
    r.questions = observer.calls;
    // The observer lives on this stack frame, so the set, which outlives it, must let go of the
    // pointer before the return.
    set.SetObserver(nullptr);
    return r;
}

// The angle between slices is the one whose tangent is pitch over radius. At radius 1e-6 and pitch
// 0.4 that is just under 90 degrees, so four steps go round.
TEST(DezidaSpiralScanSet, PathOnTheAxisGivesQuarterTurnSlices)
{
    G::CSpiralScanSet set;
    AddPath(set, {{1e-6f, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    const InfillResult r = RunInfill(set, 0.4f, 1.25f);
    ASSERT_EQ(r.hr, G::S_OK);
    EXPECT_FALSE(r.stopped);
    // Four slices after the first (a quarter turn each), then one question per path segment; the
    // vertical segments cross no slice.
    EXPECT_EQ(r.questions, 4 + 2);
    EXPECT_EQ(set.GetPoints().GetElementCount(), 3u + 2u + 2u);
}

// Slice k is the plane through the z axis at 10 * k degrees. The line runs along y at x 9.85, so
// it meets slice k at y = 9.85 * tan(10 * k degrees).
TEST(DezidaSpiralScanSet, SliceIntersectionsTakeTheirOwnRangeOfSlices)
{
    G::CSpiralScanSet set;
    G::CSpiralScanSet::CSliceList slices;
    for (int k = 0; k < 36; ++k) {
        G::CSpiralScanSet::SSlice slice;
        slice.plane.point = P3(0, 0, 0);
        slice.plane.normal = V3(-float(std::sin(10.0 * k * kDegree)), float(std::cos(10.0 * k * kDegree)), 0.0f);
        slices.AddElement(slice);
    }
    const CLine3<float> line(P3(9.85f, -1.7f, 0), V3(0, 1, 0));
    auto hits = [&] {
        std::vector<int> out;
        for (uint32_t k = 0; k < slices.GetElementCount(); ++k)
            if (slices[k].points.GetElementCount())
                out.push_back(int(k));
        return out;
    };
    // The range -2 to 1 wraps round the 36 slices: -2 becomes 34 and -1 becomes 35, followed by 0
    // and 1.
    ASSERT_EQ(set.IntersectSectionsBetweenScanPointsWithRollOver(line, -2, 1, &slices), G::S_OK);
    EXPECT_EQ(hits(), (std::vector<int>{0, 1, 34, 35}));
    EXPECT_NEAR(slices[1].points[0].y, 9.85f * std::tan(10.0 * kDegree), 1e-4);
    // An end of 40, past the last slice, is accepted. Points are appended, not replaced, so slice
    // 35 holds one from each call. Slice 9 is the plane x = 0, which the line never meets.
    ASSERT_EQ(set.IntersectSectionsBetweenScanPoints(line, 3, 40, &slices), G::S_OK);
    EXPECT_EQ(slices[35].points.GetElementCount(), 2u);
    EXPECT_EQ(slices[9].points.GetElementCount(), 0u) << "parallel to the line";
    EXPECT_EQ(set.IntersectSectionsBetweenScanPoints(line, 0, 1, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "pOutSections is null.");
}

// The segment from 350 to 10 degrees spans 20 degrees, not 340. Taking the long way round would
// meet some thirty slices more. The largest gap of 100 exceeds every distance here, so no gap
// error can interfere.
TEST(DezidaSpiralScanSet, SegmentAcrossAngleZeroMeetsOnlyTheSlicesAroundIt)
{
    G::CSpiralScanSet set;
    AddPath(set, {Polar(10, 350, 5), Polar(10, 10, 5), {0, 0, 0}});
    // Slices ten degrees apart at radius 10.
    const InfillResult r = RunInfill(set, float(10.0 * std::tan(10.0 * kDegree)), 100.0f);
    ASSERT_EQ(r.hr, G::S_OK);
    EXPECT_EQ(r.error, G::eSurfacingErrorNone);
    int feet = 0;
    // Index 3 skips the three scanned points, the last of which lies at z 0 and would be counted.
    // The scan is at z 5 elsewhere, so added points at z 0 are the lower ends of slices that were
    // met.
    for (uint32_t k = 3; k < set.GetPoints().GetElementCount(); ++k)
        feet += std::fabs(set.GetPoints()[k].z) < 1e-4f;
    // The slices from 350 degrees on and up to 10 degrees; the thirty in between stay empty.
    EXPECT_GE(feet, 2);
    EXPECT_LE(feet, 5);
}

// Spiral(4.0, 2.0, 15.0) loses radius 4 in two turns, so neighbouring windings are 2 apart: more
// than 1.25, less than 3.
TEST(DezidaSpiralScanSet, CrossingsFartherApartThanTheLargestGapAreASurfacingError)
{
    struct Case {
        float maxGap;
        G::ESurfacingError error;
    };
    // Windings 2 apart.
    for (const Case& c : {Case{1.25f, G::eSurfacingErrorGapTooLarge}, Case{3.0f, G::eSurfacingErrorNone}}) {
        G::CSpiralScanSet set;
        AddPath(set, Spiral(4.0, 2.0, 15.0));
        const InfillResult r = RunInfill(set, 0.5f, c.maxGap);
        // A gap that is too large is reported through error alone. The call still returns S_OK and
        // does not count as stopped, so callers have to look at both results.
        EXPECT_EQ(r.hr, G::S_OK) << c.maxGap;
        EXPECT_FALSE(r.stopped);
        EXPECT_EQ(r.error, c.error) << c.maxGap;
    }
}

// The first point is the foot of the slice on the bottom plane, so the distance from it to the
// next is filled but not tested against the largest gap.
TEST(DezidaSpiralScanSet, SliceInfillTestsEveryGapButTheDropFromTheBottom)
{
    struct Case {
        std::vector<P3> points;
        G::ESurfacingError error;
        unsigned added;
    };
    // At pitch 0.5 a gap of 5 adds 10 points and a gap of 1 adds 2. In the first case the drop of
    // 5 passes despite the limit of 1.25. In the next two, the last gap of 2 is an error and adds
    // nothing, while the points of earlier gaps stay.
    const std::vector<Case> cases = {
        {{{0, 0, 0}, {0, 0, 5}, {0, 0, 6}}, G::eSurfacingErrorNone, 10 + 2},
        {{{0, 0, 0}, {0, 0, 1}, {0, 0, 3}}, G::eSurfacingErrorGapTooLarge, 2},
        {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 4}}, G::eSurfacingErrorGapTooLarge, 2 + 2},
        {{{0, 0, 0}}, G::eSurfacingErrorNone, 0},
    };
    for (const Case& c : cases) {
        G::CSpiralScanSet set;
        // Starts as the error value, so a result of none shows that the call wrote it, even for a
        // single point with no gap at all.
        G::ESurfacingError error = G::eSurfacingErrorGapTooLarge;
        ASSERT_EQ(set.InfillSection(Points(c.points), 0.5f, 1.25f, &error), G::S_OK);
        EXPECT_EQ(error, c.error) << c.points.size();
        EXPECT_EQ(set.GetPoints().GetElementCount(), c.added) << c.points.size();
    }
    G::CSpiralScanSet set;
    EXPECT_EQ(set.InfillSection(Points({}), 0.5f, 1.25f, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "pError cannot be null.");
}

// Points 0 to 7 cover 350 degrees, and the step to point 8 would reach 400, so the outline stops
// at eight pairs. Six points cover only 250 degrees and are all taken. The repeated point turns by
// nothing and adds no pair.
TEST(DezidaSpiralScanSet, LimitingPolygonIsTheFirstTurn)
{
    struct Case {
        int points;
        bool duplicate;
        unsigned pairs;
    };
    // Clockwise, 50 degrees a step: the eighth step completes the turn.
    for (const Case& c : {Case{12, false, 8}, Case{12, true, 8}, Case{6, false, 6}}) {
        G::CSpiralScanSet set;
        std::vector<P3> path;
        for (int k = 0; k < c.points; ++k) {
            path.push_back(Polar(5.0 - 0.3 * k, -50.0 * k, float(k)));
            if (c.duplicate && k == 2)
                path.push_back(path.back());
        }
        AddPath(set, path);
        set.SetPickPoints(Points({{0, 0, 0}, {1, 0, 0}}));
        const G::SLimitingPolygon polygon = set.GetLimitingPolygon();
        EXPECT_EQ(polygon.pairs.GetElementCount(), c.pairs) << c.points << c.duplicate;
        EXPECT_EQ(polygon.pairs[0].x, path[0].x);
    }
    G::CSpiralScanSet empty;
    EXPECT_EQ(empty.GetLimitingPolygon().pairs.GetElementCount(), 0u);
}

TEST(DezidaSpiralScanSet, CopyOfAnInfilledSpiralCarriesTheInfilledPoints)
{
    G::CSpiralScanSet set;
    AddPath(set, Spiral(3.0, 3.0, 20.0));
    set.SetPickPoints(Points({{0, 0, 0}, {3, 0, 0}}));
    const unsigned scanned = set.GetPoints().GetElementCount();
    ASSERT_EQ(RunInfill(set, 0.5f, 1.25f).hr, G::S_OK);
    ASSERT_GT(set.GetPoints().GetElementCount(), scanned);
    // GetCopy hands over a new object through the raw pointer, and the caller owns it, hence the
    // unique_ptr right after the call.
    G::CScanSet* raw = nullptr;
    ASSERT_EQ(set.GetCopy(&raw), G::S_OK);
    std::unique_ptr<G::CScanSet> copy(raw);
    EXPECT_EQ(ToVector(copy->GetPoints()), ToVector(set.GetPoints()));
    EXPECT_EQ(ToVector(copy->GetPickPoints()), ToVector(set.GetPickPoints()));
}

// The check for points comes before the first question to the observer, and the failed call adds
// no points of its own.
TEST(DezidaSpiralScanSet, EmptySpiralFailsItsInfillAndStaysEmpty)
{
    G::CSpiralScanSet set;
    const InfillResult r = RunInfill(set, 0.4f, 1.25f);
    EXPECT_EQ(r.hr, G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "No points in scan set.");
    EXPECT_EQ(set.GetEntries().back().function, "Tavimore::Dezida::Graphics::CSpiralScanSet::Infill");
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.questions, 0);
    EXPECT_EQ(set.GetPoints().GetElementCount(), 0u);
}

// A pitch of zero gives a slice angle of zero and a negative one turns backwards, so neither gets
// round. At radius 10, 1e-7 gives about 1e-8 radians, or some 6e8 slices for a turn. All three are
// refused before any question is asked.
TEST(DezidaSpiralScanSet, PitchTooSmallToCloseTheFanFails)
{
    G::CSpiralScanSet set;
    AddPath(set, Spiral(10.0, 1.0, 30.0));
    for (float pitch : {0.0f, -1.0f, 1e-7f}) {
        const InfillResult r = RunInfill(set, pitch, 1.25f);
        EXPECT_EQ(r.hr, G::E_INVALIDARG) << pitch;
        EXPECT_EQ(r.questions, 0);
    }
}

} // namespace
} // namespace spiral_scan_set_test
