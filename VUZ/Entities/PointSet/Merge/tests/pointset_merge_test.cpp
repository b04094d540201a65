#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::OutputCapture;

namespace {

std::unique_ptr<CPointSet> Loose()
{
    return std::make_unique<CPointSet>(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
}

// Appends a section of n points (x = first, first + 1, ...) with the data kinds of the mask;
// normals carry the point's x in z.
void AddSection(CPointSet& ps, int n, float first, unsigned long kinds)
{
    auto* section = new CPointSet_Section(n, kinds, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        section->set_Pts(i, CPoint3f(first + i, 0.0f, 0.0f));
        if (kinds & PTS_DATA_NMS)
            section->set_Nms(i, CPoint3f(0.0f, 0.0f, first + i));
    }
    ps.InsertSection(section); // kept as it is, whatever kinds the others hold
}

} // namespace

TEST(PointSetMerge, SectionsJoinInOrder)
{
    auto ps = Loose();
    AddSection(*ps, 3, 0.0f, PTS_DATA_PTS | PTS_DATA_NMS);
    AddSection(*ps, 0, 0.0f, PTS_DATA_PTS);
    AddSection(*ps, 2, 10.0f, PTS_DATA_PTS);
    CPointSet_Merge(*ps).Sections();
    ASSERT_EQ(ps->GetNumSec(), 1);
    const CPointSet_Section& s = *ps->GetHead();
    ASSERT_EQ(s.GetNumPts(), 5);
    const float xs[5] = {0, 1, 2, 10, 11};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.get_Pts(i).x, xs[i]) << i;
    // The kinds of the first section: normals, default values where a later one had none.
    ASSERT_NE(s.get_Nms(), nullptr);
    EXPECT_EQ(s.get_Nms(2).z, 2.0f);
    EXPECT_EQ(s.get_Nms(3), CPoint3f(0.0f, 0.0f, 0.0f));

    // Normals only in the second section: none after the merge.
    auto other = Loose();
    AddSection(*other, 2, 0.0f, PTS_DATA_PTS);
    AddSection(*other, 2, 5.0f, PTS_DATA_PTS | PTS_DATA_NMS);
    CPointSet_Merge(*other).Sections();
    EXPECT_EQ(other->GetHead()->get_Nms(), nullptr);
    EXPECT_EQ(other->GetNumPts(), 4);
}

TEST(PointSetMerge, EdgeCases)
{
    auto one = Loose();
    AddSection(*one, 3, 0.0f, PTS_DATA_PTS);
    const CPointSet_Section* head = one->GetHead();
    CPointSet_Merge(*one).Sections();
    EXPECT_EQ(one->GetHead(), head); // left as it was

    auto none = Loose();
    const auto t = Catch([&] { CPointSet_Merge(*none).Sections(); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "m_pointSet.GetNumSec()");

    auto empties = Loose();
    AddSection(*empties, 0, 0.0f, PTS_DATA_PTS);
    AddSection(*empties, 0, 0.0f, PTS_DATA_PTS);
    OutputCapture out;
    CPointSet_Merge(*empties).Sections();
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Attempting to add section with zero points"});
    EXPECT_EQ(empties->GetNumSec(), 0);
}

TEST(ClosestPointVectorSearch, QuickSearchAgreesWithBruteForce)
{
    std::vector<CPoint3f> pts;
    unsigned seed = 7;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) % 1000) / 100.0f;
    };
    for (int i = 0; i < 300; ++i)
        pts.push_back(CPoint3f(next(), next(), next()));
    pts.push_back(pts[17]); // a duplicate
    for (int axis = 0; axis < 3; ++axis) {
        CClosestPointVector search(pts.data(), static_cast<int>(pts.size()), axis);
        int hint = -1;
        for (int q = 0; q < 200; ++q) {
            const CPoint3f p(next() - 0.5f, next(), next() + 0.5f);
            double best = 1e30;
            for (const CPoint3f& c : pts)
                best = std::min(best, static_cast<double>((c - p).SqMag()));
            const int a = search.FindClosestQuick(p, nullptr);
            const int b = search.FindClosestQuick(p, &hint); // hint from the previous query
            ASSERT_GE(a, 0);
            EXPECT_NEAR((pts[static_cast<std::size_t>(a)] - p).SqMag(), best, 1e-4) << axis << " " << q;
            EXPECT_NEAR((pts[static_cast<std::size_t>(b)] - p).SqMag(), best, 1e-4) << axis << " " << q;
            EXPECT_GE(hint, 0);
            EXPECT_LT(hint, static_cast<int>(pts.size()));
        }
        // A stored point finds itself (or its twin).
        const int self = search.FindClosestQuick(pts[17], nullptr);
        EXPECT_TRUE(self == 17 || self == 300) << self;
        int outside = 1000;
        EXPECT_EQ(search.FindClosestQuick(pts[5], &outside), 5); // an outside hint is ignored
    }
    CClosestPointVector single(pts.data(), 1, 0);
    EXPECT_EQ(single.FindClosestQuick(CPoint3f(100, 100, 100), nullptr), 0);
    CClosestPointVector badAxis(pts.data(), 4, 3);
    EXPECT_EQ(badAxis.FindClosestQuick(pts[0], nullptr), -1);
}

TEST(PointSetMerge, BasicListForm)
{
    auto target = Loose(), first = Loose(), second = Loose();
    AddSection(*target, 1, 100.0f, PTS_DATA_PTS);
    AddSection(*first, 1, 0.0f, PTS_DATA_PTS);
    AddSection(*first, 0, 0.0f, PTS_DATA_PTS); // skipped with a warning
    AddSection(*first, 2, 1.0f, PTS_DATA_PTS);
    AddSection(*first, 3, 3.0f, PTS_DATA_PTS);
    AddSection(*second, 2, 6.0f, PTS_DATA_PTS);
    AddSection(*second, 1, 8.0f, PTS_DATA_PTS);
    CZPK_ObjectList<CPointSet> list;
    list.Add(first.get(), OBJLIST_KEEP);
    list.Add(second.get(), OBJLIST_KEEP);
    OutputCapture out;
    target->Merge.Basic(list);
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Attempting to add section with zero points"});
    ASSERT_EQ(target->GetNumSec(), 6);
    const float heads[6] = {100, 0, 1, 3, 6, 8};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(target->GetSection(s).get_Pts(0).x, heads[s]) << s;
    EXPECT_EQ(first->GetNumSec(), 4); // the sources are left as they were

    // A list holding the receiver appends its own sections once.
    CZPK_ObjectList<CPointSet> self;
    self.Add(target.get(), OBJLIST_KEEP);
    target->Merge.Basic(self);
    EXPECT_EQ(target->GetNumSec(), 12);

    // The one-set form is the list form with a list of one.
    auto viaOne = Loose(), viaList = Loose();
    viaOne->Merge.Basic(*first);
    CZPK_ObjectList<CPointSet> one;
    one.Add(first.get(), OBJLIST_KEEP);
    viaList->Merge.Basic(one);
    ASSERT_EQ(viaOne->GetNumSec(), viaList->GetNumSec());
    for (int s = 0; s < viaOne->GetNumSec(); ++s)
        EXPECT_EQ(viaOne->GetSection(s).GetNumPts(), viaList->GetSection(s).GetNumPts());
}
