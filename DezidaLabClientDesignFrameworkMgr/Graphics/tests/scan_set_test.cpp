// The scan-set base and the rules every kind answers: types, pick-point counts, termination
// planes, seeds, infill argument checks and copies.
#include "scan_set_fixtures.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace scan_set_base_test {
namespace {

using namespace scan_set_fixtures;

// Compares within a few units in the last place, for coordinates that come out of rounded
// arithmetic such as a mean.
void ExpectPoint(const P3& actual, const P3& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(DezidaScanSet, NewSetIsEmptyWithItsBottomPlaneAboveEveryPoint)
{
    // The box starts inverted, lowest corner at FLT_MAX and highest at -FLT_MAX, so the first
    // point replaces both through plain minimum and maximum. The bottom plane starts at FLT_MAX
    // for the same reason. Callers that read the box of an empty set get these values with S_OK,
    // not a failure.
    G::CRasterScanSet set;
    P3 lo, hi, centre;
    ASSERT_EQ(set.GetBoundingBox(&lo, &hi), G::S_OK);
    EXPECT_EQ(lo, P3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(hi, P3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
    ASSERT_EQ(set.GetCentreOfMass(&centre), G::S_OK);
    EXPECT_EQ(centre, P3(0, 0, 0));
    EXPECT_EQ(set.GetBottomPlane().point, P3(0, 0, FLT_MAX));
    EXPECT_EQ(set.GetBottomPlane().normal, V3(0, 0, 1));
    EXPECT_EQ(set.GetScanDirection(), V3(0, 0, 1));
    EXPECT_TRUE(set.GetStitchToBottomPlane());
}

TEST(DezidaScanSet, PointsKeepBoxRunningMeanAndLowestBottomPlane)
{
    G::CSpiralScanSet set;
    set.AddPoint(P3(1, 2, 5));
    P3 lo, hi, centre;
    set.GetBoundingBox(&lo, &hi);
    set.GetCentreOfMass(&centre);
    EXPECT_EQ(lo, P3(1, 2, 5));
    EXPECT_EQ(hi, P3(1, 2, 5));
    EXPECT_EQ(centre, P3(1, 2, 5));
    EXPECT_EQ(set.GetBottomPlane().point, P3(1, 2, 5));

    // The mean is (1 + 3 + 5) / 3 = 3 in x, (2 + 0 + 4) / 3 = 2 in y and (5 + 2 + 7) / 3 in z. The
    // bottom plane passes through the lowest point itself, (3, 0, 2), and not through the box
    // corner (1, 0, 2).
    set.AddPoint(3.0f, 0.0f, 2.0f);
    set.AddPoint(5.0, 4.0, 7.0);
    set.GetBoundingBox(&lo, &hi);
    set.GetCentreOfMass(&centre);
    EXPECT_EQ(lo, P3(1, 0, 2));
    EXPECT_EQ(hi, P3(5, 4, 7));
    ExpectPoint(centre, P3(3, 2, 14.0f / 3.0f));
    EXPECT_EQ(set.GetBottomPlane().point, P3(3, 0, 2));

    // The direction is normalised on the way in, and keeping the same sense leaves the plane's
    // point alone.
    set.SetScanDirection(V3(0, 0, 2));
    EXPECT_EQ(set.GetScanDirection(), V3(0, 0, 1));
    EXPECT_EQ(set.GetBottomPlane().point, P3(3, 0, 2));
    // Turning the direction round makes the highest point the lowest along it, so the plane is
    // found again from the stored points and jumps from z = 2 to z = 7.
    set.SetScanDirection(V3(0, 0, -1));
    EXPECT_EQ(set.GetBottomPlane().normal, V3(0, 0, -1));
    EXPECT_EQ(set.GetBottomPlane().point, P3(5, 4, 7));

    // A positive distance moves the plane against its normal, away from the points: with normal
    // (0, 0, -1), z goes from 7 to 9.
    set.MoveBottomPlane(2.0f);
    EXPECT_EQ(set.GetBottomPlane().point, P3(5, 4, 9));
}

TEST(DezidaScanSet, AddPointsAddsInOrderAndRejectsNull)
{
    G::CSpiralScanSet set;
    // The count passed to AddPoints is in points, not numbers: six floats are two points. A count
    // of 0 succeeds and adds nothing.
    const float triples[] = {0, 0, 1, 0, 0, 2};
    const double doubles[] = {0, 0, 3};
    EXPECT_EQ(set.AddPoints(triples, 0), G::S_OK);
    EXPECT_EQ(set.GetPoints().GetElementCount(), 0u);
    EXPECT_EQ(set.AddPoints(triples, 2), G::S_OK);
    EXPECT_EQ(set.AddPoints(doubles, 1), G::S_OK);
    EXPECT_EQ(ToVector(set.GetPoints()), (std::vector<P3>{{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));

    // The null check comes before any point is added, so the three earlier points stay as they
    // were and a single entry explains the failure.
    EXPECT_EQ(set.AddPoints(static_cast<const P3*>(nullptr), 3), G::E_FAIL);
    EXPECT_EQ(Messages(set), std::vector<std::string>{"pPoints is null"});
    EXPECT_EQ(set.GetEntries()[0].function, "Tavimore::Dezida::Graphics::CScanSet::AddPoints");
    EXPECT_EQ(set.GetEntries()[0].source, "ScanSet");
    EXPECT_EQ(set.AddPoints(static_cast<const double*>(nullptr), 3), G::E_FAIL);
    EXPECT_EQ(set.GetPoints().GetElementCount(), 3u);
}

TEST(DezidaScanSet, NullOutputsFailBeforeAnythingIsWritten)
{
    G::CSpiralScanSet set;
    P3 p;
    CDynamicArray<P3> seeds;
    CDynamicArray<V3> directions;
    CDynamicArray<CPlane3<float>> planes;
    CDynamicArray<bool> flags;
    struct Case {
        const char* message;
        G::HRESULT expected;
        std::function<G::HRESULT()> call;
    };
    // Two result codes are in use: the boxes and the centre of mass answer a null output with
    // E_FAIL, the seeds and termination planes with E_POINTER. Where two outputs are asked for,
    // either one being null is enough to fail.
    const std::vector<Case> cases = {
        {"pMinPoint is null.", G::E_FAIL, [&] { return set.GetBoundingBox(nullptr, &p); }},
        {"pMaxPoint is null.", G::E_FAIL, [&] { return set.GetBoundingBox(&p, nullptr); }},
        {"pMinPoint is null.", G::E_FAIL, [&] { return set.GetSurfacingBoundingBox(1.0f, nullptr, &p); }},
        {"pCentreOfMass is null.", G::E_FAIL, [&] { return set.GetCentreOfMass(nullptr); }},
        {"pSeedPoints is null.", G::E_POINTER, [&] { return set.GetIntersectionParams(nullptr, &directions); }},
        {"pIntersectVectors is null.", G::E_POINTER, [&] { return set.GetIntersectionParams(&seeds, nullptr); }},
        {"pPlanes is null.", G::E_POINTER, [&] { return set.GetTerminationPlanes(nullptr, &flags); }},
        {"pSmoothPlaneFlags is null.", G::E_POINTER, [&] { return set.GetTerminationPlanes(&planes, nullptr); }},
    };
    for (const Case& c : cases) {
        // Clearing first ties the last message to this case; entries would otherwise pile up from
        // one call to the next.
        set.ClearDescription();
        EXPECT_EQ(c.call(), c.expected) << c.message;
        EXPECT_EQ(LastMessage(set), c.message);
    }
    // The valid partner of a null output must also stay empty, so the pointers are checked before
    // the first element is written.
    EXPECT_EQ(seeds.GetElementCount() + directions.GetElementCount() + planes.GetElementCount() +
                  flags.GetElementCount(),
              0u);
}

TEST(DezidaScanSet, SeedLiesBelowTheCentreOfMassOnTheBottomPlane)
{
    G::CSpiralScanSet set;
    // The mean is the origin in x and y, and (4 * 10 + 4 + 16) / 6 = 10 in z. The lowest point
    // puts the bottom plane at z = 4, so the centre dropped along the scan direction lands on (0,
    // 0, 4).
    for (const P3& p : std::vector<P3>{{1, 0, 10}, {-1, 0, 10}, {0, 1, 10}, {0, -1, 10}, {0, 0, 4}, {0, 0, 16}})
        set.AddPoint(p);
    CDynamicArray<P3> seeds;
    CDynamicArray<V3> directions;
    ASSERT_EQ(set.GetIntersectionParams(&seeds, &directions), G::S_OK);
    ASSERT_EQ(seeds.GetElementCount(), 1u);
    ExpectPoint(seeds[0], P3(0, 0, 4));
    EXPECT_EQ(directions[0], V3(0, 0, 1));
}

TEST(DezidaScanSet, PickPointsAreReplacedAndHandedOutAsIndependentCopies)
{
    G::CSpiralScanSet set;
    ASSERT_EQ(set.SetPickPoints(Points({{1, 1, 1}, {2, 2, 2}})), G::S_OK);
    // A second call replaces the first pair instead of adding to it; four points would break the
    // spiral's count of two.
    ASSERT_EQ(set.SetPickPoints(Points({{3, 3, 3}, {4, 4, 4}})), G::S_OK);
    CDynamicArray<P3> copy = set.GetPickPoints();
    EXPECT_EQ(copy.GetGrowthStep(), 1000u);
    // Writing to the returned array must not reach the set, whose own points are read again below.
    copy[0] = P3(9, 9, 9);
    EXPECT_EQ(ToVector(set.GetPickPoints()), (std::vector<P3>{{3, 3, 3}, {4, 4, 4}}));
}

TEST(DezidaScanSetKinds, TypeCodes)
{
    // The codes are fixed numbers, and 6 belongs to none of the kinds listed here.
    for (const Kind& kind : AllKinds())
        EXPECT_EQ(kind.make()->GetScanSetType(), kind.type) << kind.name;
}

TEST(DezidaScanSetKinds, PickPointCounts)
{
    struct Case {
        uint32_t type;
        std::vector<unsigned> accepted, rejected;
    };
    // Only the free-bound kind takes a range, 4 to 6 points; the others accept exactly one count,
    // and the counts on either side of it are tried.
    const std::vector<Case> cases = {
        {1, {2}, {1, 3}}, {2, {2}, {1, 3}}, {3, {3}, {2, 4}}, {4, {2}, {1, 3}},  {5, {4, 5, 6}, {3}},
        {7, {2}, {1, 3}}, {8, {2}, {1, 3}}, {9, {5}, {4, 6}}, {10, {4}, {3, 5}},
    };
    for (const Kind& kind : AllKinds()) {
        // The result is used without a check, so a kind added to AllKinds needs a row in this
        // table as well.
        const Case& c = *std::find_if(cases.begin(), cases.end(), [&](const Case& k) { return k.type == kind.type; });
        auto set = kind.make();
        FillSmallScan(*set);
        for (unsigned n : c.accepted)
            EXPECT_EQ(set->SetPickPoints(PickPoints(n)), G::S_OK) << kind.name << " " << n;
        // What is kept is the last accepted set, for the free-bound kind the one with six points.
        // A rejected call must leave it in place, which means the count is checked before the old
        // points are dropped.
        const std::vector<P3> kept = ToVector(set->GetPickPoints());
        for (unsigned n : c.rejected) {
            EXPECT_EQ(set->SetPickPoints(PickPoints(n)), G::E_FAIL) << kind.name << " " << n;
            EXPECT_EQ(LastMessage(*set), "Incorrect number of pick points.") << kind.name;
            EXPECT_EQ(ToVector(set->GetPickPoints()), kept) << kind.name;
        }
    }
}

TEST(DezidaScanSetKinds, TerminationPlanesAndSeeds)
{
    struct Case {
        uint32_t type;
        std::vector<bool> smooth; // one per plane
        unsigned seeds;
    };
    // The length of the flag list is also the expected number of planes. The ortho-raster is the
    // only kind here with a plane that is not smooth, and the only one with two seeds; the
    // turnover gives no planes, which still counts as success.
    const std::vector<Case> cases = {
        {1, {true}, 1},        {2, {true}, 1}, {3, {true, true, true}, 1},
        {4, {true, false}, 2}, {5, {true}, 1}, {7, {true}, 1},
        {8, {true}, 0},        {9, {}, 0},     {10, {true, true, true, true}, 1},
    };
    for (const Kind& kind : AllKinds()) {
        const Case& c = *std::find_if(cases.begin(), cases.end(), [&](const Case& k) { return k.type == kind.type; });
        auto set = kind.make();
        FillSmallScan(*set);
        // Each kind gets a count it accepts before its planes are asked for, and the small scan is
        // already in place.
        set->SetPickPoints(PickPoints(kind.pickPoints));
        CDynamicArray<CPlane3<float>> planes;
        CDynamicArray<bool> flags;
        ASSERT_EQ(set->GetTerminationPlanes(&planes, &flags), G::S_OK) << kind.name;
        EXPECT_EQ(std::vector<bool>(flags.begin(), flags.end()), c.smooth) << kind.name;
        EXPECT_EQ(planes.GetElementCount(), flags.GetElementCount()) << kind.name;
        CDynamicArray<P3> seeds;
        CDynamicArray<V3> directions;
        const G::HRESULT hr = set->GetIntersectionParams(&seeds, &directions);
        // A curve seeds from its second block and a turnover needs two deep blocks; one block has neither.
        EXPECT_EQ(G::Failed(hr), c.seeds == 0) << kind.name;
        // Seeds and directions come in pairs, so both arrays have the same length; when the call
        // fails both stay empty.
        EXPECT_EQ(seeds.GetElementCount(), c.seeds) << kind.name;
        EXPECT_EQ(directions.GetElementCount(), c.seeds) << kind.name;
    }
}

TEST(DezidaScanSetKinds, InfillChecksItsArgumentsInOrder)
{
    for (const Kind& kind : AllKinds()) {
        auto set = kind.make();
        FillSmallScan(*set);
        // Both outputs start with values that Infill has to overwrite, so the checks below can
        // tell a reset from an output that was never touched.
        bool stopped = true;
        G::ESurfacingError error = G::eSurfacingErrorGapTooLarge;
        EXPECT_EQ(set->Infill(0.4f, 1.25f, 1e-5f, &stopped, nullptr), G::E_FAIL) << kind.name;
        EXPECT_EQ(LastMessage(*set), "pError cannot be null.");
        // The error output is cleared before the second pointer is checked: this call fails, and
        // yet the error reads none afterwards.
        EXPECT_EQ(set->Infill(0.4f, 1.25f, 1e-5f, nullptr, &error), G::E_FAIL) << kind.name;
        EXPECT_EQ(LastMessage(*set), "pOutStoppedByObserver cannot be null.");
        EXPECT_EQ(error, G::eSurfacingErrorNone);
        // With both pointers valid the missing observer is the next failure. The stop flag has
        // been set to false by then, so a caller does not mistake this failure for a stop.
        EXPECT_EQ(set->Infill(0.4f, 1.25f, 1e-5f, &stopped, &error), G::E_FAIL) << kind.name;
        EXPECT_EQ(LastMessage(*set), "Observer must be set before infilling.");
        EXPECT_FALSE(stopped);
        // Three sections of five points make 15; a refused infill adds none.
        EXPECT_EQ(set->GetPoints().GetElementCount(), 15u) << kind.name;
    }
}

TEST(DezidaScanSetKinds, ObserverSayingNoAtOnceStopsTheInfillWithoutFailing)
{
    for (const Kind& kind : AllKinds()) {
        auto set = kind.make();
        FillSmallScan(*set);
        // An observer built with 0 says no to its first question.
        RecordingObserver observer(0);
        set->SetObserver(&observer);
        bool stopped = false;
        G::ESurfacingError error = G::eSurfacingErrorGapTooLarge;
        // A stop is not a failure: the result is S_OK and the error is none, so only the flag
        // tells a caller that the surface is incomplete. The call count of 1 shows that infilling
        // does not ask again once it has been told to stop.
        EXPECT_EQ(set->Infill(0.4f, 1.25f, 1e-5f, &stopped, &error), G::S_OK) << kind.name;
        EXPECT_TRUE(stopped) << kind.name;
        EXPECT_EQ(observer.calls, 1) << kind.name;
        EXPECT_EQ(error, G::eSurfacingErrorNone);
    }
}

TEST(DezidaScanSetKinds, InfillOfASetWithoutSectionsOrPointsFails)
{
    struct Case {
        uint32_t type;
        std::vector<std::string> tail; // the last entries of the description
    };
    // Entries run from the innermost cause to the outermost step, since each caller adds its own
    // after the one it received. Only the end of the list is compared, so earlier entries do not
    // matter.
    const std::vector<Case> cases = {
        {1, {"No points in scan set."}},
        {2,
         {"There are no sections to prepare.", "Base failed to prepare for infilling.",
          "Failed to prepare for infilling."}},
        {3, {"No sections exist.", "Failed to get back plane.", "Failed to prepare for infilling."}},
        {4, {"There are no sections to infill."}},
        {5,
         {"There are no sections to prepare.", "Base failed to prepare for infilling.",
          "Failed to prepare for infilling."}},
        {9, {"pSection is null.", "Failed to infill first section to bottom plane."}},
        {10, {"There are no sections to prepare.", "Failed to prepare for infilling."}},
    };
    for (const Kind& kind : AllKinds()) {
        auto set = kind.make();
        RecordingObserver observer;
        set->SetObserver(&observer);
        bool stopped = false;
        G::ESurfacingError error{};
        const G::HRESULT hr = set->Infill(0.4f, 1.25f, 1e-5f, &stopped, &error);
        const auto c = std::find_if(cases.begin(), cases.end(), [&](const Case& k) { return k.type == kind.type; });
        if (c == cases.end()) { // grid and curve: nothing to do without blocks
            EXPECT_EQ(hr, G::S_OK) << kind.name;
            continue;
        }
        EXPECT_TRUE(G::Failed(hr)) << kind.name;
        const std::vector<std::string> messages = Messages(*set);
        // This has to stop the test when there are too few messages, because the next line steps
        // back from the end by the length of the tail.
        ASSERT_GE(messages.size(), c->tail.size()) << kind.name;
        EXPECT_EQ(std::vector<std::string>(messages.end() - c->tail.size(), messages.end()), c->tail) << kind.name;
        // A failed infill of an empty set must not leave points behind.
        EXPECT_EQ(set->GetPoints().GetElementCount(), 0u) << kind.name;
    }
}

TEST(DezidaScanSetKinds, CopyOfAFilledCompletedSetEqualsItAndIsIndependent)
{
    for (const Kind& kind : AllKinds()) {
        auto set = kind.make();
        // A tilted direction, already of unit length (0.36 + 0.64 = 1), makes the planes differ
        // from their defaults, so a copy that skipped them would be caught.
        set->SetScanDirection(V3(0, 0.6f, 0.8f));
        FillSmallScan(*set);
        ASSERT_EQ(set->ScanSetComplete(), G::S_OK) << kind.name;
        ASSERT_EQ(set->SetPickPoints(PickPoints(kind.pickPoints)), G::S_OK) << kind.name;
        // These two settings are deliberately moved off their defaults: the copy does not take
        // them over and comes back with an offset of 0 and stitching on. Whoever copies a set has
        // to set both again.
        set->SetOffsetDistance(0.3f);
        set->SetStitchToBottomPlane(false);

        G::CScanSet* raw = nullptr;
        ASSERT_EQ(set->GetCopy(&raw), G::S_OK) << kind.name;
        // GetCopy hands over a new object that the caller has to delete; the unique_ptr takes it
        // at once, so a failed assertion further down does not leak it.
        std::unique_ptr<G::CScanSet> copy(raw);
        EXPECT_EQ(copy->GetScanSetType(), set->GetScanSetType()) << kind.name;
        EXPECT_EQ(copy->GetScanDirection(), set->GetScanDirection()) << kind.name;
        EXPECT_EQ(ToVector(copy->GetPoints()), ToVector(set->GetPoints())) << kind.name;
        EXPECT_EQ(ToVector(copy->GetPickPoints()), ToVector(set->GetPickPoints())) << kind.name;
        EXPECT_EQ(copy->GetBottomPlane().point, set->GetBottomPlane().point) << kind.name;
        EXPECT_EQ(copy->GetBottomPlane().normal, set->GetBottomPlane().normal) << kind.name;
        EXPECT_TRUE(copy->GetStitchToBottomPlane()) << kind.name;
        EXPECT_EQ(copy->GetOffsetDistance(), 0.0f) << kind.name;
        // The casts pick out what a kind has beyond the base: sections, blocks, a back plane or a
        // top plane. A kind without the part skips the check.
        if (auto* sections = dynamic_cast<G::CSectionScanSet*>(set.get())) {
            auto* copied = dynamic_cast<G::CSectionScanSet*>(copy.get());
            ASSERT_EQ(copied->GetSections().GetElementCount(), sections->GetSections().GetElementCount());
            for (uint32_t s = 0; s < sections->GetSections().GetElementCount(); ++s)
                EXPECT_EQ(Indices(copied->GetSections()[s]), Indices(sections->GetSections()[s])) << kind.name;
        }
        if (auto* blocks = dynamic_cast<G::CSectionBlockScanSet*>(set.get())) {
            auto* copied = dynamic_cast<G::CSectionBlockScanSet*>(copy.get());
            EXPECT_EQ(copied->GetSectionSeparation(), blocks->GetSectionSeparation());
            ASSERT_EQ(copied->GetSectionBlockCount(), blocks->GetSectionBlockCount()) << kind.name;
            // Blocks are compared by the point indices of each section, which carry over unchanged
            // because the copy holds the same points in the same order.
            for (uint32_t b = 0; b < blocks->GetSectionBlockCount(); ++b)
                for (uint32_t s = 0; s < blocks->GetSectionBlockSectionCount(b); ++s)
                    EXPECT_EQ(Indices(copied->GetSectionBlocks()[b][s]), Indices(blocks->GetSectionBlocks()[b][s]));
        }
        if (auto* ortho = dynamic_cast<G::COrthoRasterScanSet*>(set.get())) {
            auto* copied = dynamic_cast<G::COrthoRasterScanSet*>(copy.get());
            EXPECT_EQ(copied->GetBackPlane().point, ortho->GetBackPlane().point);
            EXPECT_EQ(copied->GetBackPlane().normal, ortho->GetBackPlane().normal);
        }
        if (auto* free = dynamic_cast<G::CFreeBoundScanSet*>(set.get())) {
            auto* copied = dynamic_cast<G::CFreeBoundScanSet*>(copy.get());
            EXPECT_EQ(copied->GetTopPlane().point, free->GetTopPlane().point);
            EXPECT_EQ(copied->GetTopPlane().normal, free->GetTopPlane().normal);
        }

        // The source is changed and then destroyed, so a copy that still shared its storage would
        // show different points or read freed memory.
        const std::vector<P3> before = ToVector(copy->GetPoints());
        set->AddPoints(Line(2, 9, 9).data(), 2);
        set->MoveBottomPlane(5.0f);
        set.reset();
        EXPECT_EQ(ToVector(copy->GetPoints()), before) << kind.name;
        CDynamicArray<P3> seeds;
        CDynamicArray<V3> directions;
        // The result is left unchecked because kinds that need more than one block fail here; the
        // call only has to work without the destroyed source.
        copy->GetIntersectionParams(&seeds, &directions);
    }
}

TEST(DezidaScanSetKinds, GetCopyRejectsANullTarget)
{
    for (const Kind& kind : AllKinds()) {
        auto set = kind.make();
        // The null target is reported through the source set's own description, in the same way
        // for every kind.
        EXPECT_EQ(set->GetCopy(nullptr), G::E_POINTER) << kind.name;
        EXPECT_EQ(LastMessage(*set), "ppScanSet must not be null.") << kind.name;
    }
}

TEST(DezidaScanSetKinds, SurfacingBoundingBoxes)
{
    struct Case {
        uint32_t type;
        P3 lo, hi;
    };
    // Box (0, 0, 0) to (10, 10, 4), offset distance 0.5.
    const std::vector<Case> cases = {
        {1, {0, 0, -1}, {10, 10, 4}},
        {3, {0, 0, 0}, {10, 10, 4}},
        {5, {-2, -2, -2}, {12, 12, 6}},
        {10, {-1, -1, -1}, {11, 11, 4}},
    };
    for (const Kind& kind : AllKinds()) {
        const auto c = std::find_if(cases.begin(), cases.end(), [&](const Case& k) { return k.type == kind.type; });
        // Kinds without a row are passed over, so their boxes are not checked here.
        if (c == cases.end())
            continue;
        auto set = kind.make();
        // Two opposite corners are enough to span the box, entered as a single section.
        const std::vector<P3> corners = {{0, 0, 0}, {10, 10, 4}};
        AddSections(*set, {corners});
        P3 lo, hi;
        ASSERT_EQ(set->GetSurfacingBoundingBox(0.5f, &lo, &hi), G::S_OK) << kind.name;
        EXPECT_EQ(lo, c->lo) << kind.name;
        EXPECT_EQ(hi, c->hi) << kind.name;
    }
}

} // namespace
} // namespace scan_set_base_test
