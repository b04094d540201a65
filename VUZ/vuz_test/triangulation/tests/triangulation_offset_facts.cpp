// The facts behind the vertex-subset, offset, projection, registration and removal tests: where
// the moved points lie against the suite's own shapes, which triangles a removal keeps, that the
// registered mesh comes closer to its target; each case ends with the test's digests.
#include <map>
#include <queue>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_shape_facts.h"

namespace triangulation_offset_facts {
namespace {

namespace tf = triangulation_facts;

using namespace triangulation_shape_facts;
using tf::CPointSet;

// The standard hemisphere of radius 4 as the tests build it, outside the model.
std::unique_ptr<CTriangulation> Hemisphere()
{
    auto t = tf::Working();
    CTestingSupport::Tris_CreateHemisphere(t.get(), 4.0);
    return t;
}

// The number of edge steps from point a to every point of the mesh.
std::vector<int> Rings(const CTriangulation& m, int a)
{
    std::vector<std::vector<int>> next(m.GetNumPts());
    for (const auto& s : tf::Sides(m)) {
        next[s.first].push_back(s.second);
        next[s.second].push_back(s.first);
    }
    std::vector<int> steps(m.GetNumPts(), -1);
    std::queue<int> q;
    q.push(a);
    steps[a] = 0;
    while (!q.empty()) {
        const int i = q.front();
        q.pop();
        for (int n : next[i])
            if (steps[n] < 0) {
                steps[n] = steps[i] + 1;
                q.push(n);
            }
    }
    return steps;
}

// Each point of the copy is the original's point moved as given.
template <class F>
void ExpectMovedPoints(const CTriangulation& original, const CTriangulation& moved, double tol, F expected)
{
    ASSERT_EQ(moved.GetNumPts(), original.GetNumPts());
    ASSERT_EQ(moved.GetNumTris(), original.GetNumTris());
    for (int i = 0; i < original.GetNumPts(); ++i) {
        const CPoint3f e = expected(original.get_Pts(i));
        EXPECT_LT(tf::Dist(moved.get_Pts(i), e), tol) << i;
    }
}

CPoint3f Lowered(CPoint3f p) { return CPoint3f(p.x, p.y, p.z - 4.0f); }

// Away from the z axis by the depth, the depth a tenth: the projection out as described.
CPoint3f Out(CPoint3f p)
{
    if (p.z >= 0.0f)
        return p;
    const double r = std::hypot(double(p.x), double(p.y));
    const double f = r > 0.0 ? (r - p.z) / r : 1.0;
    return CPoint3f(float(p.x * f), float(p.y * f), float(p.z * 0.1));
}

} // namespace

TEST(TriangulationOffsets, VertexSubsetsAreMeshPointsFartherApartThanTheirIgnoreDepth)
{
    tf::SessionRun run("ExtractPointSubSet_000");
    auto* original = run.Sound("OriginalTriangulation");
    const auto hemisphere = Hemisphere();
    EXPECT_EQ(tf::Digest(original), tf::Digest(hemisphere.get()));
    std::map<std::array<float, 3>, int> index;
    for (int i = 0; i < original->GetNumPts(); ++i) {
        const VUZ::CPoint3f p = original->get_Pts(i);
        index[{p.x, p.y, p.z}] = i;
    }
    size_t sizes[2] = {0, 0};
    const int depths[] = {1, 3};
    const char* names[] = {"VertexSubset1", "VertexSubset2"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(names[k]);
        auto* subset = run.Need<tf::CPointSet>(names[k]);
        std::vector<int> chosen;
        for (const VUZ::CPoint3f& p : Points(*subset)) {
            const auto it = index.find({p.x, p.y, p.z});
            ASSERT_NE(it, index.end()) << p.x << " " << p.y << " " << p.z;
            chosen.push_back(it->second);
        }
        ASSERT_FALSE(chosen.empty());
        sizes[k] = chosen.size();
        EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), chosen.size());
        // No chosen vertex lies within the ignored rings of another.
        for (int a : chosen) {
            const auto steps = Rings(*original, a);
            for (int b : chosen)
                if (b != a) {
                    EXPECT_GT(steps[b], depths[k]) << a << " " << b;
                }
        }
        testing::Test::RecordProperty(std::string(names[k]) + "_points", int(chosen.size()));
    }
    EXPECT_LT(sizes[1], sizes[0]);
    EXPECT_EQ(tf::Digest(run.Named<tf::CPointSet>("VertexSubset1")), tf::refs::kVertexSubset1);
    EXPECT_EQ(tf::Digest(run.Named<tf::CPointSet>("VertexSubset2")), tf::refs::kVertexSubset2);
}

TEST(TriangulationOffsets, OffsetSpherePointsLieSevenFromTheCentre)
{
    tf::SessionRun run("Offset_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalSphere");
    auto* offset = run.Sound("OffsetSphere");
    EXPECT_EQ(tf::Digest(original), tf::refs::kSphere5);
    ASSERT_EQ(offset->GetNumPts(), original->GetNumPts());
    EXPECT_EQ(tf::Sides(*offset), tf::Sides(*original));
    for (int i = 0; i < offset->GetNumPts(); ++i)
        EXPECT_NEAR(tf::Norm(offset->get_Pts(i)), 7.0, 1e-2) << i;
    EXPECT_EQ(tf::Digest(offset), tf::refs::kOffset);
}

TEST(TriangulationOffsets, PointsFacingTheMovedSetStopHalfAUnitFromItTheOthersStay)
{
    tf::SessionRun run("ProjectAndOffset_000");
    auto* sphere = run.Need<tf::CTriangulation>("Sphere");
    auto* points = run.Need<tf::CPointSet>("PntsToOffsetWith");
    auto* partial = run.Sound("PartiallyOffsetted");
    EXPECT_EQ(tf::Digest(sphere), tf::refs::kSphere5);
    ASSERT_EQ(points->GetNumPts(), sphere->GetNumPts());
    for (int i = 0; i < sphere->GetNumPts(); ++i) {
        const VUZ::CPoint3f p = sphere->get_Pts(i), q = points->get_Pts(i);
        EXPECT_EQ(q, VUZ::CPoint3f(p.x, p.y + 5.0f, p.z)) << i;
    }
    ASSERT_EQ(partial->GetNumPts(), sphere->GetNumPts());
    const auto cloud = Points(*points);
    int moved = 0;
    for (int i = 0; i < partial->GetNumPts(); ++i) {
        const VUZ::CPoint3f p = partial->get_Pts(i);
        if (p == sphere->get_Pts(i))
            continue;
        ++moved;
        // Moved along the radius (the sphere's normal) onto the half-unit shell of the set.
        const VUZ::CPoint3f o = sphere->get_Pts(i);
        const double along = (double(p.x) * o.x + double(p.y) * o.y + double(p.z) * o.z) / (tf::Norm(p) * tf::Norm(o));
        EXPECT_GT(along, 1.0 - 1e-4) << i;
        // Where the ball met a point of the set: one of them lies half a unit off. (The search
        // walks only the boxes along the normal, so a nearer point elsewhere may be missed.)
        double contact = 1e9;
        for (const VUZ::CPoint3f& c : cloud)
            contact = std::min(contact, std::abs(tf::Dist(p, c) - 0.5));
        EXPECT_LT(contact, 1e-4) << i;
    }
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, partial->GetNumPts());
    testing::Test::RecordProperty("moved_points", moved);
    EXPECT_EQ(tf::Digest(partial), tf::refs::kProjectAndOffset);
}

TEST(TriangulationOffsets, ProjectionsOutAndBackFollowTheDepthBelowTheBase)
{
    const auto hemisphere = Hemisphere();
    {
        SCOPED_TRACE("ProjectOut_000");
        tf::SessionRun run("ProjectOut_000");
        auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
        auto* projected = run.Sound("ProjectedTriangulation");
        ExpectMovedPoints(*hemisphere, *original, 1e-6, Lowered);
        ExpectMovedPoints(*hemisphere, *projected, 1e-4, [](VUZ::CPoint3f p) { return Out(Lowered(p)); });
        EXPECT_EQ(tf::Digest(projected), tf::refs::kProjectOut);
    }
    {
        SCOPED_TRACE("ProjectBack_000");
        tf::SessionRun run("ProjectBack_000");
        auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
        auto* back = run.Sound("ReProjectedTriangulation");
        // The original stays projected out; its copy comes back to the moved hemisphere.
        ExpectMovedPoints(*hemisphere, *original, 1e-4, [](VUZ::CPoint3f p) { return Out(Lowered(p)); });
        ExpectMovedPoints(*hemisphere, *back, 1e-4, Lowered);
        EXPECT_EQ(tf::Digest(back), tf::refs::kProjectBack);
    }
}

TEST(TriangulationOffsets, EdgePointsGoOntoThePlaneYMinusOneAndTheRestStay)
{
    tf::SessionRun run("ProjectEdgePointsToPlane_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* projected = run.Sound("ProjectedTriangulation");
    const auto hemisphere = Hemisphere();
    EXPECT_EQ(tf::Digest(original), tf::Digest(hemisphere.get()));
    ASSERT_EQ(projected->GetNumPts(), original->GetNumPts());
    std::set<int> edge;
    const auto sides = tf::Sides(*original);
    for (const auto& side : sides)
        if (sides.count(side) == 1) {
            edge.insert(side.first);
            edge.insert(side.second);
        }
    ASSERT_FALSE(edge.empty());
    for (int i = 0; i < original->GetNumPts(); ++i) {
        const VUZ::CPoint3f o = original->get_Pts(i), p = projected->get_Pts(i);
        if (edge.count(i)) {
            EXPECT_NEAR(p.y, -1.0, 1e-5) << i;
            EXPECT_EQ(p.x, o.x) << i;
            EXPECT_EQ(p.z, o.z) << i;
        } else {
            EXPECT_EQ(p, o) << i;
        }
    }
    EXPECT_EQ(tf::Digest(projected), tf::refs::kProjectEdgePointsToPlane);
}

TEST(TriangulationOffsets, CylinderPointsInsideTheSphereArePulledOntoItBesideTheUntouchedNamesake)
{
    tf::SessionRun run("ProjectToTriangulation_000");
    // Two triangulations named "OriginalCylinder": the cylinder, then its limited copy.
    std::vector<tf::CTriangulation*> cylinders;
    for (auto* t : run.All<tf::CTriangulation>())
        if (std::string(t->GetName().GetString()) == "OriginalCylinder")
            cylinders.push_back(t);
    ASSERT_EQ(cylinders.size(), 2u);
    EXPECT_EQ(run.All<VUZ::CVector>().size(), 0u);
    auto* sphere = run.Sound("Sphere");
    tf::CTriangulation* cylinder = cylinders[0];
    tf::CTriangulation* limited = cylinders[1];
    tf::ExpectSound(cylinder);
    tf::ExpectSound(limited);
    // The sphere's triangles face outwards, so its back side is its inside.
    double volume = 0.0;
    for (int t = 0; t < sphere->GetNumTris(); ++t) {
        const auto c = tf::CornerPoints(*sphere, t);
        volume += (double(c[0].x) * (double(c[1].y) * c[2].z - double(c[1].z) * c[2].y) -
                   double(c[0].y) * (double(c[1].x) * c[2].z - double(c[1].z) * c[2].x) +
                   double(c[0].z) * (double(c[1].x) * c[2].y - double(c[1].y) * c[2].x)) /
                  6.0;
    }
    EXPECT_GT(volume, 0.0);
    ASSERT_EQ(limited->GetNumPts(), cylinder->GetNumPts());
    int pulled = 0;
    for (int i = 0; i < cylinder->GetNumPts(); ++i) {
        const VUZ::CPoint3f c = cylinder->get_Pts(i), l = limited->get_Pts(i);
        // The cylinder about the z axis from -7 to 7, radius 3 on its side.
        EXPECT_LE(std::abs(c.z), 7.0 + 1e-4) << i;
        EXPECT_LE(std::hypot(c.x, c.y), 3.0 + 1e-4) << i;
        EXPECT_LE(tf::Norm(l), std::max(5.0, tf::Norm(c)) + 1e-4) << i;
        if (tf::Norm(c) > 5.0 + 1e-4) {
            EXPECT_EQ(l, c) << i; // in front of the limit: never moved
        } else if (tf::Norm(c) < 4.9) {
            EXPECT_LT(MeshDistance(l, *sphere), 1e-4) << i;
            ++pulled;
        }
    }
    EXPECT_GT(pulled, 0);
    testing::Test::RecordProperty("pulled_points", pulled);
    EXPECT_EQ(tf::Digest(limited), tf::refs::kProjectToTriangulation);
}

TEST(TriangulationOffsets, RegisteredMeshComesCloserToItsMovedCopy)
{
    tf::SessionRun run("RegisterToTriangulation_000");
    auto* before = run.Need<tf::CTriangulation>("BeforeRegistration");
    auto* target = run.Need<tf::CTriangulation>("ToRegisterTo");
    auto* after = run.Need<tf::CTriangulation>("AfterRegistration");
    EXPECT_EQ(run.All<tf::CPointSet>().size(), 0u);
    EXPECT_EQ(run.All<VUZ::CNURBS_Surface>().size(), 0u);
    for (auto* t : {before, target, after}) {
        tf::ExpectSound(t);
        EXPECT_EQ(t->GetNumPts(), 100);
        EXPECT_EQ(tf::Sides(*t), tf::Sides(*before));
    }
    const double gapBefore = MeanMeshDistance(*before, *target);
    const double gapAfter = MeanMeshDistance(*after, *target);
    testing::Test::RecordProperty("mean_distance_before", std::to_string(gapBefore));
    testing::Test::RecordProperty("mean_distance_after", std::to_string(gapAfter));
    EXPECT_LT(gapAfter, gapBefore);
    // A rigid move: the sides keep their lengths.
    for (const auto& side : tf::Sides(*before))
        EXPECT_NEAR(tf::Dist(after->get_Pts(side.first), after->get_Pts(side.second)),
                    tf::Dist(before->get_Pts(side.first), before->get_Pts(side.second)), 1e-4);
    EXPECT_EQ(tf::Digest(after), tf::refs::kRegisterAfter);
    EXPECT_EQ(tf::Digest(target), tf::refs::kRegisterTarget);
    EXPECT_EQ(tf::Digest(before), tf::refs::kRegisterBefore);
}

TEST(TriangulationOffsets, RemovalKeepsExactlyTheTrianglesWithoutASideOverTwo)
{
    tf::SessionRun run("RemoveLargeTris_000");
    auto* original = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* removed = run.Sound("LargeTrianglesRemoved");
    std::multiset<tf::sTriKey> small;
    for (int t = 0; t < original->GetNumTris(); ++t)
        if (LongestSide(*original, t) <= 2.0)
            small.insert(tf::Key(tf::CornerPoints(*original, t)));
    ASSERT_LT(small.size(), size_t(original->GetNumTris()));
    EXPECT_EQ(tf::Keys(*removed), small);
    for (int t = 0; t < removed->GetNumTris(); ++t)
        EXPECT_LE(LongestSide(*removed, t), 2.0) << t;
    EXPECT_EQ(tf::Digest(removed), tf::refs::kRemoveLargeTris);
}

TEST(TriangulationOffsets, MarkedUnionOfTheSpheresLiesTwelveToTheLeftOfItsRemovedCopy)
{
    tf::SessionRun run("RemoveReentrant_000");
    auto* stitched = run.Sound("Triangulation");
    const auto all = run.All<tf::CTriangulation>();
    ASSERT_EQ(all.size(), 2u);
    tf::CTriangulation* copy = all[0] == stitched ? all[1] : all[0];
    EXPECT_EQ(std::string(copy->GetName().GetString()).rfind("Triangulation-", 0), 0u) << copy->GetName().GetString();
    EXPECT_EQ(tf::OpenSides(*stitched), 0);
    EXPECT_NE(stitched->get_Ptx(), nullptr);
    // The union of the spheres about (0, 0, 0) and (0, 0, 3), moved by -12 along x.
    const sBox box = Box(*stitched);
    const double lo[] = {-17, -5, -5}, hi[] = {-7, 5, 8};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(box.lo[k], lo[k], 0.1) << k;
        EXPECT_NEAR(box.hi[k], hi[k], 0.1) << k;
    }
    for (int i = 0; i < stitched->GetNumPts(); ++i) {
        const VUZ::CPoint3f p = stitched->get_Pts(i);
        const VUZ::CPoint3f back(p.x + 12.0f, p.y, p.z);
        EXPECT_GT(std::max(tf::Norm(back), tf::Dist(back, VUZ::CPoint3f(0, 0, 3))), 5.0 - 0.5) << i;
    }
    tf::ExpectSound(copy);
    EXPECT_EQ(copy->GetNumTris(), stitched->GetNumTris());
    EXPECT_EQ(tf::Digest(stitched), tf::refs::kRemoveReentrant);
}

} // namespace triangulation_offset_facts
