// The facts behind the walker-against-index test: what the row leaves in the model, ending with
// the digest of the cell centres against the constant the test holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

namespace {

using VUZ::CPoint3f;

// Runs one harness row and then judges it only by what it left in the model. The helper walks the
// list of point sets, takes the first whose name matches exactly, copies its points in stored
// order and, on request, the text of its digest. A missing name adds a test failure and yields an
// empty vector, so the size checks that follow fail too.
std::vector<CPoint3f> SearchFactsPoints(const char* name, std::string* digest = nullptr)
{
    VUZ::CEntityListAll<VUZ::CPointSet> all;
    for (int e = 0; e < all.Size(); ++e) {
        VUZ::CPointSet* p = all[e];
        if (std::string(p->GetName().GetString()) != name)
            continue;
        std::vector<CPoint3f> points;
        for (int i = 0; i < p->GetNumPts(); ++i)
            points.push_back(p->get_Pts(i));
        if (digest)
            *digest = p->Debug.GetCRC().ToString().GetString();
        return points;
    }
    ADD_FAILURE() << "no point set " << name;
    return {};
}

} // namespace

TEST(VectorArraySearchFacts, WalkerAndIndexAgreeOnTheCellsOfTheLine)
{
    command_test::CommandHarness h(true);
    // The failure counter is global, so its value before the row is kept and only a change counts.
    const int32_t failures = VUZ::TestFailureCount.load();
    ASSERT_TRUE(h.Run("TestsMiscTestsVectorArraySearch_000"));
    EXPECT_EQ(command_test::CommandHarness::Tests(), command_test::Lines{});
    EXPECT_EQ(VUZ::TestFailureCount.load(), failures);

    EXPECT_EQ(SearchFactsPoints("VectorPoints").size(), 61u);
    const std::vector<CPoint3f> walked = SearchFactsPoints("indicesVAS");
    const std::vector<CPoint3f> sampled = SearchFactsPoints("indicesSDI");
    // The sizes are asserted, not just expected, because the loop indexes both vectors together
    // and back() needs a point.
    ASSERT_EQ(walked.size(), 18u);
    ASSERT_EQ(sampled.size(), walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i)
        EXPECT_FALSE(walked[i] != sampled[i]) << i;
    // The walk starts in cell (0, 0, 5) and the first three moves each change one index by 1: x,
    // then y, then z.
    const CPoint3f head[] = {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {1, 1, 6}};
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(walked[i] != head[i]) << i;
    EXPECT_FALSE(walked.back() != CPoint3f(9, 4, 9));

    // The unit divisions move the box minimum just below 0, so x = 1.0 lies in cell 1.
    VUZ::CSubDivIndex index;
    index.SetExtents(CPoint3f(0, 0, 0), CPoint3f(10, 10, 10));
    index.SetDivisions(1.0, 1.0, 1.0);
    EXPECT_LT(index.minX, 0.0);
    EXPECT_GT(index.minX, -1e-14);
    EXPECT_EQ(index.GetIndexX(1.0), 1);

    std::string digest;
    EXPECT_EQ(SearchFactsPoints("WorkCellCentres", &digest).size(), 18u);
    EXPECT_EQ(digest, vuz_refs::misc::kVectorArraySearch_000);
}
