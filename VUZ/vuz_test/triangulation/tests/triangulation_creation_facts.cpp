// The facts behind the creation tests: the tube along the curve, the joined half spheres, the
// basic copy of the cone, the point densities, the mesh rebuilt from its indices and the anchored
// rings; each case ends with the digests of what it checked against the test's constants.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Solvers/VUZ_Random.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_creation_facts {
namespace {

namespace tf = triangulation_facts;

using namespace triangulation_facts;

// The tube's radius at curve parameter u: 1 up to 0.3, 2 from 0.4 to 0.6, 1 from 0.7, linear between.
double Profile(double u)
{
    // Knots and radii pair up by index; both tables need the same length, and the loop below runs
    // over their five segments.
    const double us[] = {0.0, 0.3, 0.4, 0.6, 0.7, 1.0};
    const double rs[] = {1.0, 1.0, 2.0, 2.0, 1.0, 1.0};
    // The first segment whose right end reaches u is interpolated. For u = 0.35 that is segment 1:
    // 1 + (2 - 1) * 0.05 / 0.1 = 1.5. A u on a knot is taken from the segment to its left.
    for (int i = 0; i < 5; ++i)
        if (u <= us[i + 1])
            return rs[i] + (rs[i + 1] - rs[i]) * (u - us[i]) / (us[i + 1] - us[i]);
    // Reached only for u beyond 1, where the end radius is held.
    return 1.0;
}

// The parameter of the curve point nearest p: a dense sample, then a ternary search round it.
struct CurveNearest {
    // Held by reference, so the curve must outlive this object.
    const VUZ::CNURBS_Curve& curve;
    std::vector<CPoint3f> samples;
    static constexpr int kSamples = 4000;
    explicit CurveNearest(const VUZ::CNURBS_Curve& c) : curve(c)
    {
        // The inclusive bound gives 4001 samples, with both curve ends among them; sample i lies
        // at parameter i / 4000.
        for (int i = 0; i <= kSamples; ++i)
            samples.push_back(curve.Analyse.ComputePoint(double(i) / kSamples));
    }
    // Returns the parameter and writes the remaining distance through dist, which must not be
    // null.
    double U(CPoint3f p, double* dist) const
    {
        // The strict comparison keeps the lowest parameter when two samples are equally near.
        int best = 0;
        for (int i = 1; i <= kSamples; ++i)
            if (Dist(samples[i], p) < Dist(samples[best], p))
                best = i;
        // The bracket reaches one sample step to each side, clamped to the curve: best = 0 gives 0
        // to 0.00025. The 1.0 keeps the division in floating point.
        double lo = std::max(0.0, (best - 1.0) / kSamples), hi = std::min(1.0, (best + 1.0) / kSamples);
        // Each round drops the third next to the worse probe, so 60 rounds shrink the bracket to
        // rounding level. This relies on the distance having a single minimum within the bracket.
        for (int k = 0; k < 60; ++k) {
            const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
            if (Dist(curve.Analyse.ComputePoint(a), p) < Dist(curve.Analyse.ComputePoint(b), p))
                hi = b;
            else
                lo = a;
        }
        *dist = Dist(curve.Analyse.ComputePoint(0.5 * (lo + hi)), p);
        return 0.5 * (lo + hi);
    }
};

} // namespace

// Recovers each ring's centre from its points, finds the centre's parameter on the curve and
// compares the ring's radius with Profile there.
TEST(TriangulationCreation, TubeRingsFollowTheRadiusProfile)
{
    tf::SessionRun run("CreateFromCurveAndRadii_000");
    auto* tube = run.Sound("Triangulation");
    auto* curve = run.Need<VUZ::CNURBS_Curve>("Curve");
    // The loops address point i of ring r as 20 * r + i, so a partial ring has to stop the test
    // here.
    ASSERT_EQ(tube->GetNumPts() % 20, 0);
    const int rings = tube->GetNumPts() / 20;
    // Each band between two rings has 20 quads of two triangles and the ends carry no caps: 3
    // rings give 80 triangles.
    EXPECT_EQ(tube->GetNumTris(), 2 * 20 * (rings - 1));
    const triangulation_creation_facts::CurveNearest nearest(*curve);
    double previousU = 0.0;
    for (int r = 0; r < rings; ++r) {
        // Summed in double and narrowed once, so that rounding does not shift the centre. The mean
        // is the ring's centre because the points are spread evenly round it.
        double cx = 0, cy = 0, cz = 0;
        for (int i = 0; i < 20; ++i) {
            const VUZ::CPoint3f& p = tube->get_Pts(20 * r + i);
            cx += p.x, cy += p.y, cz += p.z;
        }
        const VUZ::CPoint3f centre(float(cx / 20), float(cy / 20), float(cz / 20));
        double offCurve = 0;
        const double u = nearest.U(centre, &offCurve);
        EXPECT_LT(offCurve, 1e-3) << "ring " << r;
        // Each ring carries the radius reached at the ring before it.
        const double lo = std::min(triangulation_creation_facts::Profile(previousU),
                                   triangulation_creation_facts::Profile(u));
        // The bounds are the profile values at both ends of the step: from 0.38 to 0.42 they are
        // 1.8 and 2, so a radius from 1.799 to 2.001 passes.
        const double hi = std::max(triangulation_creation_facts::Profile(previousU),
                                   triangulation_creation_facts::Profile(u));
        for (int i = 0; i < 20; ++i) {
            const double radius = tf::Dist(tube->get_Pts(20 * r + i), centre);
            EXPECT_GE(radius, lo - 1e-3) << "ring " << r << " u " << u;
            EXPECT_LE(radius, hi + 1e-3) << "ring " << r << " u " << u;
        }
        // Rings may not run backwards along the curve. The parameter is carried over only after
        // the radius checks, which still need the previous ring's value.
        EXPECT_GE(u, previousU) << "ring " << r;
        previousU = u;
    }
    // The last ring has to sit at the curve's end, so a tube that stops early fails here.
    EXPECT_NEAR(previousU, 1.0, 1e-4);
    EXPECT_EQ(tf::Digest(tube), tf::refs::kCreateFromCurveAndRadii);
}

TEST(TriangulationCreation, HalfSphereJoinedToItsDoubleIsClosed)
{
    tf::SessionRun run("CreateFromOrigAndOffset_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* offset = run.Need<tf::CTriangulation>("OffsetTriangulation");
    auto* created = run.Sound("CreatedTriangulation");
    // Counted before the comparison sphere below is made, which therefore cannot enter the count.
    EXPECT_EQ(run.All<tf::CTriangulation>().size(), 3u);

    auto sphere = tf::Working();
    sphere->Create.Sphere(VUZ::CPoint3f(0), 5.0f, 5);
    // A multiset compares the triangles whatever their index order and still notices one that
    // occurs twice.
    std::multiset<tf::sTriKey> upper;
    for (int t = 0; t < sphere->GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(*sphere, t);
        // Corners on z = 0 count as upper; a triangle with even one corner below is left out.
        if (c[0].z >= 0 && c[1].z >= 0 && c[2].z >= 0)
            upper.insert(tf::Key(c));
    }
    EXPECT_EQ(tf::Keys(*original), upper);

    // Equal counts are asserted first because the loops below use one index for both meshes.
    ASSERT_EQ(offset->GetNumPts(), original->GetNumPts());
    ASSERT_EQ(offset->GetNumTris(), original->GetNumTris());
    for (int i = 0; i < original->GetNumPts(); ++i) {
        const VUZ::CPoint3f& p = original->get_Pts(i);
        // Exact comparison is sound, since doubling a float of this size loses no bits: (0, 3, 4)
        // must become (0, 6, 8).
        EXPECT_EQ(offset->get_Pts(i), VUZ::CPoint3f(2 * p.x, 2 * p.y, 2 * p.z)) << i;
    }
    for (int t = 0; t < original->GetNumTris(); ++t)
        EXPECT_EQ(tf::Corners(*offset, t), tf::Corners(*original, t)) << t;

    EXPECT_EQ(tf::OpenSides(*created), 0);
    // More than two shells' worth of triangles: the excess is the band that joins the two rims and
    // closes the mesh.
    EXPECT_GT(created->GetNumTris(), 2 * original->GetNumTris());
    EXPECT_EQ(tf::Digest(created), tf::refs::kCreateFromOrigAndOffset);
}

// The cone carries extra arrays and ten altered triangles; the basic copy must have the same
// triangle count with none of these.
TEST(TriangulationCreation, BasicCopyDropsWhatTheConeKeeps)
{
    tf::SessionRun run("MakeBasic_000");
    auto* cone = run.Sound("OriginalCone");
    auto* basic = run.Sound("BasicCone");
    EXPECT_NE(cone->get_Ptx(), nullptr);
    EXPECT_NE(cone->get_Error(), nullptr);
    for (int t = 0; t < cone->GetNumTris(); ++t) {
        const VUZ::CTriangle& tri = cone->get_Tris(t);
        // Triangles 0 to 9 have the flag cleared with status and type 1; from 10 on they hold the
        // values that the copy must show throughout.
        EXPECT_EQ(tri.get_flag(), t >= 10) << t;
        EXPECT_EQ(tri.get_status(), t < 10 ? 1 : 0) << t;
        EXPECT_EQ(tri.get_type(), t < 10 ? 1 : 0) << t;
    }
    EXPECT_EQ(basic->get_Ptx(), nullptr);
    EXPECT_EQ(basic->get_Error(), nullptr);
    ASSERT_EQ(basic->GetNumTris(), cone->GetNumTris());
    for (int t = 0; t < basic->GetNumTris(); ++t) {
        const VUZ::CTriangle& tri = basic->get_Tris(t);
        EXPECT_TRUE(tri.get_flag() && tri.get_status() == 0 && tri.get_type() == 0) << t;
    }
    // Shows that the digest reacts to the dropped data; otherwise the two reference checks could
    // not tell cone from copy.
    EXPECT_NE(tf::Digest(cone), tf::Digest(basic));
    EXPECT_EQ(tf::Digest(cone), tf::refs::kMakeBasicCone);
    EXPECT_EQ(tf::Digest(basic), tf::refs::kMakeBasicCopy);
}

TEST(TriangulationCreation, PointDensitiesAreCountsOverAreaAndWriteNoDump)
{
    command_test::CommandHarness h(true);
    vuz_test::TestDumpRoot dumps(true, true, "vuz_triangulation_density_");
    {
        // The inner scope ends the capture and the entity tracking before the dump folder is
        // examined.
        vuz_test::NewEntities made;
        vuz_test::OutputCapture out;
        EXPECT_TRUE(h.Run("TestsCTriangulationComputePointsPerUnitArea_000"));
        EXPECT_EQ(out.tests, std::vector<std::string>{});
        EXPECT_EQ(out.errors, std::vector<std::string>{});
    }
    // The library's is_empty throws for a path that does not exist, so the folder itself must be
    // present.
    EXPECT_TRUE(std::filesystem::is_empty(dumps.root));

    // The area is summed in double, triangle by triangle in index order, and returned as float.
    auto area = [](const tf::CTriangulation& m) {
        double sum = 0;
        for (int t = 0; t < m.GetNumTris(); ++t) {
            const auto c = tf::CornerPoints(m, t);
            // Two edges from corner 0; half the length of their cross product is the area. Edges
            // (3, 0, 0) and (0, 4, 0) give (0, 0, 12), hence 6. A degenerate triangle adds 0.
            const double ux = c[1].x - c[0].x, uy = c[1].y - c[0].y, uz = c[1].z - c[0].z;
            const double vx = c[2].x - c[0].x, vy = c[2].y - c[0].y, vz = c[2].z - c[0].z;
            const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            sum += 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
        }
        return double(static_cast<float>(sum));
    };
    auto mesh = tf::Working();
    VUZ::CZPK_Array<float> density(2);
    mesh->Create.Sphere(VUZ::CPoint3f(0.2f, 1.1f, 2.3f), 1.01f, 5);
    density[0] = mesh->Analyse.ComputePointsPerUnitArea();
    // The quotient makes the tolerance relative, so the same 1e-6 suits both shapes whatever their
    // density.
    EXPECT_NEAR(density[0] / (mesh->GetNumPts() / area(*mesh)), 1.0, 1e-6);
    mesh->Reset();
    mesh->Create.Cylinder(VUZ::CPoint3f(0.2f, 1.1f, 2.3f), VUZ::CPoint3f(1.2f, 3.1f, -2.3f), 3.0f, 0.05f);
    // An empty cylinder would make the expected density zero or undefined and the quotient
    // meaningless.
    ASSERT_GT(mesh->GetNumPts(), 0);
    density[1] = mesh->Analyse.ComputePointsPerUnitArea();
    EXPECT_NEAR(density[1] / (mesh->GetNumPts() / area(*mesh)), 1.0, 1e-6);
    // The checksum covers both floats in their order, so a change of the last bit that passes the
    // tolerance above still fails here.
    EXPECT_EQ(std::string(density.GetCRC().ToString().GetString()), tf::refs::kComputePointsPerUnitArea);
}

TEST(TriangulationCreation, MeshRebuiltFromItsIndicesKeepsPointsCornersAndLinksSides)
{
    tf::SessionRun run("CreateFromPointsAndIndices_000");
    auto* input = run.Need<tf::CTriangulation>("InputPointsAndIndices");
    auto* created = run.Sound("CreatedTriangulation");
    // The counts fit a 10 x 10 grid: 9 * 9 cells of two triangles make 162. The literal loop
    // bounds below depend on these assertions.
    ASSERT_EQ(created->GetNumPts(), 100);
    ASSERT_EQ(created->GetNumTris(), 162);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(created->get_Pts(i), input->get_Pts(i)) << i;
    for (int t = 0; t < 162; ++t)
        EXPECT_EQ(tf::Corners(*created, t), tf::Corners(*input, t)) << t;
    tf::ExpectLinksShareSides(*created);
    EXPECT_EQ(tf::Digest(created), tf::refs::kCreateFromPointsAndIndices);
}

TEST(TriangulationCreation, AnchoredRingsComeFromTheSeededDraws)
{
    // Pins the raw generator before anything built on it. Calls inside a braced list run from left
    // to right, so the three draws have a defined order.
    VUZ::vuz_srand(1);
    EXPECT_EQ((std::vector<int>{VUZ::vuz_rand(), VUZ::vuz_rand(), VUZ::vuz_rand()}),
              (std::vector<int>{41, 18467, 6334}));
    // Seeded anew so the draws start over. These three values are the ring sizes expected below,
    // which ties the mesh's reference to the random sequence.
    VUZ::CRandom::SeedRandom(1);
    EXPECT_EQ((std::vector<int>{VUZ::CRandom::GetRandomInt(200, 400), VUZ::CRandom::GetRandomInt(200, 400),
                                VUZ::CRandom::GetRandomInt(200, 400)}),
              (std::vector<int>{200, 312, 238}));

    tf::Session s;
    // Read after the session exists and before the row runs, so the difference is what the row
    // alone adds.
    const int pointSets = VUZ::CParallelLinkListElement<VUZ::CPointSet>::m_GlobalListHeader.m_count;
    tf::MemberRun run(s, "CreateUsingAnchorPoints_000");
    // The rings were made outside the entity lists: only the anchor set is new.
    EXPECT_EQ(VUZ::CParallelLinkListElement<VUZ::CPointSet>::m_GlobalListHeader.m_count, pointSets + 1);
    ASSERT_EQ(run.All<VUZ::CPointSet>().size(), 1u);
    auto* anchors = run.Need<VUZ::CPointSet>("AnchorPoints");
    auto* t = run.Need<tf::CTriangulation>("Triangulation");
    ASSERT_EQ(anchors->GetNumSec(), 3);
    // Each ring closed by a copy of its first point.
    const int counts[] = {200, 312, 238};
    std::vector<VUZ::CPoint3f> ringPoints;
    for (int k = 0; k < 3; ++k) {
        const auto& sec = anchors->GetSection(k);
        // Asserted before the closing point is read at index counts[k], which would otherwise lie
        // past the section's end.
        ASSERT_EQ(sec.GetNumPts(), counts[k] + 1) << k;
        EXPECT_EQ(sec.get_Pts(0), sec.get_Pts(counts[k])) << k;
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            ringPoints.push_back(sec.get_Pts(i));
            // Ring heights stay within 1 of 4, 8 and 12, so the rings cannot overlap in z; the
            // extra 1e-5 allows for float rounding.
            EXPECT_NEAR(sec.get_Pts(i).z, 4.0 * (k + 1), 1.0 + 1e-5) << k << " " << i;
        }
    }
    // The zipper leaves the rings' closing points in the mesh and re-points only the two seam
    // triangles of each band to the first points: the links that cross the seam onto a closing
    // point are the only finding of the integrity check.
    testing::Test::RecordProperty("Triangulation_points", t->GetNumPts());
    // Recorded for the test report only; these two counts are not compared with anything.
    testing::Test::RecordProperty("Triangulation_triangles", t->GetNumTris());
    VUZ::CTriangleCheckerResults r;
    t->Analyse.CheckIntegrity(&r);
    EXPECT_EQ(r.m_DegenerateTris.Count() + r.m_InvalidNeighbours.Count() + r.m_DuplicateTris.Count() +
                  r.m_NonMatchNeighbours.Count() + r.m_UnConnectedEdges.Count(),
              0);
    // Last index of each ring when the rings lie one after another in the mesh: 200, then 200 + 1
    // + 312 = 513, then 200 + 312 + 238 + 2 = 752.
    const std::set<int> closing = {counts[0], counts[0] + 1 + counts[1], counts[0] + counts[1] + counts[2] + 2};
    // Without this, an empty finding list would pass the loop below without checking anything.
    EXPECT_GT(r.m_MisMatchNeighbourPoints.Count(), 0);
    for (int i = 0; i < r.m_MisMatchNeighbourPoints.Count(); ++i) {
        const int tri = r.m_MisMatchNeighbourPoints[i].tri;
        const VUZ::CTriangle* n = t->get_Tris(tri).get_t1();
        // The neighbour number picks the link: 0 is t1, 1 is t2 and any other value t3.
        const int k = r.m_MisMatchNeighbourPoints[i].neighbour;
        n = k == 0 ? t->get_Tris(tri).get_t1() : k == 1 ? t->get_Tris(tri).get_t2() : t->get_Tris(tri).get_t3();
        ASSERT_NE(n, nullptr);
        bool atSeam = false;
        for (int c : tf::Corners(*t, tri))
            atSeam |= closing.count(c) > 0;
        // The pointer difference turns the neighbour into its index, which works because the
        // triangles lie in one array. A closing point in either triangle of the pair is enough.
        for (int c : tf::Corners(*t, int(n - t->get_Tris())))
            atSeam |= closing.count(c) > 0;
        EXPECT_TRUE(atSeam) << "triangle " << tri;
    }
    // Exact equality: the mesh may use only points of the rings and add none of its own. A ring
    // point absent from the mesh would not show here.
    for (int i = 0; i < t->GetNumPts(); ++i)
        EXPECT_TRUE(std::find(ringPoints.begin(), ringPoints.end(), t->get_Pts(i)) != ringPoints.end()) << i;
    EXPECT_EQ(tf::Digest(t), tf::refs::kCreateUsingAnchorPoints);
}

} // namespace triangulation_creation_facts
