#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D_Cell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VUZ;

namespace {

// A unit cell; slot s at (s >> 1, s & 1).
struct Cell {
    COffset2D_Node nodes[4];
    COffset2D_Cell cell;
    Cell(double v0, double v1, double v2, double v3)
    {
        const double v[4] = {v0, v1, v2, v3};
        for (int s = 0; s < 4; ++s) {
            nodes[s].m_Position = CPoint2f(static_cast<float>(s >> 1), static_cast<float>(s & 1));
            nodes[s].m_dValue = v[s];
            cell.m_pCorners[s] = &nodes[s];
        }
    }
};

std::string Name(const CPoint2f& p)
{
    if (p.u == 0.5f && p.v == 0.0f)
        return "B";
    if (p.u == 1.0f && p.v == 0.5f)
        return "R";
    if (p.u == 0.5f && p.v == 1.0f)
        return "T";
    if (p.u == 0.0f && p.v == 0.5f)
        return "L";
    return "?";
}

std::string Segments(const COffset2D_SegmentList& list)
{
    std::string s;
    for (const COffset2D_Segment* g = list.GetHead(); g; g = g->m_pNext)
        s += (s.empty() ? "" : " ") + Name(g->m_First) + Name(g->m_Second);
    return s;
}

} // namespace

TEST(Offset2DCell, SixteenCases)
{
    const char* expected[16] = {"",   "BL",    "BR", "RL", "TL", "BT", "TL BR", "RT",
                                "RT", "BL RT", "BT", "TL", "RL", "BR", "BL",    ""};
    COffset2D_Cell::SetLevel(0.5f);
    for (int k = 0; k < 16; ++k) {
        // k = [slot 0 in] + 2 [slot 2 in] + 4 [slot 1 in] + 8 [slot 3 in]; inside 0, outside 1.
        Cell c(k & 1 ? 0 : 1, k & 4 ? 0 : 1, k & 2 ? 0 : 1, k & 8 ? 0 : 1);
        COffset2D_SegmentList list;
        c.cell.GetLines(&list);
        EXPECT_EQ(Segments(list), expected[k]) << k;
    }
}

TEST(Offset2DCell, CornerAtTheLevel)
{
    COffset2D_Cell::SetLevel(0.5f);
    // Slot 0 at the level is inside; both its edges meet the contour at the corner itself, so the
    // segment has no length and is dropped.
    Cell c(0.5, 1, 1, 1);
    EXPECT_TRUE(COffset2D_Cell::IsBorder(0.5, 1.0));
    EXPECT_FALSE(COffset2D_Cell::IsBorder(0.7, 0.7));
    const CPoint2f p = COffset2D_Cell::CalcEdgePosition(&c.nodes[0], &c.nodes[2]);
    EXPECT_EQ(p.u, 0.0f);
    EXPECT_EQ(p.v, 0.0f);
    COffset2D_SegmentList list;
    c.cell.GetLines(&list);
    EXPECT_EQ(list.Count(), 0);
    // The lower-valued end is the start whichever order the nodes come in.
    Cell d(1, 1, 0, 1);
    const CPoint2f q = COffset2D_Cell::CalcEdgePosition(&d.nodes[0], &d.nodes[2]);
    EXPECT_EQ(q.u, 0.5f);
}

TEST(Offset2DCell, PushNeighboursSkipsQueuedAndMissing)
{
    COffset2D_Cell centre, minusX, plusX, plusY;
    centre.m_pNeighbours[0] = &minusX;
    centre.m_pNeighbours[2] = &plusX;
    centre.m_pNeighbours[3] = &plusY;
    plusX.m_bQueued = true;
    CZPK_Array<COffset2D_Cell*> list;
    centre.PushNeighbours(&list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], &minusX);
    EXPECT_EQ(list[1], &plusY);
    EXPECT_TRUE(minusX.m_bQueued);
    centre.PushNeighbours(&list);
    EXPECT_EQ(list.Count(), 2);
}
