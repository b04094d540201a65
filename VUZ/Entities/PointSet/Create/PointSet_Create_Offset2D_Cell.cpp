/*
 * Cuts grid cells along the contour at the calling thread's level and collects the pieces as line
 * segments. GetLines turns the four corner values into a case number, places a point on each
 * crossed edge and passes that case's edge pairs to PushLine, which appends them to the segment
 * list. SetLevel must run on the same thread before any test or cut, since the level starts at 0.
 * PushNeighbours lets a walk spread from cell to cell.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D_Cell.h"

#include <cmath>

template class VUZ::CZPK_Array_Base<VUZ::COffset2D_Cell*>;
template class VUZ::CZPK_Array<VUZ::COffset2D_Cell*>;

namespace VUZ {

namespace {

thread_local float t_fLevel = 0.0f;

enum { kBottom, kRight, kTop, kLeft };

// Per case k = [slot 0 in] + 2 [slot 2 in] + 4 [slot 1 in] + 8 [slot 3 in]: up to two segments as
// edge pairs; -1 ends the list.
constexpr int kCases[16][4] = {
    {-1, -1, -1, -1},               // 0
    {kBottom, kLeft, -1, -1},       // 1
    {kBottom, kRight, -1, -1},      // 2
    {kRight, kLeft, -1, -1},        // 3
    {kTop, kLeft, -1, -1},          // 4
    {kBottom, kTop, -1, -1},        // 5
    {kTop, kLeft, kBottom, kRight}, // 6
    {kRight, kTop, -1, -1},         // 7
    {kRight, kTop, -1, -1},         // 8
    {kBottom, kLeft, kRight, kTop}, // 9
    {kBottom, kTop, -1, -1},        // 10
    {kTop, kLeft, -1, -1},          // 11
    {kRight, kLeft, -1, -1},        // 12
    {kBottom, kRight, -1, -1},      // 13
    {kBottom, kLeft, -1, -1},       // 14
    {-1, -1, -1, -1},               // 15
};

// The two slots of each edge.
constexpr int kEdgeSlots[4][2] = {{0, 2}, {2, 3}, {1, 3}, {0, 1}};

} // namespace

void COffset2D_SegmentList::Append(const CPoint2f& first, const CPoint2f& second)
{
    COffset2D_Segment* s = new COffset2D_Segment(first, second);
    if (m_pTail)
        m_pTail->m_pNext = s;
    else
        m_pHead = s;
    m_pTail = s;
    ++m_iCount;
}

void COffset2D_SegmentList::Clear()
{
    while (m_pHead) {
        COffset2D_Segment* next = m_pHead->m_pNext;
        delete m_pHead;
        m_pHead = next;
    }
    m_pTail = nullptr;
    m_iCount = 0;
}

void COffset2D_Cell::SetLevel(float level) { t_fLevel = level; }
float COffset2D_Cell::GetLevel() { return t_fLevel; }

// Half-open to agree with the "value <= level" corner test in GetLines: an edge counts when
// exactly one end is inside. Equal values never pass, so CalcEdgePosition gets no zero divisor
// from a passing edge.
bool COffset2D_Cell::IsBorder(double a, double b)
{
    const double t = t_fLevel;
    return (a <= t && t < b) || (b <= t && t < a);
}

CPoint2f COffset2D_Cell::CalcEdgePosition(const COffset2D_Node* a, const COffset2D_Node* b)
{
    // Starting from the lower end whatever the argument order gives two cells that share an edge
    // the identical point. With 0.25 at u = 0 and 0.75 at u = 1, level 0.5 gives f = 0.5 and u =
    // 0.5.
    const COffset2D_Node* lo = b->m_dValue < a->m_dValue ? b : a;
    const COffset2D_Node* hi = lo == a ? b : a;
    const double f = (static_cast<double>(t_fLevel) - lo->m_dValue) / (hi->m_dValue - lo->m_dValue);
    const CPoint2f& L = lo->m_Position;
    const CPoint2f& H = hi->m_Position;
    return CPoint2f(static_cast<float>(L.u + (static_cast<double>(H.u) - L.u) * f),
                    static_cast<float>(L.v + (static_cast<double>(H.v) - L.v) * f));
}

void COffset2D_Cell::PushNeighbours(CZPK_Array<COffset2D_Cell*>* list) const
{
    for (int n : {0, 2, 1, 3}) {
        COffset2D_Cell* c = m_pNeighbours[n];
        if (c && !c->m_bQueued) {
            list->PushBack(c);
            // Marked on entry to the list, so a cell reached from two sides is queued once.
            c->m_bQueued = true;
        }
    }
}

void COffset2D_Cell::PushLine(COffset2D_SegmentList* list, const CPoint2f& first, const CPoint2f& second)
{
    const double du = static_cast<double>(second.u) - first.u;
    const double dv = static_cast<double>(second.v) - first.v;
    // Happens when a corner lies exactly on the level: both edge points then fall on that corner.
    if (std::sqrt(du * du + dv * dv) == 0.0)
        return;
    list->Append(first, second);
}

void COffset2D_Cell::GetLines(COffset2D_SegmentList* list) const
{
    const double t = t_fLevel;
    const int k = (m_pCorners[0]->m_dValue <= t ? 1 : 0) + (m_pCorners[2]->m_dValue <= t ? 2 : 0) +
                  (m_pCorners[1]->m_dValue <= t ? 4 : 0) + (m_pCorners[3]->m_dValue <= t ? 8 : 0);
    CPoint2f p[4];
    for (int e = 0; e < 4; ++e) {
        const COffset2D_Node* a = m_pCorners[kEdgeSlots[e][0]];
        const COffset2D_Node* b = m_pCorners[kEdgeSlots[e][1]];
        if (IsBorder(a->m_dValue, b->m_dValue))
            p[e] = CalcEdgePosition(a, b);
    }
    // Cases 6 and 9 have two diagonal corners inside; their two segments cut those corners off
    // separately.
    for (int s = 0; s < 4 && kCases[k][s] >= 0; s += 2)
        PushLine(list, p[kCases[k][s]], p[kCases[k][s + 1]]);
}

} // namespace VUZ
