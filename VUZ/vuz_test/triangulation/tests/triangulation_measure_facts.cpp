// The facts behind the measure and construction tests: the box's area and volume texts, the grid's
// edge counts, the marked union of two spheres, the intersection text, the extruded and revolved
// profiles, the six generated solids and the offset sphere; each digest case ends with the digests
// of what it checked against the test's constants.
#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_measure_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CPoint3f;
using tf::CTriangulation;

// Each factor is widened to double before multiplying, so the products of two floats are exact and
// only the sums can round.
double Dot(CPoint3f a, CPoint3f b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }
CPoint3f Minus(CPoint3f a, CPoint3f b) { return CPoint3f(a.x - b.x, a.y - b.y, a.z - b.z); }

// Every point of the mesh lies within tolerance of the shape (distance of p to it).
template <class F>
void ExpectPointsOn(const CTriangulation& m, F distance, double tolerance)
{
    // An empty mesh would pass the loop without a single check. The ASSERT leaves this helper
    // only, and the calling test goes on.
    ASSERT_GT(m.GetNumPts(), 0) << m.GetName().GetString();
    for (int i = 0; i < m.GetNumPts(); ++i)
        EXPECT_LT(distance(m.get_Pts(i)), tolerance) << m.GetName().GetString() << " point " << i;
}

// Axial coordinate and distance from the axis of p.
struct sAxial {
    // t is signed and negative behind the axis point; r is never negative.
    double t, r;
};
// unitAxis must have length 1, or t comes out scaled and r wrong. For the x axis through the
// origin, the point (3, 4, 0) gives t = 3 and r = 4.
sAxial Axial(CPoint3f p, CPoint3f axisPoint, CPoint3f unitAxis)
{
    const CPoint3f q = Minus(p, axisPoint);
    const double t = Dot(q, unitAxis);
    // Taking away the part along the axis leaves the perpendicular part, whose length is r.
    const double rx = q.x - t * unitAxis.x, ry = q.y - t * unitAxis.y, rz = q.z - t * unitAxis.z;
    return {t, std::sqrt(rx * rx + ry * ry + rz * rz)};
}

} // namespace

TEST(TriangulationMeasures, BoxAreaAndVolumeAreExact)
{
    tf::SessionRun run("ComputeAreaAndVolume_000");
    auto* box = run.Sound("Cuboid");
    EXPECT_EQ(tf::OpenSides(*box), 0);
    // A box of 3 by 4 by 5 has these figures: 2 * (12 + 15 + 20) = 94 and 3 * 4 * 5 = 60. The
    // whole list is compared, so an extra message fails too.
    EXPECT_EQ(run.out.debug, (std::vector<std::string>{
                                 "Test passed: Computed area correct - expected = 94.000000, actual = 94.000000",
                                 "Test passed: Computed volume correct - expected = 60.000000, actual = 60.000000"}));
    // Both comparisons are exact: the operations return 94 and 60 to the bit.
    EXPECT_EQ(double(box->Analyse.ComputeArea()), 94.0);
    EXPECT_EQ(double(box->Analyse.ComputeVolume()), 60.0);
}

TEST(TriangulationMeasures, AMissedValueIsReportedOnTheTestChannel)
{
    // The capture must stand before the calls, so that their messages land in it.
    vuz_test::OutputCapture out;
    // The first argument is the verdict itself, here false, and the format decides how both
    // numbers appear: "%f" writes 94.000000 and "%d" writes 12.
    triangulation_test::CompareComputed(94.0 == 93.5, "area", "%f", 94.0, 93.5);
    triangulation_test::CompareComputed(12 == 11, "num open edges", "%d", 12, 11);
    EXPECT_EQ(out.debug, std::vector<std::string>{});
    EXPECT_EQ(out.tests, (std::vector<std::string>{
                             "Test failed: Computed area not correct - expected = 94.000000, actual = 93.500000",
                             "Test failed: Computed num open edges not correct - expected = 12, actual = 11"}));
}

TEST(TriangulationMeasures, GridEdgeCountsFollowItsTriangles)
{
    tf::SessionRun run("ComputeNumEdges_000");
    auto* grid = run.Sound("Triangulation");
    ASSERT_EQ(grid->GetNumTris(), 18);
    EXPECT_EQ(tf::OpenSides(*grid), 12);
    const auto sides = tf::Sides(*grid);
    // A side shared by two triangles is listed once for each of them; the set leaves one entry per
    // edge.
    const int distinct = int(std::set<std::pair<int, int>>(sides.begin(), sides.end()).size());
    // The 18 triangles have 54 sides. Counting the 12 open ones a second time makes every edge
    // count twice, so there are (54 + 12) / 2 = 33 edges, which is also 3 * 22 / 2.
    EXPECT_EQ(distinct, (3 * (18 + 4)) / 2);
    EXPECT_EQ(run.out.debug,
              (std::vector<std::string>{"Test passed: Computed num open edges correct - expected = 12, actual = 12",
                                        "Test passed: Computed num edges correct - expected = " +
                                            std::to_string(distinct) + ", actual = " + std::to_string(distinct)}));
}

TEST(TriangulationMeasures, UnionOfTwoSpheresIsMarkedBelowAndClearOnTop)
{
    tf::SessionRun run("ComputeReentrant_000");
    auto* shape = run.Sound("ShapeTested");
    EXPECT_EQ(run.All<tf::CTriangulation>().size(), 1u);
    EXPECT_EQ(tf::OpenSides(*shape), 0);
    // The union: every point on one sphere and outside the other (the smoothed join pulls its
    // points in by a few hundredths).
    for (int i = 0; i < shape->GetNumPts(); ++i) {
        const CPoint3f& p = shape->get_Pts(i);
        const double d0 = tf::Norm(p), d3 = tf::Dist(p, CPoint3f(0, 0, 3));
        EXPECT_LT(std::min(std::fabs(d0 - 5.0), std::fabs(d3 - 5.0)), 0.1) << i;
        // The nearer centre must be almost a radius away, which rejects points buried in the other
        // sphere. The point (0, 0, 5) lies on the first sphere, but d3 = 2 shows it inside the
        // second.
        EXPECT_GT(std::min(d0, d3), 5.0 - 0.1) << i;
    }
    const VUZ::CZPK_Colour hidden(0.8f, 0.2f, 0.2f), seen(0.7f, 0.7f, 0.7f);
    int below = 0, top = 0;
    for (int t = 0; t < shape->GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(*shape, t);
        const VUZ::CZPK_Colour colour = shape->get_Tris(t).GetTriShow().m_colour;
        // The colour is fixed only where all three corners are clearly below or above. A triangle
        // with corners at z = -0.6, -0.6 and -0.4 falls to the last branch and may have either
        // colour.
        if (c[0].z < -0.5f && c[1].z < -0.5f && c[2].z < -0.5f) {
            EXPECT_TRUE(colour == hidden) << t;
            ++below;
        } else if (c[0].z > 3.5f && c[1].z > 3.5f && c[2].z > 3.5f) {
            EXPECT_TRUE(colour == seen) << t;
            ++top;
        } else {
            EXPECT_TRUE(colour == hidden || colour == seen) << t;
        }
    }
    // Both counts must be positive, or the strict branches above never ran.
    EXPECT_GT(below, 0);
    EXPECT_GT(top, 0);
    EXPECT_EQ(tf::Digest(shape), tf::refs::kComputeReentrant);
}

TEST(TriangulationMeasures, OverlappingSpheresIntersect)
{
    tf::SessionRun run("ComputeWhetherTrisIntersect_000");
    auto* first = run.Sound("Sphere1");
    run.Sound("Sphere2");
    EXPECT_EQ(run.out.debug, std::vector<std::string>{"Test passed: Intersection found"});
    // Apart, the same spheres do not meet.
    auto far = tf::Working();
    // This sphere spans x from 5.5 to 15.5, so it can only miss the first one if that ends before
    // 5.5.
    far->Create.Sphere(CPoint3f(10.5f, 0, 0), 5.0f, 5);
    EXPECT_FALSE(first->Analyse.ComputeWhetherTrisIntersect(*far));
}

TEST(TriangulationMeasures, ExtrusionStacksThirtyCopiesOfTheProfile)
{
    tf::SessionRun run("CreateFromExtrudedProfile_000");
    auto* profile = run.Need<tf::CPointSet>("Profile");
    auto* extruded = run.Sound("ExtrudedProfile");
    EXPECT_EQ(run.All<VUZ::CNURBS_Curve>().size(), 0u);
    // These counts are asserted because the loops below index 30 profile points and 900 extruded
    // points without further checks.
    ASSERT_EQ(profile->GetNumSec(), 1);
    ASSERT_EQ(profile->GetSection(0).GetNumPts(), 30);
    ASSERT_EQ(extruded->GetNumPts(), 900);
    // An open profile zipped into a strip: two triangles per cell.
    EXPECT_EQ(extruded->GetNumTris(), 2 * 29 * 29);
    // Copy k starts at index 30 * k and is shifted by 2 * k along y. Point 4 of copy 3 is
    // therefore point 94 of the mesh and lies 6 beyond its profile point.
    for (int k = 0; k < 30; ++k)
        for (int j = 0; j < 30; ++j) {
            const CPoint3f& p = profile->GetSection(0).get_Pts(j);
            EXPECT_LT(tf::Dist(extruded->get_Pts(30 * k + j), CPoint3f(p.x, p.y + 2.0f * k, p.z)), 1e-4)
                << "copy " << k << " point " << j;
        }
    EXPECT_EQ(tf::Digest(extruded), tf::refs::kCreateFromExtrudedProfile);
}

TEST(TriangulationMeasures, RevolvedPointsKeepTheirProfileDistanceFromTheAxis)
{
    tf::SessionRun run("CreateFromRevolvedProfile_000");
    auto* profile = run.Need<tf::CPointSet>("Profile");
    auto* revolved = run.Sound("Triangulation");
    ASSERT_EQ(profile->GetSection(0).GetNumPts(), 50);
    // The direction is normalised because Axial needs a unit axis.
    const CPoint3f axisPoint(0, 10, 0), axis = CPoint3f(1, 1, 0).GetNormalised();
    // Each point's place along the axis and distance from it lie on the profile's polyline (the
    // in-filled profile points are on its segments).
    std::vector<CPoint3f> pts;
    for (int j = 0; j < 50; ++j)
        pts.push_back(profile->GetSection(0).get_Pts(j));
    for (int i = 0; i < revolved->GetNumPts(); ++i) {
        // Turning about the axis changes neither t nor r, so the pair can be compared with the
        // profile whatever the angle of the point.
        const sAxial q = Axial(revolved->get_Pts(i), axisPoint, axis);
        // If no segment covers the point's place along the axis, best keeps this large value and
        // the check below fails.
        double best = 1e9;
        for (int j = 0; j + 1 < 50; ++j) {
            const sAxial a = Axial(pts[j], axisPoint, axis), b = Axial(pts[j + 1], axisPoint, axis);
            // A segment square to the axis has one t for its whole length and would make the
            // division below run on almost zero.
            if (std::fabs(b.t - a.t) < 1e-12)
                continue;
            // f is the place along the segment: with a.t = 2, b.t = 4 and q.t = 3 it is 0.5. The
            // slack of 1e-4 keeps points at a segment's end from being lost to rounding.
            const double f = (q.t - a.t) / (b.t - a.t);
            if (f < -1e-4 || f > 1 + 1e-4)
                continue;
            // The point is interpolated first and its radius measured afterwards, because the
            // distance from an axis does not in general change linearly along a segment.
            const CPoint3f on(float(pts[j].x + f * (pts[j + 1].x - pts[j].x)),
                              float(pts[j].y + f * (pts[j + 1].y - pts[j].y)),
                              float(pts[j].z + f * (pts[j + 1].z - pts[j].z)));
            // Several segments may cover the same t, so the closest radius counts.
            best = std::min(best, std::fabs(Axial(on, axisPoint, axis).r - q.r));
        }
        EXPECT_LT(best, 1e-3) << "point " << i;
    }
    EXPECT_EQ(tf::Digest(revolved), tf::refs::kCreateFromRevolvedProfile);
}

TEST(TriangulationMeasures, GeneratedSolidsLieOnTheirShapes)
{
    tf::SessionRun run("CreateRegularSolid_000");
    // The shape checks and digests below use fixed indices into this order, so moving a name means
    // changing them as well.
    const char* names[] = {"Sphere", "Cuboid", "Circle", "Cone", "Torus", "Cylinder"};
    std::vector<tf::CTriangulation*> solids;
    for (const char* n : names)
        solids.push_back(run.Named<tf::CTriangulation>(n));
    // All six are checked before the first is dereferenced, since the lookup may leave a null
    // pointer.
    for (auto* m : solids)
        ASSERT_TRUE(m);
    EXPECT_EQ(run.All<VUZ::CVector>().size(), 0u);
    for (auto* m : solids) {
        tf::ExpectSound(m);
        // All closed but the disc.
        if (std::string(m->GetName().GetString()) == "Circle")
            EXPECT_GT(tf::OpenSides(*m), 0);
        else
            EXPECT_EQ(tf::OpenSides(*m), 0) << m->GetName().GetString();
    }
    const double tol = 1e-4;
    ExpectPointsOn(
        *solids[0], [](CPoint3f p) { return std::fabs(tf::Dist(p, CPoint3f(-2, -2, -2)) - 5.0); }, tol);
    ExpectPointsOn(
        *solids[1],
        [](CPoint3f p) {
            // Despite its name, inside is how far the point lies outside 1 .. 4 on its worst axis,
            // and face is the distance to the nearest face plane. The point (1, 2, 3) gives 0 and
            // 0, the centre (2.5, 2.5, 2.5) fails with face = 1.5, and (1, 2, 6) fails with inside
            // = 2.
            double inside = 0, face = 1e9;
            for (float c : {p.x, p.y, p.z}) {
                inside = std::max({inside, 1.0 - c, c - 4.0});
                face = std::min({face, std::fabs(c - 1.0), std::fabs(c - 4.0)});
            }
            return std::max(inside, face);
        },
        tol);
    // The disc's first ring runs along normal x (start x normal), not normalised: with the
    // normal (1, 1, 1) its rim lies at 5 |normal|^2 = 15.
    const CPoint3f discNormal = CPoint3f(1, 1, 1).GetNormalised();
    ExpectPointsOn(
        *solids[2],
        [&](CPoint3f p) {
            const CPoint3f q = Minus(p, CPoint3f(-3, -3, -3));
            // The point must lie in the disc's plane and no farther out than 15. For inner points
            // the second term is negative, so only the plane distance counts.
            return std::max(std::fabs(Dot(q, discNormal)), tf::Norm(q) - 15.0);
        },
        tol);
    // The check above bounds the disc only from outside; this one shows that its rim really
    // reaches 15.
    double rim = 0;
    for (int i = 0; i < solids[2]->GetNumPts(); ++i)
        rim = std::max(rim, tf::Dist(solids[2]->get_Pts(i), CPoint3f(-3, -3, -3)));
    EXPECT_NEAR(rim, 15.0, tol);
    const CPoint3f torusCentre(1, 2, -3), torusNormal = CPoint3f(1, 2, -3).GetNormalised();
    ExpectPointsOn(
        *solids[4],
        [&](CPoint3f p) {
            const sAxial a = Axial(p, torusCentre, torusNormal);
            // (r - 5, t) is the offset from the circle of radius 5 that runs through the middle of
            // the tube, and its length must be the tube's radius 1. A point with r = 6 and t = 0
            // gives 0.
            return std::fabs(std::hypot(a.r - 5.0, a.t) - 1.0);
        },
        tol);
    const CPoint3f base(1, 2, -3), unit = CPoint3f(1, 2, -3).GetNormalised();
    const CPoint3f top = base + unit * 6.0f;
    const double length = tf::Dist(top, base);
    ExpectPointsOn(
        *solids[5],
        [&](CPoint3f p) {
            const sAxial a = Axial(p, base, unit);
            // wall measures the distance from the side surface between the two ends, and cap from
            // the end discs; a point needs to fit only one. With r = 5 and t = 3 wall is 0, and
            // with r = 2 and t = 0 cap is 0.
            const double wall = std::max({std::fabs(a.r - 5.0), -a.t, a.t - length});
            const double cap = std::max(std::min(std::fabs(a.t), std::fabs(a.t - length)), a.r - 5.0);
            return std::min(wall, cap);
        },
        tol);
    // The unit axis is (1, 2, -3) / sqrt(14), so six units along it add 1.60357 to x, 3.20713 to y
    // and -4.81070 to z.
    EXPECT_NEAR(top.x, 2.60357, 1e-5);
    EXPECT_NEAR(top.y, 5.20713, 1e-5);
    EXPECT_NEAR(top.z, -7.81070, 1e-5);
    EXPECT_EQ(tf::Digest(solids[0]), tf::refs::kRegularSolidSphere);
    EXPECT_EQ(tf::Digest(solids[1]), tf::refs::kRegularSolidCuboid);
    EXPECT_EQ(tf::Digest(solids[2]), tf::refs::kRegularSolidCircle);
    EXPECT_EQ(tf::Digest(solids[3]), tf::refs::kRegularSolidCone);
    EXPECT_EQ(tf::Digest(solids[4]), tf::refs::kRegularSolidTorus);
    EXPECT_EQ(tf::Digest(solids[5]), tf::refs::kRegularSolidCylinder);
}

TEST(TriangulationMeasures, OffsetSphereLiesTwoFurtherOut)
{
    tf::SessionRun run("CreateUsingOffsetFromTris_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* offset = run.Sound("OffsetTriangulation");
    EXPECT_EQ(tf::Digest(original), tf::refs::kSphere5);
    ASSERT_EQ(offset->GetNumPts(), original->GetNumPts());
    ASSERT_EQ(offset->GetNumTris(), original->GetNumTris());
    // The original has radius 5, so a distance of 2 outwards puts every point near 7.
    for (int i = 0; i < offset->GetNumPts(); ++i)
        EXPECT_NEAR(tf::Norm(offset->get_Pts(i)), 7.0, 1e-2) << i;
    // Equal corner indices show that the offset moved points without renumbering or rewiring them.
    for (int t = 0; t < offset->GetNumTris(); ++t)
        EXPECT_EQ(tf::Corners(*offset, t), tf::Corners(*original, t)) << t;
    EXPECT_EQ(int(original->GetRenderType()), 3);
    EXPECT_EQ(int(offset->GetRenderType()), 2);
    EXPECT_EQ(tf::Digest(offset), tf::refs::kCreateUsingOffsetFromTris);
}

TEST(TriangulationMeasures, SplitSurfaceRunsAndReportsNothing)
{
    tf::SessionRun run("SplitSurface_000");
    // The expected outcome is silence: no mesh or point set left behind and no message on either
    // channel.
    EXPECT_TRUE(run.made.Of<tf::CTriangulation>().empty());
    EXPECT_TRUE(run.made.Of<tf::CPointSet>().empty());
    EXPECT_EQ(run.out.debug, std::vector<std::string>{});
    EXPECT_EQ(run.out.shown, std::vector<std::string>{});
}

} // namespace triangulation_measure_facts
