// The facts behind the point-set segmentation tests: every split hands each input point to the
// side its rule names, and the list segmentations give the pieces the tests read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_segmentation_facts {
namespace {

using namespace pointset_facts;

using VUZ::CPoint3f;
using VUZ::CPointSet;

// a and b together hold exactly the points of all, each once.
void ExpectPartition(const std::vector<CPoint3f>& all, const std::vector<CPoint3f>& a, const std::vector<CPoint3f>& b)
{
    // Comparing sizes alone would accept a point lost from one side and doubled on the other, so
    // the sorted lists are compared as well. With all = {A, B}, the sides {A} and {A} have the
    // right total but fail at the list comparison.
    EXPECT_EQ(a.size() + b.size(), all.size());
    // The tuple gives std::sort an order by x, then y, then z.
    auto key = [](const CPoint3f& p) { return std::make_tuple(p.x, p.y, p.z); };
    std::vector<std::tuple<float, float, float>> want, got;
    for (const CPoint3f& p : all)
        want.push_back(key(p));
    for (const CPoint3f& p : a)
        got.push_back(key(p));
    for (const CPoint3f& p : b)
        got.push_back(key(p));
    // A split may hand out points in another order than the input, so both lists are sorted first;
    // duplicates stay in and must occur equally often in both.
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_TRUE(want == got);
}

} // namespace

// Every block rebuilds the rule from its own numbers and checks the points against it before
// comparing digests, so a wrong split shows as a broken rule and not only as a changed digest. A
// failed ASSERT leaves the whole test, including the blocks after it.
TEST(PointSetSegmentationFacts, SplitsHandEveryPointToTheSideOfItsRule)
{
    Session s;
    {
        MemberRun run(s, "ByPlaneInZ_000");
        const auto sets = run.All<CPointSet>();
        // The sets are read by position: the input first, then the points above, then those below.
        ASSERT_EQ(sets.size(), 3u);
        EXPECT_TRUE(run.All<VUZ::CTriangulation>().empty());
        std::unique_ptr<VUZ::CTriangulation> cyl(
            new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr)));
        // The run leaves no triangulation, so the cylinder is rebuilt here with the test's
        // numbers. The plane lies at the height of its centre of mass, which is computed and not
        // assumed to be 0.
        cyl->Create.Cylinder(CPoint3f(0.2f, 1.1f, 2.3f), CPoint3f(1.2f, 3.1f, -2.3f), 5.0f, 0.15f);
        const float z = cyl->Extract.CentreOfMass().z;
        const auto all = Points(sets[0]), above = Points(sets[1]), below = Points(sets[2]);
        ExpectPartition(all, above, below);
        // A point exactly on the plane belongs to the upper side, hence >= here and a strict < for
        // the lower side.
        for (const CPoint3f& p : above)
            EXPECT_GE(p.z, z);
        for (const CPoint3f& p : below)
            EXPECT_LT(p.z, z);
        EXPECT_EQ(Digest(sets[1]), refs::kByPlaneInZ_Above);
        EXPECT_EQ(Digest(sets[2]), refs::kByPlaneInZ_Below);
    }
    {
        MemberRun run(s, "SegmentClipping_000");
        const auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 2u);
        // This run leaves only the two halves, so the sphere they were cut from is built again for
        // the partition check.
        auto sphere = WorkingSet();
        sphere->Create.Sphere(CPoint3f(), 0.2f, 5.0f);
        const auto above = Points(sets[0]), below = Points(sets[1]);
        ExpectPartition(Points(sphere.get()), above, below);
        // The plane passes through (1, 1, 1). The normal is slightly short of unit length, which
        // does not matter because only the sign of the product is read. For p = (2, 0.5, 0) it is
        // 0.707 - 0.3535 = 0.3535, so p belongs above.
        const CPoint3f n(0.707f, 0.707f, 0);
        for (const CPoint3f& p : above)
            EXPECT_GE(Dot(Minus(p, CPoint3f(1, 1, 1)), n), 0.0);
        for (const CPoint3f& p : below)
            EXPECT_LT(Dot(Minus(p, CPoint3f(1, 1, 1)), n), 0.0);
        EXPECT_EQ(Digest(sets[0]), refs::kSegmentClipping_Above);
        EXPECT_EQ(Digest(sets[1]), refs::kSegmentClipping_Below);
    }
    {
        MemberRun run(s, "SegmentErrorValue_000"); // writes no failure line
        CPointSet* original = run.Need<CPointSet>("OriginalPointSet");
        CPointSet* above = run.Need<CPointSet>("PointsAboveErrorValue");
        CPointSet* below = run.Need<CPointSet>("PointsBelowErrorValue");
        EXPECT_FALSE(vuz_test::HeldByCreator(run.Named<VUZ::CVector>("ErrorPlaneNormal")));
        ExpectPartition(Points(original), Points(above), Points(below));
        // (x + y) * r is the distance from the origin along the unit direction of (1, 1, 0), and
        // the split is at 1. The point (1, 0.5, 0) gives about 1.06 and goes above. Within 1e-5 of
        // the limit either side is accepted here; the digests settle those points.
        const double r = 1.0 / std::sqrt(2.0);
        for (const CPoint3f& p : Points(above))
            EXPECT_GE((p.x + p.y) * r, 1.0 - 1e-5);
        for (const CPoint3f& p : Points(below))
            EXPECT_LT((p.x + p.y) * r, 1.0 + 1e-5);
        EXPECT_EQ(Digest(above), refs::kPointsAboveErrorValue);
        EXPECT_EQ(Digest(below), refs::kPointsBelowErrorValue);
    }
    {
        MemberRun run(s, "SegmentByVectors_000");
        EXPECT_TRUE(run.Debugged("Vector passes through PointSet."));
        // The trailing space is part of the name used for the lookup.
        CPointSet* notBelow = run.Need<CPointSet>("Points Not Below ");
        CPointSet* belowAll = run.Need<CPointSet>("Points Below All Planes");
        EXPECT_EQ(run.All<VUZ::CVector>().size(), 3u);
        const CPoint3f origins[] = {CPoint3f(0, 0, 0), CPoint3f(0.5f, 0.5f, 0.5f), CPoint3f(-0.5f, -0.2f, 0)};
        const CPoint3f normals[] = {CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), CPoint3f(-1, -1, 0)};
        // A point counts as below only when it is strictly behind all three planes. (-0.2, 0, 0)
        // gives -0.2, -0.5 and -0.5, so it is below; (-1, 0, 0) gives -1, -0.5 and +0.3, so the
        // third plane rejects it.
        auto below = [&](const CPoint3f& p) {
            for (int k = 0; k < 3; ++k)
                if (Dot(Minus(p, origins[k]), normals[k]) >= 0)
                    return false;
            return true;
        };
        // The temporary cone lives until the end of this full expression, long enough for Points
        // to read it through the raw pointer.
        ExpectPartition(Points(WorkingCone().get()), Points(notBelow), Points(belowAll));
        for (const CPoint3f& p : Points(belowAll))
            EXPECT_TRUE(below(p));
        for (const CPoint3f& p : Points(notBelow))
            EXPECT_FALSE(below(p));
        EXPECT_EQ(Digest(notBelow), refs::kPointsNotBelow);
        EXPECT_EQ(Digest(belowAll), refs::kPointsBelowAllPlanes);
    }
}

TEST(PointSetSegmentationFacts, ListSegmentationsGiveThePiecesTheTestsRead)
{
    Session s;
    {
        MemberRun run(s, "Segmentlayers_000");
        CPointSet* original = run.Need<CPointSet>("OriginalPointSet");
        std::vector<CPoint3f> joined;
        const auto& refs3 = refs::kLayers;
        // Four layers are read but only the first three have a reference digest. The last one is
        // covered by the partition check, which needs it to hold exactly the remaining points.
        for (int i = 0; i < 4; ++i) {
            CPointSet* layer = run.Named<CPointSet>(("Layer" + std::to_string(i)).c_str());
            ASSERT_TRUE(layer) << i;
            const auto pts = Points(layer);
            joined.insert(joined.end(), pts.begin(), pts.end());
            if (i < 3) {
                EXPECT_EQ(Digest(layer), refs3[i]) << i;
            }
        }
        // The original and four layers make five, so a further, unexpected layer would fail here.
        EXPECT_EQ(run.All<CPointSet>().size(), 5u);
        ExpectPartition(Points(original), joined, {});
    }
    {
        MemberRun run(s, "SegmentScans_000");
        CPointSet* original = run.Need<CPointSet>("OriginalPointSet");
        const auto& refs3 = refs::kScans;
        for (int i = 0; i < 3; ++i) {
            CPointSet* scan = run.Named<CPointSet>(("Scan" + std::to_string(i)).c_str());
            ASSERT_TRUE(scan) << i;
            EXPECT_EQ(scan->GetNumPts(), 9);
            // Scan i must equal section i of the original, point for point and in the same order.
            EXPECT_EQ(Points(scan), SectionPoints(original, i));
            EXPECT_EQ(Digest(scan), refs3[i]) << i;
        }
    }
    {
        MemberRun run(s, "SegmentPatchFinder_000");
        CPointSet* original = run.Need<CPointSet>("OriginalPointset");
        EXPECT_EQ(original->GetNumPts(), 40);
        const auto all = Points(original);
        const auto& refs4 = refs::kPatches;
        int patches = 0;
        // rfind with position 0 can match only at the start of the name, so this counts names
        // beginning with "Patch" and passes over "OriginalPointset".
        for (CPointSet* e : run.All<CPointSet>())
            patches += std::string(e->GetName().GetString()).rfind("Patch", 0) == 0 ? 1 : 0;
        // More than four patches are allowed; only the first four are looked up and compared.
        EXPECT_GE(patches, 4);
        for (int i = 0; i < 4; ++i) {
            CPointSet* patch = run.Named<CPointSet>(("Patch" + std::to_string(i)).c_str());
            ASSERT_TRUE(patch) << i;
            EXPECT_GT(patch->GetNumPts(), 0);
            // Patches are checked only as subsets of the input, so neither overlaps nor points
            // left out of them fail here.
            for (const CPoint3f& p : Points(patch))
                EXPECT_TRUE(Contains(all, p)) << i;
            EXPECT_EQ(Digest(patch), refs4[i]) << i;
        }
    }
    {
        MemberRun run(s, "SegmentOctants_000");
        const auto octants = run.All<CPointSet>();
        ASSERT_EQ(octants.size(), 8u);
        // The colours are indexed by the octants' order in the run. From index 4 on they do not
        // continue the counting pattern of the first four, so keep this order when editing.
        const CPoint3f colours[8] = {CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), CPoint3f(0, 1, 0), CPoint3f(0, 1, 1),
                                     CPoint3f(1, 1, 1), CPoint3f(1, 1, 0), CPoint3f(1, 0, 1), CPoint3f(1, 0, 0)};
        const auto& refs8 = refs::kOctants;
        std::vector<CPoint3f> joined;
        for (int i = 0; i < 8; ++i) {
            for (int k = 0; k < octants[i]->GetNumSec(); ++k) {
                const VUZ::CPointSet_Section& sec = octants[i]->GetSection(k);
                for (int j = 0; j < sec.GetNumPts(); ++j)
                    EXPECT_EQ(sec.get_Col(j), colours[i]) << i;
            }
            const auto pts = Points(octants[i]);
            joined.insert(joined.end(), pts.begin(), pts.end());
            EXPECT_EQ(Digest(octants[i]), refs8[i]) << i;
        }
        ExpectPartition(Points(WorkingCone().get()), joined, {});
    }
    {
        MemberRun run(s, "SegmentMultipleScansOnAverageDist_000");
        const auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 1u);
        auto grid = WorkingSet();
        CTestingSupport::Pts_CreateGrid(grid.get(), 25, 10, 0.05f, 0.05f, false);
        // This compares the order of the points too; the split into several sections is checked
        // separately below.
        EXPECT_EQ(Points(sets[0]), Points(grid.get()));
        EXPECT_GT(sets[0]->GetNumSec(), 1);
        EXPECT_EQ(Digest(sets[0]), refs::kSegmentMultipleScansOnAverageDist_000);
    }
}

} // namespace pointset_segmentation_facts
