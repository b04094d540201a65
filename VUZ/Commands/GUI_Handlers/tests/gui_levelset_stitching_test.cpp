// The level-set and stitching commands, run through their launchers in script mode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Commands/GUI_Handlers/TrisLevelSet_GUI.h"
#include "VUZ/Commands/GUI_Handlers/TrisStitching_GUI.h"
#include "VUZ/Commands/GUI_Handlers/tests/extraction_fixture.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/mesh_soundness.h"
#include "testing/meshes/tri_test_meshes.h"

namespace {

using VUZ::CPoint3d;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using VUZ::CTrisLevelSet_GUI;
using VUZ::CTrisStitching_GUI;

// A point set of one section holding the points.
CPointSet* LevelSetPoints(std::vector<CPoint3f> pts, bool secondSection = false)
{
    CPointSet* p = new CPointSet();
    for (const CPoint3f& q : pts)
        p->Modify.AddPoint(q, false);
    if (secondSection)
        p->Modify.AddPoint(CPoint3f(9.0f, 9.0f, 9.0f), true);
    return p;
}

// Scan points all round a sphere of radius 2 about the origin; the surface 0.5 inside them is
// the sphere of radius 1.5, well within the points' box (the grid of the first builder).
CPointSet* SphereCloud()
{
    CTriangulation ball(static_cast<VUZ::CParallelLinkListHeader<CTriangulation>*>(nullptr));
    ball.Create.Sphere(CPoint3f(0, 0, 0), 2.0f, 3);
    std::vector<CPoint3f> pts(ball.get_Pts(), ball.get_Pts() + ball.GetNumPts());
    return LevelSetPoints(pts);
}

void ExpectRadius(const CTriangulation& t, double radius, double tol)
{
    ASSERT_GT(t.GetNumTris(), 50);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Pts(i).Mag(), radius, tol) << i;
}

CTriangulation* Box(CPoint3f lo, CPoint3f hi)
{
    CTriangulation* t = new CTriangulation();
    t->Create.Cuboid(lo, hi, 2);
    return t;
}

class LevelSetCommands : public extraction_test::ExtractionCommands<CTrisLevelSet_GUI> {
protected:
    // The offset and the cell size of every level-set run here.
    const std::vector<std::string> values{"1", "0.25"};
};

class StitchingCommands : public extraction_test::ExtractionCommands<CTrisStitching_GUI> {};

} // namespace

TEST(LevelSetMemoryText, RoundsDownToWholeMegabytesWithoutNarrowing)
{
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {1048575, "Approximate memory requirements = 0MB"},
        {1048576, "Approximate memory requirements = 1MB"},
        {uint64_t(1) << 52, "Approximate memory requirements = 4294967296MB"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(VUZ::detail::LevelSetMemoryText(c.bytes).GetString(), c.text);
}

TEST_F(LevelSetCommands, TrisLevelSetFindsItsSeedInEitherSet)
{
    for (bool seedFirst : {true, false}) {
        SCOPED_TRACE(seedFirst);
        command_test::CommandHarness::ClearModel();
        command_test::CommandHarness::ClearOutput();
        inputs.clear();
        if (seedFirst)
            Input(LevelSetPoints({CPoint3f(1.5f, 0, 0)}));
        Input(SphereCloud());
        if (!seedFirst)
            Input(LevelSetPoints({CPoint3f(1.5f, 0, 0)}));
        EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSet, {"0.5", "0.2"}), 0);
        ASSERT_EQ(Results<CTriangulation>().size(), 1u);
        ExpectRadius(*Results<CTriangulation>()[0], 1.5, 0.2); // the scan's ripple between points
        ExpectAllReleased();
        // The estimate goes to the debug channel only.
        int estimates = 0;
        for (const std::string& line : h.Debugs())
            estimates += line.rfind("Approximate memory requirements = ", 0) == 0;
        EXPECT_EQ(estimates, 1);
        for (const std::string& line : h.Texts())
            EXPECT_EQ(line.find("Approximate memory"), std::string::npos);
    }
}

TEST_F(LevelSetCommands, TrisLevelSetWithTwoOnePointSetsBuildsOnTheSecond)
{
    // The second set is the one triangulated: a lone point has no extent for the grid.
    Input(LevelSetPoints({CPoint3f(1, 0, 0)}));
    Input(LevelSetPoints({CPoint3f(0, 0, 0)}));
    EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSet, values), 0);
    EXPECT_TRUE(h.Warnings().empty());
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("VUZ::CTrisLevelSet::CalcIndexes"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(Made(), 0u);
}

TEST_F(LevelSetCommands, TrisLevelSetRefusesWithoutSeedOrWithSections)
{
    const struct {
        std::vector<CPoint3f> first, second;
        bool sections;
        const char* warning;
    } cases[] = {
        {{{0, 0, 0}, {1, 0, 0}},
         {{0, 1, 0}, {0, 2, 0}},
         false,
         "No seed point selected - Of the 2 pointsets, one pointset should contain one single point."},
        {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}}, true, "Single section pointset only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        command_test::CommandHarness::ClearModel();
        command_test::CommandHarness::ClearOutput();
        inputs.clear();
        Input(LevelSetPoints(c.first, c.sections));
        Input(LevelSetPoints(c.second));
        EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSet, values), 2); // nothing asked
        EXPECT_EQ(h.Warnings(), command_test::Lines{c.warning});
        EXPECT_EQ(Made(), 0u);
    }
}

TEST_F(LevelSetCommands, TrisLevelSetUsingVectorsCutsTheSurface)
{
    Input(LevelSetPoints({CPoint3f(1.5f, 0, 0)}));
    Input(SphereCloud());
    // Keeps the half-space x >= 0.5 the vector points into (its direction is made unit).
    Input(new VUZ::CVector(CPoint3d(0.5, 0, 0), CPoint3d(2, 0, 0), 1.0));
    EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSetUsingVectors, {"0.5", "0.2"}), 0);
    ASSERT_EQ(Results<CTriangulation>().size(), 1u);
    const CTriangulation& cap = *Results<CTriangulation>()[0];
    ASSERT_GT(cap.GetNumPts(), 0);
    for (int i = 0; i < cap.GetNumPts(); ++i)
        EXPECT_GT(cap.get_Pts(i).x, 0.3f) << i;
}

TEST_F(LevelSetCommands, TrisLevelSetNewSeedsFromTheLastOnePointSetOrTheOrigin)
{
    // Two pairs of points far apart: the surfaces 1 from them are two separate balls, about x = 1
    // (through the origin and (2, 0, 0)) and about x = 6 (through (7, 0, 0)); the seed picks one.
    const std::vector<CPoint3f> near{{1, 0, 0}, {1.001f, 0, 0}}, far{{6, 0, 0}, {6.001f, 0, 0}};
    const struct {
        std::vector<std::vector<CPoint3f>> sets;
        float centre;
    } cases[] = {
        {{near, far}, 1.0f}, // no one-point set: the origin
        {{{{7, 0, 0}}, near, far, {{2, 0, 0}}}, 1.0f},
        {{{{2, 0, 0}}, near, far, {{7, 0, 0}}}, 6.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        command_test::CommandHarness::ClearModel();
        command_test::CommandHarness::ClearOutput();
        inputs.clear();
        for (const auto& s : c.sets)
            Input(LevelSetPoints(s));
        EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSetNew, values), 0);
        ASSERT_EQ(Results<CTriangulation>().size(), 1u);
        const CTriangulation& ball = *Results<CTriangulation>()[0];
        ASSERT_GT(ball.GetNumPts(), 50);
        for (int i = 0; i < ball.GetNumPts(); ++i)
            ASSERT_NEAR(ball.get_Pts(i).x, c.centre, 1.1) << i;
        ExpectAllReleased();
    }
}

TEST_F(LevelSetCommands, TrisLevelSetNewRefusesAMultiSectionSetAnywhere)
{
    for (int at = 0; at < 3; ++at) {
        SCOPED_TRACE(at);
        command_test::CommandHarness::ClearModel();
        command_test::CommandHarness::ClearOutput();
        inputs.clear();
        for (int i = 0; i < 3; ++i)
            Input(LevelSetPoints({CPoint3f(float(i), 0, 0), CPoint3f(float(i), 1, 0)}, i == at));
        EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSetNew, values), 2);
        EXPECT_EQ(h.Warnings(), command_test::Lines{"Single section pointset only"});
        EXPECT_EQ(Made(), 0u);
    }
}

TEST_F(LevelSetCommands, TrisLevelSetTrisWantsAOnePointSeed)
{
    CTriangulation* ball = new CTriangulation();
    ball->Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 2);
    Input(ball);
    CPointSet* seed = Input(LevelSetPoints({CPoint3f(1.5f, 0, 0), CPoint3f(0, 1.5f, 0)}));
    EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSet_Tris, {"0.5", "0.1"}), 0); // values read first
    EXPECT_EQ(h.Warnings(), command_test::Lines{"Seed point set must contain one single point"});
    EXPECT_EQ(Made(), 0u);

    seed->Modify.RemovePoint(1);
    EXPECT_EQ(Run(&CTrisLevelSet_GUI::TrisLevelSet_Tris, {"0.5", "0.1"}), 0);
    ASSERT_EQ(Results<CTriangulation>().size(), 1u);
    ExpectRadius(*Results<CTriangulation>()[0], 1.5, 0.1);
    ExpectAllReleased();
}

TEST_F(StitchingCommands, StitchUnionJoinsOverlappingBoxes)
{
    Input(Box(CPoint3f(0, 0, 0), CPoint3f(2, 2, 2)));
    Input(Box(CPoint3f(1, 1, 1), CPoint3f(3, 3, 3)));
    Run(&CTrisStitching_GUI::StitchUnion);
    EXPECT_TRUE(h.Warnings().empty()) << h.Warnings()[0];
    ASSERT_EQ(Results<CTriangulation>().size(), 1u);
    EXPECT_GT(Results<CTriangulation>()[0]->GetNumTris(), 0);
    ExpectAllReleased();
    const command_test::Lines t = h.Texts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back().rfind("Total time stitch 2: ", 0), 0u);
    EXPECT_EQ(t.back().substr(t.back().size() - 8), " seconds");
}

TEST_F(StitchingCommands, FailedUnionAddsNothingButSplitsKeepEveryResult)
{
    Input(Box(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1)));
    Input(Box(CPoint3f(5, 5, 5), CPoint3f(6, 6, 6)));
    Run(&CTrisStitching_GUI::StitchUnion);
    EXPECT_EQ(h.Warnings(), command_test::Lines{"Could not stitch the input triangulations."});
    EXPECT_EQ(Made(), 0u);

    const struct {
        void (CTrisStitching_GUI::*handler)();
        std::size_t results;
    } splits[] = {
        {&CTrisStitching_GUI::TrueSplitSurfaceFirst, 2},
        {&CTrisStitching_GUI::TrueSplitSurfaceSecond, 2},
        {&CTrisStitching_GUI::TrueSplitSurfaceBoth, 4},
    };
    for (const auto& s : splits) {
        const std::size_t before = Made();
        Run(s.handler);
        EXPECT_EQ(Made() - before, s.results);
    }
    ExpectAllReleased();
}

// A box from a modeller's export, its corners off the unit box by a few float steps, and a copy
// moved along x by a tenth of its diagonal: their sides lie all but in one plane, where the cut
// curves run so close that the unsmoothed join laps through the pieces beside it.
TEST_F(StitchingCommands, SplitsGiveNoJoinThatCrossesThePieces)
{
    const std::map<std::array<int, 3>, CPoint3f> corners = {
        {{0, 0, 1}, {-1.0000003576f, -0.9999996424f, 1.0f}}, {{0, 0, 0}, {-1.0000001192f, -0.9999998212f, -1.0f}},
        {{0, 1, 1}, {-0.9999999404f, 1.0f, 1.0f}},           {{0, 1, 0}, {-0.9999996424f, 1.0000003576f, -1.0f}},
        {{1, 0, 1}, {0.9999993443f, -1.0000005960f, 1.0f}},  {{1, 0, 0}, {1.0f, -1.0f, -1.0f}},
        {{1, 1, 0}, {1.0f, 0.9999999404f, -1.0f}},           {{1, 1, 1}, {1.0000004768f, 0.9999994636f, 1.0f}}};
    const auto box = [&](float shift) {
        CTriangulation* t = new CTriangulation();
        tri_test::Build(*t, tri_test::Cube());
        for (int i = 0; i < t->GetNumPts(); ++i) {
            const CPoint3f& p = t->get_Pts(i);
            t->set_Pts(i, corners.at({int(p.x), int(p.y), int(p.z)}) + CPoint3f(shift, 0, 0));
        }
        return t;
    };
    Input(box(0));
    Input(box(0.1f * 2 * std::sqrt(3.0f)));
    for (void (CTrisStitching_GUI::*handler)() :
         {&CTrisStitching_GUI::TrueSplitSurfaceFirst, &CTrisStitching_GUI::TrueSplitSurfaceSecond,
          &CTrisStitching_GUI::TrueSplitSurfaceBoth}) {
        h.ClearOutput();
        Run(handler);
        for (const CTriangulation* r : Results<CTriangulation>())
            EXPECT_EQ(vuz_test::CheckSoundness(vuz_test::ToIndexed(*r)).selfIntersectingPairs, 0);
        // Where a join would cross, that result is left empty and the user is told why.
        for (const std::string& w : h.Warnings())
            EXPECT_NE(w.find("the meshes were not stitched"), std::string::npos) << w;
    }
    ExpectAllReleased();
}

TEST_F(StitchingCommands, AStitchThatThrowsLeavesTheModelAsItWas)
{
    // A part of the first mesh that the second never meets is neither inside nor outside it.
    CTriangulation* apart = Box(CPoint3f(0, 0, 0), CPoint3f(2, 2, 2));
    CTriangulation far(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    far.Create.Cuboid(CPoint3f(10, 10, 10), CPoint3f(11, 11, 11), 2);
    CZPK_ObjectList<CTriangulation> more(0);
    more.Add(&far, OBJLIST_KEEP);
    apart->Merge.Ordered(more, true);
    Input(apart);
    Input(Box(CPoint3f(1, 1, 1), CPoint3f(3, 3, 3)));
    for (void (CTrisStitching_GUI::*handler)() :
         {&CTrisStitching_GUI::StitchUnion, &CTrisStitching_GUI::TrueSplitSurfaceFirst,
          &CTrisStitching_GUI::TrueSplitSurfaceSecond, &CTrisStitching_GUI::TrueSplitSurfaceBoth}) {
        h.ClearOutput();
        const std::size_t before = Made();
        Run(handler);
        EXPECT_EQ(Made(), before);
        ASSERT_EQ(h.Errors().size(), 1u);
        EXPECT_NE(h.Errors()[0].find("Error with new stitching algorithm"), std::string::npos) << h.Errors()[0];
    }
    ExpectAllReleased();
}
