// The facts behind the point-set creation tests: arcs, primitive shapes, profiles, pitch circles,
// grid-type offsets, height fields and the 2-D offset; each case ends on the digest it checked.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"
#include "VUZ/vuz_test/pointset/PointSet_References.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_creation_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

// The distance of p from the line through a along the unit direction u, and its foot parameter.
double OffAxis(CPoint3f p, CPoint3f a, CPoint3f u, double* along = nullptr)
{
    const CPoint3f d = pointset_facts::Minus(p, a);
    // u must have length 1, or t is not a distance. With a at the origin, u = (0, 0, 1) and p =
    // (3, 4, 2), d·d is 29 and t is 2, so the distance from the line is sqrt(29 - 4) = 5.
    const double t = pointset_facts::Dot(d, u);
    if (along)
        *along = t;
    // For a point on the line, rounding can leave the difference slightly below zero; the clamp
    // keeps sqrt from returning NaN.
    return std::sqrt(std::max(0.0, pointset_facts::Dot(d, d) - t * t));
}

// The argument is a copy, so normalising it in place leaves the caller's vector unchanged.
CPoint3f Unit(CPoint3f v)
{
    v.Normalise();
    return v;
}

} // namespace

TEST(PointSetCreationFacts, ArcFromThreePointsRunsRoundItsCentre)
{
    SessionRun run("CreateArcFromThreePoints_000");
    CPointSet* arc = run.Named<CPointSet>("ArcPointSet");
    ASSERT_TRUE(arc && run.Named<CPointSet>("InputPoints"));
    const CPoint3f start(1, -3, 1), centre(3.2f, 1.2f, 1);
    // The offsets are 2.2 in x and 4.2 in y, so r is sqrt(22.48), about 4.74. The tolerance below
    // scales with r because single-precision error grows with the size of the coordinates.
    const double r = Dist(start, centre);
    const auto pts = Points(arc);
    ASSERT_EQ(pts.size(), 36u);
    EXPECT_LE(Dist(pts[0], start), 1e-5);
    for (const CPoint3f& p : pts) {
        EXPECT_EQ(p.z, 1.0f);
        EXPECT_NEAR(Dist(p, centre), r, 1e-5 * r);
    }
    EXPECT_EQ(UnlockedNames(run), (std::vector<std::string>{"InputPoints", "ArcPointSet"}));
    EXPECT_EQ(Digest(arc), refs::kCreateArcFromThreePoints_000);
}

TEST(PointSetCreationFacts, PrismaticShapesLieOnTheirSurfaces)
{
    SessionRun run("CreatePrismatics_000");
    EXPECT_EQ(UnlockedNames(run),
              (std::vector<std::string>{"Sphere", "Cuboid", "Circle", "Cone", "Torus", "Cylinder"}));

    CPointSet* sphere = run.Need<CPointSet>("Sphere");
    // An empty set would pass the loop without checking anything, hence the count check here and
    // before the later shapes.
    ASSERT_GT(sphere->GetNumPts(), 0);
    for (const CPoint3f& p : Points(sphere))
        EXPECT_NEAR(Dist(p, CPoint3f(6, 2, -10)), 1.0, 1e-5);
    EXPECT_EQ(Digest(sphere), refs::kPrismaticSphere);

    CPointSet* cuboid = run.Need<CPointSet>("Cuboid");
    ASSERT_GT(cuboid->GetNumPts(), 0);
    const CPoint3f lo(-1, -5, 2), hi(3, 5, 10);
    for (const CPoint3f& p : Points(cuboid)) {
        const float c[3] = {p.x, p.y, p.z}, l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
        bool inside = true, onFace = false;
        // A surface point needs both flags. (3, 0, 5) passes, being in range with x on the upper
        // bound; (0, 0, 5) is inside but on no face; (3, 6, 5) has x on a bound but y out of
        // range.
        for (int k = 0; k < 3; ++k) {
            inside = inside && c[k] >= l[k] - 1e-5f && c[k] <= h[k] + 1e-5f;
            onFace = onFace || std::fabs(c[k] - l[k]) <= 1e-5f || std::fabs(c[k] - h[k]) <= 1e-5f;
        }
        EXPECT_TRUE(inside && onFace) << p.x << " " << p.y << " " << p.z;
    }
    EXPECT_EQ(Digest(cuboid), refs::kPrismaticCuboid);

    // A disc: in the plane through the centre across the axis, within the radius, centre first.
    CPointSet* circle = run.Need<CPointSet>("Circle");
    const CPoint3f centre(5, 2, 12), axis = Unit(CPoint3f(2, -2, 3));
    const auto disc = Points(circle);
    ASSERT_GT(disc.size(), 1u);
    EXPECT_LE(Dist(disc[0], centre), 1e-5);
    for (const CPoint3f& p : disc) {
        // The disc is filled, so the distance from the centre has only an upper limit; the dot
        // product keeps the points in the plane across the axis.
        EXPECT_NEAR(Dot(Minus(p, centre), axis), 0.0, 1e-5);
        EXPECT_LE(Dist(p, centre), 1.0 + 1e-5);
    }
    EXPECT_EQ(Digest(circle), refs::kPrismaticCircle);

    // Inside the solid cone from the base disc of radius 1 to the apex.
    CPointSet* cone = run.Need<CPointSet>("Cone");
    const CPoint3f base(1, -2, -3), apex(2, -1, -4);
    // The apex is one unit from the base centre along each coordinate, so the height is sqrt(3),
    // about 1.732.
    const double height = Dist(base, apex);
    const CPoint3f up = Unit(Minus(apex, base));
    ASSERT_GT(cone->GetNumPts(), 0);
    for (const CPoint3f& p : Points(cone)) {
        double t = 0.0;
        const double off = OffAxis(p, base, up, &t);
        EXPECT_GE(t, -1e-5);
        EXPECT_LE(t, height + 1e-5);
        // The permitted radius shrinks linearly from 1 at the base to 0 at the apex: half way up,
        // at t = 0.866, it is 0.5.
        EXPECT_LE(off, 1.0 * (1.0 - t / height) + 1e-3); // single precision near the apex
    }
    EXPECT_EQ(Digest(cone), refs::kPrismaticCone);

    // 1.5 from the circle of radius 5 about the axis through the centre.
    CPointSet* torus = run.Need<CPointSet>("Torus");
    const CPoint3f tc(1, 2, -3), ta = Unit(CPoint3f(1, 2, -3));
    ASSERT_GT(torus->GetNumPts(), 0);
    for (const CPoint3f& p : Points(torus)) {
        double t = 0.0;
        const double off = OffAxis(p, tc, ta, &t);
        // In the half-plane through the axis a point has coordinates (off, t), and the middle of
        // the tube is at (5, 0). The outermost point has off = 6.5 and t = 0, the top one off = 5
        // and t = 1.5; both give 1.5.
        EXPECT_NEAR(std::hypot(off - 5.0, t), 1.5, 1e-4);
    }
    EXPECT_EQ(Digest(torus), refs::kPrismaticTorus);

    // On the closed cylinder of radius 1 between its end points.
    CPointSet* cylinder = run.Need<CPointSet>("Cylinder");
    const CPoint3f cb(8, -1, 12), ct(-3, 10, -8), ca = Unit(Minus(ct, cb));
    const double length = Dist(cb, ct);
    ASSERT_GT(cylinder->GetNumPts(), 0);
    for (const CPoint3f& p : Points(cylinder)) {
        double t = 0.0;
        const double off = OffAxis(p, cb, ca, &t);
        // A point belongs to the wall, at radius 1 anywhere along the length of about 25.34, or to
        // an end disc, at any radius up to 1. Points on a rim satisfy both.
        const bool wall = std::fabs(off - 1.0) <= 1e-4 && t >= -1e-4 && t <= length + 1e-4;
        const bool end = off <= 1.0 + 1e-4 && (std::fabs(t) <= 1e-4 || std::fabs(t - length) <= 1e-4);
        EXPECT_TRUE(wall || end) << off << " at " << t;
    }
    EXPECT_EQ(Digest(cylinder), refs::kPrismaticCylinder);
}

TEST(PointSetCreationFacts, ProfilesLieInTheirPlanes)
{
    Session s;
    {
        MemberRun run(s, "CreateProfilePoints_000");
        CPointSet* input = run.Need<CPointSet>("InputPoints");
        CPointSet* profile = run.Need<CPointSet>("ProfilePoints");
        VUZ::CVector* axis = run.Need<VUZ::CVector>("ProfileAxis");
        // The axis should start at the centre of mass of the input, so this point also fixes the
        // plane tested below. The axis holds wider numbers, which are narrowed to float for the
        // comparison.
        const CPoint3f c = input->Extract.CentreOfMass();
        EXPECT_NEAR(
            Dist(CPoint3f(float(axis->GetOrigin().x), float(axis->GetOrigin().y), float(axis->GetOrigin().z)), c), 0.0,
            1e-6);
        const CPoint3f n(float(axis->GetDirection().x), float(axis->GetDirection().y), float(axis->GetDirection().z));
        ASSERT_GT(profile->GetNumPts(), 0);
        // A point lies in the profile's plane when its offset from c has no component along the
        // axis direction.
        for (const CPoint3f& p : Points(profile))
            EXPECT_NEAR(Dot(Minus(p, c), n), 0.0, 1e-4);
        EXPECT_EQ(Digest(profile), refs::kCreateProfilePoints_000);
    }
    {
        MemberRun run(s, "TriangulationProfile_000");
        auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 1u);
        ASSERT_EQ(run.All<VUZ::CTriangulation>().size(), 1u);
        auto vectors = run.All<VUZ::CVector>();
        ASSERT_EQ(vectors.size(), 1u);
        EXPECT_EQ(vectors[0]->GetMagnitude(), 1.0);
        ASSERT_GT(sets[0]->GetNumPts(), 0);
        // The cutting plane is level here, so the check reduces to one height for all the points.
        for (const CPoint3f& p : Points(sets[0]))
            EXPECT_NEAR(p.z, -2.1f, 1e-4);
        EXPECT_EQ(Digest(sets[0]), refs::kTriangulationProfile_000);
    }
}

TEST(PointSetCreationFacts, ProfileIntersectionsComeInPairsOnTheTiltedCircle)
{
    SessionRun run("CreateProfileIntersections_000");
    CPointSet* circle = run.Need<CPointSet>("Circle");
    CPointSet* crossings = run.Need<CPointSet>("Intersections");
    const auto ring = Points(circle);
    ASSERT_EQ(ring.size(), 121u);
    // The ring is closed by repeating its first point exactly, so the 121 points make 120 steps.
    EXPECT_EQ(ring.front(), ring.back());
    // Four times atan(1) is pi, so a is 15 degrees in radians, about 0.2618, and the normal comes
    // out near (0.2588, 0, 0.9659).
    const double a = 15.0 * 4.0 * std::atan(1.0) / 180.0;
    const CPoint3f normal(float(std::sin(a)), 0.0f, float(std::cos(a))); // +Z turned about +Y
    for (const CPoint3f& p : ring) {
        EXPECT_NEAR(Dist(p, CPoint3f(0, 0, 0)), 2.0, 1e-5);
        EXPECT_NEAR(Dot(p, normal), 0.0, 1e-5);
    }
    ASSERT_GT(crossings->GetNumSec(), 0);
    for (int k = 0; k < crossings->GetNumSec(); ++k) {
        const auto pts = SectionPoints(crossings, k);
        // A plane that crosses a closed curve enters and leaves it, so the crossings pair up. An
        // empty section passes too: the loop below does not run, and pts[0] is not read.
        EXPECT_EQ(pts.size() % 2, 0u) << "section " << k;
        for (const CPoint3f& p : pts) {
            EXPECT_NEAR(p.y, pts[0].y, 1e-5) << "section " << k; // one cutting plane of normal +Y
            EXPECT_NEAR(Dot(p, normal), 0.0, 1e-4);
        }
    }
    EXPECT_EQ(Digest(circle), refs::kProfileIntersectionsCircle);
    EXPECT_EQ(Digest(crossings), refs::kProfileIntersections);
}

// The draws replayed: each pass that the operation takes adds one section, the circle of its
// count about the first point at the radius, across the second point as axis.
TEST(PointSetCreationFacts, SeededPitchCirclesReplayFromTheSeed)
{
    SessionRun run("PitchCircleDiameter_001");
    auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    // The generator is shared state, so it is reseeded after the row has run. Any other draw
    // between here and the end of the loop would shift the values that follow.
    VUZ::CRandom::SeedRandom(1000000);
    int section = 0;
    for (int pass = 0; pass < 300; ++pass) {
        // The draw comes before the try block, so a refused pass still uses up its numbers and the
        // replay stays in step with the row.
        const auto [n, p1, p2, p3, r] = pointset_test::DrawPitchCircle();
        // The probe only shows whether the operation accepts the drawn values; its points are not
        // compared.
        auto probe = WorkingSet();
        try {
            probe->Create.PitchCircleDiameter(p1, p2, p3, r, n, TwoPi());
        } catch (const VUZ::CZPK_Exception&) {
            // A refused pass leaves no section, so the section index must not advance. If pass 0
            // were refused and pass 1 accepted, pass 1 would be compared with section 0.
            continue;
        }
        ASSERT_LT(section, sets[0]->GetNumSec());
        const auto pts = SectionPoints(sets[0], section++);
        ASSERT_EQ(int(pts.size()), n) << "pass " << pass;
        // The second point serves as a direction from the origin, not as a position, so it is
        // normalised without subtracting p1.
        CPoint3f axis = p2;
        axis.Normalise();
        for (const CPoint3f& p : pts) {
            EXPECT_NEAR(Dist(p, p1), r, 1e-5 * r) << "pass " << pass;
            EXPECT_NEAR(Dot(Minus(p, p1), axis), 0.0, 1e-5 * r) << "pass " << pass;
        }
    }
    // The loop shows that accepted passes have a section; this shows that no section is left over.
    EXPECT_EQ(section, sets[0]->GetNumSec());
    EXPECT_EQ(Digest(sets[0]), refs::kPitchCircleDiameter_001);
}

// Each offset is the grid-type offset of the cone moved by two extents of the cone along X or Y,
// one along Z.
TEST(PointSetCreationFacts, GridTypeOffsetsAreMovedBesideTheCone)
{
    SessionRun run("ZovTypeOffset_000");
    auto cone = WorkingSet();
    CTestingSupport::Pts_CreateCone(cone.get(), 0.5, 3.0);
    const CPoint3f lo = cone->GetMin(), hi = cone->GetMax();
    using Offset = void (VUZ::CPointSet_Create::*)(const CPointSet&, float, float);
    const struct {
        const char* name;
        Offset offset;
        // The differences carry the sign of the direction. If the cone were 4 wide along X, the X
        // cases would move by -8 and +8; a height of 4 would move the Z cases by -4 and +4.
        CPoint3f move;
        const char* reference;
    } cases[] = {
        {"Points-NegX", &VUZ::CPointSet_Create::GridOffsetNegX, {2 * (lo.x - hi.x), 0, 0}, refs::kZovNegX},
        {"Points-NegY", &VUZ::CPointSet_Create::GridOffsetNegY, {0, 2 * (lo.y - hi.y), 0}, refs::kZovNegY},
        {"Points-NegZ", &VUZ::CPointSet_Create::GridOffsetNegZ, {0, 0, lo.z - hi.z}, refs::kZovNegZ},
        {"Points-PosX", &VUZ::CPointSet_Create::GridOffsetPosX, {2 * (hi.x - lo.x), 0, 0}, refs::kZovPosX},
        {"Points-PosY", &VUZ::CPointSet_Create::GridOffsetPosY, {0, 2 * (hi.y - lo.y), 0}, refs::kZovPosY},
        {"Points-PosZ", &VUZ::CPointSet_Create::GridOffsetPosZ, {0, 0, hi.z - lo.z}, refs::kZovPosZ},
    };
    // The list starts with the name of the first set in the model, which is not among the cases.
    // The final comparison is ordered, so the table must keep the order in which the row adds its
    // sets.
    std::vector<std::string> names{run.All<CPointSet>()[0]->GetName().GetString()};
    for (const auto& c : cases) {
        CPointSet* got = run.Need<CPointSet>(c.name);
        // The offset is computed afresh at its original place, through the member pointer from the
        // table, and the move is added only in the comparison.
        auto unmoved = WorkingSet();
        (unmoved->Create.*c.offset)(*cone, 0.5f, 0.1f);
        const auto a = Points(got), b = Points(unmoved.get());
        ASSERT_EQ(a.size(), b.size()) << c.name;
        // Two empty sets would have equal sizes and skip the loop, so emptiness is excluded
        // separately.
        ASSERT_FALSE(a.empty()) << c.name;
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_LE(Dist(a[i], CPoint3f(b[i].x + c.move.x, b[i].y + c.move.y, b[i].z + c.move.z)), 1e-5) << c.name;
        EXPECT_EQ(got->GetRenderType(), VUZ::RENDER_POLYLINES) << c.name;
        EXPECT_EQ(Digest(got), c.reference) << c.name;
        names.push_back(c.name);
    }
    EXPECT_EQ(UnlockedNames(run), names);
}

// The values replayed from seed 1000000: the 20000 of the array first, then the matrix's.
TEST(PointSetCreationFacts, HeightFieldsHoldTheSeededValues)
{
    SessionRun run("CreateFromMatrix_000");
    auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 2u);
    // Seeding happens once, outside the loop, because the second set continues the sequence of the
    // first. Seeding per set would give both the same heights.
    VUZ::CRandom::SeedRandom(1000000);
    for (int set = 0; set < 2; ++set) {
        SCOPED_TRACE(set);
        // The values are drawn row by row, 200 rows of 100. This nesting is part of the replay:
        // swapping the loops would put the same numbers in other cells.
        std::vector<std::vector<double>> v(200, std::vector<double>(100));
        for (auto& row : v)
            for (double& x : row) {
                x = VUZ::CRandom::GetRandomFloat(-1.0f, 1.0f);
                // Small heights are flattened: 0.15 becomes 0, while -0.35 stays. The comparison
                // is strict, so a draw of exactly 0.2f is kept.
                if (std::fabs(x) < double(0.2f))
                    x = 0.0;
            }
        const float base = set == 0 ? 0.0f : 2.0f;
        ASSERT_EQ(sets[set]->GetNumSec(), 100);
        // Sections run over the columns and points over the rows. Point 4 of section 3 in the
        // second set is expected at (1.5, -2, 2 + v[4][3]).
        for (int j = 0; j < 100; ++j) {
            const auto pts = SectionPoints(sets[set], j);
            ASSERT_EQ(pts.size(), 200u);
            for (int i = 0; i < 200; ++i)
                ASSERT_LE(Dist(pts[i], CPoint3f(0.5f * j, -0.5f * i, float(base + v[i][j]))), 1e-5)
                    << "point " << i << " of section " << j;
        }
    }
    EXPECT_NE(Digest(sets[0]), Digest(sets[1]));
    EXPECT_EQ(Digest(sets[0]), refs::kCreateFromMatrixArray);
    EXPECT_EQ(Digest(sets[1]), refs::kCreateFromMatrixMatrix);
}

TEST(PointSetCreationFacts, Offset2DReportsUnderItsOldName)
{
    SessionRun run("Offset2D_000");
    EXPECT_TRUE(run.Debugged("Offset_GUI_000 test passed"));
    auto sets = run.All<CPointSet>();
    ASSERT_EQ(sets.size(), 2u);
    CPoint3f centre, normal;
    double radius = 0.0;
    // The second set is judged by the circle fitted to it, with a radius within 0.01 of 5. The
    // fitted centre and normal are received but not checked, and this case compares no digest.
    sets[1]->Extract.Circle(&centre, &radius, &normal, nullptr);
    EXPECT_GT(radius, 4.99);
    EXPECT_LT(radius, 5.01);
    EXPECT_EQ(UnlockedNames(run).size(), 2u);
}

} // namespace pointset_creation_facts
