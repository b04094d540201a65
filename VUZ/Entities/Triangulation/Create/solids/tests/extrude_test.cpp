/*
 * Checks the extrusion of a profile, which copies the points along a direction and joins
 * neighbouring copies with triangles. Problems with the profile and problems with the count are
 * reported in different ways. An unusable profile gives a warning and a false result, while an
 * unusable count throws. In both cases the mesh already in the target must stay.
 */
#include "mesh_checks.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <cmath>
#include <limits>

using namespace VUZ;

namespace {

// An open line of two segments in the plane z = 0, so extruding along z lets a point's level be
// read from its z alone.
const CPoint3f kProfile[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};

} // namespace

TEST(SolidExtrude, CopiesForEveryWholeStepBelowCount)
{
    const CPointSet profile(3, kProfile);
    // Copies are made at steps 0, 1 and 2, those below the count, so 2.5 gives as many as 3. Two
    // segments across two gaps make four quads, hence eight triangles.
    for (float count : {3.0f, 2.5f}) {
        CTriangulation tri;
        tri.Create.ExtrudeProfile(profile, CPoint3f(0, 0, 5), count, 2.0f);
        ASSERT_EQ(tri.GetNumPts(), 9) << count;
        EXPECT_EQ(tri.GetNumTris(), 8) << count;
        int perLevel[3] = {0, 0, 0};
        for (int i = 0; i < 9; ++i) {
            const float z = tri.get_Pts(i).z;
            // The levels are expected at z = 0, 2 and 4. The direction has length 5, so this also
            // shows that only the step length sets the distance.
            for (int l = 0; l < 3; ++l)
                perLevel[l] += z == 2.0f * l ? 1 : 0;
        }
        EXPECT_EQ(perLevel[0], 3);
        EXPECT_EQ(perLevel[1], 3);
        EXPECT_EQ(perLevel[2], 3);
        EXPECT_EQ(solids_test::DuplicatePoints(tri), 0);
    }
}

TEST(SolidExtrude, BadProfilesOnlyWarn)
{
    CPointSet twoSections(3, kProfile);
    // The true flag makes the added point begin a second section, which is what the warning is
    // about.
    twoSections.Modify.AddPoint(CPoint3f(5, 5, 5), true);
    const CPointSet empty(0, nullptr);
    struct Case {
        const CPointSet* profile;
        const char* warning;
    } cases[] = {{&empty, "Profile point set has no points"},
                 {&twoSections, "Profile point set more than one section"}};
    for (const Case& c : cases) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        vuz_test::OutputCapture cap;
        EXPECT_FALSE(tri.Create.ExtrudeProfile(*c.profile, CPoint3f(0, 0, 1), 3.0f, 1.0f));
        ASSERT_EQ(cap.warnings.size(), 1u);
        EXPECT_EQ(cap.warnings[0], c.warning);
        EXPECT_EQ(tri.GetNumPts(), 6);
    }
}

TEST(SolidExtrude, BadCountsRefusedAtOnce)
{
    const CPointSet profile(3, kProfile);
    // Infinity, NaN and 2e9 cannot serve as a number of copies and are out of range. Counts of 1
    // or less are ordinary numbers but leave no second copy to join to, so they get the other
    // reason.
    struct Case {
        float count;
        EZPKExceptionReason reason;
    } cases[] = {
        {std::numeric_limits<float>::infinity(), ZPK_PARAMETER_OUT_OF_RANGE},
        {std::numeric_limits<float>::quiet_NaN(), ZPK_PARAMETER_OUT_OF_RANGE},
        {2e9f, ZPK_PARAMETER_OUT_OF_RANGE},
        {1.0f, ZPK_INVALID_PARAMETER},
        {0.0f, ZPK_INVALID_PARAMETER},
        {-3.0f, ZPK_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        const auto t = vuz_test::Catch([&] { tri.Create.ExtrudeProfile(profile, CPoint3f(0, 0, 1), c.count, 1.0f); });
        EXPECT_EQ(t.reason, c.reason) << c.count;
        EXPECT_EQ(t.Param(), "count");
        EXPECT_EQ(tri.GetNumPts(), 6) << c.count;
    }
}
