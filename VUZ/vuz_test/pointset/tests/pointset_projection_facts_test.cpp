// The facts behind the point-set projection, offset, in-fill and trim tests: the flattened
// copies lie in their planes, the out and back projections move only the points below z = 0,
// the offset moves every point by its distance, the in-fills keep the points they were given,
// the split sections stay on one side of their plane and the trim leaves its surface alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_projection_facts {

using namespace pointset_facts;

// Each projected copy is compared point by point with the set it came from, so a projection must
// keep both the number and the order of the points. Only the coordinate across the plane may
// change.
TEST(PointSetProjectionFacts, FlattenedCopiesLieInTheirPlanes)
{
    Session s;
    {
        MemberRun run(s, "ProjectToPlane_000");
        CPointSet* original = run.Need<CPointSet>("OriginalPoints");
        CPointSet* projection = run.Need<CPointSet>("Projection");
        VUZ::CVector* normal = run.Need<VUZ::CVector>("PlaneNormal");
        // The plane is placed relative to the centre of mass, so its position is worked out from
        // the original points and not written as a constant.
        const CPoint3f c = original->GetCenMass();
        EXPECT_NEAR(normal->GetDirection().x, -1.0, 1e-12);
        // The vector points along -x with length 3, while the plane lies 3 on the +x side of the
        // centre. With a centre at x = 1, every projected point must have x = 4.
        EXPECT_NEAR(normal->GetMagnitude(), 3.0, 1e-5);
        const auto before = Points(original), after = Points(projection);
        ASSERT_EQ(after.size(), before.size());
        // Without this an empty pair of sets would pass, as the loop would check nothing.
        ASSERT_GT(after.size(), 0u);
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].x, c.x + 3.0, 1e-5) << i;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-5) << i;
            EXPECT_NEAR(after[i].z, before[i].z, 1e-5) << i;
        }
        EXPECT_EQ(Digest(projection), refs::kProjectToPlane_000);
    }
    const struct {
        const char* member;
        int axis; // the coordinate the projection zeroes
        const char* reference;
    } rows[] = {{"ProjectToPlaneYZ_000", 0, refs::kProjectToPlaneYZ_000},
                {"ProjectToPlaneZX_000", 1, refs::kProjectToPlaneZX_000}};
    // Axis 0 clears x and keeps y, axis 1 clears y and keeps x, and z survives in both. The point
    // (1, 2, 3) becomes (0, 2, 3) in the first row and (1, 0, 3) in the second. The comparisons
    // are exact, because a kept coordinate should be carried over and not recomputed.
    for (const auto& row : rows) {
        MemberRun run(s, row.member);
        CPointSet* initial = run.Need<CPointSet>("InitialPts");
        CPointSet* projected = run.Need<CPointSet>("ProjectPts");
        const auto before = Points(initial), after = Points(projected);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            const float kept = row.axis == 0 ? after[i].y : after[i].x;
            EXPECT_EQ(row.axis == 0 ? after[i].x : after[i].y, 0.0f) << row.member << i;
            EXPECT_EQ(kept, row.axis == 0 ? before[i].y : before[i].x) << row.member << i;
            EXPECT_EQ(after[i].z, before[i].z) << row.member << i;
        }
        EXPECT_EQ(Digest(projected), row.reference) << row.member;
    }
}

// The expected positions come from a freshly built cone with z negated, so the test first proves
// that the original set is that mirrored cone and then derives both projections from it.
TEST(PointSetProjectionFacts, OutAndBackMoveOnlyThePointsBelowTheXYPlane)
{
    SessionRun run("Project_Out_Back_000");
    EXPECT_EQ(UnlockedNames(run), (std::vector<std::string>{"Points-Orig", "Points-ProjectOut", "Points-ProjectBack"}));
    CPointSet* orig = run.Need<CPointSet>("Points-Orig");
    CPointSet* out = run.Need<CPointSet>("Points-ProjectOut");
    CPointSet* back = run.Need<CPointSet>("Points-ProjectBack");
    const auto mirrored = Points(orig), o = Points(out), b = Points(back);
    const auto cone = Points(WorkingCone().get());
    // The three size checks must stop the test on failure, because one index runs through all four
    // lists below.
    ASSERT_EQ(mirrored.size(), cone.size());
    ASSERT_EQ(o.size(), cone.size());
    ASSERT_EQ(b.size(), cone.size());
    for (size_t i = 0; i < cone.size(); ++i) {
        EXPECT_EQ(mirrored[i].x, cone[i].x) << i;
        EXPECT_EQ(mirrored[i].y, cone[i].y) << i;
        EXPECT_EQ(mirrored[i].z, -cone[i].z) << i;
        const CPoint3f p = mirrored[i];
        // A cone point at z = 0 is mirrored to -0.0, which is not less than zero, so it falls in
        // the other branch and has to stay exactly where it was.
        if (p.z < 0) {
            // Out: away from the axis by d = -z, z to -d / 10. Back: towards it by -10 z, z to 10 z.
            const double r = std::hypot(double(p.x), double(p.y));
            // A point on the axis has no direction to move out along, so its outward result is not
            // checked. Its z in the back copy still is.
            if (r > 1e-6) {
                // For p = (1, 0, -0.5) the distance from the axis is 1, so the outward copy must
                // lie at 1 + 0.5 = 1.5 with z = -0.05, and the back copy must have z = -5.
                EXPECT_NEAR(std::hypot(double(o[i].x), double(o[i].y)), r - p.z, 1e-4) << i;
                EXPECT_NEAR(o[i].z, 0.1 * p.z, 1e-5) << i;
            }
            EXPECT_NEAR(b[i].z, 10.0 * p.z, 1e-4) << i;
        } else {
            EXPECT_EQ(o[i], p) << i;
            EXPECT_EQ(b[i], p) << i;
        }
    }
    const std::string d[] = {Digest(orig), Digest(out), Digest(back)};
    // The digests must differ in pairs, so a run whose copies come out alike fails here whatever
    // the stored references say.
    EXPECT_NE(d[1], d[2]);
    EXPECT_NE(d[0], d[1]);
    EXPECT_NE(d[0], d[2]);
    EXPECT_EQ(d[1], refs::kProjectOut);
    EXPECT_EQ(d[2], refs::kProjectBack);
}

TEST(PointSetProjectionFacts, OffsetMovesEveryMeshPointByItsDistance)
{
    // The sets are taken by position: the mesh comes first and its offset second. The surface list
    // must be empty, so the row may not leave a surface behind in the model.
    SessionRun run("Offset_000");
    const auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(run.All<VUZ::CNURBS_Surface>().empty());
    const auto mesh = Points(sets[0]), offset = Points(sets[1]);
    ASSERT_EQ(offset.size(), mesh.size());
    ASSERT_GT(mesh.size(), 0u);
    // Only the length of each move is tested, which holds for either side of the mesh. The side is
    // fixed by the digest after the loop.
    for (size_t i = 0; i < mesh.size(); ++i)
        EXPECT_NEAR(Dist(mesh[i], offset[i]), 0.1, 1e-5) << i;
    EXPECT_EQ(Digest(sets[1]), refs::kOffset_000);
}

TEST(PointSetProjectionFacts, InFillsKeepThePointsTheyWereGiven)
{
    Session s;
    const auto cone = Points(WorkingCone().get());
    const struct {
        const char* member;
        double height; // of the cone the test builds
        const char* reference;
    } rows[] = {
        {"InFillProfile_000", 5.0, refs::kInFillProfile_000},
        {"InFillSectionsSpiral_000", 5.0, refs::kInFillSectionsSpiral_000},
        {"InFillSpiral_000", 3.0, refs::kInFillSpiral_000},
    };
    for (const auto& row : rows) {
        MemberRun run(s, row.member);
        const auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 1u) << row.member;
        // The cone is rebuilt with the arguments that go with the row's height: 2.0 and 5.0, or
        // 1.0 and 3.0. Comparing the height with == is sound because it is the same literal as in
        // the table.
        const auto fixture = WorkingCone(row.height == 5.0 ? 2.0 : 1.0, row.height);
        const auto given = Points(fixture.get()), filled = Points(sets[0]);
        EXPECT_GT(filled.size(), given.size()) << row.member;
        // An in-fill may not reach past the cone's base or tip. For height 5 the allowed z runs
        // from -0.0001 to 5.0001, the margin taking up float rounding.
        for (const CPoint3f& p : filled) {
            EXPECT_GE(p.z, -1e-4) << row.member;
            EXPECT_LE(p.z, row.height + 1e-4) << row.member;
        }
        EXPECT_EQ(Digest(sets[0]), row.reference) << row.member;
    }
    {
        MemberRun run(s, "InFillSections_000");
        CPointSet* filled = run.Need<CPointSet>("InFilledPoints");
        CPointSet* original = run.Need<CPointSet>("OriginalPoints");
        // The section and point counts are asserted first because the loops read fixed indices,
        // two sections of ten points. The first row is coloured (0, 1, 0) and the second (0, 0,
        // 1).
        ASSERT_EQ(original->GetNumSec(), 2);
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(original->GetSection(k).GetNumPts(), 10) << k;
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(original->GetSection(k).get_Col(i), k == 0 ? CPoint3f(0, 1, 0) : CPoint3f(0, 0, 1));
        }
        // One section more: the in-fill points, on the strip between the two rows.
        ASSERT_EQ(filled->GetNumSec(), 3);
        EXPECT_EQ(SectionPoints(filled, 0), SectionPoints(original, 0));
        EXPECT_EQ(SectionPoints(filled, 1), SectionPoints(original, 1));
        // One point of the second row gives the slope of the strip, which starts from y = z = 0.
        const CPoint3f lifted = original->GetSection(1).get_Pts(0);
        ASSERT_GT(filled->GetSection(2).GetNumPts(), 0);
        for (const CPoint3f& p : SectionPoints(filled, 2)) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 0.45f + 1e-6f);
            // The cross product is zero when p has the same y to z ratio as the lifted row, and no
            // division is needed. If the lifted row were at y = 0.2, z = 0.1, a point at y = 0.1
            // would need z = 0.05, since 0.1 * 0.1 = 0.05 * 0.2. The strict limits on y then keep
            // the new points off both rows.
            EXPECT_NEAR(p.y * lifted.z, p.z * lifted.y, 1e-6);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, lifted.y);
        }
        EXPECT_EQ(Digest(filled), refs::kInFillSections_000);
    }
}

TEST(PointSetProjectionFacts, SplitSectionsStayOnOneSideAndTheTrimLeavesItsSurface)
{
    Session s;
    {
        MemberRun run(s, "SplitSectionsAboutPlane_000");
        CPointSet* initial = run.Need<CPointSet>("InitialPts");
        CPointSet* split = run.Need<CPointSet>("SplitSectPts");
        // Splitting may only move the section boundaries: the points and their order stay as they
        // were.
        EXPECT_EQ(Points(split), Points(initial));
        EXPECT_GT(split->GetNumSec(), 1);
        for (int k = 0; k < split->GetNumSec(); ++k) {
            // The flags start afresh for each section. A point exactly at z = 2 sets neither, so
            // it may belong to either side: z values 1.5, 2, 1.8 pass, while 1.5, 2, 2.1 fail.
            bool above = false, below = false;
            for (const CPoint3f& p : SectionPoints(split, k))
                if (p.z != 2.0f)
                    (p.z > 2.0f ? above : below) = true;
            EXPECT_FALSE(above && below) << k;
        }
        EXPECT_EQ(Digest(split), refs::kSplitSectionsAboutPlane_000);
    }
    {
        MemberRun run(s, "Trim_000");
        const auto surfaces = run.All<VUZ::CNURBS_Surface>();
        const auto sets = run.All<CPointSet>();
        ASSERT_EQ(surfaces.size(), 1u);
        ASSERT_EQ(sets.size(), 1u);
        for (const CPoint3f& p : Points(sets[0]))
            EXPECT_GE(p.y, 0.0f);
        // The cast gives the null pointer a type, which selects the constructor taking a list
        // header. The unique_ptr frees this surface at the end of the block.
        std::unique_ptr<VUZ::CNURBS_Surface> untouched(
            new VUZ::CNURBS_Surface(static_cast<VUZ::CParallelLinkListHeader<VUZ::CNURBS_Surface>*>(nullptr)));
        CTestingSupport::Surf_CreateTestObject_002(untouched.get());
        // Matching a newly built surface shows that the trim changed nothing; matching the
        // reference as well ties the fixture itself to its stored digest.
        EXPECT_EQ(Digest(surfaces[0]), Digest(untouched.get()));
        EXPECT_EQ(Digest(surfaces[0]), vuz_refs::nurbs_surface::kSurface002);
    }
}

} // namespace pointset_projection_facts
