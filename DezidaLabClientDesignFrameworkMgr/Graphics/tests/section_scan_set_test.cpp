// Sections: how they are built, densified, parameterised, reversed, joined by the zipper walk,
// dropped and stitched to planes, and what they answer as seed and outline.
#include "scan_set_fixtures.h"

#include <gtest/gtest.h>

#include <utility>

namespace section_scan_set_test {
namespace {

using namespace scan_set_fixtures;

// A raster that records every join the walk asks for.
class JoinRecorder : public G::CRasterScanSet {
public:
    G::HRESULT InsertIntermediaryPoints(const P3& a, const P3& b, const float& pitch) override
    {
        joins.emplace_back(a, b);
        return G::CRasterScanSet::InsertIntermediaryPoints(a, b, pitch);
    }
    std::vector<std::pair<P3, P3>> joins;
};

// The walk over two sections of the set with zero-filled values.
G::HRESULT Walk(G::CSectionScanSet& set, G::CSection& s1, G::CSection& s2, float pitch, bool* stopped,
                bool reverse = false)
{
    G::CParamValues v1, v2;
    for (uint32_t k = 0; k < s1.GetElementCount(); ++k)
        v1.AddElement(0.0f);
    for (uint32_t k = 0; k < s2.GetElementCount(); ++k)
        v2.AddElement(0.0f);
    return set.InfillBetweenSections(&s1, &s2, &v1, &v2, pitch, 1.25f, stopped, &reverse);
}

std::vector<std::pair<P3, P3>> Pairs(const std::vector<P3>& a, const std::vector<P3>& b,
                                     const std::vector<std::pair<int, int>>& indices)
{
    std::vector<std::pair<P3, P3>> out;
    for (auto [i, j] : indices)
        out.emplace_back(a[i], b[j]);
    return out;
}

TEST(DezidaSectionScanSet, EachAddPointsCallIsOneSection)
{
    G::CRasterScanSet set;
    set.AddPoints(Line(3, 0, 0).data(), 3);
    set.AddPoints(Line(3, 1, 0).data(), 3);
    ASSERT_EQ(set.GetSectionCount(), 2u);
    EXPECT_EQ(Indices(set.GetSections()[0]), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(Indices(set.GetSections()[1]), (std::vector<unsigned>{3, 4, 5}));
    unsigned count = 0;
    EXPECT_EQ(set.GetSectionPointCount(1, &count), G::S_OK);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(set.GetSectionPointCount(2, &count), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Index is out of bounds of the section array.");
    EXPECT_EQ(set.GetSectionPointCount(0, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "pSectionPointCount is null");

    set.StartNewSection();
    set.AddPoint(P3(0, 2, 0));
    set.AddPoint(1.0f, 2.0f, 0.0f);
    EXPECT_EQ(Indices(set.GetSections()[2]), (std::vector<unsigned>{6, 7}));
}

TEST(DezidaSectionScanSet, PointBeforeAnySectionStaysInNoSectionAndFails)
{
    G::CRasterScanSet set;
    EXPECT_EQ(set.AddPoint(P3(1, 2, 3)), G::E_FAIL);
    EXPECT_EQ(Messages(set), (std::vector<std::string>{"No sections available for adding point to.",
                                                       "Failed to add point to section."}));
    EXPECT_EQ(set.GetPoints().GetElementCount(), 1u);
    EXPECT_EQ(set.GetSectionCount(), 0u);
    EXPECT_EQ(set.AddPoint(1.0, 2.0, 3.0), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Failed to add point.");
    EXPECT_EQ(set.GetPoints().GetElementCount(), 2u);
}

TEST(DezidaSectionScanSet, IntermediaryPointsKeepGapsBelowThePitch)
{
    struct Case {
        float distance, pitch;
        std::vector<float> inserted; // x of each new point
    };
    const std::vector<Case> cases = {
        {1.0f, 1.0f, {}},
        {1.0f, 0.4f, {1.0f / 3.0f, 2.0f / 3.0f}},
        {0.5f, 1.0f, {}},
        {1.0f, 0.3f, {0.25f, 0.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        G::CRasterScanSet set;
        ASSERT_EQ(set.InsertIntermediaryPoints(P3(0, 0, 0), P3(c.distance, 0, 0), c.pitch), G::S_OK);
        ASSERT_EQ(set.GetPoints().GetElementCount(), c.inserted.size()) << c.distance << "/" << c.pitch;
        for (size_t k = 0; k < c.inserted.size(); ++k)
            EXPECT_FLOAT_EQ(set.GetPoints()[uint32_t(k)].x, c.inserted[k]);
    }
}

TEST(DezidaSectionScanSet, DensifyingASectionKeepsItInPathOrder)
{
    G::CRasterScanSet set;
    const std::vector<P3> section = {{0, 0, 0}, {1, 0, 0}, {1.2f, 0, 0}};
    set.AddPoints(section.data(), 3);
    G::CSection s = set.GetSections()[0];
    ASSERT_EQ(set.InfillAlongSection(&s, 0.4f), G::S_OK);
    EXPECT_EQ(Indices(s), (std::vector<unsigned>{0, 3, 4, 1, 2}));
    EXPECT_FLOAT_EQ(set.GetPoints()[3].x, 1.0f / 3.0f);

    G::CSection pair = set.GetSections()[0];
    const unsigned first = 0, second = 1;
    unsigned inserted = 9;
    ASSERT_EQ(set.InsertIntermediaryPointsIntoSection(&pair, &first, &second, 0.4f, &inserted), G::S_OK);
    EXPECT_EQ(inserted, 2u);
    EXPECT_EQ(Indices(pair), (std::vector<unsigned>{0, 5, 6, 1, 2}));
    const unsigned beyond = 3;
    EXPECT_EQ(set.InsertIntermediaryPointsIntoSection(&pair, &first, &beyond, 0.4f, &inserted), G::S_OK);
    EXPECT_EQ(set.InsertIntermediaryPointsIntoSection(&pair, &first, &second, 0.4f, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "pNumPointsInserted is null.");
    const unsigned outside = 9;
    EXPECT_EQ(set.InsertIntermediaryPointsIntoSection(&pair, &first, &outside, 0.4f, &inserted), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Not enough points in section for specified index.");
    EXPECT_EQ(inserted, 0u);

    G::CSection empty;
    EXPECT_EQ(set.InfillAlongSection(&empty, 0.4f), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Not enough points in section for specified index.");
}

TEST(DezidaSectionScanSet, ParameterValuesFollowTheChord)
{
    G::CRasterScanSet set;
    // The second point lies level with the first along the chord.
    const std::vector<P3> section = {{0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}};
    set.AddPoints(section.data(), 4);
    G::CSection s = set.GetSections()[0];
    G::CParamValues values;
    values.AddElement(7.0f);
    ASSERT_EQ(set.ParameteriseSection(&s, &values), G::S_OK);
    ASSERT_EQ(values.GetElementCount(), 4u);
    const float total = 0.0001f + 2.0f + 1.0f;
    EXPECT_EQ(values[0], 0.0f);
    EXPECT_FLOAT_EQ(values[1], 0.0001f / total);
    EXPECT_FLOAT_EQ(values[2], 2.0001f / total);
    EXPECT_EQ(values[3], 1.0f);

    G::CSection empty;
    EXPECT_EQ(set.ParameteriseSection(&empty, &values), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "No points in section to parameterise.");
    EXPECT_EQ(set.ParameteriseSection(&s, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "pParamValues is null.");
}

TEST(DezidaSectionScanSet, ReversingSwapsCoordinatesAndMirrorsValues)
{
    G::CRasterScanSet set;
    const std::vector<P3> section = Line(5, 0, 0);
    set.AddPoints(section.data(), 5);
    G::CSection s = set.GetSections()[0];
    G::CParamValues values;
    for (float v : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f})
        values.AddElement(v);
    ASSERT_EQ(set.ReverseSection(&s, &values), G::S_OK);
    EXPECT_EQ(Indices(s), (std::vector<unsigned>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ToVector(set.GetPoints()), (std::vector<P3>{section[4], section[3], section[2], section[1], section[0]}));
    const std::vector<float> expected = {0.0f, 0.1f, 0.5f, 0.8f, 1.0f};
    for (uint32_t k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(values[k], expected[k]);

    values.RemoveElement(0);
    EXPECT_EQ(set.ReverseSection(&s, &values), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Unequal number of points and param values.");
    EXPECT_EQ(set.ReverseSection(nullptr, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "pSection is null.");
}

TEST(DezidaSectionScanSet, CompletingReversesEveryOtherSection)
{
    G::CRasterScanSet set;
    AddSections(set, {Line(3, 0, 0), Line(3, 1, 0, 2.0f, -1.0f), Line(3, 2, 0), Line(2, 3, 0, 1.0f, -1.0f)});
    ASSERT_EQ(set.ScanSetComplete(), G::S_OK);
    for (uint32_t s = 0; s < 4; ++s)
        EXPECT_LT(set.GetPoints()[set.GetSections()[s][0]].x, set.GetPoints()[set.GetSections()[s][1]].x) << s;
}

TEST(DezidaSectionScanSet, ZipperJoinsParallelSectionsPairByPair)
{
    JoinRecorder set;
    const std::vector<P3> a = Line(5, 0, 0), b = Line(5, 1, 0);
    AddSections(set, {a, b});
    RecordingObserver observer;
    set.SetObserver(&observer);
    G::CSection s1 = set.GetSections()[0], s2 = set.GetSections()[1];
    bool stopped = true;
    ASSERT_EQ(Walk(set, s1, s2, 0.4f, &stopped), G::S_OK);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(set.joins, Pairs(a, b, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(observer.calls, 4);
    ASSERT_EQ(set.GetPoints().GetElementCount(), 18u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(set.GetPoints()[10 + 2 * k].y, 1.0f / 3.0f);
        EXPECT_FLOAT_EQ(set.GetPoints()[11 + 2 * k].y, 2.0f / 3.0f);
        EXPECT_EQ(set.GetPoints()[10 + 2 * k].x, float(k));
    }
}

TEST(DezidaSectionScanSet, ZipperWalkCases)
{
    struct Case {
        const char* name;
        std::vector<P3> a, b;
        std::vector<std::pair<int, int>> joins;
    };
    std::vector<P3> farStart = {{-10, 1, 0}, {-8, 1, 0}, {-6, 1, 0}};
    for (const P3& p : Line(5, 1, 0))
        farStart.push_back(p);
    const std::vector<Case> cases = {
        // The longer section's extra points all join the shorter one's last point.
        {"3 and 10",
         Line(3, 0, 0),
         Line(10, 1, 0),
         {{0, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}}},
        {"10 and 3",
         Line(10, 0, 0),
         Line(3, 1, 0),
         {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}},
        // The second section starts far off: it advances alone up to the first pair within 2.
        {"far start", Line(5, 0, 0), farStart, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 6}}},
        // Sections that stay apart are walked by the diagonals alone.
        {"apart", Line(5, 0, 0), Line(5, 1, 3), {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"single points", Line(1, 0, 0), Line(3, 1, 0), {{0, 0}, {0, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        JoinRecorder set;
        AddSections(set, {c.a, c.b});
        RecordingObserver observer;
        set.SetObserver(&observer);
        G::CSection s1 = set.GetSections()[0], s2 = set.GetSections()[1];
        bool stopped = true;
        ASSERT_EQ(Walk(set, s1, s2, 0.4f, &stopped), G::S_OK) << c.name;
        EXPECT_EQ(set.joins, Pairs(c.a, c.b, c.joins)) << c.name;
    }
}

TEST(DezidaSectionScanSet, ZipperOverLongSectionsThatStayApart)
{
    const int n = 3000;
    JoinRecorder set;
    AddSections(set, {Line(n, 0, 0, 0.0f, 0.1f), Line(n, 1, 5, 0.0f, 0.1f)});
    RecordingObserver observer;
    set.SetObserver(&observer);
    G::CSection s1 = set.GetSections()[0], s2 = set.GetSections()[1];
    bool stopped = true;
    ASSERT_EQ(Walk(set, s1, s2, 0.4f, &stopped), G::S_OK);
    EXPECT_EQ(set.joins.size(), size_t(n - 1));
    EXPECT_EQ(observer.calls, n - 1);
}

TEST(DezidaSectionScanSet, StopInTheWalkLeavesAReversedSectionReversed)
{
    JoinRecorder set;
    const std::vector<P3> a = Line(4, 0, 0), b = Line(4, 1, 0);
    AddSections(set, {a, b});
    RecordingObserver observer(0);
    set.SetObserver(&observer);
    G::CSection s1 = set.GetSections()[0], s2 = set.GetSections()[1];
    bool stopped = false;
    ASSERT_EQ(Walk(set, s1, s2, 0.4f, &stopped, true), G::S_OK);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(set.joins.size(), 1u);
    EXPECT_EQ(set.GetPoints()[4], b[3]);
    EXPECT_EQ(set.GetPoints()[7], b[0]);

    RecordingObserver patient;
    set.SetObserver(&patient);
    ASSERT_EQ(Walk(set, s1, s2, 0.4f, &stopped, true), G::S_OK);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(set.GetPoints()[4], b[3]) << "reversed twice by a walk that ran through";
}

TEST(DezidaSectionScanSet, WalkChecksItsArguments)
{
    G::CRasterScanSet set;
    AddSections(set, {Line(2, 0, 0), Line(2, 1, 0)});
    G::CSection s1 = set.GetSections()[0], s2 = set.GetSections()[1], empty;
    G::CParamValues v2, v1;
    v1.AddElement(0);
    v1.AddElement(1);
    v2 = v1;
    bool stopped = true;
    RecordingObserver observer;
    EXPECT_EQ(set.InfillBetweenSections(&s1, &s2, &v1, &v2, 0.4f, 1.25f, &stopped, nullptr), G::E_POINTER);
    EXPECT_EQ(LastMessage(set), "Observer must be set before infilling.");
    set.SetObserver(&observer);
    EXPECT_EQ(set.InfillBetweenSections(&s1, nullptr, &v1, &v2, 0.4f, 1.25f, &stopped, nullptr), G::E_POINTER);
    EXPECT_EQ(LastMessage(set), "pSection2 cannot be null.");
    EXPECT_EQ(set.InfillBetweenSections(&s1, &empty, &v1, &v2, 0.4f, 1.25f, &stopped, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "No points in section 2");
    v2.RemoveElement(0);
    EXPECT_EQ(set.InfillBetweenSections(&s1, &s2, &v1, &v2, 0.4f, 1.25f, &stopped, nullptr), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Incorrect number of values in second param value array.");
    EXPECT_FALSE(stopped);
    EXPECT_EQ(observer.calls, 0);
}

TEST(DezidaSectionScanSet, SeedUsesTheMiddleSectionDroppedOntoTheBottomPlane)
{
    for (int count : {1, 2, 3, 4, 5, 6, 7}) {
        G::CRasterScanSet set;
        std::vector<std::vector<P3>> sections;
        for (int s = 0; s < count; ++s)
            sections.push_back({{10.0f * float(s), 0, 3}, {10.0f * float(s), 2, 5}});
        sections.back().push_back({0, 0, -1});
        AddSections(set, sections);
        const int m = count / 2 == 0 ? 0 : count / 2 - 1;
        P3 seed;
        ASSERT_EQ(set.GetIntersectionSeedPoint(&seed), G::S_OK) << count;
        if (m != count - 1) {
            EXPECT_FLOAT_EQ(seed.x, 10.0f * float(m)) << count;
            EXPECT_FLOAT_EQ(seed.y, 1.0f) << count;
        }
        EXPECT_FLOAT_EQ(seed.z, -1.0f) << count;
    }
    G::CRasterScanSet none;
    P3 seed;
    EXPECT_EQ(none.GetIntersectionSeedPoint(&seed), G::E_FAIL);
    EXPECT_EQ(LastMessage(none), "SectionCount must not be 0.");
    EXPECT_EQ(none.GetIntersectionSeedPoint(nullptr), G::E_POINTER);
    CDynamicArray<P3> seeds;
    CDynamicArray<V3> directions;
    EXPECT_EQ(none.GetIntersectionParams(&seeds, &directions), G::E_FAIL);
    EXPECT_EQ(LastMessage(none), "Failed to determine the seed point.");
    EXPECT_EQ(seeds.GetElementCount(), 0u);
}

TEST(DezidaSectionScanSet, SideNearestAPlaneAndPlaneMoves)
{
    const CPlane3<float> floor(P3(0, 0, 0), V3(0, 0, 1));
    struct Case {
        std::vector<std::vector<P3>> sections;
        bool startClosest;
    };
    const std::vector<Case> cases = {
        {{{{0, 0, 1}, {1, 0, 1}}}, false}, // equal sums: the end side
        {{{{0, 0, 0}, {1, 0, 5}}, {{0, 1, 1}, {1, 1, 4}}}, true},
        {{{{0, 0, 5}, {1, 0, 0}}}, false},
    };
    for (const Case& c : cases) {
        G::CRasterScanSet set;
        AddSections(set, c.sections);
        bool start = !c.startClosest;
        ASSERT_EQ(set.FindSectionSideClosestToPlane(floor, &start), G::S_OK);
        EXPECT_EQ(start, c.startClosest);
    }

    G::CRasterScanSet set;
    AddSections(set, {{{0, 0, 2}, {0, 0, 9}}, {{1, 0, -1}, {1, 0, 8}}, {{2, 0, 3}, {2, 0, 7}}});
    CPlane3<float> plane = floor;
    ASSERT_EQ(set.MovePlaneToIncludeAllPoints(&plane), G::S_OK);
    EXPECT_EQ(plane.point, P3(1, 0, -1));
    plane = floor;
    ASSERT_EQ(set.MovePlaneToRemoveGaps(&plane), G::S_OK);
    EXPECT_EQ(plane.point, P3(2, 0, 3)); // each start above the plane in turn
    plane = floor;
    ASSERT_EQ(set.MovePlaneToIncludeAllPointsOnSection(&set.GetSections()[1], &plane), G::S_OK);
    EXPECT_EQ(plane.point, P3(1, 0, -1));

    G::CRasterScanSet none;
    bool start = false;
    EXPECT_EQ(none.FindSectionSideClosestToPlane(floor, &start), G::E_FAIL);
    EXPECT_EQ(LastMessage(none), "No sections for testing.");
    EXPECT_EQ(none.MovePlaneToIncludeAllPoints(&plane), G::E_FAIL);
    EXPECT_EQ(LastMessage(none), "No sections for moving plane.");
    EXPECT_EQ(none.StitchSectionsToFrontOrBackPlane(floor), G::E_FAIL);
    EXPECT_EQ(LastMessage(none), "There are no sections to stitch.");
}

TEST(DezidaSectionScanSet, StitchingAddsTheProjectedEndsToTheSections)
{
    G::CRasterScanSet set;
    AddSections(set, {{{0, 0, 2}, {1, 0, 3}}, {{0, 1, 4}, {1, 1, 1}}});
    G::CSectionList sections = set.GetSections();
    set.MoveBottomPlane(1.0f); // the plane at height 0
    ASSERT_EQ(set.StitchSectionsToBottomPlane(&sections, true, true), G::S_OK);
    EXPECT_EQ(Indices(sections[0]), (std::vector<unsigned>{4, 0, 1, 5}));
    EXPECT_EQ(Indices(sections[1]), (std::vector<unsigned>{6, 2, 3, 7}));
    EXPECT_EQ(set.GetPoints()[4], P3(0, 0, 0));
    EXPECT_EQ(set.GetPoints()[7], P3(1, 1, 0));

    // The end side lies nearer this plane, so the ends are appended.
    const CPlane3<float> side(P3(5, 0, 0), V3(-1, 0, 0));
    ASSERT_EQ(set.StitchSectionsToFrontOrBackPlane(side), G::S_OK);
    EXPECT_EQ(Indices(set.GetSections()[0]), (std::vector<unsigned>{0, 1, 8}));
    EXPECT_EQ(set.GetPoints()[8], P3(5, 0, 3));

    const unsigned before = set.GetPoints().GetElementCount();
    G::CSection s = set.GetSections()[1];
    ASSERT_EQ(set.InfillSectionToPlane(&s, CPlane3<float>(P3(0, 0, 0), V3(0, 0, 1)), 1.5f), G::S_OK);
    // Each drop adds its intermediary points, then the foot; none join the section.
    EXPECT_EQ(set.GetPoints().GetElementCount(), before + (2 + 1) + (0 + 1) + (0 + 1));
    EXPECT_EQ(set.GetPoints()[before + 2], P3(0, 1, 0));
    EXPECT_EQ(Indices(set.GetSections()[1]), (std::vector<unsigned>{2, 3, 9}));
}

TEST(DezidaSectionScanSet, LimitingPolygonIsTheOutlineOfTheSections)
{
    G::CRasterScanSet set;
    EXPECT_EQ(set.GetLimitingPolygon().pairs.GetElementCount(), 0u);
    EXPECT_EQ(set.GetLimitingPolygon().maxX, 0.0f);

    AddSections(set, {Line(3, 0, 0), Line(3, 1, 0, 2.0f, -1.0f), Line(3, 2, 0), Line(3, 3, 0, 2.0f, -1.0f)});
    set.ScanSetComplete();
    const G::SLimitingPolygon polygon = set.GetLimitingPolygon();
    std::vector<std::pair<float, float>> xy;
    for (const G::SXYPair& p : polygon.pairs)
        xy.emplace_back(p.x, p.y);
    const std::vector<std::pair<float, float>> expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2},
                                                           {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
    EXPECT_EQ(xy, expected);
    EXPECT_EQ(polygon.minX, 0.0f);
    EXPECT_EQ(polygon.minY, 0.0f);
    EXPECT_EQ(polygon.maxX, 2.0f);
    EXPECT_EQ(polygon.maxY, 3.0f);

    G::CRasterScanSet one;
    AddSections(one, {Line(3, 0, 0)});
    EXPECT_EQ(one.GetLimitingPolygon().pairs.GetElementCount(), 5u);
    EXPECT_EQ(one.GetLimitingPolygon().pairs[4].x, 1.0f);
}

TEST(DezidaSectionScanSet, PreparationDensifiesAndParameterisesEverySection)
{
    G::CRasterScanSet set;
    AddSections(set, {Line(3, 0, 0), Line(2, 1, 0)});
    G::CSectionList sections = set.GetSections();
    G::CParamValueList values = set.GetParamValues();
    ASSERT_EQ(set.PrepareForInfillingBetweenSections(&sections, &values, 0.4f, 1.25f), G::S_OK);
    EXPECT_EQ(sections[0].GetElementCount(), 7u);
    EXPECT_EQ(values[0].GetElementCount(), 7u);
    EXPECT_EQ(values[1].GetElementCount(), 4u);
    EXPECT_EQ(values[1][3], 1.0f);

    G::CParamValueList fewer;
    EXPECT_EQ(set.PrepareForInfillingBetweenSections(&sections, &fewer, 0.4f, 1.25f), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Incorrect number of param value arrays.");
    G::CSectionList none;
    EXPECT_EQ(set.PrepareForInfillingBetweenSections(&none, &fewer, 0.4f, 1.25f), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "There are no sections to prepare.");
    EXPECT_EQ(set.PrepareForInfillingBetweenSections(nullptr, &fewer, 0.4f, 1.25f), G::E_POINTER);
}

} // namespace
} // namespace section_scan_set_test
