// The fixture commands of the Tests menu, run by their command strings: each leaves one new
// unlocked entity of its kind in the model and lies in no range of the runner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "testing/new_entities.h"

namespace fixture_commands {
namespace {

using command_test::CommandHarness;
using command_test::Lines;

// Entities come back in list order, and the tests rely on a newly made one being last. The guard
// is declared first, so it is released only after the walk and after the list object is gone. The
// result is a snapshot of raw pointers that owns nothing; a pointer in it is good only while its
// entity lives.
std::vector<VUZ::CRealEntity*> Model()
{
    VUZ::detail::EntityAccessGuard lock;
    VUZ::CEntityListAll<VUZ::CRealEntity> all;
    std::vector<VUZ::CRealEntity*> entities;
    for (int i = 0; i < all.Size(); ++i)
        entities.push_back(all[i]);
    return entities;
}

// Menu path and caption are joined without a separator: "Surf_CreateCylinder" becomes
// "TestsCTestingSupport_testsSurf_CreateCylinder".
std::string Command(const char* caption) { return std::string("TestsCTestingSupport_tests") + caption; }

enum class Kind { Points, Curve, Surface, Triangulation };

// The kind is decided by the run-time type, so a class derived from the expected one passes as
// well. A null entity is of no kind, because dynamic_cast of null gives null.
bool IsKind(VUZ::CRealEntity* e, Kind kind)
{
    switch (kind) {
    case Kind::Points: return dynamic_cast<VUZ::CPointSet*>(e) != nullptr;
    case Kind::Curve: return dynamic_cast<VUZ::CNURBS_Curve*>(e) != nullptr;
    case Kind::Surface: return dynamic_cast<VUZ::CNURBS_Surface*>(e) != nullptr;
    case Kind::Triangulation: return dynamic_cast<VUZ::CTriangulation*>(e) != nullptr;
    }
    // Reached only by a value outside the enumeration, since each named kind returns from the
    // switch.
    return false;
}

// Pairs a caption, as it ends the command string, with the kind of entity the command must leave.
// A new kind needs a case in IsKind too.
struct FixtureRow {
    const char* caption;
    Kind kind;
};

// In menu order.
const FixtureRow kFixtureRows[] = {
    {"Pts_CreateGrid_test", Kind::Points},
    {"Pts_CreateCone_test", Kind::Points},
    {"Pts_CreateHemisphere_test", Kind::Points},
    {"Pts_CreateSphere_test", Kind::Points},
    {"Curv_CreateTestObject_000", Kind::Curve},
    {"Curv_CreateTestObject_001", Kind::Curve},
    {"Surf_CreateTestObject_000", Kind::Surface},
    {"Surf_CreateTestObject_001", Kind::Surface},
    {"Surf_CreateCylinder", Kind::Surface},
    {"Surf_CreateHalfCylinder", Kind::Surface},
    {"Tris_CreateTestObject_000", Kind::Triangulation},
    {"Tris_CreateHemisphere", Kind::Triangulation},
};

} // namespace
} // namespace fixture_commands

TEST(FixtureCommands, GridOnAnEmptyModelAndAgain)
{
    using namespace fixture_commands;
    CommandHarness h(true);
    // The exact counts and the name "Points-000" below hold only when the model starts empty.
    ASSERT_TRUE(Model().empty());
    ASSERT_TRUE(h.Run(Command("Pts_CreateGrid_test").c_str()));
    std::vector<VUZ::CRealEntity*> model = Model();
    ASSERT_EQ(model.size(), 1u);
    auto* grid = dynamic_cast<VUZ::CPointSet*>(model[0]);
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(vuz_test::HeldByCreator(grid));
    // The grid is 50 sections of 50 points, 2500 in all, and lies flat at z = 0.
    ASSERT_EQ(grid->GetNumSec(), 50);
    for (int s = 0; s < 50; ++s) {
        ASSERT_EQ(grid->GetSection(s).GetNumPts(), 50) << s;
        for (int j = 0; j < 50; ++j)
            ASSERT_EQ(grid->GetSection(s).get_Pts(j).z, 0.0f) << s << " " << j;
    }
    EXPECT_EQ(std::string(grid->GetName().GetString()), "Points-000");
    EXPECT_EQ(CommandHarness::Errors(), Lines{});

    ASSERT_TRUE(h.Run(Command("Pts_CreateGrid_test").c_str()));
    // The earlier snapshot does not see the second grid, so the model is read again. The number in
    // the name goes up from 000 to 001.
    model = Model();
    ASSERT_EQ(model.size(), 2u);
    EXPECT_EQ(std::string(model[1]->GetName().GetString()), "Points-001");
    EXPECT_FALSE(vuz_test::HeldByCreator(model[1]));
}

TEST(FixtureCommands, EachLeavesOneNewUnlockedEntityOfItsKind)
{
    using namespace fixture_commands;
    CommandHarness h(true);
    // No row has been looked up yet; the first row has no predecessor to be compared with.
    int previous = -1;
    for (const FixtureRow& row : kFixtureRows) {
        const std::string command = Command(row.caption);
        const int index = CommandHarness::Find(command.c_str());
        ASSERT_GE(index, 0) << command;
        EXPECT_GE(index, VUZ::TestRanges.all.end) << command; // in no range of the runner
        // Rows must follow each other without a gap in the order of the table. The first row is
        // compared with itself, which always holds; a row after index 500 must have index 501.
        EXPECT_EQ(index, previous < 0 ? index : previous + 1) << command;
        previous = index;

        const std::vector<VUZ::CRealEntity*> before = Model();
        // Output of the previous row is dropped, so the two checks for empty channels speak of
        // this command alone.
        CommandHarness::ClearOutput();
        ASSERT_TRUE(h.Run(command.c_str()));
        const std::vector<VUZ::CRealEntity*> after = Model();
        // The model is not emptied between rows and grows by one each time, hence the comparison
        // with the size before.
        ASSERT_EQ(after.size(), before.size() + 1) << command;
        VUZ::CRealEntity* made = after.back();
        EXPECT_TRUE(IsKind(made, row.kind)) << command;
        EXPECT_FALSE(vuz_test::HeldByCreator(made)) << command;
        EXPECT_EQ(CommandHarness::Errors(), Lines{}) << command;
        EXPECT_EQ(CommandHarness::Tests(), Lines{}) << command;
    }
}
