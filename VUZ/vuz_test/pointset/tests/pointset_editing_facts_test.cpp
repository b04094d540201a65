// The facts behind the point-set editing tests: added, copied, clamped, removed, reversed,
// coloured, restarted, sorted and closed points and sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_editing_facts {
namespace {

using namespace pointset_facts;

// Several cases use this grid as the untouched input of a row and compare points exactly, so its
// arguments must stay equal to those of the rows' own grids. Their loops also rely on it having 50
// sections.
std::unique_ptr<VUZ::CPointSet> EditGrid()
{
    auto g = pointset_facts::WorkingSet();
    CTestingSupport::Pts_CreateGrid(g.get(), 50, 50, 0.05f, 0.05f, false);
    return g;
}

} // namespace

TEST(PointSetEditingFacts, AddedAndCopiedPointsShareOneDigest)
{
    Session s;
    MemberRun add(s, "AddPoint_000");
    CPointSet* points = add.Need<CPointSet>("Points");
    std::vector<CPoint3f> want;
    // Eleven points on the diagonal, from (-0.5, -0.5, 0) through the origin to (0.5, 0.5, 0).
    // They are compared for equality, so the product is formed in double and narrowed once, to
    // give the row's exact floats.
    for (int i = -5; i <= 5; ++i) {
        const float v = float(i * double(0.1f));
        want.emplace_back(v, v, 0.0f);
    }
    EXPECT_EQ(points->GetNumSec(), 1);
    EXPECT_EQ(Points(points), want);
    MemberRun copy(s, "Copy_000");
    CPointSet* copied = copy.Named<CPointSet>("CopiedPoints");
    ASSERT_TRUE(copied && copy.Named<CPointSet>("OriginalPoints"));
    EXPECT_EQ(Points(copied), want);
    // The points of the first run are read again after the second, so both runs stay in scope to
    // the end of the case.
    EXPECT_EQ(Digest(copied), Digest(points));
    EXPECT_EQ(Digest(points), refs::kDiagonalPoints);
}

TEST(PointSetEditingFacts, NoisyCopiesMoveEveryPointOfTheMesh)
{
    SessionRun run("AddNoise_000");
    CPointSet* mesh = run.Need<CPointSet>("SurfacePointSet");
    EXPECT_EQ(UnlockedNames(run),
              (std::vector<std::string>{"SurfacePointSet", "XYZNoise-Gaussian", "NormalNoise", "XYZNoise"}));
    const auto base = Points(mesh);
    ASSERT_FALSE(base.empty());
    const struct {
        const char* name;
        const char* reference;
    } cases[] = {{"XYZNoise-Gaussian", refs::kNoiseGaussian},
                 {"NormalNoise", refs::kNoiseNormal},
                 {"XYZNoise", refs::kNoiseXYZ}};
    for (const auto& c : cases) {
        CPointSet* noisy = run.Need<CPointSet>(c.name);
        const auto pts = Points(noisy);
        ASSERT_EQ(pts.size(), base.size()) << c.name;
        int moved = 0;
        for (std::size_t i = 0; i < pts.size(); ++i)
            moved += pts[i] == base[i] ? 0 : 1;
        // More than half must differ, not all, since a tiny displacement can vanish when rounded
        // to float. With 100 points, at least 51 have to move.
        EXPECT_GT(moved, int(pts.size()) / 2) << c.name;
        // The name is wrapped in a std::string so that characters are compared, not pointers. Only
        // this copy is held to a limit, and the limit is per coordinate, so a point may move up to
        // about 0.87 in total.
        if (std::string(c.name) == "XYZNoise") {
            for (std::size_t i = 0; i < pts.size(); ++i)
                for (double d :
                     {double(pts[i].x) - base[i].x, double(pts[i].y) - base[i].y, double(pts[i].z) - base[i].z})
                    EXPECT_LE(std::fabs(d), 0.5 + 1e-5) << i;
        }
        EXPECT_EQ(Digest(noisy), c.reference) << c.name;
    }
}

TEST(PointSetEditingFacts, DirectionsAndStartPoints)
{
    Session s;
    {
        MemberRun run(s, "BiToUniDirection_000");
        CPointSet* uni = run.Named<CPointSet>("UniDirectional");
        ASSERT_TRUE(uni && run.Named<CPointSet>("BiDirectional"));
        ASSERT_EQ(uni->GetNumSec(), 4);
        // Both points of a section are given in order, so this also fixes the direction: x rises
        // from 1.5 to 2.5 in all four, with y equal to the section number.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(SectionPoints(uni, k),
                      (std::vector<CPoint3f>{CPoint3f(1.5f, float(k), 0), CPoint3f(2.5f, float(k), 0)}))
                << k;
        EXPECT_EQ(Digest(uni), refs::kBiToUniDirection_000);
    }
    const auto grid = EditGrid();
    {
        MemberRun run(s, "ReverseScanDirection_000");
        auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u);
        ASSERT_EQ(sets[1]->GetNumSec(), 50);
        // Only the order of points within a section is reversed; section k is still compared with
        // section k of the grid.
        for (int k = 0; k < 50; ++k) {
            auto want = SectionPoints(grid.get(), k);
            std::reverse(want.begin(), want.end());
            EXPECT_EQ(SectionPoints(sets[1], k), want) << k;
        }
        EXPECT_EQ(Digest(sets[1]), refs::kReverseScanDirection_000);
    }
    {
        MemberRun run(s, "SetStartPoint_000");
        auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u);
        const auto cone = Points(sets[0]), moved = Points(sets[1]);
        ASSERT_EQ(moved.size(), cone.size());
        // Integer division picks the middle point: with 7 points n is 3, so the fourth becomes the
        // new start.
        const std::size_t n = cone.size() / 2;
        EXPECT_EQ(moved.front(), cone[n]);
        // This check ignores order and repeats; together with the equal sizes it shows that no
        // position was lost. The order itself is covered by the digest.
        for (std::size_t i = 0; i < cone.size(); ++i)
            EXPECT_TRUE(Contains(moved, cone[i])) << i;
        EXPECT_EQ(Digest(sets[1]), refs::kSetStartPoint_000);
    }
}

TEST(PointSetEditingFacts, ClampedCopiesLieOnTheirPlanes)
{
    SessionRun run("Force_000");
    CPointSet* cone = run.Need<CPointSet>("Points");
    const auto base = Points(cone);
    const struct {
        const char* name;
        int axis;
        float value;
        const char* reference;
    } cases[] = {{"ForceMinX", 0, 10.0f, refs::kForceMinX},  {"ForceMinY", 1, 10.0f, refs::kForceMinY},
                 {"ForceMinZ", 2, 10.0f, refs::kForceMinZ},  {"ForceMaxX", 0, -10.0f, refs::kForceMaxX},
                 {"ForceMaxY", 1, -10.0f, refs::kForceMaxY}, {"ForceMaxZ", 2, -10.0f, refs::kForceMaxZ}};
    for (const auto& c : cases) {
        CPointSet* forced = run.Need<CPointSet>(c.name);
        const auto pts = Points(forced);
        ASSERT_EQ(pts.size(), base.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The limits exceed the cone's extent, so the clamped coordinate takes the limit at
            // every point and the other two must stay untouched. ForceMinY would turn (1, 2, 3)
            // into (1, 10, 3).
            CPoint3f want = base[i];
            Coord(want, c.axis) = c.value;
            EXPECT_EQ(pts[i], want) << c.name << " " << i;
        }
        EXPECT_EQ(Digest(forced), c.reference) << c.name;
    }
}

TEST(PointSetEditingFacts, RemovalsLeaveTheCountsTheyShould)
{
    Session s;
    {
        MemberRun run(s, "RemovePoint_000");
        auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u);
        const auto all = Points(sets[0]);
        ASSERT_EQ(all.size(), 100u);
        EXPECT_EQ(sets[0]->GetNumSec(), 2);
        // The second section starts at point 50 of the global order, so the removal below has to
        // work across a section boundary.
        EXPECT_EQ(SectionPoints(sets[0], 1).front(), all[50]);
        std::vector<CPoint3f> want;
        // Indices divisible by 3 are gone: 0, 3, ... 99 are 34 points, which leaves 66. The shift
        // of 0.2 is added in double and then narrowed, and the result is compared exactly.
        for (int i = 0; i < 100; ++i)
            if (i % 3 != 0)
                want.emplace_back(float(all[i].x + 0.2), all[i].y, all[i].z);
        EXPECT_EQ(Points(sets[1]), want);
        EXPECT_EQ(sets[1]->GetNumPts(), 66);
        EXPECT_EQ(Digest(sets[0]), refs::kRemovePointOriginal);
        EXPECT_EQ(Digest(sets[1]), refs::kRemovePoint_000);
    }
    {
        MemberRun run(s, "RemoveSection_000");
        CPointSet* removed = run.Named<CPointSet>("SectionsRemoved");
        ASSERT_TRUE(removed && run.Named<CPointSet>("OriginalSections"));
        ASSERT_EQ(removed->GetNumSec(), 45);
        // Left after the five removals: all but the original sections 1, 4, 8, 13, 19.
        const auto grid = EditGrid();
        // k counts the sections that remain and advances only when one is compared. Original
        // sections 0, 2, 3 and 5 therefore meet remaining sections 0, 1, 2 and 3.
        int k = 0;
        for (int sec = 0; sec < 50; ++sec) {
            if (sec == 1 || sec == 4 || sec == 8 || sec == 13 || sec == 19)
                continue;
            const auto got = SectionPoints(removed, k++), was = SectionPoints(grid.get(), sec);
            ASSERT_EQ(got.size(), was.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_EQ(got[i], CPoint3f(float(was[i].x + 3.0), was[i].y, was[i].z));
        }
        EXPECT_EQ(Digest(removed), refs::kRemoveSection_000);
    }
    {
        MemberRun run(s, "RemoveSelfIntersections_000");
        auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u);
        const auto in = Points(sets[0]), out = Points(sets[1]);
        // Something must have been removed, and something must be left, or the search below would
        // prove nothing.
        EXPECT_LT(out.size(), in.size());
        ASSERT_FALSE(out.empty());
        std::size_t at = 0; // each kept point appears in the input after the one before it
        for (const CPoint3f& p : out) {
            // The search resumes where the last match ended, so order matters: from the input A B
            // C D, the output A C passes, but C A fails because A is already behind.
            while (at < in.size() && !(in[at] == p))
                ++at;
            ASSERT_LT(at, in.size());
            // Stepping past the match keeps one input point from serving for two output points.
            ++at;
        }
        EXPECT_EQ(Digest(sets[1]), refs::kRemoveSelfIntersections_000);
    }
}

TEST(PointSetEditingFacts, ReversedSectionsAndColours)
{
    Session s;
    {
        MemberRun run(s, "ReverseSectionOrder_000");
        CPointSet* original = run.Need<CPointSet>("OriginalSections");
        CPointSet* reversed = run.Need<CPointSet>("SectionsReversed");
        const auto grid = EditGrid();
        ASSERT_EQ(reversed->GetNumSec(), 50);
        for (int k = 0; k < 50; ++k) {
            // Section 0 of the result comes from section 49 of the grid, and section 49 from
            // section 0; the order of points inside a section is unchanged.
            const auto got = SectionPoints(reversed, k), was = SectionPoints(grid.get(), 49 - k);
            ASSERT_EQ(got.size(), was.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_EQ(got[i], CPoint3f(float(was[i].x + 3.0), was[i].y, was[i].z));
            // The colour runs from (0, 0, 1) in section 0 to about (0.98, 0, 0.02) in section 49.
            // Both sets are coloured by their own section number, so the colours do not travel
            // with the reversed geometry.
            const float t = float(k) / 50.0f;
            for (CPointSet* set : {original, reversed})
                for (int i = 0; i < set->GetSection(k).GetNumPts(); ++i)
                    EXPECT_EQ(set->GetSection(k).get_Col(i), CPoint3f(t, 0.0f, 1.0f - t));
        }
        EXPECT_EQ(reversed->GetSection(0).get_Col(0), CPoint3f(0, 0, 1));
        EXPECT_EQ(original->GetSection(0).get_Col(0), CPoint3f(0, 0, 1));
        EXPECT_EQ(Digest(reversed), refs::kReverseSectionOrder_000);
    }
    MemberRun run(s, "SetAllColour_000");
    auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0]->GetNumSec(), 2);
    ASSERT_EQ(sets[0]->GetNumPts(), 10000);
    // The first point of the second section shows where the second half begins; the loop then
    // relies on 5000 points in each section.
    EXPECT_EQ(sets[0]->GetSection(1).get_Pts(0), CPoint3f(0, 50, 0));
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(sets[0]->GetSection(k).get_Col(i), CPoint3f(1, 0, 1));
    EXPECT_EQ(Digest(sets[0]), refs::kSetAllColour_000);
}

TEST(PointSetEditingFacts, SortsWorkOnTheirOwnCopies)
{
    SessionRun run("SortSections_000");
    CPointSet* unsorted = run.Need<CPointSet>("UnsortedSecs");
    // The same five sections made afresh: the sorts left the original unchanged.
    auto fresh = WorkingSet();
    const float ys[] = {7, 5, 11, 9};
    for (float y : ys) {
        // The flag true starts a new section and false continues it, so each y gives one level
        // line from x = 0 to x = 10.
        fresh->Modify.AddPoint(CPoint3f(0, y, 0), true);
        fresh->Modify.AddPoint(CPoint3f(10, y, 0), false);
    }
    // The slanted line separates the sort keys: it starts at y = 13, ends at 3 and has its middle
    // at 8. By rising y it would come last by start, first by end and third by middle among 5, 7,
    // 9 and 11.
    fresh->Modify.AddPoint(CPoint3f(0, 13, 0), true);
    fresh->Modify.AddPoint(CPoint3f(13, 3, 0), false);
    EXPECT_EQ(Digest(fresh.get()), Digest(unsorted));
    EXPECT_EQ(Digest(unsorted), refs::kUnsortedSecs);
    // Each sorted copy holds the five sections whole, moved by its offset.
    const struct {
        const char* name;
        float dy;
        const char* reference;
    } cases[] = {
        {"SecsStart", 10, refs::kSortByStart}, {"SecsEnd", 20, refs::kSortByEnd}, {"SecsCoM", 30, refs::kSortByCoM}};
    for (const auto& c : cases) {
        CPointSet* sorted = run.Need<CPointSet>(c.name);
        ASSERT_EQ(sorted->GetNumSec(), 5);
        for (int k = 0; k < 5; ++k) {
            auto sec = SectionPoints(sorted, k);
            ASSERT_EQ(sec.size(), 2u);
            // Undoing the offset allows an exact comparison, since these small whole numbers are
            // exact in float. In SecsEnd, a line at y = 27 goes back to 7.
            for (CPoint3f& p : sec)
                p.y -= c.dy;
            bool found = false;
            // The search accepts a section at any position, so it shows only that the sections
            // stayed whole; their sorted order is covered by the digest.
            for (int j = 0; j < 5; ++j)
                found = found || SectionPoints(unsorted, j) == sec;
            EXPECT_TRUE(found) << c.name << " section " << k;
        }
        EXPECT_EQ(Digest(sorted), c.reference) << c.name;
    }
}

TEST(PointSetEditingFacts, ClosedProfilesEndOnTheirFirstPoints)
{
    SessionRun run("CloseProfile_000");
    CPointSet* closed = run.Need<CPointSet>("ClosedProfile");
    CPointSet* original = run.Need<CPointSet>("OriginalProfile");
    const auto cone = Points(WorkingCone().get());
    ASSERT_EQ(original->GetNumSec(), 3);
    // The whole cone, then the points from the middle one on, then those up to it.
    const std::size_t n = cone.size() / 2;
    EXPECT_EQ(SectionPoints(original, 0), cone);
    EXPECT_EQ(SectionPoints(original, 1), std::vector<CPoint3f>(cone.begin() + n, cone.end()));
    EXPECT_EQ(SectionPoints(original, 2), std::vector<CPoint3f>(cone.begin(), cone.begin() + n + 1));
    ASSERT_EQ(closed->GetNumSec(), 3);
    for (int k = 0; k < 3; ++k) {
        const auto sec = SectionPoints(closed, k);
        // A single point is its own first and last, so at least two are needed for the closing
        // check to mean anything.
        ASSERT_GE(sec.size(), 2u);
        EXPECT_EQ(sec.back(), sec.front()) << k;
    }
    EXPECT_EQ(Digest(closed), refs::kCloseProfile_000);
}

} // namespace pointset_editing_facts
