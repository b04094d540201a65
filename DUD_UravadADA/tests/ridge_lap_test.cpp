// The ridge lap: the widening of a ridge sheet to a pontic's box, its offset, the drop and blend of
// an ellipsoid pontic over it, and the four commands on their menu rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/RidgeLap.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "testing/new_entities.h"
#include "testing/output_capture.h"

extern "C" int InstallHandlers();

namespace RuraraZuvoda {

struct RidgeLapAccess {
    static void Extrapolate(CRidgeLap& r, VUZ::CTriangulation& ridge, VUZ::CPoint3f lo, VUZ::CPoint3f hi,
                            VUZ::CTriangulation* out)
    {
        r.ExtrapolateRidge(ridge, lo, hi, out);
    }
    static void Offset(CRidgeLap& r, float offset, VUZ::CTriangulation* mesh) { r.SmoothAndOffSetRidge(offset, mesh); }
    static bool Modify(CRidgeLap& r, VUZ::CTriangulation& ridge, VUZ::CTriangulation* pontic)
    {
        return r.ModifyPontic(ridge, pontic);
    }
};

} // namespace RuraraZuvoda

namespace {

using command_test::CommandHarness;
using command_test::Lines;
using RuraraZuvoda::CDezidaException;
using RuraraZuvoda::CRidgeLap;
using RuraraZuvoda::RidgeLapAccess;
using VUZ::CPoint3f;
using VUZ::CTriangulation;
using Header = addin_test::TriHeader;

struct Tool {
    Tool() { r.Unlock(); }
    CRidgeLap r;
};

CTriangulation Ridge()
{
    CTriangulation t(static_cast<Header*>(nullptr));
    addin_test::MakeRidge(t);
    return t;
}

std::vector<CPoint3f> PointsOf(const CTriangulation& t) { return {t.get_Pts(), t.get_Pts() + t.GetNumPts()}; }

std::vector<std::array<float, 3>> SortedPoints(const CTriangulation& t)
{
    std::vector<std::array<float, 3>> v;
    for (int i = 0; i < t.GetNumPts(); ++i)
        v.push_back({t.get_Pts(i).x, t.get_Pts(i).y, t.get_Pts(i).z});
    std::sort(v.begin(), v.end());
    return v;
}

int Reason(const std::function<void()>& call) { return addin_test::DezidaReasonOf(call); }

TEST(RidgeWidening, RidgesWithoutABottomRunBeforeTheLoopsEndAreRefused)
{
    Tool tool;
    // Flat: every loop point is in the band, so the run reaches the last index.
    CTriangulation flat(static_cast<Header*>(nullptr));
    addin_test::MakeGrid(flat, 6, 6);
    // A lower second piece: the first loop may hold no point of the band at all.
    CTriangulation twoPieces(static_cast<Header*>(nullptr));
    addin_test::MakeRidge(twoPieces);
    CTriangulation low(static_cast<Header*>(nullptr));
    addin_test::MakeGrid(low, 2, 2, -5.0f);
    low.Modify.Translate(20.0f, 0.0f, 0.0f);
    twoPieces.Merge.Ordered(low, false);
    for (CTriangulation* ridge : {&flat, &twoPieces}) {
        CTriangulation out(static_cast<Header*>(nullptr));
        EXPECT_EQ(
            Reason([&] { RidgeLapAccess::Extrapolate(tool.r, *ridge, CPoint3f(-1, -1, 0), CPoint3f(1, 1, 3), &out); }),
            RuraraZuvoda::eDezidaRidgeNotFound);
    }
}

TEST(RidgeWidening, ArcsSweepOutToTheBoxPlusOneMillimetre)
{
    Tool tool;
    CTriangulation ridge = Ridge();
    struct Row {
        float boxHalfX;
        float reachX; // where the widened ridge ends along x; 6 when nothing is added
    };
    // Box inside the ridge: L <= 0 widens nothing. Just short of the end: L = 0.1 below one
    // spacing still adds one ring. Past the end: out to the box and 1 mm more.
    const Row rows[] = {{1.0f, 6.0f}, {5.1f, 6.1f}, {9.0f, 10.0f}};
    for (const Row& row : rows) {
        CTriangulation out(static_cast<Header*>(nullptr));
        RidgeLapAccess::Extrapolate(tool.r, ridge, CPoint3f(-row.boxHalfX, -1, 0), CPoint3f(row.boxHalfX, 1, 3), &out);
        EXPECT_NEAR(out.GetMax().x, row.reachX, 1e-4f) << row.boxHalfX;
        EXPECT_NEAR(out.GetMin().x, -row.reachX, 1e-4f) << row.boxHalfX;
        if (row.reachX == 6.0f)
            EXPECT_EQ(out.GetNumTris(), ridge.GetNumTris());
        else
            EXPECT_GT(out.GetNumTris(), ridge.GetNumTris());
        // The sheet across y is untouched: the sweeps run along x.
        EXPECT_NEAR(out.GetMax().y, 4.0f, 1e-4f);
    }
    // One ring: each arc adds two triangles per arc segment (17 points across y, both ends).
    CTriangulation one(static_cast<Header*>(nullptr));
    RidgeLapAccess::Extrapolate(tool.r, ridge, CPoint3f(-5.1f, -1, 0), CPoint3f(5.1f, 1, 3), &one);
    EXPECT_EQ(one.GetNumTris(), ridge.GetNumTris() + 2 * (2 * 16));
}

TEST(RidgeWidening, OneBottomRunSweepsTheSameArcTwice)
{
    Tool tool;
    // A sheet tilted up across y: only its y = -4 side lies at the bottom.
    CTriangulation tilted(static_cast<Header*>(nullptr));
    addin_test::MakeRidge(tilted, 3.0f, 4.0f, 1.0f, 0.0f, 0.0f);
    for (int i = 0; i < tilted.GetNumPts(); ++i)
        tilted.get_Pts(i).z = 0.3f * (tilted.get_Pts(i).y + 4.0f);
    tilted.Cache.OnPtsModify();
    CTriangulation out(static_cast<Header*>(nullptr));
    RidgeLapAccess::Extrapolate(tool.r, tilted, CPoint3f(-20, -20, 0), CPoint3f(20, 20, 3), &out);
    const int added = out.GetNumTris() - tilted.GetNumTris();
    ASSERT_GT(added, 0);
    ASSERT_EQ(added % 2, 0);
    const int half = added / 2, base = tilted.GetNumTris();
    for (int t = 0; t < half; ++t) {
        std::vector<std::array<float, 3>> a, b;
        for (int c = 0; c < 3; ++c) {
            const CPoint3f& p = *out.get_Tris(base + t).get_pt(c);
            const CPoint3f& q = *out.get_Tris(base + half + t).get_pt(c);
            a.push_back({p.x, p.y, p.z});
            b.push_back({q.x, q.y, q.z});
        }
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b) << t;
    }
}

TEST(RidgeOffset, MovesAlongTheNormalsAndSmoothsAlsoAtZero)
{
    Tool tool;
    CTriangulation flat(static_cast<Header*>(nullptr));
    addin_test::MakeGrid(flat, 6, 6);
    RidgeLapAccess::Offset(tool.r, 0.5f, &flat);
    for (int i = 0; i < flat.GetNumPts(); ++i)
        ASSERT_NEAR(flat.get_Pts(i).z, 0.5f, 1e-5f) << i;

    CTriangulation bumpy(static_cast<Header*>(nullptr));
    addin_test::MakeGrid(bumpy, 6, 6);
    const int spike = 3 * 7 + 3; // the middle point
    bumpy.get_Pts(spike).z = 1.0f;
    bumpy.Cache.OnPtsModify();
    const std::vector<CPoint3f> before = PointsOf(bumpy);
    RidgeLapAccess::Offset(tool.r, 0.0f, &bumpy);
    EXPECT_LT(bumpy.get_Pts(spike).z, 0.5f);
    // Open-edge points are held by both smoothings and moved by nothing.
    for (int j = 0; j <= 6; ++j)
        for (int i = 0; i <= 6; ++i)
            if (i == 0 || j == 0 || i == 6 || j == 6) {
                EXPECT_EQ(bumpy.get_Pts(j * 7 + i), before[static_cast<std::size_t>(j * 7 + i)]) << i << "," << j;
            }
}

class PonticOverRidge : public ::testing::Test {
protected:
    PonticOverRidge() : ridge(Ridge()), pontic(static_cast<Header*>(nullptr))
    {
        addin_test::MakeEllipsoid(pontic, CPoint3f(0.0f, 0.0f, 4.0f), CPoint3f(2.5f, 2.0f, 3.0f), 4);
    }
    Tool tool;
    CTriangulation ridge;
    CTriangulation pontic;
};

TEST_F(PonticOverRidge, LowPointsComeUpOntoTheRidgeAndEveryTypeEndsZero)
{
    for (int t = 0; t < pontic.GetNumTris(); t += 3)
        pontic.get_Tris(t).set_type(7);
    const float before = pontic.GetMin().z;
    ASSERT_TRUE(RidgeLapAccess::Modify(tool.r, ridge, &pontic));
    // The bottom was at 1, the ridge top under it at 2.
    EXPECT_GT(pontic.GetMin().z, before + 0.5f);
    EXPECT_LT(pontic.GetMin().z, 2.05f);
    for (int t = 0; t < pontic.GetNumTris(); ++t)
        ASSERT_EQ(pontic.get_Tris(t).get_type(), 0) << t;
    // The ridge is read only: its flags stay set.
    for (int t = 0; t < ridge.GetNumTris(); ++t)
        ASSERT_TRUE(ridge.get_Tris(t).get_flag()) << t;
}

TEST_F(PonticOverRidge, PonticAboveTheRidgeIsLeftAsItWas)
{
    pontic.Modify.TranslateZ(3.0);
    const std::vector<CPoint3f> before = PointsOf(pontic);
    EXPECT_FALSE(RidgeLapAccess::Modify(tool.r, ridge, &pontic));
    EXPECT_EQ(PointsOf(pontic), before);
}

// A pontic wholly under the ridge's top would have both its sides dropped onto the one surface.
TEST_F(PonticOverRidge, APonticWhollyUnderTheRidgeTopIsRefusedAndLeftAsItWas)
{
    pontic.Modify.TranslateZ(-5.5);
    const std::vector<CPoint3f> before = PointsOf(pontic);
    vuz_test::OutputCapture capture;
    EXPECT_FALSE(RidgeLapAccess::Modify(tool.r, ridge, &pontic));
    EXPECT_EQ(PointsOf(pontic), before);
    ASSERT_EQ(capture.warnings.size(), 1u);
    EXPECT_EQ(capture.warnings[0].rfind("The pontic cannot be fitted to this ridge: the fit would leave ", 0), 0u)
        << capture.warnings[0];
}

TEST_F(PonticOverRidge, RaysThatAllMissMoveNoPointButTheEdgesAreStillFlipped)
{
    // Beside the ridge's end: the kept strip lies in the box, under no pontic point.
    CTriangulation fine(static_cast<Header*>(nullptr));
    addin_test::MakeRidge(fine, 6.0f, 4.0f, 0.25f);
    pontic.Modify.Translate(8.7f, 0.0f, -2.0f);
    const auto before = SortedPoints(pontic);
    EXPECT_TRUE(RidgeLapAccess::Modify(tool.r, fine, &pontic));
    EXPECT_EQ(SortedPoints(pontic), before);
}

TEST_F(PonticOverRidge, FullProcessReshapesTheUnderside)
{
    const float before = pontic.GetMin().z;
    EXPECT_TRUE(tool.r.RidgeLapPontic(ridge, 0.3f, &pontic));
    EXPECT_GT(pontic.GetMin().z, before + 0.5f);
    EXPECT_NEAR(pontic.GetMax().z, 7.0f, 0.05f); // the top is far from the ridge
}

// ---- the commands on their rows ----

class RidgeLapCommands : public ::testing::Test {
protected:
    RidgeLapCommands()
    {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
    }
    ~RidgeLapCommands() override { CommandHarness::ClearModel(); }

    CTriangulation* Selected(const std::function<void(CTriangulation&)>& make)
    {
        CTriangulation* t = h.Make<CTriangulation>();
        make(*t);
        addin_test::Select({t});
        return t;
    }
    CTriangulation* SelectedRidge()
    {
        return Selected([](CTriangulation& t) { addin_test::MakeRidge(t); });
    }
    CTriangulation* SelectedPontic()
    {
        return Selected([](CTriangulation& t) {
            addin_test::MakeEllipsoid(t, CPoint3f(0.0f, 0.0f, 4.0f), CPoint3f(2.5f, 2.0f, 3.0f));
        });
    }

    CommandHarness h;
};

TEST_F(RidgeLapCommands, WrongCountsWarnAndMakeNothing)
{
    ASSERT_EQ(InstallHandlers(), 0);
    SelectedRidge();
    const std::string two = "Please select two triangulations - the first should be the ridge, the second the pontic";
    struct Row {
        const char* name;
        std::string warning;
    };
    const Row rows[] = {{"RodereRADRidgeLapFullOp", two},
                        {"RodereRADRidgeLapExtrapolateRidge", two},
                        {"RodereRADRidgeLapModifyPontic", two}};
    for (const Row& row : rows) {
        CommandHarness::ClearOutput();
        vuz_test::NewEntities fresh;
        fresh.before = vuz_test::AllEntities();
        ASSERT_TRUE(h.Run(row.name)) << row.name;
        EXPECT_EQ(h.Warnings(), Lines{row.warning}) << row.name;
        EXPECT_TRUE(fresh.Of<CTriangulation>().empty()) << row.name;
    }
    SelectedPontic();
    CommandHarness::ClearOutput();
    ASSERT_TRUE(h.Run("RodereRADRidgeLapOffsetRidge", {"0.2"}));
    EXPECT_EQ(h.Warnings(), Lines{"Please select a single ridge triangulation"});
}

TEST_F(RidgeLapCommands, FullOpTakesTheOffsetAndTimesTheLap)
{
    ASSERT_EQ(InstallHandlers(), 0);
    CTriangulation* ridge = SelectedRidge();
    CTriangulation* pontic = SelectedPontic();
    const std::vector<CPoint3f> before = PointsOf(*pontic);
    vuz_test::NewEntities fresh;
    fresh.before = vuz_test::AllEntities();
    ASSERT_TRUE(h.Run("RodereRADRidgeLapFullOp", {"0.2"}));
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);
    const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_GT(made[0]->GetMin().z, pontic->GetMin().z + 0.5f);
    EXPECT_EQ(made[0]->LockedBy(), nullptr);
    EXPECT_EQ(PointsOf(*pontic), before); // the copy is lapped, not the selection
    EXPECT_EQ(ridge->GetNumTris(), 16 * 24 * 2);
    const Lines texts = h.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& l) { return l.rfind("Time for ridge lap: ", 0) == 0; }));
}

// The failure is said in words, and no half-made ridge or pontic is left in the model beside it.
TEST_F(RidgeLapCommands, RidgeWithoutBottomRunFailsLeavingNothingMade)
{
    ASSERT_EQ(InstallHandlers(), 0);
    Selected([](CTriangulation& t) { addin_test::MakeGrid(t, 6, 6); });
    SelectedPontic();
    for (const char* row : {"RodereRADRidgeLapFullOp", "RodereRADRidgeLapExtrapolateRidge"}) {
        CommandHarness::ClearOutput();
        vuz_test::NewEntities fresh;
        fresh.before = vuz_test::AllEntities();
        ASSERT_TRUE(h.Run(row, {"0.2"})) << row;
        ASSERT_EQ(h.Errors().size(), 1u) << row;
        EXPECT_NE(h.Errors()[0].find("no run of points near its lowest height"), std::string::npos) << h.Errors()[0];
        EXPECT_TRUE(fresh.Of<CTriangulation>().empty()) << row;
        while (CommandHarness::ArgumentsLeft() > 0)
            VUZ::vuz_app.PopArgument();
    }
}

TEST_F(RidgeLapCommands, ModifyPonticReshapesTheSelectedPonticItself)
{
    ASSERT_EQ(InstallHandlers(), 0);
    SelectedRidge();
    CTriangulation* pontic = SelectedPontic();
    const float before = pontic->GetMin().z;
    vuz_test::NewEntities fresh;
    fresh.before = vuz_test::AllEntities();
    ASSERT_TRUE(h.Run("RodereRADRidgeLapModifyPontic"));
    EXPECT_TRUE(fresh.Of<CTriangulation>().empty());
    EXPECT_GT(pontic->GetMin().z, before + 0.5f);
}

TEST_F(RidgeLapCommands, ExtrapolateAndOffsetMakeNewMeshes)
{
    ASSERT_EQ(InstallHandlers(), 0);
    CTriangulation* ridge = SelectedRidge();
    SelectedPontic();
    vuz_test::NewEntities fresh;
    fresh.before = vuz_test::AllEntities();
    ASSERT_TRUE(h.Run("RodereRADRidgeLapExtrapolateRidge"));
    std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetNumTris(), ridge->GetNumTris()); // the pontic lies within the ridge

    CommandHarness::ClearModel();
    CTriangulation* one = SelectedRidge();
    fresh.before = vuz_test::AllEntities();
    ASSERT_TRUE(h.Run("RodereRADRidgeLapOffsetRidge", {"0.4"}));
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);
    made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->GetMax().z, one->GetMax().z + 0.4f, 0.1f);
}

} // namespace
