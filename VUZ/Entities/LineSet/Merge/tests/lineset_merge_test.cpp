#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VUZ;
using vuz_test::Catch;

namespace {

using P = CPoint3f;

// A temporary list owns its line sets; each polyline is given by its vertices.
struct Inputs {
    CZPK_ObjectList<CLineSet> list{1};
    CLineSet* Add(const std::vector<P>& v)
    {
        CLineSet* ls = list.New();
        for (std::size_t i = 1; i < v.size(); ++i)
            ls->Modify.AddLine(v[i - 1], v[i]);
        return ls;
    }
};

std::vector<P> Vertices(const CLineSet& ls)
{
    std::vector<P> v;
    for (int i = 0; i < ls.GetNumLines(); ++i) {
        if (i == 0)
            v.push_back(ls.get_Lines(0).start);
        else
            EXPECT_EQ(ls.get_Lines(i).start, ls.get_Lines(i - 1).end) << "segment " << i << " is not chained";
        v.push_back(ls.get_Lines(i).end);
    }
    return v;
}

TEST(LineSetMerge, OneOpenLineSetIsCopiedAndClosed)
{
    Inputs in;
    in.Add({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0)});
    CLineSet out(nullptr);
    EXPECT_TRUE(out.Merge.JoinAllLineSets(in.list));
    EXPECT_EQ(Vertices(out), (std::vector<P>{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 0, 0)}));
    EXPECT_EQ(in.list.GetAt(0)->GetNumLines(), 2) << "the input is left alone";

    // An already closed one gets no closing segment.
    Inputs closed;
    closed.Add({P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 0, 0)});
    CLineSet out2(nullptr);
    EXPECT_TRUE(out2.Merge.JoinAllLineSets(closed.list));
    EXPECT_EQ(out2.GetNumLines(), 3);
}

TEST(LineSetMerge, CoincidingEndsGetNoBridgeAndGapsGetOne)
{
    Inputs in;
    in.Add({P(0, 0, 0), P(1, 0, 0)});
    in.Add({P(1, 1, 0), P(1, 0, 0)});          // end coincides: attached reversed, no bridge
    in.Add({P(0.5f, 1.2f, 0), P(0, 1.2f, 0)}); // its start is nearest to (1, 1, 0): one bridge
    CLineSet out(nullptr);
    EXPECT_TRUE(out.Merge.JoinAllLineSets(in.list));
    EXPECT_EQ(Vertices(out),
              (std::vector<P>{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0.5f, 1.2f, 0), P(0, 1.2f, 0), P(0, 0, 0)}));
    EXPECT_EQ(out.GetNumLines(), 5) << "one bridge, one closing segment";
}

TEST(LineSetMerge, TiesKeepTheLowerIndexAndTheForwardDirection)
{
    // Line sets 1 and 2 start equally far from the end (2, 0, 0); the lower index wins.
    Inputs in;
    in.Add({P(0, 0, 0), P(2, 0, 0)});
    in.Add({P(3, 0, 0), P(3, 5, 0)});
    in.Add({P(2, 1, 0), P(2, 5, 0)});
    CLineSet out(nullptr);
    EXPECT_TRUE(out.Merge.JoinAllLineSets(in.list));
    std::vector<P> v = Vertices(out);
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[2], P(3, 0, 0));

    // Within one line set a start and an end at the same distance keep the start.
    Inputs one;
    one.Add({P(0, 0, 0), P(2, 0, 0)});
    one.Add({P(3, 1, 0), P(3, -1, 0)});
    CLineSet out2(nullptr);
    EXPECT_TRUE(out2.Merge.JoinAllLineSets(one.list));
    std::vector<P> w = Vertices(out2);
    ASSERT_GE(w.size(), 4u);
    EXPECT_EQ(w[2], P(3, 1, 0));
    EXPECT_EQ(w[3], P(3, -1, 0));
}

TEST(LineSetMerge, FarRemainderStopsWithFalse)
{
    Inputs in;
    in.Add({P(0, 0, 0), P(1, 0, 0)});
    in.Add({P(10, 0, 0), P(11, 0, 0)}); // both ends farther from (1,0,0) than the start is
    CLineSet out(nullptr);
    EXPECT_FALSE(out.Merge.JoinAllLineSets(in.list));
    EXPECT_EQ(out.GetNumLines(), 1) << "what was appended stays, not closed";
}

TEST(LineSetMerge, BadInputsChangeNothing)
{
    Inputs none;
    CLineSet out(nullptr);
    EXPECT_FALSE(out.Merge.JoinAllLineSets(none.list));
    EXPECT_EQ(out.GetNumLines(), 0);

    Inputs in;
    in.Add({P(0, 0, 0), P(1, 0, 0)});
    in.Add({P(1, 0, 0), P(1, 1, 0)});
    in.Add({}); // no segments
    out.Modify.AddLine(P(7, 7, 7), P(8, 8, 8));
    EXPECT_EQ(Catch([&] { out.Merge.JoinAllLineSets(in.list); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    ASSERT_EQ(out.GetNumLines(), 1) << "the target is unchanged";
    EXPECT_EQ(out.get_Lines(0).end, P(8, 8, 8));
}

} // namespace
