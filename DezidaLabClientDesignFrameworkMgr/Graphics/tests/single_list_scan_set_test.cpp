// The raster, radial, ortho-raster, free-bound and quad kinds: their planes, closing steps and
// preparations.
#include "scan_set_fixtures.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace single_list_scan_set_test {
namespace {

using namespace scan_set_fixtures;

// Computed normals carry rounding, so components are compared within 1e-6. The checks do not
// abort, so a wrong vector reports each component that is off.
void ExpectVector(const V3& actual, const V3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.z, expected.z, 1e-6);
}

// The top is measured against the scan direction, and the plane's normal is that direction
// reversed and brought to unit length. With no points the plane rests at -FLT_MAX, so the first
// point added lies above it.
TEST(DezidaFreeBoundScanSet, TopPlaneFollowsTheHighestPoint)
{
    G::CFreeBoundScanSet set;
    EXPECT_EQ(set.GetTopPlane().point, P3(0, 0, -FLT_MAX));
    EXPECT_EQ(set.GetTopPlane().normal, V3(0, 0, -1));
    AddSections(set, {{{0, 0, 1}, {1, 0, 5}, {2, 0, 3}}});
    EXPECT_EQ(set.GetTopPlane().point, P3(1, 0, 5));

    // Length 3 shows the normalising: the normal becomes (0, 0, 1), not (0, 0, 3). With the
    // direction turned round, the highest point is the one with the smallest z, so the plane moves
    // from z 5 to z 1.
    set.SetScanDirection(V3(0, 0, -3));
    EXPECT_EQ(set.GetTopPlane().normal, V3(0, 0, 1));
    EXPECT_EQ(set.GetTopPlane().point, P3(0, 0, 1));

    // The direction has to be turned back before stitching, so that the top plane lies at z 5
    // again. The section's first point (0, 0, 1) is then projected to (0, 0, 5). The new point
    // goes to the end of the point list, at index before, and its index to the front of the
    // section.
    set.SetScanDirection(V3(0, 0, 1));
    const unsigned before = set.GetPoints().GetElementCount();
    ASSERT_EQ(set.StitchSectionsToTopPlane(true, false), G::S_OK);
    EXPECT_EQ(set.GetPoints()[before], P3(0, 0, 5)) << "the start dropped onto the top plane";
    EXPECT_EQ(set.GetSections()[0][0], before);
}

// The sections span x 1 to 9 at y 1 and y 9, inside a 10 by 10 square of pick points. Plane k
// starts on the edge from pick point k to the next and moves inwards until it meets the points:
// the edge at x 0 ends at x 1, the one at y 10 at y 9.
TEST(DezidaQuadScanSet, EdgePlanesFaceInwardAndRestOnThePoints)
{
    G::CQuadScanSet set;
    AddSections(set, {Line(9, 1, 0, 1.0f), Line(9, 9, 2, 1.0f)});
    ASSERT_EQ(set.SetPickPoints(Points({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}})), G::S_OK);
    CDynamicArray<CPlane3<float>> planes;
    CDynamicArray<bool> flags;
    ASSERT_EQ(set.GetTerminationPlanes(&planes, &flags), G::S_OK);
    ASSERT_EQ(planes.GetElementCount(), 4u);
    const std::vector<V3> normals = {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
    for (uint32_t k = 0; k < 4; ++k)
        ExpectVector(planes[k].normal, normals[k]);
    EXPECT_FLOAT_EQ(planes[0].point.x, 1.0f);
    EXPECT_FLOAT_EQ(planes[1].point.y, 9.0f);
    EXPECT_FLOAT_EQ(planes[2].point.x, 9.0f);
    EXPECT_FLOAT_EQ(planes[3].point.y, 1.0f);

    // With nothing to rest on, moving a plane fails. Four pick points are enough to build the
    // edges, so GetTerminationPlanes gets as far as the move and adds its own message after the
    // inner one.
    G::CQuadScanSet empty;
    CPlane3<float> plane(P3(0, 0, 0), V3(1, 0, 0));
    EXPECT_EQ(empty.MovePlaneToPoints(&plane), G::E_FAIL);
    EXPECT_EQ(LastMessage(empty), "No points for moving plane.");
    empty.SetPickPoints(PickPoints(4));
    EXPECT_EQ(empty.GetTerminationPlanes(&planes, &flags), G::E_FAIL);
    EXPECT_EQ(LastMessage(empty), "Failed to move plane to points");
}

// The back plane passes through the first pick point and its normal points towards the second,
// here along +x.
TEST(DezidaOrthoRasterScanSet, BackPlaneThroughThePickPointsMovesWithTheBottomPlane)
{
    G::COrthoRasterScanSet set;
    AddSections(set, {Line(5, 0, 1), Line(5, 1, 1), Line(5, 2, 1)});
    ASSERT_EQ(set.SetPickPoints(Points({{-1, 0, 0}, {6, 0, 0}})), G::S_OK);
    EXPECT_EQ(set.GetBackPlane().point, P3(-1, 0, 0));
    ExpectVector(set.GetBackPlane().normal, V3(1, 0, 0));

    // One call shifts both planes outwards by the same distance: the back plane from x -1 to x -2,
    // and the bottom plane to z 0, one below the sections at z 1.
    set.MoveBottomPlane(1.0f);
    EXPECT_EQ(set.GetBackPlane().point, P3(-2, 0, 0));
    EXPECT_EQ(set.GetBottomPlane().point.z, 0.0f);

    CDynamicArray<P3> seeds;
    CDynamicArray<V3> directions;
    ASSERT_EQ(set.GetIntersectionParams(&seeds, &directions), G::S_OK);
    ASSERT_EQ(seeds.GetElementCount(), 2u);
    // The seed lies on the back plane as moved, at x -2 rather than the picked -1, and at the y of
    // the middle section. Its direction is the back plane's normal, leading into the scan.
    EXPECT_FLOAT_EQ(seeds[1].x, -2.0f);
    EXPECT_FLOAT_EQ(seeds[1].y, 1.0f);
    ExpectVector(directions[1], V3(1, 0, 0));
}

// The pick points are stored before the back plane is updated, so E_FAIL here does not mean that
// nothing changed. The messages run from the innermost cause to the outermost step.
TEST(DezidaOrthoRasterScanSet, PickPointsBeforeAnySectionAreStoredAndTheBackPlaneFails)
{
    G::COrthoRasterScanSet set;
    EXPECT_EQ(set.SetPickPoints(Points({{-1, 0, 0}, {6, 0, 0}})), G::E_FAIL);
    EXPECT_EQ(Messages(set),
              (std::vector<std::string>{"No sections for moving plane.", "Failed to move termination plane.",
                                        "Failed to update back plane."}));
    EXPECT_EQ(set.GetPickPoints().GetElementCount(), 2u);
}

// Records every walk between two sections and the second section's points around the closing one.
class WalkRecorder : public G::CRadialScanSet {
public:
    // A section is identified by the index of its first point. The test compares these with the
    // sections after Infill, so that index has to stay in front throughout the walks.
    struct Walk {
        unsigned first1, first2;
        bool reverse;
    };
    G::HRESULT InfillBetweenSections(G::CSection* s1, G::CSection* s2, G::CParamValues* p1, G::CParamValues* p2,
                                     const float& pitch, const float& maxGap, bool* stopped,
                                     const bool* reverseSecond) override
    {
        // A null reverseSecond means a forward walk, so the pointer is tested before it is read.
        const bool reverse = reverseSecond && *reverseSecond;
        walks.push_back({(*s1)[0], (*s2)[0], reverse});
        // Taken before the base call, which gets the section by pointer and can reorder it while
        // it works. Comparing afterwards shows whether the original order came back.
        const std::vector<P3> before = Coordinates(*s2);
        const G::HRESULT hr = G::CRadialScanSet::InfillBetweenSections(s1, s2, p1, p2, pitch, maxGap, stopped,
                                                                       reverseSecond);
        // Only a reversed walk sets the flag. It starts as false, so a run without a closing walk
        // fails the test as well.
        if (reverse)
            restored = Coordinates(*s2) == before;
        return hr;
    }
    std::vector<Walk> walks;
    bool restored = false;

private:
    std::vector<P3> Coordinates(const G::CSection& s) const
    {
        std::vector<P3> out;
        for (unsigned i : s)
            out.push_back(m_points[i]);
        return out;
    }
};

// Five spokes give four walks between neighbours and one closing walk, five in all, recorded in
// the order in which Infill makes them.
TEST(DezidaRadialScanSet, JoinsNeighboursThenTheLastSectionBackToTheFirst)
{
    WalkRecorder set;
    std::vector<std::vector<P3>> spokes;
    for (int s = 0; s < 5; ++s)
        spokes.push_back(Line(4, float(s), 1.0f + 0.1f * float(s)));
    AddSections(set, spokes);
    RecordingObserver observer;
    set.SetObserver(&observer);
    // Starts as true, so the check for false below shows that Infill wrote the result itself.
    bool stopped = true;
    G::ESurfacingError error{};
    ASSERT_EQ(set.Infill(0.4f, 1.25f, 1e-5f, &stopped, &error), G::S_OK);
    EXPECT_FALSE(stopped);
    ASSERT_EQ(set.walks.size(), 5u);
    const G::CSectionList& sections = set.GetSections();
    for (uint32_t s = 0; s < 4; ++s) {
        EXPECT_EQ(set.walks[s].first1, sections[s][0]);
        EXPECT_EQ(set.walks[s].first2, sections[s + 1][0]);
        EXPECT_FALSE(set.walks[s].reverse);
    }
    // The closing walk takes the first section as its first argument and the last as its second,
    // and it is the last one that is walked in reverse. Swapping the arguments would reverse the
    // wrong section.
    EXPECT_EQ(set.walks[4].first1, sections[0][0]);
    EXPECT_EQ(set.walks[4].first2, sections[4][0]);
    EXPECT_TRUE(set.walks[4].reverse);
    EXPECT_TRUE(set.restored);
}

// The middle section runs from x 4 down to x 0, against its neighbours, as a back-and-forth raster
// does. Each section starts with five points, so the four stitched ends alone bring it to the nine
// required below.
TEST(DezidaRasterScanSet, InfillStitchesAndClosesTheScan)
{
    G::CRasterScanSet set;
    AddSections(set, {Line(5, 0, 1), Line(5, 1, 1.2f, 4.0f, -1.0f), Line(5, 2, 1.1f)});
    set.ScanSetComplete();
    set.MoveBottomPlane(0.5f);
    RecordingObserver observer;
    set.SetObserver(&observer);
    bool stopped = true;
    G::ESurfacingError error{};
    const unsigned scanned = set.GetPoints().GetElementCount();
    ASSERT_EQ(set.Infill(0.4f, 1.25f, 1e-5f, &stopped, &error), G::S_OK);
    EXPECT_FALSE(stopped);
    EXPECT_GT(set.GetPoints().GetElementCount(), scanned);
    // Back, front and bottom stitches put four new ends on every section before it is densified.
    for (const G::CSection& s : set.GetSections())
        EXPECT_GE(s.GetElementCount(), 9u);
    // After the preparation and the walks, one question after each side drop.
    EXPECT_GE(observer.calls, 3);

    CDynamicArray<CPlane3<float>> planes;
    CDynamicArray<bool> flags;
    // Asked for after the infill, the side planes still lie on the outer scan lines, at y 0 and y
    // 2, and their normals face each other across the scan.
    ASSERT_EQ(set.GetTerminationPlanes(&planes, &flags), G::S_OK);
    ExpectVector(planes[1].normal, V3(0, 1, 0));
    ExpectVector(planes[2].normal, V3(0, -1, 0));
    EXPECT_FLOAT_EQ(planes[1].point.y, 0.0f);
    EXPECT_FLOAT_EQ(planes[2].point.y, 2.0f);
}

// A plane needs a direction along a section, and a single point gives none. The null argument is
// rejected with E_POINTER although the set is still empty, so the pointer is checked before the
// sections.
TEST(DezidaRasterScanSet, PlanesNeedSectionsWithPoints)
{
    G::CRasterScanSet set;
    CPlane3<float> plane;
    EXPECT_EQ(set.CalculateFrontPlane(&plane), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "No sections exist.");
    EXPECT_EQ(set.CalculateSidePlaneForLastSection(nullptr), G::E_POINTER);
    AddSections(set, {Line(1, 0, 0), Line(1, 1, 0)});
    EXPECT_EQ(set.CalculateBackPlane(&plane), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Insufficient points in section.");
    EXPECT_EQ(set.CalculateSidePlaneForFirstSection(&plane), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Insufficient points in section.");
}

} // namespace
} // namespace single_list_scan_set_test
