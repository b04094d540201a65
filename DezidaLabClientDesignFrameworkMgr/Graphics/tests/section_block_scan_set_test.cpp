// Section blocks and the grid, curve and turnover kinds.
#include "scan_set_fixtures.h"

#include <gtest/gtest.h>

namespace section_block_scan_set_test {
namespace {

using namespace scan_set_fixtures;

// Adds each block of sections, each block opened by StartNewSectionBlock.
void AddBlocks(G::CSectionBlockScanSet& set, const std::vector<std::vector<std::vector<P3>>>& blocks)
{
    for (const auto& block : blocks) {
        set.StartNewSectionBlock();
        for (const auto& section : block)
            set.AddPoints(section.data(), unsigned(section.size()));
    }
}

std::vector<unsigned> SectionSizes(const G::CSectionBlockScanSet& set, unsigned block)
{
    std::vector<unsigned> out;
    for (const G::CSection& s : set.GetSectionBlocks()[block])
        out.push_back(s.GetElementCount());
    return out;
}

TEST(DezidaSectionBlockScanSet, BlocksAndSectionsOpenWhereTheScannerSaysSo)
{
    G::CCurveScanSet set(0.5f);
    EXPECT_EQ(set.AddPoint(P3(9, 9, 9)), G::E_FAIL);
    EXPECT_EQ(Messages(set), (std::vector<std::string>{"No sections available for adding point to.",
                                                       "Failed to add point to section."}));
    set.StartNewSectionBlock();
    for (int k = 0; k < 3; ++k)
        set.AddPoint(P3(float(k), 0, 0));
    set.StartNewSection();
    set.AddPoint(P3(0, 1, 0));
    set.AddPoint(P3(1, 1, 0));
    set.StartNewSectionBlock();
    set.AddPoint(P3(0, 0, 5));
    ASSERT_EQ(set.GetSectionBlockCount(), 2u);
    EXPECT_EQ(SectionSizes(set, 0), (std::vector<unsigned>{3, 2}));
    EXPECT_EQ(SectionSizes(set, 1), (std::vector<unsigned>{1}));
    EXPECT_EQ(Indices(set.GetSectionBlocks()[1][0]), (std::vector<unsigned>{6}));
    EXPECT_EQ(set.GetSectionBlockSectionCount(5), 0u);
    EXPECT_EQ(set.GetSectionCount(), 0u);

    unsigned count = 0;
    EXPECT_EQ(set.GetSectionPointCount(0, 1, &count), G::S_OK);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(set.GetSectionPointCount(2, 0, &count), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Index is out of bounds of the section block array.");
    EXPECT_EQ(set.GetSectionPointCount(1, 1, &count), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Index is out of bounds of the section array.");
}

TEST(DezidaSectionBlockScanSet, CompletingReversesEveryOtherSectionOfEachBlock)
{
    G::CGridScanSet set(0.5f);
    AddBlocks(set, {{Line(3, 0, 0), Line(3, 1, 0, 2.0f, -1.0f)}, {Line(2, 5, 0), Line(2, 6, 0, 1.0f, -1.0f)}});
    ASSERT_EQ(set.ScanSetComplete(), G::S_OK);
    for (unsigned b = 0; b < 2; ++b)
        for (const G::CSection& s : set.GetSectionBlocks()[b])
            EXPECT_LT(set.GetPoints()[s[0]].x, set.GetPoints()[s[1]].x);
}

TEST(DezidaGridScanSet, JoinsOnlyPointsLessThanTwoSeparationsApart)
{
    G::CGridScanSet grid(0.5f);
    EXPECT_EQ(grid.GetMaxJoinDistanceSquared(), 1.0f);
    ASSERT_EQ(grid.InsertIntermediaryPoints(P3(0, 0, 0), P3(0.9f, 0, 0), 0.4f), G::S_OK);
    EXPECT_EQ(grid.GetPoints().GetElementCount(), 2u);
    ASSERT_EQ(grid.InsertIntermediaryPoints(P3(0, 0, 0), P3(1.0f, 0, 0), 0.4f), G::S_OK);
    EXPECT_EQ(grid.GetPoints().GetElementCount(), 2u);
}

TEST(DezidaCurveScanSet, SeedsFromTheSecondBlock)
{
    G::CCurveScanSet set(0.5f);
    AddBlocks(set, {{Line(2, 0, 1), Line(2, 1, 1), Line(2, 2, 1)}});
    P3 seed;
    EXPECT_EQ(set.GetIntersectionSeedPoint(&seed), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "Not enough section blocks.");
    AddBlocks(set, {{Line(2, 10, 1, 4.0f), Line(2, 11, 1, 4.0f), Line(2, 12, 1, 4.0f), Line(2, 13, 1, 4.0f)}});
    ASSERT_EQ(set.GetIntersectionSeedPoint(&seed), G::S_OK);
    EXPECT_EQ(seed, P3(4.5f, 11, 1));

    G::CGridScanSet grid(0.5f);
    EXPECT_EQ(grid.GetIntersectionSeedPoint(&seed), G::E_FAIL);
    EXPECT_EQ(LastMessage(grid), "No section blocks.");
    AddBlocks(grid, {{Line(2, 0, 1), Line(2, 1, 1), Line(2, 2, 1)}});
    ASSERT_EQ(grid.GetIntersectionSeedPoint(&seed), G::S_OK);
    EXPECT_EQ(seed, P3(0.5f, 0, 1));
}

TEST(DezidaSectionBlockScanSet, StitchingToTheBottomPlaneByKindAndFlag)
{
    struct Case {
        const char* name;
        bool stitchFlag;
        std::vector<unsigned> block0, block1; // section sizes after the infill
    };
    // Sections of 2 points 0.3 apart, pitch 0.4; block 0 lies on the bottom plane and block 1 one
    // unit above it, so each stitch there also densifies its drop by 2 points.
    const std::vector<Case> cases = {
        {"curve", true, {3, 3}, {8, 8}},
        {"curve without stitching", false, {2, 2}, {2, 2}},
        {"grid", true, {4, 4}, {8, 8}},
        {"grid without stitching", false, {4, 4}, {8, 8}},
    };
    for (const Case& c : cases) {
        const bool grid = std::string(c.name).rfind("grid", 0) == 0;
        std::unique_ptr<G::CSectionBlockScanSet> source;
        if (grid)
            source = std::make_unique<G::CGridScanSet>(0.5f);
        else
            source = std::make_unique<G::CCurveScanSet>(0.5f);
        AddBlocks(*source, {{Line(2, 0, 1, 0.0f, 0.3f), Line(2, 0.3f, 1, 0.0f, 0.3f)},
                            {Line(2, 0, 2, 0.0f, 0.3f), Line(2, 0.3f, 2, 0.0f, 0.3f)}});
        G::CScanSet* raw = nullptr;
        ASSERT_EQ(source->GetCopy(&raw), G::S_OK);
        std::unique_ptr<G::CSectionBlockScanSet> copy(static_cast<G::CSectionBlockScanSet*>(raw));
        copy->SetStitchToBottomPlane(c.stitchFlag);
        RecordingObserver observer;
        copy->SetObserver(&observer);
        bool stopped = true;
        G::ESurfacingError error{};
        ASSERT_EQ(copy->Infill(0.4f, 1.25f, 1e-5f, &stopped, &error), G::S_OK) << c.name;
        EXPECT_FALSE(stopped);
        EXPECT_EQ(SectionSizes(*copy, 0), c.block0) << c.name;
        EXPECT_EQ(SectionSizes(*copy, 1), c.block1) << c.name;
        // One question per block after its preparation, one per round of each walk.
        EXPECT_GE(observer.calls, 2) << c.name;
    }
}

TEST(DezidaTurnoverScanSet, IntersectionParametersFromOpposingSections)
{
    G::CTurnoverScanSet set(0.5f);
    std::vector<std::vector<P3>> top, bottom;
    for (int k = 0; k < 17; ++k) {
        const float y = 2.5f * float(k);
        top.push_back({{0, y, 6}, {1, y, 5.5f}});
        bottom.push_back({{0, y, 4}, {1, y, 4.5f}});
    }
    AddBlocks(set, {top, bottom});
    CDynamicArray<P3> seeds;
    CDynamicArray<V3> directions;
    ASSERT_EQ(set.GetIntersectionParams(&seeds, &directions), G::S_OK);
    ASSERT_EQ(seeds.GetElementCount(), 18u);
    ASSERT_EQ(directions.GetElementCount(), 18u);
    const std::vector<V3> six = {{0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (uint32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(seeds[k], P3(0, 10, 5));
        EXPECT_FLOAT_EQ(directions[k].x, six[k].x);
        EXPECT_FLOAT_EQ(directions[k].y, six[k].y);
        EXPECT_FLOAT_EQ(directions[k].z, six[k].z);
    }
    EXPECT_EQ(seeds[6], P3(0, 20, 5));
    EXPECT_EQ(seeds[12], P3(0, 40, 5));

    CDynamicArray<CPlane3<float>> planes;
    CDynamicArray<bool> flags;
    EXPECT_EQ(set.GetTerminationPlanes(&planes, &flags), G::S_OK);
    EXPECT_EQ(planes.GetElementCount() + flags.GetElementCount(), 0u);
    EXPECT_EQ(set.GetTerminationPlanes(nullptr, nullptr), G::S_OK);
}

TEST(DezidaTurnoverScanSet, MissingBlocksOrSectionsFailBeforeAnythingIsAppended)
{
    struct Case {
        const char* name;
        int blocks, sections;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no blocks", 0, 0, "No section blocks."},
        {"one block", 1, 17, "Not enough section blocks."},
        {"two short blocks", 2, 16, "Not enough sections for the intersection parameters."},
        {"three blocks, the third short", 3, 9, "Not enough sections for the intersection parameters."},
    };
    for (const Case& c : cases) {
        G::CTurnoverScanSet set(0.5f);
        std::vector<std::vector<std::vector<P3>>> blocks(c.blocks);
        for (int b = 0; b < c.blocks; ++b)
            for (int s = 0; s < (b == 2 ? c.sections : 17); ++s)
                blocks[b].push_back({{0, float(s), float(b)}});
        if (c.blocks == 2)
            blocks[1].resize(c.sections);
        AddBlocks(set, blocks);
        CDynamicArray<P3> seeds;
        CDynamicArray<V3> directions;
        seeds.AddElement(P3(7, 7, 7));
        EXPECT_EQ(set.GetIntersectionParams(&seeds, &directions), G::E_FAIL) << c.name;
        EXPECT_EQ(LastMessage(set), c.message) << c.name;
        EXPECT_EQ(seeds.GetElementCount(), 1u) << c.name;
        EXPECT_EQ(directions.GetElementCount(), 0u) << c.name;
    }
}

TEST(DezidaTurnoverScanSet, MidPointTakesTheFirstHighestAndFirstLowest)
{
    G::CTurnoverScanSet set(0.5f);
    AddBlocks(set, {{{{0, 0, 1}, {1, 0, 3}, {2, 0, 3}}, {{0, 0, -2}, {5, 0, -2}, {6, 0, 0}}}});
    P3 mid;
    ASSERT_EQ(set.GetMidPointOfOpposingSections(set.GetSectionBlocks()[0][0], set.GetSectionBlocks()[0][1], &mid),
              G::S_OK);
    EXPECT_EQ(mid, P3(0.5f, 0, 0.5f));
    G::CSection empty;
    EXPECT_EQ(set.GetMidPointOfOpposingSections(set.GetSectionBlocks()[0][0], empty, &mid), G::E_FAIL);
    EXPECT_EQ(LastMessage(set), "PointCount must not be 0.");
    EXPECT_EQ(set.GetMidPointOfOpposingSections(empty, empty, nullptr), G::E_POINTER);
}

// A turnover joins less than the kinds without its two limits.
template <class Base>
class Recording : public Base {
public:
    using Base::Base;
    G::HRESULT InsertIntermediaryPoints(const P3& a, const P3& b, const float& pitch) override
    {
        joins.emplace_back(a, b);
        return Base::InsertIntermediaryPoints(a, b, pitch);
    }
    std::vector<std::pair<P3, P3>> joins;
};

TEST(DezidaTurnoverScanSet, GapLimitsAcrossAndAlongSections)
{
    const std::vector<P3> a = Line(3, 0, 0), b = Line(3, 1, 0, 1.2f);
    auto walk = [&](G::CSectionScanSet& set, G::CSection s1, G::CSection s2) {
        G::CParamValues v1, v2;
        for (int k = 0; k < 3; ++k) {
            v1.AddElement(0);
            v2.AddElement(0);
        }
        RecordingObserver observer;
        set.SetObserver(&observer);
        bool stopped = false;
        const bool keep = false;
        return set.InfillBetweenSections(&s1, &s2, &v1, &v2, 0.4f, 1.25f, &stopped, &keep);
    };
    Recording<G::CTurnoverScanSet> turnover(0.5f);
    AddBlocks(turnover, {{a, b}});
    ASSERT_EQ(walk(turnover, turnover.GetSectionBlocks()[0][0], turnover.GetSectionBlocks()[0][1]), G::S_OK);
    // 1.2 along the sections apart: the first pair is not joined.
    EXPECT_EQ(turnover.joins, (std::vector<std::pair<P3, P3>>{{a[1], b[0]}, {a[2], b[1]}, {a[2], b[2]}}));

    Recording<G::CRasterScanSet> raster;
    AddSections(raster, {a, b});
    ASSERT_EQ(walk(raster, raster.GetSections()[0], raster.GetSections()[1]), G::S_OK);
    EXPECT_EQ(raster.joins, (std::vector<std::pair<P3, P3>>{{a[0], b[0]}, {a[1], b[0]}, {a[2], b[1]}, {a[2], b[2]}}));

    // A gap of 0.6 along a section is not filled in a turnover (0.36 is not below 0.25).
    for (G::CSectionScanSet* set :
         {static_cast<G::CSectionScanSet*>(&turnover), static_cast<G::CSectionScanSet*>(&raster)}) {
        const unsigned before = set->GetPoints().GetElementCount();
        const std::vector<P3> gap = {{0, 9, 0}, {0.6f, 9, 0}, {0.9f, 9, 0}};
        set->StartNewSection();
        set->AddPoints(gap.data(), 3);
        G::CSection s;
        for (unsigned k = 0; k < 3; ++k)
            s.AddElement(before + k);
        ASSERT_EQ(set->InfillAlongSection(&s, 0.4f), G::S_OK);
        EXPECT_EQ(s.GetElementCount(), set == &turnover ? 3u : 4u);
    }
}

TEST(DezidaTurnoverScanSet, InfillClosesTheFirstBlockDownToTheBottomPlane)
{
    G::CTurnoverScanSet set(0.5f);
    AddBlocks(set, {{Line(3, 0, 2, 0.0f, 0.3f), Line(3, 0.3f, 2, 0.0f, 0.3f)},
                    {Line(3, 0, -1, 0.0f, 0.3f), Line(3, 0.3f, -1, 0.0f, 0.3f)}});
    set.MoveBottomPlane(1.0f); // at height -2
    RecordingObserver observer;
    set.SetObserver(&observer);
    bool stopped = true;
    G::ESurfacingError error{};
    const unsigned before = set.GetPoints().GetElementCount();
    ASSERT_EQ(set.Infill(0.4f, 1.25f, 1e-5f, &stopped, &error), G::S_OK);
    EXPECT_FALSE(stopped);
    // The first and last sections of block 0 drop by 4 at pitch 0.4: 9 points and the foot each.
    unsigned feet = 0;
    for (uint32_t k = before; k < set.GetPoints().GetElementCount(); ++k)
        feet += set.GetPoints()[k].z == -2.0f;
    EXPECT_EQ(feet, 6u);
}

} // namespace
} // namespace section_block_scan_set_test
