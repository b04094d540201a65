// Model pins: the standard profile, the pin revolved from it, the pin joined into a closed slab
// along its axis, and the pin commands on their menu rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DUD_UravadADA/ImplantTools.h"
#include "DUD_UravadADA/tests/addin_meshes.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "testing/new_entities.h"

extern "C" int InstallHandlers();

namespace implant_test {

using command_test::CommandHarness;
using command_test::Lines;
using RuraraZuvoda::CImplantTools;
using VUZ::CPoint3f;
using VUZ::CPointSet;
using VUZ::CTriangulation;
using VUZ::CVector;
using Header = addin_test::TriHeader;

CTriangulation Working() { return CTriangulation(static_cast<Header*>(nullptr)); }

// The standard profile for a counter bore of 2 and a mounting surface of 3.
void StandardProfile(CPointSet& p)
{
    for (const CPoint3f& q : {CPoint3f(0.0f, 0.0f, 0.25f), CPoint3f(-1.05f, 0.0f, 0.25f),
                              CPoint3f(-1.55f, 0.0f, 0.25f), CPoint3f(-1.55f, 0.0f, 0.0f)})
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

// ---- the commands on their rows ----

class PinCommands : public ::testing::Test {
protected:
    PinCommands()
    {
        CommandHarness::ClearModel();
        CommandHarness::ClearOutput();
        EXPECT_EQ(InstallHandlers(), 0);
    }
    ~PinCommands() override { CommandHarness::ClearModel(); }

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

    CommandHarness h;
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
    const CPoint3f expected[4] = {{0.0f, 0.0f, 0.25f}, {-1.05f, 0.0f, 0.25f}, {-1.55f, 0.0f, 0.25f},
                                  {-1.55f, 0.0f, 0.0f}};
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
    vuz_test::NewEntities fresh;
    ASSERT_TRUE(h.Run("RodereRADExtendandStitchModelPinByCreation", {"1.0", "2.0"}));
    EXPECT_EQ(h.Warnings(), Lines{"Failed to stitching pin 2 of 3"});
    const std::vector<CTriangulation*> made = fresh.Of<CTriangulation>();
    ASSERT_EQ(made.size(), 1u);
    const CTriangulation& r = *made[0];
    EXPECT_EQ(r.LockedBy(), nullptr);
    EXPECT_STREQ(r.GetName().GetString(), "Stitched Final Framework");
    const int left = PinTopPoints(r, -2.5f, 0.0f), right = PinTopPoints(r, 2.5f, 0.0f);
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

} // namespace implant_test
