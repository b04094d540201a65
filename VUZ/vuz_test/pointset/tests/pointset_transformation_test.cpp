// The point-set transformation test: the facts behind its 21 digests, and the row's named copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/pointset/PointSet_References.h"
#include "VUZ/vuz_test/tests/test_rows.h"
#include "VUZ/vuz_test/tests/transformation_facts.h"

namespace pointset_transformation {
namespace {

using VUZ::CPointSet;

// Builds an empty set with a null list header; the unique_ptr is its owner.
std::unique_ptr<CPointSet> WorkingPoints()
{
    return std::unique_ptr<CPointSet>(new CPointSet(static_cast<VUZ::CParallelLinkListHeader<CPointSet>*>(nullptr)));
}

// The adapter through which the shared transformation check handles point sets: it is passed as a
// template argument and supplies the points, a copy and a digest.
struct PointSetKind {
    using Entity = CPointSet;
    // Flattens the sections in order, so in the 50 by 50 grid point 13 of section 7 lands at 7 *
    // 50 + 13 = 363.
    static std::vector<VUZ::CPoint3f> Points(const CPointSet& p)
    {
        std::vector<VUZ::CPoint3f> points;
        for (int s = 0; s < p.GetNumSec(); ++s)
            for (int i = 0; i < p.GetSection(s).GetNumPts(); ++i)
                points.push_back(p.GetSection(s).get_Pts(i));
        return points;
    }
    static std::unique_ptr<CPointSet> CopyOf(const CPointSet& p)
    {
        auto copy = WorkingPoints();
        copy->Copy(p);
        return copy;
    }
    static std::string Digest(const CPointSet& p) { return p.Debug.GetCRC().ToString().GetString(); }
};

} // namespace
} // namespace pointset_transformation

TEST(PointSetTransformation, CopiesAreTheGridMovedByTheirMatrix)
{
    using namespace pointset_transformation;
    auto grid = WorkingPoints();
    CTestingSupport::Pts_CreateGrid(grid.get(), 50, 50, 0.05f, 0.05f, false);
    // These sizes are asserted first because section 7 and point 13 are read next.
    ASSERT_EQ(grid->GetNumSec(), 50);
    ASSERT_EQ(grid->GetNumPts(), 2500);
    // The section index runs along y and the point index along x, so this point is (0.65, 0.35,
    // 0).
    EXPECT_EQ(grid->GetSection(7).get_Pts(13), VUZ::CPoint3f(13 * 0.05f, 7 * 0.05f, 0.0f));
    transformation_facts::ExpectTransformedCopies<PointSetKind>(*grid, vuz_refs::pointset::kTransformations);
}

TEST(PointSetTransformation, RowLeavesTwentyOneNamedCopies)
{
    vuz_test::ExpectTransformationRow<VUZ::CPointSet>("CPointSet", "CPointSet_tests", "OriginalPointSet",
                                                      "TransformedPointSet");
}
