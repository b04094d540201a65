// The vector rows run from the Tests menu: the checks each makes, all passing, and the named
// entities each leaves unlocked in the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/tests/test_rows.h"

TEST(VectorRows, EachRowPassesItsChecks)
{
    using Names = std::vector<std::string>;
    vuz_test::TestRows rows("vuz_vector_rows_");
    const struct {
        const char* member;
        // The first number counts lines saying that the row's own check passed, the second counts
        // passed assertions on a vector. ProjectToPlane_000 is the one row that uses assertions,
        // four of them, and has no checks.
        int checks, assertions;
        Names vectors;
    } cases[] = {
        {"VectorMiscTests_000", 5, 0, {"Vector"}},
        {"GeneratePlaneSurface_000", 1, 0, {"Vector"}},
        {"MergeVectors_000", 1, 0, {"Vector1", "Vector2", "MergedVector"}},
        {"MergeVectors_001", 1, 0, {"Vector1", "Vector2", "MergedVector", "Vector3"}},
        {"ProjectToPlane_000", 0, 4, {"Vector-Orig", "VectorXY", "VectorYZ", "VectorZX", "Vector4"}},
        {"SegmentVectors_000", 2, 0, {"InitialVector", "SegmentedVector1", "SegmentedVector2"}},
        {"SegmentVectorsIntoN_000", 3, 0, {"InitialVector", "Vector-", "Vector-", "Vector-"}},
        {"CreateFromInterpolationBetweenVectors_000",
         5,
         0,
         {"OriginalVector1", "OriginalVector2", "InterpolatedVector1", "InterpolatedVector2", "InterpolatedVector3",
          "InterpolatedVector4", "InterpolatedVector5"}},
        {"CreateRadialVectors_000",
         5,
         0,
         {"OriginalVector", "RadialVector1", "RadialVector2", "RadialVector3", "RadialVector4", "RadialVector5"}},
    };
    for (const auto& c : cases) {
        // Clearing the model before a row makes the names found afterwards that row's own.
        command_test::CommandHarness::ClearModel();
        rows.Run("CVector", c.member);
        const command_test::Lines debug = command_test::CommandHarness::Debugs();
        int checks = 0, assertions = 0;
        for (const std::string& d : debug) {
            // The comparison yields 0 or 1, which is added to the count. The whole line must
            // match, so a failure or another row's message is not counted.
            checks += d == std::string("Test passed: CVector_tests::") + c.member;
            // A result of 0 from rfind with position 0 means that the line starts with this text;
            // what follows it may vary.
            assertions += d.rfind("Test passed: Assert(pVect", 0) == 0;
        }
        EXPECT_EQ(checks, c.checks) << c.member;
        EXPECT_EQ(assertions, c.assertions) << c.member;
        // The segments keep the default names of new vectors: "Vector-" and their number.
        Names names = vuz_test::UnlockedNames<VUZ::CVector>();
        // The number is cut off so that the comparison does not depend on it: "Vector-7" becomes
        // "Vector-". "Vector-Orig" is a name given by the row and stays whole.
        for (std::string& n : names)
            if (n.rfind("Vector-", 0) == 0 && n != "Vector-Orig")
                n = "Vector-";
        EXPECT_EQ(names, c.vectors) << c.member;
    }
    // The model now holds what the last row left, the radial vectors, so no surface may be found.
    // The plane row is then run again by itself to show the surface it leaves.
    EXPECT_EQ(vuz_test::UnlockedNames<VUZ::CNURBS_Surface>(), Names{});
    command_test::CommandHarness::ClearModel();
    rows.Run("CVector", "GeneratePlaneSurface_000");
    EXPECT_EQ(vuz_test::UnlockedNames<VUZ::CNURBS_Surface>(), Names{"GeneratedPlane"});
}

TEST(VectorRows, TransformationRowLeavesTwentyOneNamedCopies)
{
    // The shared helper does the checking; this test supplies the entity type and the names of the
    // original and the transformed copies.
    vuz_test::ExpectTransformationRow<VUZ::CVector>("CVector", "CVector_tests", "OriginalVector", "TransformedVector");
}
