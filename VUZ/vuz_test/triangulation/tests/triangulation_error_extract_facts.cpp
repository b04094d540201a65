// The facts behind the error-value and extraction tests: every point's error against the suite's
// own distance to the shape, and the extracted centre, cut, border, sides, loop, samples and
// vertices against the mesh they came from; each case ends with the digest of what it checked
// against the test's constant.
#include <cstdio>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_error_extract_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CPoint3f;
using tf::CPointSet;
using tf::CTriangulation;

// The suite computes its reference values in double, so rounding in the float points it reads is
// not added to by its own arithmetic. The constructors from points are explicit, so each step from
// float to double is written out, while the three-number constructor lets the operators return
// braced values.
struct sVec {
    double x, y, z;
    sVec(double X, double Y, double Z) : x(X), y(Y), z(Z) {}
    explicit sVec(const CPoint3f& p) : x(p.x), y(p.y), z(p.z) {}
    explicit sVec(const VUZ::CPoint3d& p) : x(p.x), y(p.y), z(p.z) {}
    sVec operator-(const sVec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    sVec operator+(const sVec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    sVec operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const sVec& o) const { return x * o.x + y * o.y + z * o.z; }
    sVec Cross(const sVec& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double Len() const { return std::sqrt(Dot(*this)); }
};

// Distance from p to the triangle (a, b, c): the nearest point by the triangle's regions.
double PointToTriangle(const sVec& p, const sVec& a, const sVec& b, const sVec& c)
{
    // d1 to d6 are the projections of p, seen from a, b and c in turn, onto the sides ab and ac.
    // Their signs tell which corner, side or the inner face holds the nearest point, and the tests
    // run in that order because later ones rely on earlier regions being ruled out. The result is
    // unsigned.
    const sVec ab = b - a, ac = c - a, ap = p - a;
    const double d1 = ab.Dot(ap), d2 = ac.Dot(ap);
    if (d1 <= 0 && d2 <= 0)
        return ap.Len();
    const sVec bp = p - b;
    const double d3 = ab.Dot(bp), d4 = ac.Dot(bp);
    // d4 - d3 is the projection of bp onto bc, so this holds when p lies beyond b along ab and
    // does not advance along bc either.
    if (d3 >= 0 && d4 <= d3)
        return bp.Len();
    // vc is c's unscaled weight; zero or less puts p's projection on or beyond side ab. With a =
    // (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,-3,0), d1 = 0.25, d3 = -0.75 and vc = -3.
    // The foot is then at 0.25 / (0.25 + 0.75) = 0.25 along ab, and the distance is 3.
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return (p - (a + ab * (d1 / (d1 - d3)))).Len();
    const sVec cp = p - c;
    const double d5 = ab.Dot(cp), d6 = ac.Dot(cp);
    if (d6 >= 0 && d5 <= d6)
        return cp.Len();
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return (p - (a + ac * (d2 / (d2 - d6)))).Len();
    // The same test for side bc: d4 - d3 is p's progress from b towards c and d5 - d6 its progress
    // from c towards b. Their sum is the squared length of bc, which turns the first into a
    // fraction of the side.
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return (p - (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))))).Len();
    // What remains projects inside the triangle, and the three weights are scaled to sum to 1. For
    // the triangle above and p = (0.25,0.25,2), va = 0.5 and vb = vc = 0.25, so the foot is
    // (0.25,0.25,0) and the distance is 2.
    const double denom = 1.0 / (va + vb + vc);
    return (p - (a + ab * (vb * denom) + ac * (vc * denom))).Len();
}

// Tries each triangle without any search structure, so the cost is points times triangles. The
// result has no sign, and a mesh without triangles gives back the starting 1e300, which fails any
// comparison made here.
double PointToMesh(const CPoint3f& p, const CTriangulation& m)
{
    double best = 1e300;
    for (int t = 0; t < m.GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(m, t);
        best = std::min(best, PointToTriangle(sVec(p), sVec(c[0]), sVec(c[1]), sVec(c[2])));
    }
    return best;
}

// The signed distance of p along the surface normal at the surface point nearest p: the nearest
// of a grid over [0, 1]^2, then finer grids about it. Inside the patch it is the distance; a point
// whose nearest surface point lies on the patch's border keeps only its part along the normal.
double PointToSurface(const CPoint3f& p, const VUZ::CNURBS_Surface& s)
{
    auto dist = [&](double u, double v) {
        return (sVec(s.Analyse.ComputePointAtUV(std::clamp(u, 0.0, 1.0), std::clamp(v, 0.0, 1.0), nullptr)) - sVec(p))
            .Len();
    };
    // The first pass takes 41 by 41 samples. Later passes look only around the best of them, so
    // this grid must be fine enough to land in the dip that holds the true nearest point;
    // otherwise the search settles on a merely local one.
    const int n = 40;
    double bu = 0, bv = 0, best = 1e300;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j)
            if (const double d = dist(double(i) / n, double(j) / n); d < best)
                best = d, bu = double(i) / n, bv = double(j) / n;
    // Each round tries 9 by 9 points covering one step either way, then divides the step by 4.
    // Starting at 0.025 this makes nine rounds, the last with points about 1e-7 apart in u and v.
    for (double step = 1.0 / n; step > 1e-7; step /= 4) {
        // The centre is copied because bu and bv move as soon as a better point turns up; without
        // the copies the grid would drift while it is being scanned.
        const double cu = bu, cv = bv;
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j) {
                // Clamping folds the samples beyond the patch onto its border, so a nearest point
                // on the border itself can be reached.
                const double u = std::clamp(cu + i * step / 4, 0.0, 1.0), v = std::clamp(cv + j * step / 4, 0.0, 1.0);
                if (const double d = dist(u, v); d < best)
                    best = d, bu = u, bv = v;
            }
    }
    // The normal is asked for once, at the final foot. The result is positive on the side the
    // normal points to, and it is a length only as far as that normal has length 1.
    CPoint3f normal;
    const CPoint3f foot = s.Analyse.ComputePointAtUV(bu, bv, &normal);
    return (sVec(p) - sVec(foot)).Dot(sVec(normal));
}

// Every point has an error, equal to the suite's distance of the point within the tolerance.
template <class F>
void ExpectErrors(const CTriangulation& m, F expected, double tolerance)
{
    // A failed ASSERT leaves this helper but not the test that called it, so the digest check
    // after the call still runs. The expected function must use the same sign convention as the
    // stored error, because the signed values are compared.
    ASSERT_NE(m.get_Error(), nullptr);
    for (int i = 0; i < m.GetNumPts(); ++i)
        EXPECT_NEAR(m.get_Error(i), expected(m.get_Pts(i)), tolerance) << "point " << i;
}

using sKey = std::array<float, 3>;
// Keys compare exactly, with no tolerance, so they suit points that were copied from the mesh and
// not points that were computed anew.
sKey KeyOf(const CPoint3f& p) { return {p.x, p.y, p.z}; }

// The open sides of the mesh by their corner positions, and the points on them.
std::multiset<std::pair<sKey, sKey>> OpenSideKeys(const CTriangulation& m)
{
    // Sides are counted by point index and turned into positions afterwards. Two triangles that
    // touch in space but use separate points therefore both have open sides there, and the
    // multiset keeps both entries.
    const auto sides = tf::Sides(m);
    std::multiset<std::pair<sKey, sKey>> out;
    // std::minmax returns references to the two temporary keys. The insert copies them within the
    // same statement; holding the result in an auto variable first would leave dangling
    // references. Ordering the pair makes a side's direction irrelevant.
    for (const auto& s : sides)
        if (sides.count(s) == 1)
            out.insert(std::minmax(KeyOf(m.get_Pts(s.first)), KeyOf(m.get_Pts(s.second))));
    return out;
}

// The vector a test left, in the suite's doubles.
sVec Origin(const VUZ::CVector& v) { return sVec(CPoint3f(v.GetOrigin())); }
// No scaling is done here; a caller that needs a unit vector has to normalise the result or check
// its length.
sVec Direction(const VUZ::CVector& v) { return sVec(CPoint3f(v.GetDirection())); }

// The mean of the mesh's points, in double.
sVec Mean(const CTriangulation& m)
{
    // Each point weighs the same, whatever the area of the triangles around it, so this is not an
    // area centroid. The mesh must have at least one point, since the sum is divided by their
    // number.
    sVec sum(0, 0, 0);
    for (int i = 0; i < m.GetNumPts(); ++i)
        sum = sum + sVec(m.get_Pts(i));
    return sum * (1.0 / m.GetNumPts());
}

} // namespace

TEST(TriangulationErrors, SphereAgainstCylinderPointAndSphere)
{
    {
        // Each block has its own application, which ends with the block, so entities of one case
        // cannot be found by the next.
        tf::SessionRun run("ErrorFromCylinder_000");
        auto* analysed = run.Sound("AnalysedTriangulation");
        run.Sound("Cylinder");
        // (-0.5, 1, 0) has squared length 1.25, so this scales it to length 1, which the
        // projection below depends on.
        const sVec p0(10, 0, 0), axis = sVec(-0.5, 1, 0) * (1 / std::sqrt(1.25));
        ExpectErrors(
            *analysed,
            [&](CPoint3f p) {
                // Taking away the part along the axis leaves the distance to the axis, and less
                // the radius 2 it is negative inside the cylinder. A point on the axis gives -2,
                // while (10, 0, 5) gives 5 - 2 = 3.
                const sVec q = sVec(p) - p0;
                return (q - axis * q.Dot(axis)).Len() - 2.0;
            },
            1e-5);
        EXPECT_EQ(tf::Digest(analysed), tf::refs::kErrorFromCylinder);
    }
    {
        tf::SessionRun run("ErrorFromPoint_000");
        auto* analysed = run.Sound("AnalysedTriangulation");
        auto* point = run.Need<tf::CPointSet>("Point");
        EXPECT_EQ(tf::SetPoints(point), std::vector<CPoint3f>{CPoint3f(6, 6, 0)});
        // The distance to a single point has no inside, so these errors are never negative, unlike
        // those against the cylinder.
        ExpectErrors(
            *analysed, [](CPoint3f p) { return (sVec(p) - sVec(6, 6, 0)).Len(); }, 1e-5);
        EXPECT_EQ(tf::Digest(analysed), tf::refs::kErrorFromPoint);
    }
}

TEST(TriangulationErrors, TurnedGridAgainstTheSurfaceItCameFrom)
{
    tf::SessionRun run("ErrorFromSurface_000");
    auto* surface = run.Need<VUZ::CNURBS_Surface>("Surface");
    auto* analysed = run.Sound("AnalysedTriangulation");
    EXPECT_EQ(run.All<tf::CPointSet>().size(), 0u);
    ASSERT_EQ(analysed->GetNumPts(), 400);
    // 400 points as a 20 by 20 grid have 19 by 19 cells, each split into two triangles, which
    // makes 722.
    EXPECT_EQ(analysed->GetNumTris(), 2 * 19 * 19);
    // The reference is itself a numerical search, not a formula, and the tolerance is wider than
    // for the exact shapes. It takes about 2,400 surface evaluations per point, so close to a
    // million for the grid.
    ExpectErrors(
        *analysed, [&](CPoint3f p) { return PointToSurface(p, *surface); }, 1e-3);
    EXPECT_EQ(tf::Digest(analysed), tf::refs::kErrorFromSurface);
}

TEST(TriangulationErrors, TurnedGridAgainstItsUnturnedCopy)
{
    tf::SessionRun run("ErrorFromTriangulation_000");
    auto* analysed = run.Sound("AnalysedTriangulation");
    auto* other = run.Sound("OtherTriangulation");
    // Both counts are asserted because the loop below reads 45 points by index.
    ASSERT_EQ(other->GetNumPts(), 45);
    ASSERT_EQ(analysed->GetNumPts(), 45);
    // The copy was taken before the turn: the same grid in the z = 0 plane.
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(other->get_Pts(i).z, 0.0f) << i;
    // Equal corner indices show that the turn moved the points but left the connections alone, so
    // the two meshes differ in position only.
    for (int t = 0; t < other->GetNumTris(); ++t)
        EXPECT_EQ(tf::Corners(*other, t), tf::Corners(*analysed, t)) << t;
    ExpectErrors(
        *analysed, [&](CPoint3f p) { return PointToMesh(p, *other); }, 1e-3);
    EXPECT_EQ(tf::Digest(analysed), tf::refs::kErrorFromTriangulation);
}

TEST(TriangulationErrors, HeightGridAgainstLinePlaneAndSphereOfItsCentre)
{
    // Line and plane share the vector from the centre of mass C to the point A of the principal
    // axis of points sampled at spacing 1.
    auto expectVector = [](const VUZ::CVector& v, const tf::CTriangulation& m) {
        const sVec c = Mean(m);
        EXPECT_NEAR((Origin(v) - c).Len(), 0.0, 1e-5);
        auto sampled = std::make_unique<tf::CPointSet>(
            static_cast<VUZ::CParallelLinkListHeader<tf::CPointSet>*>(nullptr));
        // The principal axis is computed from the samples, so the scratch set has to be filled
        // first. It belongs to the unique_ptr and is gone when the check ends.
        m.Extract.SampledPoints(1.0f, sampled.get());
        const sVec a(sampled->Extract.PrincipalAxis(0));
        const sVec toA = a - Origin(v);
        // The direction is compared with a unit vector and the length with the magnitude, so
        // together they pin down A. A must differ from C, as the division needs a length above
        // zero.
        EXPECT_NEAR((Direction(v) - toA * (1 / toA.Len())).Len(), 0.0, 1e-6);
        EXPECT_NEAR(v.GetMagnitude(), toA.Len(), 1e-5);
    };
    {
        tf::SessionRun run("ErrorFromLine_000");
        auto* analysed = run.Sound("AnalysedTriangulation");
        auto* line = run.Need<VUZ::CVector>("Line");
        EXPECT_EQ(run.All<tf::CPointSet>().size(), 0u);
        expectVector(*line, *analysed);
        // The error is measured to the endless line through C, so the vector's magnitude plays no
        // part.
        const sVec o = Origin(*line), d = Direction(*line) * (1 / Direction(*line).Len());
        ExpectErrors(
            *analysed,
            [&](CPoint3f p) {
                const sVec q = sVec(p) - o;
                return (q - d * q.Dot(d)).Len();
            },
            1e-5);
        EXPECT_EQ(tf::Digest(analysed), tf::refs::kErrorFromLine);
    }
    {
        tf::SessionRun run("ErrorFromVecPla_000");
        auto* analysed = run.Sound("AnalysedTriangulation");
        auto* normal = run.Need<VUZ::CVector>("PlaneNormal");
        auto* outline = run.Need<tf::CPointSet>("Plane");
        expectVector(*normal, *analysed);
        const sVec o = Origin(*normal), n = Direction(*normal);
        // The error is positive on the side the normal points to. expectVector has already checked
        // that n has length 1, so dividing by n.n changes the value only by rounding.
        ExpectErrors(
            *analysed, [&](CPoint3f p) { return (sVec(p) - o).Dot(n) / n.Dot(n); }, 1e-5);
        // A closed square of the plane through C perpendicular to A, side 20 sqrt 2 |A x z|.
        const auto corners = tf::SetPoints(outline);
        // Four corners plus the first one repeated to close the outline. The count is asserted
        // because front and back need a set that is not empty.
        ASSERT_EQ(corners.size(), 5u);
        EXPECT_EQ(corners.front(), corners.back());
        EXPECT_EQ(int(outline->GetRenderType()), 1);
        EXPECT_EQ(tf::Digest(analysed), tf::refs::kErrorFromVecPla);
    }
    {
        tf::SessionRun run("ErrorFromVecSph_000");
        auto* analysed = run.Sound("AnalysedTriangulation");
        auto* sphere = run.Need<VUZ::CVector>("VectorRepresentingSphere");
        const sVec c = Origin(*sphere);
        EXPECT_NEAR((c - Mean(*analysed)).Len(), 0.0, 1e-5);
        // The sphere is centred on C and passes through (2.5, 2.5, 0), which fixes its radius.
        // Errors are negative inside it, down to -r at the centre.
        const double r = (sVec(2.5, 2.5, 0) - c).Len();
        EXPECT_NEAR(sphere->GetMagnitude(), r, 1e-5);
        ExpectErrors(
            *analysed, [&](CPoint3f p) { return (sVec(p) - c).Len() - r; }, 1e-5);
        EXPECT_EQ(tf::Digest(analysed), tf::refs::kErrorFromVecSph);
    }
}

TEST(TriangulationExtracts, CentreOfMassIsPrintedAndKept)
{
    tf::SessionRun run("ExtractCMass_000");
    auto* mesh = run.Sound("Triangulation");
    auto* kept = run.Need<tf::CPointSet>("CentreOfMass");
    ASSERT_EQ(mesh->GetNumPts(), 16 * 7);
    const auto points = tf::SetPoints(kept);
    ASSERT_EQ(points.size(), 1u);
    const CPoint3f c = points[0];
    const sVec mean = Mean(*mesh);
    EXPECT_NEAR((sVec(c) - mean).Len(), 0.0, 1e-5);
    char line[160];
    // The text is built from the kept point and not from the suite's mean: the strings must match
    // exactly, and a mean within the 1e-5 tolerance could still print other decimals.
    std::snprintf(line, sizeof line, "Centre of mass  = %f, %f, %f", double(c.x), double(c.y), double(c.z));
    // Printed before the digest's pass line.
    EXPECT_EQ(run.out.debug, (std::vector<std::string>{line, "Test passed: CTriangulation_tests::ExtractCMass_000"}));
    EXPECT_EQ(tf::Digest(kept), tf::refs::kExtractCMass);
}

TEST(TriangulationExtracts, CylinderCutsTheSphereInTwoCircles)
{
    tf::SessionRun run("ExtractCylindricalCrossSection_000");
    auto* sphere = run.Sound("Sphere");
    run.Need<VUZ::CVector>("CylinderAxis");
    auto* cut = run.Need<tf::CPointSet>("CrossSectionCylinder");
    EXPECT_EQ(int(cut->GetRenderType()), 1);
    const auto points = tf::SetPoints(cut);
    ASSERT_FALSE(points.empty());
    // The cylinder's axis runs through (1, 1, 1) and its radius is 2.5. Each cut point has to pass
    // two independent checks, lying at that radius from the axis and lying on the sphere's
    // triangles.
    const sVec o(1, 1, 1), d = sVec(-1, -1, -1) * (1 / std::sqrt(3.0));
    int ahead = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const sVec q = sVec(points[i]) - o;
        EXPECT_NEAR((q - d * q.Dot(d)).Len(), 2.5, 1e-4) << i;
        EXPECT_NEAR(PointToMesh(points[i], *sphere), 0.0, 1e-4) << i;
        ahead += q.Dot(d) > 0;
    }
    // Both circles, the one along the axis direction and the one behind it.
    EXPECT_GT(ahead, 0);
    // A strict bound on both sides: some points must lie ahead of the axis origin, but not all of
    // them. A cut that found one circle alone would pass the distance checks and fail here.
    EXPECT_LT(ahead, int(points.size()));
    EXPECT_EQ(tf::Digest(cut), tf::refs::kExtractCylindricalCrossSection);
}

TEST(TriangulationExtracts, HalfSphereBorderAsPointsAndAsSides)
{
    {
        tf::SessionRun run("ExtractEdgePoints_000");
        auto* mesh = run.Sound("Triangulation");
        auto* edge = run.Need<tf::CPointSet>("EdgePoints");
        std::set<sKey> border;
        // In a closed border each point ends two sides, so the set folds the repeated ends
        // together and 42 sides give 42 points.
        for (const auto& side : OpenSideKeys(*mesh))
            border.insert(side.first), border.insert(side.second);
        ASSERT_EQ(border.size(), 42u);
        std::set<sKey> got;
        const auto points = tf::SetPoints(edge);
        for (const CPoint3f& p : points)
            got.insert(KeyOf(p));
        // The set comparison that follows would hide a point listed twice, so the raw count is
        // checked as well.
        EXPECT_EQ(points.size(), 42u);
        EXPECT_EQ(got, border);
        EXPECT_EQ(tf::Digest(edge), tf::refs::kExtractEdgePoints);
    }
    {
        tf::SessionRun run("ExtractEdges_000");
        auto* mesh = run.Need<tf::CTriangulation>("Triangulation");
        auto* edges = run.Need<tf::CPointSet>("EdgePoints");
        ASSERT_EQ(edges->GetNumSec(), 42);
        // A multiset, so that an edge extracted twice in place of another does not go unnoticed.
        // Each section must hold exactly two points before they are read as a pair.
        std::multiset<std::pair<sKey, sKey>> got;
        for (int k = 0; k < edges->GetNumSec(); ++k) {
            ASSERT_EQ(edges->GetSection(k).GetNumPts(), 2) << k;
            got.insert(std::minmax(KeyOf(edges->GetSection(k).get_Pts(0)), KeyOf(edges->GetSection(k).get_Pts(1))));
        }
        EXPECT_EQ(got, OpenSideKeys(*mesh));
        EXPECT_EQ(tf::Digest(edges), tf::refs::kExtractEdges);
    }
}

TEST(TriangulationExtracts, DiscRimIsOneLoopOnItsCircle)
{
    tf::SessionRun run("ExtractOrderedSingleEdge_000");
    auto* disc = run.Sound("Triangulation");
    auto* rim = run.Need<tf::CPointSet>("SingleOrderedEdge");
    ASSERT_EQ(rim->GetNumSec(), 1);
    const auto points = tf::SetPoints(rim);
    const auto open = OpenSideKeys(*disc);
    // A loop lists one point per side, or one more if it repeats its first point to close, so the
    // number of open sides is the least that can be right.
    ASSERT_GE(points.size(), open.size());
    // The disc's first ring runs along normal x (start x normal), not normalised: with the
    // normal (1, 2, 3) the rim lies at 5 |normal|^2 = 70.
    const sVec c(-1, -1, -1), n = sVec(1, 2, 3) * (1 / std::sqrt(14.0));
    // Zero along the unit normal puts a point in the disc's plane, and the fixed distance from the
    // centre then puts it on the circle.
    for (size_t i = 0; i < points.size(); ++i) {
        const sVec q = sVec(points[i]) - c;
        EXPECT_NEAR(q.Dot(n), 0.0, 1e-4) << i;
        EXPECT_NEAR(q.Len(), 70.0, 1e-4) << i;
    }
    // Consecutive points are the ends of one open side: the loop is walked in order.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_EQ(open.count(std::minmax(KeyOf(points[i]), KeyOf(points[i + 1]))), 1u) << i;
    EXPECT_EQ(tf::Digest(rim), tf::refs::kExtractOrderedSingleEdge);
}

TEST(TriangulationExtracts, SamplesLieOnTheMeshAndVerticesFollowIt)
{
    {
        tf::SessionRun run("ExtractPointMesh_000");
        auto* mesh = run.Need<tf::CTriangulation>("Triangulation");
        auto* sampled = run.Need<tf::CPointSet>("SampledPoints");
        const auto points = tf::SetPoints(sampled);
        // More samples than mesh points means that the sampling did more than return the vertices.
        EXPECT_GT(points.size(), size_t(mesh->GetNumPts()));
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_LT(PointToMesh(points[i], *mesh), 1e-4) << i;
        EXPECT_EQ(tf::Digest(sampled), tf::refs::kExtractPointMesh);
    }
    {
        tf::SessionRun run("ExtractPointSet_000");
        auto* mesh = run.Need<tf::CTriangulation>("Triangulation");
        auto* vertices = run.Need<tf::CPointSet>("ExtractedVertices");
        EXPECT_EQ(vertices->GetNumSec(), 1);
        // The vectors compare element by element, so the extracted vertices must keep the mesh's
        // order as well as its exact coordinates.
        std::vector<CPoint3f> expected(mesh->get_Pts(), mesh->get_Pts() + mesh->GetNumPts());
        EXPECT_EQ(tf::SetPoints(vertices), expected);
        EXPECT_EQ(tf::Digest(vertices), tf::refs::kExtractPointSet);
    }
}

} // namespace triangulation_error_extract_facts
