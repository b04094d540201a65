// The facts behind the normal and proximity tests: the cone offset along unit normals, the closest
// triangle against the suite's own search, the two-point normal sections of the box, the smoothed
// copies of the grid against the unsmoothed grid at their offsets, and the unified sphere against
// the untouched one.
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_normal_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CTriangulation;
using VUZ::CPoint3f;

// Whether point i of m lies at point i of the source moved by (dx, dy, 0).
bool AtOffset(const CTriangulation& m, const CTriangulation& source, int i, double dx, double dy)
{
    const CPoint3f a = m.get_Pts(i), b = source.get_Pts(i);
    return std::abs(a.x - (b.x + dx)) < 1e-4 && std::abs(a.y - (b.y + dy)) < 1e-4 && a.z == b.z;
}

// The type-1 block of the smoothing test: rows of 61 triangles from 4000 + 199 m.
std::set<int> TypeOneBlock()
{
    std::set<int> block;
    for (int m = 0; m < 60; ++m)
        for (int i = 4000 + 199 * m; i <= 4060 + 199 * m; ++i)
            block.insert(i);
    return block;
}

} // namespace

TEST(TriangulationNormals, TheOffsetConeLiesThreeFromTheConeAlongUnitNormals)
{
    tf::SessionRun run("CalcSmoothNormals_000");
    auto* cone = run.Sound("OriginalCone");
    auto* offset = run.Need<tf::CTriangulation>("OffsetCone");
    ASSERT_EQ(offset->GetNumPts(), cone->GetNumPts());
    ASSERT_EQ(offset->GetNumTris(), cone->GetNumTris());
    ASSERT_NE(offset->get_Ptx(), nullptr);
    for (int i = 0; i < cone->GetNumPts(); ++i) {
        const VUZ::CPoint3f a = cone->get_Pts(i), b = offset->get_Pts(i), n = offset->get_Ptx(i).p1;
        EXPECT_NEAR(tf::Dist(a, b), 3.0, 1e-5) << i;
        EXPECT_NEAR(tf::Norm(n), 1.0, 1e-5) << i;
        EXPECT_NEAR(double(b.x) - a.x, 3.0 * n.x, 1e-5) << i;
        EXPECT_NEAR(double(b.y) - a.y, 3.0 * n.y, 1e-5) << i;
        EXPECT_NEAR(double(b.z) - a.z, 3.0 * n.z, 1e-5) << i;
    }
    for (int t = 0; t < cone->GetNumTris(); ++t)
        ASSERT_EQ(tf::Corners(*offset, t), tf::Corners(*cone, t)) << t;
    EXPECT_EQ(tf::Digest(offset), tf::refs::kCalcSmoothNormals);
}

TEST(TriangulationNormals, TheTypedTriangleIsTheOneNearestTheLineAndSplitsOffAlone)
{
    tf::SessionRun run("FindClosestTriToVector_000");
    auto* sphere = run.Need<tf::CTriangulation>("OriginalSphere");
    auto* rest = run.Need<tf::CTriangulation>("RestOfSphere");
    auto* closest = run.Need<tf::CTriangulation>("ClosestTriangle");
    run.Need<VUZ::CVector>("Vector");
    EXPECT_EQ(run.All<tf::CTriangulation>().size(), 3u);
    // The suite's search: the distance of each centre from the line x = 3, z = 0.
    std::vector<double> dist;
    for (int t = 0; t < sphere->GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(*sphere, t);
        const double x = (double(c[0].x) + c[1].x + c[2].x) / 3, z = (double(c[0].z) + c[1].z + c[2].z) / 3;
        dist.push_back(std::hypot(x - 3.0, z));
    }
    const double nearest = *std::min_element(dist.begin(), dist.end());
    int typed = -1;
    for (int t = 0; t < sphere->GetNumTris(); ++t)
        if (sphere->get_Tris(t).get_type() == 2) {
            EXPECT_EQ(typed, -1) << "a second type-2 triangle " << t;
            typed = t;
        }
    ASSERT_GE(typed, 0);
    // Triangles mirrored in y lie equally near; the one typed is one of the nearest.
    EXPECT_NEAR(dist[static_cast<std::size_t>(typed)], nearest, 1e-6);
    EXPECT_LT(nearest, 1.01);
    ASSERT_EQ(closest->GetNumTris(), 1);
    EXPECT_EQ(tf::Keys(*closest), std::multiset<tf::sTriKey>{tf::Key(tf::CornerPoints(*sphere, typed))});
    EXPECT_EQ(rest->GetNumTris(), sphere->GetNumTris() - 1);
    EXPECT_EQ(tf::Digest(rest), tf::refs::kFindClosestTriRest);
    EXPECT_EQ(tf::Digest(closest), tf::refs::kFindClosestTriClosest);
}

TEST(TriangulationNormals, EachGridPointHasASectionToItsMeanNormal)
{
    tf::SessionRun run("GetNormalInProximity_000");
    auto* box = run.Need<tf::CTriangulation>("");
    EXPECT_EQ(tf::OpenSides(*box), 0);
    for (int i = 0; i < box->GetNumPts(); ++i) {
        const VUZ::CPoint3f p = box->get_Pts(i);
        int onFace = 0;
        for (float c : {p.x, p.y, p.z}) {
            EXPECT_TRUE(c >= 1.0f && c <= 4.0f) << i;
            onFace += c == 1.0f || c == 4.0f;
        }
        EXPECT_GE(onFace, 1) << i;
    }
    const auto sets = run.All<VUZ::CPointSet>();
    ASSERT_EQ(sets.size(), 1u);
    const VUZ::CPointSet* normals = sets[0];
    ASSERT_EQ(normals->GetNumSec(), 216);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            for (int z = 0; z < 6; ++z) {
                const auto& section = normals->GetSection(36 * x + 6 * y + z);
                ASSERT_EQ(section.GetNumPts(), 2);
                const VUZ::CPoint3f p = section.get_Pts(0);
                EXPECT_TRUE(p == VUZ::CPoint3f(float(x), float(y), float(z))) << x << y << z;
                const double d = tf::Dist(p, section.get_Pts(1));
                EXPECT_TRUE(std::abs(d - 1.0) < 1e-5 || d == 0.0) << x << y << z << ": " << d;
            }
    EXPECT_EQ(tf::Digest(normals), tf::refs::kGetNormalInProximity);
}

TEST(TriangulationNormals, TheSmoothedCopiesMoveWhatTheirVariantMovesAndStandAtTheirOffsets)
{
    tf::SessionRun run("Smoothing_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* all = run.Need<tf::CTriangulation>("SmoothedTriangulation");
    auto* edgesKept = run.Need<tf::CTriangulation>("SmoothedAllBuEdges");
    auto* byType = run.Need<tf::CTriangulation>("SmoothedByType");
    auto grid = tf::Working();
    CTestingSupport::Tris_CreateTestObject_000(grid.get(), 100);
    const int np = grid->GetNumPts();
    for (const tf::CTriangulation* m : {original, all, edgesKept, byType}) {
        ASSERT_EQ(m->GetNumPts(), np);
        ASSERT_EQ(m->GetNumTris(), grid->GetNumTris());
        EXPECT_EQ(m->GetRenderType(), 3);
    }
    // The block: type 1 and grey, the other triangles untouched.
    const std::set<int> block = TypeOneBlock();
    EXPECT_EQ(block.size(), 60u * 61u);
    std::set<int> blockPoints;
    const VUZ::CZPK_Colour grey(0.5f, 0.5f, 0.5f);
    for (int t = 0; t < original->GetNumTris(); ++t) {
        const VUZ::CTriangle& tri = original->get_Tris(t);
        EXPECT_EQ(tri.get_type(), block.count(t) ? 1 : grid->get_Tris(t).get_type()) << t;
        EXPECT_TRUE(tri.GetTriShow().m_colour == (block.count(t) ? grey : grid->get_Tris(t).GetTriShow().m_colour))
            << t;
        if (block.count(t))
            for (int c : tf::Corners(*original, t))
                blockPoints.insert(c);
    }
    const std::set<int> open = tf::OpenPoints(*grid);
    ASSERT_FALSE(open.empty());
    int allMovedEdge = 0, byTypeMoved = 0, edgesKeptMoved = 0;
    for (int i = 0; i < np; ++i) {
        EXPECT_TRUE(AtOffset(*original, *grid, i, -100, 0)) << i;
        if (open.count(i)) {
            EXPECT_TRUE(AtOffset(*edgesKept, *grid, i, -100, -100)) << i;
            allMovedEdge += !AtOffset(*all, *grid, i, 0, 0);
        } else {
            edgesKeptMoved += !AtOffset(*edgesKept, *grid, i, -100, -100);
        }
        if (blockPoints.count(i))
            byTypeMoved += !AtOffset(*byType, *grid, i, 0, -100);
        else
            EXPECT_TRUE(AtOffset(*byType, *grid, i, 0, -100)) << i;
    }
    EXPECT_GT(allMovedEdge, 0);
    EXPECT_GT(edgesKeptMoved, 0);
    EXPECT_GT(byTypeMoved, 0);
    // Averaging keeps the smoothed grid inside the unmoved grid's extent.
    for (int i = 0; i < np; ++i) {
        const VUZ::CPoint3f p = all->get_Pts(i);
        EXPECT_TRUE(p.x >= 0.0f && p.x <= 99.0f && p.y >= 0.0f && p.y <= 99.0f) << i;
    }
    const std::string digests[] = {tf::Digest(all), tf::Digest(edgesKept), tf::Digest(byType)};
    EXPECT_NE(digests[0], digests[1]);
    EXPECT_NE(digests[1], digests[2]);
    EXPECT_NE(digests[0], digests[2]);
    EXPECT_EQ(digests[0], tf::refs::kSmoothingAll);
    EXPECT_EQ(digests[1], tf::refs::kSmoothingEdgesKept);
    EXPECT_EQ(digests[2], tf::refs::kSmoothingByType);
}

TEST(TriangulationNormals, UnifyingTheFlippedSphereGivesTheSphereBack)
{
    tf::SessionRun run("UnifyNormals_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* flipped = run.Need<tf::CTriangulation>("RandomisedNormals");
    auto* unified = run.Need<tf::CTriangulation>("UnifiedNormals");
    auto sphere = tf::Working();
    sphere->Create.Sphere(VUZ::CPoint3f(0, 0, 0), 5.0f, 5);
    // The equality first: points, corners and neighbour links of the untouched sphere.
    ASSERT_EQ(unified->GetNumPts(), sphere->GetNumPts());
    ASSERT_EQ(unified->GetNumTris(), sphere->GetNumTris());
    for (int i = 0; i < sphere->GetNumPts(); ++i)
        ASSERT_TRUE(unified->get_Pts(i) == sphere->get_Pts(i)) << i;
    const auto links = [](const tf::CTriangulation& m, int t) {
        const VUZ::CTriangle& tri = m.get_Tris(t);
        std::array<long, 3> out{};
        int k = 0;
        for (const VUZ::CTriangle* n : {tri.get_t1(), tri.get_t2(), tri.get_t3()})
            out[k++] = n ? static_cast<long>(n - m.get_Tris()) : -1;
        return out;
    };
    for (int t = 0; t < sphere->GetNumTris(); ++t) {
        ASSERT_EQ(tf::Corners(*unified, t), tf::Corners(*sphere, t)) << t;
        ASSERT_EQ(links(*unified, t), links(*sphere, t)) << t;
    }
    EXPECT_EQ(tf::Digest(unified), tf::Digest(sphere.get()));
    EXPECT_EQ(tf::Digest(sphere.get()), tf::refs::kSphere5);
    // The flipped copy is not the sphere: every odd triangle has its first and third corners
    // exchanged.
    for (int t = 0; t < sphere->GetNumTris(); ++t) {
        const auto a = tf::Corners(*flipped, t), b = tf::Corners(*sphere, t);
        ASSERT_EQ(a, (t % 2 ? std::array<int, 3>{b[2], b[1], b[0]} : b)) << t;
    }
    EXPECT_NE(tf::Digest(flipped), tf::Digest(sphere.get()));
    EXPECT_EQ(tf::Digest(original), tf::refs::kSphere5);
    EXPECT_EQ(tf::Digest(unified), tf::refs::kSphere5);
}

} // namespace triangulation_normal_facts
