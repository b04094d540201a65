// The line-set rows run from the Tests menu: each makes one passing check and leaves its entities
// named and unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/tests/test_rows.h"

namespace {

using Names = std::vector<std::string>;

} // namespace

TEST(LineSetRows, EachRowMakesOnePassingCheck)
{
    vuz_test::TestRows rows("vuz_lineset_rows_");
    const struct {
        const char* member;
        Names lineSets, pointSets;
    } cases[] = {
        {"AddLine_000", {"LineSet"}, {}},
        {"AddLinesFromBoundingBox_000", {"LineSet"}, {}},
        {"Copy_000", {"OriginalLineSet", "CopyOfLineSet"}, {}},
        {"CreatePointSet_000", {"LineSet"}, {"PointSet"}},
        {"CreatePointSet_MidPoint_000", {"LineSet"}, {"MidPoint"}},
        {"SetColour_000", {"LineSet"}, {}},
        {"ProjectToPlaneXY_000", {"OriginalLineSet", "Projected"}, {}},
        {"ProjectToPlaneYZ_000", {"OriginalLineSet", "Projected"}, {}},
        {"ProjectToPlaneZX_000", {"OriginalLineSet", "Projected"}, {}},
        {"ProjectToPlane_000", {"OriginalLineSet", "Projection"}, {}},
        {"ForceMinMax_000", {"OriginalLineSet", "Forced"}, {}},
    };
    for (const auto& c : cases) {
        command_test::CommandHarness::ClearModel();
        rows.Run("CLineSet", c.member);
        EXPECT_EQ(vuz_test::TestRows::Count(std::string("Test passed: CLineSet_tests::") + c.member), 1) << c.member;
        EXPECT_EQ(vuz_test::UnlockedNames<VUZ::CLineSet>(), c.lineSets) << c.member;
        EXPECT_EQ(vuz_test::UnlockedNames<VUZ::CPointSet>(), c.pointSets) << c.member;
    }
    // The plane's normal stays in the model beside the projection.
    command_test::CommandHarness::ClearModel();
    rows.Run("CLineSet", "ProjectToPlane_000");
    EXPECT_EQ(vuz_test::UnlockedNames<VUZ::CVector>(), Names{"PlaneNormal"});
    VUZ::CEntityListAll<VUZ::CLineSet> lines;
    ASSERT_EQ(lines.Size(), 2);
    EXPECT_EQ(lines[0]->GetNumLines(), lines[1]->GetNumLines());
}

TEST(LineSetRows, TransformationRowLeavesTwentyOneNamedCopies)
{
    vuz_test::ExpectTransformationRow<VUZ::CLineSet>("CLineSet", "CLineSet_tests", "OriginalLineSet",
                                                     "TransformedLineSet");
}
