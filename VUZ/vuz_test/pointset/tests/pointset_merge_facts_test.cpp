// The facts behind the point-set merge and scan tests: appended grids, merged sections, the mesh
// between scans and one curve per scan.
#include <gtest/gtest.h>

#include <vector>

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/tests/pointset_facts.h"

namespace pointset_merge_facts {
namespace {

using namespace pointset_facts;

// The caller owns the new set. The merge test builds its expected values with this helper, so the
// spacings and the swap flag given here have to match those of the rows it checks, because the
// points are compared exactly.
std::unique_ptr<VUZ::CPointSet> Grid(int n, int sections, float dx, float dy, bool swap)
{
    auto g = pointset_facts::WorkingSet();
    CTestingSupport::Pts_CreateGrid(g.get(), n, sections, dx, dy, swap);
    return g;
}

} // namespace

TEST(PointSetMergeFacts, BothMergesAppendTheSecondGridsSections)
{
    Session s;
    const auto first = Grid(5, 5, 0.1f, 0.1f, true), second = Grid(5, 5, 0.1f, 0.1f, false);
    std::string digests[2];
    int k = 0;
    // Both members must end in the same ten sections: 0 to 4 from the first grid, 5 to 9 from the
    // second. With sec = 2, section 2 is held against the first grid's section 2 and section 7
    // against the second grid's section 2.
    for (const char* member : {"Merge_000", "Merge_001"}) {
        MemberRun run(s, member);
        auto sets = run.All<CPointSet>();
        ASSERT_EQ(sets.size(), 1u) << member;
        // This has to stop the test on a wrong count, since the loop below reads sections up to 9.
        ASSERT_EQ(sets[0]->GetNumSec(), 10) << member;
        for (int sec = 0; sec < 5; ++sec) {
            EXPECT_EQ(SectionPoints(sets[0], sec), SectionPoints(first.get(), sec)) << member;
            EXPECT_EQ(SectionPoints(sets[0], sec + 5), SectionPoints(second.get(), sec)) << member;
        }
        digests[k++] = Digest(sets[0]);
    }
    // Once the two digests agree, a single reference stands for both members.
    EXPECT_EQ(digests[0], digests[1]);
    EXPECT_EQ(digests[0], refs::kMerge);

    MemberRun run(s, "MergeSections_000");
    CPointSet* merged = run.Need<CPointSet>("MergedPointset");
    CPointSet* original = run.Need<CPointSet>("OriginalPointset");
    const auto grid = Grid(50, 50, 0.05f, 0.05f, false);
    ASSERT_EQ(merged->GetNumSec(), 1);
    EXPECT_EQ(merged->GetNumPts(), 2500);
    EXPECT_EQ(Points(merged), Points(grid.get()));
    // The original is shifted by -3 in x and the merged set is not, so both are compared with the
    // same rebuilt grid. The subtraction runs in double and is rounded to float once, which lets
    // the test ask for exact equality: x = 0 must become -3.
    const auto moved = Points(original);
    const auto pts = Points(grid.get());
    ASSERT_EQ(moved.size(), pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i)
        EXPECT_EQ(moved[i], CPoint3f(float(pts[i].x - 3.0), pts[i].y, pts[i].z)) << i;
    EXPECT_EQ(Digest(merged), refs::kMergeSections_000);
}

TEST(PointSetMergeFacts, ScansMakeAMeshAndThreeCurves)
{
    Session s;
    {
        MemberRun run(s, "TriangulateOrderedScans_000");
        auto meshes = run.All<VUZ::CTriangulation>();
        ASSERT_EQ(meshes.size(), 1u);
        ASSERT_EQ(run.All<CPointSet>().size(), 1u);
        // Two triangles a cell between consecutive sections of nine points.
        EXPECT_EQ(meshes[0]->GetNumTris(), 2 * 8 * 4);
        EXPECT_EQ(Digest(meshes[0]), refs::kTriangulateOrderedScans_000);
    }
    MemberRun run(s, "InterpolateScan_000");
    auto points = run.All<CPointSet>();
    ASSERT_EQ(points.size(), 1u);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves(0);
    // The scans are interpolated again here into a local list, so the checks below apply to curves
    // made from the points the run left.
    VUZ::CNURBS_Curve_Create::InterpolateScans(*points[0], &curves, 3, 0);
    ASSERT_EQ(curves.Count(), 3);
    // One curve a section, so the index i serves the curve, its scan and its reference alike.
    ASSERT_EQ(points[0]->GetNumSec(), 3);
    const auto& expected = refs::kInterpolateScans;
    for (int i = 0; i < 3; ++i) {
        VUZ::CNURBS_Curve* c = curves.GetAt(i);
        EXPECT_EQ(c->GetDegree(), 3);
        // The curve runs through its scan's points.
        const auto scan = SectionPoints(points[0], i);
        // Only the two ends are measured, within 1e-4 because they are evaluated from the curve;
        // the digest covers the rest of it.
        EXPECT_LE(Dist(c->Extract.StartPoint(), scan.front()), 1e-4) << i;
        EXPECT_LE(Dist(c->Extract.EndPoint(), scan.back()), 1e-4) << i;
        EXPECT_EQ(Digest(c), expected[i]) << i;
    }
}

} // namespace pointset_merge_facts
