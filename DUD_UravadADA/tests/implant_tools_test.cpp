// Model pins: the standard profile, the pin revolved from it, the pin joined into a closed slab
// along its axis in its three ways (extended, stitched, encompassed), and the pin commands on
// their menu rows.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DUD_UravadADA/ImplantTools.h"
#include "DUD_UravadADA/tests/addin_commands.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/new_entities.h"

extern "C" int InstallHandlers();

namespace implant_test {

using namespace addin_test;
using RuraraZuvoda::CImplantTools;
using VUZ::CVector;
using Header = TriHeader;

CTriangulation Working() { return CTriangulation(static_cast<Header*>(nullptr)); }

// The standard profile for a counter bore of 2 and a mounting surface of 3.
void StandardProfile(CPointSet& p)
{
    for (const CPoint3f& q : {CPoint3f(0.0f, 0.0f, 0.25f), CPoint3f(-1.05f, 0.0f, 0.25f), CPoint3f(-1.55f, 0.0f, 0.25f),
                              CPoint3f(-1.55f, 0.0f, 0.0f)})
        p.Modify.AddPoint(q, false);
}

// A closed slab 12 x 12 x 2 with its bottom at z = 0.
void MakeSlab(CTriangulation& t) { t.Create.Cuboid(CPoint3f(-6.0f, -6.0f, 0.0f), CPoint3f(6.0f, 6.0f, 2.0f), 4); }

// The tool with a slab and the standard profile; the harness catches the debug channel.
struct Tool {
    Tool()
    {
        t.Unlock();
        MakeSlab(slab);
        StandardProfile(profile);
    }
    CommandHarness h;
    CImplantTools t;
    CTriangulation slab = Working();
    CPointSet profile{static_cast<addin_test::PtsHeader*>(nullptr)};
};

// Points of the pin's top (z = 0.25) within the counter bore of the axis at (x, y): the slab has
// none there once its portion around the axis is cut away.
int PinTopPoints(const CTriangulation& t, float x, float y)
{
    int n = 0;
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f& p = t.get_Pts(i);
        const float dx = p.x - x, dy = p.y - y;
        n += std::fabs(p.z - 0.25f) < 1e-3f && dx * dx + dy * dy < 1.1f * 1.1f ? 1 : 0;
    }
    return n;
}

TEST(ModelPinStitch, RadiiOutOfOrderOrNoOutputAnswerFalseAndTouchNothing)
{
    Tool tool;
    const CVector axis(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
    struct Row {
        float r1, r2;
    };
    for (const Row row : {Row{1.0f, 1.0f}, Row{2.0f, 1.0f}}) {
        CTriangulation out = Working();
        addin_test::MakeGrid(out, 2, 2);
        CommandHarness::ClearOutput();
        EXPECT_FALSE(tool.t.ExtendAndStitchModelPin(tool.slab, axis, tool.profile, row.r1, row.r2, &out)) << row.r1;
        EXPECT_EQ(out.GetNumTris(), 8) << row.r1;
        EXPECT_TRUE(CommandHarness::Debugs().empty()) << row.r1;
    }
    EXPECT_FALSE(tool.t.ExtendAndStitchModelPin(tool.slab, axis, tool.profile, 1.0f, 2.0f, nullptr));
}

TEST(ModelPinStitch, AModelWithAnOpenEdgeIsRefused)
{
    Tool tool;
    CTriangulation sheet = Working();
    addin_test::MakeGrid(sheet, 6, 6);
    const CVector axis(CPoint3f(3.0f, 3.0f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
    CTriangulation out = Working();
    CommandHarness::ClearOutput();
    EXPECT_FALSE(tool.t.ExtendAndStitchModelPin(sheet, axis, tool.profile, 1.0f, 2.0f, &out));
    EXPECT_EQ(CommandHarness::Debugs(), Lines{"Input model contain open edges"});
    // The output keeps the copy of the model.
    EXPECT_EQ(out.GetNumTris(), sheet.GetNumTris());
}

TEST(ModelPinStitch, ThePinIsJoinedToTheSlabAtTheAxisOrigin)
{
    Tool tool;
    const CPoint3f origin(1.0f, -1.0f, 0.0f);
    const CVector axis(origin, CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
    CTriangulation out = Working();
    CommandHarness::ClearOutput();
    ASSERT_TRUE(tool.t.ExtendAndStitchModelPin(tool.slab, axis, tool.profile, 1.0f, 2.0f, &out))
        << ::testing::PrintToString(CommandHarness::Debugs());
    EXPECT_GT(PinTopPoints(out, origin.x, origin.y), 0);
    // The slab's body outside the joining radius is kept.
    EXPECT_NEAR(out.GetMax().x, 6.0f, 1e-4f);
    EXPECT_NEAR(out.GetMin().y, -6.0f, 1e-4f);
}

// An axis near the slab's side: the cut at the middle radius reaches the side wall and holds one
// region (top, wall and bottom joined), so the cut is made again at r1, then at r1 / 2; a wall
// nearer than r1 / 2 leaves no top and bottom portions at all.
TEST(ModelPinStitch, ACutThatReachesTheSideIsRetriedAtSmallerRadii)
{
    const struct {
        float x;
        bool joined;
    } cases[] = {{4.8f, true}, {5.3f, true}, {5.75f, false}};
    for (const auto& c : cases) {
        Tool tool;
        const CPoint3f origin(c.x, 0.0f, 0.0f);
        const CVector axis(origin, CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
        CTriangulation out = Working();
        CommandHarness::ClearOutput();
        EXPECT_EQ(tool.t.ExtendAndStitchModelPin(tool.slab, axis, tool.profile, 1.0f, 2.0f, &out), c.joined)
            << c.x << ::testing::PrintToString(CommandHarness::Debugs());
        if (c.joined) {
            EXPECT_GT(PinTopPoints(out, origin.x, origin.y), 0) << c.x;
        }
    }
}

// Points within the band [lo, hi] of distance from the vertical axis through (x, y), at height z.
int RingPoints(const CTriangulation& t, float x, float y, float z, float lo, float hi)
{
    int n = 0;
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f& p = t.get_Pts(i);
        const float r = std::hypot(p.x - x, p.y - y);
        n += std::fabs(p.z - z) < 1e-3f && r >= lo && r <= hi ? 1 : 0;
    }
    return n;
}

std::set<int> TypesOf(const CTriangulation& t)
{
    std::set<int> types;
    for (int i = 0; i < t.GetNumTris(); ++i)
        types.insert(t.get_Tris(i).get_type());
    return types;
}

TEST(ModelPinStitch, ThePinKeepsItsShapeThroughTheJoin)
{
    // Healing the skirted pin leaves every type at its default; the pin takes type 20 back, so the
    // widened join band never reaches it and its counter bore stays at radius 1.05.
    Tool tool;
    const CVector axis(CPoint3f(1.0f, -1.0f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
    CTriangulation out = Working();
    ASSERT_TRUE(tool.t.ExtendAndStitchModelPin(tool.slab, axis, tool.profile, 1.0f, 2.0f, &out));
    EXPECT_EQ(TypesOf(out).count(20), 1u);
    EXPECT_GT(RingPoints(out, 1.0f, -1.0f, 0.25f, 1.04f, 1.06f), 0);
    EXPECT_GT(RingPoints(out, 1.0f, -1.0f, 0.25f, 1.54f, 1.56f), 0);
}

// ---- stitched: the hole through the framework, the pin skirted to one loop, the other capped ----

// A closed washer about the z axis: inner wall of radius a (in `wall` rings), outer wall of
// radius b, from z0 to z1, 48 steps around.
void MakeWasher(CTriangulation& t, double a, double b, double z0, double z1, int wall)
{
    const int around = 48;
    std::vector<std::pair<double, double>> prof;
    for (int k = 0; k < wall; ++k)
        prof.emplace_back(a, z0 + (z1 - z0) * k / wall);
    for (int k = 0; k < 8; ++k)
        prof.emplace_back(a + (b - a) * k / 8, z1);
    for (int k = 0; k < 4; ++k)
        prof.emplace_back(b, z1 - (z1 - z0) * k / 4);
    for (int k = 0; k < 8; ++k)
        prof.emplace_back(b - (b - a) * k / 8, z0);
    tri_test::MeshData m = dental_test::RevolutionData(prof, around, false);
    const int last = static_cast<int>(prof.size()) - 1;
    const auto id = [](int j, int i) { return j * around + (i % around); };
    for (int i = 0; i < around; ++i) {
        m.tris.push_back({id(last, i), id(last, i + 1), id(0, i + 1)});
        m.tris.push_back({id(last, i), id(0, i + 1), id(0, i)});
    }
    tri_test::Build(t, m);
}

bool HasPoint(const CTriangulation& t, const CPoint3f& q)
{
    for (int i = 0; i < t.GetNumPts(); ++i)
        if (t.get_Pts(i) == q)
            return true;
    return false;
}

TEST(ModelPinStitchByCut, RadiiOutOfOrderAnswerFalseWithAnEmptyOutput)
{
    Tool tool;
    const CVector axis(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
    for (const float r1 : {2.0f, 3.0f}) {
        CTriangulation out = Working();
        addin_test::MakeGrid(out, 2, 2);
        CommandHarness::ClearOutput();
        EXPECT_FALSE(tool.t.StitchModelPin(tool.slab, axis, tool.profile, r1, 2.0f, &out)) << r1;
        EXPECT_EQ(out.GetNumTris(), 0) << r1;
        EXPECT_TRUE(CommandHarness::Debugs().empty()) << r1;
    }
    EXPECT_FALSE(tool.t.StitchModelPin(tool.slab, axis, tool.profile, 1.0f, 2.0f, nullptr));
}

TEST(ModelPinStitchByCut, ABaseRingWithThreeLoopsIsNotTaken)
{
    // An open sheet with a square hole inside the ring between the two radii: the ring's only
    // region has three loops.
    Tool tool;
    CTriangulation sheet = Working();
    tri_test::Build(sheet, tri_test::Grid(12, 12, {{8, 6}}));
    const CVector axis(CPoint3f(6.25f, 6.4f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
    CTriangulation out = Working();
    EXPECT_FALSE(tool.t.StitchModelPin(sheet, axis, tool.profile, 1.3f, 3.7f, &out));
    EXPECT_EQ(out.GetNumTris(), 0);
    // Without the square hole the ring is taken: the sheet's border and the ring's outer loop are
    // left.
    tri_test::Build(sheet, tri_test::Grid(12, 12, {}));
    EXPECT_TRUE(tool.t.StitchModelPin(sheet, axis, tool.profile, 1.3f, 3.7f, &out));
}

TEST(ModelPinStitchByCut, OfTwoLoopsEquallyFarTheSecondTakesThePin)
{
    // A washer centred on the axis origin, its hole wall between the radii: the base ring (wall
    // and the faces within r2) goes, and the two loops left lie 1 above and 1 below the origin.
    Tool tool;
    CTriangulation washer = Working();
    MakeWasher(washer, 1.5, 6.0, -1.0, 1.0, 8);
    const CPoint3f o(0.0f, 0.0f, 0.0f), d(0.0f, 0.0f, 1.0f);
    const CVector axis(o, d, 1.0f);
    CTriangulation out = Working();
    ASSERT_TRUE(tool.t.StitchModelPin(washer, axis, tool.profile, 1.0f, 2.0f, &out));

    // The two loops as the operation finds them.
    CTriangulation body = Working(), ring = Working(), rest = Working();
    washer.Segment.ByCylinderBoundary(o, d, 1.0f, nullptr, &body);
    body.Segment.ByCylinderBoundary(o, d, 2.0f, &ring, &rest);
    VUZ::CTriangulation_Merge_Parts kept;
    kept.Add(rest);
    kept.ConstructTriangulation(&body);
    CPointSet loops{static_cast<addin_test::PtsHeader*>(nullptr)};
    body.Extract.EdgePointsOrdered(&loops, false);
    ASSERT_EQ(loops.GetNumSec(), 2);
    VUZ::CZPK_ObjectList<CPointSet> each(1);
    loops.Segment.ByScans(&each);
    const CPoint3f c0 = each.GetAt(0)->GetCenMass(), c1 = each.GetAt(1)->GetCenMass();
    ASSERT_EQ((o - c0).Mag(), (o - c1).Mag());
    // The far loop, L0, is capped at its centre; the near one, L1, took the pin.
    EXPECT_TRUE(HasPoint(out, c0));
    EXPECT_FALSE(HasPoint(out, c1));
    EXPECT_GT(PinTopPoints(out, 0.0f, 0.0f), 0);
}

// ---- encompassed: the framework pushed out of the pin's way in zones along the axis ----

TEST(ModelPinEncompass, ZoneLimits)
{
    const float r2 = 2.0f;
    const double outer = 4.0 + 0.1, reach = 3.0;
    struct Row {
        double s, h;
        int zone;
    };
    const Row rows[] = {
        {outer, 0.0, 60},              // the limit itself is outside
        {outer - 1e-9, 0.0, 10},       // just inside, at the origin
        {1.0, 0.3 * reach, 10},        // exactly 0.3 L: still the base
        {1.0, 0.3 * reach + 1e-9, 20}, // past it: the middle
        {1.0, 0.5 * reach, 20},        // exactly 0.5 L: still the middle
        {1.0, 0.5 * reach + 1e-9, 30}, // past it: the top
    };
    for (const Row& r : rows)
        EXPECT_EQ(RuraraZuvoda::ModelPinZone(r.s, r.h, r2, reach), r.zone) << r.s << " " << r.h;
}

TEST(ModelPinEncompass, NoBaseZoneAnswersFalseWithAnEmptyOutput)
{
    Tool tool;
    const CVector away(CPoint3f(40.0f, 0.0f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
    CTriangulation out = Working();
    EXPECT_FALSE(tool.t.EncompassModelPinWithinFramework(tool.slab, away, tool.profile, 1.0f, 2.0f, &out));
    EXPECT_EQ(out.GetNumTris(), 0);
    EXPECT_FALSE(tool.t.EncompassModelPinWithinFramework(tool.slab, away, tool.profile, 1.0f, 2.0f, nullptr));
}

// The points on the axis (the pin's top centre among them).
std::vector<float> HeightsOnAxis(const CTriangulation& t)
{
    std::vector<float> z;
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f& p = t.get_Pts(i);
        if (p.x * p.x + p.y * p.y < 1e-10f)
            z.push_back(p.z);
    }
    return z;
}

TEST(ModelPinEncompass, ThePinSitsJustBeyondTheFarthestPointAndTheResultIsNamed)
{
    // A washer whose hole wall lies between the radii, tall (three zones along the axis) and
    // short (no top zone: nothing lies beyond half the reach).
    Tool tool;
    struct Row {
        double height;
        int wall;
    };
    for (const Row row : {Row{4.0, 80}, Row{0.7, 14}}) {
        CTriangulation washer = Working();
        MakeWasher(washer, 1.5, 6.0, 0.0, row.height, row.wall);
        const CVector axis(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
        CTriangulation out = Working();
        ASSERT_TRUE(tool.t.EncompassModelPinWithinFramework(washer, axis, tool.profile, 1.0f, 2.0f, &out))
            << row.height;
        EXPECT_STREQ(out.GetName().GetString(), "Final Stitched framework");
        // The pin's top: 0.01 beyond the farthest framework point along the axis, then 0.25 up.
        const std::vector<float> onAxis = HeightsOnAxis(out);
        ASSERT_EQ(onAxis.size(), 1u) << row.height;
        EXPECT_NEAR(onAxis[0], row.height + 0.26, 1e-4) << row.height;
        // The body outside the joining radius is kept.
        EXPECT_NEAR(out.GetMax().x, 6.0f, 1e-4f) << row.height;
    }
}

// ---- the commands on their rows ----

class PinCommands : public addin_test::AddinCommands {
protected:
    CPointSet* Profile()
    {
        CPointSet* p = h.Make<CPointSet>(true);
        StandardProfile(*p);
        addin_test::Select({p});
        return p;
    }
    CVector* Vector(CPoint3f origin)
    {
        auto* v = new CVector(origin, CPoint3f(0.0f, 0.0f, 1.0f), 1.0f);
        v->Unlock();
        v->SetSelected(true);
        return v;
    }
    // Runs the pin row (pins of radius 1 and length 2) on the selection, expecting these warnings;
    // the one mesh it made, or null when it made another number. What the run made is kept in
    // pinRun until the test ends or resets it.
    const CTriangulation* OnePinResult(const char* row, const Lines& warnings)
    {
        pinRun.emplace();
        EXPECT_TRUE(h.Run(row, {"1.0", "2.0"}));
        EXPECT_EQ(h.Warnings(), warnings);
        const std::vector<CTriangulation*> made = pinRun->Of<CTriangulation>();
        EXPECT_EQ(made.size(), 1u);
        return made.size() == 1 ? made[0] : nullptr;
    }
    std::optional<vuz_test::NewEntities> pinRun;
};

TEST_F(PinCommands, NewModelPinLeavesTheStandardProfile)
{
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADUtilityMethodsCreatenewModelpin", {"2.0", "3.0"}));
    EXPECT_EQ(CommandHarness::ArgumentsLeft(), 0);
    const std::vector<CPointSet*> made = fresh.Of<CPointSet>();
    ASSERT_EQ(made.size(), 1u);
    const CPointSet& p = *made[0];
    EXPECT_EQ(p.LockedBy(), nullptr);
    ASSERT_EQ(p.GetNumSec(), 1);
    const VUZ::CPointSet_Section& s = p.GetSection(0);
    ASSERT_EQ(s.GetNumPts(), 4);
    const CPoint3f expected[4] = {
        {0.0f, 0.0f, 0.25f}, {-1.05f, 0.0f, 0.25f}, {-1.55f, 0.0f, 0.25f}, {-1.55f, 0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.get_Pts(i).x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(s.get_Pts(i).z, expected[i].z, 1e-6f) << i;
    }
}

TEST_F(PinCommands, GenerateWarnsOfAMissingOrExtraSelection)
{
    {
        vuz_test::NewEntities fresh;
        ASSERT_TRUE(h.Run("RodereRADGeneratemodelpins"));
        EXPECT_EQ(h.Warnings(), Lines{"One point set and one vector expected"});
        EXPECT_TRUE(fresh.Collect().empty());
    }
    CPointSet* first = Profile();
    CPointSet* second = h.Make<CPointSet>(true);
    second->Modify.AddPoint(CPoint3f(-9.0f, 0.0f, 5.0f), true);
    second->Modify.AddPoint(CPoint3f(-9.0f, 0.0f, 0.0f), false);
    addin_test::Select({first, second});
    Vector(CPoint3f(0.0f, 0.0f, 0.0f));
    CommandHarness::ClearOutput();
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADGeneratemodelpins"));
    EXPECT_EQ(h.Warnings(), Lines{"More than one entity selected"});
    const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->LockedBy(), nullptr);
    ASSERT_GT(made[0]->GetNumTris(), 0);
    // Built from the first profile: within its 1.55 radius.
    EXPECT_LT(made[0]->GetMax().x, 1.6f);
    EXPECT_GT(made[0]->GetMin().x, -1.6f);
}

TEST_F(PinCommands, GenerateRefusesAProfileItCannotRevolveAndMakesNothing)
{
    // A ring about the vector, as a margin line lies round a die: every point revolves onto the
    // circle of its neighbour. A profile 20 km from the axis: circles of a billion points.
    std::vector<CPoint3f> ring;
    for (int i = 0; i < 48; ++i)
        ring.push_back(
            CPoint3f(float(30 + 10 * std::cos(i * M_PI / 24)), float(-20 + 10 * std::sin(i * M_PI / 24)), 8));
    const std::vector<CPoint3f> far = {{-2e7f, 0, 0.25f}, {-2e7f, 0, 0}};
    struct Case {
        const std::vector<CPoint3f>* profile;
        CPoint3f axisAt;
        const char* says;
    } cases[] = {
        {&ring, {30, -20, 0}, "Cannot generate the model pin: Neighbouring profile points revolve to the same circle"},
        {&far, {0, 0, 0}, "Cannot generate the model pin: not enough memory for a revolved surface of at least"},
    };
    for (const Case& c : cases) {
        CPointSet* p = h.Make<CPointSet>(true);
        for (const CPoint3f& q : *c.profile)
            p->Modify.AddPoint(q, &q == c.profile->data());
        addin_test::Select({p});
        CVector* v = Vector(c.axisAt);
        CommandHarness::ClearOutput();
        vuz_test::NewEntities fresh;
        ASSERT_TRUE(h.Run("RodereRADGeneratemodelpins"));
        const Lines warnings = h.Warnings();
        ASSERT_EQ(warnings.size(), 1u) << c.says;
        EXPECT_EQ(warnings[0].rfind(c.says, 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find("Nothing was made."), std::string::npos) << warnings[0];
        EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
        EXPECT_TRUE(fresh.Of<CTriangulation>().empty()) << c.says;
        p->SetSelected(false);
        v->SetSelected(false);
    }
}

TEST_F(PinCommands, JoiningChecksItsSelectionInOrder)
{
    const char* row = "RodereRADExtendandStitchModelPinByCreation";
    const auto expect = [&](const std::string& message) {
        CommandHarness::ClearOutput();
        vuz_test::NewEntities fresh;
        ASSERT_TRUE(h.Run(row));
        EXPECT_EQ(h.Debugs(), Lines{message});
        EXPECT_TRUE(fresh.Collect().empty());
    };
    expect("This routine requires one triangulation");
    CTriangulation* slab = h.Make<CTriangulation>();
    MakeSlab(*slab);
    addin_test::Select({slab});
    expect("This routine requires one point set");
    Profile();
    expect("This routine requires a vector for each pin to be inserted");
}

TEST_F(PinCommands, AFailedPinLeavesTheResultAsBeforeIt)
{
    CTriangulation* slab = h.Make<CTriangulation>();
    MakeSlab(*slab);
    addin_test::Select({slab});
    Profile();
    Vector(CPoint3f(-2.5f, 0.0f, 0.0f));
    Vector(CPoint3f(40.0f, 0.0f, 0.0f)); // misses the slab
    Vector(CPoint3f(2.5f, 0.0f, 0.0f));
    const CTriangulation* made = OnePinResult("RodereRADExtendandStitchModelPinByCreation",
                                              Lines{"Failed to stitching pin 2 of 3"});
    ASSERT_NE(made, nullptr);
    const CTriangulation& r = *made;
    EXPECT_EQ(r.LockedBy(), nullptr);
    EXPECT_STREQ(r.GetName().GetString(), "Stitched Final Framework");
    const int left = PinTopPoints(r, -2.5f, 0.0f), right = PinTopPoints(r, 2.5f, 0.0f);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(PinCommands, StitchingByCutGoesOnAfterAFailedPin)
{
    CTriangulation* washer = h.Make<CTriangulation>();
    MakeWasher(*washer, 1.5, 6.0, -1.0, 1.0, 8);
    addin_test::Select({washer});
    Profile();
    Vector(CPoint3f(40.0f, 0.0f, 0.0f)); // misses the washer
    Vector(CPoint3f(0.0f, 0.0f, 0.0f));
    const CTriangulation* made = OnePinResult("RodereRADStitchModelPins", Lines{"Failed to stitching pin 1 of 2"});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->LockedBy(), nullptr);
    EXPECT_GT(PinTopPoints(*made, 0.0f, 0.0f), 0);
}

TEST_F(PinCommands, EncompassingNamesItsResultAndKeepsItOnAFailedPin)
{
    CTriangulation* slab = h.Make<CTriangulation>();
    MakeSlab(*slab);
    addin_test::Select({slab});
    Profile();
    Vector(CPoint3f(40.0f, 0.0f, 0.0f)); // no framework near it: no base zone
    {
        const CTriangulation* made = OnePinResult("RodereRADExtendandStitchModelPinByProjection",
                                                  Lines{"Failed to stitching pin 1 of 1"});
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetNumTris(), slab->GetNumTris());
        pinRun.reset();
    }
    CommandHarness::ClearModel();
    CommandHarness::ClearOutput();
    CTriangulation* washer = h.Make<CTriangulation>();
    MakeWasher(*washer, 1.5, 6.0, 0.0, 4.0, 80);
    addin_test::Select({washer});
    Profile();
    Vector(CPoint3f(0.0f, 0.0f, 0.0f));
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADExtendandStitchModelPinByProjection", {"1.0", "2.0"}));
    for (const std::string& w : h.Warnings())
        EXPECT_EQ(w.find("Failed to stitching"), std::string::npos) << w;
    const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_STREQ(made[0]->GetName().GetString(), "Final Stitched framework");
}

} // namespace implant_test
